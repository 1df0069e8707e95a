// moon-develop: the window's develop without the window.
#include "command_messages.h"
#include "develop_command.h"
#include "file_access.h"
#include "options.h"
#include "translations.h"
#include "unfinished_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

int main(int argc, char* argv[])
{
    // Past a file-size limit a write fails with EFBIG, which the save reports,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ctrl+C or a kill while a map is written leaves no half-written temporary.
    moon::removeUnfinishedFilesOnSignals();
    // Names drawn into a picture need Qt's fonts, which only a GUI application
    // has; the offscreen platform needs no display.
    const bool drawsText = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, "--labels-burn") == 0;
    });
    if (drawsText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application started where the session has no runtime folder
    // (XDG_RUNTIME_DIR unset, as under cron or su) makes one in the temporary
    // folder itself and warns that it does. A folder of this run's own, made
    // as mkdtemp makes one (a new name that only its owner may enter) and
    // removed when the run ends, is what Qt looks for; every other message of
    // Qt's, a runtime folder set but unfit among them, still reaches standard
    // error.
    std::optional<QTemporaryDir> runtimeFolder;
    if (drawsText && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder.emplace(QDir::tempPath() + QStringLiteral("/moon-develop-runtime-XXXXXX"));
        if (runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    const std::unique_ptr<QCoreApplication> app =
        drawsText ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    moon::installTranslations(moon::localeIsJapanese());
    // The arguments as given, byte for byte: a file name need not be UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(moon::fileNameFromBytes(argv[i]));
    const moon::ParsedArguments parsed = moon::parseDevelopArguments(arguments);
    if (parsed.help) {
        QTextStream(stdout) << moon::developUsage();
        return 0;
    }
    if (parsed.version) {
        QTextStream(stdout) << "moon-develop " MOON_VERSION "\n";
        return 0;
    }
    if (!parsed.command) {
        QTextStream(stderr) << "moon-develop: " << moon::tr("%1 (see --help)").arg(parsed.error) << Qt::endl;
        return 2;
    }
    try {
        return moon::runDevelop(*parsed.command);
    } catch (const std::bad_alloc&) {
        // Wherever it ran short (a photo's levels, the exposure survey, a
        // writer): a map being written has been removed by its writer, and
        // the maps finished before are whole.
        return moon::fail(moon::notEnoughMemory());
    }
}
