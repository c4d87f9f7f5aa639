/*
 * Drives the application's TCP channel against a station simulator on loopback. The fixture
 * connects the channel in SetUp and empties the log, so a test sees only its own traffic. Incoming
 * tests put a recording parser into the channel, let the simulator send bytes, and compare the
 * recorded frames and the log rows with what was sent; outgoing tests call a command and compare
 * the frames the simulator received. Delivery is asynchronous, so results are polled for with a
 * time limit before they are compared. The last two tests stand outside the fixture because they
 * need their own connection set-up.
 */
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "ChannelTestSupport.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "can/CANText.h"
#include "channels/ConnectionStatus.h"
#include "channels/EthernetCU.h"
#include "channels/ChannelSupport.h"
#include "channels/FrameText.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "platform/SystemInfo.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

class TcpChannelTest : public ::testing::Test {
protected:
    // Declared ahead of the simulator, so it is constructed before it and destroyed after it.
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        ASSERT_TRUE(sim.start());
        StationConnection& a = connection();
        // The protocol setting goes in before the sockets are reserved; the TCP tests use 0, the
        // UDP fixture 1.
        settings().gEthernetProtocol = 0;
        a.ReserveEthernetTCPSocketsInRAM();
        // The connection keeps this object; the fixture only borrows the pointer and never deletes
        // it.
        tcp = a.gEthernetDevice;
        tcp->InitEthernet();
        tcp->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
        // Both ends have to be ready: the channel can count as connected before the simulator has
        // accepted the client, and bytes sent at that moment would have nobody to go to.
        ASSERT_TRUE(testsupport::waitUntil([&] { return tcp->CheckPort() && sim.tcpClientCount() == 1; }, 3000));
        // Connecting may leave rows of its own, and several tests compare the whole log with an
        // exact list.
        testsupport::clearTrafficLog();
    }
    // The station goes away with the test; its farewell must not reach the next test's log.
    void TearDown() override { tcp->abort(); }
    // Replaces the channel's parser by one that keeps the frames handed to it. The channel's myCAN
    // owns the new object, so the returned pointer is good only until myCAN is reset again and
    // must not be deleted by the test.
    RecordingCAN* recordIncoming()
    {
        auto* rec = new RecordingCAN();
        rec->Init();
        tcp->myCAN.reset(rec);
        return rec;
    }

    StationSim sim;
    EthernetCU* tcp = nullptr;
};

TEST_F(TcpChannelTest, ConnectRecordsTheStation)
{
    EXPECT_EQ(settings().gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings().gEthernetPort, sim.tcpPort());
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("Ethernet connected"));
}

// A station that hands its bytes on a few at a time, with stray bytes and a line break among its
// frames: each frame reaches the parser whole and in order, the last one with nothing after it
// too, and the bytes of no frame reach only the log.
TEST_F(TcpChannelTest, BytesWrittenAFewAtATimeGiveTheirFrames)
{
    RecordingCAN* rec = recordIncoming();
    const QList<QByteArray> f = threeFrames();
    const QByteArray stray = hex("0102030405");
    const QByteArray lineBreak(5, '\0');
    // With chunks of 1 and 5 no write carries a whole 13-byte frame. With 13 the first write is
    // exactly one frame, but the five stray bytes then shift the rest: the second write holds
    // those five and the first eight bytes of the next frame.
    for (int chunk : {1, 5, 13}) {
        rec->parsed.clear();
        testsupport::clearTrafficLog();
        sim.setTcpChunk(chunk);
        sim.sendTcpBytes(f[0] + stray + f[1] + lineBreak + f[2]);
        ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000)) << chunk;
        EXPECT_EQ(rec->parsed, f) << chunk;
        const QStringList log = testsupport::trafficLogTexts();
        // One row for each run of bytes, in stream order. Only the two runs that are no frame
        // carry a length note, and each run stays one row of five bytes however small the chunks
        // were.
        const QStringList expected{QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(f[0]),
                                   QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(stray) + channels::lengthNote(5),
                                   QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(f[1]),
                                   QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(lineBreak) + channels::lengthNote(5),
                                   QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(f[2])};
        EXPECT_EQ(log, expected) << chunk;
    }
}

