/*
 * Connects the application-wide menu items to their actions and keeps captions, check marks,
 * visibility and enabled states in step with the language, the recent-file list and the front
 * window. InstallMenus has to run first, because it sets the bar and the recent-file list that the
 * other methods use without checking. A language command goes through SetLanguage, which stores
 * the code, ticks the matching entry and has AdjustMenusToLanguage caption the items and then
 * relabel the windows. Before a menu shows, Event_EnableMenuItems first mirrors the recent list
 * into the menu and then sets the states that depend on the front window. The lookups by item name
 * may find nothing, so their results are tested or handed to helpers that accept null.
 */
#include "shell/AppMenus.h"

#include <QCoreApplication>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/RecentFiles.h"
#include "common/Settings.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "platform/SingleWindow.h"
#include "platform/ToolkitTexts.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "stationfiles/StationFiles.h"

namespace {
// The items every language block relabels, in the order it sets them.
const char* const kLanguageBlockItems[] = {
    "FileMenu", "FileQuit", "HelpMenu", "AboutMenuItem", "HelpSetLanguage", "HelpMenuGeneralHelp",
    "HelpMenuGeneralM4CV", "HelpMenuGeneralNews", "FileSave", "FileSaveAs", "FileClose", "FileOpen",
    "FileOpenFolder", "FileOpenRecentFiles", "FileOpenRecentFileClear", "EditSelectAll",
    "EditCopyAllWithHeader", "EditRecalcSensorAddr", "EditShowInWindow", "EditShowInM4CVWin",
    "CommunicateMenu", "CommunicateSetupMenuitem", "CommunicateDownloadFilesCS2MenuItem",
    "CommunicateDownloadFilesCS3MenuItem", "CommunicateProtocolMenuItem",
    "CommunicateCommandsendMenuItem", "CommunicateKeyboardMM2", "CommunicateKeyboardDCC",
    "CommunicateMemoryRoutes", "PreferencesMenuItem", "HelpMenuLongAdr", "CommunicateCS2Specials",
    "CommunicateCS2MfxCVProg"};

// Names the caption table in which AdjustMenusToLanguage looks up the texts, with the item's own
// name as key.
const QString kMenuTable = QStringLiteral("menu_main");

// Qt's name of its translation of its own texts in the program's language `language`; a language
// the Help menu does not offer keeps Qt's English.
QString toolkitLanguage(qint64 language)
{
    for (const auto& l : menus::languageItems())
        if (l.language == language)
            return QString::fromLatin1(l.toolkit);
    return QString();
}

// Accepts null, so callers can pass the result of a lookup straight in and an item missing from
// the bar is skipped.
void setCaption(MenuItem* item, const QString& text)
{
    if (item)
        item->Text = text;
}

// Null is expected here: the window an entry remembers may have been closed since the menu was
// built. Raising the window and noting it as the front one belong together, since the menus keep
// their own record of the window order.
void showWindow(QWidget* w)
{
    if (!w)
        return;
    showInFront(w);
    menus::noteFront(w);
}
}  // namespace

void AppMenus::InstallMenus(RecentFiles& recent, std::function<void()> quit)
{
    // The list is kept by address and not owned. SyncRecentFileMenu and Event_EnableMenuItems
    // dereference it without a test, so it must be set before any menu is shown and must exist for
    // as long as the menus do.
    recentFiles_ = &recent;
    MenuBar = &MenuBar1::instance();
    menus::setApplicationBar(MenuBar);
    menus::watchWindows();
    menus::setQuitAction(std::move(quit));
    BindMenuHandlers();
}

