/*
 * Checks a widget that shows a picture inside a one-pixel frame, draws on a backing image and pans
 * when the window is smaller than the picture. Pictures with a distinct colour at every pixel let
 * the tests tell exactly which pixel was read, drawn or shown. The first tests work on the backing
 * image without showing the widget; later ones use a fixture that shows it in a window and observe
 * paint events, mouse signals and grabbed images. Widget coordinates are one more than
 * drawing-area coordinates, less the scroll offset.
 */
#include "picture_surface.h"
#include "qt_printers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// A different colour at every pixel of pictures up to 4096 x 4096.
QRgb patternPixel(int column, int row)
{
    // Twelve bits each for column and row below an opaque alpha byte: column 5, row 3 gives
    // 0xFF005003.
    return 0xFF000000u | (static_cast<QRgb>(column) << 12) | static_cast<QRgb>(row);
}

QImage patternPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture.setPixel(column, row, patternPixel(column, row));
    return picture;
}

// The colour expected wherever the surface has no picture content.
QRgb backgroundOf(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).rgb();
}

TEST(PictureSurface, AssignedPictureSizesTheDrawingAreaInsideTheFrame)
{
    QWidget window;
    moon::PictureSurface surface(&window);
    surface.move(30, 40);
    // The frame adds one pixel on every side, so 800 x 600 becomes 802 x 602 outside.
    ASSERT_TRUE(surface.assignPicture(patternPicture(800, 600)));
    EXPECT_EQ(surface.outerSize(), QSize(802, 602));
    EXPECT_EQ(surface.size(), QSize(802, 602));
    EXPECT_EQ(surface.pos(), QPoint(30, 40));
    EXPECT_EQ(surface.image(), patternPicture(800, 600));

    // The outer size includes the frame: 100 x 50 leaves 98 x 48 for drawing. The position must
    // not move.
    ASSERT_TRUE(surface.setOuterSize(100, 50));
    EXPECT_EQ(surface.size(), QSize(100, 50));
    EXPECT_EQ(surface.image().size(), QSize(98, 48));
    EXPECT_EQ(surface.pos(), QPoint(30, 40));
}

struct ReadCase {
    const char* name;
    float x, y;
    int column, row;  // -1: outside
};

// Cases print as the table's name column, which CTest shows as the test's name.
template <typename Case>
    requires std::is_same_v<decltype(Case::name), const char*>
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class PictureSurfaceRead : public testing::TestWithParam<ReadCase> {};

TEST_P(PictureSurfaceRead, ReadsTheNearestPixelHalfToEvenAndMinusOneOutside)
{
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(800, 600));
    // The surface was never shown, so the pixels must come from the backing image and not from the
    // screen.
    ASSERT_FALSE(surface.isVisible());
    const ReadCase c = GetParam();
    // The wider signed type keeps -1 apart from every colour: opaque white is 4294967295 here, not
    // -1.
    const qint64 expected = c.column < 0 ? -1 : qint64(patternPixel(c.column, c.row));
    EXPECT_EQ(surface.readPixel(c.x, c.y), expected);
}

// Halves go to the even neighbour: 10.5 becomes 10 but 11.5 becomes 12. The bounds are tested
// after rounding, so -0.5 still reads column 0, while 799.5 becomes 800 and falls outside a
// picture 800 wide.
INSTANTIATE_TEST_SUITE_P(
    Positions, PictureSurfaceRead,
    testing::Values(ReadCase{"TopLeft", 0, 0, 0, 0},
                    ReadCase{"Fractions", 10.4f, 20.6f, 10, 21},
                    ReadCase{"HalvesDownToEven", 10.5f, 20.5f, 10, 20},
                    ReadCase{"HalvesUpToEven", 11.5f, 21.5f, 12, 22},
                    ReadCase{"MinusHalfIsZero", -0.5f, -0.4f, 0, 0},
                    ReadCase{"LeftOutside", -0.6f, 0, -1, -1},
                    ReadCase{"BottomRight", 799.4f, 599.4f, 799, 599},
                    ReadCase{"RightOutside", 799.5f, 0, -1, -1},
                    ReadCase{"BelowOutside", 0, 599.6f, -1, -1},
                    ReadCase{"FarOutside", 1.0e9f, 0, -1, -1},
                    ReadCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0, -1, -1}));

struct DotCase {
    const char* name;
    int penWidth;
    float x, y;
    QRect dot;  // what is drawn, after clipping at the edges
};

class PictureSurfaceDot : public testing::TestWithParam<DotCase> {};

