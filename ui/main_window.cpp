#include "main_window.h"

#include "capture_time.h"
#include "close_up_dialog.h"
#include "crater_names.h"
#include "crater_picker.h"
#include "directory_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "loupe.h"
#include "picture_surface.h"
#include "view_centre_dialog.h"
#include "view_centre_text.h"
#include "window_layout.h"
#include "translations.h"

#include <QDir>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

// The icons live in this static library's resources, which the linker would
// leave out unless something refers to them; Q_INIT_RESOURCE must be called from
// the global namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace moon {

QString windowCaption()
{
    return QStringLiteral("月面展開図");
}

QIcon programIcon()
{
    initIconResources();
    QIcon icon;
    for (const char* image : {"moon-32-2.png", "moon-32-16.png", "moon-16-16.png"})
        icon.addFile(QStringLiteral(":/icons/") + QLatin1String(image));
    return icon;
}

namespace {

// "ＭＳ Ｐゴシック", or IPAPGothic, its usual stand-in, or any Japanese face. The
// stand-ins are wider than the face the layout was drawn for, so they are
// narrowed to keep "-13.9" inside a 41-pixel box and every caption on its control.
QFont japaneseFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                         QStringLiteral("IPAPGothic")};
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty())
        families << japanese.first();
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    const QString chosen = QFontInfo(font).family();
    if (chosen != families[0] && chosen != families[1])
        font.setStretch(85);
    return font;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), workbench_(*this)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(windowCaption());
    setWindowIcon(programIcon());
    move(windowGeometry.topLeft());
    resize(windowGeometry.size());
    setMouseTracking(true);

    createControls();
    wireEvents();
    directories_->setPath(QDir::currentPath());
    box(Box::fileName)->setFocus();
    workbench_.windowStart();
}

void MainWindow::createControls()
{
    const QFont controlFont = japaneseFont(16, QFont::Normal);
    const QFont surfaceFont = japaneseFont(21, QFont::Bold);

    // Labels first, so that boxes and buttons are drawn over them where they overlap.
    for (const ControlRow& row : windowLabels()) {
        auto* label = new QLabel(QString::fromUtf8(row.text), this);
        label->setObjectName(QString::fromUtf8(row.name));
        label->setGeometry(row.geometry);
        label->setAlignment(row.alignment);
        label->setWordWrap(true);
        label->setFont(controlFont);
    }

    for (const ControlRow& row : windowControls()) {
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::box: {
            auto* edit = new QLineEdit(QString::fromUtf8(row.text), this);
            edit->setAlignment(row.alignment);
            edit->setCursorPosition(0);
            edit->installEventFilter(this);
            boxes_[static_cast<std::size_t>(std::get<Box>(row.role))] = edit;
            widget = edit;
            break;
        }
        case ControlKind::button: {
            const Button role = std::get<Button>(row.role);
            auto* button = new QPushButton(QString::fromUtf8(row.text), this);
            // Load, quit and save take the window's background colour.
            if (role == Button::load || role == Button::quit || role == Button::save) {
                QPalette palette = button->palette();
                palette.setBrush(QPalette::Button, palette.window());
                button->setPalette(palette);
            }
            button->setDefault(role == Button::load);
            buttons_[static_cast<std::size_t>(role)] = button;
            widget = button;
            break;
        }
        case ControlKind::driveList:
            widget = drives_ = new DriveList(this);
            break;
        case ControlKind::directoryList:
            widget = directories_ = new DirectoryList(this);
            break;
        case ControlKind::fileList:
            widget = files_ = new FileList(this);
            break;
        case ControlKind::surface: {
            auto* surface = new PictureSurface(this);
            surface->setFocusPolicy(Qt::TabFocus);
            surfaces_[static_cast<std::size_t>(std::get<SurfaceName>(row.role))] = surface;
            widget = surface;
            break;
        }
        case ControlKind::label:
            break;
        }
        widget->setObjectName(QString::fromUtf8(row.name));
        widget->setGeometry(row.geometry);
        widget->setFont(row.kind == ControlKind::surface ? surfaceFont : controlFont);
    }
    surface(SurfaceName::cleanCopy).setShown(false);

    // The feature nearest to the pointer, beside the mouse position: the strip
    // under its Y box, between the undo button and the click boxes, is free.
    nearestCrater_ = new QLabel(this);
    nearestCrater_->setObjectName(QStringLiteral("NearestCrater"));
    nearestCrater_->setGeometry(64, 562, 113, 20);
    nearestCrater_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nearestCrater_->setFont(japaneseFont(13, QFont::Normal));

    const auto order = focusOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget*>(QString::fromUtf8(order[i - 1])),
                    findChild<QWidget*>(QString::fromUtf8(order[i])));
}

