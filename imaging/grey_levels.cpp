/*
 * Qt reduces the picture to one grey channel, whose rows are then widened to float unscaled; float
 * samples first pass through toRgb32, so they end as 8-bit levels.
 */
#include "grey_levels.h"

#include "rgb32.h"

namespace moon {

GreyLevels greyLevels(const QImage& image)
{
    // Depth 64 catches 16-bit colour; 16-bit grey has depth 16, so its format is tested.
    const bool deep = image.depth() == 64 || image.format() == QImage::Format_Grayscale16;
    const QImage grey = image.convertToFormat(deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
    GreyLevels result(grey.width(), grey.height());
    for (int row = 0; row < grey.height(); ++row) {
        float* out = &result.at(0, row);
        if (deep) {
            const auto* line = reinterpret_cast<const quint16*>(grey.constScanLine(row));
            std::copy(line, line + grey.width(), out);
        } else {
            std::copy(grey.constScanLine(row), grey.constScanLine(row) + grey.width(), out);
        }
    }
    return result;
}

GreyLevels greyLevels(const Picture& picture)
{
    return greyLevels(picture.holdsFloats() ? toRgb32(picture.floats) : picture.image);
}

}  // namespace moon
