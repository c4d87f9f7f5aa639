/*
 * Checks the built-in content of the four menu bars: which items each one holds, in which order,
 * and with which captions, shortcuts and array indexes. Menus are flattened to strings by
 * outline() and topNames() and compared with literal lists. The main bar's Edit menu is the base
 * from which the other bars' expectations are cut by name, so changing one base string changes
 * what several tests expect. Content tests build a bar of their own; the shared instances come in
 * only where the accessors and the download entries are tested.
 */
#include <gtest/gtest.h>

#include "MenuOutline.h"
#include "menus/MenuBars.h"
#include "stationfiles/StationFiles.h"

namespace {
// Expected topNames() lines for the two bars that have no CommunicateMenu: the table editor's and
// the communication windows'.
const QStringList kTops4 = {"FileMenu|&Ablage", "EditMenu|&Bearbeiten", "WindowListMenu|Fenster",
                            "HelpMenu|Hilfe"};
// The Window menu as a new bar holds it: a single placeholder that is already member 0 of its
// array, hence the index after the empty shortcut field.
const QStringList kWindowMenu = {"WindowListMenuItem|keine||0"};

// Eighteen entries in menu order. Position matters as well as name: one test keeps only the first
// twelve and another overwrites the last, so weigh an insertion here against both.
QStringList mainEditMenu()
{
    return {"EditUndo|&Rückgängig|Ctrl+Z",
            "UntitledMenu1|-|",
            "EditCut|&Ausschneiden|Ctrl+X",
            "EditCopy|&Kopieren|Ctrl+C",
            "EditCopySpecial|Kopieren mit \"CV # = ...\"|",
            "EditPaste|&Einfügen|Ctrl+V",
            "EditClear|&Löschen|",
            "EditShowInWindow|Zeige in Control-Fenster|Ctrl+J",
            "EditShowInM4CVWin|Zeige in M4-CV-Fenster|Ctrl+M",
            "UntitledMenu0|-|",
            "EditSelectAll|&Alles auswählen|Ctrl+A",
            "EditDeselectAll|Deselect all|Ctrl+Shift+A",
            "EditCopyAllWithHeader|Alles kopieren mit Kopfzeile|",
            "EditRecalcSensorAddr|Sensoradressen verschieben...|",
            "UntitledSeparator|-|",
            "ViewZoomIn|Zoom in|Ctrl++",
            "ViewZoomOut|Zoom out|Ctrl+-",
            "ViewZoomDefault|Zoom Standard|"};
}

// Works on its own copy of the list and compares only the part before the first '|', so "EditCopy"
// would leave "EditCopySpecial" alone. A name that matches nothing is passed over without notice.
QStringList without(QStringList list, const QStringList& names)
{
    // remove_if only moves the kept lines to the front, in their old order; erase then cuts off
    // the leftover tail.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const QString& l) { return names.contains(l.section('|', 0, 0)); }),
               list.end());
    return list;
}

// Shared by the main bar and the fourth bar. The lines say nothing about icons, so both menus can
// match here although their icons differ.
QStringList languageOutline()
{
    return {"HelpLanguageJapanese|Japanese|", "HelpLanguageGerman|Deutsch|",
            "HelpLanguageItalian|Italiano|",  "HelpLanguageFrench|Francais|",
            "HelpLanguageDutch|Nederland|",   "HelpLanguageSpanish|Espanol|",
            "HelpLanguageEnglish|English|",   "HelpLanguageSwedish|Svenska|",
            "HelpLanguagePortugues|Portugues|", "HelpLanguageDanish|Dansk|",
            "HelpLanguageNorwegian|Norsk|"};
}

bool anyItem(MenuItem& bar, const std::function<bool(const MenuItem&)>& pred)
{
    bool hit = false;
    // The lambda returns nothing, so the walk goes on after a match; "hit ||" keeps the result and
    // spares further calls of pred.
    bar.ForEach([&](MenuItem& m) { hit = hit || pred(m); });
    return hit;
}
}  // namespace

