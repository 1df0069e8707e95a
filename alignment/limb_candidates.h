// The pixels of a photograph that may lie on the lit limb.
#pragma once

#include "disc_levels.h"
#include "grey_raster.h"

#include <vector>

namespace moon {

// An edge pixel and the direction in which the level rises (rows downward).
struct EdgePixel {
    double column, row, gx, gy;
};

// Pixels with a strong gradient whose dark side, four pixels away, is sky and
// whose bright side is disc, row by row; the same on any number of `threads`.
std::vector<EdgePixel> edgeCandidates(const GreyRaster& photo, const DiscLevels& levels, int threads = 1);

}  // namespace moon
