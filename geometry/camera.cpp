#include "camera.h"

#include <cmath>

namespace moon {

std::optional<CameraProblem> cameraProblem(const Camera& camera)
{
    if (camera.distance && !(*camera.distance > 1.0))
        return CameraProblem::insideMoon;
    if (!(camera.squeeze.fraction >= 0.0 && camera.squeeze.fraction < 0.5) || !std::isfinite(camera.squeeze.direction))
        return CameraProblem::squeezeTooLarge;
    return std::nullopt;
}

ViewPoint viewPoint(SelenoPosition position, ViewCentre view)
{
    const DiscPoint d = discProject(position, view);
    return {d.x, d.y, nearSideDepth(position, view)};
}

SelenoPosition selenoPosition(ViewPoint p, ViewCentre view)
{
    // discProject's turn about (L0, B0) undone, as discUnproject does; rounding
    // may take the sine of the latitude a hair beyond 1.
    const double sinB0 = std::sin(view.lat), cosB0 = std::cos(view.lat);
    const double lat = std::asin(std::fmin(1.0, std::fmax(-1.0, p.y * cosB0 + p.z * sinB0)));
    return {view.lon + std::atan2(p.x, p.z * cosB0 - p.y * sinB0), lat};
}

DiscPoint planePoint(const Camera& camera, SelenoPosition position, ViewCentre view)
{
    if (!camera.distance)
        return discProject(position, view);
    const ViewPoint p = viewPoint(position, view);
    return Perspective(camera).onPlane(p.x, p.y, p.z);
}

double limbRadius(const Camera& camera)
{
    // The cone's tangent circle: radius sqrt(1 - 1/D^2) at z = 1/D, drawn
    // smaller by (D - 1) / (D - 1/D).
    return camera.distance ? std::sqrt((*camera.distance - 1.0) / (*camera.distance + 1.0)) : 1.0;
}

double aboveLimb(const Camera& camera, double z)
{
    return z - Perspective(camera).limbZ;
}

std::optional<ViewPoint> rayOnSphere(const Camera& camera, DiscPoint point)
{
    if (!camera.distance) {
        const double rr = point.x * point.x + point.y * point.y;
        if (!(rr < 1.0))
            return std::nullopt;
        return ViewPoint{point.x, point.y, std::sqrt(1.0 - rr)};
    }
    // The ray from (0, 0, D) through (u, v, 1): (t u, t v, D - t w) with
    // w = D - 1 meets the unit sphere where
    //   t^2 (r^2 + w^2) - 2 t D w + D^2 - 1 = 0,  r^2 = u^2 + v^2,
    // whose discriminant over 4 is w^2 - r^2 (D^2 - 1) = w (w - r^2 (D + 1)):
    // the ray misses the sphere beyond r^2 = (D - 1) / (D + 1), the limb. The
    // nearer root as (D^2 - 1) / (D w + sqrt(...)), which does not cancel.
    const double D = *camera.distance;
    const double w = D - 1.0;
    const double rr = point.x * point.x + point.y * point.y;
    const double discriminant = w * (w - rr * (D + 1.0));
    if (!(discriminant > 0.0))
        return std::nullopt;
    const double t = (D * D - 1.0) / (D * w + std::sqrt(discriminant));
    return ViewPoint{t * point.x, t * point.y, D - t * w};
}

}  // namespace moon
