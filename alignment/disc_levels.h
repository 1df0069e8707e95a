// The sky's and the lit disc's levels on a photograph of the Moon.
#pragma once

#include "grey_raster.h"

#include <limits>
#include <optional>

namespace moon {

// The sky's and the lit disc's levels, split where Otsu's threshold falls.
struct DiscLevels {
    double sky = 0.0;
    double lit = 0.0;
    double threshold = 0.0;
    // Where an overexposed photograph clips: its brightest level, when more
    // than one pixel in ten thousand has it; otherwise beyond every level.
    double clipping = std::numeric_limits<double>::infinity();
};

// Empty when the photograph is of one level throughout. The same on any
// number of `threads`.
std::optional<DiscLevels> levelsOf(const GreyRaster& photo, int threads = 1);

}  // namespace moon
