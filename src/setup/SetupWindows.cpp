#include "setup/SetupWindows.h"

#include "app/Settings.h"
#include "channels/AppConnection.h"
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
    auto& a = settings();
    // The serial adapter's port is opened by the start-up itself, from the stored settings.
    if (a.gDevice == 9)
        return;
    const bool udp = a.gEthernetProtocol == 1 && connection().gBroadcastOutDevice && a.gBroadcastPortOut >= 1;
    const bool tcp = a.gEthernetProtocol == 0 && connection().gEthernetDevice && a.gEthernetPort >= 1;
    if ((udp || tcp) && a.gEthernetTryToStartup >= 1 && !a.gEthernetAddr.isEmpty())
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
