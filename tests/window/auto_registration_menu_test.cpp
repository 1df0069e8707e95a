// Registration with no clicks from the real window: the entry in the step
// box's context menu, offered from the load until a map is developed, the
// question showing what it found, the reference points it places and the map
// develop then makes; a picture that is not the Moon is told and nothing
// changes.
#include "window_fixture.h"

#include "albedo_map.h"
#include "degree.h"
#include "photo_geometry.h"
#include "registered_photo.h"
#include "render_photo.h"

#include <QFile>
#include <QMenu>

namespace moon::testing_support {
namespace {

const QString entryText = QStringLiteral("自動位置合わせ…");

// The north-up sample's geometry as a camera on the Earth sees it: in
// perspective from the Moon's mean distance, at the window's default view
// centre.
const PhotoGeometry northUp{1200, 1000, {6.3 * radPerDeg, -6.8 * radPerDeg}, Registration{500, 0, 600, 500, false},
                            Camera{meanMoonDistance, {}}};

class AutoRegistrationMenu : public WindowTest {
protected:
    QAction* autoEntry()
    {
        QMenu* menu = contextMenu("Text12");
        return menu ? menu->actions().last() : nullptr;
    }

    void useSample()
    {
        QFile::remove(folder.filePath("moon.bmp"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), folder.filePath("moon.bmp")));
    }

    void usePerspectivePhoto()
    {
        const std::optional<AlbedoMap> albedo = AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
        ASSERT_TRUE(albedo);
        ASSERT_TRUE(renderPhoto(*albedo, northUp).save(folder.filePath("moon.bmp")));
    }

    QByteArray contents(const char* name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Each load starts the workflow again at step 1.
TEST_F(AutoRegistrationMenu, isOfferedOnTheStepBoxFromTheLoadUntilDevelop)
{
    for (const int step : {0, 1, 2, 3, 4}) {
        reachStep(step);
        QAction* entry = autoEntry();
        ASSERT_NE(entry, nullptr) << step;
        EXPECT_EQ(entry->text(), entryText);
        EXPECT_EQ(entry->isEnabled(), step >= 1 && step <= 3) << "at step " << step;
    }
}

TEST_F(AutoRegistrationMenu, acceptedPlacesTheReferencesAndDevelopUsesIt)
{
    usePerspectivePhoto();
    reachStep(1);
    const QString caption = window->windowTitle();
    window->answer = true;
    autoEntry()->trigger();
    ASSERT_EQ(window->questions.size(), 1) << window->messages.join('\n').toStdString();
    const QString& question = window->questions[0];
    EXPECT_TRUE(question.startsWith(QStringLiteral("クリックなしの位置合わせ"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("度、鏡像でない"))) << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("この位置合わせで展開しますか？"))) << question.toStdString();
    EXPECT_EQ(window->step(), 3);
    ASSERT_TRUE(window->workbench().state().refinedPhoto);
    const Registration& found = window->workbench().state().refinedPhoto->registration;
    // The true geometry: scale 500, north up, centre (600, 500), under the
    // camera it was taken with.
    EXPECT_NEAR(found.scale, 500, 0.05);
    EXPECT_NEAR(found.rotation, 0, 1e-4);
    EXPECT_NEAR(found.centreX, 600, 0.05);
    EXPECT_NEAR(found.centreY, 500, 0.05);
    EXPECT_EQ(window->workbench().state().refinedPhoto->camera.distance, meanMoonDistance);
    // The default references (-13.9, -52.0 and -6.1, -66.2) where the photo
    // truly shows them, within the pixel the boxes round to.
    const RegisteredPhoto truth{northUp.disc, northUp.view, northUp.flipHeight(), northUp.camera};
    const PhotoPosition first = photoPosition(truth, {-13.9 * radPerDeg, -52.0 * radPerDeg});
    const PhotoPosition second = photoPosition(truth, {-6.1 * radPerDeg, -66.2 * radPerDeg});
    EXPECT_NEAR(window->boxText("Text3").toDouble(), first.x, 1);
    EXPECT_NEAR(window->boxText("Text4").toDouble(), first.y, 1);
    EXPECT_NEAR(window->boxText("Text7").toDouble(), second.x, 1);
    EXPECT_NEAR(window->boxText("Text8").toDouble(), second.y, 1);
    EXPECT_NE(window->windowTitle(), caption);

    window->click("Command4");
    EXPECT_EQ(window->step(), 4);
    window->click("Command5");
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
    EXPECT_EQ(window->windowTitle(), caption);
}

// The map the window saves after registering with no clicks is moon-develop
// --auto's, byte for byte: the same search under the same camera, the same
// unfolding under it; under the parallel camera the map differs.
TEST_F(AutoRegistrationMenu, mapSavedIsMoonDevelopsAutoMapByteForByte)
{
    usePerspectivePhoto();
    reachStep(1);
    window->answer = true;
    autoEntry()->trigger();
    ASSERT_TRUE(window->workbench().state().refinedPhoto) << window->messages.join('\n').toStdString();
    window->click("Command4");
    ASSERT_EQ(window->step(), 4);
    window->click("Command3");
    ASSERT_EQ(window->step(), 0) << window->messages.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.bmp", "batch.bmp", {"--auto"}));
    const QByteArray saved = contents("Omoon.bmp");
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved, contents("batch.bmp"));
    ASSERT_NO_FATAL_FAILURE(developInBatch(folder, "moon.bmp", "parallel.bmp", {"--auto", "--camera", "parallel"}));
    EXPECT_NE(saved, contents("parallel.bmp"));
}

TEST_F(AutoRegistrationMenu, declinedChangesNothing)
{
    useSample();
    reachStep(1);
    window->answer = false;
    autoEntry()->trigger();
    ASSERT_EQ(window->questions.size(), 1);
    EXPECT_EQ(window->step(), 1);
    EXPECT_TRUE(window->boxText("Text3").isEmpty());
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
}

TEST_F(AutoRegistrationMenu, aPictureThatIsNotTheMoonIsToldAndNothingChanges)
{
    reachStep(2);
    window->answer = true;
    autoEntry()->trigger();
    ASSERT_EQ(window->messages.size(), 1);
    EXPECT_TRUE(window->messages[0].startsWith(QStringLiteral("自動位置合わせできません"))) << window->messages[0].toStdString();
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_EQ(window->step(), 2);
    EXPECT_FALSE(window->workbench().state().refinedPhoto);
}

}  // namespace
}  // namespace moon::testing_support
