// moon-develop's registrations beyond two clicks, run as a user runs them on
// rendered photographs of known geometry: more points by least squares, the
// disc's edge, the match against the albedo map, mirror-reversed photographs,
// a session's further points; the reports read back; and the refusals.
#include "albedo_map.h"
#include "apparent_moon.h"
#include "degree.h"
#include "develop_process.h"
#include "photo_geometry.h"
#include "refine.h"
#include "registration_json.h"
#include "render_photo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace moon {
namespace {

double radians(double degrees)
{
    return degrees * radPerDeg;
}

struct Crater {
    const char* name;
    double lon, lat;
};
constexpr Crater craters[] = {{"Tycho", -11.36, -43.31}, {"Copernicus", -20.08, 9.62}, {"Plato", -9.3, 51.6},
                              {"Langrenus", 61.1, -8.9}, {"Grimaldi", -68.6, -5.2}, {"Aristarchus", -47.4, 23.7},
                              {"Petavius", 60.4, -25.3}};

// A gibbous Moon, seeing, noise and earthshine; lit from the east so that
// every crater above is lit except Grimaldi near the terminator; in
// perspective from the Moon's mean distance, as a camera on the Earth sees it.
PhotoGeometry gibbous(bool mirrored)
{
    return {640, 600, {radians(6.3), radians(-6.8)},
            Registration{270, radians(mirrored ? -21 : 21), 318.6, 301.3, mirrored}, Camera{meanMoonDistance, {}}};
}

QImage render(const PhotoGeometry& geometry)
{
    static const AlbedoMap albedo = *AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
    PhotoLight light;
    light.sun = SelenoPosition{radians(-40), radians(2)};
    light.earthshine = 0.02;
    light.seeing = 1.2;
    light.noise = 2;
    return renderPhoto(albedo, geometry, light);
}

// "COL,ROW" of a crater as a hand clicks it: a fixed scatter of under a pixel.
QString clickOn(const PhotoGeometry& geometry, const Crater& crater, int n)
{
    const PhotoPosition at = photoPosition(geometry, {radians(crater.lon), radians(crater.lat)});
    const double scatter[][2] = {{0.6, -0.3}, {-0.5, 0.7}, {0.2, 0.6}, {-0.7, -0.4}, {0.4, 0.1}, {-0.3, -0.6},
                                 {0.5, 0.4}};
    return QStringLiteral("%1,%2").arg(std::round(at.x + scatter[n][0])).arg(
        std::round(geometry.height - 1 - at.y + scatter[n][1]));
}

QStringList clickArguments(const PhotoGeometry& geometry, int count)
{
    QStringList arguments{"--click1", clickOn(geometry, craters[0], 0), "--ref1", "-11.36,-43.31"};
    if (count > 1)
        arguments += {"--click2", clickOn(geometry, craters[1], 1), "--ref2", "-20.08,9.62"};
    for (int n = 2; n < count; ++n)
        arguments += {"--point", clickOn(geometry, craters[n], n) + QStringLiteral(",%1,%2")
                                                                       .arg(craters[n].lon)
                                                                       .arg(craters[n].lat)};
    return arguments;
}

class RegistrationBinary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(render(gibbous(false)).save(file("gibbous.png")));
        ASSERT_TRUE(render(gibbous(true)).save(file("mirrored.png")));
        QImage blank(640, 600, QImage::Format_Grayscale8);
        blank.fill(30);
        ASSERT_TRUE(blank.save(file("blank.png")));
        QImage noise(640, 600, QImage::Format_Grayscale8);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.scanLine(y)[x] = static_cast<uchar>((x * 7919 + y * 104729) % 251);
        ASSERT_TRUE(noise.save(file("noise.png")));
    }
    static void TearDownTestSuite() { files.reset(); }
    static QString file(const QString& name) { return files->filePath(name); }
    QString output(const QString& name) const { return outputs.filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> files;
    QTemporaryDir outputs;
};

// How far the reported registration, under the camera it reports, places the
// disc from the truth, RMS photo pixels over the visible disc.
double misregistration(const QJsonObject& json, const PhotoGeometry& truth,
                       std::optional<PhotoFrame> frame = std::nullopt)
{
    const QJsonValue distance = json["camera"].toObject()["distanceMoonRadii"];
    const Camera camera{distance.isDouble() ? std::optional(distance.toDouble()) : std::nullopt, {}};
    return registrationShift(RegisteredPhoto{registrationOf(json), truth.view, truth.flipHeight(), camera},
                             RegisteredPhoto{truth.disc, truth.view, truth.flipHeight(), truth.camera}, frame);
}

