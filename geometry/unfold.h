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

// What a map pixel whose position faces away from the observer (nearSideDepth
// below 0) shows: the near-side pixel in front of it, as the disc projection
// lands it (mirror), or black (mask). With mask, a pixel beyond the
// projection's own domain is black too (inProjectionDomain, unfolding.h).
enum class FarSide { mirror, mask };

// How a photo position becomes a colour: the nearest pixel, or bilinear
// between the four pixels around it (bilinearForMaps).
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
};

// One unfolding: where the Moon lies on the photograph, where the map lies on
// the Moon, the photograph read and the raster written. The sinusoidal map is
// the one the window draws, row by row on parallels of latitude; the others
// take each pixel's position from their inverse.
// The photograph and the map are of one pixel kind (pixels.h): the window's
// 32-bit colour, or the photograph's own depth in moon-develop.
template <typename Pixel>
struct BasicUnfoldJob {
    RegisteredPhoto photo;  // the clean copy's rows from the top: surfaceRow(y, photo.flipHeight)
    MapLayout layout;
    PixelRaster<const Pixel> cleanCopy;
    PixelRaster<Pixel> map;  // at least layout.columns() x layout.rows()
    UnfoldOptions options;
};
using UnfoldJob = BasicUnfoldJob<std::uint32_t>;

// Called after each map row is drawn, with its row number, so that a view can
// repaint just that row.
using RowDone = std::function<void(int row)>;

// Fills the job's map row by row from the top. With the default options each
// pixel takes the colour of the clean copy at the photo position of its
// selenographic position, nearest pixel, black outside the photograph.
void unfold(const UnfoldJob& job, const RowDone& rowDone = {});

// unfold on `threads` threads, each taking bands of rows in turn. Every pixel
// equals unfold's, whatever the number of threads. The rows finished are
// counted as rowsInBands counts them.
void unfoldInBands(const UnfoldJob& job, int threads, const RowsFinished& rowsFinished = {});
// The same for every pixel kind of pixels.h: each sample is the photograph's
// own value with nearest resampling, bilinear in the photograph's own depth.
template <typename Pixel>
void unfoldInBands(const BasicUnfoldJob<Pixel>& job, int threads, const RowsFinished& rowsFinished = {},
                   const RowsFinished& rowsFromTop = {});

}  // namespace moon
