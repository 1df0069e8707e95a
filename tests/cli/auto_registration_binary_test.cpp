// moon-develop --auto on rendered photographs of known geometry: the
// registration found with no clicks and reported, the Sun's direction tying
// the rotation when the time is given, a session registered frame by frame
// with the camera's roll carried from one to the next; and the photographs it
// must refuse, with no map written.
#include "albedo_map.h"
#include "apparent_moon.h"
#include "crater_field.h"
#include "degree.h"
#include "develop_process.h"
#include "exif_photo.h"
#include "photo_geometry.h"
#include "refine.h"
#include "registration_json.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace moon {
namespace {

using test::albedo;
using test::radians;

// The Moon of this instant: its view centre, axis angle and Sun.
const ApparentMoon& moonAtTime()
{
    static const ApparentMoon moon = *apparentMoon(*parseUtcTime("2026-12-19T19:00:00Z"), std::nullopt).moon;
    return moon;
}
constexpr const char* timeText = "2026-12-19T19:00:00Z";

struct Shot {
    double rollDeg;  // the camera's turn from north up
    bool mirrored;
    double radius = 230;
    bool parallel = false;  // the idealised camera infinitely far away
};

// A photograph of the Moon of moonAtTime(), as a camera at the Earth's centre
// sees it then: in perspective from its distance, lit as then, the disc
// turned by the axis angle and the camera's roll.
PhotoGeometry geometryAtTime(const Shot& shot)
{
    const ApparentMoon& moon = moonAtTime();
    const double p = moon.axisPositionAngleDeg;
    const double rotation = shot.mirrored ? shot.rollDeg - p : shot.rollDeg + p;
    return {560,
            540,
            {radians(moon.viewLonDeg), radians(moon.viewLatDeg)},
            Registration{shot.radius, radians(rotation), 281.3, 268.6, shot.mirrored},
            Camera{shot.parallel ? std::nullopt : std::optional(moon.distanceKm / moonRadiusKm), {}}};
}

QImage renderAtTime(const PhotoGeometry& geometry, unsigned seed = 1)
{
    PhotoLight light;
    light.sun = subsolarPoint(moonAtTime());
    light.earthshine = 0.01;
    light.seeing = 1.3;
    light.noise = 2;
    light.seed = seed;
    return renderPhoto(albedo(), geometry, light);
}

// A full Moon centred on the frame's middle pixel, averaged with itself turned
// half a turn: two rotations half a turn apart match it equally. At the view
// centre moon-develop takes by default.
PhotoGeometry symmetricGeometry()
{
    return {501, 501, {radians(6.3), radians(-6.8)}, Registration{210, radians(24), 250, 250, false}};
}

QImage renderSymmetric()
{
    const QImage photo = renderPhoto(albedo(), symmetricGeometry());
    QImage both = photo.convertToFormat(QImage::Format_Grayscale8);
    for (int r = 0; r < both.height(); ++r)
        for (int c = 0; c < both.width(); ++c)
            both.scanLine(r)[c] = static_cast<uchar>(
                (photo.constScanLine(r)[c] + photo.constScanLine(photo.height() - 1 - r)[photo.width() - 1 - c] + 1)
                / 2);
    return both;
}

// The symmetric photograph's Moon, turned by `degrees`, not made symmetric.
QImage renderTurned(double degrees)
{
    PhotoGeometry geometry = symmetricGeometry();
    geometry.disc.rotation = radians(degrees);
    return renderPhoto(albedo(), geometry);
}

// A full Moon as a short lens takes it, some 60 pixels across, at the view
// centre moon-develop takes by default: only the coarse pattern of the maria
// is left, and seen mirror-reversed and turned it is nearly the same pattern.
PhotoGeometry smallFullMoonGeometry(double rotationDeg = 30, bool mirrored = false)
{
    return {320, 240, {radians(6.3), radians(-6.8)}, Registration{30, radians(rotationDeg), 161.4, 118.7, mirrored},
            Camera{meanMoonDistance, {}}};
}

QImage renderSmallFullMoon(const PhotoGeometry& geometry, double noise)
{
    PhotoLight light;
    light.sun = SelenoPosition{geometry.view.lon, geometry.view.lat};
    light.seeing = 1.2;
    light.noise = noise;
    return renderPhoto(albedo(), geometry, light).convertToFormat(QImage::Format_Grayscale8);
}

// The correlation of two grey pictures' levels over the disc `within`.
double discCorrelation(const QImage& a, const QImage& b, const Registration& within)
{
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int r = 0; r < a.height(); ++r)
        for (int c = 0; c < a.width(); ++c) {
            if (std::hypot(c - within.centreX, a.height() - 1 - r - within.centreY) > 0.9 * within.scale)
                continue;
            const double u = a.constScanLine(r)[c], v = b.constScanLine(r)[c];
            n += 1;
            sa += u;
            sb += v;
            saa += u * u;
            sbb += v * v;
            sab += u * v;
        }
    return (sab - sa * sb / n) / std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
}

