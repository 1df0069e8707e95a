/*
 * Checks a directory list widget against a temporary tree of real folders. setPath() fills the
 * list with the chain of ancestors followed by the visible subdirectories, and the tests compare
 * its texts, current row, path and signals with values derived from the tree. The fixture sets the
 * tree's root as the path first, so the tests start from the same rows. Those that use the mouse
 * or keyboard show the list and wait until it is exposed before sending events.
 */
#include "directory_list.h"
#include "photo_tree.h"
#include "qt_printers.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList entries(const moon::DirectoryList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// "/", then every directory down to `dir`.
QStringList ancestors(const QString& dir)
{
    // Rows carry only the last path component, so "/tmp/x" gives "/", "tmp", "x". Skipping empty
    // parts drops the piece before the leading slash. The row of `dir` itself is therefore the
    // size less one.
    return QStringList{"/"} + dir.split(u'/', Qt::SkipEmptyParts);
}

class DirectoryListTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 400);
        ASSERT_TRUE(list.setPath(tree.path()));
    }

    // Declared before the list, so the folder on disk outlives the widget that shows it.
    PhotoTree tree;
    moon::DirectoryList list;
};

TEST_F(DirectoryListTest, ShowsThePathDownToTheDirectoryThenItsVisibleSubdirectories)
{
    // Sorted by name, without the hidden ".secret" and without the files that lie beside these
    // folders.
    const QStringList children = {"Beta", "sub one", QString::fromUtf8("ダイ")};
    EXPECT_EQ(entries(list), ancestors(tree.path()) + children);
    // The current row is the directory itself: the last ancestor, just above the first child.
    EXPECT_EQ(list.currentRow(), ancestors(tree.path()).size() - 1);
    EXPECT_EQ(list.path(), tree.path());

    ASSERT_TRUE(list.setPath(tree.path("Beta")));
    EXPECT_EQ(entries(list), ancestors(tree.path("Beta")) + QStringList("inner"));

    ASSERT_TRUE(list.setPath("/"));
    EXPECT_EQ(list.item(0)->text(), "/");
    EXPECT_EQ(list.path(), "/");
}

TEST_F(DirectoryListTest, SetPathReportsTheNewPathBeforeItReturns)
{
    QStringList reported;
    // Records the argument together with path() at the moment of the signal, so two equal strings
    // show that the path was already updated. One emission adds two entries.
    QObject::connect(&list, &moon::DirectoryList::pathChanged, [&](const QString& path) {
        reported << path << list.path();
    });
    ASSERT_TRUE(list.setPath(tree.path("sub one")));
    EXPECT_EQ(reported, QStringList({tree.path("sub one"), tree.path("sub one")}));
    ASSERT_TRUE(list.setPath(tree.path("sub one")));
    EXPECT_EQ(reported.size(), 2) << "the same path again is no change";
}

TEST_F(DirectoryListTest, UnreadableDirectoryLeavesTheListUnchanged)
{
    QSignalSpy changed(&list, &moon::DirectoryList::pathChanged);
    const QStringList before = entries(list);
    // One path does not exist, the other names a file.
    for (const QString& dir : {tree.path("missing"), tree.path("alpha.txt")}) {
        EXPECT_FALSE(list.setPath(dir)) << dir.toStdString();
        EXPECT_EQ(entries(list), before);
        EXPECT_EQ(list.path(), tree.path());
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DirectoryListTest, DoubleClickOpensASubdirectoryAndEnterAnAncestor)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changed(&list, &moon::DirectoryList::pathChanged);

    const auto beta = list.findItems("Beta", Qt::MatchExactly);
    ASSERT_EQ(beta.size(), 1);
    // A double-click is a click, then a press that is a double-click, then a release.
    const QPoint betaCentre = list.visualItemRect(beta[0]).center();
    // visualItemRect() is in viewport coordinates, so the mouse events go to the viewport.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, betaCentre);
    EXPECT_EQ(changed.count(), 0) << "a single click opens nothing";
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, betaCentre);
    EXPECT_EQ(list.path(), tree.path("Beta"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), tree.path("Beta"));

    // The tree itself is at size - 1, so its parent is one row higher.
    const int parentRow = ancestors(tree.path()).size() - 2;
    list.setCurrentRow(parentRow);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.path(), QDir::cleanPath(tree.path() + "/.."));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DirectoryListTest, OpeningAVanishedDirectoryReportsItAndStays)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy failed(&list, &moon::DirectoryList::openFailed);
    QSignalSpy changed(&list, &moon::DirectoryList::pathChanged);
    const QStringList before = entries(list);

    // The folder goes without the list being told, so its row is still there to be opened.
    ASSERT_TRUE(QDir(tree.path("sub one")).removeRecursively());
    const auto gone = list.findItems("sub one", Qt::MatchExactly);
    ASSERT_EQ(gone.size(), 1);
    list.setCurrentItem(gone[0]);
    QTest::keyClick(&list, Qt::Key_Enter);

    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), tree.path("sub one"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(entries(list), before);
    EXPECT_EQ(list.path(), tree.path());
}

}  // namespace
