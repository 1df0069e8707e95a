/*
 * Checks how box texts and two clicks on a photo become a develop plan, without drawing a map.
 * planDevelop gives either a plan or a failure, and the tests look at the numbers of the one or
 * the kind of the other. The clicks settle the photo's registration, while the size and centre
 * boxes settle the map, whose pixel counts in turn give the result view's size. The texts come
 * from startDevelopTexts, so a change to those defaults moves the expected figures too.
 */
#include "develop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

namespace moon {
namespace {

// The sample moon-north-up.bmp: 1200 x 1000, disc of radius 500 about photo
// (600, 500), north up; the default references lie under these clicks.
constexpr int samplePhotoHeight = 1000;
// Here y counts down from the top: both clicks lie below the centre row 500, which is south on a
// north-up photo.
constexpr Click sampleClick1{494, 856};
constexpr Click sampleClick2{557, 930};

TEST(PlanDevelop, registersTheNorthUpSampleAsItWasRendered)
{
    const DevelopPlanResult planned = planDevelop(startDevelopTexts(), sampleClick1, sampleClick2, samplePhotoHeight);
    ASSERT_TRUE(planned.plan);
    const DevelopPlan& plan = *planned.plan;
    // The index of the last row: a y counted from the top becomes one counted from the bottom as
    // 999 - y.
    EXPECT_EQ(plan.photo.flipHeight, 999);
    // Two clicks rounded to whole pixels: the scale within a percent, the
    // rotation within a degree, the centre within two pixels.
    EXPECT_NEAR(plan.photo.registration.scale, 500, 5);
    EXPECT_NEAR(plan.photo.registration.rotation, 0, std::numbers::pi / 180);
    EXPECT_NEAR(plan.photo.registration.centreX, 600, 2);
    EXPECT_NEAR(plan.photo.registration.centreY, 500, 2);
    EXPECT_DOUBLE_EQ(plan.photo.view.lon, 6.3 * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(plan.photo.view.lat, -6.8 * std::numbers::pi / 180);
    EXPECT_EQ(plan.map.columns(), 701);
    EXPECT_EQ(plan.map.rows(), 901);
    EXPECT_DOUBLE_EQ(plan.map.centre.lon, -10 * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(plan.map.centre.lat, -57 * std::numbers::pi / 180);
    // Two more than the map's pixels each way: 701 + 2 and 901 + 2.
    EXPECT_EQ(resultViewSize(plan.map), QSize(703, 903));
}

TEST(PlanDevelop, takesTheClicksAsTheWindowRecordsThem)
{
    const DevelopTexts texts = startDevelopTexts();
    const DevelopPlan fromClicks = *planDevelop(texts, sampleClick1, sampleClick2, samplePhotoHeight).plan;
    // This form takes y already counted from the bottom, 999 - 856 = 143 and 999 - 930 = 69, with
    // the flip height and the radians in a degree.
    const DevelopPlan fromPixels = *planDevelop(texts, {494, 143}, {557, 69}, 999, 0.017453292519943295).plan;
    // Compared exactly, not nearly: both forms must reach the registration by the same arithmetic.
    EXPECT_EQ(fromClicks.photo.registration.scale, fromPixels.photo.registration.scale);
    EXPECT_EQ(fromClicks.photo.registration.rotation, fromPixels.photo.registration.rotation);
    EXPECT_EQ(fromClicks.photo.registration.centreX, fromPixels.photo.registration.centreX);
    EXPECT_EQ(fromClicks.photo.registration.centreY, fromPixels.photo.registration.centreY);
}

// A map size typed into the boxes: the pixels it gives and the result view that
// holds them, or why it is refused.
struct SizeCase {
    const char* name;
    const char* width;
    const char* height;
    QSize resultView;  // when accepted
    int columns;
    int rows;
    // Empty when the size is accepted; otherwise the view and the counts above are not looked at.
    std::optional<MapSetupFailure> failure;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type to name
// the case in its output.
void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanDevelopMapSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PlanDevelopMapSize, givesTheMapAndItsViewOrRefusesWhatTheViewCannotHold)
{
    const SizeCase& c = GetParam();
    DevelopTexts texts = startDevelopTexts();
    texts.mapWidth = c.width;
    texts.mapHeight = c.height;
    const DevelopPlanResult planned = planDevelop(texts, sampleClick1, sampleClick2, samplePhotoHeight);
    if (c.failure) {
        ASSERT_FALSE(planned.plan);
        // std::get throws if the refusal is of another kind, which fails the test too.
        EXPECT_EQ(std::get<MapSetupFailure>(planned.failure), *c.failure);
        return;
    }
    ASSERT_TRUE(planned.plan);
    EXPECT_EQ(planned.plan->map.columns(), c.columns);
    EXPECT_EQ(planned.plan->map.rows(), c.rows);
    EXPECT_EQ(resultViewSize(planned.plan->map), c.resultView);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlanDevelopMapSize, testing::Values(
    SizeCase{"default", "700", "900", {703, 903}, 701, 901, {}},
    SizeCase{"one pixel", "0", "0", {3, 3}, 1, 1, {}},
    SizeCase{"rounded half to even", "2.5", "3.5", {5, 7}, 3, 5, {}},
    SizeCase{"below zero no pixels", "-1", "-2", {2, 1}, 0, 0, {}},
    SizeCase{"view of no size", "-3", "5", {0, 8}, 0, 6, {}},
    SizeCase{"largest view", "32764", "1", {32767, 4}, 32765, 2, {}},
    SizeCase{"view beyond 16 bits", "32765", "1", {}, 0, 0, MapSetupFailure::sizeTooLarge},
    SizeCase{"height beyond 16 bits", "1", "32767", {}, 0, 0, MapSetupFailure::sizeTooLarge},
    SizeCase{"negative view", "-4", "-4", {}, 0, 0, MapSetupFailure::sizeNegative},
    SizeCase{"lowest 16 bit height", "10", "-32768", {}, 0, 0, MapSetupFailure::sizeNegative},
    SizeCase{"width beyond 16 bits", "32767.5", "10", {}, 0, 0, MapSetupFailure::sizeNotInt16},
    SizeCase{"not a size", "1e9", "10", {}, 0, 0, MapSetupFailure::sizeNotInt16}));

TEST(PlanDevelop, refusesWhatCannotBeRegistered)
{
    const DevelopTexts texts = startDevelopTexts();
    const auto failure = [&](Click a, Click b, int height) { return planDevelop(texts, a, b, height).failure; };
    // One row more than the tallest photo accepted below: its flip height would be 32768, past the
    // signed 16 bit range.
    EXPECT_EQ(std::get<ClickFailure>(failure(sampleClick1, sampleClick2, 32769)), ClickFailure::photoTooTall);
    EXPECT_EQ(std::get<ClickFailure>(failure({40000, 10}, sampleClick2, 1000)), ClickFailure::click1OutOfRange);
    EXPECT_EQ(std::get<ClickFailure>(failure(sampleClick1, {10, -40000}, 1000)), ClickFailure::click2OutOfRange);
    // Equal clicks span no distance, so neither scale nor rotation can be had from them.
    EXPECT_EQ(std::get<RegistrationFailure>(failure(sampleClick1, sampleClick1, 1000)),
              RegistrationFailure::samePixel);
    EXPECT_TRUE(planDevelop(texts, sampleClick1, sampleClick2, 32768).plan);  // flipHeight 32767
}

}  // namespace
}  // namespace moon
