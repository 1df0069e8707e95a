// The unfolding's options on small fixtures: the far side masked, bilinear
// sampling and the grid of parallels and meridians.
#include "test_angles.h"
#include "unfold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace moon {
namespace {

using namespace testing_support;

// A 40 x 30 photo of a disc of radius 12 pixels about photo (20, 15), turned
// 0.3 rad: small enough that a 41 x 31 map about the view centre covers it.
const Registration smallDisc{12.0, 0.3, 20.0, 15.0};
constexpr std::int16_t smallFlipHeight = 29;

struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t fill = 0x12345678u) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    ConstRaster constRaster() const { return {pixels.data(), width, height, width}; }
    Raster raster() { return {pixels.data(), width, height, width}; }
    std::uint32_t& at(int column, int row) { return pixels[std::size_t(row) * width + column]; }
};

// Each channel its own linear ramp across the photo: red along columns, green
// along rows, blue along both.
Picture gradientPhoto()
{
    Picture photo(40, 30);
    for (int row = 0; row < photo.height; ++row)
        for (int column = 0; column < photo.width; ++column)
            photo.at(column, row) = blackPixel | std::uint32_t(5 * column) << 16 | std::uint32_t(7 * row) << 8
                                    | std::uint32_t(2 * (column + row));
    return photo;
}

// The options that differ from the defaults in these tests, the rest left as
// they are.
UnfoldOptions optionsWith(FarSide farSide, Resample resample, std::optional<MapGrid> grid = {})
{
    UnfoldOptions chosen;
    chosen.farSide = farSide;
    chosen.resample = resample;
    chosen.grid = grid;
    return chosen;
}

// The sinusoidal map of W x H about `centre` at the small disc's scale.
MapLayout smallDiscMap(int width, int height, SelenoPosition centre, Projection projection = Projection::sinusoidal)
{
    return {projection, centre, smallDisc.scale, width, height};
}

Picture unfolded(const Picture& photo, const Registration& registration, const MapLayout& params,
                 const UnfoldOptions& options)
{
    Picture map(params.columns(), params.rows());
    unfold({{registration, defaultView, smallFlipHeight}, params, photo.constRaster(), map.raster(), options});
    return map;
}

TEST(UnfoldMask, blackensExactlyThePixelsBehindTheLimbAndLeavesTheRestAsMirrorDrawsThem)
{
    // 41 x 21 pixels astride the limb east of the view centre, at the disc's scale.
    const MapLayout params = smallDiscMap(40, 20, seleno(6.3 + 90, -6.8));
    const Picture photo = gradientPhoto();
    Picture mirror = unfolded(photo, smallDisc, params, optionsWith(FarSide::mirror, Resample::nearest));
    Picture mask = unfolded(photo, smallDisc, params, optionsWith(FarSide::mask, Resample::nearest));
    int far = 0;
    for (int row = 0; row < params.rows(); ++row) {
        for (int column = 0; column < params.columns(); ++column) {
            const bool behind = nearSideDepth(mapPosition(params, {double(column), double(row)}), defaultView) < 0;
            far += behind;
            ASSERT_EQ(mask.at(column, row), behind ? blackPixel : mirror.at(column, row)) << column << ", " << row;
        }
    }
    // The limb runs through the map: some of it on either side.
    EXPECT_GT(far, params.columns() * params.rows() / 4);
    EXPECT_LT(far, params.columns() * params.rows() * 3 / 4);
}

// A map wider than a turn and taller than pole to pole at the disc's scale,
// about the view centre: its corners lie beyond the sinusoidal and the
// equirectangular projection's own domain, where the window's map (mirror)
// shows the near side a second time. Masked, they hold no photograph.
struct DomainCase {
    const char* name;
    Projection projection;
};
void PrintTo(const DomainCase& c, std::ostream* os) { *os << c.name; }

class UnfoldMaskDomain : public testing::TestWithParam<DomainCase> {};

TEST_P(UnfoldMaskDomain, blackensThePixelsBeyondTheProjectionsDomainWhichMirrorFills)
{
    const MapLayout params = smallDiscMap(100, 60, defaultView, GetParam().projection);
    const Picture photo = gradientPhoto();
    UnfoldOptions mirrorOptions = optionsWith(FarSide::mirror, Resample::nearest);
    UnfoldOptions maskOptions = mirrorOptions;
    maskOptions.farSide = FarSide::mask;
    Picture mirror = unfolded(photo, smallDisc, params, mirrorOptions);
    Picture mask = unfolded(photo, smallDisc, params, maskOptions);
    const auto positionOf = [&](int column, int row) { return mapPosition(params, {double(column), double(row)}); };
    const auto inDomain = [&](const SelenoPosition& p) {
        return std::abs(p.lon - params.centre.lon) <= std::numbers::pi && std::abs(p.lat) <= std::numbers::pi / 2;
    };
    int beyond = 0, secondCopies = 0;
    for (int row = 0; row < params.rows(); ++row) {
        for (int column = 0; column < params.columns(); ++column) {
            const SelenoPosition p = positionOf(column, row);
            const bool behind = nearSideDepth(p, defaultView) < 0;
            beyond += !inDomain(p);
            secondCopies += !inDomain(p) && mirror.at(column, row) != blackPixel;
            ASSERT_EQ(mask.at(column, row), !inDomain(p) || behind ? blackPixel : mirror.at(column, row))
                << column << ", " << row;
        }
    }
    EXPECT_GT(beyond, params.columns() * params.rows() / 4);
    EXPECT_GT(secondCopies, 100);

    // Nor do grid lines reach beyond the domain, which they cover within it.
    maskOptions.grid = MapGrid{rad(30), 0xFFFFFF00u};
    Picture gridded = unfolded(photo, smallDisc, params, maskOptions);
    int lines = 0;
    for (int row = 0; row < params.rows(); ++row) {
        for (int column = 0; column < params.columns(); ++column) {
            lines += gridded.at(column, row) == 0xFFFFFF00u;
            if (!inDomain(positionOf(column, row))) {
                ASSERT_EQ(gridded.at(column, row), blackPixel) << column << ", " << row;
            }
        }
    }
    EXPECT_GT(lines, params.columns());
}

