// Drives a small Qt window on a private Xvfb with real pointer and key events.
#include "session_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace moon::e2e {
namespace {

QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class XSessionTest : public SessionTest {};

TEST_F(XSessionTest, TypesClicksAndSeesTheResult) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath("typed.txt");
    x.launch(PROBE_WINDOW, {output});
    const WindowInfo window = x.waitForWindow(QStringLiteral("プローブ"), 10000);
    EXPECT_EQ(window.geometry, QRect(100, 80, 400, 260));

    const QString text = "Tycho -11.36, 43.31 (A&B) ~ok_\"#!\"";
    x.moveAndClick(window.geometry.x() + 100, window.geometry.y() + 35);
    x.typeText(text);
    x.pressKey(XK_Return);
    ASSERT_TRUE(XSession::waitUntil([&] { return fileContents(output) == text.toUtf8(); }, 5000))
        << "written: " << fileContents(output).toStdString();

    const QRect squarePixel(window.geometry.x() + 70, window.geometry.y() + 170, 1, 1);
    const auto squareColour = [&] { return x.screenshot(squarePixel).pixel(0, 0); };
    EXPECT_NE(squareColour(), qRgb(0, 255, 0));
    x.moveAndClick(window.geometry.x() + 80, window.geometry.y() + 85);
    EXPECT_TRUE(XSession::waitUntil([&] { return squareColour() == qRgb(0, 255, 0); }, 5000))
        << std::hex << squareColour();

    x.closeWindow(window);
    ASSERT_TRUE(x.waitForProcessExit(5000));
    EXPECT_EQ(x.exitCode(), 0);
}

TEST_F(XSessionTest, RefusesTextTheKeyboardMapCannotType) {
    EXPECT_THROW(x.typeText(QStringLiteral("月")), std::invalid_argument);
}

TEST_F(XSessionTest, ScreenshotCoversTheScreen) {
    const QImage image = x.screenshot();
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(x.screenshot(QRect(1270, 1000, 50, 50)).size(), QSize(10, 24));
}

TEST(XSessionStart, FailsClearlyWithoutXvfb) {
    const QByteArray path = qgetenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    try {
        XSession x;
        ADD_FAILURE() << "started without Xvfb on PATH";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Xvfb"), std::string::npos) << e.what();
    }
    setenv("PATH", path.constData(), 1);
}

}  // namespace
}  // namespace moon::e2e
