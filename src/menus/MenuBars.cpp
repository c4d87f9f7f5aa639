/*
 * Builds the fixed item trees of the four menu bars. Each constructor runs its Untitled builders
 * in turn, and these add items through Build, either directly or through helpers for the rows that
 * several bars have in common. Children name their parent by its path, such as
 * HelpMenu/HelpSetLanguage, so a parent is built before the items below it. Repeated items share
 * one name and differ by Index, so the order of the caption lists decides which number an item
 * gets. The stream and language tables are made on first use and stay fixed afterwards.
 */
#include "menus/MenuBars.h"

#include "base/Captions.h"

using Kind = MenuItem::Kind;

namespace {
// Passed where an item has no shortcut but a later argument, the Index or the Kind, still has to
// be given.
const QString kNoShortcut;

// Top menus shared by every bar: the same names and built captions.
const char* const kFileMenuCaption = "&Ablage";
const char* const kEditMenuCaption = "&Bearbeiten";

// The literals hold umlauts, as in "Rückgängig", so they are decoded as UTF-8; a Latin-1
// conversion would turn each umlaut into two wrong characters. Names that arrive as plain C
// strings go through here too.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// An empty parent path makes a top menu. The list starts with a single member, Index 0, whose
// caption says that there is no window yet.
void buildWindowMenu(MenuBar& bar)
{
    bar.Build(QString(), QStringLiteral("WindowListMenu"), s("Fenster"));
    bar.Build(QStringLiteral("WindowListMenu"), QStringLiteral("WindowListMenuItem"), s("keine"),
              kNoShortcut, 0);
}

// The fixed station-file download lists; `first` is the Index of the first CS2 member.
void buildDownloadMenus(MenuBar& bar, qint64 first, const char* cs2Separator,
                        const char* cs3SecondSeparator)
{
    const QString cs2 = QStringLiteral("CommunicateMenu/CommunicateDownloadFilesCS2MenuItem");
    const QString cs3 = QStringLiteral("CommunicateMenu/CommunicateDownloadFilesCS3MenuItem");
    const QString file = QStringLiteral("DownloadFileSubMenuItem");
    // One counter runs through both submenus, because their file items share one name and only the
    // Index tells them apart. With first = 1 the CS2 files get 1 to 14 and the CS3 files 15 to 19,
    // so "lokomotive.cs2" is 1 in one list and 15 in the other. A file added in the middle shifts
    // every number after it.
    qint64 i = first;
    bar.Build(QStringLiteral("CommunicateMenu"), QStringLiteral("CommunicateDownloadFilesCS2MenuItem"),
              s("Download from CS2"));
    for (const char* f : {"lokomotive.cs2", "magnetartikel.cs2", "adapter6021.cs2", "automatik.cs2",
                          "connect6021.cs2", "cs1.cs2", "fahrstrassen.cs2", "geraete.cs2",
                          "gleisbild.cs2"})
        bar.Build(cs2, file, s(f), kNoShortcut, i++);
    // This submenu sits between two runs of file items and takes no number from the counter:
    // "gleisbild.cs2" before it is 9, "mobilstationen.cs2" after it is 10.
    bar.Build(cs2, QStringLiteral("DownloadFileGleisbilderMenuItem"), s("gleisbilder"));
    // The entry with Index 0 is the anchor of the diagram list: setGleisbilderList keeps it and
    // puts the real names behind it, and the submenu itself is found through it.
    bar.Build(cs2 + QStringLiteral("/DownloadFileGleisbilderMenuItem"),
              QStringLiteral("DownloadGleisbilderSubMenuItem"), s("none"), kNoShortcut, 0);
    for (const char* f : {"mobilstationen.cs2", "pendelzug.cs2", "prefs.cs2"})
        bar.Build(cs2, file, s(f), kNoShortcut, i++);
    // The caption "-" marks a separator. The callers pass the name because each separator name
    // occurs once in a whole bar, and the bars have different ones left over.
    bar.Build(cs2, s(cs2Separator), s("-"));
    for (const char* f : {"geraet.vrs", "mfxdefs.cs"})
        bar.Build(cs2, file, s(f), kNoShortcut, i++);

    bar.Build(QStringLiteral("CommunicateMenu"), QStringLiteral("CommunicateDownloadFilesCS3MenuItem"),
              s("Download from CS3"));
    for (const char* f : {"lokomotive.cs2", "magnetartikel.cs2", "fahrstrassen.cs2", "gleisbild.cs2"})
        bar.Build(cs3, file, s(f), kNoShortcut, i++);
    bar.Build(cs3, QStringLiteral("UntitledSeparator5"), s("-"));
    bar.Build(cs3, file, s("geraet.vrs"), kNoShortcut, i++);
    bar.Build(cs3, s(cs3SecondSeparator), s("-"));
    // The JSON files are an array with a name of its own, so they count from 0 again, here up to
    // 12 for "helps.json".
    qint64 j = 0;
    for (const char* f : {"devs.json", "devs/gfp.json", "prefs.json", "info.json", "system.json",
                          "cs3.json", "loks.json", "mags.json", "automatics.json", "gbs.json",
                          "filemanager.json", "logging.json", "helps.json"})
        bar.Build(cs3, QStringLiteral("DownloadJsonSubMenuItem"), s(f), kNoShortcut, j++);
}

// The data-stream captions; `arrayMembers` of them are members of the array, the rest single
// items of their own (the fourth bar).
const char* const kStreamCaptions[] = {
    "lokinfo", "loknamen  [MS2 < v3.55]", "maginfo", "lokdb  [MS2]", "lang  [MS2]",
    "ldbver  [MS2]", "langver  [MS2]", "loks  [CS2, CS3]", "mags  [CS2, CS3]", "gbs", "gbs-#",
    "fs", "lokstat", "magstat", "gbsstat", "fsstat", "ms2-conf  [MS2 >= v3.55]",
    "lokliste  [MS2 >= v3.55]", "files  [MS2 >= v3.55]"};

// Adds the 19 stream items, the first arrayMembers of them as one array. The value has to lie
// between 16 and 19, since the names for the rest cover only the last three captions.
void buildDataStreamMenu(MenuBar& bar, int arrayMembers)
{
    const QString parent = QStringLiteral("CommunicateMenu/CommunicateGetDatastreamCS3MenuItem");
    bar.Build(QStringLiteral("CommunicateMenu"), QStringLiteral("CommunicateGetDatastreamCS3MenuItem"),
              s("Get Datastream"));
    const char* const singles[] = {"GetDatastreamms2confMS2v355", "GetDatastreamloklisteMS2v355",
                                   "GetDatastreamfilesMS2v355"};
    for (int k = 0; k < 19; ++k) {
        // The Index is the position in the caption list and also in dataStreamNames(), so both
        // lists must keep the same order. Index 7, for example, is "loks  [CS2, CS3]" here and
        // "loks" there.
        if (k < arrayMembers)
            bar.Build(parent, QStringLiteral("GetDatastreamCS3SubMenuItem"), s(kStreamCaptions[k]),
                      kNoShortcut, k);
        else
            bar.Build(parent, s(singles[k - 16]), s(kStreamCaptions[k]));
    }
}

// The Edit menu of every bar: the main bar's rows, less those a bar leaves out. The bars spell
// the default-zoom item differently, so its name is given.
void buildEditMenu(MenuBar& bar, bool copySpecial, bool showInWindow, bool showInM4,
                   bool copyAllAndRecalc, bool zoom, const char* zoomDefaultName)
{
    const QString e = QStringLiteral("EditMenu");
    bar.Build(QString(), e, s(kEditMenuCaption));
    bar.Build(e, QStringLiteral("EditUndo"), s("&Rückgängig"), QStringLiteral("Ctrl+Z"));
    bar.Build(e, QStringLiteral("UntitledMenu1"), s("-"));
    bar.Build(e, QStringLiteral("EditCut"), s("&Ausschneiden"), QStringLiteral("Ctrl+X"));
    bar.Build(e, QStringLiteral("EditCopy"), s("&Kopieren"), QStringLiteral("Ctrl+C"));
    // The optional rows are left out of the tree altogether, not built and hidden, so code that
    // looks one up has to expect that a bar lacks it.
    if (copySpecial)
        bar.Build(e, QStringLiteral("EditCopySpecial"), s("Kopieren mit \"CV # = ...\""));
    bar.Build(e, QStringLiteral("EditPaste"), s("&Einfügen"), QStringLiteral("Ctrl+V"));
    bar.Build(e, QStringLiteral("EditClear"), s("&Löschen"));
    if (showInWindow)
        bar.Build(e, QStringLiteral("EditShowInWindow"), s("Zeige in Control-Fenster"),
                  QStringLiteral("Ctrl+J"));
    if (showInM4)
        bar.Build(e, QStringLiteral("EditShowInM4CVWin"), s("Zeige in M4-CV-Fenster"),
                  QStringLiteral("Ctrl+M"));
    bar.Build(e, QStringLiteral("UntitledMenu0"), s("-"));
    bar.Build(e, QStringLiteral("EditSelectAll"), s("&Alles auswählen"), QStringLiteral("Ctrl+A"));
    bar.Build(e, QStringLiteral("EditDeselectAll"), s("Deselect all"),
              QStringLiteral("Ctrl+Shift+A"));
    if (copyAllAndRecalc) {
        bar.Build(e, QStringLiteral("EditCopyAllWithHeader"), s("Alles kopieren mit Kopfzeile"));
        bar.Build(e, QStringLiteral("EditRecalcSensorAddr"), s("Sensoradressen verschieben..."));
    }
    // The zoom rows bring their own separator, so a bar without them does not end its Edit menu in
    // a bare line. zoomDefaultName is read only here and does not matter when zoom is false.
    if (zoom) {
        bar.Build(e, QStringLiteral("UntitledSeparator"), s("-"));
        bar.Build(e, QStringLiteral("ViewZoomIn"), s("Zoom in"), QStringLiteral("Ctrl++"));
        bar.Build(e, QStringLiteral("ViewZoomOut"), s("Zoom out"), QStringLiteral("Ctrl+-"));
        bar.Build(e, s(zoomDefaultName), s("Zoom Standard"));
    }
}

// Help menu of the two small bars: help, About, a separator, Preferences without shortcut.
void buildSmallHelpMenu(MenuBar& bar, const char* separatorName)
{
    const QString h = QStringLiteral("HelpMenu");
    bar.Build(QString(), h, s("Hilfe"));
    bar.Build(h, QStringLiteral("HelpMenuGeneralHelp"), s("Programmbenutzung..."));
    // The -1 fills the place of the Index for an item that belongs to no array, so that the Kind
    // can follow it.
    bar.Build(h, QStringLiteral("AboutMenuItem"), s("About TVRL..."), kNoShortcut, -1, Kind::About);
    bar.Build(h, s(separatorName), s("-"));
    bar.Build(h, QStringLiteral("PreferencesMenuItem"), s("Preferences..."), kNoShortcut, -1,
              Kind::Prefs);
}

// Puts one item per language below HelpSetLanguage. The caller must have built that submenu
// already, because the path given here leads to it.
void buildLanguageItems(MenuBar& bar, bool icons)
{
    const QString parent = QStringLiteral("HelpMenu/HelpSetLanguage");
    for (const auto& l : menus::languageItems()) {
        MenuItem* item = bar.Build(parent, s(l.name), s(l.caption));
        // The icon is set on the finished item, as Build takes no icon; a null result is passed
        // over and the loop goes on with the next language.
        if (item && icons)
            item->IconName = s(l.icon);
    }
}
}  // namespace

