// The height of what casts a shadow, from the shadow's length on the ground
// and the Sun's elevation where the shadow ends.
#pragma once

#include "disc.h"

namespace moon {

// The Sun's elevation above the horizon at `at`, in radians (negative below
// it), when the Sun stands in the zenith of `subsolar`: the complement of the
// angle between the two.
double sunElevation(SelenoPosition at, SelenoPosition subsolar);

// The height above the ground, in Moon radii, of the point whose shadow ends
// `angle` radians of great circle away on the sphere, the Sun `elevation`
// radians above the horizon at the shadow's end. In the plane of the Moon's
// centre O, the shadow's end B and the point P above its foot, the Sun's ray
// meets B at 90 degrees + elevation to OB, so by the law of sines
//   |OP| = cos(elevation) / cos(elevation + angle),  height = |OP| - 1,
// about angle tan(elevation) for a short shadow. Infinite when the ray never
// rises above a point that far (elevation + angle of 90 degrees or more).
double shadowHeight(double angle, double elevation);

}  // namespace moon
