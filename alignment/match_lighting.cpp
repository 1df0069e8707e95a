#include "match_lighting.h"

#include <algorithm>
#include <cmath>

namespace moon {

SunInDisc sunInDisc(SelenoPosition subsolar, ViewCentre view)
{
    const ViewPoint p = viewPoint(subsolar, view);
    return {p.x, p.y, p.z};
}

SunInDisc sunInDisc(double directionOnPhoto, double phaseAngle, const Registration& registration)
{
    // The photo's direction turned back by the rotation, then mirrored as the
    // registration mirrors disc x.
    const double onDisc = directionOnPhoto - registration.rotation;
    const double across = std::sin(phaseAngle);
    const double x = across * std::cos(onDisc), y = across * std::sin(onDisc);
    return {registration.mirrored ? -x : x, y, std::cos(phaseAngle)};
}

std::optional<SurfaceLight> surfaceLight(const Camera& camera, DiscPoint at, SunInDisc sun)
{
    const std::optional<ViewPoint> n = rayOnSphere(camera, at);
    if (!n)
        return std::nullopt;
    SurfaceLight light;
    light.incidence = n->x * sun.x + n->y * sun.y + n->z * sun.z;
    if (!(light.incidence > 0))
        return light;
    const double mu0 = light.incidence, mu = std::max(0.0, n->z);
    light.shading = 2 * mu0 / (mu0 + mu);
    const double sinIncidence = std::sqrt(std::max(0.0, 1 - mu0 * mu0));
    if (!(sinIncidence > 1e-9))
        return light;
    // The Sun's direction less its vertical part, along the surface. A slope
    // of theta toward it raises mu0 by theta sin i and mu by theta t_z, the
    // observer's share of that direction.
    const double tx = (sun.x - mu0 * n->x) / sinIncidence, ty = (sun.y - mu0 * n->y) / sinIncidence;
    const double tz = (sun.z - mu0 * n->z) / sinIncidence;
    light.slopeGain = sinIncidence / mu0 - (sinIncidence + tz) / (mu0 + mu);
    light.sunward = {tx, ty};
    return light;
}

}  // namespace moon
