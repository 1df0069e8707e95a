#include "test_angles.h"
#include "unfold.h"
#include "unfolding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace moon {
namespace {

using namespace testing_support;

// The registration of the worked example: clicks (494, 143) and (557, 69) with the
// default reference positions, on a photo about 1200 x 1000.
Registration workedRegistration()
{
    return *fitRegistration({{494, 143}, defaultRef1}, {{557, 69}, defaultRef2}, defaultView)
                .registration;
}

// The sinusoidal map of W x H about `centre`, at the worked registration's
// scale unless given: a map pixel spans what a photo pixel spans at the disc centre.
MapLayout sinusoidalMap(int width, int height, SelenoPosition centre, double scale = workedRegistration().scale)
{
    return {Projection::sinusoidal, centre, scale, width, height};
}

MapLayout defaultMap()
{
    return sinusoidalMap(700, 900, seleno(-10, -57));
}

// A photo whose every pixel has its own colour, so a wrong sample shows.
struct Photo {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    explicit Photo(int w, int h, unsigned seed = 1) : width(w), height(h), pixels(std::size_t(w) * h)
    {
        std::mt19937 random(seed);
        for (std::uint32_t& p : pixels)
            p = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    ConstRaster raster() const { return {pixels.data(), width, height, width}; }
};

struct Map {
    int columns;
    int rows;
    std::vector<std::uint32_t> pixels;
    explicit Map(const MapLayout& params)
        : columns(params.columns()), rows(params.rows()), pixels(std::size_t(columns) * rows, 0x12345678u)
    {
    }
    Raster raster() { return {pixels.data(), columns, rows, columns}; }
    std::uint32_t at(int column, int row) const { return pixels[std::size_t(row) * columns + column]; }
};

// The map pixel as the plain per-pixel chain of the geometry computes it.
std::uint32_t plainPixel(const Registration& r, ViewCentre view, const MapLayout& params,
                         std::int16_t flipHeight, const ConstRaster& photo, int column, int row)
{
    const SelenoPosition position = mapPosition(params, {double(column), double(row)});
    const PhotoPosition at = discToPhoto(r, discProject(position, view));
    const std::int64_t colour =
        readPixel(photo, static_cast<float>(at.x), static_cast<float>(surfaceRow(at.y, flipHeight)));
    return colour < 0 ? blackPixel : static_cast<std::uint32_t>(colour);
}

TEST(MapPixelPosition, reproducesTheDefaultMapsWorkedLatitudesAndLongitudes)
{
    const MapLayout map = defaultMap();
    auto lonDeg = [&](int column, int row) { return mapPosition(map, {double(column), double(row)}).lon / rad(1); };
    auto latDeg = [&](int row) { return mapPosition(map, {0.0, double(row)}).lat / rad(1); };

    EXPECT_EQ(mapPosition(map, {350, 450}).lat, rad(-57));
    EXPECT_EQ(mapPosition(map, {350, 450}).lon, rad(-10));
    EXPECT_NEAR(latDeg(0), -5.49, 0.005);
    EXPECT_NEAR(latDeg(900), -108.51, 0.005);
    EXPECT_NEAR(lonDeg(0, 450), -83.57, 0.005);
    EXPECT_NEAR(lonDeg(700, 450), 63.57, 0.005);
    EXPECT_GT(latDeg(738), -90);
    EXPECT_LT(latDeg(739), -90);
}

TEST(MapLayout, countWAndHPlusOnePixelsAndNoneBelowZero)
{
    EXPECT_EQ((sinusoidalMap(700, 900, {}).columns()), 701);
    EXPECT_EQ((sinusoidalMap(700, 900, {}).rows()), 901);
    EXPECT_EQ((sinusoidalMap(0, -1, {}).columns()), 1);
    EXPECT_EQ((sinusoidalMap(0, -1, {}).rows()), 0);
    EXPECT_EQ((sinusoidalMap(-3, 32767, {}).columns()), 0);
    EXPECT_EQ((sinusoidalMap(-3, 32767, {}).rows()), 32768);
}

TEST(Unfold, isBitIdenticalToThePlainPerPixelFormula)
{
    struct Setup {
        Registration registration;
        ViewCentre view;
        MapLayout params;
    };
    Registration southUp = *fitRegistration({{706, 857}, defaultRef1}, {{643, 931}, defaultRef2},
                                            defaultView).registration;
    const Registration mirroredBetweenPixels{498.37, 0.61, 602.25, 497.625, true};
    const Setup setups[] = {
        {workedRegistration(), defaultView, defaultMap()},
        {mirroredBetweenPixels, defaultView, sinusoidalMap(700, 900, seleno(-10, -57), mirroredBetweenPixels.scale)},
        {southUp, defaultView, sinusoidalMap(301, 251, seleno(20, 35), southUp.scale)},
        {workedRegistration(), seleno(-3, 4), sinusoidalMap(157, 96, seleno(-90, 90))},
    };
    const Photo photo(1200, 1000);
    const std::int16_t flipHeight = 999;
    std::mt19937 random(7);
    for (const Setup& s : setups) {
        Map map(s.params);
        unfold({{s.registration, s.view, flipHeight}, s.params, photo.raster(), map.raster(), {}});
        for (int n = 0; n < 3000; ++n) {
            const int column = int(random() % map.columns);
            const int row = int(random() % map.rows);
            ASSERT_EQ(map.at(column, row),
                      plainPixel(s.registration, s.view, s.params, flipHeight, photo.raster(), column, row))
                << "pixel " << column << ", " << row;
        }
    }
}

TEST(Unfold, drawsBlackWhereThePhotoEndsAndWritesEveryPixel)
{
    // A photo holding only the left half of the disc.
    const Photo photo(600, 1000);
    const MapLayout params = defaultMap();
    Map map(params);
    unfold({{workedRegistration(), defaultView, 999}, params, photo.raster(), map.raster(), {}});

    int black = 0;
    for (std::uint32_t p : map.pixels) {
        ASSERT_NE(p, 0x12345678u) << "a pixel was not written";
        black += p == blackPixel;
    }
    EXPECT_GT(black, 0);
    EXPECT_LT(black, int(map.pixels.size()));
}

TEST(Unfold, reportsEachRowOnceFromTheTop)
{
    struct RowCase {
        std::int16_t width;
        std::int16_t height;
        int rows;
    };
    const Photo photo(50, 50);
    for (const RowCase c : {RowCase{4, 6, 7}, RowCase{0, 0, 1}, RowCase{-3, 2, 3}, RowCase{5, -1, 0},
                            RowCase{5, -3, 0}}) {
        const MapLayout params = sinusoidalMap(c.width, c.height, {});
        Map map(params);
        std::vector<int> rows;
        unfold({{workedRegistration(), defaultView, 49}, params, photo.raster(), map.raster(), {}},
               [&](int row) { rows.push_back(row); });
        ASSERT_EQ(int(rows.size()), c.rows) << c.width << " x " << c.height;
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ(rows[i], i);
    }
}

TEST(Unfold, takesOneColourAlongARowThatLiesOnThePole)
{
    const Photo photo(1200, 1000);
    const MapLayout params = sinusoidalMap(60, 10, seleno(0, -90));
    Map map(params);
    unfold({{workedRegistration(), defaultView, 999}, params, photo.raster(), map.raster(), {}});
    for (int column = 0; column < map.columns; ++column)
        EXPECT_EQ(map.at(column, 5), map.at(0, 5));
}

TEST(UnfoldInBands, withTheDefaultOptionsEqualsUnfoldOnAnyNumberOfThreads)
{
    const Photo photo(1200, 1000);
    const MapLayout params = defaultMap();
    Map expected(params);
    unfold({{workedRegistration(), defaultView, 999}, params, photo.raster(), expected.raster(), {}});
    for (const int threads : {1, 2, 7, 200}) {
        Map map(params);
        std::vector<int> reports;
        unfoldInBands({{workedRegistration(), defaultView, 999}, params, photo.raster(), map.raster(), {}}, threads,
                      [&](int rows) { reports.push_back(rows); });
        EXPECT_EQ(map.pixels, expected.pixels) << threads << " threads";
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << threads << " threads";
        EXPECT_EQ(reports.back(), map.rows) << threads << " threads";
    }
}

// The map on every projection, pixel for pixel the plain chain: the pixel's
// position from mapPosition, then discProject, discToPhoto and the nearest
// photo pixel; and the same on any number of threads with every option.
struct ProjectedCase {
    const char* name;
    MapLayout params;
};
void PrintTo(const ProjectedCase& c, std::ostream* os) { *os << c.name; }

class UnfoldProjected : public testing::TestWithParam<ProjectedCase> {};

TEST_P(UnfoldProjected, isBitIdenticalToThePlainChainAndTheSameOnAnyNumberOfThreads)
{
    const ProjectedCase& c = GetParam();
    const Photo photo(1200, 1000);
    const Registration registration = workedRegistration();
    Map map(c.params);
    UnfoldJob job{{registration, defaultView, 999}, c.params, photo.raster(), map.raster(), {}};
    unfold(job);
    const MapLayout& layout = c.params;
    int black = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const SelenoPosition position = mapPosition(layout, {double(column), double(row)});
            const PhotoPosition at = discToPhoto(registration, discProject(position, defaultView));
            const std::int64_t colour =
                readPixel(photo.raster(), static_cast<float>(at.x), static_cast<float>(surfaceRow(at.y, 999)));
            ASSERT_EQ(map.at(column, row), colour < 0 ? blackPixel : static_cast<std::uint32_t>(colour))
                << "pixel " << column << ", " << row;
            black += map.at(column, row) == blackPixel;
        }
    }
    EXPECT_LT(black, map.columns * map.rows * 4 / 5);  // the photograph is on the map

