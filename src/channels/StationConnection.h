#pragma once
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "can/CANReceivers.h"
#include "channels/ChannelKind.h"
#include "platform/Registered.h"

class BroadcastCU;
class CANMaster13;
class EthernetCU;
class SerialCU;
namespace channels {
class CommandSender;
}

// The link to the station: the channel objects it owns, connecting and disconnecting them as the
// set-up window asks, the station hash on their frame builders, and the program's own answers to
// the bus. The set-up windows drive it and the active channel picks among its objects. What the
// link reports to the user (ConnectionStatus), the devices that answered (PingList) and the
// machine's ports (MachinePorts) are parts of their own beside it.
class StationConnection {
public:
    StationConnection();
    virtual ~StationConnection();
    StationConnection(const StationConnection&) = delete;
    StationConnection& operator=(const StationConnection&) = delete;

    // --- channel objects: created at start, owned here, deleted with the connection ------------
    // Commands go out through the active channel (channels/ActiveChannel.h), which picks one of
    // these by the settings. Used directly only to set up, connect and close them and to reach their
    // frame builders; the one command sent directly is the boot of the serial adapter's devices as
    // its port opens, which belongs to that port whatever the active channel would pick.
    BroadcastCU* gBroadcastOutDevice = nullptr;
    BroadcastCU* gBroadcastInDevice = nullptr;
    EthernetCU* gEthernetDevice = nullptr;
    SerialCU* gSerialDevice = nullptr;
    void ReserveBroadcastSocketsInRAM();
    void ReserveEthernetTCPSocketsInRAM();
    void ReserveSerialDeviceInRAM();
    void SetTheSerialPortAccordingToGlobalProperties();
    // Makes this connection the one the reply parser reports to for the bus answers, and hands
    // the parser the traffic log and the ping list; the application does it once.
    // Once a line of the program's own connection opens, the devices of the ping list still
    // without their ids are asked on it.
    void InstallBusReceivers();
    // The object that sends on `medium` (of UDP's pair, the sending one), or null.
    channels::CommandSender* ChannelObject(channels::ChannelKind medium) const;
    // The frame builders of the medium's objects, UDP's sending object's first.
    QVector<CANMaster13*> FrameBuilders(channels::ChannelKind medium) const;

    // --- connecting and disconnecting, as the set-up window asks ---------------------------------
    // What a connect or disconnect did: the medium it acted on (None: nothing was there to act
    // on) and what the Disconnect button shows now (unset: it stays as it is). A network
    // connection's outcome arrives later, through the connection status.
    struct ConnectResult {
        channels::ChannelKind medium = channels::ChannelKind::None;
        std::optional<bool> disconnectEnabled;
    };
    // Connects the medium the device and protocol name: the serial adapter with its stored line
    // settings, UDP's pair with the ports and roles the settings give them (`portOut` for the
    // sending object, `portIn` for the listening one), or TCP to `address`:`portOut`. Stores the
    // address, the ports and the syntax code the connection implies.
    ConnectResult connect(const QString& address, qint64 portOut, qint64 portIn);
    // Ends the connection the user made: a network one as ended by the user, or gives the serial
    // adapter's port back.
    ConnectResult disconnect();
    // The TCP object speaks from the network card chosen now.
    void UseChosenNetworkCard();

    // --- the station hash on the frame builders -----------------------------------------------------
    // The hash the chosen protocol's frame builders use, or the stored one without a builder.
    qint64 CurrentHash() const;
    // Gives the chosen protocol's frame builders `hash` (both of UDP's pair); a new connection
    // puts the stored one back.
    void SetHashOnFrameBuilders(qint64 hash);
    // The hash the preferences keep: the UDP builder's while there is one, so that a hash set by
    // hand survives a restart; the stored one otherwise.
    qint64 HashToStore() const;

    // --- sending through the active channel ----------------------------------------------------
    void CheckDeviceStatus();
    void ChangeDeviceSendRawString(const QByteArray& bytes);

    // Parts of the bus traffic that other areas serve: the sensor-list keyboards and the
    // station files received as streams. The reply parser reaches them through these.
    std::function<can::KeyboardReceiver*(qint64 deviceId)> findSensorListWindowHook;
    std::function<void(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                       const can::StreamDamage& damage)>
        responseToDataAvailableHook;

    // --- answering the bus ---------------------------------------------------------------------------
    void CheckCS2ReplyToPing();
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration();

private:
    // Ends the TCP link when one stands or is being made, as the user's Disconnect does.
    void closeTcpLink();
    // Ends the UDP pair as the user's Disconnect does: the bound objects, or (`evenUnbound`) both.
    void closeUdpLinks(bool evenUnbound = false);
    // Ends the link of `medium`, which another protocol's Connect replaces.
    void closeReplaced(channels::ChannelKind medium);

    QMetaObject::Connection askMissingIds_;
};

// The connection of the running program.
inline StationConnection& connection()
{
    return Registered<StationConnection>::get();
}
