// moon-unfold: the lunar photograph workbench.
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    moon::MainWindow window;
    window.show();
    return app.exec();
}
