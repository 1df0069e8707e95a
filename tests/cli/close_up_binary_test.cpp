// moon-develop --auto --near --photo-scale on rendered close-ups of known
// geometry at the terminator, with relief: the pose found and reported, the
// map written; and the close-ups it must refuse, with no map written.
#include "apparent_moon.h"
#include "degree.h"
#include "develop_process.h"
#include "disc.h"
#include "exif_photo.h"
#include "photo_geometry.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace moon {
namespace {

using test::albedo;
using test::radians;

// One instant, one scale and one middle point define the true close-up. The photograph is rendered
// from them, the command line is given hints deliberately off from them, and the expected values
// are computed from them again, so changing one moves the picture and the expectations together.
// The EXIF times written below are the exception: 04:00 on the 20th at +09:00 is this instant,
// 19:00 UTC on the 19th, and must be changed by hand with it.
constexpr const char* timeText = "2026-12-19T19:00:00Z";
// The true scale. The default hint in search() is 0.58, about 5 % too coarse, so a run that merely
// repeats its hint can be told from one that measures the scale.
constexpr double kmPerPixel = 0.55;

const ApparentMoon& moonAtTime()
{
    // Computed on the first call and kept, so the returned reference stays valid for the whole
    // run. No site is given here, and the command lines below name none either, so both sides work
    // from the same view centre. The dereferences rely on timeText being a time that parses.
    static const ApparentMoon moon = *apparentMoon(*parseUtcTime(timeText), std::nullopt).moon;
    return moon;
}

// What the close-up's middle shows: ten degrees into the lit side of the
// morning terminator, at 12 degrees north.
SelenoPosition middleShown()
{
    // The morning terminator lies 90 degrees west of the subsolar point, so 80 degrees west of it
    // is 90 - 80 = 10 degrees inside the lit side.
    return {radians(moonAtTime().subsolarLonDeg - 80), radians(12)};
}

// The geometry that puts middleShown() in the middle of the frame. The disc's centre is not known
// beforehand, so it is found in two steps: project the point with the centre at 0,0, then shift
// the centre by what is missing.
PhotoGeometry closeUpGeometry()
{
    const ApparentMoon& moon = moonAtTime();
    // The radius is 1737.4 / 0.55, about 3159 pixels, against a frame of 520 by 400. The frame
    // therefore covers only some 286 by 220 km at the disc's scale, with no whole disc to fit.
    PhotoGeometry g{520, 400, {radians(moon.viewLonDeg), radians(moon.viewLatDeg)},
                    Registration{1737.4 / kmPerPixel, radians(moon.axisPositionAngleDeg + 40), 0, 0, false}};
    // This must come before the centre is set: with the centre still at 0,0 the result is the
    // point's offset from the disc's centre. The middle of 520 columns counted from 0 is 259.5, so
    // the centre goes to 259.5 - at.x, and likewise to 199.5 - at.y.
    const PhotoPosition at = photoPosition(g, middleShown());
    g.disc.centreX = (g.width - 1) / 2.0 - at.x;
    g.disc.centreY = (g.height - 1) / 2.0 - at.y;
    return g;
}

QImage renderCloseUp()
{
    PhotoLight light;
    light.sun = subsolarPoint(moonAtTime());
    // Relief gives the low Sun near the terminator something to cast shadows from, and so gives
    // the search detail to match beyond the albedo.
    light.relief = &CraterField::standard();
    light.earthshine = 0.005;
    light.seeing = 1.5;
    light.noise = 2;
    light.gain = 1.2;
    return renderPhoto(albedo(), closeUpGeometry(), light);
}

// The input photographs are rendered once for the suite and shared, so tests must only read them.
// The output folder is an ordinary member, and GoogleTest builds a new fixture object for each
// test, so every test starts with no map written.
class CloseUpBinary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(renderCloseUp().save(file("close-up.png")));
        // The same instant in Tokyo's time.
        ASSERT_TRUE(test::saveWithExifTime(renderCloseUp(), file("close-up.jpg"), "2026:12:20 04:00:00", "+09:00"));
        // One even grey: bright enough not to be black, but with no contrast to match.
        QImage blank(400, 300, QImage::Format_Grayscale8);
        blank.fill(70);
        ASSERT_TRUE(blank.save(file("blank.png")));
    }
    // Deletes the shared folder with its photographs when the suite ends, rather than leaving it
    // to the destruction of static objects.
    static void TearDownTestSuite() { files.reset(); }
    static QString file(const QString& name) { return files->filePath(name); }
    QString output(const QString& name) const { return outputs.filePath(name); }

    // The close-up searched with the rough centre `lonOff`, `latOff` degrees
    // from the truth, at the time `when` gives.
    Outcome search(const QString& photo, double lonOff, double latOff, const QStringList& more = {},
                   const QStringList& when = {"--time", timeText},
                   const QStringList& scale = {"--photo-scale", "0.58"}) const
    {
        // The value is joined to --near with = so that a longitude starting with a minus sign
        // stays with its option. The map has the same name in every search, so a second search
        // within one test has to pass --force. An empty `when` leaves out --time altogether, and
        // `scale` can be replaced by the focal length and pixel size.
        return runDevelop(QStringList{photo, output("map.png"), "--auto", "--near=" + nearText(lonOff, latOff),
                                      "--map-size", "200,200"}
                          + scale + when + more);
    }

    // The rough centre `lonOff`, `latOff` degrees from the truth, as --near takes it.
    static QString nearText(double lonOff, double latOff)
    {
        const SelenoPosition middle = middleShown();
        // Three decimals round the centre to within 0.0005 degrees, about 15 m on the Moon, far
        // less than a pixel.
        return QStringLiteral("%1,%2")
            .arg(middle.lon / radPerDeg + lonOff, 0, 'f', 3)
            .arg(middle.lat / radPerDeg + latOff, 0, 'f', 3);
    }

    static inline std::unique_ptr<QTemporaryDir> files;
    QTemporaryDir outputs;
};

