// Mosaics: one map from many registered photographs. Each map pixel
// takes the weighted mean of the photographs that show it, each weighted by how
// face-on it sees the pixel and by how far the pixel lies from its frame's
// edge, so that seams are feathered and every region comes from the
// photographs that show it best. Photographs are handed over one at a time;
// only the map's sums stay in memory.
#pragma once

#include "pixels.h"
#include "unfold.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace moon {

// One registered photograph of a mosaic; its pixels are handed over separately.
struct MosaicPhoto {
    RegisteredPhoto registered;
    // The selenographic position under the Sun, when known: then only the lit
    // side of the Moon counts.
    std::optional<SelenoPosition> subsolar;
};

// Where the mosaic lies: the map of `params` on `projection` at `scale` map
// pixels per Moon radius.
struct MosaicMap {
    UnfoldParams params;
    double scale = 0.0;
    Projection projection = Projection::sinusoidal;
    int columns() const { return params.columns(); }
    int rows() const { return params.rows(); }
};

// How a photograph's levels are brought onto the mosaic's: gain * level +
// offset, levels and offset as fractions of the photograph's full scale.
struct Exposure {
    double gain = 1.0;
    double offset = 0.0;
};

// How much a photograph counts at a map pixel: the cosine of the emission
// angle, times the distance from the frame's nearest edge as a fraction of
// featherFraction of the frame's shorter side (1 beyond that), times the
// cosine of the Sun's incidence as a fraction of sunFeather when the Sun's
// direction is known (1 beyond that); 0 off the frame, on the far side and on
// the night side.
inline constexpr double featherFraction = 0.1;
inline constexpr double sunFeather = 0.1;

// The weighted sums of every photograph's levels at each map pixel.
class MosaicCompositor {
public:
    // With `coverage`, also keeps which photograph counts most at each pixel.
    MosaicCompositor(const MosaicMap& map, bool coverage);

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
    // shows the Moon; then the grid lines when given.
    template <typename Pixel>
    void render(const PixelRaster<Pixel>& map, const std::optional<MapGrid>& grid) const;

    // With coverage kept: the number (from 1, in the order added) of the
    // photograph that counts most at map pixel (column, row), 0 where none does,
    // and that photograph's emission angle there in radians.
    struct Coverage {
        int photo = 0;
        double emission = 0.0;
    };
    Coverage coverageAt(int column, int row) const;

private:
    MosaicMap map_;
    int added_ = 0;
    std::vector<float> sums_;     // red, green, blue, weight for each map pixel
    std::vector<float> best_;     // the largest weight so far, with coverage
    std::vector<std::uint32_t> bestPhoto_;
    std::vector<float> bestDepth_;
};

// A sample of every photograph on a lattice over the whole Moon, from which the
// exposures are fitted on all overlaps at once, wherever the photographs meet
// and whatever map they go into.
class ExposureSurvey {
public:
    // The lattice: a sinusoidal map of the globe of about `samples` pixels.
    explicit ExposureSurvey(int samples = 1 << 18);

    // `rowsFinished` counts the lattice's rows (rows() of them).
    template <typename Pixel>
    void add(const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels, Resample resample, int threads,
             const RowsFinished& rowsFinished = {});

    // A gain and an offset for every photograph, in the order added, so that
    // overlapping photographs agree: least squares over every lattice pixel
    // that two photographs show, each pair weighted by the product of their
    // weights there, with the mean gain held at 1 and the mean offset at 0.
    // Photographs that overlap no other are drawn toward gain 1 and offset 0.
    // The work grows with the samples the photographs have in common, not
    // with the number of pairs at a pixel.
    std::vector<Exposure> fit() const;

    int rows() const { return lattice_.rows(); }

private:
    // The lattice pixels a photograph shows, in the lattice's order, as runs
    // of consecutive pixels, with the mean level and the weight of
    // each: the survey holds what the photographs show, 8 bytes a pixel, not
    // a whole lattice each.
    struct Shown {
        struct Run {
            std::uint32_t first;
            std::uint32_t count;
        };
        std::vector<Run> runs;
        std::vector<float> levels;
        std::vector<float> weights;

        // Calls take(at, level, weight) for each pixel shown.
        template <class Take>
        void forEach(Take&& take) const
        {
            std::size_t n = 0;
            for (const Run& run : runs)
                for (std::uint32_t at = run.first; at < run.first + run.count; ++at, ++n)
                    take(at, levels[n], weights[n]);
        }
    };

    MosaicMap lattice_;
    std::vector<Shown> shown_;
};

}  // namespace moon
