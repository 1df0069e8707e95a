// A small window for the X session's own test: at (100, 80) in root
// coordinates, a line edit at (20, 20) whose text is written to the file named
// on the command line when Return is pressed, a button at (20, 70) that paints
// the square at (20, 120) to (119, 219) pure green.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString outputPath = QString::fromLocal8Bit(argv[1]);

    QWidget window;
    window.setWindowTitle(QStringLiteral("月面プローブ"));
    window.setGeometry(100, 80, 400, 260);

    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 20, 360, 30);
    auto* button = new QPushButton(QStringLiteral("塗る"), &window);
    button->setGeometry(20, 70, 120, 30);
    auto* square = new QWidget(&window);
    square->setGeometry(20, 120, 100, 100);
    square->setAutoFillBackground(true);

    QObject::connect(edit, &QLineEdit::returnPressed, [&] {
        QFile file(outputPath);
        if (file.open(QIODevice::WriteOnly)) file.write(edit->text().toUtf8());
    });
    QObject::connect(button, &QPushButton::clicked, [&] {
        QPalette palette = square->palette();
        palette.setColor(QPalette::Window, Qt::green);
        square->setPalette(palette);
    });

    window.show();
    return app.exec();
}