    job.options.farSide = FarSide::mask;
    job.options.resample = Resample::bilinear;
    job.options.grid = MapGrid{rad(10), 0xFFFFFF00u};
    Map expected(c.params);
    job.map = expected.raster();
    unfold(job);
    for (const int threads : {2, 7}) {
        Map banded(c.params);
        job.map = banded.raster();
        unfoldInBands(job, threads);
        EXPECT_EQ(banded.pixels, expected.pixels) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, UnfoldProjected, testing::Values(
    ProjectedCase{"sinusoidal_at_half_scale", sinusoidalMap(700, 900, seleno(-10, -57), 250.0)},
    ProjectedCase{"orthographic", {Projection::orthographic, seleno(-10, -57), workedRegistration().scale, 400, 300}},
    ProjectedCase{"orthographic_beyond_the_limb", {Projection::orthographic, seleno(-10, -57), 100.0, 301, 301}},
    ProjectedCase{"equirectangular",
                  {Projection::equirectangular, seleno(-10, -57), workedRegistration().scale, 400, 300}},
    ProjectedCase{"stereographic_south_pole",
                  {Projection::stereographic, seleno(0, -90), workedRegistration().scale, 500, 400}}));

// Under a camera other than the parallel one every pixel is photoPosition's,
// the far side masked where the camera does not see it, and the map the same
// on any number of threads.
struct CameraCase {
    const char* name;
    Camera camera;
    Projection projection;
    bool mirrored;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class UnfoldUnderCamera : public testing::TestWithParam<CameraCase> {};

TEST_P(UnfoldUnderCamera, isBitIdenticalToThePhotosForwardAndTheSameOnAnyNumberOfThreads)
{
    const CameraCase& c = GetParam();
    const Photo photo(1200, 1000);
    Registration registration = workedRegistration();
    registration.mirrored = c.mirrored;
    const RegisteredPhoto registered{registration, defaultView, 999, c.camera};
    const MapLayout params{c.projection, seleno(-10, -57), registration.scale, 400, 300};
    Map map(params);
    UnfoldJob job{registered, params, photo.raster(), map.raster(), {}};
    job.options.farSide = FarSide::mask;
    unfold(job);
    const MapLayout& layout = params;
    int shown = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const SelenoPosition position = mapPosition(layout, {double(column), double(row)});
            const PhotoPosition at = photoPosition(registered, position);
            const std::int64_t colour =
                readPixel(photo.raster(), static_cast<float>(at.x), static_cast<float>(surfaceRow(at.y, 999)));
            const bool seen = seenByCamera(registered, position);
            ASSERT_EQ(map.at(column, row), !seen || colour < 0 ? blackPixel : static_cast<std::uint32_t>(colour))
                << "pixel " << column << ", " << row;
            shown += map.at(column, row) != blackPixel;
        }
    }
    EXPECT_GT(shown, map.columns * map.rows / 5);

