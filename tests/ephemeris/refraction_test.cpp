#include "refraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace moon {
namespace {

// Refraction against published values: the horizontal refraction of 34.5'
// belongs to the apparent horizon, the true altitude -0.575 degrees (Meeus,
// ch. 16), about one arc minute at 45 degrees, none at the zenith.
struct RefractionCase {
    double altitudeDeg;
    double arcmin;
    double tolerance;
};
const RefractionCase published[] = {
    {-0.575, 34.5, 0.3},
    {45.0, 1.0, 0.05},
    {90.0, 0.0, 0.01},
};

TEST(Refraction, matchesPublishedValuesAtAFewAltitudes)
{
    for (const RefractionCase& c : published)
        EXPECT_NEAR(refractionArcmin(c.altitudeDeg), c.arcmin, c.tolerance) << c.altitudeDeg << " degrees";
}

// Saemundsson's formula inverts Bennett's, R = 1 / tan(h0 + 7.31 / (h0 + 4.4))
// for the apparent altitude h0, to 0.1' at every altitude (Meeus, ch. 16).
TEST(Refraction, agreesWithBennettsFormulaForTheApparentAltitude)
{
    constexpr double degree = 3.14159265358979323846 / 180;
    for (double h0 = 0.0; h0 <= 89.0; h0 += 1.0) {
        const double bennett = 1.0 / std::tan((h0 + 7.31 / (h0 + 4.4)) * degree);
        EXPECT_NEAR(refractionArcmin(h0 - bennett / 60), bennett, 0.1) << h0 << " degrees";
    }
}

TEST(Refraction, squeezeIsTheSlopeOfTheRefraction)
{
    for (const double h : {5.0, 10.0, 20.0, 30.0, 45.0, 70.0}) {
        const double step = 1e-3;
        const double slope = (refractionArcmin(h + step) - refractionArcmin(h - step)) / (2 * step) / 60;
        EXPECT_NEAR(refractionSqueeze(h), -slope, 1e-8) << h << " degrees";
    }
    // The disc of 0.5 degrees shortened by 3.4 px of 3000 at 30 degrees, 7.2
    // at 20.
    EXPECT_NEAR(refractionSqueeze(30), 0.00115, 0.00005);
    EXPECT_NEAR(refractionSqueeze(20), 0.0024, 0.0001);
}

}  // namespace
}  // namespace moon
