// What every mode of moon-develop says on standard error, and how.
#pragma once

#include "file_access.h"

#include <QString>
#include <QStringList>

namespace moon {

// Why a map cannot be written where asked, as mapTargetError says, with the
// option that replaces a write-protected file.
QString targetProblem(const FileError& error);

// Writes "moon-develop: " and the message on stderr; returns the exit code 1.
int fail(const QString& message);
// What a failed allocation anywhere in a run says.
QString notEnoughMemory();
// Writes "moon-develop: warning: " and the message on stderr.
void warn(const QString& message);

// A line of a session's file that failed, as the list of failed lines names it.
QString lineFailure(int line, const QString& error);
// The list of a session's failed lines: how many of the file's `lines`
// failed, then each line's failure on a line of its own.
QString failedLines(const QStringList& failures, qsizetype lines, const QString& batchFile);

}  // namespace moon
