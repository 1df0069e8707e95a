#include "unfold.h"

#include "numbers.h"

#include <cmath>

namespace moon {

MapViewSizeResult mapViewSize(std::int16_t mapWidth, std::int16_t mapHeight)
{
    const auto outerWidth = add16(mapWidth, 3);
    const auto outerHeight = add16(mapHeight, 3);
    if (!outerWidth || !outerHeight)
        return {std::nullopt, MapSizeFailure::tooLarge};
    if (*outerWidth < 0 || *outerHeight < 0)
        return {std::nullopt, MapSizeFailure::negative};
    return {MapViewSize{*outerWidth, *outerHeight}, {}};
}

SelenoPosition mapPixelPosition(const UnfoldParams& params, double scale, int column, int row)
{
    const double lat = params.mapCentreLat + (params.mapHeight / 2.0 - row) / scale;
    const double lon = params.mapCentreLon + ((column - params.mapWidth / 2.0) / scale) / std::cos(lat);
    return {lon, lat};
}

void unfold(const Registration& registration, ViewCentre view, const UnfoldParams& params,
            std::int16_t flipHeight, const ConstRaster& cleanCopy, const Raster& map,
            const RowDone& rowDone)
{
    const double scale = registration.scale;
    const double halfWidth = params.mapWidth / 2.0;
    const double halfHeight = params.mapHeight / 2.0;

    // Constant over the call: the view's latitude and the rotation. The terms
    // below keep the association of discProject and discToPhoto, so every pixel
    // is bit-identical to those two functions applied one after the other.
    const double sinB0 = std::sin(view.lat);
    const double cosB0 = std::cos(view.lat);
    const double cosR = std::cos(registration.rotation);
    const double sinR = std::sin(registration.rotation);
    const double centreX = registration.centreX;
    const double centreY = registration.centreY;

    for (int i = 0; i <= params.mapHeight; ++i) {
        // The row's latitude; H/2 - i is a multiple of a half and exact.
        const double lat = params.mapCentreLat + (halfHeight - i) / scale;
        const double cosLat = std::cos(lat);
        const double northTerm = std::sin(lat) * cosB0;
        std::uint32_t* out = map.pixels + i * map.stride;

        for (int j = 0; j <= params.mapWidth; ++j) {
            const double lon = params.mapCentreLon + ((j - halfWidth) / scale) / cosLat;
            const double d = lon - view.lon;
            const double x = std::sin(d) * cosLat;
            const double y = northTerm - std::cos(d) * cosLat * sinB0;
            const double photoX = centreX + scale * (x * cosR - y * sinR);
            const double photoY = centreY + scale * (x * sinR + y * cosR);
            const std::int64_t colour = readPixel(cleanCopy, static_cast<float>(photoX),
                                                  static_cast<float>(flipHeight - photoY));
            out[j] = colour < 0 ? blackPixel : static_cast<std::uint32_t>(colour);
        }
        if (rowDone)
            rowDone(i);
    }
}

}  // namespace moon
