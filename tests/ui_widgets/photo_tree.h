// A temporary directory of photographs and folders for the file-system lists:
// names with blanks and Japanese characters, hidden dot-files and dot-directories.
#pragma once

#include <QString>
#include <QTemporaryDir>

class PhotoTree {
public:
    PhotoTree();

    // The absolute path of `relative` inside the tree; the tree itself for "".
    QString path(const QString& relative = {}) const;
    // Creates an empty file.
    void addFile(const QString& relative) const;

private:
    QTemporaryDir dir_;
};
