
/*
 * Ties the application object to the bus in both directions. Going in, two small adapters pass
 * what the reply parser finds to AppConnection's methods, hooks and ping table; going out,
 * requests and answers are handed to whichever channel is active. The constructor makes the
 * adapters, InstallBusReceivers registers them, and the destructor unregisters them before
 * anything they point to is deleted. The channel objects are created by the Reserve methods and
 * owned through raw pointers.
 */
#include "app/Settings.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "channels/ActiveChannel.h"
#include "channels/AppConnection.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "channels/TrafficLog.h"

namespace {
// What the reply parser hands to the application object.
class AppBusReceiver : public can::ApplicationReceiver {
public:
    explicit AppBusReceiver(AppConnection* c) : c_(c) {}
    void CheckCS2ReplyToPing() override { c_->CheckCS2ReplyToPing(); }
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() override
    {
        c_->CheckCS2ReplyToAbfrageStatusDatenKonfiguration();
    }
    void AddPingResult(qint64 uid, qint64 deviceType) override { c_->AddPingResult(uid, deviceType); }
    can::KeyboardReceiver* FindSensorListWindow(qint64 deviceId) override
    {
        // The hook is optional; without one the parser gets null, the same as for no window.
        return c_->findSensorListWindowHook ? c_->findSensorListWindowHook(deviceId) : nullptr;
    }
    void ResponseToDataAvailable(qint64 code, const QString& text, qint64 kind, const QString& name) override
    {
        if (c_->responseToDataAvailableHook)
            c_->responseToDataAvailableHook(code, text, kind, name);
    }

private:
    AppConnection* c_;
};

class PingListAdapter : public can::PingListReceiver {
public:
    explicit PingListAdapter(AppConnection* c) : c_(c) {}
    qint64 RowCount() override { return c_->gPingResults.size(); }
    QString CellText(qint64 row, qint64 column) override
    {
        // An out-of-range row reads as empty text, and the check also keeps the narrowing to int
        // below within the list's bounds.
        if (row < 0 || row >= c_->gPingResults.size())
            return QString();
        const auto& r = c_->gPingResults[int(row)];
        return column == 0 ? r.uid : column == 1 ? r.type : column == 2 ? r.id : QString();
    }
    void SetCellText(qint64 row, qint64 column, const QString& text) override
    {
        if (row < 0 || row >= c_->gPingResults.size())
            return;
        auto& r = c_->gPingResults[int(row)];
        (column == 0 ? r.uid : column == 1 ? r.type : r.id) = text;
        // Runs after each cell, so filling a row's three columns one by one announces three
        // changes.
        if (c_->pingResultsChanged)
            c_->pingResultsChanged();
    }

private:
    AppConnection* c_;
};

// File-wide, so there is one pair of adapters for the process: the constructor sets both pointers
// and the destructor frees them.
AppBusReceiver* gBusReceiver = nullptr;
PingListAdapter* gPingListAdapter = nullptr;
}

AppConnection::AppConnection()
{
    gComSensorListMenuItems.append({QStringLiteral("Master-CS2 #0"), true, nullptr, 0, 0});
    gBusReceiver = new AppBusReceiver(this);
    gPingListAdapter = new PingListAdapter(this);
}

void AppConnection::InstallBusReceivers()
{
    can::CANReceivers& r = can::CANReceivers::instance();
    r.application = gBusReceiver;
    // Looked up at each call, not now; the cast gives the lambda the receiver's base type as its
    // return type.
    r.trafficLog = [] { return static_cast<can::TrafficLogReceiver*>(&channels::trafficLog()); };
    r.pingList = [] { return static_cast<can::PingListReceiver*>(gPingListAdapter); };
}

AppConnection::~AppConnection()
{
    can::CANReceivers& r = can::CANReceivers::instance();
    // Cleared only if it is still this object's adapter; a receiver registered by someone else
    // stays.
    if (r.application == gBusReceiver)
        r.application = nullptr;
    r.trafficLog = nullptr;
    r.pingList = nullptr;
    // The rest of the application object is gone by now: a socket closing must not report.
    for (QObject* channel : std::initializer_list<QObject*>{gBroadcastOutDevice, gBroadcastInDevice, gEthernetDevice,
                                                            gSerialDevice}) {
        // A channel is null if its Reserve method never ran. Deleting through QObject still runs
        // the full destructor, as that is virtual.
        if (channel)
            channel->blockSignals(true);
        delete channel;
    }
    // The loop deleted through copies of the pointers, so the members still hold the old addresses
    // until here.
    gBroadcastOutDevice = gBroadcastInDevice = nullptr;
    gEthernetDevice = nullptr;
    gSerialDevice = nullptr;
    delete gBusReceiver;
    gBusReceiver = nullptr;
    delete gPingListAdapter;
    gPingListAdapter = nullptr;
}

