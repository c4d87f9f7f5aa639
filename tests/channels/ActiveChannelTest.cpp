#include "TestSupport.h"
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <tuple>

#include "ChannelTestSupport.h"
#include "RecordingChannel.h"
#include "UdpLoopback.h"
#include "channels/ActiveChannel.h"
#include "channels/BroadcastCU.h"
#include "channels/CommandSender.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

using channels::ChannelKind;
using channels::Family;

namespace {
// Channel objects described by letters: u (UDP, the sending object), i (UDP, the listening
// object), t (TCP), s (serial).
class TableProbe : public channels::ChannelProbe {
public:
    TableProbe(const char* present, const char* builder, const char* open)
        : present_(present), builder_(builder), open_(open)
    {
    }
    bool exists(ChannelKind k) override { return has(present_, k); }
    bool hasFrameBuilder(ChannelKind k) override { return has(present_, k) && has(builder_, k); }
    bool checkPort(ChannelKind k) override
    {
        ++checks;
        if (!has(present_, k))
            ++checksOnMissing;
        return has(open_, k);
    }
    bool listenerHasFrameBuilder() override { return present_.contains('i') && builder_.contains('i'); }
    int checks = 0;
    int checksOnMissing = 0;

private:
    static bool has(const QByteArray& letters, ChannelKind k)
    {
        const char c = k == ChannelKind::Udp ? 'u' : k == ChannelKind::Tcp ? 't' : k == ChannelKind::Serial ? 's' : '-';
        return letters.contains(c);
    }
    QByteArray present_, builder_, open_;
};

struct Rule {
    Family family;
    qint64 device, protocol, comPort;
    bool useEthernet;
    qint64 syntax;
    const char* present;
    const char* builder;
    const char* open;
    ChannelKind expected;
};

constexpr ChannelKind N = ChannelKind::None, U = ChannelKind::Udp, T = ChannelKind::Tcp, S = ChannelKind::Serial;

// device, protocol, COM port, gUseEthernet, gSyntax, objects present, frame builders, ports open.
const Rule kRules[] = {
    // The program's own status query and bus answers: device 13 only, the port must be open.
    {Family::Connection, 13, 1, -1, true, 61, "uts", "uts", "u", U},
    {Family::Connection, 13, 0, -1, true, 51, "uts", "uts", "t", T},
    {Family::Connection, 13, 1, -1, true, 61, "uts", "uts", "ts", N},  // closed UDP: no fallback
    {Family::Connection, 14, 1, 0, true, 61, "uts", "uts", "uts", N},
    {Family::Connection, 9, 1, -1, true, 201, "uts", "uts", "uts", N},
    {Family::Connection, 9, 1, 0, true, 201, "uts", "uts", "s", S},
    // Loco window: device 13 with a protocol, or 9 with a COM port; any other device sends nothing.
    {Family::LocoWindow, 13, -1, 0, true, 61, "uts", "uts", "uts", N},
    {Family::LocoWindow, 13, 0, -1, true, 51, "u", "u", "u", N},
    {Family::LocoWindow, 13, 0, -1, true, 51, "t", "t", "", N},
    {Family::LocoWindow, 9, 0, 3, false, 201, "s", "", "s", S},
    {Family::LocoWindow, 14, 1, -1, true, 61, "uts", "uts", "uts", N},
    // Direction over TCP asks for the frame builder only; over UDP the port still counts.
    {Family::LocoDirection, 13, 0, -1, true, 51, "t", "t", "", T},
    {Family::LocoDirection, 13, 0, -1, true, 51, "t", "", "t", N},
    {Family::LocoDirection, 13, 1, -1, true, 61, "u", "u", "", N},
    // Fuel requests: frame builders on the network, everything on the serial adapter.
    {Family::FuelRequest, 13, 1, -1, true, 61, "u", "u", "", U},
    {Family::FuelRequest, 13, 0, -1, true, 51, "t", "", "t", N},
    {Family::FuelRequest, 9, 1, 0, true, 201, "s", "", "s", N},
    {Family::FuelRequest, 9, 1, 0, true, 201, "s", "s", "s", S},
    {Family::FuelRequest, 9, 1, -1, true, 201, "s", "s", "s", N},
    // Keyboards and device-id requests.
    {Family::Keyboard, 13, 1, -1, true, 61, "ut", "ut", "t", N},
    {Family::Keyboard, 13, 0, -1, true, 51, "ut", "ut", "t", T},
    {Family::Keyboard, 9, 0, 1, true, 201, "uts", "uts", "", N},
    // Devices window: device 13 or 14.
    {Family::DevicesWindow, 14, 1, -1, true, 61, "u", "u", "u", U},
    {Family::DevicesWindow, 14, 0, -1, true, 51, "t", "t", "t", T},
    {Family::DevicesWindow, 9, 1, 0, true, 201, "us", "us", "us", S},
    {Family::DevicesWindow, 15, 1, 0, true, 61, "uts", "uts", "uts", N},
    // Direct sender: gUseEthernet decides, whatever the device.
    {Family::DirectSender, 9, 0, 0, true, 201, "uts", "uts", "uts", T},
    {Family::DirectSender, 15, 1, -1, true, 61, "u", "u", "u", U},
    {Family::DirectSender, 13, 1, 0, false, 61, "uts", "uts", "uts", S},
    {Family::DirectSender, 13, 1, -1, false, 61, "uts", "uts", "uts", N},
    // mfx reads and writes: gUseEthernet and the frame builder on the network.
    {Family::Mfx, 14, 1, -1, true, 61, "u", "u", "", U},
    {Family::Mfx, 13, 0, -1, true, 51, "t", "", "t", N},
    {Family::Mfx, 13, 1, -1, false, 61, "u", "u", "u", N},
    {Family::Mfx, 9, 1, 0, false, 201, "s", "s", "s", S},
    {Family::Mfx, 9, 1, 0, false, 201, "s", "", "s", N},
    // Stream requests: device 13 or 14 on the network, 9 with a COM port.
    {Family::StationStream, 14, 0, -1, true, 51, "t", "t", "t", T},
    {Family::StationStream, 9, 0, 0, true, 61, "s", "s", "s", S},
    {Family::StationStream, 13, -1, 0, true, 61, "uts", "uts", "uts", N},
    // Loco information: over the serial adapter only with its own syntax code.
    {Family::Lokinfo, 14, 1, -1, true, 61, "u", "u", "u", U},
    {Family::Lokinfo, 9, 1, 0, true, 61, "s", "s", "s", N},
    {Family::Lokinfo, 9, 1, 0, true, 201, "s", "s", "s", S},
    // Entry uploads: device 13 over the network only.
    {Family::EntryUpload, 13, 1, -1, true, 61, "ut", "ut", "u", U},
    {Family::EntryUpload, 13, 0, -1, true, 51, "ut", "ut", "t", T},
    {Family::EntryUpload, 14, 1, -1, true, 61, "u", "u", "u", N},
    {Family::EntryUpload, 9, 1, 0, true, 201, "s", "s", "s", N},
    // Device type names: the frame builder of the listening UDP object, TCP's, or the serial
    // adapter's with a COM port, whatever the device; no port needs to be open.
    {Family::DeviceTypeName, 13, 1, -1, true, 61, "i", "i", "", U},
    {Family::DeviceTypeName, 13, 1, -1, true, 61, "u", "u", "u", N},
    {Family::DeviceTypeName, 13, 1, 0, true, 61, "us", "us", "", S},
    {Family::DeviceTypeName, 13, 0, -1, true, 51, "t", "t", "", T},
    {Family::DeviceTypeName, 13, 0, -1, false, 51, "uits", "uits", "uits", N},
    {Family::DeviceTypeName, 15, -1, 2, false, 0, "s", "s", "", S},
    {Family::DeviceTypeName, 9, 1, 2, true, 201, "s", "", "s", N},
    // Families that only read the settings never name a channel to send through.
    {Family::HashSetting, 13, 1, -1, true, 61, "uits", "uits", "uits", N},
    {Family::StoredHash, 13, 1, -1, true, 61, "uits", "uits", "uits", N},
    {Family::SetupConnect, 13, 1, -1, true, 61, "uits", "uits", "uits", N},
    {Family::SetupDisconnect, 9, 1, 0, true, 201, "uits", "uits", "uits", N},
};
}

