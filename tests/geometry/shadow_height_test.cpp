#include "shadow_height.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace moon {
namespace {

constexpr double deg = std::numbers::pi / 180.0;

struct ShadowCase {
    const char* name;
    double elevationDeg;  // the Sun's, at the shadow's end
    double rayLength;     // Moon radii from the shadow's end up to the point that casts it
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowHeight : public testing::TestWithParam<ShadowCase> {};

// A point P on the Sun's ray through the shadow's end B, built in three
// dimensions: its height above the sphere and the angle from B to its foot
// are what the formula takes and gives.
TEST_P(ShadowHeight, isThePointOnTheRayThroughTheShadowsEnd)
{
    const double e = GetParam().elevationDeg * deg;
    // B on the equator at longitude 0; the Sun's direction in B's local
    // east-up plane, `e` above the eastern horizon.
    const double b[3] = {1.0, 0.0, 0.0};
    const double sun[3] = {std::sin(e), std::cos(e), 0.0};
    const double t = GetParam().rayLength;
    const double p[3] = {b[0] + t * sun[0], b[1] + t * sun[1], b[2] + t * sun[2]};
    const double radius = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const double angle = std::acos(p[0] / radius);
    EXPECT_NEAR(shadowHeight(angle, e), radius - 1.0, 1e-12 * radius);
}

INSTANTIATE_TEST_SUITE_P(Rays, ShadowHeight, testing::Values(
    ShadowCase{"lowSunShortShadow", 2.0, 1e-3},
    ShadowCase{"lowSunLongShadow", 0.5, 0.05},
    ShadowCase{"highSun", 60.0, 1e-3},
    ShadowCase{"midSunFarPoint", 20.0, 0.3}));

// To second order in the shadow's length L, h = L tan e + L^2 / 2R (1 + 2 tan^2 e):
// the flat ground's height, and the sphere falling away beneath the ray.
TEST(ShadowHeight, isLengthTimesTheTangentAndTheSpheresFallForAShortShadow)
{
    // 10 km of shadow with the Sun 5 degrees high: 0.8749 km on flat ground, 29 m more on the Moon.
    const double length = 10.0;
    const double t = std::tan(5 * deg);
    EXPECT_NEAR(shadowHeight(length / 1737.4, 5 * deg) * 1737.4,
                length * t + length * length / (2 * 1737.4) * (1 + 2 * t * t), 1e-4);
    EXPECT_EQ(shadowHeight(0.0, 30 * deg), 0.0);
    EXPECT_TRUE(std::isinf(shadowHeight(0.2, 89.0 * deg)));
}

TEST(SunElevation, isTheComplementOfTheAngleToTheSubsolarPoint)
{
    EXPECT_NEAR(sunElevation({0.3, 0.2}, {0.3, 0.2}), std::numbers::pi / 2, 1e-7);
    EXPECT_NEAR(sunElevation({0.0, 0.0}, {90 * deg, 0.0}), 0.0, 1e-15);
    EXPECT_NEAR(sunElevation({0.0, 0.0}, {0.0, -30 * deg}), 60 * deg, 1e-15);
    EXPECT_NEAR(sunElevation({180 * deg, 0.0}, {0.0, 0.0}), -std::numbers::pi / 2, 1e-7);
}

struct SunwardCase {
    const char* name;
    double subsolarLonDeg, subsolarLatDeg;
    double rotationDeg;
    bool mirrored;
    double sunwardDeg;  // on the photo, at the disc centre
};
void PrintTo(const SunwardCase& c, std::ostream* os) { *os << c.name; }

class SunwardOnPhoto : public testing::TestWithParam<SunwardCase> {};

// At the disc centre the Sun's great circle leaves along the disc's axes as
// the registration turns (and mirrors) them onto the photo: east is disc +x,
// north +y.
TEST_P(SunwardOnPhoto, turnsTheSunsDirectionOnTheDiscOntoThePhoto)
{
    const SunwardCase& c = GetParam();
    const RegisteredPhoto photo{{500.0, c.rotationDeg * deg, 600.0, 500.0, c.mirrored}, {0.0, 0.0}, 999, {}};
    const std::optional<double> sunward =
        sunwardOnPhoto(photo, {600.0, 500.0}, {c.subsolarLonDeg * deg, c.subsolarLatDeg * deg});
    ASSERT_TRUE(sunward);
    EXPECT_NEAR(std::remainder(*sunward - c.sunwardDeg * deg, 2 * std::numbers::pi), 0.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Suns, SunwardOnPhoto, testing::Values(
    SunwardCase{"eastAtFirstQuarter", 90.0, 0.0, 0.0, false, 0.0},
    SunwardCase{"westAtLastQuarter", -80.0, 0.0, 0.0, false, 180.0},
    SunwardCase{"northTurnedAThird", 0.0, 70.0, 30.0, false, 120.0},
    SunwardCase{"eastMirrored", 90.0, 0.0, 0.0, true, 180.0},
    SunwardCase{"southUp", 60.0, 0.0, 180.0, false, 180.0}));

TEST(SunwardOnPhoto, isNoneOffTheDiscOrWithTheSunOverhead)
{
    const RegisteredPhoto photo{{500.0, 0.0, 600.0, 500.0, false}, {0.0, 0.0}, 999, {}};
    EXPECT_FALSE(sunwardOnPhoto(photo, {10.0, 10.0}, {90 * deg, 0.0}));
    EXPECT_FALSE(sunwardOnPhoto(photo, {600.0, 500.0}, {0.0, 0.0}));
}

// A shadow measured between two photo positions: from the place the tip
// shows to the foot of the point on the Sun's ray that the camera sees at
// the caster, the Sun's elevation at the tip, and the height's error for the
// errors of its ends along the Sun's direction.
TEST(MeasureShadow, isTheHeightOfThePointOnTheSunsRaySeenAtTheCaster)
{
    const RegisteredPhoto photo{{950.0, 0.0, 999.5, 999.5, false}, {0.0, 0.0}, 1999, {}};
    const SelenoPosition subsolar{85 * deg, 0.0};  // the Sun 5 degrees high at the disc centre, in the east
    const PhotoPosition caster{1009.5, 999.5}, tip{999.5, 999.5};
    const std::optional<ShadowMeasure> m = measureShadow(photo, caster, tip, 0.0, 0.0, subsolar);
    ASSERT_TRUE(m);
    // Seen in parallel, ten pixels east of the disc centre on the ray
    // (1, 0, 0) + k (sin 5, cos 5, 0): k cos 5 = 10 / 950, its foot that far
    // east of (1 + k sin 5).
    const double k = 10.0 / 950.0 / std::cos(5 * deg);
    EXPECT_NEAR(m->length, std::atan2(k * std::cos(5 * deg), 1 + k * std::sin(5 * deg)), 1e-12);
    EXPECT_NEAR(m->elevation, 5 * deg, 1e-12);
    EXPECT_DOUBLE_EQ(m->height, shadowHeight(m->length, m->elevation));
    EXPECT_EQ(m->heightError, 0.0);
    // Half a pixel at the tip moves the length and the elevation together,
    // at the caster the length alone: a pixel's worth of the height each.
    const double pixelHeight = shadowHeight(m->length + 0.5 / 950.0, m->elevation) - m->height;
    const std::optional<ShadowMeasure> atCaster = measureShadow(photo, caster, tip, 0.5, 0.0, subsolar);
    const std::optional<ShadowMeasure> atBoth = measureShadow(photo, caster, tip, 0.5, 0.5, subsolar);
    ASSERT_TRUE(atCaster && atBoth);
    EXPECT_NEAR(atCaster->heightError, pixelHeight, 0.01 * pixelHeight);
    EXPECT_GT(atBoth->heightError, atCaster->heightError);
    EXPECT_LT(atBoth->heightError, 2 * atCaster->heightError);
    // No height where the Sun is below the tip's horizon, or off the disc.
    EXPECT_FALSE(measureShadow(photo, caster, tip, 0.5, 0.5, {-120 * deg, 0.0}));
    EXPECT_FALSE(measureShadow(photo, {5.0, 5.0}, tip, 0.5, 0.5, subsolar));
}

struct ParallaxCase {
    const char* name;
    double tipLonDeg, tipLatDeg;
    double sunAzimuthDeg;  // where the Sun stands seen from the tip, clockwise from north
    double elevationDeg;
    double heightKm;
};
void PrintTo(const ParallaxCase& c, std::ostream* os) { *os << c.name; }

class ShadowParallax : public testing::TestWithParam<ParallaxCase> {};

// A point `heightKm` above the tip's ground on the Sun's ray through the
// tip, drawn where a parallel camera at the view centre 0, 0 sees it (photo
// x along the selenographic y axis, photo y along z): seen off the sphere
// behind it by its height times the tangent of the emission, which the
// measure takes out, the height and the length coming back as built; the
// sphere behind the caster would have added the parallax to the length
// along the view's tilt.
TEST_P(ShadowParallax, heightAndLengthAreThePointsOnTheRayWhereverTheViewTilts)
{
    const ParallaxCase& c = GetParam();
    constexpr double km = 1.0 / 1737.4, scale = 950.0, centre = 999.5;
    const RegisteredPhoto photo{{scale, 0.0, centre, centre, false}, {0.0, 0.0}, 1999, {}};
    const double lon = c.tipLonDeg * deg, lat = c.tipLatDeg * deg;
    const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    const double east[3] = {-std::sin(lon), std::cos(lon), 0.0};
    const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const double e = c.elevationDeg * deg, a = c.sunAzimuthDeg * deg;
    double sun[3], ts = 0;
    for (int i = 0; i < 3; ++i) {
        sun[i] = std::cos(e) * (std::cos(a) * north[i] + std::sin(a) * east[i]) + std::sin(e) * up[i];
        ts += up[i] * sun[i];
    }
    // |up + k sun| = 1 + height.
    const double h = c.heightKm * km;
    const double k = -ts + std::sqrt(ts * ts + (1 + h) * (1 + h) - 1);
    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = up[i] + k * sun[i];
    const PhotoPosition tip{centre + scale * up[1], centre + scale * up[2]};
    const PhotoPosition caster{centre + scale * p[1], centre + scale * p[2]};
    const SelenoPosition subsolar{std::atan2(sun[1], sun[0]), std::asin(sun[2])};
    const std::optional<ShadowMeasure> m = measureShadow(photo, caster, tip, 0.0, 0.0, subsolar);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->height / km, c.heightKm, 1e-6);
    EXPECT_NEAR(m->elevation, e, 1e-9);
    const double radius = 1 + h;
    EXPECT_NEAR(m->length, std::acos((up[0] * p[0] + up[1] * p[1] + up[2] * p[2]) / radius), 1e-9);
    // The sphere behind the caster, where the parallel line of sight
    // through it meets the sphere: farther from the tip by the parallax,
    // about h tan(emission) along the Sun's direction.
    const double behind[3] = {std::sqrt(1 - p[1] * p[1] - p[2] * p[2]), p[1], p[2]};
    const double onSphere = std::acos(up[0] * behind[0] + up[1] * behind[1] + up[2] * behind[2]);
    EXPECT_NEAR(m->parallax, onSphere - m->length, 1e-9);
    EXPECT_NEAR(m->tipHeightShare, 0.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Views, ShadowParallax, testing::Values(
    ParallaxCase{"atTheDiscCentre", 0.0, 0.0, 90.0, 5.0, 1.0},
    ParallaxCase{"farSouthSunFromThePole", 0.0, -60.0, 180.0, 10.0, 2.0},
    ParallaxCase{"farSouthSunFromTheEquator", 0.0, -60.0, 0.0, 10.0, 2.0},
    ParallaxCase{"nearTheLimbSunAslant", -70.0, 20.0, 120.0, 15.0, 3.0},
    ParallaxCase{"highSunAcrossTheTilt", 40.0, 0.0, 0.0, 40.0, 1.5}));

}  // namespace
}  // namespace moon
