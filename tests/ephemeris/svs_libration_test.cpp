// Against the hourly geocentric table "Moon Phase and Libration, 2020" of the
// NASA Scientific Visualization Studio (computed from the JPL ephemeris DE421).
//
// Their libration in longitude is our L0 with the same sign: it is the
// selenographic east longitude of the sub-Earth point, positive when the Moon
// turns its eastern (Mare Crisium) side towards us. Both rows agree in sign
// and to 0.001 degree; a mirrored convention would be off by twice 0.8 and 1.6
// degrees. Their latitudes stand 0.02 degree below ours on both dates, the
// size of the difference between the Moon's principal-axis frame of the JPL
// ephemeris and the mean-Earth frame of Meeus's formulas.
//
// Their axis angle is measured from the celestial north of J2000.0, ours
// (what a photograph of the night shows) from the true north of the date: the
// two differ by the precession of the pole over twenty years, up to 0.11
// degree for 2020. The test turns their angle into ours with the position
// angle, at the Moon, of the J2000 pole; the J2000 pole lies at right
// ascension 180 deg + z, declination 90 deg - theta of the date (Meeus eq.
// 21.4 with delta0 = 90 deg; z and theta from eq. 21.2).
#include "apparent_geocentric.h"
#include "apparent_moon.h"
#include "delta_t.h"
#include "julian_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace moon {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct SvsRow {
    UtcTime time;
    double librationLonDeg;
    double librationLatDeg;
    double axisAngleJ2000Deg;
};

// Position angle, from the north of the date, of the J2000 north at the Moon.
double j2000NorthAngleDeg(const UtcTime& time)
{
    const double jde = julianDay(time.year, time.month, time.day + (time.hour + time.minute / 60.0) / 24.0)
                       + deltaTSeconds(time.year, time.month) / 86400.0;
    const SphericalPosition moon = apparentGeocentricMoon(jde, nutation(jde)).equatorial;
    const double t = centuriesSinceJ2000(jde);
    const double z = (2306.2181 * t + 1.09468 * t * t) / 3600.0;
    const double theta = (2004.3109 * t - 0.42665 * t * t) / 3600.0;
    const double poleRa = 180.0 + z;
    const double poleDec = 90.0 - theta;
    const double dRa = (poleRa - moon.lonDeg) * kDeg;
    const double dec = moon.latDeg * kDeg;
    return std::atan2(std::cos(poleDec * kDeg) * std::sin(dRa),
                      std::sin(poleDec * kDeg) * std::cos(dec) - std::cos(poleDec * kDeg) * std::sin(dec) * std::cos(dRa))
           / kDeg;
}

void PrintTo(const SvsRow& row, std::ostream* os) { *os << row.time.year << '-' << row.time.month << '-' << row.time.day; }

class SvsLibrationTest : public testing::TestWithParam<SvsRow> {};

TEST_P(SvsLibrationTest, WithinFiveHundredthsOfADegree)
{
    const SvsRow& row = GetParam();
    const ApparentMoonResult r = apparentMoon(row.time, std::nullopt);
    ASSERT_TRUE(r.moon);
    EXPECT_NEAR(r.moon->viewLonDeg, row.librationLonDeg, 0.05);
    EXPECT_NEAR(r.moon->viewLatDeg, row.librationLatDeg, 0.05);
    EXPECT_NEAR(r.moon->axisPositionAngleDeg - j2000NorthAngleDeg(row.time), row.axisAngleJ2000Deg, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Svs2020, SvsLibrationTest,
                         testing::Values(SvsRow{UtcTime{2020, 1, 1, 0, 0, 0.0}, 0.773, 6.360, 336.353},
                                         SvsRow{UtcTime{2020, 7, 1, 0, 0, 0.0}, 1.647, -4.710, 15.732}));

}  // namespace
}  // namespace moon
