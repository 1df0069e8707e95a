#include "information_options.h"

namespace moon {

std::optional<QString> informationRequested(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h")
            return QStringLiteral(
                "Usage: moon-unfold [Qt options]\n"
                "Opens the window 月面展開図 in the current folder: a telescope photograph of the Moon\n"
                "unfolded into an equal-area (sinusoidal) map from two clicked craters.\n"
                "\n"
                "  -h, --help     show this help and exit\n"
                "  -v, --version  show the version and exit\n"
                "\n"
                "The same maps without the window: moon-develop --help.\n");
        if (argument == u"--version" || argument == u"-v")
            return QStringLiteral("moon-unfold " MOON_VERSION "\n");
    }
    return std::nullopt;
}

}  // namespace moon
