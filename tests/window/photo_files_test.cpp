/*
 * Drives the window through loading, developing and saving photographs, and checks the files left
 * on disk as well as what the window shows. A typical run types a name into File_Name, loads it
 * with Command1 (step 1), releases the mouse on two points (step 3), develops with Command4 (step
 * 4) and saves with Command3 (step 0). The work happens in a temporary folder that is also the
 * current directory, so bare names resolve there. Messages and questions pile up in lists on the
 * window, and tests that reuse a window clear them between rounds. Some maps are also compared
 * with the batch command's.
 */
#include "window_fixture.h"

#include "file_list.h"
#include "directory_list.h"

#include "fits_cards.h"
#include "gdal_transform.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <set>
#include <utility>

#include <unistd.h>

namespace moon {
namespace {

using namespace testing_support;

using PhotoFiles = WindowTest;

// A file that cannot be opened gives an empty array, just as an empty file does. Two missing files
// would therefore compare equal, which is why several tests first assert that the bytes they keep
// are not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bit count of a BMP is a two-byte little-endian field at offset 28, so the header must have
// at least 30 bytes; a shorter or missing file gives -1. The low byte alone is enough for depths
// up to 32.
int bitsPerPixel(const QString& bmp)
{
    const QByteArray header = contents(bmp);
    return header.size() > 29 ? static_cast<unsigned char>(header[28]) : -1;
}

TEST_F(PhotoFiles, savesThePrefixedNameAsATwentyFourBitBitmap)
{
    ASSERT_TRUE(fixturePhoto(300, 200).save(folder.filePath("photo.jpg")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("maps"));
    struct Case {
        const char* prefix;
        const char* name;
        const char* saved;
    };
    // The prefix is put in front of the name as plain text, so "maps/" moves the map into a
    // subfolder while "map-" only renames it. The JPEG's map becomes a .bmp. The three rounds
    // share one window, each starting again from step 1 after the save before it.
    for (const Case c : {Case{"O", "moon.bmp", "Omoon.bmp"}, Case{"map-", "photo.jpg", "map-photo.bmp"},
                         Case{"maps/", "moon.bmp", "maps/moon.bmp"}}) {
        reachStep(1);
        window->type("File_Name", c.name);
        window->click("Command1");
        window->releaseOnPhoto({20, 20});
        window->releaseOnPhoto({120, 90});
        window->type("Text11", c.prefix);
        window->click("Command4");
        ASSERT_EQ(window->step(), 4) << c.saved;
        // Taken before the save, because saving goes back to step 0 and hides this picture.
        const QImage map = window->picture(3)->image();
        window->click("Command3");
        EXPECT_EQ(window->step(), 0) << c.saved;
        EXPECT_EQ(window->boxText("Text12"), "0");
        EXPECT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
        const QString saved = folder.filePath(c.saved);
        EXPECT_EQ(bitsPerPixel(saved), 24) << c.saved;
        // QImage equality also compares the pixel format, so the file's picture is converted to
        // the format of the window's map first.
        EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_RGB32), map) << c.saved;
        EXPECT_TRUE(window->picture(1)->isVisible());
        EXPECT_FALSE(window->picture(3)->isVisible());
    }
    // The re-read file list shows the maps saved beside the photographs, not those in maps/.
    auto* files = window->control<FileList>("File_List");
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->entryText(i);
    // The order is by character code: the capital O of Omoon.bmp sorts before the small m of
    // map-photo.bmp.
    EXPECT_EQ(listed, QStringList({"Omoon.bmp", "map-photo.bmp", "moon.bmp", "photo.jpg"}));
}

// One row of the naming table: which photograph is loaded and how its name is typed, the prefix,
// and the file that must come out. Paths use forward slashes, and the test looks for one in the
// saved name to tell whether the map lies in a subfolder.
struct MapNameCase {
    const char* name;
    const char* photo;  // where the photograph lies, relative to the current folder
    bool typedWithFullPath;  // File_Name holds its absolute path, else the relative one
    const char* prefix;
    const char* saved;  // where the map must be, relative to the current folder
    const char* format;  // what the map's content is, as Qt's readers name it
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name when a
// case fails, instead of a dump of the struct's bytes.
void PrintTo(const MapNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class MapName : public WindowTest, public testing::WithParamInterface<MapNameCase> {};

// Writes a 300 x 200 photograph in the format its name ends with (PNG without an extension).
void writePhoto(const QString& path)
{
    // Lower case, so that a name such as 2140.TIFF is treated like its small-letter form. A name
    // without a dot has an empty suffix; Qt could not derive a format from that, so PNG is named
    // explicitly in the save below.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != "fits") {
        ASSERT_TRUE(fixturePhoto(300, 200).save(path, suffix.isEmpty() ? "png" : nullptr)) << path.toStdString();
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray header = fits_cards::fitsHeader(
        {{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "2"}, {"NAXIS1", "300"}, {"NAXIS2", "200"}});
    // One byte per pixel, matching BITPIX 8. The levels run from 0 to 250 and stop short of 255,
    // so a stretch to the full range changes them and the shown picture can be told from the
    // photograph's own levels.
    QByteArray pixels(300 * 200, '\0');
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i % 251);
    // FITS data fills whole blocks of 2880 bytes. The 60000 pixel bytes round up to 21 blocks,
    // 60480 bytes, so 480 zero bytes are added.
    file.write(header + pixels.leftJustified((pixels.size() + 2879) / 2880 * 2880, '\0'));
}

TEST_P(MapName, isThePrefixedFileNameBesideThePhotoInAFormatItsNameSays)
{
    const MapNameCase c = GetParam();
    // Creates both night and night/maps; the row with the prefix "maps/" needs the inner folder to
    // exist before it saves.
    ASSERT_TRUE(QDir(folder.path()).mkpath("night/maps"));
    writePhoto(folder.filePath(c.photo));
    // Listed after the photograph is written and before the window acts, so that a later
    // difference can only come from the run itself.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);

    window->type("File_Name", c.typedWithFullPath ? folder.filePath(c.photo) : QString(c.photo));
    window->click("Command1");
    window->releaseOnPhoto({20, 20});
    window->releaseOnPhoto({120, 90});
    window->type("Text11", c.prefix);
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    const QImage map = window->picture(3)->image();
    window->click("Command3");
    EXPECT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();
    // The map's name is new in each row, so there is nothing to replace and no reason to ask.
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_EQ(window->step(), 0);

    QImageReader reader(folder.filePath(c.saved));
    // Without this the reader would go by the file's extension first, and a map with the wrong
    // content under a right name could pass.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    if (QFileInfo(c.photo).suffix() == "fits") {
        // The window shows a FITS photograph stretched; its map keeps the
        // photograph's own levels, as moon-develop's does.
        ASSERT_NO_FATAL_FAILURE(
            developInBatch(folder, folder.filePath(c.photo), "batch.bmp", {"--click1", "20,20", "--click2", "120,90"}));
        // The batch run gets the same two points that were released on the photograph, so the two
        // maps must agree pixel for pixel.
        EXPECT_EQ(saved, QImage(folder.filePath("batch.bmp")).convertToFormat(QImage::Format_RGB32));
        // Guards the comparison above: if the window's stretched picture equalled the saved one,
        // the test could not tell which levels were written.
        EXPECT_NE(saved, map);
        // Removed before the folder is listed below, where it would count as an unexpected file.
        QFile::remove(folder.filePath("batch.bmp"));
    } else {
        EXPECT_EQ(saved, map);
    }
    if (QByteArray(c.format) == "bmp") {
        EXPECT_EQ(bitsPerPixel(folder.filePath(c.saved)), 24);
    }
    // Nothing else is written into the current folder.
    QStringList expected = before;
    // The listing covers the current folder alone, not its subfolders. So night/O2140.png adds
    // nothing to it, while O2140.bmp from the bare JPEG name adds one entry.
    if (!QString(c.saved).contains('/'))
        expected << c.saved;
    QStringList written = QDir(folder.path()).entryList(QDir::Files);
    written.sort();
    expected.sort();
    // Joined into one string, so that a failure prints both lists readably.
    EXPECT_EQ(written.join(' ').toStdString(), expected.join(' ').toStdString());
}

// The prefix goes between the photograph's folder and its file name: night/moon.bmp with "maps/"
// gives night/maps/moon.bmp. PNG, TIFF and BMP names keep their extension, including its case;
// JPEG, FITS and names without an extension end in .bmp. A new row needs a photograph name that
// writePhoto can write.
INSTANTIATE_TEST_SUITE_P(
    Photos, MapName,
    testing::Values(
        MapNameCase{"FullPathPng", "night/2140.png", true, "O", "night/O2140.png", "png"},
        MapNameCase{"RelativePathTiff", "night/2140.tif", false, "O", "night/O2140.tif", "tiff"},
        MapNameCase{"UpperCaseExtensionKeepsNameAndFormat", "night/2140.TIFF", true, "O", "night/O2140.TIFF",
                    "tiff"},
        MapNameCase{"FitsGivesABmpNamedSo", "night/2140.fits", true, "O", "night/O2140.bmp", "bmp"},
        MapNameCase{"BareJpegNameGivesABmpNamedSo", "2140.jpg", false, "O", "O2140.bmp", "bmp"},
        MapNameCase{"NoExtensionGetsBmp", "night/2140", false, "map-", "night/map-2140.bmp", "bmp"},
        MapNameCase{"BmpKeepsItsName", "night/moon.bmp", true, "O", "night/Omoon.bmp", "bmp"},
        MapNameCase{"PrefixFolderWithinThePhotosFolder", "night/moon.bmp", false, "maps/", "night/maps/moon.bmp",
                    "bmp"}));

// A PNG keeps its extension, so with an empty prefix the map's name is the photograph's own full
// path. The one question is not answered with yes here, so the file keeps its bytes and the map
// stays at step 4.
TEST_F(PhotoFiles, asksBeforeReplacingThePhotographNamedWithItsPath)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("night"));
    const QString photo = folder.filePath("night/2140.png");
    ASSERT_TRUE(fixturePhoto(300, 200).save(photo));
    const QByteArray bytes = contents(photo);
    window->type("File_Name", photo);
    window->click("Command1");
    window->releaseOnPhoto({20, 20});
    window->releaseOnPhoto({120, 90});
    window->click("Command4");
    window->type("Text11", "");
    window->click("Command3");
    EXPECT_EQ(window->questions.size(), 1);
    EXPECT_EQ(contents(photo), bytes);
    EXPECT_EQ(window->step(), 4);
}

