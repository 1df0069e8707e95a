#include "file_list.h"

#include <QDir>
#include <QFileInfo>

namespace moon {

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &FileList::fileClicked);
}

bool FileList::setPath(const QString& dir)
{
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    const QDir directory(dir);
    // Hidden files are left out because QDir::Hidden is not asked for. QDir::Name
    // sorts case-sensitively by UTF-16 code unit: "B" before "a", kanji last.
    const QStringList names = directory.entryList(QDir::Files, QDir::Name);
    clear();
    addItems(names);
    path_ = dir;
    return true;
}

QString FileList::path() const
{
    return path_;
}

void FileList::refresh()
{
    setPath(path_);
}

int FileList::selectedIndex() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? currentRow() : -1;
}

QString FileList::entryText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedIndex();
    QListWidget::keyPressEvent(event);
    const int after = selectedIndex();
    if (after != before && after >= 0)
        emit fileClicked();
}

}  // namespace moon
