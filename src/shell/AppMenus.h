#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "menus/AppMenuBar.h"

class RecentFiles;
class WindowMain;

// The menu commands of the application itself: language switching, the Window menu's entries,
// the recent-file list, About, Preferences and the loco-window entries. The bar and its items come
// from AppMenuBar, which the windows reach through appMenus().
class AppMenus : public AppMenuBar {
public:
    // Makes the application's bar the main one and binds the commands above; run once, by the
    // application object, which hands in the recent-file list the menu mirrors and what Quit does.
    void InstallMenus(RecentFiles& recent, std::function<void()> quit);

    // The menus' part of start-up, after the preferences are read: the accented language
    // captions, the stored language, and the loco-window entry that stays hidden until used.
    void MenusEvent_Open();

    // The application's enable step, run before every menu is shown.
    void Event_EnableMenuItems(QWidget* front);

    // Language.
    void SetLanguage(qint64 code);
    void AdjustMenusToLanguage();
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

    // Window menu: the entry remembers its window.
    bool _WindowListMenuItem_Action(qint64 index);


    // The start window doubles as the About box.
    bool _AboutMenuItem_Action();
    bool _PreferencesMenuItem_Action();

    // Loco-window entries.
    bool _ControlLocoItem_Action(qint64 index);

    // The recent-file entries mirror the application's recent list; choosing one opens the
    // entry's Tag.
    void SyncRecentFileMenu();
    // Empties the list; its first entry then reads "empty" in the language of the moment.
    void RecentFileMenuClearAll();
    bool _FileOpenRecentFileItem_Action(qint64 index);
    bool _FileOpenRecentFileClear_Action();

    // Gives the start window the main bar and binds its close command and enable step.
    void InstallMainMenuBar(WindowMain* window);

private:
    void BindMenuHandlers();
    RecentFiles* recentFiles_ = nullptr;
    bool recentFilesWatched_ = false;
};

// The application's own menu commands, for the start window and the tests; the windows below the
// shell see only the bar, through appMenus().
inline AppMenus& appMenuCommands()
{
    return Registered<AppMenus>::get();
}
