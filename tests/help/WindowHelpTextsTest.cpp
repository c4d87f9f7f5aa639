/*
 * Builds the complete set of help window texts with AssembleTexts and checks them language by
 * language. A MenuLanguage object selects the language for its scope, and the texts are then put
 * together from menu captions, phrases, the program name in the settings and the mode of an open
 * sender window. That state is shared, so it must be in place before AssembleTexts runs, and the
 * menu caption and library name replaced here are put back afterwards. Later tests cover the
 * fallback to English texts and check that building them neither opens a sender window nor needs
 * the zlib library.
 */
#include <gtest/gtest.h>

#include "HelpTestSupport.h"
#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "platform/ZlibModule.h"
#include "windows/help/HelpTextFiles.h"
#include "windows/help/WindowHelpTexts.h"
#include "windows/sender/DirectSendingHelpText.h"
#include "windows/sender/WindowDirectSending.h"

#include <QRadioButton>

using helpwindow::AssembleTexts;

TEST(WindowHelpTexts, CaptionsFollowTheMenusAndPhrasesOfTheLanguage)
{
    // The strings seite and columns are only fragments looked for inside taskEdit[3], while the
    // title and tabs must match in full. German is not listed because its text has no parentheses;
    // the next test covers it.
    const struct {
        qint64 language;
        const char *title, *tab0, *tab2, *tab4, *tab5, *seite, *columns;
    } cases[] = {
        {0, "TVRL Help", "What to edit", "Upload", "Sending", "News", "\"seite\" (Page)",
         "\"Seiten-ID (Page-ID)\", \"X (horizontally)\" and \"Y (vertically)\". Values"},
        {1, "TVRL Aide", "Ce qui \u00E0 \u00E9diter", "T\u00E9l\u00E9charger", "Transmission", "Actualit\u00E9s",
         "\"seite\" (Page) et ceux du type \"element\"",
         "additionnelles: \"Seiten-ID (Page-ID)\", \"X (horizontalement)\" et \"Y (verticalement)\". Des valeurs"},
        {5, "TVRL Hj\u00E4lp", "What to edit", "Ladda upp", "S\u00E4nda", "Neyheter", "\"seite\" (Blad)",
         "\"Seiten-ID (Blad-ID)\", \"X (horisontalt)\" and \"Y (vertikalt)\""},
        {6, "TVRL Ayuda", "Prop\u00F3sito del programa", "Subir", "Enviar", "Noticias",
         "los del tipo \"seite\" (P\u00E1gina) y los del tipo \"element\"",
         "\"Seiten-ID (P\u00E1gina-ID)\", \"X (horizontalmente)\" and \"Y (verticalmente)\". "},
        {7, "TVRL Hj\u00E6lp", "What to edit", "Uploade", "Sende", "Nyheder", "\"seite\" (Side)", "\"Y (lodret)\""},
        // No column headings for this language: the parentheses stay empty.
        {10, "TVRL Help", "What to edit", "Upload", "Sending", "News", "\"seite\" ()",
         "\"Seiten-ID ()\", \"X ()\" and \"Y ()\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        MenuLanguage language(c.language);
        const WindowHelpTexts t = AssembleTexts();
        EXPECT_EQ(t.title, QString::fromUtf8(c.title));
        EXPECT_EQ(t.tabs[0], QString::fromUtf8(c.tab0));
        EXPECT_EQ(t.tabs[2], QString::fromUtf8(c.tab2));
        // Not in the table because this caption is the same in each listed language, as are the
        // two file names below.
        EXPECT_EQ(t.tabs[3], QStringLiteral("Repacking TGZ"));
        EXPECT_EQ(t.tabs[4], QString::fromUtf8(c.tab4));
        EXPECT_EQ(t.tabs[5], QString::fromUtf8(c.tab5));
        EXPECT_TRUE(t.taskEdit[3].contains(QString::fromUtf8(c.seite))) << t.taskEdit[3].toStdString();
        EXPECT_TRUE(t.taskEdit[3].contains(QString::fromUtf8(c.columns))) << t.taskEdit[3].toStdString();
        EXPECT_EQ(t.taskEdit[2], QStringLiteral("gleisbild.cs2"));
        EXPECT_EQ(t.taskEdit[4], QStringLiteral("prefs.cs2"));
        // phrases() answers for the language in force, so this comparison has to stay inside the
        // scope of the language object.
        EXPECT_EQ(t.terrUpload[5], phrases().LanguageStringCheckFirewallLongText());
    }
}

TEST(WindowHelpTexts, GermanNamesTheBareColumnsAndQuotesTheMenuPath)
{
    MenuLanguage language(2);
    const WindowHelpTexts t = AssembleTexts();
    EXPECT_EQ(t.title, QStringLiteral("TVRL Hilfe"));
    EXPECT_EQ(t.tabs[0], QStringLiteral("Aufgabenstellung"));
    EXPECT_EQ(t.tabs[5], QStringLiteral("Neues"));
    // English writes "Seiten-ID (Page-ID)"; German must give the key alone, without a translation
    // in parentheses behind it.
    EXPECT_FALSE(t.taskEdit[3].contains(QStringLiteral("(Page")));
    EXPECT_TRUE(t.taskEdit[3].contains(QStringLiteral("\"Seiten-ID\", \"X\" und \"Y\"")));
    // The path is the menu's caption, a ">" and the item's caption, with the access-key markers
    // left in.
    EXPECT_TRUE(t.terrEdit[5].endsWith(QStringLiteral("\"&Bearbeiten>&R\u00FCckg\u00E4ngig\" oder Ctrl-Z.")))
        << t.terrEdit[5].toStdString();
    EXPECT_TRUE(t.terrEdit[8].endsWith(QStringLiteral("erreichbar \u00FCber rechter Mausklick / Ctrl-Mausklick.")));
    EXPECT_TRUE(t.repack.startsWith(QStringLiteral("So l\u00E4sst sich")));
}

TEST(WindowHelpTexts, InsertedValuesAreReadWhenTheTextsAreBuilt)
{
    // Set before the texts are built: the check for a title starting with "XY " fails if texts
    // made under an earlier name are reused.
    settings().gAppName = QStringLiteral("XY");
    const struct {
        qint64 language;
        // Languages 0 and 4 say "this tool" and "dit programma" and do not insert the name here;
        // the other four must show XY.
        const char* taskEdit1End;
    } cases[] = {
        {0, "in a special way by this tool:"},
        {1, "d'une mani\u00E8re sp\u00E9ciale par XY:"},
        {2, "eine spezielle Verarbeitung durch XY:"},
        {3, "d'un modo speciale con XY:"},
        {4, "door dit programma worden behandeld:"},
        {8, "d'uma maneira especial XY:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        MenuLanguage language(c.language);
        const WindowHelpTexts t = AssembleTexts();
        EXPECT_TRUE(t.taskEdit[1].endsWith(QString::fromUtf8(c.taskEdit1End))) << t.taskEdit[1].toStdString();
        EXPECT_TRUE(t.title.startsWith(QStringLiteral("XY ")));
        EXPECT_TRUE(t.terrUpload[4].contains(QStringLiteral("TVRL"))) << "the loco text names the program itself";
    }

    // The menu captions as the items hold them now, access-key markers included.
    MenuItem* undo = appMenus().EditUndo();
    ASSERT_NE(undo, nullptr);
    // The item belongs to the shared menus, so its caption is saved and put back for the tests
    // that follow.
    const QString savedUndo = undo->Text;
    undo->Text = QStringLiteral("&Undo");
    // Only the item was renamed, so the path now mixes "&Bearbeiten" with "&Undo", which shows
    // that each part comes from its own menu item.
    EXPECT_TRUE(AssembleTexts().terrEdit[5].endsWith(QStringLiteral("menubar &Bearbeiten>&Undo or Ctrl-Z.")));
    undo->Text = savedUndo;
}

TEST(WindowHelpTexts, ZlibSentenceEndsTheUploadTextEvenWithoutTheLibrary)
{
    const QString saved = zlibModule::libraryName();
    // A name that no library should answer to, so an attempt to load zlib while the texts are
    // built could not succeed unnoticed.
    zlibModule::setLibraryName(QStringLiteral("libno-such-zlib.so.9"));
    // Drops messages left by earlier tests, which would otherwise make the isEmpty check at the
    // end fail.
    testsupport::clearShown();
    for (qint64 l : {0, 2, 6, 8}) {
        MenuLanguage language(l);
        const WindowHelpTexts t = AssembleTexts();
        // The blank is part of the check, as the sentence must be set off from the one before it.
        // The count below then rules out a second copy earlier in the text.
        EXPECT_TRUE(t.terrUpload[1].endsWith(QLatin1Char(' ') + phrases().LanguageStringRequiresZLIB())) << l;
        EXPECT_EQ(t.terrUpload[1].count(phrases().LanguageStringRequiresZLIB()), 1) << l;
    }
    EXPECT_TRUE(testsupport::shownMessages().isEmpty()) << "building help texts needs no library";
    zlibModule::setLibraryName(saved);
}

TEST(WindowHelpTexts, RepackingAndNewsFollowOnlyTheLanguagesThatHaveThem)
{
    // The reference texts are fetched by explicit language code before the loop starts to switch
    // languages.
    const QString englishRepack = helptexts::text(QStringLiteral("general"), QStringLiteral("Repack"), 0);
    const QString germanRepack = helptexts::text(QStringLiteral("general"), QStringLiteral("Repack"), 2);
    const QString englishNews = helpwindow::ComposeNews(helpwindow::VersionLabels(), helpwindow::NewsTexts(0));
    // The two flags are independent: language 1 uses the English repacking text but has different
    // news, German differs in both, and the remaining ones use English for both.
    const struct {
        qint64 language;
        bool germanRepack, englishNews;
    } cases[] = {{0, false, true}, {1, false, false}, {2, true, false}, {3, false, true},
                 {6, false, true}, {8, false, true}, {9, false, true}};
    for (const auto& c : cases) {
        MenuLanguage language(c.language);
        const WindowHelpTexts t = AssembleTexts();
        EXPECT_EQ(t.repack, c.germanRepack ? germanRepack : englishRepack) << c.language;
        EXPECT_EQ(t.news == englishNews, c.englishNews) << c.language;
        EXPECT_EQ(t.sending, GetLongHelpTextCS2(c.language)) << c.language;
    }
}

// The sending tab explains the mode the open sender is in; without a sender it explains the
// hexadecimal mode, and building the texts opens none.
TEST(WindowHelpTexts, SendingHelpFollowsTheOpenSendersMode)
{
    // Declared first so that it is destroyed last, after the language object.
    testsupport::ClosesItsWindows closesItsWindows;
    MenuLanguage language(0);
    // A sender left open by another test would decide the mode and make the next comparison
    // meaningless.
    ASSERT_EQ(WindowDirectSending::Existing(), nullptr);
    EXPECT_EQ(AssembleTexts().sending, GetLongHelpTextCS2(0, false, false));
    EXPECT_EQ(WindowDirectSending::Existing(), nullptr);

    WindowDirectSending* sender = WindowDirectSending::Instance();
    sender->RadioButtonHexASCII[0]->setChecked(true);
    ASSERT_TRUE(sender->AsciiMode());
    EXPECT_EQ(AssembleTexts().sending, GetLongHelpTextCS2(0, true, false));
    // Without this difference the check above would pass even if the sender's mode were ignored.
    EXPECT_NE(GetLongHelpTextCS2(0, true, false), GetLongHelpTextCS2(0, false, false));
}
