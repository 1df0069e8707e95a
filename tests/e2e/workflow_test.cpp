// The whole workflow as a user drives it: moon-unfold on a private X server,
// real pointer and key events only. The window's results are checked against
// what it shows (screenshots), the files it saves, moon-develop run on the same
// photo and clicks, and the map rendered straight from the albedo map.
#include "session_test.h"

#include "render_photo.h"
#include "test_support.h"  // albedo(), radians(), northUp (tests/tools)
#include "unfold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace moon::e2e {
namespace {

const QString photoName = QStringLiteral("moon-north-up.bmp");
const QString savedName = QStringLiteral("O") + photoName;  // Text11 + File_Name

// The default reference positions of the north-up sample, surface column and row.
const QPoint reference1{494, 856};
const QPoint reference2{557, 930};

// Client-area places of the controls (see ui/window_layout.cpp).
const QPoint fileListFirstEntry{60, 258};
const QPoint fileNameBox{96, 44};
const QPoint loadButton{140, 432};
const QPoint undoButton{36, 560};
const QPoint developButton{140, 824};
const QPoint saveButton{140, 864};
const QPoint quitButton{36, 824};
const QRect mapCentreLonBoxRect{136, 720, 41, 24};
const QPoint mapCentreLonBox = mapCentreLonBoxRect.center();
// Bare background left of the picture views, where the pointer rests between actions.
const QPoint restingPlace{188, 950};
const QPoint besideTheLeftColumn{188, 300};
// The layout, 970 x 967 pixels (see ui/window_layout.h).
constexpr int layoutHeight = 967;
// The first drawing pixel of the photo view and of the result view.
const QPoint pictureOrigin{201, 17};
const QSize mapRasterSize{701, 901};

// Pixels of the sample spread over the visible part of the photo view.
const QPoint photoProbes[] = {{100, 100}, {300, 300}, {600, 500}, {700, 800},
                              {450, 650}, {760, 940}, {250, 700}, {20, 20}};

// Wheel buttons of X.
constexpr unsigned wheelUp = 4;
constexpr unsigned wheelDown = 5;
// One notch moves the picture by three lines of 40 pixels.
constexpr int notchPixels = 120;

constexpr int reactionMs = 10000;
constexpr int developMs = 30000;

// The sinusoidal map of the default boxes, width and height as in Text13/Text14.
const SelenoPosition defaultMapCentre{test::radians(-10), test::radians(-57)};

struct BatchMap {
    QImage image;
    double scale = 0;  // the fitted scale moon-develop reports
};

class WorkflowTest : public SessionTest {
protected:
    explicit WorkflowTest(QSize screenSize = {1280, 1024}) : SessionTest(screenSize), screen(QPoint(), screenSize) {}

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(batch.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/") + photoName, folder.filePath(photoName)));
        photo = QImage(folder.filePath(photoName)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(photo.size(), QSize(1200, 1000));
    }

    void start(const QProcessEnvironment& environment = {})
    {
        x.launch(QStringLiteral(MOON_UNFOLD), {}, folder.path(), environment);
        frame = x.waitForWindow(QStringLiteral("月面展開図"), 10000).geometry;
        origin = frame.topLeft();
    }

    // Client-area positions of the layout, scrolled by layoutScroll.
    QPoint root(QPoint client) const { return origin - layoutScroll + client; }

    // Clicks a control, then moves the pointer off it.
    void clickAt(QPoint client)
    {
        x.moveAndClick(root(client).x(), root(client).y());
        rest();
    }

    void rest() { x.movePointer(root(restingPlace).x(), root(restingPlace).y()); }

    // Where a photo pixel is in the client area, the photo view scrolled by photoScroll.
    QPoint onPhotoView(QPoint pixel) const { return pictureOrigin + pixel - photoScroll; }

    // Moves over the photo on the way to a pixel, then presses and releases there.
    void clickPhoto(QPoint pixel)
    {
        const QPoint on = root(onPhotoView(pixel));
        x.movePointer(on.x() - 40, on.y() - 30);
        x.movePointer(on.x() - 3, on.y() - 2);
        x.moveAndClick(on.x(), on.y());
        rest();
    }

    QImage grab(QRect client) const { return x.screenshot(client.translated(origin - layoutScroll)); }

    // The photo view shows the loaded photo at its probe pixels of the view
    // that are on the screen.
    bool photoShown() const
    {
        for (QPoint p : photoProbes)
            if (screen.contains(root(onPhotoView(p + photoScroll))) && !photoAround(p + photoScroll, 0))
                return false;
        return true;
    }

    // The photo view shows the photograph itself within `radius` of `pixel`.
    bool photoAround(QPoint pixel, int radius) const
    {
        const QImage shot = grab(QRect(onPhotoView(pixel) - QPoint(radius, radius),
                                       QSize(2 * radius + 1, 2 * radius + 1)));
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (shot.pixel(dx + radius, dy + radius) != photo.pixel(pixel + QPoint(dx, dy)))
                    return false;
        return true;
    }

    // A 3 x 3 pure red reference mark centred on `pixel`.
    bool markAt(QPoint pixel) const
    {
        const QImage shot = grab(QRect(onPhotoView(pixel) - QPoint(1, 1), QSize(3, 3)));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (shot.pixel(x, y) != qRgb(255, 0, 0))
                    return false;
        return true;
    }

    QImage mapOnScreen() const { return grab(QRect(pictureOrigin, mapRasterSize)); }

    // Waits until the result view shows `expected`; false with the count of
    // differing pixels in `differing` on timeout.
    bool waitForMap(const QImage& expected, int& differing)
    {
        const bool shown = XSession::waitUntil([&] { return mapOnScreen() == expected; }, developMs);
        differing = shown ? 0 : countDifferences(mapOnScreen(), expected);
        return shown;
    }

    static int countDifferences(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }

    // moon-develop on a photo in the window's folder, by default the sample with
    // the default clicks.
    BatchMap develop(const QString& outputName, const QStringList& extra = {}, const QString& photoFile = photoName,
                     QPoint click1 = reference1, QPoint click2 = reference2)
    {
        const QString output = batch.filePath(outputName);
        auto position = [](QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(MOON_DEVELOP),
                      QStringList{photoFile, output, QStringLiteral("--click1"), position(click1),
                                  QStringLiteral("--click2"), position(click2)}
                          + extra);
        const bool finished = process.waitForFinished(60000);
        const QString printed = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(finished && process.exitCode() == 0)
            << printed.toStdString() << process.readAllStandardError().toStdString();
        BatchMap map;
        map.image = QImage(output).convertToFormat(QImage::Format_RGB32);
        const QRegularExpressionMatch scale =
            QRegularExpression(QStringLiteral("registration: scale ([0-9.eE+-]+)")).match(printed);
        EXPECT_TRUE(scale.hasMatch()) << printed.toStdString();
        map.scale = scale.captured(1).toDouble();
        return map;
    }

    QImage savedMap() const { return QImage(folder.filePath(savedName)).convertToFormat(QImage::Format_RGB32); }

    const QRect screen;
    QRect frame;  // the window's place on the screen
    QPoint layoutScroll;  // how far the layout is scrolled inside the window
    QTemporaryDir folder;  // the program's working directory, holding the sample
    QTemporaryDir batch;   // moon-develop's maps, out of the window's file list
    QImage photo;  // the photograph the window is to show
    QPoint photoScroll;  // how far the photo view is panned
    QPoint origin;
};

// The little-endian fields of a BMP file's headers that say what it holds.
struct BmpHeader {
    bool magic = false;
    std::int32_t width = 0, height = 0;
    int bitsPerPixel = 0;
};

BmpHeader readBmpHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray h = file.read(54);
    if (h.size() < 54)
        return {};
    auto le = [&](int at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | static_cast<std::uint8_t>(h[at + i]);
        return v;
    };
    return {h.startsWith("BM"), static_cast<std::int32_t>(le(18, 4)), static_cast<std::int32_t>(le(22, 4)),
            static_cast<int>(le(28, 2))};
}


TEST_F(WorkflowTest, LoadClickDevelopSaveThenUndoAndDevelopAnotherCentre)
{
    const BatchMap expected = develop(QStringLiteral("default.bmp"));
    const BatchMap expectedWest =
        develop(QStringLiteral("west.bmp"), {QStringLiteral("--map-centre"), QStringLiteral("-20,-57")});
    ASSERT_EQ(expected.image.size(), mapRasterSize);
    ASSERT_EQ(expectedWest.image.size(), mapRasterSize);
    ASSERT_NE(expected.image, expectedWest.image);

    start();

    // Pick the sample from the file list (its only entry) and load it.
    clickAt(fileListFirstEntry);
    clickAt(loadButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown";

    // The two reference clicks leave their red marks.
    clickPhoto(reference1);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference1); }, reactionMs)) << "mark 1";
    clickPhoto(reference2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference2); }, reactionMs)) << "mark 2";
    EXPECT_TRUE(markAt(reference1));

    // Develop shows the map moon-develop makes from the same clicks, and save writes it.
    clickAt(developButton);
    int differing = 0;
    ASSERT_TRUE(waitForMap(expected.image, differing)) << differing << " map pixels differ";
    clickAt(saveButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(folder.filePath(savedName)); }, reactionMs))
        << savedName.toStdString() << " not written";

    const BmpHeader header = readBmpHeader(folder.filePath(savedName));
    EXPECT_TRUE(header.magic);
    EXPECT_EQ(header.bitsPerPixel, 24);
    EXPECT_EQ(header.width, 701);
    EXPECT_EQ(std::abs(header.height), 901);
    const QImage saved = savedMap();
    ASSERT_EQ(saved.size(), mapRasterSize);
    EXPECT_EQ(countDifferences(saved, expected.image), 0) << "saved map differs from moon-develop's";

    const test::GroundTruthDifference difference =
        test::differenceFromGroundTruth(saved, test::northUp.geometry(),
                                        {Projection::sinusoidal, defaultMapCentre, expected.scale, 700, 900});
    RecordProperty("meanGreyDifference", std::to_string(difference.mean));
    EXPECT_GT(difference.compared, 100000);
    EXPECT_LE(difference.mean, 7.0) << "against the ground-truth map at scale " << expected.scale;

    // Load again; undo takes back point 2, then point 1, each with its mark.
    clickAt(loadButton);
    clickPhoto(reference1);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference1); }, reactionMs)) << "mark 1 again";
    clickPhoto(reference2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference2); }, reactionMs)) << "mark 2 again";
    clickAt(undoButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return photoAround(reference2, 1) && markAt(reference1); },
                                    reactionMs))
        << "first undo: mark 2 " << (photoAround(reference2, 1) ? "gone" : "still there") << ", mark 1 "
        << (markAt(reference1) ? "there" : "gone");
    clickAt(undoButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return photoAround(reference1, 1); }, reactionMs))
        << "second undo: mark 1 still there";
    EXPECT_TRUE(photoAround(reference2, 1));

    // Click both points again and develop.
    clickPhoto(reference1);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference1); }, reactionMs)) << "mark 1, third time";
    clickPhoto(reference2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference2); }, reactionMs)) << "mark 2, third time";
    clickAt(developButton);
    ASSERT_TRUE(waitForMap(expected.image, differing)) << differing << " map pixels differ on the second develop";

    // Undo from the map goes back to step 3 and leaves the map shown; the longitude
    // box changes only once the click into it, which comes after undo, is handled.
    const QImage lonBoxBefore = grab(mapCentreLonBoxRect);
    clickAt(undoButton);
    clickAt(mapCentreLonBox);
    x.pressKey(XK_a, {XK_Control_L});
    x.typeText(QStringLiteral("-20"));
    ASSERT_TRUE(XSession::waitUntil([&] { return grab(mapCentreLonBoxRect) != lonBoxBefore; }, reactionMs))
        << "map centre box unchanged";
    EXPECT_EQ(countDifferences(mapOnScreen(), expected.image), 0) << "undo changed the map";

    // Develop works at step 3 only: the map about 10 degrees further west shows that undo went back.
    clickAt(developButton);
    ASSERT_TRUE(waitForMap(expectedWest.image, differing)) << differing << " pixels differ from the -20 map";
    clickAt(saveButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return savedMap() == expectedWest.image; }, reactionMs))
        << countDifferences(savedMap(), expectedWest.image) << " pixels of the second save differ";
    EXPECT_NE(savedMap(), saved);
}

