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

// Lines of sight from the east at 60 degrees of emission, parallel, each
// aimed at the sphere a distance east of the crater's centre: the first
// point of the relief each meets lies on the line and on the surface, every
// point of the line before it above the surface, and off the sphere's point
// toward the camera by about its height times tan 60 (the parallax; the
// height changing along the way makes it about).
TEST(CraterField, ALineOfSightMeetsTheReliefWhereItStandsOffTheSphere)
{
    const CraterField& field = oneCrater();
    const double emission = radians(60);
    const SpaceVector toCamera{std::cos(emission), std::sin(emission), 0.0};
    for (const double x : {-2.5, -1.2, -0.5, 0.0, 0.9, 1.0, 1.6}) {
        const SpaceVector onSphere = spaceVector(east(x));
        const SightLine sight{{onSphere.x + toCamera.x, onSphere.y + toCamera.y, onSphere.z},
                              {-toCamera.x, -toCamera.y, 0.0}};
        const std::optional<SelenoPosition> seen = field.seenAlong(sight);
        ASSERT_TRUE(seen) << x;
        const double h = field.height(*seen);
        // On the line: the distance from it, and on the surface.
        const SpaceVector p{(1 + h) * std::cos(seen->lon), (1 + h) * std::sin(seen->lon), 0.0};
        const double offLine = (p.x - sight.from.x) * toCamera.y - (p.y - sight.from.y) * toCamera.x;
        EXPECT_NEAR(offLine, 0.0, 1e-3 * km) << x;
        EXPECT_NEAR(seen->lat, 0.0, 1e-12);
        for (double t = 0; t < (p.x - sight.from.x) / sight.direction.x - 1e-3 * km; t += 0.05 * km) {
            const SpaceVector q{sight.from.x - t * toCamera.x, sight.from.y - t * toCamera.y, 0.0};
            ASSERT_GT(std::hypot(q.x, q.y) - 1, field.height({std::atan2(q.y, q.x), 0.0})) << x << " " << t;
        }
        EXPECT_NEAR((seen->lon - east(x).lon) / km, h / km * std::tan(emission), 0.35 * std::fabs(h / km) + 0.01)
            << x;
    }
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
