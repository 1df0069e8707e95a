/*
 * Checks a file list widget against a temporary tree: setPath() and refresh() read a directory,
 * and entryText(), selectedIndex() and path() tell what the list holds. Rows are compared with the
 * expected names in sorted order, so the indices in the tests follow from that order. A failed
 * setPath() must leave both rows and path untouched.
 */
#include "file_list.h"
#include "photo_tree.h"
#include "qt_printers.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList entries(const moon::FileList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.entryText(i);
    return texts;
}

// QDir::Name order: case-sensitive, by UTF-16 code unit.
const QStringList treeFiles = {"A.bmp", "Zeta.bmp", "alpha.txt", "b b.jpg",
                               QString::fromUtf8("月面 写真.bmp")};

TEST(FileList, ListsEveryVisibleFileByNameAndNoDirectories)
{
    PhotoTree tree;
    moon::FileList list;
    ASSERT_TRUE(list.setPath(tree.path()));
    EXPECT_EQ(entries(list), treeFiles);
    EXPECT_EQ(list.path(), tree.path());
    // Filling the list selects nothing, and an index past the end yields an empty text.
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.entryText(99), QString());

    ASSERT_TRUE(list.setPath(tree.path("Beta")));
    // "Beta" also holds the folder "inner", which must not appear.
    EXPECT_EQ(entries(list), QStringList{"inside.bmp"});
}

TEST(FileList, RefreshShowsANewFile)
{
    PhotoTree tree;
    moon::FileList list;
    ASSERT_TRUE(list.setPath(tree.path()));
    tree.addFile("c 2.bmp");
    // The new file stays out until refresh() is called; the list does not pick it up in addFile().
    EXPECT_EQ(entries(list), treeFiles);
    list.refresh();
    QStringList expected = treeFiles;
    // "c" sorts after "b b.jpg" at index 3 and before the Japanese name, which moves from 4 to 5.
    expected.insert(4, "c 2.bmp");
    EXPECT_EQ(entries(list), expected);
}

TEST(FileList, UnreadableDirectoryLeavesTheListUnchanged)
{
    PhotoTree tree;
    moon::FileList list;
    ASSERT_TRUE(list.setPath(tree.path()));
    // A missing path, a file and an empty path are all refused.
    for (const QString& dir : {tree.path("missing"), tree.path("alpha.txt"), QString()}) {
        EXPECT_FALSE(list.setPath(dir)) << dir.toStdString();
        EXPECT_EQ(entries(list), treeFiles);
        EXPECT_EQ(list.path(), tree.path());
    }
}

TEST(FileList, ClickAndKeyboardSelectAnEntry)
{
    PhotoTree tree;
    moon::FileList list;
    list.resize(200, 200);
    ASSERT_TRUE(list.setPath(tree.path()));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &moon::FileList::fileClicked);

    // Row 2 is "alpha.txt", because the capitals of "A.bmp" and "Zeta.bmp" sort before small
    // letters.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(list.entryText(list.selectedIndex()), "alpha.txt");

    // Moving the selection by key emits fileClicked just as a click does.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(list.selectedIndex(), 3);
}

}  // namespace
