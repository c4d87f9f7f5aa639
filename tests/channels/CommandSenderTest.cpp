/*
 * Drives the command sender over a fake medium that stores frames and logs the order of steps,
 * once each as UDP, TCP and serial. A table pairs each sender call with the frames a separate
 * builder makes from the same arguments, and codesOf tells which codes a medium takes or refuses.
 * The first test crosses the two and compares frames; the second compares the trace of frames and
 * pauses for chosen commands, delays and line states. Both depend on the global settings, which
 * the fixture resets around each test, and a new medium is made for every send.
 */
#include "TestSupport.h"
#include <gtest/gtest.h>

#include <QObject>
#include <functional>

#include "ChannelTestSupport.h"
#include "can/CANMaster13.h"
#include "channels/CommandSender.h"
#include "common/Settings.h"

using channels::ChannelKind;
using channels::Codes;
using channels::CommandSender;
using channels::Step;

namespace {
// A medium that writes nowhere: it keeps the frames and the order of frames and pauses.
class FakeMedium : public CommandSender {
public:
    // The kind is fixed for the life of the medium and decides both what Kind() reports and which
    // steps Turn() hands out, so one class can play all three media.
    explicit FakeMedium(ChannelKind kind) : kind_(kind)
    {
        // Made and initialised just like the lone builder in the first test, so that both start
        // from the same state and their frames can be compared byte for byte.
        myCAN = std::make_unique<CANMaster13>();
        myCAN->Init();
    }

    ChannelKind Kind() const override { return kind_; }
    // Follows the same flag as WriteFrame, so a line that is down looks down both when it is asked
    // about and when a frame is written.
    bool CheckPort() override { return writes; }
    // Claims success but records nothing: bytes sent this way show up neither in frames nor in
    // trace.
    bool SendRawBytes(const QByteArray&, qint64) override { return true; }
    // Keeps what went out apart from what was tried. With writes false a magnet command leaves
    // frames empty, yet its trace still reads "cmd", "magnet", "cmd".
    bool WriteFrame(const QByteArray& frame, Step kind) override
    {
        if (writes)
            frames.append(frame);
        // Logged outside the check above, so that a lost frame still leaves its step in the trace.
        // A step other than the three tested here is logged as "name".
        trace.append(kind == Step::Command     ? "cmd"
                         : kind == Step::MfxConfig ? "mfx"
                         : kind == Step::Feedback  ? "feedback"
                                                   : "name");
        // The sender learns of a lost frame from this result; the rows with the line down expect
        // no pause after it.
        return writes;
    }
    // The three waits return at once, so the tests check the order of pauses without spending the
    // time.
    bool WaitAfterSendingCommand() override { return note("pause"); }
    bool WaitMagnetSwitchingTime() override { return note("magnet"); }
    // The length becomes part of the entry, so a wrong duration fails the comparison: 250 is
    // logged as "ms250".
    bool WaitMilliseconds(qint64 ms) override { return note("ms" + QString::number(ms)); }
    // Reads the delay setting at the moment of the call, not at construction, so a case can change
    // it and see other steps. UDP and TCP get the default steps.
    channels::TurnSteps Turn() const override
    {
        return kind_ == ChannelKind::Serial ? channels::TurnSteps{true, 0, true, true, settings().gDelayTicksCommand}
                                            : channels::TurnSteps{};
    }
    QObject* Owner() override { return &owner_; }

