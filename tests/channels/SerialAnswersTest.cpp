// The serial channel's answers to the bus, with the test as the bus on the far end of a pty pair:
// it asks, and reads every frame the program writes, in order.
#include <QSerialPort>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "SerialLine.h"
#include "TestSupport.h"
#include "channels/FrameReassembly.h"
#include "channels/PingList.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

const QByteArray kPing = hex("0030c73b000000000000000000");

class SerialAnswersTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        ASSERT_TRUE(line.plugIn());
        QObject::connect(&bus, &QSerialPort::readyRead, &bus, [this] { takeFrames(); });
        ASSERT_TRUE(line.openChannel());
        serial = connection().gSerialDevice;
        connection().InstallBusReceivers();
        testsupport::clearTrafficLog();
    }
    void TearDown() override
    {
        line.close();
    }
    void takeFrames()
    {
        rest += bus.readAll();
        for (; rest.size() >= 13; rest.remove(0, 13))
            wire.append(rest.left(13));
    }
    void ask(const QByteArray& frames)
    {
        bus.write(frames);
        bus.flush();
    }
    bool heard(qsizetype frames, int ms = 5000)
    {
        return testsupport::waitUntil([&] { return wire.size() >= frames; }, ms);
    }
    QByteArray pong() const { return serial->myCAN->ReplyToPing(); }
    // The request for the program's own description, and the five frames of its answer.
    QByteArray descriptionRequest() const
    {
        const qint64 own = serial->myCAN->pCS2LocalID;
        QByteArray f = hex("003a030005");
        for (int i = 0; i < 4; ++i)
            f += char(own >> (24 - 8 * i));
        return f + QByteArray(4, 0);
    }
    QList<QByteArray> description() const
    {
        QList<QByteArray> d;
        for (int index = 0; index < 5; ++index)
            d << serial->myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, index);
        return d;
    }
    QStringList logLines(const QString& start) const { return testsupport::trafficLogTexts().filter(start); }
    // `n` devices new to the program answering a ping, their UIDs from `first` on, and the
    // device-id request the program owes each of them.
    struct NewDevices {
        QByteArray replies;
        QList<QByteArray> requests;
    };
    NewDevices newDevices(int n, quint32 first) const
    {
        NewDevices d;
        for (int i = 0; i < n; ++i) {
            const quint32 uid = first + quint32(i);
            QByteArray reply = hex("0031533c08");
            for (int b = 0; b < 4; ++b)
                reply += char(uid >> (24 - 8 * b));
            d.replies += reply + hex("03550010");
            d.requests << serial->myCAN->AbfrageAutomatikGeratekennung(uid);
        }
        return d;
    }
    // Waits until the program has taken in `n` frames in all since the log was cleared.
    bool takenIn(qsizetype n)
    {
        return testsupport::waitUntil([&] { return logLines(QStringLiteral("in: ")).size() >= n; }, 3000);
    }

    testsupport::SerialLine line;
    QSerialPort& bus = line.farEnd();
    SerialCU* serial = nullptr;
    QByteArray rest;
    QList<QByteArray> wire;
    qsizetype answered_ = 0;
};

// The bus pings again as soon as it has its answer, 50 times a second at most, while the user
// presses an accessory with a switching time of two seconds: the answers go out between the
// press's frames, the press's off still comes at the end of its time, and every ping gets its
// own answer.
TEST_F(SerialAnswersTest, APressInItsSwitchingTimeLeavesEveryPingAnswered)
{
    int pings = 0;
    QTimer asker;
    asker.setInterval(20);
    QObject::connect(&asker, &QTimer::timeout, &bus, [&] {
        if (wire.count(pong()) < pings)
            return;
        ask(kPing);
        ++pings;
    });
    asker.start();
    channels::FrameNesting::resetDeepest();
    bool pressed = false;
    bool pressDone = false;
    // Pressed right after an answer came, as the answer's pause would still run.
    const QMetaObject::Connection presses = QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        if (wire.count(pong()) != 5)
            return;
        QObject::disconnect(presses);
        QTimer::singleShot(0, serial, [&] {
            pressed = serial->MagnetRot(5, 0, 2000);
            pressDone = true;
        });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return pressDone; }, 6000));
    asker.stop();
    ASSERT_TRUE(testsupport::waitUntil([&] { return wire.count(pong()) == pings; }, 3000))
        << wire.count(pong()) << " answers to " << pings << " pings";
    EXPECT_TRUE(pressed);
    const qsizetype on = wire.indexOf(serial->myCAN->MagnetBefehlAn(5, 0, 0));
    const qsizetype off = wire.indexOf(serial->myCAN->MagnetBefehlAus(5, 0, 0));
    ASSERT_GE(on, 0);
    ASSERT_GT(off, on);
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (i != on && i != off) {
            EXPECT_EQ(wire[i], pong()) << "frame " << i;
        }
    }
    // Two seconds of a bus that asks every 20 ms at most: far more than a handful of answers.
    EXPECT_GE(off - on - 1, 20) << "answers during the switching time";
    EXPECT_LE(channels::FrameNesting::deepest(), 2);
}

