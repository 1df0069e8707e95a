// moon-develop --measure on the rendered samples: distances on the Moon
// between photo positions, and heights from shadows with the time.
#include "apparent_moon.h"
#include "crater_catalogue.h"
#include "develop_process.h"
#include "shadow_height.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace moon {
namespace {

const QString sample = QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp");
const QStringList clicks{"--click1", "494,856", "--click2", "557,930"};

QJsonArray measures(const Outcome& run)
{
    return QJsonDocument::fromJson(run.out.toUtf8()).object()["measures"].toArray();
}

// Where the samples were rendered, the craters of samples/craters.csv lie at
// these photo positions (samples/README.md): their distance on the Moon is
// the great circle between the rendered positions.
TEST(Measure, distanceOnTheRenderedSampleIsTheGreatCircleBetweenTheCraters)
{
    struct Pair {
        const char* photo;  // COL1,ROW1,COL2,ROW2
        double lon1, lat1, lon2, lat2;
    };
    const Pair pairs[] = {
        {"489.63,798.51,380.96,363.74", -11.36, -43.31, -20.08, 9.62},  // Tycho to Copernicus
        {"489.63,798.51,507.39,892.85", -11.36, -43.31, -14.40, -58.40},  // Tycho to Clavius
    };
    QStringList options = QStringList{sample} + clicks + QStringList{"--json"};
    for (const Pair& pair : pairs)
        options << "--measure" << pair.photo;
    const Outcome run = runDevelop(options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray measured = measures(run);
    ASSERT_EQ(measured.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const Pair& pair = pairs[n];
        const double truth = lunarDistanceKm(pair.lon1, pair.lat1, pair.lon2, pair.lat2);
        const QJsonObject m = measured[n].toObject();
        EXPECT_NEAR(m["distanceKm"].toDouble(), truth, m["distanceErrorKm"].toDouble()) << pair.photo;
        EXPECT_NEAR(m["distanceKm"].toDouble(), truth, 0.005 * truth) << pair.photo;
        EXPECT_NEAR(m["fromLon"].toDouble(), pair.lon1, 0.3) << pair.photo;
        EXPECT_NEAR(m["toLat"].toDouble(), pair.lat2, 0.3) << pair.photo;
        EXPECT_FALSE(m.contains("heightKm"));
    }
    const Outcome text = runDevelop(QStringList{sample} + clicks + QStringList{"--measure", pairs[0].photo});
    EXPECT_TRUE(text.out.contains(QRegularExpression("measure 1: 489.63,798.51 at -11.[0-9]+, -43.[0-9]+ to "
                                                     "380.96,363.74 at -20.[0-9]+, 9.[0-9]+: 16[0-9][0-9].[0-9] km "
                                                     "\\(± [0-9.]+ km for half a pixel at each end\\)")))
        << text.out.toStdString();
}

// The minimal case of a shadow: a short one on the rendered photo, read with
// the Sun of --time. Its height is the shadow's length on the Moon times the
// tangent of the Sun's elevation at its end, that elevation from the subsolar
// point of the same instant, and the sphere's fall beneath the ray, L^2 / 2R
// (1 + 2 tan^2 e) to second order; the length to the foot of what the camera
// sees at the first position, 40 degrees from the view centre, on the Sun's
// ray, not to the sphere behind it.
TEST(Measure, withTheTimeAShortShadowsHeightIsItsLengthTimesTheSunsTangent)
{
    const char* time = "2026-12-24T02:00:00Z";
    const Outcome run = runDevelop(QStringList{sample} + clicks
                                   + QStringList{"--time", time, "--measure", "489.63,798.51,491.13,798.51", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject m = measures(run)[0].toObject();
    const ApparentMoonResult moon = apparentMoon(*parseUtcTime(time), std::nullopt);
    ASSERT_TRUE(moon.moon);
    const SelenoPosition sun = subsolarPoint(*moon.moon);
    const double radians = std::numbers::pi / 180.0;
    const double elevation = sunElevation({m["toLon"].toDouble() * radians, m["toLat"].toDouble() * radians}, sun);
    EXPECT_NEAR(m["sunElevationDeg"].toDouble(), elevation / radians, 1e-9);
    const double length = m["shadowLengthKm"].toDouble();
    EXPECT_GT(length, 2.0);
    EXPECT_GT(std::fabs(m["parallaxKm"].toDouble()), 0.1 * length);
    const double t = std::tan(elevation);
    EXPECT_NEAR(m["heightKm"].toDouble(), length * t + length * length / (2 * 1737.4) * (1 + 2 * t * t), 1e-4 * length);
    EXPECT_GT(m["heightErrorKm"].toDouble(), 0.0);
}

TEST(Measure, refusesWhatItCannotMeasure)
{
    const Outcome offDisc = runDevelop(QStringList{sample} + clicks + QStringList{"--measure", "5,5,489.63,798.51"});
    EXPECT_EQ(offDisc.exitCode, 1);
    EXPECT_TRUE(offDisc.err.contains("--measure 1: 5,5 lies off the Moon's disc")) << offDisc.err.toStdString();
    const Outcome withMap = runDevelop(QStringList{sample, "map.png"} + clicks + QStringList{"--measure", "1,2,3,4"});
    EXPECT_EQ(withMap.exitCode, 2);
    EXPECT_TRUE(withMap.err.contains("--measure takes the PHOTO only")) << withMap.err.toStdString();
    const Outcome badPair = runDevelop(QStringList{sample} + clicks + QStringList{"--measure", "1,2,3"});
    EXPECT_EQ(badPair.exitCode, 2);
    EXPECT_TRUE(badPair.err.contains("COL1,ROW1,COL2,ROW2")) << badPair.err.toStdString();
}

}  // namespace
}  // namespace moon
