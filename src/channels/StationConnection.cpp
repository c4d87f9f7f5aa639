#include "channels/StationConnection.h"

#include <QSet>
#include <QTimer>
#include <utility>

#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "channels/ActiveChannel.h"
#include "channels/BroadcastCU.h"
#include "channels/ConnectionNotices.h"
#include "channels/ConnectionStatus.h"
#include "channels/EthernetCU.h"
#include "channels/MachinePorts.h"
#include "channels/PingList.h"
#include "channels/SerialCU.h"
#include "channels/TrafficLog.h"
#include "common/Settings.h"
#include "platform/GuardedWait.h"

namespace {
// What the reply parser hands to the application object.
class AppBusReceiver : public can::ApplicationReceiver {
public:
    explicit AppBusReceiver(StationConnection* c) : c_(c) {}
    void CheckCS2ReplyToPing() override { c_->CheckCS2ReplyToPing(); }
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() override
    {
        c_->CheckCS2ReplyToAbfrageStatusDatenKonfiguration();
    }
    void AddPingResult(qint64 uid, qint64 deviceType) override { pingList().AddPingResult(uid, deviceType); }
    can::KeyboardReceiver* FindSensorListWindow(qint64 deviceId) override
    {
        return c_->findSensorListWindowHook ? c_->findSensorListWindowHook(deviceId) : nullptr;
    }
    void ResponseToDataAvailable(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                 const can::StreamDamage& damage) override
    {
        if (c_->responseToDataAvailableHook)
            c_->responseToDataAvailableHook(code, bytes, kind, name, damage);
    }

private:
    StationConnection* c_;
};

AppBusReceiver* gBusReceiver = nullptr;

// The media whose lines opened since the devices without an id were last asked: they are asked
// when one of them is the program's own connection.
QSet<channels::ChannelKind> gOpenedLines;
void askMissingIds()
{
    const QSet<channels::ChannelKind> opened = std::exchange(gOpenedLines, {});
    if (Registered<PingList>::exists() && opened.contains(channels::activeChannel().Medium(channels::Family::Connection)))
        pingList().AskForMissingIds();
}
}

StationConnection::StationConnection()
{
    gBusReceiver = new AppBusReceiver(this);
}

void StationConnection::InstallBusReceivers()
{
    can::CANReceivers& r = can::CANReceivers::instance();
    r.application = gBusReceiver;
    r.trafficLog = [] { return static_cast<can::TrafficLogReceiver*>(&channels::trafficLog()); };
    r.pingList = [] { return static_cast<can::PingListReceiver*>(&pingList()); };
    QObject::disconnect(askMissingIds_);
    // From the event loop: the line is open whole first (a port's break, a boot), and the asking
    // never runs inside the handling that opened it. The objects a connect opens together (UDP's
    // pair) ask once between them.
    askMissingIds_ = QObject::connect(&channels::notices(), &channels::ConnectionNotices::connectionOpened,
                                      &channels::notices(), [](channels::ChannelKind kind) {
                                          if (gOpenedLines.isEmpty())
                                              QTimer::singleShot(0, &channels::notices(), askMissingIds);
                                          gOpenedLines.insert(kind);
                                      });
}

StationConnection::~StationConnection()
{
    QObject::disconnect(askMissingIds_);
    can::CANReceivers& r = can::CANReceivers::instance();
    if (r.application == gBusReceiver)
        r.application = nullptr;
    r.trafficLog = nullptr;
    r.pingList = nullptr;
    // The rest of the application object is gone by now: a socket closing must not report.
    for (QObject* channel : std::initializer_list<QObject*>{gBroadcastOutDevice, gBroadcastInDevice, gEthernetDevice,
                                                            gSerialDevice}) {
        if (channel)
            channel->blockSignals(true);
        delete channel;
    }
    gBroadcastOutDevice = gBroadcastInDevice = nullptr;
    gEthernetDevice = nullptr;
    gSerialDevice = nullptr;
    delete gBusReceiver;
    gBusReceiver = nullptr;
}

// ---- channel objects ------------------------------------------------------------------------------------

void StationConnection::ReserveBroadcastSocketsInRAM()
{
    delete gBroadcastOutDevice;
    delete gBroadcastInDevice;
    gBroadcastOutDevice = new BroadcastCU();
    gBroadcastInDevice = new BroadcastCU();
}

void StationConnection::ReserveEthernetTCPSocketsInRAM()
{
    delete gEthernetDevice;
    gEthernetDevice = new EthernetCU();
}

void StationConnection::ReserveSerialDeviceInRAM()
{
    delete gSerialDevice;
    gSerialDevice = new SerialCU();
    settings().gComPortCount = MachinePorts::AnzahlComPorts();
}

void StationConnection::SetTheSerialPortAccordingToGlobalProperties()
{
    auto& a = settings();
    if (a.gComPort < 0 || a.gComPort >= MachinePorts::AnzahlComPorts() || !gSerialDevice)
        return;
    gSerialDevice->SetPort(a.gComPort);
    gSerialDevice->InitAnyPort(a.gComBaud, a.gComBits, a.gComParity, a.gComStop, a.gDevice);
    if (a.gDevice == 9 && a.gSyntaxCS2AutomaticBootAfterInit)
        gSerialDevice->DeviceBootAllCCSchnitte2();
}

