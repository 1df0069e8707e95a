// Sinusoidal unfolding: re-projects the photographed hemisphere into an
// equal-area map, north up, at the photograph's own scale.
#pragma once

#include "disc.h"
#include "raster.h"
#include "registration.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace moon {

struct UnfoldParams {
    std::int16_t mapWidth = 0;   // W: the map has W + 1 columns
    std::int16_t mapHeight = 0;  // H: the map has H + 1 rows
    double mapCentreLon = 0.0;   // radians
    double mapCentreLat = 0.0;   // radians
};

// The result view's outer size, W + 3 by H + 3 with its 1-pixel frame, and the
// map raster inside it (W + 1 by H + 1, none when W or H is below 0).
struct MapViewSize {
    std::int16_t outerWidth = 0;
    std::int16_t outerHeight = 0;
    int rasterWidth() const { return outerWidth > 2 ? outerWidth - 2 : 0; }
    int rasterHeight() const { return outerHeight > 2 ? outerHeight - 2 : 0; }
};

enum class MapSizeFailure {
    tooLarge,  // W + 3 or H + 3 leaves the 16-bit range
    negative,  // W or H below -3: a view of negative size
};

struct MapViewSizeResult {
    std::optional<MapViewSize> size;
    MapSizeFailure failure = MapSizeFailure::tooLarge;  // when empty
};

MapViewSizeResult mapViewSize(std::int16_t mapWidth, std::int16_t mapHeight);

// The selenographic position of map pixel (column, row), row 0 at the top:
//   lat = mapCentreLat + (H/2 - row) / scale,
//   lon = mapCentreLon + ((column - W/2) / scale) / cos(lat).
// Sinusoidal about the meridian mapCentreLon with its origin of latitude moved
// to mapCentreLat; rows beyond a pole are not clamped, the map continues across.
SelenoPosition mapPixelPosition(const UnfoldParams& params, double scale, int column, int row);

// Called after each map row is drawn, with its row number, so that a view can
// repaint just that row.
using RowDone = std::function<void(int row)>;

// Fills `map` (at least rasterWidth x rasterHeight of mapViewSize) row by row
// from the top. Each pixel takes the colour of `cleanCopy` at the photo position
// of its selenographic position, nearest pixel, black outside the photograph.
// `flipHeight` turns upward photo y into surface rows: row = flipHeight - y.
void unfold(const Registration& registration, ViewCentre view, const UnfoldParams& params,
            std::int16_t flipHeight, const ConstRaster& cleanCopy, const Raster& map,
            const RowDone& rowDone = {});

// What a map pixel whose position faces away from the observer shows: the
// near-side pixel in front of it, as the disc projection lands it (mirror), or
// black (mask). Its depth toward the observer,
// cos(lat) cos(B0) cos(lon - L0) + sin(lat) sin(B0), is below 0.
enum class FarSide { mirror, mask };

// How a photo position becomes a colour: the nearest pixel, or bilinear
// between the four pixels around it (readBilinear).
enum class Resample { nearest, bilinear };

// Parallels and meridians every `step` radians, longitudes taken modulo a full
// turn. A pixel is on a line when floor(value / step) changes between it and its
// lower neighbour (latitude) or its right neighbour (longitude), so lines are
// one pixel wide.
struct MapGrid {
    double step = 0.0;
    std::uint32_t colour = 0xFFFFFF00u;
};

struct UnfoldOptions {
    FarSide farSide = FarSide::mirror;
    Resample resample = Resample::nearest;
    std::optional<MapGrid> grid;
};

// Called with the number of rows finished so far, never decreasing, from one
// thread at a time; the last call reports every row.
using RowsFinished = std::function<void(int rows)>;

// unfold on `threads` threads, each taking bands of rows in turn. With the
// default options every pixel equals unfold's; the result does not depend on
// the number of threads.
void unfoldInBands(const Registration& registration, ViewCentre view, const UnfoldParams& params,
                   std::int16_t flipHeight, const ConstRaster& cleanCopy, const Raster& map,
                   const UnfoldOptions& options, int threads, const RowsFinished& rowsFinished = {});

}  // namespace moon
