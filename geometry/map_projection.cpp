#include "map_projection.h"

#include "degree.h"

namespace moon {

SelenoPosition mapPosition(const MapLayout& layout, MapPixel pixel)
{
    const MapPoint point = MapPlane(layout).point(pixel);
    return withProjection(layout, [&](const auto& projection) { return projection.inverse(point); });
}

MapPixel mapPixelOf(const MapLayout& layout, SelenoPosition position)
{
    return MapPlane(layout).pixel(
        withProjection(layout, [&](const auto& projection) { return projection.forward(position); }));
}

MapCrs mapCrs(const MapLayout& layout)
{
    const bool cylindricalOrigin = isCylindrical(layout.projection);
    const double metresPerPixel = moonRadiusMetres / layout.scale;
    // Pixel centres lie on whole columns and rows, so the top left corner of the
    // raster is half a pixel beyond the first pixel's centre.
    const double left = -(layout.mapWidth / 2.0 + 0.5) * metresPerPixel;
    const double top = (layout.mapHeight / 2.0 + 0.5) * metresPerPixel;
    return {layout.projection,
            layout.centre.lon / radPerDeg,
            cylindricalOrigin ? 0.0 : layout.centre.lat / radPerDeg,
            cylindricalOrigin ? -layout.centre.lat * moonRadiusMetres : 0.0,
            {left, metresPerPixel, 0.0, top, 0.0, -metresPerPixel}};
}

const char* wktName(Projection projection)
{
    return onProjection(projection, [](auto type) { return decltype(type)::type::wktName; });
}

std::vector<WktParameter> wktParameters(const MapCrs& crs)
{
    return onProjection(crs.projection, [&](auto type) {
        return decltype(type)::type::wktParameters(crs.centreLonDeg, crs.centreLatDeg);
    });
}

FitsWcs fitsWcs(const MapLayout& layout)
{
    // Map row i from the top is FITS row H + 1 - i: the map centre's row H/2
    // is FITS row H/2 + 1, its column W/2 FITS column W/2 + 1.
    const double centreColumn = layout.mapWidth / 2.0 + 1.0;
    const double centreRow = layout.mapHeight / 2.0 + 1.0;
    const double cdelt = 1.0 / (layout.scale * radPerDeg);
    const double lonDeg = layout.centre.lon / radPerDeg;
    const char* code = onProjection(layout.projection, [](auto type) { return decltype(type)::type::fitsCode; });
    if (isCylindrical(layout.projection))
        return {code, centreColumn, centreRow - layout.centre.lat * layout.scale, lonDeg, 0.0, cdelt};
    return {code, centreColumn, centreRow, lonDeg, layout.centre.lat / radPerDeg, cdelt};
}

}  // namespace moon
