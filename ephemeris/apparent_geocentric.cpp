#include "apparent_geocentric.h"

#include "angles.h"
#include "ecliptic_equatorial.h"

namespace moon {

ApparentPlace apparentGeocentricMoon(double jde, const Nutation& nutation)
{
    SphericalPosition ecliptic = moonGeocentric(jde);
    ecliptic.lonDeg = normalizedDeg(ecliptic.lonDeg + nutation.longitudeDeg);
    return {ecliptic, eclipticToEquatorial(ecliptic, nutation.trueObliquityDeg())};
}

}  // namespace moon
