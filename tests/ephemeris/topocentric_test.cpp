// The librations seen from a site rather than from the centre of the Earth.
//
// The view centre is the selenographic point that faces the observer. Moving
// the observer away from the line Earth - Moon by the angle q as seen from the
// Moon moves that point by q on the Moon's surface, towards the observer's
// side. An observer whose Moon rises (hour angle -90 deg) stands west of the
// geocentre as the sky goes, so the Moon looks shifted to the east on the sky
// and he sees around its western limb in the sky, which is the selenographic
// east (Mare Crisium side): L0 grows. Where the Moon sets, L0 shrinks. An
// observer north of the line sees more of the north: B0 grows.
#include "apparent_geocentric.h"
#include "apparent_moon_at.h"
#include "delta_t.h"
#include "julian_day.h"
#include "sidereal_time.h"
#include "topocentric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace moon {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kEarthRadiusKm = 6378.14;

// 2026 December 20, 2h UT.
const double kJdUt = julianDay(2026, 12, 20.0 + 2.0 / 24.0);
const double kJde = kJdUt + deltaTSeconds(2026, 12) / 86400.0;

struct SiteCase {
    const char* name;
    double hourAngleDeg;  // of the Moon, at the site
    double latDeg;
    double heightM;
    int lonShiftSign;  // expected sign of the change of L0 (0: not asserted)
    int latShiftSign;  // expected sign of the change of B0 (0: not asserted)
};

void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }

SphericalPosition geocentricMoon() { return apparentGeocentricMoon(kJde, nutation(kJde)).equatorial; }

double greatCircleDeg(double lon1, double lat1, double lon2, double lat2)
{
    const double c = std::sin(lat1 * kDeg) * std::sin(lat2 * kDeg)
                     + std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * std::cos((lon2 - lon1) * kDeg);
    return std::acos(std::min(1.0, c)) / kDeg;
}

class TopocentricTest : public testing::TestWithParam<SiteCase> {};