channels::CommandSender* StationConnection::ChannelObject(channels::ChannelKind medium) const
{
    switch (medium) {
    case channels::ChannelKind::Udp: return gBroadcastOutDevice;
    case channels::ChannelKind::Tcp: return gEthernetDevice;
    case channels::ChannelKind::Serial: return gSerialDevice;
    case channels::ChannelKind::None: break;
    }
    return nullptr;
}

QVector<CANMaster13*> StationConnection::FrameBuilders(channels::ChannelKind medium) const
{
    QVector<CANMaster13*> builders;
    const auto add = [&](const channels::CommandSender* c) {
        if (c && c->myCAN)
            builders.append(c->myCAN.get());
    };
    add(ChannelObject(medium));
    if (medium == channels::ChannelKind::Udp)
        add(gBroadcastInDevice);
    return builders;
}

// ---- connecting and disconnecting ------------------------------------------------------------------------

StationConnection::ConnectResult StationConnection::connect(const QString& address, qint64 portOut, qint64 portIn)
{
    using channels::ChannelKind;
    auto& a = settings();
    const ChannelKind medium = channels::programChannel().Medium(channels::Family::SetupConnect);
    if (medium == ChannelKind::Serial) {
        a.gSyntax = 201;
        a.gUseEthernet = false;
        if (gSerialDevice)
            gSerialDevice->ConnectsTo(QString::number(a.gComPort));
        SetTheSerialPortAccordingToGlobalProperties();
        const bool open =
            a.gComPort >= 0 && a.gComPort < MachinePorts::AnzahlComPorts() && gSerialDevice && gSerialDevice->CheckPort();
        return {medium, open};
    }

    a.gUseEthernet = true;
    if (medium == ChannelKind::Udp) {
        a.gSyntax = 61;
        // A TCP link left from the other protocol would bring every frame a second time.
        closeReplaced(ChannelKind::Tcp);
        if (!gBroadcastOutDevice)
            return {};
        a.gEthernetAddr = address;
        using Role = void (BroadcastCU::*)();
        const auto open = [&](BroadcastCU* d, qint64 port, Role role) {
            d->ConnectsTo(address + QLatin1Char(':') + QString::number(port));
            d->pAddress = address;
            d->SetPort(port);
            (d->*role)();
            d->DoConnection();
        };
        if (a.gBroadcastUsePortOut) {
            a.gBroadcastPortOut = portOut;
            const Role role = a.gBroadCastAcceptInAtPortOut ? &BroadcastCU::SetAsPortInAndAsPortOut
                                                            : &BroadcastCU::SetExclusivelyAsPortOut;
            open(gBroadcastOutDevice, portOut, role);
        }
        // The report of the first connection runs event handlers; the objects are looked up again.
        if (a.gBroadcastUsePortIn && gBroadcastInDevice) {
            a.gBroadcastPortIn = portIn;
            const Role role = a.gBroadCastAcceptInAtPortIn ? &BroadcastCU::SetExclusivelyAsPortIn
                                                           : &BroadcastCU::SetExclusivelyAsPortOut;
            open(gBroadcastInDevice, portIn, role);
        }
        // A port another copy of the program holds binds nothing: without either object the
        // program asked for, no link stands that Disconnect could end.
        const auto bound = [](BroadcastCU* d) { return d && d->CheckPort(); };
        const bool stands = (!a.gBroadcastUsePortOut || bound(gBroadcastOutDevice))
                            && (!a.gBroadcastUsePortIn || bound(gBroadcastInDevice));
        return {medium, stands};
    }
    if (medium == ChannelKind::Tcp) {
        a.gSyntax = 51;
        if (!gEthernetDevice)
            return {};
        // A socket that is connected (or still connecting) takes no second connection: the link
        // open now is closed first, as the user's Disconnect closes it, and reported under the
        // address it had. So is, in time, a UDP pair left from the other protocol.
        closeTcpLink();
        closeReplaced(ChannelKind::Udp);
        if (!gEthernetDevice)
            return {};
        a.gEthernetAddr = address;
        gEthernetDevice->ConnectsTo(address.trimmed() + QLatin1Char(':') + QString::number(portOut));
        gEthernetDevice->InitEthernet();
        gEthernetDevice->ConnectToStation(address, portOut);
        return {medium, true};
    }
    return {};
}

void StationConnection::closeTcpLink()
{
    if (!gEthernetDevice)
        return;
    const QAbstractSocket::SocketState state = gEthernetDevice->state();
    if (state == QAbstractSocket::UnconnectedState || state == QAbstractSocket::BoundState)
        return;
    gEthernetDevice->TerminateConnection(51);
    // The report runs event handlers; the object is looked up again by the caller.
    gEthernetDevice->DoDisconnection(true);
}

