// File names as the system knows them: bytes, not necessarily UTF-8. A name
// travels through the program as a QString in which each byte that is not part
// of valid UTF-8 stands as one of the code points U+DC80..U+DCFF (lone low
// surrogates, which no UTF-8 text decodes to), and becomes its own bytes again
// when a file is opened, so that any name a user gives reaches the same file.
#pragma once

#include "file_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace moon {

QString fileNameFromBytes(const QByteArray& bytes);
QByteArray fileNameBytes(const QString& name);

// One text for every name of one file: a name with a folder part, through a
// symbolic link or a hard link, relative or absolute. For a file that does not
// exist yet, the real path of the nearest folder on its way that exists and
// the rest of the name. Empty for a name whose folders cannot be resolved
// (not a folder, no permission).
QByteArray fileIdentity(const QString& name);

// Whether something of that name exists (after symbolic links).
bool fileExists(const QString& name);

// Whether the file of that name (after symbolic links) exists and its
// permissions let this user not write it, as `cp` and `rm` see it; for the
// superuser, whom the system lets write anything, a file without any write
// permission.
bool isWriteProtected(const QString& name);

// A regular file opened for reading, or why it cannot be. Whatever is not a
// regular file (a named pipe, a device, a folder) is refused without blocking:
// opening a pipe for reading would wait for a writer for ever.
struct ReadableFile {
    int descriptor = -1;  // the caller's to close
    qint64 size = 0;
    std::optional<FileError> error;
};
ReadableFile openForReading(const QString& name);

// Whether the process is short of address space (a limit nearly reached):
// it cannot reserve another 256 MB. For the libraries that fail for want of
// memory without a code to say so (the dynamic loader, SQLite under PROJ).
bool shortOfAddressSpace();

// Whether a limit on address space or data binds this process.
bool memoryIsLimited();

// The failure an errno value of a write means when it is one a write meets
// (the disk full, the file size limit, no memory); empty for any other, which
// the writing library's own code or words then say.
std::optional<FileError> writeErrorOf(int error, const QString& name);

// A name that opens again the file `descriptor` is open on (Linux's
// /proc/self/fd), for libraries that open files by name only: they read the
// very file the regular-file check opened, whatever its own name leads to by then.
QByteArray descriptorFileName(int descriptor);

// The failure an errno value of a call on `name` means.
FileError fileErrorOf(int error, const QString& name, FileFailure otherwise);

}  // namespace moon