namespace menus {
// The position of a name is the Index of its menu item, so a new stream needs its place here and
// in kStreamCaptions alike, and the loop bound of 19 has to grow with them.
const QStringList& dataStreamNames()
{
    // Split once, on the first call; later calls return a reference to the same list, which lives
    // until the program ends.
    static const QStringList names = QStringLiteral(
        "lokinfo;loknamen;maginfo;lokdb;lang;ldbver;langver;loks;mags;gbs;gbs-#;fs;lokstat;"
        "magstat;gbsstat;fsstat;ms2-conf;lokliste;files").split(QLatin1Char(';'));
    return names;
}

// The rows stand in menu order, not in the order of the language ids: the first row has id 11, and
// English, id 0, stands seventh. A language must therefore be looked up by its language field,
// never by using the id as a position.
const std::vector<LanguageItem>& languageItems()
{
    // Of Norwegian Qt carries only Nynorsk. Swedish is asked for too: today's Qt has none and
    // stays English, one that brings it is used.
    static const std::vector<LanguageItem> items = {
        {"HelpLanguageJapanese", 11, "Japanese", "JapanFlag", "ja"},
        {"HelpLanguageGerman", 2, "Deutsch", "FRGFlag", "de"},
        {"HelpLanguageItalian", 3, "Italiano", "ItalianFlag", "it"},
        {"HelpLanguageFrench", 1, "Francais", "FrenchFlag", "fr"},
        {"HelpLanguageDutch", 4, "Nederland", "DutchFlag", "nl"},
        {"HelpLanguageSpanish", 6, "Espanol", "SpanishFlag", "es"},
        {"HelpLanguageEnglish", 0, "English", "BritishFlag", ""},
        {"HelpLanguageSwedish", 5, "Svenska", "SwedishFlag", "sv"},
        {"HelpLanguagePortugues", 8, "Portugues", "PortugalFlag", "pt_BR"},
        {"HelpLanguageDanish", 7, "Dansk", "DanishFlag", "da"},
        {"HelpLanguageNorwegian", 9, "Norsk", "NorwayFlag", "nn"},
    };
    return items;
}
}  // namespace menus