// The station closes the link seven bytes into a frame: the frame before them is still handled
// and the seven bytes are logged with their length, before the disconnection.
TEST_F(TcpChannelTest, BytesLeftWhenTheStationClosesAreLogged)
{
    RecordingCAN* rec = recordIncoming();
    const QList<QByteArray> f = threeFrames();
    sim.sendTcpBytes(f[0] + f[1].left(7));
    sim.closeTcpClients();
    // A closed port shows that the channel has handled the disconnection, so the left-over bytes
    // must have been dealt with by now.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tcp->CheckPort(); }, 3000));
    EXPECT_EQ(rec->parsed, QList<QByteArray>{f[0]});
    const QStringList log = testsupport::trafficLogTexts();
    // indexOf gives -1 when the row is missing, which the next check catches. As the disconnection
    // row is then found to be the last one, the seven bytes must have been logged before it.
    const qsizetype left = log.indexOf(QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(f[1].left(7))
                                       + channels::lengthNote(7));
    ASSERT_GE(left, 0) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected TCP/IP"))) << log.last().toStdString();
}

// A frame whose bytes pause on the way (a segment sent again after a loss, a station that writes
// a byte at a time) is read whole however long the pause, and no piece of it is logged as short.
TEST_F(TcpChannelTest, AFrameWhoseBytesPauseIsReadWhole)
{
    RecordingCAN* rec = recordIncoming();
    const QByteArray frame = threeFrames()[0];
    struct Split {
        int piece;
        int pauseMs;
    };
    // For a 13-byte frame, Split{7, 300} sends 7 bytes, waits 300 ms and sends the other 6.
    // Split{1, 40} makes 13 sends with 12 pauses, about 480 ms from first byte to last, so the
    // whole frame takes far longer than any single gap.
    for (const Split& split : {Split{7, 60}, Split{7, 300}, Split{1, 40}}) {
        rec->parsed.clear();
        testsupport::clearTrafficLog();
        for (int at = 0; at < frame.size(); at += split.piece) {
            // The pause comes before each piece but the first, so nothing is waited for after the
            // frame is complete.
            if (at > 0)
                QTest::qWait(split.pauseMs);
            sim.sendTcpBytes(frame.mid(at, split.piece));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000)) << split.pauseMs;
        EXPECT_EQ(rec->parsed.first(), frame);
        // The whole log is compared, so one extra row for a piece of the frame fails the test.
        EXPECT_EQ(testsupport::trafficLogTexts(), QStringList{QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame)})
            << split.piece << " bytes, " << split.pauseMs << " ms apart";
    }
}

// A station sends bytes that belong to no frame just before a file the user asks for: the file
// still opens in its window, the bytes show in the log with their length, and the sensor and loco
// reports after the file are read as sent.
TEST_F(TcpChannelTest, StrayBytesBeforeAStreamCostNoFrame)
{
    QFile file(testsupport::fixturePath(QStringLiteral("stationfiles/magnetartikel.cs2")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sim.setConfigText(QStringLiteral("mags"), file.readAll());
    // 51 is the code the other tests pass for commands over TCP.
    settings().gSyntax = 51;
    QByteArray strayFirst;
    // Slips the stray bytes in when the file request (command 0x40) arrives, ahead of the
    // simulator's reply. std::exchange empties strayFirst as it sends, so they go out once for
    // each time the loop below fills it. Returning false leaves the request to the simulator,
    // which still has to send the file.
    sim.addHandler([&](StationSim& s, const QByteArray& f, StationSim::Transport) {
        if (quint8(f[1]) == 0x40 && !strayFirst.isEmpty())
            s.sendTcpBytes(std::exchange(strayFirst, QByteArray()));
        return false;
    });
    const QByteArray sensor = sim.frame(0x11, true, hex("0000000c00010064"));
    const QByteArray loco = sim.frame(0x04, true, hex("0000400601f8"));
    // Every length is below the 13 bytes of a frame, so the stray bytes can never pass for one by
    // themselves.
    for (int n : {1, 5, 9, 12}) {
        // The bytes arrive in one of two ways: alone and already logged before the request goes
        // out, or directly in front of the file's stream, where one read may return both.
        for (bool ownRead : {false, true}) {
            const std::string what = std::to_string(n) + (ownRead ? " bytes in a burst of their own" : " bytes with the stream");
            const QByteArray stray = hex("0102030405060708090a0b0c").left(n);
            testsupport::clearTrafficLog();
            const QString strayLine = QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(stray) + channels::lengthNote(n);
            if (ownRead) {
                sim.sendTcpBytes(stray);
                // Waiting for the row makes sure the channel has finished with these bytes before
                // the file is requested.
                ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::trafficLogTexts().contains(strayLine); }, 3000))
                    << what;
            } else {
                // Nothing is sent yet; this only arms the handler above, which acts when the
                // request comes in.
                strayFirst = stray;
            }
            ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("GetDatastreamCS3SubMenuItem"), 8)) << what;
            ASSERT_TRUE(testsupport::waitUntil([] { return !WindowMetaInfos::AllWindows().isEmpty(); }, 5000)) << what;
            EXPECT_GT(WindowMetaInfos::AllWindows().first()->ListBox1->ListCount(), 0) << what;
            sim.sendTcpBytes(sensor + loco);
            // The loco frame is sent after the sensor frame, so waiting for its row is enough
            // before both are looked up.
            const QString lastLine = QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(loco);
            EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::trafficLogTexts().contains(lastLine); }, 3000)) << what;
            const QStringList log = testsupport::trafficLogTexts();
            EXPECT_TRUE(log.contains(QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(sensor))) << what;
            EXPECT_TRUE(log.contains(strayLine)) << what << "\n" << log.join(QLatin1Char('\n')).toStdString();
            // The next pass waits for a window to exist; one left open here would end that wait
            // before its file had arrived.
            testsupport::closeTableWindows();
        }
    }
}

