// A WorkbenchView without widgets, for running the workbench's handlers alone:
// boxes are texts, surfaces are images without drawings, every write of a box
// is recorded, and messages are recorded instead of shown.
#pragma once

#include "develop.h"
#include "workbench_view.h"

#include <QImage>

#include <new>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace moon::testing_support {

// Keeps a picture in memory with an outer size two pixels larger each way, whichever of the two is
// set. Drawing calls do nothing, so image() shows just what was assigned or written through
// raster().
class FakeSurface : public Surface {
public:
    void setShown(bool shown) override { shown_ = shown; }
    bool isShown() const override { return shown_; }
    void setCrossCursor() override {}

    QSize outerSize() const override { return outerSize_; }
    bool setOuterSize(int width, int height) override
    {
        outerSize_ = {width, height};
        // An outer size of 703 x 903 holds 701 x 901 pixels; one below 2 gives an empty picture,
        // not a negative size. The new pixels are uninitialised until written.
        picture_ = QImage(std::max(width - 2, 0), std::max(height - 2, 0), QImage::Format_RGB32);
        return true;
    }

    bool assignPicture(const QImage& picture) override
    {
        // One 32 bit word per pixel, as the raster's pointer type needs, whatever format the file
        // had.
        picture_ = picture.convertToFormat(QImage::Format_RGB32);
        outerSize_ = picture_.size() + QSize(2, 2);
        return true;
    }
    void clearDrawings() override {}

    void setPenWidth(int) override {}
    void setPixel(float, float, QRgb) override {}

    Raster raster() override
    {
        // Thrown before the picture is touched, so a failed write leaves its pixels as they were.
        if (allocationFails)
            throw std::bad_alloc();
        // bits() detaches from shared copies, so writing here does not alter an image handed out
        // or assigned earlier. The stride is in pixels, hence the division by four bytes. The
        // pointer is good only until the picture is replaced.
        return {reinterpret_cast<std::uint32_t*>(picture_.bits()), picture_.width(), picture_.height(),
                picture_.bytesPerLine() / 4};
    }
    ConstRaster constRaster() const override
    {
        // constBits() makes no copy, so reading works even while allocationFails is set.
        return {reinterpret_cast<const std::uint32_t*>(picture_.constBits()), picture_.width(), picture_.height(),
                picture_.bytesPerLine() / 4};
    }
    void repaintRows(int, int) override {}
    void repaintNow() override {}

    // A shared copy that keeps its pixels when the surface is written later.
    QImage image() const override { return picture_; }
    void scrollToOrigin() override {}

    // Writing into the picture finds no memory for it, as a copy the write
    // detaches can.
    bool allocationFails = false;

private:
    bool shown_ = true;
    QSize outerSize_;
    QImage picture_;
};

class FakeView : public WorkbenchView {
public:
    // The boxes as the window's layout fills them at start.
    FakeView()
    {
        // Filled directly and not through setText, so that writes starts empty. Boxes not listed
        // here, such as the file name and the step, start as empty texts.
        const DevelopTexts start = startDevelopTexts();
        for (const auto& [box, text] : {std::pair{Box::viewCentreLon, start.viewLon}, {Box::viewCentreLat, start.viewLat},
                                        {Box::point1Lon, start.ref1Lon}, {Box::point1Lat, start.ref1Lat},
                                        {Box::point2Lon, start.ref2Lon}, {Box::point2Lat, start.ref2Lat},
                                        {Box::mapWidth, start.mapWidth}, {Box::mapHeight, start.mapHeight},
                                        {Box::mapCentreLon, start.mapCentreLon},
                                        {Box::mapCentreLat, start.mapCentreLat}, {Box::savePrefix, QString("O")}})
            boxes_[index(box)] = text;
    }

    QString text(Box box) const override { return boxes_[index(box)]; }
    void setText(Box box, const QString& text) override
    {
        // Recorded even when the text is unchanged, so a test can see a box written again with the
        // same value.
        boxes_[index(box)] = text;
        writes.push_back({box, text});
    }
    void repaintBox(Box) override {}

    // The enum's value is the index, so the names must run from 0 to surfaceCount - 1.
    Surface& surface(SurfaceName name) override { return surfaces[static_cast<std::size_t>(name)]; }

    // The drive and file lists are stubs that accept any path and report nothing selected; tests
    // name a photo by writing its full path into the file name box.
    bool selectedDriveReady() const override { return true; }
    QString selectedDriveDirectory() const override { return {}; }
    void restoreDriveSelection() override {}
    void rememberDriveDirectory(const QString&) override {}
    QString directoryListPath() const override { return {}; }
    bool setDirectoryListPath(const QString&) override { return true; }
    bool setFileListPath(const QString&) override { return true; }
    void refreshFileList() override {}
    int fileListSelectedIndex() const override { return -1; }
    QString fileListEntry(int) const override { return {}; }

    void showRefinedRegistration(bool inUse) override { refinedShown = inUse; }
    void showMessage(const QString& message) override { messages << message; }
    void showWarning(const QString& warning) override { warnings << warning; }
    bool askYesNo(const QString& question) override
    {
        // Questions join the plain messages in one list, so a test counting messages counts these
        // too.
        messages << question;
        return answer;
    }
    void setWindowPointer(int) override {}
    void closeWindow() override {}

    // The texts written into `box` since the last clear, in order.
    QStringList writesOf(Box box) const
    {
        // Other boxes' writes are skipped, and repeated texts are kept, so the list's length tells
        // how often the box was written.
        QStringList texts;
        for (const auto& [written, text] : writes)
            if (written == box)
                texts << text;
        return texts;
    }

    std::array<FakeSurface, surfaceCount> surfaces;
    // Tests clear this after their set-up, to see just the writes of the event under test.
    std::vector<std::pair<Box, QString>> writes;
    QStringList messages;
    QStringList warnings;
    // Declines unless a test sets it before the call that asks.
    bool answer = false;  // to every yes/no question
    bool refinedShown = false;

private:
    // Box values must likewise stay below boxCount, as the array access is unchecked.
    static std::size_t index(Box box) { return static_cast<std::size_t>(box); }
    std::array<QString, boxCount> boxes_;
};

}  // namespace moon::testing_support
