// The window's boxes as a user meets them: what a Japanese input method types
// reads as the number it shows, and a box narrower than its number shows the
// number's start, where its sign is, at the window's size and inside the
// scroll frame of a small screen.
#include "window_fixture.h"
#include "window_on_screen.h"

#include <memory>

namespace moon::testing_support {
namespace {

using NumberBoxes = WindowTest;

// Every box develop reads, with its text in ASCII and as an input method types it.
struct TypedBox {
    const char* name;
    QString ascii;
    QString fullWidth;
};

const TypedBox typedBoxes[] = {
    {"Text17", "6.3", QStringLiteral("６．３")},      {"Text18", "-6.8", QStringLiteral("－６．８")},
    {"Text5", "-13.9", QStringLiteral("－１３．９")}, {"Text6", "-52", QStringLiteral("－５２")},
    {"Text9", "-6.1", QStringLiteral("－６．１")},    {"Text10", "-66.2", QStringLiteral("－６６．２")},
    {"Text13", "401", QStringLiteral("　４０１")},   {"Text14", "9e2", QStringLiteral("９ｅ２")},
    {"Text15", "-15", QStringLiteral("−１５")},      {"Text16", "-57", QStringLiteral("－５７．０")},
};

TEST_F(NumberBoxes, fullWidthNumbersDevelopTheMapTheirAsciiGives)
{
    const auto developWith = [&](QString TypedBox::*text) {
        reachStep(3);
        for (const TypedBox& box : typedBoxes)
            window->type(box.name, box.*text);
        window->click("Command4");
        EXPECT_EQ(window->step(), 4);
        return window->picture(3)->image();
    };
    const QImage ascii = developWith(&TypedBox::ascii);
    const QImage fullWidth = developWith(&TypedBox::fullWidth);
    EXPECT_EQ(ascii.size(), QSize(402, 901));
    EXPECT_EQ(fullWidth, ascii);
    EXPECT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
}

// Painted, the box has scrolled its text to show the cursor; at position 0
// the number's first character is in sight.
bool showsItsStart(QLineEdit* edit)
{
    edit->grab();
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return edit->cursorPosition() == 0 && cursor.center().x() >= 0 && cursor.center().x() < edit->width() / 2;
}

struct Screen {
    const char* name;
    bool smallerThanTheWindow;
};
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class NarrowBoxes : public WindowTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The offscreen screen, 800 x 600, is smaller than the window.
        if (GetParam().smallerThanTheWindow) {
            shown = std::make_unique<WindowOnScreen>(*window);
            ASSERT_NE(window->window(), window.get()) << "no scroll frame on this screen";
            // Focus moves, and leaves a box, only in the active window.
            window->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
        }
    }
    void TearDown() override
    {
        shown.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<WindowOnScreen> shown;
};

TEST_P(NarrowBoxes, showTheStartOfANumberWrittenIntoThem)
{
    const QString number = QStringLiteral("-7.0673219");
    for (int b = 0; b < boxCount; ++b) {
        const Box box = static_cast<Box>(b);
        window->setText(box, number);
        QLineEdit* edit = nullptr;
        for (QLineEdit* candidate : window->findChildren<QLineEdit*>())
            if (candidate->text() == number)
                edit = candidate;
        ASSERT_NE(edit, nullptr) << b;
        EXPECT_TRUE(showsItsStart(edit)) << edit->objectName().toStdString();
        window->setText(box, {});
    }
}

TEST_P(NarrowBoxes, showTheStartOfATypedNumberOnceEditingEnds)
{
    QLineEdit* viewLon = window->boxNamed("Text17");
    ASSERT_GT(viewLon->fontMetrics().horizontalAdvance("-7.0673219"), viewLon->width());
    viewLon->setFocus();
    viewLon->clear();
    QTest::keyClicks(viewLon, "-7.0673219");
    EXPECT_EQ(viewLon->cursorPosition(), 10);
    QTest::keyClick(viewLon, Qt::Key_Tab);  // the focus moves on to the next box
    EXPECT_NE(QApplication::focusWidget(), viewLon);
    EXPECT_TRUE(showsItsStart(viewLon));

    QLineEdit* mapLon = window->boxNamed("Text15");
    mapLon->setFocus();
    mapLon->clear();
    QTest::keyClicks(mapLon, "-15.123456789");
    QTest::keyClick(mapLon, Qt::Key_Return);  // Enter ends the editing too
    EXPECT_TRUE(showsItsStart(mapLon));
    EXPECT_EQ(mapLon->text(), "-15.123456789");
}

INSTANTIATE_TEST_SUITE_P(Screens, NarrowBoxes,
                         testing::Values(Screen{"atTheWindowsSize", false},
                                         Screen{"inTheScrollFrameOfASmallScreen", true}));

}  // namespace
}  // namespace moon::testing_support
