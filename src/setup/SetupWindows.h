#pragma once

// What the application's start-up and menus need of the set-up area.
namespace setup {
// Binds the application's handlers of the set-up and hash-calculator menu items.
void InstallAppMenuHandlers();

// After the preferences are read: creates the set-up window (its controls then show the
// settings) and shows it or keeps it hidden as gWindowUDPSetupOnStart asks.
void OpenSetupWindowAtStart();

// After the channel objects exist (and the serial adapter's port was opened when it is the
// chosen interface): presses the set-up window's Connect when connecting to the network at
// start is wanted and an address and port are stored. Silent when a condition fails.
void ConnectAtStartIfWanted();

// At quit, before the preferences are written: stores what the set-up window keeps only when it
// closes (the loco icon search paths), also when the window is hidden.
void CloseSetupWindowAtQuit();

// Handlers of the menu items "CommunicateSetupMenuitem" and "CommunicateCS2Hash".
bool _CommunicateSetupMenuitem_Action();
bool _CommunicateCS2Hash_Action();
}
