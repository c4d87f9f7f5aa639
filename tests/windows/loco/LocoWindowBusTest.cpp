#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "windows/keyboard/KeyboardTestSupport.h"
#include "LocalHttpServer.h"
#include "RecordingChannel.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "TrafficLogTestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "controls/BevelButtonExt.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuFamilies.h"
#include "platform/TickClock.h"
#include "windows/keyboard/KeyboardCore.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

namespace {

// A loco window driving an mfx loco of the station simulator over the program's UDP channels.
class LocoWindowBusTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    static constexpr quint32 kUid = 0x4005;

    void SetUp() override
    {
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        a.gEthernetProtocol = 1;
        ASSERT_TRUE(sim.start());
        // The simulated decoder answers reads of its fuel CVs byte by byte, as the station does.
        sim.addHandler([this](StationSim& s, const QByteArray& f, StationSim::Transport t) {
            if (quint8(f[1]) != 0x0E || quint8(f[4]) != 7)
                return false;
            const qint64 word = quint8(f[9]) * 256 + quint8(f[10]);
            const qint64 cv = word & 0x3FF;
            const qint64 index = word >> 10;
            for (qint64 i = index; i < index + quint8(f[11]); ++i) {
                const qint64 w = (i << 10) + cv;
                QByteArray d = StationSim::be32(kUid);
                d += char(w >> 8);
                d += char(w & 0xFF);
                d += char(decoder.value(w, 0));
                s.sendFrame(s.frame(0x07, true, d), t);
            }
            return true;
        });
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        w = loco::NeuesControlLocoFenster();
        ASSERT_TRUE(w);
        w->SetUID(kUid);
        other = loco::NeuesControlLocoFenster();
        ASSERT_TRUE(other);
        other->SetUID(kUid + 1);
        settle();
    }
    void TearDown() override
    {
        for (QWidget* x : menus::controlLocoWindows())
            x->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        out->close();
        in->close();
    }
    // Lets the echoes of what was sent arrive, then forgets what the simulator received.
    void settle()
    {
        testsupport::waitUntil([] { return false; }, 150);
        sim.received.clear();
    }
    QByteArray locoFrame(quint8 command, QByteArray data, quint32 uid = kUid)
    {
        return sim.frame(command, false, StationSim::be32(uid) + data);
    }

    StationSim sim;
    QHash<qint64, int> decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowControlLoco> w;
    QPointer<WindowControlLoco> other;
};

TEST_F(LocoWindowBusTest, SliderSendsTheSpeedAndTheEchoSendsNothingBack)
{
    w->SliderSpeed->setValue(50);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }, 3000));
    EXPECT_EQ(sim.received[0], out->myCAN->LokBefehl(kUid, 63));
    settle();
    EXPECT_TRUE(sim.received.isEmpty());
    EXPECT_EQ(w->SliderSpeed->value(), 50);
}

TEST_F(LocoWindowBusTest, StationReportsMoveTheControlsOfThatLocoOnly)
{
    sim.sendFrame(locoFrame(0x04, QByteArray::fromHex("01F8")), StationSim::Transport::Udp);   // step 63
    sim.sendFrame(locoFrame(0x05, QByteArray::fromHex("02")), StationSim::Transport::Udp);
    sim.sendFrame(locoFrame(0x06, QByteArray::fromHex("0301")), StationSim::Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->FuncValue(3); }, 3000));
    EXPECT_EQ(w->SliderSpeed->value(), 50);
    EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), 10);
    EXPECT_EQ(w->pDirection, 1);
    EXPECT_EQ(other->SliderSpeed->value(), 0);

    // The other loco's emergency stop leaves this one running.
    other->SetSpeed(40, false);
    sim.sendFrame(sim.frame(0x00, false, StationSim::be32(kUid + 1) + QByteArray::fromHex("03")), StationSim::Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return other->SliderSpeed->value() == 0; }, 3000));
    EXPECT_EQ(w->SliderSpeed->value(), 50);
    settle();
    EXPECT_TRUE(sim.received.isEmpty());
}

TEST_F(LocoWindowBusTest, FuelLevelsAndCapacitiesComeFromTheDecoder)
{
    decoder.insert((1 << 10) + 0x91, 128);
    decoder.insert((1 << 10) + 0x92, 0x04);
    decoder.insert((2 << 10) + 0x92, 0xB0);
    w->RequestFuelActual();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return w->StaticTextFuelCapacity[0]->text() == QStringLiteral("602 l / 1200 l"); }, 3000));
    EXPECT_EQ(w->StaticTextFuelActual[0]->text(), QStringLiteral("50%"));
    EXPECT_EQ(w->height(), 316);
    EXPECT_EQ(other->height(), 256);
}

