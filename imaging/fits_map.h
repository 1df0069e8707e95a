// FITS maps, as astronomical software reads them: the map in the photograph's
// depth, the first row the bottom, and a header that says what it shows.
#pragma once

#include "file_error.h"
#include "map_projection.h"
#include "picture.h"
#include "registered_photo.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace moon {

struct FitsKeyword {
    QByteArray name;
    std::variant<double, long, bool, QString> value;
    QByteArray comment;
};

// The map's world coordinates as FITS WCS keywords (fitsWcs), with the Moon's
// radius and name for the readers of planetary FITS, then the map's
// projection, centre and scale.
std::vector<FitsKeyword> mapKeywords(const MapLayout& layout);

// Where the Moon lies on the photograph a map was unfolded from: the
// registration (REGSCALE, REGROT, REGCENX, REGCENY, REGMIRR), the view centre
// (VIEWLON, VIEWLAT) and the camera beyond the parallel model's (CAMDIST, and
// with refraction SQUEEZE and SQZDIR). A FITS map's header carries them, and
// a GeoTIFF map's metadata under the same names.
std::vector<FitsKeyword> registrationKeywords(const RegisteredPhoto& photo);

// Writes `map` to the file `path` through cfitsio: 8, 16-bit or float grey as
// a 2-D image (16 bits as BITPIX 16 with BZERO 32768, floats as BITPIX -32
// with NaN where there is no data), colour as a cube of red, green and blue
// planes, rows from the bottom, and `keywords` in the header, then those of
// `photo` when given (registrationKeywords). Returns why, under `fileName`,
// when the file could not be written whole.
std::optional<FileError> writeFitsMap(const Picture& map, const QByteArray& path, const QString& fileName,
                                      const std::vector<FitsKeyword>& keywords,
                                      const std::optional<RegisteredPhoto>& photo);

}  // namespace moon
