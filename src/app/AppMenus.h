#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class MenuBar;
class MenuItem;
class WindowMain;

// Item accessors of the application's bar: one per item name that other code reaches by name.
#define TAVREL_APP_MENU_ITEMS(X)                                                                  \
    X(FileMenu) X(FileOpen) X(FileOpenFolder) X(FileOpenRecentFiles) X(FileOpenRecentFileClear)   \
    X(FileSave) X(FileSaveAs) X(FileClose) X(FileQuit)                                            \
    X(CommunicateMenu) X(CommunicateSetupMenuitem) X(CommunicateDownloadFilesCS2MenuItem)         \
    X(DownloadFileGleisbilderMenuItem) X(CommunicateDownloadFilesCS3MenuItem)                     \
    X(CommunicateGetDatastreamCS3MenuItem) X(CommunicateProtocolMenuItem)                         \
    X(CommunicateCommandsendMenuItem) X(CommunicateKeyboardMM2) X(CommunicateKeyboardDCC)         \
    X(CommunicateMemoryRoutes) X(ComFeedbackSensorLists) X(ExtrasStoppuhr)                        \
    X(CommunicateCS2Specials) X(CommunicateCS2Hash) X(CommunicateCS2MfxCVProg)                    \
    X(EditMenu) X(EditUndo) X(EditCut) X(EditCopy) X(EditCopySpecial) X(EditPaste) X(EditClear)   \
    X(EditShowInWindow) X(EditShowInM4CVWin) X(EditSelectAll) X(EditDeselectAll)                  \
    X(EditCopyAllWithHeader) X(EditRecalcSensorAddr) X(ViewZoomIn) X(ViewZoomOut)                 \
    X(ViewZoomDefault) X(WindowListMenu) X(HelpMenu) X(HelpMenuLongAdr) X(HelpMenuCV29)           \
    X(HelpMenuHexToDec) X(HelpMenuGeneralHelp) X(HelpMenuGeneralM4CV) X(HelpMenuGeneralNews)      \
    X(AboutMenuItem) X(HelpSetLanguage) X(PreferencesMenuItem) X(HelpLanguageJapanese)            \
    X(HelpLanguageGerman) X(HelpLanguageItalian) X(HelpLanguageFrench) X(HelpLanguageDutch)       \
    X(HelpLanguageSpanish) X(HelpLanguageEnglish) X(HelpLanguageSwedish)                          \
    X(HelpLanguagePortugues) X(HelpLanguageDanish) X(HelpLanguageNorwegian)

#define TAVREL_APP_MENU_ARRAYS(X)                                                                 \
    X(FileOpenRecentFileItem) X(WindowListMenuItem) X(ControlLocoItem) X(ComSensorListMenuItem)   \
    X(DownloadFileSubMenuItem) X(DownloadJsonSubMenuItem) X(DownloadGleisbilderSubMenuItem)       \
    X(GetDatastreamCS3SubMenuItem)

// The application's menu bar and the menu commands the application object itself answers:
// language switching, the Window menu, the recent-file list and the loco-window entries. Other
// areas bind their own commands by item name (menus/MenuRegistry.h).
class AppMenus {
public:
    AppMenus();

    // The application's bar (the one main-bar instance); every accessor below searches it.
    ::MenuBar* MenuBar = nullptr;

    MenuItem* MenuItemNamed(const QString& name) const;
    MenuItem* MenuItemNamed(const QString& name, qint64 index) const;
#define TAVREL_DECLARE_ITEM(n) MenuItem* n() const;
#define TAVREL_DECLARE_ARRAY(n) MenuItem* n(qint64 index) const;
    TAVREL_APP_MENU_ITEMS(TAVREL_DECLARE_ITEM)
    TAVREL_APP_MENU_ARRAYS(TAVREL_DECLARE_ARRAY)
#undef TAVREL_DECLARE_ITEM
#undef TAVREL_DECLARE_ARRAY

    // The menus' part of start-up, after the preferences are read: the accented language
    // captions, the stored language, and the loco-window entry that stays hidden until used.
    void MenusEvent_Open();

    // The application's enable step, run before every menu is shown.
    void Event_EnableMenuItems(QWidget* front);
    // Whether the front window can load the selected loco's information from the data stream
    // (the table editor sets this up); the entry is disabled otherwise.
    std::function<bool(QWidget* front)> canLoadLokinfo;

    // Language.
    void SetLanguage(qint64 code);
    void AdjustMenusToLanguage();
    void SetMenuFensterSchliessenStandardText();
    bool _HelpLanguageJapanese_Action();
    bool _HelpLanguageGerman_Action();
    bool _HelpLanguageItalian_Action();
    bool _HelpLanguageFrench_Action();
    bool _HelpLanguageDutch_Action();
    bool _HelpLanguageSpanish_Action();
    bool _HelpLanguageEnglish_Action();
    bool _HelpLanguageSwedish_Action();
    bool _HelpLanguagePortugues_Action();
    bool _HelpLanguageDanish_Action();
    bool _HelpLanguageNorwegian_Action();

    // Window menu: rebuilt from the open windows, then copied into the other bars; the
    // sensor-list entries are rebuilt right after.
    void CheckWindowListMenu(QWidget* window);
    void CreateWindowListMenuItem();
    bool _WindowListMenuItem_Action(qint64 index);

    // The start window doubles as the About box.
    bool _AboutMenuItem_Action();
    bool _PreferencesMenuItem_Action();

    // Loco-window entries.
    bool _ControlLocoItem_Action(qint64 index);

    // The recent-file entries mirror app().recentFiles; choosing one opens the entry's Tag.
    void SyncRecentFileMenu();
    bool _FileOpenRecentFileItem_Action(qint64 index);
    bool _FileOpenRecentFileClear_Action();

    // Gives the start window the main bar and binds its close command and enable step.
    void InstallMainMenuBar(WindowMain* window);

private:
    void BindMenuHandlers();
    bool recentFilesWatched_ = false;
};
