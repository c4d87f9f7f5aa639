#pragma once
#include <QtGlobal>

class WindowControlLoco;

// The application's side of the loco windows: creating them on free entries of the connection
// menu and finding the one of a loco.
namespace loco {
// A new loco window on the first free entry, shown in front; null, with nothing created, when
// every entry up to gControlFensterMax holds a window or too many popup menus are open.
WindowControlLoco* NeuesControlLocoFenster();
// The window of the first entry that drives `uid`, or null.
WindowControlLoco* GetControlLocoWindow(qint64 uid);
// 6, plus one per open window and one per popup-menu control in them.
qint64 GetNumberOfPopupMenus();
// Sets the fuel poll period of every open loco window.
void SetFuelPollPeriodOfAll(qint64 seconds);
// Hands the table editor its way to the loco windows.
void InstallLocoWindows();
}