// The handler of the first frame does not return until the other two have been parsed, so the
// channel has to keep delivering while a call into the parser is still open, and must do so
// without changing the order.
TEST_F(TcpChannelTest, FramesReachAHandlerThatWaitsInOrder)
{
    auto* rec = new WaitingCAN();
    rec->Init();
    tcp->myCAN.reset(rec);
    const QList<QByteArray> f = threeFrames();
    // The second frame is already received when the first one's handler starts waiting; the
    // third arrives during the wait.
    rec->whileWaiting = [&] {
        // If the second frame never comes, the handler gives up without sending the third, and the
        // check at the end of the test reports the failure.
        if (!testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000))
            return;
        sim.sendTcpBytes(f[2]);
        testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000);
    };
    sim.sendTcpBytes(f[0] + f[1]);
    // The third frame is recorded while the first handler is still inside its wait. The lambda
    // uses locals of this test by reference, so the test also waits until that handler has
    // finished.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3 && !rec->waiting; }, 5000));
    EXPECT_EQ(rec->parsed, f);
    // Frames two and three were both parsed inside the wait, not after it.
    EXPECT_EQ(rec->parsedWhileWaiting, 2);
}

// A flood far larger than the channel takes in one go: the rest waits in the socket with no
// further announcement, and still every frame arrives, once and in order.
TEST_F(TcpChannelTest, AFloodArrivesWholeAndInOrder)
{
    RecordingCAN* rec = recordIncoming();
    // 60000 frames of 13 bytes make a stream of 780000 bytes.
    constexpr int kFrames = 60000;
    QByteArray stream;
    stream.reserve(kFrames * 13);
    // Five fixed bytes and the frame's number as eight digits, 42 giving "00000042". No two frames
    // are alike, so a lost, doubled or swapped one shows up in the comparison.
    for (int i = 0; i < kFrames; ++i)
        stream += hex("0031bb7808") + QByteArray::number(i).rightJustified(8, '0');
    sim.sendTcpBytes(stream);
    // Waits for at least the full number: with a strict equality a surplus frame could slip past
    // between two polls and look like a timeout. The exact count is checked next.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() >= kFrames; }, 20000)) << rec->parsed.size();
    ASSERT_EQ(rec->parsed.size(), kFrames);
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(rec->parsed[i], stream.mid(i * 13, 13)) << "frame " << i;
}

TEST_F(TcpChannelTest, CommandsWriteTheirFramesForTheTcpCodeOnly)
{
    // The expected bytes come from the channel's own frame builder, so this test checks sending
    // and the choice of code, not the frame layout.
    const QByteArray expected = tcp->myCAN->FunktionsBefehl(0x4006, 3, true);
    // Code 61 belongs to UDP, so this channel returns false and writes nothing; the single frame
    // awaited below is the one sent with 51.
    EXPECT_FALSE(tcp->FunktionsBefehl(0x4006, 3, true, 61));
    EXPECT_TRUE(tcp->FunktionsBefehl(0x4006, 3, true, 51));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    EXPECT_EQ(sim.received[0], expected);
    // The station echoes the command; its echo reaches the parser through the stream.
    ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::trafficLogTexts().size() >= 2; }, 3000));
    EXPECT_EQ(testsupport::trafficLogTexts()[0], QStringLiteral("out: ") + FrameText::gmConvertToCANviewString(expected));
    EXPECT_TRUE(testsupport::trafficLogTexts()[1].startsWith(QStringLiteral("in: 000D")));

    sim.received.clear();
    // One call gives two frames: MagnetBefehlAn and then MagnetBefehlAus, with the same arguments.
    // The order matters, as the second takes back what the first switched on.
    tcp->MagnetGelb(5, 52, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 2; }, 3000));
    EXPECT_EQ(sim.received[0], tcp->myCAN->MagnetBefehlAn(5, 2, 52));
    EXPECT_EQ(sim.received[1], tcp->myCAN->MagnetBefehlAus(5, 2, 52));
}

