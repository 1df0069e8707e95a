#include "rgb32.h"

#include <algorithm>
#include <optional>
#include <array>
#include <thread>
#include <vector>

namespace moon {

namespace {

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

}  // namespace

QImage toRgb32(const QImage& picture)
{
    const bool eightBit = picture.format() == QImage::Format_Indexed8
                          || picture.format() == QImage::Format_Grayscale8;
    const auto table = eightBit ? lookupTable(picture) : std::nullopt;
    if (!table)
        return picture.convertToFormat(QImage::Format_RGB32);

    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const int height = picture.height();
    const int width = picture.width();
    const auto convertRows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uchar* in = picture.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = (*table)[in[x]];
        }
    };
    // Bands of rows, one per core; small pictures stay on this thread.
    const int threads = std::clamp(height / 256, 1, int(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(convertRows, height * t / threads, height * (t + 1) / threads);
    convertRows(0, height / threads);
    for (std::thread& helper : helpers)
        helper.join();
    return out;
}

}  // namespace moon
