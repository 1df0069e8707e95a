// Against NASA's Scientific Visualization Studio hourly table "Moon Phase and
// Libration, 2020", computed from JPL's DE421 ephemeris: the rows of
// data/mooninfo_2020_sample.txt, taken at the libration extremes of every
// month.
//
// Their sub-Earth longitude and latitude are our geocentric L0 and B0, in the
// same mean-Earth/polar-axis frame. Their axis angle is measured from the
// celestial north of J2000.0, ours (what a photograph of the night shows) from
// the true north of the date: the two differ by the precession of the pole
// over twenty years, up to 0.11 degree for 2020, which j2000NorthAngleDeg
// gives.
//
// The table prints its angles to 0.001 degree, so each tolerance is the
// accuracy asked for plus half of that last digit.
#include "svs_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace moon {

void PrintTo(const SvsRow& row, std::ostream* os) { *os << row.label; }

namespace {

constexpr double kTableRounding = 0.0005;
constexpr double kViewCentreTolerance = 0.005 + kTableRounding;
constexpr double kAxisTolerance = 0.01 + kTableRounding;

std::vector<SvsRow> svsRows() { return readSvsTable(MOON_SVS_TABLE); }

TEST(SvsTable, ReadsEverySampledRow)
{
    EXPECT_EQ(svsRows().size(), 56u);
}

class SvsLibrationTest : public testing::TestWithParam<SvsRow> {};

TEST_P(SvsLibrationTest, GeocentricViewCentreWithinFiveThousandthsOfADegreeAxisWithinAHundredth)
{
    const SvsRow& row = GetParam();
    const ApparentMoonResult r = apparentMoon(row.time, std::nullopt);
    ASSERT_TRUE(r.moon);
    EXPECT_NEAR(r.moon->viewLonDeg, row.subEarthLonDeg, kViewCentreTolerance);
    EXPECT_NEAR(r.moon->viewLatDeg, row.subEarthLatDeg, kViewCentreTolerance);
    const double axisJ2000 = r.moon->axisPositionAngleDeg - j2000NorthAngleDeg(row.time);
    EXPECT_NEAR(std::remainder(axisJ2000 - row.axisAngleJ2000Deg, 360.0), 0.0, kAxisTolerance);
}

INSTANTIATE_TEST_SUITE_P(Svs2020, SvsLibrationTest, testing::ValuesIn(svsRows()));

}  // namespace
}  // namespace moon
