#pragma once

// The application's side of the direct sender: its menu command.
namespace sender {
// Shows the sender, making it first when there is none.
bool _CommunicateCommandsendMenuItem_Action();
// Binds the Communicate menu's command.
void InstallSenderWindow();
}
