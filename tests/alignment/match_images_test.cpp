// The percentile of magnitudes found from the counts of their bits' digits:
// the value percentile finds by reordering them, on any number of threads.
// And the band-pass the match compares images through, taken over a mask:
// a step at the mask's edge (the limb's fall to the sky, the terminator's to
// the night) leaks into the band inside without the mask and not with it,
// and the detail well inside is the same either way.
#include "match_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace moon {
namespace {

struct MagnitudesCase {
    const char* name;
    std::vector<float> values;
};
void PrintTo(const MagnitudesCase& c, std::ostream* os) { *os << c.name; }

// Residuals' magnitudes as a fit has them: many, spread over decades, with
// ties and zeros among them.
std::vector<float> residualMagnitudes()
{
    std::mt19937 random(7);
    std::normal_distribution<float> residual(0.0f, 0.02f);
    std::vector<float> values(300001);
    for (float& v : values)
        v = std::fabs(residual(random));
    for (std::size_t i = 0; i < values.size(); i += 97)
        values[i] = 0.0f;
    for (std::size_t i = 1; i < values.size(); i += 89)
        values[i] = values[0 + i / 2];
    return values;
}

class PercentileOfMagnitudes : public testing::TestWithParam<MagnitudesCase> {};

TEST_P(PercentileOfMagnitudes, isTheValuePercentileFindsOnAnyNumberOfThreads)
{
    const std::vector<float>& values = GetParam().values;
    for (const double q : {0.0, 0.01, 0.5, 0.95, 1.0})
        for (const int threads : {1, 4})
            EXPECT_EQ(percentileOfMagnitudes(values, q, threads), percentile(values, q))
                << "q " << q << ", " << threads << " threads";
}

constexpr float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, PercentileOfMagnitudes,
    testing::Values(MagnitudesCase{"residuals", residualMagnitudes()}, MagnitudesCase{"one", {0.25f}},
                    MagnitudesCase{"allEqual", std::vector<float>(1000, 3.5f)},
                    MagnitudesCase{"zerosSubnormalsAndInfinity",
                                   {0.0f, 1e-45f, infinity, 2.0f, 0.0f, 1e-38f, 7.0f, infinity}},
                    MagnitudesCase{"negativeHandedToPercentile", {3.0f, -1.0f, 2.0f, 0.5f}},
                    MagnitudesCase{"negativeZeroHandedToPercentile", {3.0f, -0.0f, 2.0f, 1.0f}}));

// A NaN leaves the order to percentile, which is given it as it is.
TEST(PercentileOfMagnitudes, handsNaNToPercentile)
{
    const std::vector<float> values{1.0f, std::nanf(""), 2.0f};
    const double ours = percentileOfMagnitudes(values, 0.5), theirs = percentile(values, 0.5);
    EXPECT_TRUE(ours == theirs || (std::isnan(ours) && std::isnan(theirs)));
}

constexpr int size = 96;
constexpr int edge = 60;  // columns from here on are sky

// An even disc level left of `edge` with a bright spot at (spotColumn, 48),
// sky to the right; the mask is the disc's part.
struct Scene {
    GreyLevels image{size, size}, mask{size, size};
    explicit Scene(int spotColumn)
    {
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c) {
                const bool disc = c < edge;
                const double spot = std::exp(-((c - spotColumn) * (c - spotColumn) + (r - 48) * (r - 48)) / 4.0);
                image.at(c, r) = disc ? static_cast<float>(1000 * (1 + 0.5 * spot)) : 2.0f;
                mask.at(c, r) = disc ? 1.0f : 0.0f;
            }
    }
};

TEST(MaskedBandPass, leavesNoStepAtTheMasksEdge)
{
    const Scene scene(20);
    const GreyLevels open = bandPassed(scene.image, 30), masked = bandPassed(scene.image, 30, scene.mask);
    // Just inside the edge, an even level: the open band rises by the step's
    // share the coarse Gaussian reaches, the masked one stays flat.
    for (int c = edge - 6; c < edge; ++c) {
        EXPECT_GT(open.at(c, 10), 0.05) << "column " << c;
        EXPECT_NEAR(masked.at(c, 10), 0.0, 1e-4) << "column " << c;
    }
}

TEST(MaskedBandPass, keepsTheDetailWellInside)
{
    const Scene scene(20);
    const GreyLevels open = bandPassed(scene.image, 30), masked = bandPassed(scene.image, 30, scene.mask);
    EXPECT_GT(masked.at(20, 48), 0.1);
    EXPECT_NEAR(masked.at(20, 48), open.at(20, 48), 1e-4);
}

TEST(MaskedBandPass, keepsADetailByTheEdgeAsItIsInside)
{
    // The spot's band beside the edge, with the mask, as the same spot's far inside.
    const GreyLevels inside = bandPassed(Scene(20).image, 30, Scene(20).mask);
    const GreyLevels byEdge = bandPassed(Scene(edge - 5).image, 30, Scene(edge - 5).mask);
    EXPECT_NEAR(byEdge.at(edge - 5, 48), inside.at(20, 48), 0.02);
}

}  // namespace
}  // namespace moon