// A 2000 x 2000 photograph with a disc of radius 900: the default reference
// craters lie far beyond the 770 x 951 pixels the photo view shows.
TEST_F(WorkflowTest, LargePhotographPannedClickedDevelopedAndSavedAsTheBatchCommandMakesIt)
{
    const PhotoGeometry geometry{2000, 2000, {test::radians(6.3), test::radians(-6.8)},
                                 Registration{900, 0, 1000, 1000}};
    ASSERT_TRUE(renderPhoto(test::albedo(), geometry).save(folder.filePath("large.png")));
    photo = QImage(folder.filePath("large.png")).convertToFormat(QImage::Format_RGB32);
    auto surfacePixel = [&](double lonDeg, double latDeg) {
        const PhotoPosition at = photoPosition(geometry, {test::radians(lonDeg), test::radians(latDeg)});
        return QPoint(int(std::lround(at.x)), surfaceRow(int(std::lround(at.y)), geometry.flipHeight()));
    };
    const QPoint crater1 = surfacePixel(-13.9, -52.0);
    const QPoint crater2 = surfacePixel(-6.1, -66.2);
    ASSERT_GT(crater1.y(), 1000);
    ASSERT_GT(crater2.x(), 770);

    start();
    clickAt(fileNameBox);
    x.typeText(QStringLiteral("large.png\n"));
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown";

    // Eight notches down, then three with Shift held to the right.
    x.movePointer(root(onPhotoView({400, 400})).x(), root(onPhotoView({400, 400})).y());
    for (int i = 0; i < 8; ++i)
        x.click(wheelDown);
    x.holdKey(XK_Shift_L);
    for (int i = 0; i < 3; ++i)
        x.click(wheelDown);
    x.letGoKey(XK_Shift_L);
    photoScroll = {3 * notchPixels, 8 * notchPixels};
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not panned";

    clickPhoto(crater1);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(crater1); }, reactionMs)) << "mark 1";
    clickPhoto(crater2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(crater2); }, reactionMs)) << "mark 2";

    // The map takes the place of the photo from its own top-left corner.
    const BatchMap expected = develop(QStringLiteral("large.bmp"), {}, QStringLiteral("large.png"), crater1, crater2);
    ASSERT_EQ(expected.image.size(), mapRasterSize);
    clickAt(developButton);
    int differing = 0;
    ASSERT_TRUE(waitForMap(expected.image, differing)) << differing << " map pixels differ";
    clickAt(saveButton);
    const QString saved = folder.filePath(QStringLiteral("Olarge.png"));
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(saved); }, reactionMs));
    EXPECT_EQ(countDifferences(QImage(saved).convertToFormat(QImage::Format_RGB32), expected.image), 0);

    // A new load starts at the top-left again.
    clickAt(loadButton);
    photoScroll = {};
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not back at the origin";

    // With the focus on the photo view (the seventh in the Tab order), End shows
    // the bottom-right corner and Home the top-left.
    clickAt(fileNameBox);
    for (int i = 0; i < 6; ++i)
        x.pressKey(XK_Tab);
    x.pressKey(XK_End);
    photoScroll = {2002 - 770, 2002 - 951};
    EXPECT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "End did not pan";
    x.pressKey(XK_Home);
    photoScroll = {};
    EXPECT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "Home did not pan";
}

