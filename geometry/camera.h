// The camera: how the Moon's sphere lands on the plane of the photograph. A
// camera a finite distance away sees the sphere in perspective, its limb
// where a cone from the camera touches it; without a distance the view is the
// parallel projection of disc.h. The atmosphere's differential refraction
// squeezes the picture along the vertical, a fraction along one direction of
// the photo.
#pragma once

#include "disc.h"

#include <cmath>
#include <optional>

namespace moon {

// The picture shortened by `fraction` along `direction` (radians
// counter-clockwise from photo x, y up), about the disc centre; across it
// nothing changes.
struct Squeeze {
    double fraction = 0.0;
    double direction = 0.0;
};

struct Camera {
    // Moon radii from the Moon's centre to the camera; none: so far that the
    // projection is parallel.
    std::optional<double> distance;
    Squeeze squeeze;

    // No distance and no squeeze: the parallel model discProject and
    // discToPhoto compute.
    bool isParallel() const { return !distance && squeeze.fraction == 0.0; }
};

// The Moon's mean radius (IAU) in km, and its mean distance from the Earth,
// 384 400 km, in Moon radii.
inline constexpr double moonRadiusKm = 1737.4;
inline constexpr double meanMoonDistance = 384400.0 / moonRadiusKm;

// Why a camera cannot be.
enum class CameraProblem {
    insideMoon,     // a distance of one Moon radius or less (or not a number)
    squeezeTooLarge,  // a squeeze fraction not in 0 .. 0.5
};
std::optional<CameraProblem> cameraProblem(const Camera& camera);

// A point of the sphere turned as discProject turns it: x, y across the line
// of sight (Moon radii, x toward increasing longitude, y north), z toward the
// observer (nearSideDepth).
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
ViewPoint viewPoint(SelenoPosition position, ViewCentre view);
// Its inverse: the selenographic position of a point of the unit sphere.
SelenoPosition selenoPosition(ViewPoint point, ViewCentre view);

// The perspective's terms, computed once for a distance D: the camera at
// z = D looks at the disc centre. A point is drawn where the ray to the
// camera crosses the plane tangent to the sphere at the disc centre (z = 1),
//   (x, y) (D - 1) / (D - z) = (x, y) / (a - z g),  g = 1 / (D - 1), a = 1 + g,
// so that one Moon radius at the disc centre spans the registration's scale,
// as it does in the parallel view, which is g = 0 and a = 1.
struct Perspective {
    double g = 0.0;       // 1 / (D - 1)
    double a = 1.0;       // 1 + g
    double limbZ = 0.0;   // 1 / D: the cone touches the sphere at z = 1 / D
    explicit Perspective(const Camera& camera)
        : g(camera.distance ? 1.0 / (*camera.distance - 1.0) : 0.0), a(1.0 + g),
          limbZ(camera.distance ? 1.0 / *camera.distance : 0.0)
    {
    }
    // The plane's point of a view point.
    DiscPoint onPlane(double x, double y, double z) const
    {
        const double k = 1.0 / (a - z * g);
        return {k * x, k * y};
    }
};

// The plane's point of a selenographic position (in the parallel view the
// disc point of discProject).
DiscPoint planePoint(const Camera& camera, SelenoPosition position, ViewCentre view);

// The radius of the limb on the plane, in Moon radii at the disc centre's
// scale: sqrt((D - 1) / (D + 1)), 1 in the parallel view.
double limbRadius(const Camera& camera);

// How far a view point's z stands above the limb's, z - 1 / D: positive on the
// part of the sphere the camera sees.
double aboveLimb(const Camera& camera, double z);

// The point of the sphere the camera sees through the plane's point `point`:
// where the ray from the camera first meets the sphere. Empty off the disc
// (at or beyond the limb).
std::optional<ViewPoint> rayOnSphere(const Camera& camera, DiscPoint point);

}  // namespace moon