    // False: a line that is down (TCP not connected, serial port closed).
    bool writes = true;
    // The pauses end at once and say so, as they do while the program quits.
    bool pausesCutShort = false;
    QList<QByteArray> frames;
    QStringList trace;

private:
    // Records the pause before giving its result, so a pause cut short leaves the same entry as a
    // full one. The second pass of the pause test relies on this to reuse its expected traces.
    bool note(const QString& what)
    {
        trace.append(what);
        return !pausesCutShort;
    }
    ChannelKind kind_;
    QObject owner_;
};

using Send = std::function<bool(CommandSender&, qint64)>;
using Build = std::function<QList<QByteArray>(CANMaster13&, qint64)>;

// One row of the table. The name only labels failures, and codes picks the code lists from
// codesOf. Send and build get the same code because the accessory and route builders put it to
// use; the other builders ignore it.
struct Command {
    const char* name;
    Codes codes;
    Send send;
    Build build;
};

// Both sides of a row use these same values, so a difference in the frames comes from the sender
// and not from the arguments.
constexpr qint64 kUid = 0x4006;
constexpr qint64 kDevice = 0x12345678;

// Every command of the sender with the frames the builder alone makes for it.
const QList<Command>& commands()
{
    // Built on the first call and then shared; the lambdas capture nothing, so a row can be
    // replayed on any sender. Some rows pin more than a plain hand-through: GetCVmfxSingle must
    // equal the indexed read with a count of 1, MagnetBlau must equal position 3, and EntryUpload
    // must put "[lokomotive]" and a line break before the entry's bytes.
    static const QList<Command> rows = {
        {"LokBefehl", Codes::Own, [](CommandSender& c, qint64 s) { return c.LokBefehl(kUid, 50, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.LokBefehl(kUid, 50)}; }},
        {"LokUmschalten", Codes::Own, [](CommandSender& c, qint64 s) { return c.LokUmschalten(kUid, 50, 1, s); },
         [](CANMaster13& b, qint64) {
             // A turn is three frames in this order: speed 0, the new direction, then the old
             // speed of 50 again. The loco is thus stopped before its direction changes.
             return QList<QByteArray>{b.LokBefehl(kUid, 0), b.LokUmschalten(kUid, 1), b.LokBefehl(kUid, 50)};
         }},
        {"FunktionsBefehl", Codes::Own, [](CommandSender& c, qint64 s) { return c.FunktionsBefehl(kUid, 3, true, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.FunktionsBefehl(kUid, 3, true)}; }},
        {"LokDecoderReset", Codes::Own, [](CommandSender& c, qint64 s) { return c.LokDecoderReset(kUid, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.LokDecoderReset(kUid)}; }},
        {"MagnetBefehlMitAus", Codes::Accessory, [](CommandSender& c, qint64 s) { return c.MagnetBefehlMitAus(5, 2, s, 0); },
         [](CANMaster13& b, qint64 s) { return QList<QByteArray>{b.MagnetBefehlAn(5, 2, s), b.MagnetBefehlAus(5, 2, s)}; }},
        {"MagnetBlau", Codes::Accessory, [](CommandSender& c, qint64 s) { return c.MagnetBlau(9, s, 0); },
         [](CANMaster13& b, qint64 s) { return QList<QByteArray>{b.MagnetBefehlAn(9, 3, s), b.MagnetBefehlAus(9, 3, s)}; }},
        {"MemoryFahrstrasseAktivieren", Codes::Route, [](CommandSender& c, qint64 s) { return c.MemoryFahrstrasseAktivieren(3, s); },
         [](CANMaster13& b, qint64 s) { return QList<QByteArray>{b.MemoryFahrstrasseAktivieren(3, s)}; }},
        {"S88KontaktSetzen", Codes::BusAnswer, [](CommandSender& c, qint64 s) { return c.S88KontaktSetzen(1, 7, 0, 1, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.S88KontaktSetzenTVRL(1, 7, 0, 1)}; }},
        {"Nothalt", Codes::Own, [](CommandSender& c, qint64 s) { return c.Nothalt(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.Nothalt()}; }},
        {"Freigabe", Codes::Own, [](CommandSender& c, qint64 s) { return c.Freigabe(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.Freigabe()}; }},
        {"GleisFormateFreigeben", Codes::Own, [](CommandSender& c, qint64 s) { return c.GleisFormateFreigeben(true, false, true, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GleisProtokollFreischalten(true, false, true)}; }},
        {"DeviceStatus", Codes::Own, [](CommandSender& c, qint64 s) { return c.DeviceStatus(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.DeviceStatus()}; }},
        {"DeviceInfo", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceInfo(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.DeviceInfo(b.GetDeviceUID())}; }},
        {"DevicePingAll", Codes::Own, [](CommandSender& c, qint64 s) { return c.DevicePingAll(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.Ping()}; }},
        {"DeviceChannelRequest", Codes::Own, [](CommandSender& c, qint64 s) { return c.DeviceChannelRequest(kDevice, 2, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.AbfrageStatusDatenKonfiguration(kDevice, 2)}; }},
        {"DeviceMesswertRequest", Codes::Own, [](CommandSender& c, qint64 s) { return c.DeviceMesswertRequest(kDevice, 1, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.AbfrageStatusMesswert(kDevice, 1)}; }},
        {"DeviceMesswertSet", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceMesswertSet(kDevice, 1, 300, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.SetzenStatusMesswert(kDevice, 1, 300)}; }},
        {"DeviceReset", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceReset(kDevice, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.DeviceReset(kDevice)}; }},
        {"DeviceSetGeraetekenner", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceSetGeraetekenner(kDevice, 5, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.SetGeraetekennerLinkS88(kDevice, 5)}; }},
        {"S88AbfrageGeraetekenner", Codes::Own, [](CommandSender& c, qint64 s) { return c.S88AbfrageGeraetekenner(kDevice, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.AbfrageAutomatikGeratekennung(kDevice)}; }},
        {"DeviceSetMfxAccessoryWakeUp", Codes::Own, [](CommandSender& c, qint64 s) { return c.DeviceSetMfxAccessoryWakeUp(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.SetMfxAccessoryWakeUp()}; }},
        {"DeviceSetNAZ", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceSetNAZ(7, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.SetMFXNeuanmeldezaehler(b.GetDeviceUID(), 7)}; }},
        {"DeviceBootAll", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceBootAll(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.BootloaderCANResetAllDevices()}; }},
        {"DeviceBoot", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceBoot(kDevice, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.BootloaderCANResetDevice(kDevice)}; }},
        {"DeviceBootNoUpdate", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceBootNoUpdate(kDevice, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.BootloaderCANNoUpdateForDevice(kDevice)}; }},
        {"DeviceBootRequestAll", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.DeviceBootRequestAll(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.BootloaderCANRequestAll()}; }},
        {"ReplyToDevicePing", Codes::BusAnswer, [](CommandSender& c, qint64 s) { return c.ReplyToDevicePing(s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.ReplyToPing()}; }},
        {"ReplyToAbfrageStatusDatenKonfiguration", Codes::BusAnswer,
         [](CommandSender& c, qint64 s) { return c.ReplyToAbfrageStatusDatenKonfiguration(2, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.ReplyToAbfrageStatusDatenKonfiguration(0, 2)}; }},
        {"GetCVmfxSingle", Codes::Own, [](CommandSender& c, qint64 s) { return c.GetCVmfxSingle(kUid, 5, 1, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxCVandIndex(kUid, 5, 1, 1)}; }},
        {"GetCVmfxMultiple", Codes::Own, [](CommandSender& c, qint64 s) { return c.GetCVmfxMultiple(kUid, 5, 1, 4, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxCVandIndex(kUid, 5, 1, 4)}; }},
        {"GetCVmfxMultipleAsAnswer", Codes::Own,
         [](CommandSender& c, qint64 s) { return c.GetCVmfxMultipleAsAnswer(kUid, 0x92, 3, 2, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxCVandIndex(kUid, 0x92, 3, 2)}; }},
        {"SetCVmfxSingle", Codes::Own, [](CommandSender& c, qint64 s) { return c.SetCVmfxSingle(kUid, 5, 1, 9, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.SetCVmfxSingle(kUid, 5, 1, 9)}; }},
        {"GetCVmfxLokBlockbeschreibung", Codes::Own, [](CommandSender& c, qint64 s) { return c.GetCVmfxLokBlockbeschreibung(kUid, 1, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxBlockbeschreibung(kUid, 1)}; }},
        {"GetCVmfxLokSpeedtable", Codes::Own, [](CommandSender& c, qint64 s) { return c.GetCVmfxLokSpeedtable(kUid, 1, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxLokSpeedtable(kUid, 1)}; }},
        {"GetCVmfxLokName", Codes::NotUdp, [](CommandSender& c, qint64 s) { return c.GetCVmfxLokName(kUid, s); },
         [](CANMaster13& b, qint64) { return QList<QByteArray>{b.GetCVmfxLokName(kUid)}; }},
        {"GetConfigFileFromDevice", Codes::Own, [](CommandSender& c, qint64 s) { return c.GetConfigFileFromDevice(2, s); },
         [](CANMaster13& b, qint64) {
             // The builder takes bytes, so the name of file 2 is converted to Latin-1, one byte
             // per character.
             return QList<QByteArray>{b.GetConfigDataList(CANMaster13::GetConfigFileName(2).toLatin1())};
         }},
        {"GetConfigLokinfoFromDevice", Codes::Own,
         [](CommandSender& c, qint64 s) { return c.GetConfigLokinfoFromDevice(QStringLiteral("BR 218 with a long name"), s); },
         [](CANMaster13& b, qint64) {
             // Only the first 16 bytes of the name are sent, in two blocks of 8: "BR 218 w" and
             // "ith a lo". The remaining "ng name" is dropped.
             const QByteArray block = QByteArrayLiteral("BR 218 with a long name").left(16);
             // The file name goes first and the two blocks follow; the lists are compared in
             // order, so swapped blocks would fail.
             return QList<QByteArray>{b.GetConfigDataList(CANMaster13::GetConfigFileName(0).toLatin1()),
                                      b.GetConfigDataList(block.left(8)), b.GetConfigDataList(block.mid(8, 8))};
         }},
        {"EntryUpload", Codes::Upload,
         [](CommandSender& c, qint64 s) { return c.EntryUpload(QStringLiteral("lokomotive"), QByteArray(" .name=x\n"), s); },
         [](CANMaster13& b, qint64) { return b.CtDataSender_StreamFrames(QByteArrayLiteral("[lokomotive]\n .name=x\n")); }},
    };
    return rows;
}