TEST(MenuBarsTest, MainBarFileEditWindowAndHelpMenus)
{
    // A bar built here, not the shared instance, so entries added or relabelled elsewhere cannot
    // leak into the comparison.
    MenuBar1 bar;
    EXPECT_EQ(topNames(bar), (QStringList{"FileMenu|&Ablage", "CommunicateMenu|Verbindung",
                                          "EditMenu|&Bearbeiten", "WindowListMenu|Fenster",
                                          "HelpMenu|Hilfe"}));
    EXPECT_EQ(outline(bar.Child("FileMenu")),
              (QStringList{"FileOpen|Open...|Ctrl+O", "FileOpenFolder|Open all files...|",
                           "FileOpenRecentFiles|Open recent file|", "FileSave|Save|Ctrl+S",
                           "FileSaveAs|Save as...|", "FileClose|Close|Ctrl+W",
                           "UntitledSeparator1|-|", "FileQuit|Quit|Ctrl+Q"}));
    // outline() of the File menu shows only the title line of this submenu, so its content is
    // looked up by name and compared separately.
    EXPECT_EQ(outline(bar.Find("FileOpenRecentFiles")),
              (QStringList{"FileOpenRecentFileItem|none||0", "UntitledSeparator2|-|",
                           "FileOpenRecentFileClear|clear this menu|"}));
    EXPECT_EQ(outline(bar.Child("EditMenu")), mainEditMenu());
    EXPECT_EQ(outline(bar.Child("WindowListMenu")), kWindowMenu);
    EXPECT_EQ(outline(bar.Child("HelpMenu")),
              (QStringList{"HelpMenuLongAdr|DCC long addr...|", "HelpMenuCV29|DCC CV #29...|",
                           "HelpMenuHexToDec|Hex <--> Dec...|",
                           "HelpMenuGeneralHelp|Programmbenutzung...|",
                           "HelpMenuGeneralM4CV|M4 CV Programmierung...|", "HelpMenuGeneralNews|News...|",
                           "AboutMenuItem|About TVRL...|", "UntitledSeparator3|-|",
                           "HelpSetLanguage|Spracheinstellung|",
                           "PreferencesMenuItem|Preferences...|Ctrl+,"}));
    EXPECT_EQ(outline(bar.Find("HelpSetLanguage")), languageOutline());

    // The special items carry their platform roles; flags only on the language items.
    EXPECT_EQ(bar.Find("FileQuit")->ItemKind, MenuItem::Kind::Quit);
    EXPECT_EQ(bar.Find("AboutMenuItem")->ItemKind, MenuItem::Kind::About);
    EXPECT_EQ(bar.Find("PreferencesMenuItem")->ItemKind, MenuItem::Kind::Prefs);
    EXPECT_EQ(bar.Find("HelpLanguageJapanese")->IconName, "JapanFlag");
    EXPECT_EQ(bar.Find("HelpLanguageNorwegian")->IconName, "NorwayFlag");
    // Asks for the opposite of what is wanted: no item of the bar may depart from the defaults,
    // which are auto-enabled, visible, unchecked and without a tag.
    EXPECT_FALSE(anyItem(bar, [](const MenuItem& m) {
        return !m.AutoEnable || !m.Visible || m.Checked || m.Tag.isValid();
    }));
}