void MainWindow::wireEvents()
{
    Workbench* bench = &workbench_;
    connect(button(Button::load), &QPushButton::clicked, this, [bench] { bench->load(); });
    connect(button(Button::quit), &QPushButton::clicked, this, [bench] { bench->quit(); });
    connect(button(Button::save), &QPushButton::clicked, this, [bench] { bench->save(); });
    connect(button(Button::develop), &QPushButton::clicked, this, [bench] { bench->develop(); });
    connect(button(Button::undo), &QPushButton::clicked, this, [bench] { bench->undo(); });

    // Enter in any box clicks the default button, and the box shows its number's start.
    for (QLineEdit* edit : boxes_) {
        connect(edit, &QLineEdit::returnPressed, button(Button::load), &QPushButton::click);
        connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setCursorPosition(0); });
    }

    PictureSurface* photoView = surfaces_[static_cast<std::size_t>(SurfaceName::photoView)];
    connect(photoView, &PictureSurface::mouseMoved, this,
            [bench](float column, float row) { bench->readout(column, row); });
    connect(photoView, &PictureSurface::mouseReleased, this,
            [bench](float column, float row) { bench->capture(column, row); });
    connect(surfaces_[static_cast<std::size_t>(SurfaceName::resultView)], &PictureSurface::mouseMoved, this,
            [bench](float column, float row) { bench->mapReadout(column, row); });
    // Connected after the readout and the capture, so that it shows their results.
    new Loupe(*photoView, [this] {
        return QStringLiteral("X %1　Y %2").arg(text(Box::mouseX), text(Box::mouseY));
    });

    connect(drives_, &DriveList::driveChanged, this, [bench] { bench->driveChange(); });
    connect(directories_, &DirectoryList::pathChanged, this, [bench] { bench->directoryChange(); });
    connect(directories_, &DirectoryList::openFailed, this, [this](const QString& dir) {
        showMessage(QStringLiteral("%1 を開けません。").arg(dir));
    });
    connect(files_, &FileList::fileClicked, this, [bench] { bench->filePick(); });

    for (Box viewCentre : {Box::viewCentreLon, Box::viewCentreLat})
        addMenuEntry(box(viewCentre), {{QStringLiteral("撮影日時から計算…"), &MainWindow::viewCentreFromCaptureTime}});
    for (Box point1 : {Box::point1Lon, Box::point1Lat})
        addMenuEntry(box(point1), {{QStringLiteral("クレーター名から…"), &MainWindow::craterForPoint1}});
    for (Box point2 : {Box::point2Lon, Box::point2Lat})
        addMenuEntry(box(point2), {{QStringLiteral("クレーター名から…"), &MainWindow::craterForPoint2}});
    // The photo view takes every button's release as a click, so the entry that
    // refines the clicks' registration lives on the boxes that show the clicks.
    for (Box point : {Box::point1X, Box::point1Y, Box::point2X, Box::point2Y})
        addMenuEntry(box(point), {{QStringLiteral("縁と月面図の照合で精密化…"), &MainWindow::refineFromClicks,
                                   [this] { return workbench_.state().step == 3; }}});
    // Registration with no clicks lives on the step box, offered from the
    // load until a map is developed: a close-up's, from a rough centre and
    // its scale, then the search over the whole disc.
    const auto photoLoaded = [this] { return workbench_.state().step >= 1 && workbench_.state().step <= 3; };
    addMenuEntry(box(Box::step), {{moon::tr("Close-up registration..."), &MainWindow::registerCloseUp, photoLoaded},
                                  {QStringLiteral("自動位置合わせ…"), &MainWindow::registerWithoutClicks, photoLoaded}});
}

// The box's own context menu with the entries after it, each calling its
// `chosen`; an entry with `offered` is enabled only while that holds.
void MainWindow::addMenuEntry(QLineEdit* edit, const std::vector<MenuEntry>& entries)
{
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit, entries](QPoint at) {
        QMenu* menu = edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        for (const MenuEntry& entry : entries) {
            QAction* action = menu->addAction(entry.text, this, entry.chosen);
            if (entry.offered)
                action->setEnabled(entry.offered());
        }
        menu->popup(edit->mapToGlobal(at));
    });
}

// The Moon when the photograph was taken, when its EXIF data gives the time:
// the axis angle is shown beside the fitted rotation, the Sun's direction
// picks the lit limb and ties the search's rotation, and the distance is the
// refinement's camera's.
std::optional<Workbench::MoonAtCapture> MainWindow::moonAtCapture() const
{
    if (const std::optional<QDateTime> taken = captureTime(workbench_.photoFile())) {
        const ApparentMoonResult apparent = apparentMoon(utcTime(*taken), std::nullopt);
        if (apparent.moon)
            return Workbench::MoonAtCapture{apparent.moon->axisPositionAngleDeg, subsolarPoint(*apparent.moon),
                                            apparent.moon};
    }
    return std::nullopt;
}

void MainWindow::refineFromClicks()
{
    workbench_.refineRegistration(moonAtCapture());
}

void MainWindow::registerWithoutClicks()
{
    workbench_.registerWithoutClicks(moonAtCapture());
}