TEST_F(LocoWindowBusTest, PictureComesFromTheStationForTheLocoStillShown)
{
    LocalHttpServer http;
    ASSERT_TRUE(http.start());
    testsupport::RecordingChannel rec;
    rec.passThrough = true;
    rec.remoteAddress = http.address();
    QImage pict(260, 40, QImage::Format_ARGB32);
    pict.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        pict.save(&buf, "PNG");
    }
    http.setFile(QStringLiteral("/icons/BR 85/2.png"), png);
    w->SetLokIcon(QStringLiteral("BR 85/2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->LokPicture().isNull(); }, 5000));
    EXPECT_EQ(w->LokPicture().size(), QSize(130, 20));
    EXPECT_TRUE(w->CanvasLokIcon->isVisible());
    EXPECT_EQ(http.requests, QStringList({"/icons/BR%2085%2F2.png"}));

    // A picture that arrives after the window has moved on to another loco is not shown.
    other->SetLokIcon(QStringLiteral("BR 85/2"));
    other->SetUID(kUid + 2);
    testsupport::waitUntil([&] { return http.requests.size() == 2; }, 5000);
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_TRUE(other->LokPicture().isNull());
    EXPECT_FALSE(other->CanvasLokIcon->isVisible());
}
}

// A turn goes out as three frames with a pause after each; the window may be closed in one of
// them. The turn goes out whole, and the closed window is gone without harm.
TEST_F(LocoWindowBusTest, ClosingTheWindowDuringATurnLeavesTheTurnWhole)
{
    settings().gDelayTicksCommand = 6;
    QMetaObject::Connection closing = QObject::connect(&sim, &StationSim::frameReceived, w, [&] {
        QObject::disconnect(closing);
        w->close();
    });
    QTest::mousePress(w->ButtonBackW, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.isNull() && sim.received.size() >= 3; }, 3000));
    EXPECT_EQ(sim.received[0], out->myCAN->LokBefehl(kUid, 0));
    EXPECT_EQ(sim.received[1], out->myCAN->LokUmschalten(kUid, 1));
    EXPECT_EQ(sim.received[2], out->myCAN->LokBefehl(kUid, 0));
}

// An off goes out at its own deadline whatever the user starts meanwhile: a timed function
// clicked during an accessory's on-time does not hold the coil on for its duration, and a longer
// timed function clicked during a shorter one's does not hold the shorter one on. Each off is
// timed from its own on, as the station receives them.
TEST_F(LocoWindowBusTest, EveryOffGoesOutAtItsOwnDeadlineWhateverStartsMeanwhile)
{
    settings().gDelayTicksMagnetAus = 9;
    w->SetFuncIcon(1, 10, 1, 0);
    w->SetFuncIcon(4, 10, 2, 0);
    const auto f = [this](int n, bool on) { return out->myCAN->FunktionsBefehl(kUid, n, on); };
    const struct {
        const char* name;
        bool accessoryFirst;
        QByteArray firstOn, firstOff;
        qint64 firstMs;
        int f4ClickMs;
    } cases[] = {
        {"accessory, then F4", true, out->myCAN->MagnetBefehlAn(5, 0, 62), out->myCAN->MagnetBefehlAus(5, 0, 62), 150,
         130},
        {"F1, then F4", false, f(1, true), f(1, false), 1000, 300},
    };
    WindowKeyboard* keys = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
    for (const auto& c : cases) {
        settle();
        QElapsedTimer clock;
        QHash<QByteArray, qint64> at;
        QObject context;
        QObject::connect(&sim, &StationSim::frameReceived, &context,
                         [&](const QByteArray& frame) { at.insert(frame, clock.elapsed()); });
        QTimer::singleShot(c.f4ClickMs, w, [&] { QTest::mouseClick(w->ButtonFunc[4], Qt::LeftButton); });
        clock.start();
        if (c.accessoryFirst) {
            const QRect key = keys->ListboxModule->visualRect(keys->ListboxModule->model()->index(0, 0));
            QTest::mouseClick(keys->ListboxModule->viewport(), Qt::LeftButton, {},
                              key.topLeft() + QPoint(keyboard::ButtonLeft(4) + 10, 10));
        } else {
            QTest::mouseClick(w->ButtonFunc[1], Qt::LeftButton);
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return at.contains(c.firstOff) && at.contains(f(4, false)); }, 5000))
            << c.name;
        ASSERT_TRUE(at.contains(c.firstOn) && at.contains(f(4, true))) << c.name;
        const qint64 first = at.value(c.firstOff) - at.value(c.firstOn);
        const qint64 f4 = at.value(f(4, false)) - at.value(f(4, true));
        EXPECT_GE(first, c.firstMs - 5) << c.name;
        EXPECT_LT(first, c.firstMs + 100) << c.name << ": off " << first << " ms after its on";
        EXPECT_GE(f4, 2000 - 5) << c.name;
        EXPECT_LT(f4, 2000 + 150) << c.name;
        EXPECT_FALSE(w->FuncValue(1));
        EXPECT_FALSE(w->FuncValue(4));
    }
    keyboardtest::deleteKeyboardsAndStopWatch();
}