// Ties item names to methods of this object. The handlers capture this, so the object must stay at
// its address while they are bound, and a name must match the item's name exactly, since it is a
// plain string that the compiler can't check.
void AppMenus::BindMenuHandlers()
{
    using namespace menus;
    bindApp(QStringLiteral("HelpLanguageJapanese"), [this] { return _HelpLanguageJapanese_Action(); });
    bindApp(QStringLiteral("HelpLanguageGerman"), [this] { return _HelpLanguageGerman_Action(); });
    bindApp(QStringLiteral("HelpLanguageItalian"), [this] { return _HelpLanguageItalian_Action(); });
    bindApp(QStringLiteral("HelpLanguageFrench"), [this] { return _HelpLanguageFrench_Action(); });
    bindApp(QStringLiteral("HelpLanguageDutch"), [this] { return _HelpLanguageDutch_Action(); });
    bindApp(QStringLiteral("HelpLanguageSpanish"), [this] { return _HelpLanguageSpanish_Action(); });
    bindApp(QStringLiteral("HelpLanguageEnglish"), [this] { return _HelpLanguageEnglish_Action(); });
    bindApp(QStringLiteral("HelpLanguageSwedish"), [this] { return _HelpLanguageSwedish_Action(); });
    bindApp(QStringLiteral("HelpLanguagePortugues"), [this] { return _HelpLanguagePortugues_Action(); });
    bindApp(QStringLiteral("HelpLanguageDanish"), [this] { return _HelpLanguageDanish_Action(); });
    bindApp(QStringLiteral("HelpLanguageNorwegian"), [this] { return _HelpLanguageNorwegian_Action(); });
    // Entries of an item array share one name, so the handler is wrapped as a Handler that takes
    // the index of the chosen entry.
    bindApp(QStringLiteral("WindowListMenuItem"),
            Handler([this](qint64 i) { return _WindowListMenuItem_Action(i); }));
    bindApp(QStringLiteral("ControlLocoItem"),
            Handler([this](qint64 i) { return _ControlLocoItem_Action(i); }));
    bindApp(QStringLiteral("AboutMenuItem"), [this] { return _AboutMenuItem_Action(); });
    bindApp(QStringLiteral("PreferencesMenuItem"), [this] { return _PreferencesMenuItem_Action(); });
    bindApp(QStringLiteral("FileOpenRecentFileItem"),
            Handler([this](qint64 i) { return _FileOpenRecentFileItem_Action(i); }));
    bindApp(QStringLiteral("FileOpenRecentFileClear"), [this] { return _FileOpenRecentFileClear_Action(); });
    // These two steps belong to no single item: they are called with the front window, on which
    // the enabled states and the window list depend.
    addAppEnabler([this](QWidget* front) { Event_EnableMenuItems(front); });
    setWindowListRefresh([this](QWidget* front) { CheckWindowListMenu(front); });
}

void AppMenus::MenusEvent_Open()
{
    // Languages are listed under their own names, so these captions are set once here; the
    // language block does not contain them and a language switch leaves them alone.
    if (MenuItem* help = MenuBar->Child(QStringLiteral("HelpMenu"))) {
        if (MenuItem* languages = help->Child(QStringLiteral("HelpSetLanguage"))) {
            setCaption(languages->Child(QStringLiteral("HelpLanguageFrench")), QStringLiteral("Français"));
            setCaption(languages->Child(QStringLiteral("HelpLanguageSpanish")), QStringLiteral("Español"));
            setCaption(languages->Child(QStringLiteral("HelpLanguagePortugues")), QStringLiteral("Português"));
        }
    }
    // Storing the same code again changes nothing in the settings, but the call also loads the
    // toolkit's texts, sets the check mark and captions the whole bar.
    SetLanguage(settings().gLanguage);
    if (MenuItem* loco = ControlLocoItem(0))
        loco->Visible = false;
    // SetLanguage has refreshed the views already, but before the loco entry was hidden, so they
    // are refreshed once more.
    menus::refreshViews();
}

