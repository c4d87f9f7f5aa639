#pragma once
#include <QHostAddress>
#include <QUdpSocket>

namespace testsupport {
// A UDP port that nothing holds at the moment of asking, or 0 when none could be had. Sockets
// that share their port must be bound to one of these: the system, asked for any port, may give
// a shared socket one that another shared socket holds, and tests running side by side would
// then take each other's datagrams. The probe itself is unshared, so it sees every holder.
inline quint16 freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.localPort();
}
}
