#include "TestSupport.h"
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "StationSim.h"
#include "UdpLoopback.h"
#include "channels/BroadcastCU.h"
#include "channels/ConnectionStatus.h"
#include "channels/FrameReassembly.h"
#include "channels/FrameText.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "platform/TickClock.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The two UDP objects of the application, set up as the set-up window's connect does, against a
// station simulator on loopback.
class UdpChannelTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        testsupport::clearTrafficLog();
        ASSERT_TRUE(sim.start());
        AppSettings& a = settings();
        a.gEthernetProtocol = 1;
        a.gEthernetAddr = QStringLiteral("127.0.0.1");
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        testsupport::clearTrafficLog();
    }
    void TearDown() override
    {
        out->close();
        in->close();
    }
    RecordingCAN* recordIncoming()
    {
        auto* rec = new RecordingCAN();
        rec->Init();
        in->myCAN.reset(rec);
        return rec;
    }

    StationSim sim;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
};

TEST_F(UdpChannelTest, CommandWritesItsFrameAndPauses)
{
    const QByteArray expected = out->myCAN->LokBefehl(0x4006, 50);
    ASSERT_EQ(expected.size(), 13);
    const qint64 before = TickClock::ticks();
    out->LokBefehl(0x4006, 50, 61);
    EXPECT_GE(TickClock::ticks() - before, settings().gDelayTicksCommand);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    EXPECT_EQ(sim.received[0], expected);
    EXPECT_EQ(testsupport::trafficLogTexts().first(), QStringLiteral("out: ") + FrameText::gmConvertToCANviewString(expected));
}

TEST_F(UdpChannelTest, DirectionChangeIsStopTurnSpeed)
{
    const QList<QByteArray> expected = {out->myCAN->LokBefehl(0x4006, 0), out->myCAN->LokUmschalten(0x4006, 1),
                                        out->myCAN->LokBefehl(0x4006, 50)};
    out->LokUmschalten(0x4006, 50, 1, 61);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 3; }, 3000));
    EXPECT_EQ(sim.received, expected);
}

TEST_F(UdpChannelTest, RefusedCallsSendNothing)
{
    out->LokBefehl(0x4006, 50, 51);                 // a TCP code
    out->FunktionsBefehl(0x4006, 32, true, 61);     // function beyond 31
    out->GetCVmfxSingle(0x3FFF, 1, 0, 61);          // not an mfx address
    out->GetCVmfxSingle(0x4000, 1025, 0, 61);       // CV out of range
    out->MemoryFahrstrasseAktivieren(3, 67);
    out->GetConfigFileFromDevice(19, 61);           // no such file name: the builder refuses
    out->GetConfigFileFromDevice(-1, 61);
    in->SendBytesCS2(hex("0000030005"));            // receiving role only
    out->GetCVmfxSingle(0x4000, 1, 0, 61);          // this one goes
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    EXPECT_EQ(sim.received[0], out->myCAN->GetCVmfxCVandIndex(0x4000, 1, 0, 1));
    EXPECT_EQ(testsupport::trafficLogTexts().size(), 1);
}

TEST_F(UdpChannelTest, AnUnboundObjectWritesNothing)
{
    // A fresh object pointed at the station but never connected: a write would otherwise bind it
    // to a port of the system's choosing.
    BroadcastCU unbound;
    unbound.pAddress = QStringLiteral("127.0.0.1");
    unbound.pPort = sim.udpPort();
    unbound.SetExclusivelyAsPortOut();
    unbound.SendBytesCS2(hex("0000030005"));
    unbound.SendBytesZ21(hex("0400100000"));
    EXPECT_FALSE(unbound.LokBefehl(0x4006, 50, 61));
    EXPECT_EQ(unbound.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(out->DeviceStatus(61));  // a bound object's frame, to know the unbound ones had their chance
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() >= 1; }, 3000));
    EXPECT_EQ(sim.received, QList<QByteArray>{out->myCAN->DeviceStatus()});
}

TEST_F(UdpChannelTest, ShortFramesArePaddedAndRawBytesAreNot)
{
    sim.echoCommands = false;
    QSignalSpy spy(&sim, &StationSim::frameReceived);
    out->SendBytesCS2(hex("0000030005"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return spy.size() == 1; }, 3000));
    EXPECT_EQ(sim.received[0], hex("00000300050000000000000000"));
    out->SendBytesZ21(hex("0400100000"));
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({"out: 00000300 5 00000000 00 00 00 00", "out: 0400 1000  00"}));
}

