// The exposure survey: every photograph of a mosaic sampled on one lattice,
// and the gains and offsets that make them agree where they overlap.
#pragma once

#include "mosaic.h"
#include "pixels.h"

#include <cstdint>
#include <vector>

namespace moon {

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

    MapLayout lattice_;
    std::vector<Shown> shown_;
};

}  // namespace moon