QImage grey(int width, int height, int level)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(level);
    return image;
}

// A banded planet: a disc of stripes, darkening toward its edge.
QImage planet(double radius = 200)
{
    QImage image = grey(500, 500, 4);
    for (int r = 0; r < 500; ++r)
        for (int c = 0; c < 500; ++c) {
            const double x = (c - 250) / radius, y = (r - 250) / radius, rr = x * x + y * y;
            if (rr < 1)
                image.scanLine(r)[c] = static_cast<uchar>((120 + 50 * std::sin(14 * y)) * std::pow(1 - rr, 0.2));
        }
    return image;
}

// Two full Moons side by side, as a stacked double image gives them.
QImage twoMoons()
{
    const PhotoGeometry one{760, 420, {0, 0}, Registration{160, 0, 190, 210, false}};
    const QImage left = renderPhoto(albedo(), one);
    QImage both = left.convertToFormat(QImage::Format_Grayscale8);
    for (int r = 0; r < both.height(); ++r)
        for (int c = 380; c < both.width(); ++c)
            both.scanLine(r)[c] = std::max(both.scanLine(r)[c], left.constScanLine(r)[c - 380]);
    return both;
}

// A stacked double image: two exposures of one full Moon 15 pixels apart,
// averaged, at the view centre moon-develop takes by default.
QImage doubleImage()
{
    PhotoLight light;
    light.seeing = 1.2;
    light.noise = 2;
    const QImage one =
        renderPhoto(albedo(), {600, 600, {radians(6.3), radians(-6.8)}, Registration{200, 0, 300, 300, false}}, light)
            .convertToFormat(QImage::Format_Grayscale8);
    QImage both = one;
    for (int r = 0; r < both.height(); ++r)
        for (int c = 15; c < both.width(); ++c)
            both.scanLine(r)[c] = static_cast<uchar>((one.constScanLine(r)[c] + one.constScanLine(r)[c - 15] + 1) / 2);
    return both;
}

QImage overexposed()
{
    PhotoLight light;
    light.gain = 6;
    light.seeing = 1;
    return renderPhoto(albedo(), {500, 500, {0, 0}, Registration{200, radians(10), 250, 250, false}}, light);
}

// A narrow crescent with relief at the default view centre, from the mean
// distance: too little albedo detail lit beside the shadows to place the disc.
QImage narrowCrescentWithRelief()
{
    PhotoLight light;
    light.sun = SelenoPosition{radians(152), 0.0};
    light.relief = &CraterField::standard();
    light.earthshine = 0.015;
    light.seeing = 1.2;
    light.noise = 2;
    return renderPhoto(albedo(),
                       {900, 880, {radians(6.3), radians(-6.8)}, Registration{400, radians(12), 449.4, 440.7, false},
                        Camera{meanMoonDistance, {}}},
                       light);
}

class AutoRegistrationBinary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(renderAtTime(geometryAtTime({35, false})).save(file("waxing.png")));
        // The same instant in Tokyo's time.
        ASSERT_TRUE(test::saveWithExifTime(renderAtTime(geometryAtTime({35, false})), file("waxing.jpg"),
                                           "2026:12:20 04:00:00", "+09:00"));
        ASSERT_TRUE(renderAtTime(geometryAtTime({-120, true})).save(file("mirrored.png")));
        ASSERT_TRUE(renderAtTime(geometryAtTime({35, false, 230, true})).save(file("waxing-parallel.png")));
        ASSERT_TRUE(renderSymmetric().save(file("symmetric.png")));
        ASSERT_TRUE(grey(400, 300, 20).save(file("blank.png")));
        ASSERT_TRUE(planet().save(file("planet.png")));
        ASSERT_TRUE(planet(40).save(file("small-planet.png")));
        ASSERT_TRUE(twoMoons().save(file("two-moons.png")));
        ASSERT_TRUE(overexposed().save(file("overexposed.png")));
        ASSERT_TRUE(doubleImage().save(file("double-image.png")));
        ASSERT_TRUE(grey(400, 300, 0).save(file("night-sky.png")));
        ASSERT_TRUE(renderTurned(24).save(file("frame-24.png")));
        ASSERT_TRUE(renderTurned(60).save(file("frame-60.png")));
        ASSERT_TRUE(narrowCrescentWithRelief().save(file("narrow-crescent.png")));
        ASSERT_TRUE(renderSmallFullMoon(smallFullMoonGeometry(), 2).save(file("small-full-moon.png")));
    }
    static void TearDownTestSuite() { files.reset(); }
    static QString file(const QString& name) { return files->filePath(name); }
    QString output(const QString& name) const { return outputs.filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> files;
    QTemporaryDir outputs;
};

