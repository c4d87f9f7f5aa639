#include "TestSupport.h"
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "StationSim.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/PingList.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SensorListMenu.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

namespace {
TEST(PingList, DevicesOnceAndLinkS88MenuItems)
{
    testsupport::ClosesItsWindows closesItsWindows;
    resetConnectionSettings();
    const qint64 s88 = 0x53383800;
    pingList().AddPingResult(s88 + 1, 64);
    pingList().AddPingResult(s88 + 2, 64);
    pingList().AddPingResult(s88 + 2, 64);
    pingList().AddPingResult(0x1234, 80);
    pingList().AddPingResult(-1, 64);
    ASSERT_EQ(pingList().gPingResults.size(), 3);
    EXPECT_EQ(pingList().gPingResults[2].uid, QStringLiteral("00001234"));
    pingList().gPingResults[0].id = QStringLiteral("5");
    EXPECT_EQ(pingList().GetLinkS88FromPingList(), QStringLiteral("53383801|5|53383802|"));

    sensorListMenu().CreateLinkS88ListMenuItem();
    auto texts = [] {
        QStringList t;
        for (const auto& item : sensorListMenu().gComSensorListMenuItems)
            t.append(item.text);
        return t;
    };
    EXPECT_EQ(texts(), QStringList({"Master-CS2 #0", "LinkS88 0x53383801 #1 (5)", "LinkS88 0x53383802 #2 ()"}));

    // A window opened from the item without an id keeps its item; the id then adds a new one.
    QObject sensorWindow;
    sensorListMenu().gComSensorListMenuItems[2].tag = &sensorWindow;
    pingList().gPingResults[1].id = QStringLiteral("3");
    sensorListMenu().CreateLinkS88ListMenuItem();
    EXPECT_EQ(texts(), QStringList({"Master-CS2 #0", "LinkS88 0x53383802 #2 ()", "LinkS88 0x53383801 #1 (5)",
                                    "LinkS88 0x53383802 #2 (3)"}));
    sensorListMenu().gComSensorListMenuItems.resize(1);
}

// The reply parser reaches the program's ping list through the receivers the connection installs:
// a ping answer enters the device, its device-id answer fills the row, and a listening set-up
// window hears of both.
TEST(PingList, FilledFromTheBus)
{
    testsupport::ClosesItsWindows closesItsWindows;
    resetConnectionSettings();
    int changes = 0;
    pingList().pingResultsChanged = [&] { ++changes; };
    CANMaster13 parser;
    parser.ParseReplyTVRL(QByteArray::fromHex("0031533c0847437b1103550010"));
    parser.ParseReplyTVRL(QByteArray::fromHex("000103000747437b110c000500"));
    pingList().pingResultsChanged = nullptr;

    ASSERT_EQ(pingList().gPingResults.size(), 1);
    const PingList::PingRow& row = pingList().gPingResults[0];
    EXPECT_EQ(row.uid, QStringLiteral("47437B11"));
    EXPECT_EQ(row.type, QStringLiteral("16"));
    EXPECT_EQ(row.id, QStringLiteral("5"));
    EXPECT_EQ(changes, 2);
}

// Devices the ping list holds without their ids when the program connects: each is asked once on
// the new link, UDP's pair of objects opening together or the TCP connection; a device that told
// its id is not asked.
TEST(PingList, DevicesWithoutAnIdAreAskedOnceWhenALinkOpens)
{
    for (const StationSim::Transport transport : {StationSim::Transport::Udp, StationSim::Transport::Tcp}) {
        SCOPED_TRACE(transport == StationSim::Transport::Udp ? "UDP" : "TCP");
        testsupport::ClosesItsWindows closesItsWindows;
        resetConnectionSettings();
        testsupport::useLoopbackStation();
        connection().InstallBusReceivers();
        StationSim sim;
        sim.echoCommands = false;
        ASSERT_TRUE(sim.start());
        pingList().gPingResults = {{QStringLiteral("47437B11"), QStringLiteral("16"), QString()},
                                   {QStringLiteral("47437B12"), QStringLiteral("16"), QStringLiteral("5")},
                                   {QStringLiteral("47437B13"), QStringLiteral("64"), QString()}};
        BroadcastCU* out = nullptr;
        BroadcastCU* in = nullptr;
        EthernetCU* tcp = nullptr;
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, transport, out, in, tcp));
        // The device-id requests heard, by UID (the station hash in front aside).
        CANMaster13 builder;
        builder.Init();
        const auto idRequests = [&] {
            QList<qint64> uids;
            for (const QByteArray& f : sim.received)
                for (const qint64 uid : {0x47437B11, 0x47437B12, 0x47437B13})
                    if (f.mid(4) == builder.AbfrageAutomatikGeratekennung(uid).mid(4))
                        uids << uid;
            return uids;
        };
        ASSERT_TRUE(testsupport::waitUntil([&] { return idRequests().size() >= 2; }, 3000)) << idRequests().size();
        testsupport::waitUntil([] { return false; }, 100);
        EXPECT_EQ(idRequests(), (QList<qint64>{0x47437B11, 0x47437B13}));
        testsupport::closeApplicationChannels(out, in, tcp);
        pingList().gPingResults.clear();
    }
}
}
