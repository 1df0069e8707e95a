// The atmosphere's refraction of a body seen near the horizon, and how much it
// squeezes the body's picture along the vertical.
#pragma once

namespace moon {

// Refraction in arc minutes for a body at true (airless) altitude `altitudeDeg`,
// standard atmosphere (1010 hPa, 10 degrees C): Saemundsson's formula (Sky and
// Telescope 72, 70, 1986; Meeus, Astronomical Algorithms, eq. 16.4)
//   R = 1.02 / tan(h + 10.3 / (h + 5.11)),
// the inverse of Bennett's formula for the apparent altitude, which it agrees
// with to a tenth of an arc minute.
double refractionArcmin(double altitudeDeg);

// The fraction by which refraction shortens a small body's vertical extent
// at true altitude `altitudeDeg`: -dR/dh, the lower limb lifted more than the
// upper. 0.0011 at 30 degrees, 0.0024 at 20.
double refractionSqueeze(double altitudeDeg);

}  // namespace moon
