// Shared by the tools' tests: the albedo map, loaded once, and photo geometries
// written in degrees and pixels as the command lines take them.
#pragma once

#include "albedo_map.h"
#include "degree.h"
#include "numbers.h"
#include "photo_geometry.h"
#include "render_map.h"
#include "unfold.h"

#include <gtest/gtest.h>

#include <cmath>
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
    return degrees * radPerDeg;
}

struct GeometryRow {
    const char* name;
    int width, height;
    double viewLon, viewLat;  // degrees
    double radius;
    double rotation;  // degrees
    double centreX, centreY;
    bool mirror;  // about the vertical line through the disc centre, after turning

    // A picture turned by `rotation` and then mirrored is the mirrored
    // registration turned the other way.
    PhotoGeometry geometry() const
    {
        return {width, height, {radians(viewLon), radians(viewLat)},
                Registration{radius, radians(mirror ? -rotation : rotation), centreX, centreY,
                             mirror}};
    }
};

// Names the row in test logs instead of dumping its bytes.
inline void PrintTo(const GeometryRow& row, std::ostream* out)
{
    *out << row.name;
}

// How far an unfolded map lies from the map rendered straight from the albedo
// map at the same scale: the mean absolute grey difference over the map pixels
// that the photograph of `geometry` shows well inside the limb (disc radius
// below 0.9, in frame), and how many pixels that is.
struct GroundTruthDifference {
    double mean = 255.0;
    int compared = 0;
};

inline GroundTruthDifference differenceFromGroundTruth(const QImage& map, const PhotoGeometry& geometry,
                                                       const MapLayout& layout)
{
    const QImage truth = renderMap(albedo(), layout);
    GroundTruthDifference difference;
    if (truth.size() != map.size())
        return difference;
    double sum = 0;
    for (int row = 0; row < map.height(); ++row) {
        for (int column = 0; column < map.width(); ++column) {
            const SelenoPosition position = mapPosition(layout, {double(column), double(row)});
            const DiscPoint disc = discProject(position, geometry.view);
            const PhotoPosition photoAt = photoPosition(geometry, position);
            if (nearSideDepth(position, geometry.view) <= 0 || std::hypot(disc.x, disc.y) >= 0.9
                || photoAt.x < 0 || photoAt.x > geometry.width - 1 || photoAt.y < 0
                || photoAt.y > geometry.height - 1)
                continue;
            sum += std::abs(qGray(map.pixel(column, row)) - qGray(truth.pixel(column, row)));
            ++difference.compared;
        }
    }
    if (difference.compared)
        difference.mean = sum / difference.compared;
    return difference;
}

// The geometries of the committed samples (see tools/make-samples.sh).
inline constexpr GeometryRow northUp{"northUp", 1200, 1000, 6.3, -6.8, 500, 0, 600, 500, false};
inline constexpr GeometryRow southUp{"southUp", 1200, 1000, 6.3, -6.8, 480, 177, 610, 490, false};
inline constexpr GeometryRow partial{"partial", 1000, 800, 6.3, -6.8, 800, 0, 560, 880, false};

}  // namespace moon::test