TEST_F(TcpChannelTest, NotConnectedSendsAreLoggedAsFailed)
{
    tcp->TerminateConnection(51);
    tcp->DoDisconnection(true);
    EXPECT_FALSE(tcp->CheckPort());
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("disconnected"));
    testsupport::clearTrafficLog();
    // The first refused send leaves a bare row. With gDebugging on, the second one's row also
    // shows the frame that was not sent, after a colon.
    EXPECT_FALSE(tcp->Nothalt(51));
    settings().gDebugging = true;
    tcp->Freigabe(51);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({QStringLiteral("sending failed - not connected"),
                                       QStringLiteral("sending failed - not connected:")
                                           + FrameText::gmConvertToCANviewString(tcp->myCAN->Freigabe())}));
}

TEST_F(TcpChannelTest, BadPortOrAddressIsAFailedConnection)
{
    tcp->DoDisconnection(true);
    // The values lie just outside the range 1 to 65535. Cut to 16 bits, 65536 would turn into 0
    // and -1 into the valid port 65535, so the check has to come before any narrowing.
    for (qint64 port : {qint64(0), qint64(65536), qint64(-1)}) {
        tcp->ConnectToStation(QStringLiteral("127.0.0.1"), port);
        // Checked without waiting: the refusal happens inside ConnectToStation and no connection
        // attempt is left running.
        EXPECT_EQ(tcp->state(), QAbstractSocket::UnconnectedState);
        EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("an error occured"));
    }
    // The port is good this time, so the address alone must cause the refusal.
    tcp->ConnectToStation(QString(), sim.tcpPort());
    EXPECT_EQ(tcp->state(), QAbstractSocket::UnconnectedState);
}

TEST_F(TcpChannelTest, ProgramAnswersPingOnTheTcpChannelOnly)
{
    settings().gDevice = 13;
    connection().ReserveBroadcastSocketsInRAM();   // exists, but is not the active channel
    sim.sendFrame(hex("0030c73b000000000000000000"), StationSim::Transport::Tcp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() == 1; }, 3000));
    EXPECT_EQ(sim.receivedFrom[0], StationSim::Transport::Tcp);
    // The answer is the ping's command 0x30 with the lowest bit set, which marks a response.
    EXPECT_EQ(quint8(sim.received[0][1]), 0x31);
    EXPECT_EQ(sim.received[0].mid(11, 2), hex("eeee"));
}

// The simulator replays the station's own frames of a recorded session for the request.
void expectReplayedStream(EthernetCU* tcp, StationSim& sim, const QString& listing, const QString& expectedFile)
{
    // A listing that yields no stream fails here at once instead of as a timeout further down.
    ASSERT_GT(sim.loadCaptureStreams(listing), 0);
    QString received;
    // The hook writes into a local of this function, so it must be taken out again before the
    // function returns.
    connection().responseToDataAvailableHook = [&](qint64 code, const QByteArray& bytes, qint64, const QString& name,
                                                   const can::StreamDamage&) {
        // Other results and other files are ignored; received then stays empty and the wait goes
        // on.
        if (code == 200 && name == QStringLiteral("mags"))
            received = can::decodeStationText(bytes);
    };
    tcp->GetConfigFileFromDevice(CANMaster13::GetConfigFileIdx(QStringLiteral("mags")), 51);
    const bool arrived = testsupport::waitUntil([&] { return !received.isEmpty(); }, 5000);
    // Cleared before the assertion, because a failing ASSERT returns at once and would leave the
    // hook pointing at a dead local.
    connection().responseToDataAvailableHook = nullptr;
    ASSERT_TRUE(arrived);
    QFile file(expectedFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(received, QString::fromUtf8(file.readAll()));
}

TEST_F(TcpChannelTest, RecordedStationStreamArrivesWhole)
{
    expectReplayedStream(tcp, sim, testsupport::fixturePath(QStringLiteral("can/sim-session.frames.txt")),
                         testsupport::fixturePath(QStringLiteral("stationfiles/magnetartikel.cs2")));
}

TEST_F(TcpChannelTest, GenuineStationStreamArrivesWhole)
{
    // The recording and its expected text come from the sample folder and not from the fixtures,
    // so the test is skipped where there are no samples.
    SKIP_WITHOUT_SAMPLES();
    expectReplayedStream(tcp, sim, testsupport::samplePath(QStringLiteral("can/GBert__railroad__CS2.pcapng.frames.txt")),
                         testsupport::samplePath(QStringLiteral("magnetartikel/GBert__railroad__CS2.pcapng__mags.cs2")));
}
}

