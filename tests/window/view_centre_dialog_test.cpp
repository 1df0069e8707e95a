// "撮影日時から計算…" in the context menu of the view-centre boxes: the entry,
// its dialog's inputs and result, what OK and Cancel leave in the boxes, and the
// capture time read from a photograph's EXIF data.
#include "window_fixture.h"

#include "apparent_moon.h"
#include "capture_time.h"
#include "view_centre_dialog.h"
#include "view_centre_text.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QMenu>
#include <QTimer>

#include <exiv2/exiv2.hpp>

#include <ctime>
#include <functional>
#include <map>

#include <sys/stat.h>

namespace moon {
namespace {

using namespace testing_support;

const QString entryText = QStringLiteral("撮影日時から計算…");
const QDateTime newYear2020(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);

// A small JPEG carrying the given EXIF entries, written by exiv2.
void writeJpeg(const QString& path, const std::map<std::string, std::string>& exifEntries)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    ASSERT_TRUE(picture.save(path, "JPEG"));
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    for (const auto& [key, value] : exifEntries)
        image->exifData()[key] = value;
    image->writeMetadata();
}

template <typename T>
T* part(ViewCentreDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromUtf8(name));
}

// What a user types into the dialog; a null time keeps the one it starts with.
struct Inputs {
    QDateTime utc;
    QString lon;
    QString lat;
    QString height;
};

void fill(ViewCentreDialog& dialog, const Inputs& inputs)
{
    if (inputs.utc.isValid())
        part<QDateTimeEdit>(dialog, "captureTime")->setDateTime(inputs.utc);
    part<QLineEdit>(dialog, "observerLon")->setText(inputs.lon);
    part<QLineEdit>(dialog, "observerLat")->setText(inputs.lat);
    part<QLineEdit>(dialog, "observerHeight")->setText(inputs.height);
}

class ViewCentreMenu : public WindowTest {
protected:
    // Chooses the entry in the box's menu; while the dialog is open, hands it to
    // `use`, then clicks OK (when `ok`, and when OK is enabled) or else Cancel.
    // Returns whether a view-centre dialog opened.
    bool chooseEntry(const char* boxName, const std::function<void(ViewCentreDialog&)>& use, bool ok)
    {
        QMenu* menu = contextMenu(boxName);
        if (!menu)
            return false;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<ViewCentreDialog*>(modal)) {
                opened = true;
                use(*dialog);
                auto* buttons = part<QDialogButtonBox>(*dialog, "buttons");
                if (ok)
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                if (dialog->isVisible())
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            } else if (modal) {
                modal->close();
            }
        });
        menu->actions().last()->trigger();
        return opened;
    }

    void expectBoxesUntouched()
    {
        EXPECT_EQ(window->boxText("Text17"), "6.3");
        EXPECT_EQ(window->boxText("Text18"), "-6.8");
    }
};

class EntryOfBox : public ViewCentreMenu, public testing::WithParamInterface<const char*> {};

TEST_P(EntryOfBox, comesLastAfterTheStandardEntriesAndOpensTheDialog)
{
    QMenu* menu = contextMenu(GetParam());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions.last()->text(), entryText);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    menu->close();

    // Cancel after typing a good time and place changes nothing.
    EXPECT_TRUE(chooseEntry(GetParam(), [](ViewCentreDialog& d) { fill(d, {newYear2020, "139.7", "35.7", "40"}); },
                            false));
    expectBoxesUntouched();
}

INSTANTIATE_TEST_SUITE_P(ViewCentreBoxes, EntryOfBox, testing::Values("Text17", "Text18"));

