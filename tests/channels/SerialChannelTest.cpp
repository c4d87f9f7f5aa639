#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "SerialLine.h"
#include "TestSupport.h"
#include "channels/ActiveChannel.h"
#include "channels/ChannelSupport.h"
#include "channels/ConnectionNotices.h"
#include "channels/ConnectionStatus.h"
#include "channels/FrameReassembly.h"
#include "channels/FrameText.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/TickClock.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The serial channel on one end of a socat pty pair; the test plays the adapter on the other.
class SerialChannelTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        ASSERT_TRUE(line.plugIn());
        serial = line.chooseChannel();
        testsupport::clearTrafficLog();
    }
    void TearDown() override
    {
        line.close();
    }
    // The port opened without booting the bus, its received frames going to a parser of the kind.
    template <typename Parser>
    Parser* openWithParser()
    {
        testsupport::openSerialWithoutBoot();
        auto* parser = new Parser();
        parser->Init();
        serial->myCAN.reset(parser);
        return parser;
    }
    QByteArray readAdapter(int n)
    {
        QByteArray got;
        for (int i = 0; i < 100 && got.size() < n; ++i)
            if (adapter.waitForReadyRead(50) || adapter.bytesAvailable())
                got += adapter.readAll();
        return got;
    }

    testsupport::SerialLine line;
    QSerialPort& adapter = line.farEnd();
    SerialCU* serial = nullptr;
};

TEST_F(SerialChannelTest, OpeningAppliesLineSettingsAndBootsTheBus)
{
    connection().SetTheSerialPortAccordingToGlobalProperties();
    ASSERT_TRUE(serial->IsOpened());
    EXPECT_EQ(serial->baudRate(), 500000);
    EXPECT_EQ(serial->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(serial->parity(), QSerialPort::NoParity);
    EXPECT_EQ(serial->stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(serial->flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(readAdapter(13), serial->myCAN->BootloaderCANResetAllDevices());

    serial->InitAnyPort(14, 2, 2, 0, 9);
    EXPECT_EQ(serial->baudRate(), 115200);
    EXPECT_EQ(serial->dataBits(), QSerialPort::Data7);
    EXPECT_EQ(serial->parity(), QSerialPort::EvenParity);
    EXPECT_EQ(serial->stopBits(), QSerialPort::OneStop);
}

TEST_F(SerialChannelTest, NoPortSelectedIsAPortError)
{
    serial->SetPort(-1);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    serial->InitAnyPort(17, 3, 0, 2, 9);
    EXPECT_FALSE(serial->IsOpened());
    EXPECT_FALSE(serial->CheckPort());
    testsupport::clearShown();
    serial->SetPort(1);
    EXPECT_EQ(testsupport::shownMessages(), QStringList({"SetPort: port number out of range."}));
    testsupport::clearShown();
}

TEST_F(SerialChannelTest, FramesAreWrittenAndReceivedAcrossReads)
{
    RecordingCAN* rec = openWithParser<RecordingCAN>();

    const QByteArray speed = rec->LokBefehl(0x4006, 40);
    serial->LokBefehlCCSchnitte2speed(0x4006, 40);
    EXPECT_EQ(readAdapter(13), speed);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({QStringLiteral("out: ") + FrameText::gmConvertToCANviewString(speed)}));

    // Twenty bytes, then the six that complete the second frame, within one burst.
    const QByteArray two = hex("0031bb78084354 3bee022bffff") + hex("00000300050000000001000000");
    adapter.write(two.left(20));
    adapter.flush();
    adapter.write(two.mid(20));
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000));
    EXPECT_EQ(rec->parsed[0], two.left(13));
    EXPECT_EQ(rec->parsed[1], two.mid(13));
}