// The photo pixels between where the reported registration and camera put
// the visible disc and where it truly lies.
double misregistration(const QJsonObject& registration, const PhotoGeometry& truth)
{
    return registrationShift(
        RegisteredPhoto{registrationOf(registration), truth.view, truth.flipHeight(), cameraOf(registration)},
        RegisteredPhoto{truth.disc, truth.view, truth.flipHeight(), truth.camera},
        PhotoFrame{double(truth.width), double(truth.height)});
}

// Where the photograph's view centre comes from: --view-centre, --time, or
// the photograph's EXIF time with neither given.
enum class When { viewCentre, time, exif };

struct FoundCase {
    const char* name;
    const char* photo;
    Shot shot;
    When when;
};
void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.name; }

class AutoRegistrationFound : public AutoRegistrationBinary, public testing::WithParamInterface<FoundCase> {};

TEST_P(AutoRegistrationFound, reportsWhatItFoundAndPlacesTheDisc)
{
    const FoundCase& c = GetParam();
    const PhotoGeometry truth = geometryAtTime(c.shot);
    const QStringList when = c.when == When::time ? QStringList{"--time", timeText}
                             : c.when == When::exif
                                 ? QStringList{}
                                 : QStringList{"--view-centre", QStringLiteral("%1,%2")
                                                                    .arg(moonAtTime().viewLonDeg, 0, 'f', 3)
                                                                    .arg(moonAtTime().viewLatDeg, 0, 'f', 3)};
    // A photograph the parallel camera made is registered under it.
    const QStringList camera = c.shot.parallel ? QStringList{"--camera", "parallel"} : QStringList{};
    const Outcome run =
        runDevelop(QStringList{file(c.photo), output("map.png"), "--auto", "--json"} + when + camera);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(output("map.png")));
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonValue time = report["time"];
    const char* sources[] = {nullptr, "command", "exif"};
    EXPECT_EQ(time.isNull(), c.when == When::viewCentre);
    if (const char* source = sources[int(c.when)]) {
        EXPECT_EQ(time["source"].toString(), QLatin1String(source));
        EXPECT_EQ(time["utc"].toString(), "2026-12-19T19:00:00.000Z");
    }
    const QJsonObject json = report["registration"].toObject();
    EXPECT_EQ(json["method"].toString(), QStringLiteral("auto"));
    EXPECT_EQ(json["mirrored"].toBool(), c.shot.mirrored);
    // The perspective camera unless told otherwise, from the distance of the
    // time when there is one.
    const QJsonObject seen = json["camera"].toObject();
    EXPECT_EQ(seen["model"].toString(), c.shot.parallel ? "parallel" : "perspective");
    if (!c.shot.parallel) {
        EXPECT_EQ(seen["distanceSource"].toString(), c.when == When::viewCentre ? "mean distance" : "ephemeris");
    }
    EXPECT_LT(misregistration(json, truth), 0.5);
    EXPECT_LT(std::fabs(std::remainder(json["rotationRad"].toDouble() - truth.disc.rotation, 2 * std::acos(-1.0))),
              radians(0.1));
    const QJsonObject found = json["auto"].toObject();
    EXPECT_EQ(found["tiedToSun"].toBool(), c.when != When::viewCentre);
    EXPECT_LT(found["errorEstimate"].toDouble(), 0.5);
    EXPECT_NEAR(found["disc"].toObject()["radius"].toDouble(), c.shot.radius, 1.0);
    // The lit limb faces the subsolar point as the registration puts it on the photo.
    const DiscPoint sun = discProject(subsolarPoint(moonAtTime()), truth.view);
    const PhotoPosition lit = discToPhoto(truth.disc, sun);
    const double litDirection = std::atan2(lit.y - truth.disc.centreY, lit.x - truth.disc.centreX);
    EXPECT_LT(std::fabs(std::remainder(found["sun"].toObject()["directionDeg"].toDouble() * radPerDeg - litDirection,
                                       2 * std::acos(-1.0))),
              radians(10));
    EXPECT_GT(found["found"].toObject()["match"].toDouble(), found["runnerUp"].toObject()["match"].toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    Rendered, AutoRegistrationFound,
    testing::Values(FoundCase{"waxing", "waxing.png", {35, false}, When::viewCentre},
                    FoundCase{"waxingAtItsTime", "waxing.png", {35, false}, When::time},
                    FoundCase{"waxingAtItsExifTime", "waxing.jpg", {35, false}, When::exif},
                    FoundCase{"mirrored", "mirrored.png", {-120, true}, When::viewCentre},
                    FoundCase{"mirroredAtItsTime", "mirrored.png", {-120, true}, When::time},
                    FoundCase{"parallelCameraAtItsTime", "waxing-parallel.png", {35, false, 230, true}, When::time}));