// A datagram the system refuses is logged as not sent, with the system's reason, and the sender
// hears of it; nothing says "out".
TEST_F(UdpChannelTest, ADatagramTheSystemRefusesIsNotLoggedAsSent)
{
    out->pAddress = QStringLiteral("::1");   // this socket speaks IPv4 only
    EXPECT_FALSE(out->SendBytesCS2(hex("0000030005")));
    EXPECT_FALSE(out->LokBefehl(0x4006, 50, 61));
    out->pAddress = QStringLiteral("127.0.0.1");
    EXPECT_FALSE(out->SendBytesZ21(QByteArray(70000, '\x04')));   // beyond any datagram
    EXPECT_TRUE(out->SendBytesZ21(hex("0400100000")));
    const QStringList log = testsupport::trafficLogTexts();
    const QStringList failed = log.filter(QStringLiteral("sending failed - "));
    ASSERT_EQ(failed.size(), 3);
    for (const QString& line : failed)
        EXPECT_GT(line.indexOf(QStringLiteral(": ")), 17) << line.left(80).toStdString();   // the system's reason
    EXPECT_EQ(log.filter(QStringLiteral("out: ")), QStringList{QStringLiteral("out: 0400 1000  00")});
}

// Every whole frame of a datagram reaches the parser; a piece of one is only logged.
TEST_F(UdpChannelTest, WholeFramesReachTheParserAndPiecesAreOnlyLogged)
{
    RecordingCAN* rec = recordIncoming();
    const QByteArray frame = hex("0031bb78084354 3bee022bffff");
    const QByteArray other = hex("0030c73b000000000000000000");
    sim.sendUdpDatagram(frame);
    sim.sendUdpDatagram(frame.left(8));
    sim.sendUdpDatagram(frame + other);
    sim.sendUdpDatagram(QByteArray());
    sim.sendUdpDatagram(hex("0000000000"));   // five bytes ending in 0x00: dropped unlogged
    sim.sendUdpDatagram(frame.left(3));
    sim.sendUdpDatagram(other + frame.left(3));
    sim.sendUdpDatagram(frame + other + frame.left(12));
    ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::trafficLogTexts().size() == 7; }, 3000));
    const QString view = FrameText::gmConvertToCANviewString(frame);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({QStringLiteral("in: ") + view,
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame.left(8))
                                           + QStringLiteral("     (short: 8)"),
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame + other)
                                           + QStringLiteral("     (too long: 26)"),
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(QByteArray())
                                           + QStringLiteral("     (too short: 0)"),
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame.left(3))
                                           + QStringLiteral("     (too short: 3)"),
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(other + frame.left(3))
                                           + QStringLiteral("     (too long: 16)"),
                                       QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame + other + frame.left(12))
                                           + QStringLiteral("     (too long: 38)")}));
    EXPECT_EQ(rec->parsed, QList<QByteArray>({frame, frame, other, other, frame, other}));
}

TEST_F(UdpChannelTest, FramesReachAHandlerThatWaitsInOrder)
{
    auto* rec = new WaitingCAN();
    rec->Init();
    in->myCAN.reset(rec);
    const QList<QByteArray> f = threeFrames();
    rec->whileWaiting = [&] {
        if (!testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000))
            return;
        sim.sendUdpDatagram(f[2]);
        testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000);
    };
    sim.sendUdpDatagram(f[0]);
    sim.sendUdpDatagram(f[1]);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3 && !rec->waiting; }, 5000));
    EXPECT_EQ(rec->parsed, f);
    EXPECT_EQ(rec->parsedWhileWaiting, 2);
}

// The dispatch drains the socket outside the ready-read slot; when that empties the socket just
// before the socket's own announcement is handled, the slot finds nothing to read. Datagrams
// after that must still be announced and arrive.
TEST_F(UdpChannelTest, DatagramsKeepArrivingAfterADrainEmptiedTheSocketFirst)
{
    RecordingCAN* rec = recordIncoming();
    const QList<QByteArray> f = threeFrames();
    sim.sendUdpDatagram(f[0]);
    QMetaObject::invokeMethod(in, [this] { in->Event_DataAvailable(); }, Qt::QueuedConnection);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000));
    sim.sendUdpDatagram(f[1]);
    sim.sendUdpDatagram(f[2]);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000)) << rec->parsed.size();
    EXPECT_EQ(rec->parsed, f);
}

