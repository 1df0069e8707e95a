#include "alignment_plan.h"

#include "degree.h"

#include <gtest/gtest.h>

#include <array>

namespace moon {
namespace {

// The view centre the develop plan reads is the one the fit is asked about,
// bit for bit, so that a refinement starts from the clicks' registration.
TEST(PlanAlignment, readsTheViewCentreAsTheDevelopPlanDoes)
{
    DevelopTexts texts = startDevelopTexts();
    texts.viewLon = "7.25";
    texts.viewLat = "-3.1";
    const DevelopPlanResult planned = planDevelop(texts, Click{494, 856}, Click{557, 930}, 1000);
    ASSERT_TRUE(planned.plan);
    const AlignmentPlan plan = planAlignment(texts, {}, {}, {}, radPerDeg);
    EXPECT_EQ(plan.view.lon, planned.plan->photo.view.lon);
    EXPECT_EQ(plan.view.lat, planned.plan->photo.view.lat);
    EXPECT_TRUE(plan.request.points.empty());
}

// Every point in its order, at its photo position, with its texts in degrees
// read as the boxes are (readNumber: "12abc" is 12, "" is 0); the options kept
// and any points they held replaced.
TEST(PlanAlignment, takesThePointsInOrderAndKeepsTheOptions)
{
    const std::array<ReferenceTexts, 3> points{{{{494, 143.5}, "-13.9", "-52.0"},
                                                {{557, 69}, "12abc", ""},
                                                {{10, -4}, "361", "-90"}}};
    AlignRequest options{{{{1, 2}, {3, 4}}}, true, true, false, SelenoPosition{0.5, -0.25}};
    const AlignmentPlan plan = planAlignment(startDevelopTexts(), points, options, {}, radPerDeg);
    ASSERT_EQ(plan.request.points.size(), 3u);
    const std::array<SelenoPosition, 3> expected{
        {{-13.9 * radPerDeg, -52.0 * radPerDeg}, {12 * radPerDeg, 0.0}, {361 * radPerDeg, -90 * radPerDeg}}};
    for (std::size_t n = 0; n < points.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(plan.request.points[n].photo.x, points[n].photo.x);
        EXPECT_EQ(plan.request.points[n].photo.y, points[n].photo.y);
        EXPECT_EQ(plan.request.points[n].position.lon, expected[n].lon);
        EXPECT_EQ(plan.request.points[n].position.lat, expected[n].lat);
    }
    EXPECT_TRUE(plan.request.mirrored);
    EXPECT_TRUE(plan.request.limb);
    EXPECT_FALSE(plan.request.refine);
    ASSERT_TRUE(plan.request.sun);
    EXPECT_EQ(plan.request.sun->lon, 0.5);
    EXPECT_EQ(plan.request.sun->lat, -0.25);
}

// The camera every fit sees the Moon with is the choice's: its distance, the
// squeeze on the disc's axes and whether the fits fit one, as the window's
// refinement and moon-develop both choose it.
TEST(PlanAlignment, asksTheFitsUnderTheChosenCamera)
{
    CameraChoice camera;
    camera.model = CameraModel::perspective;
    camera.camera.distance = 215.5;
    camera.discSqueeze = Squeeze{0.002, 0.7};
    camera.squeezing = Squeezing::fitted;
    const AlignmentPlan plan = planAlignment(startDevelopTexts(), {}, {{}, false, true, true, std::nullopt}, camera, radPerDeg);
    EXPECT_EQ(plan.request.camera.distance, 215.5);
    ASSERT_TRUE(plan.request.discSqueeze);
    EXPECT_EQ(plan.request.discSqueeze->fraction, 0.002);
    EXPECT_EQ(plan.request.discSqueeze->direction, 0.7);
    EXPECT_EQ(plan.request.squeezing, Squeezing::fitted);
    EXPECT_TRUE(plan.request.limb);
    EXPECT_TRUE(plan.request.refine);
}

}  // namespace
}  // namespace moon