// Something that waits on its own while answers wait for the line (a box, here a nested wait
// the test starts in the first answer's pause): the answers still go out, in the order of the
// questions, while it stands.
TEST_F(SerialAnswersTest, AWaitThatStandsHoldsNoAnswer)
{
    settings().gDelayTicksCommand = 12;   // 200 ms after every frame
    ask(kPing + descriptionRequest());
    bool answeredWhileItStood = false;
    bool stood = false;
    int depthOfTheWait = -1;
    QTimer::singleShot(100, serial, [&] {
        depthOfTheWait = channels::FrameNesting::depth();
        answeredWhileItStood = testsupport::waitUntil([&] { return wire.size() >= 6; }, 5000);
        stood = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return stood; }, 8000));
    EXPECT_EQ(depthOfTheWait, 0);
    EXPECT_TRUE(answeredWhileItStood);
    EXPECT_EQ(wire, QList<QByteArray>{pong()} + description());
}

// The user turns a loco while answers wait for the line: the turn's frames go first, together,
// with their own pauses, and the answers after them, in order.
TEST_F(SerialAnswersTest, ACommandGoesBeforeTheAnswersWaitingForTheLine)
{
    settings().gDelayTicksCommand = 12;
    ask(kPing + descriptionRequest());
    ASSERT_TRUE(heard(1));
    EXPECT_TRUE(serial->LokUmschalten(0x4006, 40, 1, 0));
    ASSERT_TRUE(heard(9)) << wire.size();
    CANMaster13& can = *serial->myCAN;
    const QList<QByteArray> turn = {can.LokBefehl(0x4006, 0), can.LokUmschalten(0x4006, 1), can.LokBefehl(0x4006, 40)};
    EXPECT_EQ(wire, QList<QByteArray>{pong()} + turn + description());
}

// A decoder read asks one request after another for as long as it lasts: each goes behind the
// answers already waiting for the line, unlike the user's commands, so the bus is answered while
// a read runs; but before the program's own requests waiting, which may be thousands.
TEST_F(SerialAnswersTest, ADecoderRequestGoesBehindTheAnswersWaitingForTheLine)
{
    settings().gDelayTicksCommand = 12;
    const NewDevices devices = newDevices(20, 0x47470000u);
    ask(kPing + descriptionRequest() + devices.replies);
    ASSERT_TRUE(heard(1));
    ASSERT_TRUE(takenIn(22));
    EXPECT_TRUE(serial->GetCVmfxSingle(0x4006, 1, 0, 0));
    ASSERT_TRUE(heard(27)) << wire.size();
    const QByteArray request = serial->myCAN->GetCVmfxCVandIndex(0x4006, 1, 0, 1);
    EXPECT_EQ(wire, QList<QByteArray>{pong()} + description() + QList<QByteArray>{request} + devices.requests);
}

// Questions that come faster than the line answers: an answer equal to one still waiting is not
// queued again (a whole description answer waiting stands for the next request's), and a
// description asked for once its first frame is out is sent whole again, in order.
TEST_F(SerialAnswersTest, AnAnswerStillWaitingAnswersTheSameQuestionAgain)
{
    settings().gDelayTicksCommand = 12;
    QByteArray pings;
    for (int i = 0; i < 10; ++i)
        pings += kPing;
    ask(pings + descriptionRequest() + descriptionRequest());
    // The first answer goes at once; then one ping answer and one description wait.
    ASSERT_TRUE(heard(7)) << wire.size();
    const QList<QByteArray> d = description();
    EXPECT_EQ(wire, QList<QByteArray>({pong(), pong()}) + d);
    // Asked again once its first frame is out: the rest still waits, and the new request gets
    // its whole answer after it, in order.
    wire.clear();
    ask(descriptionRequest());
    ASSERT_TRUE(heard(1));
    ask(descriptionRequest() + kPing);
    ASSERT_TRUE(heard(11)) << wire.size();
    ask(kPing);   // answered after everything still waiting: nothing more is left behind it
    ASSERT_TRUE(heard(12)) << wire.size();
    EXPECT_EQ(wire, d + d + QList<QByteArray>({pong(), pong()}));
}