// A lost or extra byte on the line shifts no frame after it for good: the frames are found again.
TEST_F(SerialChannelTest, FramesAreFoundAgainAfterBytesOfNoFrame)
{
    RecordingCAN* rec = openWithParser<RecordingCAN>();
    testsupport::clearTrafficLog();
    const QList<QByteArray> f = threeFrames();
    const QByteArray stray = hex("0102030405");
    adapter.write(stray);
    adapter.flush();
    adapter.write(f[0] + f[1] + f[2]);
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000)) << rec->parsed.size();
    EXPECT_EQ(rec->parsed, f);
    EXPECT_EQ(testsupport::trafficLogTexts().first(),
              QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(stray) + QStringLiteral("     (short: 5)"));
}

// On a slow line (300 baud, a byte every 37 ms) or with a pause inside a frame, the frame is
// still read whole, and a short text reply comes as one piece: the gap that ends a burst is
// counted in characters at the set rate.
TEST_F(SerialChannelTest, AFrameOnASlowLineOrWithAPauseIsReadWhole)
{
    RecordingCAN* rec = openWithParser<RecordingCAN>();
    settings().gSyntaxCS2AutomaticBootAfterInit = false;
    serial->InitAnyPort(0, 3, 0, 2, 9);
    settings().gSyntaxCS2AutomaticBootAfterInit = true;
    ASSERT_EQ(serial->baudRate(), 300);
    const QByteArray frame = threeFrames()[0];
    const auto send = [&](const QByteArray& bytes, int piece, int pauseMs) {
        rec->parsed.clear();
        testsupport::clearTrafficLog();
        for (int at = 0; at < bytes.size(); at += piece) {
            if (at > 0)
                QTest::qWait(pauseMs);
            adapter.write(bytes.mid(at, piece));
            adapter.flush();
        }
    };
    struct Split {
        int piece;
        int pauseMs;
    };
    for (const Split& split : {Split{1, 37}, Split{7, 60}, Split{7, 300}}) {
        send(frame, split.piece, split.pauseMs);
        ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000)) << split.pauseMs;
        EXPECT_EQ(rec->parsed.first(), frame);
        EXPECT_EQ(testsupport::trafficLogTexts(), QStringList{QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame)})
            << split.piece << " bytes, " << split.pauseMs << " ms apart";
    }
    const QByteArray ok("OK\r\n");
    send(ok, 1, 37);
    const QString line = QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(ok) + channels::lengthNote(4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !testsupport::trafficLogTexts().isEmpty(); }, 3000));
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList{line});
    EXPECT_TRUE(rec->parsed.isEmpty());
}

// Questions of the bus that come while the answer to the last one is still being paced out are
// answered after it, each answer whole: the answers leave in the order of the questions.
TEST_F(SerialChannelTest, AnswersLeaveInTheOrderOfTheQuestions)
{
    testsupport::openSerialWithoutBoot();
    connection().InstallBusReceivers();
    const qint64 own = serial->myCAN->pCS2LocalID;
    QByteArray status = hex("003a030005");
    for (int i = 0; i < 4; ++i)
        status += char(own >> (24 - 8 * i));
    status += QByteArray(4, 0);
    const QByteArray ping = hex("0030c73b000000000000000000");
    adapter.write(status + status + ping);
    adapter.flush();
    QByteArray got;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        got += adapter.readAll();
        return got.size() >= 11 * 13;
    }, 5000)) << got.size();
    QList<int> order;
    for (int k = 0; k < 11; ++k)
        order << (quint8(got[k * 13 + 1]) == 0x31 ? 0 : quint8(got[k * 13 + 3]));
    EXPECT_EQ(order, QList<int>({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 0}));
}

