// The moon-develop binary run on real photo files: its maps, read back, and its
// refusals of bad input.
#include "apparent_moon.h"
#include "degree.h"
#include "develop.h"
#include "develop_process.h"
#include "gdal_transform.h"
#include "messages.h"
#include "numbers.h"
#include "options.h"
#include "picture_files.h"
#include "rgb32.h"
#include "view_centre_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>

#include <fitsio.h>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <csignal>
#include <cstring>
#include <memory>
#include <numbers>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace moon {
namespace {

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 1200 x 1000 photo whose every pixel differs from its neighbours, so a map
// pixel taken from a wrong photo pixel shows.
QImage patternPhoto()
{
    QImage photo(1200, 1000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
    return photo;
}

// The photos of all tests, written once.
class DevelopBinary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(patternPhoto().save(file("photo.png")));
        QImage tall(1, 32770, QImage::Format_RGB32);
        tall.fill(Qt::gray);
        ASSERT_TRUE(tall.save(file("tall.png")));
        QFile notes(file("notes.png"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Plato, 21:40, clouds\n");
    }
    static void TearDownTestSuite() { files.reset(); }
    static QString file(const QString& name) { return files->filePath(name); }

    QString output(const QString& name) const { return outputs.filePath(name); }
    QStringList outputEntries() const
    {
        return QDir(outputs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    static inline std::unique_ptr<QTemporaryDir> files;
    QTemporaryDir outputs;
};

// A command's photo and the develop plan for it.
struct Geometry {
    QImage photo;
    DevelopPlan plan;

    explicit Geometry(const DevelopCommand& command)
        : photo(loadPicture(command.photo).image),
          plan(*planDevelop(command.texts, command.click1, command.click2, photo.height()).plan)
    {
    }
};

// What the window's develop draws for the same command: the same plan, then
// unfold into a fresh map, with the command's options.
QImage unfoldInProcess(const DevelopCommand& command)
{
    const Geometry g(command);
    QImage map(g.plan.map.columns(), g.plan.map.rows(), QImage::Format_RGB32);
    unfold(g.plan.job(rasterOf(g.photo), rasterOf(map), command.mapOptions));
    return map;
}

struct MapCase {
    const char* options;
    int width;
    int height;
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.options; }

class DevelopMap : public DevelopBinary, public testing::WithParamInterface<MapCase> {};

TEST_P(DevelopMap, isA24BitBmpWithThePixelsOfTheWindowsDevelop)
{
    const QStringList arguments = QStringList{file("photo.png"), output("map.bmp")}
                                  + QString::fromUtf8(GetParam().options).split(' ');
    const Outcome run = runDevelop(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("registration: scale ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(output("map.bmp"))) << run.out.toStdString();

    const QByteArray bytes = contents(output("map.bmp"));
    ASSERT_GE(bytes.size(), 54);
    const auto little16 = [&](int at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
    EXPECT_EQ(little16(18), GetParam().width);
    EXPECT_EQ(little16(22), GetParam().height);
    EXPECT_EQ(little16(28), 24);

    const QImage expected = unfoldInProcess(*parseDevelopArguments(arguments).command);
    const QImage written = loadPicture(output("map.bmp")).image;
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    EXPECT_NE(expected.pixel(GetParam().width / 2, GetParam().height / 2), qRgb(0, 0, 0))
        << "the map centre should fall on the photo";
}

INSTANTIATE_TEST_SUITE_P(Commands, DevelopMap, testing::Values(
    MapCase{"--click1 494,143 --click2 557,69", 701, 901},
    MapCase{"--click1=600.4,420.6 --click2 700,380.5 --ref1=-2,-3.5 --ref2 8,-1 --view-centre 0,0"
            " --map-size=399,250 --map-centre -0.5,0", 400, 251},
    // Every drawing option at once, the limb in the map: passed through to unfold.
    MapCase{"--click1 494,143 --click2 557,69 --map-centre 80,-40 --map-size 300,200"
            " --far-side mask --resample bilinear --grid 10,#00ff80", 301, 201}));

struct RefusalCase {
    const char* what;
    QStringList arguments;  // "PHOTO" stands for photo.png, "OUT" for the output
    int exitCode;
    QString message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class DevelopRefusal : public DevelopBinary, public testing::WithParamInterface<RefusalCase> {};

TEST_P(DevelopRefusal, exitsNonZeroWithAOneLineMessageAndNoMap)
{
    QStringList arguments = GetParam().arguments;
    for (QString& argument : arguments) {
        if (argument == "PHOTO")
            argument = file("photo.png");
        else if (argument == "OUT")
            argument = output("map.bmp");
        else if (argument.endsWith(".png"))
            argument = file(argument);
        else if (argument.endsWith(".bmp"))
            argument = output(argument);
    }
    const Outcome run = runDevelop(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    // One line says why; the pattern photo may also earn a warning that its disc is implausible.
    EXPECT_EQ(run.err.count('\n') - run.err.count("moon-develop: warning: "), 1) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("written"));
    EXPECT_EQ(outputEntries(), QStringList());
}

const QStringList clicks{"--click1", "494,143", "--click2", "557,69"};

INSTANTIATE_TEST_SUITE_P(Inputs, DevelopRefusal, testing::Values(
    RefusalCase{"missing_photo", QStringList{"absent.png", "OUT"} + clicks, 1, "was not found"},
    RefusalCase{"photo_not_a_picture", QStringList{"notes.png", "OUT"} + clicks, 1, "cannot be read as a picture"},
    RefusalCase{"photo_too_tall", QStringList{"tall.png", "OUT"} + clicks, 1, "32768"},
    RefusalCase{"malformed_number", QStringList{"PHOTO", "OUT", "--ref1", "-13.9,-52,0"} + clicks, 2, "--ref1"},
    RefusalCase{"missing_click1", {"PHOTO", "OUT", "--click2", "557,69"}, 2, "--click1"},
    RefusalCase{"missing_click2", {"PHOTO", "OUT", "--click1=494,143"}, 2, "--click2"},
    RefusalCase{"click_beyond_16_bits", {"PHOTO", "OUT", "--click1", "494,143", "--click2", "40000,69"}, 2,
                "--click2"},
    RefusalCase{"click_beyond_the_photo", {"PHOTO", "OUT", "--click1", "494,143", "--click2", "1201,69"}, 1,
                "click 2 at 1201,69 lies outside the photo of 1200 x 1000 pixels"},
    RefusalCase{"same_positions", QStringList{"PHOTO", "OUT", "--ref2=-13.9,-52"} + clicks, 1,
                describe(RegistrationFailure::samePosition)},
    RefusalCase{"same_pixels", {"PHOTO", "OUT", "--click1", "494,143", "--click2", "494.2,142.9"}, 1,
                describe(RegistrationFailure::samePixel)},
    // One message for every size without a map, with the range that holds.
    RefusalCase{"map_too_large", QStringList{"PHOTO", "OUT", "--map-size", "40000,900"} + clicks, 1,
                "--map-size 40000,900: the width and the height must each lie between 0 and 32764"},
    RefusalCase{"map_just_too_large", QStringList{"PHOTO", "OUT", "--map-size", "900,32765"} + clicks, 1,
                "--map-size 900,32765: the width and the height must each lie between 0 and 32764"},
    RefusalCase{"map_negative", QStringList{"PHOTO", "OUT", "--map-size", "-10,900"} + clicks, 1,
                "--map-size -10,900: the width and the height must each lie between 0 and 32764"},
    RefusalCase{"map_of_no_pixels", QStringList{"PHOTO", "OUT", "--map-size", "-3,10"} + clicks, 1,
                "--map-size -3,10: the width and the height must each lie between 0 and 32764"},
    RefusalCase{"map_of_no_rows", QStringList{"PHOTO", "OUT", "--map-size", "10,-1"} + clicks, 1,
                "--map-size 10,-1: the width and the height must each lie between 0 and 32764"},
    RefusalCase{"unknown_projection", QStringList{"PHOTO", "OUT", "--projection", "mercator"} + clicks, 2,
                "--projection"},
    RefusalCase{"map_scale_zero", QStringList{"PHOTO", "OUT", "--map-scale", "0"} + clicks, 2, "--map-scale"},
    RefusalCase{"orthographic_centre_on_the_far_side",
                QStringList{"PHOTO", "OUT", "--projection", "orthographic", "--map-centre", "-170,10"} + clicks, 1,
                "far side"},
    RefusalCase{"output_folder_missing", QStringList{"PHOTO", "maps/map.bmp"} + clicks, 1, "Cannot create"},
    RefusalCase{"site_not_finite", {"--print-view-centre", "--time", "2020-01-01T00:00:00Z", "--site", "1e400,10"}, 2,
                "--site: expected LON,LAT"}));

TEST_F(DevelopBinary, failedSaveLeavesTheExistingMapWhole)
{
    QFile existing(output("map.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the map of last night");
    existing.close();

    // The child may write files of 100 kB only, as on a nearly full disk; the
    // 1.9 MB map fails midway.
    const Outcome run = runDevelop(QStringList{file("photo.png"), output("map.bmp")} + clicks, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Cannot write")) << run.err.toStdString();
    EXPECT_EQ(contents(output("map.bmp")), QByteArray("the map of last night"));
    EXPECT_EQ(outputEntries(), QStringList{"map.bmp"});
}

TEST_F(DevelopBinary, mapBeyondTheMemoryAtHandIsRefusedWithoutACrash)
{
    // 1 GiB of address space holds the program and the photo but not the
    // 1.6 GB of a 20001 x 20001 map.
    const QStringList arguments{file("photo.png"), output("map.bmp"), "--map-size", "20000,20000"};
    const Outcome run = runDevelop(arguments + clicks, [] {
        const rlimit limit{1u << 30, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("not enough memory for a map of 20001 x 20001 pixels")) << run.err.toStdString();
    EXPECT_EQ(outputEntries(), QStringList());
}

// What the program writes on standard error when that is a terminal: the
// child's stderr is a pseudo-terminal, read as it goes so that it never fills.
QByteArray terminalStandardError(const QStringList& arguments)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return {};
    termios settings{};
    tcgetattr(slave, &settings);
    settings.c_oflag &= ~OPOST;  // line feeds as they are written
    tcsetattr(slave, TCSANOW, &settings);
    QByteArray written;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            written.append(buffer, n);
    });
    const Outcome run = runDevelop(arguments, [slave] { dup2(slave, STDERR_FILENO); });
    close(slave);  // the reader meets the end once the child's copy is closed too
    reader.join();
    close(master);
    return run.exitCode == 0 ? written : QByteArray();
}

TEST_F(DevelopBinary, progressBarOnATerminalReachesAHundredPercentInAtMostAHundredDraws)
{
    const QByteArray err = terminalStandardError(QStringList{file("photo.png"), output("map.bmp"), "--progress"} + clicks);
    EXPECT_TRUE(err.endsWith("] 100%\n")) << err.toStdString();
    EXPECT_LE(err.count('\r'), 101);
    EXPECT_GE(err.count('\r'), 50);
}

TEST_F(DevelopBinary, progressIntoALogIsALinePerTenth)
{
    const Outcome run = runDevelop(QStringList{file("photo.png"), output("map.bmp"), "--progress"} + clicks);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The pattern photo also earns a warning that its disc is implausible.
    EXPECT_TRUE(run.err.contains("\n0%\n10%\n20%\n30%\n40%\n50%\n60%\n70%\n80%\n90%\n100%\n")
                || run.err.startsWith("0%\n10%\n20%\n30%\n40%\n50%\n60%\n70%\n80%\n90%\n100%\n"))
        << run.err.toStdString();
}

TEST_F(DevelopBinary, helpShowsTheUsageWithAnExample)
{
    const Outcome run = runDevelop({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: moon-develop PHOTO OUT.bmp")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Examples:"));
    for (const char* option : {"--threads", "--far-side", "--grid", "--resample", "--json", "--batch", "--time",
                               "--site", "--print-view-centre", "--version"})
        EXPECT_TRUE(run.out.contains(option)) << option;
}

TEST_F(DevelopBinary, versionNamesTheProgram)
{
    const Outcome run = runDevelop({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(QRegularExpression("^moon-develop [0-9]+\\.[0-9]+").match(run.out).hasMatch()) << run.out.toStdString();
}

// Runs moon-develop on photo.png with the default clicks and `options`, and
// reads the map back; a null image when it failed.
QImage developedMap(const QString& photo, const QString& output, const QString& options)
{
    const QStringList arguments = QStringList{photo, output} + clicks + options.split(' ', Qt::SkipEmptyParts);
    const Outcome run = runDevelop(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return loadPicture(output).image;
}

TEST_F(DevelopBinary, windowXYGivesTheMapOfTheSameClicksCountedFromTheTop)
{
    // The photo is 1000 rows high: the window's Y 856 is row 999 - 856 = 143.
    const Outcome run = runDevelop({file("photo.png"), output("xy.bmp"), "--xy1", "494,856", "--xy2=557,930"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(loadPicture(output("xy.bmp")).image, developedMap(file("photo.png"), output("rows.bmp"), ""));
    const Outcome mixed = runDevelop({file("photo.png"), output("m.bmp"), "--xy1", "494,856", "--click2", "557,69"});
    EXPECT_EQ(mixed.exitCode, 2);
    EXPECT_TRUE(mixed.err.contains("not both")) << mixed.err.toStdString();
}

class DevelopThreads : public DevelopBinary, public testing::WithParamInterface<const char*> {};

TEST_P(DevelopThreads, drawTheSameMapOnOneTwoOrSevenThreads)
{
    const QString options = QString::fromUtf8(GetParam());
    const QImage one = developedMap(file("photo.png"), output("1.bmp"), options + " --threads 1");
    ASSERT_FALSE(one.isNull());
    for (const char* threads : {"2", "7"})
        EXPECT_TRUE(developedMap(file("photo.png"), output("n.bmp"), options + " --threads " + threads) == one)
            << threads << " threads";
}

INSTANTIATE_TEST_SUITE_P(Options, DevelopThreads,
                         testing::Values("", "--far-side mask --resample bilinear --grid 10 --progress"));

TEST_F(DevelopBinary, writesTheFormatItsOutputNameEndsWith)
{
    const QImage bitmap = developedMap(file("photo.png"), output("map.bmp"), "");
    for (const char* name : {"map.png", "map.tif", "map.TIFF"})
        EXPECT_EQ(developedMap(file("photo.png"), output(name), "").convertToFormat(QImage::Format_RGB32), bitmap)
            << name;
    const Outcome run = runDevelop(QStringList{file("photo.png"), output("map.jpg")} + clicks);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(output("map.jpg")));
}

// The program opens cfitsio itself when it meets a FITS file, so this runs the
// path the test's own process, which links cfitsio, would not show.
// moon-develop's TIFF map on each projection: GDAL carries the map centre
// and the reference craters from their longitude and latitude to the map
// pixels whose position they are, and the JSON report names the layout.
TEST_F(DevelopBinary, tiffMapOnEveryProjectionIsPlacedOnTheMoon)
{
    for (Projection projection : projections) {
        const QString name = QLatin1String(projectionName(projection));
        const QString map = output(name + ".tif");
        const QStringList options{"--projection", name, "--map-scale", "350", "--map-size", "400,300", "--json"};
        const Outcome run = runDevelop(QStringList{file("photo.png"), map} + clicks + options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object()["map"].toObject();
        EXPECT_EQ(report["projection"].toString(), name);
        EXPECT_EQ(report["scale"].toDouble(), 350.0);

        const MapLayout layout{projection, {-10 * radPerDeg, -57 * radPerDeg}, 350.0, 400, 300};
        const std::vector<std::pair<double, double>> places = {{-10, -57}, {-13.9, -52.0}, {-6.1, -66.2}};
        QString input;
        for (const auto& [lon, lat] : places)
            input += QStringLiteral("%1 %2\n").arg(lon).arg(lat);
        const auto pixels = testing_support::gdalTransform({"-i", "-t_srs", "IAU_2015:30100", map}, input);
        ASSERT_EQ(pixels.size(), places.size()) << name.toStdString();
        for (std::size_t n = 0; n < places.size(); ++n) {
            const MapPixel expected = mapPixelOf(layout, {places[n].first * radPerDeg, places[n].second * radPerDeg});
            EXPECT_NEAR(pixels[n].first, expected.column + 0.5, 1e-6) << name.toStdString() << " place " << n;
            EXPECT_NEAR(pixels[n].second, expected.row + 0.5, 1e-6) << name.toStdString() << " place " << n;
        }
        EXPECT_NEAR(pixels[0].first, 200.5, 1e-6);
        EXPECT_NEAR(pixels[0].second, 150.5, 1e-6);
    }
}

// Which photo pixel each map pixel of the command's map shows: the 32-bit
// unfolding of the same plan over a photo whose pixels hold their own index
// plus 1, so that 0 is a map pixel that shows none.
struct PickedPixels {
    explicit PickedPixels(const QStringList& arguments)
    {
        const Geometry g(*parseDevelopArguments(arguments).command);
        indexes = QImage(g.photo.size(), QImage::Format_RGB32);
        for (int y = 0; y < indexes.height(); ++y)
            for (int x = 0; x < indexes.width(); ++x)
                indexes.setPixel(x, y, 0xFF000000u | quint32(y * indexes.width() + x + 1));
        map = QImage(g.plan.map.columns(), g.plan.map.rows(), QImage::Format_RGB32);
        unfold(g.plan.job(rasterOf(std::as_const(indexes)), rasterOf(map)));
    }
    // The index at a map pixel, and the photo pixel (column, row from the top) it names.
    quint32 at(int column, int row) const { return map.pixel(column, row) & 0xFFFFFFu; }
    int photoColumn(quint32 index) const { return int((index - 1) % indexes.width()); }
    int photoRow(quint32 index) const { return int((index - 1) / indexes.width()); }
    int width() const { return map.width(); }
    int height() const { return map.height(); }

    QImage indexes;
    QImage map;
};

// Photographs of each format and depth developed into each map format: what
// comes out, read back by Qt's own readers, is the photograph's depth and
// channels (BMP: 24 bits, and no 16-bit photograph), and each map pixel is
// exactly the photo pixel the 32-bit unfolding of the same plan picks, found
// through a photo whose pixels hold their own index.
struct DepthCase {
    const char* name;
    const char* photo;          // written by Qt from a picture of `photoFormat`
    QImage::Format photoFormat;
    const char* map;
    QImage::Format mapFormat;   // as read back; Format_Invalid: refused
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class DevelopDepth : public DevelopBinary, public testing::WithParamInterface<DepthCase> {};

TEST_P(DevelopDepth, keepsThePhotographsDepthInTheMap)
{
    const DepthCase& c = GetParam();
    QImage written(600, 500, c.photoFormat);
    for (int y = 0; y < written.height(); ++y) {
        uchar* line = written.scanLine(y);
        for (int x = 0; x < written.bytesPerLine(); ++x)
            line[x] = static_cast<uchar>(x * 37 + y * 101 + x * y);
    }
    const QString photo = output(c.photo);
    ASSERT_TRUE(QImageWriter(photo).write(written));
    const QStringList arguments = QStringList{photo, output(c.map), "--click1", "247,71", "--click2", "278,34",
                                              "--map-size", "300,200"};
    const Outcome run = runDevelop(arguments);
    if (c.mapFormat == QImage::Format_Invalid) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("16")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output(c.map)));
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QImage map = QImageReader(output(c.map)).read();
    if (c.mapFormat == QImage::Format_RGB32)
        map = map.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(map.format(), c.mapFormat);

    const PickedPixels picked(arguments);
    const QImage source = loadPicture(photo, PictureDepth::own).image;
    const QImage expectedSource = c.mapFormat == QImage::Format_RGB32 ? toRgb32(source) : source;
    const int bytes = expectedSource.depth() / 8;
    QImage black(1, 1, c.mapFormat);
    black.fill(Qt::black);
    int shown = 0;
    for (int row = 0; row < picked.height(); ++row) {
        for (int column = 0; column < picked.width(); ++column) {
            const quint32 index = picked.at(column, row);
            const uchar* got = map.constScanLine(row) + column * bytes;
            if (index == 0) {
                ASSERT_EQ(std::memcmp(got, black.constScanLine(0), bytes), 0) << column << "," << row;
                continue;
            }
            ++shown;
            const int x = picked.photoColumn(index), y = picked.photoRow(index);
            ASSERT_EQ(std::memcmp(got, expectedSource.constScanLine(y) + x * bytes, bytes), 0)
                << column << "," << row << " from " << x << "," << y;
        }
    }
    EXPECT_GT(shown, picked.width() * picked.height() / 4);
}

INSTANTIATE_TEST_SUITE_P(PhotoMapFormats, DevelopDepth, testing::Values(
    DepthCase{"grey8_png_to_png", "g8.png", QImage::Format_Grayscale8, "m.png", QImage::Format_Grayscale8},
    DepthCase{"grey8_png_to_tiff", "g8.png", QImage::Format_Grayscale8, "m.tif", QImage::Format_Grayscale8},
    DepthCase{"grey8_png_to_bmp", "g8.png", QImage::Format_Grayscale8, "m.bmp", QImage::Format_RGB32},
    DepthCase{"grey8_bmp_palette_to_png", "g8.bmp", QImage::Format_Grayscale8, "m.png", QImage::Format_Grayscale8},
    DepthCase{"grey16_png_to_png", "g16.png", QImage::Format_Grayscale16, "m.png", QImage::Format_Grayscale16},
    DepthCase{"grey16_tiff_to_tiff", "g16.tif", QImage::Format_Grayscale16, "m.tif", QImage::Format_Grayscale16},
    DepthCase{"grey16_png_to_bmp_refused", "g16.png", QImage::Format_Grayscale16, "m.bmp", QImage::Format_Invalid},
    DepthCase{"colour16_png_to_png", "c16.png", QImage::Format_RGBX64, "m.png", QImage::Format_RGBX64},
    DepthCase{"colour16_tiff_to_tiff", "c16.tif", QImage::Format_RGBX64, "m.tif", QImage::Format_RGBX64},
    DepthCase{"colour16_tiff_to_bmp_refused", "c16.tif", QImage::Format_RGBX64, "m.bmp", QImage::Format_Invalid},
    DepthCase{"colour8_png_to_png", "c8.png", QImage::Format_RGB32, "m.png", QImage::Format_RGB32},
    DepthCase{"colour8_bmp_to_tiff", "c8.bmp", QImage::Format_RGB32, "m.tif", QImage::Format_RGB32}));

// FITS photographs of floating-point or signed values (BSCALE and BZERO
// applied, BLANK and NaN as no data) developed into each map format: a FITS
// map of BITPIX -32 with the header of every FITS map, a GeoTIFF of Float32
// bands with NaN as no data, and each map sample exactly the photo's value
// that the 32-bit unfolding picks (NaN outside the photo); BMP and PNG, which
// hold no floating-point values, are refused with nothing written.
struct FloatDepthCase {
    const char* name;
    int bitpix;     // of the photo's stored values
    int planes;     // 1: grey, 3: colour
    double bscale;  // and bzero: physical = bscale * stored + bzero
    double bzero;
    const char* map;
    bool refused;
};
void PrintTo(const FloatDepthCase& c, std::ostream* os) { *os << c.name; }

class DevelopFloatDepth : public DevelopBinary, public testing::WithParamInterface<FloatDepthCase> {};

// The physical value of photo pixel (x, y), rows from the top, in `plane`:
// stored values of every sign, some of them no data.
double floatPhotoValue(const FloatDepthCase& c, int x, int y, int plane)
{
    const int pattern = (x * 37 + y * 101 + x * y + plane * 5000) % 20011 - 10000;
    if (c.bitpix < 0)
        return (x + y) % 97 == 0 ? std::nan("") : pattern * 0.37 - 1e4;
    return (x + y) % 97 == 0 ? std::nan("") : c.bscale * pattern + c.bzero;
}

// Writes the photo, 600 x 500, first data row the bottom: floats as they are,
// integers as stored values, BLANK (-32768) where there is no data.
void writeFloatPhoto(const FloatDepthCase& c, const QString& name)
{
    int status = 0;
    fitsfile* file = nullptr;
    ASSERT_EQ(fits_create_diskfile(&file, QFile::encodeName(name).constData(), &status), 0);
    long axes[3] = {600, 500, c.planes};
    fits_create_img(file, c.bitpix, c.planes == 1 ? 2 : 3, axes, &status);
    if (c.bitpix > 0) {
        long blank = -32768;
        fits_update_key(file, TLONG, "BLANK", &blank, nullptr, &status);
        fits_update_key(file, TDOUBLE, "BSCALE", const_cast<double*>(&c.bscale), nullptr, &status);
        fits_update_key(file, TDOUBLE, "BZERO", const_cast<double*>(&c.bzero), nullptr, &status);
        fits_set_bscale(file, 1.0, 0.0, &status);
    }
    std::vector<double> row(600);
    for (int plane = 0; plane < c.planes; ++plane) {
        for (long j = 1; j <= 500; ++j) {
            for (int x = 0; x < 600; ++x) {
                const double value = floatPhotoValue(c, x, int(500 - j), plane);
                row[std::size_t(x)] =
                    c.bitpix < 0 ? value : std::isnan(value) ? -32768 : (value - c.bzero) / c.bscale;
            }
            long first[3] = {1, j, plane + 1};
            fits_write_pix(file, TDOUBLE, first, 600, row.data(), &status);
        }
    }
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0);
}

// A float map's samples, rows from the top, channels one after the other in
// each pixel, as cfitsio reads a FITS map (after its header is checked) and
// GDAL a GeoTIFF (after its bands are).
std::vector<float> floatMapSamples(const FloatDepthCase& c, const QString& name, int width, int height)
{
    std::vector<float> samples(std::size_t(width) * height * c.planes);
    std::vector<float> plane(std::size_t(width) * height);
    if (QString(c.map).endsWith(".fits")) {
        int status = 0;
        fitsfile* file = nullptr;
        EXPECT_EQ(fits_open_diskfile(&file, QFile::encodeName(name).constData(), READONLY, &status), 0);
        int bitpix = 0, naxis = 0;
        long axes[3] = {};
        fits_get_img_param(file, 3, &bitpix, &naxis, axes, &status);
        EXPECT_EQ(bitpix, FLOAT_IMG);
        EXPECT_EQ(naxis, c.planes == 1 ? 2 : 3);
        EXPECT_EQ(axes[0], width);
        EXPECT_EQ(axes[1], height);
        char value[FLEN_VALUE] = {};
        fits_read_key(file, TSTRING, "CTYPE1", value, nullptr, &status);
        EXPECT_STREQ(value, "SELN-SFL");
        fits_read_key(file, TSTRING, "MAPPROJ", value, nullptr, &status);
        EXPECT_STREQ(value, "sinusoidal");
        double number = 0;
        for (const char* key : {"CRPIX1", "CDELT1", "A_RADIUS", "REGSCALE", "VIEWLON"})
            EXPECT_EQ(fits_read_key(file, TDOUBLE, key, &number, nullptr, &status), 0) << key;
        for (int p = 0; p < c.planes; ++p) {
            for (long j = 1; j <= height; ++j) {
                long first[3] = {1, j, p + 1};
                fits_read_pix(file, TFLOAT, first, width, nullptr, plane.data() + (height - j) * width, nullptr,
                              &status);
            }
            for (std::size_t n = 0; n < plane.size(); ++n)
                samples[n * c.planes + p] = plane[n];
        }
        fits_close_file(file, &status);
        EXPECT_EQ(status, 0);
        return samples;
    }
    const Outcome info = runProgram("gdalinfo", {"-json", name});
    const QJsonArray bands = QJsonDocument::fromJson(info.out.toUtf8()).object()["bands"].toArray();
    EXPECT_EQ(bands.size(), c.planes) << info.err.toStdString();
    for (const QJsonValue& band : bands) {
        EXPECT_EQ(band.toObject()["type"].toString(), "Float32");
        EXPECT_EQ(band.toObject()["noDataValue"].toString(), "NaN");
    }
    // ENVI: the bands' raw samples, one band after the other.
    const QString raw = name + ".raw";
    const Outcome translated =
        runProgram("gdal_translate", {"-q", "-of", "ENVI", "-co", "INTERLEAVE=BSQ", name, raw});
    EXPECT_EQ(translated.exitCode, 0) << translated.err.toStdString();
    const QByteArray bytes = contents(raw);
    EXPECT_EQ(bytes.size(), qsizetype(samples.size() * sizeof(float)));
    if (bytes.size() != qsizetype(samples.size() * sizeof(float)))
        return samples;
    for (int p = 0; p < c.planes; ++p) {
        std::memcpy(plane.data(), bytes.constData() + p * plane.size() * sizeof(float), plane.size() * sizeof(float));
        for (std::size_t n = 0; n < plane.size(); ++n)
            samples[n * c.planes + p] = plane[n];
    }
    return samples;
}

TEST_P(DevelopFloatDepth, keepsThePhotographsValuesAsFloats)
{
    const FloatDepthCase& c = GetParam();
    const QString photo = output("photo.fits");
    writeFloatPhoto(c, photo);
    const QStringList arguments = QStringList{photo, output(c.map), "--click1", "247,71", "--click2", "278,34",
                                              "--map-size", "300,200"};
    const Outcome run = runDevelop(arguments);
    if (c.refused) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("floating-point")) << run.err.toStdString();
        EXPECT_EQ(outputEntries(), QStringList{"photo.fits"});
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const PickedPixels picked(arguments);
    const std::vector<float> samples = floatMapSamples(c, output(c.map), picked.width(), picked.height());
    ASSERT_FALSE(HasFailure());
    int shown = 0, noData = 0;
    for (int row = 0; row < picked.height(); ++row) {
        for (int column = 0; column < picked.width(); ++column) {
            const quint32 index = picked.at(column, row);
            const int x = picked.photoColumn(index), y = picked.photoRow(index);
            for (int p = 0; p < c.planes; ++p) {
                const float got = samples[(std::size_t(row) * picked.width() + column) * c.planes + p];
                const float expected = index == 0 ? NAN : float(floatPhotoValue(c, x, y, p));
                if (std::isnan(expected))
                    ASSERT_TRUE(std::isnan(got)) << column << "," << row << " plane " << p;
                else
                    ASSERT_EQ(got, expected) << column << "," << row << " plane " << p << " from " << x << "," << y;
            }
            shown += index != 0;
            noData += index != 0 && std::isnan(floatPhotoValue(c, x, y, 0));
        }
    }
    EXPECT_GT(shown, picked.width() * picked.height() / 4);
    EXPECT_GT(noData, 0);
}

INSTANTIATE_TEST_SUITE_P(PhotoMapFormats, DevelopFloatDepth, testing::Values(
    FloatDepthCase{"float32_to_fits", FLOAT_IMG, 1, 1, 0, "m.fits", false},
    FloatDepthCase{"float32_to_tiff", FLOAT_IMG, 1, 1, 0, "m.tif", false},
    FloatDepthCase{"float64_to_fits", DOUBLE_IMG, 1, 1, 0, "m.fits", false},
    FloatDepthCase{"signed16_scaled_to_fits", SHORT_IMG, 1, 0.25, -300.5, "m.fits", false},
    FloatDepthCase{"signed32_to_tiff", LONG_IMG, 1, 1, 0, "m.tif", false},
    FloatDepthCase{"float32_colour_to_fits", FLOAT_IMG, 3, 1, 0, "m.fits", false},
    FloatDepthCase{"float32_colour_to_tiff", FLOAT_IMG, 3, 1, 0, "m.tif", false},
    FloatDepthCase{"float32_to_png_refused", FLOAT_IMG, 1, 1, 0, "m.png", true},
    FloatDepthCase{"signed16_to_bmp_refused", SHORT_IMG, 1, 1, 0, "m.bmp", true}));

// A FITS map, read back with cfitsio: the PNG map's 16-bit levels with the first
// row at the bottom, and a header that says where the map lies on the Moon
// (FITS WCS on selenographic axes), how it was made and when.
TEST_F(DevelopBinary, fitsMapKeepsSixteenBitsBottomRowFirstAndSaysWhatItShows)
{
    QImage grey16(600, 500, QImage::Format_Grayscale16);
    for (int y = 0; y < grey16.height(); ++y)
        for (int x = 0; x < grey16.width(); ++x)
            reinterpret_cast<quint16*>(grey16.scanLine(y))[x] = quint16(x * 97 + y * 31);
    ASSERT_TRUE(grey16.save(output("g16.png")));
    const QStringList job{output("g16.png"), "--click1", "247,71", "--click2", "278,34", "--map-size", "300,200",
                          "--projection", "orthographic", "--time", "2026-12-20T02:00:00Z"};
    const Outcome png = runDevelop(QStringList{output("g16.png"), output("m.png")} + job.mid(1));
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    const Outcome fits = runDevelop(QStringList{output("g16.png"), output("m.fits")} + job.mid(1) + QStringList{"--json"});
    ASSERT_EQ(fits.exitCode, 0) << fits.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(fits.out.toUtf8()).object();
    const QImage map = QImageReader(output("m.png")).read();
    ASSERT_EQ(map.format(), QImage::Format_Grayscale16);

    int status = 0;
    fitsfile* file = nullptr;
    ASSERT_EQ(fits_open_diskfile(&file, QFile::encodeName(output("m.fits")).constData(), READONLY, &status), 0);
    int bitpix = 0, naxis = 0;
    long axes[2] = {};
    fits_get_img_param(file, 2, &bitpix, &naxis, axes, &status);
    EXPECT_EQ(bitpix, 16);
    EXPECT_EQ(naxis, 2);
    EXPECT_EQ(axes[0], 301);
    EXPECT_EQ(axes[1], 201);
    std::vector<unsigned short> row(301);
    for (long j = 1; j <= 201; j += 50) {
        long first[2] = {1, j};
        fits_read_pix(file, TUSHORT, first, 301, nullptr, row.data(), nullptr, &status);
        const auto* expected = reinterpret_cast<const quint16*>(map.constScanLine(int(201 - j)));
        EXPECT_TRUE(std::equal(row.begin(), row.end(), expected)) << "FITS row " << j;
    }
    const auto text = [&](const char* key) {
        char value[FLEN_VALUE] = {};
        fits_read_key(file, TSTRING, key, value, nullptr, &status);
        return std::string(value);
    };
    const auto number = [&](const char* key) {
        double value = std::nan("");
        fits_read_key(file, TDOUBLE, key, &value, nullptr, &status);
        return value;
    };
    EXPECT_EQ(text("CTYPE1"), "SELN-SIN");
    EXPECT_EQ(text("CTYPE2"), "SELT-SIN");
    EXPECT_EQ(number("CRPIX1"), 151.0);
    EXPECT_EQ(number("CRPIX2"), 101.0);
    EXPECT_DOUBLE_EQ(number("CRVAL1"), -10.0);
    EXPECT_DOUBLE_EQ(number("CRVAL2"), -57.0);
    const double scale = report["map"].toObject()["scale"].toDouble();
    // cfitsio writes 15 significant digits.
    EXPECT_NEAR(number("CDELT1"), 180.0 / std::numbers::pi / scale, 1e-14);
    EXPECT_EQ(number("A_RADIUS"), 1737400.0);
    EXPECT_EQ(text("MAPPROJ"), "orthographic");
    EXPECT_NEAR(number("REGSCALE"), report["registration"].toObject()["scale"].toDouble(), 1e-11);
    EXPECT_NEAR(number("VIEWLON"), report["viewCentre"].toObject()["lon"].toDouble(), 1e-12);
    EXPECT_EQ(text("DATE-OBS"), "2026-12-20T02:00:00.000");
    EXPECT_EQ(status, 0);
    fits_close_file(file, &status);
}

// DATE-OBS holds the time to the millisecond, rounded with its carry into the
// minute, the day and the year, never a second 60.
TEST_F(DevelopBinary, fitsDateOfObservationRoundsIntoTheNextMinuteDayAndYear)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-31T23:59:59.9999Z", "2027-01-01T00:00:00.000"},
        {"2024-02-28T23:59:59.9995Z", "2024-02-29T00:00:00.000"},
        {"2026-12-20T02:14:59.9994Z", "2026-12-20T02:14:59.999"},
        {"2026-12-20T11:00:00.0004+09:00", "2026-12-20T02:00:00.000"},
    };
    for (const auto& [time, dateObs] : cases) {
        const Outcome run = runDevelop({file("photo.png"), output("m.fits"), "--click1", "247,71", "--click2", "278,34",
                                        "--map-size", "40,40", "--time", time});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        int status = 0;
        fitsfile* fits = nullptr;
        ASSERT_EQ(fits_open_diskfile(&fits, QFile::encodeName(output("m.fits")).constData(), READONLY, &status), 0);
        char value[FLEN_VALUE] = {};
        fits_read_key(fits, TSTRING, "DATE-OBS", value, nullptr, &status);
        fits_close_file(fits, &status);
        EXPECT_EQ(status, 0);
        EXPECT_STREQ(value, dateObs) << time;
    }
}

// A FITS map's header carries the camera a fit assumed; two clicks, the
// window's parallel model, none.
TEST_F(DevelopBinary, fitsHeaderCarriesTheCameraOfAFit)
{
    for (const bool perspective : {false, true}) {
        QStringList arguments{file("photo.png"), output("m.fits"), "--click1", "247,71", "--click2", "278,34",
                              "--map-size", "40,40"};
        if (perspective)
            arguments += {"--camera", "perspective"};
        const Outcome run = runDevelop(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        int status = 0;
        fitsfile* fits = nullptr;
        ASSERT_EQ(fits_open_diskfile(&fits, QFile::encodeName(output("m.fits")).constData(), READONLY, &status), 0);
        double distance = 0;
        fits_read_key(fits, TDOUBLE, "CAMDIST", &distance, nullptr, &status);
        if (perspective) {
            EXPECT_EQ(status, 0);
            EXPECT_NEAR(distance, meanMoonDistance, 1e-9);
        } else {
            EXPECT_EQ(status, KEY_NO_EXIST);
        }
        status = 0;
        fits_close_file(fits, &status);
    }
}

// A 16-bit FITS photograph (BITPIX 16, BZERO 32768, first row the bottom) keeps
// its values: its map is the 16-bit map of the same picture as a 16-bit PNG.
TEST_F(DevelopBinary, sixteenBitFitsPhotographGivesTheSixteenBitMapOfItsPicture)
{
    QImage picture(600, 500, QImage::Format_Grayscale16);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            reinterpret_cast<quint16*>(picture.scanLine(y))[x] = quint16(40000 + x * 41 - y * 23);
    ASSERT_TRUE(picture.save(output("photo16.png")));
    int status = 0;
    fitsfile* file = nullptr;
    ASSERT_EQ(fits_create_diskfile(&file, QFile::encodeName(output("photo16.fits")).constData(), &status), 0);
    long axes[2] = {picture.width(), picture.height()};
    fits_create_img(file, USHORT_IMG, 2, axes, &status);
    for (long j = 1; j <= picture.height(); ++j) {
        long first[2] = {1, j};
        auto* row = const_cast<quint16*>(reinterpret_cast<const quint16*>(picture.constScanLine(int(picture.height() - j))));
        fits_write_pix(file, TUSHORT, first, picture.width(), row, &status);
    }
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0);

    const QStringList job{"--click1", "247,71", "--click2", "278,34", "--map-size", "300,200"};
    for (const char* photo : {"photo16.png", "photo16.fits"}) {
        const Outcome run = runDevelop(QStringList{output(photo), output(QString(photo) + ".png")} + job);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QImage fromPng = QImageReader(output("photo16.png.png")).read();
    const QImage fromFits = QImageReader(output("photo16.fits.png")).read();
    EXPECT_EQ(fromFits.format(), QImage::Format_Grayscale16);
    EXPECT_EQ(fromFits, fromPng);
}

TEST_F(DevelopBinary, readsAFitsPhotographAsTheSamePictureInPng)
{
    // Black and white both present, so that the FITS stretch to 8 bits is the identity.
    QImage grey = patternPhoto().convertToFormat(QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0;
    grey.scanLine(0)[1] = 255;
    ASSERT_TRUE(grey.save(file("grey.png")));
    fitsfile* fits = nullptr;
    int status = 0;
    long axes[2] = {grey.width(), grey.height()};
    fits_create_diskfile(&fits, QFile::encodeName(file("grey.fits")).constData(), &status);
    fits_create_img(fits, BYTE_IMG, 2, axes, &status);
    for (int row = 0; row < grey.height(); ++row) {  // the first data row is the bottom one
        long first[2] = {1, row + 1};
        auto* line = const_cast<uchar*>(grey.constScanLine(grey.height() - 1 - row));
        fits_write_pix(fits, TBYTE, first, grey.width(), line, &status);
    }
    fits_close_file(fits, &status);
    ASSERT_EQ(status, 0);

    EXPECT_EQ(developedMap(file("grey.fits"), output("fits.bmp"), ""),
              developedMap(file("grey.png"), output("png.bmp"), ""));
}

TEST_F(DevelopBinary, jsonReportsTheRegistrationMapOptionsAndOutput)
{
    const QStringList arguments = QStringList{file("photo.png"), output("map.bmp"), "--json", "--threads", "3",
                                              "--grid", "15,#112233", "--far-side=mask"} + clicks;
    const Outcome run = runDevelop(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();

    const Geometry g(*parseDevelopArguments(arguments).command);
    const QJsonObject registration = report["registration"].toObject();
    EXPECT_EQ(registration["scale"].toDouble(), g.plan.photo.registration.scale);
    EXPECT_EQ(registration["rotationRad"].toDouble(), g.plan.photo.registration.rotation);
    EXPECT_NEAR(registration["rotationDeg"].toDouble(), g.plan.photo.registration.rotation * 180 / M_PI, 1e-9);
    EXPECT_EQ(registration["centreX"].toDouble(), g.plan.photo.registration.centreX);
    EXPECT_EQ(registration["centreY"].toDouble(), g.plan.photo.registration.centreY);
    EXPECT_EQ(report["viewCentre"].toObject()["lon"].toDouble(), 6.3);
    EXPECT_EQ(report["viewCentre"].toObject()["lat"].toDouble(), -6.8);
    const QJsonObject map = report["map"].toObject();
    EXPECT_EQ(map["width"].toInt(), 701);
    EXPECT_EQ(map["height"].toInt(), 901);
    EXPECT_EQ(map["centreLon"].toDouble(), -10);
    EXPECT_EQ(map["centreLat"].toDouble(), -57);
    const QJsonObject options = report["options"].toObject();
    EXPECT_EQ(options["threads"].toInt(), 3);
    EXPECT_EQ(options["farSide"].toString(), "mask");
    EXPECT_EQ(options["resample"].toString(), "nearest");
    EXPECT_NEAR(options["grid"].toObject()["step"].toDouble(), 15, 1e-12);
    EXPECT_EQ(options["grid"].toObject()["colour"].toString(), "#112233");
    EXPECT_EQ(report["output"].toString(), output("map.bmp"));
    EXPECT_EQ(report["photo"].toString(), file("photo.png"));
    EXPECT_FALSE(run.out.contains("registration: scale"));
}

TEST_F(DevelopBinary, batchDevelopsTheGoodLinesAndListsEachFailedOne)
{
    ASSERT_TRUE(QFile::copy(file("photo.png"), output("p.png")));
    QFile csv(output("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat,"
              "viewlon,viewlat,mapw,maph,mapcentrelon,mapcentrelat\n"
              "# the first clear hour\n"
              "p.png,good.bmp,494,143,557,69\n"
              "absent.png,bad-photo.bmp,494,143,557,69\n"
              "p.png,bad-number.bmp,494,abc,557,69\n"
              "\n"
              "p.png,good2.bmp,494,143,557,69,,,,,,,399,250,,\n");
    csv.close();

    const Outcome run = runDevelop({"--batch", output("night.csv"), "--far-side", "mask", "--threads", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("2 of 4 lines")) << run.err.toStdString();
    EXPECT_TRUE(QRegularExpression("line 4: .*was not found").match(run.err).hasMatch()) << run.err.toStdString();
    EXPECT_TRUE(QRegularExpression("line 5: click1row: .*\"abc\"").match(run.err).hasMatch()) << run.err.toStdString();
    EXPECT_EQ(run.out.count("written to"), 2) << run.out.toStdString();

    const QImage single = developedMap(file("photo.png"), output("single.bmp"), "--far-side mask");
    EXPECT_EQ(loadPicture(output("good.bmp")).image, single);
    EXPECT_EQ(loadPicture(output("good2.bmp")).image.size(), QSize(400, 251));
    EXPECT_FALSE(QFile::exists(output("bad-photo.bmp")));
    EXPECT_FALSE(QFile::exists(output("bad-number.bmp")));
}

// A session into folders that do not exist yet, run again with --skip-existing
// after one map was finished by hand and one lost: only the lost one is made.
TEST_F(DevelopBinary, batchCreatesTheOutputFoldersAndResumesWithSkipExisting)
{
    ASSERT_TRUE(QFile::copy(file("photo.png"), output("p.png")));
    QFile csv(output("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("p.png,maps/a.png,494,143,557,69\n"
              "p.png,maps/deeper/b.tif,494,143,557,69\n");
    csv.close();

    const QStringList arguments{"--batch", output("night.csv"), "--progress", "--skip-existing"};
    const Outcome first = runDevelop(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.count("written to"), 2) << first.out.toStdString();
    EXPECT_TRUE(first.err.contains("photo 1 of 2 100%\n")) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("photo 2 of 2 100%\n")) << first.err.toStdString();
    const QImage map = developedMap(file("photo.png"), output("single.png"), "");
    EXPECT_EQ(loadPicture(output("maps/a.png")).image, map);
    EXPECT_EQ(loadPicture(output("maps/deeper/b.tif")).image, map);

    QFile finished(output("maps/a.png"));
    ASSERT_TRUE(finished.open(QIODevice::WriteOnly));
    finished.write("retouched by hand");
    finished.close();
    ASSERT_TRUE(QFile::remove(output("maps/deeper/b.tif")));
    const Outcome again = runDevelop(arguments);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("maps/a.png exists, skipped")) << again.out.toStdString();
    EXPECT_EQ(again.out.count("written to"), 1) << again.out.toStdString();
    EXPECT_EQ(contents(output("maps/a.png")), QByteArray("retouched by hand"));
    EXPECT_EQ(loadPicture(output("maps/deeper/b.tif")).image, map);
}

// Each line's photo is read, and the line before's map written, while the
// line is unfolded, under --progress too: every photo's progress is told
// whole, a line per tenth, beside each line's warning.
TEST_F(DevelopBinary, batchProgressTellsEveryTenthOfEachPhotoWhileOthersAreReadAndWritten)
{
    ASSERT_TRUE(QFile::copy(file("photo.png"), output("p.png")));
    QFile csv(output("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("p.png,a.png,494,143,557,69\np.png,b.bmp,494,143,557,69\np.png,c.tif,494,143,557,69\n");
    csv.close();
    const Outcome run = runDevelop({"--batch", output("night.csv"), "--progress"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count("bright pixels lie outside"), 3) << run.err.toStdString();
    for (int photo = 1; photo <= 3; ++photo) {
        QString tenths;
        for (int percent = 0; percent <= 100; percent += 10)
            tenths += QStringLiteral("photo %1 of 3 %2%\n").arg(photo).arg(percent);
        EXPECT_TRUE(run.err.contains(tenths)) << run.err.toStdString();
    }
    EXPECT_EQ(run.out.count("written to"), 3) << run.out.toStdString();
}

// Each line's photo is read while the line before it is worked on: a session
// that switches between photos of two depths, with a line skipped and a line
// whose photo is missing between them, gives every map byte for byte as the
// photo developed on its own does, whatever the number of threads.
TEST_F(DevelopBinary, batchMapsAreEachTheirOwnPhotosByteForByte)
{
    ASSERT_TRUE(QFile::copy(file("photo.png"), output("a.png")));
    ASSERT_TRUE(patternPhoto().convertToFormat(QImage::Format_Grayscale16).save(output("b.tif")));
    QFile kept(output("kept.tif"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("finished before");
    kept.close();
    QFile csv(output("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a.png,1.tif,494,143,557,69\n"
              "b.tif,2.tif,494,143,557,69\n"
              "a.png,kept.tif,494,143,557,69\n"
              "absent.png,3.tif,494,143,557,69\n"
              "b.tif,4.png,494,143,557,69\n"
              "a.png,5.tif,494,143,557,69\n");
    csv.close();
    const std::vector<std::pair<const char*, const char*>> maps = {
        {"a.png", "1.tif"}, {"b.tif", "2.tif"}, {"b.tif", "4.png"}, {"a.png", "5.tif"}};
    std::vector<QByteArray> single;
    for (const auto& [photo, map] : maps) {
        const QString alone = output(QStringLiteral("alone-") + map);
        EXPECT_FALSE(developedMap(output(photo), alone, "--threads 1").isNull());
        single.push_back(contents(alone));
    }

    for (const char* threads : {"1", "2", "5"}) {
        for (const auto& [photo, map] : maps)
            QFile::remove(output(map));
        const Outcome run = runDevelop({"--batch", output("night.csv"), "--skip-existing", "--threads", threads});
        EXPECT_EQ(run.exitCode, 1) << threads;
        EXPECT_TRUE(run.err.contains("1 of 6 lines")) << run.err.toStdString();
        EXPECT_TRUE(QRegularExpression("line 4: .*was not found").match(run.err).hasMatch()) << run.err.toStdString();
        // Nothing printed is lost while a photo is read: each developed line's
        // warning (the pattern is bright beyond the clicks' disc), and the
        // reports in line order.
        EXPECT_EQ(run.err.count("bright pixels lie outside"), 4) << run.err.toStdString();
        EXPECT_TRUE(QRegularExpression("written to \\S*/1\\.tif\n.*written to \\S*/2\\.tif\n.*kept\\.tif exists, skipped\n"
                                       ".*written to \\S*/4\\.png\n.*written to \\S*/5\\.tif\n",
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(run.out)
                        .hasMatch())
            << run.out.toStdString();
        EXPECT_EQ(contents(output("kept.tif")), QByteArray("finished before"));
        for (std::size_t n = 0; n < maps.size(); ++n)
            EXPECT_TRUE(contents(output(maps[n].second)) == single[n]) << maps[n].second << " on " << threads;
    }
}

TEST_F(DevelopBinary, batchFileThatCannotBeReadFails)
{
    const Outcome run = runDevelop({"--batch", output("absent.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("absent.csv")) << run.err.toStdString();
}

// The numbers of moon-develop's --print-view-centre, by the name before each.
std::map<QString, double> printedFigures(const QString& out)
{
    std::map<QString, double> figures;
    static const QRegularExpression line(QStringLiteral("^([A-Za-z0-9 ]+): (-?[0-9.]+)"),
                                         QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(out); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        figures[m.captured(1)] = m.captured(2).toDouble();
    }
    return figures;
}

TEST_F(DevelopBinary, printViewCentreShowsTheApparentMoonOfTheInstant)
{
    // Meeus, Astronomical Algorithms, examples 47.a, 48.a and 53.a: 1992 April
    // 12 at 0h TD, 23:59:01 UT the day before. His b is given in another frame
    // (see the ephemeris tests) and is not checked here.
    const Outcome geocentric = runDevelop({"--print-view-centre", "--time", "1992-04-11T23:59:01Z"});
    ASSERT_EQ(geocentric.exitCode, 0) << geocentric.err.toStdString();
    std::map<QString, double> figures = printedFigures(geocentric.out);
    EXPECT_NEAR(figures["L0"], -1.23, 5e-3) << geocentric.out.toStdString();
    EXPECT_NEAR(figures["P"], 15.08, 1e-2);
    EXPECT_NEAR(figures["distance"], 368409.7, 0.1);
    EXPECT_NEAR(figures["illuminated fraction"], 0.6786, 1e-4);
    EXPECT_EQ(figures.count("B0"), 1u);

    // From a site, the apparent Moon of this process's computation, to the
    // decimals printed.
    const char* time = "2026-12-20T02:00:00Z";
    const Outcome run = runDevelop({"--print-view-centre", "--time", time, "--site", "139.7,35.7,40"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ApparentMoon moon = *apparentMoon(*parseUtcTime(time), ObserverSite{139.7, 35.7, 40}).moon;
    figures = printedFigures(run.out);
    EXPECT_NEAR(figures["L0"], moon.viewLonDeg, 5e-7) << run.out.toStdString();
    EXPECT_NEAR(figures["B0"], moon.viewLatDeg, 5e-7);
    EXPECT_NEAR(figures["P"], moon.axisPositionAngleDeg, 5e-7);
    EXPECT_NEAR(figures["distance"], moon.distanceKm, 5e-4);
    EXPECT_NEAR(figures["illuminated fraction"], moon.illuminatedFraction, 5e-7);
}

TEST_F(DevelopBinary, timeGivesTheViewCentreRoundedAsTheWindowsDialogWritesIt)
{
    const ApparentMoonResult apparent = apparentMoon(*parseUtcTime("2026-12-20T02:00:00Z"), std::nullopt);
    ASSERT_TRUE(apparent.moon);
    // Rounded as the window's dialog writes them, so that one instant gives one map in both.
    const QString viewCentre = viewCentreText(apparent.moon->viewLonDeg) + "," + viewCentreText(apparent.moon->viewLatDeg);
    EXPECT_EQ(developedMap(file("photo.png"), output("time.bmp"), "--time 2026-12-20T02:00:00Z"),
              developedMap(file("photo.png"), output("view.bmp"), "--view-centre=" + viewCentre));
}

}  // namespace
}  // namespace moon
