// Unfolding: re-projects the photographed hemisphere into a map, north up, at
// the photograph's own scale: the sinusoidal (equal-area) map of the window, or
// another projection of map_projection.h.
#pragma once

#include "disc.h"
#include "map_projection.h"
#include "parallel_rows.h"
#include "pixels.h"
#include "raster.h"
#include "registered_photo.h"
#include "registration.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace moon {

// The map: W + 1 columns by H + 1 rows (none when W or H is below 0), centred
// on (mapCentreLon, mapCentreLat) at the photograph's scale.
struct UnfoldParams {
    std::int16_t mapWidth = 0;   // W
    std::int16_t mapHeight = 0;  // H
    double mapCentreLon = 0.0;   // radians
    double mapCentreLat = 0.0;   // radians

    int columns() const { return mapWidth < 0 ? 0 : mapWidth + 1; }
    int rows() const { return mapHeight < 0 ? 0 : mapHeight + 1; }
};

// The latitude of map row `row`, row 0 at the top, and the longitude of column
// `column` on a row of latitude lat (passed as cos lat):
//   lat = mapCentreLat + (H/2 - row) / scale,
//   lon = mapCentreLon + ((column - W/2) / scale) / cos(lat).
// Sinusoidal about the meridian mapCentreLon with its origin of latitude moved
// to mapCentreLat; rows beyond a pole are not clamped, the map continues across.
// H/2 - row is a multiple of a half and exact.
inline double mapRowLat(const UnfoldParams& params, double scale, int row)
{
    return params.mapCentreLat + (params.mapHeight / 2.0 - row) / scale;
}
inline double mapColumnLon(const UnfoldParams& params, double scale, int column, double cosLat)
{
    return params.mapCentreLon + ((column - params.mapWidth / 2.0) / scale) / cosLat;
}

// The selenographic position of map pixel (column, row).
SelenoPosition mapPixelPosition(const UnfoldParams& params, double scale, int column, int row);

// What a map pixel whose position faces away from the observer (nearSideDepth
// below 0) shows: the near-side pixel in front of it, as the disc projection
// lands it (mirror), or black (mask). With mask, a pixel beyond the
// projection's own domain is black too (inProjectionDomain, unfolding.h).
enum class FarSide { mirror, mask };

// How a photo position becomes a colour: the nearest pixel, or bilinear
// between the four pixels around it (readBilinear).
enum class Resample { nearest, bilinear };

// Parallels and meridians every `step` radians, longitudes taken modulo a full
// turn. On the sinusoidal map a pixel is on a line when floor(value / step)
// changes between it and its lower neighbour (latitude) or its right neighbour
// (longitude), so lines are one pixel wide; on the other projections, whose
// lines run in every direction, when either changes toward either neighbour.
struct MapGrid {
    double step = 0.0;
    std::uint32_t colour = 0xFFFFFF00u;
};

struct UnfoldOptions {
    FarSide farSide = FarSide::mirror;
    Resample resample = Resample::nearest;
    std::optional<MapGrid> grid;
    // The sinusoidal map is the one the window draws, row by row on parallels
    // of latitude; the others take each pixel's position from their inverse.
    Projection projection = Projection::sinusoidal;
    // Map pixels per Moon radius; without it the registration's scale, so that
    // a map pixel spans what a photo pixel spans at the disc centre.
    std::optional<double> mapScale;
};

// One unfolding: where the Moon lies on the photograph, the map to draw, the
// photograph read and the raster written.
// The photograph and the map are of one pixel kind (pixels.h): the window's
// 32-bit colour, or the photograph's own depth in moon-develop.
template <typename Pixel>
struct BasicUnfoldJob {
    RegisteredPhoto photo;  // the clean copy's rows from the top: surfaceRow(y, photo.flipHeight)
    UnfoldParams params;
    PixelRaster<const Pixel> cleanCopy;
    PixelRaster<Pixel> map;  // at least params.columns() x params.rows()
    UnfoldOptions options;
};
using UnfoldJob = BasicUnfoldJob<std::uint32_t>;

// Where the job's map pixels lie: its projection, centre, scale and size.
template <typename Pixel>
MapLayout mapLayout(const BasicUnfoldJob<Pixel>& job)
{
    return {job.options.projection, {job.params.mapCentreLon, job.params.mapCentreLat},
            job.options.mapScale.value_or(job.photo.registration.scale), job.params.mapWidth, job.params.mapHeight};
}

// Called after each map row is drawn, with its row number, so that a view can
// repaint just that row.
using RowDone = std::function<void(int row)>;

// Fills the job's map row by row from the top. With the default options each
// pixel takes the colour of the clean copy at the photo position of its
// selenographic position, nearest pixel, black outside the photograph.
void unfold(const UnfoldJob& job, const RowDone& rowDone = {});

// unfold on `threads` threads, each taking bands of rows in turn. Every pixel
// equals unfold's, whatever the number of threads.
void unfoldInBands(const UnfoldJob& job, int threads, const RowsFinished& rowsFinished = {});
// The same for every pixel kind of pixels.h: each sample is the photograph's
// own value with nearest resampling, bilinear in the photograph's own depth.
template <typename Pixel>
void unfoldInBands(const BasicUnfoldJob<Pixel>& job, int threads, const RowsFinished& rowsFinished = {});

}  // namespace moon
