/*
 * Checks toRgb32 and inMapDepth pixel by pixel on pictures made in memory. For 8-bit pictures the
 * reference is Qt's own convertToFormat, except where an index lies beyond a short grey palette
 * and the test works out the level itself. For 16-bit pictures a DeepCase gives a level formula
 * that both fills the picture and predicts the converted pixel, so no second converter is needed.
 * Large and small sizes both occur, and the noise has a fixed seed, so a failure repeats.
 */
#include "rgb32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace moon {
namespace {

// A picture of random 8-bit values in `format`, tall enough to be split
// between threads.
QImage randomPicture(QImage::Format format, int width, int height)
{
    QImage picture(width, height, format);
    std::mt19937 random(3);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        // The loop runs over bytes, not pixels, so it serves 8-bit and 24-bit formats alike and
        // also fills the padding: 301 one-byte pixels take a line of 304 bytes.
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
    // The copy shares its pixels with shortPalette until setColorTable detaches it, so the two
    // cases have the same indexes and differ in palette entry 5 alone.
    QImage translucent = shortPalette;
    colours[5] = qRgba(10, 20, 30, 128);
    translucent.setColorTable(colours);
    const Case cases[] = {
        {"grey", randomPicture(QImage::Format_Grayscale8, 333, 900)},
        {"palette shorter than the values", shortPalette},
        {"translucent palette", translucent},
        {"small grey", randomPicture(QImage::Format_Grayscale8, 7, 5)},
        {"24-bit", randomPicture(QImage::Format_RGB888, 120, 600)},
    };
    for (const Case& c : cases) {
        const QImage converted = toRgb32(c.picture);
        // Comparing the images would also fail on a wrong format; this check makes the message say
        // so.
        EXPECT_EQ(converted.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(converted, c.picture.convertToFormat(QImage::Format_RGB32)) << c.name;
    }
}

// A picture of random indexes into the grey palette Qt calls grey: index i
// is grey i, for the first `paletteSize` indexes.
QImage greyPalettePicture(int width, int height, int paletteSize)
{
    QImage picture = randomPicture(QImage::Format_Indexed8, width, height);
    QList<QRgb> greys;
    for (int i = 0; i < paletteSize; ++i)
        greys << qRgb(i, i, i);
    picture.setColorTable(greys);
    return picture;
}

TEST(InMapDepth, turnsAGreyPaletteIntoQtsOwnGreyLevels)
{
    for (const QImage& picture : {greyPalettePicture(301, 700, 256), greyPalettePicture(7, 5, 256)}) {
        // A palette Qt does not call grey would test another kind of picture, so the test stops
        // here if the setup is wrong.
        ASSERT_TRUE(picture.isGrayscale());
        const QImage converted = inMapDepth(picture);
        EXPECT_EQ(converted.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(converted, picture.convertToFormat(QImage::Format_Grayscale8));
    }
}

TEST(InMapDepth, readsIndexesBeyondAShortGreyPaletteAsBlack)
{
    // Qt's own conversion reads past its colour table there.
    const QImage picture = greyPalettePicture(301, 700, 200);
    ASSERT_TRUE(picture.isGrayscale());
    const QImage converted = inMapDepth(picture);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int index = picture.constScanLine(y)[x];
            // Index 199 must stay 199, while 200 to 255 must give 0.
            ASSERT_EQ(converted.constScanLine(y)[x], index < 200 ? index : 0) << x << ", " << y;
        }
}

// A 16-bit picture whose every pixel holds `levels(x, y)` in each colour
// channel, c = 0 for red (or grey), 1 green, 2 blue.
struct DeepCase {
    const char* name;
    QImage::Format format;
    // A plain function pointer, so the lambdas in the list below must capture nothing.
    int (*level)(int x, int y, int c);
    // Taken over all colour channels together and without alpha; the formula must reach both
    // within 300 x 700 pixels, or the expected levels are wrong.
    int low, high;  // the darkest and brightest level the channels hold
};
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

QImage deepPicture(const DeepCase& c, int width, int height)
{
    QImage picture(width, height, c.format);
    // The 64-bit formats hold four 16-bit values a pixel, the fourth being alpha or filler. It is
    // set to 0xFFFF, which would widen the range if it were counted as a colour.
    const int channels = c.format == QImage::Format_Grayscale16 ? 1 : 4;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint16*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < channels; ++ch)
                line[x * channels + ch] = ch == 3 ? 0xFFFF : quint16(c.level(x, y, ch));
    }
    return picture;
}

class StretchDeep : public testing::TestWithParam<DeepCase> {};

TEST_P(StretchDeep, spreadsThePicturesOwnRangeOverTheEightBitLevels)
{
    const DeepCase& c = GetParam();
    const QImage picture = deepPicture(c, 300, 700);  // tall enough for several threads
    const QImage converted = toRgb32(picture);
    ASSERT_EQ(converted.format(), QImage::Format_RGB32);
    // Rounds to the nearest level: with a range of 100 to 3999, level 2000 gives 1900 * 255 / 3899
    // = 124.26, so 124. A picture of one level would divide by zero and is expected as 128.
    const auto expected = [&](int level) {
        return c.low == c.high ? 128 : int(std::floor((level - c.low) * 255.0 / (c.high - c.low) + 0.5));
    };
    std::vector<bool> seen(256);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool grey = c.format == QImage::Format_Grayscale16;
            const QRgb want = qRgb(expected(c.level(x, y, 0)), expected(c.level(x, y, grey ? 0 : 1)),
                                   expected(c.level(x, y, grey ? 0 : 2)));
            ASSERT_EQ(converted.pixel(x, y), want) << "at " << x << "," << y;
            seen[qRed(want)] = seen[qGreen(want)] = seen[qBlue(want)] = true;
        }
    }
    // A narrower range has too few levels to fill all 256: 500 to 599 gives at most 100 different
    // results.
    if (c.high - c.low >= 255) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256) << "every 8-bit level used";
    }
}

// In the first colour case red spans 2000 to 10999 of a shared range ending at 28999, so its
// brightest level becomes 85. Stretching each channel by itself would give 255 and lose the colour
// balance.
INSTANTIATE_TEST_SUITE_P(Pictures, StretchDeep, testing::Values(
    DeepCase{"twelve_bit_grey", QImage::Format_Grayscale16,
             [](int x, int y, int) { return 100 + (x * 7 + y * 13) % 3900; }, 100, 3999},
    DeepCase{"twelve_bit_grey_in_the_top_bits", QImage::Format_Grayscale16,
             [](int x, int y, int) { return ((x * 7 + y * 13) % 4096) << 4; }, 0, 4095 << 4},
    DeepCase{"colour_one_range_for_all_channels", QImage::Format_RGBX64,
             [](int x, int y, int c) { return 2000 + c * 9000 + (x * 31 + y) % 9000; }, 2000, 2000 + 18000 + 8999},
    DeepCase{"colour_with_alpha_left_out", QImage::Format_RGBA64,
             [](int x, int y, int c) { return 500 + c * 20 + (x + y) % 60; }, 500, 500 + 40 + 59},
    DeepCase{"one_level_is_mid_grey", QImage::Format_Grayscale16,
             [](int, int, int) { return 1234; }, 1234, 1234}));

}  // namespace
}  // namespace moon
