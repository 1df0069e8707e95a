// --labels: the catalogue's features a map shows, as a layer beside it.
#pragma once

#include "crater_catalogue.h"
#include "label_layer.h"
#include "map_projection.h"

#include <QString>

#include <vector>

namespace moon {

// The features of at least `minDiameterKm` whose centre lies on the map
// (within its outer pixels' edges) and on the near side of `view`, each at
// its map position: with `projected`, in the map's projected metres (as its
// GeoTIFF's geotransform places pixels), otherwise in pixels as GIS software
// places a picture without coordinates (pixelCrsWkt): x = column + 0.5,
// y = -(row + 0.5), the top left corner of the picture at 0,0.
std::vector<MapLabel> mapLabels(const CraterCatalogue& catalogue, const MapLayout& layout, ViewCentre view,
                                double minDiameterKm, bool projected);

// A file beside the map: the map's name with `ending` in place of its
// extension ("maps/a.tif" and ".geojson" give "maps/a.geojson").
QString fileBesideMap(const QString& mapFileName, const QString& ending);

// Whether a map of this name carries its coordinate system (GeoTIFF, FITS WCS).
bool mapFileHasCrs(const QString& mapFileName);

}  // namespace moon
