#include "match_images.h"

#include "parallel_parts.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace moon {
namespace {

// One pass of a running box of 2 * radius + 1 pixels along rows or columns,
// edges extended. The lines in parts of 16, each part's lines walked
// together, a step along all of them at a time: a part of columns then reads
// and writes a run of each row at once, where a column alone would take a
// cache line of each row for one pixel. Each line's sums are taken in the
// same order as alone, on any thread.
void boxPass(GreyLevels& image, int radius, bool alongRows, int threads)
{
    constexpr int part = 16;
    const int length = alongRows ? image.width : image.height;
    const int lines = alongRows ? image.height : image.width;
    const double n = 2 * radius + 1;
    forEachPart(lines, part, threads, [&](int first, int end) {
        const int count = end - first;
        const auto at = [&](int line, int i) -> float& { return alongRows ? image.at(i, line) : image.at(line, i); };
        // The part's lines as they were, for each is overwritten as it is walked.
        std::vector<float> copy(std::size_t(count) * length);
        for (int i = 0; i < length; ++i)
            for (int k = 0; k < count; ++k)
                copy[std::size_t(k) * length + i] = at(first + k, i);
        const auto clamped = [&](int k, int i) { return copy[std::size_t(k) * length + std::clamp(i, 0, length - 1)]; };
        std::array<double, part> sums{};
        for (int k = 0; k < count; ++k)
            for (int i = -radius; i <= radius; ++i)
                sums[k] += clamped(k, i);
        for (int i = 0; i < length; ++i)
            for (int k = 0; k < count; ++k) {
                at(first + k, i) = static_cast<float>(sums[k] / n);
                sums[k] += clamped(k, i + radius + 1) - clamped(k, i - radius);
            }
    });
}

}  // namespace

GreyLevels imageOf(const GreyRaster& raster)
{
    GreyLevels image(raster.width, raster.height);
    for (int r = 0; r < raster.height; ++r)
        for (int c = 0; c < raster.width; ++c)
            image.at(c, r) = raster.at(c, r);
    return image;
}

GreyLevels blurred(GreyLevels image, double sigma, int threads)
{
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, radius, true, threads);
        boxPass(image, radius, false, threads);
    }
    return image;
}

GreyLevels halved(const GreyRaster& image, int threads)
{
    GreyLevels half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    rowsOnThreads(half.height, threads, [&](int r) {
        for (int c = 0; c < half.width; ++c)
            half.at(c, r) = 0.25f * (image.at(2 * c, 2 * r) + image.at(2 * c + 1, 2 * r)
                                     + image.at(2 * c, 2 * r + 1) + image.at(2 * c + 1, 2 * r + 1));
    });
    return half;
}

GreyLevels halved(const GreyLevels& image, int threads)
{
    return halved(image.raster(), threads);
}

GreyLevels halvedTo(const GreyRaster& image, double factor, int threads)
{
    if (!(factor >= 2))
        return imageOf(image);
    GreyLevels level = halved(image, threads);
    for (double f = 4; f <= factor; f *= 2)
        level = halved(level, threads);
    return level;
}

namespace {

constexpr double fineBand = 1.5, coarseBand = 6.0;

GreyLevels logarithmOf(const GreyLevels& image, double floor, int threads)
{
    GreyLevels logarithm(image.width, image.height);
    rowsOnThreads(image.height, threads, [&](int r) {
        for (int c = 0; c < image.width; ++c)
            logarithm.at(c, r) = static_cast<float>(std::log(std::max(0.0f, image.at(c, r)) + floor));
    });
    return logarithm;
}

}  // namespace

GreyLevels bandPassed(const GreyLevels& image, double floor, int threads)
{
    GreyLevels logarithm = logarithmOf(image, floor, threads);
    const GreyLevels low = blurred(logarithm, coarseBand, threads);
    GreyLevels band = blurred(std::move(logarithm), fineBand, threads);
    for (std::size_t i = 0; i < band.levels.size(); ++i)
        band.levels[i] -= low.levels[i];
    return band;
}

GreyLevels bandPassed(const GreyLevels& image, double floor, const GreyLevels& mask, int threads)
{
    GreyLevels logarithm = logarithmOf(image, floor, threads);
    for (std::size_t i = 0; i < logarithm.levels.size(); ++i)
        logarithm.levels[i] *= mask.levels[i];
    const GreyLevels low = blurred(logarithm, coarseBand, threads), lowShare = blurred(mask, coarseBand, threads);
    const GreyLevels fineShare = blurred(mask, fineBand, threads);
    GreyLevels band = blurred(std::move(logarithm), fineBand, threads);
    // A share below this is the mask's rounding, not a pixel of it.
    constexpr float reached = 1e-3f;
    for (std::size_t i = 0; i < band.levels.size(); ++i)
        band.levels[i] = fineShare.levels[i] > reached && lowShare.levels[i] > reached
                             ? band.levels[i] / fineShare.levels[i] - low.levels[i] / lowShare.levels[i]
                             : 0.0f;
    return band;
}

double percentile(std::vector<float> values, double q)
{
    if (values.empty())
        return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

double percentileOfMagnitudes(const std::vector<float>& values, double q, int threads)
{
    const auto bitsOf = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    constexpr std::uint32_t signOrNaN = 0x7f800000u;  // above every finite or infinite non-negative value's bits
    if (values.empty() || std::any_of(values.begin(), values.end(), [&](float v) { return bitsOf(v) > signOrNaN; }))
        return percentile(values, q);
    // The rank sought, as percentile takes it, and the digits of its bits
    // from the highest: 11, 11 and 10 bits.
    std::size_t rank = static_cast<std::size_t>(q * (values.size() - 1));
    std::uint32_t prefix = 0, known = 0;  // the bits found so far, and which bits they are
    constexpr int partSize = 1 << 16;
    for (const int shift : {21, 10, 0}) {
        const int digits = shift == 0 ? 1 << 10 : 1 << 11;
        using Counts = std::vector<std::size_t>;
        Counts counts(digits, 0);
        for (const Counts& part : partResults(int(values.size()), partSize, threads, [&](int begin, int end) {
                 Counts counted(digits, 0);
                 for (int i = begin; i < end; ++i)
                     if (const std::uint32_t bits = bitsOf(values[i]); (bits & known) == prefix)
                         ++counted[(bits >> shift) & (digits - 1)];
                 return counted;
             }))
            for (int d = 0; d < digits; ++d)
                counts[d] += part[d];
        int digit = 0;
        while (rank >= counts[digit])
            rank -= counts[digit++];
        prefix |= std::uint32_t(digit) << shift;
        known |= std::uint32_t(digits - 1) << shift;
    }
    return std::bit_cast<float>(prefix);
}

GreyLevels drawAlbedo(int width, int height, double factor, const RegisteredPhoto& placing, const GreyRaster& albedo,
                      int threads)
{
    GreyLevels drawn(width, height);
    rowsOnThreads(height, threads, [&](int r) {
        for (int c = 0; c < width; ++c) {
            const double column = (c + 0.5) * factor - 0.5, row = (r + 0.5) * factor - 0.5;
            const auto position = selenoPosition(placing, {column, photoYOfRow(row, placing.flipHeight)});
            if (position)
                drawn.at(c, r) = static_cast<float>(equirectangularLevel(albedo, *position));
        }
    });
    return drawn;
}

}  // namespace moon