// Three pings in one read, with a long pause after every frame written: the pings behind the
// first are handled before its answer's pause is over, not held until each answer before them has
// had its pause. The third finds the second's answer still waiting, which answers it as well.
TEST_F(SerialChannelTest, FramesBehindAQuestionAreNotHeldByItsAnswersPause)
{
    testsupport::openSerialWithoutBoot();
    connection().InstallBusReceivers();
    settings().gDelayTicksCommand = 30;
    const QByteArray ping = hex("0030c73b000000000000000000");
    testsupport::clearTrafficLog();
    adapter.write(ping + ping + ping);
    adapter.flush();
    QByteArray got;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        got += adapter.readAll();
        return got.size() >= 2 * 13;
    }, 5000)) << got.size();
    const QStringList log = testsupport::trafficLogTexts();
    const QString in = QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(ping);
    qsizetype outsBeforeLastIn = -1;
    for (qsizetype i = 0, outs = 0; i < log.size(); ++i) {
        outs += log[i].startsWith(QStringLiteral("out: ")) ? 1 : 0;
        if (log[i] == in)
            outsBeforeLastIn = outs;
    }
    EXPECT_EQ(log.filter(QStringLiteral("out: ")).size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(outsBeforeLastIn, 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(outsBeforeLastIn, 0);
}

// A stream announced too long, with a ping right behind it: the box that tells the refusal waits
// until the ping's paced answer is out, and while it stands the bus is still answered.
TEST_F(SerialChannelTest, ARefusalBoxLeavesTheBusAnsweredWhileItStands)
{
    testsupport::openSerialWithoutBoot();
    connection().InstallBusReceivers();
    const QByteArray tooLong = hex("00424711061000000000000000");
    const QByteArray ping = hex("0030c73b000000000000000000");
    QByteArray got;
    const auto answers = [&] {
        got += adapter.readAll();
        int n = 0;
        for (qsizetype at = 0; at + 13 <= got.size(); at += 13)
            n += quint8(got[at + 1]) == 0x31 ? 1 : 0;
        return n;
    };
    const auto hook = helpers().messageHook;
    // Second round: the announce comes while a ping's answer takes its pause (a long one here).
    for (const bool pingFirst : {false, true}) {
        SCOPED_TRACE(pingFirst ? "in an answer's pause" : "announce first");
        got.clear();
        int boxes = 0;
        int depthAtBox = -1;
        bool answeredWhileItStood = false;
        helpers().messageHook = [&](const QString&) {
            ++boxes;
            depthAtBox = channels::FrameNesting::depth();
            adapter.write(ping);
            adapter.flush();
            answeredWhileItStood = testsupport::waitUntil([&] { return answers() == (pingFirst ? 1 : 2); }, 2000);
        };
        if (pingFirst) {
            settings().gDelayTicksCommand = 30;
            adapter.write(ping);
            adapter.flush();
            QTimer::singleShot(150, &adapter, [&] {
                adapter.readAll();   // the first ping's answer: the box's ping is counted alone
                got.clear();
                adapter.write(tooLong);
                adapter.flush();
            });
        } else {
            adapter.write(tooLong + ping);
            adapter.flush();
        }
        const bool told = testsupport::waitUntil([&] { return boxes > 0; }, 3000);
        helpers().messageHook = hook;
        ASSERT_TRUE(told);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(depthAtBox, 0);
        EXPECT_TRUE(answeredWhileItStood);
    }
}

// The adapter goes away while the port is open: the set-up status and the log say so, what came
// before is handled, and commands after it fail at once instead of waiting on the dead line.
TEST_F(SerialChannelTest, AnAdapterThatGoesAwayIsReportedAndCommandsFailAtOnce)
{
    RecordingCAN* rec = openWithParser<RecordingCAN>();
    ASSERT_TRUE(serial->CheckPort());
    const QList<QByteArray> f = threeFrames();
    adapter.write(f[0] + f[1].left(7));
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000));
    line.pty().stop();
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(serial->LokBefehl(0x4006, 40, 0));
    EXPECT_FALSE(serial->SetCVmfxSingle(0x4006, 1, 0, 3, 0));
    EXPECT_LT(took.elapsed(), 1000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !serial->isOpen(); }, 3000));
    EXPECT_FALSE(serial->CheckPort());
    EXPECT_FALSE(serial->IsOpened());
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("Port %1 lost").arg(serial->portName()));
    EXPECT_FALSE(channels::activeChannel().LokBefehl(channels::Family::LocoWindow, 0x4006, 40, channels::kOwnSyntax));
    const QStringList log = testsupport::trafficLogTexts();
    EXPECT_TRUE(log.contains(QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(f[1].left(7)) + channels::lengthNote(7)))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("out: ")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("disconnected ") + serial->portName()).size(), 1);
}

