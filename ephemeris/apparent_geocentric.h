// The Moon's apparent geocentric place: the position of Meeus ch. 47 with the
// nutation in longitude added, and the same direction in equatorial
// coordinates of the true equator and equinox of the date (ch. 13).
#pragma once

#include "moon_position.h"
#include "nutation.h"

namespace moon {

struct ApparentPlace {
    SphericalPosition ecliptic;    // apparent lambda, beta, distance
    SphericalPosition equatorial;  // apparent alpha, delta, distance
};

ApparentPlace apparentGeocentricMoon(double jde, const Nutation& nutation);

}  // namespace moon
