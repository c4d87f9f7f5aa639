#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "channels/ChannelKind.h"

class CANMaster13;

// The one way every window reaches the station. Which channel may send differs per family of
// windows (the device setting, the protocol, gUseEthernet, a chosen COM port and whether the
// channel's port is open or only its frame builder exists); chooseChannel() holds all those
// rules in one place, and ActiveChannel sends any command of the command sender through the
// channel a family's rule chooses.
namespace channels {

enum class Family {
    Connection,     // the program's own status query and answers on the bus (device 13 only)
    LocoWindow,     // loco speed, go, stop, functions and the routes of function buttons
    LocoDirection,  // the loco window's direction command: over TCP only the frame builder counts
    FuelRequest,    // fuel levels, capacities and refills: frame builders, not ports, on the network
    Keyboard,       // accessory and route keyboards, sensor lists and their device-id requests
    DevicesWindow,  // the station devices window: device 13 or 14
    DirectSender,   // raw bytes of the direct command sender: chosen by gUseEthernet, not the device
    Mfx,            // mfx reads and writes: gUseEthernet and the frame builder on the network
    StationStream,  // configuration data stream requests: device 13 or 14, or the serial adapter
    Lokinfo,        // the table editor's loco-information request (serial only with syntax 201)
    EntryUpload,    // table entries sent to the station: UDP before TCP, never serial
    StationTable,   // the syntax code a station table keeps: the network protocol's (sends nothing)
    Hash,           // the hash calculator's frame builder: a chosen protocol or COM port (sends nothing)
    HashSetting,    // the hash the calculator shows and sets: a chosen protocol's builders, any device
    StoredHash,     // the hash the preferences keep: the UDP builder's, whatever the settings
    DeviceTypeName, // the devices window names a type only with a frame builder of the channel in use
    StartupConnect, // connecting at start: the protocol's channel object, a stored port, the wish
    // The set-up window's Connect (device 9 the serial adapter, any other device the protocol's
    // channel) and Disconnect (device 13 the protocol's channel, device 9 the adapter).
    SetupConnect,
    SetupDisconnect,
};

// The settings a rule reads.
struct ChannelSettings {
    qint64 device = 13;
    qint64 protocol = -1;
    qint64 comPort = -1;
    bool useEthernet = true;
    qint64 syntax = 0;
    bool quitting = false;
    qint64 udpPortOut = 15731;
    qint64 tcpPort = 15731;
    // The user asked to connect at start and an address is stored.
    bool connectAtStart = false;
};

// The channel objects as a rule sees them. Asked lazily, in the rule's order, so that a
// channel's CheckPort (which has side effects) runs at most once and only on an object that
// exists.
class ChannelProbe {
public:
    virtual ~ChannelProbe() = default;
    virtual bool exists(ChannelKind kind) = 0;
    virtual bool hasFrameBuilder(ChannelKind kind) = 0;
    virtual bool checkPort(ChannelKind kind) = 0;
    // UDP is a pair of objects: the one sending, which the questions above ask about, and the one
    // listening for the station's answers.
    virtual bool listenerHasFrameBuilder() = 0;
};

// The channel that `family` may send through now (for the devices window's type names and the
// start-up's connect: the channel they find ready), or None. The families that only read the
// settings always get None here.
ChannelKind chooseChannel(Family family, const ChannelSettings& settings, ChannelProbe& probe);

// The medium the settings name for `family`, asking no channel object: the windows take their
// wording and syntax codes from it, the hash and the set-up buttons the objects they act on,
// while sending still goes by chooseChannel.
ChannelKind configuredMedium(Family family, const ChannelSettings& settings);
// The syntax code the windows keep for a medium: 61 UDP, 51 TCP, 201 the serial adapter, else 0.
qint64 syntaxCodeOf(ChannelKind medium);

// Whether a command of the channel's own set carrying `syntax` acts on `kind`: UDP takes 61, 64
// and 67, TCP 51, the serial adapter any code; no channel takes none.
bool takesOwnSyntax(ChannelKind kind, qint64 syntax);

// A syntax argument asking for the chosen channel's own code: 61 on UDP, 51 on TCP (the serial
// adapter takes none). The fuel requests, the devices window and the device-id request pass it.
constexpr qint64 kOwnSyntax = -1;
// The code a command carrying `syntax` goes out with on `medium`: kOwnSyntax becomes the
// medium's own code, any other code stays as it is.
qint64 resolvedSyntax(qint64 syntax, ChannelKind medium);

class CommandSender;

// One command for the active channel: what it is, for whoever watches the commands go by (the
// tests' recording channel), and how it goes out on a channel object.
struct Command {
    QString name;         // the command sender's method, e.g. "LokBefehl"
    QList<qint64> args;   // its numeric arguments in order, flags as 0 or 1, without the syntax code
    QString text;         // the text it carries: a loco name, or the file id of an entry
    QByteArray bytes;     // the raw bytes it carries: an entry's lines as its file has them
    // Sends the command on `sender`, the channel object chosen for it, with `code` the syntax code
    // as that channel takes it (kOwnSyntax resolved); returns whether its frames were written. It
    // must do nothing but send on `sender`: a recorder may run it on a stand-in that only keeps
    // the frames.
    std::function<bool(CommandSender& sender, qint64 code)> send;
};

// The command as the traffic log names one that was not sent: "LokBefehl(16390,40)".
QString describe(const Command& command);
// Says in the traffic log that `what` was not sent because no channel could carry it.
void logNotSentNoChannel(const QString& what);

// A channel held for what ends later than it starts (a timed function's off): the channel object
// a family sends through now and the station it is connected to now.
struct HeldChannel {
    Family family = Family::Connection;
    ChannelKind kind = ChannelKind::None;
    qint64 link = 0;
};

// Sending through the active channel. Every command first applies the family's rule; it returns
// whether the command's frames were written. False means nothing (or not all) went out: no
// channel for the family, a syntax code not the channel's own or arguments it refuses, or a
// channel that could not write (TCP not connected, serial port closed); the channel logs the
// last, the caller says what it means to the user. SendRawBytes tells only whether a channel
// took the bytes.
class ActiveChannel {
public:
    virtual ~ActiveChannel() = default;

