// A global albedo map of the Moon in the equirectangular projection: longitude
// -180 at the left edge to +180 at the right, latitude +90 at the top to -90 at
// the bottom, read as grey levels.
#pragma once

#include "disc.h"
#include "grey_levels.h"

#include <QImage>
#include <QString>

#include <optional>

namespace moon {

class AlbedoMap {
public:
    // Empty when the file cannot be read as a picture.
    static std::optional<AlbedoMap> load(const QString& path);

    explicit AlbedoMap(const QImage& picture);

    // Grey level (0..255) at a selenographic position, as equirectangularLevel
    // reads it.
    double grey(SelenoPosition position) const;

    GreyRaster raster() const { return levels_.raster(); }

private:
    GreyLevels levels_;  // 8-bit grey
};

}  // namespace moon
