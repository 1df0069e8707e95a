// The lit limb's edge points, found on radial profiles across a circle near it.
#pragma once

#include "circle_fit.h"
#include "circle_ransac.h"
#include "disc_levels.h"
#include "grey_raster.h"
#include "raster.h"
#include "registered_photo.h"

#include <optional>
#include <vector>

namespace moon {

// Edge points and the blur of the step found at each.
struct LimbPoints {
    std::vector<EdgePoint> points;
    std::vector<double> blurs;
};

// The squeeze in surface columns and rows (rows downward), about their
// origin: the photo's surface of a point of the unsqueezed plane, on which
// the limb is a circle.
struct SurfaceSqueeze {
    Squeeze squeeze;  // its direction turned for rows downward
    explicit SurfaceSqueeze(const Squeeze& onPhoto) : squeeze{onPhoto.fraction, rowAngle(onPhoto.direction)} {}
    PhotoPosition toPhoto(double column, double row) const { return squeezed(squeeze, {column, row}); }
    PhotoPosition fromPhoto(double column, double row) const { return unsqueezed(squeeze, {column, row}); }
};

// Radial profiles across `circle` on the unsqueezed plane, one per pixel of
// circumference within `reach` radians of `sunRowAngle` (rows downward): the
// edge of a blurred step fitted about where the level falls fastest (a
// parabola through the steepest sample and its neighbours). Profiles that
// leave the frame, whose step is too small to be the lit limb, or that no
// step fits are skipped. The points are on the unsqueezed plane, in the
// profiles' order on any number of `threads`.
LimbPoints limbPoints(const GreyRaster& photo, const Circle& circle, const DiscLevels& levels, double sunRowAngle,
                      double reach, const SurfaceSqueeze& squeeze, int threads = 1);

// The points and blurs of both, in order of their angle about `centre`, so
// that points of one place on the limb, found twice, are neighbours (as the
// fit statistics take consecutive points to be).
LimbPoints inOrderRound(const LimbPoints& first, const LimbPoints& second, const Circle& centre);

// Near full Moon the limb away from the Sun dims over its last pixels: its
// step is a ramp a little softer than the seeing alone makes the lit limb's.
// The steps' blur fitted round the kept points as b0 + b1 cos + b2 sin of
// the angle is least toward the Sun; that direction (rows downward), when
// the blur changes round the limb by more than `spread` pixels from its
// softest side to its sharpest.
std::optional<double> sharpestDirection(const LimbPoints& found, const CircleFit& fit);

}  // namespace moon
