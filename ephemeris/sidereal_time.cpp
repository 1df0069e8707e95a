#include "sidereal_time.h"

#include "angles.h"
#include "julian_day.h"

namespace moon {

double meanSiderealTimeDeg(double jdUt)
{
    const double t = centuriesSinceJ2000(jdUt);
    return normalizedDeg(280.46061837 + 360.98564736629 * (jdUt - 2451545.0) + t * t * (0.000387933 - t / 38710000.0));
}

double apparentSiderealTimeDeg(double jdUt, const Nutation& nutation)
{
    return normalizedDeg(meanSiderealTimeDeg(jdUt) + nutation.longitudeDeg * cosDeg(nutation.trueObliquityDeg()));
}

}  // namespace moon
