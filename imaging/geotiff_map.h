// TIFF maps through GDAL, the field's own library for georeferenced rasters:
// the pixels in their own depth, and where the map lies on the Moon.
#pragma once

#include "file_error.h"
#include "map_projection.h"
#include "picture.h"
#include "registered_photo.h"
#include "rows_drawn.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace moon {

// The map's coordinate system as WKT, as its GeoTIFF carries it: a projected
// system whose base is the IAU 2015 Moon sphere, as PROJ's database holds it.
// Empty when GDAL is missing or cannot make it.
QByteArray mapCrsWkt(const MapCrs& crs);

// Writes `map` to the file `path` as a TIFF: grey pictures (8 or 16 bits) as one
// band, 16-bit colour as three 16-bit bands, float samples as one or three
// Float32 bands with NaN as their no-data value, everything else as three
// 8-bit bands of red, green and blue. With `crs` the file is a GeoTIFF: the map's
// projection on the IAU 2015 Moon sphere (IAU_2015:30100, radius 1737400 m) and
// its geotransform. With `photo`, the file's metadata says where the Moon lies
// on the photograph the map was unfolded from, under the names and with the
// values a FITS map's header gives them (registrationKeywords). Returns why,
// under `fileName`, when the file could not be written whole; what stands at
// `path` afterwards is then incomplete.
// With `drawn`, the map is still being drawn: the file is made at once, and
// each strip of rows written as soon as `drawn` has them (a colour map's bands,
// interleaved in GDAL's cache, once the whole map is drawn); the bytes are
// those of the map written whole. A drawing abandoned fails as cannotWrite.
// `descriptor`, when not -1, is the file at `path` open: the strips written
// are sent on through it to the disk every few megabytes (sync_file_range),
// so that the disk writes the map while the rest is drawn and written, and
// the sync that follows finds little left to wait for.
std::optional<FileError> writeGeoTiff(const Picture& map, const QByteArray& path, const QString& fileName,
                                      const std::optional<MapCrs>& crs, const std::optional<RegisteredPhoto>& photo,
                                      const RowsDrawn* drawn = nullptr, int descriptor = -1);

}  // namespace moon
