/*
 * Splits a photograph's grey levels into a dark and a bright class and reports the median of each,
 * the threshold between them and any clipping level. A first pass over the pixels finds the lowest
 * and highest level, which fix the bins counted in a second pass. The split and both medians then
 * come from the merged histogram alone.
 */
#include "disc_levels.h"

#include "parallel_parts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace moon {
namespace {

constexpr int bins = 256;

// Whole rows of the photo at a time: the counts of each are whole numbers,
// which add up the same in any order.
constexpr int partRows = 64;

struct Histogram {
    std::array<double, bins> counts{};
    double atHigh = 0;  // pixels at the brightest level
};

}  // namespace

std::optional<DiscLevels> levelsOf(const GreyRaster& photo, int threads)
{
    struct Range {
        float low, high;
    };
    const std::vector<Range> ranges = partResults(photo.height, partRows, threads, [&](int begin, int end) {
        Range range{photo.at(0, begin), photo.at(0, begin)};
        for (int r = begin; r < end; ++r)
            for (int c = 0; c < photo.width; ++c) {
                range.low = std::min(range.low, photo.at(c, r));
                range.high = std::max(range.high, photo.at(c, r));
            }
        return range;
    });
    float low = photo.at(0, 0), high = low;
    for (const Range& range : ranges) {
        low = std::min(low, range.low);
        high = std::max(high, range.high);
    }
    // Equal levels would make the bin width zero, and the division by it below meaningless.
    if (!(high > low))
        return std::nullopt;
    const double width = (high - low) / bins;
    std::array<double, bins> histogram{};
    double atHigh = 0;
    for (const Histogram& part : partResults(photo.height, partRows, threads, [&](int begin, int end) {
             Histogram counted;
             for (int r = begin; r < end; ++r)
                 for (int c = 0; c < photo.width; ++c) {
                     // The brightest level lands one past the end: with levels 0 to 512 the width
                     // is 2 and 512 / 2 = 256, so it is held to bin 255.
                     counted.counts[std::min(bins - 1, static_cast<int>((photo.at(c, r) - low) / width))] += 1;
                     counted.atHigh += photo.at(c, r) == high;
                 }
             return counted;
         })) {
        for (int i = 0; i < bins; ++i)
            histogram[i] += part.counts[i];
        atHigh += part.atHigh;
    }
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
        // The variance between the classes times total squared, a constant factor that does not
        // move the maximum.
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
            // With counts 1, 3 and 2 half is 3; the running sum goes 1, 4 and stops at the second
            // bin, whose middle is returned.
            if (seen >= count / 2)
                return low + (i + 0.5) * width;
        }
        return low + (to + 0.5) * width;
    };
    // The threshold is the upper edge of the split bin: split 99, low 0 and width 2 give 200.
    DiscLevels levels{medianBin(0, split), medianBin(split + 1, bins - 1), low + (split + 1) * width};
    if (atHigh > total / 10000)
        levels.clipping = high;
    return levels;
}

}  // namespace moon
