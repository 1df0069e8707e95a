#include "fits_picture.h"

#include "cfitsio_library.h"
#include "file_access.h"
#include "rgb32.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace moon {
namespace {

// The library; loadFitsPicture makes sure it could be loaded before anything
// here runs.
const Cfitsio& api()
{
    return *cfitsio().api;
}

struct FitsCloser {
    void operator()(fitsfile* file) const
    {
        int status = 0;
        api().fits_close_file(file, &status);
    }
};
using FitsFile = std::unique_ptr<fitsfile, FitsCloser>;

LoadedPicture fitsFailure(const QString& fileName, FileFailure failure, const QString& detail = {})
{
    return {QImage(), FileError{failure, fileName, detail}};
}

// The failure cfitsio's `status` means, its message stack cleared for the next file.
LoadedPicture cfitsioFailure(const QString& fileName, int status)
{
    api().fits_clear_errmsg();
    if (status == END_OF_FILE || status == READ_ERROR)
        return fitsFailure(fileName, FileFailure::cutShort);
    char text[FLEN_STATUS] = {};
    api().fits_get_errstatus(status, text);
    return fitsFailure(fileName, FileFailure::fitsUnreadable, QString::fromLatin1(text));
}

// Moves to the primary HDU's image or, when the primary has no axes, to the
// first image extension.
void moveToImage(fitsfile* file, int& status)
{
    int naxis = 0;
    if (api().fits_get_img_dim(file, &naxis, &status) || naxis > 0)
        return;
    int type = ANY_HDU;
    while (type != IMAGE_HDU && !api().fits_movrel_hdu(file, 1, &type, &status)) {
    }
}

// The scaling keyword (BZERO, BSCALE, BLANK) the image's header gives more than
// once; empty when none. cfitsio tells the data's type from the first of them
// and scales the data with the last, so that whole levels would come out of
// their range.
QString repeatedScalingKeyword(fitsfile* file, int& status)
{
    int cards = 0;
    int room = 0;
    if (api().fits_get_hdrspace(file, &cards, &room, &status))
        return {};
    const QByteArray scaling[] = {"BZERO", "BSCALE", "BLANK"};
    int seen[std::size(scaling)] = {};
    for (int n = 1; n <= cards; ++n) {
        char card[FLEN_CARD] = {};
        if (api().fits_read_record(file, n, card, &status))
            return {};
        const QByteArray name = QByteArray(card, 8).trimmed();
        for (std::size_t k = 0; k < std::size(scaling); ++k)
            if (name == scaling[k] && ++seen[k] == 2)
                return QString::fromLatin1(scaling[k]);
    }
    return {};
}

// Reads data row `row` of `plane` as doubles, undefined pixels as NaN.
bool readRow(fitsfile* file, long row, long plane, std::vector<double>& values, int& status)
{
    long first[3] = {1, row + 1, plane + 1};
    double undefined = std::numeric_limits<double>::quiet_NaN();
    int anyUndefined = 0;
    return api().fits_read_pix(file, TDOUBLE, first, static_cast<LONGLONG>(values.size()), &undefined,
                         values.data(), &anyUndefined, &status) == 0;
}

// The range DATAMIN..DATAMAX when the header gives both in that order, finite.
std::optional<std::pair<double, double>> declaredRange(fitsfile* file)
{
    double low = 0.0;
    double high = 0.0;
    int keyStatus = 0;
    api().fits_read_key(file, TDOUBLE, "DATAMIN", &low, nullptr, &keyStatus);
    api().fits_read_key(file, TDOUBLE, "DATAMAX", &high, nullptr, &keyStatus);
    api().fits_clear_errmsg();
    if (keyStatus || !(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return std::nullopt;
    return std::pair{low, high};
}

// Widens low..high to take in the finite values of `values`.
template <typename Value>
void widenToFinite(const std::vector<Value>& values, double& low, double& high)
{
    for (Value value : values) {
        if (std::isfinite(value)) {
            low = std::min<double>(low, value);
            high = std::max<double>(high, value);
        }
    }
}

}  // namespace

LoadedPicture loadFitsPicture(const QString& fileName, int descriptor, qint64 fileSize, qint64 byteLimit,
                              PictureDepth depth)
{
    if (const Library<Cfitsio> library = cfitsio(); !library.api)
        return fitsFailure(fileName, library.outOfMemory ? FileFailure::outOfMemory : FileFailure::fitsLibraryMissing);
    int status = 0;
    fitsfile* opened = nullptr;
    // cfitsio opens files by name: a name that may since lead to a named pipe
    // would block it. The disk-file opener takes a name as it is, brackets and all.
    if (api().fits_open_diskfile(&opened, descriptorFileName(descriptor).constData(), READONLY, &status)
        == FILE_NOT_OPENED) {
        status = 0;
        api().fits_clear_errmsg();
        api().fits_open_diskfile(&opened, fileNameBytes(fileName).constData(), READONLY, &status);
    }
    if (status)
        return cfitsioFailure(fileName, status);
    const FitsFile file(opened);

    moveToImage(file.get(), status);
    if (status == END_OF_FILE) {
        api().fits_clear_errmsg();
        return fitsFailure(fileName, FileFailure::fitsNoImage);
    }
    int bitpix = 0;
    int naxis = 0;
    long axes[3] = {};
    if (status || api().fits_get_img_param(file.get(), 3, &bitpix, &naxis, axes, &status))
        return cfitsioFailure(fileName, status);
    if (naxis < 2 || naxis > 3)
        return fitsFailure(fileName, FileFailure::fitsAxisCount, QString::number(naxis));
    if (std::any_of(axes, axes + naxis, [](long size) { return size <= 0; }))
        return fitsFailure(fileName, FileFailure::fitsEmptyAxis);
    if (const QString repeated = repeatedScalingKeyword(file.get(), status); !repeated.isEmpty())
        return fitsFailure(fileName, FileFailure::fitsRepeatedKeyword, repeated);
    if (status)
        return cfitsioFailure(fileName, status);
    const long width = axes[0];
    const long height = axes[1];
    // No product here can overflow: each factor is checked against a quotient.
    if (width > byteLimit / 8 || width > byteLimit / 4 / height)
        return {QImage(), FileError{FileFailure::tooLarge, fileName, QStringLiteral("%1 x %2").arg(width).arg(height),
                                    byteLimit >> 20}};
    // cfitsio works out where the data end from the axes the header declares.
    LONGLONG headerStart = 0;
    LONGLONG dataStart = 0;
    LONGLONG dataEnd = 0;
    if (api().fits_get_hduaddrll(file.get(), &headerStart, &dataStart, &dataEnd, &status))
        return cfitsioFailure(fileName, status);
    if (dataEnd > fileSize)
        return fitsFailure(fileName, FileFailure::cutShort);
    const int planes = naxis == 3 && axes[2] == 3 ? 3 : 1;

    std::vector<double> values(static_cast<std::size_t>(width));
    int equivalentType = 0;
    api().fits_get_img_equivtype(file.get(), &equivalentType, &status);
    if (depth != PictureDepth::rgb32 && (equivalentType == BYTE_IMG || equivalentType == USHORT_IMG)) {
        const bool deep = equivalentType == USHORT_IMG;
        QImage image(static_cast<int>(width), static_cast<int>(height),
                     planes == 1 ? (deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8)
                                 : (deep ? QImage::Format_RGBX64 : QImage::Format_RGB32));
        if (image.isNull())
            return fitsFailure(fileName, FileFailure::outOfMemory);
        image.fill(Qt::black);
        for (int plane = 0; plane < planes; ++plane) {
            for (long row = 0; row < height; ++row) {
                if (!readRow(file.get(), row, plane, values, status))
                    return cfitsioFailure(fileName, status);
                uchar* line = image.scanLine(static_cast<int>(height - 1 - row));
                for (long x = 0; x < width; ++x) {
                    const unsigned level = std::isnan(values[x]) ? 0 : static_cast<unsigned>(values[x]);
                    if (planes == 1 && deep)
                        reinterpret_cast<quint16*>(line)[x] = static_cast<quint16>(level);
                    else if (planes == 1)
                        line[x] = static_cast<uchar>(level);
                    else if (deep)
                        reinterpret_cast<quint16*>(line)[4 * x + plane] = static_cast<quint16>(level);
                    else
                        reinterpret_cast<quint32*>(line)[x] |= level << (16 - 8 * plane);
                }
            }
        }
        return {image, std::nullopt};
    }
    const std::optional<std::pair<double, double>> declared = declaredRange(file.get());
    double low = declared ? declared->first : std::numeric_limits<double>::infinity();
    double high = declared ? declared->second : -std::numeric_limits<double>::infinity();
    if (depth == PictureDepth::own) {
        if (width > byteLimit / 4 / planes / height)
            return {QImage(), FileError{FileFailure::tooLarge, fileName,
                                        QStringLiteral("%1 x %2").arg(width).arg(height), byteLimit >> 20}};
        // Each value the nearest float, planes interleaved as red, green, blue.
        FloatPicture floats{static_cast<int>(width), static_cast<int>(height), planes, {}, 0.0, 0.0};
        try {
            floats.samples.resize(static_cast<std::size_t>(width) * height * planes);
        } catch (const std::bad_alloc&) {
            return fitsFailure(fileName, FileFailure::outOfMemory);
        }
        for (int plane = 0; plane < planes; ++plane) {
            for (long row = 0; row < height; ++row) {
                if (!readRow(file.get(), row, plane, values, status))
                    return cfitsioFailure(fileName, status);
                float* line = floats.samples.data() + static_cast<std::size_t>(height - 1 - row) * width * planes;
                for (long x = 0; x < width; ++x)
                    line[x * planes + plane] = static_cast<float>(values[x]);
            }
        }
        if (!declared)
            widenToFinite(floats.samples, low, high);
        floats.low = low;
        floats.high = high;
        return {std::move(floats), std::nullopt};
    }
    if (!declared) {
        for (int plane = 0; plane < planes; ++plane) {
            for (long row = 0; row < height; ++row) {
                if (!readRow(file.get(), row, plane, values, status))
                    return cfitsioFailure(fileName, status);
                widenToFinite(values, low, high);
            }
        }
    }
    const auto level = [low, high](double value) -> std::uint32_t {
        return std::isnan(value) ? 0 : stretchedLevel(value, low, high);
    };

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return fitsFailure(fileName, FileFailure::outOfMemory);
    image.fill(0xFF000000u);
    for (int plane = 0; plane < planes; ++plane) {
        // Grey goes to all three channels, a colour plane to its own.
        const std::uint32_t channel = planes == 1 ? 0x010101u : 0x010000u >> (8 * plane);
        for (long row = 0; row < height; ++row) {
            if (!readRow(file.get(), row, plane, values, status))
                return cfitsioFailure(fileName, status);
            auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(height - 1 - row)));
            for (long x = 0; x < width; ++x)
                line[x] |= level(values[x]) * channel;
        }
    }
    return {image, std::nullopt};
}

}  // namespace moon
