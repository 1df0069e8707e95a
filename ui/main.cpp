// moon-unfold: the lunar photograph workbench.
#include "main_window.h"
#include "translations.h"
#include "unfinished_files.h"
#include "window_on_screen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Closed from the terminal while a map is saved: no half-written temporary stays.
    moon::removeUnfinishedFilesOnSignals();
    moon::installTranslations(true);  // the window is Japanese, whatever the locale
    moon::MainWindow window;
    const moon::WindowOnScreen shown(window);
    return app.exec();
}
