// A window opened in a temporary folder holding the fixture photograph.
#pragma once

#include "test_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace moon::testing_support {

// The worked clicks on the fixture photo (click1, click2) and a map of 402 x
// 901 pixels centred on -15, -57, as moon-develop takes them.
inline const QStringList workedClicksAndMap{"--click1", "494,856", "--click2", "557,930", "--map-centre", "-15,-57",
                                            "--map-size", "401,900"};

// moon-develop on `photo` in `folder` with `options`, its map written to `map`.
inline void developInBatch(const QTemporaryDir& folder, const QString& photo, const QString& map,
                           const QStringList& options = workedClicksAndMap)
{
    QProcess batch;
    batch.setWorkingDirectory(folder.path());
    batch.start(MOON_DEVELOP, QStringList{photo, map} + options);
    ASSERT_TRUE(batch.waitForFinished(60000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        ASSERT_TRUE(fixturePhoto().save(folder.filePath("moon.bmp")));
        // Each test starts as on a first run: no observer's site remembered.
        QSettings(QStringLiteral("moon-unfold"), QStringLiteral("moon-unfold")).clear();
        window = std::make_unique<TestWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousDirectory);
    }

    // Walks the workflow up to `step` with the fixture photo and the worked clicks.
    void reachStep(int step)
    {
        if (step < 0) {
            window->click("Command5");
            return;
        }
        if (step >= 1) {
            window->type("File_Name", "moon.bmp");
            window->click("Command1");
        }
        if (step >= 2)
            window->releaseOnPhoto(click1);
        if (step >= 3)
            window->releaseOnPhoto(click2);
        if (step >= 4)
            window->click("Command4");
        ASSERT_EQ(window->step(), step);
    }

    // Right-clicks the box and returns the menu that opens.
    QMenu* contextMenu(const char* boxName)
    {
        QLineEdit* edit = window->boxNamed(boxName);
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        const QList<QMenu*> menus = edit->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        return menus.isEmpty() ? nullptr : menus.last();
    }

    QTemporaryDir folder;
    QString previousDirectory;
    std::unique_ptr<TestWindow> window;
};

}  // namespace moon::testing_support
