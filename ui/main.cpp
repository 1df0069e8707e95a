// moon-unfold: the lunar photograph workbench.
#include "information_options.h"
#include "main_window.h"
#include "translations.h"
#include "window_on_screen.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    if (const std::optional<QString> information = moon::informationRequested(arguments)) {
        std::fputs(information->toUtf8().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    moon::installTranslations(true);  // the window is Japanese, whatever the locale
    moon::MainWindow window;
    const moon::WindowOnScreen shown(window);
    return app.exec();
}