// Forty or a hundred devices answer a ping at once, far more than the answers that may wait for
// the line: each is asked for its id once, in the order they answered, and when they answer a
// later ping again nobody is asked twice (a request left waiting would take the line between the
// answers to the two pings that follow).
TEST_F(SerialAnswersTest, EveryNewDeviceOfABurstIsAskedForItsIdOnce)
{
    for (const int n : {40, 100}) {
        SCOPED_TRACE(n);
        wire.clear();
        const NewDevices devices = newDevices(n, 0x47430000u + quint32(n) * 0x100u);
        ask(devices.replies);
        ASSERT_TRUE(heard(n, 15000)) << wire.size();
        ask(devices.replies + kPing);
        ASSERT_TRUE(heard(n + 1)) << wire.size();
        ask(kPing);
        ASSERT_TRUE(heard(n + 2)) << wire.size();
        EXPECT_EQ(wire, devices.requests + QList<QByteArray>({pong(), pong()}));
    }
}

// A hundred devices wait to be asked for their ids while the bus pings again as soon as it has
// its answer: every ping is answered next, or after the one frame on its way, and the requests
// still take the line between the answers until all have gone, in order.
TEST_F(SerialAnswersTest, APingWhileManyRequestsWaitIsAnsweredAtOnce)
{
    const NewDevices devices = newDevices(100, 0x47440000u);
    // The position each ping's answer may take at the latest: after the frames heard when it was
    // asked, the one on its way and the request taking the line meanwhile.
    QList<qsizetype> latest;
    const auto requestsHeard = [&] { return wire.size() - wire.count(pong()); };
    const auto ping = [&] {
        latest << wire.size() + 2;
        ask(kPing);
    };
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        if (latest.isEmpty() && requestsHeard() < 5)
            return;
        if (latest.isEmpty() || (wire.count(pong()) == latest.size() && requestsHeard() < 100 && latest.size() < 1000))
            ping();
    });
    ask(devices.replies);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsHeard() == 100 && wire.count(pong()) == latest.size(); }, 20000))
        << requestsHeard() << " requests, " << wire.count(pong()) << " answers to " << latest.size() << " pings";
    qsizetype answered = 0;
    QList<QByteArray> requests;
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (wire[i] != pong()) {
            requests << wire[i];
            continue;
        }
        EXPECT_LE(i, latest[answered]) << "answer " << answered;
        ++answered;
    }
    EXPECT_EQ(requests, devices.requests);
    // The requests went out between the answers, not after the bus had asked its fill: about
    // one ping for each request.
    EXPECT_LE(latest.size(), 110);
}

// The bus asks for descriptions of ten devices of the program's own name (the program's UID
// changes between the questions) while forty new devices wait to be asked for their ids, and
// the line is held a while after the first frame: the answers that do not fit in the queue give
// way whole, the oldest not yet begun first, never the rest of the one begun; no request of the
// program's own gives way, each taking the line after a whole answer; the log says once how many
// answers gave way.
TEST_F(SerialAnswersTest, AFullQueueGivesWayByWholeAnswersAndKeepsTheProgramsOwnRequests)
{
    const qint64 ownUid = serial->myCAN->pCS2LocalID;
    settings().gDelayTicksCommand = 90;   // the line is held for a second and a half
    QList<QList<QByteArray>> answers;
    qsizetype asked = 0;
    for (int k = 0; k < 10; ++k) {
        serial->myCAN->pCS2LocalID = ownUid + k;
        answers << description();
        ask(descriptionRequest());
        ASSERT_TRUE(takenIn(++asked));
        if (k == 0) {
            ASSERT_TRUE(heard(1));
            settings().gDelayTicksCommand = 1;
        }
    }
    serial->myCAN->pCS2LocalID = ownUid;
    const NewDevices devices = newDevices(40, 0x47450000u);
    ask(devices.replies);
    const QString gaveWay = QStringLiteral("not sent - the bus asks faster than the line answers: ");
    ASSERT_TRUE(testsupport::waitUntil([&] { return wire.size() >= 70 && !logLines(gaveWay).isEmpty(); }, 10000))
        << wire.size();
    // The first answer begun; of the nine behind it the newest five fit in the queue.
    QList<QByteArray> expected = answers[0];
    for (int k = 5; k < 10; ++k)
        expected += devices.requests.mid(k - 5, 1) + answers[k];
    expected += devices.requests.mid(5);
    EXPECT_EQ(wire, expected);
    EXPECT_EQ(logLines(gaveWay), QStringList{gaveWay + QStringLiteral("4 waiting answers gave way to newer ones")});
}

// A hundred new devices wait to be asked for their ids when a frame's handling asks, for a
// window, the id of the last of them: it goes out next, not behind the others, and once only.
TEST_F(SerialAnswersTest, AWindowsRequestEqualToOneInTheBacklogTakesTheWindowsPlace)
{
    const NewDevices devices = newDevices(100, 0x47490000u);
    ask(devices.replies);
    ASSERT_TRUE(heard(3)) << wire.size();
    qsizetype before = 0;
    {
        const channels::FrameNesting::Handling handling;
        before = wire.size();
        serial->S88AbfrageGeraetekenner(0x47490000u + 99, 0);
    }
    ASSERT_TRUE(heard(100, 15000)) << wire.size();
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_EQ(wire.size(), 100);
    EXPECT_LE(wire.indexOf(devices.requests.last()), before + 2);
}

