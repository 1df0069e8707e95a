#include "match_images.h"

#include "parallel_parts.h"
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace moon {
namespace {

// One pass of a running box of 2 * radius + 1 pixels along rows or columns,
// edges extended; each line on its own, so on any thread.
void boxPass(GreyLevels& image, int radius, bool alongRows, int threads)
{
    const int length = alongRows ? image.width : image.height;
    const int lines = alongRows ? image.height : image.width;
    forEachPart(lines, 16, threads, [&](int begin, int end) {
        std::vector<float> line(length);
        for (int l = begin; l < end; ++l) {
            const auto at = [&](int i) -> float& { return alongRows ? image.at(i, l) : image.at(l, i); };
            for (int i = 0; i < length; ++i)
                line[i] = at(i);
            const auto clamped = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += clamped(i);
            const double n = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                at(i) = static_cast<float>(sum / n);
                sum += clamped(i + radius + 1) - clamped(i - radius);
            }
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

GreyLevels bandPassed(const GreyLevels& image, double floor, int threads)
{
    GreyLevels logarithm(image.width, image.height);
    rowsOnThreads(image.height, threads, [&](int r) {
        for (int c = 0; c < image.width; ++c)
            logarithm.at(c, r) = static_cast<float>(std::log(std::max(0.0f, image.at(c, r)) + floor));
    });
    constexpr double fine = 1.5, coarse = 6.0;
    const GreyLevels low = blurred(logarithm, coarse, threads);
    GreyLevels band = blurred(std::move(logarithm), fine, threads);
    for (std::size_t i = 0; i < band.levels.size(); ++i)
        band.levels[i] -= low.levels[i];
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
