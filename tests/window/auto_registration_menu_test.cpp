// Registration with no clicks from the real window: the entry in the step
// box's context menu, offered from the load until a map is developed, the
// question showing what it found, the reference points it places and the map
// develop then makes; a picture that is not the Moon is told and nothing
// changes.
#include "window_fixture.h"

#include <QFile>
#include <QMenu>

namespace moon::testing_support {
namespace {

const QString entryText = QStringLiteral("自動位置合わせ…");

class AutoRegistrationMenu : public WindowTest {
protected:
    QAction* autoEntry()
    {
        QMenu* menu = contextMenu("Text12");
        return menu ? menu->actions().last() : nullptr;
    }

    void useSample()
    {
        QFile::remove(folder.filePath("moon.bmp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), folder.filePath("moon.bmp")));
    }
};

// Each load starts the workflow again at step 1.
TEST_F(AutoRegistrationMenu, isOfferedOnTheStepBoxFromTheLoadUntilDevelop)
{
    for (const int step : {0, 1, 2, 3, 4}) {
        reachStep(step);
        QAction* entry = autoEntry();
        ASSERT_NE(entry, nullptr) << step;
        EXPECT_EQ(entry->text(), entryText);
        EXPECT_EQ(entry->isEnabled(), step >= 1 && step <= 3) << "at step " << step;
    }
}

TEST_F(AutoRegistrationMenu, acceptedPlacesTheReferencesAndDevelopUsesIt)
{
    useSample();
    reachStep(1);
    const QString caption = window->windowTitle();
    window->answer = true;
    autoEntry()->trigger();
    ASSERT_EQ(window->questions.size(), 1) << window->messages.join('\n').toStdString();
    const QString& question = window->questions[0];
    EXPECT_TRUE(question.startsWith(QStringLiteral("クリックなしの位置合わせ"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("度、鏡像でない"))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("この位置合わせで展開しますか？"))) << question.toStdString();
    EXPECT_EQ(window->step(), 3);
    ASSERT_TRUE(window->workbench().state().refinedPhoto);
    const Registration& found = window->workbench().state().refinedPhoto->registration;
    // The sample's true geometry: radius 500, north up, centre (600, 500).
    EXPECT_NEAR(found.scale, 500, 0.05);
    EXPECT_NEAR(found.rotation, 0, 1e-4);
    EXPECT_NEAR(found.centreX, 600, 0.05);
    EXPECT_NEAR(found.centreY, 500, 0.05);
    // The default references where the worked clicks put them (X 494, Y 143
    // and X 557, Y 69), within the hand's pixel.
    EXPECT_NEAR(window->boxText("Text3").toDouble(), 494, 1);
    EXPECT_NEAR(window->boxText("Text4").toDouble(), 143, 1);
    EXPECT_NEAR(window->boxText("Text7").toDouble(), 557, 1);
    EXPECT_NEAR(window->boxText("Text8").toDouble(), 69, 1);
    EXPECT_NE(window->windowTitle(), caption);

    window->click("Command4");
    EXPECT_EQ(window->step(), 4);
    window->click("Command5");
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
    EXPECT_EQ(window->windowTitle(), caption);
}

TEST_F(AutoRegistrationMenu, declinedChangesNothing)
{
    useSample();
    reachStep(1);
    window->answer = false;
    autoEntry()->trigger();
    ASSERT_EQ(window->questions.size(), 1);
    EXPECT_EQ(window->step(), 1);
    EXPECT_TRUE(window->boxText("Text3").isEmpty());
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
}

TEST_F(AutoRegistrationMenu, aPictureThatIsNotTheMoonIsToldAndNothingChanges)
{
    reachStep(2);
    window->answer = true;
    autoEntry()->trigger();
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_TRUE(window->messages[0].startsWith(QStringLiteral("自動位置合わせできません"))) << window->messages[0].toStdString();
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_EQ(window->step(), 2);
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
}

}  // namespace
}  // namespace moon::testing_support
