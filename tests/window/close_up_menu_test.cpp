// Registering a close-up that shows no limb from the real window: the entry
// on the step box's menu beside 自動位置合わせ, offered from the load until
// develop; its dialog, offering the photograph's EXIF time and the crater
// picker for the rough centre; the pose it finds, which is moon-develop
// --auto --near's and develops moon-develop's map; and the words when it
// cannot.
#include "apparent_moon.h"
#include "degree.h"
#include "exif_photo.h"
#include "photo_geometry.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)
#include "view_centre_text.h"
#include "window_fixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QAbstractButton>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

namespace moon::testing_support {
namespace {

using test::radians;

const QString entryText = QStringLiteral("拡大写真の位置合わせ…");
constexpr const char* timeText = "2026-12-19T19:00:00Z";

const ApparentMoon& moonAtTime()
{
    static const ApparentMoon moon = *apparentMoon(*parseUtcTime(timeText), std::nullopt).moon;
    return moon;
}

// Copernicus, some 20 degrees into the lit side of the morning terminator,
// in the middle of a close-up of 0.55 km per pixel turned 40 degrees from
// the Moon's axis, with relief.
QImage renderCopernicus()
{
    const ApparentMoon& moon = moonAtTime();
    PhotoGeometry g{360, 300, {radians(moon.viewLonDeg), radians(moon.viewLatDeg)},
                    Registration{1737.4 / 0.55, radians(moon.axisPositionAngleDeg + 40), 0, 0, false}};
    const PhotoPosition at = photoPosition(g, {radians(-20.08), radians(9.62)});
    g.disc.centreX = (g.width - 1) / 2.0 - at.x;
    g.disc.centreY = (g.height - 1) / 2.0 - at.y;
    PhotoLight light;
    light.sun = subsolarPoint(moon);
    light.relief = &CraterField::standard();
    light.earthshine = 0.005;
    light.seeing = 1.5;
    light.noise = 2;
    return renderPhoto(test::albedo(), g, light);
}

class CloseUpMenu : public WindowTest {
protected:
    static void SetUpTestSuite() { photo = renderCopernicus(); }

    QAction* entry()
    {
        QMenu* menu = contextMenu("Text12");
        if (!menu)
            return nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == entryText)
                return action;
        return nullptr;
    }

    // The photo `name` in the window's folder, loaded, with the view centre of
    // the close-up's time in the boxes, as the view-centre dialog writes it.
    void load(const QString& name)
    {
        window->type("File_Name", name);
        window->click("Command1");
        ASSERT_EQ(window->step(), 1);
        window->type("Text17", viewCentreText(moonAtTime().viewLonDeg));
        window->type("Text18", viewCentreText(moonAtTime().viewLatDeg));
    }

    // Chooses the entry; `fill` is given the dialog it opens, before OK.
    void registerCloseUp(const std::function<void(QDialog&)>& fill)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), QStringLiteral("CloseUpDialog"));
            fill(*dialog);
        });
        QAction* action = entry();
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    static void give(QDialog& dialog, const QString& place, const QString& scale, const QString& time)
    {
        dialog.findChild<QLineEdit*>("closeUpPlace")->setText(place);
        dialog.findChild<QLineEdit*>("closeUpScale")->setText(scale);
        dialog.findChild<QLineEdit*>("closeUpTime")->setText(time);
        dialog.accept();
    }

    static inline QImage photo;
};

// Each load starts the workflow again at step 1; the entry comes before
// 自動位置合わせ, and the window's other entries stay as they are.
TEST_F(CloseUpMenu, isOfferedOnTheStepBoxFromTheLoadUntilDevelop)
{
    for (const int step : {0, 1, 2, 3, 4}) {
        reachStep(step);
        QAction* action = entry();
        ASSERT_NE(action, nullptr) << step;
        EXPECT_EQ(action->isEnabled(), step >= 1 && step <= 3) << "at step " << step;
        const QList<QAction*> actions = contextMenu("Text12")->actions();
        EXPECT_EQ(actions[actions.size() - 2]->text(), entryText);
    }
}

// The close-up the window registers is the one moon-develop --auto --near
// --photo-scale --time finds, to the bit, and the map develop makes of it
// is moon-develop's, pixel for pixel.
TEST_F(CloseUpMenu, registersAsTheCommandDoesAndDevelopsItsMap)
{
    ASSERT_TRUE(photo.save(folder.filePath("close-up.png")));
    developInBatch(folder, "close-up.png", "command.png",
                   {"--auto", "--near", "Copernicus", "--photo-scale", "0.58", "--time", timeText, "--map-centre",
                    "-20,9.6", "--map-size", "300,200", "--json", "--save-registration", "command.json"});
    QFile saved(folder.filePath("command.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject command = QJsonDocument::fromJson(saved.readAll()).object();
    ASSERT_EQ(command["method"].toString(), "closeUp");

    load("close-up.png");
    window->type("Text15", "-20");
    window->type("Text16", "9.6");
    window->type("Text13", "300");
    window->type("Text14", "200");
    window->answer = true;
    registerCloseUp([](QDialog& dialog) { give(dialog, "Copernicus", "0.58", timeText); });
    ASSERT_EQ(window->questions.size(), 1) << window->messages.join('\n').toStdString();
    const QString& question = window->questions[0];
    EXPECT_TRUE(question.startsWith(QStringLiteral("拡大写真の位置合わせ\n見つかった位置: 中央が "))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("この位置合わせで展開しますか？"))) << question.toStdString();
    EXPECT_EQ(window->step(), 3);
    ASSERT_TRUE(window->workbench().state().refinedPhoto);
    const Registration& found = window->workbench().state().refinedPhoto->registration;
    EXPECT_EQ(found.scale, command["scale"].toDouble());
    EXPECT_EQ(found.rotation, command["rotationRad"].toDouble());
    EXPECT_EQ(found.centreX, command["centreX"].toDouble());
    EXPECT_EQ(found.centreY, command["centreY"].toDouble());
    EXPECT_EQ(found.mirrored, command["mirrored"].toBool());
    // The reference points a quarter of the way in from two corners, with
    // their places in their boxes.
    EXPECT_EQ(window->boxText("Text3"), "90");
    EXPECT_EQ(window->boxText("Text4"), "75");
    EXPECT_EQ(window->boxText("Text7"), "269");
    EXPECT_EQ(window->boxText("Text8"), "224");
    for (const char* lon : {"Text5", "Text9"})
        EXPECT_NEAR(window->boxText(lon).toDouble(), -20.1, 3) << lon;
    for (const char* lat : {"Text6", "Text10"})
        EXPECT_NEAR(window->boxText(lat).toDouble(), 9.6, 3) << lat;

    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    window->click("Command3");
    ASSERT_EQ(window->step(), 0) << window->messages.join('\n').toStdString();
    const QImage ours(folder.filePath("Oclose-up.png")), theirs(folder.filePath("command.png"));
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), theirs.convertToFormat(QImage::Format_RGB32));
}

