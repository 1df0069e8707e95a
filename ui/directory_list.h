// The directory list Dir1: the path from the root down to the current
// directory, then the current directory's subdirectories, one entry each.
#pragma once

#include <QListWidget>
#include <QString>

namespace moon {

class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);

    QString path() const;
    // Shows `absoluteDir`; false, with the list unchanged, when it cannot be read.
    // pathChanged is emitted before this returns when the path differs.
    bool setPath(const QString& absoluteDir);

signals:
    void pathChanged(const QString& path);
    // The user opened an entry that cannot be read; the list stays as it was.
    void openFailed(const QString& dir);

private:
    void addEntry(const QString& text, const QString& dir, int depth, bool open);
    void openEntry(QListWidgetItem* item);

    QString path_;
};

}  // namespace moon