INSTANTIATE_TEST_SUITE_P(Projections, UnfoldMaskDomain,
                         testing::Values(DomainCase{"sinusoidal", Projection::sinusoidal},
                                         DomainCase{"equirectangular", Projection::equirectangular}));

TEST(UnfoldBilinear, takesAConstantPhotoAsNearestDoesAndBlendsTheFourPixelsAround)
{
    const MapLayout params = smallDiscMap(20, 16, defaultView);
    const Picture constant(40, 30, 0xFF5A8CC8u);
    EXPECT_EQ(unfolded(constant, smallDisc, params, optionsWith(FarSide::mirror, Resample::bilinear)).pixels,
              unfolded(constant, smallDisc, params, {}).pixels);

    // On a ramp the blend of the four pixels around a position is the ramp's
    // value there, to the rounding of the level.
    const Picture photo = gradientPhoto();
    Picture map = unfolded(photo, smallDisc, params, optionsWith(FarSide::mirror, Resample::bilinear));
    for (const auto& [column, row] : {std::pair{3, 5}, std::pair{10, 8}, std::pair{17, 13}}) {
        const PhotoPosition at =
            discToPhoto(smallDisc, discProject(mapPosition(params, {double(column), double(row)}), defaultView));
        const double x = at.x;
        const double y = surfaceRow(at.y, smallFlipHeight);
        const std::uint32_t p = map.at(column, row);
        EXPECT_NEAR(double(p >> 16 & 0xFF), 5 * x, 0.5 + 1e-9) << column << ", " << row;
        EXPECT_NEAR(double(p >> 8 & 0xFF), 7 * y, 0.5 + 1e-9) << column << ", " << row;
        EXPECT_NEAR(double(p & 0xFF), 2 * (x + y), 0.5 + 1e-9) << column << ", " << row;
    }
}

TEST(UnfoldBilinear, fadesToBlackWithinAPixelOutsideThePhoto)
{
    // The disc centred on the white photo's top-left pixel, so that the map
    // runs off the photo to the west and the north.
    const Registration corner{12.0, 0.3, 0.0, 29.0};
    const MapLayout params = smallDiscMap(30, 30, defaultView);
    Picture map = unfolded(Picture(40, 30, 0xFFFFFFFFu), corner, params, optionsWith(FarSide::mirror, Resample::bilinear));
    int black = 0;
    int white = 0;
    for (int row = 0; row < params.rows(); ++row) {
        for (int column = 0; column < params.columns(); ++column) {
            const PhotoPosition at =
                discToPhoto(corner, discProject(mapPosition(params, {double(column), double(row)}), defaultView));
            const double x = at.x;
            const double y = surfaceRow(at.y, smallFlipHeight);
            if (x <= -1 || x >= 40 || y <= -1 || y >= 30) {
                ASSERT_EQ(map.at(column, row), blackPixel) << column << ", " << row;
                ++black;
            } else if (x >= 0 && x <= 39 && y >= 0 && y <= 29) {
                ASSERT_EQ(map.at(column, row), 0xFFFFFFFFu) << column << ", " << row;
                ++white;
            }
        }
    }
    EXPECT_GT(black, 100);
    EXPECT_GT(white, 100);
}

TEST(UnfoldGrid, drawsTheParallelAndTheMeridianThroughTheMapCentreOnePixelWide)
{
    // 41 x 31 pixels about longitude 0, latitude -60 with lines every 10 degrees,
    // at the sample's scale (about 500 pixels per Moon radius, 0.11 degree a
    // pixel): row 15 is the parallel of -60; column 20 has longitude 0, so column
    // 19, whose right neighbour crosses the meridian, is on it.
    const Registration sample = *fitRegistration({{494, 143}, defaultRef1}, {{557, 69}, defaultRef2}, defaultView)
                                     .registration;
    const MapLayout params{Projection::sinusoidal, seleno(0, -60), sample.scale, 40, 30};
    constexpr std::uint32_t yellow = 0xFFFFFF00u;
    Picture map(params.columns(), params.rows());
    const Picture photo(1200, 1000, 0xFF202020u);
    unfold({{sample, defaultView, 999}, params, photo.constRaster(), map.raster(),
            optionsWith(FarSide::mirror, Resample::nearest, MapGrid{rad(10), yellow})});
    for (int row = 0; row < params.rows(); ++row)
        for (int column = 0; column < params.columns(); ++column)
            ASSERT_EQ(map.at(column, row) == yellow, row == 15 || column == 19) << column << ", " << row;
}

}  // namespace
}  // namespace moon
