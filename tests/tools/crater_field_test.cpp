// The renderer's relief: one crater's profile, the slopes its normals give and
// the shadows its rim casts under a low Sun, and the standard field.
#include "catalogue_file.h"
#include "crater_field.h"
#include "test_support.h"

#include <array>
#include <cmath>

namespace moon::test {
namespace {

constexpr double km = 1 / 1737.4;

// A 40 km crater, 3 km deep with a 1 km rim, at lon 0 lat 0.
const CraterField& oneCrater()
{
    static const CraterField field({ReliefCrater{{0.0, 0.0}, 20 * km, 3 * km, 1 * km}});
    return field;
}

// The point `x` rim radii east (x < 0: west) of the crater's centre.
SelenoPosition east(double x)
{
    return {x * 20 * km, 0.0};
}

// The Sun low in the east: `elevation` degrees above the horizon at the crater.
SpaceVector sunInTheEast(double elevation)
{
    return spaceVector({radians(90 - elevation), 0.0});
}

TEST(CraterField, ProfileRunsFromFloorToRimAndFadesOutside)
{
    const CraterField& field = oneCrater();
    EXPECT_NEAR(field.height(east(0)), -2 * km, 0.05 * km);
    EXPECT_NEAR(field.height(east(1)), 1 * km, 0.1 * km);
    EXPECT_NEAR(field.height(east(-2)), 1 * km / 8, 0.05 * km);
    EXPECT_EQ(field.height(east(4)), 0.0);
}

TEST(CraterField, InnerWallsTiltTowardTheCentre)
{
    const CraterField& field = oneCrater();
    // Inside the bowl the east wall faces west and the west wall east, with
    // the parabola's slope 2 depth x / radius.
    EXPECT_NEAR(field.normal(east(0.7)).y, -0.21, 0.02);
    EXPECT_NEAR(field.normal(east(-0.7)).y, 0.21, 0.02);
    EXPECT_NEAR(field.normal(east(0)).y, 0.0, 1e-3);
    // Beyond the ejecta the surface is the sphere's.
    const SpaceVector up = spaceVector(east(5)), n = field.normal(east(5));
    EXPECT_NEAR(n.x, up.x, 1e-12);
    EXPECT_NEAR(n.y, up.y, 1e-12);
}

TEST(CraterField, LowSunLeavesTheFloorUnderTheSunwardRimInShadow)
{
    const CraterField& field = oneCrater();
    EXPECT_FALSE(field.sunlit(east(0.6), sunInTheEast(5)));
    EXPECT_FALSE(field.sunlit(east(0), sunInTheEast(5)));
    EXPECT_TRUE(field.sunlit(east(-0.8), sunInTheEast(5)));
    EXPECT_TRUE(field.sunlit(east(5), sunInTheEast(5)));
    EXPECT_TRUE(field.sunlit(east(0.6), sunInTheEast(60)));
    // Beyond the terminator the ray never clears the relief.
    EXPECT_FALSE(field.sunlit(east(5), sunInTheEast(-5)));
}

TEST(CraterField, StandardFieldIsTheSameEveryTimeAndCoversTheNearSide)
{
    const CraterField& field = CraterField::standard();
    ASSERT_EQ(field.craters().size(), 30000u);
    EXPECT_DOUBLE_EQ(field.craters().front().radius, CraterField::standard().craters().front().radius);
    int cratered = 0, samples = 0;
    for (int lat = -60; lat <= 60; lat += 3)
        for (int lon = -80; lon <= 80; lon += 3, ++samples)
            cratered += field.height({radians(lon), radians(lat)}) != 0.0;
    EXPECT_GT(cratered, samples / 2);
    for (const ReliefCrater& crater : field.craters()) {
        ASSERT_GE(crater.radius, 2.5 * km - 1e-12);
        ASSERT_LE(crater.radius, 100 * km + 1e-12);
    }
}

// Tycho (85 km across) and Copernicus (96 km) are bowls with raised rims where
// the catalogue places them: the floor below the rim, the rim above the plain
// beyond the ejecta.
TEST(CraterField, LunarFieldHasTheCataloguesCratersWhereItPlacesThem)
{
    const CraterField field = CraterField::lunar(*readCatalogueFile(MOON_CRATER_CATALOGUE).catalogue);
    ASSERT_GT(field.craters().size(), 30000u);
    for (const auto [lon, lat, diameter] : {std::array{-11.22, -43.30, 85.3}, std::array{-20.08, 9.62, 96.1}}) {
        const double rimRadius = diameter / 2 * km;
        const SelenoPosition centre{radians(lon), radians(lat)};
        const SelenoPosition rim{centre.lon, centre.lat + rimRadius};
        EXPECT_LT(field.height(centre), field.height(rim) - 2 * km) << lon;
        EXPECT_GT(field.height(rim), 1 * km) << lon;
    }
}

}  // namespace
}  // namespace moon::test
