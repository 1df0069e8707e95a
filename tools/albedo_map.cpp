/*
 * Decodes a picture into 8-bit grey levels up front, then samples those by selenographic position;
 * an unreadable file gives no map at all.
 */
#include "albedo_map.h"

#include "grey_raster.h"

namespace moon {

std::optional<AlbedoMap> AlbedoMap::load(const QString& path)
{
    QImage picture(path);
    if (picture.isNull())
        return std::nullopt;
    return AlbedoMap(picture);
}

AlbedoMap::AlbedoMap(const QImage& picture)
    : levels_(greyLevels(picture.convertToFormat(QImage::Format_Grayscale8)))
{
}

double AlbedoMap::grey(SelenoPosition position) const
{
    return equirectangularLevel(raster(), position);
}

}  // namespace moon
