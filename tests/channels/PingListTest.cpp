#include "TestSupport.h"
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "can/CANMaster13.h"
#include "channels/PingList.h"
#include "channels/SensorListMenu.h"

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
}
