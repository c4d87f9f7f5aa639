#include "channels/CommandSender.h"

#include <QObject>
#include <QPointer>
#include <vector>

#include "can/CANMaster13.h"
#include "channels/ChannelSupport.h"

namespace channels {

namespace {
// A set of codes: the listed ones, or a range from `low` to `high`.
struct CodeSet {
    std::vector<qint64> listed;
    qint64 low = 1;
    qint64 high = 0;

    bool has(qint64 code) const
    {
        for (qint64 c : listed)
            if (c == code)
                return true;
        return code >= low && code <= high;
    }
};

// The codes each network medium answers to, per set of commands. The serial adapter has no codes
// of its own: it takes whatever it is given, and no uploads.
const CodeSet& codeSet(ChannelKind medium, Codes codes)
{
    static const CodeSet kNone{};
    static const CodeSet kUdpOwn{{61, 64, 67}};
    static const CodeSet kUdpBus{{61, 64, 66, 67}};
    static const CodeSet kUdpAccessory{{}, 61, 69};
    static const CodeSet kUdpRoute{{}, 61, 66};
    static const CodeSet kTcpOwn{{51}};
    static const CodeSet kTcpBus{{51, 56}};
    static const CodeSet kTcpAccessory{{}, 51, 53};
    static const CodeSet kTcpRoute{{}, 51, 56};
    const bool udp = medium == ChannelKind::Udp;
    switch (codes) {
    case Codes::Own:
    case Codes::Upload: return udp ? kUdpOwn : kTcpOwn;
    case Codes::BusAnswer: return udp ? kUdpBus : kTcpBus;
    case Codes::Accessory: return udp ? kUdpAccessory : kTcpAccessory;
    case Codes::Route: return udp ? kUdpRoute : kTcpRoute;
    case Codes::NotUdp: return udp ? kNone : kTcpOwn;
    }
    return kNone;
}

bool cvInRange(qint64 cv, qint64 index) { return quint64(cv) <= 1024 && quint64(index) <= 63; }
}

bool TakesSyntax(ChannelKind medium, Codes codes, qint64 code)
{
    switch (medium) {
    case ChannelKind::Serial: return codes != Codes::Upload;
    case ChannelKind::Udp:
    case ChannelKind::Tcp: return codeSet(medium, codes).has(code);
    case ChannelKind::None: break;
    }
    return false;
}

qint64 OwnSyntax(ChannelKind medium)
{
    return medium == ChannelKind::Udp ? 61 : medium == ChannelKind::Tcp ? 51 : 0;
}

bool PausesAfter(ChannelKind medium, Step step)
{
    switch (medium) {
    // Datagrams carry no flow control: every command but a configuration read or write (whose
    // reply the caller awaits anyway) is followed by the command delay.
    case ChannelKind::Udp: return step == Step::Command || step == Step::Feedback;
    // The connection paces itself; only feedback requests wait.
    case ChannelKind::Tcp: return step == Step::Feedback;
    // The adapter needs the delay after every frame.
    case ChannelKind::Serial: return true;
    case ChannelKind::None: break;
    }
    return false;
}

CommandSender::CommandSender() = default;
CommandSender::~CommandSender() = default;

bool CommandSender::step(const QByteArray& frame, Step kind)
{
    if (CANMaster13::IsRefused(frame))
        return false;
    WriteFrame(frame, kind);
    if (PausesAfter(Kind(), kind))
        WaitAfterSendingCommand();
    return true;
}

// ---- loco ----------------------------------------------------------------------------------------------

void CommandSender::LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 1)
        step(myCAN->LokBefehl(uid, speedStep));
}

void CommandSender::LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax)
{
    if (!takes(Codes::Own, syntax) || uid < 1)
        return;
    const TurnSteps turn = Turn();
    // Each step may pause with events running; the object can be gone afterwards.
    const QPointer<QObject> self(Owner());
    if (turn.stopFirst)
        LokBefehl(uid, turn.stopStep, syntax);
    if (!turn.paced) {
        if (!self || !myCAN)
            return;
        step(myCAN->LokUmschalten(uid, direction));
        if (self && turn.oldSpeedAfter)
            LokBefehl(uid, oldSpeedStep, syntax);
        return;
    }
    // The adapter's own pacing: without a command delay it still leaves 16 ms around the turn,
    // and a standing loco is not sent its speed again.
    if (!self)
        return;
    const qint64 delay = Turn().delayTicks;
    if (delay <= 0 && !WaitMilliseconds(17))
        return;
    if (!self || !myCAN)
        return;
    const QByteArray frame = myCAN->LokUmschalten(uid, direction);
    if (!CANMaster13::IsRefused(frame))
        WriteFrame(frame, Step::Command);
    if (!(delay > 0 ? WaitAfterSendingCommand() : WaitMilliseconds(17)))
        return;
    if (turn.oldSpeedAfter && oldSpeedStep >= 1)
        LokBefehl(uid, oldSpeedStep, syntax);
}

void CommandSender::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 1 && quint64(function) <= 31)
        step(myCAN->FunktionsBefehl(uid, function, on));
}

void CommandSender::LokDecoderReset(qint64 uid, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 1)
        step(myCAN->LokDecoderReset(uid));
}

// ---- accessories, routes, feedback --------------------------------------------------------------------