TEST(MenuBarsTest, MainBarCommunicateMenu)
{
    MenuBar1 bar;
    const MenuItem* menu = bar.Child("CommunicateMenu");
    ASSERT_TRUE(menu);
    int total = 0;
    // The const is cast away only to call ForEach; the lambda just counts. The direct counts
    // checked below give 16 + 16 + 20 + 1 + 19 + 1 = 73, and the walk counts the menu itself too,
    // which makes 74.
    const_cast<MenuItem*>(menu)->ForEach([&](MenuItem&) { ++total; });
    EXPECT_EQ(total, 74);
    EXPECT_EQ(menu->Count(), 16);

    const MenuItem* cs2 = bar.Find("CommunicateDownloadFilesCS2MenuItem");
    const MenuItem* cs3 = bar.Find("CommunicateDownloadFilesCS3MenuItem");
    EXPECT_EQ(cs2->Count(), 16);
    EXPECT_EQ(cs3->Count(), 20);
    EXPECT_EQ(bar.Find("DownloadFileGleisbilderMenuItem")->Count(), 1);
    EXPECT_EQ(bar.Find("CommunicateGetDatastreamCS3MenuItem")->Count(), 19);
    EXPECT_EQ(bar.Find("ComFeedbackSensorLists")->Count(), 1);

    // The download array runs from 1 to 19 across both submenus.
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 0), nullptr);
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 1)->Text, "lokomotive.cs2");
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 1)->Parent(), cs2);
    // Member 15 has the same caption as member 1, so only the parent shows that the numbering has
    // passed into the CS3 submenu.
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 15)->Text, "lokomotive.cs2");
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 15)->Parent(), cs3);
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 19)->Text, "geraet.vrs");
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 20), nullptr);
    EXPECT_EQ(cs2->Item(9)->Name, "DownloadFileGleisbilderMenuItem");
    EXPECT_EQ(cs2->Item(13)->Name, "UntitledSeparator4");
    EXPECT_EQ(bar.Find("DownloadJsonSubMenuItem", 1)->Text, "devs/gfp.json");
    EXPECT_EQ(bar.Find("DownloadJsonSubMenuItem", 12)->Text, "helps.json");
    EXPECT_EQ(cs3->Item(6)->Name, "UntitledSeparator6");

    // Each stream member stands at its name's place; the bracketed note is the user's only.
    for (int i = 0; i < 19; ++i) {
        const MenuItem* m = bar.Find("GetDatastreamCS3SubMenuItem", i);
        ASSERT_TRUE(m) << i;
        // Field 0 is what stands before the first "  [", or the whole caption if there is no note:
        // "loknamen  [MS2 < v3.55]" is compared as "loknamen".
        EXPECT_EQ(m->Text.section("  [", 0, 0), menus::dataStreamNames().at(i));
    }
    EXPECT_EQ(bar.Find("GetDatastreamCS3SubMenuItem", 1)->Text, "loknamen  [MS2 < v3.55]");

    // Skips the first nine of the sixteen entries and compares the other seven. The last line has
    // neither caption nor shortcut, only its array index 0.
    EXPECT_EQ(outline(menu).mid(9),
              (QStringList{"ComFeedbackSensorLists|Feedback sensors lists|",
                           "ExtrasStoppuhr|Stopwatch...|", "CommunicateCS2Specials|CS2 Status...|",
                           "CommunicateCS2Hash|CS2 Hash-Code...|",
                           "CommunicateCS2MfxCVProg|M4 CV-Programming...|", "UntitledSeparator0|-|",
                           "ControlLocoItem|||0"}));
    EXPECT_EQ(outline(menu).at(0), "CommunicateSetupMenuitem|Verbindung initialiseren|");
    // No item whose name starts with "Communicate" may have a shortcut. The Parent() test leaves
    // out an item that stands at the top of its tree.
    EXPECT_FALSE(anyItem(bar, [](const MenuItem& m) {
        return m.Parent() && m.Name.startsWith("Communicate") && !m.CommandKey.isEmpty();
    }));
}

TEST(MenuBarsTest, TableEditorBar)
{
    MenuBarMetaInfos bar;
    EXPECT_EQ(topNames(bar), kTops4);
    EXPECT_EQ(outline(bar.Child("FileMenu")),
              (QStringList{"FileSave|Save|Ctrl+S", "FileSaveAs|Save as...|", "UntitledSeparator0|-|",
                           "FileClose|Schließen|Ctrl+W"}));
    // Dropping two names takes the list from eighteen lines to sixteen; the separators stay where
    // they were.
    QStringList edit = without(mainEditMenu(), {"EditCopySpecial", "EditShowInM4CVWin"});
    // This entry keeps its caption but goes by another name in this bar, so a lookup of
    // ViewZoomDefault finds nothing here, which the loop below confirms.
    edit.last() = "ViewZommDefault|Zoom Standard|";
    EXPECT_EQ(outline(bar.Child("EditMenu")), edit);
    EXPECT_EQ(outline(bar.Child("WindowListMenu")), kWindowMenu);
    // Preferences has no shortcut in this bar, unlike the main bar's Ctrl+, so the two Help menus
    // cannot share one expected line.
    EXPECT_EQ(outline(bar.Child("HelpMenu")),
              (QStringList{"HelpMenuGeneralHelp|Programmbenutzung...|", "AboutMenuItem|About TVRL...|",
                           "UntitledSeparator1|-|", "PreferencesMenuItem|Preferences...|"}));
    for (const char* absent : {"ViewZoomDefault", "EditCopySpecial", "EditShowInM4CVWin", "FileOpen",
                               "FileQuit", "HelpSetLanguage"})
        EXPECT_EQ(bar.Find(absent), nullptr) << absent;
}

