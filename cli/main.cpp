// moon-develop: the window's develop without the window.
#include "develop_command.h"
#include "options.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const moon::ParsedArguments parsed = moon::parseDevelopArguments(app.arguments().mid(1));
    if (parsed.help) {
        QTextStream(stdout) << moon::developUsage();
        return 0;
    }
    if (parsed.version) {
        QTextStream(stdout) << "moon-develop " MOON_VERSION "\n";
        return 0;
    }
    if (!parsed.command) {
        QTextStream(stderr) << "moon-develop: " << parsed.error << " (see --help)" << Qt::endl;
        return 2;
    }
    return moon::runDevelop(*parsed.command);
}
