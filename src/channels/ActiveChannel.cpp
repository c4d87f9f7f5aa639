/*
 * Decides which channel a command may leave by and packs the commands themselves. chooseChannel
 * combines the settings with questions to the channel objects, while configuredMedium answers from
 * the settings alone, so the two can differ for the same family. Each named ActiveChannel method
 * bundles its arguments with a callback into a Command and passes it to the virtual Send or
 * SendHeld, whose result it returns. The callback runs only when that implementation calls it,
 * with the channel object and the syntax code supplied then.
 */
#include "channels/ActiveChannel.h"

#include <QStringList>

#include "channels/CommandSender.h"
#include "common/Settings.h"

namespace channels {

namespace {
// The short-circuit matters: checkPort has side effects and must not run for a channel object that
// does not exist.
bool ready(ChannelProbe& p, ChannelKind k)
{
    return p.exists(k) && p.checkPort(k);
}
// The port is not asked about, so a channel whose port is closed still passes if it has a frame
// builder.
bool built(ChannelProbe& p, ChannelKind k)
{
    return p.exists(k) && p.hasFrameBuilder(k);
}
ChannelKind when(bool ok, ChannelKind k)
{
    return ok ? k : ChannelKind::None;
}
// The network channel of `protocol` when `guard` lets it send.
template <typename Guard>
ChannelKind network(qint64 protocol, ChannelProbe& p, Guard guard)
{
    // Protocol 1 is UDP and 0 is TCP. With any other value, such as the default -1, the guard is
    // not called, so no channel object is touched.
    if (protocol == 1)
        return when(guard(p, ChannelKind::Udp), ChannelKind::Udp);
    if (protocol == 0)
        return when(guard(p, ChannelKind::Tcp), ChannelKind::Tcp);
    return ChannelKind::None;
}
ChannelKind serialWithPort(const ChannelSettings& s, ChannelProbe& p)
{
    // The COM port is tested first, so with a negative one the adapter is not probed at all.
    return when(s.comPort >= 0 && ready(p, ChannelKind::Serial), ChannelKind::Serial);
}
}

// Each family tests the plain settings before it asks the probe, apart from the serial branches of
// FuelRequest and Mfx, which ask for the adapter object before looking at the COM port. Reordering
// the conditions can change whether checkPort runs, and with it the side effects, even where the
// returned channel stays the same.
ChannelKind chooseChannel(Family family, const ChannelSettings& s, ChannelProbe& p)
{
    const bool network13 = s.device == 13;
    const bool network13or14 = s.device == 13 || s.device == 14;
    switch (family) {
    case Family::Connection:
        // Quitting blocks this family alone and before any probing; otherwise it shares the rule
        // of the two families below.
        if (s.quitting)
            return ChannelKind::None;
        [[fallthrough]];
    case Family::LocoWindow:
    case Family::Keyboard:
        if (network13)
            return network(s.protocol, p, ready);
        return s.device == 9 ? serialWithPort(s, p) : ChannelKind::None;
    case Family::LocoDirection:
        if (network13) {
            // TCP is singled out because here it needs only a frame builder; UDP still needs an
            // open port. With device 13 and protocol 0, a TCP object whose port check would fail
            // is therefore still chosen.
            if (s.protocol == 0)
                return when(built(p, ChannelKind::Tcp), ChannelKind::Tcp);
            return network(s.protocol, p, ready);
        }
        return s.device == 9 ? serialWithPort(s, p) : ChannelKind::None;
    case Family::FuelRequest:
        if (network13)
            return network(s.protocol, p, built);
        // checkPort runs before the frame builder is asked about, so its side effects happen even
        // when the builder turns out to be missing. The serial branch of Mfx asks in the opposite
        // order.
        if (s.device == 9)
            return when(p.exists(ChannelKind::Serial) && s.comPort >= 0 && p.checkPort(ChannelKind::Serial)
                            && p.hasFrameBuilder(ChannelKind::Serial),
                        ChannelKind::Serial);
        return ChannelKind::None;
    case Family::DevicesWindow:
    case Family::StationStream:
        if (network13or14)
            return network(s.protocol, p, ready);
        return s.device == 9 ? serialWithPort(s, p) : ChannelKind::None;
    case Family::Lokinfo:
        if (network13or14)
            return network(s.protocol, p, ready);
        // The conditional applies to the whole conjunction: device 9 with any syntax other than
        // 201 gives None without probing the adapter.
        return s.device == 9 && s.syntax == 201 ? serialWithPort(s, p) : ChannelKind::None;
    case Family::DirectSender:
        // The device setting plays no part here: with useEthernet off, device 13 also goes to the
        // serial adapter if a COM port is chosen and ready.
        if (s.useEthernet)
            return network(s.protocol, p, ready);
        return serialWithPort(s, p);
    case Family::Mfx:
        // Devices 13 and 14 have no serial fallback: with useEthernet off the result is None, even
        // if a COM port is chosen.
        if (network13or14)
            return s.useEthernet ? network(s.protocol, p, built) : ChannelKind::None;
        if (s.device == 9)
            return when(built(p, ChannelKind::Serial) && s.comPort >= 0 && p.checkPort(ChannelKind::Serial),
                        ChannelKind::Serial);
        return ChannelKind::None;
    case Family::EntryUpload:
        return network13 ? network(s.protocol, p, ready) : ChannelKind::None;
    case Family::DeviceTypeName:
        // The answers come in on the listening UDP object, so its frame builder is the one that
        // counts; the serial adapter counts whenever a COM port is chosen, whatever the device.
        if (s.useEthernet && s.protocol == 1 && p.listenerHasFrameBuilder())
            return ChannelKind::Udp;
        // A network channel without its frame builder does not end the search. With protocol 0, no
        // TCP builder and COM port 3, the adapter is still returned if it has a builder.
        if (s.useEthernet && s.protocol == 0 && built(p, ChannelKind::Tcp))
            return ChannelKind::Tcp;
        return when(s.comPort >= 0 && built(p, ChannelKind::Serial), ChannelKind::Serial);
    case Family::StartupConnect: {
        // The settings rule is reused and the probe is asked only whether the object exists, not
        // about its port or frame builder. Device 9 yields None from that rule, so the adapter is
        // never returned here.
        const ChannelKind medium = configuredMedium(family, s);
        return when(medium != ChannelKind::None && p.exists(medium), medium);
    }
    // These families are answered by configuredMedium only; the probe stays untouched.
    case Family::StationTable:
    case Family::Hash:
    case Family::HashSetting:
    case Family::StoredHash:
    case Family::SetupConnect:
    case Family::SetupDisconnect:
        return ChannelKind::None;
    }
    // Reached only by a value outside the enumeration. Having no default case lets compilers warn
    // when a new family is not handled above.
    return ChannelKind::None;
}

// A pure function of its arguments: it does not tell whether the medium exists or can send. The
// two network values differ only when no protocol is chosen: for protocol -1, net is UDP while
// chosenNet is None. Which one a family uses decides whether an unset protocol still names a
// medium.
ChannelKind configuredMedium(Family family, const ChannelSettings& s)
{
    // Without a protocol chosen the network counts as UDP, except where only a chosen one counts.
    const ChannelKind net = s.protocol == 0 ? ChannelKind::Tcp : ChannelKind::Udp;
    const ChannelKind chosenNet =
        s.protocol == 1 ? ChannelKind::Udp : s.protocol == 0 ? ChannelKind::Tcp : ChannelKind::None;
    const bool network13or14 = s.device == 13 || s.device == 14;
    const ChannelKind serial = s.device == 9 ? ChannelKind::Serial : ChannelKind::None;
    switch (family) {
    case Family::Connection:
    case Family::LocoWindow:
    case Family::LocoDirection:
    case Family::FuelRequest:
        return s.device == 13 ? net : serial;
    case Family::Keyboard:
    case Family::StationTable:
        // The device is ignored. With device 9 and protocol -1 the Keyboard family gets UDP here,
        // although chooseChannel would look at the serial adapter.
        return net;
    case Family::DirectSender:
        // The COM port is not examined, so Serial is returned even when none is chosen.
        return s.useEthernet ? net : ChannelKind::Serial;
    case Family::DevicesWindow:
    case Family::StationStream:
    case Family::Lokinfo:
        return network13or14 ? net : serial;
    case Family::Mfx:
        if (network13or14)
            return s.useEthernet ? net : ChannelKind::None;
        return serial;
    case Family::EntryUpload:
        return s.device == 13 ? net : ChannelKind::None;
    case Family::Hash:
        if (s.device == 13)
            return chosenNet;
        // Unlike the shared serial value, this one also requires a chosen COM port; device 9 with
        // comPort -1 gives None.
        return s.device == 9 && s.comPort >= 0 ? ChannelKind::Serial : ChannelKind::None;
    case Family::HashSetting:
        return chosenNet;
    case Family::StoredHash:
        return ChannelKind::Udp;
    case Family::DeviceTypeName:
        // Without a chosen protocol the Ethernet setting does not count, and the COM port decides
        // instead.
        if (s.useEthernet && chosenNet != ChannelKind::None)
            return chosenNet;
        return s.comPort >= 0 ? ChannelKind::Serial : ChannelKind::None;
    case Family::StartupConnect: {
        // The serial adapter's port is opened by the start-up itself, from the stored settings.
        if (s.device == 9 || !s.connectAtStart)
            return ChannelKind::None;
        // A port number below 1 counts as not set: udpPortOut 0 gives None even when connecting at
        // start was requested.
        if (chosenNet == ChannelKind::Udp)
            return when(s.udpPortOut >= 1, ChannelKind::Udp);
        if (chosenNet == ChannelKind::Tcp)
            return when(s.tcpPort >= 1, ChannelKind::Tcp);
        return ChannelKind::None;
    }
    case Family::SetupConnect:
        return s.device == 9 ? ChannelKind::Serial : chosenNet;
    case Family::SetupDisconnect:
        // Not the mirror image of SetupConnect: device 14 can name a network channel there, but
        // gets None here.
        return s.device == 13 ? chosenNet : serial;
    }
    return ChannelKind::None;
}

bool takesOwnSyntax(ChannelKind kind, qint64 syntax)
{
    return TakesSyntax(kind, Codes::Own, syntax);
}

// Only the marker is replaced. The 0 that SendRawBytes passes comes through unchanged, as does a
// code that does not belong to the medium.
qint64 resolvedSyntax(qint64 syntax, ChannelKind medium)
{
    return syntax == kOwnSyntax ? OwnSyntax(medium) : syntax;
}

qint64 syntaxCodeOf(ChannelKind medium)
{
    switch (medium) {
    case ChannelKind::Udp: return 61;
    case ChannelKind::Tcp: return 51;
    case ChannelKind::Serial: return 201;
    case ChannelKind::None: break;
    }
    return 0;
}

// The raw bytes are left out: an EntryUpload shows just its file id, and a SendRawBytes appears as
// "SendRawBytes()".
QString describe(const Command& command)
{
    QStringList args;
    for (qint64 a : command.args)
        args << QString::number(a);
    QString text = command.name + QLatin1Char('(') + args.join(QLatin1Char(','));
    // The comma is needed only after numeric arguments. A command that carries just a text reads
    // "GetConfigLokinfoFromDevice(name)".
    if (!command.text.isEmpty())
        text += (args.isEmpty() ? QString() : QStringLiteral(",")) + command.text;
    return text + QLatin1Char(')');
}

namespace {
// Fills a Command in the order of its fields. The name and arguments only describe it, while the
// callback does the sending, so both must be built from the same values; nothing checks that they
// agree.
Command command(const char* name, QList<qint64> args, std::function<bool(CommandSender&, qint64)> send,
                const QString& text = QString(), const QByteArray& bytes = QByteArray())
{
    return Command{QString::fromLatin1(name), std::move(args), text, bytes, std::move(send)};
}
}

// The callback captures by value, here and in the methods below, so a Command that is stored or
// run after this call returns holds no dangling references. The syntax code is left out of the
// arguments because the callback receives it at sending time, already resolved.
bool ActiveChannel::LokBefehl(Family f, qint64 uid, qint64 step, qint64 syntax)
{
    return Send(f, syntax, command("LokBefehl", {uid, step}, [=](CommandSender& c, qint64 code) {
        return c.LokBefehl(uid, step, code);
    }));
}
bool ActiveChannel::LokUmschalten(Family f, qint64 uid, qint64 oldStep, qint64 direction, qint64 syntax)
{
    return Send(f, syntax, command("LokUmschalten", {uid, oldStep, direction}, [=](CommandSender& c, qint64 code) {
        return c.LokUmschalten(uid, oldStep, direction, code);
    }));
}
namespace {
// Shared by both overloads below, so a function switched through a held channel yields the same
// Command as one sent by family. The flag is listed as 0 or 1, while the sender gets the bool
// itself.
Command functionCommand(qint64 uid, qint64 function, bool on)
{
    return command("FunktionsBefehl", {uid, function, on ? 1 : 0}, [=](CommandSender& c, qint64 code) {
        return c.FunktionsBefehl(uid, function, on, code);
    });
}
}
bool ActiveChannel::FunktionsBefehl(Family f, qint64 uid, qint64 function, bool on, qint64 syntax)
{
    return Send(f, syntax, functionCommand(uid, function, on));
}
// A channel that does not override SendHeld passes this to Send with the held family, which then
// chooses the channel anew.
bool ActiveChannel::FunktionsBefehl(const HeldChannel& held, qint64 uid, qint64 function, bool on, qint64 syntax)
{
    return SendHeld(held, syntax, functionCommand(uid, function, on));
}
bool ActiveChannel::Freigabe(Family f, qint64 syntax)
{
    // With no arguments there is nothing to capture; the description is "Freigabe()".
    return Send(f, syntax, command("Freigabe", {}, [](CommandSender& c, qint64 code) { return c.Freigabe(code); }));
}
bool ActiveChannel::Nothalt(Family f, qint64 syntax)
{
    return Send(f, syntax, command("Nothalt", {}, [](CommandSender& c, qint64 code) { return c.Nothalt(code); }));
}
// The duration follows the syntax code here and in the sender's call, but is third in the argument
// list, which omits the code. All of these are qint64, so the compiler would not notice a swap.
bool ActiveChannel::MagnetBefehlMitAus(Family f, qint64 address, qint64 position, qint64 syntax, qint64 ms)
{
    return Send(f, syntax, command("MagnetBefehlMitAus", {address, position, ms}, [=](CommandSender& c, qint64 code) {
        return c.MagnetBefehlMitAus(address, position, code, ms);
    }));
}
bool ActiveChannel::MemoryFahrstrasseAktivieren(Family f, qint64 route, qint64 syntax)
{
    return Send(f, syntax, command("MemoryFahrstrasseAktivieren", {route}, [=](CommandSender& c, qint64 code) {
        return c.MemoryFahrstrasseAktivieren(route, code);
    }));
}
bool ActiveChannel::S88KontaktSetzen(Family f, qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                                     qint64 syntax)
{
    // Both states travel with the command, old before new; they share one type, so their order
    // must match in the list and in the call.
    return Send(f, syntax, command("S88KontaktSetzen", {device, contact, oldState, newState},
                                   [=](CommandSender& c, qint64 code) {
                                       return c.S88KontaktSetzen(device, contact, oldState, newState, code);
                                   }));
}
bool ActiveChannel::GetCVmfxMultiple(Family f, qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    return Send(f, syntax, command("GetCVmfxMultiple", {uid, cv, index, count}, [=](CommandSender& c, qint64 code) {
        return c.GetCVmfxMultiple(uid, cv, index, count, code);
    }));
}
bool ActiveChannel::GetCVmfxMultipleAsAnswer(Family f, qint64 uid, qint64 cv, qint64 index, qint64 count,
                                             qint64 syntax)
{
    // Carries the same four arguments as GetCVmfxMultiple; only the name and the sender method
    // tell the two apart.
    return Send(f, syntax,
                command("GetCVmfxMultipleAsAnswer", {uid, cv, index, count}, [=](CommandSender& c, qint64 code) {
                    return c.GetCVmfxMultipleAsAnswer(uid, cv, index, count, code);
                }));
}
namespace {
// One builder serves both write overloads, which keeps the recorded arguments and the sent ones
// identical whichever way the command goes.
Command cvWriteCommand(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    return command("SetCVmfxSingle", {uid, cv, index, value}, [=](CommandSender& c, qint64 code) {
        return c.SetCVmfxSingle(uid, cv, index, value, code);
    });
}
}
bool ActiveChannel::SetCVmfxSingle(Family f, qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax)
{
    return Send(f, syntax, cvWriteCommand(uid, cv, index, value));
}
bool ActiveChannel::SetCVmfxSingle(const HeldChannel& held, qint64 uid, qint64 cv, qint64 index, qint64 value,
                                   qint64 syntax)
{
    return SendHeld(held, syntax, cvWriteCommand(uid, cv, index, value));
}
bool ActiveChannel::GetCVmfxLokBlockbeschreibung(Family f, qint64 uid, qint64 cv, qint64 syntax)
{
    return Send(f, syntax, command("GetCVmfxLokBlockbeschreibung", {uid, cv}, [=](CommandSender& c, qint64 code) {
        return c.GetCVmfxLokBlockbeschreibung(uid, cv, code);
    }));
}
bool ActiveChannel::GetCVmfxLokSpeedtable(Family f, qint64 uid, qint64 cv, qint64 syntax)
{
    return Send(f, syntax, command("GetCVmfxLokSpeedtable", {uid, cv}, [=](CommandSender& c, qint64 code) {
        return c.GetCVmfxLokSpeedtable(uid, cv, code);
    }));
}
bool ActiveChannel::DeviceSetMfxAccessoryWakeUp(Family f, qint64 syntax)
{
    return Send(f, syntax, command("DeviceSetMfxAccessoryWakeUp", {}, [](CommandSender& c, qint64 code) {
        return c.DeviceSetMfxAccessoryWakeUp(code);
    }));
}
bool ActiveChannel::DevicePingAll(Family f, qint64 syntax)
{
    return Send(f, syntax, command("DevicePingAll", {}, [](CommandSender& c, qint64 code) {
        return c.DevicePingAll(code);
    }));
}
bool ActiveChannel::DeviceStatus(Family f, qint64 syntax)
{
    return Send(f, syntax, command("DeviceStatus", {}, [](CommandSender& c, qint64 code) {
        return c.DeviceStatus(code);
    }));
}
bool ActiveChannel::DeviceChannelRequest(Family f, qint64 uid, qint64 index, qint64 syntax)
{
    return Send(f, syntax, command("DeviceChannelRequest", {uid, index}, [=](CommandSender& c, qint64 code) {
        return c.DeviceChannelRequest(uid, index, code);
    }));
}
bool ActiveChannel::DeviceMesswertRequest(Family f, qint64 uid, qint64 channel, qint64 syntax)
{
    return Send(f, syntax, command("DeviceMesswertRequest", {uid, channel}, [=](CommandSender& c, qint64 code) {
        return c.DeviceMesswertRequest(uid, channel, code);
    }));
}
bool ActiveChannel::GleisFormateFreigeben(Family f, bool mm2, bool dcc, bool mfx, qint64 syntax)
{
    // The flags are listed in the order mm2, dcc, mfx: with mm2 and mfx on and dcc off the
    // arguments are 1, 0, 1.
    return Send(f, syntax, command("GleisFormateFreigeben", {mm2 ? 1 : 0, dcc ? 1 : 0, mfx ? 1 : 0},
                                   [=](CommandSender& c, qint64 code) {
                                       return c.GleisFormateFreigeben(mm2, dcc, mfx, code);
                                   }));
}
bool ActiveChannel::S88AbfrageGeraetekenner(Family f, qint64 uid, qint64 syntax)
{
    return Send(f, syntax, command("S88AbfrageGeraetekenner", {uid}, [=](CommandSender& c, qint64 code) {
        return c.S88AbfrageGeraetekenner(uid, code);
    }));
}
bool ActiveChannel::S88AbfrageGeraetekennerInBackground(Family f, qint64 uid, qint64 syntax)
{
    // The separate name keeps this request distinguishable from S88AbfrageGeraetekenner for
    // whoever records commands, as the arguments are the same.
    return Send(f, syntax, command("S88AbfrageGeraetekennerInBackground", {uid}, [=](CommandSender& c, qint64 code) {
        return c.S88AbfrageGeraetekennerInBackground(uid, code);
    }));
}
bool ActiveChannel::ReplyToDevicePing(Family f, qint64 syntax)
{
    return Send(f, syntax, command("ReplyToDevicePing", {}, [](CommandSender& c, qint64 code) {
        return c.ReplyToDevicePing(code);
    }));
}
bool ActiveChannel::ReplyToAbfrageStatusDatenKonfiguration(Family f, qint64 index, qint64 syntax)
{
    return Send(f, syntax, command("ReplyToAbfrageStatusDatenKonfiguration", {index},
                                   [=](CommandSender& c, qint64 code) {
                                       return c.ReplyToAbfrageStatusDatenKonfiguration(index, code);
                                   }));
}
bool ActiveChannel::SendRawBytes(Family f, const QByteArray& bytes)
{
    // Read before Send runs, so the callback keeps the device that was set at the time of the
    // call, even if the setting changes before the bytes are written.
    const qint64 device = settings().gDevice;
    // Typed bytes are not frames of ours: what counts is that a channel wrote them.
    return Send(f, 0, command("SendRawBytes", {}, [=](CommandSender& c, qint64) {
        return c.SendRawBytes(bytes, device);
    }, QString(), bytes));
}
bool ActiveChannel::GetConfigFileFromDevice(Family f, qint64 index, qint64 syntax)
{
    return Send(f, syntax, command("GetConfigFileFromDevice", {index}, [=](CommandSender& c, qint64 code) {
        return c.GetConfigFileFromDevice(index, code);
    }));
}
bool ActiveChannel::GetConfigLokinfoFromDevice(Family f, const QString& locoName, qint64 syntax)
{
    // The name goes in twice: captured for the sender, and as the Command's text, since the
    // argument list holds only numbers.
    return Send(f, syntax, command("GetConfigLokinfoFromDevice", {}, [=](CommandSender& c, qint64 code) {
        return c.GetConfigLokinfoFromDevice(locoName, code);
    }, locoName));
}
bool ActiveChannel::EntryUpload(Family f, const QString& fileId, const QByteArray& entry, qint64 syntax)
{
    // The file id becomes the Command's text and the entry its bytes, so a recorder can compare
    // the content without running the callback.
    return Send(f, syntax, command("EntryUpload", {}, [=](CommandSender& c, qint64 code) {
        return c.EntryUpload(fileId, entry, code);
    }, fileId, entry));
}

}
