// The pixels a map can be drawn in: the window's 32-bit colour, and the depths
// moon-develop keeps from a photograph: 8 and 16-bit grey, 16-bit colour, and
// 32-bit floating-point grey and colour. Each says how many levels it holds,
// how to read and set them, how a blend of levels rounds to one, what black
// (the map outside the photograph) is and how a grid colour (0xAARRGGBB)
// looks in it.
#pragma once

#include "raster.h"

#include <cstdint>
#include <limits>

namespace moon {

// 16-bit red, green, blue and a fourth value kept at 0xFFFF, in this order in
// memory (Qt's RGBX64 on a little-endian machine).
struct Rgbx64 {
    std::uint16_t red = 0, green = 0, blue = 0, x = 0xFFFF;
};

template <typename Pixel>
struct PixelKind;

// Whole levels: a blend rounds to the nearest, halves up.
struct WholeLevels {
    static unsigned nearestLevel(double blend) { return static_cast<unsigned>(blend + 0.5); }
};

// 0xAARRGGBB: channel c is the byte at bit 8c (blue, green, red).
template <>
struct PixelKind<std::uint32_t> : WholeLevels {
    static constexpr int channels = 3;
    static constexpr std::uint32_t black = blackPixel;
    static double level(std::uint32_t p, int c) { return static_cast<double>((p >> (8 * c)) & 0xFFu); }
    static void setLevel(std::uint32_t& p, int c, unsigned level) { p |= level << (8 * c); }
    static std::uint32_t fromColour(std::uint32_t colour) { return colour; }
};

// The grey of a colour, with Qt's weights (qGray): (11 red + 16 green + 5 blue) / 32.
constexpr unsigned greyOf(std::uint32_t colour)
{
    return (((colour >> 16) & 0xFFu) * 11 + ((colour >> 8) & 0xFFu) * 16 + (colour & 0xFFu) * 5) / 32;
}

template <typename Grey, unsigned scale>
struct GreyKind : WholeLevels {
    static constexpr int channels = 1;
    static constexpr Grey black = 0;
    static double level(Grey p, int) { return static_cast<double>(p); }
    static void setLevel(Grey& p, int, unsigned level) { p = static_cast<Grey>(level); }
    static Grey fromColour(std::uint32_t colour) { return static_cast<Grey>(greyOf(colour) * scale); }
};
template <>
struct PixelKind<std::uint8_t> : GreyKind<std::uint8_t, 1> {};
// 16-bit levels from 8-bit ones: 255 becomes 65535.
template <>
struct PixelKind<std::uint16_t> : GreyKind<std::uint16_t, 257> {};

template <>
struct PixelKind<Rgbx64> : WholeLevels {
    static constexpr int channels = 3;
    static constexpr Rgbx64 black{};
    static double level(const Rgbx64& p, int c) { return c == 0 ? p.red : c == 1 ? p.green : p.blue; }
    static void setLevel(Rgbx64& p, int c, unsigned level)
    {
        (c == 0 ? p.red : c == 1 ? p.green : p.blue) = static_cast<std::uint16_t>(level);
    }
    static Rgbx64 fromColour(std::uint32_t colour)
    {
        return {static_cast<std::uint16_t>(((colour >> 16) & 0xFFu) * 257),
                static_cast<std::uint16_t>(((colour >> 8) & 0xFFu) * 257),
                static_cast<std::uint16_t>((colour & 0xFFu) * 257), 0xFFFF};
    }
};

// Measured values, as FITS photographs of floating-point or signed pixels hold
// them, in no fixed range: a blend is the nearest float, NaN is no data, and
// so outside the photograph too, as FITS and GIS readers take it. A grid
// colour is its grey as a fraction of 255, on the 0..1 scale float pictures
// are usually normalised to.
struct FloatLevels {
    static float nearestLevel(double blend) { return static_cast<float>(blend); }
    static constexpr float noData = std::numeric_limits<float>::quiet_NaN();
};
template <>
struct PixelKind<float> : FloatLevels {
    static constexpr int channels = 1;
    static constexpr float black = noData;
    static double level(float p, int) { return p; }
    static void setLevel(float& p, int, float level) { p = level; }
    static float fromColour(std::uint32_t colour) { return static_cast<float>(greyOf(colour)) / 255.0f; }
};

// Floating-point red, green and blue, in this order in memory.
struct RgbFloat {
    float red = FloatLevels::noData, green = FloatLevels::noData, blue = FloatLevels::noData;
};
template <>
struct PixelKind<RgbFloat> : FloatLevels {
    static constexpr int channels = 3;
    static constexpr RgbFloat black{};
    static double level(const RgbFloat& p, int c) { return c == 0 ? p.red : c == 1 ? p.green : p.blue; }
    static void setLevel(RgbFloat& p, int c, float level) { (c == 0 ? p.red : c == 1 ? p.green : p.blue) = level; }
    static RgbFloat fromColour(std::uint32_t colour)
    {
        return {static_cast<float>((colour >> 16) & 0xFFu) / 255.0f, static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                static_cast<float>(colour & 0xFFu) / 255.0f};
    }
};

}  // namespace moon