TEST_P(PictureSurfaceDot, DrawsAPenWidthSquareAtTheNearestPixelClippedAtTheEdges)
{
    const DotCase c = GetParam();
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(16, 12));
    surface.setPenWidth(c.penWidth);
    // Given without alpha; the stored pixel is expected to be opaque.
    constexpr QRgb red = 0xFF0000;
    surface.setPixel(c.x, c.y, red);

    // Comparing the whole image also shows that no pixel outside the dot was touched.
    QImage expected = patternPicture(16, 12);
    for (int row = c.dot.top(); row <= c.dot.bottom(); ++row)
        for (int column = c.dot.left(); column <= c.dot.right(); ++column)
            expected.setPixel(column, row, 0xFF000000u | red);
    EXPECT_EQ(surface.image(), expected);
    EXPECT_EQ(surface.readPixel(c.dot.left(), c.dot.top()), qint64(0xFFFF0000u));
}

// A pen of width 3 reaches one pixel to either side of the rounded centre. At (0, 0) it covers -1
// to 1, of which 0 to 1 remain. At x = -1.2 the centre is column -1, outside the picture, yet the
// square covers -2 to 0 and still marks column 0 in rows 4 to 6.
INSTANTIATE_TEST_SUITE_P(
    PenWidths, PictureSurfaceDot,
    testing::Values(DotCase{"OnePixel", 1, 5.4f, 6.6f, QRect(5, 7, 1, 1)},
                    DotCase{"OnePixelHalvesToEven", 1, 2.5f, 3.5f, QRect(2, 4, 1, 1)},
                    DotCase{"ThreeByThree", 3, 8, 6, QRect(7, 5, 3, 3)},
                    DotCase{"ClippedTopLeft", 3, 0, 0, QRect(0, 0, 2, 2)},
                    DotCase{"ClippedBottomRight", 3, 15.2f, 11.4f, QRect(14, 10, 2, 2)},
                    DotCase{"CentreOutsideLeft", 3, -1.2f, 5, QRect(0, 4, 1, 3)}));

TEST(PictureSurface, PenWidthLastsAndOutsideDotsDrawNothing)
{
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(16, 12));
    surface.setPenWidth(3);
    // Rounds to column -3, so the square covers -4 to -2 and misses the picture entirely. The
    // position that is not a number must draw nothing either.
    surface.setPixel(-2.6f, 5, 0x00FF00);
    surface.setPixel(std::nanf(""), 5, 0x00FF00);
    EXPECT_EQ(surface.image(), patternPicture(16, 12));
    surface.setPixel(4, 4, 0x00FF00);
    surface.setPixel(10, 8, 0x00FF00);
    EXPECT_EQ(surface.penWidth(), 3);
    // Two opposite corners of both squares show that the pen width lasts beyond a single dot.
    for (const QPoint centre : {QPoint(4, 4), QPoint(10, 8)})
        for (const QPoint corner : {QPoint(-1, -1), QPoint(1, 1)})
            EXPECT_EQ(surface.readPixel(centre.x() + corner.x(), centre.y() + corner.y()),
                      qint64(0xFF00FF00u));
}

TEST(PictureSurface, ClearDrawingsRestoresThePictureOrTheBackground)
{
    moon::PictureSurface withPicture;
    withPicture.assignPicture(patternPicture(16, 12));
    withPicture.setPenWidth(3);
    withPicture.setPixel(5, 5, 0xFFFFFF);
    // Written past setPixel(), so clearing must restore the whole image and not just undo known
    // dots.
    withPicture.raster().pixels[0] = 0xFF123456u;
    withPicture.clearDrawings();
    EXPECT_EQ(withPicture.image(), patternPicture(16, 12));

    moon::PictureSurface withoutPicture;
    ASSERT_TRUE(withoutPicture.setOuterSize(12, 10));
    withoutPicture.setPixel(3, 3, 0xFFFFFF);
    withoutPicture.clearDrawings();
    // An outer size of 12 x 10 less the frame.
    QImage background(10, 8, QImage::Format_RGB32);
    background.fill(backgroundOf(withoutPicture));
    EXPECT_EQ(withoutPicture.image(), background);
}

TEST(PictureSurface, NewOuterSizeKeepsTheOverlappingContent)
{
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(16, 12));
    // Narrower and taller at once: columns 12 to 15 are cut off, and rows 12 to 19 are new and
    // take the background colour.
    ASSERT_TRUE(surface.setOuterSize(12 + 2, 20 + 2));
    const QImage image = surface.image();
    ASSERT_EQ(image.size(), QSize(12, 20));
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 12; ++column)
            ASSERT_EQ(image.pixel(column, row),
                      row < 12 ? patternPixel(column, row) : backgroundOf(surface))
                << column << "," << row;
}