TEST_F(ViewCentreMenu, okWritesTheGeocentricViewCentreIntoBothBoxes)
{
    QString report;
    ASSERT_TRUE(chooseEntry("Text18", [&](ViewCentreDialog& d) {
        fill(d, {newYear2020, "", "", ""});
        report = part<QLabel>(d, "result")->text();
    }, true));

    const ApparentMoon moon = *apparentMoon(UtcTime{2020, 1, 1}, std::nullopt).moon;
    EXPECT_EQ(window->boxText("Text17"), viewCentreText(moon.viewLonDeg));
    EXPECT_EQ(window->boxText("Text18"), viewCentreText(moon.viewLatDeg));
    EXPECT_NEAR(window->boxText("Text17").toDouble(), 0.773, 0.05);
    EXPECT_NEAR(window->boxText("Text18").toDouble(), 6.360, 0.05);
    for (const char* line : {"平均地球・極軸系", "L0", "B0", "自転軸の位置角", "km", "輝面比"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line << " in " << report.toStdString();
}

// The site accepted last stands in the dialog when it opens again, and in the
// settings file a later start of the program reads; a cancelled one does not.
TEST_F(ViewCentreMenu, remembersTheAcceptedSiteForTheNextOpeningAndTheNextStart)
{
    const auto site = [](ViewCentreDialog& d) {
        return QStringList{part<QLineEdit>(d, "observerLon")->text(), part<QLineEdit>(d, "observerLat")->text(),
                           part<QLineEdit>(d, "observerHeight")->text()};
    };
    QStringList first;
    ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) { first = site(d); }, false));
    EXPECT_EQ(first, QStringList({"", "", ""}));
    ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) { fill(d, {newYear2020, "139.74", "35.68", "40"}); },
                            true));
    ASSERT_TRUE(chooseEntry("Text18", [&](ViewCentreDialog& d) { fill(d, {newYear2020, "-70.7", "-29.3", ""}); },
                            false));
    QStringList again;
    ASSERT_TRUE(chooseEntry("Text18", [&](ViewCentreDialog& d) { again = site(d); }, false));
    EXPECT_EQ(again, QStringList({"139.74", "35.68", "40"}));

    QSettings written(QStringLiteral("moon-unfold"), QStringLiteral("moon-unfold"));
    written.sync();
    const QSettings file(written.fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.value("observer/longitude").toString(), "139.74");
    EXPECT_EQ(file.value("observer/latitude").toString(), "35.68");
    EXPECT_EQ(file.value("observer/height").toString(), "40");
}

TEST_F(ViewCentreMenu, readsTheSiteAsAJapaneseInputMethodTypesIt)
{
    QString ascii;
    QString fullWidth;
    ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) {
        fill(d, {newYear2020, "139.74", "35.68", "40"});
        ascii = part<QLabel>(d, "result")->text();
        fill(d, {newYear2020, QStringLiteral("１３９．７４"), QStringLiteral("３５．６８　"), QStringLiteral("４０")});
        fullWidth = part<QLabel>(d, "result")->text();
    }, false));
    EXPECT_TRUE(ascii.contains("L0")) << ascii.toStdString();
    EXPECT_EQ(fullWidth, ascii);
}

// At 09:00 in Tokyo on 1 January 2020 the Moon, a day before first quarter,
// had not risen; at 18:00 it stood in the south-west. Geocentric, there is no horizon.
TEST_F(ViewCentreMenu, saysWhenTheMoonIsBelowTheSitesHorizonAndStillTakesOk)
{
    const auto report = [&](const Inputs& inputs) {
        QString shown;
        bool okEnabled = false;
        EXPECT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) {
            fill(d, inputs);
            shown = part<QLabel>(d, "result")->text();
            okEnabled = part<QDialogButtonBox>(d, "buttons")->button(QDialogButtonBox::Ok)->isEnabled();
        }, false));
        EXPECT_TRUE(okEnabled);
        EXPECT_TRUE(shown.contains("L0")) << shown.toStdString();
        return shown;
    };
    const QString warning = QStringLiteral("月は観測地の地平線の 22.3 度下にあります");
    EXPECT_TRUE(report({newYear2020, "139.74", "35.68", ""}).contains(warning));
    EXPECT_FALSE(report({newYear2020.addSecs(9 * 3600), "139.74", "35.68", ""}).contains(QStringLiteral("地平線")));
    EXPECT_FALSE(report({newYear2020, "", "", ""}).contains(QStringLiteral("地平線")));
}

struct BadInput {
    const char* name;
    Inputs inputs;
    const char* message;  // part of the message the result area shows
};

void PrintTo(const BadInput& c, std::ostream* out)
{
    *out << c.name;
}

class BadInputs : public ViewCentreMenu, public testing::WithParamInterface<BadInput> {};

