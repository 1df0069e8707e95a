// The real main window, with messages and questions recorded instead of shown,
// and helpers that drive it through real Qt events on the offscreen platform.
#pragma once

#include "main_window.h"
#include "picture_surface.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace moon::testing_support {

class TestWindow : public MainWindow {
public:
    QStringList messages;
    QStringList questions;
    bool answer = false;

    void showMessage(const QString& message) override { messages << message; }
    bool askYesNo(const QString& question) override
    {
        questions << question;
        return answer;
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return findChild<T*>(QString::fromUtf8(name));
    }
    QLineEdit* boxNamed(const char* name) const { return control<QLineEdit>(name); }
    PictureSurface* picture(int number) const
    {
        return control<PictureSurface>(("Picture" + std::to_string(number)).c_str());
    }
    QString boxText(const char* name) const { return boxNamed(name)->text(); }
    void type(const char* name, const QString& text) { boxNamed(name)->setText(text); }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    std::int16_t step() const { return workbench().state().step; }

    // A button released over the photo view at a drawing-area position.
    void releaseOnPhoto(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(picture(1), button, {}, (at + QPointF(1, 1)).toPoint());
    }
    void moveOverPhoto(QPointF at) { QTest::mouseMove(picture(1), (at + QPointF(1, 1)).toPoint()); }
};

// A 1200 x 1000 photograph of a grey disc with a pattern, so that every pixel
// of a map tells where it was sampled.
inline QImage fixturePhoto(int width = 1200, int height = 1000)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
    return photo;
}

// The clicks of the worked example, as surface positions on the 1200 x 1000 fixture:
// photo (494, 143) and (557, 69), with flipHeight 999.
inline const QPointF click1{494, 999 - 143};
inline const QPointF click2{557, 999 - 69};

}  // namespace moon::testing_support