    job.options.resample = Resample::bilinear;
    job.options.grid = MapGrid{rad(10), 0xFFFFFF00u};
    Map expected(params);
    job.map = expected.raster();
    unfold(job);
    for (const int threads : {2, 7}) {
        Map banded(params);
        job.map = banded.raster();
        unfoldInBands(job, threads);
        EXPECT_EQ(banded.pixels, expected.pixels) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, UnfoldUnderCamera, testing::Values(
    CameraCase{"mean_distance_sinusoidal", {meanMoonDistance, {}}, Projection::sinusoidal, false},
    CameraCase{"near_and_squeezed_mirrored", {3.0, {0.2, 0.4}}, Projection::sinusoidal, true},
    CameraCase{"near_orthographic", {3.0, {}}, Projection::orthographic, false},
    CameraCase{"squeezed_parallel_stereographic", {std::nullopt, {0.1, -1.0}}, Projection::stereographic, false}));

// The grid on a projected map follows the parallels and meridians wherever
// they run: about (0, 0) the equator is the centre row, the meridian 0 lies
// just left of the centre column.
TEST(UnfoldProjected, drawsTheGridOnTheProjectionsOwnParallelsAndMeridians)
{
    const Photo photo(1200, 1000);
    constexpr std::uint32_t yellow = 0xFFFFFF00u;
    for (Projection projection : {Projection::orthographic, Projection::equirectangular, Projection::stereographic}) {
        const MapLayout params{projection, {0.0, 0.0}, 100.0, 100, 100};
        Map map(params);
        UnfoldJob job{{workedRegistration(), defaultView, 999}, params, photo.raster(), map.raster(), {}};
        job.options = {FarSide::mirror, Resample::nearest, MapGrid{rad(30), yellow}};
        unfold(job);
        EXPECT_EQ(map.at(20, 50), yellow) << int(projection);  // on the equator
        EXPECT_EQ(map.at(49, 20), yellow) << int(projection);  // on the meridian 0
        EXPECT_NE(map.at(20, 45), yellow) << int(projection);
        EXPECT_NE(map.at(60, 20), yellow) << int(projection);
    }
}

// On the orthographic and stereographic maps, whose parallels and meridians
// run in every direction, each line is unbroken: every pixel along a parallel
// and a meridian of the grid, up to the limb, has a line pixel at or beside it,
// where parallels steep and meridians flat on the map would otherwise be
// drawn as rows of dots near the edge of the disc and around the pole.
TEST(UnfoldProjected, gridLinesStayUnbrokenInEveryDirection)
{
    const Photo photo(1200, 1000);
    const Registration registration{450.0, 0.0, 600.0, 500.0};
    constexpr std::uint32_t yellow = 0xFFFFFF00u;
    for (Projection projection : {Projection::orthographic, Projection::stereographic}) {
        const MapLayout layout{projection, {0.0, rad(30)}, 200.0, 440, 440};
        Map map(layout);
        UnfoldJob job{{registration, {0.0, 0.0}, 999}, layout, photo.raster(), map.raster(), {}};
        job.options = {FarSide::mirror, Resample::nearest, MapGrid{rad(30), yellow}};
        unfold(job);
        const auto nearLine = [&](const MapPixel& at) {
            const int column = int(std::lround(at.column)), row = int(std::lround(at.row));
            for (int r = std::max(0, row - 1); r <= std::min(440, row + 1); ++r)
                for (int c = std::max(0, column - 1); c <= std::min(440, column + 1); ++c)
                    if (map.at(c, r) == yellow)
                        return true;
            return false;
        };
        int tried = 0;
        for (double along = -179.9; along < 180; along += 0.05) {
            for (const SelenoPosition on : {SelenoPosition{rad(along), rad(60)}, SelenoPosition{rad(60), rad(along / 2)}}) {
                const MapPixel at = mapPixelOf(layout, on);
                const double x = (at.column - 220) / 200.0, y = (220 - at.row) / 200.0;
                if (std::isnan(at.column) || x * x + y * y > 0.99 || std::fabs(at.column - 220) > 219
                    || std::fabs(at.row - 220) > 219)
                    continue;
                ++tried;
                ASSERT_TRUE(nearLine(at)) << int(projection) << ": " << along << " at " << at.column << ", " << at.row;
            }
        }
        EXPECT_GT(tried, 2000) << int(projection);
    }
}

// The orthographic map shows the disc, its limb excluded: no pixel at a
// distance of 1 or more from the centre shows the photo or a grid line, not
// even the four limb points the equator and the central meridian run into,
// which would stick out of the round outline as short pieces of line.
TEST(UnfoldProjected, orthographicMapAndItsGridEndInsideTheDisc)
{
    const Photo photo(1200, 1000);
    const Registration registration{450.0, 0.0, 600.0, 500.0};
    const MapLayout params{Projection::orthographic, {0.0, 0.0}, 100.0, 220, 220};
    Map map(params);
    UnfoldJob job{{registration, {0.0, 0.0}, 999}, params, photo.raster(), map.raster(), {}};
    job.options = {FarSide::mirror, Resample::nearest, MapGrid{rad(30), 0xFFFFFF00u}};
    unfold(job);
    int inside = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            const double x = (column - 110) / 100.0, y = (110 - row) / 100.0;
            if (x * x + y * y < 1.0) {
                ++inside;
                EXPECT_NE(map.at(column, row), blackPixel) << column << ", " << row;
            } else {
                EXPECT_EQ(map.at(column, row), blackPixel) << column << ", " << row;
            }
        }
    }
    EXPECT_EQ(map.at(11, 110), 0xFFFFFF00u);  // the equator, up to the limb point (10, 110)
    EXPECT_EQ(map.at(109, 11), 0xFFFFFF00u);  // the meridian 0, left of the limb point (110, 10)
    EXPECT_GT(inside, 31000);
}