void CommandSender::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms)
{
    if (!takes(Codes::Accessory, syntax) || address < 1)
        return;
    const QByteArray on = myCAN->MagnetBefehlAn(address, position, syntax);
    if (CANMaster13::IsRefused(on))
        return;
    WriteFrame(on, Step::Command);
    // Not the wait's result: the off command still goes out while the program quits, so that no
    // coil is left switched on; only a channel that is gone cannot send it.
    const QPointer<QObject> self(Owner());
    if (ms >= 0)
        WaitMilliseconds(ms);
    else
        WaitMagnetSwitchingTime();
    if (self && myCAN)
        step(myCAN->MagnetBefehlAus(address, position, syntax));
}

void CommandSender::MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax)
{
    if (takes(Codes::Route, syntax) && route >= 1)
        step(myCAN->MemoryFahrstrasseAktivieren(route, syntax));
}

void CommandSender::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax)
{
    if (takes(Codes::BusAnswer, syntax) && contact >= 1)
        step(myCAN->S88KontaktSetzenTVRL(device, contact, oldState, newState), Step::Feedback);
}

// ---- track power, devices, answers on the bus ------------------------------------------------------------

void CommandSender::Nothalt(qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->Nothalt());
}

void CommandSender::Freigabe(qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->Freigabe());
}

void CommandSender::GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->GleisProtokollFreischalten(mm2, dcc, mfx));
}

void CommandSender::DeviceStatus(qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->DeviceStatus());
}

void CommandSender::DeviceInfo(qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->DeviceInfo(myCAN->GetDeviceUID()));
}

void CommandSender::DevicePingAll(qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->Ping());
}

void CommandSender::DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && index >= 0)
        step(myCAN->AbfrageStatusDatenKonfiguration(uid, index));
}

void CommandSender::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && channel >= 0)
        step(myCAN->AbfrageStatusMesswert(uid, channel));
}

void CommandSender::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax) && channel >= 0)
        step(myCAN->SetzenStatusMesswert(uid, channel, value));
}

void CommandSender::DeviceReset(qint64 uid, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax) && uid >= 0)
        step(myCAN->DeviceReset(uid));
}

void CommandSender::DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax) && uid >= 0)
        step(myCAN->SetGeraetekennerLinkS88(uid, deviceId));
}

void CommandSender::S88AbfrageGeraetekenner(qint64 uid, qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->AbfrageAutomatikGeratekennung(uid));
}

void CommandSender::DeviceSetMfxAccessoryWakeUp(qint64 syntax)
{
    if (takes(Codes::Own, syntax))
        step(myCAN->SetMfxAccessoryWakeUp());
}

void CommandSender::DeviceSetNAZ(qint64 value, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->SetMFXNeuanmeldezaehler(myCAN->GetDeviceUID(), value));
}

void CommandSender::DeviceBootAll(qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->BootloaderCANResetAllDevices());
}

void CommandSender::DeviceBoot(qint64 uid, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->BootloaderCANResetDevice(uid));
}

void CommandSender::DeviceBootNoUpdate(qint64 uid, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->BootloaderCANNoUpdateForDevice(uid));
}

void CommandSender::DeviceBootRequestAll(qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax))
        step(myCAN->BootloaderCANRequestAll());
}

void CommandSender::ReplyToDevicePing(qint64 syntax)
{
    if (takes(Codes::BusAnswer, syntax))
        step(myCAN->ReplyToPing());
}

void CommandSender::ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax)
{
    if (takes(Codes::BusAnswer, syntax))
        step(myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, index));
}

// ---- mfx decoder configuration -------------------------------------------------------------------------

void CommandSender::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index))
        step(myCAN->GetCVmfxCVandIndex(uid, cv, index, 1), Step::MfxConfig);
}

void CommandSender::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index) && count >= 1)
        step(myCAN->GetCVmfxCVandIndex(uid, cv, index, count), Step::MfxConfig);
}

void CommandSender::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index))
        step(myCAN->SetCVmfxSingle(uid, cv, index, value), Step::MfxConfig);
}

void CommandSender::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 0x4000)
        step(myCAN->GetCVmfxBlockbeschreibung(uid, cv), Step::MfxConfig);
}

void CommandSender::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && uid >= 0x4000)
        step(myCAN->GetCVmfxLokSpeedtable(uid, cv), Step::MfxConfig);
}

void CommandSender::GetCVmfxLokName(qint64 uid, qint64 syntax)
{
    if (takes(Codes::NotUdp, syntax) && uid >= 0x4000)
        step(myCAN->GetCVmfxLokName(uid), Step::MfxName);
}

// ---- configuration files -------------------------------------------------------------------------------

void CommandSender::GetConfigFileFromDevice(qint64 index, qint64 syntax)
{
    if (takes(Codes::Own, syntax) && index >= 0)
        step(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(index).toLatin1()));
}

void CommandSender::GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax)
{
    if (!takes(Codes::Own, syntax) || locoName.isEmpty())
        return;
    const QByteArray block = locoNameBlock(locoName);
    const QPointer<QObject> self(Owner());
    step(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(0).toLatin1()));
    if (self && myCAN)
        step(myCAN->GetConfigDataList(block.left(8)));
    if (self && myCAN)
        step(myCAN->GetConfigDataList(block.mid(8, 8)));
}

void CommandSender::EntryUpload(const QString& fileId, const QString& text, qint64 syntax)
{
    if (!takes(Codes::Upload, syntax) || text.isEmpty())
        return;
    const QByteArray stream = (QLatin1Char('[') + fileId + QStringLiteral("]\n") + text).toUtf8();
    const QList<QByteArray> frames = myCAN->CtDataSender_StreamFrames(stream);
    const QPointer<QObject> self(Owner());
    for (const QByteArray& f : frames)
        if (!self || !step(f))
            return;
}
}
