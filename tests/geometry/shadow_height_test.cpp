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

// A shadow measured between two photo positions: the great circle between
// the places they show, the Sun's elevation at its end, and the height's
// error for the errors of its ends along the Sun's direction.
TEST(MeasureShadow, isTheHeightOfTheShadowBetweenThePlacesThePositionsShow)
{
    const RegisteredPhoto photo{{950.0, 0.0, 999.5, 999.5, false}, {0.0, 0.0}, 1999, {}};
    const SelenoPosition subsolar{85 * deg, 0.0};  // the Sun 5 degrees high at the disc centre, in the east
    const PhotoPosition caster{1009.5, 999.5}, tip{999.5, 999.5};
    const std::optional<ShadowMeasure> m = measureShadow(photo, caster, tip, 0.0, 0.0, subsolar);
    ASSERT_TRUE(m);
    // Ten pixels from the disc centre on the sphere seen in parallel: the angle whose sine is 10 / 950.
    EXPECT_NEAR(m->length, std::asin(10.0 / 950.0), 1e-12);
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

}  // namespace
}  // namespace moon
