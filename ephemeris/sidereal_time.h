// Sidereal time at Greenwich (Meeus ch. 12), in degrees 0..360.
#pragma once

#include "nutation.h"

namespace moon {

// Mean sidereal time for the Julian day `jdUt` counted in UT (eq. 12.4).
double meanSiderealTimeDeg(double jdUt);

// Apparent sidereal time: the mean one plus the equation of the equinoxes,
// Delta psi cos(epsilon).
double apparentSiderealTimeDeg(double jdUt, const Nutation& nutation);

}  // namespace moon
