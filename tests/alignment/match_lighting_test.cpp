// How the Sun lights the surface the match compares: the Sun's direction in
// the disc's frame from a subsolar point and from the photo, and the slope
// gain that weighs each part of the disc against its relief.
#include "degree.h"
#include "match_lighting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace moon {
namespace {

struct GainCase {
    const char* name;
    SunInDisc sun;
    DiscPoint at;
    double gain;  // d(log shading)/d(slope), hand-computed from 2 mu0 / (mu0 + mu)
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class SlopeGain : public testing::TestWithParam<GainCase> {};

TEST_P(SlopeGain, isWhatASlopeTowardTheSunDoesToTheLogarithmOfTheLight)
{
    const GainCase& c = GetParam();
    const auto light = surfaceLight(Camera{}, c.at, c.sun);
    ASSERT_TRUE(light);
    EXPECT_NEAR(light->slopeGain, c.gain, 1e-9);
}

// At the disc centre (mu = 1, the surface's sunward direction across the line
// of sight) under a Sun at incidence i: a slope of theta raises mu0 by
// theta sin i and leaves mu, so gain = sin i / cos i - sin i / (cos i + 1).
INSTANTIATE_TEST_SUITE_P(
    Suns, SlopeGain,
    testing::Values(GainCase{"fullMoonHasNone", {0, 0, 1}, {0.3, -0.4}, 0.0},
                    GainCase{"highSunAtCentre", {std::sin(0.3), 0, std::cos(0.3)}, {0, 0}, std::tan(0.3) - std::sin(0.3) / (std::cos(0.3) + 1)},
                    GainCase{"lowSunAtCentre", {std::sin(1.4), 0, std::cos(1.4)}, {0, 0}, std::tan(1.4) - std::sin(1.4) / (std::cos(1.4) + 1)}));

TEST(SurfaceLight, offTheDiscIsNoneAndBeyondTheTerminatorUnlit)
{
    EXPECT_FALSE(surfaceLight(Camera{}, {0.8, 0.7}, {1, 0, 0}));
    const auto night = surfaceLight(Camera{}, {-0.5, 0}, {1, 0, 0});
    ASSERT_TRUE(night);
    EXPECT_LT(night->incidence, 0);
    // The sunward direction on the disc points toward the Sun's side.
    const auto lit = surfaceLight(Camera{}, {0.2, 0.1}, {1, 0, 0});
    ASSERT_TRUE(lit);
    EXPECT_GT(lit->sunward.x, 0.9);
}

TEST(SurfaceLight, shadingIsLommelSeeligersOnTheSmoothSphere)
{
    // At the disc centre (mu = 1) under a Sun at incidence i: 2 cos i / (cos i + 1).
    const auto centre = surfaceLight(Camera{}, {0, 0}, {std::sin(1.2), 0, std::cos(1.2)});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->shading, 2 * std::cos(1.2) / (std::cos(1.2) + 1), 1e-12);
    // At full Moon mu0 = mu everywhere, and the light is even.
    const auto full = surfaceLight(Camera{}, {0.6, -0.5}, {0, 0, 1});
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->shading, 1.0, 1e-12);
    // Beyond the terminator, none.
    EXPECT_EQ(surfaceLight(Camera{}, {-0.5, 0}, {1, 0, 0})->shading, 0.0);
}

struct PhotoSunCase {
    const char* name;
    double directionDeg, phaseDeg, rotationDeg;
    bool mirrored;
    SunInDisc expected;
};
void PrintTo(const PhotoSunCase& c, std::ostream* os) { *os << c.name; }

class SunFromPhoto : public testing::TestWithParam<PhotoSunCase> {};

TEST_P(SunFromPhoto, turnsThePhotosDirectionBackOntoTheDisc)
{
    const PhotoSunCase& c = GetParam();
    const SunInDisc sun = sunInDisc(c.directionDeg * radPerDeg, c.phaseDeg * radPerDeg,
                                    Registration{300, c.rotationDeg * radPerDeg, 0, 0, c.mirrored});
    EXPECT_NEAR(sun.x, c.expected.x, 1e-12);
    EXPECT_NEAR(sun.y, c.expected.y, 1e-12);
    EXPECT_NEAR(sun.z, c.expected.z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, SunFromPhoto,
    testing::Values(PhotoSunCase{"northUpQuarterEast", 0, 90, 0, false, {1, 0, 0}},
                    PhotoSunCase{"southUpQuarterEast", 180, 90, 180, false, {1, 0, 0}},
                    PhotoSunCase{"mirroredQuarterEast", 180, 90, 0, true, {1, 0, 0}},
                    PhotoSunCase{"turnedCrescentNorth", 120, 150, 30, false, {0, 0.5, -std::sqrt(3.0) / 2}}));

TEST(SunInDisc, fromTheSubsolarPointIsItsDirectionSeenFromTheViewCentre)
{
    const ViewCentre view{0.0, 0.0};
    const SunInDisc east = sunInDisc(SelenoPosition{90 * radPerDeg, 0.0}, view);
    EXPECT_NEAR(east.x, 1, 1e-12);
    EXPECT_NEAR(east.z, 0, 1e-12);
    const SunInDisc full = sunInDisc(SelenoPosition{0.0, 0.0}, view);
    EXPECT_NEAR(full.z, 1, 1e-12);
}

}  // namespace
}  // namespace moon