TEST(ActiveChannelRules, EveryFamilyPicksItsChannel)
{
    for (const Rule& r : kRules) {
        channels::ChannelSettings s;
        s.device = r.device;
        s.protocol = r.protocol;
        s.comPort = r.comPort;
        s.useEthernet = r.useEthernet;
        s.syntax = r.syntax;
        TableProbe probe(r.present, r.builder, r.open);
        const ChannelKind got = channels::chooseChannel(r.family, s, probe);
        const int row = int(&r - kRules);
        EXPECT_EQ(int(got), int(r.expected)) << "row " << row;
        // A port check has side effects: at most one, and never on a missing object.
        EXPECT_LE(probe.checks, 1) << "row " << row;
        EXPECT_EQ(probe.checksOnMissing, 0) << "row " << row;
    }
}

// What the windows show and keep by the settings alone, whatever channel objects exist.
TEST(ActiveChannelRules, TheSettingsNameEachFamilysMediumAndCode)
{
    struct Case {
        Family family;
        qint64 device, protocol, comPort;
        bool useEthernet;
        ChannelKind medium;
        qint64 code;
    };
    const Case cases[] = {
        // The loco window keeps the code it opened under; no protocol chosen counts as UDP.
        {Family::LocoWindow, 13, -1, -1, true, U, 61},
        {Family::LocoWindow, 13, 1, -1, true, U, 61},
        {Family::LocoWindow, 13, 0, -1, true, T, 51},
        {Family::LocoWindow, 9, 0, -1, true, S, 201},
        {Family::LocoWindow, 14, 1, -1, true, N, 0},
        {Family::FuelRequest, 9, 1, -1, true, S, 201},
        {Family::FuelRequest, 15, 1, 0, true, N, 0},
        {Family::Connection, 9, 1, -1, true, S, 201},
        {Family::Connection, 13, 1, 0, true, U, 61},
        // Keyboards and station tables go by the protocol whatever the device.
        {Family::Keyboard, 9, 0, 0, true, T, 51},
        {Family::Keyboard, 13, -1, -1, true, U, 61},
        {Family::StationTable, 9, 0, -1, false, T, 51},
        {Family::StationTable, 14, 1, -1, true, U, 61},
        // The direct sender: gUseEthernet decides, whatever the device or the COM port.
        {Family::DirectSender, 13, 0, -1, false, S, 201},
        {Family::DirectSender, 9, 0, 0, true, T, 51},
        {Family::DirectSender, 9, -1, 0, true, U, 61},
        {Family::EntryUpload, 13, 0, -1, true, T, 51},
        {Family::EntryUpload, 14, 1, -1, true, N, 0},
        {Family::Mfx, 14, 0, -1, true, T, 51},
        {Family::Mfx, 13, 0, -1, false, N, 0},
        {Family::Mfx, 9, 0, -1, false, S, 201},
        // The hash calculator: only a chosen protocol, or the adapter with a COM port.
        {Family::Hash, 13, -1, -1, true, N, 0},
        {Family::Hash, 13, 1, -1, true, U, 61},
        {Family::Hash, 9, 1, -1, true, N, 0},
        {Family::Hash, 9, 1, 2, true, S, 201},
        // What it shows and sets: a chosen protocol's builders, whatever the device.
        {Family::HashSetting, 9, 1, 2, true, U, 61},
        {Family::HashSetting, 14, 0, -1, false, T, 51},
        {Family::HashSetting, 13, -1, 0, true, N, 0},
        // The preferences keep the UDP builder's hash, whatever the settings.
        {Family::StoredHash, 9, 0, 1, false, U, 61},
        {Family::DeviceTypeName, 13, 1, -1, true, U, 61},
        {Family::DeviceTypeName, 13, 1, 0, false, S, 201},
        {Family::DeviceTypeName, 13, -1, -1, true, N, 0},
        // Connect: device 9 the adapter even without a COM port, any other device the network;
        // Disconnect knows device 13 and 9 only.
        {Family::SetupConnect, 9, 1, -1, true, S, 201},
        {Family::SetupConnect, 14, 0, -1, false, T, 51},
        {Family::SetupConnect, 13, -1, -1, true, N, 0},
        {Family::SetupDisconnect, 13, 1, -1, true, U, 61},
        {Family::SetupDisconnect, 14, 0, -1, true, N, 0},
        {Family::SetupDisconnect, 9, 0, -1, true, S, 201},
    };
    for (const Case& c : cases) {
        channels::ChannelSettings s;
        s.device = c.device;
        s.protocol = c.protocol;
        s.comPort = c.comPort;
        s.useEthernet = c.useEthernet;
        const ChannelKind medium = channels::configuredMedium(c.family, s);
        const int row = int(&c - cases);
        EXPECT_EQ(int(medium), int(c.medium)) << "row " << row;
        EXPECT_EQ(channels::syntaxCodeOf(medium), c.code) << "row " << row;
    }
}