TEST_P(BadInputs, showAMessageAndLeaveTheBoxes)
{
    const BadInput& c = GetParam();
    QString shown;
    bool okEnabled = true;
    ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) {
        fill(d, c.inputs);
        shown = part<QLabel>(d, "result")->text();
        okEnabled = part<QDialogButtonBox>(d, "buttons")->button(QDialogButtonBox::Ok)->isEnabled();
    }, true));
    EXPECT_FALSE(okEnabled) << c.name;
    expectBoxesUntouched();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << c.name << ": " << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputs,
    testing::Values(
        BadInput{"year1899", {QDateTime(QDate(1899, 12, 31), QTime(12, 0), Qt::UTC), "", "", ""}, "1900 年から 2100 年"},
        BadInput{"latitude91", {newYear2020, "139.7", "91", ""}, "緯度は -90 度から 90 度"},
        BadInput{"longitudeAbc", {newYear2020, "abc", "35.7", ""}, "経度「abc」が数として読めません"},
        BadInput{"decimalComma", {newYear2020, "139,7", "35.7", ""}, "経度「139,7」が数として読めません"},
        BadInput{"heightWithALetter", {newYear2020, "139.7", "35.7", "4o"}, "高さ「4o」が数として読めません"},
        BadInput{"latitudeMissing", {newYear2020, "139.7", "", ""}, "両方とも入れるか、両方とも空欄"}));

TEST(ViewCentreText, isTheAngleRoundedToAThousandthOfADegree)
{
    const std::pair<double, const char*> cases[] = {
        {6.3124, "6.312"}, {-6.8, "-6.8"}, {0.0004, "0"}, {-12.9996, "-13"}, {359.9994, "359.999"}};
    for (const auto& [degrees, text] : cases)
        EXPECT_EQ(viewCentreText(degrees), QString::fromUtf8(text)) << degrees;
}

struct PhotoTime {
    const char* name;
    std::map<std::string, std::string> exif;
    QDateTime utc;
    const char* note;
};

void PrintTo(const PhotoTime& c, std::ostream* out)
{
    *out << c.name;
}

class PrefilledFromPhoto : public ViewCentreMenu, public testing::WithParamInterface<PhotoTime> {};

TEST_P(PrefilledFromPhoto, withTheCaptureTimeInUtc)
{
    const PhotoTime& c = GetParam();
    writeJpeg(folder.filePath("taken.jpg"), c.exif);
    window->type("File_Name", "taken.jpg");
    QDateTime shown;
    QString note;
    ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) {
        shown = part<QDateTimeEdit>(d, "captureTime")->dateTime();
        note = part<QLabel>(d, "timeSourceNote")->text();
    }, false));
    EXPECT_EQ(shown, c.utc) << c.name << ": " << shown.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(shown.timeSpec(), Qt::UTC) << c.name;
    EXPECT_EQ(note, QString::fromUtf8(c.note)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Exif, PrefilledFromPhoto,
    testing::Values(
        PhotoTime{"withOffset",
                  {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}, {"Exif.Photo.OffsetTimeOriginal", "+09:00"}},
                  QDateTime(QDate(2021, 3, 3), QTime(20, 6, 7), Qt::UTC),
                  "写真の EXIF から読み込んだ時刻です。"},
        PhotoTime{"imageDateTimeWithoutOffset",
                  {{"Exif.Image.DateTime", "2021:03:04 05:06:07"}},
                  QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)).toUTC(),
                  "写真の EXIF から読み込んだ時刻です。EXIF に時差がないため、この計算機の時差で UTC に直しました。"},
        PhotoTime{"eastmostOffset",
                  {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}, {"Exif.Photo.OffsetTimeOriginal", "+14:00"}},
                  QDateTime(QDate(2021, 3, 3), QTime(15, 6, 7), Qt::UTC),
                  "写真の EXIF から読み込んだ時刻です。"},
        // Offsets no clock keeps are taken as absent, not as a shift of days.
        PhotoTime{"offsetBeyondEveryTimeZone",
                  {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}, {"Exif.Photo.OffsetTimeOriginal", "+18:00"}},
                  QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)).toUTC(),
                  "写真の EXIF から読み込んだ時刻です。EXIF に時差がないため、この計算機の時差で UTC に直しました。"},
        PhotoTime{"offsetOfNinetyNineHours",
                  {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}, {"Exif.Photo.OffsetTimeOriginal", "+99:99"}},
                  QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)).toUTC(),
                  "写真の EXIF から読み込んだ時刻です。EXIF に時差がないため、この計算機の時差で UTC に直しました。"}));