// The codes a medium takes for a set of commands, and codes near them that it refuses.
struct CodeCase {
    // For each of these the send must return true and give the builder's frames.
    QList<qint64> taken;
    // For each of these the send must return false and leave no step in the trace. Many are close
    // neighbours of taken codes, to catch a range that is one too wide.
    QList<qint64> refused;
};

// Holds the expected code rules by hand, apart from the sender's own check, so a change to the
// sender's ranges has to be repeated here.
CodeCase codesOf(ChannelKind medium, Codes codes)
{
    // Serial is settled before the switch because its answer depends on one thing only: uploads
    // are refused for the codes tried, while the other groups take even codes as far apart as 0
    // and 201.
    if (medium == ChannelKind::Serial)
        return codes == Codes::Upload ? CodeCase{{}, {0, 51, 61}} : CodeCase{{0, 51, 61, 201}, {}};
    // From here on the medium is UDP or TCP, so "not udp" below means TCP.
    const bool udp = medium == ChannelKind::Udp;
    switch (codes) {
    // Commands of the medium's own syntax and uploads share one rule: over UDP 61, 64 and 67 pass
    // while 62, 66 and 69 do not, and over TCP 51 passes while 52 and 56 do not.
    case Codes::Own:
    case Codes::Upload: return udp ? CodeCase{{61, 64, 67}, {51, 62, 66, 69}} : CodeCase{{51}, {52, 56, 61}};
    // Wider than the own codes by 66 on UDP and 56 on TCP: with code 66 a ping reply goes out,
    // while a loco command is refused.
    case Codes::BusAnswer: return udp ? CodeCase{{61, 64, 66, 67}, {51, 62}} : CodeCase{{51, 56}, {52, 61}};
    // Both edges are tried on UDP: 61 and 69 pass, 60 and 70 do not. On TCP 53 passes and 54 does
    // not.
    case Codes::Accessory: return udp ? CodeCase{{61, 65, 69}, {51, 60, 70}} : CodeCase{{51, 52, 53}, {54, 61}};
    // Takes 66 and 56 as the bus answers do, but refuses 67, which they take.
    case Codes::Route: return udp ? CodeCase{{61, 66}, {51, 67}} : CodeCase{{51, 56}, {57, 61}};
    // The empty list for UDP means that only refusals are checked there, even for 61, which the
    // other groups take.
    case Codes::NotUdp: return udp ? CodeCase{{}, {51, 61}} : CodeCase{{51}, {52, 61}};
    }
    // A group with no case above would get two empty lists, and the first test would then send
    // nothing for it.
    return {};
}