void MainWindow::registerCloseUp()
{
    const std::optional<QDateTime> taken = captureTime(workbench_.photoFile());
    workbench_.registerCloseUp(taken ? taken->toUTC().toString(Qt::ISODate) : QString());
}

std::optional<CloseUpTexts> MainWindow::askCloseUp(const CloseUpTexts& start)
{
    CloseUpDialog dialog(start, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.texts();
}

void MainWindow::craterForPoint1()
{
    pickCrater(Box::point1Lon, Box::point1Lat);
}

void MainWindow::craterForPoint2()
{
    pickCrater(Box::point2Lon, Box::point2Lat);
}

// A reference point's A and D from the catalogue, the crater picked by name.
void MainWindow::pickCrater(Box lon, Box lat)
{
    const LoadedCatalogue loaded = craterCatalogue();
    if (!loaded.catalogue) {
        showMessage(QStringLiteral("クレーター名を引けません：%1").arg(loaded.error));
        return;
    }
    CraterPicker picker(*loaded.catalogue, this);
    if (picker.exec() != QDialog::Accepted || !picker.chosen())
        return;
    setText(lon, catalogueDegrees(picker.chosen()->lonDeg));
    setText(lat, catalogueDegrees(picker.chosen()->latDeg));
}

void MainWindow::showNearestCrater(const QString& name)
{
    nearestCrater_->setText(name);
}

// L0 and B0 for the time and place the photograph was taken.
void MainWindow::viewCentreFromCaptureTime()
{
    ViewCentreDialog dialog(workbench_.photoFile(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setText(Box::viewCentreLon, viewCentreText(dialog.moon()->viewLonDeg));
    setText(Box::viewCentreLat, viewCentreText(dialog.moon()->viewLatDeg));
}

QLineEdit* MainWindow::box(Box box) const
{
    return boxes_[static_cast<std::size_t>(box)];
}

QPushButton* MainWindow::button(Button role) const
{
    return buttons_[static_cast<std::size_t>(role)];
}

QString MainWindow::text(Box b) const
{
    return box(b)->text();
}

// A box narrower than its number shows the number's start, where the sign is.
void MainWindow::setText(Box b, const QString& text)
{
    box(b)->setText(text);
    box(b)->setCursorPosition(0);
}

// When the focus leaves a box, it shows its number's start again; a context
// menu taking the focus leaves the box as it is, for the menu's cut and copy.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->setCursorPosition(0);
    return QWidget::eventFilter(watched, event);
}

void MainWindow::repaintBox(Box b)
{
    box(b)->repaint();
}

Surface& MainWindow::surface(SurfaceName name)
{
    return *surfaces_[static_cast<std::size_t>(name)];
}

bool MainWindow::selectedDriveReady() const
{
    return drives_->isReady();
}

QString MainWindow::selectedDriveDirectory() const
{
    return drives_->currentDirectory();
}

void MainWindow::restoreDriveSelection()
{
    drives_->restoreSelection();
}

void MainWindow::rememberDriveDirectory(const QString& directory)
{
    drives_->rememberDirectory(directory);
}

QString MainWindow::directoryListPath() const
{
    return directories_->path();
}

bool MainWindow::setDirectoryListPath(const QString& path)
{
    return directories_->setPath(path);
}

bool MainWindow::setFileListPath(const QString& path)
{
    return files_->setPath(path);
}

void MainWindow::refreshFileList()
{
    files_->refresh();
}

int MainWindow::fileListSelectedIndex() const
{
    return files_->selectedIndex();
}

QString MainWindow::fileListEntry(int index) const
{
    return files_->entryText(index);
}

// On a small screen the window stands inside a scroll frame, whose caption is the one shown.
void MainWindow::showRefinedRegistration(bool inUse)
{
    const QString caption =
        inUse ? windowCaption() + QStringLiteral("（展開は精密化した位置合わせで）") : windowCaption();
    setWindowTitle(caption);
    window()->setWindowTitle(caption);
}

void MainWindow::showMessage(const QString& message)
{
    QMessageBox::warning(this, windowCaption(), message);
}

// Beside the pointer, where the user has just clicked, for ten seconds or
// until the pointer leaves the window.
void MainWindow::showWarning(const QString& warning)
{
    QToolTip::showText(QCursor::pos(), warning, this, rect(), 10000);
}

bool MainWindow::askYesNo(const QString& question)
{
    return QMessageBox::question(this, windowCaption(), question) == QMessageBox::Yes;
}

void MainWindow::setWindowPointer(int shape)
{
    setCursor(static_cast<Qt::CursorShape>(shape));
}

// The window may stand inside a scroll area on a small screen; that frame is what closes.
void MainWindow::closeWindow()
{
    window()->close();
}

// Mouse movement over the bare background, outside every control; moves over a
// label reach the window too, and are told apart by what lies under the pointer.
void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        workbench_.backgroundMouseMove();
    QWidget::mouseMoveEvent(event);
}

}  // namespace moon