// The line goes away while nothing is being written: idle, or inside the pause after a command.
// The loss is seen from the hang-up itself, within a second, not at the next write; a command
// that waited for the line, the loss cutting its wait short, does not report its frame as sent.
TEST_F(SerialChannelTest, AnAdapterThatGoesAwayIsNoticedWithoutAWrite)
{
    for (const bool inPause : {false, true}) {
        SCOPED_TRACE(inPause ? "inside a command pause" : "idle");
        if (inPause) {
            ASSERT_TRUE(line.replug());
        }
        openWithParser<RecordingCAN>();
        ASSERT_TRUE(serial->CheckPort());
        testsupport::clearTrafficLog();
        QElapsedTimer took;
        took.start();
        bool sent = false;
        if (inPause) {
            settings().gDelayTicksCommand = 120;   // 2 s
            EXPECT_TRUE(serial->LokBefehl(0x4006, 40, 0));
            QTimer::singleShot(100, [&] { line.pty().stop(); });
            sent = serial->LokBefehl(0x4006, 41, 0);
            settings().gDelayTicksCommand = 1;
        } else {
            line.pty().stop();
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !serial->isOpen(); }, 3000));
        EXPECT_LT(took.elapsed(), 1000);
        EXPECT_FALSE(sent);
        EXPECT_FALSE(serial->CheckPort());
        EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("Port %1 lost").arg(serial->portName()));
        EXPECT_EQ(testsupport::trafficLogTexts().filter(QStringLiteral("disconnected ") + serial->portName()).size(), 1);
    }
}

// Qt reports a hang-up from inside its own reads, and the port closes a turn later. A frame
// written in between is refused for the loss, and the loss is told before the refusal returns:
// the sender learns why its frame did not go, not just that it did not. Both kinds of frame: an
// mfx request, which goes behind the answers waiting, and a command.
TEST_F(SerialChannelTest, AFrameRefusedForALostLineReturnsAfterTheLossIsTold)
{
    const struct {
        const char* what;
        std::function<bool()> send;
    } frames[] = {
        {"an mfx request", [&] { return serial->GetCVmfxMultiple(0x4006, 1, 0, 1, 0); }},
        {"a command", [&] { return serial->LokBefehl(0x4006, 40, 0); }},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        if (&f != &frames[0]) {
            ASSERT_TRUE(line.replug());
        }
        openWithParser<RecordingCAN>();
        ASSERT_TRUE(serial->CheckPort());
        bool returned = false;
        int toldBefore = 0;
        int told = 0;
        QObject listener;
        QObject::connect(&channels::notices(), &channels::ConnectionNotices::connectionLost, &listener,
                         [&](channels::ChannelKind kind) {
                             EXPECT_EQ(kind, channels::ChannelKind::Serial);
                             ++told;
                             toldBefore += returned ? 0 : 1;
                         });
        line.pty().stop();
        // As Qt reports it, before the program has had a turn since.
        emit serial->errorOccurred(QSerialPort::ResourceError);
        EXPECT_FALSE(f.send());
        returned = true;
        EXPECT_EQ(toldBefore, 1);
        EXPECT_FALSE(serial->isOpen());
        testsupport::waitUntil([] { return false; }, 50);
        EXPECT_EQ(told, 1);
    }
}

TEST_F(SerialChannelTest, FramesReachAHandlerThatWaitsInOrder)
{
    WaitingCAN* rec = openWithParser<WaitingCAN>();
    const QList<QByteArray> f = threeFrames();
    rec->whileWaiting = [&] {
        if (!testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000))
            return;
        adapter.write(f[2]);
        adapter.flush();
        testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000);
    };
    adapter.write(f[0] + f[1]);
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3 && !rec->waiting; }, 5000));
    EXPECT_EQ(rec->parsed, f);
    EXPECT_EQ(rec->parsedWhileWaiting, 2);
}