// ---- MenuBar1 ------------------------------------------------------------------------------

MenuBar1::MenuBar1() : MenuBar(QStringLiteral("MenuBar1"))
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

// The bar is built on the first call, and the language makes sure that this happens once even if
// threads race for it. A MenuBar1 constructed directly would have items of its own and share none
// with the windows.
MenuBar1& MenuBar1::instance()
{
    static MenuBar1 bar;
    return bar;
}

void MenuBar1::Untitled0()
{
    const QString f = QStringLiteral("FileMenu");
    // The recent files sit one level deeper, so their parent is given as a full path, which is
    // valid once FileOpenRecentFiles has been built below.
    const QString r = QStringLiteral("FileMenu/FileOpenRecentFiles");
    Build(QString(), f, s(kFileMenuCaption));
    Build(f, QStringLiteral("FileOpen"), s("Open..."), QStringLiteral("Ctrl+O"));
    Build(f, QStringLiteral("FileOpenFolder"), s("Open all files..."));
    Build(f, QStringLiteral("FileOpenRecentFiles"), s("Open recent file"));
    // The list starts with one member, Index 0, and the separator and the clearing item stand
    // after it.
    Build(r, QStringLiteral("FileOpenRecentFileItem"), s("none"), kNoShortcut, 0);
    Build(r, QStringLiteral("UntitledSeparator2"), s("-"));
    Build(r, QStringLiteral("FileOpenRecentFileClear"), s("clear this menu"));
    Build(f, QStringLiteral("FileSave"), s("Save"), QStringLiteral("Ctrl+S"));
    Build(f, QStringLiteral("FileSaveAs"), s("Save as..."));
    Build(f, QStringLiteral("FileClose"), s("Close"), QStringLiteral("Ctrl+W"));
    Build(f, QStringLiteral("UntitledSeparator1"), s("-"));
    Build(f, QStringLiteral("FileQuit"), s("Quit"), QStringLiteral("Ctrl+Q"), -1, Kind::Quit);
}

