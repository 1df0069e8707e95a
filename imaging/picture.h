// A picture in its own depth, as moon-develop reads a photograph and draws its
// map: one of Qt's images, or floating-point samples, which Qt's images hold
// in no one-channel format; and its pixels as the geometry sees them.
#pragma once

#include "pixels.h"
#include "raster.h"

#include <QImage>

#include <type_traits>
#include <utility>
#include <vector>

namespace moon {

// 32-bit floating-point samples, grey or red, green and blue, rows from the
// top: the pixels of FITS photographs of floating-point or signed values.
struct FloatPicture {
    int width = 0;
    int height = 0;
    int channels = 1;            // 1: grey (float pixels), 3: RgbFloat pixels
    std::vector<float> samples;  // width * channels a row, NaN where no data
    // The levels the picture is shown between, stretched onto 0..255.
    double low = 0.0;
    double high = 0.0;
};

// A picture in its own depth: a QImage of a format withPixelKind names, or,
// when `floats` holds samples, those (`image` null).
struct Picture {
    Picture(QImage image = {}) : image(std::move(image)) {}
    Picture(FloatPicture floats) : floats(std::move(floats)) {}

    bool holdsFloats() const { return !floats.samples.empty(); }
    int width() const { return holdsFloats() ? floats.width : image.width(); }
    int height() const { return holdsFloats() ? floats.height : image.height(); }
    // A picture of the same kind of pixels, `width` x `height`, its pixels not
    // yet set; null when the memory cannot be had.
    Picture blank(int width, int height) const;
    bool isNull() const { return !holdsFloats() && image.isNull(); }

    QImage image;
    FloatPicture floats;
};

// The pixels of an image whose format holds `Pixel`s (pixels.h) as the
// geometry sees them.
template <typename Pixel>
PixelRaster<const Pixel> pixelsOf(const QImage& image)
{
    return {reinterpret_cast<const Pixel*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine() / qsizetype(sizeof(Pixel))};
}
template <typename Pixel>
PixelRaster<Pixel> pixelsOf(QImage& image)
{
    return {reinterpret_cast<Pixel*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / qsizetype(sizeof(Pixel))};
}

// The samples of a float picture as the geometry sees them, Pixel float for
// grey and RgbFloat for colour.
template <typename Pixel>
PixelRaster<const Pixel> pixelsOf(const FloatPicture& picture)
{
    return {reinterpret_cast<const Pixel*>(picture.samples.data()), picture.width, picture.height, picture.width};
}
template <typename Pixel>
PixelRaster<Pixel> pixelsOf(FloatPicture& picture)
{
    return {reinterpret_cast<Pixel*>(picture.samples.data()), picture.width, picture.height, picture.width};
}
// A picture's pixels, of the kind withPixelKind names for it.
template <typename Pixel>
PixelRaster<const Pixel> pixelsOf(const Picture& picture)
{
    if constexpr (std::is_same_v<Pixel, float> || std::is_same_v<Pixel, RgbFloat>)
        return pixelsOf<Pixel>(picture.floats);
    else
        return pixelsOf<Pixel>(picture.image);
}
template <typename Pixel>
PixelRaster<Pixel> pixelsOf(Picture& picture)
{
    if constexpr (std::is_same_v<Pixel, float> || std::is_same_v<Pixel, RgbFloat>)
        return pixelsOf<Pixel>(picture.floats);
    else
        return pixelsOf<Pixel>(picture.image);
}

// Calls use(Pixel()) with the kind of pixel (pixels.h) `image`'s format holds:
// 8 or 16-bit grey, 16-bit colour (RGBX64), or else 32-bit colour.
template <typename Use>
decltype(auto) withPixelKind(const QImage& image, Use&& use)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return use(std::uint8_t());
    case QImage::Format_Grayscale16:
        return use(std::uint16_t());
    case QImage::Format_RGBX64:
        return use(Rgbx64());
    default:
        return use(std::uint32_t());
    }
}

// The same for a picture, whose float samples are float or RgbFloat pixels.
template <typename Use>
decltype(auto) withPixelKind(const Picture& picture, Use&& use)
{
    if (picture.holdsFloats())
        return picture.floats.channels == 1 ? use(float()) : use(RgbFloat());
    return withPixelKind(picture.image, use);
}

}  // namespace moon