// Held Ctrl shows the loupe below and right of the pointer: 15 x 15 photo pixels
// around the pointer's, each 9 x 9, inside a 1-pixel border.
TEST_F(WorkflowTest, HoldingCtrlShowsThePixelsAroundThePointerEnlarged)
{
    start();
    clickAt(fileListFirstEntry);
    clickAt(loadButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown";

    const QPoint pixel{300, 300};
    const QPoint pointer = root(onPhotoView(pixel));
    x.movePointer(pointer.x() - 5, pointer.y() - 5);
    x.movePointer(pointer.x(), pointer.y());
    x.holdKey(XK_Control_L);
    const QPoint loupe = pointer + QPoint(24 + 1, 24 + 1);
    // A cell's colour, away from the cross-hair through the middle row and column.
    auto cell = [&](int dx, int dy) {
        return x.screenshot(QRect(loupe + QPoint((dx + 7) * 9 + 2, (dy + 7) * 9 + 2), QSize(1, 1))).pixel(0, 0);
    };
    auto showsPhoto = [&] {
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx)
                if (cell(dx, dy) != photo.pixel(pixel + QPoint(dx, dy)))
                    return false;
        return true;
    };
    ASSERT_TRUE(XSession::waitUntil(showsPhoto, reactionMs)) << "no loupe";

    // At the photo's corner the loupe follows, with the background beyond the photo.
    const QPoint corner = root(onPhotoView({0, 0}));
    x.movePointer(corner.x(), corner.y());
    const QRgb background = grab(QRect(besideTheLeftColumn, QSize(1, 1))).pixel(0, 0);
    auto cornerShown = [&] {
        const QImage shot = x.screenshot(QRect(corner + QPoint(25, 25), QSize(135, 135)));
        return shot.pixel(2, 2) == background && shot.pixel(7 * 9 + 2, 7 * 9 + 2) == photo.pixel(0, 0)
               && shot.pixel(9 * 9 + 2, 9 * 9 + 2) == photo.pixel(2, 2);
    };
    EXPECT_TRUE(XSession::waitUntil(cornerShown, reactionMs)) << "the loupe at the corner";
    x.movePointer(pointer.x(), pointer.y());
    ASSERT_TRUE(XSession::waitUntil(showsPhoto, reactionMs)) << "the loupe back at the pixel";

    // A click with Ctrl held lands on the centre pixel, and the loupe shows the mark.
    x.click();
    const QRgb red = qRgb(255, 0, 0);
    ASSERT_TRUE(XSession::waitUntil([&] { return cell(0, 0) == red && cell(1, 1) == red && cell(-1, -1) == red; },
                                    reactionMs))
        << "mark not in the loupe";
    EXPECT_EQ(cell(2, 2), photo.pixel(pixel + QPoint(2, 2)));
    EXPECT_TRUE(markAt(pixel));

    x.letGoKey(XK_Control_L);
    const QPoint underTheLoupe = pixel + QPoint(24 + 60, 24 + 60);
    EXPECT_TRUE(XSession::waitUntil([&] { return photoAround(underTheLoupe, 2); }, reactionMs))
        << "the loupe stays after Ctrl is let go";
}

