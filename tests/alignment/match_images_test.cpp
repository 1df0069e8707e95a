// The percentile of magnitudes found from the counts of their bits' digits:
// the value percentile finds by reordering them, on any number of threads.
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

}  // namespace
}  // namespace moon
