/*
 * Keyboard windows are run here against a simulated station over the loopback network, in both
 * directions: the frames a switching sends are compared byte for byte, and frames from the
 * simulator must change the button states. Each test connects by UDP or TCP before it opens a
 * keyboard, because a keyboard takes its syntax code when it is made. Expected frames come from
 * the builder of the connected channel, so both sides use one encoding. Between steps settle()
 * drains the traffic, so that a later check sees just the frames of its own step.
 */
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "KeyboardTestSupport.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "platform/TickClock.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/stopwatch/StopWatchCore.h"
#include "windows/stopwatch/WindowStopWatch.h"

namespace {

using Transport = StationSim::Transport;

// Keyboards switching articles of the station simulator, and the simulator's reports coming
// back through the program's channels and reply parser.
class KeyboardBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        // This is the on-time between an accessory's on and off frame; the first test measures it
        // by the arrival ticks.
        a.gDelayTicksMagnetAus = 9;
        ASSERT_TRUE(sim.start());
        // Notes the tick of each arrival, so that entry i belongs to sim.received[i]. Both lists
        // have to be cleared together, as settle() does.
        QObject::connect(&sim, &StationSim::frameReceived, &sim, [this] { arrivalTicks.append(TickClock::ticks()); });
    }
    void TearDown() override
    {
        // The windows go while the channels still exist. A TCP test leaves out and in null, and a
        // test that closes them itself resets them, hence the checks below.
        keyboardtest::deleteKeyboardsAndStopWatch();
        StationConnection& a = connection();
        if (out)
            out->close();
        if (in)
            in->close();
        if (a.gEthernetDevice)
            a.gEthernetDevice->abort();
    }
    void useUdp()
    {
        // The protocol must be set before a keyboard is made: with 1 an MM2 keyboard gets code 62,
        // with 0 it gets 52.
        settings().gEthernetProtocol = 1;
        settings().gSyntax = 61;
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        builder = out->myCAN.get();
    }
    void useTcp()
    {
        StationConnection& a = connection();
        settings().gEthernetProtocol = 0;
        settings().gSyntax = 51;
        a.ReserveEthernetTCPSocketsInRAM();
        a.gEthernetDevice->InitEthernet();
        a.gEthernetDevice->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
        // Waits for both ends, the program's port and the simulator's client count, so that a test
        // does not send into a connection half made.
        ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));
        builder = a.gEthernetDevice->myCAN.get();
    }
    // Lets what is under way arrive, then forgets what the simulator received.
    void settle()
    {
        // The condition is never true, so the wait runs to its limit of 100. That also makes
        // settle() the way to show that nothing more arrives.
        testsupport::waitUntil([] { return false; }, 100);
        sim.received.clear();
        arrivalTicks.clear();
    }

    testsupport::SimulatedClock clock;
    StationSim sim;
    // Both stay null unless useUdp() connects them.
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    // Borrowed from the channel that useUdp() or useTcp() connected last; the channel owns it.
    CANMaster13* builder = nullptr;
    QList<qint64> arrivalTicks;
};

TEST_F(KeyboardBusTest, Mm2AccessoryGoesOnAndOffOverUdpAndTheEchoKeepsItRed)
{
    useUdp();
    WindowKeyboard* w = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
    settle();
    const qint64 t0 = TickClock::ticks();
    w->SetWeichenstellungOfArtikel(5, 1, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() >= 2; }, 3000));
    // Red is position 1 on the keyboard but 0 in the frame, and green is 0 on the keyboard but 1
    // in the frame. StateOf() keeps the keyboard's numbering.
    EXPECT_EQ(sim.received[0], builder->MagnetBefehlAn(5, 0, 62));
    EXPECT_EQ(sim.received[1], builder->MagnetBefehlAus(5, 0, 62));
    // Byte 8 is the low byte of the accessory number: MM2 numbers start at 0x3000 for address 1,
    // so address 5 gives 0x3000 + 4.
    EXPECT_EQ(quint8(sim.received[0][8]), 0x04);   // accessory 0x3004
    // The off frame waits out the on-time of 9 ticks on the test clock.
    ASSERT_EQ(arrivalTicks.size(), 2);
    // Counted from before the press, so this is a lower bound.
    EXPECT_GE(arrivalTicks[1] - t0, 9);
    settle();
    EXPECT_EQ(w->StateOf(5), 1);

    // The station reports green for accessory 6: the keyboard follows without sending.
    sim.sendFrame(sim.frame(0x0B, true, QByteArray::fromHex("0000300501010000")), Transport::Udp);
    // The frame names 0x3005, which is address 5 + 1 = 6, with station position 1, and this reads
    // back as the keyboard's green, 0.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->StateOf(6) == 0; }, 3000));
    settle();
    // A keyboard that sent on what it is told would answer the station's report with a new
    // command.
    EXPECT_TRUE(sim.received.isEmpty());
}

