// Grey TIFF photographs read straight from their strips give exactly the
// picture Qt's reader gives, and every other TIFF is left to Qt's reader.
#include "picture_files.h"
#include "rgb32.h"
#include "tiff_picture.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace moon {
namespace {

// One file layout and the reader expected to take it. The cases are filled in by position, so a
// new field belongs at the end, with a default.
struct TiffCase {
    const char* name;
    int width;
    std::uint16_t bits;
    // Not used when the file is tiled.
    std::uint32_t rowsPerStrip;
    bool plain;  // read from its strips; else left to Qt's reader
    bool bigEndian = false;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t fillOrder = FILLORDER_MSB2LSB;
    bool tiled = false;
    int cutShortBy = 0;  // bytes taken off the end of the file
};
void PrintTo(const TiffCase& c, std::ostream* os) { *os << c.name; }

// Leaves an incomplete end for some layouts: strips of 10 rows finish with one of 3, and tiles of
// 64 with a row of tiles holding 11 picture rows. Strips of 7 divide it evenly.
constexpr int height = 203;

// Writes a TIFF of noise in the case's layout with libtiff itself.
void writeTiff(const QString& fileName, const TiffCase& c)
{
    // In libtiff's modes the second letter is the byte order, b for big-endian and l for
    // little-endian.
    TIFF* tiff = TIFFOpen(QFile::encodeName(fileName).constData(), c.bigEndian ? "wb" : "wl");
    // A failed ASSERT here leaves this function but not the test that called it.
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(c.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, c.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, c.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, c.compression);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, c.fillOrder);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Seeded by the width, so a case gets the same noise in every run.
    std::mt19937 random(c.width);
    const std::size_t rowBytes = std::size_t(c.width) * c.bits / 8;
    std::vector<unsigned char> pixels(rowBytes * height);
    for (unsigned char& byte : pixels)
        byte = static_cast<unsigned char>(random());
    if (c.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, std::uint32_t(64));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, std::uint32_t(64));
        // The size follows from the tile tags and the sample layout, so those must be set first:
        // 64 x 64 pixels of 16 bits take 8192 bytes.
        std::vector<unsigned char> tile(std::size_t(TIFFTileSize(tiff)));
        for (int top = 0; top < height; top += 64)
            for (int left = 0; left < c.width; left += 64) {
                // Tiles at the right and bottom edges are written whole. At width 301 the last
                // column of tiles holds 45 pixels a row, and the rest must not keep values from
                // the tile before.
                std::fill(tile.begin(), tile.end(), 0);
                // Copies the part of the tile inside the picture. With 16 bits, pixel (257, 193)
                // lies in the tile at (256, 192), at byte (1 * 64 + 1) * 2 = 130.
                for (int y = top; y < std::min(height, top + 64); ++y)
                    for (int x = left; x < std::min(c.width, left + 64); ++x)
                        for (int b = 0; b < c.bits / 8; ++b)
                            tile[((y - top) * 64 + (x - left)) * (c.bits / 8) + b] =
                                pixels[y * rowBytes + x * (c.bits / 8) + b];
                ASSERT_GE(TIFFWriteTile(tiff, tile.data(), left, top, 0, 0), 0);
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, c.rowsPerStrip);
        // The samples are handed over in the machine's byte order; libtiff swaps them where the
        // file's order differs.
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(TIFFWriteScanline(tiff, pixels.data() + y * rowBytes, y, 0), 1);
    }
    // Closing writes what is still held back, the directory included, so the file can be cut short
    // only afterwards.
    TIFFClose(tiff);
    if (c.cutShortBy > 0) {
        ASSERT_TRUE(QFile(fileName).resize(QFile(fileName).size() - c.cutShortBy));
    }
}

class PlainGreyTiff : public testing::TestWithParam<TiffCase> {};

