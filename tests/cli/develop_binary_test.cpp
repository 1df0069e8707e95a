// The moon-develop binary run on real photo files: its maps, read back, and its
// refusals of bad input.
#include "develop.h"
#include "numbers.h"
#include "options.h"
#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace moon {
namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome runDevelop(const QStringList& arguments, const std::function<void()>& childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(MOON_DEVELOP_BINARY), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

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

// What the window's develop draws for the same command: the shared readers,
// then unfold into a fresh map.
QImage unfoldInProcess(const DevelopCommand& command)
{
    const QImage photo = loadPicture(command.photo).image;
    const std::int16_t flipHeight = *flipHeightFor(photo.height());
    const PhotoPixel refPixel1 = *photoPixelAt(command.click1.column, command.click1.row, flipHeight);
    const PhotoPixel refPixel2 = *photoPixelAt(command.click2.column, command.click2.row, flipHeight);
    const DevelopRegistration fitted = registerFromTexts(command.texts, refPixel1, refPixel2, degToRadFactor());
    const MapSetup setup = *mapSetupFromTexts(command.texts, degToRadFactor()).setup;
    QImage map(setup.viewSize.rasterWidth(), setup.viewSize.rasterHeight(), QImage::Format_RGB32);
    unfold(*fitted.result.registration, fitted.view, setup.params, flipHeight, rasterOf(photo), rasterOf(map));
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
            " --map-size=399,250 --map-centre -0.5,0", 400, 251}));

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
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("written"));
    EXPECT_EQ(outputEntries(), QStringList());
}

const QStringList clicks{"--click1", "494,143", "--click2", "557,69"};

INSTANTIATE_TEST_SUITE_P(Inputs, DevelopRefusal, testing::Values(
    RefusalCase{"missing_photo", QStringList{"absent.png", "OUT"} + clicks, 1, "見つかりません"},
    RefusalCase{"photo_not_a_picture", QStringList{"notes.png", "OUT"} + clicks, 1, "画像として読めません"},
    RefusalCase{"photo_too_tall", QStringList{"tall.png", "OUT"} + clicks, 1, "32768"},
    RefusalCase{"malformed_number", QStringList{"PHOTO", "OUT", "--ref1", "-13.9,-52,0"} + clicks, 2, "--ref1"},
    RefusalCase{"missing_click1", {"PHOTO", "OUT", "--click2", "557,69"}, 2, "--click1"},
    RefusalCase{"missing_click2", {"PHOTO", "OUT", "--click1=494,143"}, 2, "--click2"},
    RefusalCase{"click_beyond_16_bits", {"PHOTO", "OUT", "--click1", "494,143", "--click2", "40000,69"}, 1,
                "--click2"},
    RefusalCase{"same_positions", QStringList{"PHOTO", "OUT", "--ref2=-13.9,-52"} + clicks, 1,
                describe(RegistrationFailure::samePosition)},
    RefusalCase{"same_pixels", {"PHOTO", "OUT", "--click1", "494,143", "--click2", "494.2,142.9"}, 1,
                describe(RegistrationFailure::samePixel)},
    RefusalCase{"map_too_large", QStringList{"PHOTO", "OUT", "--map-size", "40000,900"} + clicks, 1,
                describe(MapSetupFailure::sizeNotInt16)},
    RefusalCase{"map_negative", QStringList{"PHOTO", "OUT", "--map-size", "-10,900"} + clicks, 1,
                describe(MapSetupFailure::sizeNegative)},
    RefusalCase{"output_folder_missing", QStringList{"PHOTO", "maps/map.bmp"} + clicks, 1, "作成できません"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.what; });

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
    EXPECT_TRUE(run.err.contains("書き込めません")) << run.err.toStdString();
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

TEST_F(DevelopBinary, progressBarReachesAHundredPercentInAtMostAHundredDraws)
{
    const Outcome run = runDevelop(QStringList{file("photo.png"), output("map.bmp"), "--progress"} + clicks);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("] 100%\n")) << run.err.toStdString();
    EXPECT_LE(run.err.count('\r'), 101);
    EXPECT_GE(run.err.count('\r'), 50);
}

TEST_F(DevelopBinary, helpShowsTheUsageWithAnExample)
{
    const Outcome run = runDevelop({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: moon-develop PHOTO OUT.bmp")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Example:"));
}

}  // namespace
}  // namespace moon