TEST(PictureSurface, FailedAllocationIsReportedAndKeepsSizeAndImage)
{
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(16, 12));
    // The largest size Qt allows a widget, about 2^48 pixels at four bytes each, is far more than
    // can be allocated. The outer size must stay 16 + 2 by 12 + 2.
    EXPECT_FALSE(surface.setOuterSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(surface.outerSize(), QSize(18, 14));
    EXPECT_EQ(surface.image(), patternPicture(16, 12));
}

TEST(PictureSurface, RasterWritesTheBackingImageInPlace)
{
    moon::PictureSurface surface;
    surface.assignPicture(patternPicture(16, 12));
    const moon::Raster raster = surface.raster();
    ASSERT_EQ(raster.width, 16);
    ASSERT_EQ(raster.height, 12);
    // The stride counts pixels, not bytes, so row 3, column 5 is at 3 * stride + 5.
    raster.pixels[3 * raster.stride + 5] = 0xFFABCDEFu;
    EXPECT_EQ(surface.readPixel(5, 3), qint64(0xFFABCDEFu));
    EXPECT_EQ(surface.image().pixel(5, 3), 0xFFABCDEFu);
    // Indexed with the stride of the writable raster, so both views must share one layout.
    EXPECT_EQ(surface.constRaster().pixels[3 * raster.stride + 5], 0xFFABCDEFu);
    // The assigned picture stays as it was.
    surface.clearDrawings();
    EXPECT_EQ(surface.readPixel(5, 3), qint64(patternPixel(5, 3)));
}

// Records the rectangle of every paint event the watched widget gets.
class PaintRecorder : public QObject {
public:
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};

class ShownSurface : public testing::Test {
protected:
    // Virtual so that a derived fixture can ask for a larger picture; SetUp() runs after
    // construction and so reaches the override.
    virtual QSize pictureSize() const { return {40, 30}; }

    void SetUp() override
    {
        window.resize(120, 100);
        surface.move(5, 7);
        surface.assignPicture(patternPicture(pictureSize().width(), pictureSize().height()));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Handles events left over from showing the window, so that they do not turn up in a
        // recorder or signal spy installed by a test.
        QCoreApplication::processEvents();
    }

    // Must be declared before the surface, its child: members are destroyed in reverse order, so
    // the surface detaches itself before the window would delete its remaining children.
    QWidget window;
    moon::PictureSurface surface{&window};
};

struct BandCase {
    const char* name;
    int firstRow, lastRow;
    QRect painted;  // widget coordinates
};

class PictureSurfaceBand : public ShownSurface, public testing::WithParamInterface<BandCase> {};

TEST_P(PictureSurfaceBand, RepaintRowsPaintsThatBandNow)
{
    PaintRecorder recorder;
    surface.installEventFilter(&recorder);
    surface.repaintRows(GetParam().firstRow, GetParam().lastRow);
    // Read without running the event loop, so the paint must have happened inside the call, and
    // only once.
    EXPECT_EQ(recorder.rects, std::vector<QRect>{GetParam().painted});
}

// Row r lies at widget y = r + 1 because of the frame, so rows 10 to 12 start at y = 11. The
// picture has 30 rows, so a band from 28 to 40 ends at row 29 and is two rows high.
INSTANTIATE_TEST_SUITE_P(Bands, PictureSurfaceBand,
                         testing::Values(BandCase{"ThreeRows", 10, 12, QRect(1, 11, 40, 3)},
                                         BandCase{"FirstRow", 0, 0, QRect(1, 1, 40, 1)},
                                         BandCase{"ClippedAtTheBottom", 28, 40,
                                                  QRect(1, 29, 40, 2)}));

TEST_F(ShownSurface, RepaintNowPaintsEverything)
{
    PaintRecorder recorder;
    surface.installEventFilter(&recorder);
    surface.repaintNow();
    // The whole widget with its frame: 40 + 2 by 30 + 2.
    EXPECT_EQ(recorder.rects, std::vector<QRect>{QRect(0, 0, 42, 32)});
}

