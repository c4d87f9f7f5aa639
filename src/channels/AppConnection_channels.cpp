#include "app/App.h"

#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "channels/WindowEthernetProtocol.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"

namespace {
// What the reply parser hands to the application object and the traffic log.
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

class TrafficLogAdapter : public can::TrafficLogReceiver {
public:
    void AddLine(const QString& text) override { AppConnection::AddTrafficLine(text); }
};

class PingListAdapter : public can::PingListReceiver {
public:
    explicit PingListAdapter(AppConnection* c) : c_(c) {}
    qint64 RowCount() override { return c_->gPingResults.size(); }
    QString CellText(qint64 row, qint64 column) override
    {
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
        if (c_->pingResultsChanged)
            c_->pingResultsChanged();
    }

private:
    AppConnection* c_;
};

AppBusReceiver* gBusReceiver = nullptr;
TrafficLogAdapter gTrafficLogAdapter;
PingListAdapter* gPingListAdapter = nullptr;
}

AppConnection::AppConnection()
{
    gComSensorListMenuItems.append({QStringLiteral("Master-CS2 #0"), true, nullptr, 0, 0});
    gBusReceiver = new AppBusReceiver(this);
    gPingListAdapter = new PingListAdapter(this);
    can::CANReceivers& r = can::CANReceivers::instance();
    r.application = gBusReceiver;
    r.trafficLog = [] { return static_cast<can::TrafficLogReceiver*>(&gTrafficLogAdapter); };
    r.pingList = [] { return static_cast<can::PingListReceiver*>(gPingListAdapter); };
    menus::bindApp(QStringLiteral("CommunicateProtocolMenuItem"), [this] { return _CommunicateProtocolMenuItem_Action(); });
    WindowEthernetProtocol::communicateProtocolMenuItemText = [] {
        const MenuItem* item = app().CommunicateProtocolMenuItem();
        return item ? item->Text : QString();
    };
}

