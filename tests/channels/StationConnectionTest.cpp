/*
 * Checks which channel object's frame builder supplies the current hash, which hash is kept for
 * storing, and which builders a hash set by hand reaches. The fixture owns the channel objects and
 * lends their addresses to the shared connection; the test walks a table, calling present() before
 * the checks of each row.
 */
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

// The hash lives on the frame builders of the chosen protocol, whatever the device; the
// preferences keep the UDP sending object's.
class ConnectionHash : public ::testing::Test {
protected:
    void SetUp() override { resetConnectionSettings(); }
    // The connection must not keep pointers to channel objects that are destroyed with the
    // fixture.
    void TearDown() override
    {
        StationConnection& a = connection();
        a.gBroadcastOutDevice = a.gBroadcastInDevice = nullptr;
        a.gEthernetDevice = nullptr;
        resetConnectionSettings();
    }
    // o: the sending UDP object, i: the listening one, t: TCP.
    void present(const QByteArray& letters)
    {
        StationConnection& a = connection();
        a.gBroadcastOutDevice = letters.contains('o') ? &out : nullptr;
        a.gBroadcastInDevice = letters.contains('i') ? &in : nullptr;
        a.gEthernetDevice = letters.contains('t') ? &tcp : nullptr;
        // Absent objects are set too: this wipes the 0x4711 of the previous row, and distinct
        // values show which builder was read.
        out.myCAN->SetMyHash(0x1111);
        in.myCAN->SetMyHash(0x2222);
        tcp.myCAN->SetMyHash(0x3333);
    }
    BroadcastCU out, in;
    EthernetCU tcp;
};

TEST_F(ConnectionHash, ShownSetAndStoredOnTheRightBuilders)
{
    struct Case {
        qint64 device, protocol;
        const char* present;
        qint64 shown, stored;
        const char* setOn;   // the objects a hash set by hand reaches
    };
    // With {14, 0, "oi"} there is no TCP object, so 0x0300 from the settings is shown, while
    // 0x1111 is still stored from the sending object.
    const Case cases[] = {
        {13, 1, "oit", 0x1111, 0x1111, "oi"},
        {9, 1, "oit", 0x1111, 0x1111, "oi"},
        {13, 1, "it", 0x2222, 0x0300, "i"},   // without the sending object its partner's
        {13, 0, "oit", 0x3333, 0x1111, "t"},
        {14, 0, "oi", 0x0300, 0x1111, ""},
        {13, -1, "oit", 0x0300, 0x1111, ""},
    };
    AppSettings& a = settings();
    a.gBroadcastCS2Hash = 0x0300;
    for (const Case& c : cases) {
        // Needs c to be a reference into cases; a copy would give a meaningless index.
        const int row = int(&c - cases);
        a.gDevice = c.device;
        a.gEthernetProtocol = c.protocol;
        present(c.present);
        EXPECT_EQ(connection().CurrentHash(), c.shown) << "row " << row;
        EXPECT_EQ(connection().HashToStore(), c.stored) << "row " << row;

        connection().SetHashOnFrameBuilders(0x4711);
        const QByteArray setOn(c.setOn);
        // Comparing two bools also catches a builder that was reached but should not have been.
        EXPECT_EQ(out.myCAN->GetMyHash() == 0x4711, setOn.contains('o')) << "row " << row;
        EXPECT_EQ(in.myCAN->GetMyHash() == 0x4711, setOn.contains('i')) << "row " << row;
        EXPECT_EQ(tcp.myCAN->GetMyHash() == 0x4711, setOn.contains('t')) << "row " << row;
        EXPECT_EQ(a.gBroadcastCS2Hash, 0x0300) << "row " << row;
    }
}