TEST_F(PhotoFiles, savingTwiceKeepsTheFirstFile)
{
    reachStep(4);
    window->click("Command3");
    const QByteArray first = contents(folder.filePath("Omoon.bmp"));
    ASSERT_FALSE(first.isEmpty());
    // The first save went back to step 0, so no map is waiting. The prefix is typed again to make
    // sure the second click would aim at the same file.
    window->type("Text11", "O");
    window->click("Command3");
    EXPECT_EQ(contents(folder.filePath("Omoon.bmp")), first);
    EXPECT_EQ(window->step(), 0);
}

TEST_F(PhotoFiles, asksBeforeReplacingTheLoadedPhotograph)
{
    // Read before the load, as the reference for the refused save.
    const QByteArray photo = contents(folder.filePath("moon.bmp"));
    reachStep(4);
    window->type("Text11", "");
    window->answer = false;
    window->click("Command3");
    EXPECT_EQ(window->questions.size(), 1);
    EXPECT_EQ(contents(folder.filePath("moon.bmp")), photo);
    // A refused question leaves the step at 4, so the same map can be offered again with the other
    // answer below.
    EXPECT_EQ(window->step(), 4);

    window->answer = true;
    window->click("Command3");
    EXPECT_EQ(window->step(), 0);
    // The size tells the two pictures apart: the map is 901 rows high, while the photograph had
    // 1000, as the flipHeight of 999 in another test shows.
    EXPECT_EQ(QImage(folder.filePath("moon.bmp")).size(), QSize(701, 901));
}

