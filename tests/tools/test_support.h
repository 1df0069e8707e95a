// Shared by the tools' tests: the albedo map, loaded once, and photo geometries
// written in degrees and pixels as the command lines take them.
#pragma once

#include "albedo_map.h"
#include "numbers.h"
#include "photo_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace moon::test {

inline const AlbedoMap& albedo()
{
    static const AlbedoMap map = [] {
        const auto loaded = AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
        if (!loaded)
            ADD_FAILURE() << "cannot read " << MOON_ALBEDO_MAP;
        return loaded ? *loaded : AlbedoMap(QImage(1, 1, QImage::Format_Grayscale8));
    }();
    return map;
}

inline double radians(double degrees)
{
    return degrees * degToRadFactor();
}

struct GeometryRow {
    const char* name;
    int width, height;
    double viewLon, viewLat;  // degrees
    double radius;
    double rotation;  // degrees
    std::int16_t centreX, centreY;
    bool mirror;

    PhotoGeometry geometry() const
    {
        return {width, height, {radians(viewLon), radians(viewLat)},
                Registration{radius, radians(rotation), centreX, centreY}, mirror};
    }
};

// Names the row in test logs instead of dumping its bytes.
inline void PrintTo(const GeometryRow& row, std::ostream* out)
{
    *out << row.name;
}

inline std::string rowName(const ::testing::TestParamInfo<GeometryRow>& info)
{
    return info.param.name;
}

// The geometries of the committed samples (see tools/make-samples.sh).
inline constexpr GeometryRow northUp{"northUp", 1200, 1000, 6.3, -6.8, 500, 0, 600, 500, false};
inline constexpr GeometryRow southUp{"southUp", 1200, 1000, 6.3, -6.8, 480, 177, 610, 490, false};
inline constexpr GeometryRow partial{"partial", 1000, 800, 6.3, -6.8, 800, 0, 560, 880, false};

}  // namespace moon::test
