#pragma once

// The application's side of the traffic log's window: its menu command.
namespace trafficlog {
// Shows the traffic log's window, making it first when there is none.
bool _CommunicateProtocolMenuItem_Action();
// Binds the Communicate menu's command.
void InstallTrafficLogWindow();
}
