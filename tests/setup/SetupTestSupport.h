/*
 * Gives the setup window tests a controlled machine and a known starting point: the network cards
 * and serial ports a test names, and settings, channel objects and setup windows put back to their
 * beginning. A MachineScope has to exist before the window is opened, because the window builds
 * its port list then. resetAll works on objects the whole program shares, so it decides what one
 * test can leave behind for the next.
 */
#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>
#include <ostream>

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "TrafficLogTestSupport.h"
#include "channels/BroadcastCU.h"
#include "channels/ConnectionStatus.h"
#include "channels/EthernetCU.h"
#include "channels/PingList.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "channels/TrafficLogModel.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"
#include "setup/WindowCS2SuchFenster.h"
#include "setup/WindowCalcCS2Hash.h"
#include "setup/WindowUDPSetup.h"

namespace setuptest {

inline SystemInfo::NetworkInterface card(const char* ipv4)
{
    SystemInfo::NetworkInterface c;
    c.name = QStringLiteral("test0");
    c.humanName = c.name;
    c.ipv4 = QHostAddress(QLatin1String(ipv4));
    c.netmask = QHostAddress(QStringLiteral("255.255.255.0"));
    return c;
}

// The machine's interfaces and serial ports as a test wants them, for the test's life.
class MachineScope {
public:
    // The members, not the arguments, are handed over by address, so the lists must live as long
    // as the scope is registered.
    MachineScope(QVector<SystemInfo::NetworkInterface> cards, QStringList ports)
        : cards_(std::move(cards)), ports_(std::move(ports))
    {
        SystemInfo::setNetworkInterfacesForTest(&cards_);
        SystemInfo::setSerialPortNamesForTest(&ports_);
    }
    ~MachineScope()
    {
        // Null is set instead of the former pointer, so scopes must not be nested: the end of the
        // inner one would also take away the lists of the outer one.
        SystemInfo::setNetworkInterfacesForTest(nullptr);
        SystemInfo::setSerialPortNamesForTest(nullptr);
    }
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

private:
    QVector<SystemInfo::NetworkInterface> cards_;
    QStringList ports_;
};

// Settings back to their defaults, without the channel objects and windows of earlier tests.
inline void resetAll()
{
    delete WindowCS2SuchFenster::existing();
    delete WindowCalcCS2Hash::existing();
    delete WindowUDPSetup::existing();
    StationConnection& a = connection();
    for (BroadcastCU* d : {a.gBroadcastOutDevice, a.gBroadcastInDevice})
        delete d;
    delete a.gEthernetDevice;
    delete a.gSerialDevice;
    // Cleared because resetAll runs again on the same globals: a pointer left over would be
    // deleted twice, while deleting null does nothing.
    a.gBroadcastOutDevice = a.gBroadcastInDevice = nullptr;
    a.gEthernetDevice = nullptr;
    a.gSerialDevice = nullptr;
    static_cast<AppSettings&>(settings()) = AppSettings();
    connectionStatus().gSetupStatus = ConnectionStatus::SetupStatus();
    pingList().gPingResults.clear();
}

// The station address the HTTP fetches go to; every command still reaches the real channels.
struct FixedStationLink : testsupport::RecordingChannel {
    explicit FixedStationLink(QString address)
    {
        passThrough = true;
        remoteAddress = std::move(address);
    }
};
}