// The search and the refinement, spread over the command's threads, find
// the registration on four threads that they find on one, to the last digit,
// and draw the same map: without the time (the squeeze fitted) and mirrored
// with it.
TEST_F(AutoRegistrationBinary, findsTheSameRegistrationOnAnyNumberOfThreads)
{
    const QStringList viewCentre{"--view-centre", QStringLiteral("%1,%2")
                                                      .arg(moonAtTime().viewLonDeg, 0, 'f', 3)
                                                      .arg(moonAtTime().viewLatDeg, 0, 'f', 3)};
    const std::pair<const char*, QStringList> photos[] = {{"waxing.png", viewCentre},
                                                          {"mirrored.png", {"--time", timeText}}};
    for (const auto& [photo, when] : photos) {
        QJsonObject found[2];
        QByteArray maps[2];
        for (int k = 0; k < 2; ++k) {
            const QString map = output(QStringLiteral("map-%1.png").arg(k));
            const Outcome run = runDevelop(QStringList{file(photo), map, "--auto", "--json", "--threads",
                                                       k == 0 ? "1" : "4"}
                                           + when);
            ASSERT_EQ(run.exitCode, 0) << photo << ": " << run.err.toStdString();
            found[k] = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
            QFile written(map);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            maps[k] = written.readAll();
        }
        EXPECT_FALSE(found[0].isEmpty());
        EXPECT_EQ(found[0], found[1]) << photo;
        EXPECT_TRUE(maps[0] == maps[1]) << photo;
    }
}

