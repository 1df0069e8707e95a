// TIFF maps placed on the Moon as GDAL's own transformer reads them back.
#include "map_projection.h"
#include "degree.h"
#include "gdal_transform.h"
#include "picture_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace moon {
namespace {

using testing_support::gdalTransform;

struct PlacementCase {
    const char* name;
    Projection projection;
    double centreLonDeg, centreLatDeg;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Craters and other places by selenographic longitude and latitude, degrees.
const std::vector<std::pair<double, double>> places = {
    {-10, -57}, {-11.36, -43.31}, {-14.4, -58.8}, {-6.1, -66.2}, {-13.9, -52.0}, {0.0, -89.5}, {20.0, -30.0},
};

class GeoTiffPlacement : public testing::TestWithParam<PlacementCase> {};

// Each place, carried by GDAL from the IAU 2015 Moon's longitude and latitude
// through the file's coordinate system and geotransform, falls on the map
// pixel that shows it; and back.
TEST_P(GeoTiffPlacement, gdalFindsEachPlaceOnThePixelThatShowsIt)
{
    const PlacementCase& c = GetParam();
    constexpr double degToRad = radPerDeg;
    const MapLayout layout{c.projection, {c.centreLonDeg * degToRad, c.centreLatDeg * degToRad}, 211.7, 300, 251};
    QTemporaryDir dir;
    const QString file = dir.filePath("map.tif");
    QImage map(layout.mapWidth + 1, layout.mapHeight + 1, QImage::Format_Grayscale8);
    map.fill(7);
    ASSERT_FALSE(saveMap(map, file, mapCrs(layout)).has_value());

    QString input;
    std::vector<MapPixel> expected;
    for (const auto& [lon, lat] : places) {
        const MapPixel pixel = mapPixelOf(layout, {lon * degToRad, lat * degToRad});
        if (std::isnan(pixel.column))
            continue;
        expected.push_back(pixel);
        input += QStringLiteral("%1 %2\n").arg(lon, 0, 'g', 17).arg(lat, 0, 'g', 17);
    }
    ASSERT_GE(expected.size(), 5u);
    // GDAL counts pixel corners from 0: pixel j's centre lies at j + 0.5.
    const auto pixels = gdalTransform({"-i", "-t_srs", "IAU_2015:30100", file}, input);
    ASSERT_EQ(pixels.size(), expected.size());
    QString pixelInput;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_NEAR(pixels[n].first, expected[n].column + 0.5, 1e-6) << "place " << n;
        EXPECT_NEAR(pixels[n].second, expected[n].row + 0.5, 1e-6) << "place " << n;
        pixelInput += QStringLiteral("%1 %2\n").arg(expected[n].column + 0.5, 0, 'g', 17).arg(expected[n].row + 0.5, 0, 'g', 17);
    }
    const auto positions = gdalTransform({"-t_srs", "IAU_2015:30100", file}, pixelInput);
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t n = 0, k = 0; n < places.size(); ++n) {
        if (std::isnan(mapPixelOf(layout, {places[n].first * degToRad, places[n].second * degToRad}).column))
            continue;
        EXPECT_NEAR(std::remainder(positions[k].first - places[n].first, 360.0), 0.0, 1e-7) << "place " << n;
        EXPECT_NEAR(positions[k].second, places[n].second, 1e-7) << "place " << n;
        ++k;
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, GeoTiffPlacement, testing::Values(
    PlacementCase{"sinusoidal_default_centre", Projection::sinusoidal, -10, -57},
    PlacementCase{"sinusoidal_on_the_equator", Projection::sinusoidal, 5, 0},
    PlacementCase{"orthographic", Projection::orthographic, -10, -57},
    PlacementCase{"equirectangular", Projection::equirectangular, -10, -57},
    PlacementCase{"stereographic", Projection::stereographic, -10, -57},
    PlacementCase{"stereographic_south_pole", Projection::stereographic, 0, -90}));

}  // namespace
}  // namespace moon
