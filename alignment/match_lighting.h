// How the Sun lights the surface the match compares. Near the terminator the
// relief's slopes, not the albedo, make most of what a photograph shows: a
// slope facing the low Sun is bright and one turned away dark, so each
// crater's rim and walls seem moved toward the Sun, and the more so the lower
// the Sun stands. The match weighs each part of the disc by how little the
// relief can move it there.
#pragma once

#include "camera.h"
#include "disc.h"
#include "registration.h"

#include <optional>

namespace moon {

// The Sun's direction from the Moon's centre as a unit vector in the disc's
// frame: x and y along the disc (x toward increasing longitude at the view
// centre, y north; the handedness not applied), z toward the observer.
struct SunInDisc {
    double x = 0.0;
    double y = 0.0;
    double z = 1.0;
};

// From the subsolar point, as the photograph's time gives it.
SunInDisc sunInDisc(SelenoPosition subsolar, ViewCentre view);

// From the Sun's direction on the photo (radians counter-clockwise from photo
// x, y up) and the phase angle (Sun - Moon - observer), as the lit limb and
// the terminator show them, under the registration that turns the disc onto
// the photo.
SunInDisc sunInDisc(double directionOnPhoto, double phaseAngle, const Registration& registration);

// How the Sun lights one point of the visible surface.
struct SurfaceLight {
    double incidence = 0.0;  // cosine of the Sun's angle from the vertical; 0 or less: night
    // The smooth sphere's Lommel-Seeliger light, 2 mu0 / (mu0 + mu) with mu0
    // the incidence and mu the emission's cosine; 0 at night.
    double shading = 0.0;
    // d(log shading) / d(slope toward the Sun) for Lommel-Seeliger's
    // 2 mu0 / (mu0 + mu): what a slope of one radian does to the logarithm
    // of the light. None at full Moon, where mu0 and mu change alike; small
    // under a high Sun and without bound at the terminator.
    double slopeGain = 0.0;
    // The direction toward the Sun along the surface, as it lies on the disc
    // (a unit vector of the surface seen foreshortened): where a slope's
    // light moves the features it lights.
    DiscPoint sunward;
};

// At the point of the sphere the camera sees through the plane's point `at`;
// empty off the disc.
std::optional<SurfaceLight> surfaceLight(const Camera& camera, DiscPoint at, SunInDisc sun);

}  // namespace moon