// ---- channel objects ------------------------------------------------------------------------------------

void AppConnection::ReserveBroadcastSocketsInRAM()
{
    // The new sockets start unbound, with port 0 and in both roles, and take their address from
    // the settings as they are now. Port and role have to be set again before DoConnection, which
    // counts port 0 as a failure.
    delete connection().gBroadcastOutDevice;
    delete connection().gBroadcastInDevice;
    connection().gBroadcastOutDevice = new BroadcastCU();
    connection().gBroadcastInDevice = new BroadcastCU();
}

void AppConnection::ReserveEthernetTCPSocketsInRAM()
{
    delete connection().gEthernetDevice;
    connection().gEthernetDevice = new EthernetCU();
}

void AppConnection::ReserveSerialDeviceInRAM()
{
    delete connection().gSerialDevice;
    connection().gSerialDevice = new SerialCU();
    settings().gComPortCount = AnzahlComPorts();
}

void AppConnection::SetTheSerialPortAccordingToGlobalProperties()
{
    auto& a = settings();
    // The ports are counted afresh rather than read from gComPortCount, so a port that has gone
    // since is refused. With three ports, 0 to 2 pass; with none, nothing does.
    if (a.gComPort < 0 || a.gComPort >= AnzahlComPorts() || !connection().gSerialDevice)
        return;
    // The port is chosen first, because InitAnyPort is given only the line parameters and the
    // device.
    connection().gSerialDevice->SetPort(a.gComPort);
    connection().gSerialDevice->InitAnyPort(a.gComBaud, a.gComBits, a.gComParity, a.gComStop, a.gDevice);
    if (a.gDevice == 9 && a.gSyntaxCS2AutomaticBootAfterInit)
        connection().gSerialDevice->DeviceBootAllCCSchnitte2();
}

// ---- sending through the active channel ----------------------------------------------------------------------

void AppConnection::CheckDeviceStatus()
{
    channels::activeChannel().DeviceStatus(channels::Family::Connection, channels::kOwnSyntax);
}

void AppConnection::ChangeDeviceSendRawString(const QByteArray& bytes)
{
    // Asks for the DirectSender family, where the other calls here use Connection.
    channels::activeChannel().SendRawBytes(channels::Family::DirectSender, bytes);
}

// ---- answering the bus ------------------------------------------------------------------------------------

void AppConnection::CheckCS2ReplyToPing()
{
    channels::activeChannel().ReplyToDevicePing(channels::Family::Connection, channels::kOwnSyntax);
}

void AppConnection::CheckCS2ReplyToAbfrageStatusDatenKonfiguration()
{
    // The channel is chosen once: each frame's pause runs the event loop, and a channel that
    // goes away meanwhile ends the answer rather than moving it to another channel.
    channels::ActiveChannel& ch = channels::activeChannel();
    const channels::ChannelKind first = ch.Active(channels::Family::Connection);
    if (first == channels::ChannelKind::None)
        return;
    // Must run upwards from 0: CommandSender takes index 0 as the start of a new answer and 1 to 4
    // as its continuation, which lets it queue or drop the five frames as one.
    for (qint64 index = 0; index <= 4; ++index) {
        // Asked again before each frame: if UDP gives way to TCP during the pause after index 1,
        // frames 2 to 4 are not sent.
        if (channels::activeChannel().Active(channels::Family::Connection) != first)
            return;
        channels::activeChannel().ReplyToAbfrageStatusDatenKonfiguration(channels::Family::Connection, index,
                                                                         channels::kOwnSyntax);
    }
}

void AppConnection::CheckCS2RequestGeraetekenner(qint64 uid)
{
    channels::activeChannel().S88AbfrageGeraetekenner(channels::Family::Connection, uid, channels::kOwnSyntax);
}
