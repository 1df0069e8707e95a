// From ecliptic to equatorial coordinates and back (Meeus ch. 13), for the
// obliquity `obliquityDeg`; the distance is carried along.
#pragma once

#include "moon_position.h"

namespace moon {

SphericalPosition eclipticToEquatorial(const SphericalPosition& ecliptic, double obliquityDeg);
SphericalPosition equatorialToEcliptic(const SphericalPosition& equatorial, double obliquityDeg);

}  // namespace moon
