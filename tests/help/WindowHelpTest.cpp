/*
 * Runs the general help window as a user meets it: opened from menus and other windows at a given
 * tab, relabelled on a language switch, resized, typed into and closed. There is one window at a
 * time; Instance() creates it when needed and exists() only asks. The tests therefore start
 * without a window and close theirs at the end. Some also change the shared settings or the
 * preferences file, which decide the wording of the sending tab and whether the news appear at
 * start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "HelpTestSupport.h"
#include "TestSupport.h"
#include "common/PreferencesFile.h"
#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuRegistry.h"
#include "shell/App.h"
#include "shell/AppMenus.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "windows/help/HelpWindows.h"
#include "windows/help/WindowHelpTexts.h"
#include "windows/sender/WindowDirectSending.h"

namespace {

// Closes the window after each test, failed ones included, because the next test may expect that
// none exists.
class WindowHelpTest : public ::testing::Test {
protected:
    void TearDown() override { closeHelpWindows(); }
};

}   // namespace

TEST_F(WindowHelpTest, OpenersReachOneWindowAtTheirTab)
{
    ASSERT_FALSE(WindowHelp::exists());
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("HelpMenuGeneralNews")));
    WindowHelp* w = WindowHelp::Instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TabPanelHelp->currentIndex(), 5);
    // The text area hands its lines back with a plain LF, while the stored news use CR LF.
    EXPECT_TRUE(w->EditFieldAreaNews->toPlainText().startsWith(QStringLiteral("v0.22 - 2024-01-02\n")));

    // A size unlike the initial one shows later whether the window was reused, and after closing,
    // whether the size was wrongly kept.
    w->resize(800, 700);
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("HelpMenuGeneralHelp")));
    EXPECT_EQ(WindowHelp::Instance(), w) << "the same window comes to the front";
    EXPECT_EQ(w->TabPanelHelp->currentIndex(), 0);
    EXPECT_EQ(w->width(), 800);

    // The table editor reaches the help through this hook, so it has to be set before it can be
    // called.
    ASSERT_TRUE(metainfos::registry().showEditorHelp);
    metainfos::registry().showEditorHelp();
    EXPECT_EQ(w->TabPanelHelp->currentIndex(), 1) << "the table editor's help task opens the editor tab";

    // Closed from the File menu, it is gone; the next one starts at the laid-out size on tab 0.
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileClose")));
    // The window is deleted by a posted event, which has to be delivered before exists() can turn
    // false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowHelp::exists());
    WindowHelp* again = WindowHelp::Instance();
    // Comparing with the old pointer would prove nothing, since a new window may get the same
    // address. The size and the tab below show that it is a fresh one.
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->ContentArea()->size(), QSize(632, 500));
    EXPECT_EQ(again->TabPanelHelp->currentIndex(), 0);
    EXPECT_EQ(again->TabPanelHelp->geometry(), QRect(4, 4, 624, 492));
}

TEST_F(WindowHelpTest, ShowNewsOnAHiddenWindowOnlySelectsTheTab)
{
    // Instance() creates the window without showing it, which is the state this test needs.
    WindowHelp* w = WindowHelp::Instance();
    w->ShowNews();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->TabPanelHelp->currentIndex(), 5);
    w->ShowMeNow();
    EXPECT_EQ(w->TabPanelHelp->currentIndex(), 5) << "relabelling keeps the selected tab";
}

TEST_F(WindowHelpTest, WhatTheUserSees)
{
    MenuLanguage german(2);
    help::ShowHelpAt(1);
    WindowHelp* w = WindowHelp::Instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("TVRL Hilfe"));
    EXPECT_TRUE(w->StaticTextTerrEdit[5]->text().endsWith(QStringLiteral("\"Bearbeiten>R\u00FCckg\u00E4ngig\" oder Ctrl-Z.")))
        << "access-key markers are not shown";
    // Only the selected page's controls show.
    EXPECT_TRUE(w->StaticTextTerrEdit[0]->isVisible());
    // These belong to other pages; Qt reports them as not visible while their page is behind
    // another.
    EXPECT_FALSE(w->StaticTextTaskEdit[0]->isVisible());
    EXPECT_FALSE(w->EditFieldAreaNews->isVisible());

    // Relabelling again gives the same texts, and a language switch relabels the open window.
    const QString before = w->StaticTextTerrUpload[1]->text();
    // Done twice because a text made from the label shown, instead of from the stored template,
    // would change with each pass.
    w->AdjustToLanguage();
    w->AdjustToLanguage();
    EXPECT_EQ(w->StaticTextTerrUpload[1]->text(), before);
    appMenuCommands().SetLanguage(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("TVRL Aide"));
    EXPECT_EQ(w->TabPanelHelp->tabText(1), QStringLiteral("Utilisant les tables de \u00E9dition"));
}

// With no sender open, the sending tab names the link that a sender opened now would name: the
// serial adapter once the sender's bytes go through it, the network otherwise. Asking opens no
// sender, and a sender then opened under the same settings words it alike.
TEST_F(WindowHelpTest, SendingTabNamesTheConfiguredLinkWithoutOpeningASender)
{
    testsupport::ClosesItsWindows closesItsWindows;
    // The first two cases differ only in the protocol and both name Ethernet. The last two differ
    // only in useEthernet, which alone switches the German wording from the serial to the Ethernet
    // interface.
    const struct {
        bool useEthernet;
        qint64 device, protocol, language;
        const char* through;
    } cases[] = {
        {true, 13, 1, 0, "send the data through the Ethernet port to"},
        {true, 13, 0, 0, "send the data through the Ethernet port to"},
        {false, 9, -1, 0, "send the data through the serial port to"},
        {false, 9, 1, 2, "über die serielle Schnittstelle zu senden"},
        {true, 9, 1, 2, "über die Ethernet-Schnittstelle zu senden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.through);
        settings().gUseEthernet = c.useEthernet;
        settings().gDevice = c.device;
        settings().gEthernetProtocol = c.protocol;
        // Lives for one round, so the previous language is back before the next case sets its own.
        MenuLanguage language(c.language);
        // Without a sender to ask, the help has to work out the link from the settings made above.
        ASSERT_EQ(WindowDirectSending::Existing(), nullptr);
        help::ShowHelpAt(helpwindow::TabSending);
        const QString through = QString::fromUtf8(c.through);
        EXPECT_TRUE(WindowHelp::Instance()->StaticTextSending[0]->text().contains(through));
        // Existing() looks without creating, unlike Instance(), so it can show that the help
        // opened no sender.
        EXPECT_EQ(WindowDirectSending::Existing(), nullptr);

        WindowDirectSending* sender = WindowDirectSending::Instance();
        EXPECT_TRUE(sender->GetLongHelpTextCS2().contains(through));
        // Both windows go before the next case; a remaining sender would fail the check at the top
        // of the loop, and the help text has to be made anew from the next settings.
        delete sender;
        closeHelpWindows();
    }
}

TEST_F(WindowHelpTest, ResizingFitsTheControls)
{
    WindowHelp* w = WindowHelp::Instance();
    w->ShowMeNow();
    // What the window adds around its content, such as a menu bar. Adding it to the target gives
    // the content exactly 732 x 560 whatever the style.
    const QSize bar = w->size() - w->ContentArea()->size();
    w->resize(QSize(732, 560) + bar);
    // The content area may get its new size only after further events, so the test waits for it
    // before measuring.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->ContentArea()->size() == QSize(732, 560); }));
    // 100 wider and 60 taller than at the start: the panel grows from 624 x 492 to 724 x 552 and
    // the sending text from 598 x 451 to 698 x 511, while terrEdit[2] keeps its size.
    EXPECT_EQ(w->TabPanelHelp->size(), QSize(724, 552));
    EXPECT_EQ(w->StaticTextSending[0]->size(), QSize(698, 511));
    EXPECT_EQ(w->StaticTextTerrEdit[2]->size(), QSize(227, 29));
    EXPECT_EQ(w->EditFieldAreaNews->geometry(), QRect(17, 40, 698, 500)) << "also on pages not showing";
}

TEST_F(WindowHelpTest, NewsShowOnceAfterAVersionChange)
{
    // The preferences go to a temporary folder, so the test neither reads nor changes the user's
    // own file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    app().setPreferencesFilePathForTest(path);

    // Plays one program start: writes a file as an earlier run would have left it, loads it and
    // then asks for the news. Fields not set here keep their defaults.
    auto startWith = [&](const QString& storedVersion, bool newsRead) {
        AppSettings stored;
        stored.gMyVersion = storedVersion;
        stored.gNewsRead = newsRead;
        PreferencesFile::write(path, stored, 0, {});
        app().ReadPreferencesFileAsPList();
        help::ShowNewsIfUnread();
    };

    startWith(settings().gMyVersion, true);
    EXPECT_FALSE(WindowHelp::exists()) << "read news stay read";

    // The flag says the news were read, but it belongs to another version, so the version
    // difference has to win.
    startWith(QStringLiteral("0.0.1"), true);
    ASSERT_TRUE(WindowHelp::exists()) << "a new version shows its news";
    EXPECT_TRUE(WindowHelp::Instance()->isVisible());
    EXPECT_EQ(WindowHelp::Instance()->TabPanelHelp->currentIndex(), 5);
    EXPECT_TRUE(settings().gNewsRead);

    closeHelpWindows();
    // Writing comes first so that the file takes over the read flag and the current version.
    // Reading first would bring back 0.0.1 and show the news again.
    app().WritePreferencesFileAsPList();
    app().ReadPreferencesFileAsPList();
    help::ShowNewsIfUnread();
    EXPECT_FALSE(WindowHelp::exists()) << "once shown, the next start stays quiet";

    // The folder is deleted together with dir, so the application must not go on using a path
    // inside it.
    app().setPreferencesFilePathForTest(QString());
}

// What the user types into a text area stays there until the window is next activated, which
// puts the help text back.
TEST_F(WindowHelpTest, TypedTextStaysUntilTheNextActivation)
{
    help::ShowHelpAt(5);
    WindowHelp* w = WindowHelp::Instance();
    // The same steps for both editable areas, the news on tab 5 and the repacking instructions on
    // tab 3.
    for (QPlainTextEdit* area : {w->EditFieldAreaNews, w->EditFieldAreaRepack}) {
        w->TabPanelHelp->setCurrentIndex(area == w->EditFieldAreaNews ? 5 : 3);
        ASSERT_TRUE(area->isVisible()) << area->objectName().toStdString();
        const QString help = area->toPlainText();
        ASSERT_FALSE(help.isEmpty());
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // The click may put the cursor anywhere in the text; from the start, the typed words land
        // in front of the whole help text.
        area->moveCursor(QTextCursor::Start);
        QTest::keyClicks(area, QStringLiteral("my note "));
        EXPECT_EQ(area->toPlainText(), QStringLiteral("my note ") + help) << area->objectName().toStdString();
        w->TabPanelHelp->setCurrentIndex(0);
        w->TabPanelHelp->setCurrentIndex(area == w->EditFieldAreaNews ? 5 : 3);
        EXPECT_TRUE(area->toPlainText().startsWith(QStringLiteral("my note "))) << "switching tabs keeps it";
        // Sent directly, so the result does not depend on whether the desktop really gives the
        // window the focus. sendEvent works at once and does not take ownership, so the event can
        // live on the stack.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        EXPECT_EQ(area->toPlainText(), help) << area->objectName().toStdString();
    }
}