// A second photograph, of other pixels, for the cases that load two.
QImage otherPhoto()
{
    // Mirrored left to right, which keeps the size, so click1 and click2 fit this photograph too.
    return fixturePhoto().mirrored(true, false);
}

// Once a photograph is loaded, the file-name box only says what to load next:
// the map is named after the loaded photo, and undo shows the photo the
// develop uses, whatever the box holds by then.
TEST_F(PhotoFiles, savesAndUndoesByTheLoadedPhotoWhateverTheFileNameBoxSays)
{
    ASSERT_TRUE(otherPhoto().save(folder.filePath("other.bmp")));
    reachStep(4);
    window->click("Command3");
    // Kept to show at the end that the second map did not go into the first one's file.
    const QByteArray firstMap = contents(folder.filePath("Omoon.bmp"));
    ASSERT_FALSE(firstMap.isEmpty());

    window->type("File_Name", "other.bmp");
    window->click("Command1");
    // One point only, so the undo below takes back this click and returns to step 1, where the
    // photograph is shown again.
    window->releaseOnPhoto(click1);
    window->type("File_Name", "moon.bmp");  // as a click in the file list puts it there
    window->click("Command5");
    EXPECT_EQ(window->step(), 1);
    // If undo reloaded by the name in the box, moon.bmp would appear here instead.
    EXPECT_EQ(window->picture(1)->image().convertToFormat(QImage::Format_RGB32), otherPhoto());
    window->releaseOnPhoto(click1);
    window->releaseOnPhoto(click2);
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    const QImage map = window->picture(3)->image();
    window->click("Command3");
    EXPECT_EQ(window->step(), 0);
    EXPECT_TRUE(window->questions.isEmpty()) << window->questions.join(' ').toStdString();
    // The window wrote Omoon.bmp in this session and so may replace it without asking. A map saved
    // under the wrong name would therefore raise no question, and only the file's bytes would show
    // it.
    EXPECT_EQ(contents(folder.filePath("Omoon.bmp")), firstMap);
    EXPECT_EQ(QImage(folder.filePath("Oother.bmp")).convertToFormat(QImage::Format_RGB32), map);
}

