// The registration found with no clicks, on rendered photographs of known
// geometry: phases from crescent to full, any rotation, both handednesses;
// and the refusals of what it cannot be sure of.
#include "albedo_map.h"
#include "align.h"
#include "auto_registration.h"
#include "degree.h"
#include "grey_levels.h"
#include "photo_geometry.h"
#include "refine.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <variant>

namespace moon {
namespace {

using test::albedo;
using test::radians;

// The subsolar point that lights the disc from `direction` on the disc (radians
// counter-clockwise from the disc's x axis, toward increasing longitude) at
// `phaseAngle`: the Sun's direction (x, y across the sky, z toward the
// observer) turned back from the view centre.
SelenoPosition subsolarFor(ViewCentre view, double phaseAngle, double direction)
{
    const double x = std::sin(phaseAngle) * std::cos(direction), y = std::sin(phaseAngle) * std::sin(direction);
    const double z = std::cos(phaseAngle);
    return {view.lon + std::atan2(x, z * std::cos(view.lat) - y * std::sin(view.lat)),
            std::asin(y * std::cos(view.lat) + z * std::sin(view.lat))};
}

struct Scene {
    const char* name;
    double phaseDeg;      // Sun - Moon - observer
    double sunOnDiscDeg;  // where the lit limb faces on the disc
    double rotationDeg;
    bool mirrored;
    double radius;
    double centreX, centreY;  // as a share of the frame
    double seeing;
    int depth;
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

PhotoGeometry geometryOf(const Scene& s)
{
    const int size = static_cast<int>(2.3 * s.radius);
    return {size, size, {radians(5.1), radians(-4.2)},
            Registration{s.radius, radians(s.rotationDeg), s.centreX * size, s.centreY * size, s.mirrored}};
}

GreyLevels render(const Scene& s)
{
    const PhotoGeometry geometry = geometryOf(s);
    PhotoLight light;
    if (s.phaseDeg > 0)
        light.sun = subsolarFor(geometry.view, radians(s.phaseDeg), radians(s.sunOnDiscDeg));
    light.earthshine = 0.01;
    light.seeing = s.seeing;
    light.noise = s.depth == 16 ? 400 : 2;
    light.depth = s.depth;
    light.gain = 0.9;
    return greyLevels(renderPhoto(albedo(), geometry, light));
}

class AutoRegistrationScenes : public testing::TestWithParam<Scene> {};

TEST_P(AutoRegistrationScenes, findRotationAndHandedness)
{
    const Scene& s = GetParam();
    const PhotoGeometry truth = geometryOf(s);
    const GreyLevels photo = render(s);
    const AutoSearchResult found =
        searchRegistration(photo.raster(), truth.flipHeight(), truth.view, albedo().raster());
    ASSERT_TRUE(found.search) << "failure " << int(found.failure) << ", best match " << found.best.match << " at "
                              << found.best.rotation / radPerDeg << " deg";
    const AutoSearch& search = *found.search;
    EXPECT_EQ(search.best.mirrored, s.mirrored);
    EXPECT_LT(std::fabs(rotationDifference(search.best.rotation, truth.disc.rotation)), radians(0.3));
    EXPECT_LT(std::hypot(search.limb.centreX - truth.disc.centreX, search.limb.centreY - truth.disc.centreY), 1.0);
    EXPECT_NEAR(search.limb.radius, s.radius, 1.0);
    // The Sun's direction on the photo, where the light tells it.
    if (s.phaseDeg >= 30) {
        ASSERT_TRUE(search.sun.directionKnown);
        const double sunOnPhoto = truth.disc.rotation + (s.mirrored ? 180 - s.sunOnDiscDeg : s.sunOnDiscDeg) * radPerDeg;
        EXPECT_LT(std::fabs(rotationDifference(search.sun.direction, sunOnPhoto)), radians(10));
        EXPECT_NEAR(search.sun.phaseAngle / radPerDeg, s.phaseDeg, 15);
    }
    if (search.runnerUp) {
        EXPECT_LT(search.runnerUp->match, 0.6 * search.best.match);
    }
}

constexpr Scene scenes[] = {
    {"full", 0, 0, 0, false, 200, 0.5, 0.5, 1.0, 8},
    {"fullTurned", 3, 30, 137, false, 200, 0.5, 0.5, 1.0, 8},
    {"gibbousMirrored", 40, 170, -65, true, 220, 0.5, 0.5, 1.5, 8},
    {"quarter", 90, 10, 200, false, 240, 0.5, 0.5, 1.0, 16},
    {"crescent", 130, -20, 33, false, 260, 0.5, 0.5, 2.0, 8},
    {"crescentMirrored", 140, 80, 290, true, 260, 0.5, 0.5, 1.0, 16},
    {"gibbousLarge", 60, 200, 12, false, 700, 0.5, 0.5, 2.5, 8},
    {"partlyOutOfFrame", 50, 0, 90, false, 260, 0.75, 0.45, 1.0, 8},
};
INSTANTIATE_TEST_SUITE_P(Rendered, AutoRegistrationScenes, testing::ValuesIn(scenes));

// Registered with no clicks and refined, without the time and with it, on
// photographs as the no-click benchmark renders them (earthshine, a sky
// gradient, noise): soft photographs near full Moon, whose terminator runs
// a few pixels inside the far limb, registered within a quarter pixel once
// the time says which half of the limb is lit, or where the terminator looks
// the sharper, once the half facing it scatters too far; a thin crescent, lit only
// near the limb and the terminator, refused for that and not as two
// rotations alike.
struct Registered {
    const char* name;
    double phaseDeg, sunOnDiscDeg, rotationDeg;
    bool mirrored;
    double seeing, earthshine;
    int depth;
    bool withTime;
    std::optional<RefineFailure> refusal;  // none: registered within a quarter pixel
};
void PrintTo(const Registered& r, std::ostream* os) { *os << r.name << (r.withTime ? "WithTime" : ""); }

class AutoRegistrationRefined : public testing::TestWithParam<Registered> {};

TEST_P(AutoRegistrationRefined, registerOrRefuseForTheCause)
{
    const Registered& c = GetParam();
    const PhotoGeometry truth{700, 700, {radians(6.3), radians(-6.8)},
                              Registration{300, radians(c.rotationDeg), 350.3, 349.6, c.mirrored}};
    PhotoLight light;
    light.sun = subsolarFor(truth.view, radians(c.phaseDeg), radians(c.sunOnDiscDeg));
    light.earthshine = c.earthshine;
    light.seeing = c.seeing;
    light.gain = c.depth == 16 ? 1.0 : 0.9;
    light.noise = c.depth == 16 ? 2.0 * 257 : 2.0;
    light.skyGradient = 0.005;
    light.depth = c.depth;
    const GreyLevels photo = greyLevels(renderPhoto(albedo(), truth, light));
    AutoSearchRequest request;
    if (c.withTime)
        request.sun = light.sun;
    const AlignResult r = alignWithoutPoints(photo.raster(), truth.flipHeight(), truth.view, request, albedo().raster());
    if (c.refusal) {
        ASSERT_FALSE(r.alignment);
        const auto* failure = std::get_if<RefineFailure>(&r.failure);
        ASSERT_TRUE(failure) << "failure of kind " << r.failure.index();
        EXPECT_EQ(*failure, *c.refusal);
        return;
    }
    ASSERT_TRUE(r.alignment) << "failure of kind " << r.failure.index() << ", error " << r.error << " px";
    EXPECT_EQ(r.alignment->registration.mirrored, c.mirrored);
    EXPECT_LT(registrationShift(r.alignment->registration, truth.disc, truth.view), 0.25);
}

const Registered registered[] = {
    {"nearlyFullSoft", 15, 5, 246, true, 3.0, 0.015, 8, true, std::nullopt},
    {"nearlyFullSoftSunAcross", 15, 95, 246, true, 3.0, 0.01, 8, false, std::nullopt},
    {"nearlyFullSoftSunAcross", 15, 275, 246, true, 3.0, 0.01, 8, true, std::nullopt},
    {"thinCrescent", 150, 45, 326, true, 0.5, 0.015, 16, false, RefineFailure::tooLittleDisc},
    {"thinCrescent", 150, 45, 326, true, 0.5, 0.015, 16, true, RefineFailure::tooLittleDisc},
};
INSTANTIATE_TEST_SUITE_P(Rendered, AutoRegistrationRefined, testing::ValuesIn(registered));

}  // namespace
}  // namespace moon