// A photograph squeezed by refraction low in the sky, registered with no
// clicks and no time: the match fits the squeeze, the report names it as
// fitted, beside the perspective camera from the mean distance, and a saved
// registration keeps it.
TEST_F(AutoRegistrationBinary, fitsTheSqueezeAndKeepsItInTheSavedRegistration)
{
    PhotoGeometry truth = geometryAtTime({35, false, 250});
    const double squeeze = bennettSqueeze(radians(20));
    truth.camera.squeeze = {squeeze, radians(80)};
    ASSERT_TRUE(renderAtTime(truth).save(output("squeezed.png")));
    const QStringList viewCentre{"--view-centre", QStringLiteral("%1,%2")
                                                      .arg(moonAtTime().viewLonDeg, 0, 'f', 3)
                                                      .arg(moonAtTime().viewLatDeg, 0, 'f', 3)};
    const Outcome run = runDevelop(QStringList{output("squeezed.png"), output("map.png"), "--auto", "--json",
                                               "--save-registration", output("saved.json")}
                                   + viewCentre);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    const QJsonObject camera = json["camera"].toObject();
    EXPECT_EQ(camera["model"].toString(), "perspective");
    EXPECT_EQ(camera["distanceSource"].toString(), "mean distance");
    EXPECT_EQ(camera["squeezeSource"].toString(), "fitted");
    EXPECT_EQ(camera["squeezeFit"].toObject()["fittedTo"].toString(), "match");
    EXPECT_NEAR(camera["squeeze"].toDouble(), squeeze, 0.2 * squeeze);
    EXPECT_NEAR(std::remainder(camera["squeezeDirectionDeg"].toDouble() - 80, 180), 0.0, 5.0);
    EXPECT_LT(misregistration(json, truth), 0.25);

    const Outcome again = runDevelop(QStringList{output("squeezed.png"), output("again.png"), "--json",
                                                 "--registration", output("saved.json")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QJsonObject reused =
        QJsonDocument::fromJson(again.out.toUtf8()).object()["registration"].toObject()["camera"].toObject();
    EXPECT_EQ(reused["squeeze"], camera["squeeze"]);
    EXPECT_EQ(reused["squeezeDirectionDeg"], camera["squeezeDirectionDeg"]);
    EXPECT_EQ(reused["distanceMoonRadii"], camera["distanceMoonRadii"]);
}

TEST_F(AutoRegistrationBinary, readsAsTextTooWithMethodSunAndRotation)
{
    const Outcome run = runDevelop({file("waxing.png"), output("map.png"), "--auto", "--time", timeText});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("fit: auto: disc centre")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Sun toward")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("not mirrored, match")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("error estimate")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("time: 2026-12-19T19:00:00.000Z from --time\n")) << run.out.toStdString();
    const Outcome exif = runDevelop({file("waxing.jpg"), output("map.png"), "--auto", "--force"});
    EXPECT_TRUE(exif.out.contains("time: 2026-12-19T19:00:00.000Z from the photograph's EXIF time\n"))
        << exif.out.toStdString();
}

struct RefusalCase {
    const char* name;
    const char* photo;
    const char* reason;  // a pattern of the one line on standard error
    QStringList arguments = {};  // beside --auto
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class AutoRegistrationRefusals : public AutoRegistrationBinary, public testing::WithParamInterface<RefusalCase> {};

TEST_P(AutoRegistrationRefusals, nameWhyAndWriteNoMap)
{
    const RefusalCase& c = GetParam();
    const Outcome run = runDevelop(QStringList{file(c.photo), output("map.png"), "--auto"} + c.arguments);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(output("map.png")));
    EXPECT_TRUE(run.err.startsWith("moon-develop: --auto: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QRegularExpression(QLatin1String(c.reason)))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadPhotos, AutoRegistrationRefusals,
    testing::Values(RefusalCase{"blankFrame", "blank.png", "No disc stands out"},
                    RefusalCase{"noMoon", "night-sky.png", "No disc stands out"},
                    RefusalCase{"anotherPlanet", "planet.png", "matches the Moon's detail"},
                    // Lit all round: the time given cannot tell its two rotations apart.
                    RefusalCase{"smallPlanetAtATime", "small-planet.png",
                                "Two rotations .* which the Sun's direction does not tell apart; click two craters",
                                {"--time", timeText}},
                    RefusalCase{"twoMoons", "two-moons.png", "a second Moon"},
                    RefusalCase{"stackedDoubleImage", "double-image.png", "a second Moon"},
                    RefusalCase{"overexposed", "overexposed.png", "overexposed"},
                    // The error estimated is told, not lost on the way.
                    RefusalCase{"narrowCrescentWithRelief", "narrow-crescent.png",
                                "cannot place the disc to a quarter of a pixel \\(about (0\\.[1-9]|[1-9])"},
                    RefusalCase{"symmetricSaysBothRotations", "symmetric.png", "Two rotations match nearly equally"}));

TEST_F(AutoRegistrationBinary, ambiguityNamesBothRotations)
{
    const Outcome run = runDevelop({file("symmetric.png"), output("map.png"), "--auto"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("24.0 deg")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("-156.0 deg")) << run.err.toStdString();
}

// A photograph whose detail cannot tell two poses apart: a small full Moon,
// whose maria's edges (the detail the search compares, a few pixels wide at
// this size) look nearly the same seen mirror-reversed and turned by some 70
// degrees. The refusal names both, the true pose among them, and writes no
// map. The runner-up is a likeness, not chance: the Moon drawn under it
// resembles the photograph far more than under a pose merely turned, though
// less than under the truth, whose broad light the detail leaves out.
TEST_F(AutoRegistrationBinary, refusesASmallFullMoonThatTwoPosesMatchNamingBoth)
{
    const Outcome run = runDevelop({file("small-full-moon.png"), output("map.png"), "--auto"});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(output("map.png")));
    const QRegularExpressionMatch both =
        QRegularExpression(QStringLiteral("^moon-develop: --auto: Two rotations match nearly equally well: "
                                          "(-?[0-9.]+) deg( mirrored)? \\(match ([0-9.]+)\\) and "
                                          "(-?[0-9.]+) deg( mirrored)? \\(match ([0-9.]+)\\)"))
            .match(run.err);
    ASSERT_TRUE(both.hasMatch()) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    // Lit all round, it shows no Sun's direction that its time could tie the rotation to.
    EXPECT_TRUE(run.err.contains("the disc is lit all round, so the time the photo was taken cannot tell them apart "
                                 "either; click two craters"))
        << run.err.toStdString();
    struct Named {
        double rotationDeg;
        bool mirrored;
        double match;
    };
    const Named first{both.captured(1).toDouble(), !both.captured(2).isEmpty(), both.captured(3).toDouble()};
    const Named second{both.captured(4).toDouble(), !both.captured(5).isEmpty(), both.captured(6).toDouble()};
    EXPECT_GE(second.match, 0.85 * first.match);
    // The true pose is one of the two, the other the mirror image.
    const Named& right = first.mirrored ? second : first;
    const Named& other = first.mirrored ? first : second;
    EXPECT_FALSE(right.mirrored);
    EXPECT_NEAR(right.rotationDeg, 30, 1);
    EXPECT_TRUE(other.mirrored);

    const PhotoGeometry truth = smallFullMoonGeometry();
    const QImage photo = renderSmallFullMoon(truth, 2);
    const auto lookAlike = [&](double rotationDeg, bool mirrored) {
        return discCorrelation(photo, renderSmallFullMoon(smallFullMoonGeometry(rotationDeg, mirrored), 0),
                               truth.disc);
    };
    const double underTruth = lookAlike(30, false), underOther = lookAlike(other.rotationDeg, true);
    const double turned = lookAlike(120, false);
    EXPECT_GT(underOther, turned + 0.4);
    EXPECT_GT(underTruth, underOther);

}

TEST_F(AutoRegistrationBinary, refusesClicksAndPointsInOneLine)
{
    for (const QStringList& given : {QStringList{"--click1", "10,10"}, QStringList{"--xy2", "10,10"},
                                     QStringList{"--point", "10,10,0,0"}, QStringList{"--ref1", "-11.2,-43.3"}}) {
        const Outcome run = runDevelop(QStringList{file("waxing.png"), output("map.png"), "--auto"} + given);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--auto finds the registration without clicks")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output("map.png")));
    }
}

// A session of three frames without clicks or times: the first sets the
// camera's roll, which picks the second's rotation from the two its
// symmetric detail allows; the third, turned, is registered and reported.
TEST_F(AutoRegistrationBinary, sessionCarriesTheCameraRollToTheNextFrames)
{
    QFile session(output("session.csv"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    QTextStream(&session) << "photo,output,click1col,click1row,click2col,click2row\n"
                          << file("frame-24.png") << ",a.png,,,,\n"
                          << file("symmetric.png") << ",b.png,,,,\n"
                          << file("frame-60.png") << ",c.png,,,,\n";
    session.close();
    const Outcome run = runDevelop({"--batch", output("session.csv"), "--auto", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    const auto registration = [&](int n) {
        return QJsonDocument::fromJson(lines[n].toUtf8()).object()["registration"].toObject();
    };
    const QJsonObject symmetric = registration(1);
    EXPECT_TRUE(symmetric["auto"].toObject()["chosenByPrior"].toBool());
    EXPECT_NEAR(symmetric["rotationDeg"].toDouble(), 24, 0.1);
    EXPECT_NEAR(registration(2)["rotationDeg"].toDouble(), 60, 0.1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("line 4: the camera's roll on %1 differs from the session's by 36.0 deg")
                                     .arg(file("frame-60.png"))))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    for (const char* map : {"a.png", "b.png", "c.png"})
        EXPECT_TRUE(QFile::exists(output(QLatin1String(map)))) << map;

    // Without --auto the lines without clicks are refused.
    const Outcome clicksNeeded = runDevelop({"--batch", output("session.csv"), "--skip-existing"});
    EXPECT_EQ(clicksNeeded.exitCode, 1);
    EXPECT_TRUE(clicksNeeded.err.contains("3 of 3 lines")) << clicksNeeded.err.toStdString();
}

}  // namespace
}  // namespace moon
