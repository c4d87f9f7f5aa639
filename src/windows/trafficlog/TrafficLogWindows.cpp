/*
 * Binds the application-wide CommunicateProtocolMenuItem command to a handler that fetches the
 * single traffic log window, passes it to showInFront and reports the command as handled.
 */
#include "windows/trafficlog/TrafficLogWindows.h"

#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "windows/trafficlog/WindowEthernetProtocol.h"

namespace trafficlog {

bool _CommunicateProtocolMenuItem_Action()
{
    WindowEthernetProtocol* w = WindowEthernetProtocol::instance();
    showInFront(w);
    return true;
}

void InstallTrafficLogWindow()
{
    menus::bindApp(QStringLiteral("CommunicateProtocolMenuItem"), [] { return _CommunicateProtocolMenuItem_Action(); });
}
}
