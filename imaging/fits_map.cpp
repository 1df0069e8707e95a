#include "fits_map.h"

#include "cfitsio_library.h"
#include "degree.h"
#include "file_access.h"
#include "pixels.h"

#include <cerrno>
#include <type_traits>
#include <vector>

namespace moon {
namespace {

const Cfitsio& api()
{
    return *cfitsio().api;
}

// Why cfitsio could not write the file: what the system said, when it is
// what a write meets (the disk full, the file size limit, no memory), else
// cfitsio's words for its status; its message stack cleared for the next file.
FileError writeFailure(int status, int systemError, const QString& fileName)
{
    char text[FLEN_STATUS] = {};
    api().fits_get_errstatus(status, text);
    api().fits_clear_errmsg();
    if (std::optional<FileError> error = writeErrorOf(systemError, fileName))
        return *error;
    if (status == MEMORY_ALLOCATION)
        return {FileFailure::outOfMemory, fileName};
    return {FileFailure::cannotWrite, fileName, QString::fromLatin1(text)};
}

// How the levels of a kind of pixel go into FITS: the C type of a sample and
// cfitsio's codes for it and for the image.
template <typename Pixel>
struct FitsSamples {
    using Level = unsigned char;
    static constexpr int dataType = TBYTE;
    static constexpr int imageType = BYTE_IMG;
};
template <typename Pixel>
    requires std::is_same_v<Pixel, std::uint16_t> || std::is_same_v<Pixel, Rgbx64>
struct FitsSamples<Pixel> {
    using Level = unsigned short;
    static constexpr int dataType = TUSHORT;
    static constexpr int imageType = USHORT_IMG;  // BITPIX 16, BZERO 32768
};
template <typename Pixel>
    requires std::is_same_v<Pixel, float> || std::is_same_v<Pixel, RgbFloat>
struct FitsSamples<Pixel> {
    using Level = float;
    static constexpr int dataType = TFLOAT;
    static constexpr int imageType = FLOAT_IMG;  // BITPIX -32, NaN where no data
};

// Writes the levels of channel `channel` of `map`, rows from the bottom, into
// `plane` (from 0).
template <typename Pixel>
bool writePlane(fitsfile* file, const PixelRaster<const Pixel>& map, int channel, int plane, int& status)
{
    using Level = typename FitsSamples<Pixel>::Level;
    std::vector<Level> row(std::size_t(map.width));
    for (int j = 0; j < map.height; ++j) {
        const Pixel* pixels = map.pixels + (map.height - 1 - j) * map.stride;
        for (int x = 0; x < map.width; ++x)
            row[std::size_t(x)] = static_cast<Level>(PixelKind<Pixel>::level(pixels[x], channel));
        long first[3] = {1, j + 1, plane + 1};
        if (api().fits_write_pix(file, FitsSamples<Pixel>::dataType, first, map.width, row.data(), &status))
            return false;
    }
    return true;
}

bool writeKeywords(fitsfile* file, const std::vector<FitsKeyword>& keywords, int& status)
{
    for (const FitsKeyword& keyword : keywords) {
        const char* comment = keyword.comment.isEmpty() ? nullptr : keyword.comment.constData();
        const char* name = keyword.name.constData();
        if (const double* number = std::get_if<double>(&keyword.value)) {
            double value = *number;
            api().fits_update_key(file, TDOUBLE, name, &value, comment, &status);
        } else if (const long* whole = std::get_if<long>(&keyword.value)) {
            long value = *whole;
            api().fits_update_key(file, TLONG, name, &value, comment, &status);
        } else if (const bool* truth = std::get_if<bool>(&keyword.value)) {
            int value = *truth;
            api().fits_update_key(file, TLOGICAL, name, &value, comment, &status);
        } else {
            QByteArray text = std::get<QString>(keyword.value).toLatin1();
            api().fits_update_key(file, TSTRING, name, text.data(), comment, &status);
        }
        if (status)
            return false;
    }
    return true;
}

}  // namespace

std::vector<FitsKeyword> mapKeywords(const MapLayout& layout)
{
    const FitsWcs wcs = fitsWcs(layout);
    const QString code = QString::fromLatin1(wcs.code);
    return {
        {"WCSAXES", 2L, "two world axes: selenographic longitude and latitude"},
        {"CTYPE1", QStringLiteral("SELN-") + code, "selenographic longitude, east positive"},
        {"CTYPE2", QStringLiteral("SELT-") + code, "selenographic latitude"},
        {"CUNIT1", QStringLiteral("deg"), ""},
        {"CUNIT2", QStringLiteral("deg"), ""},
        {"CRPIX1", wcs.crpix1, "reference pixel, from 1"},
        {"CRPIX2", wcs.crpix2, "reference pixel, from 1 at the bottom"},
        {"CRVAL1", wcs.crval1, "[deg] longitude at the reference pixel"},
        {"CRVAL2", wcs.crval2, "[deg] latitude at the reference pixel"},
        {"CDELT1", wcs.cdelt, "[deg] per pixel at the reference point"},
        {"CDELT2", wcs.cdelt, "[deg] per pixel at the reference point"},
        {"PC1_1", 1.0, "north up, east to the right"},
        {"PC1_2", 0.0, ""},
        {"PC2_1", 0.0, ""},
        {"PC2_2", 1.0, ""},
        {"OBJECT", QStringLiteral("MOON"), ""},
        {"A_RADIUS", moonRadiusMetres, "[m] the IAU 2015 Moon sphere"},
        {"B_RADIUS", moonRadiusMetres, "[m]"},
        {"C_RADIUS", moonRadiusMetres, "[m]"},
        {"MAPPROJ", QString::fromLatin1(projectionName(layout.projection)), "map projection"},
        {"MAPLON", layout.centre.lon / radPerDeg, "[deg] selenographic longitude of the map centre"},
        {"MAPLAT", layout.centre.lat / radPerDeg, "[deg] selenographic latitude of the map centre"},
        {"MAPSCALE", layout.scale, "map pixels per Moon radius"},
    };
}

std::vector<FitsKeyword> registrationKeywords(const RegisteredPhoto& photo)
{
    const Registration& r = photo.registration;
    std::vector<FitsKeyword> keywords = {
        {"REGSCALE", r.scale, "photo pixels per Moon radius"},
        {"REGROT", r.rotation / radPerDeg, "[deg] rotation of the disc axes onto the photo's"},
        {"REGCENX", r.centreX, "photo x of the disc centre, right from the left column"},
        {"REGCENY", r.centreY, "photo y of the disc centre, up from the bottom row"},
        {"REGMIRR", r.mirrored, "photo mirror-reversed"},
        {"VIEWLON", photo.view.lon / radPerDeg, "[deg] L0, selenographic longitude of the disc centre"},
        {"VIEWLAT", photo.view.lat / radPerDeg, "[deg] B0, selenographic latitude of the disc centre"},
    };
    // The camera beyond the parallel model's: its distance and the squeeze.
    const Camera& camera = photo.camera;
    if (camera.distance)
        keywords.push_back({"CAMDIST", *camera.distance, "camera to the Moon's centre, Moon radii (perspective)"});
    if (camera.squeeze.fraction > 0) {
        keywords.push_back({"SQUEEZE", camera.squeeze.fraction, "refraction's shortening of the photo along SQZDIR"});
        keywords.push_back({"SQZDIR", camera.squeeze.direction / radPerDeg, "[deg] the squeeze's direction, from x"});
    }
    return keywords;
}

std::optional<FileError> writeFitsMap(const Picture& map, const QByteArray& path, const QString& fileName,
                                      const std::vector<FitsKeyword>& keywords,
                                      const std::optional<RegisteredPhoto>& photo)
{
    if (const Library<Cfitsio> library = cfitsio(); !library.api)
        return library.outOfMemory ? FileError{FileFailure::outOfMemory, fileName}
                                   : FileError{FileFailure::libraryMissing, fileName, QStringLiteral("cfitsio")};
    // Pictures of 8 bits a channel as 0xAARRGGBB, the others as they are.
    const QImage::Format format = map.image.format();
    const bool asItIs = map.holdsFloats() || format == QImage::Format_Grayscale8
                        || format == QImage::Format_Grayscale16 || format == QImage::Format_RGBX64;
    const Picture converted = asItIs ? Picture() : Picture(map.image.convertToFormat(QImage::Format_RGB32));
    const Picture& pixels = asItIs ? map : converted;
    if (pixels.isNull())
        return FileError{FileFailure::outOfMemory, fileName};

    int status = 0;
    fitsfile* file = nullptr;
    errno = 0;
    // The disk-file creator takes the name as it is, brackets and all.
    if (api().fits_create_diskfile(&file, path.constData(), &status))
        return writeFailure(status, errno, fileName);
    errno = 0;
    bool written = withPixelKind(pixels, [&](auto pixel) {
        using Pixel = decltype(pixel);
        constexpr int channels = PixelKind<Pixel>::channels;
        long axes[3] = {pixels.width(), pixels.height(), 3};
        if (api().fits_create_img(file, FitsSamples<Pixel>::imageType, channels == 1 ? 2 : 3, axes, &status))
            return false;
        if (!writeKeywords(file, keywords, status)
            || (photo && !writeKeywords(file, registrationKeywords(*photo), status)))
            return false;
        // Red, green and blue planes in this order; PixelKind counts 32-bit
        // colour's channels from blue.
        for (int plane = 0; plane < channels; ++plane)
            if (!writePlane(file, pixelsOf<Pixel>(pixels), std::is_same_v<Pixel, std::uint32_t> ? 2 - plane : plane,
                            plane, status))
                return false;
        return true;
    });
    const int writeError = errno;
    int closeStatus = 0;
    errno = 0;
    api().fits_close_file(file, &closeStatus);
    if (!written || closeStatus)
        return written ? writeFailure(closeStatus, errno, fileName) : writeFailure(status, writeError, fileName);
    return std::nullopt;
}

}  // namespace moon