    virtual ChannelKind Active(Family family) = 0;
    // By the program's settings alone (configuredMedium): the medium of a family, the syntax code
    // the family's windows keep for it, and the frame builder of its channel object (or null).
    virtual ChannelKind Medium(Family family);
    virtual qint64 SyntaxCode(Family family) { return syntaxCodeOf(Medium(family)); }
    virtual CANMaster13* FrameBuilder(Family family);
    // The station's address for HTTP ("host" or "[v6 host]"), or "" when not connected.
    virtual QString RemoteAddress() = 0;

    // The one way out: the channel `family` may send through now, looked up afresh for every
    // command (a command's pause runs the event loop, and the set-up window may replace or drop a
    // channel object meanwhile), gets `command` with `syntax` (kOwnSyntax: that channel's own
    // code). A new command of the sender needs nothing here: a caller may build the Command and
    // send it; the methods below are the same calls under the names the windows use.
    virtual bool Send(Family family, qint64 syntax, const Command& command) = 0;
    // The channel `family` sends through now, held; and sending on it later: nothing goes out
    // when its object has gone or has been connected to another station meanwhile, whatever
    // the family would choose by then. A channel that holds nothing sends as Send does.
    virtual HeldChannel Hold(Family family) { return {family, Active(family), 0}; }
    virtual bool SendHeld(const HeldChannel& held, qint64 syntax, const Command& command)
    {
        return Send(held.family, syntax, command);
    }

    // --- loco --------------------------------------------------------------------------------------
    bool LokBefehl(Family f, qint64 uid, qint64 speedStep, qint64 syntax);
    bool LokUmschalten(Family f, qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax);
    bool FunktionsBefehl(Family f, qint64 uid, qint64 function, bool on, qint64 syntax);
    bool FunktionsBefehl(const HeldChannel& held, qint64 uid, qint64 function, bool on, qint64 syntax);
    bool Freigabe(Family f, qint64 syntax);
    bool Nothalt(Family f, qint64 syntax);

    // --- accessories, routes, feedback --------------------------------------------------------------
    // Switches the accessory to `position` (0 red, 1 green, 2 yellow, 3 blue), keeps it on for
    // `ms` (below 0: the program's switching time) and switches it off.
    bool MagnetBefehlMitAus(Family f, qint64 address, qint64 position, qint64 syntax, qint64 ms);
    bool MemoryFahrstrasseAktivieren(Family f, qint64 route, qint64 syntax);
    bool S88KontaktSetzen(Family f, qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax);

    // --- mfx reads and writes ---------------------------------------------------------------------------
    bool GetCVmfxMultiple(Family f, qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax);
    bool GetCVmfxMultipleAsAnswer(Family f, qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax);
    bool SetCVmfxSingle(Family f, qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax);
    bool SetCVmfxSingle(const HeldChannel& held, qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax);
    bool GetCVmfxLokBlockbeschreibung(Family f, qint64 uid, qint64 cv, qint64 syntax);
    bool GetCVmfxLokSpeedtable(Family f, qint64 uid, qint64 cv, qint64 syntax);
    bool DeviceSetMfxAccessoryWakeUp(Family f, qint64 syntax);

    // --- devices and measured values -------------------------------------------------------------------
    bool DevicePingAll(Family f, qint64 syntax);
    bool DeviceStatus(Family f, qint64 syntax);
    bool DeviceChannelRequest(Family f, qint64 uid, qint64 index, qint64 syntax);
    bool DeviceMesswertRequest(Family f, qint64 uid, qint64 channel, qint64 syntax);
    bool GleisFormateFreigeben(Family f, bool mm2, bool dcc, bool mfx, qint64 syntax);
    bool S88AbfrageGeraetekenner(Family f, qint64 uid, qint64 syntax);
    bool S88AbfrageGeraetekennerInBackground(Family f, qint64 uid, qint64 syntax);
    bool ReplyToDevicePing(Family f, qint64 syntax);
    bool ReplyToAbfrageStatusDatenKonfiguration(Family f, qint64 index, qint64 syntax);

    // --- raw bytes, streams, uploads -------------------------------------------------------------------
    // Bytes as typed, without the pause that follows the command methods.
    bool SendRawBytes(Family f, const QByteArray& bytes);
    bool GetConfigFileFromDevice(Family f, qint64 index, qint64 syntax);
    bool GetConfigLokinfoFromDevice(Family f, const QString& locoName, qint64 syntax);
    // One entry as a configuration data stream: "[" + fileId + "]\n" + text.
    bool EntryUpload(Family f, const QString& fileId, const QByteArray& entry, qint64 syntax);
};

// The channel every window sends through: the program's own unless a test put another in place.
ActiveChannel& activeChannel();
// The program's own channels, whatever is in place.
ActiveChannel& programChannel();
// Puts `channel` in place of the program's own (null: back to the program's own).
void setActiveChannel(ActiveChannel* channel);
}
