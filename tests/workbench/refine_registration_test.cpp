// Refining the clicks' registration in the window's logic, on a committed
// sample photograph: the question with the figures, the registration develop
// then uses, and how undo, a click and a load return to the clicks'.
#include "degree.h"
#include "fake_view.h"
#include "workbench.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace moon {
namespace {

using namespace testing_support;

class RefineRegistration : public testing::Test {
protected:
    void SetUp() override
    {
        view.setText(Box::fileName, QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"));
        bench.windowStart();
        bench.load();
        // The default references as samples/README.md places them, whole pixels.
        bench.capture(494, 856);
        bench.capture(557, 930);
        ASSERT_EQ(bench.state().step, 3);
        view.messages.clear();
    }

    FakeView view;
    Workbench bench{view};
};

TEST_F(RefineRegistration, acceptedIsWhatDevelopUsesAndTheWindowSaysSo)
{
    view.answer = true;
    // The sample is lit from the observer's side: the Sun at the view centre.
    bench.refineRegistration(Workbench::MoonAtCapture{-21.5, {6.3 * radPerDeg, -6.8 * radPerDeg}});
    ASSERT_EQ(view.messages.size(), 1);
    const QString& question = view.messages[0];
    EXPECT_TRUE(question.contains(QStringLiteral("Scale: 500.502 -> 500."))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Edge residual: "))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("axis at the time of the photo: -21.50 degrees"))) << question.toStdString();
    ASSERT_TRUE(bench.state().refinedPhoto);
    const RegisteredPhoto& refinedPhoto = *bench.state().refinedPhoto;
    const Registration& refined = refinedPhoto.registration;
    // Fitted as moon-develop fits by default: under the perspective camera
    // from the mean distance, with no time to give another.
    EXPECT_EQ(refinedPhoto.camera.distance, meanMoonDistance);
    // The sample's true geometry: radius 500, north up, centre (600, 500). It
    // is drawn in parallel projection, whose disc the perspective camera's
    // scale at the disc centre fits 0.7 px larger.
    EXPECT_NEAR(refined.scale, 500, 1.0);
    EXPECT_NEAR(refined.rotation, 0, 1e-4);
    EXPECT_NEAR(refined.centreX, 600, 0.05);
    EXPECT_NEAR(refined.centreY, 500, 0.05);
    EXPECT_TRUE(view.refinedShown);

    bench.develop();
    ASSERT_EQ(bench.state().step, 4);
    const QImage developed = view.surfaces[int(SurfaceName::resultView)].image();
    const DevelopPlan plan = *planDevelop(startDevelopTexts(), bench.state().refPixel1, bench.state().refPixel2,
                                          bench.state().flipHeight, bench.state().degToRad)
                                  .plan;
    DevelopPlan refinedPlan = plan;
    refinedPlan.photo = refinedPhoto;
    refinedPlan.map.scale = refined.scale;
    QImage expected(plan.map.columns(), plan.map.rows(), QImage::Format_RGB32);
    unfold(refinedPlan.job(view.surfaces[int(SurfaceName::cleanCopy)].constRaster(),
                           {reinterpret_cast<std::uint32_t*>(expected.bits()), expected.width(), expected.height(),
                            expected.bytesPerLine() / 4}));
    EXPECT_EQ(developed, expected);

    // Undo at step 4 goes back to the clicks' registration.
    bench.undo();
    EXPECT_FALSE(bench.state().refinedPhoto);
    EXPECT_FALSE(view.refinedShown);
}

TEST_F(RefineRegistration, declinedOrTakenBackLeavesTheClicks)
{
    bench.refineRegistration(std::nullopt);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_FALSE(view.messages[0].contains(QStringLiteral("Position angle")));
    EXPECT_FALSE(bench.state().refinedPhoto);

    view.answer = true;
    bench.refineRegistration(std::nullopt);
    ASSERT_TRUE(bench.state().refinedPhoto);
    bench.undo();  // takes back point 2
    EXPECT_FALSE(bench.state().refinedPhoto);
    bench.capture(557, 930);
    bench.refineRegistration(std::nullopt);
    ASSERT_TRUE(bench.state().refinedPhoto);
    bench.load();
    EXPECT_FALSE(bench.state().refinedPhoto);
    EXPECT_FALSE(view.refinedShown);
}

TEST_F(RefineRegistration, aPhotoWithoutTheMoonKeepsTheClicksWithAMessage)
{
    QTemporaryDir folder;
    QImage blank(1200, 1000, QImage::Format_RGB32);
    blank.fill(qRgb(20, 20, 20));
    ASSERT_TRUE(blank.save(folder.filePath("blank.png")));
    view.setText(Box::fileName, folder.filePath("blank.png"));
    bench.load();
    bench.capture(494, 856);
    bench.capture(557, 930);
    view.answer = true;
    view.messages.clear();
    bench.refineRegistration(std::nullopt);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith(QStringLiteral("Cannot refine: "))) << view.messages[0].toStdString();
    EXPECT_FALSE(bench.state().refinedPhoto);
}

TEST_F(RefineRegistration, asksNothingBeforeBothPointsAreCaptured)
{
    bench.undo();
    view.answer = true;
    bench.refineRegistration(std::nullopt);
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_FALSE(bench.state().refinedPhoto);
}

}  // namespace
}  // namespace moon
