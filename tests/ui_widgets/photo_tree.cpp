/*
 * Builds the temporary tree on disk, reporting failures as test expectations.
 */
#include "photo_tree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

PhotoTree::PhotoTree()
{
    EXPECT_TRUE(dir_.isValid());
    // Folders come first: opening "Beta/inside.bmp" for writing would fail without "Beta".
    for (const char* folder : {"Beta/inner", "sub one", "ダイ", ".secret"})
        EXPECT_TRUE(QDir(dir_.path()).mkpath(QString::fromUtf8(folder)));
    for (const char* file : {"alpha.txt", "Zeta.bmp", "b b.jpg", "月面 写真.bmp", "A.bmp",
                             ".hidden", "Beta/inside.bmp"})
        addFile(QString::fromUtf8(file));
}

QString PhotoTree::path(const QString& relative) const
{
    // Cleaning makes the result comparable as text with paths the widgets report.
    return QDir::cleanPath(QDir(dir_.path()).absoluteFilePath(relative));
}

void PhotoTree::addFile(const QString& relative) const
{
    QFile file(path(relative));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}
