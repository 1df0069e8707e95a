#include "shadow_height.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

}  // namespace
}  // namespace moon
