/*
 * Checks fitCircle on synthetic edge points scattered about a known circle. Each case sets the
 * arc, the noise and the share of stray points; the test builds the points, fits them, then
 * compares centre, radius and the number of points kept. A separate test expects no fit from
 * degenerate input.
 */
#include "circle_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>

namespace moon {
namespace {

struct CircleCase {
    const char* name;
    double arcDeg;        // the arc the edge points cover
    double noise;         // radial scatter, pixels
    double strayShare;    // share of extra points on a concentric ellipse, as a terminator lies
    double tolerance;     // on centre and radius, pixels
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class FitCircle : public testing::TestWithParam<CircleCase> {};

TEST_P(FitCircle, findsTheCircleOfTheEdge)
{
    const CircleCase& c = GetParam();
    const double cx = 512.3, cy = 488.9, r = 431.7;
    std::mt19937 random(5);
    // A normal distribution needs a positive deviation, so noiseless cases pass 1.0 and never draw
    // from it.
    std::normal_distribution<double> noise(0.0, c.noise > 0 ? c.noise : 1.0);
    std::vector<EdgePoint> points;
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        const double a = (c.arcDeg * i / count - c.arcDeg / 2) * std::numbers::pi / 180;
        const double radius = r + (c.noise > 0 ? noise(random) : 0.0);
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    const int strays = static_cast<int>(c.strayShare * count);
    for (int i = 0; i < strays; ++i) {
        // From 90 to 270 degrees, opposite the half arc: the ellipse meets the circle at both ends
        // and runs 0.4 r inside it midway.
        const double a = (0.5 + double(i) / strays) * std::numbers::pi;
        points.push_back({cx + 0.6 * r * std::cos(a), cy + r * std::sin(a)});
    }
    const auto fit = fitCircle(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->centreX, cx, c.tolerance);
    EXPECT_NEAR(fit->centreY, cy, c.tolerance);
    EXPECT_NEAR(fit->radius, r, c.tolerance);
    EXPECT_GE(fit->keptCount, count * 9 / 10);
    // With 600 strays, at most 2060 points may be kept: a few near the ellipse's ends lie almost
    // on the circle.
    EXPECT_LE(fit->keptCount, count + strays / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FitCircle,
    testing::Values(CircleCase{"exactWhole", 360, 0, 0, 1e-6}, CircleCase{"exactArcOf30Degrees", 30, 0, 0, 1e-6},
                    CircleCase{"noisyWhole", 360, 0.3, 0, 0.03}, CircleCase{"noisyHalf", 180, 0.3, 0, 0.05},
                    CircleCase{"noisyArcOf40Degrees", 40, 0.3, 0, 0.6},
                    CircleCase{"halfWithATerminator", 180, 0.3, 0.3, 0.1}));

TEST(FitCircle, hasNoneForTooFewPointsOrAStraightLine)
{
    EXPECT_FALSE(fitCircle(std::vector<EdgePoint>{{0, 0}, {1, 1}}));
    // Enough points, but all on one line.
    EXPECT_FALSE(fitCircle(std::vector<EdgePoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

}  // namespace
}  // namespace moon