TEST_F(ViewCentreMenu, photoWithoutExifPrefillsTheCurrentTime)
{
    window->type("File_Name", "moon.bmp");
    QDateTime shown;
    QString note;
    ASSERT_TRUE(chooseEntry("Text18", [&](ViewCentreDialog& d) {
        shown = part<QDateTimeEdit>(d, "captureTime")->dateTime();
        note = part<QLabel>(d, "timeSourceNote")->text();
    }, false));
    EXPECT_LT(std::abs(shown.secsTo(QDateTime::currentDateTimeUtc())), 600);
    EXPECT_TRUE(note.contains("今の時刻")) << note.toStdString();
}

// The time is the loaded photograph's, whatever the file-name box says by then;
// a named pipe in the box is never opened (opening it to read would block).
TEST_F(ViewCentreMenu, takesTheTimeOfTheLoadedPhotoAndNeverOpensAPipe)
{
    writeJpeg(folder.filePath("taken.jpg"),
              {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}, {"Exif.Photo.OffsetTimeOriginal", "+09:00"}});
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo.jpg")).constData(), 0600), 0);
    window->type("File_Name", "taken.jpg");
    window->click("Command1");
    ASSERT_EQ(window->step(), 1);
    for (const char* typed : {"moon.bmp", "fifo.jpg"}) {
        window->type("File_Name", typed);
        QDateTime shown;
        ASSERT_TRUE(chooseEntry("Text17", [&](ViewCentreDialog& d) {
            shown = part<QDateTimeEdit>(d, "captureTime")->dateTime();
        }, false)) << typed;
        EXPECT_EQ(shown, QDateTime(QDate(2021, 3, 3), QTime(20, 6, 7), Qt::UTC)) << typed;
    }
}

// 02:30 on the day Berlin's clocks go from 02:00 to 03:00 is no local time;
// a camera that shows it was still on winter time, UTC+1.
TEST(CaptureTime, inTheHourDaylightSavingSkipsIsTakenWithTheOffsetBeforeIt)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QTemporaryDir folder;
    writeJpeg(folder.filePath("gap.jpg"), {{"Exif.Photo.DateTimeOriginal", "2026:03:29 02:30:00"}});
    writeJpeg(folder.filePath("summer.jpg"), {{"Exif.Photo.DateTimeOriginal", "2026:03:29 03:30:00"}});
    const std::optional<QDateTime> gap = captureTime(folder.filePath("gap.jpg"));
    const std::optional<QDateTime> summer = captureTime(folder.filePath("summer.jpg"));
    const QDateTime gapUtc = gap ? gap->toUTC() : QDateTime();
    const QDateTime summerUtc = summer ? summer->toUTC() : QDateTime();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_TRUE(gap.has_value());
    ASSERT_TRUE(summer.has_value());
    EXPECT_EQ(gapUtc, QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC));
    EXPECT_EQ(summerUtc, QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC));
}

TEST(CaptureTime, ofANamedPipeIsEmptyAndNeverWaits)
{
    QTemporaryDir folder;
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo.jpg")).constData(), 0600), 0);
    EXPECT_FALSE(captureTime(folder.filePath("fifo.jpg")).has_value());
}

class NoCaptureTime : public testing::TestWithParam<const char*> {};

TEST_P(NoCaptureTime, isEmpty)
{
    QTemporaryDir folder;
    QFile text(folder.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("2021:03:04 05:06:07\n");
    text.close();
    ASSERT_TRUE(fixturePhoto(32, 32).save(folder.filePath("plain.png")));
    EXPECT_FALSE(captureTime(folder.filePath(QString::fromUtf8(GetParam()))).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Files, NoCaptureTime, testing::Values("missing.jpg", "notes.txt", "plain.png"));

}  // namespace
}  // namespace moon
