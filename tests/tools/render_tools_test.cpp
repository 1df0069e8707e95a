// The two command-line renderers, run as a user runs them, against the library.
#include "feature_list.h"
#include "render_map.h"
#include "render_photo.h"
#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>

namespace moon::test {
namespace {

// Runs a tool to its end and returns what it wrote to standard output, decoded as UTF-8. The
// checks are EXPECT and not ASSERT because GoogleTest's fatal assertions return without a value,
// which a function returning QString cannot do; after a failed check the caller still gets
// whatever output there was.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 waits without limit; the default of 30 seconds could cut off a slow render.
    EXPECT_TRUE(process.waitForFinished(-1));
    // The exit code means something only after a normal exit, so a crash is reported here first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Same size and grey levels within `tolerance` everywhere.
void expectSamePixels(const QImage& written, const QImage& expected, int tolerance = 0)
{
    // An image that could not be read is null and has size 0 x 0, so it fails here, before pixel()
    // is asked for places it does not have. ASSERT leaves this helper only: the calling test goes
    // on.
    ASSERT_EQ(written.size(), expected.size());
    for (int row = 0; row < expected.height(); ++row)
        for (int column = 0; column < expected.width(); ++column)
            ASSERT_NEAR(qGray(written.pixel(column, row)), qGray(expected.pixel(column, row)),
                        tolerance)
                << column << "," << row;
}

TEST(RenderPhotoTool, WritesThePhotoAndPrintsWhereEachFeatureLands)
{
    // The same numbers as in the arguments below, in the order size, view centre, radius,
    // rotation, centre, mirror; a change to one must be made in both.
    const GeometryRow row{"small", 320, 240, 6.3, -6.8, 150, 177, 170, 110, true};
    const QString craters = QStringLiteral(MOON_SAMPLES_DIR "/craters.csv");
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("photo.bmp"));
    const QString csv = run(QStringLiteral(MOON_RENDER_PHOTO),
                            {"--albedo", MOON_ALBEDO_MAP, "--size", "320,240", "--view-centre",
                             "6.3,-6.8", "--radius", "150", "--rotation", "177", "--centre",
                             "170,110", "--mirror", "--features", craters, "--csv", output});

    const PhotoGeometry geometry = row.geometry();
    expectSamePixels(QImage(output), renderPhoto(albedo(), geometry));

    QString error;
    const auto features = readFeatures(craters, error);
    ASSERT_TRUE(features) << error.toStdString();
    // Without the trim, the newline at the end would give an empty last line and the count below
    // would be one too high.
    const QStringList lines = csv.trimmed().split(u'\n');
    // The header and one line per feature. This also keeps lines[i + 1] in range in the loop.
    ASSERT_EQ(lines.size(), features->size() + 1);
    EXPECT_EQ(lines[0], "name,lon,lat,x,y,column,row,nearSide,inFrame");
    for (qsizetype i = 0; i < features->size(); ++i) {
        const QStringList fields = lines[i + 1].split(u',');
        ASSERT_EQ(fields.size(), 9) << lines[i + 1].toStdString();
        // x and y are the photo position with y counted upward, while column and row count from
        // the top of the picture: in this 240-pixel-high photo y = 110 is row 239 - 110 = 129. The
        // slack of 0.005 is the most that rounding to two decimals can shift a value.
        const PhotoPosition expected = photoPosition(geometry, (*features)[i].position);
        EXPECT_EQ(fields[0], (*features)[i].name);
        EXPECT_NEAR(fields[3].toDouble(), expected.x, 0.005);
        EXPECT_NEAR(fields[4].toDouble(), expected.y, 0.005);
        EXPECT_NEAR(fields[5].toDouble(), expected.x, 0.005);
        EXPECT_NEAR(fields[6].toDouble(), geometry.height - 1 - expected.y, 0.005);
        EXPECT_EQ(fields[7], "yes");  // every listed crater faces the Earth at this view centre
    }
}

TEST(RenderPhotoTool, WritesALitBlurredNoisySixteenBitPhoto)
{
    const GeometryRow row{"lit", 300, 260, 6.3, -6.8, 110, 20, 140.5, 131.25, false};
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("photo.png"));
    run(QStringLiteral(MOON_RENDER_PHOTO),
        {"--albedo", MOON_ALBEDO_MAP, "--size", "300,260", "--view-centre", "6.3,-6.8", "--radius", "110",
         "--rotation", "20", "--centre", "140.5,131.25", "--sun", "96.3,-6.8", "--earthshine", "0.02",
         "--seeing", "1.5", "--gain", "0.8", "--noise", "300", "--depth", "16", "--seed", "7", output});
    PhotoLight light;
    light.sun = SelenoPosition{radians(96.3), radians(-6.8)};
    light.earthshine = 0.02;
    light.seeing = 1.5;
    light.gain = 0.8;
    light.noise = 300;
    light.depth = 16;
    // The noise is drawn from this seed, so the tool and the library must be given the same one
    // for their pixels to agree.
    light.seed = 7;
    const QImage written(output);
    const QImage expected = renderPhoto(albedo(), row.geometry(), light);
    ASSERT_EQ(written.format(), QImage::Format_Grayscale16);
    // Compared as whole images, since expectSamePixels goes through qGray, which sees 8 bits of
    // each level and would miss differences in the lower byte.
    ASSERT_EQ(written, expected);

