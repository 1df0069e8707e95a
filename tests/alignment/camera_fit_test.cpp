// The fits under the camera model, on photographs rendered in perspective and
// squeezed as refraction squeezes them (the renderer's own account of the
// camera): the disc's edge and two exactly placed points, and the match,
// place the disc to a small fraction of a pixel under the camera that took the
// photograph, where the parallel model misplaces it by most of a pixel.
#include "align.h"
#include "albedo_map.h"
#include "degree.h"
#include "grey_levels.h"
#include "photo_geometry.h"
#include "refine.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <gtest/gtest.h>

#include <ostream>

namespace moon {
namespace {

using test::albedo;
using test::radians;

// A gibbous Moon lit from the west, in good seeing.
GreyLevels rendered(const PhotoGeometry& truth)
{
    PhotoLight light;
    light.sun = SelenoPosition{radians(-35), radians(3)};
    light.seeing = 1.2;
    light.noise = 1.5;
    return greyLevels(renderPhoto(albedo(), truth, light));
}

// A request with Tycho and Copernicus placed exactly where the photograph shows them.
AlignRequest pointsOn(const PhotoGeometry& truth)
{
    AlignRequest request;
    for (const SelenoPosition p : {SelenoPosition{radians(-11.36), radians(-43.31)},
                                   SelenoPosition{radians(-20.08), radians(9.62)}})
        request.points.push_back({photoPosition(truth, p), p});
    return request;
}

struct CameraScene {
    const char* name;
    double distance;         // Moon radii
    double squeeze;          // fraction
    double squeezePhotoDeg;  // its direction on the photo
    bool mirrored;
    double limbAndPoints;  // map error at most, px, with the edge and two points
    double refined;        // and refined
};
void PrintTo(const CameraScene& s, std::ostream* os) { *os << s.name; }

class CameraFit : public testing::TestWithParam<CameraScene> {};

TEST_P(CameraFit, placesTheDiscUnderTheCameraThatTookThePhotograph)
{
    const CameraScene& s = GetParam();
    const double rotation = radians(s.mirrored ? -25 : 25);
    PhotoGeometry truth{1400, 1400, {radians(5.1), radians(-4.2)},
                        Registration{600, rotation, 700.3, 699.6, s.mirrored},
                        Camera{s.distance, {s.squeeze, radians(s.squeezePhotoDeg)}}};
    const GreyLevels photo = rendered(truth);
    AlignRequest request = pointsOn(truth);
    request.mirrored = s.mirrored;
    request.limb = true;
    request.camera = Camera{s.distance, {}};
    // The squeeze as the ephemeris gives it, on the disc's axes: the photo's
    // direction less the rotation (mirrored: pi less that).
    const double onDisc = radians(s.squeezePhotoDeg) - rotation;
    request.discSqueeze = Squeeze{s.squeeze, s.mirrored ? radians(180) - onDisc : onDisc};

    const RegisteredPhoto truthPhoto{truth.disc, truth.view, truth.flipHeight(), truth.camera};
    const PhotoFrame frame{double(truth.width), double(truth.height)};
    const auto misplaced = [&](const AlignResult& result) {
        EXPECT_TRUE(result.alignment);
        if (!result.alignment)
            return 1e9;
        const Alignment& a = *result.alignment;
        return registrationShift(RegisteredPhoto{a.registration, truth.view, truth.flipHeight(), a.camera},
                                 truthPhoto, frame);
    };
    const AlignResult limb = align(photo.raster(), truth.flipHeight(), truth.view, request, albedo().raster());
    ASSERT_TRUE(limb.alignment);
    EXPECT_NEAR(limb.alignment->camera.squeeze.fraction, s.squeeze, 1e-12);
    // Turned onto the photo by the rotation of a first fit without it, good
    // to a fraction of a degree: the squeeze's direction needs no better.
    EXPECT_NEAR(std::remainder(limb.alignment->camera.squeeze.direction - radians(s.squeezePhotoDeg), radians(180)),
                0.0, radians(0.5));
    EXPECT_LT(misplaced(limb), s.limbAndPoints);

    request.refine = true;
    EXPECT_LT(misplaced(align(photo.raster(), truth.flipHeight(), truth.view, request, albedo().raster())),
              s.refined);

    // The parallel model on the same photograph, for the record of what the
    // camera mends: the refined registration is off by far more.
    AlignRequest parallel = request;
    parallel.camera = {};
    parallel.discSqueeze.reset();
    EXPECT_GT(misplaced(align(photo.raster(), truth.flipHeight(), truth.view, parallel, albedo().raster())),
              3 * s.refined);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CameraFit, testing::Values(
    CameraScene{"meanDistance", meanMoonDistance, 0.0, 0.0, false, 0.3, 0.1},
    CameraScene{"perigeeSqueezedAtLowAltitude", 356000 / moonRadiusKm, 0.004, 70.0, false, 0.3, 0.1},
    CameraScene{"mirroredAndSqueezed", meanMoonDistance, 0.0025, -30.0, true, 0.3, 0.1}));

// With no time to give it, the squeeze fitted: to the limb's shape, and to
// the match, kept only where the photograph tells it.
struct SqueezeScene {
    const char* name;
    double radius;    // px
    double squeeze;   // fraction, along 80 degrees on the photo
    bool refine;
    bool told;        // whether the fit should keep a squeeze
    double fraction;  // how near the truth the kept fraction lies at most
    double misplaced; // map error at most, px
};
// A fit of the squeeze told keeps the map error below this share of the
// error of the same fit with no squeeze.
constexpr double squeezeMends = 0.5;
void PrintTo(const SqueezeScene& s, std::ostream* os) { *os << s.name; }

class SqueezeFit : public testing::TestWithParam<SqueezeScene> {};

TEST_P(SqueezeFit, recoversTheSqueezeTheDiscTellsAndNoneOtherwise)
{
    const SqueezeScene& s = GetParam();
    const int size = static_cast<int>(2.3 * s.radius);
    PhotoGeometry truth{size, size, {radians(5.1), radians(-4.2)},
                        Registration{s.radius, radians(25), size / 2 + 0.3, size / 2 - 0.4, false},
                        Camera{meanMoonDistance, {s.squeeze, radians(80)}}};
    const GreyLevels photo = rendered(truth);
    AlignRequest request = pointsOn(truth);
    request.limb = true;
    request.refine = s.refine;
    request.camera = Camera{meanMoonDistance, {}};
    request.squeezing = Squeezing::fitted;
    const AlignResult result = align(photo.raster(), truth.flipHeight(), truth.view, request, albedo().raster());
    ASSERT_TRUE(result.alignment);
    const Alignment& a = *result.alignment;
    ASSERT_TRUE(a.squeezeFit);
    EXPECT_EQ(a.squeezeFit->told(), s.told) << a.squeezeFit->shortening << " px, give or take "
                                            << a.squeezeFit->uncertainty;
    if (s.told) {
        EXPECT_NEAR(a.camera.squeeze.fraction, s.squeeze, s.fraction);
        EXPECT_NEAR(std::remainder(a.camera.squeeze.direction - radians(80), radians(180)), 0.0, radians(10));
    } else {
        EXPECT_EQ(a.camera.squeeze.fraction, 0.0);
    }
    const RegisteredPhoto truthPhoto{truth.disc, truth.view, truth.flipHeight(), truth.camera};
    const auto misplaced = [&](const Alignment& fitted) {
        return registrationShift(RegisteredPhoto{fitted.registration, truth.view, truth.flipHeight(), fitted.camera},
                                 truthPhoto, PhotoFrame{double(truth.width), double(truth.height)});
    };
    const double error = misplaced(a);
    EXPECT_LT(error, s.misplaced);
    // The same fit with no squeeze: much worse where one is told; where none
    // is, the match's error estimate counts the squeeze it could not tell.
    request.squeezing = Squeezing::given;
    const AlignResult none = align(photo.raster(), truth.flipHeight(), truth.view, request, albedo().raster());
    ASSERT_TRUE(none.alignment);
    if (s.told) {
        EXPECT_LT(error, squeezeMends * misplaced(*none.alignment));
    } else if (s.refine) {
        EXPECT_GT(a.refine->error, none.alignment->refine->error);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SqueezeFit, testing::Values(
    SqueezeScene{"limbOfALargeSqueezedDisc", 600, 0.0024, false, true, 0.0006, 0.6},
    SqueezeScene{"matchOfALargeSqueezedDisc", 600, 0.0024, true, true, 0.0001, 0.1},
    SqueezeScene{"unsqueezedDisc", 600, 0.0, true, false, 0.0, 0.1},
    SqueezeScene{"smallDisc", 120, 0.0024, true, false, 0.0, 0.35}));

}  // namespace
}  // namespace moon
