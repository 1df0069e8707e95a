#include "grey_levels.h"

#include "rgb32.h"

namespace moon {

GreyLevels greyLevels(const QImage& image)
{
    const bool deep = image.depth() == 64 || image.format() == QImage::Format_Grayscale16;
    const QImage grey = image.convertToFormat(deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
    GreyLevels result{grey.width(), grey.height(), {}};
    result.levels.reserve(std::size_t(grey.width()) * grey.height());
    for (int row = 0; row < grey.height(); ++row) {
        if (deep) {
            const auto* line = reinterpret_cast<const quint16*>(grey.constScanLine(row));
            result.levels.insert(result.levels.end(), line, line + grey.width());
        } else {
            result.levels.insert(result.levels.end(), grey.constScanLine(row), grey.constScanLine(row) + grey.width());
        }
    }
    return result;
}

GreyLevels greyLevels(const Picture& picture)
{
    return greyLevels(picture.holdsFloats() ? toRgb32(picture.floats) : picture.image);
}

}  // namespace moon