    // The Sun stands 90 degrees east of the view centre: the west half is in
    // earthshine only, the east half lit.
    const auto level = [&](int column) {
        // Reading the line as quint16 holds only for Grayscale16, which the two assertions above
        // have established for the expected image too.
        return reinterpret_cast<const quint16*>(expected.constScanLine(130))[column];
    };
    // Columns 80 and 200 lie 60 pixels to either side of a disc centred at 140.5 with radius 110:
    // well inside the limb, and clear of the terminator, which the rotation of 20 degrees tilts.
    EXPECT_LT(level(140 - 60), 2000);
    EXPECT_GT(level(140 + 60), 10000);
}

// A camera on the Earth: at the Moon's mean distance, the disc squeezed as at
// 20 degrees of altitude, craters shaded near the terminator.
TEST(RenderPhotoTool, WritesAPerspectiveSqueezedPhotoWithRelief)
{
    const GeometryRow row{"camera", 280, 260, 6.3, -6.8, 120, 15, 141, 128.5, false};
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("photo.png"));
    run(QStringLiteral(MOON_RENDER_PHOTO),
        {"--albedo", MOON_ALBEDO_MAP, "--size", "280,260", "--view-centre", "6.3,-6.8", "--radius", "120",
         "--rotation", "15", "--centre", "141,128.5", "--sun", "80,0", "--distance", "384400km", "--altitude",
         "20", "--squeeze-direction", "75", "--relief", output});
    PhotoGeometry geometry = row.geometry();
    // The library takes the distance in Moon radii, here about 221.25; the tool is given
    // kilometres through the km suffix and has to arrive at the same number.
    geometry.camera.distance = 384400 / 1737.4;
    geometry.camera.squeeze = {bennettSqueeze(radians(20)), radians(75)};
    PhotoLight light;
    light.sun = SelenoPosition{radians(80), 0.0};
    light.relief = &CraterField::standard();
    const QImage expected = renderPhoto(albedo(), geometry, light);
    expectSamePixels(QImage(output), expected);

    // The comparison above would also hold if relief changed nothing in either picture. The same
    // scene without it shows that the craters really alter the photo.
    PhotoLight smooth = light;
    smooth.relief = nullptr;
    const QImage withoutRelief = renderPhoto(albedo(), geometry, smooth);
    int differing = 0;
    for (int r = 0; r < expected.height(); ++r)
        for (int c = 0; c < expected.width(); ++c)
            differing += std::abs(qGray(expected.pixel(c, r)) - qGray(withoutRelief.pixel(c, r))) > 10;
    // Each comparison adds 0 or 1, so this counts pixels that differ by more than 10 grey levels,
    // out of 280 x 260 = 72800.
    EXPECT_GT(differing, 200);
}