// A camera's 12 bits in a 16-bit grey PNG: a ramp over all 4096 levels.
TEST_F(WorkflowTest, TwelveBitPhotographShowsItsFullRange)
{
    QImage ramp(700, 40, QImage::Format_Grayscale16);
    for (int y = 0; y < ramp.height(); ++y) {
        auto* line = reinterpret_cast<quint16*>(ramp.scanLine(y));
        for (int x = 0; x < ramp.width(); ++x)
            line[x] = quint16(x * 4095 / (ramp.width() - 1));
    }
    ASSERT_TRUE(ramp.save(folder.filePath("ramp.png")));
    start();
    clickAt(fileNameBox);
    x.typeText(QStringLiteral("ramp.png\n"));

    // Darkest black, brightest white, and every grey level between them shown.
    auto levels = [&] {
        const QImage shown = grab(QRect(pictureOrigin, QSize(700, 1)));
        QSet<int> seen;
        for (int x = 0; x < shown.width(); ++x)
            if (qRed(shown.pixel(x, 0)) == qGreen(shown.pixel(x, 0)))
                seen.insert(qRed(shown.pixel(x, 0)));
        return seen;
    };
    EXPECT_TRUE(XSession::waitUntil([&] { return levels().size() == 256; }, reactionMs))
        << levels().size() << " grey levels shown";
}