TEST(MenuBarsTest, CommunicationWindowsBar)
{
    MenuBarCommunicateWindows bar;
    EXPECT_EQ(topNames(bar), kTops4);
    EXPECT_EQ(outline(bar.Child("FileMenu")), (QStringList{"FileClose|Schließen|Ctrl+W"}));
    // mid(0, 12) ends with EditDeselectAll and so cuts off the header copy, the sensor addresses
    // and the zoom entries. Three more names then go, which leaves nine lines.
    EXPECT_EQ(outline(bar.Child("EditMenu")), without(mainEditMenu().mid(0, 12),
                                                  {"EditCopySpecial", "EditShowInWindow",
                                                   "EditShowInM4CVWin"}));
    EXPECT_EQ(outline(bar.Child("WindowListMenu")), kWindowMenu);
    EXPECT_EQ(outline(bar.Child("HelpMenu")),
              (QStringList{"HelpMenuGeneralHelp|Programmbenutzung...|", "AboutMenuItem|About TVRL...|",
                           "UntitledSeparator|-|", "PreferencesMenuItem|Preferences...|"}));
    for (const char* absent : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault", "FileSave", "FileQuit",
                               "EditCopyAllWithHeader", "HelpSetLanguage"})
        EXPECT_EQ(bar.Find(absent), nullptr) << absent;

    // The close caption follows the language only when a keyboard window asks for it.
    const struct { qint64 language; const char* caption; } cases[] = {
        {5, "Stäng"}, {10, "Close"}, {11, "閉じる"}, {2, "Schließen"}};
    // One bar goes through all the cases, so each call has to replace the caption left by the one
    // before. The last case brings back the caption the bar started with, and the shortcut must
    // survive every change.
    for (const auto& c : cases) {
        bar.SetCloseCaptionForLanguage(c.language);
        EXPECT_EQ(bar.Find("FileClose")->Text, QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(bar.Find("FileClose")->CommandKey, "Ctrl+W");
    }
}

TEST(MenuBarsTest, FourthBar)
{
    MenuBarAboutBoxWindows bar;
    EXPECT_EQ(topNames(bar), (QStringList{"FileMenu|&Ablage", "CommunicateMenu|Verbindung",
                                          "EditMenu|&Bearbeiten", "WindowListMenu|Fenster",
                                          "HelpMenu|Hilfe"}));
    EXPECT_EQ(outline(bar.Child("FileMenu")),
              (QStringList{"FileOpen|Open...|Ctrl+O", "FileOpenFolder|Open all files...|",
                           "UntitledSeparator1|-|", "FileQuit|&Beenden|"}));
    // Fourteen of the eighteen lines remain, with the zoom entries under the same names as in the
    // main bar.
    EXPECT_EQ(outline(bar.Child("EditMenu")),
              without(mainEditMenu(), {"EditCopySpecial", "EditShowInM4CVWin", "EditCopyAllWithHeader",
                                       "EditRecalcSensorAddr"}));
    EXPECT_EQ(outline(bar.Child("HelpMenu")),
              (QStringList{"HelpMenuGeneralHelp|Programmbenutzung...|",
                           "HelpSetLanguage|Spracheinstellung|", "AboutMenuItem|About TVRL...|"}));
    EXPECT_EQ(outline(bar.Find("HelpSetLanguage")), languageOutline());
    EXPECT_TRUE(bar.Find("HelpLanguageJapanese")->IconName.isEmpty());

    const MenuItem* menu = bar.Child("CommunicateMenu");
    int total = 0;
    const_cast<MenuItem*>(menu)->ForEach([&](MenuItem&) { ++total; });
    // Seven fewer than in the main bar: six direct entries (10 against 16) and the one entry below
    // ComFeedbackSensorLists, which this bar lacks.
    EXPECT_EQ(total, 67);
    EXPECT_EQ(menu->Count(), 10);
    EXPECT_EQ(bar.Find("CommunicateDownloadFilesCS2MenuItem")->Count(), 16);
    EXPECT_EQ(bar.Find("CommunicateDownloadFilesCS3MenuItem")->Count(), 20);
    EXPECT_EQ(bar.Find("CommunicateGetDatastreamCS3MenuItem")->Count(), 19);
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 0), nullptr);
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 1)->Text, "lokomotive.cs2");
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 15)->Parent()->Name,
              "CommunicateDownloadFilesCS3MenuItem");
    EXPECT_EQ(bar.Find("DownloadFileSubMenuItem", 19)->Text, "geraet.vrs");
    EXPECT_EQ(bar.Find("GetDatastreamCS3SubMenuItem", 15)->Text, "fsstat");
    // The submenu has 19 entries as in the main bar, yet index 16 is already missing:
    // GetDatastreamms2confMS2v355, for one, is reached by a name of its own instead of an index.
    EXPECT_EQ(bar.Find("GetDatastreamCS3SubMenuItem", 16), nullptr);
    EXPECT_EQ(bar.Find("GetDatastreamms2confMS2v355")->Text, "ms2-conf  [MS2 >= v3.55]");
    EXPECT_EQ(bar.Find("ExtrasStoppuhr")->Text, "Stoppuhr");
    EXPECT_EQ(bar.Find("CommunicateCS2Specials")->Text, "CS2 Special");
    EXPECT_TRUE(bar.Find("UntitledSeparator2"));
    EXPECT_TRUE(bar.Find("UntitledSeparator3"));
    for (const char* absent : {"CommunicateKeyboardMM2", "ComFeedbackSensorLists", "CommunicateCS2Hash",
                               "CommunicateCS2MfxCVProg", "FileClose", "FileOpenRecentFiles"})
        EXPECT_EQ(bar.Find(absent), nullptr) << absent;
}

