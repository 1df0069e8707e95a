// The stereographic projection about `centre`, true to scale there: conformal,
// so a crater keeps its round shape anywhere on it, the usual view of a pole.
#pragma once

#include "disc.h"
#include "map_point.h"
#include "wkt_parameter.h"

#include <cmath>
#include <vector>

namespace moon {

struct Stereographic {
    static constexpr const char* name = "stereographic";
    static constexpr const char* fitsCode = "STG";
    static constexpr bool cylindrical = false;
    // Its method and parameters as WKT names them, about a centre of
    // longitude lon0 and latitude lat0 in degrees, false easting and northing
    // apart.
    // True to scale at the centre.
    static constexpr const char* wktName = "Stereographic";
    static std::vector<WktParameter> wktParameters(double lon0, double lat0)
    {
        return {{"latitude_of_origin", lat0}, {"central_meridian", lon0}, {"scale_factor", 1.0}};
    }

    explicit Stereographic(SelenoPosition centre)
        : lon0(centre.lon), lat0(centre.lat), sinLat0(std::sin(centre.lat)), cosLat0(std::cos(centre.lat))
    {
    }

    // k = 2 / (1 + sin lat0 sin lat + cos lat0 cos lat cos d), x = k cos lat sin d,
    // y = k (cos lat0 sin lat - sin lat0 cos lat cos d) with d = lon - lon0
    // (Snyder, eq. 21-2 to 21-4, k0 = 1). The point opposite the centre goes
    // to infinity and has none.
    MapPoint forward(SelenoPosition p) const
    {
        const double d = p.lon - lon0;
        const double cosLat = std::cos(p.lat);
        const double sinLat = std::sin(p.lat);
        const double denominator = 1.0 + sinLat0 * sinLat + cosLat0 * cosLat * std::cos(d);
        if (!(denominator > 0.0))
            return {noPoint, noPoint};
        const double k = 2.0 / denominator;
        return {k * cosLat * std::sin(d), k * (cosLat0 * sinLat - sinLat0 * cosLat * std::cos(d))};
    }

    // rho = |(x, y)|, c = 2 atan(rho / 2); then as the orthographic's inverse
    // (Snyder, eq. 21-14, 21-15, 20-14, 20-15).
    SelenoPosition inverse(MapPoint p) const
    {
        const double rho = std::hypot(p.x, p.y);
        if (rho == 0.0)
            return {lon0, lat0};
        const double c = 2.0 * std::atan(rho / 2.0);
        const double sinC = std::sin(c);
        const double cosC = std::cos(c);
        return {lon0 + std::atan2(p.x * sinC, rho * cosLat0 * cosC - p.y * sinLat0 * sinC),
                std::asin(cosC * sinLat0 + p.y * sinC * cosLat0 / rho)};
    }

    double lon0, lat0, sinLat0, cosLat0;
};

}  // namespace moon
