#include "phase.h"

#include "angles.h"

#include <algorithm>
#include <cmath>

namespace moon {

double phaseAngleDeg(const SphericalPosition& moon, const SphericalPosition& sun)
{
    // Geocentric elongation psi of the Moon from the Sun (eq. 48.2), then the
    // phase angle from the triangle observer - Moon - Sun (eq. 48.3).
    const double cosPsi = sinDeg(sun.latDeg) * sinDeg(moon.latDeg)
                          + cosDeg(sun.latDeg) * cosDeg(moon.latDeg) * cosDeg(sun.lonDeg - moon.lonDeg);
    const double sinPsi = std::sqrt(std::max(0.0, 1.0 - cosPsi * cosPsi));
    return atan2Deg(sun.distanceKm * sinPsi, moon.distanceKm - sun.distanceKm * cosPsi);
}

double illuminatedFraction(double phaseAngleDeg)
{
    return (1.0 + cosDeg(phaseAngleDeg)) / 2.0;
}

}  // namespace moon