TEST_F(ShownSurface, PaintShowsTheFrameAroundTheBackingImage)
{
    surface.setPixel(0, 0, 0x0000FF);
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(42, 32));
    const QRgb frameColour = surface.palette().color(QPalette::WindowText).rgb();
    for (int column = 0; column < 42; ++column) {
        EXPECT_EQ(shown.pixel(column, 0), frameColour);
        EXPECT_EQ(shown.pixel(column, 31), frameColour);
    }
    for (int row = 0; row < 32; ++row) {
        EXPECT_EQ(shown.pixel(0, row), frameColour);
        EXPECT_EQ(shown.pixel(41, row), frameColour);
    }
    // The copy leaves out the frame, so what is shown inside must equal the backing image pixel
    // for pixel.
    EXPECT_EQ(shown.copy(1, 1, 40, 30), surface.image());
    EXPECT_EQ(shown.pixel(1, 1), 0xFF0000FFu);
}

TEST(PictureSurface, EmptySurfaceShowsTheBackgroundInsideItsFrame)
{
    QWidget window;
    window.resize(100, 80);
    moon::PictureSurface surface(&window);
    surface.setGeometry(5, 7, 40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), surface.palette().color(QPalette::WindowText).rgb());
    // A 40 x 30 widget has a 38 x 28 interior, so the first and last points are its extreme
    // corners, right against the frame.
    for (const QPoint inside : {QPoint(1, 1), QPoint(20, 15), QPoint(38, 28)})
        EXPECT_EQ(shown.pixel(inside), backgroundOf(surface)) << inside.x() << "," << inside.y();
}

TEST_F(ShownSurface, MouseMovesWithoutAButtonArriveInDrawingAreaPixels)
{
    QSignalSpy moved(&surface, &moon::PictureSurface::mouseMoved);
    // Qt delivers moves without a pressed button only to widgets that track the mouse, so this
    // also needs tracking to be on.
    QTest::mouseMove(&surface, QPoint(11, 21));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toFloat(), 10.0f);
    EXPECT_EQ(moved[0][1].toFloat(), 20.0f);

    // Fractional positions keep their fraction.
    QMouseEvent event(QEvent::MouseMove, QPointF(10.75, 3.25), surface.mapToGlobal(QPointF(10.75, 3.25)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&surface, &event);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved[1][0].toFloat(), 9.75f);
    EXPECT_EQ(moved[1][1].toFloat(), 2.25f);
}

struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
};

class ShownSurfaceButton : public ShownSurface, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ShownSurfaceButton, ReleaseOfAnyButtonArrivesInDrawingAreaPixels)
{
    QSignalSpy released(&surface, &moon::PictureSurface::mouseReleased);
    // A press and a release in the first column and last row of the picture; the two together must
    // give one signal, at (0, 29).
    QTest::mouseClick(&surface, GetParam().button, Qt::NoModifier, QPoint(1, 30));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toFloat(), 0.0f);
    EXPECT_EQ(released[0][1].toFloat(), 29.0f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShownSurfaceButton,
                         testing::Values(ButtonCase{"Left", Qt::LeftButton}, ButtonCase{"Right", Qt::RightButton},
                                         ButtonCase{"Middle", Qt::MiddleButton}));

// A 300 x 200 picture in a 120 x 100 window, at (5, 7): 115 x 93 pixels of the
// surface are shown, so the picture pans by up to 187 x 109 pixels.
class PannedSurface : public ShownSurface {
protected:
    // The frame scrolls with the picture, so the range comes from the outer size: 302 - 115 = 187
    // and 202 - 93 = 109.
    QSize pictureSize() const override { return {300, 200}; }

    // True when the surface took the turn.
    bool turnWheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = {50, 40})
    {
        // The pixel delta is null, so the surface can only go by the angle.
        QWheelEvent event(at, surface.mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&surface, &event);
        return event.isAccepted();
    }
};

struct PanCase {
    const char* name;
    QPoint wheel;  // angle delta; none for a key
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    QPoint offset;
};

class PictureSurfacePan : public PannedSurface, public testing::WithParamInterface<PanCase> {};

TEST_P(PictureSurfacePan, WheelAndKeysScrollWithinThePicture)
{
    const PanCase c = GetParam();
    // A case without a wheel angle is a key press; otherwise its key is ignored.
    if (c.wheel.isNull())
        QTest::keyClick(&surface, c.key, c.modifiers);
    else
        turnWheel(c.wheel, c.modifiers);
    EXPECT_EQ(surface.scrollOffset(), c.offset);
}

