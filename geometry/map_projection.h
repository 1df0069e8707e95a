// Where a map's pixels lie on the Moon: a projection, its centre and the scale
// in pixels per Moon radius turn each pixel into a selenographic position and
// back, and into the projected coordinate system a GIS reads.
//
// Each projection is a type of its own file (sinusoidal.h, ...) with its
// forward and inverse on the unit sphere and what the file formats call it:
//   name         its name in lower case, as moon-develop's --projection takes it;
//   fitsCode     its FITS WCS code;
//   wktName, wktParameters  its method and parameters in a coordinate
//                system's WKT, as GDAL and PROJ write them;
//   cylindrical  true when its parallels are straight rows about an origin of
//                latitude on the equator, as coordinate systems define the
//                sinusoidal and equirectangular projections, and its inverse
//                goes on beyond its domain, a half turn either side of the
//                central meridian and pole to pole.
// onProjection below is the one place that turns a Projection into its type.
#pragma once

#include "disc.h"
#include "equirectangular.h"
#include "map_point.h"
#include "orthographic.h"
#include "sinusoidal.h"
#include "stereographic.h"

#include <array>
#include <vector>
#include <type_traits>

namespace moon {

enum class Projection { sinusoidal, orthographic, equirectangular, stereographic };

inline constexpr Projection projections[] = {Projection::sinusoidal, Projection::orthographic,
                                             Projection::equirectangular, Projection::stereographic};

// Calls use(std::type_identity<P>{}) with P the type of `projection`, so that
// the caller picks code specialised for it once.
template <typename Use>
constexpr decltype(auto) onProjection(Projection projection, Use&& use)
{
    switch (projection) {
    case Projection::orthographic:
        return use(std::type_identity<Orthographic>{});
    case Projection::equirectangular:
        return use(std::type_identity<Equirectangular>{});
    case Projection::stereographic:
        return use(std::type_identity<Stereographic>{});
    case Projection::sinusoidal:
        break;
    }
    return use(std::type_identity<Sinusoidal>{});
}

// The projection's name in lower case, as moon-develop's --projection takes it.
constexpr const char* projectionName(Projection projection)
{
    return onProjection(projection, [](auto type) { return decltype(type)::type::name; });
}

// Whether the projection is cylindrical, as the file comment above says.
constexpr bool isCylindrical(Projection projection)
{
    return onProjection(projection, [](auto type) { return decltype(type)::type::cylindrical; });
}

// The Moon's mean radius, the sphere of the IAU 2015 lunar coordinate systems.
inline constexpr double moonRadiusMetres = 1737400.0;

// The map: (W + 1) x (H + 1) pixels (none across when W or H is below 0) on
// `projection` about `centre`, at `scale` map pixels per Moon radius; the
// centre falls on column W/2 and row H/2 (MapPlane).
struct MapLayout {
    Projection projection = Projection::sinusoidal;
    SelenoPosition centre;
    double scale = 0.0;  // map pixels per Moon radius, above 0
    int mapWidth = 0;    // W
    int mapHeight = 0;   // H

    int columns() const { return mapWidth < 0 ? 0 : mapWidth + 1; }
    int rows() const { return mapHeight < 0 ? 0 : mapHeight + 1; }
};

// Calls `use` with the layout's projection, set up for its centre.
template <typename Use>
decltype(auto) withProjection(const MapLayout& layout, Use&& use)
{
    return onProjection(layout.projection,
                        [&](auto type) { return use(typename decltype(type)::type(layout.centre)); });
}

// A position in the map's pixels, fractions allowed: column from the left,
// row from the top.
struct MapPixel {
    double column = 0.0;
    double row = 0.0;
};

// The projection's plane point of a layout's map pixel, and back: column j
// from the left and row i from the top lie at x = (j - W/2) / scale,
// y = (H/2 - i) / scale. W/2 and H/2 are multiples of a half, so j - W/2 and
// H/2 - i are exact. The layout's terms are taken once, as numbers that the
// map's pixels written along a row cannot be taken to change; x and y apart
// for the walks that take y once a row.
struct MapPlane {
    explicit MapPlane(const MapLayout& layout)
        : halfWidth(layout.mapWidth / 2.0), halfHeight(layout.mapHeight / 2.0), scale(layout.scale)
    {
    }

    double x(double column) const { return (column - halfWidth) / scale; }
    double y(double row) const { return (halfHeight - row) / scale; }
    MapPoint point(MapPixel pixel) const { return {x(pixel.column), y(pixel.row)}; }
    MapPixel pixel(MapPoint point) const { return {halfWidth + point.x * scale, halfHeight - point.y * scale}; }

    double halfWidth, halfHeight, scale;
};

// The position of a map pixel; both noPoint where the projection shows none.
SelenoPosition mapPosition(const MapLayout& layout, MapPixel pixel);

// The map pixel of a position; both noPoint where the projection has none.
MapPixel mapPixelOf(const MapLayout& layout, SelenoPosition position);

// The map's coordinate system as a GIS states it: the projection on the Moon's
// sphere, its parameters in degrees and metres, and GDAL's geotransform from
// pixel corners (column, row) to projected metres:
//   X = geoTransform[0] + column * geoTransform[1] + row * geoTransform[2],
//   Y = geoTransform[3] + column * geoTransform[4] + row * geoTransform[5].
// The sinusoidal and equirectangular maps have their origin of latitude at the
// centre; their coordinate systems keep the equator as origin and move it by a
// false northing of -centre latitude in metres instead, as those projections
// are defined with no latitude of origin.
struct MapCrs {
    Projection projection = Projection::sinusoidal;
    double centreLonDeg = 0.0;  // central meridian
    double centreLatDeg = 0.0;  // latitude of origin: 0 for sinusoidal and equirectangular
    double falseNorthing = 0.0; // metres
    std::array<double, 6> geoTransform{};
};

MapCrs mapCrs(const MapLayout& layout);

// The coordinate system's projection method and its parameters, false
// easting and northing apart, as WKT names them (the projection's wktName and
// wktParameters about the system's centre).
const char* wktName(Projection projection);
std::vector<WktParameter> wktParameters(const MapCrs& crs);

// The map's world coordinate system as the FITS standard writes it (WCS Paper
// II, Calabretta & Greisen 2002), on the body-fixed selenographic axes
// SELN/SELT in degrees: SFL (Sanson-Flamsteed, the sinusoidal), SIN with its
// centre at the native pole (the orthographic), CAR (plate carree), STG
// (stereographic). FITS counts pixels from 1 and rows from the bottom. The
// cylindrical maps keep the equator as their reference (CRVAL2 0, as those
// projections are not oblique) and carry the map centre's latitude in CRPIX2.
struct FitsWcs {
    const char* code;  // the projection's fitsCode
    double crpix1 = 0.0, crpix2 = 0.0;
    double crval1 = 0.0, crval2 = 0.0;  // degrees
    double cdelt = 0.0;                 // degrees per pixel on both axes
};

FitsWcs fitsWcs(const MapLayout& layout);

}  // namespace moon