struct FitCase {
    const char* name;
    const char* photo;
    int points;
    QStringList options;
    const char* method;
    double misregistration;  // at most, RMS pixels over the disc
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class RegistrationFits : public RegistrationBinary, public testing::WithParamInterface<FitCase> {};

TEST_P(RegistrationFits, reportTheirMethodAndFiguresAndPlaceTheDisc)
{
    const FitCase& c = GetParam();
    const bool mirrored = QLatin1String(c.photo) == QLatin1String("mirrored.png");
    const PhotoGeometry truth = gibbous(mirrored);
    const Outcome run = runDevelop(QStringList{file(c.photo), output("map.png"), "--json"}
                                   + clickArguments(truth, c.points) + c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(output("map.png")));
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(json["method"].toString(), QLatin1String(c.method));
    EXPECT_EQ(json["mirrored"].toBool(), mirrored);
    EXPECT_EQ(json["points"].toArray().size(), c.points);
    EXPECT_LT(json["rms"].toDouble(), 1.5);
    EXPECT_EQ(json.contains("limb"), c.options.contains("--limb"));
    EXPECT_EQ(json.contains("refine"), c.options.contains("--refine"));
    const PhotoFrame frame{double(truth.width), double(truth.height)};
    EXPECT_LT(misregistration(json, truth, frame), c.misregistration);
    EXPECT_EQ(json["camera"].toObject()["model"].toString(), "perspective");
}

INSTANTIATE_TEST_SUITE_P(
    Options, RegistrationFits,
    testing::Values(FitCase{"fivePoints", "gibbous.png", 5, {}, "points", 1.0},
                    // One click's scatter turns the whole disc about its centre.
                    FitCase{"edgeAndOneClick", "gibbous.png", 1, {"--limb"}, "limb", 2.0},
                    FitCase{"edgeAndThreeClicks", "gibbous.png", 3, {"--limb"}, "limb", 1.0},
                    FitCase{"refinedFromTwoClicks", "gibbous.png", 2, {"--refine"}, "refined", 0.25},
                    FitCase{"edgeThenRefined", "gibbous.png", 2, {"--limb", "--refine"}, "refined", 0.25},
                    FitCase{"mirroredFromThreePoints", "mirrored.png", 3, {"--mirrored"}, "points", 1.5}));

// The parallel camera on request: the old model, which misplaces a
// perspective photograph's disc by the limb's 0.45 % between centre and edge.
TEST_F(RegistrationBinary, parallelCameraOnRequestAndAnUnknownCameraRefused)
{
    const PhotoGeometry truth = gibbous(false);
    const QStringList arguments = QStringList{file("gibbous.png"), output("map.png"), "--json", "--limb"}
                                  + clickArguments(truth, 3);
    const Outcome parallel = runDevelop(arguments + QStringList{"--camera", "parallel"});
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(parallel.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(json["camera"].toObject(), (QJsonObject{{"model", "parallel"}}));
    EXPECT_GT(misregistration(json, truth), 0.3);

    const Outcome unknown = runDevelop(QStringList{file("gibbous.png"), output("refused.png"), "--limb", "--camera",
                                                   "pinhole"}
                                       + clickArguments(truth, 3));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_FALSE(QFile::exists(output("refused.png")));
    EXPECT_EQ(unknown.err.trimmed().count(QLatin1Char('\n')), 0) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains("--camera")) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.out.isEmpty());
}

