// The window's saved map holds the photograph's own samples, as moon-develop's
// map of the same photograph and clicks does: 16-bit levels, one grey band,
// FITS levels rather than their stretch on the screen, and the same BMP bytes.
#include "window_fixture.h"

#include "fits_cards.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <functional>
#include <set>

namespace moon::testing_support {
namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A FITS photograph of the fixture's size: BITPIX 8, 16 (unsigned through
// BZERO) or -32, each pixel `level`(x, y) with y counted up from the bottom row.
void writeFits(const QString& path, int bitpix, const std::function<double(int, int)>& level)
{
    const int width = 1200;
    const int height = 1000;
    const QByteArray bits = QByteArray::number(bitpix);
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double value = level(x, y);
            if (bitpix == 8) {
                data.append(char(int(value)));
            } else if (bitpix == 16) {
                char sample[2];
                qToBigEndian(qint16(int(value) - 32768), sample);
                data.append(sample, 2);
            } else {
                char sample[4];
                qToBigEndian(float(value), sample);
                data.append(sample, 4);
            }
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray header = bitpix == 16
                                  ? fits_cards::fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"},
                                                            {"NAXIS1", "1200"}, {"NAXIS2", "1000"},
                                                            {"BZERO", "32768"}})
                                  : fits_cards::fitsHeader({{"SIMPLE", "T"}, {"BITPIX", bits.constData()},
                                                            {"NAXIS", "2"}, {"NAXIS1", "1200"}, {"NAXIS2", "1000"}});
    file.write(header + data.leftJustified((data.size() + 2879) / 2880 * 2880, '\0'));
}

// A level for every pixel that tells where it was sampled, spanning `levels`.
double pattern(int x, int y, int levels)
{
    return (x * 37 + y * 101) % levels;
}

class MapDepth : public WindowTest {
protected:
    // Loads `photo`, clicks the worked points and develops the map of
    // workedOptions; then saves it, with File_Name `savedAs` when given.
    void developAndSave(const QString& photo)
    {
        window->type("File_Name", photo);
        window->click("Command1");
        ASSERT_EQ(window->step(), 1) << window->messages.join(' ').toStdString();
        window->releaseOnPhoto(click1);
        window->releaseOnPhoto(click2);
        window->type("Text15", "-15");
        window->type("Text13", "401");
        window->click("Command4");
        ASSERT_EQ(window->step(), 4);
        window->click("Command3");
    }

    void developInBatch(const QString& photo, const QString& map)
    {
        testing_support::developInBatch(folder, photo, map);
    }

    // What GDAL reads of a TIFF map: its bands and their data type.
    QStringList tiffBands(const QString& map)
    {
        QProcess info;
        info.start("gdalinfo", {"-json", folder.filePath(map)});
        EXPECT_TRUE(info.waitForFinished(30000));
        QStringList bands;
        for (const QJsonValue band :
             QJsonDocument::fromJson(info.readAllStandardOutput()).object()["bands"].toArray())
            bands << band.toObject()["type"].toString();
        return bands;
    }

    // The metadata items GDAL reads in a TIFF map's default domain.
    QJsonObject tiffMetadata(const QString& map)
    {
        QProcess info;
        info.start("gdalinfo", {"-json", folder.filePath(map)});
        EXPECT_TRUE(info.waitForFinished(30000));
        return QJsonDocument::fromJson(info.readAllStandardOutput()).object()["metadata"].toObject()[""].toObject();
    }

    // GDAL's checksum of the map's first band; -1 when it has none.
    int bandChecksum(const QString& map)
    {
        QProcess info;
        info.start("gdalinfo", {"-checksum", "-json", folder.filePath(map)});
        EXPECT_TRUE(info.waitForFinished(30000));
        const QJsonArray bands = QJsonDocument::fromJson(info.readAllStandardOutput()).object()["bands"].toArray();
        return bands.isEmpty() ? -1 : bands[0].toObject()["checksum"].toInt(-1);
    }

    void expectSavedAsInBatch(const QString& saved, const QString& batch)
    {
        ASSERT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
        ASSERT_EQ(window->step(), 0);
        const QByteArray windowMap = contents(folder.filePath(saved));
        ASSERT_FALSE(windowMap.isEmpty()) << saved.toStdString();
        EXPECT_EQ(windowMap, contents(folder.filePath(batch))) << saved.toStdString();
    }
};

TEST_F(MapDepth, sixteenBitPngMapIsMoonDevelopsSampleForSample)
{
    QImage deep(1200, 1000, QImage::Format_Grayscale16);
    for (int y = 0; y < deep.height(); ++y)
        for (int x = 0; x < deep.width(); ++x)
            reinterpret_cast<quint16*>(deep.scanLine(y))[x] = quint16(pattern(x, y, 65536));
    ASSERT_TRUE(deep.save(folder.filePath("deep.png")));
    ASSERT_NO_FATAL_FAILURE(developAndSave("deep.png"));
    ASSERT_NO_FATAL_FAILURE(developInBatch("deep.png", "batch.png"));
    ASSERT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();

    const QImage saved(folder.filePath("Odeep.png"));
    const QImage batch(folder.filePath("batch.png"));
    ASSERT_EQ(saved.format(), QImage::Format_Grayscale16);
    ASSERT_EQ(batch.format(), QImage::Format_Grayscale16);
    ASSERT_EQ(saved.size(), QSize(402, 901));
    std::set<quint16> levels;
    for (int y = 0; y < saved.height(); ++y) {
        const auto* row = reinterpret_cast<const quint16*>(saved.constScanLine(y));
        const auto* batchRow = reinterpret_cast<const quint16*>(batch.constScanLine(y));
        for (int x = 0; x < saved.width(); ++x) {
            ASSERT_EQ(row[x], batchRow[x]) << x << "," << y;
            levels.insert(row[x]);
        }
    }
    EXPECT_GT(levels.size(), 10000u);  // 16-bit levels, not the 256 of the screen
}