TEST_F(CloseUpBinary, findsThePoseAndReportsItWithAnErrorEstimate)
{
    // The hint is about 36 km east and 24 km south of the true middle. The tolerance of 0.2
    // degrees below is much smaller than either offset, so handing the hint back would fail.
    const Outcome run = search(file("close-up.png"), 1.2, -0.8, {"--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject registration = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(registration["method"].toString(), "closeUp");
    const QJsonObject found = registration["closeUp"].toObject()["found"].toObject();
    EXPECT_NEAR(found["middle"].toObject()["lon"].toDouble(), middleShown().lon / radPerDeg, 0.2);
    EXPECT_NEAR(found["middle"].toObject()["lat"].toDouble(), middleShown().lat / radPerDeg, 0.2);
    // The remainder brings the difference into -180 to 180 degrees, so 359.8 against 0 counts as
    // 0.2 and not as a whole turn.
    EXPECT_NEAR(std::remainder(found["rotationDeg"].toDouble() - closeUpGeometry().disc.rotation / radPerDeg, 360), 0,
                1.0);
    // The hint of 0.58 is 0.03 away from the truth, outside this tolerance, so the scale has to
    // have been refined.
    EXPECT_NEAR(found["kmPerPixel"].toDouble(), kmPerPixel, 0.02);
    EXPECT_FALSE(found["mirrored"].toBool());
    const double error = registration["closeUp"].toObject()["errorEstimate"].toDouble();
    // A missing key reads as 0 in Qt's JSON classes, so this also checks that the estimate is
    // reported at all.
    EXPECT_GT(error, 0);
    EXPECT_LT(error, 12);
    EXPECT_TRUE(QFile::exists(output("map.png")));

    const Outcome text = search(file("close-up.png"), 1.2, -0.8, {"--force"});
    EXPECT_TRUE(text.out.contains("fit: close-up: the middle at ")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("error estimate ")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("time: 2026-12-19T19:00:00.000Z from --time\n")) << text.out.toStdString();

    // Without --time, the photograph's EXIF time.
    const Outcome exif = search(file("close-up.jpg"), 1.2, -0.8, {"--json", "--force"}, {});
    ASSERT_EQ(exif.exitCode, 0) << exif.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(exif.out.toUtf8()).object();
    EXPECT_EQ(report["registration"].toObject()["method"].toString(), "closeUp");
    EXPECT_EQ(report["time"].toObject()["source"].toString(), "exif");
    EXPECT_EQ(report["time"].toObject()["utc"].toString(), "2026-12-19T19:00:00.000Z");
    const QJsonObject exifFound = report["registration"].toObject()["closeUp"].toObject()["found"].toObject();
    EXPECT_NEAR(exifFound["middle"].toObject()["lon"].toDouble(), middleShown().lon / radPerDeg, 0.2);
}

// The scale from the optics: the pixel size over the focal length at the
// distance from the observer to the field then, reported with where it came
// from.
TEST_F(CloseUpBinary, takesItsScaleFromTheFocalLengthAndPixelSize)
{
    // 0.55 km per pixel at the field, 3.76 um pixels: the focal length the
    // distance to the rough centre gives, the hint 4 % off.
    const SelenoPosition near{middleShown().lon + radians(1.2), middleShown().lat - radians(0.8)};
    // Distances are counted from the Moon's centre, so the field's depth towards the observer, in
    // lunar radii, is taken off. Near the middle of the disc that is up to 1737 km.
    const double distance = moonAtTime().distanceKm - 1737.4 * nearSideDepth(near, closeUpGeometry().view);
    // Micrometres over millimetres leave a factor of 1000. For a distance of 380000 km, 3.76 *
    // 380000 / 1000 / 0.55 is about 2598 mm, and 1.04 times that is 2702 mm, which hints 0.529 km
    // per pixel instead of 0.55.
    const double focal = 3.76 * distance / 1000 / kmPerPixel * 1.04;
    const Outcome run = search(file("close-up.png"), 1.2, -0.8, {"--json"}, {"--time", timeText},
                               {"--focal-length", QString::number(focal, 'f', 6), "--pixel-size", "3.76"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject closeUp = QJsonDocument::fromJson(run.out.toUtf8())
                                    .object()["registration"].toObject()["closeUp"].toObject();
    const QJsonObject hint = closeUp["scaleHint"].toObject();
    EXPECT_EQ(hint["source"].toString(), "focalLength");
    EXPECT_NEAR(hint["focalLengthMm"].toDouble(), focal, 1e-3);
    EXPECT_EQ(hint["pixelSizeUm"].toDouble(), 3.76);
    EXPECT_NEAR(hint["distanceKm"].toDouble(), distance, 0.1);  // --near to 0.001 deg
    // This is the hint, not the result: about 0.529, which the tolerance keeps apart from the true
    // 0.55. The scale found, checked next, must be back at 0.55.
    EXPECT_NEAR(hint["kmPerPixel"].toDouble(), kmPerPixel / 1.04, 0.005);
    EXPECT_NEAR(closeUp["found"].toObject()["kmPerPixel"].toDouble(), kmPerPixel, 0.02);

    const Outcome text = search(file("close-up.png"), 1.2, -0.8, {"--force"});
    EXPECT_TRUE(text.out.contains("scale hint: 0.5800 km per pixel from --photo-scale\n")) << text.out.toStdString();
}

TEST_F(CloseUpBinary, refusesWhatItCannotBeSureOfAndWritesNoMap)
{
    // `when` has a default, so only the last case overrides it, with an empty list that leaves the
    // PNG without any time.
    const struct {
        const char* name;
        QString photo;
        double lonOff, latOff;
        const char* because;
        QStringList when = {"--time", timeText};
    } cases[] = {
        {"far off along the terminator", file("close-up.png"), 0, 20, "--auto --near: "},
        {"featureless", file("blank.png"), 0, 0, "too little light or contrast"},
        {"far side", file("close-up.png"), -120, 0, "far side"},
        {"no time, none in its EXIF", file("close-up.png"), 0, 0,
         "time is needed, for the Sun that lights the Moon it is matched against: give --time, or a photograph "
         "whose EXIF records when it was taken",
         {}},
    };
    for (const auto& c : cases) {
        // Run without --force and into one shared folder: a map written by any case would also
        // fail the checks of those after it. Exit code 1 is a photograph refused, where
        // optionsGoTogether expects 2 for a command line that is wrong in itself.
        const Outcome run = search(c.photo, c.lonOff, c.latOff, {}, c.when);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.because))) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output("map.png"))) << c.name;
    }
}

