#include "disc_levels.h"

#include <algorithm>
#include <array>

namespace moon {

std::optional<DiscLevels> levelsOf(const GreyRaster& photo)
{
    float low = photo.at(0, 0), high = low;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c) {
            low = std::min(low, photo.at(c, r));
            high = std::max(high, photo.at(c, r));
        }
    if (!(high > low))
        return std::nullopt;
    constexpr int bins = 256;
    std::array<double, bins> histogram{};
    const double width = (high - low) / bins;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c)
            histogram[std::min(bins - 1, static_cast<int>((photo.at(c, r) - low) / width))] += 1;
    const double total = static_cast<double>(photo.width) * photo.height;
    double sumAll = 0;
    for (int i = 0; i < bins; ++i)
        sumAll += i * histogram[i];
    double below = 0, sumBelow = 0, best = -1;
    int split = 0;
    for (int i = 0; i < bins - 1; ++i) {
        below += histogram[i];
        sumBelow += i * histogram[i];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / below, meanAbove = (sumAll - sumBelow) / above;
        const double between = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            split = i;
        }
    }
    // The medians of both sides, from the histogram.
    const auto medianBin = [&](int from, int to) {
        double count = 0;
        for (int i = from; i <= to; ++i)
            count += histogram[i];
        double seen = 0;
        for (int i = from; i <= to; ++i) {
            seen += histogram[i];
            if (seen >= count / 2)
                return low + (i + 0.5) * width;
        }
        return low + (to + 0.5) * width;
    };
    DiscLevels levels{medianBin(0, split), medianBin(split + 1, bins - 1), low + (split + 1) * width};
    double atHigh = 0;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c)
            atHigh += photo.at(c, r) == high;
    if (atHigh > total / 10000)
        levels.clipping = high;
    return levels;
}

}  // namespace moon
