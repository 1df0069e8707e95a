// TIFF maps placed on the Moon as GDAL's own transformer reads them back.
#include "map_projection.h"
#include "degree.h"
#include "gdal_transform.h"
#include "picture_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

// The metadata items GDAL reads in a TIFF's default domain.
QJsonObject tiffMetadata(const QString& file)
{
    QProcess info;
    info.start("gdalinfo", {"-json", file});
    EXPECT_TRUE(info.waitForFinished(30000));
    return QJsonDocument::fromJson(info.readAllStandardOutput()).object()["metadata"].toObject()[""].toObject();
}

// A map unfolded from a registered photograph says where the Moon lies on
// it, its camera included, under the names a FITS map's header uses; a map
// with no photograph (a mosaic's) says nothing of one.
TEST(GeoTiffMetadata, holdsTheRegisteredPhotographItWasUnfoldedFrom)
{
    const MapLayout layout{Projection::sinusoidal, {-10 * radPerDeg, -57 * radPerDeg}, 211.7, 60, 40};
    const RegisteredPhoto photo{{500.25, 0.3, 600.5, 499.75, true}, {0.1, -0.12}, 999, {221.25, {0.0011, 0.5}}};
    QImage map(61, 41, QImage::Format_Grayscale8);
    map.fill(7);
    QTemporaryDir dir;
    ASSERT_FALSE(saveMap(map, dir.filePath("map.tif"), mapCrs(layout), {}, photo).has_value());
    const QJsonObject items = tiffMetadata(dir.filePath("map.tif"));
    const auto number = [&](const char* name) { return items[name].toString().toDouble(); };
    EXPECT_EQ(number("REGSCALE"), 500.25);
    EXPECT_DOUBLE_EQ(number("REGROT"), 0.3 / radPerDeg);
    EXPECT_EQ(number("REGCENX"), 600.5);
    EXPECT_EQ(number("REGCENY"), 499.75);
    EXPECT_EQ(items["REGMIRR"].toString(), "T");
    EXPECT_DOUBLE_EQ(number("VIEWLON"), 0.1 / radPerDeg);
    EXPECT_DOUBLE_EQ(number("VIEWLAT"), -0.12 / radPerDeg);
    EXPECT_EQ(number("CAMDIST"), 221.25);
    EXPECT_EQ(number("SQUEEZE"), 0.0011);
    EXPECT_DOUBLE_EQ(number("SQZDIR"), 0.5 / radPerDeg);

    // The parallel camera has no distance and no squeeze to state.
    ASSERT_FALSE(saveMap(map, dir.filePath("parallel.tif"), mapCrs(layout), {},
                         RegisteredPhoto{photo.registration, photo.view, 999})
                     .has_value());
    const QJsonObject parallel = tiffMetadata(dir.filePath("parallel.tif"));
    EXPECT_EQ(parallel["REGSCALE"].toString().toDouble(), 500.25);
    EXPECT_FALSE(parallel.contains("CAMDIST"));
    EXPECT_FALSE(parallel.contains("SQUEEZE"));

    ASSERT_FALSE(saveMap(map, dir.filePath("mosaic.tif"), mapCrs(layout)).has_value());
    EXPECT_FALSE(tiffMetadata(dir.filePath("mosaic.tif")).contains("REGSCALE"));
}

}  // namespace
}  // namespace moon