// One situation the save can meet. prepare is a plain function pointer, so the lambdas in the
// table cannot capture and get the map's path as their argument. question is compared as a part of
// the text, which leaves the rest of the wording free to change.
struct ReplaceCase {
    const char* what;
    const char* prefix;
    void (*prepare)(const QString& map);  // the map's name, before the save
    const char* question;                 // a part of the one question, "" for none
};
void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.what; }

class ReplaceExisting : public WindowTest, public testing::WithParamInterface<ReplaceCase> {};

// A file the window did not write is replaced only when the user says yes;
// one it wrote in this session is replaced without a question.
TEST_P(ReplaceExisting, asksFirstAndKeepsTheFileOnNo)
{
    const ReplaceCase& c = GetParam();
    // With an empty prefix this is the path of moon.bmp, the loaded photograph itself.
    const QString map = folder.filePath(QString::fromUtf8(c.prefix) + "moon.bmp");
    c.prepare(map);
    // Empty when no file is there; that row expects no question and never compares it.
    const QByteArray before = contents(map);
    reachStep(4);
    window->type("Text11", c.prefix);
    window->answer = false;
    window->click("Command3");
    // Fatal on a mismatch, because the block below reads questions[0], which must exist.
    ASSERT_EQ(window->questions.size(), c.question[0] ? 1 : 0);
    if (c.question[0]) {
        EXPECT_TRUE(window->questions[0].contains(QString::fromUtf8(c.question))) << window->questions[0].toStdString();
        EXPECT_EQ(window->step(), 4);
        EXPECT_EQ(contents(map), before);
        // The refused save left the map at step 4, so a second click is enough to try again with
        // yes. This replaces the write-protected file as well.
        window->answer = true;
        window->click("Command3");
    }
    // Reached on two ways: by the first click where nothing had to be asked, or by the second
    // click after the yes.
    EXPECT_EQ(window->step(), 0);
    EXPECT_EQ(QImage(map).size(), QSize(701, 901));

    // Emptied so that a question from this second run is not mixed up with the one before. The
    // file is now the window's own from this session, and saving over it must go through without
    // asking.
    window->questions.clear();
    reachStep(4);
    window->click("Command3");
    EXPECT_EQ(window->step(), 0);
    EXPECT_TRUE(window->questions.isEmpty()) << window->questions.join(' ').toStdString();
}

