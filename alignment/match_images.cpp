#include "match_images.h"

#include "raster.h"

#include <algorithm>
#include <cmath>

namespace moon {
namespace {

// One pass of a running box of 2 * radius + 1 pixels along rows or columns,
// edges extended.
void boxPass(GreyLevels& image, int radius, bool alongRows)
{
    const int length = alongRows ? image.width : image.height;
    const int lines = alongRows ? image.height : image.width;
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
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

GreyLevels blurred(GreyLevels image, double sigma)
{
    const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, radius, true);
        boxPass(image, radius, false);
    }
    return image;
}

GreyLevels halved(const GreyLevels& image)
{
    GreyLevels half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int r = 0; r < half.height; ++r)
        for (int c = 0; c < half.width; ++c)
            half.at(c, r) = 0.25f * (image.at(2 * c, 2 * r) + image.at(2 * c + 1, 2 * r)
                                     + image.at(2 * c, 2 * r + 1) + image.at(2 * c + 1, 2 * r + 1));
    return half;
}

GreyLevels bandPassed(const GreyLevels& image, double floor)
{
    GreyLevels logarithm(image.width, image.height);
    for (std::size_t i = 0; i < image.levels.size(); ++i)
        logarithm.levels[i] = static_cast<float>(std::log(std::max(0.0f, image.levels[i]) + floor));
    constexpr double fine = 1.5, coarse = 6.0;
    const GreyLevels low = blurred(logarithm, coarse);
    GreyLevels band = blurred(std::move(logarithm), fine);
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

GreyLevels drawAlbedo(int width, int height, double factor, const RegisteredPhoto& placing, const GreyRaster& albedo)
{
    GreyLevels drawn(width, height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const double column = (c + 0.5) * factor - 0.5, row = (r + 0.5) * factor - 0.5;
            const auto position = selenoPosition(placing, {column, photoYOfRow(row, placing.flipHeight)});
            if (position)
                drawn.at(c, r) = static_cast<float>(equirectangularLevel(albedo, *position));
        }
    return drawn;
}

}  // namespace moon