struct RefusedCamera {
    const char* name;
    QStringList options;
};

void PrintTo(const RefusedCamera& row, std::ostream* out)
{
    *out << row.name;
}

class RenderPhotoToolRefuses : public ::testing::TestWithParam<RefusedCamera> {};

// Starts the process itself because run() expects exit code 0, while a refusal must end with 2.
// The case's options go between a common set and the output path.
TEST_P(RenderPhotoToolRefuses, ACameraThatCannotBeWithOneLineAndNoPicture)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("photo.png"));
    QProcess process;
    process.start(QStringLiteral(MOON_RENDER_PHOTO),
                  QStringList{"--albedo", MOON_ALBEDO_MAP, "--size", "64,64", "--radius", "20"} + GetParam().options
                      + QStringList{output});
    ASSERT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 2);
    // With the ends trimmed, no newline may remain: the message takes no more than one line.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).trimmed().count(u'\n'), 0);
    // The directory is new for each case, so a file here could only come from the refused run.
    EXPECT_FALSE(QFile::exists(output));
}

// A plain distance is in Moon radii, so 0.9 lies below the surface, and 1737.4km is exactly 1,
// which is refused as well. An altitude implies a squeeze of its own, so giving both options
// states it twice.
INSTANTIATE_TEST_SUITE_P(
    Cameras, RenderPhotoToolRefuses,
    ::testing::Values(RefusedCamera{"insideTheMoon", {"--distance", "0.9"}},
                      RefusedCamera{"onTheSurfaceInKm", {"--distance", "1737.4km"}},
                      RefusedCamera{"distanceNotANumber", {"--distance", "far"}},
                      RefusedCamera{"squeezeOfHalf", {"--squeeze", "0.5"}},
                      RefusedCamera{"negativeSqueeze", {"--squeeze", "-0.01"}},
                      RefusedCamera{"belowTheHorizon", {"--altitude", "0"}},
                      RefusedCamera{"squeezeTwice", {"--squeeze", "0.01", "--altitude", "30"}}));

TEST(RenderMapTool, WritesTheGroundTruthMapUnfoldLaysOut)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("map.bmp"));
    run(QStringLiteral(MOON_RENDER_MAP), {"--albedo", MOON_ALBEDO_MAP, "--scale", "240",
                                          "--map-size", "180,300", "--map-centre", "-10,-57",
                                          output});
    // No projection is passed to the tool, so this also holds it to sinusoidal as its default.
    const MapLayout map{Projection::sinusoidal, {radians(-10), radians(-57)}, 240, 180, 300};
    expectSamePixels(QImage(output), renderMap(albedo(), map));
}

// The committed samples are what their stated geometry renders (samples/README.md);
// a grey level of slack covers another JPEG decoder reading the albedo map.
struct Sample {
    const char* file;
    GeometryRow row;
};

void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.file;
}

class CommittedSample : public ::testing::TestWithParam<Sample> {};

TEST_P(CommittedSample, IsTheRenderingOfItsStatedGeometry)
{
    const auto& [file, row] = GetParam();
    const QImage sample(QStringLiteral(MOON_SAMPLES_DIR "/") + QLatin1String(file));
    ASSERT_FALSE(sample.isNull()) << file;
    expectSamePixels(sample, renderPhoto(albedo(), row.geometry()), 1);
}

// These rows tie the committed pictures to the shared geometries: changing one of the geometries
// means rendering its sample again.
INSTANTIATE_TEST_SUITE_P(Samples, CommittedSample,
                         ::testing::Values(Sample{"moon-north-up.bmp", northUp},
                                           Sample{"moon-south-up.bmp", southUp},
                                           Sample{"moon-partial.bmp", partial}));

}  // namespace
}  // namespace moon::test
