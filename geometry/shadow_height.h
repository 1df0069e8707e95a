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

// A shadow measured on a registered photo, from what casts it to the
// shadow's end (the tip). The tip is taken on the sphere where its photo
// position meets it. What casts the shadow stands on the Sun's ray through
// the tip, at the point of the ray the camera sees at the caster's photo
// position (the nearest to it, for a position beside the ray's image): a
// point that high is seen off the point of the sphere behind it by its
// height times the tangent of the emission, which, read as the caster's
// place, lengthens or shortens the shadow by about tan(emission)
// tan(elevation) of its length along the view's tilt. So the height and the
// shadow's length are solved together under the registration's camera.
struct ShadowMeasure {
    SelenoPosition caster;  // the foot of what casts the shadow
    SelenoPosition tip;
    double length = 0.0;     // great circle from the caster's foot to the tip, Moon radii
    double elevation = 0.0;  // the Sun's at the tip, radians
    // shadowHeight(length, elevation), Moon radii: the height of what casts
    // the shadow above the tip's ground; negative when the caster's position
    // lies away from the Sun, below its ray.
    double height = 0.0;
    // The height's standard error, Moon radii, for the errors given of both
    // ends along the Sun's direction, each end moved by its error and the
    // shadow solved again.
    double heightError = 0.0;
    // Moon radii from the caster's foot to where its photo position meets
    // the sphere along the Sun's great circle, positive away from the tip:
    // how much the sphere's place alone would add to the length.
    double parallax = 0.0;
    // What a tip off the mean sphere (a crater's floor) does, which the photo
    // cannot tell: the height moves by this share of the tip's own height,
    // 1 - cos(emission at the caster) / cos(emission at the tip).
    double tipHeightShare = 0.0;
};
// Empty when an end lies off the disc, the Sun is not above the tip's
// horizon or its ray runs along the line of sight; the height is infinite
// when no ray reaches that far above the tip.
std::optional<ShadowMeasure> measureShadow(const RegisteredPhoto& photo, PhotoPosition caster,
                                           PhotoPosition tip, double casterErrorPixels, double tipErrorPixels,
                                           SelenoPosition subsolar);

}  // namespace moon