// Hundreds of new devices wait to be asked for their ids when the user closes the port, the bus
// answering each request it hears with the device's id. Once the port is open again every device
// still without its id is asked once on it, those the old line had asked and got an answer from
// are not, and the same devices answering pings again on the new line are not asked twice: each
// row ends with its id.
TEST_F(SerialAnswersTest, IdsAClosedLineTookAreAskedOnceOnTheNextLine)
{
    constexpr int kDevices = 300;
    const NewDevices devices = newDevices(kDevices, 0x47470000u);
    const auto uidOf = [&](int i) { return qint64(0x47470000u) + i; };
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        QByteArray answers;
        for (; answered_ < wire.size(); ++answered_) {
            const qsizetype device = devices.requests.indexOf(wire[answered_]);
            if (device >= 0)
                answers += serial->myCAN->SetGeraetekennerLinkS88(uidOf(int(device)), 100 + device);
        }
        ask(answers);
    });
    ask(devices.replies);
    ASSERT_TRUE(heard(20)) << wire.size();
    serial->closePort();
    // The devices without an id once the line has closed: asked, or not yet, on the old line.
    QList<QByteArray> missing;
    for (int i = 0; i < kDevices; ++i)
        if (pingList().gPingResults[i].id.isEmpty())
            missing << devices.requests[i];
    ASSERT_GE(kDevices - missing.size(), 10);
    ASSERT_GE(missing.size(), 100);

    wire.clear();
    answered_ = 0;
    testsupport::openSerialWithoutBoot();
    ASSERT_TRUE(serial->CheckPort());
    ASSERT_TRUE(heard(5)) << wire.size();
    ask(devices.replies);
    const auto withId = [] {
        return std::count_if(pingList().gPingResults.cbegin(), pingList().gPingResults.cend(),
                             [](const PingList::PingRow& r) { return !r.id.isEmpty(); });
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return withId() == kDevices; }, 20000)) << withId() << " with an id";
    ask(kPing);
    ASSERT_TRUE(testsupport::waitUntil([&] { return wire.contains(pong()); })) << wire.size();
    for (int i = 0; i < kDevices; ++i)
        EXPECT_EQ(pingList().gPingResults[i].id, QString::number(100 + i)) << "row " << i;
    wire.removeAll(pong());
    EXPECT_EQ(wire, missing);
}

// The link closes while answers (and requests of the program's own) wait for the line: they go
// with it, told in one line, and a line that hung up is logged as such, not in the system's words
// for the read that found it.
TEST_F(SerialAnswersTest, AnswersWaitingForALineThatClosesGoWithItInOneLine)
{
    struct Case {
        bool hangUp;
        int newDevices;
        const char* told;
    };
    const Case cases[] = {
        {true, 0, "1 answer waiting for the line"},
        {false, 3, "1 answer and 3 requests waiting for the line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hangUp ? "the line hangs up" : "the user closes the port");
        if (!c.hangUp) {
            ASSERT_TRUE(line.replug());
            testsupport::openSerialWithoutBoot();
            ASSERT_TRUE(serial->CheckPort());
        }
        wire.clear();
        settings().gDelayTicksCommand = 30;
        testsupport::clearTrafficLog();
        ask(kPing + descriptionRequest() + newDevices(c.newDevices, 0x47460000u).replies);
        ASSERT_TRUE(heard(1)) << testsupport::trafficLogTexts().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(takenIn(2 + c.newDevices));
        testsupport::clearTrafficLog();
        if (c.hangUp)
            line.pty().stop();
        else
            serial->closePort();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !serial->isOpen(); }, 3000));
        const QStringList log = testsupport::trafficLogTexts();
        EXPECT_EQ(log.filter(QStringLiteral("not sent - not connected: ")),
                  QStringList{QStringLiteral("not sent - not connected: ") + QLatin1String(c.told)})
            << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.filter(QStringLiteral("sending failed")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
        if (c.hangUp) {
            const QStringList gone = log.filter(QStringLiteral("disconnected ") + serial->portName() + QStringLiteral(" - "));
            ASSERT_EQ(gone.size(), 1);
            EXPECT_TRUE(gone[0].contains(QStringLiteral(" - line hung up - "))
                        || gone[0].contains(QStringLiteral(" - adapter removed - ")))
                << gone[0].toStdString();
        }
        settings().gDelayTicksCommand = 1;
    }
}
}
