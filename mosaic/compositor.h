// The compositor: the weighted sums of every photograph's levels at each map
// pixel of a mosaic, and the mosaic drawn from them.
#pragma once

#include "mosaic.h"
#include "pixels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace moon {

// The weighted sums of every photograph's levels at each map pixel.
class MosaicCompositor {
public:
    // With `coverage`, also keeps which photograph counts most at each pixel.
    // The sums start at zero, written on `threads` threads.
    MosaicCompositor(const MapLayout& map, bool coverage, int threads = 1);

    // What it keeps for each map pixel.
    static constexpr int bytesPerPixel(bool coverage)
    {
        return 4 * sizeof(float) + (coverage ? sizeof(float) + sizeof(std::uint32_t) + sizeof(float) : 0);
    }

    // Adds `pixels`, the photograph's surface in any of the depths of pixels.h,
    // brought onto the mosaic's levels by `exposure`, on `threads` threads; the
    // map is the same for any number. Photographs of different depths meet as
    // fractions of their full scale. `rowsFinished` counts the map's rows as
    // unfoldInBands does. Returns how many map pixels the photograph shows.
    template <typename Pixel>
    std::int64_t add(const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels, Exposure exposure,
                     Resample resample, int threads, const RowsFinished& rowsFinished = {});

    // How many map pixels some photograph shows.
    std::int64_t coveredPixels() const;

    // The mosaic into `map` (at least the map's columns by rows), in its depth:
    // each channel the weighted mean, rounded and held to the pixel's levels
    // (grey from the three as greyOf weighs them), black where no photograph
    // shows the Moon; then the grid lines when given. On `threads` threads,
    // the same pixels on any number.
    template <typename Pixel>
    void render(const PixelRaster<Pixel>& map, const std::optional<MapGrid>& grid, int threads = 1) const;

    // With coverage kept: the number (from 1, in the order added) of the
    // photograph that counts most at map pixel (column, row), 0 where none does,
    // and that photograph's emission angle there in radians.
    struct Coverage {
        int photo = 0;
        double emission = 0.0;
    };
    Coverage coverageAt(int column, int row) const;

private:
    MapLayout map_;
    int added_ = 0;
    // Red, green, blue, weight for each map pixel (half a gigabyte for an
    // 8000 x 4000 map), its zeros written on every thread: the system's zero
    // pages, read before they are written, would each be copied with a flush
    // of every core's page tables.
    std::unique_ptr<float[]> sums_;
    std::vector<float> best_;     // the largest weight so far, with coverage
    std::vector<std::uint32_t> bestPhoto_;
    std::vector<float> bestDepth_;
};

}  // namespace moon