namespace {
// A loco function's or an accessory's off frame, whoever built it.
bool isOff(const QByteArray& f)
{
    const bool function = quint8(f[1]) == 0x0C && quint8(f[4]) == 6;
    const bool accessory = quint8(f[1]) == 0x16 && quint8(f[4]) == 6;
    return (function || accessory) && f[10] == 0;
}
int offsIn(const QList<QByteArray>& frames)
{
    return int(std::count_if(frames.begin(), frames.end(), isOff));
}
}

// What ends later than it started goes to the station that got its start: a timed function's and
// an accessory's off go out on the channel that carried the on, also when the user connects to
// another station over another channel meanwhile; a channel connected anew to another station
// gets neither.
TEST_F(LocoWindowBusTest, AnOffGoesToTheStationThatGotItsOn)
{
    AppSettings& a = settings();
    a.gDelayTicksMagnetAus = 30;
    StationSim second;
    ASSERT_TRUE(second.start());
    connection().ReserveEthernetTCPSocketsInRAM();
    const auto start = [&](WindowControlLoco* loco) {
        loco->SetFuncIcon(4, 10, 1, 0);
        WindowKeyboard* keys = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
        QTimer::singleShot(100, keys, [keys] {
            const QRect key = keys->ListboxModule->visualRect(keys->ListboxModule->model()->index(0, 0));
            QTest::mouseClick(keys->ListboxModule->viewport(), Qt::LeftButton, {}, key.topLeft() + QPoint(10, 10));
        });
        QTest::mouseClick(loco->ButtonFunc[4], Qt::LeftButton);
    };
    const auto connectTcp = [&](quint16 port) {
        a.gEthernetProtocol = 0;
        connection().connect(QStringLiteral("127.0.0.1"), port, 0);
    };

    // Started over UDP; during it the user connects to the second station over TCP.
    QTimer::singleShot(200, w, [&] { connectTcp(second.tcpPort()); });
    start(w);
    ASSERT_TRUE(testsupport::waitUntil([&] { return offsIn(sim.received) == 2; }, 3000))
        << sim.received.size() << " " << sim.received.join(' ').toHex().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.tcpClientCount() == 1; }, 3000));
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(offsIn(second.received), 0);
    // Once it owes nothing more, the link the other protocol replaced is let go.
    EXPECT_TRUE(testsupport::waitUntil(
        [] { return connection().gBroadcastOutDevice->state() != QAbstractSocket::BoundState; }, 3000));

    // Started over TCP to the second station; during it the TCP channel is connected to the first.
    keyboardtest::deleteKeyboardsAndStopWatch();
    QPointer<WindowControlLoco> tcp = loco::NeuesControlLocoFenster();
    ASSERT_TRUE(tcp);
    tcp->SetUID(kUid);
    settle();
    second.received.clear();
    testsupport::clearTrafficLog();
    QTimer::singleShot(200, tcp, [&] { connectTcp(sim.tcpPort()); });
    start(tcp);
    ASSERT_EQ(second.received.size(), 2) << "both on commands";
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.tcpClientCount() == 1; }, 3000));
    testsupport::waitUntil([] { return false; }, 1200);
    EXPECT_EQ(offsIn(second.received), 0);
    EXPECT_EQ(offsIn(sim.received), 0);
    EXPECT_FALSE(tcp->FuncValue(4));
    // Not without a word: the traffic log says what was left out.
    const QString notSent = QStringLiteral("not sent - connected to another station since it began: ");
    EXPECT_EQ(testsupport::trafficLogTexts().filter(notSent).size(), 2) << testsupport::trafficLogTexts().join('\n').toStdString();
    keyboardtest::deleteKeyboardsAndStopWatch();
    if (connection().gEthernetDevice)
        connection().gEthernetDevice->abort();
}
