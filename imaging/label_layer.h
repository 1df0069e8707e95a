// The names of a map's features as a layer of their own beside it: a GeoJSON
// file of points that GIS software lays over the map.
#pragma once

#include "file_error.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace moon {

// The coordinate system of a picture's pixels, for a layer over a map that
// carries none: x to the right, y up, one unit a pixel.
inline constexpr const char* pixelCrsWkt = "LOCAL_CS[\"map pixels\",UNIT[\"pixel\",1],AXIS[\"x\",EAST],AXIS[\"y\",NORTH]]";

// A feature placed on a map: what it is, where it lies on the Moon, its
// point in the layer's coordinates and on the map.
struct MapLabel {
    QString name;
    QString kind;
    double diameterKm = 0.0;
    double lonDeg = 0.0;
    double latDeg = 0.0;
    double x = 0.0;
    double y = 0.0;
    double column = 0.0;  // the map pixel it lies on, fractions allowed, from the left
    double row = 0.0;     // and from the top
};

// Writes `labels` to `fileName` as a GeoJSON FeatureCollection of points, each
// with its name, kind, diameter_km, lon and lat, replacing the file only once
// it is whole. `crsWkt`, the coordinate system of the points as WKT, goes into
// the collection's "crs" member (the 2008 GeoJSON form, which GDAL reads;
// without one GeoJSON means longitude and latitude on the Earth).
std::optional<FileError> writeLabelLayer(const QString& fileName, const std::vector<MapLabel>& labels,
                                         const QByteArray& crsWkt);

}  // namespace moon
