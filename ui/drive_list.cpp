#include "drive_list.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <map>

namespace moon {

namespace {

constexpr int rootRole = Qt::UserRole;

// Kernel and pseudo file systems hold no photographs. overlay is kept: it is
// often the root file system in containers.
bool isPseudo(const QStorageInfo& volume)
{
    static const QSet<QByteArray> pseudo = {
        "proc",     "sysfs",     "devpts",    "cgroup",     "cgroup2",     "securityfs",
        "debugfs",  "tracefs",   "mqueue",    "pstore",     "bpf",         "configfs",
        "fusectl",  "hugetlbfs", "autofs",    "binfmt_misc", "devtmpfs",   "efivarfs",
        "nsfs",     "ramfs",     "rpc_pipefs"};
    const QByteArray type = volume.fileSystemType();
    if (pseudo.contains(type))
        return true;
    if (type == "tmpfs") {
        const QString root = volume.rootPath();
        for (const char* system : {"/dev", "/run", "/sys", "/proc"})
            if (root == QLatin1String(system) || root.startsWith(QLatin1String(system) + u'/'))
                return true;
    }
    return false;
}

bool isUnder(const QString& dir, const QString& root)
{
    return dir == root || dir.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // Root path -> volume name, sorted by root path; "/" always.
    std::map<QString, QString> drives{{QStringLiteral("/"), QStorageInfo::root().name()}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Files bind-mounted into containers (/etc/hosts, ...) are no drives.
        if (volume.isValid() && volume.isReady() && !isPseudo(volume)
            && QFileInfo(volume.rootPath()).isDir())
            drives.emplace(volume.rootPath(), volume.name());
    }
    for (const auto& [root, name] : drives)
        addItem(name.isEmpty() ? root : root + QStringLiteral(" [") + name + u']', root);

    const QString start = QDir::currentPath();
    const int startDrive = driveOf(start);
    for (int i = 0; i < count(); ++i)
        directories_.append(i == startDrive ? start : itemData(i, rootRole).toString());
    setCurrentIndex(startDrive);
    selected_ = previous_ = startDrive;
    connect(this, &QComboBox::activated, this, &DriveList::userSelected);
}

QString DriveList::drivePath() const
{
    return currentData(rootRole).toString();
}

QString DriveList::currentDirectory() const
{
    const int index = currentIndex();
    if (index < 0)
        return {};
    const QString& dir = directories_[index];
    return QDir(dir).exists() ? dir : drivePath();
}

void DriveList::rememberDirectory(const QString& dir)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    const int index = driveOf(clean);
    if (index < 0)
        return;
    directories_[index] = clean;
    setCurrentIndex(index);
    selected_ = index;
}

bool DriveList::isReady() const
{
    return QStorageInfo(drivePath()).isReady() && QDir(currentDirectory()).isReadable();
}

void DriveList::restoreSelection()
{
    setCurrentIndex(previous_);
    selected_ = previous_;
}

// The drive whose root is the longest prefix of `dir`.
int DriveList::driveOf(const QString& dir) const
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, rootRole).toString();
        if (isUnder(dir, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

void DriveList::userSelected(int index)
{
    if (index == selected_)
        return;
    previous_ = selected_;
    selected_ = index;
    emit driveChanged();
}

}  // namespace moon
