/*
 * Switches the program's language and checks what follows from it: the captions of the main bar,
 * the tick in the language menu and the refresh of open windows. SetLanguage, called directly or
 * through a language item's command, stores the code and rewrites the captions. Codes such as 10
 * or -1, which have no language item, give English captions and no tick. Some items, and the other
 * menu bars, keep the captions they were built with. The language and the program name are shared
 * settings, so each test sets what it relies on.
 */
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include "MenuOutline.h"

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"

namespace {
// A name that is not found gives a visible marker instead of a null dereference, so a mistyped
// name shows up in the failure message.
QString caption(const char* name)
{
    MenuItem* item = appMenus().MenuItemNamed(QString::fromLatin1(name));
    return item ? item->Text : QStringLiteral("<missing>");
}

// Collects the names of the ticked language items in the order of languageItems(). Items the bar
// does not have are skipped, so an empty result can also mean that the bar has no language menu.
QStringList checkedLanguages(MenuItem& bar)
{
    QStringList out;
    for (const auto& l : menus::languageItems())
        if (MenuItem* m = bar.Find(QString::fromLatin1(l.name)); m && m->Checked)
            out.append(m->Name);
    return out;
}

// The language outlives a test, so TearDown goes back to 0 even after a failed assertion.
class LanguageTest : public ::testing::Test {
protected:
    void TearDown() override { appMenuCommands().SetLanguage(0); }
};
}  // namespace

TEST_F(LanguageTest, EachLanguageTicksItsOwnItemAlone)
{
    for (const auto& l : menus::languageItems()) {
        // No window is given, so the application itself has to answer the language items.
        ASSERT_TRUE(menus::dispatch(nullptr, QString::fromLatin1(l.name)));
        EXPECT_EQ(settings().gLanguage, l.language);
        // Comparing the whole list also proves that the tick of the language before was removed.
        EXPECT_EQ(checkedLanguages(*appMenus().MenuBar), QStringList{QString::fromLatin1(l.name)});
    }
    for (qint64 code : {10, 25, 26, -1}) {
        appMenuCommands().SetLanguage(code);
        EXPECT_TRUE(checkedLanguages(*appMenus().MenuBar).isEmpty()) << code;
        EXPECT_EQ(caption("FileMenu"), "File") << code;
    }
    // Only the application's bar carries the tick.
    EXPECT_TRUE(checkedLanguages(MenuBarAboutBoxWindows::instance()).isEmpty());
}

TEST_F(LanguageTest, BlocksSetTheirCaptionsExactly)
{
    // Must come before SetLanguage, which puts the name into captions such as "Quit Tavrel".
    settings().gAppName = QStringLiteral("Tavrel");
    // Blanks count: "Keyboard   MM2..." has three in the middle, and the Spanish download caption
    // ends with one.
    const struct {
        qint64 language;
        const char* item;
        const char* text;
    } cases[] = {
        {0, "FileQuit", "Quit Tavrel"},
        {0, "AboutMenuItem", "About Tavrel..."},
        {0, "CommunicateKeyboardMM2", "Keyboard   MM2..."},
        {0, "CommunicateMemoryRoutes", "Memory  routes..."},
        {1, "AboutMenuItem", "À propos Tavrel..."},
        {2, "HelpMenuGeneralHelp", "Programmbenutzung..."},
        {2, "CommunicateMemoryRoutes", "Memory  Fahrstrassen..."},
        {2, "FileClose", "Schließen"},
        {3, "FileClose", "Chiudi"},
        {4, "HelpMenuGeneralHelp", "Hoe te om Tavrel te gebruiken..."},
        {5, "FileOpen", "Öppna..."},
        {6, "CommunicateDownloadFilesCS2MenuItem", "Descarga un archivo desde el CS2 "},
        {8, "CommunicateDownloadFilesCS3MenuItem", "Baixar um arquivo a partir do CS3"},
        {9, "FileOpenRecentFileClear", "losser denne meny"},
        {11, "AboutMenuItem", "Tavrel について..."},
        {11, "FileQuit", "終了 Tavrel"},
        {11, "CommunicateMemoryRoutes", "メモリのルート   Memory  routes..."},
        {12, "HelpSetLanguage", "Set language"},
    };
    for (const auto& c : cases) {
        appMenuCommands().SetLanguage(c.language);
        EXPECT_EQ(caption(c.item), QString::fromUtf8(c.text)) << c.language << " " << c.item;
    }
}

