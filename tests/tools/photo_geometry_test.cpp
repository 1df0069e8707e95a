// The renderer's inverse model against the forward model of discProject and
// discToPhoto, and the albedo map's sampling rule.
#include "registered_photo.h"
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

// Hand-worked cases of the camera at a distance: a point at depth z toward the
// camera lands (D - 1) / (D - z) times as far out as it lies on the plane
// touching the disc centre; the limb is the cone's, at sqrt((D - 1) / (D + 1)).
TEST(PhotoGeometry, PerspectiveMagnifiesNearPointsAndWidensTheLimb)
{
    PhotoGeometry geometry = northUp.geometry();
    geometry.view = {0.0, 0.0};
    geometry.camera.distance = 4.0;
    const Registration& r = geometry.disc;
    // Lon 30 at the equator: x = sin 30, z = cos 30 toward the camera.
    const PhotoPosition at = photoPosition(geometry, {radians(30), 0.0});
    EXPECT_NEAR(at.x - r.centreX, r.scale * 0.5 * 3 / (4 - std::sqrt(3.0) / 2), 1e-9);
    EXPECT_NEAR(at.y, r.centreY, 1e-9);
    // The limb: the cone from the camera touches the sphere at depth 1 / D.
    const double limb = r.scale * std::sqrt(3.0 / 5.0);
    EXPECT_TRUE(selenoPositionAt(geometry, {r.centreX + limb - 1e-6, r.centreY}));
    EXPECT_FALSE(selenoPositionAt(geometry, {r.centreX + limb + 1e-6, r.centreY}));
    EXPECT_NEAR(beyondLimb(geometry, {r.centreX, r.centreY + limb + 2}), 2.0, 1e-9);
    const std::optional<SelenoPosition> touching = selenoPositionAt(geometry, {r.centreX + limb - 1e-9, r.centreY});
    ASSERT_TRUE(touching);
    EXPECT_NEAR(std::cos(touching->lon), 0.25, 1e-4);
}

TEST(PhotoGeometry, SqueezeShortensTheDiscAlongItsDirectionOnly)
{
    PhotoGeometry geometry = northUp.geometry();
    geometry.camera.squeeze = {0.01, radians(90)};
    const Registration& r = geometry.disc;
    const PhotoPosition north = photoPosition(geometry, {geometry.view.lon, radians(90) + geometry.view.lat});
    EXPECT_NEAR(north.y - r.centreY, 0.99 * r.scale, 1e-9);
    EXPECT_NEAR(north.x, r.centreX, 1e-9);
    const PhotoPosition east = photoPosition(geometry, {geometry.view.lon + radians(90), 0.0});
    // On the limb, where the squeeze shortens only its upward part.
    EXPECT_NEAR(std::hypot(east.x - r.centreX, (east.y - r.centreY) / 0.99), r.scale, 1e-9);
}

// Refraction's squeeze at a few altitudes against the flattening published for
// the standard atmosphere (0.24 % at 20 degrees, 0.11 % at 30; 58.3" sec^2 z
// at 45) and its steep growth toward the horizon.
TEST(PhotoGeometry, RefractionSqueezeFollowsTheStandardAtmosphere)
{
    EXPECT_NEAR(bennettSqueeze(radians(20)), 0.0024, 0.0001);
    EXPECT_NEAR(bennettSqueeze(radians(30)), 0.0011, 0.0001);
    EXPECT_NEAR(bennettSqueeze(radians(45)), 0.00058, 0.00005);
    EXPECT_GT(bennettSqueeze(radians(2)), 0.04);
}

// The camera at the Moon's mean distance, squeezed at 20 degrees, mirrored:
// every pixel on the disc comes back to itself.
TEST(PhotoGeometry, PerspectiveSqueezedMirroredPixelComesBackToItself)
{
    PhotoGeometry geometry = mirroredTilted.geometry();
    geometry.camera.distance = 384400.0 / 1737.4;
    geometry.camera.squeeze = {bennettSqueeze(radians(20)), radians(70)};
    int onDisc = 0;
    for (int y = 0; y < geometry.height; y += 5)
        for (int x = 0; x < geometry.width; x += 5) {
            const std::optional<SelenoPosition> position = selenoPositionAt(geometry, {double(x), double(y)});
            if (!position)
                continue;
            ++onDisc;
            const PhotoPosition back = photoPosition(geometry, *position);
            ASSERT_NEAR(back.x, x, 1e-6) << x << "," << y;
            ASSERT_NEAR(back.y, y, 1e-6) << x << "," << y;
        }
    EXPECT_GT(onDisc, 1000);
}

// The renderer's own account of the camera and the one the fits use agree on
// what the same numbers mean.
TEST(PhotoGeometry, PlacesPointsWhereTheRegisteredPhotoPutsThem)
{
    PhotoGeometry geometry = mirroredTilted.geometry();
    geometry.camera = {356000 / 1737.4, {0.004, radians(100)}};
    const RegisteredPhoto registered{geometry.disc, geometry.view, geometry.flipHeight(), geometry.camera};
    for (int lat = -80; lat <= 80; lat += 20)
        for (int lon = -80; lon <= 80; lon += 20) {
            const SelenoPosition position{radians(lon), radians(lat)};
            const PhotoPosition ours = photoPosition(geometry, position);
            const PhotoPosition fits = photoPosition(registered, position);
            EXPECT_NEAR(ours.x, fits.x, 1e-9) << lon << "," << lat;
            EXPECT_NEAR(ours.y, fits.y, 1e-9) << lon << "," << lat;
        }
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
