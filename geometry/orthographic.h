// The orthographic projection: the Moon seen from infinitely far straight
// above `centre`, the overhead view of a region.
#pragma once

#include "disc.h"
#include "map_point.h"
#include "wkt_parameter.h"

#include <cmath>
#include <optional>
#include <vector>

namespace moon {

struct Orthographic {
    static constexpr const char* name = "orthographic";
    static constexpr const char* fitsCode = "SIN";  // with its centre at the native pole
    static constexpr bool cylindrical = false;
    // Its method and parameters as WKT names them, about a centre of
    // longitude lon0 and latitude lat0 in degrees, false easting and northing
    // apart.
    static constexpr const char* wktName = "Orthographic";
    static std::vector<WktParameter> wktParameters(double lon0, double lat0)
    {
        return {{"latitude_of_origin", lat0}, {"central_meridian", lon0}};
    }

    explicit Orthographic(SelenoPosition centre)
        : lon0(centre.lon), lat0(centre.lat), sinLat0(std::sin(centre.lat)), cosLat0(std::cos(centre.lat))
    {
    }

    // discProject about the centre: x = cos lat sin d, y = cos lat0 sin lat -
    // sin lat0 cos lat cos d with d = lon - lon0 (Snyder, eq. 20-3 and 20-4).
    // A position whose cos c = sin lat0 sin lat + cos lat0 cos lat cos d is
    // below 0 lies on the hemisphere turned away (eq. 5-3) and has no point.
    MapPoint forward(SelenoPosition p) const
    {
        if (nearSideDepth(std::cos(p.lat), std::sin(p.lat), std::cos(p.lon - lon0), cosLat0, sinLat0) < 0)
            return {noPoint, noPoint};
        const DiscPoint onDisc = discProject(p, {lon0, lat0});
        return {onDisc.x, onDisc.y};
    }

    // rho = |(x, y)| = sin c; lat = asin(cos c sin lat0 + y cos lat0),
    // lon = lon0 + atan2(x, cos lat0 cos c - y sin lat0) (Snyder, eq. 20-14,
    // 20-15 and 20-19 with sin c / rho = 1, which also holds the centre
    // itself): discUnproject of the view from above the centre. The limb
    // (rho = 1) shows nothing, as the plane beyond it does not, so that no
    // pixel of the map sticks out of its round outline.
    SelenoPosition inverse(MapPoint p) const
    {
        const std::optional<SelenoPosition> position = discUnproject({p.x, p.y}, {lon0, lat0}, sinLat0, cosLat0);
        return position ? *position : SelenoPosition{noPoint, noPoint};
    }

    double lon0, lat0, sinLat0, cosLat0;
};

}  // namespace moon
