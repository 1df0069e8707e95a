// Plain rasters of pixels, owned elsewhere, grey levels owned, and the rule by
// which a picture surface serves a pixel at a fractional position. The window's pixels are 32
// bits (0xAARRGGBB); moon-develop's may be of another depth (pixels.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace moon {

template <typename Pixel>
struct PixelRaster {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next

    Pixel& at(int column, int row) const { return pixels[row * stride + column]; }
};

using Raster = PixelRaster<std::uint32_t>;
using ConstRaster = PixelRaster<const std::uint32_t>;

// Grey levels, one float a pixel, rows from the top, as the registration's
// fits read a photograph or the albedo map.
// Levels owned elsewhere, as a picture's pixels are.
using GreyRaster = PixelRaster<const float>;

// Levels owned, and read as a GreyRaster.
struct GreyLevels {
    int width = 0;
    int height = 0;
    std::vector<float> levels;

    GreyLevels() = default;
    GreyLevels(int width, int height, float level = 0.0f)
        : width(width), height(height), levels(std::size_t(width) * height, level)
    {
    }
    float& at(int column, int row) { return levels[std::size_t(row) * width + column]; }
    float at(int column, int row) const { return levels[std::size_t(row) * width + column]; }
    GreyRaster raster() const { return {levels.data(), width, height, width}; }
};

inline constexpr std::uint32_t blackPixel = 0xFF000000u;

// A raster's rows count down from the top; photo y, as the registration and the
// window's boxes have it, counts up from the photograph's last row. flipHeight
// is that last row's number, the picture's height minus 1, where the two meet;
// empty for a picture too tall for 16-bit photo coordinates.
inline std::optional<std::int16_t> flipHeightFor(int pictureHeight)
{
    if (pictureHeight - 1 > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(pictureHeight - 1);
}

// The surface row of photo y, and the photo y of a surface row: one turn, its
// own inverse, in the precision of the value turned.
template <typename T>
T surfaceRow(T photoY, std::int16_t flipHeight)
{
    return flipHeight - photoY;
}
template <typename T>
T photoYOfRow(T row, std::int16_t flipHeight)
{
    return flipHeight - row;
}

// An angle counter-clockwise with photo y upward as the angle over surface
// rows, which run downward (clockwise there), and back: its own inverse.
inline double rowAngle(double angle)
{
    return -angle;
}

// A derivative along surface rows as the derivative along photo y, and back:
// its own inverse.
inline double rowGradient(double perRow)
{
    return -perRow;
}

// Rounds to the nearest integer, halves to the even neighbour, for |v| < 2^22:
// adding 1.5 * 2^23 pushes the fraction out of a float's 24-bit mantissa, and
// the FPU's round-to-nearest-even does the rest. Exact, and no library call.
inline float roundHalfEvenSmall(float v)
{
    constexpr float shift = 12582912.0f;
    return (v + shift) - shift;
}

// Where the pixel at column x, row y (surface rows, counted down from the
// top) lies, each rounded to the nearest pixel as roundToInt16 rounds: its
// column and row, the row -1 outside the picture. Without a branch, so that
// the places of a run of positions are found several at a time.
struct PixelPlace {
    int column;
    int row;
};
template <typename Pixel>
PixelPlace nearestPixelPlace(const PixelRaster<const Pixel>& raster, float x, float y)
{
    // The first test keeps NaN and far positions away from the rounding, which
    // takes 0 in their place. The tests are joined with & (not &&), and the 0
    // is put in by masking the bits: the compiler makes a choice between two
    // floats converted from doubles into a branch, as the conversion may raise
    // a floating-point exception.
    const bool nearby = (x > -1.0f) & (x < raster.width + 1.0f) & (y > -1.0f) & (y < raster.height + 1.0f);
    const std::uint32_t keep = -std::uint32_t(nearby);
    const auto kept = [keep](float v) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) & keep); };
    const int column = static_cast<int>(roundHalfEvenSmall(kept(x)));
    const int row = static_cast<int>(roundHalfEvenSmall(kept(y)));
    const bool inside = nearby & (column >= 0) & (column < raster.width) & (row >= 0) & (row < raster.height);
    return {column, inside ? row : -1};
}

// The pixel nearestPixelPlace finds; null outside the picture.
template <typename Pixel>
const Pixel* nearestPixel(const PixelRaster<const Pixel>& raster, float x, float y)
{
    const PixelPlace place = nearestPixelPlace(raster, x, y);
    return place.row < 0 ? nullptr : raster.pixels + place.row * raster.stride + place.column;
}

// The surface's colour there as nearestPixel finds it; -1 outside the picture.
inline std::int64_t readPixel(const ConstRaster& raster, float x, float y)
{
    const std::uint32_t* pixel = nearestPixel(raster, x, y);
    return pixel ? std::int64_t(*pixel) : -1;
}

}  // namespace moon
