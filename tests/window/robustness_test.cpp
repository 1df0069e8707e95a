// A hostile user's inputs, one row each: nothing crashes, nothing is lost or
// half-written, and the window stays usable afterwards.
#include "fits_cards.h"
#include "window_fixture.h"

#include <QFile>
#include <QPushButton>

#include <sys/resource.h>

#include <functional>

namespace moon {
namespace {

using namespace testing_support;
using fits_cards::fitsHeader;

// The file is closed when the function returns, so its bytes are written out before the window
// opens it. Empty bytes leave a file of length zero.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Limits the address space for as long as it lives, so that a huge allocation fails.
class AddressSpaceLimit {
public:
    // Measures what the process uses now and allows extraBytes on top, so the limit does not
    // depend on how large the test program has grown.
    explicit AddressSpaceLimit(rlim_t extraBytes)
    {
        getrlimit(RLIMIT_AS, &saved_);
        QFile status("/proc/self/statm");
        status.open(QIODevice::ReadOnly);
        // The first number in statm is the size of the address space in pages, counted here as
        // 4096 bytes each.
        const rlim_t used = status.readAll().split(' ').value(0).toULongLong() * 4096;
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limited.rlim_cur = used + extraBytes;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

private:
    rlimit saved_{};
};

// One hostile input. act does the harm through the window and may add checks of its own; step and
// messages are what must hold right after it, before the test goes on to the ordinary workflow.
struct HostileCase {
    const char* name;
    std::function<void(QTemporaryDir&, TestWindow&)> act;
    int step;       // the step afterwards
    int messages;   // messages shown
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class Robustness : public WindowTest, public testing::WithParamInterface<HostileCase> {};

// Loads `name` and clicks two points of it: step 3 when both fit.
void loadAndClick(TestWindow& w, const QString& name, QPointF first = click1, QPointF second = click2)
{
    w.type("File_Name", name);
    w.click("Command1");
    w.releaseOnPhoto(first);
    w.releaseOnPhoto(second);
}

TEST_P(Robustness, survivesAndStaysUsable)
{
    const HostileCase& c = GetParam();
    c.act(folder, *window);
    EXPECT_EQ(window->step(), c.step) << c.name;
    EXPECT_EQ(window->messages.size(), c.messages) << c.name << ": " << window->messages.join(" / ").toStdString();

    // Usable afterwards: the whole workflow on the fixture photo.
    window->messages.clear();
    // Replaces a map size the row may have left behind, such as 20000 or -4, with a small one that
    // develops quickly.
    for (const char* box : {"Text13", "Text14"})
        window->type(box, "100");
    // Gives each box a valid number in place of garbage, three times the length of its name: 15
    // for Text5 and 18 for Text10.
    for (const char* box : {"Text5", "Text6", "Text9", "Text10", "Text15", "Text16", "Text17", "Text18"})
        window->type(box, QString::number(std::strlen(box) * 3));
    // Rows may leave another prefix, such as "/proc/", which would send the map elsewhere.
    window->type("Text11", "O");
    reachStep(4);
    window->click("Command3");
    EXPECT_EQ(window->step(), 0) << c.name;
    EXPECT_TRUE(QFile::exists(folder.filePath("Omoon.bmp"))) << c.name;
}

// A row ending in 0, 1 is a load that was refused with one message and left the window at its
// start. The messages are counted exactly, so an input that is reported twice fails as well as one
// that is not reported.
const HostileCase hostileCases[] = {
    {"zero-byte bmp",
     [](QTemporaryDir& d, TestWindow& w) {
         writeFile(d.filePath("empty.bmp"), {});
         w.type("File_Name", "empty.bmp");
         w.click("Command1");
     }, 0, 1},
    {"truncated bmp",
     [](QTemporaryDir& d, TestWindow& w) {
         QFile photo(d.filePath("moon.bmp"));
         photo.open(QIODevice::ReadOnly);
         // The two usual BMP headers take 14 + 40 = 54 bytes, so 40 bytes end inside them, before
         // any pixel.
         writeFile(d.filePath("cut.bmp"), photo.read(40));
         w.type("File_Name", "cut.bmp");
         w.click("Command1");
     }, 0, 1},
    {"bmp cut short in its pixels is refused, not shown half black",
     [](QTemporaryDir& d, TestWindow& w) {
         QFile photo(d.filePath("moon.bmp"));
         photo.open(QIODevice::ReadOnly);
         // Here the headers are whole and only pixels are missing, so the size can be read and the
         // lack must be noticed later. The message has to say that the file is cut off.
         writeFile(d.filePath("half.bmp"), photo.read(photo.size() / 2));
         w.type("File_Name", "half.bmp");
         w.click("Command1");
         EXPECT_TRUE(w.messages.value(0).contains("途中で切れています")) << w.messages.value(0).toStdString();
     }, 0, 1},
    {"text named .bmp",
     [](QTemporaryDir& d, TestWindow& w) {
         // Starts with the BMP signature "BM", so looking at the first two bytes is not enough to
         // refuse it.
         writeFile(d.filePath("notes.bmp"), "BM but not a picture at all\n");
         w.type("File_Name", "notes.bmp");
         w.click("Command1");
     }, 0, 1},
    {"FITS cut short in its pixels",
     [](QTemporaryDir& d, TestWindow& w) {
         // The header promises 100 x 100 = 10000 bytes of pixels, but 3000 follow.
         writeFile(d.filePath("cut.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "2"},
                                                       {"NAXIS1", "100"}, {"NAXIS2", "100"}})
                                               + QByteArray(3000, '\x40'));
         w.type("File_Name", "cut.fits");
         w.click("Command1");
     }, 0, 1},
    {"FITS header of 40000 x 40000 pixels and no data",
     [](QTemporaryDir& d, TestWindow& w) {
         // The header promises 3.2 billion bytes, more than a signed 32-bit number holds, and none
         // follow.
         writeFile(d.filePath("huge.fit"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"},
                                                       {"NAXIS1", "40000"}, {"NAXIS2", "40000"}}));
         w.type("File_Name", "huge.fit");
         w.click("Command1");
     }, 0, 1},
    {"a directory's name",
     [](QTemporaryDir& d, TestWindow& w) {
         QDir(d.path()).mkdir("photos.bmp");
         w.type("File_Name", "photos.bmp");
         w.click("Command1");
     }, 0, 1},
    {"1 x 1 photo clicked twice on its pixel",
     [](QTemporaryDir& d, TestWindow& w) {
         fixturePhoto(1, 1).save(d.filePath("dot.bmp"));
         // Both points fall on the same pixel. The develop click then leaves the window at step 3
         // without a message.
         loadAndClick(w, "dot.bmp", {0, 0}, {0, 0});
         w.click("Command4");
     }, 3, 0},
    {"30000 x 10 photo developed",
     [](QTemporaryDir& d, TestWindow& w) {
         // 30000 columns still fit into signed 16 bits, whose limit is 32767, so this photograph
         // must develop.
         fixturePhoto(30000, 10).save(d.filePath("strip.bmp"));
         loadAndClick(w, "strip.bmp", {100, 2}, {400, 8});
         w.click("Command4");
     }, 4, 0},
    {"photo too tall for 16 bits",
     [](QTemporaryDir& d, TestWindow& w) {
         fixturePhoto(2, 40000).save(d.filePath("tall.bmp"));
         w.type("File_Name", "tall.bmp");
         w.click("Command1");
     }, 0, 1},
    {"blanks and Japanese in file and folder names",
     [](QTemporaryDir& d, TestWindow& w) {
         const QString folder = d.filePath("月 の 写真");
         QDir().mkpath(folder);
         QDir().mkpath(folder + "/地図 帳");
         fixturePhoto(300, 200).save(folder + "/満月 01.bmp");
         loadAndClick(w, folder + "/満月 01.bmp", {20, 30}, {200, 150});
         w.click("Command4");
         // The prefix ends in a blank, which must survive: "展開 " and "満月 01.bmp" make the file
         // name "展開 満月 01.bmp".
         w.type("Text11", "地図 帳/展開 ");
         w.click("Command3");
         EXPECT_FALSE(QImage(folder + "/地図 帳/展開 満月 01.bmp").isNull());
     }, 0, 0},
    {"save into a folder nobody may write",
     [](QTemporaryDir&, TestWindow& w) {
         loadAndClick(w, "moon.bmp");
         w.click("Command4");
         w.type("Text11", "/proc/");
         // The failed save keeps the map, hence step 4 and one message.
         w.click("Command3");
     }, 4, 1},
    {"20000 x 20000 map beyond the memory at hand",
     [](QTemporaryDir&, TestWindow& w) {
         loadAndClick(w, "moon.bmp");
         w.type("Text13", "20000");
         w.type("Text14", "20000");
         // Set after the load and the typing, so that the develop is what runs short: a 32-bit
         // picture of this size takes 1.6 billion bytes, against 512 MiB allowed. The limit ends
         // with the lambda, before the usual workflow runs.
         const AddressSpaceLimit limit(512u << 20);
         w.click("Command4");
     }, 3, 1},
    {"-4 x -4 map",
     [](QTemporaryDir&, TestWindow& w) {
         loadAndClick(w, "moon.bmp");
         w.type("Text13", "-4");
         w.type("Text14", "-4");
         w.click("Command4");
     }, 3, 1},
    {"huge numbers and garbage in every box",
     [](QTemporaryDir&, TestWindow& w) {
         loadAndClick(w, "moon.bmp");
         w.type("Text13", "100");
         w.type("Text14", "100");
         const char* boxes[] = {"Text5", "Text6", "Text9", "Text10", "Text13", "Text14",
                                "Text15", "Text16", "Text17", "Text18", "Text3", "Text4"};
         for (const char* garbage : {"1e308", "-1e999", "abc", " . ", "1e-320", "99999999999"}) {
             for (const char* box : boxes) {
                 // The old value is put back after each try, so one box at a time is bad. Of the 6
                 // x 12 = 72 tries, exactly 12 must give a message.
                 const QString kept = w.boxText(box);
                 w.type(box, garbage);
                 w.click("Command4");
                 EXPECT_TRUE(w.step() == 3 || w.step() == 4) << box << " = " << garbage;
                 // Undo goes back to step 3, where the next try can develop again.
                 if (w.step() == 4)
                     w.click("Command5");
                 w.type(box, kept);
             }
         }
     }, 3, 12},
    {"clicks far outside the photograph",
     [](QTemporaryDir&, TestWindow& w) {
         w.type("File_Name", "moon.bmp");
         w.click("Command1");
         // Emitted straight from the picture, which allows positions outside it. This release is
         // ignored and does not count as a point, so the two after it, whose numbers fit into 16
         // bits, are the ones that lead to step 3.
         emit w.picture(1)->mouseReleased(1e9f, -1e9f);  // beyond 16 bits: ignored
         emit w.picture(1)->mouseReleased(-3000.0f, 5000.0f);
         emit w.picture(1)->mouseReleased(30000.0f, -20000.0f);
         w.click("Command4");  // the disc centre would lie far beyond 16 bits
     }, 3, 1},
    {"quick repeated clicks on every button at every step",
     [](QTemporaryDir&, TestWindow& w) {
         w.type("File_Name", "moon.bmp");
         for (int round = 0; round < 5; ++round) {
             for (const char* button : {"Command1", "Command4", "Command3", "Command5", "Command1"})
                 for (int i = 0; i < 3; ++i)
                     w.click(button);
             w.releaseOnPhoto(click1);
             // The same point twice: the window reaches step 3, but the develop clicks below do
             // not get to step 4, so there is nothing to save. The single Command5 then takes back
             // one point, which gives the final step 2.
             w.releaseOnPhoto(click1);
             for (const char* button : {"Command4", "Command4", "Command3", "Command3", "Command5"})
                 w.click(button);
         }
     }, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(HostileInputs, Robustness, testing::ValuesIn(hostileCases));

}  // namespace
}  // namespace moon
