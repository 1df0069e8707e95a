// A click on the dark sky around the Moon is told beside the pointer, in the
// words moon-develop warns with, and the point stands: the steps go on.
#include "window_fixture.h"

#include <QFile>
#include <QToolTip>

namespace moon::testing_support {
namespace {

class DarkClick : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The north-up sample: a lit Moon on a black sky, 1200 x 1000 pixels.
        QFile::remove(folder.filePath("moon.bmp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), folder.filePath("moon.bmp")));
        reachStep(1);
        QToolTip::hideText();
    }
};

TEST_F(DarkClick, onTheSkyIsToldAndThePointStands)
{
    window->releaseOnPhoto({30, 40});
    EXPECT_EQ(window->step(), 2);
    EXPECT_EQ(window->boxText("Text3"), "30");
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("クリック 1 は暗い画素 (30,959) の上にあります。月の上ですか？"));

    QToolTip::hideText();
    window->releaseOnPhoto(click2);  // on the Moon
    EXPECT_EQ(window->step(), 3);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    EXPECT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
}

TEST_F(DarkClick, onTheMoonIsNotTold)
{
    window->releaseOnPhoto(click1);
    window->releaseOnPhoto(click2);
    EXPECT_EQ(window->step(), 3);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

}  // namespace
}  // namespace moon::testing_support