TEST(ActiveChannelRules, StartUpConnectsTheProtocolsObjectOnlyWhenAskedTo)
{
    struct Case {
        qint64 device, protocol, udpPortOut, tcpPort;
        bool wanted;
        const char* present;
        ChannelKind expected;
    };
    const Case cases[] = {
        {13, 1, 15731, 15731, true, "ut", U},
        {13, 1, 15731, 15731, false, "ut", N},
        {13, 1, 0, 15731, true, "ut", N},   // no UDP port stored
        {13, 1, 15731, 15731, true, "t", N},  // no UDP object
        {14, 0, 0, 15731, true, "t", T},    // any device but 9; TCP asks for its own port
        {13, 0, 15731, 0, true, "ut", N},
        {9, 1, 15731, 15731, true, "uts", N},  // the adapter opens with the start itself
        {13, -1, 15731, 15731, true, "uts", N},
    };
    for (const Case& c : cases) {
        channels::ChannelSettings s;
        s.device = c.device;
        s.protocol = c.protocol;
        s.udpPortOut = c.udpPortOut;
        s.tcpPort = c.tcpPort;
        s.connectAtStart = c.wanted;
        TableProbe probe(c.present, c.present, c.present);
        const int row = int(&c - cases);
        EXPECT_EQ(int(channels::chooseChannel(Family::StartupConnect, s, probe)), int(c.expected)) << "row " << row;
        EXPECT_EQ(probe.checks, 0) << "row " << row;
    }
}