void StationConnection::closeReplaced(channels::ChannelKind medium)
{
    using channels::ChannelKind;
    QObject* owner = medium == ChannelKind::Tcp ? static_cast<QObject*>(gEthernetDevice)
                                                : static_cast<QObject*>(gBroadcastOutDevice);
    if (!owner && medium == ChannelKind::Udp)
        owner = gBroadcastInDevice;
    // What a command still owes the station that got its start (an accessory's off, a timed
    // function's off) goes out over the link that carried the start; the link is closed right
    // after, unless the user has gone back to its protocol by then.
    whenNoDeadlineIsDue(owner, [medium] {
        StationConnection& c = connection();
        if (channels::programChannel().Medium(channels::Family::SetupConnect) == medium)
            return;
        if (medium == ChannelKind::Tcp)
            c.closeTcpLink();
        else
            c.closeUdpLinks();
    });
}

void StationConnection::closeUdpLinks(bool evenUnbound)
{
    const auto bound = [evenUnbound](const BroadcastCU* d) {
        return d && (evenUnbound || d->state() == QAbstractSocket::BoundState);
    };
    if (bound(gBroadcastOutDevice)) {
        gBroadcastOutDevice->TerminateConnection(51);
        gBroadcastOutDevice->DoDisconnection(true);
        // Each report runs event handlers that may drop an object.
        if (gBroadcastOutDevice)
            gBroadcastOutDevice->close();
    }
    if (bound(gBroadcastInDevice)) {
        gBroadcastInDevice->DoDisconnection(true);
        if (gBroadcastInDevice)
            gBroadcastInDevice->close();
    }
}

StationConnection::ConnectResult StationConnection::disconnect()
{
    using channels::ChannelKind;
    const ChannelKind medium = channels::programChannel().Medium(channels::Family::SetupDisconnect);
    switch (medium) {
    case ChannelKind::Udp:
        if (!gBroadcastOutDevice)
            return {};
        closeUdpLinks(true);
        return {medium, false};
    case ChannelKind::Tcp:
        if (!gEthernetDevice)
            return {};
        gEthernetDevice->TerminateConnection(51);
        gEthernetDevice->DoDisconnection(true);
        return {medium, std::nullopt};
    case ChannelKind::Serial:
        // Disconnect means the adapter's port is given back, so that another program (or a
        // re-plugged adapter) can have it.
        if (SerialCU* serial = gSerialDevice) {
            const bool wasOpen = serial->isOpen();
            serial->closePort();
            // Handling what it had received runs event handlers that may drop the object.
            if (gSerialDevice)
                gSerialDevice->pMyPortIsOpen = false;
            // What waits for an answer over the adapter will not get one, as when a network
            // connection is ended by the user.
            if (wasOpen)
                emit channels::notices().connectionLost(ChannelKind::Serial);
        }
        connectionStatus().SetSetupStatus(QString(), connectionStatus().gSetupStatus.color);
        return {medium, std::nullopt};
    case ChannelKind::None: break;
    }
    return {};
}

void StationConnection::UseChosenNetworkCard()
{
    if (gEthernetDevice)
        gEthernetDevice->InitEthernet();
}

// ---- the station hash --------------------------------------------------------------------------------------

qint64 StationConnection::CurrentHash() const
{
    const QVector<CANMaster13*> builders =
        FrameBuilders(channels::programChannel().Medium(channels::Family::HashSetting));
    return builders.isEmpty() ? settings().gBroadcastCS2Hash : builders.first()->GetMyHash();
}

void StationConnection::SetHashOnFrameBuilders(qint64 hash)
{
    for (CANMaster13* builder : FrameBuilders(channels::programChannel().Medium(channels::Family::HashSetting)))
        builder->SetMyHash(hash);
}

qint64 StationConnection::HashToStore() const
{
    CANMaster13* builder = channels::programChannel().FrameBuilder(channels::Family::StoredHash);
    return builder ? builder->GetMyHash() : settings().gBroadcastCS2Hash;
}

// ---- sending through the active channel ----------------------------------------------------------------------

void StationConnection::CheckDeviceStatus()
{
    channels::activeChannel().DeviceStatus(channels::Family::Connection, channels::kOwnSyntax);
}

void StationConnection::ChangeDeviceSendRawString(const QByteArray& bytes)
{
    channels::activeChannel().SendRawBytes(channels::Family::DirectSender, bytes);
}

// ---- answering the bus ------------------------------------------------------------------------------------

void StationConnection::CheckCS2ReplyToPing()
{
    channels::activeChannel().ReplyToDevicePing(channels::Family::Connection, channels::kOwnSyntax);
}

void StationConnection::CheckCS2ReplyToAbfrageStatusDatenKonfiguration()
{
    // The channel is chosen once: each frame's pause runs the event loop, and a channel that
    // goes away meanwhile ends the answer rather than moving it to another channel.
    channels::ActiveChannel& ch = channels::activeChannel();
    const channels::ChannelKind first = ch.Active(channels::Family::Connection);
    if (first == channels::ChannelKind::None)
        return;
    for (qint64 index = 0; index <= 4; ++index) {
        if (channels::activeChannel().Active(channels::Family::Connection) != first)
            return;
        channels::activeChannel().ReplyToAbfrageStatusDatenKonfiguration(channels::Family::Connection, index,
                                                                         channels::kOwnSyntax);
    }
}
