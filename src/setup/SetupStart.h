#pragma once

// What the application's start-up and menus need of the set-up area.
namespace setup {
// Binds the application's handlers of the set-up and hash-calculator menu items; harmless to
// call more than once.
void InstallAppMenuHandlers();

// After the preferences are read: creates the set-up window (its controls then show the
// settings), shows it or keeps it hidden as gWindowUDPSetupOnStart asks, and binds the menu
// handlers.
void OpenSetupWindowAtStart();

// After the channel objects exist: opens the serial adapter when it is the chosen interface,
// otherwise presses the set-up window's Connect when connecting at start is wanted and an
// address and port are stored. Silent when a condition fails.
void ConnectAtStartIfWanted();

// Handlers of the menu items "CommunicateSetupMenuitem" and "CommunicateCS2Hash".
bool _CommunicateSetupMenuitem_Action();
bool _CommunicateCS2Hash_Action();
}
