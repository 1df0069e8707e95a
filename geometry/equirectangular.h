// The equirectangular (simple cylindrical, plate carrée) projection: longitude
// and latitude as plain x and y, true to scale along the meridians and the
// equator.
#pragma once

#include "disc.h"
#include "map_point.h"
#include "wkt_parameter.h"

#include <vector>

namespace moon {

struct Equirectangular {
    static constexpr const char* name = "equirectangular";
    static constexpr const char* fitsCode = "CAR";  // plate carree
    static constexpr bool cylindrical = true;
    // Its method and parameters as WKT names them, about a centre of
    // longitude lon0 and latitude lat0 in degrees, false easting and northing
    // apart.
    // Its standard parallel is the equator.
    static constexpr const char* wktName = "Equirectangular";
    static std::vector<WktParameter> wktParameters(double lon0, double)
    {
        return {{"standard_parallel_1", 0.0}, {"central_meridian", lon0}};
    }

    explicit Equirectangular(SelenoPosition centre) : centre(centre) {}

    // x = lon - lon0, y = lat - lat0 (Snyder, eq. 12-1 and 12-2 with the
    // standard parallel on the equator), lon - lon0 within half a turn.
    MapPoint forward(SelenoPosition p) const { return {eastOfMeridian(p.lon, centre.lon), p.lat - centre.lat}; }
    SelenoPosition inverse(MapPoint p) const { return {centre.lon + p.x, centre.lat + p.y}; }

    SelenoPosition centre;
};

}  // namespace moon