// Used for failure messages only.
const char* mediumName(ChannelKind k)
{
    return k == ChannelKind::Udp ? "UDP" : k == ChannelKind::Tcp ? "TCP" : "serial";
}
}

// The settings are global to the process. Resetting before a test shields it from earlier ones,
// and resetting afterwards keeps the delay written by the pause test from reaching later ones,
// even when an expectation failed.
class CommandSenderTest : public ::testing::Test {
protected:
    void SetUp() override { resetConnectionSettings(); }
    void TearDown() override { resetConnectionSettings(); }
};

// Every command writes exactly the builder's frames for the codes its medium takes, and nothing
// for the codes it refuses; it says whether its frames went out, also when the line is down.
TEST_F(CommandSenderTest, EveryCommandSendsTheBuildersFramesForItsMediumsCodesOnly)
{
    for (ChannelKind medium : {ChannelKind::Udp, ChannelKind::Tcp, ChannelKind::Serial}) {
        for (const Command& c : commands()) {
            const CodeCase codes = codesOf(medium, c.codes);
            for (qint64 code : codes.taken) {
                // A fresh medium for each code, so its frames come from this one send.
                FakeMedium m(medium);
                // The expected frames come from a builder the sender never touches, so state left
                // behind by the send cannot leak into them.
                CANMaster13 alone;
                alone.Init();
                EXPECT_TRUE(c.send(m, code)) << mediumName(medium) << " " << c.name << " " << code;
                EXPECT_EQ(m.frames, c.build(alone, code)) << mediumName(medium) << " " << c.name << " " << code;
                // Without this, a sender and a builder that both made nothing would count as a
                // match.
                EXPECT_FALSE(m.frames.isEmpty()) << mediumName(medium) << " " << c.name;

                // The code is still one the medium takes, so a false result here can only come
                // from the lost frames.
                FakeMedium down(medium);
                down.writes = false;
                EXPECT_FALSE(c.send(down, code)) << mediumName(medium) << " " << c.name << " with the line down";
            }
            for (qint64 code : codes.refused) {
                FakeMedium m(medium);
                EXPECT_FALSE(c.send(m, code)) << mediumName(medium) << " " << c.name << " " << code;
                // Looks at the trace and not at the frames, so that a pause or an attempted write
                // after a refused code fails too.
                EXPECT_TRUE(m.trace.isEmpty()) << mediumName(medium) << " " << c.name << " sent for " << code;
            }
        }
    }
}

