/*
 * Holds toRgb32 to the result of QImage::convertToFormat, pixel for pixel, on grey, palette,
 * 24-bit and 16-bit pictures of random bytes, from 7 by 5 up to 333 by 900.
 */
#include "rgb32.h"

#include <gtest/gtest.h>

#include <random>

namespace moon {
namespace {

// A picture of random 8-bit values in `format`, tall enough to be split
// between threads.
QImage randomPicture(QImage::Format format, int width, int height)
{
    QImage picture(width, height, format);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        // Counts bytes, not pixels, so wider formats and the row padding are filled too: 333 grey
        // pixels take 336 bytes.
        for (int x = 0; x < picture.bytesPerLine(); ++x)
            line[x] = static_cast<uchar>(random());
    }
    return picture;
}

TEST(ToRgb32, givesQtsOwnPixelsForEveryKindOfPicture)
{
    struct Case {
        const char* name;
        QImage picture;
    };
    QImage shortPalette = randomPicture(QImage::Format_Indexed8, 301, 700);
    QList<QRgb> colours;
    for (int i = 0; i < 200; ++i)  // indexes 200..255 lie beyond the palette
        colours << qRgb(i, 255 - i, (i * 7) & 255);
    shortPalette.setColorTable(colours);
    // QImage copies on write, so the new table below leaves shortPalette opaque.
    QImage translucent = shortPalette;
    colours[5] = qRgba(10, 20, 30, 128);
    translucent.setColorTable(colours);
    const Case cases[] = {
        {"grey", randomPicture(QImage::Format_Grayscale8, 333, 900)},
        {"palette shorter than the values", shortPalette},
        {"translucent palette", translucent},
        {"small grey", randomPicture(QImage::Format_Grayscale8, 7, 5)},
        {"24-bit", randomPicture(QImage::Format_RGB888, 120, 600)},
        {"16-bit grey", randomPicture(QImage::Format_Grayscale16, 64, 300)},
    };
    for (const Case& c : cases) {
        const QImage converted = toRgb32(c.picture);
        EXPECT_EQ(converted.format(), QImage::Format_RGB32) << c.name;
        // The name tells which case failed, as the loop goes on after a mismatch.
        EXPECT_EQ(converted, c.picture.convertToFormat(QImage::Format_RGB32)) << c.name;
    }
}

}  // namespace
}  // namespace moon
