#include "geotiff_map.h"

#include "file_access.h"
#include "fits_map.h"
#include "gdal_library.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
#include <fcntl.h>

namespace moon {
namespace {

const Gdal& api()
{
    return *gdal().api;
}

}  // namespace

QByteArray mapCrsWkt(const MapCrs& crs)
{
    if (!gdal().api)
        return {};
    const std::unique_ptr<void, void (*)(void*)> srs(api().OSRNewSpatialReference(nullptr), [](void* handle) {
        api().OSRDestroySpatialReference(handle);
    });
    // The URN names its authority outright; given as IAU_2015:30100, GDAL first
    // lists every authority in the database to recognise the prefix (~10 ms).
    if (api().OSRSetFromUserInput(srs.get(), "urn:ogc:def:crs:IAU_2015::30100") != OGRERR_NONE)
        return {};
    const char* method = wktName(crs.projection);
    api().OSRSetProjCS(srs.get(), (QByteArray("Moon (2015) - Sphere / ") + method).constData());
    std::vector<WktParameter> parameters = wktParameters(crs);
    parameters.push_back({"false_easting", 0.0});
    parameters.push_back({"false_northing", crs.falseNorthing});
    OGRErr set = api().OSRSetProjection(srs.get(), method);
    for (const WktParameter& parameter : parameters)
        if (set == OGRERR_NONE)
            set = api().OSRSetNormProjParm(srs.get(), parameter.name, parameter.value);
    char* text = nullptr;
    if (set != OGRERR_NONE || api().OSRExportToWkt(srs.get(), &text) != OGRERR_NONE)
        return {};
    const QByteArray wkt(text);
    api().VSIFree(text);
    return wkt;
}

namespace {

// How the bytes of a picture become the bands of a TIFF.
struct BandLayout {
    QImage converted;          // the picture in a format written as it stands, when it is not
    const void* bytes;
    qsizetype bytesPerLine;
    int bands;
    GDALDataType type;
    std::array<int, 3> order;  // the file band of each channel in memory order
    int bytesPerPixel;
    int bytesPerChannel;
};

BandLayout bandLayout(const Picture& map)
{
    if (map.holdsFloats()) {
        const FloatPicture& floats = map.floats;
        const int pixelBytes = 4 * floats.channels;
        return {{}, floats.samples.data(), qsizetype(floats.width) * pixelBytes, floats.channels, GDT_Float32,
                {1, 2, 3}, pixelBytes, 4};
    }
    const QImage& image = map.image;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return {{}, image.constBits(), image.bytesPerLine(), 1, GDT_Byte, {1}, 1, 1};
    case QImage::Format_Grayscale16:
        return {{}, image.constBits(), image.bytesPerLine(), 1, GDT_UInt16, {1}, 2, 2};
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
        return {{}, image.constBits(), image.bytesPerLine(), 3, GDT_UInt16, {1, 2, 3}, 8, 2};  // red, green, blue, alpha
    default: {
        // 0xAARRGGBB in memory on a little-endian machine: blue, green, red, alpha.
        QImage converted = image.convertToFormat(QImage::Format_RGB32);
        const uchar* bytes = converted.constBits();
        const qsizetype bytesPerLine = converted.bytesPerLine();
        return {std::move(converted), bytes, bytesPerLine, 3, GDT_Byte, {3, 2, 1}, 4, 1};
    }
    }
}

// Writes the map's pixels into the file's bands, each strip once `drawn` has
// it. A one-band map goes a block (a strip of rows) at a time straight to the
// file: through RasterIO each block would first be copied into GDAL's block
// cache and written only when the cache is flushed, which takes longer than
// the writing itself. A colour TIFF's bands are interleaved in that cache, so
// they go through RasterIO.
bool writePixels(GDALDatasetH file, const BandLayout& layout, int width, int height, const RowsDrawn* drawn,
                 int descriptor)
{
    const auto awaitRows = [&](int rows) { return !drawn || drawn->await(rows); };
    const auto* bytes = static_cast<const uchar*>(layout.bytes);
    const auto line = [&](int row) { return bytes + row * layout.bytesPerLine; };
    GDALRasterBandH band = api().GDALGetRasterBand(file, 1);
    int blockWidth = 0;
    int blockHeight = 0;
    api().GDALGetBlockSize(band, &blockWidth, &blockHeight);
    if (layout.bands > 1 || blockWidth != width)
        return awaitRows(height)
               && api().GDALDatasetRasterIO(file, GF_Write, 0, 0, width, height, const_cast<uchar*>(bytes), width,
                                         height, layout.type, layout.bands, const_cast<int*>(layout.order.data()),
                                         layout.bytesPerPixel, layout.bytesPerLine, layout.bytesPerChannel)
                      == CE_None;
    // A strip of one row is the map's row itself; taller strips are gathered
    // from rows that lie apart by the image's padded line length.
    const qsizetype rowBytes = qsizetype(width) * layout.bytesPerPixel;
    std::vector<uchar> strip(blockHeight > 1 ? rowBytes * blockHeight : 0);
    // Every 4 MiB the pages written so far start on their way to the disk; a
    // call for each strip would hold up the writing, and sending on larger
    // parts gained nothing on a virtual disk of 1.4 GB/s.
    constexpr qsizetype writeBackBytes = qsizetype(4) << 20;
    qsizetype unsent = 0;
    for (int top = 0, block = 0; top < height; top += blockHeight, ++block) {
        if (!awaitRows(std::min(height, top + blockHeight)))
            return false;
        const uchar* data = line(top);
        if (blockHeight > 1) {
            for (int row = top; row < std::min(height, top + blockHeight); ++row)
                std::memcpy(strip.data() + (row - top) * rowBytes, line(row), std::size_t(rowBytes));
            data = strip.data();
        }
        if (api().GDALWriteBlock(band, 0, block, const_cast<uchar*>(data)) != CE_None)
            return false;
        unsent += rowBytes * blockHeight;
        if (descriptor >= 0 && unsent >= writeBackBytes) {
            sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint: its failure is the sync's to tell
            unsent = 0;
        }
    }
    return true;
}

// Why GDAL could not write the file: what the system said, when it is what a
// write meets (the disk full, the file size limit, no memory), else GDAL's
// own code or, as PROJ's database gives none, the room left to the process,
// and GDAL's words for the rest.
FileError writeFailure(int systemError, const QString& fileName)
{
    if (std::optional<FileError> error = writeErrorOf(systemError, fileName))
        return *error;
    if (api().CPLGetLastErrorNo() == CPLE_OutOfMemory || shortOfAddressSpace())
        return {FileFailure::outOfMemory, fileName};
    return {FileFailure::cannotWrite, fileName, QString::fromUtf8(api().CPLGetLastErrorMsg())};
}

// A keyword's value as the text of a metadata item: numbers to the last
// digit that tells them apart, logical values as FITS writes them.
QByteArray metadataText(const FitsKeyword& keyword)
{
    return std::visit(
        [](const auto& value) -> QByteArray {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>)
                return value ? "T" : "F";
            else if constexpr (std::is_same_v<Value, QString>)
                return value.toUtf8();
            else if constexpr (std::is_same_v<Value, double>)
                return QByteArray::number(value, 'g', 17);
            else
                return QByteArray::number(value);
        },
        keyword.value);
}

}  // namespace

