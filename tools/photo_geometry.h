// The geometry of a synthetic telescope photograph: picture size, the view
// centre, the registration from disc to photo coordinates (x right, y up),
// mirrored for a star diagonal's picture, and what a camera on the Earth adds
// to it: the perspective of a camera at a finite distance and the squeeze of
// differential refraction.
//
// The renderer takes the camera's numbers (geometry/camera.h) but works out
// where a point of the sphere lands with vector maths of its own (the sphere
// turned into the observer's frame, then a ray to the camera), not with the
// camera model the fits use, so that a fit measured on its photographs is
// measured against an independent account of the camera.
#pragma once

#include "camera.h"
#include "disc.h"
#include "raster.h"
#include "registration.h"

#include <cstdint>
#include <optional>

namespace moon {

// The squeeze that the standard atmosphere gives at an apparent altitude (radians,
// above 0): the rate at which Bennett's refraction
//   R = cot(h + 7.31 / (h + 4.4)) arcminutes (h in degrees)
// falls with the altitude, which is how much more the disc's lower limb is
// lifted than its upper one per unit of height.
double bennettSqueeze(double altitude);

struct PhotoGeometry {
    int width = 0;
    int height = 0;
    ViewCentre view;
    // scale = photo pixels per Moon radius at the disc centre: with a
    // distance, of a length across the line of sight at the point nearest the
    // camera.
    Registration disc;
    // The camera's distance from the Moon's centre in Moon radii (more than 1;
    // none: seen from infinitely far, a parallel projection) and the squeeze,
    // pulling photo positions toward the disc centre along its direction by
    // its fraction of their distance along it.
    Camera camera = {};

    // Heights up to 32767 pixels, as the renderer takes them.
    std::int16_t flipHeight() const { return *flipHeightFor(height); }
};

// Where the point `height` Moon radii above a selenographic position (below
// it, negative) lands on the photograph: relief stands out from the disc
// centre by its height times the sine of the emission. Positions beyond the
// limb land where the ray through them meets the photo (they are not seen).
PhotoPosition photoPosition(const PhotoGeometry& geometry, SelenoPosition position, double height = 0.0);

// The position the camera sees at a photo position: the nearer point where the
// ray meets the sphere; empty off the disc.
std::optional<SelenoPosition> selenoPositionAt(const PhotoGeometry& geometry, PhotoPosition photo);

// How far a photo position lies outside the limb, in pixels at the disc
// centre's scale (negative inside): what tells the renderer
// which pixels straddle the limb.
double beyondLimb(const PhotoGeometry& geometry, PhotoPosition photo);

// The unit vector from a surface point toward the camera (the observer's
// direction itself without a distance), in the selenographic frame: x toward
// lon 0 lat 0, y toward lon 90, z north.
struct SpaceVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
SpaceVector toCamera(const PhotoGeometry& geometry, SelenoPosition position);

// The unit vector of a selenographic position.
SpaceVector spaceVector(SelenoPosition position);

// The line of sight through a photo position, in the selenographic frame
// (Moon radii): from the camera, or seen from infinitely far from a point two
// radii toward the observer on the parallel ray, along the unit vector
// `direction` away from the observer.
struct SightLine {
    SpaceVector from, direction;
};
SightLine sightLine(const PhotoGeometry& geometry, PhotoPosition photo);

}  // namespace moon
