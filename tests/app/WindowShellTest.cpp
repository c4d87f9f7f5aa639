/*
 * Opens the start window and the preferences dialog for real and checks what passes between them
 * and the shared settings. A test writes settings first, then shows the window, acts on it and
 * reads the settings back, so the order of those steps is the point of each case. The start window
 * is destroyed after closing, while the preferences dialog can be closed and shown again through
 * the same pointer. The settings, the quit hook and the zlib library name are shared by the whole
 * process, so what one test changes can reach the next.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "platform/ZlibModule.h"
#include "shell/AppMenus.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"

// Follows one start window from creation to destruction, then a second one created from damaged
// settings. The QPointer turns null once the window is destroyed, which is how the test sees that
// closing also deletes it.
TEST(WindowMain, OpensWithTheStoredSizeAndClosingStoresItAndQuits)
{
    int quits = 0;
    const auto savedHook = WindowMain::quitHook;
    // Closing calls this hook, so counting here shows that it quits once and keeps the test
    // process running.
    WindowMain::quitHook = [&] { ++quits; };

    // Set before instance() creates the window, because the first size is taken from these two
    // values.
    settings().gWindowMainWidth = 640;
    settings().gWindowMainHeight = 480;
    QPointer<WindowMain> w = WindowMain::instance();
    EXPECT_EQ(WindowMain::instance(), w.data()) << "one start window";
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->size(), QSize(640, 480));
    EXPECT_TRUE(w->StaticTextVersion->text().contains(settings().gMyVersion));

    // Differs from the stored 640 by 480, so the values read back below can only come from
    // closing.
    w->resize(700, 500);
    EXPECT_TRUE(w->_FileClose_Action());
    EXPECT_EQ(settings().gWindowMainWidth, 700);
    EXPECT_EQ(settings().gWindowMainHeight, 500);
    EXPECT_EQ(quits, 1);
    // The sizes and the quit count are right as soon as the action returns, but the deletion comes
    // later and has to be waited for.
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); }, 5000));
    EXPECT_FALSE(WindowMain::exists());

    // A damaged stored size does not make a window too small to use or larger than any screen.
    settings().gWindowMainWidth = -5;
    settings().gWindowMainHeight = 1000000;
    w = WindowMain::instance();
    // Neither number is kept or cut to a limit of its own: -5 and 1000000 together give 600 by
    // 420.
    EXPECT_EQ(w->size(), QSize(600, 420));
    w->close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); }, 5000));

    // Put back last, since the second window also closes under the counting hook.
    WindowMain::quitHook = savedHook;
}

// The version line and the description below it follow the language, also when it changes while
// the start window is open.
TEST(WindowMain, SpeaksTheLanguageInForce)
{
    const auto savedHook = WindowMain::quitHook;
    // An empty hook lets the window close without ending the test run.
    WindowMain::quitHook = [] {};
    const qint64 saved = settings().gLanguage;
    QPointer<WindowMain> w = WindowMain::instance();
    w->show();
    const struct {
        qint64 language;
        const char* version;
        const char* description;
    } cases[] = {
        {2, "Version ", "Digitale Modellbahnanlagen mit einer Zentrale CS2/CS3:\nZentralen-Dateien, mfx-Programmierung, Loks, "
                        "Magnetartikel, Rückmelder und Datenverkehr."},
        {3, "Versione ", "Plastici ferroviari digitali con una centrale CS2/CS3:\nfile della centrale, programmazione mfx, "
                         "locomotive, accessori, sensori e traffico."},
    };
    for (const auto& c : cases) {
        // The window stays open through the loop, so its labels have to be rewritten in place. The
        // second pass also starts from German, not from the language the window was opened in.
        appMenuCommands().SetLanguage(c.language);
        EXPECT_EQ(w->StaticTextVersion->text(), QString::fromUtf8(c.version) + settings().gMyVersion);
        EXPECT_EQ(w->StaticTextDescription->text(), QString::fromUtf8(c.description));
    }
    // Later tests share this setting, so the earlier language returns before the window closes.
    appMenuCommands().SetLanguage(saved);
    w->close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); }, 5000));
    WindowMain::quitHook = savedHook;
}

TEST(WindowPreferences, InFrontItOffersFileCloseWhichClosesIt)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QPointer<WindowPreferences> p = WindowPreferences::instance();
    p->show();
    // The menu code has to know which window is in front before the pass and the dispatch below.
    menus::noteFront(p);
    MenuItem* close = appMenus().FileClose();
    ASSERT_TRUE(close);
    // Switched off by hand, so that only the enable pass can be what switches it on.
    close->Enabled = false;
    menus::enablePass(p, appMenus().MenuBar);
    EXPECT_TRUE(close->Enabled);
    EXPECT_TRUE(menus::dispatch(p, QStringLiteral("FileClose")));
    // Holds whether closing hides the dialog or destroys it, as a destroyed one leaves p null.
    EXPECT_FALSE(p && p->isVisible());
}

TEST(WindowPreferences, ShowsTheSettingsAndWritesThemAtOnce)
{
    testsupport::ClosesItsWindows closesItsWindows;
    appMenuCommands().SetLanguage(0);  // the title follows the menu item's caption
    // These three values are set before show(), which copies them into the controls.
    settings().gWindowUDPSetupOnStart = false;
    settings().gSyntaxCS2IgnoreSensorEvents = true;
    settings().gSyntaxTimerLookingForCS2FuelActual = 5;

    WindowPreferences* p = WindowPreferences::instance();
    EXPECT_EQ(WindowPreferences::instance(), p) << "one preferences dialog";
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_EQ(p->windowTitle(), settings().gAppName + QStringLiteral(" Preferences"));
    EXPECT_FALSE(p->CheckBoxUDPSetupOnStart->isChecked());
    EXPECT_TRUE(p->CheckBoxIgnoreSensorEvents->isChecked());
    // Row i means i + 1 seconds: 5 is shown by row 4 as "5 s", and choosing row 19 below stores
    // 20.
    EXPECT_EQ(p->PopupMenuFuelActualPollrate->count(), 20);
    EXPECT_EQ(p->PopupMenuFuelActualPollrate->currentText(), QStringLiteral("5 s"));
    EXPECT_TRUE(p->StaticTextZlib->text().startsWith(QStringLiteral("Expected path to the zlib-library: ")));

    // A click flips the box, so false becomes true and true becomes false. The settings are read
    // straight afterwards, with no confirming step between.
    p->CheckBoxUDPSetupOnStart->click();
    p->CheckBoxIgnoreSensorEvents->click();
    p->PopupMenuFuelActualPollrate->setCurrentIndex(19);
    EXPECT_TRUE(settings().gWindowUDPSetupOnStart);
    EXPECT_FALSE(settings().gSyntaxCS2IgnoreSensorEvents);
    EXPECT_EQ(settings().gSyntaxTimerLookingForCS2FuelActual, 20);

    // Opening again shows what the settings say now; a value no row stands for selects none
    // and is left as it is.
    p->close();
    settings().gSyntaxTimerLookingForCS2FuelActual = 0;
    p->show();
    EXPECT_EQ(p->PopupMenuFuelActualPollrate->currentIndex(), -1);
    EXPECT_EQ(settings().gSyntaxTimerLookingForCS2FuelActual, 0);
    p->close();

    // Written straight into the settings, not through the menu command, so the new texts can only
    // come from show() reading the language again.
    settings().gLanguage = 2;
    p->show();
    EXPECT_EQ(p->CheckBoxUDPSetupOnStart->text(), QStringLiteral("Schnittstelle einstellen"));
    EXPECT_TRUE(p->StaticTextZlib->text().contains(QStringLiteral("\ngefunden: ")));
    EXPECT_EQ(p->StaticTextFuelActual->text(), QStringLiteral("Aktuelle Betriebsstoffvorräte - Abfragerate:"));
    p->close();
    settings().gLanguage = 11;
    p->show();
    EXPECT_EQ(p->StaticTextFuelActual->text(), QStringLiteral("現在の燃料 - クエリ速度:"));
    p->close();
}

TEST(WindowPreferences, ShowsTheZlibVersionOrNoneWithoutAMessage)
{
    testsupport::ClosesItsWindows closesItsWindows;
    WindowPreferences* p = WindowPreferences::instance();
    p->show();
    // With an empty version the endsWith checks below would pass without any version in the label.
    ASSERT_FALSE(zlibModule::Version().isEmpty());
    EXPECT_TRUE(p->StaticTextZlib->text().endsWith(QStringLiteral(": Version ") + zlibModule::Version()))
        << p->StaticTextZlib->text().toStdString();
    p->close();
    settings().gLanguage = 3;
    p->show();
    EXPECT_TRUE(p->StaticTextZlib->text().endsWith(QStringLiteral(": Versione ") + zlibModule::Version()))
        << p->StaticTextZlib->text().toStdString();
    p->close();
    settings().gLanguage = 0;

    // Empties the record of messages, so the check below sees only what this show() raises.
    testsupport::clearShown();
    zlibModule::setLibraryName(QStringLiteral("libz-not-here.so.0"));
    p->show();
    EXPECT_TRUE(p->StaticTextZlib->text().endsWith(QStringLiteral(": ") + phrases().LanguageStringNone()))
        << p->StaticTextZlib->text().toStdString();
    EXPECT_TRUE(p->StaticTextZlib->text().contains(QStringLiteral("libz-not-here.so.0")));
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    p->close();
    // The name holds for the whole process, so later tests need the loadable library back.
    zlibModule::setLibraryName(QStringLiteral("libz.so.1"));
}