// Maps in the photograph's own depth take each pixel from where the 32-bit
// unfolding takes it: a 32-bit photo whose pixels hold their own index (plus 1,
// so that black stays apart) tells which photo pixel each map pixel shows.
template <typename Pixel>
void expectDeepMapTakesTheSamePhotoPixels(Pixel (*value)(int index))
{
    const int width = 1200, height = 1000;
    std::vector<std::uint32_t> indexes(std::size_t(width) * height);
    std::vector<Pixel> deep(indexes.size());
    for (std::size_t n = 0; n < indexes.size(); ++n) {
        indexes[n] = blackPixel | std::uint32_t(n + 1);
        deep[n] = value(int(n));
    }
    for (Projection projection : {Projection::sinusoidal, Projection::orthographic}) {
        const MapLayout params{projection, seleno(-10, -57), 300.0, 300, 200};
        for (FarSide farSide : {FarSide::mirror, FarSide::mask}) {
            const UnfoldOptions options{farSide, Resample::nearest, MapGrid{rad(5), 0xFFFFFF00u}};
            Map indexMap(params);
            unfoldInBands({{workedRegistration(), defaultView, 999}, params, {indexes.data(), width, height, width},
                           indexMap.raster(), options},
                          3);
            std::vector<Pixel> map(std::size_t(params.columns()) * params.rows());
            const BasicUnfoldJob<Pixel> job{{workedRegistration(), defaultView, 999}, params,
                                            {deep.data(), width, height, width},
                                            {map.data(), params.columns(), params.rows(), params.columns()}, options};
            unfoldInBands(job, 5);
            const Pixel grid = PixelKind<Pixel>::fromColour(0xFFFFFF00u);
            for (std::size_t n = 0; n < map.size(); ++n) {
                const std::uint32_t index = indexMap.pixels[n];
                const Pixel expected = index == 0xFFFFFF00u ? grid
                                       : index == blackPixel ? PixelKind<Pixel>::black
                                                             : deep[(index & 0xFFFFFFu) - 1];
                ASSERT_EQ(std::memcmp(&map[n], &expected, sizeof(Pixel)), 0) << "pixel " << n;
            }
        }
    }
}