TEST_F(WorkflowTest, OnAScreenWithRoomTheWindowStandsAtItsPlace)
{
    start();
    EXPECT_EQ(frame, QRect(47, 32, 970, 967));
}

// A laptop's screen, 1366 x 768.
class SmallScreen : public WorkflowTest {
protected:
    SmallScreen() : WorkflowTest({1366, 768}) {}
};

TEST_F(SmallScreen, WindowFitsAndTheLayoutScrollsToEveryButton)
{
    const BatchMap expected = develop(QStringLiteral("default.bmp"));
    start();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << " x "
                                        << frame.height();
    clickAt(fileListFirstEntry);
    clickAt(loadButton);

    // Turned over the background beside the left column, the wheel scrolls the
    // layout to its end, where its bottom row is the window's.
    x.movePointer(root(besideTheLeftColumn).x(), root(besideTheLeftColumn).y());
    for (int i = 0; i < 10; ++i)
        x.click(wheelDown);
    layoutScroll = {0, layoutHeight - frame.height()};
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown scrolled";

    clickPhoto(reference1);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference1); }, reactionMs)) << "mark 1";
    clickPhoto(reference2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference2); }, reactionMs)) << "mark 2";
    clickAt(developButton);
    clickAt(saveButton);
    ASSERT_TRUE(XSession::waitUntil([&] { return savedMap() == expected.image; }, developMs))
        << countDifferences(savedMap(), expected.image) << " pixels of the saved map differ";
    clickAt(quitButton);
    ASSERT_TRUE(x.waitForProcessExit(reactionMs)) << "quit did not end the program";
    EXPECT_EQ(x.exitCode(), 0);
}