// Which steps pause differs per medium: UDP after all but configuration reads and writes, TCP
// only after feedback, the serial adapter after every frame; a turn on the adapter is paced by
// its own steps.
TEST_F(CommandSenderTest, EachMediumPausesAndStepsItsOwnWay)
{
    // One send with its expected trace. The delay goes into gDelayTicksCommand beforehand, and
    // writes defaults to true so that only the rows with a lost frame need to name it.
    struct Case {
        ChannelKind medium;
        qint64 delay;
        Send send;
        QStringList trace;
        bool writes = true;
    };
    // Loco, mfx, feedback and name each stand for one kind of step, since the pause after a frame
    // depends on that kind and on the medium.
    const Send loco = [](CommandSender& c, qint64 s) { return c.LokBefehl(kUid, 50, s); };
    const Send mfx = [](CommandSender& c, qint64 s) { return c.GetCVmfxMultiple(kUid, 5, 1, 4, s); };
    const Send feedback = [](CommandSender& c, qint64 s) { return c.S88KontaktSetzen(1, 7, 0, 1, s); };
    const Send magnetMs = [](CommandSender& c, qint64 s) { return c.MagnetBefehlMitAus(5, 1, s, 250); };
    // A negative time asks for the general switching time, logged as "magnet", where the 250 above
    // gives "ms250".
    const Send magnet = [](CommandSender& c, qint64 s) { return c.MagnetBefehlMitAus(5, 1, s, -1); };
    const Send turn = [](CommandSender& c, qint64 s) { return c.LokUmschalten(kUid, 50, 1, s); };
    // With speed 0 the serial turn is expected to be two frames, as there is no speed to restore;
    // UDP still sends all three.
    const Send turnStanding = [](CommandSender& c, qint64 s) { return c.LokUmschalten(kUid, 0, 1, s); };
    const Send name = [](CommandSender& c, qint64 s) { return c.GetCVmfxLokName(kUid, s); };
    // The turn on the adapter shows the delay's effect: with 1 each frame is followed by the
    // normal pause, with 0 a wait of 17 ms comes before the second and the third frame instead,
    // and the normal pause stays after the first and the last. An accessory's "on" has only its
    // switching time after it, not a second pause.
    const QList<Case> cases = {
        {ChannelKind::Udp, 1, loco, {"cmd", "pause"}},
        {ChannelKind::Tcp, 1, loco, {"cmd"}},
        {ChannelKind::Serial, 1, loco, {"cmd", "pause"}},
        {ChannelKind::Udp, 1, mfx, {"mfx"}},
        {ChannelKind::Tcp, 1, mfx, {"mfx"}},
        {ChannelKind::Serial, 1, mfx, {"mfx", "pause"}},
        {ChannelKind::Udp, 1, feedback, {"feedback", "pause"}},
        {ChannelKind::Tcp, 1, feedback, {"feedback", "pause"}},
        {ChannelKind::Serial, 1, feedback, {"feedback", "pause"}},
        {ChannelKind::Tcp, 1, name, {"name"}},
        {ChannelKind::Serial, 1, name, {"name", "pause"}},
        {ChannelKind::Udp, 1, magnetMs, {"cmd", "ms250", "cmd", "pause"}},
        {ChannelKind::Tcp, 1, magnet, {"cmd", "magnet", "cmd"}},
        {ChannelKind::Serial, 1, magnet, {"cmd", "magnet", "cmd", "pause"}},
        {ChannelKind::Udp, 1, turn, {"cmd", "pause", "cmd", "pause", "cmd", "pause"}},
        {ChannelKind::Tcp, 1, turn, {"cmd", "cmd", "cmd"}},
        {ChannelKind::Serial, 1, turn, {"cmd", "pause", "cmd", "pause", "cmd", "pause"}},
        {ChannelKind::Serial, 0, turn, {"cmd", "pause", "ms17", "cmd", "ms17", "cmd", "pause"}},
        {ChannelKind::Serial, 1, turnStanding, {"cmd", "pause", "cmd", "pause"}},
        {ChannelKind::Udp, 1, turnStanding, {"cmd", "pause", "cmd", "pause", "cmd", "pause"}},
        // A frame that did not go out is not paced; an accessory's "off" is still tried, so that
        // no coil stays on because its "on" was reported lost.
        {ChannelKind::Udp, 1, loco, {"cmd"}, false},
        {ChannelKind::Serial, 1, mfx, {"mfx"}, false},
        {ChannelKind::Serial, 1, magnet, {"cmd", "magnet", "cmd"}, false},
    };
    for (const Case& c : cases) {
        // Must come before the send, because Turn() reads the setting while the command runs.
        settings().gDelayTicksCommand = c.delay;
        FakeMedium m(c.medium);
        m.writes = c.writes;
        // The result is left unread: it is false in the rows with the line down, and the first
        // test already checks it. The medium's own code makes sure the command is not refused.
        c.send(m, channels::OwnSyntax(c.medium));
        EXPECT_EQ(m.trace, c.trace) << mediumName(c.medium) << " delay " << c.delay << ": "
                                    << m.trace.join(' ').toStdString();
    }
    // While the program quits every pause is cut short, and the frames of a turn or an
    // accessory's switching still go out, with the same steps: a loco is not left standing
    // turned, nor a coil on.
    for (const Case& c : cases) {
        // The second pass keeps to lines that are up, so a difference from the first can only come
        // from the pauses.
        if (!c.writes)
            continue;
        settings().gDelayTicksCommand = c.delay;
        FakeMedium m(c.medium);
        // Each wait now returns false. A sender that gave up at the first one would end a turn
        // after "cmd", "pause" and fail the comparison.
        m.pausesCutShort = true;
        c.send(m, channels::OwnSyntax(c.medium));
        EXPECT_EQ(m.trace, c.trace) << mediumName(c.medium) << " delay " << c.delay << ": "
                                    << m.trace.join(' ').toStdString();
    }
}