// A registration saved with one photo develops another of the same framing
// into the same map; a file for another size, a broken one, or one whose
// numbers cannot be is refused with one line and nothing written.
TEST_F(RegistrationBinary, savedRegistrationDevelopsAPhotoOfTheSameSizeAndNoOther)
{
    const QString saved = output("gibbous.json");
    const Outcome fitted = runDevelop(QStringList{file("gibbous.png"), output("fitted.png"), "--json", "--limb",
                                                  "--save-registration", saved}
                                      + clickArguments(gibbous(false), 3));
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err.toStdString();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QJsonObject file = QJsonDocument::fromJson(savedFile.readAll()).object();
    QJsonObject reported = QJsonDocument::fromJson(fitted.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(file["photoWidth"].toInt(), 640);
    EXPECT_EQ(file["photoHeight"].toInt(), 600);
    for (const QString& key : reported.keys())
        EXPECT_EQ(file[key], reported[key]) << key.toStdString();

    const Outcome reused = runDevelop({this->file("gibbous.png"), output("reused.png"), "--json", "--registration", saved});
    ASSERT_EQ(reused.exitCode, 0) << reused.err.toStdString();
    EXPECT_EQ(QImage(output("reused.png")), QImage(output("fitted.png")));
    const QJsonObject again = QJsonDocument::fromJson(reused.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(again["method"].toString(), "file");
    EXPECT_EQ(again["scale"], reported["scale"]);
    EXPECT_EQ(again["camera"].toObject()["distanceMoonRadii"], reported["camera"].toObject()["distanceMoonRadii"]);

    QImage small(320, 300, QImage::Format_Grayscale8);
    small.fill(40);
    ASSERT_TRUE(small.save(output("small.png")));
    int edits = 0;
    const auto withFile = [&](const QByteArray& contents) {
        const QString name = output(QStringLiteral("edited%1.json").arg(++edits));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return name;
    };
    const auto edited = [&](const char* key, const QJsonValue& value) {
        QJsonObject changed = file;
        QJsonObject camera = changed["camera"].toObject();
        (camera.contains(QLatin1String(key)) ? camera : changed)[QLatin1String(key)] = value;
        changed["camera"] = camera;
        return withFile(QJsonDocument(changed).toJson());
    };
    struct Refusal {
        QString photo, registration;
        const char* says;
    };
    const Refusal refusals[] = {
        {output("small.png"), saved, "saved for a photo of 640 x 600 pixels"},
        {this->file("gibbous.png"), withFile("{\"scale\": 2"), "not a registration saved by --save-registration"},
        {this->file("gibbous.png"), edited("scale", "big"), "not a registration saved by --save-registration"},
        {this->file("gibbous.png"), edited("distanceMoonRadii", 0.5), "inside the Moon"},
        {this->file("gibbous.png"), edited("squeeze", 0.5), "squeeze of 50 %"},
        {this->file("gibbous.png"), output("missing.json"), "cannot read"},
        {this->file("gibbous.png"), edited("photoWidth", 640.5), "the photo's size is not a whole number of pixels"},
        {this->file("gibbous.png"), edited("viewCentre", QJsonObject{{"lon", 6.3}, {"lat", 100}}),
         "the view centre lies beyond -360..360 degrees of longitude or -90..90 of latitude"},
        {this->file("gibbous.png"), withFile(QJsonDocument(file).toJson() + QByteArray(1 << 20, ' ')),
         "it is larger than 1 MiB"},
    };
    for (const Refusal& r : refusals) {
        const Outcome refused = runDevelop({r.photo, output("refused.png"), "--registration", r.registration});
        EXPECT_EQ(refused.exitCode, 1) << r.says;
        EXPECT_TRUE(refused.err.contains(QLatin1String(r.says))) << refused.err.toStdString();
        EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(output("refused.png"))) << r.says;
    }
    const Outcome withLimb = runDevelop({this->file("gibbous.png"), output("refused.png"), "--registration", saved,
                                         "--limb"});
    EXPECT_EQ(withLimb.exitCode, 2);
    EXPECT_TRUE(withLimb.err.contains("--limb")) << withLimb.err.toStdString();
}

TEST_F(RegistrationBinary, twoClicksAloneReportTheWindowsRegistration)
{
    const Outcome run = runDevelop(QStringList{file("gibbous.png"), output("map.png"), "--json"}
                                   + clickArguments(gibbous(false), 2));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(json["method"].toString(), "clicks");
    EXPECT_FALSE(json["mirrored"].toBool());
    EXPECT_EQ(json["centreX"].toDouble(), std::round(json["centreX"].toDouble()));
    EXPECT_FALSE(json.contains("points"));
}

TEST_F(RegistrationBinary, textReportSaysHowTheRegistrationWasFitted)
{
    const Outcome run = runDevelop(QStringList{file("gibbous.png"), output("map.png"), "--limb", "--refine"}
                                   + clickArguments(gibbous(false), 2));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("fit: refined from 2 points, residual RMS ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("% of the circumference; match ")) << run.out.toStdString();
}

// The text report lists every point, numbered as the messages name them,
// with the figures the JSON report gives.
TEST_F(RegistrationBinary, textReportGivesEachPointsResidualAndLeaveOneOutResidual)
{
    const QStringList job = QStringList{file("gibbous.png"), output("map.png")} + clickArguments(gibbous(false), 5);
    const Outcome text = runDevelop(job);
    const Outcome json = runDevelop(job + QStringList{"--json"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray points =
        QJsonDocument::fromJson(json.out.toUtf8()).object()["registration"].toObject()["points"].toArray();
    ASSERT_EQ(points.size(), 5);
    for (int n = 0; n < 5; ++n) {
        const QJsonObject point = points[n].toObject();
        const QString line = QStringLiteral("\n  point %1: residual %2 px, %3 px when left out\n")
                                 .arg(n + 1)
                                 .arg(point["residual"].toDouble(), 0, 'f', 2)
                                 .arg(point["leaveOneOut"].toDouble(), 0, 'f', 2);
        EXPECT_TRUE(text.out.contains(line)) << line.toStdString() << text.out.toStdString();
    }
}

TEST_F(RegistrationBinary, twoPointsHaveNoLeaveOneOutResidual)
{
    const Outcome run = runDevelop(QStringList{file("gibbous.png"), output("map.png"), "--point",
                                               clickOn(gibbous(false), craters[2], 2) + ",-9.3,51.6"}
                                   + QStringList{"--click1", clickOn(gibbous(false), craters[0], 0), "--ref1",
                                                 "-11.36,-43.31"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* point : {"\n  point 1: residual ", "\n  point 2: residual "}) {
        const qsizetype at = run.out.indexOf(point);
        ASSERT_GE(at, 0) << run.out.toStdString();
        EXPECT_FALSE(run.out.mid(at + 1, run.out.indexOf('\n', at + 1) - at - 1).contains("left out"));
    }
}

TEST_F(RegistrationBinary, sessionLinesCarryFurtherPointsAfterTheirTexts)
{
    const PhotoGeometry truth = gibbous(false);
    const auto click = [&](int n) { return clickOn(truth, craters[n], n); };
    QFile csv(output("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("%1,map.png,%2,%3,-11.36,-43.31,-20.08,9.62,,,,,,,%4,-9.3,51.6,%5,61.1,-8.9\n")
                  .arg(file("gibbous.png"), click(0), click(1), click(2), click(3))
                  .toUtf8());
    csv.write(QStringLiteral("%1,short.png,%2,%3,-11.36,-43.31,-20.08,9.62,,,,,,,%4,-9.3\n")
                  .arg(file("gibbous.png"), click(0), click(1), click(2))
                  .toUtf8());
    csv.close();
    const Outcome run = runDevelop({"--batch", output("night.csv"), "--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("line 2: expected 6 to 16 fields, then four for each further point"))
        << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    EXPECT_EQ(json["method"].toString(), "points");
    EXPECT_EQ(json["points"].toArray().size(), 4);
    EXPECT_LT(misregistration(json, truth), 1.0);
}

// A photograph taken at full Moon, rendered for the instant's view centre
// and Sun: with --time the edge comes from the half of the limb facing the Sun.
TEST_F(RegistrationBinary, timeTakesTheLimbFacingTheSun)
{
    const UtcTime time{2026, 12, 24, 2, 0, 0.0};
    const ApparentMoon moon = *apparentMoon(time, std::nullopt).moon;
    const PhotoGeometry truth{640, 600, {radians(moon.viewLonDeg), radians(moon.viewLatDeg)},
                              Registration{270, radians(-8), 321.4, 298.7, false}};
    static const AlbedoMap albedo = *AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
    PhotoLight light;
    light.sun = SelenoPosition{radians(moon.subsolarLonDeg), radians(moon.subsolarLatDeg)};
    light.seeing = 1.2;
    light.noise = 2;
    ASSERT_TRUE(renderPhoto(albedo, truth, light).save(output("full.png")));
    const Outcome run = runDevelop(QStringList{output("full.png"), output("map.png"), "--json", "--limb", "--time",
                                               "2026-12-24T02:00:00Z"}
                                   + clickArguments(truth, 2));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    EXPECT_LT(json["limb"].toObject()["coverage"].toDouble(), 0.55);
    EXPECT_NEAR(json["limb"].toObject()["centreX"].toDouble(), truth.disc.centreX, 0.3);
    EXPECT_NEAR(json["limb"].toObject()["centreY"].toDouble(), truth.disc.centreY, 0.3);
    EXPECT_NEAR(json["limb"].toObject()["radius"].toDouble(), truth.disc.scale, 0.3);
}

// Without a time, the squeeze of a photograph taken low in the sky fitted
// and named as fitted, with what it was fitted to; on a disc too small to
// tell it, none, and the report says the fit found none.
struct SqueezeCase {
    const char* name;
    double radius;
    QString source;  // squeezeSource
    bool told;
    QString text;    // in the text report's camera line
};
void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << c.name; }

class SqueezeReport : public RegistrationBinary, public testing::WithParamInterface<SqueezeCase> {};

TEST_P(SqueezeReport, namesWhereTheSqueezeCameFrom)
{
    const SqueezeCase& c = GetParam();
    const int size = static_cast<int>(2.3 * c.radius);
    const double squeeze = bennettSqueeze(radians(20));
    const PhotoGeometry truth{size, size, {radians(6.3), radians(-6.8)},
                              Registration{c.radius, radians(10), size / 2 + 0.4, size / 2 - 0.3, false},
                              Camera{meanMoonDistance, {squeeze, radians(80)}}};
    ASSERT_TRUE(render(truth).save(output("squeezed.png")));
    const QStringList arguments = QStringList{output("squeezed.png"), output("map.png"), "--limb", "--refine"}
                                  + clickArguments(truth, 2);
    const Outcome json = runDevelop(arguments + QStringList{"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject camera =
        QJsonDocument::fromJson(json.out.toUtf8()).object()["registration"].toObject()["camera"].toObject();
    EXPECT_EQ(camera["squeezeSource"].toString(), c.source);
    const QJsonObject fit = camera["squeezeFit"].toObject();
    EXPECT_EQ(fit["fittedTo"].toString(), "match");
    EXPECT_EQ(fit["told"].toBool(), c.told);
    if (c.told) {
        EXPECT_NEAR(camera["squeeze"].toDouble(), squeeze, 0.1 * squeeze);
        EXPECT_NEAR(std::remainder(camera["squeezeDirectionDeg"].toDouble() - 80, 180), 0.0, 2.0);
    } else {
        EXPECT_EQ(camera["squeeze"].toDouble(), 0.0);
    }
    const Outcome text = runDevelop(arguments);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(c.text)) << text.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Discs, SqueezeReport, testing::Values(
    SqueezeCase{"largeDisc", 600, "fitted", true, "fitted to the match"},
    SqueezeCase{"smallDisc", 120, "none", false, "no squeeze (no --site); the match tells none"}));

struct RefusalCase {
    const char* name;
    const char* photo;
    QStringList arguments;  // after the photo and the output
    QString message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RegistrationRefusals : public RegistrationBinary, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RegistrationRefusals, exitWithAOneLineMessageAndNoMap)
{
    const RefusalCase& c = GetParam();
    const Outcome run = runDevelop(QStringList{file(c.photo), output("map.png")} + c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output("map.png")));
}

const QStringList twoClicks = clickArguments(gibbous(false), 2);

// Seven points, the last one clicked 20 px to the right of its crater.
QStringList sevenPointsOneFarOff()
{
    QStringList arguments = clickArguments(gibbous(false), 7);
    QStringList last = arguments.last().split(',');
    last[0] = QString::number(last[0].toDouble() + 20);
    arguments.last() = last.join(',');
    return arguments;
}
const QStringList fourPoints = clickArguments(gibbous(false), 4);

INSTANTIATE_TEST_SUITE_P(
    BadInput, RegistrationRefusals,
    testing::Values(
        RefusalCase{"onePointWithoutTheEdge", "gibbous.png", {"--point", "300,200,-11.36,-43.31"},
                    "needs two or more reference points"},
        RefusalCase{"farSidePoint", "gibbous.png", twoClicks + QStringList{"--point", "300,200,150,0"},
                    "Reference point 3 lies on the far side"},
        RefusalCase{"coincidentPoints", "gibbous.png",
                    {"--point", "300,200,-11.36,-43.31", "--point", "300,200,-20.08,9.62"}, "one pixel"},
        RefusalCase{"pointInTheSky", "gibbous.png", {"--limb", "--point", "5,5,-11.36,-43.31"},
                    "Reference point 1 lies outside the Moon's disc"},
        RefusalCase{"noLimbOnABlankPicture", "blank.png", QStringList{"--limb"} + twoClicks, "--limb: No disc"},
        RefusalCase{"refineOnNoise", "noise.png", QStringList{"--refine"} + twoClicks, "--refine:"},
        RefusalCase{"refineWithAWrongViewCentre", "gibbous.png",
                    QStringList{"--refine", "--view-centre", "40,-30"} + twoClicks, "--refine:"},
        RefusalCase{"mirroredOnAPlainPhoto", "gibbous.png", QStringList{"--mirrored"} + fourPoints,
                    "not mirror-reversed far better"},
        RefusalCase{"onePointFarOffAmongSeven", "gibbous.png", sevenPointsOneFarOff(),
                    "more than 5 pixels on average; point 7 lies far from where the others put it"},
        RefusalCase{"plainOnAMirroredPhoto", "mirrored.png", clickArguments(gibbous(true), 4), "fit a mirror-reversed photo far better"}));

}  // namespace
}  // namespace moon
