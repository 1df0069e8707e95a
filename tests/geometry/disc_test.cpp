#include "disc.h"
#include "test_angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace moon {
namespace {

using namespace testing_support;

struct DiscCase {
    const char* name;
    SelenoPosition position;
    ViewCentre view;
    double x;
    double y;
};

class DiscProject : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscProject, matchesWorkedValues)
{
    const DiscCase& c = GetParam();
    const DiscPoint p = discProject(c.position, c.view);
    EXPECT_NEAR(p.x, c.x, 5e-7) << c.name;
    EXPECT_NEAR(p.y, c.y, 5e-7) << c.name;
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, DiscProject, testing::Values(
    DiscCase{"view centre", defaultView, defaultView, 0, 0},
    DiscCase{"odd view centre", seleno(123, 45), seleno(123, 45), 0, 0},
    DiscCase{"reference 1", defaultRef1, defaultView, -0.212587, -0.714054},
    DiscCase{"reference 2", defaultRef2, defaultView, -0.086655, -0.861857},
    DiscCase{"map centre", seleno(-10, -57), defaultView, -0.152862, -0.770876},
    DiscCase{"south pole", seleno(40, -90), defaultView, 0, -0.992966},
    DiscCase{"north pole", seleno(-75, 90), defaultView, 0, 0.992966},
    DiscCase{"limb", seleno(96.3, 0), seleno(6.3, 0), 1, 0},
    DiscCase{"empty view boxes", seleno(30, 20), seleno(0, 0),
             std::sin(rad(30)) * std::cos(rad(20)), std::sin(rad(20))}));

TEST(DiscProject, referencePointsLieTheWorkedDistanceApart)
{
    const DiscPoint a = discProject(defaultRef1, defaultView);
    const DiscPoint b = discProject(defaultRef2, defaultView);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 0.194176, 5e-7);
}

TEST(DiscProject, farSidePointLandsOnItsNearSideMirror)
{
    const DiscPoint near = discProject(seleno(6.3 + 30, 25), seleno(6.3, 0));
    const DiscPoint far = discProject(seleno(6.3 + 150, 25), seleno(6.3, 0));
    EXPECT_NEAR(near.x, far.x, 1e-15);
    EXPECT_NEAR(near.y, far.y, 1e-15);
}

TEST(DiscProject, isPeriodicInLongitudeAndContinuesAcrossThePole)
{
    const DiscPoint p = discProject(seleno(-20, -30), defaultView);
    const DiscPoint turned = discProject(seleno(-20 + 360, -30), defaultView);
    EXPECT_NEAR(p.x, turned.x, 1e-14);
    EXPECT_NEAR(p.y, turned.y, 1e-14);

    const DiscPoint beyond = discProject(seleno(-20, -100), defaultView);
    const DiscPoint across = discProject(seleno(160, -80), defaultView);
    EXPECT_NEAR(beyond.x, across.x, 1e-14);
    EXPECT_NEAR(beyond.y, across.y, 1e-14);
}

}  // namespace
}  // namespace moon
