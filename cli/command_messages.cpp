#include "command_messages.h"

#include "messages.h"
#include "translations.h"

#include <QTextStream>

namespace moon {

QString targetProblem(const FileError& error)
{
    const QString problem = describe(error);
    return error.failure == FileFailure::writeProtected ? tr("%1 (--force replaces it)").arg(problem) : problem;
}

int fail(const QString& message)
{
    QTextStream(stderr) << "moon-develop: " << message << Qt::endl;
    return 1;
}

QString notEnoughMemory()
{
    return tr("not enough memory");
}

void warn(const QString& message)
{
    QTextStream(stderr) << "moon-develop: " << tr("warning: %1").arg(message) << Qt::endl;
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