TEST_F(LanguageTest, PhraseItemsFollowAndEditAndLanguageItemsStay)
{
    appMenuCommands().SetLanguage(2);
    EXPECT_EQ(caption("EditDeselectAll"), phrases().LanguageStringDeselectAll());
    // The phrase has no dots of its own; the menu adds them to the caption.
    EXPECT_EQ(caption("ExtrasStoppuhr"), phrases().LanguageStringStopWatch() + "...");
    EXPECT_EQ(caption("WindowListMenu"), "Fenster");
    EXPECT_EQ(appMenus().DownloadGleisbilderSubMenuItem(0)->Text, phrases().LanguageStringScan());
    appMenuCommands().SetLanguage(0);
    EXPECT_EQ(caption("WindowListMenu"), "Windows");
    EXPECT_EQ(caption("ViewZoomDefault"), "Default zoom value");
    // Never relabelled: the Edit menu's own title and basic items, the hash item, the streams.
    EXPECT_EQ(caption("EditMenu"), "&Bearbeiten");
    EXPECT_EQ(caption("EditCut"), "&Ausschneiden");
    EXPECT_EQ(caption("CommunicateCS2Hash"), "CS2 Hash-Code...");
    EXPECT_EQ(caption("CommunicateGetDatastreamCS3MenuItem"), "Get Datastream");
    EXPECT_EQ(caption("HelpLanguageGerman"), "Deutsch");

    // The Edit captions serve as command keys, so they must differ in every language.
    for (const auto& l : menus::languageItems()) {
        appMenuCommands().SetLanguage(l.language);
        // Starts empty for each language, since two captions clash only within the same one. Two
        // missing items would fail as well, because caption() gives "<missing>" for both.
        QStringList seen;
        for (const char* n : {"EditCut", "EditCopy", "EditCopySpecial", "EditClear", "EditSelectAll",
                              "EditDeselectAll", "ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"}) {
            EXPECT_FALSE(seen.contains(caption(n))) << l.language << " " << n;
            seen.append(caption(n));
        }
    }

    // The other bars keep their built captions.
    EXPECT_EQ(MenuBarMetaInfos::instance().Find("FileClose")->Text, "Schließen");
    // The loop above has been through each listed language by now, and these bars still show their
    // German captions.
    EXPECT_EQ(MenuBarAboutBoxWindows::instance().Find("ExtrasStoppuhr")->Text, "Stoppuhr");
    EXPECT_EQ(MenuBarAboutBoxWindows::instance().Find("FileQuit")->Text, "&Beenden");
}

// Italian has two captions for closing: SetLanguage writes "Chiudi", and
// SetMenuFensterSchliessenStandardText then replaces it with the phrase "Chiudere". The order of
// the calls matters, as both write to the same item.
TEST_F(LanguageTest, StandardCloseCaptionDiffersFromTheBlockInItalian)
{
    appMenuCommands().SetLanguage(3);
    EXPECT_EQ(caption("FileClose"), "Chiudi");
    appMenus().SetMenuFensterSchliessenStandardText();
    EXPECT_EQ(caption("FileClose"), phrases().LanguageStringClose());
    EXPECT_EQ(caption("FileClose"), "Chiudere");
}

TEST_F(LanguageTest, SwitchRelabelsTheShownBarsAndEveryRegisteredWindowOnce)
{
    QMainWindow a;
    QMainWindow b;
    MenuBarView* viewA = menus::installMenuBar(&a, *appMenus().MenuBar);
    // This window shows a bar whose captions do not follow the language, yet its relabel function
    // must still be called.
    menus::installMenuBar(&b, MenuBarMetaInfos::instance());
    a.show();
    b.show();
    int relabelledA = 0;
    int relabelledB = 0;
    menus::setRelabel(&a, [&] { ++relabelledA; });
    menus::setRelabel(&b, [&] {
        // Windows come after the menus, so they can read the new captions.
        EXPECT_EQ(caption("PreferencesMenuItem"), "Préférences...");
        ++relabelledB;
    });

    // Sent through one window only, but both must be relabelled. The counts are read at once, so
    // the callbacks have to run within the dispatch, and exactly once each.
    ASSERT_TRUE(menus::dispatch(&a, QStringLiteral("HelpLanguageFrench")));
    EXPECT_EQ(relabelledA, 1);
    EXPECT_EQ(relabelledB, 1);
    // There is no bringUpToDate here: the switch itself must refresh the bars on show.
    EXPECT_EQ(viewA->topMenu("FileMenu")->title(), "Fichier");
    EXPECT_EQ(viewA->topMenu("CommunicateMenu")->title(), "Relation");
    QAction* french = viewA->actionFor("HelpLanguageFrench");
    ASSERT_TRUE(french);
    EXPECT_TRUE(french->isChecked());
    EXPECT_FALSE(viewA->actionFor("HelpLanguageGerman")->isChecked());
    // Roles are set explicitly because Qt otherwise guesses them from the caption on macOS, which
    // does not work reliably with translated texts. NoRole keeps the news item in its own menu.
    EXPECT_EQ(viewA->actionFor("FileQuit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(viewA->actionFor("PreferencesMenuItem")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(viewA->actionFor("AboutMenuItem")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(viewA->actionFor("HelpMenuGeneralNews")->menuRole(), QAction::NoRole);
    // The first plus joins the parts and the second is the key itself, so this is Ctrl and "+".
    EXPECT_EQ(viewA->actionFor("ViewZoomIn")->shortcut(), QKeySequence("Ctrl++"));
}
