/*
 * Checks a drive selector against the file systems mounted on the machine that runs the tests, so
 * expectations are rules about the entries and not fixed names. Selecting an index changes what
 * drivePath() and currentDirectory() answer, and the tests walk the indices to read the drives.
 * The last test needs two drives and is skipped otherwise.
 */
#include "drive_list.h"
#include "qt_printers.h"

#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The list is not const because a drive's path can be read here only by selecting it; the last
// drive stays selected afterwards.
QStringList roots(moon::DriveList& list)
{
    QStringList paths;
    for (int i = 0; i < list.count(); ++i) {
        list.setCurrentIndex(i);
        paths << list.drivePath();
    }
    return paths;
}

TEST(DriveList, HoldsTheRootAndNoPseudoFileSystemsSortedByRoot)
{
    moon::DriveList list;
    const QStringList paths = roots(list);
    EXPECT_TRUE(paths.contains("/"));
    QStringList sorted = paths;
    sorted.sort();
    EXPECT_EQ(paths, sorted);
    // removeDuplicates() returns how many entries it dropped, and works on a copy.
    EXPECT_EQ(QStringList(paths).removeDuplicates(), 0);

    const QList<QByteArray> pseudo = {
        "proc",   "sysfs",   "devpts",    "cgroup",  "cgroup2",  "securityfs",  "debugfs",
        "tracefs", "mqueue", "pstore",    "bpf",     "configfs", "fusectl",     "hugetlbfs",
        "autofs", "binfmt_misc", "devtmpfs", "efivarfs", "nsfs", "ramfs", "rpc_pipefs"};
    for (const QString& root : paths) {
        // The root must be listed whatever its type, so it is exempt from the type checks.
        if (root == "/")
            continue;
        const QByteArray type = QStorageInfo(root).fileSystemType();
        EXPECT_FALSE(pseudo.contains(type)) << root.toStdString() << " " << type.constData();
        // A tmpfs is allowed, for instance at "/tmp", but not below the system directories.
        if (type == "tmpfs") {
            for (const char* system : {"/dev", "/run", "/sys", "/proc"})
                EXPECT_FALSE(root.startsWith(QLatin1String(system))) << root.toStdString();
        }
    }
}

TEST(DriveList, EachDriveRemembersItsOwnDirectory)
{
    moon::DriveList list;
    const QString start = QDir::currentPath();
    EXPECT_EQ(list.currentDirectory(), start);
    EXPECT_TRUE(start.startsWith(list.drivePath()));
    EXPECT_TRUE(list.isReady());
    const int startDrive = list.currentIndex();

    for (int i = 0; i < list.count(); ++i) {
        list.setCurrentIndex(i);
        // Drives that have not been given a directory answer with their root.
        if (i != startDrive) {
            EXPECT_EQ(list.currentDirectory(), list.drivePath());
        }
    }

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Also selects the drive that holds the directory, whichever one the loop left selected.
    list.rememberDirectory(elsewhere.path());
    EXPECT_EQ(list.currentDirectory(), elsewhere.path());
    const int elsewhereDrive = list.currentIndex();
    EXPECT_TRUE(elsewhere.path().startsWith(list.drivePath()));
    // Leaves the drive and comes back, so the directory must come from the drive's memory. With a
    // single drive both calls select the same index.
    list.setCurrentIndex(elsewhereDrive == 0 ? list.count() - 1 : 0);
    list.setCurrentIndex(elsewhereDrive);
    EXPECT_EQ(list.currentDirectory(), elsewhere.path());

    // A remembered directory that is gone leaves its drive at the root.
    const QString gone = elsewhere.path();
    elsewhere.remove();
    // No call comes between the removal and this one, so the check for existence happens when the
    // directory is asked for.
    EXPECT_EQ(list.currentDirectory(), list.drivePath());
    EXPECT_NE(list.currentDirectory(), gone);
}

TEST(DriveList, UserSelectionSignalsAndCanBeRestored)
{
    moon::DriveList list;
    if (list.count() < 2)
        GTEST_SKIP() << "only one file system is mounted here";
    list.setCurrentIndex(0);
    list.rememberDirectory(list.drivePath());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changed(&list, &moon::DriveList::driveChanged);

    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(list.currentIndex(), 1);

    list.restoreSelection();
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 1);

    // Down leads from 0 to 1 once more and must signal again; a stale note of drive 1 as selected
    // would swallow it.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(changed.count(), 2) << "the restored drive is the one selected before";
    list.setCurrentIndex(0);
    EXPECT_EQ(changed.count(), 2) << "no signal when code selects";
}

}  // namespace
