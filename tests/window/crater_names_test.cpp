// Crater names in the real window: the picker on the reference points'
// longitude and latitude boxes, and the nearest feature beside the mouse
// position once the photograph is registered.
#include "crater_names.h"
#include "window_fixture.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace moon::testing_support {
namespace {

class CraterNames : public WindowTest {
protected:
    // Opens the picker from the box's context menu, types `typed` and presses
    // OK (or Cancel, also when OK is disabled); returns the list's first line
    // as it stood and whether OK could be pressed.
    QString pickFromMenu(const char* boxName, const QString& typed, bool accept = true, bool* okEnabled = nullptr)
    {
        QMenu* menu = contextMenu(boxName);
        if (!menu)
            return QStringLiteral("no menu");
        QAction* entry = menu->actions().last();
        EXPECT_EQ(entry->text(), QStringLiteral("クレーター名から…"));
        QString first;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("craterName"));
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("craters"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
            ASSERT_TRUE(name && list && buttons);
            QTest::keyClicks(name, typed);
            first = list->count() ? list->item(0)->text() : QString();
            const bool ok = buttons->button(QDialogButtonBox::Ok)->isEnabled();
            if (okEnabled)
                *okEnabled = ok;
            buttons->button(accept && ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        entry->trigger();
        return first;
    }

    void useSample()
    {
        QFile::remove(folder.filePath("moon.bmp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), folder.filePath("moon.bmp")));
    }

    QString nearestShown() const { return window->control<QLabel>("NearestCrater")->text(); }
};

TEST_F(CraterNames, pickerFillsTheReferencePointsLongitudeAndLatitude)
{
    EXPECT_EQ(pickFromMenu("Text6", "tych"), QStringLiteral("Tycho（クレーター、85.3 km）　-11.2153, -43.2958"));
    EXPECT_EQ(window->boxText("Text5"), "-11.2153");
    EXPECT_EQ(window->boxText("Text6"), "-43.2958");
    // "Lambert" comes before its satellites; the other point's boxes stay.
    EXPECT_TRUE(pickFromMenu("Text9", "Lambert").startsWith(QStringLiteral("Lambert（クレーター")));
    EXPECT_EQ(window->boxText("Text9"), "-20.9864");
    EXPECT_EQ(window->boxText("Text10"), "25.7717");
    EXPECT_EQ(window->boxText("Text5"), "-11.2153");
    // Accents forgiven, part of a name inside it found.
    EXPECT_TRUE(pickFromMenu("Text10", "angstrom").startsWith(QStringLiteral("Angström（")));
    EXPECT_TRUE(pickFromMenu("Text5", "ophilus").startsWith(QStringLiteral("Theophilus（")));
    EXPECT_EQ(window->boxText("Text5"), "26.2847");
}

TEST_F(CraterNames, cancelOrANameNotFoundLeavesTheBoxes)
{
    pickFromMenu("Text5", "Tycho", false);
    EXPECT_EQ(window->boxText("Text5"), "-13.9");
    bool okEnabled = true;
    EXPECT_EQ(pickFromMenu("Text5", "zzzz", true, &okEnabled), QString());
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(window->boxText("Text5"), "-13.9");
    EXPECT_EQ(window->boxText("Text6"), "-52.0");
    EXPECT_TRUE(window->messages.isEmpty());
}

// The sample's map, pointed at its centre (-10, -57), names the feature
// nearest there; the photo shown again after the save names Copernicus
// where it was rendered; a new load forgets the registration.
TEST_F(CraterNames, nearestFeatureBesideTheMousePositionOnceRegistered)
{
    useSample();
    reachStep(3);
    window->moveOverPhoto({381, 364});
    EXPECT_EQ(nearestShown(), QString());

    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    QTest::mouseMove(window->picture(3), QPoint(351, 451));
    const NearestCrater expected = craterCatalogue().catalogue->nearest(-10, -57);
    ASSERT_NE(expected.crater, nullptr);
    EXPECT_EQ(nearestShown(), QString::fromStdString(expected.crater->name));

    window->click("Command3");
    ASSERT_EQ(window->step(), 0);
    window->moveOverPhoto({381, 364});
    EXPECT_EQ(nearestShown(), "Copernicus");
    // Off the disc, no feature.
    window->moveOverPhoto({5, 5});
    EXPECT_EQ(nearestShown(), QString());

    window->click("Command1");
    window->moveOverPhoto({381, 364});
    EXPECT_EQ(nearestShown(), QString());
}

// An accepted refinement at step 3 registers the photo as a develop does.
TEST_F(CraterNames, nearestFeatureOnceARefinementIsAccepted)
{
    useSample();
    reachStep(3);
    window->answer = true;
    QMenu* menu = contextMenu("Text7");
    ASSERT_NE(menu, nullptr);
    menu->actions().last()->trigger();
    menu->close();  // the popup holds the pointer while it is open
    ASSERT_TRUE(window->workbench().state().refinedPhoto) << window->messages.join('\n').toStdString();
    // A move to where the pointer already is moves nothing: from elsewhere first.
    window->moveOverPhoto({300, 300});
    window->moveOverPhoto({381, 364});
    EXPECT_EQ(nearestShown(), "Copernicus");
    // Undo takes point 2 back, and with it the registration.
    window->click("Command5");
    window->moveOverPhoto({300, 300});
    EXPECT_EQ(nearestShown(), QString());
}

}  // namespace
}  // namespace moon::testing_support
