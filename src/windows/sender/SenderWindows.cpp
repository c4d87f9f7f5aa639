#include "windows/sender/SenderWindows.h"

#include "menus/MenuRegistry.h"
#include "windows/sender/WindowDirectSending.h"

namespace sender {

bool _CommunicateCommandsendMenuItem_Action()
{
    WindowDirectSending* w = WindowDirectSending::Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void InstallSenderWindow()
{
    menus::bindApp(QStringLiteral("CommunicateCommandsendMenuItem"), [] { return _CommunicateCommandsendMenuItem_Action(); });
}
}
