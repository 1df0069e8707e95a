// What the compositor and the exposure survey share: a photograph laid over a
// map, the pixels of a map row it shows with their weights, and levels as
// fractions of full scale.
#pragma once

#include "mosaic.h"
#include "unfolding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace moon {

// One photograph laid over the mosaic's map: the unfolding that carries map
// pixels onto it, its pixels, and the terms of its weight.
template <typename Pixel>
struct PhotoOnMap {
    PhotoOnMap(const MapLayout& map, const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels)
        : unfolding(photo.registered, map, std::nullopt),
          pixels(pixels), feather(std::max(1.0, featherFraction * std::min(pixels.width, pixels.height))),
          lastColumn(pixels.width - 1.0), lastRow(pixels.height - 1.0), subsolar(photo.subsolar)
    {
    }

    double weight(const PixelOnPhoto& pixel) const
    {
        const double edge = std::min({pixel.photoX, pixel.surfaceY, lastColumn - pixel.photoX,
                                      lastRow - pixel.surfaceY});
        if (!(edge > 0.0 && pixel.depth > 0.0))
            return 0.0;
        const double weight = pixel.depth * std::min(1.0, edge / feather);
        if (!subsolar)
            return weight;
        // The cosine of the Sun's incidence: the depth toward the Sun, as the
        // depth toward the observer is the cosine of the emission.
        const double incidence = nearSideDepth(pixel.position, *subsolar);
        return incidence > 0.0 ? weight * std::min(1.0, incidence / sunFeather) : 0.0;
    }

    Unfolding unfolding;
    PixelRaster<const Pixel> pixels;
    double feather, lastColumn, lastRow;
    std::optional<SelenoPosition> subsolar;
};

// Calls take(pixel, weight, colour) for every pixel of map row i that the
// photograph shows, in the projection's domain only.
template <class MapProjection, Resample resample, typename Pixel, class Take>
void sampleRowWith(const PhotoOnMap<Pixel>& photo, int i, Take& take)
{
    walkRow<MapProjection>(photo.unfolding, i, [&](const PixelOnPhoto& pixel) {
        if (!inProjectionDomain<MapProjection>(photo.unfolding, pixel.position))
            return;
        const double weight = photo.weight(pixel);
        if (weight > 0.0)
            take(pixel, weight, samplePhoto<resample>(photo.pixels, pixel));
    });
}

template <class MapProjection, typename Pixel, class Take>
void sampleRowOn(const PhotoOnMap<Pixel>& photo, Resample resample, int i, Take& take)
{
    if (resample == Resample::bilinear)
        sampleRowWith<MapProjection, Resample::bilinear>(photo, i, take);
    else
        sampleRowWith<MapProjection, Resample::nearest>(photo, i, take);
}

template <typename Pixel, class Take>
void sampleRow(const PhotoOnMap<Pixel>& photo, Resample resample, int i, Take&& take)
{
    onProjection(photo.unfolding.layout.projection, [&](auto type) {
        sampleRowOn<typename decltype(type)::type>(photo, resample, i, take);
    });
}

// The largest level a pixel's channel holds.
template <typename Pixel>
constexpr double fullScale()
{
    return std::is_same_v<Pixel, std::uint16_t> || std::is_same_v<Pixel, Rgbx64> ? 65535.0 : 255.0;
}

// Red, green and blue as fractions of full scale, so that photographs of every
// depth meet on one scale; grey gives all three.
template <typename Pixel>
std::array<float, 3> fractionsOf(const Pixel& pixel)
{
    using Kind = PixelKind<Pixel>;
    const auto fraction = [&](int c) { return static_cast<float>(Kind::level(pixel, c) / fullScale<Pixel>()); };
    if constexpr (Kind::channels == 1)
        return {fraction(0), fraction(0), fraction(0)};
    else if constexpr (std::is_same_v<Pixel, std::uint32_t>)
        return {fraction(2), fraction(1), fraction(0)};  // 0xAARRGGBB: blue at channel 0
    else
        return {fraction(0), fraction(1), fraction(2)};
}

}  // namespace moon
