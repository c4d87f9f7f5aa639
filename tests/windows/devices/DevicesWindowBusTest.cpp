/*
 * Runs the devices window end to end against a simulated station over loopback UDP. A click or a
 * simulated frame starts each exchange, the event loop carries the replies, and the tests wait for
 * the list, the labels or the frames that the simulator recorded. The settings have to point at
 * the loopback station before the channels connect, and the window opens after that; settle() then
 * empties the record, so that a test starts without the traffic of the set-up.
 */
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DevicesTestSupport.h"
#include "SimBusDevices.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/FrameReassembly.h"
#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "windows/devices/CS2AbfrageKanal.h"
#include "windows/devices/WindowCS2Specials.h"

namespace {

// The devices window on the program's UDP channels, against the simulated station with its
// devices on the bus.
class DevicesWindowBusTest : public ::testing::Test {
protected:
    // The traffic log that the channels open goes with the test.
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        a.gEthernetProtocol = 1;
        a.gSyntaxTimerLookingForCS2Abfragekanaele = 0;
        // An automatic ping would mix its frames into the traffic that the tests count.
        a.gSyntaxSendAutomaticCS2Ping = false;
        a.gLanguage = 0;
        ASSERT_TRUE(sim.start());
        devices = new SimBusDevices(sim, &sim);
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        WindowCS2Specials::ShowWindow();
        w = WindowCS2Specials::existing();
        ASSERT_TRUE(w);
        settle();
    }
    void TearDown() override
    {
        // The window goes first, while the channels it sends through are still open.
        devicestest::closeWindow();
        out->close();
        in->close();
    }
    void settle()
    {
        // The condition is never true, so this runs the event loop for the whole 150 ms and lets
        // late frames arrive before the record is cleared.
        testsupport::waitUntil([] { return false; }, 150);
        sim.received.clear();
    }
    DevicesListBox* list() { return w->ListboxConnectedDevices; }
    qint64 rowOf(quint32 uid)
    {
        // The UID is kept as a number in the tag of column 0; -1 means that the device has no row
        // yet.
        for (qint64 r = 0; r < list()->ListCount(); ++r)
            if (list()->CellTag(r, 0).toLongLong() == uid)
                return r;
        return -1;
    }
    // Whether every simulated device's row holds its description and all its channels.
    bool described()
    {
        for (const SimBusDevices::Device& d : devices->devices) {
            const qint64 r = rowOf(d.uid);
            // The tag of column 6 holds the channel count and the channels follow from column 7. A
            // row without its description, or with only part of its channels, does not count as
            // ready.
            if (r < 0 || list()->CellTag(r, 6).toLongLong() != d.channels.size())
                return false;
            for (int n = 1; n <= d.channels.size(); ++n)
                if (!list()->CellTag(r, 6 + n).isValid())
                    return false;
        }
        return true;
    }
    void pingAndDescribe()
    {
        w->PushButtonPingAll->click();
        // w is checked first because the QPointer becomes null if the window is deleted while
        // waiting. A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_TRUE(testsupport::waitUntil([&] { return w && described(); }, 15000));
        settle();
    }
    QList<qint64> trackFormatMasks()
    {
        QList<qint64> masks;
        // Picks the frames with 0x00 in byte 1, 6 in byte 4 and 0x08 in byte 9, whose byte 10 is
        // the mask. The masks keep the order in which the frames arrived.
        for (const QByteArray& f : sim.received)
            if (quint8(f[1]) == 0x00 && quint8(f[4]) == 6 && quint8(f[9]) == 0x08)
                masks << quint8(f[10]);
        return masks;
    }

    StationSim sim;
    SimBusDevices* devices = nullptr;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowCS2Specials> w;
};

TEST_F(DevicesWindowBusTest, PingFillsTheListAndTheDescriptionsFillTheRows)
{
    // The depth record is shared by the whole program, so it starts over before the exchange that
    // is measured.
    channels::FrameNesting::resetDeepest();
    pingAndDescribe();
    ASSERT_TRUE(w);
    // The follow-on requests go out from the event loop: no reply was handled inside another.
    EXPECT_EQ(channels::FrameNesting::deepest(), 1);
    // The three devices and the station itself.
    EXPECT_EQ(list()->ListCount(), 4);
    const qint64 box = rowOf(0x47434C01);
    const qint64 booster = rowOf(0x42530002);
    const qint64 station = rowOf(sim.uid);
    ASSERT_GE(box, 0);
    ASSERT_GE(station, 0);
    EXPECT_EQ(list()->Cell(box, 0), "47434C01");
    EXPECT_EQ(list()->Cell(box, 1), "Gleisbox 60112 && 60113");
    EXPECT_EQ(list()->Cell(box, 2), "Gleisbox [60113]");
    EXPECT_EQ(list()->Cell(box, 3), "4711");
    EXPECT_EQ(list()->Cell(box, 4), "v1.39");
    EXPECT_EQ(list()->Cell(box, 6), "4");
    EXPECT_EQ(list()->Cell(booster, 2), QString::fromUtf8("Booster Süd [60175]"));
    EXPECT_EQ(list()->Cell(station, 2), "Central Station 2 [60214]");
    // Compared before painting, because after PaintChannelGraphics these tags hold parsed records
    // in place of the raw bytes.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(list()->CellTag(box, 6 + n).toByteArray(),
                  SimBusDevices::channelDescription(devices->devices[0].channels[n - 1]));
    EXPECT_EQ(list()->DefaultRowHeight(), 80);

    // The chain asked the track box for its description, then its channels one after another.
    QList<int> firstAsked;
    // Only the first request for each index is kept, so a repeated one does not disturb the order.
    // Index 0 asks for the device itself, 1 to 4 for its channels.
    for (const auto& [uid, index] : devices->descriptionRequests)
        if (uid == 0x47434C01 && !firstAsked.contains(index))
            firstAsked << index;
    EXPECT_EQ(firstAsked, QList<int>({0, 1, 2, 3, 4}));

    // The rows are painted as gauges: one picture per channel, named in the user's language.
    w->PaintChannelGraphics(box, nullptr);
    const auto record = list()->CellTag(box, 10).value<CS2AbfrageKanalPtr>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dBezTranslated, "Temperature");
    EXPECT_EQ(record->dEinheit, QString::fromUtf8("°C"));
}

