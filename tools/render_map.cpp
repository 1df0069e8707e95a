#include "render_map.h"

#include "grey_image.h"

#include <cmath>

namespace moon {

QImage renderMap(const AlbedoMap& albedo, const UnfoldParams& params, double scale)
{
    QImage image = greyImage(params.mapWidth + 1, params.mapHeight + 1);
    for (int row = 0; row < image.height(); ++row) {
        uchar* out = image.scanLine(row);
        for (int column = 0; column < image.width(); ++column)
            out[column] = static_cast<uchar>(
                std::lround(albedo.grey(mapPixelPosition(params, scale, column, row))));
    }
    return image;
}

}  // namespace moon
