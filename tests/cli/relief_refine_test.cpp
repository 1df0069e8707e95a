// moon-develop --limb --refine on photographs with relief near the terminator,
// rendered with a crater field, Lommel-Seeliger shading on its normals and
// cast shadows: the match lands on the true registration and says how sure it
// is, or refuses, naming what it could not match, not the correct view centre
// and references.
#include "albedo_map.h"
#include "catalogue_file.h"
#include "degree.h"
#include "develop_process.h"
#include "photo_geometry.h"
#include "registered_photo.h"
#include "render_photo.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace moon {
namespace {

double radians(double degrees)
{
    return degrees * radPerDeg;
}

struct ReliefCase {
    const char* name;
    double sunLon;      // degrees, at the equator; the view centre is 6.3, -6.8
    bool refined;       // the match succeeds
    const char* refusal;  // else the words of its refusal
    // The relief at the catalogue's craters, under the albedo's own, instead
    // of the generated field.
    bool catalogue = false;
    // Refraction's squeeze, along the photo's vertical, which moon-develop
    // fits without a time.
    double squeeze = 0.0;
};
void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.name; }

// Seen from the Moon's mean distance, as moon-develop assumes without a time.
PhotoGeometry geometry(double squeeze)
{
    return {900, 880, {radians(6.3), radians(-6.8)}, Registration{400, radians(12), 449.4, 440.7, false},
            Camera{meanMoonDistance, {squeeze, radians(90)}}};
}

// The RMS distance over the photo's disc between each pixel and where the
// fitted registration puts the place the pixel truly shows.
double mapError(const PhotoGeometry& truth, const Registration& fitted, const Camera& camera)
{
    const RegisteredPhoto photo{fitted, truth.view, 0, camera};
    double sum = 0;
    int count = 0;
    for (int y = 0; y < truth.height; y += 4)
        for (int x = 0; x < truth.width; x += 4)
            if (const auto position = selenoPositionAt(truth, {double(x), double(y)})) {
                const PhotoPosition at = photoPosition(photo, *position);
                sum += (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
                ++count;
            }
    return std::sqrt(sum / count);
}

// "COL,ROW" of a crater, as a hand clicks it (a fixed scatter of under a pixel).
QString clickOn(const PhotoGeometry& truth, double lon, double lat, double dx, double dy)
{
    const PhotoPosition at = photoPosition(truth, {radians(lon), radians(lat)});
    return QStringLiteral("%1,%2").arg(std::round(at.x + dx)).arg(std::round(truth.height - 1 - at.y + dy));
}

class ReliefRefine : public testing::TestWithParam<ReliefCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(ReliefRefine, landsOnTheTrueRegistrationOrNamesWhatItCouldNotMatch)
{
    const ReliefCase& c = GetParam();
    const PhotoGeometry truth = geometry(c.squeeze);
    PhotoLight light;
    light.sun = SelenoPosition{radians(c.sunLon), 0.0};
    static const CraterField lunar = CraterField::lunar(*readCatalogueFile(MOON_CRATER_CATALOGUE).catalogue);
    light.relief = c.catalogue ? &lunar : &CraterField::standard();
    light.earthshine = 0.015;
    light.seeing = 1.2;
    light.noise = 2;
    static const AlbedoMap albedo = *AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
    const QString photo = folder.filePath(QStringLiteral("photo.png")), map = folder.filePath(QStringLiteral("map.png"));
    ASSERT_TRUE(renderPhoto(albedo, truth, light).save(photo));

    // Langrenus and Endymion, on the east side the Sun lights in every case.
    const Outcome run = runDevelop({photo, map, "--json", "--limb", "--refine", "--click1",
                                    clickOn(truth, 61.1, -8.9, 0.4, -0.3), "--ref1", "61.1,-8.9", "--click2",
                                    clickOn(truth, 56.5, 53.6, -0.5, 0.6), "--ref2", "56.5,53.6"});
    if (!c.refined) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.refusal))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("view centre"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(map));
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject registration = QJsonDocument::fromJson(run.out.toUtf8()).object()["registration"].toObject();
    ASSERT_EQ(registration["method"].toString(), QLatin1String("refined"));
    const Registration fitted{registration["scale"].toDouble(), registration["rotationRad"].toDouble(),
                              registration["centreX"].toDouble(), registration["centreY"].toDouble(), false};
    const QJsonObject camera = registration["camera"].toObject();
    ASSERT_EQ(camera["model"].toString(), QLatin1String("perspective"));
    const double error = mapError(truth, fitted,
                                  Camera{camera["distanceMoonRadii"].toDouble(),
                                         {camera["squeeze"].toDouble(), radians(camera["squeezeDirectionDeg"].toDouble())}});
    const double estimate = registration["refine"].toObject()["error"].toDouble(-1);
    EXPECT_LT(error, 0.25);
    // A squeeze the photograph tells is taken, not dropped as one the relief
    // could have made.
    if (c.squeeze > 0) {
        EXPECT_NEAR(camera["squeeze"].toDouble(), c.squeeze, 0.3 * c.squeeze);
    }
    // The estimate is a bound a user can trust: not below the error made,
    // and within the quarter pixel a success promises.
    EXPECT_GE(estimate, error);
    EXPECT_LE(estimate, 0.25);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ReliefRefine,
    testing::Values(ReliefCase{"gibbous", 60, true, ""}, ReliefCase{"quarter", 96, true, ""},
                    ReliefCase{"crescent", 130, true, ""},
                    ReliefCase{"narrowCrescent", 152, false, "cannot place the disc to a quarter of a pixel"},
                    ReliefCase{"thinCrescent", 167, false, "Too little of the lit disc"}));

// Where the relief's craters are the albedo map's, the slopes toward a low Sun
// brighten the albedo's own features on one side and pull a match sunward.
INSTANTIATE_TEST_SUITE_P(
    CataloguePhases, ReliefRefine,
    testing::Values(ReliefCase{"quarter", 96, true, "", true}, ReliefCase{"crescent", 130, true, "", true},
                    ReliefCase{"narrowCrescent", 152, false, "Too little of the lit disc", true},
                    ReliefCase{"thinCrescent", 167, false, "Too little of the lit disc", true}));

// Squeezed across the Sun's direction as refraction squeezes at some 25
// degrees' altitude, 0.64 px. At quarter Moon the limb lit on one side cannot
// tell it, and the relief's light fakes a shortening of its own along the
// Sun's direction, which hides it from the match: the two took none for told
// and were 0.65 px off while estimating 0.15. The circle's centre moves
// toward the lit limb by about the shortening and the match's by less:
// refused, naming the squeeze and how to give it. Under a high Sun, with
// most of the disc lit, the match tells the same squeeze, and takes it.
INSTANTIATE_TEST_SUITE_P(Squeezed, ReliefRefine,
                         testing::Values(ReliefCase{"quarter", 96, false, "squeeze cannot be told", true, 0.0016},
                                         ReliefCase{"wideGibbous", 20, true, "", true, 0.0016}));

}  // namespace
}  // namespace moon
