// The drive list Drive1: the mounted file systems, each remembering the
// directory last used on it.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace moon {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The root path of the selected drive.
    QString drivePath() const;
    // The selected drive's remembered directory, or its root when that directory
    // is gone.
    QString currentDirectory() const;
    // Remembers `dir` for the drive it lies on and selects that drive (without
    // driveChanged), so the list follows a directory opened across a mount point.
    void rememberDirectory(const QString& dir);

    // Whether the selected drive is ready and its directory can be read.
    bool isReady() const;
    // Back to the drive selected before the user's last choice, without driveChanged.
    void restoreSelection();

signals:
    // The user selected another drive.
    void driveChanged();

private:
    int driveOf(const QString& dir) const;
    void userSelected(int index);

    QStringList directories_;  // one per entry
    int selected_ = -1;
    int previous_ = -1;
};

}  // namespace moon