// The network channels serve only their own codes, the serial adapter any.
TEST(ActiveChannelRules, OwnSyntaxCodesPerChannel)
{
    const std::tuple<ChannelKind, qint64, bool> cases[] = {
        {U, 61, true}, {U, 64, true}, {U, 67, true}, {U, 51, false}, {U, 66, false},
        {T, 51, true}, {T, 61, false}, {T, 56, false},
        {S, 0, true},  {S, 51, true},
        {N, 61, false}, {N, 51, false},
    };
    for (const auto& [kind, syntax, takes] : cases)
        EXPECT_EQ(channels::takesOwnSyntax(kind, syntax), takes) << int(kind) << " " << syntax;
}

TEST(ActiveChannelRules, QuittingSilencesOnlyTheProgramsOwnAnswers)
{
    channels::ChannelSettings s;
    s.device = 13;
    s.protocol = 1;
    s.quitting = true;
    TableProbe probe("u", "u", "u");
    EXPECT_EQ(channels::chooseChannel(Family::Connection, s, probe), N);
    EXPECT_EQ(channels::chooseChannel(Family::LocoWindow, s, probe), U);
}

class ProgramChannelTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override { resetConnectionSettings(); }
    void TearDown() override
    {
        delete connection().gBroadcastOutDevice;
        connection().gBroadcastOutDevice = nullptr;
        resetConnectionSettings();
    }
};