void AppMenus::Event_EnableMenuItems(QWidget* front)
{
    // Must come first: it adds the missing entries, which the loop below then looks up by the same
    // indexes.
    SyncRecentFileMenu();
    const RecentFiles& recent = *recentFiles_;
    // An entry is usable when the front window or the application handles the command and the list
    // itself allows that member; either one alone is not enough.
    const bool canOpen = menus::hasHandler(front, QStringLiteral("FileOpenRecentFileItem"));
    for (int i = 0; i < recent.count(); ++i)
        if (MenuItem* entry = FileOpenRecentFileItem(i))
            entry->Enabled = canOpen && recent.isEnabled(i);

    if (MenuItem* diagrams = DownloadFileGleisbilderMenuItem())
        for (int i = 0; i < diagrams->Count(); ++i)
            diagrams->Item(i)->Enabled = true;

    // Compares the class name through Qt's meta-object, which spares an include of that window.
    // Renaming the class would make this false without any compile error.
    const bool tableEditorInFront = front && front->inherits("WindowMetaInfos");
    // An unset canLoadLokinfo counts as no, and it is asked only while the table editor is in
    // front.
    if (MenuItem* lokinfo = GetDatastreamCS3SubMenuItem(0))
        lokinfo->Enabled = tableEditorInFront && canLoadLokinfo && canLoadLokinfo(front);
    // Switched off on every run, whatever window is in front; entries 7 to 9 are not touched here.
    for (qint64 i : {1, 2, 3, 4, 5, 6, 10})
        if (MenuItem* stream = GetDatastreamCS3SubMenuItem(i))
            stream->Enabled = false;

    // JSON documents need their viewer; until the program has one the entries stay off.
    const bool jsonViewer = bool(files().jsonViewerHook);
    // The About box has a bar of its own. It is included only once built, so that enabling menus
    // does not create it as a side effect.
    for (::MenuBar* bar : std::initializer_list<::MenuBar*>{
             MenuBar, MenuBarAboutBoxWindows::built() ? &MenuBarAboutBoxWindows::instance() : nullptr})
        if (bar)
            for (MenuItem* json : bar->FindAll(QStringLiteral("DownloadJsonSubMenuItem")))
                json->Enabled = jsonViewer;

    // The command stays bound in BindMenuHandlers, but its entry can't be chosen.
    if (MenuItem* japanese = HelpLanguageJapanese())
        japanese->Enabled = false;
    if (MenuItem* recalc = EditRecalcSensorAddr())
        recalc->Visible = tableEditorInFront;
}

// ---- language --------------------------------------------------------------------------------

void AppMenus::SetLanguage(qint64 code)
{
    // Stored first, because AdjustMenusToLanguage reads the language back from the settings and
    // not from a parameter.
    settings().gLanguage = code;
    // Before the windows relabel: a caption fitted to its text sees the toolkit's texts of the
    // new language beside it.
    toolkittexts::use(toolkitLanguage(code));
    // Sets every entry, not just the new one, so the old tick goes away. With code 2 the entry
    // whose language is 2 is ticked and the others are cleared; a code that no entry has leaves
    // none ticked.
    for (const auto& l : menus::languageItems())
        if (MenuItem* item = MenuItemNamed(QString::fromLatin1(l.name)))
            item->Checked = l.language == code;
    AdjustMenusToLanguage();
}

void AppMenus::AdjustMenusToLanguage()
{
    const AppPhrases& a = phrases();
    // Items captioned from the shared phrases.
    setCaption(EditDeselectAll(), a.LanguageStringDeselectAll());
    setCaption(EditCopySpecial(), a.LanguageStringCopySpecialCV());
    setCaption(ViewZoomIn(), a.LanguageStringZoomIn());
    setCaption(ViewZoomOut(), a.LanguageStringZoomOut());
    setCaption(ViewZoomDefault(), a.LanguageStringZoomDefault());
    setCaption(WindowListMenu(), a.LanguageStringWindows());
    setCaption(ComFeedbackSensorLists(), a.LanguageStringListsOfSensors());
    setCaption(DownloadGleisbilderSubMenuItem(0), a.LanguageStringScan());
    setCaption(ExtrasStoppuhr(), a.LanguageStringStopWatch() + QStringLiteral("..."));

    // The block of the language; a language without a column of its own reads English.
    for (const char* name : kLanguageBlockItems) {
        // One string serves twice, as the key in the caption table and as the name of the menu
        // item, so both must be spelled alike.
        const QString key = QString::fromLatin1(name);
        QString text = captions::text(kMenuTable, key, settings().gLanguage);
        text.replace(QStringLiteral("{appname}"), settings().gAppName);
        setCaption(MenuItemNamed(key), text);
    }

    // Windows last: some build their titles from the captions just set.
    QList<QPointer<QWidget>> windows;
    // Relabelling runs the windows' own code, which may close or reorder windows. The loop below
    // therefore walks a copy of guarded pointers and skips those that have become null.
    for (QWidget* w : menus::windowsFrontToBack())
        windows.append(w);
    for (const auto& w : windows)
        if (w)
            menus::relabel(w);
    menus::refreshViews();
}