void MenuBar1::Untitled1()
{
    const QString c = QStringLiteral("CommunicateMenu");
    Build(QString(), c, s("Verbindung"));
    Build(c, QStringLiteral("CommunicateSetupMenuitem"), s("Verbindung initialiseren"));
    // The two separators take the numbers 4 and 6 around the fixed UntitledSeparator5 inside the
    // helper; 0 to 3 are used elsewhere in this bar.
    buildDownloadMenus(*this, 1, "UntitledSeparator4", "UntitledSeparator6");
    // All 19 streams are array members here, so each can be found by its Index in
    // dataStreamNames().
    buildDataStreamMenu(*this, 19);
    Build(c, QStringLiteral("CommunicateProtocolMenuItem"), s("Datenverkehr anzeigen"));
    Build(c, QStringLiteral("CommunicateCommandsendMenuItem"), s("Befehle senden"));
    Build(c, QStringLiteral("CommunicateKeyboardMM2"), s("Keyboard MM2"));
    Build(c, QStringLiteral("CommunicateKeyboardDCC"), s("Keyboard DCC"));
    Build(c, QStringLiteral("CommunicateMemoryRoutes"), s("Memory routes"));
    Build(c, QStringLiteral("ComFeedbackSensorLists"), s("Feedback sensors lists"));
    // This entry stays at position 0 for good: refreshLinkS88Items takes away and rebuilds only
    // what follows it, and reaches the submenu through it.
    MenuItem* master = Build(c + QStringLiteral("/ComFeedbackSensorLists"),
                             QStringLiteral("ComSensorListMenuItem"), s("Master-CS2 #0"),
                             kNoShortcut, 0);
    // sensorListItem compares this id, so a search for device 0 can end at this entry.
    if (master)
        master->DeviceId = 0;  // the station's own feedback bus
    Build(c, QStringLiteral("ExtrasStoppuhr"), s("Stopwatch..."));
    Build(c, QStringLiteral("CommunicateCS2Specials"), s("CS2 Status..."));
    Build(c, QStringLiteral("CommunicateCS2Hash"), s("CS2 Hash-Code..."));
    Build(c, QStringLiteral("CommunicateCS2MfxCVProg"), s("M4 CV-Programming..."));
    Build(c, QStringLiteral("UntitledSeparator0"), s("-"));
    // The first slot for a loco control window, without a caption until a window takes it.
    // takeControlLocoItem starts its search at this Index 0 and adds further members of the same
    // name when no slot is free.
    Build(c, QStringLiteral("ControlLocoItem"), QString(), kNoShortcut, 0);
}

