// The window as the workbench's handlers see it: boxes by name, the three
// surfaces, the three file-system lists and a way to tell the user something.
#pragma once

#include "close_up_hint.h"
#include "surface.h"

#include <QString>

#include <optional>

namespace moon {

// The window's boxes by what each holds; the layout table gives each its place
// and the name the layout knows it by.
enum class Box {
    fileName,
    mouseX, mouseY,  // the pointer over the photo view, in photo pixels
    point1X, point1Y, point1Lon, point1Lat,
    point2X, point2Y, point2Lon, point2Lat,
    savePrefix,  // put before the file name when saving
    step,
    mapWidth, mapHeight, mapCentreLon, mapCentreLat,
    viewCentreLon, viewCentreLat,
};
inline constexpr int boxCount = 19;

// The photo view takes the clicks and the marks, the clean copy keeps the
// photograph as it was read, and the result view shows the map.
enum class SurfaceName { photoView, cleanCopy, resultView };
inline constexpr int surfaceCount = 3;

class WorkbenchView {
public:
    virtual ~WorkbenchView() = default;

    virtual QString text(Box box) const = 0;
    virtual void setText(Box box, const QString& text) = 0;
    // Repaints a box at once, before the handler goes on.
    virtual void repaintBox(Box box) = 0;

    virtual Surface& surface(SurfaceName name) = 0;

    // The drive list: whether the selected drive can be used, the directory it
    // remembers as current, putting back the previous selection, and telling it
    // the directory that became current.
    virtual bool selectedDriveReady() const = 0;
    virtual QString selectedDriveDirectory() const = 0;
    virtual void restoreDriveSelection() = 0;
    virtual void rememberDriveDirectory(const QString& directory) = 0;

    // The directory list: setting its path raises the directory change before
    // returning; false when the directory cannot be read (the list stays).
    virtual QString directoryListPath() const = 0;
    virtual bool setDirectoryListPath(const QString& path) = 0;

    // The file list.
    virtual bool setFileListPath(const QString& path) = 0;
    virtual void refreshFileList() = 0;
    virtual int fileListSelectedIndex() const = 0;
    virtual QString fileListEntry(int index) const = 0;

    // Says whether develop uses a refined registration rather than the clicks'.
    virtual void showRefinedRegistration(bool inUse) = 0;

    // The catalogued feature nearest to the pointer, beside the mouse position;
    // empty when none is known there.
    virtual void showNearestCrater(const QString& name) { (void)name; }

    // Messages: a notice, and a yes/no question (true for yes).
    virtual void showMessage(const QString& message) = 0;
    // A warning that stops nothing: shown where the user looks, beside the
    // pointer, for a while, with no answer to give.
    virtual void showWarning(const QString& warning) = 0;
    virtual bool askYesNo(const QString& question) = 0;
    // A close-up's rough centre, scale and time, `start` offered; none when
    // the user cancels.
    virtual std::optional<CloseUpTexts> askCloseUp(const CloseUpTexts& start)
    {
        (void)start;
        return std::nullopt;
    }

    // The window's own mouse-pointer shape, as an integer property; 0 is the default.
    virtual void setWindowPointer(int shape) = 0;
    virtual void closeWindow() = 0;
};

}  // namespace moon