// A session of close-ups: a line's time lights the Moon it is matched
// against; a line with no time at all is refused, the others developed.
TEST_F(CloseUpBinary, sessionLinesTakeTheirTimes)
{
    QFile session(output("session.csv"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write(QStringLiteral("photo,output,click1col,click1row,click2col,click2row,time\n"
                                 "%1,timed.png,,,,,%2\n%1,untimed.png,,,,,\n")
                      .arg(file("close-up.png"), QLatin1String(timeText))
                      .toUtf8());
    // Closing flushes the text to disk before the other process reads it.
    session.close();
    const SelenoPosition middle = middleShown();
    const QString near = QStringLiteral("--near=%1,%2").arg(middle.lon / radPerDeg - 1).arg(middle.lat / radPerDeg);
    const Outcome run = runDevelop(
        {"--batch", output("session.csv"), "--auto", "--json", "--map-size", "200,200", near, "--photo-scale", "0.55"});
    // One refused line makes the whole run exit with 1, although the other line's map is written.
    EXPECT_EQ(run.exitCode, 1);
    // The output is parsed as a single JSON document, which works because just one line is
    // developed; a second report after it would make the parse fail.
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(report["registration"].toObject()["method"].toString(), "closeUp") << run.out.toStdString();
    EXPECT_EQ(report["time"].toObject()["source"].toString(), "line");
    EXPECT_TRUE(QFile::exists(output("timed.png")));
    EXPECT_FALSE(QFile::exists(output("untimed.png")));
    EXPECT_TRUE(run.err.contains("line 3: --near: the photograph's time is needed")) << run.err.toStdString();
}

// A session's lines each give their rough centre in a "near" column, as
// --near does; a line that cannot take it is refused, the others developed.
TEST_F(CloseUpBinary, sessionLinesTakeTheirRoughCentres)
{
    QFile session(output("session.csv"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write(QStringLiteral("photo,output,click1col,click1row,click2col,click2row,time,near\n"
                                 "%1,near.png,,,,,%2,\"%3\"\n"
                                 "%1,clicked.png,10,10,300,300,%2,\"%3\"\n"
                                 "%1,nowhere.png,,,,,%2,Nowhere Crater\n")
                      .arg(file("close-up.png"), QLatin1String(timeText), nearText(-1, 0.5))
                      .toUtf8());
    session.close();
    const Outcome run =
        runDevelop({"--batch", output("session.csv"), "--auto", "--json", "--map-size", "200,200", "--photo-scale", "0.55"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject found = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()["registration"].toObject()["closeUp"].toObject()["found"].toObject();
    EXPECT_NEAR(found["middle"].toObject()["lon"].toDouble(), middleShown().lon / radPerDeg, 0.2) << run.out.toStdString();
    EXPECT_NEAR(found["middle"].toObject()["lat"].toDouble(), middleShown().lat / radPerDeg, 0.2);
    EXPECT_TRUE(QFile::exists(output("near.png")));
    EXPECT_TRUE(run.err.contains("line 3: near: a close-up is registered with no clicks")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("line 4: near: \"Nowhere Crater\" is no position")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output("clicked.png")));
    EXPECT_FALSE(QFile::exists(output("nowhere.png")));
}

TEST_F(CloseUpBinary, optionsGoTogether)
{
    // Each case is a command line to be rejected for its options alone; the test creates none of
    // the files named. "nan" is tried beside 0 and a negative number because it compares false
    // with everything, so a check for "0 or less" would let it through.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10"}, "--near and --photo-scale go together"},
        {{"p.png", "m.png", "--time", timeText, "--near", "10,10", "--photo-scale", "0.5"}, "need --auto"},
        {{"p.png", "m.png", "--auto", "--view-centre", "0,0", "--near", "10,10", "--photo-scale", "0.5"},
         "--near needs the photograph's time (--time, or its EXIF time) and no --view-centre"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--photo-scale", "0"}, "above 0"},
        {{"--mosaic", "m.png", "--batch", "s.csv", "--auto", "--time", timeText, "--near", "10,10", "--photo-scale",
          "0.5"},
         "--near gives every photo one rough centre, and a mosaic's panels each show another place"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "Nowhere Crater", "--photo-scale", "0.5"},
         "--near: "},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--focal-length", "2000"},
         "--focal-length and --pixel-size go together"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--pixel-size", "3.76"},
         "--focal-length and --pixel-size go together"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--photo-scale", "0.5", "--focal-length",
          "2000", "--pixel-size", "3.76"},
         "each give the close-up's scale; give one of them"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--focal-length", "2000", "--pixel-size", "3.76"},
         "--near and --photo-scale go together"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--focal-length", "-2000",
          "--pixel-size", "3.76"},
         "--focal-length: expected the focal length in millimetres, a number above 0"},
        {{"p.png", "m.png", "--auto", "--time", timeText, "--near", "10,10", "--focal-length", "2000",
          "--pixel-size", "nan"},
         "--pixel-size: expected the camera's pixel size in micrometres, a number above 0"},
    };
    for (const auto& c : cases) {
        const Outcome run = runDevelop(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace moon