TEST_F(KeyboardBusTest, MemoryRouteOverUdpAndDccAccessoryOverTcp)
{
    useUdp();
    WindowKeyboard* routes = keyboard::ShowSingleKeyboard(QStringLiteral("Memory-Routes"));
    settle();
    routes->SetWeichenstellungOfArtikel(7, 0, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }, 3000));
    EXPECT_EQ(sim.received[0], builder->MemoryFahrstrasseAktivieren(7, 65));
    EXPECT_EQ(routes->StateOf(7), 0);
    // UDP is closed before TCP starts, and the pointers are reset so that TearDown() does not
    // close the channels again.
    out->close();
    in->close();
    out = in = nullptr;

    useTcp();
    WindowKeyboard* dcc = keyboard::ShowSingleKeyboard(QStringLiteral("DCC"));
    // Made after useTcp() set the protocol to 0, hence 53 and not 63.
    EXPECT_EQ(dcc->thisActualSyntax, 53);
    settle();
    dcc->SetWeichenstellungOfArtikel(1, 0, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() >= 2; }, 3000));
    EXPECT_EQ(sim.received[0], builder->MagnetBefehlAn(1, 1, 53));
    EXPECT_EQ(sim.received[1], builder->MagnetBefehlAus(1, 1, 53));
    EXPECT_EQ(quint8(sim.received[0][7]), 0x38);   // accessory 0x3800
    EXPECT_EQ(dcc->StateOf(1), 0);

    // The route keyboard was made under UDP: over TCP its green goes nowhere, and the button does
    // not look switched.
    settle();
    // Address 8 has not been used yet, so -1 proves that this press stored nothing; address 7
    // still holds the green from the UDP part.
    routes->SetWeichenstellungOfArtikel(8, 0, true);
    settle();
    EXPECT_TRUE(sim.received.isEmpty());
    EXPECT_EQ(routes->StateOf(8), -1);
}

// A second press on the same button while the first one's frames are still under way: the
// accessory ends as the last press (and the station's echo of it) left it, and a sensor toggle
// pressed again goes on from the toggle under way instead of sending the same one twice.
TEST_F(KeyboardBusTest, TheLastOfNestedPressesWins)
{
    useUdp();
    WindowKeyboard* mm2 = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
    settle();
    // The zero timer fires once the red press runs the event loop during its on-time, so the green
    // press is nested inside it. When the outer call resumes, it must not write its 1 over the
    // inner 0.
    QTimer::singleShot(0, mm2, [mm2] { mm2->SetWeichenstellungOfArtikel(5, 0, true); });   // green
    mm2->SetWeichenstellungOfArtikel(5, 1, true);                                             // red
    settle();
    EXPECT_EQ(mm2->StateOf(5), 0);

    // Contact 3 is used just to bring up the list, so that contact 12 starts without a state.
    sim.sendSensorEvent(0, 3, false, true, Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([] { return menus::sensorListItem(0) && menus::sensorListItem(0)->Window; }, 3000));
    auto* list = qobject_cast<WindowKeyboard*>(menus::sensorListItem(0)->Window.data());
    ASSERT_TRUE(list);
    settle();
    QTimer::singleShot(0, list, [list] { list->SetWeichenstellungOfArtikel(12, 0, true); });
    list->SetWeichenstellungOfArtikel(12, 0, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() >= 2; }, 3000));
    // The first toggle goes from 0 to 1 and the second from 1 to 0. A press that looked at
    // finished switchings alone would send 0 to 1 twice.
    EXPECT_EQ(sim.received[0], builder->S88KontaktSetzenTVRL(0, 12, 0, 1));
    EXPECT_EQ(sim.received[1], builder->S88KontaktSetzenTVRL(0, 12, 1, 0));
    EXPECT_EQ(list->StateOf(12), -1);
}