TEST(MenuBarsTest, AccessorsHandOutOneInstanceAndNewMembersJoinTheirArray)
{
    // Compares addresses, not contents: both calls must hand out the same object, or a change made
    // through one would not be seen through the other.
    EXPECT_EQ(&MenuBar1::instance(), &MenuBar1::instance());
    EXPECT_EQ(&MenuBarMetaInfos::instance(), &MenuBarMetaInfos::instance());

    // Members are added to a local bar, so the shared one keeps its entries for other tests.
    MenuBar1 bar;
    EXPECT_EQ(bar.Find("FileOpenRecentFileItem", 1), nullptr);
    MenuItem* added = bar.NewArrayMember("FileOpenRecentFileItem");
    ASSERT_TRUE(added);
    // The array starts with member 0 alone, so the new member gets the next index, 1, and shows
    // the same caption as member 0.
    EXPECT_EQ(added->Index, 1);
    EXPECT_EQ(added->Text, "none");
    // Right after the last member, before the separator and "clear this menu".
    EXPECT_EQ(outline(bar.Find("FileOpenRecentFiles")).at(1), "FileOpenRecentFileItem|none||1");
    MenuItem* sensor = bar.NewArrayMember("ComSensorListMenuItem");
    EXPECT_EQ(sensor->Text, "Master-CS2 #0");
    // A name that no array has yields null, so callers must check the result before using it.
    EXPECT_EQ(bar.NewArrayMember("NoSuchArray"), nullptr);
}

// Whatever bar a download entry sits in, the handler fetches the file the entry names.
TEST(MenuBars, EveryDownloadEntryNamesTheFileItsHandlerFetches)
{
    for (MenuBar* bar : std::initializer_list<MenuBar*>{&MenuBar1::instance(), &MenuBarAboutBoxWindows::instance()}) {
        const std::vector<MenuItem*> entries = bar->FindAll("DownloadFileSubMenuItem");
        // The count matters as much as the loop: with an empty list the comparison below would
        // pass without testing anything.
        EXPECT_EQ(entries.size(), 19u);
        for (const MenuItem* e : entries)
            EXPECT_EQ(StationFiles::DownloadFileCaption(e->Index), e->Text) << bar->ClassName().toStdString() << " #" << e->Index;
        // The same check for the second array, whose captions come from a function of their own.
        const std::vector<MenuItem*> json = bar->FindAll("DownloadJsonSubMenuItem");
        EXPECT_EQ(json.size(), 13u);
        for (const MenuItem* e : json)
            EXPECT_EQ(StationFiles::DownloadJsonCaption(e->Index), e->Text) << bar->ClassName().toStdString() << " #" << e->Index;
    }
}
