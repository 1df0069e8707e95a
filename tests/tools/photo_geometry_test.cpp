// The renderer's inverse model against the forward model of discProject and
// discToPhoto, and the albedo map's sampling rule.
#include "test_support.h"

#include <cmath>
#include <numbers>

namespace moon::test {
namespace {

constexpr GeometryRow mirroredTilted{"mirroredTilted", 300, 240, -7.0, 6.8, 110, 33, 150, 118, true};

class PhotoGeometryRoundTrip : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(PhotoGeometryRoundTrip, PixelInvertedThenProjectedLandsOnItself)
{
    const PhotoGeometry geometry = GetParam().geometry();
    int onDisc = 0;
    for (int y = 0; y < geometry.height; y += 7) {
        for (int x = 0; x < geometry.width; x += 7) {
            const PhotoPosition pixel{double(x), double(y)};
            const DiscPoint disc = photoToDisc(geometry.disc, pixel);
            const std::optional<SelenoPosition> position = selenoPositionAt(geometry, pixel);
            ASSERT_EQ(position.has_value(), std::hypot(disc.x, disc.y) < 1.0) << x << "," << y;
            if (!position)
                continue;
            ++onDisc;
            EXPECT_GT(nearSideDepth(*position, geometry.view), 0.0);
            const PhotoPosition back = photoPosition(geometry, *position);
            ASSERT_NEAR(back.x, x, 1e-6) << x << "," << y;
            ASSERT_NEAR(back.y, y, 1e-6) << x << "," << y;
        }
    }
    EXPECT_GT(onDisc, 500);
}

INSTANTIATE_TEST_SUITE_P(Geometries, PhotoGeometryRoundTrip,
                         ::testing::Values(northUp, southUp, partial, mirroredTilted));

TEST(PhotoGeometry, MirrorFlipsAboutTheDiscCentreLine)
{
    GeometryRow mirrored = northUp;
    mirrored.mirror = true;
    const SelenoPosition tycho{radians(-11.36), radians(-43.31)};
    const PhotoPosition plain = photoPosition(northUp.geometry(), tycho);
    const PhotoPosition flipped = photoPosition(mirrored.geometry(), tycho);
    EXPECT_LT(plain.x, northUp.centreX);  // west of the centre when north is up
    EXPECT_DOUBLE_EQ(flipped.x - northUp.centreX, northUp.centreX - plain.x);
    EXPECT_DOUBLE_EQ(flipped.y, plain.y);
}

// The map's own pixel (column, row) at its centre, and the same place reached by
// wrapping the longitude or by crossing a pole.
struct AlbedoRow {
    const char* name;
    int column, row;
    double lonTurn;      // whole turns added to the longitude
    bool acrossThePole;  // reach the place from beyond the nearer pole
};

void PrintTo(const AlbedoRow& row, std::ostream* out)
{
    *out << row.name;
}

class AlbedoSampling : public ::testing::TestWithParam<AlbedoRow> {};

TEST_P(AlbedoSampling, PixelCentreGivesThatPixel)
{
    const QImage picture =
        QImage(QStringLiteral(MOON_ALBEDO_MAP)).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(picture.width(), 2 * picture.height());
    const AlbedoRow& p = GetParam();
    // The table's places are pixels of a 4096 x 2048 map, scaled to the map at hand.
    const int column = p.column * picture.width() / 4096;
    const int row = p.row * picture.height() / 2048;
    const double pi = std::numbers::pi;
    double lon = -pi + 2 * pi * (column + 0.5) / picture.width() + 2 * pi * p.lonTurn;
    double lat = pi / 2 - pi * (row + 0.5) / picture.height();
    if (p.acrossThePole) {
        const double pole = lat > 0 ? pi / 2 : -pi / 2;
        lat = 2 * pole - lat;
        lon += pi;
    }
    EXPECT_NEAR(AlbedoMap(picture).grey({lon, lat}), qGray(picture.pixel(column, row)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Places, AlbedoSampling,
                         ::testing::Values(AlbedoRow{"tycho", 1919, 1517, 0, false},
                                           AlbedoRow{"leftEdge", 0, 700, 0, false},
                                           AlbedoRow{"rightEdgeWrapped", 4095, 900, 1, false},
                                           AlbedoRow{"beyondNorthPole", 300, 5, 0, true},
                                           AlbedoRow{"beyondSouthPole", 3000, 2040, -1, true}));

}  // namespace
}  // namespace moon::test
