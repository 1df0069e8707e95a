// Maps written on the writer's thread, as they are drawn: the same bytes as
// the map saved whole, and nothing left behind by a drawing abandoned.
#include "map_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace moon {
namespace {

QByteArray contents(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A map whose rows differ from each other and along each row.
QImage patternMap(QImage::Format format)
{
    QImage map(203, 117, format);
    for (int row = 0; row < map.height(); ++row)
        for (int column = 0; column < map.width(); ++column)
            map.setPixelColor(column, row, QColor::fromRgba64(quint16(row * 521 + column * 37),
                                                              quint16(column * 311), quint16(row * 97), 0xFFFF));
    return map;
}

struct DrawnCase {
    const char* name;
    QImage::Format format;
    const char* extension;
};
void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

class MapWrittenAsDrawn : public testing::TestWithParam<DrawnCase> {};

// The writer has the map before a row of it is drawn; the rows come a few at
// a time, and the file is the one saveMap writes of the finished map.
TEST_P(MapWrittenAsDrawn, isTheMapSavedWhole)
{
    const DrawnCase& c = GetParam();
    QTemporaryDir folder;
    const QImage finished = patternMap(c.format);
    const QString whole = folder.filePath(QStringLiteral("whole.") + c.extension);
    const MapCrs crs = mapCrs({Projection::sinusoidal, {0.1, -0.2}, 80.0, finished.width() - 1, finished.height() - 1});
    ASSERT_FALSE(saveMap(finished, whole, crs).has_value());

    const auto map = std::make_shared<Picture>(QImage(finished.size(), c.format));
    const auto drawn = std::make_shared<RowsDrawn>();
    const QString asDrawn = folder.filePath(QStringLiteral("drawn.") + c.extension);
    MapWriter writer(true);
    std::future<std::optional<FileError>> written = writer.save(map, asDrawn, crs, {}, {}, drawn);
    for (int row = 0; row < finished.height(); ++row) {
        std::memcpy(map->image.scanLine(row), finished.constScanLine(row), std::size_t(finished.bytesPerLine()));
        if (row % 7 == 6)
            drawn->reach(row + 1);
    }
    drawn->reach(finished.height());
    EXPECT_FALSE(written.get().has_value());
    EXPECT_EQ(contents(asDrawn), contents(whole));
}

INSTANTIATE_TEST_SUITE_P(Formats, MapWrittenAsDrawn, testing::Values(
    DrawnCase{"grey16_tiff_strip_by_strip", QImage::Format_Grayscale16, "tif"},
    DrawnCase{"grey8_tiff_strip_by_strip", QImage::Format_Grayscale8, "tif"},
    DrawnCase{"colour_tiff_once_drawn", QImage::Format_RGB32, "tif"},
    DrawnCase{"png_once_drawn", QImage::Format_Grayscale8, "png"},
    DrawnCase{"bmp_once_drawn", QImage::Format_RGB32, "bmp"}));

// A drawing that stops half-way writes nothing: no map, no temporary.
TEST(MapWriter, leavesNothingOfAMapWhoseDrawingIsAbandoned)
{
    QTemporaryDir folder;
    const auto map = std::make_shared<Picture>(patternMap(QImage::Format_Grayscale16));
    const auto drawn = std::make_shared<RowsDrawn>();
    MapWriter writer;
    std::future<std::optional<FileError>> written = writer.save(map, folder.filePath("map.tif"), {}, {}, {}, drawn);
    drawn->reach(40);
    drawn->abandon();
    EXPECT_TRUE(written.get().has_value());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Maps handed over at once are each written whole by the time its result comes.
TEST(MapWriter, writesEachOfSeveralMapsHandedOverAtOnce)
{
    QTemporaryDir folder;
    MapWriter writer;
    std::vector<std::future<std::optional<FileError>>> written;
    for (int n = 0; n < 3; ++n)
        written.push_back(writer.save(std::make_shared<Picture>(patternMap(QImage::Format_Grayscale8)),
                                      folder.filePath(QStringLiteral("map%1.png").arg(n))));
    ASSERT_FALSE(saveMap(patternMap(QImage::Format_Grayscale8), folder.filePath("whole.png")).has_value());
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(written[n].get().has_value());
        EXPECT_EQ(contents(folder.filePath(QStringLiteral("map%1.png").arg(n))), contents(folder.filePath("whole.png")));
    }
}

}  // namespace
}  // namespace moon
