#include "sun_position.h"

#include "angles.h"
#include "julian_day.h"

namespace moon {

SphericalPosition sunApparent(double jde)
{
    const double t = centuriesSinceJ2000(jde);
    const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);         // eq. 25.2
    const double m = 357.52911 + t * (35999.05029 - t * 0.0001537);          // eq. 25.3
    const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);     // eq. 25.4
    const double c = (1.914602 - t * (0.004817 + t * 0.000014)) * sinDeg(m)  // equation of the centre
                     + (0.019993 - t * 0.000101) * sinDeg(2.0 * m) + 0.000289 * sinDeg(3.0 * m);
    const double trueLongitude = l0 + c;
    const double trueAnomaly = m + c;
    const double radiusAu = 1.000001018 * (1.0 - e * e) / (1.0 + e * cosDeg(trueAnomaly));  // eq. 25.5
    // Nutation and aberration in one, from the node of the Moon's orbit.
    const double omega = 125.04 - 1934.136 * t;
    const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * sinDeg(omega);
    constexpr double kmPerAu = 149597870.7;
    return {normalizedDeg(apparentLongitude), 0.0, radiusAu * kmPerAu};
}

}  // namespace moon
