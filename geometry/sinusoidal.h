// The sinusoidal (equal-area) projection about the meridian `centre.lon`, its
// origin of latitude moved to `centre.lat`: the map the window develops.
#pragma once

#include "disc.h"
#include "map_point.h"
#include "wkt_parameter.h"

#include <cmath>
#include <vector>

namespace moon {

struct Sinusoidal {
    static constexpr const char* name = "sinusoidal";
    static constexpr const char* fitsCode = "SFL";  // Sanson-Flamsteed
    static constexpr bool cylindrical = true;
    // Its method and parameters as WKT names them, about a centre of
    // longitude lon0 and latitude lat0 in degrees, false easting and northing
    // apart.
    static constexpr const char* wktName = "Sinusoidal";
    static std::vector<WktParameter> wktParameters(double lon0, double) { return {{"longitude_of_center", lon0}}; }

    explicit Sinusoidal(SelenoPosition centre) : centre(centre) {}

    // x = (lon - lon0) cos lat, y = lat - lat0 (Snyder, Map Projections: A
    // Working Manual, eq. 30-1 and 30-2, with the parallels moved by lat0),
    // lon - lon0 within half a turn.
    MapPoint forward(SelenoPosition p) const
    {
        return {eastOfMeridian(p.lon, centre.lon) * std::cos(p.lat), p.lat - centre.lat};
    }

    // lat = lat0 + y, lon = lon0 + x / cos lat. Beyond a pole the map goes on
    // across it: cos lat < 0 there turns the longitudes round.
    SelenoPosition inverse(MapPoint p) const
    {
        const double lat = latitudeAt(p.y);
        return {longitudeAt(p.x, std::cos(lat)), lat};
    }

    // The inverse in its two steps: the latitude of a row of the plane, then
    // the longitude of a point on it, given the cosine of that latitude.
    double latitudeAt(double y) const { return centre.lat + y; }
    double longitudeAt(double x, double cosLat) const { return centre.lon + x / cosLat; }

    SelenoPosition centre;
};

}  // namespace moon