TEST_F(MapDepth, greyTiffMapHasOneBandAsMoonDevelopsHas)
{
    QImage grey(1200, 1000, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = uchar(pattern(x, y, 256));
    ASSERT_TRUE(grey.save(folder.filePath("grey.tif")));
    ASSERT_NO_FATAL_FAILURE(developAndSave("grey.tif"));
    ASSERT_NO_FATAL_FAILURE(developInBatch("grey.tif", "batch.tif"));
    ASSERT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
    EXPECT_EQ(tiffBands("Ogrey.tif"), QStringList{"Byte"});
    EXPECT_EQ(tiffBands("Ogrey.tif"), tiffBands("batch.tif"));
    EXPECT_EQ(QImage(folder.filePath("Ogrey.tif")), QImage(folder.filePath("batch.tif")));
    // The registration in the metadata too.
    EXPECT_TRUE(tiffMetadata("Ogrey.tif").contains("REGSCALE"));
    EXPECT_EQ(tiffMetadata("Ogrey.tif"), tiffMetadata("batch.tif"));
}

// The same map as a BMP is the same file: pixels and header, its resolution too.
TEST_F(MapDepth, bmpMapIsMoonDevelopsByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(developAndSave("moon.bmp"));
    ASSERT_NO_FATAL_FAILURE(developInBatch("moon.bmp", "batch.bmp"));
    expectSavedAsInBatch("Omoon.bmp", "batch.bmp");
}

// A 16-bit photograph under a BMP's name would give a BMP map, which cannot
// hold its samples: save refuses it in moon-develop's words, writes nothing
// and keeps the map.
TEST_F(MapDepth, sixteenBitPictureNamedBmpIsRefusedInMoonDevelopsWords)
{
    QImage deep(1200, 1000, QImage::Format_Grayscale16);
    for (int y = 0; y < deep.height(); ++y)
        for (int x = 0; x < deep.width(); ++x)
            reinterpret_cast<quint16*>(deep.scanLine(y))[x] = quint16(pattern(x, y, 65536));
    ASSERT_TRUE(deep.save(folder.filePath("deep.bmp"), "png"));
    ASSERT_NO_FATAL_FAILURE(developAndSave("deep.bmp"));
    ASSERT_EQ(window->messages.size(), 1);
    for (const QString& words : {QStringLiteral("Odeep.bmp："), QStringLiteral("BMP は 1 チャンネル 8 ビットまで"),
                                 QStringLiteral("deep.bmp は 16 ビットです")})
        EXPECT_TRUE(window->messages[0].contains(words)) << window->messages[0].toStdString();
    EXPECT_EQ(window->step(), 4);
    EXPECT_FALSE(QFile::exists(folder.filePath("Odeep.bmp")));

    QProcess batch;
    batch.setWorkingDirectory(folder.path());
    batch.start(MOON_DEVELOP, {"deep.bmp", "Odeep.bmp", "--click1", "494,856", "--click2", "557,930"});
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath("Odeep.bmp")));
}

// An 8-bit FITS photograph is shown stretched onto 0..255; its map keeps the
// levels the file holds.
TEST_F(MapDepth, eightBitFitsMapHoldsItsLevelsAsMoonDevelopsDoes)
{
    ASSERT_NO_FATAL_FAILURE(writeFits(folder.filePath("low.fits"), 8, [](int x, int y) { return pattern(x, y, 100); }));
    ASSERT_NO_FATAL_FAILURE(developAndSave("low.fits"));
    ASSERT_NO_FATAL_FAILURE(developInBatch("low.fits", "batch.bmp"));
    expectSavedAsInBatch("Olow.bmp", "batch.bmp");
}

struct DeepFitsCase {
    const char* name;
    int bitpix;
    QStringList bands;  // of the TIFF map
};
void PrintTo(const DeepFitsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeepFits : public MapDepth, public testing::WithParamInterface<DeepFitsCase> {};

// A BMP cannot hold 16-bit or float samples: moon-develop refuses a BMP name
// for them, and the window, which names the map after the photograph, saves
// the map of such a FITS photograph as a TIFF, in full.
TEST_P(DeepFits, isRefusedAsABmpAndSavedAsATiff)
{
    const DeepFitsCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeFits(folder.filePath("deep.fits"), c.bitpix,
                                      [](int x, int y) { return pattern(x, y, 60000) + 0.25; }));
    ASSERT_NO_FATAL_FAILURE(developAndSave("deep.fits"));
    EXPECT_FALSE(QFile::exists(folder.filePath("Odeep.bmp")));

    QProcess batch;
    batch.setWorkingDirectory(folder.path());
    batch.start(MOON_DEVELOP, {"deep.fits", "batch.bmp", "--click1", "494,856", "--click2", "557,930"});
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 1);
    EXPECT_TRUE(batch.readAllStandardError().contains("batch.bmp: a BMP"));

    ASSERT_NO_FATAL_FAILURE(developInBatch("deep.fits", "batch.tif"));
    ASSERT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
    EXPECT_EQ(window->step(), 0);
    EXPECT_EQ(tiffBands("Odeep.tif"), c.bands);
    EXPECT_EQ(tiffBands("batch.tif"), c.bands);
    EXPECT_NE(bandChecksum("Odeep.tif"), -1);
    EXPECT_EQ(bandChecksum("Odeep.tif"), bandChecksum("batch.tif"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeepFits,
                         testing::Values(DeepFitsCase{"sixteenBit", 16, {"UInt16"}},
                                         DeepFitsCase{"float", -32, {"Float32"}}));

}  // namespace
}  // namespace moon::testing_support