// Each row that asks names the reason in its question: the target is the loaded photograph, a file
// already exists there, or it is write-protected. The last case also has an existing file, but its
// question must speak of the protection.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplaceExisting,
    testing::Values(
        ReplaceCase{"noFileThere", "O", [](const QString&) {}, ""},
        ReplaceCase{"theLoadedPhotograph", "", [](const QString&) {}, "読み込んだ写真"},
        ReplaceCase{"aFileOfAnotherSession", "O",
                    [](const QString& map) { ASSERT_TRUE(otherPhoto().save(map)); }, "既にあります"},
        ReplaceCase{"aWriteProtectedFile", "O",
                    [](const QString& map) {
                        // The file is written first and loses its write permission afterwards; in
                        // the other order the save would have nothing to write to. Its pixels
                        // differ from the map's, so an overwrite would show.
                        ASSERT_TRUE(otherPhoto().save(map));
                        ASSERT_TRUE(QFile::setPermissions(map, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
                    },
                    "書き込み禁止"}));

// The case: a FITS photograph and an empty prefix name another photo.
TEST_F(PhotoFiles, emptyPrefixAsksBeforeReplacingAnotherPhotograph)
{
    // A FITS photograph's map is a .bmp, so with an empty prefix night1.fits leads to night1.bmp,
    // which is a different photograph and not the loaded one.
    writePhoto(folder.filePath("night1.fits"));
    ASSERT_TRUE(fixturePhoto(300, 200).save(folder.filePath("night1.bmp")));
    const QByteArray other = contents(folder.filePath("night1.bmp"));
    window->type("File_Name", "night1.fits");
    window->click("Command1");
    window->releaseOnPhoto({20, 20});
    window->releaseOnPhoto({120, 90});
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    window->type("Text11", "");
    window->click("Command3");
    EXPECT_EQ(window->questions.size(), 1);
    EXPECT_EQ(contents(folder.filePath("night1.bmp")), other);
    EXPECT_EQ(window->step(), 4);
}

TEST_F(PhotoFiles, nothingIsSavedThroughALinkThatLeadsNowhere)
{
    // The link's target is relative and counts from the link's own folder. No night folder is made
    // here, so the link exists but leads to nothing, and a plain existence check, which follows
    // links, would report no file.
    ASSERT_EQ(symlink("night/map.bmp", QFile::encodeName(folder.filePath("Omoon.bmp")).constData()), 0);
    reachStep(4);
    window->click("Command3");
    EXPECT_EQ(window->step(), 4);
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_TRUE(window->messages[0].contains("night/map.bmp")) << window->messages[0].toStdString();
    // symLinkTarget gives an absolute path, hence the full name here. The check shows that the
    // link is still a link and was not replaced by a map.
    EXPECT_EQ(QFileInfo(folder.filePath("Omoon.bmp")).symLinkTarget(), folder.filePath("night/map.bmp"));
}

TEST_F(PhotoFiles, failedSaveKeepsTheMapReadyToSaveAgain)
{
    reachStep(4);
    // Both prefixes lead into a folder that does not exist: missing-folder/moon.bmp and
    // O/absmoon.bmp.
    for (const char* prefix : {"missing-folder/", "O/abs"}) {
        // Cleared in each round, so that the count of 1 stands for this attempt alone.
        window->messages.clear();
        window->type("Text11", prefix);
        window->click("Command3");
        EXPECT_EQ(window->step(), 4) << prefix;
        EXPECT_EQ(window->messages.size(), 1) << prefix;
        EXPECT_TRUE(window->picture(3)->isVisible());
    }
    window->type("Text11", "O");
    window->click("Command3");
    EXPECT_EQ(window->step(), 0);
    EXPECT_TRUE(QFile::exists(folder.filePath("Omoon.bmp")));
}

TEST_F(PhotoFiles, failedLoadChangesNothing)
{
    QFile text(folder.filePath("notes.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // One of the five failures: the picture itself is valid, but 32769 rows exceed 32767, the
    // largest signed 16-bit number.
    ASSERT_TRUE(fixturePhoto(4, 32769).save(folder.filePath("tall.bmp")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));

    // Step 4 has the most to lose: a developed map not yet saved, with the photograph hidden
    // behind it.
    reachStep(4);
    const QImage map = window->picture(3)->image();
    const QImage photo = window->picture(1)->image();
    for (const char* name : {"", "missing.bmp", "notes.bmp", "tall.bmp", "folder"}) {
        window->messages.clear();
        window->type("File_Name", name);
        window->click("Command1");
        EXPECT_EQ(window->step(), 4) << name;
        EXPECT_EQ(window->messages.size(), 1) << name;
        EXPECT_TRUE(window->picture(3)->isVisible()) << name;
        EXPECT_FALSE(window->picture(1)->isVisible()) << name;
        EXPECT_EQ(window->picture(3)->image(), map) << name;
        EXPECT_EQ(window->picture(1)->image(), photo) << name;
        // The last row's index of the photograph loaded before, 1000 rows minus 1. A failed load
        // that had already taken over the new height would change it.
        EXPECT_EQ(window->workbench().state().flipHeight, 999) << name;
    }
    // The unsaved map is still savable.
    window->type("File_Name", "moon.bmp");
    window->click("Command3");
    EXPECT_EQ(window->step(), 0);
}

// A 12-bit photograph in a 16-bit PNG, as planetary cameras write them, is shown
// (and developed) stretched onto the whole 8-bit range, not cut to the 16 grey
// levels its top 8 bits hold.
TEST_F(PhotoFiles, sixteenBitPhotographIsShownStretchedToItsOwnRange)
{
    QImage twelveBit(400, 300, QImage::Format_Grayscale16);
    // The formula reaches both ends of the 12-bit range: level 0 at (0, 0) and 4095 at (182, 299),
    // where 2002 + 2093 = 4095. The samples stay unshifted in the low 12 bits, so the stretch must
    // find the range from the pixels.
    for (int y = 0; y < twelveBit.height(); ++y)
        for (int x = 0; x < twelveBit.width(); ++x)
            reinterpret_cast<quint16*>(twelveBit.scanLine(y))[x] = quint16((x * 11 + y * 7) % 4096);
    ASSERT_TRUE(twelveBit.save(folder.filePath("twelve.png")));
    reachStep(0);
    window->type("File_Name", "twelve.png");
    window->click("Command1");
    ASSERT_EQ(window->step(), 1);
    const QImage shown = window->picture(1)->image();
    std::set<int> levels;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int level = (x * 11 + y * 7) % 4096;
            // Level 0 goes to 0 and 4095 to 255, rounded to the nearest: level 2048 gives 127.53
            // and so grey 128.
            const int grey = int(level * 255.0 / 4095 + 0.5);
            ASSERT_EQ(shown.pixel(x, y), qRgb(grey, grey, grey)) << x << "," << y;
            levels.insert(qGray(shown.pixel(x, y)));
        }
    }
    // Each of the 256 greys must occur; cutting to the top 8 bits would leave 16.
    EXPECT_EQ(levels.size(), 256u);
    EXPECT_EQ(window->picture(2)->image(), shown);  // the clean copy the map is drawn from
}

TEST_F(PhotoFiles, loadAtStepFourReplacesTheMapWithAFreshPhoto)
{
    ASSERT_TRUE(fixturePhoto(800, 600).save(folder.filePath("small.bmp")));
    reachStep(4);
    window->type("File_Name", "small.bmp");
    window->click("Command1");
    EXPECT_EQ(window->step(), 1);
    EXPECT_TRUE(window->picture(1)->isVisible());
    EXPECT_FALSE(window->picture(3)->isVisible());
    // The picture control is two pixels larger each way than the 800 x 600 photograph it shows.
    EXPECT_EQ(window->picture(1)->size(), QSize(802, 602));
    EXPECT_EQ(window->picture(2)->size(), QSize(802, 602));
    EXPECT_EQ(window->workbench().state().flipHeight, 599);
    EXPECT_EQ(window->boxText("Text7"), "557");  // point boxes keep their texts
    // The old map is gone after the load, so the save button has nothing to write and the step
    // stays at 1.
    window->click("Command3");
    EXPECT_EQ(window->step(), 1);
}

TEST_F(PhotoFiles, listsFollowTheDirectoryAndPickingOnlyNamesTheFile)
{
    // The blank and the Japanese character check that the path survives the lists and the change
    // of directory.
    const QString sub = folder.filePath("sub dir 月");
    ASSERT_TRUE(QDir().mkpath(sub));
    ASSERT_TRUE(fixturePhoto(50, 40).save(sub + "/b.bmp"));
    ASSERT_TRUE(fixturePhoto(50, 40).save(sub + "/a.bmp"));
    // The dot makes the copy a hidden file, which must not appear: the count below stays at 2.
    QFile::copy(sub + "/a.bmp", sub + "/.hidden.bmp");

    auto* directories = window->control<DirectoryList>("Dir1");
    auto* files = window->control<FileList>("File_List");
    // Also changes the process's current directory and refills the file list, which the next lines
    // rely on.
    ASSERT_TRUE(directories->setPath(sub));
    EXPECT_EQ(QDir::currentPath(), sub);
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->entryText(0), "a.bmp");

    // Selecting the row and emitting the signal by hand take the place of a mouse click in the
    // list.
    files->setCurrentRow(1);
    emit files->fileClicked();
    EXPECT_EQ(window->boxText("File_Name"), "b.bmp");
    EXPECT_EQ(window->step(), 0);

    // Load and save resolve against the new current directory.
    window->click("Command1");
    EXPECT_EQ(window->step(), 1);
    EXPECT_EQ(window->picture(1)->size(), QSize(52, 42));

    // A directory that cannot be read leaves the lists where they were.
    EXPECT_FALSE(directories->setPath(folder.filePath("no such folder")));
    EXPECT_EQ(QDir::currentPath(), sub);
    EXPECT_EQ(files->count(), 2);
}

