#include "camera.h"
#include "registered_photo.h"
#include "test_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace moon {
namespace {

using namespace testing_support;

constexpr double pi = std::numbers::pi;

Camera at(double distance, Squeeze squeeze = {})
{
    return {distance, squeeze};
}

// Worked by hand with D = 3, so g = 1/2 and the cone touches the sphere at
// z = 1/3: a point at view depth z lands at (x, y) / (1 + (1 - z) / 2).
struct PlaneCase {
    const char* name;
    SelenoPosition position;  // seen from the view centre (0, 0)
    double x, y;              // on the plane, Moon radii at the centre's scale
};
const PlaneCase planeCases[] = {
    {"the disc centre stays", seleno(0, 0), 0.0, 0.0},
    {"60 degrees east: (sin 60, 0, 1/2) by 4/5", seleno(60, 0), 0.8 * std::sqrt(3.0) / 2, 0.0},
    {"the cone's limb at z = 1/3: sqrt(8/9) by 3/4", {std::acos(1.0 / 3), 0.0}, 0.75 * std::sqrt(8.0 / 9), 0.0},
    {"90 degrees north: (0, 1, 0) by 2/3, behind the limb", seleno(0, 90), 0.0, 2.0 / 3},
    {"45 south, 0 east: (0, -sin 45, cos 45)", seleno(0, -45), -std::sqrt(0.5) / (1 + (1 - std::sqrt(0.5)) / 2), 0},
};

TEST(Camera, landsPointsOnThePlaneAsWorkedByHand)
{
    for (const PlaneCase& c : planeCases) {
        const DiscPoint p = planePoint(at(3), c.position, {0, 0});
        // The south case's y is the negative of the formula's x column.
        const double y = c.position.lat < 0 ? c.x : c.y;
        const double x = c.position.lat < 0 ? 0.0 : c.x;
        EXPECT_NEAR(p.x, x, 1e-15) << c.name;
        EXPECT_NEAR(p.y, y, 1e-15) << c.name;
    }
}

TEST(Camera, limbIsTheConesTangentCircle)
{
    struct LimbCase {
        double distance;
        double radius;
    };
    // sqrt((D - 1) / (D + 1)); at the Moon's mean distance the limb is 0.45 %
    // inside the disc centre's scale.
    const LimbCase cases[] = {{3, std::sqrt(0.5)}, {2, std::sqrt(1.0 / 3)}, {meanMoonDistance, 0.99549}};
    for (const LimbCase& c : cases) {
        const Camera camera = at(c.distance);
        EXPECT_NEAR(limbRadius(camera), c.radius, 5e-6) << c.distance;
        // The tangent point's plane radius is the limb's, and it is just on it.
        const SelenoPosition tangent{std::acos(1.0 / c.distance), 0.0};
        EXPECT_NEAR(planePoint(camera, tangent, {0, 0}).x, limbRadius(camera), 1e-14);
        EXPECT_NEAR(aboveLimb(camera, nearSideDepth(tangent, {0, 0})), 0.0, 1e-15);
        // Rays just inside the limb meet the sphere near the tangent circle;
        // rays on it or beyond do not.
        const auto inside = rayOnSphere(camera, {0.0, limbRadius(camera) * (1 - 1e-9)});
        ASSERT_TRUE(inside);
        EXPECT_NEAR(inside->z, 1.0 / c.distance, 1e-3);
        EXPECT_FALSE(rayOnSphere(camera, {0.0, limbRadius(camera) * (1 + 1e-12)}));
        EXPECT_FALSE(rayOnSphere(camera, {limbRadius(camera), 0.0}));
    }
    EXPECT_EQ(limbRadius(Camera{}), 1.0);
}

TEST(RegisteredPhoto, placesThePlanePointWithScaleRotationMirrorAndSqueeze)
{
    // 60 degrees east at D = 3 lies 0.8 sin 60 = 0.69282 radii east on the plane.
    const double east = 0.8 * std::sqrt(3.0) / 2;
    struct Case {
        const char* name;
        Registration registration;
        Squeeze squeeze;
        double x, y;
    };
    const Case cases[] = {
        {"unturned", {100, 0, 500, 400, false}, {}, 500 + 100 * east, 400},
        {"turned a quarter", {100, pi / 2, 500, 400, false}, {}, 500, 400 + 100 * east},
        {"mirrored", {100, 0, 500, 400, true}, {}, 500 - 100 * east, 400},
        {"mirrored and turned", {100, pi / 2, 500, 400, true}, {}, 500, 400 - 100 * east},
        {"squeezed 10 % along x", {100, 0, 500, 400, false}, {0.1, 0}, 500 + 90 * east, 400},
        {"squeezed across the point", {100, 0, 500, 400, false}, {0.1, pi / 2}, 500 + 100 * east, 400},
        {"squeezed 10 % at 45 degrees", {100, 0, 500, 400, false}, {0.1, pi / 4}, 500 + 95 * east, 400 - 5 * east},
    };
    for (const Case& c : cases) {
        const RegisteredPhoto photo{c.registration, {0, 0}, 999, at(3, c.squeeze)};
        const PhotoPosition p = photoPosition(photo, seleno(60, 0));
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.name;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.name;
    }
}

TEST(RegisteredPhoto, parallelCameraIsTheDiscModelBitForBit)
{
    const Registration r{498.37, 0.61, 602.25, 497.625, true};
    const RegisteredPhoto photo{r, defaultView, 999, {}};
    for (const SelenoPosition p : {defaultRef1, defaultRef2, seleno(80, 10), seleno(-170, 3)}) {
        const PhotoPosition expected = discToPhoto(r, discProject(p, defaultView));
        EXPECT_EQ(photoPosition(photo, p).x, expected.x);
        EXPECT_EQ(photoPosition(photo, p).y, expected.y);
        const auto back = selenoPosition(photo, expected);
        const auto plain = discUnproject(photoToDisc(r, expected), defaultView);
        ASSERT_EQ(back.has_value(), plain.has_value());
        if (back) {
            EXPECT_EQ(back->lon, plain->lon);
            EXPECT_EQ(back->lat, plain->lat);
        }
    }
}

// Every seen position comes back from its photo position, under each camera,
// mirrored or not, squeezed or not.
TEST(RegisteredPhoto, inverseUndoesForwardOnTheSeenHemisphere)
{
    const Camera cameras[] = {{}, at(meanMoonDistance), at(1.5), at(205, {0.0024, 1.2}), {std::nullopt, {0.3, -0.4}}};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> lon(-pi, pi), sinLat(-1, 1);
    for (const Camera& camera : cameras)
        for (const bool mirrored : {false, true}) {
            const RegisteredPhoto photo{{1500.0, 0.7, 2100.5, 1900.25, mirrored}, seleno(5, -6), 3999, camera};
            int seen = 0;
            for (int n = 0; n < 2000; ++n) {
                const SelenoPosition p{lon(random), std::asin(sinLat(random))};
                if (!(aboveLimb(camera, nearSideDepth(p, photo.view)) > 1e-6))
                    continue;
                ++seen;
                const auto back = selenoPosition(photo, photoPosition(photo, p));
                ASSERT_TRUE(back) << "lost at " << p.lon << ", " << p.lat;
                EXPECT_NEAR(std::remainder(back->lon - p.lon, 2 * pi) * std::cos(p.lat), 0.0, 1e-9);
                EXPECT_NEAR(back->lat, p.lat, 1e-9);
            }
            EXPECT_GT(seen, 250);  // D = 1.5 sees a sixth of the sphere
        }
}

TEST(RegisteredPhoto, photoPositionsOffTheDiscShowNothing)
{
    const RegisteredPhoto photo{{100, 0, 500, 400, false}, {0, 0}, 999, at(3)};
    const double limb = 100 * limbRadius(photo.camera);
    EXPECT_TRUE(selenoPosition(photo, {500 + limb - 1e-6, 400}));
    EXPECT_FALSE(selenoPosition(photo, {500 + limb + 1e-6, 400}));
    EXPECT_FALSE(selenoPosition(photo, {500, 400 - limb - 1e-6}));
}

TEST(Camera, refusesACameraInsideTheMoonAndASqueezeOfHalfOrMore)
{
    struct Case {
        Camera camera;
        std::optional<CameraProblem> problem;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {at(1.0001), std::nullopt},
        {at(1.0), CameraProblem::insideMoon},
        {at(0.5), CameraProblem::insideMoon},
        {at(std::nan("")), CameraProblem::insideMoon},
        {at(220, {0.4999, 1}), std::nullopt},
        {at(220, {0.5, 1}), CameraProblem::squeezeTooLarge},
        {at(220, {-0.01, 1}), CameraProblem::squeezeTooLarge},
        {{std::nullopt, {std::nan(""), 0}}, CameraProblem::squeezeTooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cameraProblem(c.camera), c.problem);
}

}  // namespace
}  // namespace moon
