// Develop of the default map through the real window (every row repainted as it
// is drawn) beside unfold alone on the same photograph, the load of an
// 8000 x 6000 photograph through the window, and a pan of it beside a plain
// repaint of the same area. Run it on the offscreen platform
// and on an X server (bench/run.sh does both).
#include "main_window.h"
#include "picture_files.h"
#include "picture_surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace moon {
namespace {

// A 1200 x 1000 photograph with a pattern, written to a temporary folder.
struct PhotoFolder {
    QTemporaryDir folder;
    explicit PhotoFolder(int width, int height, const char* name)
    {
        QImage photo(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255);
        }
        photo.save(folder.filePath(name));
        QDir::setCurrent(folder.path());
    }
};

// The window at step 3 on the photograph, with the worked example's clicks.
struct DevelopReadyWindow {
    PhotoFolder photo{1200, 1000, "moon.bmp"};
    MainWindow window;
    DevelopReadyWindow()
    {
        window.show();
        QApplication::processEvents();
        window.findChild<QLineEdit*>("File_Name")->setText("moon.bmp");
        button("Command1")->click();
        auto* photoView = window.findChild<PictureSurface*>("Picture1");
        emit photoView->mouseReleased(494, 999 - 143);
        emit photoView->mouseReleased(557, 999 - 69);
    }
    QPushButton* button(const char* name) { return window.findChild<QPushButton*>(name); }
};

void windowDevelop(benchmark::State& state)
{
    DevelopReadyWindow ready;
    for (auto _ : state) {
        ready.button("Command4")->click();  // develop: step 3 -> 4
        state.PauseTiming();
        ready.button("Command5")->click();  // undo: back to 3
        state.ResumeTiming();
    }
    if (ready.window.workbench().state().step != 3)
        state.SkipWithError("develop did not run");
}

// The same registration, parameters and clean copy, unfolded into a plain image.
void unfoldAlone(benchmark::State& state)
{
    DevelopReadyWindow ready;
    const WorkbenchState& s = ready.window.workbench().state();
    const DevelopPlan plan =
        *planDevelop(startDevelopTexts(), s.refPixel1, s.refPixel2, s.flipHeight, s.degToRad).plan;
    const LoadedPicture photo = loadPicture("moon.bmp");
    QImage result(plan.map.columns(), plan.map.rows(), QImage::Format_RGB32);
    for (auto _ : state) {
        unfold(plan.job(rasterOf(photo.image), rasterOf(result)));
        benchmark::DoNotOptimize(result.constBits());
    }
}

// What Qt itself takes to repaint 901 rows of 701 pixels one at a time on a
// plain widget, the floor under develop's row-by-row repaint on this platform.
class RowWidget : public QWidget {
public:
    RowWidget()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        rows.fill(Qt::gray);
    }
    QImage rows{701, 901, QImage::Format_RGB32};

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).drawImage(event->rect(), rows, event->rect());
    }
};

void bareRowRepaints(benchmark::State& state)
{
    QWidget window;
    window.resize(970, 967);
    RowWidget surface;
    surface.setParent(&window);
    surface.setGeometry(200, 16, 701, 901);
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        for (int row = 0; row < 901; ++row)
            surface.repaint(0, row, 701, 1);
}

void windowLoadLargePhoto(benchmark::State& state)
{
    PhotoFolder photo(8000, 6000, "large.jpg");
    MainWindow window;
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>("File_Name")->setText("large.jpg");
    auto* load = window.findChild<QPushButton*>("Command1");
    for (auto _ : state)
        load->click();
    if (window.findChild<PictureSurface*>("Picture2")->image().width() != 8000)
        state.SkipWithError("the photograph did not load");
}

// One wheel notch over the photo view of an 8000 x 6000 photograph, with the
// repaint of the 770 x 951 pixels the window shows of it, beside Qt repainting
// as many pixels of a plain widget.
void windowPanLargePhoto(benchmark::State& state)
{
    PhotoFolder photo(8000, 6000, "large.bmp");
    MainWindow window;
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>("File_Name")->setText("large.bmp");
    window.findChild<QPushButton*>("Command1")->click();
    auto* photoView = window.findChild<PictureSurface*>("Picture1");
    int notch = -120;  // down, then up, so that the picture never reaches its end
    bool panned = true;
    for (auto _ : state) {
        const QPointF at(300, 300);
        QWheelEvent wheel(at, photoView->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(photoView, &wheel);
        panned = panned && wheel.isAccepted();
        photoView->repaint();
        notch = -notch;
    }
    if (!panned)
        state.SkipWithError("the photograph did not pan");
}

void bareShownAreaRepaint(benchmark::State& state)
{
    QWidget window;
    window.resize(970, 967);
    RowWidget surface;
    surface.rows = QImage(770, 951, QImage::Format_RGB32);
    surface.rows.fill(Qt::gray);
    surface.setParent(&window);
    surface.setGeometry(200, 16, 770, 951);
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        surface.repaint();
}

BENCHMARK(unfoldAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(windowDevelop)->Unit(benchmark::kMillisecond);
BENCHMARK(bareRowRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(windowLoadLargePhoto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(windowPanLargePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(bareShownAreaRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moon

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
