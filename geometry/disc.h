// The apparent disc: the Moon as a unit sphere seen from so far away that its
// image is a parallel projection onto the plane of the sky.
#pragma once

#include <cmath>
#include <optional>

namespace moon {

// A selenographic position in radians; latitude positive toward north.
struct SelenoPosition {
    double lon = 0.0;
    double lat = 0.0;
};

// The selenographic position at the centre of the apparent disc (L0, B0).
using ViewCentre = SelenoPosition;

// A position on the apparent disc in Moon radii, origin at the disc centre:
// x toward increasing longitude, y toward north, as seen at the view centre.
struct DiscPoint {
    double x = 0.0;
    double y = 0.0;
};

// Turns the sphere so that `view` faces the observer and keeps the two
// coordinates across the line of sight. No visibility test: a far-side point
// lands where the near-side point mirrored through the sky plane lands.
DiscPoint discProject(SelenoPosition position, ViewCentre view);

// The third coordinate of discProject's turn, toward the observer: positive on
// the near side, the hemisphere the photograph shows. With d = lon - L0:
//   cos lat cos B0 cos d + sin lat sin B0.
// The unfolding's rows pass their sines and cosines, worked out once.
inline double nearSideDepth(double cosLat, double sinLat, double cosD, double cosB0, double sinB0)
{
    return cosLat * cosB0 * cosD + sinLat * sinB0;
}
double nearSideDepth(SelenoPosition position, ViewCentre view);

// The inverse of discProject on the near side: the position whose projection is
// `point`; empty off the disc (a distance of 1 or more from its centre: the
// limb itself, seen edge on, is where the disc ends).
std::optional<SelenoPosition> discUnproject(DiscPoint point, ViewCentre view);
// The same with the sine and cosine of the view's latitude B0 worked out
// beforehand, as the orthographic map's inverse has them.
inline std::optional<SelenoPosition> discUnproject(DiscPoint point, ViewCentre view, double sinB0, double cosB0)
{
    const double rr = point.x * point.x + point.y * point.y;
    if (!(rr < 1.0))
        return std::nullopt;
    // z toward the observer; the turn about (L0, B0) undone. Rounding may take
    // the sine of the latitude a hair beyond 1.
    const double z = std::sqrt(1.0 - rr);
    const double lat = std::asin(std::fmin(1.0, std::fmax(-1.0, point.y * cosB0 + z * sinB0)));
    const double lon = view.lon + std::atan2(point.x, z * cosB0 - point.y * sinB0);
    return SelenoPosition{lon, lat};
}

}  // namespace moon