void MenuBar1::Untitled2()
{
    // All five optional groups are switched on, which makes this the fullest Edit menu of the four
    // bars.
    buildEditMenu(*this, true, true, true, true, true, "ViewZoomDefault");
}

void MenuBar1::Untitled3()
{
    buildWindowMenu(*this);
}

void MenuBar1::Untitled4()
{
    const QString h = QStringLiteral("HelpMenu");
    Build(QString(), h, s("Hilfe"));
    Build(h, QStringLiteral("HelpMenuLongAdr"), s("DCC long addr..."));
    Build(h, QStringLiteral("HelpMenuCV29"), s("DCC CV #29..."));
    Build(h, QStringLiteral("HelpMenuHexToDec"), s("Hex <--> Dec..."));
    Build(h, QStringLiteral("HelpMenuGeneralHelp"), s("Programmbenutzung..."));
    Build(h, QStringLiteral("HelpMenuGeneralM4CV"), s("M4 CV Programmierung..."));
    Build(h, QStringLiteral("HelpMenuGeneralNews"), s("News..."));
    Build(h, QStringLiteral("AboutMenuItem"), s("About TVRL..."), kNoShortcut, -1, Kind::About);
    Build(h, QStringLiteral("UntitledSeparator3"), s("-"));
    // Has to come before the language items, which are hung below it; Preferences then goes back
    // to the Help menu itself.
    Build(h, QStringLiteral("HelpSetLanguage"), s("Spracheinstellung"));
    buildLanguageItems(*this, true);
    Build(h, QStringLiteral("PreferencesMenuItem"), s("Preferences..."), QStringLiteral("Ctrl+,"),
          -1, Kind::Prefs);
}

// ---- MenuBarMetaInfos ----------------------------------------------------------------------

MenuBarMetaInfos::MenuBarMetaInfos() : MenuBar(QStringLiteral("MenuBarMetaInfos"))
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

MenuBarMetaInfos& MenuBarMetaInfos::instance()
{
    static MenuBarMetaInfos bar;
    return bar;
}

void MenuBarMetaInfos::Untitled0()
{
    const QString f = QStringLiteral("FileMenu");
    Build(QString(), f, s(kFileMenuCaption));
    Build(f, QStringLiteral("FileSave"), s("Save"), QStringLiteral("Ctrl+S"));
    Build(f, QStringLiteral("FileSaveAs"), s("Save as..."));
    Build(f, QStringLiteral("UntitledSeparator0"), s("-"));
    Build(f, QStringLiteral("FileClose"), s("Schließen"), QStringLiteral("Ctrl+W"));
}

void MenuBarMetaInfos::Untitled1()
{
    // Leaves out the special copy and the M4 row. The default-zoom item has a different name here
    // than in the main bar, so a lookup in this bar must use this spelling.
    buildEditMenu(*this, false, true, false, true, true, "ViewZommDefault");
}

void MenuBarMetaInfos::Untitled2()
{
    buildWindowMenu(*this);
}

void MenuBarMetaInfos::Untitled3()
{
    // UntitledSeparator is taken by the zoom rows and UntitledSeparator0 by the File menu, so the
    // Help menu uses the next number.
    buildSmallHelpMenu(*this, "UntitledSeparator1");
}

// ---- MenuBarCommunicateWindows ---------------------------------------------------------------

MenuBarCommunicateWindows::MenuBarCommunicateWindows()
    : MenuBar(QStringLiteral("MenuBarCommunicateWindows"))
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

MenuBarCommunicateWindows& MenuBarCommunicateWindows::instance()
{
    static MenuBarCommunicateWindows bar;
    return bar;
}

void MenuBarCommunicateWindows::Untitled0()
{
    Build(QString(), QStringLiteral("FileMenu"), s(kFileMenuCaption));
    Build(QStringLiteral("FileMenu"), QStringLiteral("FileClose"), s("Schließen"),
          QStringLiteral("Ctrl+W"));
}