TEST_F(UdpChannelTest, SenderFilter)
{
    RecordingCAN* rec = recordIncoming();
    settings().gBroadCastAcceptInFromAll = false;
    in->pAddress = QStringLiteral("192.0.2.1");   // only compared as text, never contacted
    sim.sendUdpDatagram(hex("00000300050000000001000000"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !in->hasPendingDatagrams(); }));
    in->pAddress = QStringLiteral("127.0.0.1");
    sim.sendUdpDatagram(hex("00000300050000000000000000"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000));
    EXPECT_EQ(rec->parsed[0], hex("00000300050000000000000000"));
    EXPECT_EQ(testsupport::trafficLogTexts().size(), 1);
}

TEST_F(UdpChannelTest, BadPortOrAddressIsAFailedConnection)
{
    struct Case {
        const char* address;
        qint64 port;
    };
    const Case cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", 65536}, {"127.0.0.1", -5}, {"", 15731}, {"cs2", 15731}};
    for (const Case& c : cases) {
        out->close();
        out->pAddress = QString::fromLatin1(c.address);
        out->SetPort(c.port);
        out->DoConnection();
        EXPECT_FALSE(out->CheckPort()) << c.address << " " << c.port;
        EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("Ethernet not connected"));
    }
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
}

TEST_F(UdpChannelTest, ErrorAfterTerminateIsReportedAsDisconnection)
{
    out->TerminateConnection(51);
    out->Event_Error();
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("disconnected"));
    EXPECT_TRUE(out->CheckPort());
    out->DoConnection();
    out->Event_Error();
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("an error occured"));
}

TEST_F(UdpChannelTest, ProgramAnswersPingAndDescriptionQuery)
{
    settings().gDevice = 13;
    QByteArray ping = hex("0030c73b000000000000000000");
    // Bytes trailing the ping in its datagram do not cost it its answer.
    sim.sendUdpDatagram(ping + hex("0a0b0c"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    const QByteArray answer = sim.received[0];
    EXPECT_EQ(quint8(answer[1]), 0x31);
    EXPECT_EQ(answer.mid(5, 3), QByteArray("tvr"));
    EXPECT_EQ(answer.mid(11, 2), hex("eeee"));

    const qint64 own = out->myCAN->pCS2LocalID;
    QByteArray query = hex("003a030005");
    query += char(own >> 24);
    query += char(own >> 16);
    query += char(own >> 8);
    query += char(own);
    query += QByteArray(4, 0);
    sim.received.clear();
    sim.sendUdpDatagram(query);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 5; }, 5000));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(quint8(sim.received[i][1]), 0x3B);
        EXPECT_EQ(quint8(sim.received[i][2]), 0x03);
        EXPECT_EQ(quint8(sim.received[i][3]), i + 1);
        EXPECT_EQ(quint8(sim.received[i][4]), i < 4 ? 8 : 5);
    }

    settings().gSyntaxCS2ReplyToPing = false;
    sim.received.clear();
    testsupport::clearTrafficLog();
    sim.sendUdpDatagram(ping);
    sim.sendUdpDatagram(query);
    ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::trafficLogTexts().size() == 2; }, 3000));
    // Anything answered would reach the station before this marker.
    const QByteArray marker = hex("00000300050000000001000000");
    out->SendBytesCS2(marker);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    EXPECT_EQ(sim.received[0], marker);
}

