#include "UdpLoopback.h"

#include <QUdpSocket>

#include "StationSim.h"
#include "app/App.h"
#include "channels/BroadcastCU.h"

namespace testsupport {

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

bool connectApplicationUdpTo(StationSim& sim, BroadcastCU*& out, BroadcastCU*& in)
{
    App& a = app();
    a.ReserveBroadcastSocketsInRAM();
    out = a.gBroadcastOutDevice;
    in = a.gBroadcastInDevice;
    const quint16 inPort = freeUdpPort();
    sim.setUdpReplyPort(inPort);
    out->pAddress = in->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(sim.udpPort());
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    in->SetPort(inPort);
    in->SetExclusivelyAsPortIn();
    in->DoConnection();
    return out->CheckPort() && in->CheckPort();
}

}
