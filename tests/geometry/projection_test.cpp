#include "map_projection.h"
#include "test_angles.h"
#include "unfold.h"
#include "unfolding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace moon {
namespace {

using testing_support::rad;
using testing_support::seleno;

// Forward projections on the unit sphere as PROJ gives them (its cs2cs and
// gdaltransform, +R=1), and Snyder's worked example of the orthographic
// projection (Map Projections: A Working Manual, p. 311).
struct PublishedCase {
    const char* name;
    Projection projection;
    SelenoPosition centre;
    SelenoPosition position;
    MapPoint expected;
    double tolerance = 1e-12;  // unit sphere radii: PROJ's 15 digits, Snyder's 7
};
void PrintTo(const PublishedCase& c, std::ostream* os) { *os << c.name; }

class PublishedValues : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedValues, forwardGivesThemAndInverseTakesThemBack)
{
    const PublishedCase& c = GetParam();
    const MapLayout layout{c.projection, c.centre, 1.0, 0, 0};
    const MapPixel pixel = mapPixelOf(layout, c.position);
    EXPECT_NEAR(pixel.column, c.expected.x, c.tolerance);
    EXPECT_NEAR(-pixel.row, c.expected.y, c.tolerance);
    const SelenoPosition back = mapPosition(layout, pixel);
    EXPECT_NEAR(back.lon, c.position.lon, 1e-12);
    EXPECT_NEAR(back.lat, c.position.lat, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Projections, PublishedValues, testing::Values(
    PublishedCase{"orthographic_snyder", Projection::orthographic, seleno(-100, 40), seleno(-110, 30),
                  {-0.1503837, -0.1651911}, 5e-8},
    PublishedCase{"orthographic_east", Projection::orthographic, seleno(-100, 40), seleno(-90, 30),
                  {0.150383733180435, -0.16519110347109}},
    PublishedCase{"orthographic_across_the_pole", Projection::orthographic, seleno(-100, 40), seleno(80, 85),
                  {0.0, 0.819152044288992}},
    PublishedCase{"stereographic_oblique", Projection::stereographic, seleno(-100, 40), seleno(-110, 30),
                  {-0.152308223397799, -0.167305086519005}},
    PublishedCase{"stereographic_ninety_degrees_off", Projection::stereographic, seleno(-100, 40),
                  seleno(-100, -50), {0.0, -2.0}},
    PublishedCase{"stereographic_south_pole", Projection::stereographic, seleno(0, -90), seleno(45, -60),
                  {0.378937381963012, 0.378937381963012}},
    PublishedCase{"sinusoidal", Projection::sinusoidal, seleno(-100, 0), seleno(-110, 30),
                  {-0.151149947019518, 0.523598775598299}},
    PublishedCase{"sinusoidal_near_the_pole", Projection::sinusoidal, seleno(-100, 0), seleno(80, 85),
                  {0.273807841134205, 1.48352986419518}},
    PublishedCase{"equirectangular", Projection::equirectangular, seleno(-100, 0), seleno(80, 85),
                  {3.14159265358979, 1.48352986419518}}));

// A place given a turn or more from the central meridian (as -175 beside a
// centre of 170) is the place within half a turn of it: the cylindrical
// maps' forward puts it where the map shows it about its centre, as PROJ
// does, and every projection puts it where it puts that place.
struct TurnCase {
    const char* name;
    Projection projection;
    double centreLon, lon, lat;  // degrees
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class PlaceATurnAway : public testing::TestWithParam<TurnCase> {};

TEST_P(PlaceATurnAway, landsWhereThePlaceWithinHalfATurnOfTheMeridianLands)
{
    const TurnCase& c = GetParam();
    const MapLayout layout{c.projection, seleno(c.centreLon, 10), 100.0, 800, 600};
    const MapPixel within = mapPixelOf(layout, seleno(c.centreLon + std::remainder(c.lon - c.centreLon, 360.0), c.lat));
    for (const double turns : {-2.0, -1.0, 1.0, 3.0}) {
        const MapPixel pixel = mapPixelOf(layout, seleno(c.lon + 360.0 * turns, c.lat));
        EXPECT_NEAR(pixel.column, within.column, 1e-9) << turns;
        EXPECT_NEAR(pixel.row, within.row, 1e-9) << turns;
    }
    const MapPixel given = mapPixelOf(layout, seleno(c.lon, c.lat));
    EXPECT_NEAR(given.column, within.column, 1e-9);
    // Within half a turn's width of the map's centre, on the side the place lies.
    if (isCylindrical(c.projection)) {
        EXPECT_LE(std::fabs(given.column - 400) / 100.0, rad(180) + 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, PlaceATurnAway, testing::Values(
    TurnCase{"sinusoidalAcrossTheAntimeridian", Projection::sinusoidal, 170, -175, 20},
    TurnCase{"equirectangularAcrossTheAntimeridian", Projection::equirectangular, -170, 175, -30},
    TurnCase{"sinusoidalHalfATurnLessABit", Projection::sinusoidal, 0, 179.5, 5},
    TurnCase{"equirectangularBehindItsCentre", Projection::equirectangular, 120, -61, 45},
    TurnCase{"orthographicAlike", Projection::orthographic, 170, -175, 20},
    TurnCase{"stereographicAlike", Projection::stereographic, -170, 175, -30}));

// Positions a projection does not show, and plane points that show none.
TEST(Projections, haveNoPointWhereTheyShowNothing)
{
    const MapLayout ortho{Projection::orthographic, seleno(30, 20), 1.0, 0, 0};
    EXPECT_TRUE(std::isnan(mapPixelOf(ortho, seleno(30 + 180, -20)).column));  // straight behind the centre
    EXPECT_TRUE(std::isnan(mapPixelOf(ortho, seleno(30 + 91, 0)).row));
    EXPECT_FALSE(std::isnan(mapPixelOf(ortho, seleno(30 + 60, 0)).row));
    EXPECT_TRUE(std::isnan(mapPosition(ortho, {1.0001, 0.0}).lat));   // beyond the limb
    EXPECT_TRUE(std::isnan(mapPosition(ortho, {1.0, 0.0}).lat));      // on it, where the disc ends
    EXPECT_FALSE(std::isnan(mapPosition(ortho, {0.9999, 0.0}).lat));  // within it

    const MapLayout stereo{Projection::stereographic, seleno(30, 20), 1.0, 0, 0};
    EXPECT_TRUE(std::isnan(mapPixelOf(stereo, seleno(30 + 180, -20)).column));  // the antipode
    const SelenoPosition farOut = mapPosition(stereo, {1e6, 0.0});  // close to the antipode still
    EXPECT_NEAR(std::cos(farOut.lat) * std::cos(farOut.lon - rad(210)), std::cos(rad(-20)), 1e-5);
}

// Every projection's inverse and forward undo each other over the map about
// its centre, each kept to positions the projection shows.
TEST(Projections, inverseAndForwardUndoEachOtherOverAMap)
{
    for (Projection projection : {Projection::sinusoidal, Projection::orthographic, Projection::equirectangular,
                                  Projection::stereographic}) {
        for (SelenoPosition centre : {seleno(-10, -57), seleno(0, 90), seleno(120, 0), seleno(6.3, -89.5)}) {
            const MapLayout layout{projection, centre, 40.0, 60, 50};
            for (int row = 0; row <= layout.mapHeight; row += 5) {
                for (int column = 0; column <= layout.mapWidth; column += 5) {
                    const SelenoPosition position = mapPosition(layout, {double(column), double(row)});
                    if (std::isnan(position.lat) || std::fabs(position.lat) > rad(90))
                        continue;  // outside the orthographic's circle, or a sinusoidal row past a pole
                    if (std::fabs(position.lon - centre.lon) > rad(180))
                        continue;  // beyond the antipode of a cylindrical map's meridian, where it shows the surface again
                    const MapPixel back = mapPixelOf(layout, position);
                    EXPECT_NEAR(back.column, column, 1e-8) << int(projection) << " row " << row;
                    EXPECT_NEAR(back.row, row, 1e-8) << int(projection) << " column " << column;
                }
            }
        }
    }
}

// The sinusoidal map's pixels are where the window's unfolding puts them, bit
// for bit.
TEST(Projections, sinusoidalPixelsAreTheUnfoldingsOwn)
{
    const MapLayout layout{Projection::sinusoidal, seleno(-10, -57), 500.502, 700, 900};
    const Unfolding unfolding(RegisteredPhoto{{500.502, 0.3, 600, 500}, testing_support::defaultView}, layout, std::nullopt);
    for (int row = 0; row <= 900; row += 7) {
        walkRow(unfolding, row, [&](const PixelOnPhoto& pixel) {
            const SelenoPosition ours = mapPosition(layout, {double(pixel.column), double(row)});
            ASSERT_EQ(ours.lon, pixel.position.lon);
            ASSERT_EQ(ours.lat, pixel.position.lat);
        });
    }
}

// The geotransform carries each pixel's centre to its plane point in metres,
// and the cylindrical maps move their origin of latitude by a false northing.
TEST(Projections, coordinateSystemPlacesEveryPixelCentre)
{
    for (Projection projection : {Projection::sinusoidal, Projection::orthographic, Projection::equirectangular,
                                  Projection::stereographic}) {
        const MapLayout layout{projection, seleno(-10, -57), 500.502, 700, 901};
        const MapCrs crs = mapCrs(layout);
        EXPECT_DOUBLE_EQ(crs.centreLonDeg, -10.0);
        const bool cylindrical = projection == Projection::sinusoidal || projection == Projection::equirectangular;
        EXPECT_DOUBLE_EQ(crs.centreLatDeg, cylindrical ? 0.0 : -57.0);
        EXPECT_DOUBLE_EQ(crs.falseNorthing, cylindrical ? rad(57) * moonRadiusMetres : 0.0);
        const auto& gt = crs.geoTransform;
        for (const MapPixel pixel : {MapPixel{0, 0}, MapPixel{350, 450.5}, MapPixel{700, 901}}) {
            const double x = gt[0] + (pixel.column + 0.5) * gt[1] + (pixel.row + 0.5) * gt[2];
            const double y = gt[3] + (pixel.column + 0.5) * gt[4] + (pixel.row + 0.5) * gt[5];
            EXPECT_NEAR(x, (pixel.column - 350) / 500.502 * moonRadiusMetres, 1e-6);
            EXPECT_NEAR(y, (450.5 - pixel.row) / 500.502 * moonRadiusMetres, 1e-6);
        }
    }
}

}  // namespace
}  // namespace moon
