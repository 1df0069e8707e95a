#include "limb_candidates.h"

#include <cmath>

namespace moon {

std::vector<EdgePixel> edgeCandidates(const GreyRaster& photo, const DiscLevels& levels)
{
    std::vector<EdgePixel> edges;
    const double minimum = 0.05 * (levels.lit - levels.sky);
    constexpr double reach = 4.0;
    for (int r = 5; r < photo.height - 5; ++r) {
        for (int c = 5; c < photo.width - 5; ++c) {
            const auto p = [&](int dc, int dr) { return double(photo.at(c + dc, r + dr)); };
            const double gx = (p(1, -1) + 2 * p(1, 0) + p(1, 1) - p(-1, -1) - 2 * p(-1, 0) - p(-1, 1)) / 8;
            const double gy = (p(-1, 1) + 2 * p(0, 1) + p(1, 1) - p(-1, -1) - 2 * p(0, -1) - p(1, -1)) / 8;
            const double g = std::hypot(gx, gy);
            if (g < minimum)
                continue;
            const double ux = gx / g, uy = gy / g;
            const double dark = photo.at(c - int(std::lround(reach * ux)), r - int(std::lround(reach * uy)));
            const double bright = photo.at(c + int(std::lround(reach * ux)), r + int(std::lround(reach * uy)));
            if (dark < levels.threshold && bright > levels.threshold)
                edges.push_back({double(c), double(r), ux, uy});
        }
    }
    return edges;
}

}  // namespace moon