// The dialog, in Japanese, offers the photograph's EXIF time, and the crater
// picker's feature goes into the rough centre by its name.
TEST_F(CloseUpMenu, offersTheExifTimeAndTheCraterPicker)
{
    ASSERT_TRUE(test::saveWithExifTime(photo, folder.filePath("close-up.jpg"), "2026:12:20 04:00:00", "+09:00"));
    load("close-up.jpg");
    QString offered, picked;
    QStringList english;
    registerCloseUp([&](QDialog& dialog) {
        QStringList shown{dialog.windowTitle()};
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            shown << button->text();
        // "OK" and the unit "km" are Japanese as they stand.
        for (const QString& text : shown)
            if (QString(text).remove(QRegularExpression(QStringLiteral("\\b(OK|km)\\b")))
                    .contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))))
                english << text;
        offered = dialog.findChild<QLineEdit*>("closeUpTime")->text();
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            picker->findChild<QLineEdit*>("craterName")->setText("Copernicus");
            picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        dialog.findChild<QPushButton*>("closeUpPick")->click();
        picked = dialog.findChild<QLineEdit*>("closeUpPlace")->text();
        dialog.reject();
    });
    EXPECT_TRUE(english.isEmpty()) << english.join(" | ").toStdString();
    EXPECT_EQ(offered, "2026-12-19T19:00:00Z");
    EXPECT_EQ(picked, "Copernicus");
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_TRUE(window->messages.isEmpty());
    EXPECT_EQ(window->step(), 1);
}

// What it cannot read or match is told and nothing changes.
TEST_F(CloseUpMenu, whatItCannotReadOrMatchIsToldAndNothingChanges)
{
    ASSERT_TRUE(photo.save(folder.filePath("close-up.png")));
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(qRgb(70, 70, 70));
    ASSERT_TRUE(blank.save(folder.filePath("blank.png")));
    const struct {
        const char* photo;
        const char* place;
        const char* scale;
        const char* time;
        const char* told;
    } cases[] = {
        {"blank.png", "Copernicus", "0.55", timeText, "拡大写真の位置合わせができません：写真の明るさかコントラストが足りず"},
        {"close-up.png", "Kopernikus Nowhere", "0.55", timeText, "クレーターのカタログにもない名前"},
        {"close-up.png", "-20.1;9.6", "0.55", timeText, "おおよその中心「-20.1;9.6」は地形名でも"},
        {"close-up.png", "-20.1,9.6", "0", timeText, "縮尺「0」"},
        {"close-up.png", "－２０．１，９．６", "0.55", "yesterday", "撮影日時「yesterday」"},
        {"close-up.png", "160,0", "0.55", timeText, "月の裏側"},
        {"close-up.png", "-20.1,9.6", "550", timeText, "写真の幅 360 画素が月の直径 3475 km を超えます"},
        {"close-up.png", "-20.1,9.6", "1e-320", timeText, "アルベド地図の 1 画素（5.33 km）に収まり"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        window->messages.clear();
        load(c.photo);
        window->answer = true;
        registerCloseUp([&](QDialog& dialog) { give(dialog, c.place, c.scale, c.time); });
        ASSERT_EQ(window->messages.size(), 1);
        EXPECT_TRUE(window->messages[0].contains(QString::fromUtf8(c.told))) << window->messages[0].toStdString();
        EXPECT_TRUE(window->questions.isEmpty());
        EXPECT_EQ(window->step(), 1);
        EXPECT_FALSE(window->workbench().state().refinedPhoto);
    }
}

// 自動位置合わせ on a photograph with no limb names the close-up's entry.
TEST_F(CloseUpMenu, theSearchThatFindsNoLimbNamesIt)
{
    reachStep(1);
    QMenu* menu = contextMenu("Text12");
    ASSERT_NE(menu, nullptr);
    menu->actions().last()->trigger();
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_TRUE(window->messages[0].endsWith(QStringLiteral("「拡大写真の位置合わせ…」で、おおよその中心と縮尺から位置合わせできます。")))
        << window->messages[0].toStdString();
}

}  // namespace
}  // namespace moon::testing_support
