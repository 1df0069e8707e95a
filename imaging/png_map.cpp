#include "png_map.h"

#include "helper_threads.h"

#include <zlib.h>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace moon {
namespace {

// How the map's pixels become the bytes of a PNG row.
struct PngLayout {
    QImage pixels;  // in a format whose rows convertRow reads
    int colourType; // 0 grey, 2 RGB
    int bitDepth;
    int channels;
};

PngLayout pngLayout(const QImage& map)
{
    switch (map.format()) {
    case QImage::Format_Grayscale8:
        return {map, 0, 8, 1};
    case QImage::Format_Grayscale16:
        return {map, 0, 16, 1};
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
        return {map, 2, 16, 3};
    default:
        return {map.convertToFormat(QImage::Format_RGB32), 2, 8, 3};
    }
}

// The row's bytes as PNG orders them: channels without alpha, 16-bit
// values big-endian.
void convertRow(const PngLayout& layout, int y, quint8* out)
{
    const int width = layout.pixels.width();
    const uchar* in = layout.pixels.constScanLine(y);
    if (layout.bitDepth == 8 && layout.channels == 1) {
        std::memcpy(out, in, width);
    } else if (layout.bitDepth == 8) {
        const auto* argb = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < width; ++x) {
            *out++ = quint8(qRed(argb[x]));
            *out++ = quint8(qGreen(argb[x]));
            *out++ = quint8(qBlue(argb[x]));
        }
    } else {
        const auto* levels = reinterpret_cast<const quint16*>(in);
        const int step = layout.channels == 1 ? 1 : 4;  // 16-bit colour carries alpha
        for (int x = 0; x < width * step; x += step) {
            for (int c = 0; c < layout.channels; ++c) {
                qToBigEndian(levels[x + c], out);
                out += 2;
            }
        }
    }
}

// One band of rows, filtered and deflated into a raw deflate stream that ends
// on a byte boundary (a sync flush), or, for the last band, with the final block.
struct Band {
    std::vector<quint8> deflated;
    uLong adler = 1;
    uLong length = 0;  // filtered bytes
};

void compressBand(const PngLayout& layout, int first, int last, bool final, Band& band)
{
    const std::size_t rowBytes = std::size_t(layout.pixels.width()) * layout.channels * layout.bitDepth / 8;
    std::vector<quint8> previous(rowBytes), current(rowBytes);
    std::vector<quint8> filtered((rowBytes + 1) * (last - first));
    if (first > 0)
        convertRow(layout, first - 1, previous.data());
    quint8* out = filtered.data();
    for (int y = first; y < last; ++y) {
        convertRow(layout, y, current.data());
        *out++ = 2;  // "Up": each byte less the byte above it
        for (std::size_t x = 0; x < rowBytes; ++x)
            *out++ = quint8(current[x] - previous[x]);
        std::swap(previous, current);
    }
    band.length = uLong(filtered.size());
    band.adler = adler32(1, filtered.data(), uInt(filtered.size()));

    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    band.deflated.resize(deflateBound(&stream, uLong(filtered.size())) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = uInt(band.deflated.size());
    deflate(&stream, final ? Z_FINISH : Z_SYNC_FLUSH);
    band.deflated.resize(stream.total_out);
    deflateEnd(&stream);
}

bool writeChunk(QIODevice& device, const char* type, const quint8* data, std::size_t size)
{
    quint8 length[4];
    qToBigEndian(quint32(size), length);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)  // a null buffer would start the sum afresh
        crc = crc32(crc, data, uInt(size));
    quint8 check[4];
    qToBigEndian(quint32(crc), check);
    return device.write(reinterpret_cast<const char*>(length), 4) == 4 && device.write(type, 4) == 4
           && device.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size)
           && device.write(reinterpret_cast<const char*>(check), 4) == 4;
}

}  // namespace

bool writePng(QIODevice& device, const QImage& map)
{
    const PngLayout layout = pngLayout(map);
    if (layout.pixels.isNull())
        return false;
    const int height = layout.pixels.height();

    quint8 header[13];
    qToBigEndian(quint32(layout.pixels.width()), header);
    qToBigEndian(quint32(height), header + 4);
    header[8] = quint8(layout.bitDepth);
    header[9] = quint8(layout.colourType);
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (device.write(signature, 8) != 8 || !writeChunk(device, "IHDR", header, sizeof header))
        return false;

    // Rounds of one band per core, written in order before the next round, so
    // that only a few bands of the map are held a second time.
    constexpr quint8 zlibHeader[] = {0x78, 0x01};
    if (!writeChunk(device, "IDAT", zlibHeader, 2))
        return false;
    constexpr int bandRows = 32;
    const int bands = std::max(1, (height + bandRows - 1) / bandRows);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    uLong adler = 1;
    for (int round = 0; round < bands; round += cores) {
        std::vector<Band> done(std::min(cores, bands - round));
        std::atomic<int> next{0};
        runOnHelpers(int(done.size()) - 1, [&] {
            for (int n = next++; n < int(done.size()); n = next++) {
                const int band = round + n;
                compressBand(layout, band * bandRows, std::min(height, (band + 1) * bandRows), band == bands - 1,
                             done[n]);
            }
        });
        for (const Band& band : done) {
            adler = adler32_combine(adler, band.adler, z_off_t(band.length));
            if (!writeChunk(device, "IDAT", band.deflated.data(), band.deflated.size()))
                return false;
        }
    }
    quint8 trailer[4];
    qToBigEndian(quint32(adler), trailer);
    return writeChunk(device, "IDAT", trailer, 4) && writeChunk(device, "IEND", nullptr, 0);
}

}  // namespace moon