// A third of a notch, 40 units, scrolls one line of 40 pixels, as an arrow key does. A whole notch
// asks for 120 pixels but stops at the limit of 109. Page Down moves by the 93 shown rows less one
// line, which is 53.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PictureSurfacePan,
    testing::Values(PanCase{"WheelTowardsTheUserShowsWhatLiesBelow", {0, -40}, {}, {}, {0, 40}},
                    PanCase{"WholeNotchTurnsThreeLines", {0, -120}, {}, {}, {0, 109}},
                    PanCase{"WheelAwayAtTheTopStays", {0, 120}, {}, {}, {0, 0}},
                    PanCase{"ShiftTurnsTheWheelSideways", {0, -40}, Qt::ShiftModifier, {}, {40, 0}},
                    PanCase{"HorizontalWheel", {-40, 0}, {}, {}, {40, 0}},
                    PanCase{"ArrowDown", {}, {}, Qt::Key_Down, {0, 40}},
                    PanCase{"ArrowRight", {}, {}, Qt::Key_Right, {40, 0}},
                    PanCase{"ArrowLeftAtTheEdgeStays", {}, {}, Qt::Key_Left, {0, 0}},
                    PanCase{"PageDownIsTheShownHeightLessALine", {}, {}, Qt::Key_PageDown, {0, 53}},
                    PanCase{"EndShowsTheBottomRightCorner", {}, {}, Qt::Key_End, {187, 109}}));

TEST_F(PannedSurface, PositionsAndPaintingFollowTheScroll)
{
    QSignalSpy moved(&surface, &moon::PictureSurface::mouseMoved);
    QSignalSpy released(&surface, &moon::PictureSurface::mouseReleased);
    // The pointer is at (21, 31): less the frame and plus the scroll of 80, that is picture pixel
    // (100, 110).
    turnWheel({-80, -80}, Qt::NoModifier, {21, 31});
    ASSERT_EQ(surface.scrollOffset(), QPoint(80, 80));
    // The wheel reports the pixel now under the pointer.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toFloat(), 100.0f);
    EXPECT_EQ(moved[0][1].toFloat(), 110.0f);

    // Here 13 - 1 + 80 = 92 and 23 - 1 + 80 = 102.
    QTest::mouseMove(&surface, QPoint(13, 23));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved[1][0].toFloat(), 92.0f);
    EXPECT_EQ(moved[1][1].toFloat(), 102.0f);
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(13, 23));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toFloat(), 92.0f);
    EXPECT_EQ(released[0][1].toFloat(), 102.0f);

    // Drawings land on the picture and scroll with it.
    surface.setPixel(92, 102, 0xFF0000);
    // Grabs the window and not the surface, so that the picture is cut off at the window's edge as
    // the user sees it.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the scroll of 80 less the frame, a surface position shows the picture pixel 79 further
    // on. (0, 0) therefore shows picture content and no frame, and (114, 92) is the last visible
    // pixel.
    for (const QPoint at : {QPoint(0, 0), QPoint(57, 44), QPoint(114, 92)})
        EXPECT_EQ(shown.pixel(QPoint(5, 7) + at), patternPixel(at.x() + 79, at.y() + 79)) << at.x() << "," << at.y();
    // The dot at (92, 102) appears under the widget position that reported it.
    EXPECT_EQ(shown.pixel(5 + 13, 7 + 23), 0xFFFF0000u);

    surface.scrollToOrigin();
    EXPECT_EQ(surface.scrollOffset(), QPoint(0, 0));
    const QImage atOrigin = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(atOrigin.pixel(5 + 1, 7 + 1), patternPixel(0, 0));
}

TEST_F(PannedSurface, ALargerWindowShowsMoreAndScrollsLess)
{
    QTest::keyClick(&surface, Qt::Key_End);
    ASSERT_EQ(surface.scrollOffset(), QPoint(187, 109));
    // At the end a further turn is left to the parent.
    EXPECT_FALSE(turnWheel({0, -120}));
    // Turning back has room to scroll and is taken, which moves the view off the end; the next End
    // key restores the full offset for the resize.
    EXPECT_TRUE(turnWheel({0, 120}));
    QTest::keyClick(&surface, Qt::Key_End);
    // Now 245 x 143 pixels are shown, so the offset must shrink at once to 302 - 245 = 57 and 202
    // - 143 = 59.
    window.resize(250, 150);
    EXPECT_EQ(surface.scrollOffset(), QPoint(57, 59));
    // The whole surface fits, so no scroll is left in either direction.
    window.resize(400, 300);
    EXPECT_EQ(surface.scrollOffset(), QPoint(0, 0));
}

}  // namespace