TEST_F(WorkflowTest, AtOneAndAHalfTimesTheScaleTheWindowFitsAndScrollsToQuit)
{
    constexpr double scale = 1.5;
    QProcessEnvironment scaled;
    scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    start(scaled);
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << " x " << frame.height();
    EXPECT_LT(frame.height(), int(layoutHeight * scale));

    const QPoint beside = origin + besideTheLeftColumn * scale;
    x.movePointer(beside.x(), beside.y());
    for (int i = 0; i < 20; ++i)
        x.click(wheelDown);
    // Scrolled to its end, the layout's bottom row lies on the horizontal scroll
    // bar, about 15 pixels high before scaling; the button is 33 high.
    const int quitY = frame.bottom() - int((15 + layoutHeight - quitButton.y()) * scale);
    x.moveAndClick(origin.x() + int(quitButton.x() * scale), quitY);
    ASSERT_TRUE(x.waitForProcessExit(reactionMs)) << "quit did not end the program";
    EXPECT_EQ(x.exitCode(), 0);
}

// The photograph typed with its folder, as a PNG: the map goes beside it as a PNG.
TEST_F(WorkflowTest, TypedPathSavesBesideThePhotographInItsFormat)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("night")));
    const QString typed = folder.filePath(QStringLiteral("night/2140.png"));
    ASSERT_TRUE(photo.save(typed));
    const BatchMap expected = develop(QStringLiteral("2140.png"), {}, QStringLiteral("night/2140.png"));

    start();
    clickAt(fileNameBox);
    x.typeText(typed + "\n");
    ASSERT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown";
    clickPhoto(reference1);
    clickPhoto(reference2);
    ASSERT_TRUE(XSession::waitUntil([&] { return markAt(reference2); }, reactionMs)) << "mark 2";
    clickAt(developButton);
    clickAt(saveButton);
    const QString saved = folder.filePath(QStringLiteral("night/O2140.png"));
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(saved); }, developMs)) << "no map beside the photo";
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("\x89PNG")) << "not a PNG";
    EXPECT_EQ(countDifferences(QImage(saved).convertToFormat(QImage::Format_RGB32), expected.image), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{photoName});
}

TEST_F(WorkflowTest, TypedNameAndEnterLoadThePhoto)
{
    start();
    clickAt(fileNameBox);
    x.typeText(photoName + "\n");
    EXPECT_TRUE(XSession::waitUntil([&] { return photoShown(); }, reactionMs)) << "photo not shown";
}

}  // namespace
}  // namespace moon::e2e