TEST_F(PhotoFiles, typedNameWithADirectoryPartLoadsFromThereAndTheListsStay)
{
    const QString other = folder.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(fixturePhoto(64, 48).save(other + "/far.bmp"));
    window->type("File_Name", other + "/far.bmp");
    window->click("Command1");
    EXPECT_EQ(window->step(), 1);
    EXPECT_EQ(window->picture(1)->size(), QSize(66, 50));
    // The photograph came from another folder by its full path, yet the current directory, which
    // the lists follow, has not moved.
    EXPECT_EQ(QDir::currentPath(), folder.path());
}

TEST_F(PhotoFiles, developMatchesTheBatchCommandPixelForPixel)
{
    // The values are typed at step 3, before the develop that has to use them. The comparison
    // holds only while the batch run works with the same clicks, -15 and 401, so a change here
    // needs the same change there.
    reachStep(3);
    window->type("Text15", "-15");
    window->type("Text13", "401");
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);

    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.bmp", "batch.bmp"));
    EXPECT_EQ(QImage(folder.filePath("batch.bmp")).convertToFormat(QImage::Format_RGB32),
              window->picture(3)->image());
}

// The window's TIFF map is a GeoTIFF with the coordinate system and
// geotransform moon-develop gives the same map, of the map it developed (a
// box changed after develop changes nothing), and GDAL finds the map centre
// on its centre pixel.
TEST_F(PhotoFiles, tiffMapCarriesTheGeoreferencingOfTheBatchCommandsMap)
{
    ASSERT_TRUE(fixturePhoto().save(folder.filePath("moon.tif")));
    window->type("File_Name", "moon.tif");
    window->click("Command1");
    window->releaseOnPhoto(click1);
    window->releaseOnPhoto(click2);
    window->type("Text15", "-15");
    window->type("Text13", "401");
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    // Typed after the develop and before the save: the file must still carry the -15 its map was
    // developed with.
    window->type("Text15", "40");
    window->click("Command3");
    ASSERT_EQ(window->step(), 0);
    ASSERT_TRUE(window->messages.isEmpty()) << window->messages.join(' ').toStdString();

    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.tif", "batch.tif"));
    // Runs gdalinfo on a file of the folder and returns its coordinate system text and
    // geotransform. If the program fails or a key is missing, the results are an empty string and
    // an empty array.
    const auto georeferencing = [&](const char* name) {
        QProcess info;
        info.start("gdalinfo", {"-json", folder.filePath(name)});
        EXPECT_TRUE(info.waitForFinished(30000));
        const QJsonObject json = QJsonDocument::fromJson(info.readAllStandardOutput()).object();
        return std::pair{json["coordinateSystem"].toObject()["wkt"].toString(), json["geoTransform"].toArray()};
    };
    const auto [wkt, transform] = georeferencing("Omoon.tif");
    // This check and the next also make sure that the comparison after them is not one of two
    // empty results.
    EXPECT_TRUE(wkt.contains("Moon (2015) - Sphere / Sinusoidal")) << wkt.toStdString();
    EXPECT_EQ(transform.size(), 6);
    EXPECT_EQ(georeferencing("Omoon.tif"), georeferencing("batch.tif"));
    // The option -i turns the transform round, from longitude and latitude on the Moon to a column
    // and row of the image. Longitude comes first, the -15 typed before the develop.
    const auto centre = gdalTransform({"-i", "-t_srs", "IAU_2015:30100", folder.filePath("Omoon.tif")}, "-15 -57\n");
    ASSERT_EQ(centre.size(), 1u);
    // Column W / 2 = 200.5 and row H / 2 = 450; GDAL counts pixel edges.
    EXPECT_NEAR(centre[0].first, 201.0, 1e-6);
    EXPECT_NEAR(centre[0].second, 450.5, 1e-6);
}

}  // namespace
}  // namespace moon
