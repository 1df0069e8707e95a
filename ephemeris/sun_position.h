// The Sun's apparent geocentric position at low accuracy (Meeus ch. 25,
// about 0.01 degree), for the Julian Ephemeris Day `jde` (TT).
#pragma once

#include "moon_position.h"

namespace moon {

// Apparent ecliptic longitude (true equinox of date, aberration included),
// latitude 0, distance in km.
SphericalPosition sunApparent(double jde);

}  // namespace moon
