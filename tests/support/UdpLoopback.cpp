/*
 * Points the application's own connection objects at the simulated station on this machine, over
 * either transport. The protocol and syntax settings are written first, then the UDP pair or the
 * TCP socket is opened. The pointers handed out are the ones connection() holds, so taking them
 * down closes them and deletes nothing.
 */
#include "UdpLoopback.h"

#include <QUdpSocket>

#include "StationSim.h"
#include "TestSupport.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

namespace testsupport {

void useLoopbackStation()
{
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gUseEthernet = true;
    a.gComPort = -1;
    a.gEthernetAddr = QStringLiteral("127.0.0.1");
    a.gDelayTicksCommand = 1;
    a.gBroadCastAcceptInFromAll = true;
    a.gBroadCastAcceptInFromRemote = true;
    a.gBroadCastAcceptInFrom255 = true;
}

bool listenOnFreePort(BroadcastCU* in)
{
    in->pAddress = QStringLiteral("127.0.0.1");
    in->SetPort(freeUdpPort());
    in->SetExclusivelyAsPortIn();
    in->DoConnection();
    return in->CheckPort();
}

bool connectApplicationUdpTo(StationSim& sim, BroadcastCU*& out, BroadcastCU*& in)
{
    StationConnection& a = connection();
    a.ReserveBroadcastSocketsInRAM();
    out = a.gBroadcastOutDevice;
    in = a.gBroadcastInDevice;
    out->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(sim.udpPort());
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    // The receiver opens before the simulator is told the reply port, which is read from the
    // opened socket. Keeping the result in a variable opens it even when the sender failed.
    const bool listening = listenOnFreePort(in);
    sim.setUdpReplyPort(in->localPort());
    return out->CheckPort() && listening;
}

bool connectApplicationTo(StationSim& sim, StationSim::Transport transport, BroadcastCU*& out, BroadcastCU*& in,
                          EthernetCU*& tcp)
{
    AppSettings& a = settings();
    // Each branch sets only its own pointers, so a caller starts with all three null if
    // closeApplicationChannels is to skip the rest.
    if (transport == StationSim::Transport::Udp) {
        a.gEthernetProtocol = 1;
        a.gSyntax = 61;
        return connectApplicationUdpTo(sim, out, in);
    }
    a.gEthernetProtocol = 0;
    a.gSyntax = 51;
    connection().ReserveEthernetTCPSocketsInRAM();
    tcp = connection().gEthernetDevice;
    tcp->InitEthernet();
    tcp->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
    EthernetCU* channel = tcp;
    // Both ends have to see the connection. The count must be exactly 1: a second client on the
    // simulator makes this fail after 3 seconds.
    return waitUntil([&] { return channel->CheckPort() && sim.tcpClientCount() == 1; }, 3000);
}

void closeApplicationChannels(BroadcastCU* out, BroadcastCU* in, EthernetCU* tcp)
{
    if (tcp)
        tcp->abort();
    if (out)
        out->close();
    if (in)
        in->close();
}
}
