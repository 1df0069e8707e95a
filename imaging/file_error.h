// Why a picture file could not be read or written: a code with its details,
// which the window and moon-develop put into words, each in its user's language.
#pragma once

#include <QString>

#include <utility>

namespace moon {

enum class FileFailure {
    noName,          // the name is empty
    notFound,        // no such file, or a folder on the way is missing
    linkLoop,        // symbolic links that lead round in a circle
    nameTooLong,     // the name, or a part of it, is longer than the system allows
    noPermission,    // reading (or, when saving, writing) is not allowed
    folderNoPermission,  // the folder takes no new file (read-only); detail: the folder
    isFolder,
    notRegularFile,  // a device, a named pipe or a socket: never read from nor replaced
    danglingLink,    // a symbolic link to nothing, never written through; detail: where it leads
    writeProtected,  // a file its owner made read-only, replaced only when asked to
    cannotOpen,      // any other reason the system gives; detail: its words
    notAPicture,     // detail: the reader's words
    cutShort,        // the file ends before the picture its header declares
    damaged,         // the file is complete, but its picture data do not decode
    tooLarge,        // detail: "W x H"; limitMiB: the limit
    outOfMemory,
    fitsLibraryMissing,
    fitsUnreadable,  // detail: cfitsio's words
    fitsNoImage,
    fitsAxisCount,   // detail: the number of axes
    fitsEmptyAxis,
    libraryMissing,  // the library that writes the format; detail: its name (GDAL, cfitsio)
    fitsRepeatedKeyword,  // a scaling keyword given twice; detail: its name
    unknownFormat,   // a map name that ends with none of .bmp, .png, .tif, .tiff
    formatLimit,     // more than the format holds; detail: "W x H"; limitMiB: the format's limit
    floatsNotHeld,   // a BMP or PNG asked to keep floating-point samples
    cannotCreate,    // the temporary file beside the target; detail: the system's words
    diskFull,
    fileSizeLimit,   // the process may write no larger file
    cannotWrite,     // detail: the system's or the writer's words
};

struct FileError {
    FileError(FileFailure failure, QString fileName, QString detail = {}, qint64 limitMiB = 0)
        : failure(failure), fileName(std::move(fileName)), detail(std::move(detail)), limitMiB(limitMiB)
    {
    }

    FileFailure failure;
    QString fileName;
    QString detail;
    qint64 limitMiB;
};

}  // namespace moon
