// The one window of the program: its controls built from the layout table, its
// events wired to the workbench's handlers, and the window's side of WorkbenchView.
#pragma once

#include "window_layout.h"
#include "workbench.h"
#include "workbench_view.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace moon {

class DirectoryList;
class DriveList;
class FileList;
class PictureSurface;

class MainWindow : public QWidget, public WorkbenchView {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    const Workbench& workbench() const { return workbench_; }

    // WorkbenchView
    QString text(Box box) const override;
    void setText(Box box, const QString& text) override;
    void repaintBox(Box box) override;
    Surface& surface(SurfaceName name) override;
    bool selectedDriveReady() const override;
    QString selectedDriveDirectory() const override;
    void restoreDriveSelection() override;
    void rememberDriveDirectory(const QString& directory) override;
    QString directoryListPath() const override;
    bool setDirectoryListPath(const QString& path) override;
    bool setFileListPath(const QString& path) override;
    void refreshFileList() override;
    int fileListSelectedIndex() const override;
    QString fileListEntry(int index) const override;
    void showRefinedRegistration(bool inUse) override;
    void showNearestCrater(const QString& name) override;
    void showMessage(const QString& message) override;
    void showWarning(const QString& warning) override;
    bool askYesNo(const QString& question) override;
    std::optional<CloseUpTexts> askCloseUp(const CloseUpTexts& start) override;
    void setWindowPointer(int shape) override;
    void closeWindow() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void wireEvents();
    struct MenuEntry {
        QString text;
        void (MainWindow::*chosen)();
        std::function<bool()> offered{};
    };
    void addMenuEntry(QLineEdit* edit, const std::vector<MenuEntry>& entries);
    void viewCentreFromCaptureTime();
    std::optional<Workbench::MoonAtCapture> moonAtCapture() const;
    void refineFromClicks();
    void registerWithoutClicks();
    void registerCloseUp();
    void craterForPoint1();
    void craterForPoint2();
    void pickCrater(Box lon, Box lat);
    QLineEdit* box(Box box) const;
    QPushButton* button(Button role) const;

    std::array<QLineEdit*, boxCount> boxes_{};
    std::array<QPushButton*, buttonCount> buttons_{};
    std::array<PictureSurface*, surfaceCount> surfaces_{};
    DriveList* drives_ = nullptr;
    QLabel* nearestCrater_ = nullptr;
    DirectoryList* directories_ = nullptr;
    FileList* files_ = nullptr;
    Workbench workbench_;
};

// The window's caption: the program's name.
QString windowCaption();
// The program's icon: 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours.
QIcon programIcon();

}  // namespace moon