TEST_P(TopocentricTest, ViewCentreMovesByTheParallaxTowardsTheObserver)
{
    const SiteCase& c = GetParam();
    const SphericalPosition moon = geocentricMoon();
    const double sidereal = apparentSiderealTimeDeg(kJdUt, nutation(kJde));
    // East longitude that puts the Moon at the wanted hour angle: H = theta0 + lon - alpha.
    const ObserverSite site{c.hourAngleDeg + moon.lonDeg - sidereal, c.latDeg, c.heightM};

    // The angle q at the Moon between the geocentre and the observer, and the
    // observer's distance, from the triangle geocentre - observer - Moon.
    const GeocentricSite g = geocentricSite(site);
    const double r = kEarthRadiusKm * std::hypot(g.rhoSinPhi, g.rhoCosPhi);
    const double cosGamma = (g.rhoCosPhi * std::cos(moon.latDeg * kDeg) * std::cos(c.hourAngleDeg * kDeg)
                             + g.rhoSinPhi * std::sin(moon.latDeg * kDeg))
                            * kEarthRadiusKm / r;
    const double gamma = std::acos(cosGamma);
    const double q = std::atan2(r * std::sin(gamma), moon.distanceKm - r * cosGamma) / kDeg;
    const double distance = std::sqrt(moon.distanceKm * moon.distanceKm + r * r - 2.0 * moon.distanceKm * r * cosGamma);

    const ApparentMoon geo = apparentMoonAt(kJde, kJdUt, std::nullopt);
    const ApparentMoon topo = apparentMoonAt(kJde, kJdUt, site);
    EXPECT_NEAR(greatCircleDeg(geo.viewLonDeg, geo.viewLatDeg, topo.viewLonDeg, topo.viewLatDeg), q, 0.002);
    EXPECT_NEAR(topo.distanceKm, distance, 0.01);
    const double dl = topo.viewLonDeg - geo.viewLonDeg;
    const double db = topo.viewLatDeg - geo.viewLatDeg;
    // The main component of the shift carries at least half of it.
    if (c.lonShiftSign != 0) {
        EXPECT_GT(c.lonShiftSign * dl, 0.5 * q) << "dl " << dl << " q " << q;
    }
    if (c.latShiftSign != 0) {
        EXPECT_GT(c.latShiftSign * db, 0.5 * q) << "db " << db << " q " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, TopocentricTest,
                         testing::Values(SiteCase{"rising at the equator", -90.0, 0.0, 0.0, +1, 0},
                                         SiteCase{"setting at the equator", 90.0, 0.0, 0.0, -1, 0},
                                         SiteCase{"meridian, north", 0.0, 60.0, 0.0, 0, +1},
                                         SiteCase{"meridian, south", 0.0, -60.0, 0.0, 0, -1},
                                         SiteCase{"mountain, north-east", -60.0, 45.0, 3000.0, 0, 0}));

// The same instant from two sites on opposite sides of the Earth, one seeing
// the Moon rise, the other set: their view centres lie about two horizontal
// parallaxes apart in longitude, the rising one to the east.
TEST(TopocentricOppositeSites, DifferByTwiceTheParallax)
{
    const SphericalPosition moon = geocentricMoon();
    const double sidereal = apparentSiderealTimeDeg(kJdUt, nutation(kJde));
    const double risingLon = -90.0 + moon.lonDeg - sidereal;
    const ApparentMoon rising = apparentMoonAt(kJde, kJdUt, ObserverSite{risingLon, 0.0, 0.0});
    const ApparentMoon setting = apparentMoonAt(kJde, kJdUt, ObserverSite{risingLon + 180.0, 0.0, 0.0});
    const double parallax = std::asin(kEarthRadiusKm / moon.distanceKm) / kDeg;
    EXPECT_GT(rising.viewLonDeg - setting.viewLonDeg, 1.6 * parallax);
    EXPECT_NEAR(greatCircleDeg(rising.viewLonDeg, rising.viewLatDeg, setting.viewLonDeg, setting.viewLatDeg),
                2.0 * parallax, 0.01);
}

}  // namespace
}  // namespace moon

namespace moon {
namespace {

// The zenith's direction at the Moon: on the meridian straight up from the
// celestial pole's side (q = 0 for a site north of the Moon), east of north
// when the Moon has passed the meridian (hour angle > 0), and everywhere
// cos h sin q = cos phi sin H, the sine rule of the pole - zenith - Moon
// triangle (the topocentric hour angle is within the parallax, a degree, of
// the geocentric one taken here).
TEST(ParallacticAngle, pointsTheZenithAsThePoleZenithMoonTriangleDoes)
{
    const SphericalPosition moon = geocentricMoon();
    const double sidereal = apparentSiderealTimeDeg(kJdUt, nutation(kJde));
    for (const double hourAngle : {-75.0, -30.0, 0.0, 20.0, 60.0}) {
        for (const double lat : {52.0, 35.0}) {
            const ObserverSite site{hourAngle + moon.lonDeg - sidereal, lat, 0.0};
            const ApparentMoon topo = apparentMoonAt(kJde, kJdUt, site);
            const double q = topo.parallacticAngleDeg;
            if (hourAngle == 0.0)
                EXPECT_NEAR(q, 0.0, 2.0);
            else
                EXPECT_EQ(q > 0, hourAngle > 0) << hourAngle << ", " << lat;
            EXPECT_NEAR(std::cos(topo.altitudeDeg * kDeg) * std::sin(q * kDeg),
                        std::cos(lat * kDeg) * std::sin(hourAngle * kDeg), 0.02)
                << hourAngle << ", " << lat;
        }
    }
    EXPECT_TRUE(std::isnan(apparentMoonAt(kJde, kJdUt, std::nullopt).parallacticAngleDeg));
}

}  // namespace
}  // namespace moon
