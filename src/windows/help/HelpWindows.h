#pragma once

// How the rest of the program reaches the help windows.
namespace help {

// Binds the Help menu's general help, news and CV programming help commands and the table
// editor's help task.
void InstallHelpWindows();

// The Help menu's commands.
bool _HelpMenuGeneralHelp_Action();
bool _HelpMenuGeneralNews_Action();
bool _HelpMenuGeneralM4CV_Action();

// The last step of start-up: the news of a new version shows once. The setting is only turned
// on once the news is on screen, so a failure leaves it to the next start.
void ShowNewsIfUnread();

// Shows the help window in front at `tab`.
void ShowHelpAt(int tab);
}
