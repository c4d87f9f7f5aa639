#include "setup/SetupWindows.h"

#include "channels/ActiveChannel.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "setup/WindowCalcCS2Hash.h"
#include "setup/WindowUDPSetup.h"

namespace setup {

void InstallAppMenuHandlers()
{
    menus::bindApp(QStringLiteral("CommunicateSetupMenuitem"), [] { return _CommunicateSetupMenuitem_Action(); });
    menus::bindApp(QStringLiteral("CommunicateCS2Hash"), [] { return _CommunicateCS2Hash_Action(); });
}

void OpenSetupWindowAtStart()
{
    WindowUDPSetup* w = WindowUDPSetup::instance();
    w->setVisible(settings().gWindowUDPSetupOnStart);
}

void ConnectAtStartIfWanted()
{
    if (channels::programChannel().Active(channels::Family::StartupConnect) != channels::ChannelKind::None)
        WindowUDPSetup::instance()->PushButtonEthernetConnect_Action();
}

void CloseSetupWindowAtQuit()
{
    // Closing all windows at quit reaches only the visible ones; the set-up window is usually
    // hidden then, and its icon search paths must be stored all the same.
    if (WindowUDPSetup* w = WindowUDPSetup::existing())
        w->Event_CancelClose(true);
}

bool _CommunicateSetupMenuitem_Action()
{
    WindowUDPSetup* w = WindowUDPSetup::instance();
    showInFront(w);
    return true;
}

bool _CommunicateCS2Hash_Action()
{
    WindowCalcCS2Hash* w = WindowCalcCS2Hash::instance();
    showInFront(w);
    return true;
}
}