void MenuBarCommunicateWindows::Untitled1()
{
    // With every option off there remain undo, the clipboard rows, clear and the two selection
    // rows, with their two separators.
    buildEditMenu(*this, false, false, false, false, false, "");
}

void MenuBarCommunicateWindows::Untitled2()
{
    buildWindowMenu(*this);
}

void MenuBarCommunicateWindows::Untitled3()
{
    // The plain name is free here because this bar has no zoom rows, which would bring a separator
    // of that name.
    buildSmallHelpMenu(*this, "UntitledSeparator");
}

// Changes the one shared item, so the new caption applies to each window that shows this bar, not
// just to the one that asked. Nothing is refreshed here; a view picks the text up when it next
// brings its items up to date.
void MenuBarCommunicateWindows::SetCloseCaptionForLanguage(qint64 language)
{
    if (MenuItem* close = Find(QStringLiteral("FileClose")))
        close->Text = captions::text(QStringLiteral("menu_close"), QStringLiteral("FileClose"),
                                     language);
}

// ---- MenuBarAboutBoxWindows ------------------------------------------------------------------

namespace {
// Kept outside the class's instance() so that built() can answer without calling it, which would
// create the very bar it asks about.
bool gAboutBoxBarBuilt = false;
}

MenuBarAboutBoxWindows::MenuBarAboutBoxWindows() : MenuBar(QStringLiteral("MenuBarAboutBoxWindows"))
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

MenuBarAboutBoxWindows& MenuBarAboutBoxWindows::instance()
{
    static MenuBarAboutBoxWindows bar;
    // Set after the static object is complete, so built() still says false while the constructor
    // runs. Later calls set it again without effect.
    gAboutBoxBarBuilt = true;
    return bar;
}

bool MenuBarAboutBoxWindows::built()
{
    return gAboutBoxBarBuilt;
}

void MenuBarAboutBoxWindows::Untitled0()
{
    const QString f = QStringLiteral("FileMenu");
    Build(QString(), f, s(kFileMenuCaption));
    Build(f, QStringLiteral("FileOpen"), s("Open..."), QStringLiteral("Ctrl+O"));
    Build(f, QStringLiteral("FileOpenFolder"), s("Open all files..."));
    Build(f, QStringLiteral("UntitledSeparator1"), s("-"));
    Build(f, QStringLiteral("FileQuit"), s("&Beenden"), kNoShortcut, -1, Kind::Quit);
}

void MenuBarAboutBoxWindows::Untitled1()
{
    const QString c = QStringLiteral("CommunicateMenu");
    Build(QString(), c, s("Verbindung"));
    Build(c, QStringLiteral("CommunicateSetupMenuitem"), s("Verbindung initialiseren"));
    buildDownloadMenus(*this, 1, "UntitledSeparator2", "UntitledSeparator3");
    // Here only the first 16 streams form the array; "ms2-conf", "lokliste" and "files" are single
    // items with names of their own, so they cannot be reached by Index as in the main bar.
    buildDataStreamMenu(*this, 16);
    Build(c, QStringLiteral("CommunicateProtocolMenuItem"), s("Datenverkehr anzeigen"));
    Build(c, QStringLiteral("CommunicateCommandsendMenuItem"), s("Befehle senden"));
    Build(c, QStringLiteral("ExtrasStoppuhr"), s("Stoppuhr"));
    Build(c, QStringLiteral("CommunicateCS2Specials"), s("CS2 Special"));
    Build(c, QStringLiteral("UntitledSeparator0"), s("-"));
    Build(c, QStringLiteral("ControlLocoItem"), QString(), kNoShortcut, 0);
}

void MenuBarAboutBoxWindows::Untitled2()
{
    // Of the optional rows this bar has the one for the control window and the zoom group.
    buildEditMenu(*this, false, true, false, false, true, "ViewZoomDefault");
}

void MenuBarAboutBoxWindows::Untitled3()
{
    buildWindowMenu(*this);
}

void MenuBarAboutBoxWindows::Untitled4()
{
    const QString h = QStringLiteral("HelpMenu");
    Build(QString(), h, s("Hilfe"));
    Build(h, QStringLiteral("HelpMenuGeneralHelp"), s("Programmbenutzung..."));
    Build(h, QStringLiteral("HelpSetLanguage"), s("Spracheinstellung"));
    // The language items are the same as in the main bar but carry no icon names.
    buildLanguageItems(*this, false);
    Build(h, QStringLiteral("AboutMenuItem"), s("About TVRL..."), kNoShortcut, -1, Kind::About);
}
