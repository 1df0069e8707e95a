#include "command_messages.h"

#include "messages.h"
#include "picture_files.h"
#include "translations.h"

namespace moon {

QString targetProblem(const FileError& error)
{
    const QString problem = describe(error);
    return error.failure == FileFailure::writeProtected ? tr("%1 (--force replaces it)").arg(problem) : problem;
}

namespace {

// On standard error also while the image libraries are kept quiet, as a
// photo is read ahead or a map written on another thread.
void printLine(const QString& message)
{
    printToStandardError((QStringLiteral("moon-develop: ") + message + QLatin1Char('\n')).toUtf8());
}

}  // namespace

int fail(const QString& message)
{
    printLine(message);
    return 1;
}

QString notEnoughMemory()
{
    return tr("not enough memory");
}

void warn(const QString& message)
{
    printLine(tr("warning: %1").arg(message));
}

QString lineFailure(int line, const QString& error)
{
    return tr("  line %1: %2").arg(line).arg(error);
}

QString failedLines(const QStringList& failures, qsizetype lines, const QString& batchFile)
{
    return tr("%1 of %2 lines of %3 failed:").arg(failures.size()).arg(lines).arg(batchFile) + QLatin1Char('\n')
           + failures.join(QLatin1Char('\n'));
}

}  // namespace moon