TEST(UnfoldDeep, greyAndSixteenBitMapsTakeThePhotoPixelsThe32BitMapTakes)
{
    expectDeepMapTakesTheSamePhotoPixels<std::uint8_t>([](int n) { return std::uint8_t(n * 7 + n / 1200); });
    expectDeepMapTakesTheSamePhotoPixels<std::uint16_t>([](int n) { return std::uint16_t(n * 37 + n / 1200); });
    expectDeepMapTakesTheSamePhotoPixels<Rgbx64>([](int n) {
        return Rgbx64{std::uint16_t(n), std::uint16_t(n * 3 + 1), std::uint16_t(n / 1200 * 50), 0xFFFF};
    });
    // Measured values, negative ones and no data (NaN) among them, come through as they are.
    expectDeepMapTakesTheSamePhotoPixels<float>(
        [](int n) { return n % 97 == 0 ? PixelKind<float>::noData : float(n) * 0.37f - 1e5f; });
    expectDeepMapTakesTheSamePhotoPixels<RgbFloat>(
        [](int n) { return RgbFloat{float(n) * 1e-7f, -float(n), n % 89 == 0 ? PixelKind<float>::noData : 2.5f}; });
}

// Bilinear in the photograph's own depth: on a photograph whose levels rise
// by `rise` a column from 100, each map pixel is the level at its photo
// position, within `tolerance` (whole levels rounded, floats as they are).
template <typename Pixel>
void expectBilinearFollowsARamp(double rise, double tolerance)
{
    const int width = 1200, height = 1000;
    std::vector<Pixel> photo(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo[std::size_t(y) * width + x] = Pixel(100 + rise * x);
    const MapLayout params = defaultMap();
    std::vector<Pixel> map(std::size_t(params.columns()) * params.rows());
    const Registration registration = workedRegistration();
    BasicUnfoldJob<Pixel> job{{registration, defaultView, 999}, params, {photo.data(), width, height, width},
                              {map.data(), params.columns(), params.rows(), params.columns()}, {}};
    job.options.resample = Resample::bilinear;
    unfoldInBands(job, 4);
    int inside = 0;
    for (int row = 0; row < params.rows(); row += 3) {
        for (int column = 0; column < params.columns(); column += 3) {
            const PhotoPosition at =
                discToPhoto(registration, discProject(mapPosition(params, {double(column), double(row)}), defaultView));
            const double y = surfaceRow(at.y, 999);
            if (!(at.x > 0 && at.x < width - 1 && y > 0 && y < height - 1))
                continue;
            ++inside;
            EXPECT_NEAR(map[std::size_t(row) * params.columns() + column], 100 + rise * at.x, tolerance)
                << column << ", " << row;
        }
    }
    EXPECT_GT(inside, 10000);
}

TEST(UnfoldDeep, bilinearInterpolatesInThePhotosOwnDepth)
{
    expectBilinearFollowsARamp<std::uint16_t>(37, 0.5 + 1e-6);
    expectBilinearFollowsARamp<float>(0.37, 1e-4);
}

// A float photo's no-data pixel reaches only the map pixels whose bilinear
// blend it takes part in; a position on a pixel itself, as at the last column,
// keeps that pixel's value whatever lies beyond.
TEST(UnfoldDeep, bilinearOnFloatsKeepsNoDataToItsNeighbours)
{
    const float nan = PixelKind<float>::noData;
    const std::vector<float> photo = {1, 2, 3, 4, nan, 6, 7, 8, 9};
    const PixelRaster<const float> raster{photo.data(), 3, 3, 3};
    EXPECT_EQ(bilinearForMaps(raster, 2.0, 0.0), 3.0f);  // the last column: nothing beyond takes part
    EXPECT_EQ(bilinearForMaps(raster, 0.0, 2.0), 7.0f);
    EXPECT_EQ(bilinearForMaps(raster, 0.5, 0.0), 1.5f);
    EXPECT_TRUE(std::isnan(bilinearForMaps(raster, 0.5, 0.5)));  // the no-data pixel takes part
    EXPECT_TRUE(std::isnan(bilinearForMaps(raster, 2.5, 0.0)));  // half outside
}

}  // namespace
}  // namespace moon
