#include "tiff_picture.h"

#include "large_pages.h"
#include "parallel_rows.h"

#include <QImageIOHandler>

#include <tiffio.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace moon {
namespace {

// libtiff reads the header and the directory through these, by pread at an
// offset of the handle's own: the descriptor's offset, which a QFile over it
// counts on, stays where it was.
struct Source {
    int descriptor;
    qint64 size;
    toff_t offset = 0;
};

tmsize_t readAt(thandle_t handle, void* buffer, tmsize_t bytes)
{
    Source& source = *static_cast<Source*>(handle);
    const ssize_t read = pread(source.descriptor, buffer, std::size_t(bytes), off_t(source.offset));
    if (read > 0)
        source.offset += toff_t(read);
    return read;
}
tmsize_t noWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    Source& source = *static_cast<Source*>(handle);
    source.offset = offset + (whence == SEEK_CUR ? source.offset : whence == SEEK_END ? toff_t(source.size) : 0);
    return source.offset;
}
int noClose(thandle_t) { return 0; }
toff_t sizeOf(thandle_t handle) { return toff_t(static_cast<Source*>(handle)->size); }
int noMap(thandle_t, void**, toff_t*) { return 0; }
void noUnmap(thandle_t, void*, toff_t) {}

template <typename Value>
Value tag(TIFF* tiff, ttag_t name)
{
    Value value{};
    TIFFGetFieldDefaulted(tiff, name, &value);
    return value;
}

// Reads `bytes` at `offset` whole; false when the file ends or fails first.
bool readWhole(int descriptor, uchar* into, std::size_t bytes, std::uint64_t offset)
{
    while (bytes > 0) {
        const ssize_t read = pread(descriptor, into, bytes, off_t(offset));
        if (read <= 0)
            return false;
        into += read;
        bytes -= std::size_t(read);
        offset += std::uint64_t(read);
    }
    return true;
}

}  // namespace

QImage readPlainGreyTiff(int descriptor, qint64 size, QImage spare)
{
    Source source{descriptor, size};
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(
        TIFFClientOpen("photo", "rm", &source, readAt, noWrite, seekTo, noClose, sizeOf, noMap, noUnmap), TIFFClose);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = 0;
    // Qt's reader needs the size and the photometric interpretation too; the
    // rest have the TIFF standard's defaults.
    if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || !TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) || photometric != PHOTOMETRIC_MINISBLACK
        || TIFFIsTiled(tiff.get()) || tag<std::uint16_t>(tiff.get(), TIFFTAG_COMPRESSION) != COMPRESSION_NONE
        || tag<std::uint16_t>(tiff.get(), TIFFTAG_SAMPLESPERPIXEL) != 1
        || tag<std::uint16_t>(tiff.get(), TIFFTAG_SAMPLEFORMAT) != SAMPLEFORMAT_UINT
        || tag<std::uint16_t>(tiff.get(), TIFFTAG_ORIENTATION) != ORIENTATION_TOPLEFT
        || tag<std::uint16_t>(tiff.get(), TIFFTAG_FILLORDER) != FILLORDER_MSB2LSB)
        return {};
    const std::uint16_t bits = tag<std::uint16_t>(tiff.get(), TIFFTAG_BITSPERSAMPLE);
    if ((bits != 8 && bits != 16) || width > INT_MAX || height == 0 || height > INT_MAX)
        return {};

    // Where each row starts in the file: rows follow each other within a strip.
    const std::uint64_t rowBytes = std::uint64_t(width) * (bits / 8);
    const std::uint64_t stripRows = std::min(tag<std::uint32_t>(tiff.get(), TIFFTAG_ROWSPERSTRIP), height);
    const std::uint64_t strips = (height + stripRows - 1) / stripRows;
    if (stripRows == 0 || TIFFNumberOfStrips(tiff.get()) != strips)
        return {};
    std::vector<std::uint64_t> stripStart(strips);
    for (std::uint32_t strip = 0; strip < strips; ++strip) {
        const std::uint64_t rows = std::min<std::uint64_t>(stripRows, height - strip * stripRows);
        int bad = 0;
        stripStart[strip] = TIFFGetStrileOffsetWithErr(tiff.get(), strip, &bad);
        const std::uint64_t stored = TIFFGetStrileByteCountWithErr(tiff.get(), strip, &bad);
        if (bad || stored < rows * rowBytes || stripStart[strip] > std::uint64_t(size)
            || std::uint64_t(size) - stripStart[strip] < rows * rowBytes)
            return {};
    }

    // Within QImageReader's allocation limit, as Qt's reader allocates.
    const QSize pictureSize{int(width), int(height)};
    const QImage::Format format = bits == 8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16;
    QImage picture;
    if (spare.size() == pictureSize && spare.format() == format && spare.isDetached())
        picture = std::move(spare);
    spare = QImage();
    if (picture.isNull()) {
        if (!QImageIOHandler::allocateImage(pictureSize, format, &picture))
            return {};
        adviseLargePages(picture.bits(), std::size_t(picture.sizeInBytes()));
    }
    uchar* const pixels = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const bool swapped = bits == 16 && TIFFIsByteSwapped(tiff.get());
    std::atomic<bool> complete{true};
    rowsInBands(int(height), int(std::max(1u, std::thread::hardware_concurrency())), [&](int row) {
        uchar* line = pixels + row * stride;
        const std::uint64_t strip = std::uint64_t(row) / stripRows;
        if (!readWhole(descriptor, line, rowBytes, stripStart[strip] + (row - strip * stripRows) * rowBytes))
            complete = false;
        else if (swapped)
            TIFFSwabArrayOfShort(reinterpret_cast<std::uint16_t*>(line), width);
    }, {});
    return complete ? picture : QImage();
}

}  // namespace moon
