#include "rgb32.h"

#include "parallel_rows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace moon {

namespace {

// Runs `rows(first, last)` over the picture's rows on every core; small
// pictures stay on this thread.
template <typename Rows>
void onEveryCore(int height, const Rows& rows)
{
    const int threads = std::clamp(height / 256, 1, int(std::max(1u, std::thread::hardware_concurrency())));
    rowsInBands(height, threads, [&](int row) { rows(row, row + 1); }, {});
}

// The colour of each 8-bit value; empty when the palette has transparent
// colours, whose conversion Qt handles itself.
std::optional<std::array<QRgb, 256>> lookupTable(const QImage& picture)
{
    std::array<QRgb, 256> table;
    table.fill(0xFF000000u);  // indexes beyond the palette read as black, as in Qt
    if (picture.format() == QImage::Format_Grayscale8) {
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
        return table;
    }
    const QList<QRgb> palette = picture.colorTable();
    for (int i = 0; i < std::min<int>(palette.size(), 256); ++i) {
        if (qAlpha(palette[i]) != 255)
            return std::nullopt;
        table[i] = palette[i];
    }
    return table;
}

// An 8-bit picture through `table`, index by index, into a picture of `format`
// whose pixels are of the table's type.
template <typename Pixel>
QImage throughTable(const QImage& picture, const std::array<Pixel, 256>& table, QImage::Format format)
{
    QImage out(picture.size(), format);
    if (out.isNull())
        return out;
    const int width = picture.width();
    onEveryCore(picture.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uchar* in = picture.constScanLine(y);
            auto* line = reinterpret_cast<Pixel*>(out.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = table[in[x]];
        }
    });
    return out;
}

// A picture of a grey palette as 8-bit grey: each index its grey's level,
// indexes beyond the palette black, as Qt's conversion gives them.
QImage greyFromPalette(const QImage& picture)
{
    std::array<uchar, 256> level{};
    const QList<QRgb> palette = picture.colorTable();
    for (int i = 0; i < std::min<int>(palette.size(), 256); ++i)
        level[i] = static_cast<uchar>(qGray(palette[i]));
    return throughTable(picture, level, QImage::Format_Grayscale8);
}

// The levels of a 16-bit picture: one per pixel for grey, red, green, blue and
// alpha for colour, of which alpha is left out.
struct DeepLevels {
    int perPixel;
    int used;
};

// A 16-bit picture stretched onto 0..255 between its darkest and brightest
// level, as stretchedLevel says.
QImage fromSixteenBit(const QImage& picture, DeepLevels levels)
{
    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const int values = picture.width() * levels.perPixel;
    const auto level = [&](int y, int x) {
        return reinterpret_cast<const quint16*>(picture.constScanLine(y))[x];
    };

    std::atomic<int> low{0xFFFF};
    std::atomic<int> high{0};
    onEveryCore(picture.height(), [&](int first, int last) {
        int bandLow = 0xFFFF, bandHigh = 0;
        for (int y = first; y < last; ++y) {
            for (int x = 0; x < values; x += levels.perPixel) {
                for (int c = 0; c < levels.used; ++c) {
                    bandLow = std::min<int>(bandLow, level(y, x + c));
                    bandHigh = std::max<int>(bandHigh, level(y, x + c));
                }
            }
        }
        for (int seen = low; bandLow < seen && !low.compare_exchange_weak(seen, bandLow);) {
        }
        for (int seen = high; bandHigh > seen && !high.compare_exchange_weak(seen, bandHigh);) {
        }
    });

    std::vector<quint8> table(0x10000);
    for (int v = low; v <= high; ++v)
        table[v] = stretchedLevel(v, low, high);
    onEveryCore(picture.height(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0, column = 0; x < values; x += levels.perPixel, ++column) {
                line[column] = levels.used == 1
                                   ? qRgb(table[level(y, x)], table[level(y, x)], table[level(y, x)])
                                   : qRgb(table[level(y, x)], table[level(y, x + 1)], table[level(y, x + 2)]);
            }
        }
    });
    return out;
}

}  // namespace

QImage inMapDepth(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return picture;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return picture.convertToFormat(QImage::Format_RGBX64);
    case QImage::Format_Indexed8:
        if (picture.isGrayscale())
            return greyFromPalette(picture);
        break;
    default:
        break;
    }
    return toRgb32(picture);
}

quint8 stretchedLevel(double value, double low, double high)
{
    if (!(low < high))
        return 128;
    // The range is halved when its span overflows (FITS pixels of -1e308 and
    // 1e308), so that no infinity or NaN reaches the cast.
    const double span = high - low;
    const double share = std::isfinite(span) ? (value - low) / span : (value / 2 - low / 2) / (high / 2 - low / 2);
    return static_cast<quint8>(std::clamp(share, 0.0, 1.0) * 255.0 + 0.5);
}

QImage toRgb32(const FloatPicture& picture)
{
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const auto level = [&](float value) -> QRgb {
        return std::isnan(value) ? 0 : stretchedLevel(value, picture.low, picture.high);
    };
    for (int y = 0; y < picture.height; ++y) {
        const float* samples = picture.samples.data() + std::size_t(y) * picture.width * picture.channels;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < picture.width; ++x, samples += picture.channels)
            line[x] = picture.channels == 1 ? qRgb(level(samples[0]), level(samples[0]), level(samples[0]))
                                            : qRgb(level(samples[0]), level(samples[1]), level(samples[2]));
    }
    return out;
}

QImage toRgb32(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Grayscale16:
        return fromSixteenBit(picture, {1, 1});
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return fromSixteenBit(picture, {4, 3});
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        if (const auto table = lookupTable(picture))
            return throughTable(picture, *table, QImage::Format_RGB32);
        break;
    default:
        break;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace moon
