#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/Registered.h"

class MenuBar;
class MenuItem;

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

// The application's menu bar as the windows see it: its items by name, the Close caption, the
// Window menu and the lokinfo entry's condition. The application's own commands behind the items
// (language, Window menu, recent files, loco-window entries) derive from this class
// (shell/AppMenus.h), and the application registers that object here; other areas bind their own
// commands by item name (menus/MenuRegistry.h).
class AppMenuBar {
public:
    virtual ~AppMenuBar() = default;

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

    // Whether the front window can load the selected loco's information from the data stream
    // (the table editor sets this up); the entry is disabled otherwise.
    std::function<bool(QWidget* front)> canLoadLokinfo;

    void SetMenuFensterSchliessenStandardText();

    // Window menu: rebuilt from the open windows, then copied into the other bars; the
    // sensor-list entries (the connection's) are rebuilt right after, through the refresh hook.
    void CheckWindowListMenu(QWidget* window);
    void CreateWindowListMenuItem();
    std::function<void()> sensorListMenuRefresh;

    // Every window with unsaved work is asked once; unless one cancels, the quitting flag is
    // set. False when cancelled, with every window left as it was.
    bool AskToQuit();
};

// The application's menu bar.
inline AppMenuBar& appMenus()
{
    return Registered<AppMenuBar>::get();
}
