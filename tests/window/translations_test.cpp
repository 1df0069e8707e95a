// The window in Japanese throughout: its messages, and Qt's own texts of the
// boxes' context menus, of the message boxes' buttons and of the view-centre
// dialog.
#include "file_error.h"
#include "messages.h"
#include "view_centre_dialog.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace moon {
namespace {

using testing_support::WindowTest;

// A word of Latin letters, leaving out shortcuts ("\tCtrl+Z"), mnemonics ("(&U)")
// and "OK", which Japanese uses as it is.
bool readsAsEnglish(const QString& text)
{
    QString words = text.section(u'\t', 0, 0);
    words.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    return words != u"OK" && words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

std::string joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// The entries of the context menu a right click on `widget` opens, whether the
// menu runs its own event loop or only pops up.
QStringList contextMenuTexts(QWidget* widget)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text();
            menu->close();
        }
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    return texts;
}

// The view-centre boxes open a menu of their own, with Qt's entries and one more.
TEST_F(WindowTest, viewCentreBoxMenuSpeaksJapanese)
{
    const QStringList texts = contextMenuTexts(window->boxNamed("Text17"));
    ASSERT_GT(texts.size(), 1);
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), readsAsEnglish)) << joined(texts);
}

// The buttons of the message box the window opens, answered with its last button.
QStringList messageBoxButtons(const std::function<void()>& open)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (const QAbstractButton* button : box->buttons())
                texts << button->text();
            box->buttons().last()->click();
        }
    });
    open();
    return texts;
}

TEST_F(WindowTest, messageBoxButtonsAreJapanese)
{
    MainWindow& real = *window;
    const QStringList question = messageBoxButtons([&] { real.MainWindow::askYesNo(QStringLiteral("置き換えますか？")); });
    ASSERT_EQ(question.size(), 2);
    EXPECT_TRUE(std::none_of(question.begin(), question.end(), readsAsEnglish)) << joined(question);
    const QStringList notice = messageBoxButtons([&] { real.MainWindow::showMessage(QStringLiteral("読めません。")); });
    ASSERT_EQ(notice.size(), 1);
    EXPECT_FALSE(readsAsEnglish(notice[0])) << joined(notice);
}

TEST_F(WindowTest, viewCentreDialogButtonsAndMenusAreJapanese)
{
    ViewCentreDialog dialog(QString(), window.get());
    QStringList buttons;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        buttons << button->text();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), readsAsEnglish)) << joined(buttons);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* part : {static_cast<QWidget*>(dialog.findChild<QDateTimeEdit*>()),
                          static_cast<QWidget*>(dialog.findChild<QLineEdit*>(QStringLiteral("observerLon")))}) {
        const QStringList texts = contextMenuTexts(part);
        ASSERT_FALSE(texts.isEmpty()) << part->objectName().toStdString();
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), readsAsEnglish))
            << part->objectName().toStdString() << ": " << joined(texts);
    }
}

TEST_F(WindowTest, boxContextMenuSpeaksJapanese)
{
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text13"));
    ASSERT_NE(box, nullptr);
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
    EXPECT_TRUE(texts.contains(QStringLiteral("元に戻す(&U)"))) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("すべてを選択"))) << texts.join(" / ").toStdString();
}

TEST_F(WindowTest, questionButtonsAndFileMessagesAreJapanese)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(describe(FileError{FileFailure::cutShort, QStringLiteral("moon.bmp")}),
              QStringLiteral("「moon.bmp」は途中で切れています。画像の終わりまでのデータがありません。"));
}

TEST_F(WindowTest, disagreeingPointsAreToldTheLimitThatHeldInJapanese)
{
    AlignResult refused{};
    refused.failure = PointFitFailure::inconsistent;
    refused.limit = 12.5;
    EXPECT_EQ(describe(refused, false), QStringLiteral("基準点どうしが平均 12.5 画素を超えて食い違います。"
                                                       "位置と撮影時の月面中心点を確かめてください。"));
    refused.point = 2;
    EXPECT_TRUE(describe(refused, false).startsWith(QStringLiteral("基準点どうしが平均 12.5 画素を超えて食い違います。点 3 が")))
        << describe(refused, false).toStdString();
}

// Every failure the layers below return comes out in Japanese, file names,
// library names and numbers apart.
TEST(FailureWords, areJapaneseForEveryKind)
{
    using F = FileFailure;
    const QString name = QStringLiteral("moon.tif");
    std::vector<QString> texts;
    for (F failure : {F::noName, F::notFound, F::linkLoop, F::nameTooLong, F::noPermission, F::isFolder,
                      F::notRegularFile, F::cutShort, F::damaged, F::outOfMemory, F::fitsLibraryMissing,
                      F::fitsNoImage, F::fitsEmptyAxis, F::unknownFormat, F::diskFull, F::fileSizeLimit,
                      F::floatsNotHeld})
        texts.push_back(describe(FileError{failure, name}));
    for (F failure : {F::cannotOpen, F::notAPicture, F::fitsUnreadable, F::fitsAxisCount, F::fitsRepeatedKeyword,
                      F::cannotCreate, F::cannotWrite})
        texts.push_back(describe(FileError{failure, name, QStringLiteral("4")}));
    texts.push_back(describe(FileError{F::folderNoPermission, name, QStringLiteral("maps")}));
    texts.push_back(describe(FileError{F::danglingLink, name, QStringLiteral("maps")}));
    texts.push_back(describe(FileError{F::writeProtected, name}));
    texts.push_back(describe(FileError{F::libraryMissing, name, QStringLiteral("GDAL")}));
    texts.push_back(describe(FileError{F::tooLarge, name, QStringLiteral("9 x 9"), 2048}));
    texts.push_back(describe(FileError{F::formatLimit, name, QStringLiteral("9 x 9"), 2048}));
    for (EphemerisFailure failure : {EphemerisFailure::dateOutOfRange, EphemerisFailure::latitudeOutOfRange,
                                     EphemerisFailure::siteNotFinite})
        texts.push_back(describe(failure));
    for (AlignMethod method : {AlignMethod::points, AlignMethod::limb, AlignMethod::refined})
        texts.push_back(describe(method));
    for (QString text : texts) {
        EXPECT_FALSE(text.isEmpty());
        text.remove(name).remove(QStringLiteral("maps")).remove(QStringLiteral("GDAL")).remove(QStringLiteral("cfitsio"));
        text.remove(QRegularExpression(QStringLiteral("\\.(bmp|png|tif|tiff|fits|fit)\\b|MiB|FITS|BMP|PNG|TIFF|RMS|px")));
        EXPECT_FALSE(readsAsEnglish(text)) << text.toStdString();
    }
}

}  // namespace
}  // namespace moon
