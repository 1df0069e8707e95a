// Phase angle and illuminated fraction of the Moon (Meeus ch. 48).
#pragma once

#include "moon_position.h"

namespace moon {

// The angle Sun - Moon - observer in degrees (0..180), for the Moon's and the
// Sun's positions seen by the observer, both in the same coordinates
// (ecliptic or equatorial), distances in km.
double phaseAngleDeg(const SphericalPosition& moon, const SphericalPosition& sun);

// The fraction of the disc that is lit: k = (1 + cos i) / 2 (eq. 48.1).
double illuminatedFraction(double phaseAngleDeg);

}  // namespace moon
