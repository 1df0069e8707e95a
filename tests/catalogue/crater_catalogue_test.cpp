/*
 * Tests lookups by name, by part of a name and by position against the real catalogue, and the
 * distance formula on its own. The tests share one catalogue, read on first use and constant from
 * then on, so their order does not matter. A name lookup gives either one crater or a list of
 * candidates, and a failed search is told by a null crater, which is why the pointers are asserted
 * before they are followed.
 */
#include "catalogue_file.h"
#include "crater_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace moon {
namespace {

// The committed catalogue, read once for every test.
const CraterCatalogue& catalogue()
{
    // The static lives until the program ends, so references and pointers into the catalogue stay
    // valid in every test.
    static const CraterCatalogue read = [] {
        CatalogueFileResult result = readCatalogueFile(MOON_CRATER_CATALOGUE);
        // A failed read leaves an empty catalogue, so the tests that expect craters fail on their
        // own checks.
        return result.catalogue ? std::move(*result.catalogue) : CraterCatalogue();
    }();
    return read;
}

std::vector<std::string> names(const std::vector<const Crater*>& craters)
{
    std::vector<std::string> result;
    for (const Crater* crater : craters)
        result.push_back(crater->name);
    return result;
}

TEST(CraterCatalogue, holdsTheNamedCratersAndTheirSatellites)
{
    const std::vector<Crater>& craters = catalogue().craters();
    // The kind is compared whole, so "crater" does not count the satellite craters as well.
    const auto count = [&](const char* kind) {
        return std::count_if(craters.begin(), craters.end(), [&](const Crater& c) { return c.kind == kind; });
    };
    EXPECT_GE(count("crater"), 1500);
    EXPECT_GE(count("satellite crater"), 7000);
    EXPECT_EQ(count("mare"), 22);
}

struct NameCase {
    const char* name;
    const char* typed;
    const char* found;  // the crater's IAU name
    double lonDeg;
    double latDeg;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FindByName : public testing::TestWithParam<NameCase> {};

// Positions of the USGS Gazetteer, east longitude.
TEST_P(FindByName, givesTheGazetteersPosition)
{
    const NameLookup lookup = catalogue().find(GetParam().typed);
    ASSERT_NE(lookup.crater, nullptr) << GetParam().typed;
    EXPECT_EQ(lookup.crater->name, GetParam().found);
    // The table gives four decimals; 1e-4 degrees of latitude is about 3 m on the Moon.
    EXPECT_NEAR(lookup.crater->lonDeg, GetParam().lonDeg, 1e-4);
    EXPECT_NEAR(lookup.crater->latDeg, GetParam().latDeg, 1e-4);
    EXPECT_TRUE(lookup.candidates.empty());
}

// "Ångström" has one accent more than the catalogue's "Angström", and both must compare equal to
// "angstrom". "Lambert" also begins "Lambert A", but a whole name wins and leaves no candidates.
constexpr NameCase nameCases[] = {
    {"exact", "Theophilus", "Theophilus", 26.2847, -11.4524},
    {"lowerCase", "theophilus", "Theophilus", 26.2847, -11.4524},
    {"westLongitudeNegative", "Tycho", "Tycho", -11.2153, -43.2958},
    {"accentsForgiven", "angstrom", "Angström", -41.6674, 29.8957},
    {"accentsOtherThanTheIaus", "Ångström", "Angström", -41.6674, 29.8957},
    {"exactAlthoughSatellitesExist", "Lambert", "Lambert", -20.9864, 25.7717},
    {"satellite", "lambert a", "Lambert A", -21.4887, 26.4567},
    {"farSide", "Tsiolkovskiy", "Tsiolkovskiy", 128.9715, -20.3789},
    {"mare", "Mare Imbrium", "Mare Imbrium", -14.9086, 34.7244},
};

INSTANTIATE_TEST_SUITE_P(Names, FindByName, testing::ValuesIn(nameCases));

TEST(CraterCatalogue, aPrefixIsNoNameButListsTheNamesStartingWithIt)
{
    const NameLookup lookup = catalogue().find("Theoph");
    EXPECT_EQ(lookup.crater, nullptr);
    EXPECT_EQ(names(lookup.candidates),
              (std::vector<std::string>{"Theophilus", "Theophilus B", "Theophilus E", "Theophilus F",
                                        "Theophilus G"}));
}

TEST(CraterCatalogue, anUnknownNameListsTheClosestSpellings)
{
    // The last two letters are swapped, so the right name has to come from closeness of spelling,
    // and it must head a full list.
    const NameLookup lookup = catalogue().find("Copernicsu");
    EXPECT_EQ(lookup.crater, nullptr);
    ASSERT_EQ(lookup.candidates.size(), CraterCatalogue::candidateCount);
    EXPECT_EQ(lookup.candidates.front()->name, "Copernicus");
}

TEST(CraterCatalogue, anEmptyNameIsNone)
{
    // Blanks alone count as no name, and they must not list candidates as a prefix of everything
    // would.
    const NameLookup lookup = catalogue().find("  ");
    EXPECT_EQ(lookup.crater, nullptr);
    EXPECT_TRUE(lookup.candidates.empty());
}

TEST(CraterCatalogue, matchingListsPrefixesFirstThenNamesHoldingTheText)
{
    const std::vector<std::string> found = names(catalogue().matching("tycho", 100));
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found.front(), "Tycho");
    EXPECT_EQ(found[1], "Tycho A");
    // The text lies inside these names, not at their start, and the limit of 3 cuts off Theophilus
    // F and G.
    const std::vector<std::string> inside = names(catalogue().matching("ophil", 3));
    EXPECT_EQ(inside, (std::vector<std::string>{"Theophilus", "Theophilus B", "Theophilus E"}));
    // Unlike find, an empty text here matches names freely, so only the limit bounds the list.
    EXPECT_EQ(catalogue().matching("", 4).size(), 4u);
    EXPECT_TRUE(catalogue().matching("zzzz", 4).empty());
}

TEST(CraterCatalogue, nearestIsTheCraterWhoseCentreIsClosest)
{
    const NearestCrater atTycho = catalogue().nearest(-11.2, -43.3);
    ASSERT_NE(atTycho.crater, nullptr);
    EXPECT_EQ(atTycho.crater->name, "Tycho");
    // The point lies about 0.36 km from the centre. The tight tolerance holds only if the distance
    // is measured to the catalogue's own position.
    EXPECT_NEAR(atTycho.distanceKm, lunarDistanceKm(-11.2, -43.3, -11.2153, -43.2958), 1e-9);
    // Across the 180th meridian, the nearest is on the other side of it.
    const NearestCrater across = catalogue().nearest(-180.0, 0.0);
    ASSERT_NE(across.crater, nullptr);
    // At the equator 150 km is about 5 degrees. Longitudes compared as plain numbers would put a
    // crater at 179 degrees 359 degrees away.
    EXPECT_LT(across.distanceKm, 150.0);
    // Only features of at least the diameter asked for.
    const NearestCrater large = catalogue().nearest(-21.4887, 26.4567, 20.0);
    // The point is the centre of Lambert A, which would win at distance 0 without the 20 km
    // minimum. Lambert itself is some 25 km off.
    ASSERT_NE(large.crater, nullptr);
    EXPECT_EQ(large.crater->name, "Lambert");
    EXPECT_EQ(catalogue().nearest(0.0, 0.0, 1e6).crater, nullptr);
    EXPECT_EQ(CraterCatalogue().nearest(0.0, 0.0).crater, nullptr);
}

TEST(LunarDistance, isTheGreatCircleOnTheMoonSphere)
{
    constexpr double quarter = 1737.4 * 3.141592653589793 / 2.0;
    EXPECT_NEAR(lunarDistanceKm(0, 0, 90, 0), quarter, 1e-9);
    EXPECT_NEAR(lunarDistanceKm(0, 0, 0, 90), quarter, 1e-9);
    // 170 and -170 differ by 340 as numbers but by 20 degrees across the meridian.
    EXPECT_NEAR(lunarDistanceKm(170, 10, -170, 10), lunarDistanceKm(0, 10, 20, 10), 1e-9);
    // Compared exactly: rounding must not leave a tiny distance between a point and itself.
    EXPECT_EQ(lunarDistanceKm(12, 34, 12, 34), 0.0);
    // One degree of latitude is 30.3 km.
    EXPECT_NEAR(lunarDistanceKm(5, -20, 5, -21), 1737.4 * 3.141592653589793 / 180.0, 1e-9);
}

}  // namespace
}  // namespace moon