// The number each of these commands passes is the value kept in gLanguage and compared with
// languageItems(), so renumbering one would change the meaning of a language already stored. The
// codes here are 0 to 9 and 11.
bool AppMenus::_HelpLanguageJapanese_Action() { SetLanguage(11); return true; }
bool AppMenus::_HelpLanguageGerman_Action() { SetLanguage(2); return true; }
bool AppMenus::_HelpLanguageItalian_Action() { SetLanguage(3); return true; }
bool AppMenus::_HelpLanguageFrench_Action() { SetLanguage(1); return true; }
bool AppMenus::_HelpLanguageDutch_Action() { SetLanguage(4); return true; }
bool AppMenus::_HelpLanguageSpanish_Action() { SetLanguage(6); return true; }
bool AppMenus::_HelpLanguageEnglish_Action() { SetLanguage(0); return true; }
bool AppMenus::_HelpLanguageSwedish_Action() { SetLanguage(5); return true; }
bool AppMenus::_HelpLanguagePortugues_Action() { SetLanguage(8); return true; }
bool AppMenus::_HelpLanguageDanish_Action() { SetLanguage(7); return true; }
bool AppMenus::_HelpLanguageNorwegian_Action() { SetLanguage(9); return true; }

// ---- Window menu -----------------------------------------------------------------------------

bool AppMenus::_WindowListMenuItem_Action(qint64 index)
{
    // The entry remembers its window itself: positions shift as soon as another window comes
    // to the front, a guarded pointer does not.
    if (MenuItem* entry = WindowListMenuItem(index))
        showWindow(entry->Window);
    return true;
}

bool AppMenus::_AboutMenuItem_Action()
{
    // instance() makes the start window if there is none and leaves it hidden, so it is showWindow
    // that brings it up in either case.
    showWindow(WindowMain::instance());
    return true;
}

bool AppMenus::_PreferencesMenuItem_Action()
{
    WindowPreferences* prefs = WindowPreferences::instance();
    menus::setRelabel(prefs, [prefs] { prefs->AdjustControlsToLanguage(); });
    showWindow(prefs);
    return true;
}

// ---- loco windows ----------------------------------------------------------------------------

bool AppMenus::_ControlLocoItem_Action(qint64 index)
{
    if (MenuItem* entry = ControlLocoItem(index))
        showWindow(entry->Window);
    return true;
}

// ---- recent files ----------------------------------------------------------------------------

void AppMenus::SyncRecentFileMenu()
{
    RecentFiles& recent = *recentFiles_;
    // This method runs before every menu is shown, so the flag keeps it from adding one more
    // connection each time. The list is the connection's context object, which ends the connection
    // when the list is destroyed.
    if (!recentFilesWatched_) {
        recentFilesWatched_ = true;
        QObject::connect(&recent, &RecentFiles::changed, &recent, [this] {
            SyncRecentFileMenu();
            menus::refreshViews();
        });
    }
    // Reuses the entries there are and adds the rest: with three entries and a list of five,
    // passes 0 to 2 refill and passes 3 and 4 append.
    for (int i = 0; i < recent.count(); ++i) {
        MenuItem* entry = FileOpenRecentFileItem(i);
        if (!entry)
            entry = MenuBar->NewArrayMember(QStringLiteral("FileOpenRecentFileItem"));
        if (!entry)
            return;
        const RecentFiles::Member& m = recent.member(i);
        // A member without a path gets an invalid QVariant, which the open command reads back as
        // an empty string and so opens nothing.
        entry->Tag = m.tag.isEmpty() ? QVariant() : QVariant(m.tag);
        entry->Text = m.caption;
        entry->PlainText = true;  // a file name is shown as it is
        entry->Visible = recent.isVisible(i);
    }
}

bool AppMenus::_FileOpenRecentFileItem_Action(qint64 index)
{
    // A copy: opening the file moves the entries of the list.
    const MenuItem* entry = FileOpenRecentFileItem(index);
    const QString path = entry ? entry->Tag.toString() : QString();
    if (!path.isEmpty())
        files().OpenFile(path);
    return true;
}

bool AppMenus::_FileOpenRecentFileClear_Action()
{
    RecentFileMenuClearAll();
    return true;
}

void AppMenus::RecentFileMenuClearAll()
{
    recentFiles_->clearAll(phrases().LanguageStringLeer());
}

// ---- windows that show the main bar ----------------------------------------------------------

void AppMenus::InstallMainMenuBar(WindowMain* window)
{
    if (!window)
        return;
    menus::installMenuBar(window, *MenuBar);
    // Bound to this window and not to the application, so that File > Close acts on the start
    // window only while the command is meant for it. The handlers hold the bare window pointer.
    menus::bind(window, QStringLiteral("FileClose"), [window] { return window->_FileClose_Action(); });
    menus::setEnabler(window, [window] { window->Event_EnableMenuItems(); });
}
