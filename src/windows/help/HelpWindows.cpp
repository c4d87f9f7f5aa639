/*
 * Connects the Help menu and the table editor to the two help windows, and shows unread news.
 * InstallHelpWindows() only registers callbacks; a window is fetched when one of them runs.
 */
#include "windows/help/HelpWindows.h"

#include <QTabWidget>

#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "windows/help/WindowCVprogHelp.h"
#include "windows/help/WindowHelp.h"

namespace help {

void InstallHelpWindows()
{
    menus::bindApp(QStringLiteral("HelpMenuGeneralHelp"), [] { return _HelpMenuGeneralHelp_Action(); });
    menus::bindApp(QStringLiteral("HelpMenuGeneralNews"), [] { return _HelpMenuGeneralNews_Action(); });
    menus::bindApp(QStringLiteral("HelpMenuGeneralM4CV"), [] { return _HelpMenuGeneralM4CV_Action(); });
    metainfos::registry().showEditorHelp = [] { ShowHelpAt(helpwindow::TabUsingEditor); };
}

void ShowHelpAt(int tab)
{
    // The tab is chosen last, so a window that was already open on another tab switches too.
    WindowHelp* w = WindowHelp::Instance();
    w->ShowMeNow();
    w->TabPanelHelp->setCurrentIndex(tab);
}

bool _HelpMenuGeneralHelp_Action()
{
    ShowHelpAt(helpwindow::TabWhatToEdit);
    return true;
}

bool _HelpMenuGeneralNews_Action()
{
    WindowHelp::Instance()->ShowMeNow();
    WindowHelp::Instance()->ShowNews();
    return true;
}

bool _HelpMenuGeneralM4CV_Action()
{
    WindowCVprogHelp::ShowWindow();
    return true;
}

void ShowNewsIfUnread()
{
    auto& a = settings();
    // Leaving before Instance() means that no help window is built when the news has been read.
    if (a.gNewsRead)
        return;
    WindowHelp::Instance()->ShowMeNow();
    WindowHelp::Instance()->ShowNews();
    a.gNewsRead = true;
}

}   // namespace help