TEST_F(SerialChannelTest, RawBytesGoOutOneByOne)
{
    connection().SetTheSerialPortAccordingToGlobalProperties();
    readAdapter(13);
    settings().gDevice = 13;   // not the adapter's own device value: raw bytes are written byte by byte
    connection().ChangeDeviceSendRawString(hex("b00120"));
    EXPECT_EQ(readAdapter(3), hex("b00120"));
}

TEST_F(SerialChannelTest, FrameRefusedByTheHandshakeIsLoggedAsFailed)
{
    settings().gComCTS = true;
    settings().gComInitByBreak = false;
    connection().SetTheSerialPortAccordingToGlobalProperties();
    settings().gComInitByBreak = true;
    ASSERT_TRUE(serial->IsOpened());
    if (serial->flowControl() != QSerialPort::HardwareControl
        || (serial->pinoutSignals() & QSerialPort::ClearToSendSignal))
        GTEST_SKIP() << "this pty reports clear-to-send";
    testsupport::clearTrafficLog();
    EXPECT_FALSE(serial->Nothalt(0));
    const QStringList rows = testsupport::trafficLogTexts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("sending failed - CTS inactive"))) << rows[0].toStdString();
    adapter.waitForReadyRead(100);
    EXPECT_EQ(adapter.bytesAvailable(), 0);
}

// The wait for clear-to-send runs events, and one of them may delete the channel object: the
// write then ends without touching it, and nothing goes out or into the log.
TEST_F(SerialChannelTest, AChannelDeletedWhileItsFrameWaitsForClearToSendLeavesItAlone)
{
    auto* own = new SerialCU();
    const QPointer<SerialCU> alive(own);
    own->setPortName(line.pty().first());
    ASSERT_TRUE(own->open(QIODevice::ReadWrite));
    own->setFlowControl(QSerialPort::HardwareControl);
    if (own->flowControl() != QSerialPort::HardwareControl || (own->pinoutSignals() & QSerialPort::ClearToSendSignal)) {
        delete own;
        GTEST_SKIP() << "this pty reports clear-to-send";
    }
    QTimer::singleShot(0, own, [own] { own->deleteLater(); });
    own->WriteFastStringCCSchnitte2(threeFrames()[0]);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
    adapter.waitForReadyRead(100);
    EXPECT_EQ(adapter.bytesAvailable(), 0);
}

// The pauses between frames run the event loop for their length in ticks, and end at once, saying
// so, when their channel object goes or the program quits.
TEST(SerialPauses, RunTheirLengthAndEndWhenTheChannelGoesOrTheProgramQuits)
{
    testsupport::SimulatedClock clock;
    AppSettings& a = settings();
    a.gDelayTicksCommand = 4;
    a.gDelayTicksMagnetAus = 9;
    a.gComDelayTicksByte = 0;
    const struct {
        const char* name;
        bool (SerialCU::*pause)();
        qint64 ticks;
    } cases[] = {
        {"after a command", &SerialCU::WaitAfterSendingCommand, 4},
        {"magnet switching", &SerialCU::WaitMagnetSwitchingTime, 9},
        {"after a byte, no pause asked", &SerialCU::WaitAfterSendingByte, 1},   // still one turn of events
    };
    for (const auto& c : cases) {
        SerialCU channel;
        const qint64 start = TickClock::ticks();
        EXPECT_TRUE((channel.*c.pause)()) << c.name;
        EXPECT_EQ(TickClock::ticks() - start, c.ticks) << c.name;
    }

    auto* doomed = new SerialCU();
    QTimer::singleShot(0, doomed, [doomed] { doomed->deleteLater(); });
    EXPECT_FALSE(doomed->WaitMagnetSwitchingTime());

    SerialCU channel;
    QTimer::singleShot(0, &channel, [] { TickClock::setQuitting(true); });
    const qint64 start = TickClock::ticks();
    a.gDelayTicksMagnetAus = 100000;
    EXPECT_FALSE(channel.WaitMagnetSwitchingTime());
    EXPECT_LT(TickClock::ticks() - start, 100);
}
}
