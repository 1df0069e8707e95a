// The height of what casts a shadow, from the shadow's length on the ground
// and the Sun's elevation where the shadow ends.
#pragma once

#include "registered_photo.h"

#include <optional>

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

// The direction toward the Sun on a registered photo at photo position `at`
// (radians counter-clockwise from photo x, y up): where the great circle
// toward the subsolar point leaves it, along which the shadows there fall.
// Empty off the disc or with the Sun in the zenith.
std::optional<double> sunwardOnPhoto(const RegisteredPhoto& photo, PhotoPosition at, SelenoPosition subsolar);

// A shadow measured on a registered photo, from the foot of what casts it
// to the shadow's end (the tip).
struct ShadowMeasure {
    SelenoPosition caster, tip;
    double length = 0.0;     // great circle from the caster to the tip, Moon radii
    double elevation = 0.0;  // the Sun's at the tip, radians
    double height = 0.0;     // shadowHeight(length, elevation), Moon radii
    // The height's standard error, Moon radii, for the errors given of both
    // ends along the Sun's direction: the tip's moves the length and the
    // elevation together (along the Sun's great circle their sum stays), the
    // caster's only the length.
    double heightError = 0.0;
};
// Empty when an end lies off the disc or the Sun is not above the tip's
// horizon; the height is infinite when no ray reaches that far above it.
std::optional<ShadowMeasure> measureShadow(const RegisteredPhoto& photo, PhotoPosition caster,
                                           PhotoPosition tip, double casterErrorPixels, double tipErrorPixels,
                                           SelenoPosition subsolar);

}  // namespace moon
