/*
 * Looks up the application's device pointers and protocol setting afresh on each call, so a
 * changed channel takes effect with the next one. When no channel fits or its port check fails,
 * the address comes back empty and requests or uploads are dropped without any report to the
 * caller.
 */
#include "stationfiles/StationChannelLink.h"

#include <QHostAddress>

#include "app/App.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"

StationChannelLink& StationChannelLink::instance()
{
    static StationChannelLink link;
    return link;
}

QString StationChannelLink::RemoteAddress()
{
    App& a = app();
    if (a.gEthernetProtocol == 0 && a.gEthernetDevice) {
        if (!a.gEthernetDevice->CheckPort())
            return QString();
        const QHostAddress peer = a.gEthernetDevice->peerAddress();
        if (peer.protocol() == QAbstractSocket::IPv6Protocol && !peer.toIPv4Address())
            return QLatin1Char('[') + peer.toString() + QLatin1Char(']');
        return QHostAddress(peer.toIPv4Address()).toString();
    }
    if (a.gEthernetProtocol == 1) {
        // The receiving device can supply the address too, whereas requests and uploads go through
        // the sending one alone.
        BroadcastCU* d = a.gBroadcastOutDevice ? a.gBroadcastOutDevice : a.gBroadcastInDevice;
        if (!d || !d->CheckPort())
            return QString();
        return d->pAddress;
    }
    return QString();
}

void StationChannelLink::RequestConfigStream(qint64 index)
{
    App& a = app();
    if (a.gDevice == 13 || a.gDevice == 14) {
        if (a.gEthernetProtocol == 0 && a.gEthernetDevice && a.gEthernetDevice->CheckPort())
            a.gEthernetDevice->GetConfigFileFromDevice(index, a.gSyntax);
        else if (a.gEthernetProtocol == 1 && a.gBroadcastOutDevice && a.gBroadcastOutDevice->CheckPort())
            a.gBroadcastOutDevice->GetConfigFileFromDevice(index, a.gSyntax);
    } else if (a.gDevice == 9) {
        // A negative port number rules out the serial request before the device is touched.
        if (a.gComPort >= 0 && a.gSerialDevice && a.gSerialDevice->CheckPort())
            a.gSerialDevice->GetConfigFileFromDeviceCCSchnitte2(index);
    }
}

void StationChannelLink::EntryUpload(const QString& fileId, const QString& text, qint64 syntax)
{
    App& a = app();
    if (a.gEthernetProtocol == 1 && a.gBroadcastOutDevice && a.gBroadcastOutDevice->CheckPort())
        a.gBroadcastOutDevice->EntryUpload(fileId, text, syntax);
    else if (a.gEthernetProtocol == 0 && a.gEthernetDevice && a.gEthernetDevice->CheckPort())
        a.gEthernetDevice->EntryUpload(fileId, text, syntax);
}