namespace {
// A loopback port nobody listens on.
quint16 closedTcpPort()
{
    // Listening on port 0 lets the system choose a free port. The number has to be read before
    // close(), after which the server reports 0.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
}

TEST(TcpConnectFailure, LogLineNamesThePortTried)
{
    testsupport::ClosesItsWindows closesItsWindows;
    resetConnectionSettings();
    StationConnection& a = connection();
    settings().gEthernetProtocol = 0;
    a.ReserveEthernetTCPSocketsInRAM();
    const quint16 port = closedTcpPort();
    // If the system happened to pick 15731, a row that always named that number would pass as
    // well.
    ASSERT_NE(port, 15731);
    testsupport::clearTrafficLog();
    a.gEthernetDevice->ConnectToStation(QStringLiteral("127.0.0.1"), port);
    const QString expected = QStringLiteral("disconnected TCP/IP, %1 - ").arg(port);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // Waits for any disconnection row, whatever port it names, so a wrong number fails below
        // with the log printed and not as a timeout.
        for (const QString& row : testsupport::trafficLogTexts())
            if (row.contains(QStringLiteral("disconnected")))
                return true;
        return false;
    }, 3000));
    bool named = false;
    for (const QString& row : testsupport::trafficLogTexts())
        named = named || row.contains(expected);
    EXPECT_TRUE(named) << testsupport::trafficLogTexts().join(QLatin1Char('\n')).toStdString();
}

TEST(TcpCardChoice, AnUnconnectedSocketMovesToTheCardPickedLast)
{
    testsupport::ClosesItsWindows closesItsWindows;
    resetConnectionSettings();
    // gEthernetCard is an index into this list: 0 stands for card "a" and 1 for card "b".
    QVector<SystemInfo::NetworkInterface> cards(2);
    cards[0].name = QStringLiteral("a");
    cards[0].ipv4 = QHostAddress(QStringLiteral("127.0.0.1"));
    cards[1].name = QStringLiteral("b");
    cards[1].ipv4 = QHostAddress(QStringLiteral("127.0.0.2"));
    // Hands over a pointer to a local vector, so it has to be withdrawn with nullptr before this
    // test ends.
    SystemInfo::setNetworkInterfacesForTest(&cards);
    AppSettings& a = settings();
    a.gEthernetProtocol = 0;
    connection().ReserveEthernetTCPSocketsInRAM();
    EthernetCU* tcp = connection().gEthernetDevice;
    a.gEthernetCard = 0;
    tcp->InitEthernet();
    EXPECT_EQ(tcp->localAddress(), cards[0].ipv4);
    // The socket is already bound to the first card; as it is not connected, a second InitEthernet
    // must bind it anew.
    a.gEthernetCard = 1;
    tcp->InitEthernet();
    EXPECT_EQ(tcp->localAddress(), cards[1].ipv4);

    // A connected socket keeps its card.
    StationSim sim;
    ASSERT_TRUE(sim.start());
    tcp->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
    ASSERT_TRUE(testsupport::waitUntil([&] { return tcp->CheckPort(); }, 3000));
    // The setting now names the first card again, yet InitEthernet must neither drop the
    // connection nor move the socket.
    a.gEthernetCard = 0;
    tcp->InitEthernet();
    EXPECT_TRUE(tcp->CheckPort());
    EXPECT_EQ(tcp->localAddress(), cards[1].ipv4);
    tcp->abort();
    SystemInfo::setNetworkInterfacesForTest(nullptr);
    resetConnectionSettings();
}