// A tool on the bus asks faster than the command pause: every ping, every status request and every
// new device is answered, each answer whole and in the order of the questions, and no frame's
// handling nests inside another's however many come.
TEST_F(UdpChannelTest, AFloodOfQuestionsIsAnsweredInOrderWithoutNesting)
{
    settings().gDevice = 13;
    sim.echoCommands = false;
    channels::FrameNesting::resetDeepest();
    const auto uidBytes = [](qint64 uid) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char(uid >> (24 - 8 * i));
        return b;
    };
    // Sent as many at a time as make a hundred answers, each lot once the last is answered: the
    // station's loopback socket drops what it cannot hold, and the program is not to blame.
    const auto flood = [&](const std::function<QByteArray(int)>& question, int total, int answersEach) {
        sim.received.clear();
        const int lot = 100 / answersEach;
        for (int sent = 0; sent < total; sent += lot) {
            for (int i = sent; i < sent + lot; ++i)
                sim.sendUdpDatagram(question(i));
            if (!testsupport::waitUntil([&] { return sim.received.size() >= (sent + lot) * answersEach; }, 5000))
                return false;
        }
        return sim.received.size() == total * answersEach;
    };
    const auto badAnswers = [&](const std::function<bool(int, const QByteArray&)>& ok) {
        int bad = 0;
        for (int k = 0; k < sim.received.size(); ++k)
            bad += ok(k, sim.received[k]) ? 0 : 1;
        return bad;
    };

    const QByteArray ping = hex("0030c73b000000000000000000");
    ASSERT_TRUE(flood([&](int) { return ping; }, 8000, 1)) << sim.received.size();
    EXPECT_EQ(badAnswers([](int, const QByteArray& a) { return quint8(a[1]) == 0x31; }), 0);

    // A minute of status requests at 50 a second; each is answered by its five descriptions.
    const QByteArray status = hex("003a030005") + uidBytes(out->myCAN->pCS2LocalID) + QByteArray(4, 0);
    ASSERT_TRUE(flood([&](int) { return status; }, 3000, 5)) << sim.received.size();
    EXPECT_EQ(badAnswers([](int k, const QByteArray& a) { return quint8(a[1]) == 0x3B && quint8(a[3]) == k % 5 + 1; }), 0);

    // Each new device's ping answer is followed by the request for its device id, in turn.
    const auto device = [&](int i) { return sim.frame(0x18, true, uidBytes(0x53000000 + i) + hex("01000040")); };
    ASSERT_TRUE(flood(std::function<QByteArray(int)>(device), 2000, 1)) << sim.received.size();
    EXPECT_EQ(badAnswers([&](int k, const QByteArray& a) { return a.mid(5, 4) == uidBytes(0x53000000 + k); }), 0);

    EXPECT_LE(channels::FrameNesting::deepest(), 1);
}

TEST_F(UdpChannelTest, UploadAndLocoInfoRequestFrames)
{
    sim.echoCommands = false;
    const QList<QByteArray> expected =
        out->myCAN->CtDataSender_StreamFrames(QByteArray("[lokomotive]\nlokomotive\n .name=BR 01\n"));
    ASSERT_GE(expected.size(), 2);
    out->EntryUpload(QStringLiteral("lokomotive"), QByteArray("lokomotive\n .name=BR 01\n"), 61);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == expected.size(); }));
    EXPECT_EQ(sim.received, expected);

    sim.received.clear();
    out->EntryUpload(QStringLiteral("lokomotive"), QByteArray(), 61);
    out->GetConfigLokinfoFromDevice(QStringLiteral("BR 01 Dampflok"), 61);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 3; }));
    const QByteArray names[] = {QByteArray("lokinfo\0", 8), QByteArray("BR 01 Da"), QByteArray("mpflok\0\0", 8)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(quint8(sim.received[i][1]), 0x40);
        EXPECT_EQ(sim.received[i].mid(5, 8), names[i]);
    }
}

// The user disconnects while a stream arrives: what had come is still read, and the stream that
// will not get its end is told as cut off, as over TCP and the serial line. An error of the
// socket that leaves it bound ends no stream.
TEST_F(UdpChannelTest, AStreamUnderWayWhenTheUserDisconnectsIsToldAsCutOff)
{
    settings().gDevice = 13;
    const QByteArray payload = StationSim::configPayload(QStringLiteral("lokliste"), QByteArray(200, 'x'));
    QList<QByteArray> frames;
    StationSim::streamFrames(payload, sim.hash, &frames);
    in->myCAN->InitListBuffer("lokliste");
    for (int i = 0; i < 4; ++i)
        sim.sendUdpDatagram(frames[i]);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !testsupport::trafficLogTexts().filter(FrameText::gmConvertToCANviewString(frames[3])).isEmpty();
    }, 3000));
    const QString cut = QStringLiteral("Datastream lokliste: the connection ended after 24 of %1 bytes").arg(payload.size());
    in->Event_Error();
    EXPECT_TRUE(testsupport::trafficLogTexts().filter(cut).isEmpty());
    connection().disconnect();
    const QStringList log = testsupport::trafficLogTexts();
    EXPECT_EQ(log.filter(cut).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
}
}
