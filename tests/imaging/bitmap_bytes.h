// BMP files written byte by byte, in the run-length coding Qt's writer never uses.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace moon::bitmap_bytes {

// An 8-bit grey BMP of BI_RLE8 rows, bottom row first: each row two runs, of
// level 40 and of level 200 + row % 50, its end code, and the end-of-bitmap
// code after the last. `width` is at most 510.
inline QByteArray rle8Bitmap(int width, int height)
{
    QByteArray pixels;
    for (int row = 0; row < height; ++row) {
        pixels += char(width / 2);
        pixels += char(40);
        pixels += char(width - width / 2);
        pixels += char(200 + row % 50);
        pixels += QByteArray("\0\0", 2);
    }
    pixels += QByteArray("\0\1", 2);
    QByteArray palette;
    for (int level = 0; level < 256; ++level)
        palette += QByteArray(3, char(level)) + '\0';
    const auto le = [](quint32 value, int bytes) {
        QByteArray out(4, '\0');
        qToLittleEndian(value, out.data());
        return out.left(bytes);
    };
    const quint32 offset = 14 + 40 + palette.size();
    return "BM" + le(offset + pixels.size(), 4) + le(0, 4) + le(offset, 4)  // the file header
           + le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(8, 2) + le(1, 4)  // BI_RLE8
           + le(pixels.size(), 4) + le(2835, 4) + le(2835, 4) + le(256, 4) + le(0, 4) + palette + pixels;
}

}  // namespace moon::bitmap_bytes
