// The match near the terminator, on photographs rendered as a camera on the
// Earth takes them (perspective, relief where the catalogue's craters are,
// seeing, noise, earthshine): a thin crescent lit only near the limb, a
// close-up with most of the disc beyond the frame and the terminator across
// it. Each is registered within a quarter pixel with an estimate that
// covers its error, or refused: never a success that is wrong.
// And the phase read from the terminator where it lies within a twentieth
// of a radius of the lit limb.
#include "align.h"
#include "auto_registration.h"
#include "degree.h"
#include "grey_levels.h"
#include "limb.h"
#include "photo_geometry.h"
#include "refine.h"
#include "render_photo.h"
#include "rendered_truth.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace moon {
namespace {

using test::albedo;
using test::radians;

// Refused: a crescent for too little lit disc inside the limb, anything else
// as uncertain (the estimate beyond a quarter pixel, or the squeeze the
// photograph does not tell setting edge and match that far apart).
enum class Outcome { registered, refused, registeredOrRefused };

struct Scene {
    const char* name;
    int width, height;
    double radius, centreX, centreY, rotationDeg;
    bool mirrored;
    double phaseDeg, sunOnDiscDeg;
    bool relief;
    double seeing;
    Outcome outcome;
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

constexpr ViewCentre view{6.3 * radPerDeg, -6.8 * radPerDeg};
const Camera camera{360000 / moonRadiusKm, {}};

PhotoGeometry geometryOf(const Scene& s)
{
    return {s.width, s.height, view, Registration{s.radius, radians(s.rotationDeg), s.centreX, s.centreY, s.mirrored},
            camera};
}

PhotoLight lightOf(const Scene& s)
{
    PhotoLight light;
    light.sun = subsolarPoint(view, s.phaseDeg, s.sunOnDiscDeg);
    if (s.relief)
        light.relief = &lunarRelief();
    light.earthshine = 0.015;
    light.seeing = s.seeing;
    light.noise = 2.0 * 257;
    light.skyGradient = 0.005;
    light.depth = 16;
    return light;
}

class RefineNearTerminator : public testing::TestWithParam<Scene> {};

// Refined from the limb found and the rotation, as the search with no clicks
// hands it on, with the Sun from the photograph's time.
TEST_P(RefineNearTerminator, registersWithinAQuarterPixelOrRefusesAsUncertain)
{
    const Scene& s = GetParam();
    const PhotoGeometry truth = geometryOf(s);
    const PhotoLight light = lightOf(s);
    const GreyLevels photo = greyLevels(renderPhoto(albedo(), truth, light));
    const LimbResult limb = findLimb(photo.raster(), truth.flipHeight());
    ASSERT_TRUE(limb.fit) << "limb failure " << int(limb.failure);
    const Registration start{limb.fit->radius / limbRadius(camera), truth.disc.rotation, limb.fit->centreX,
                             limb.fit->centreY, s.mirrored};
    const RefineResult r = refineRegistration(photo.raster(), truth.flipHeight(), start, view, albedo().raster(),
                                              camera, limb.fit, Squeezing::fitted, sunInDisc(*light.sun, view));
    if (s.outcome == Outcome::refused) {
        ASSERT_FALSE(r.fit) << "registered, estimate " << r.fit->error << " px";
    }
    if (s.outcome == Outcome::registered) {
        ASSERT_TRUE(r.fit) << "failure " << int(r.failure) << ", match " << r.match << ", estimate " << r.error;
    }
    if (!r.fit) {
        EXPECT_TRUE(s.phaseDeg > 140 ? r.failure == RefineFailure::tooLittleDisc
                                     : r.failure == RefineFailure::uncertain
                                           || r.failure == RefineFailure::squeezeUntold)
            << "failure " << int(r.failure);
        return;
    }
    Camera ended = camera;
    ended.squeeze = r.fit->squeeze;
    const double error = mapError(photoAreaSample(truth), {r.fit->registration, view, 0, ended});
    EXPECT_LT(error, 0.25);
    EXPECT_LE(error, 2 * r.fit->error);
    EXPECT_GT(r.fit->match, 0.8);
}

const Scene scenes[] = {
    // Lit only beyond 0.87 radii: compared out to the limb, the light's rise
    // toward it drawn; its detail matches as it did not unlit (0.36).
    {"thinCrescent", 700, 700, 300, 350.3, 349.6, 326, true, 150, 45, false, 0.5, Outcome::registered},
    // With relief the crescent's light is its slopes': 0.33 px off under an
    // estimate of 0.35, refused for the little it shows inside the limb.
    {"thinCrescentWithRelief", 700, 700, 300, 350.3, 349.6, 13, false, 150, 118, true, 1.5, Outcome::refused},
    // Three quarters of the disc beyond the frame, the terminator across its
    // corner, the Sun low over most of what it shows.
    {"closeUpAcrossTheTerminator", 1200, 900, 1000, 150.5, 150.2, 0, false, 85, 0, true, 1.5,
     Outcome::registeredOrRefused},
};
INSTANTIATE_TEST_SUITE_P(Rendered, RefineNearTerminator, testing::ValuesIn(scenes));

// The phase angle from where the terminator crosses the line toward the Sun,
// on a crescent thin enough for it to lie within a twentieth of a radius of
// the lit limb.
TEST(PhaseFromTerminator, isReadOnACrescentLitOnlyByTheLimb)
{
    const Scene s{"thinCrescent", 700, 700, 300, 350.3, 349.6, 40, false, 163, 30, false, 1.5, Outcome::registered};
    const PhotoGeometry truth = geometryOf(s);
    const GreyLevels photo = greyLevels(renderPhoto(albedo(), truth, lightOf(s)));
    const LimbResult limb = findLimb(photo.raster(), truth.flipHeight());
    ASSERT_TRUE(limb.fit) << "limb failure " << int(limb.failure);
    const SunOnPhoto sun = findSunOnPhoto(photo.raster(), truth.flipHeight(), *limb.fit);
    EXPECT_NEAR(sun.phaseAngle / radPerDeg, 163, 2);
}

}  // namespace
}  // namespace moon
