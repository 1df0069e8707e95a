// TIFF maps through GDAL, the field's own library for georeferenced rasters:
// the pixels in their own depth, and where the map lies on the Moon.
#pragma once

#include "map_projection.h"
#include "picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace moon {

// Writes `map` to the file `path` as a TIFF: grey pictures (8 or 16 bits) as one
// band, 16-bit colour as three 16-bit bands, float samples as one or three
// Float32 bands with NaN as their no-data value, everything else as three
// 8-bit bands of red, green and blue. With `crs` the file is a GeoTIFF: the map's
// projection on the IAU 2015 Moon sphere (IAU_2015:30100, radius 1737400 m) and
// its geotransform. Returns GDAL's reason when the file could not be written
// whole, empty on success; what stands at `path` afterwards is then incomplete.
QString writeGeoTiff(const Picture& map, const QByteArray& path, const std::optional<MapCrs>& crs);

// Loads GDAL and builds the coordinate system of `crs` (its geotransform
// aside), which writeGeoTiff then finds made for every map in that system.
// Together they take some 100 ms (GDAL's hundred libraries, PROJ's database),
// worth spending on a helper thread while the photograph is read and unfolded.
// Safe to call from several threads; a writeGeoTiff that comes first builds it
// itself, one that comes while another thread builds it waits for that.
void prepareGeoTiff(const MapCrs& crs);

}  // namespace moon
