// The window whose installed crater catalogue cannot be read: a folder stands
// where the file would be installed beside this program, which runs from a
// folder of its own so that no other window test meets it.
#include "crater_names.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace moon::testing_support {
namespace {

class MissingCatalogue : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(QDir().mkpath(installedCatalogue()));
        ASSERT_EQ(craterCatalogueFile(), installedCatalogue());
    }

    static QString installedCatalogue()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moon-unfold/moon-craters.csv");
    }
};

// The picker says why it cannot open and the boxes keep their texts.
TEST_F(MissingCatalogue, pickerSaysTheCatalogueCannotBeRead)
{
    QMenu* menu = contextMenu("Text6");
    ASSERT_NE(menu, nullptr);
    // Should the picker open after all, it is closed so that the test goes on to fail.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    menu->actions().last()->trigger();
    menu->close();
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_EQ(window->messages[0],
              QStringLiteral("クレーター名を引けません：クレーターのカタログ「%1」を読めません").arg(installedCatalogue()))
        << window->messages[0].toStdString();
    EXPECT_EQ(window->boxText("Text5"), "-13.9");
    EXPECT_EQ(window->boxText("Text6"), "-52.0");
}

// Once developed, the pointer over the map names no feature where the
// catalogue's would be named, and says nothing.
TEST_F(MissingCatalogue, nearestFeatureStaysBlank)
{
    reachStep(4);
    QTest::mouseMove(window->picture(3), QPoint(300, 300));
    QTest::mouseMove(window->picture(3), QPoint(351, 451));
    EXPECT_EQ(window->control<QLabel>("NearestCrater")->text(), QString());
    EXPECT_TRUE(window->messages.isEmpty()) << window->messages.join('\n').toStdString();
}

}  // namespace
}  // namespace moon::testing_support