std::optional<FileError> writeGeoTiff(const Picture& map, const QByteArray& path, const QString& fileName,
                                      const std::optional<MapCrs>& crs, const std::optional<RegisteredPhoto>& photo,
                                      const RowsDrawn* drawn, int descriptor)
{
    if (const Library<Gdal> library = gdal(); !library.api)
        return library.outOfMemory ? FileError{FileFailure::outOfMemory, fileName}
                                   : FileError{FileFailure::libraryMissing, fileName, QStringLiteral("GDAL")};
    // A grey map is written from its own rows, each strip as it is drawn; any
    // other is converted or interleaved, from the whole map once drawn.
    const bool oneBand = map.holdsFloats() ? map.floats.channels == 1
                                           : map.image.format() == QImage::Format_Grayscale8
                                                 || map.image.format() == QImage::Format_Grayscale16;
    if (drawn && !oneBand && !drawn->await(map.height()))
        return FileError{FileFailure::cannotWrite, fileName};
    api().CPLErrorReset();
    BandLayout layout = bandLayout(map);
    if (!layout.bytes)
        return FileError{FileFailure::outOfMemory, fileName};
    GDALDriverH driver = api().GDALGetDriverByName("GTiff");
    const char* grey[] = {"PHOTOMETRIC=MINISBLACK", nullptr};
    const char* colour[] = {"PHOTOMETRIC=RGB", nullptr};
    errno = 0;
    GDALDatasetH file = driver ? api().GDALCreate(driver, path.constData(), map.width(), map.height(), layout.bands,
                                                  layout.type, const_cast<char**>(layout.bands == 1 ? grey : colour))
                               : nullptr;
    if (!file)
        return writeFailure(errno, fileName);

    // What the system says of a failed step, from here on: the coordinate
    // system from PROJ's database, the pixels.
    errno = 0;
    bool written = true;
    if (crs) {
        const QByteArray wkt = mapCrsWkt(*crs);
        std::array<double, 6> transform = crs->geoTransform;
        written = !wkt.isEmpty() && api().GDALSetProjection(file, wkt.constData()) == CE_None
                  && api().GDALSetGeoTransform(file, transform.data()) == CE_None;
    }
    if (photo)
        for (const FitsKeyword& keyword : registrationKeywords(*photo))
            written = written
                      && api().GDALSetMetadataItem(file, keyword.name.constData(), metadataText(keyword).constData(),
                                                   nullptr)
                             == CE_None;
    // Float maps have NaN where they show nothing, which GIS readers are told.
    for (int band = 1; written && layout.type == GDT_Float32 && band <= layout.bands; ++band)
        written = api().GDALSetRasterNoDataValue(api().GDALGetRasterBand(file, band),
                                                 std::numeric_limits<double>::quiet_NaN())
                  == CE_None;
    written = written && writePixels(file, layout, map.width(), map.height(), drawn, descriptor);
    const int writeError = errno;
    // Closing writes the cached blocks and the directory; a failure there only
    // shows as the last error.
    errno = 0;
    api().GDALClose(file);
    const int closeError = errno;
    if (!written || api().CPLGetLastErrorType() >= CE_Failure)
        return writeFailure(written ? closeError : writeError, fileName);
    return std::nullopt;
}

}  // namespace moon