TEST_P(PlainGreyTiff, givesQtsPictureOrLeavesTheFileToQt)
{
    const TiffCase& c = GetParam();
    QTemporaryDir dir;
    const QString fileName = dir.filePath("photo.tif");
    writeTiff(fileName, c);
    const QImage qt = QImageReader(fileName).read();

    // Opens the file afresh for each read, so every call starts at offset 0. The spare is taken by
    // value: the caller decides by moving or copying whether its pixels are shared.
    const auto readWith = [&](QImage spare) {
        const int descriptor = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(descriptor, 0);
        const QImage read = readPlainGreyTiff(descriptor, QFile(fileName).size(), std::move(spare));
        EXPECT_EQ(lseek(descriptor, 0, SEEK_CUR), 0);  // the offset left where it was
        close(descriptor);
        return read;
    };
    const QImage read = readWith({});
    // Checks both directions: a plain file must be read, and another must come back as a null
    // image.
    EXPECT_EQ(!read.isNull(), c.plain);
    if (c.plain) {
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(read.format(), qt.format());
        EXPECT_EQ(read, qt);

        // A spare picture of its size and format takes the rows in its own
        // memory; one whose pixels another image shares is left as it was,
        // and one of another size freed, the picture read into memory of its
        // own.
        QImage spare(read.size(), read.format());
        spare.fill(0);
        // Noted before the move, after which spare no longer holds the pixels.
        const uchar* memory = spare.constBits();
        // Without the move the caller's copy would still share the pixels, and this would become
        // the shared case below.
        const QImage intoSpare = readWith(std::move(spare));
        EXPECT_EQ(intoSpare, qt);
        EXPECT_EQ(intoSpare.constBits(), memory);
        QImage shared(read.size(), read.format());
        shared.fill(0);
        // A deep copy; a plain assignment would share the memory and change along with it, hiding
        // an overwrite.
        const QImage black = shared.copy();
        // Passed as a copy, so two images refer to the same pixels during the call.
        EXPECT_EQ(readWith(shared), qt);
        EXPECT_EQ(shared, black);
        EXPECT_EQ(readWith(QImage(read.size() + QSize(1, 0), read.format())), qt);
    }

    // And loadPicture, whichever reads it, gives what it gave through Qt.
    for (const PictureDepth depth : {PictureDepth::own, PictureDepth::rgb32}) {
        const LoadedPicture loaded = loadPicture(fileName, depth);
        // Where Qt reads nothing there is no picture to compare, and loadPicture must report the
        // failure instead.
        if (qt.isNull()) {
            ASSERT_TRUE(loaded.error);
            EXPECT_EQ(loaded.error->failure, FileFailure::notAPicture);
            continue;
        }
        ASSERT_FALSE(loaded.error);
        // The expected picture goes through the same conversions, so this compares the pixels
        // read, not the conversion itself.
        const QImage expected = depth == PictureDepth::own ? inMapDepth(qt) : toRgb32(qt);
        EXPECT_EQ(loaded.image.format(), expected.format());
        EXPECT_EQ(loaded.image, expected);
    }
}

// The first four layouts are plain. Each of the others departs from them in one respect:
// compression, white at zero, bit order, tiles or a missing end.
INSTANTIATE_TEST_SUITE_P(Layouts, PlainGreyTiff, testing::Values(
    TiffCase{"grey16_a_row_a_strip", 301, 16, 1, true},
    TiffCase{"grey16_big_endian_strips_of_7", 300, 16, 7, true, true},
    TiffCase{"grey8_odd_width_one_strip", 301, 8, height, true},
    TiffCase{"grey8_short_last_strip", 301, 8, 10, true},
    TiffCase{"grey16_lzw", 301, 16, 8, false, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW},
    TiffCase{"grey8_white_at_zero", 301, 8, 8, false, false, PHOTOMETRIC_MINISWHITE},
    TiffCase{"grey16_bits_reversed", 301, 16, 8, false, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE,
             FILLORDER_LSB2MSB},
    TiffCase{"grey16_tiled", 301, 16, 0, false, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE,
             FILLORDER_MSB2LSB, true},
    TiffCase{"grey16_cut_short", 301, 16, 1, false, false, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE,
             FILLORDER_MSB2LSB, false, 100}));

}  // namespace
}  // namespace moon