TEST_F(KeyboardBusTest, SensorEventsLightTheListAndTimeTheTrain)
{
    AppSettings& a = settings();
    a.gStoppuhrFensterStartSensor = 12;
    a.gStoppuhrFensterStopSensor = 14;
    useUdp();
    sim.sendSensorEvent(0, 12, false, true, Transport::Udp);
    // One event does both here: it creates the watch and starts it, so the test for null comes
    // first.
    ASSERT_TRUE(testsupport::waitUntil(
        [] { return WindowStopWatch::existing() && WindowStopWatch::existing()->IsRunning(); }, 3000));
    WindowStopWatch* watch = WindowStopWatch::existing();
    EXPECT_FALSE(watch->isVisible());
    MenuItem* entry = menus::sensorListItem(0);
    ASSERT_TRUE(entry);
    auto* list = qobject_cast<WindowKeyboard*>(entry->Window.data());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->StateOf(12), 2);

    TickClock::advance(300);
    sim.sendSensorEvent(0, 12, true, false, Transport::Udp);
    sim.sendSensorEvent(0, 14, false, true, Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watch->IsRunning(); }, 3000));
    // A freed contact is stored as -1, an occupied one as 2.
    EXPECT_EQ(list->StateOf(12), -1);
    EXPECT_EQ(list->StateOf(14), 2);
    ASSERT_EQ(watch->ListboxElapsedTimes->ListCount(), 1);
    // A lower bound again, since ticks that pass while the frames travel count as well.
    EXPECT_GE(watch->myStoppingTick - watch->myStartingTick, 300);
    // The expected text is made from the watch's own ticks, so it fits whatever the exact time
    // was.
    EXPECT_EQ(watch->ListboxElapsedTimes->Cell(0, 1),
              stopwatch::FormatElapsed(stopwatch::ElapsedMs(watch->myStoppingTick, watch->myStartingTick)));

    // A contact of another device goes to that device's list and leaves the watch alone.
    sim.sendSensorEvent(3, 12, false, true, Transport::Udp);
    // Waiting for the window of device 3 shows that the event has been handled; before that a
    // stopped watch would prove nothing.
    ASSERT_TRUE(testsupport::waitUntil([] { return menus::sensorListItem(3) && menus::sensorListItem(3)->Window; }, 3000));
    EXPECT_FALSE(watch->IsRunning());
}

TEST_F(KeyboardBusTest, SensorToggleAndDeviceIdAnswerOverTcp)
{
    useTcp();
    ASSERT_TRUE(menus::addSensorListItem(5, 0x53383801, QStringLiteral("LinkS88 0x53383801 #1 (5)")));
    MenuItem* entry = menus::sensorListItem(5, 0x53383801);
    ASSERT_TRUE(entry);
    keyboard::_ComSensorListMenuItem_Action(entry->Index);
    auto* link = qobject_cast<WindowKeyboard*>(entry->Window.data());
    ASSERT_TRUE(link);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }, 3000));
    EXPECT_EQ(sim.received[0], builder->AbfrageAutomatikGeratekennung(0x53383801));
    settle();

    // The device answers with the id it really uses; a list of another device keeps its own.
    WindowKeyboard* station = keyboard::FindSensorListWindow(0);
    // The answer carries the UID in its first four bytes, which picks the list, and the new id
    // 0x0007 in its last two.
    QByteArray answer = QByteArray::fromHex("53383801") + char(0x0C) + QByteArray::fromHex("0007");
    sim.sendFrame(sim.frame(0x00, true, answer), Transport::Tcp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return link->GetGeraeteKenner() == 7; }, 3000));
    EXPECT_EQ(station->GetGeraeteKenner(), 0);

    link->SetWeichenstellungOfArtikel(12, 0, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }, 3000));
    // The toggle is addressed to 7, the id from the answer, and no longer to 5 from the menu
    // entry.
    EXPECT_EQ(sim.received[0], builder->S88KontaktSetzenTVRL(7, 12, 0, 1));
    EXPECT_EQ(link->StateOf(12), 2);
}
}
