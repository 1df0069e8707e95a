#include "ecliptic_equatorial.h"

#include "angles.h"

namespace moon {

// Both directions are one rotation about the equinox line, by +epsilon or
// -epsilon: eqs. 13.3 and 13.4 one way, 13.1 and 13.2 the other.
namespace {

SphericalPosition rotated(const SphericalPosition& p, double angleDeg)
{
    const double sinE = sinDeg(angleDeg);
    const double cosE = cosDeg(angleDeg);
    const double sinLon = sinDeg(p.lonDeg);
    const double cosLon = cosDeg(p.lonDeg);
    const double sinLat = sinDeg(p.latDeg);
    const double cosLat = cosDeg(p.latDeg);
    const double lon = atan2Deg(sinLon * cosLat * cosE - sinLat * sinE, cosLon * cosLat);
    const double lat = asinDeg(sinLat * cosE + cosLat * sinE * sinLon);
    return {normalizedDeg(lon), lat, p.distanceKm};
}

}  // namespace

SphericalPosition eclipticToEquatorial(const SphericalPosition& ecliptic, double obliquityDeg)
{
    return rotated(ecliptic, obliquityDeg);
}

SphericalPosition equatorialToEcliptic(const SphericalPosition& equatorial, double obliquityDeg)
{
    return rotated(equatorial, -obliquityDeg);
}

}  // namespace moon
