#include "windows/devices/DevicesWindows.h"

#include "can/CANReceivers.h"
#include "menus/MenuRegistry.h"
#include "windows/devices/WindowCS2Specials.h"

namespace devices {
void InstallDevicesWindow()
{
    menus::bindApp(QStringLiteral("CommunicateCS2Specials"), [] {
        WindowCS2Specials::ShowWindow();
        return true;
    });
    // Reports from the bus reach the window while it exists; they never open it, since opening
    // it would itself send requests to the bus.
    can::CANReceivers::instance().devicesWindow = []() -> can::DevicesWindowReceiver* {
        return WindowCS2Specials::existing();
    };
}
}
