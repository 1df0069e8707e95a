/*
 * Turns the catalogue's craters that show on a map into labels, each placed both in map pixels and
 * in the coordinates of the label layer. Two helpers name a file beside the map and tell from a
 * map's suffix whether it carries a coordinate system.
 */
#include "map_labels.h"

#include "degree.h"

#include <QFileInfo>

#include <cmath>

namespace moon {

std::vector<MapLabel> mapLabels(const CraterCatalogue& catalogue, const MapLayout& layout, ViewCentre view,
                                double minDiameterKm, bool projected)
{
    const std::array<double, 6> geo = mapCrs(layout).geoTransform;
    std::vector<MapLabel> labels;
    for (const Crater& crater : catalogue.craters()) {
        if (crater.diameterKm < minDiameterKm)
            continue;
        const SelenoPosition position{crater.lonDeg * radPerDeg, crater.latDeg * radPerDeg};
        // Drops craters on the limb or beyond it, as seen from the view centre.
        if (nearSideDepth(position, view) <= 0.0)
            continue;
        const MapPixel pixel = mapPixelOf(layout, position);
        // Pixel centres lie on whole columns and rows, so a pixel's edges are half a pixel beyond.
        if (!(pixel.column >= -0.5 && pixel.column <= layout.mapWidth + 0.5 && pixel.row >= -0.5
              && pixel.row <= layout.mapHeight + 0.5))
            continue;
        // Counts from the map's outer corner instead of the first pixel's centre: column 9 becomes
        // 9.5.
        const double corner = pixel.column + 0.5;
        const double line = pixel.row + 0.5;
        labels.push_back({QString::fromStdString(crater.name), QString::fromStdString(crater.kind), crater.diameterKm,
                          crater.lonDeg, crater.latDeg,
                          projected ? geo[0] + corner * geo[1] + line * geo[2] : corner,
                          projected ? geo[3] + corner * geo[4] + line * geo[5] : -line, pixel.column, pixel.row});
    }
    return labels;
}

QString fileBesideMap(const QString& mapFileName, const QString& ending)
{
    // Only the last suffix is replaced: maps/a.b.tif with the ending -x.shp gives maps/a.b-x.shp.
    const QFileInfo map(mapFileName);
    const QString folder = mapFileName.left(mapFileName.size() - map.fileName().size());
    return folder + map.completeBaseName() + ending;
}

bool mapFileHasCrs(const QString& mapFileName)
{
    const QString suffix = QFileInfo(mapFileName).suffix().toLower();
    return suffix == QLatin1String("tif") || suffix == QLatin1String("tiff") || suffix == QLatin1String("fits")
           || suffix == QLatin1String("fit");
}

}  // namespace moon
