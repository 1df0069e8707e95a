#include "render_map.h"

#include "grey_image.h"

#include <cmath>

namespace moon {

QImage renderMap(const AlbedoMap& albedo, const MapLayout& map)
{
    QImage image = greyImage(map.columns(), map.rows());
    for (int row = 0; row < image.height(); ++row) {
        uchar* out = image.scanLine(row);
        for (int column = 0; column < image.width(); ++column)
            out[column] = static_cast<uchar>(
                std::lround(albedo.grey(mapPosition(map, {double(column), double(row)}))));
    }
    return image;
}

}  // namespace moon