bool AppConnection::_CommunicateProtocolMenuItem_Action()
{
    WindowEthernetProtocol* w = WindowEthernetProtocol::instance();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

AppConnection::~AppConnection()
{
    can::CANReceivers& r = can::CANReceivers::instance();
    if (r.application == gBusReceiver)
        r.application = nullptr;
    r.trafficLog = nullptr;
    r.pingList = nullptr;
    // The channel objects live as long as the program; their sockets close with the process.
    delete gBusReceiver;
    gBusReceiver = nullptr;
    delete gPingListAdapter;
    gPingListAdapter = nullptr;
}

// ---- channel objects ------------------------------------------------------------------------------------

void AppConnection::ReserveBroadcastSocketsInRAM()
{
    delete app().gBroadcastOutDevice;
    delete app().gBroadcastInDevice;
    app().gBroadcastOutDevice = new BroadcastCU();
    app().gBroadcastInDevice = new BroadcastCU();
}

void AppConnection::ReserveEthernetTCPSocketsInRAM()
{
    delete app().gEthernetDevice;
    app().gEthernetDevice = new EthernetCU();
}

void AppConnection::ReserveSerialDeviceInRAM()
{
    delete app().gSerialDevice;
    app().gSerialDevice = new SerialCU();
    app().gComPortCount = AnzahlComPorts();
}

void AppConnection::SetTheSerialPortAccordingToGlobalProperties()
{
    App& a = app();
    if (a.gComPort < 0 || a.gComPort >= AnzahlComPorts() || !app().gSerialDevice)
        return;
    app().gSerialDevice->SetPort(a.gComPort);
    app().gSerialDevice->InitAnyPort(a.gComBaud, a.gComBits, a.gComParity, a.gComStop, a.gDevice);
    if (a.gDevice == 9 && a.gSyntaxCS2AutomaticBootAfterInit)
        app().gSerialDevice->DeviceBootAllCCSchnitte2();
}

// ---- sending through the active channel ----------------------------------------------------------------------

namespace {
// The channel the device setting names, when it can send now.
enum class Active { None, Udp, Tcp, Serial };
Active activeByDevice()
{
    App& a = app();
    if (a.gAppIsQuitting)
        return Active::None;
    if (a.gDevice == 13) {
        if (a.gEthernetProtocol == 1 && a.gBroadcastOutDevice && a.gBroadcastOutDevice->CheckPort())
            return Active::Udp;
        if (a.gEthernetProtocol == 0 && a.gEthernetDevice && a.gEthernetDevice->CheckPort())
            return Active::Tcp;
        return Active::None;
    }
    if (a.gDevice == 9 && a.gComPort >= 0 && a.gSerialDevice && a.gSerialDevice->CheckPort())
        return Active::Serial;
    return Active::None;
}
}

void AppConnection::CheckDeviceStatus()
{
    switch (activeByDevice()) {
    case Active::Udp: app().gBroadcastOutDevice->DeviceStatus(61); break;
    case Active::Tcp: app().gEthernetDevice->DeviceStatus(51); break;
    case Active::Serial: app().gSerialDevice->DeviceStatusCCSchnitte2(); break;
    case Active::None: break;
    }
}

void AppConnection::ChangeDeviceSendRawString(const QByteArray& bytes)
{
    App& a = app();
    if (a.gUseEthernet) {
        if (a.gEthernetProtocol == 0 && app().gEthernetDevice && app().gEthernetDevice->CheckPort()) {
            app().gEthernetDevice->WriteString(bytes);
            app().gEthernetDevice->FlushBuffer();
        } else if (a.gEthernetProtocol == 1 && app().gBroadcastOutDevice && app().gBroadcastOutDevice->CheckPort()) {
            if (a.gDevice == 13 || a.gDevice == 14)
                app().gBroadcastOutDevice->SendBytesCS2(bytes);
            else
                app().gBroadcastOutDevice->SendBytesZ21(bytes);
            app().gBroadcastOutDevice->Poll();
        }
        return;
    }
    if (a.gComPort >= 0 && app().gSerialDevice && app().gSerialDevice->CheckPort()) {
        if (a.gDevice == 9) {
            app().gSerialDevice->WriteFastStringCCSchnitte2(bytes);
        } else {
            app().gSerialDevice->WriteString(bytes);
            if (app().gSerialDevice->isOpen() && app().gSerialDevice->bytesToWrite() > 0)
                app().gSerialDevice->waitForBytesWritten(1000);
        }
    }
}

// ---- answering the bus ------------------------------------------------------------------------------------

void AppConnection::CheckCS2ReplyToPing()
{
    switch (activeByDevice()) {
    case Active::Udp: app().gBroadcastOutDevice->ReplyToDevicePing(61); break;
    case Active::Tcp: app().gEthernetDevice->ReplyToDevicePing(51); break;
    case Active::Serial: app().gSerialDevice->ReplyToDevicePingCCSchnitte2(); break;
    case Active::None: break;
    }
}

void AppConnection::CheckCS2ReplyToAbfrageStatusDatenKonfiguration()
{
    const Active ch = activeByDevice();
    for (qint64 index = 0; index <= 4; ++index) {
        // Each frame's pause runs the event loop; the channel can go away in the meantime.
        switch (ch) {
        case Active::Udp:
            if (app().gBroadcastOutDevice)
                app().gBroadcastOutDevice->ReplyToAbfrageStatusDatenKonfiguration(index, 61);
            break;
        case Active::Tcp:
            if (app().gEthernetDevice)
                app().gEthernetDevice->ReplyToAbfrageStatusDatenKonfiguration(index, 51);
            break;
        case Active::Serial:
            if (app().gSerialDevice)
                app().gSerialDevice->ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(index);
            break;
        case Active::None:
            return;
        }
    }
}

void AppConnection::CheckCS2RequestGeraetekenner(qint64 uid)
{
    switch (activeByDevice()) {
    case Active::Udp: app().gBroadcastOutDevice->S88AbfrageGeraetekenner(uid, 61); break;
    case Active::Tcp: app().gEthernetDevice->S88AbfrageGeraetekenner(uid, 51); break;
    case Active::Serial: app().gSerialDevice->S88AbfrageGeraetekennerCCSchnitte2(uid); break;
    case Active::None: break;
    }
}
