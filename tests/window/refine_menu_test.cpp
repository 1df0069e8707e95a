// Refining the clicks' registration from the real window: the entry in the
// context menu of the click boxes, offered once both points are clicked, the
// question it asks, and the caption that says develop uses the refinement.
#include "window_fixture.h"
#include "window_on_screen.h"

#include <QFile>
#include <QMenu>

namespace moon::testing_support {
namespace {

const QString entryText = QStringLiteral("縁と月面図の照合で精密化…");

class RefineMenu : public WindowTest {
protected:
    // The last entry of the box's context menu.
    QAction* refineEntry(const char* boxName)
    {
        QMenu* menu = contextMenu(boxName);
        return menu ? menu->actions().last() : nullptr;
    }

    // The committed north-up sample in place of the fixture: the worked
    // clicks fall on the default references there.
    void useSample()
    {
        QFile::remove(folder.filePath("moon.bmp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), folder.filePath("moon.bmp")));
    }
};

TEST_F(RefineMenu, isOfferedOnEveryClickBoxOnceBothPointsAreClicked)
{
    for (const int step : {2, 3}) {
        reachStep(step);
        for (const char* box : {"Text3", "Text4", "Text7", "Text8"}) {
            QAction* entry = refineEntry(box);
            ASSERT_NE(entry, nullptr) << box;
            EXPECT_EQ(entry->text(), entryText) << box;
            EXPECT_EQ(entry->isEnabled(), step == 3) << box << " at step " << step;
        }
    }
}

TEST_F(RefineMenu, acceptedRefinementIsNamedInTheCaptionUntilUndo)
{
    useSample();
    reachStep(3);
    const QString caption = window->windowTitle();
    window->answer = true;
    refineEntry("Text7")->trigger();
    ASSERT_EQ(window->questions.size(), 1) << window->messages.join('\n').toStdString();
    EXPECT_TRUE(window->questions[0].contains(QStringLiteral("縮尺：500.502 → 500."))) << window->questions[0].toStdString();
    EXPECT_TRUE(window->questions[0].endsWith(QStringLiteral("この位置合わせで展開しますか？")));
    ASSERT_TRUE(window->workbench().state().refinedPhoto);
    EXPECT_NE(window->windowTitle(), caption);
    EXPECT_TRUE(window->windowTitle().startsWith(caption));

    window->click("Command4");
    EXPECT_EQ(window->step(), 4);
    window->click("Command5");
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
    EXPECT_EQ(window->windowTitle(), caption);
}

// The offscreen screen, 800 x 600, is smaller than the window, which then
// stands in a scroll frame: the frame's caption is the one the user sees.
TEST_F(RefineMenu, onASmallScreenTheFramesCaptionNamesTheRefinement)
{
    useSample();
    const WindowOnScreen shown(*window);
    QWidget* frame = window->window();
    ASSERT_NE(frame, window.get()) << "the window fits the screen; no frame to test";
    reachStep(3);
    const QString caption = frame->windowTitle();
    window->answer = true;
    refineEntry("Text7")->trigger();
    ASSERT_TRUE(window->workbench().state().refinedPhoto) << window->messages.join('\n').toStdString();
    EXPECT_NE(frame->windowTitle(), caption);
    EXPECT_TRUE(frame->windowTitle().startsWith(caption));
    window->click("Command5");
    EXPECT_EQ(frame->windowTitle(), caption);
}

// The refined map the window saves is moon-develop's of the same clicks with
// --limb --refine, byte for byte: the same fit under the same camera, and the
// same unfolding under it.
TEST_F(RefineMenu, refinedMapSavedIsMoonDevelopsRefinedMapByteForByte)
{
    useSample();
    reachStep(3);
    window->answer = true;
    refineEntry("Text7")->trigger();
    ASSERT_TRUE(window->workbench().state().refinedPhoto) << window->messages.join('\n').toStdString();
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    window->click("Command3");
    ASSERT_EQ(window->step(), 0) << window->messages.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.bmp", "batch.bmp",
                                           {"--click1", "494,856", "--click2", "557,930", "--limb", "--refine"}));
    const auto contents = [&](const char* name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = contents("Omoon.bmp");
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved, contents("batch.bmp"));
    // Not the clicks' map: the refinement moved the disc.
    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.bmp", "clicks.bmp", {"--click1", "494,856", "--click2", "557,930"}));
    EXPECT_NE(saved, contents("clicks.bmp"));
}

TEST_F(RefineMenu, aPictureThatIsNotTheMoonIsToldAndTheClicksKept)
{
    reachStep(3);
    window->answer = true;
    refineEntry("Text3")->trigger();
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_TRUE(window->messages[0].startsWith(QStringLiteral("精密化できません"))) << window->messages[0].toStdString();
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
}

}  // namespace
}  // namespace moon::testing_support
