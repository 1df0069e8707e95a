// Renders a photograph with known geometry, registers it from the two default
// reference points clicked at whole pixels, unfolds it at the default map and
// compares the result with the map rendered straight from the albedo map.
#include "render_map.h"
#include "render_photo.h"
#include "test_support.h"

#include "unfold.h"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace moon::test {
namespace {

// The window's default boxes.
const SelenoPosition reference1{radians(-13.9), radians(-52.0)};
const SelenoPosition reference2{radians(-6.1), radians(-66.2)};
// The window's map about (-10, -57) at `scale`.
MapLayout defaultMap(double scale)
{
    return {Projection::sinusoidal, {radians(-10), radians(-57)}, scale, 700, 900};
}

// The pixel a user clicks for a position: the photo position rounded to whole pixels.
ReferencePoint clicked(const PhotoGeometry& geometry, SelenoPosition position)
{
    const PhotoPosition photo = photoPosition(geometry, position);
    return {{*roundToInt16(photo.x), *roundToInt16(photo.y)}, position};
}

Registration registerByClicks(const PhotoGeometry& geometry)
{
    const RegistrationResult result =
        fitRegistration(clicked(geometry, reference1), clicked(geometry, reference2), geometry.view);
    EXPECT_TRUE(result.registration);
    return result.registration.value_or(Registration{});
}

// The photograph written as a BMP file and read back, as the window loads it.
QImage renderedAndReadBack(const PhotoGeometry& geometry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.bmp"));
    EXPECT_TRUE(renderPhoto(albedo(), geometry).save(path));
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

class UnfoldAccuracy : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(UnfoldAccuracy, TwoClickRegistrationRecoversTrueGeometry)
{
    const PhotoGeometry geometry = GetParam().geometry();
    const Registration fitted = registerByClicks(geometry);
    const double rotationError =
        std::remainder(fitted.rotation - geometry.disc.rotation, 2 * std::numbers::pi);
    RecordProperty("scaleErrorPercent", std::to_string(100 * (fitted.scale / geometry.disc.scale - 1)));
    RecordProperty("rotationErrorDegrees", std::to_string(rotationError / radians(1)));
    RecordProperty("centreError", std::to_string(fitted.centreX - geometry.disc.centreX) + ","
                                      + std::to_string(fitted.centreY - geometry.disc.centreY));
    EXPECT_NEAR(fitted.scale / geometry.disc.scale, 1.0, 0.005);
    EXPECT_NEAR(rotationError, 0.0, radians(0.5));
    EXPECT_LE(std::abs(fitted.centreX - geometry.disc.centreX), 1);
    EXPECT_LE(std::abs(fitted.centreY - geometry.disc.centreY), 1);
}

// Mean absolute grey difference between the map unfolded from `photo` with
// `registration` and the map rendered straight from the albedo map at the same
// scale, over map pixels the true photograph shows well inside the limb.
double meanDifferenceFromGroundTruth(const PhotoGeometry& geometry, const QImage& photo,
                                     const Registration& registration)
{
    const MapLayout layout = defaultMap(registration.scale);
    QImage map(layout.columns(), layout.rows(), QImage::Format_RGB32);
    unfold({{registration, geometry.view, geometry.flipHeight()}, layout,
            ConstRaster{reinterpret_cast<const std::uint32_t*>(photo.constBits()), photo.width(), photo.height(),
                        photo.bytesPerLine() / 4},
            Raster{reinterpret_cast<std::uint32_t*>(map.bits()), map.width(), map.height(), map.bytesPerLine() / 4},
            {}});
    const GroundTruthDifference difference = differenceFromGroundTruth(map, geometry, layout);
    EXPECT_GT(difference.compared, 100000);
    return difference.mean;
}

TEST_P(UnfoldAccuracy, UnfoldedMapMatchesGroundTruthWellInsideTheDisc)
{
    const PhotoGeometry geometry = GetParam().geometry();
    const QImage photo = renderedAndReadBack(geometry);
    ASSERT_EQ(photo.size(), QSize(geometry.width, geometry.height));

    // With the true registration the difference is the resampling alone: bilinear
    // from the albedo map into the photograph, nearest pixel from there into the
    // map. The registration from two whole-pixel clicks, with its whole-pixel disc
    // centre, adds a misregistration of up to about a pixel.
    const struct {
        const char* name;
        Registration registration;
        double bound;
    } registrations[] = {
        {"trueRegistration", geometry.disc, 4.0},
        {"clickedRegistration", registerByClicks(geometry), 7.0},
    };
    for (const auto& r : registrations) {
        const double meanDifference = meanDifferenceFromGroundTruth(geometry, photo, r.registration);
        RecordProperty(std::string(r.name) + "MeanGreyDifference", std::to_string(meanDifference));
        EXPECT_LE(meanDifference, r.bound) << r.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, UnfoldAccuracy, ::testing::Values(northUp, southUp));

TEST(MirroredPhoto, TwoClickRegistrationStillCarriesReferencesOntoTheirClicks)
{
    GeometryRow mirrored = northUp;
    mirrored.mirror = true;
    const PhotoGeometry geometry = mirrored.geometry();
    for (const SelenoPosition reference : {reference1, reference2}) {
        const ReferencePoint click = clicked(geometry, reference);
        const PhotoPosition fitted = discToPhoto(registerByClicks(geometry),
                                                 discProject(reference, geometry.view));
        EXPECT_NEAR(fitted.x, click.pixel.x, 1.0);
        EXPECT_NEAR(fitted.y, click.pixel.y, 1.0);
    }
}

}  // namespace
}  // namespace moon::test
