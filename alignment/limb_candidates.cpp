/*
 * Scans a photo for pixels where the level climbs steeply from sky to disc and returns each with
 * the unit vector pointing uphill. Bands of rows are searched in parallel, each into its own list,
 * and the lists are joined afterwards, so the searches share nothing they write to.
 */
#include "limb_candidates.h"

#include "parallel_parts.h"

#include <algorithm>
#include <cmath>

namespace moon {

std::vector<EdgePixel> edgeCandidates(const GreyRaster& photo, const DiscLevels& levels, int threads)
{
    const double minimum = 0.05 * (levels.lit - levels.sky);
    // Most pixels, of the sky and the disc's face, are far flatter than the
    // limb: their squared gradient, a little below the square of the
    // minimum, passes them by without the root, which alone decides.
    const double flat = minimum * minimum * (1 - 1e-9);
    constexpr double reach = 4.0;
    constexpr int partRows = 16;
    // A border of five pixels holds both the 3 x 3 gradient and the reach of four, so no read
    // below needs a bounds check. Ten rows or fewer leave nothing to search.
    const int rows = std::max(0, photo.height - 10);
    std::vector<EdgePixel> edges;
    for (const std::vector<EdgePixel>& part : partResults(rows, partRows, threads, [&](int begin, int end) {
             std::vector<EdgePixel> found;
             for (int r = 5 + begin; r < 5 + end; ++r)
                 for (int c = 5; c < photo.width - 5; ++c) {
                     const auto p = [&](int dc, int dr) { return double(photo.at(c + dc, r + dr)); };
                     // Dividing by 8 gives levels per pixel: a ramp climbing 3 a column yields gx
                     // = 3.
                     const double gx = (p(1, -1) + 2 * p(1, 0) + p(1, 1) - p(-1, -1) - 2 * p(-1, 0) - p(-1, 1)) / 8;
                     const double gy = (p(-1, 1) + 2 * p(0, 1) + p(1, 1) - p(-1, -1) - 2 * p(0, -1) - p(1, -1)) / 8;
                     if (gx * gx + gy * gy < flat)
                         continue;
                     const double g = std::hypot(gx, gy);
                     if (g < minimum)
                         continue;
                     const double ux = gx / g, uy = gy / g;
                     // On a diagonal, 4 * 0.71 rounds to 3, so the pixel three columns and three
                     // rows away is read.
                     const double dark = photo.at(c - int(std::lround(reach * ux)), r - int(std::lround(reach * uy)));
                     const double bright = photo.at(c + int(std::lround(reach * ux)), r + int(std::lround(reach * uy)));
                     if (dark < levels.threshold && bright > levels.threshold)
                         found.push_back({double(c), double(r), ux, uy});
                 }
             return found;
         }))
        edges.insert(edges.end(), part.begin(), part.end());
    return edges;
}

}  // namespace moon
