// A position on a map projection's plane, before it is scaled into pixels.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace moon {

// Moon radii from the projection's centre: x toward east, y toward north at
// the centre.
struct MapPoint {
    double x = 0.0;
    double y = 0.0;
};

// Both coordinates of a point a projection does not have (the far side of an
// orthographic view, the plane beyond its circle): positions made of it reach
// no photo pixel and are drawn black.
inline constexpr double noPoint = std::numeric_limits<double>::quiet_NaN();

// How far east of the central meridian lon0 a longitude lies, within half a
// turn either way, as PROJ's adjlon keeps it before a forward projection: a
// place a turn or more away from lon0 is the same place, and goes where the
// map shows it about its centre. A difference already within half a turn
// (the antimeridian itself included, on the side it is given) stands as it is.
inline double eastOfMeridian(double lon, double lon0)
{
    const double east = lon - lon0;
    return std::fabs(east) <= std::numbers::pi + 1e-12 ? east : std::remainder(east, 2.0 * std::numbers::pi);
}

}  // namespace moon