TEST_F(DevicesWindowBusTest, MeasuredValuesLandInTheirCells)
{
    pingAndDescribe();
    ASSERT_TRUE(w);
    devices->advance();
    devices->advance();
    w->PushButtonRequestAllMesswerte->click();
    auto valuesShown = [&] {
        for (const SimBusDevices::Device& d : devices->devices)
            for (const SimBusDevices::Channel& c : d.channels)
                if (list()->Cell(rowOf(d.uid), 6 + c.number) != QString::number(c.value))
                    return false;
        return true;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return w && valuesShown(); }, 5000));
    QList<QPair<quint32, quint8>> asked = devices->valueRequests;
    // Exactly six requests in all: a repeated one would fail here even though the cells look
    // right.
    EXPECT_EQ(asked.size(), 6);
    EXPECT_TRUE(asked.contains(qMakePair(quint32(0x42530002), quint8(2))));

    const qint64 box = rowOf(0x47434C01);
    w->PaintChannelGraphics(box, nullptr);
    const auto current = list()->CellTag(box, 7).value<CS2AbfrageKanalPtr>();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Messwert, devices->devices[0].channels[0].value);
    EXPECT_FALSE(current->GrafischeDarstellung.isNull());
}

TEST_F(DevicesWindowBusTest, TrackFormatBoxesSendTheirMask)
{
    struct Step {
        int box;   // 0 MM2, 1 MFX, 2 DCC
        bool on;
    } steps[] = {{1, false}, {2, false}, {0, false}, {1, true}, {1, false}, {2, true}, {0, true}, {1, true}};
    // The mask is 1 for MM2 plus 2 for MFX plus 4 for DCC. All boxes start checked, so switching
    // MFX off sends 7 - 2 = 5. Every step changes its box and so sends one frame.
    for (const Step& s : steps)
        w->CheckBoxGFP[size_t(s.box)]->setChecked(s.on);
    ASSERT_TRUE(testsupport::waitUntil([&] { return trackFormatMasks().size() == 8; }, 3000));
    EXPECT_EQ(trackFormatMasks(), QList<qint64>({5, 1, 0, 2, 0, 4, 5, 7}));
}

TEST_F(DevicesWindowBusTest, GoStopAndOverloadReports)
{
    w->ButtonGo->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }, 3000));
    EXPECT_EQ(sim.received[0], out->myCAN->Freigabe());
    // The station's echo shows the state again and sends nothing back.
    settle();
    EXPECT_TRUE(sim.received.isEmpty());
    EXPECT_TRUE(w->ButtonGo->isChecked());

    sim.sendFrame(sim.frame(0x00, false, StationSim::be32(0x42530002) + QByteArray::fromHex("0A01")), StationSim::Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->StaticTextBoosterMessage->text().isEmpty(); }, 3000));
    // The UID is shown in two halves: 0x4253 as the letters BS and 0x0002 as a hex number. A UID
    // of 0, as in the next frame, gives System instead.
    EXPECT_EQ(w->StaticTextBoosterMessage->text(), "Booster: [BS 0002h]");
    EXPECT_TRUE(w->ButtonStop->isChecked());
    EXPECT_FALSE(w->ButtonGo->isChecked());
    sim.sendFrame(sim.frame(0x00, false, StationSim::be32(0) + QByteArray::fromHex("0A01")), StationSim::Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->StaticTextBoosterMessage->text() == "System"; }, 3000));
    sim.sendFrame(sim.frame(0x00, false, StationSim::be32(0) + QByteArray::fromHex("00")), StationSim::Transport::Udp);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->StaticTextBoosterMessage->text().isEmpty(); }, 3000));
    // The last frame clears the message but leaves the stop button pressed.
    EXPECT_TRUE(w->ButtonStop->isChecked());
    settle();

    // With no channel to send through, the buttons still change.
    settings().gEthernetProtocol = -1;
    w->ButtonGo->click();
    settle();
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_TRUE(sim.received.isEmpty());
}
}