TEST_F(ProgramChannelTest, CommandGoesOutOnTheChosenChannelWithItsOwnCode)
{
    channels::ActiveChannel& ch = channels::programChannel();
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    EXPECT_FALSE(ch.DeviceStatus(Family::DevicesWindow, channels::kOwnSyntax));  // no channel object

    QUdpSocket station;
    ASSERT_TRUE(station.bind(QHostAddress::LocalHost, testsupport::freeUdpPort(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    connection().gBroadcastOutDevice = new BroadcastCU();
    BroadcastCU* out = connection().gBroadcastOutDevice;
    out->myCAN = std::make_unique<RecordingCAN>();
    out->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(station.localPort());
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    ASSERT_TRUE(out->CheckPort());

    // kOwnSyntax becomes the UDP code; a TCP code is refused by the channel itself, and the
    // caller hears that nothing went out.
    EXPECT_TRUE(ch.LokBefehl(Family::LocoWindow, 0x4006, 50, channels::kOwnSyntax));
    ASSERT_TRUE(testsupport::waitUntil([&] { return station.hasPendingDatagrams(); }));
    const QByteArray frame = station.receiveDatagram().data();
    EXPECT_EQ(frame.size(), 13);
    EXPECT_EQ(quint8(frame[1]), 0x08);  // loco speed
    EXPECT_FALSE(ch.LokBefehl(Family::LocoWindow, 0x4006, 50, 51));
    EXPECT_EQ(ch.RemoteAddress(), QStringLiteral("127.0.0.1"));

    a.gDevice = 14;  // the loco window knows device 13 only
    EXPECT_FALSE(ch.LokBefehl(Family::LocoWindow, 0x4006, 50, 61));
    EXPECT_TRUE(ch.DevicePingAll(Family::DevicesWindow, channels::kOwnSyntax));
    testsupport::waitUntil([&] { return station.hasPendingDatagrams(); }, 500);
    int datagrams = 0;
    while (station.hasPendingDatagrams()) {
        station.receiveDatagram();
        ++datagrams;
    }
    EXPECT_EQ(datagrams, 1);  // only the ping
}

// The path of a command the windows have no method for: built where it is sent and handed to
// Send, it goes where the family's rule says with the chosen channel's own code, and the recorder
// describes it by name, numbers and the very frame that went out.
TEST_F(ProgramChannelTest, ACommandWithoutAMethodGoesOutThroughSend)
{
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    QUdpSocket station;
    ASSERT_TRUE(station.bind(QHostAddress::LocalHost, testsupport::freeUdpPort(),
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    BroadcastCU* out = new BroadcastCU();
    connection().gBroadcastOutDevice = out;
    out->myCAN = std::make_unique<CANMaster13>();
    out->myCAN->Init();
    out->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(station.localPort());
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    ASSERT_TRUE(out->CheckPort());

    constexpr qint64 kUid = 0x4006;
    QList<channels::CommandSender*> senders;
    QList<qint64> codes;
    const channels::Command reset{QStringLiteral("LokDecoderReset"), {kUid}, {}, {},
                                  [&](channels::CommandSender& c, qint64 code) {
                                      senders << &c;
                                      codes << code;
                                      return c.LokDecoderReset(kUid, code);
                                  }};

    testsupport::RecordingChannel rec;
    rec.passThrough = true;
    EXPECT_TRUE(channels::activeChannel().Send(Family::LocoWindow, channels::kOwnSyntax, reset));
    ASSERT_EQ(senders.size(), 2);  // the recorder's stand-in, then the program's UDP channel
    EXPECT_EQ(senders[1], out);
    EXPECT_EQ(codes, (QList<qint64>{61, 61}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return station.hasPendingDatagrams(); }));
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.summary(), QStringList{"LokDecoderReset(16390;61)"});
    EXPECT_EQ(rec.calls[0].kind, U);
    EXPECT_EQ(rec.calls[0].frames, QList<QByteArray>{station.receiveDatagram().data()});

    // A code the channel does not own makes no frame; a family the rule gives no channel
    // reaches no channel object at all.
    EXPECT_FALSE(channels::activeChannel().Send(Family::LocoWindow, 51, reset));
    EXPECT_TRUE(rec.calls.back().frames.isEmpty());
    a.gDevice = 14;
    senders.clear();
    EXPECT_FALSE(channels::activeChannel().Send(Family::LocoWindow, channels::kOwnSyntax, reset));
    EXPECT_TRUE(senders.isEmpty());
    EXPECT_EQ(rec.calls.size(), 2u);
}

// The mfx family takes the TCP channel by its frame builder alone: when the connection is down
// the frame is logged as failed, and the caller is told so instead of waiting for an answer.
TEST_F(ProgramChannelTest, AChannelThatIsNotConnectedSaysTheFrameDidNotGoOut)
{
    channels::ActiveChannel& ch = channels::programChannel();
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 0;
    a.gUseEthernet = true;
    connection().ReserveEthernetTCPSocketsInRAM();
    connection().gEthernetDevice->abort();
    ASSERT_FALSE(connection().gEthernetDevice->CheckPort());
    ASSERT_EQ(ch.Active(Family::Mfx), ChannelKind::Tcp);
    testsupport::clearTrafficLog();
    EXPECT_FALSE(ch.GetCVmfxMultiple(Family::Mfx, 0x4005, 9, 1, 16, 51));
    EXPECT_FALSE(ch.SetCVmfxSingle(Family::Mfx, 0x4005, 9, 1, 7, 51));
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList(2, QStringLiteral("sending failed - not connected")));
}

TEST(RecordingChannelFake, RecordsWhatWasSentAndResolvesTheOwnCode)
{
    testsupport::RecordingChannel rec;
    EXPECT_EQ(&channels::activeChannel(), &rec);
    rec.route = [](Family f) { return f == Family::FuelRequest ? T : N; };
    EXPECT_TRUE(channels::activeChannel().GetCVmfxMultiple(Family::FuelRequest, 0x4006, 0x91, 1, 4, channels::kOwnSyntax));
    EXPECT_FALSE(channels::activeChannel().LokBefehl(Family::LocoWindow, 0x4006, 10, 61));
    EXPECT_EQ(rec.summary(), QStringList{"GetCVmfxMultiple(16390,145,1,4;51)"});
}
