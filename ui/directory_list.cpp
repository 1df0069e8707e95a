#include "directory_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyledItemDelegate>

namespace moon {

namespace {

constexpr int pathRole = Qt::UserRole;
constexpr int depthRole = Qt::UserRole + 1;
constexpr int indentPerDepth = 12;

// Shifts each entry right by its depth in the directory tree.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index)
    {
        return index.data(depthRole).toInt() * indentPerDepth;
    }
};

}  // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    // Double-click and Enter both activate an entry.
    connect(this, &QListWidget::itemActivated, this, &DirectoryList::openEntry);
}

QString DirectoryList::path() const
{
    return path_;
}

bool DirectoryList::setPath(const QString& absoluteDir)
{
    const QString dir = QDir::cleanPath(QDir(absoluteDir).absolutePath());
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isReadable())
        return false;
    const QDir directory(dir);
    const QStringList children =
        directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);

    clear();
    // The root, then each directory on the way down to `dir`.
    const QStringList parts = dir.split(u'/', Qt::SkipEmptyParts);
    QString ancestor = QStringLiteral("/");
    addEntry(ancestor, ancestor, 0, true);
    for (int i = 0; i < parts.size(); ++i) {
        ancestor = QDir(ancestor).filePath(parts[i]);
        addEntry(parts[i], ancestor, i + 1, true);
    }
    setCurrentRow(count() - 1);
    for (const QString& child : children)
        addEntry(child, directory.filePath(child), parts.size() + 1, false);

    const bool changed = dir != path_;
    path_ = dir;
    if (changed)
        emit pathChanged(path_);
    return true;
}

void DirectoryList::addEntry(const QString& text, const QString& dir, int depth, bool open)
{
    auto* item = new QListWidgetItem(
        style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon), text,
        this);
    item->setData(pathRole, dir);
    item->setData(depthRole, depth);
}

void DirectoryList::openEntry(QListWidgetItem* item)
{
    const QString dir = item->data(pathRole).toString();
    if (!setPath(dir))
        emit openFailed(dir);
}

}  // namespace moon
