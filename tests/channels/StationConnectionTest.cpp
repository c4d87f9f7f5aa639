#include "TestSupport.h"
#include <QTest>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

TEST(FrameViews, CanViewLayout)
{
    struct Case {
        QByteArray in;
        const char* view;
    };
    const Case cases[] = {
        {hex("00000300050000000001000000"), "00000300 5 00000000 01 00 00 00"},
        {hex("0031bb78084354 3bee022b0000"), "0031BB78 8 43543BEE 02 2B 00 00"},
        {hex("00 00 03 00 1F 00 00 00 00 00 00 00 00"), "00000300 1F 00000000 00 00 00 00"},
        {hex("00000300080102030405060708AABBCC"), "00000300 8 01020304 05 06 07 08AABBCC"},
        // a short piece shows its missing positions as zero bytes
        {hex("0030"), "00300000 0 00000000 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StationConnection::gmConvertToCANviewString(c.in), QString::fromLatin1(c.view));
}

TEST(FrameViews, Z21ViewLayout)
{
    EXPECT_EQ(StationConnection::gmConvertToZ21viewString(hex("04001000")), QStringLiteral("0400 1000  "));
    EXPECT_EQ(StationConnection::gmConvertToZ21viewString(hex("0700400021810a")), QStringLiteral("0700 4000  21810A"));
}

TEST(ActiveConnection, LocoNetChecksum)
{
    EXPECT_EQ(StationConnection::ExtendStringByLocoNetChecksum(QByteArray()), hex("ff"));
    EXPECT_EQ(StationConnection::ExtendStringByLocoNetChecksum(hex("b00120")), hex("b001206e"));
}

TEST(MachineFacts, BaudTable)
{
    const std::pair<qint64, qint64> cases[] = {{0, 300},     {3, 1800},    {16, 460800}, {17, 500000},
                                               {18, 921600}, {20, 1843200}, {21, -1},     {149, -1},
                                               {150, 150},   {9600, 9600},  {-1, -1}};
    for (auto [in, out] : cases)
        EXPECT_EQ(StationConnection::gmTranslateBaudrate(in), out) << in;
}

TEST(MachineFacts, PortsAndCardsOutOfRangeAreEmpty)
{
    const QStringList ports = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
    SystemInfo::setSerialPortNamesForTest(&ports);
    QVector<SystemInfo::NetworkInterface> cards(2);
    cards[0].ipv4 = QHostAddress(QStringLiteral("192.168.1.37"));
    cards[1].ipv4 = QHostAddress(QStringLiteral("10.0.0.255"));
    SystemInfo::setNetworkInterfacesForTest(&cards);

    EXPECT_EQ(StationConnection::NameComPort(1), QStringLiteral("ttyUSB1"));
    EXPECT_EQ(StationConnection::NameComPort(-1), QString());
    EXPECT_EQ(StationConnection::NameComPort(2), QString());
    EXPECT_EQ(StationConnection::GetEthernetCardIPAddr(0), QStringLiteral("192.168.1.37"));
    EXPECT_EQ(StationConnection::GetEthernetCardIPAddr(2), QString());
    EXPECT_EQ(StationConnection::GetEthernetCardName(7), phrases().LanguageStringEthernetCardNr() + QStringLiteral("7"));
    EXPECT_EQ(StationConnection::GetEthernetCardName(-5), phrases().LanguageStringNoPortSelected());

    const std::pair<qint64, qint64> octets[] = {{0, 37}, {1, 1}, {-1, 1}, {2, 1}};
    for (auto [card, octet] : octets) {
        settings().gEthernetCard = card;
        EXPECT_EQ(StationConnection::ChosenCardHostOctet(), octet) << card;
    }
    settings().gEthernetCard = -1;
    SystemInfo::setSerialPortNamesForTest(nullptr);
    SystemInfo::setNetworkInterfacesForTest(nullptr);
}

class ConnectionReports : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        testsupport::clearTrafficLog();
    }
};

TEST_F(ConnectionReports, FailedConnectIsRedAndUnlogged)
{
    connection().ShowConnectionResult(false, 15731);
    EXPECT_EQ(connection().gSetupStatus.caption, QStringLiteral("Ethernet not connected"));
    EXPECT_EQ(connection().gSetupStatus.color, QColor(255, 0, 0));
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
}

TEST_F(ConnectionReports, ConnectAndDisconnectLines)
{
    settings().gEthernetProtocol = 1;
    settings().gEthernetAddr = QStringLiteral("127.0.0.1");
    connection().ShowConnectionResult(true, 15731);
    settings().gEthernetProtocol = -1;
    connection().ShowConnectionResult(true, 15731);
    settings().gEthernetProtocol = 0;
    settings().gLanguage = 3;
    connection().ShowDisconnectionResult(false, 4711);
    EXPECT_EQ(connection().gSetupStatus.caption, QStringLiteral("an error occured"));
    EXPECT_EQ(connection().gSetupStatus.color, QColor(200, 2, 11));
    settings().gLanguage = 2;
    connection().ShowDisconnectionResult(true, 4711);
    EXPECT_EQ(connection().gSetupStatus.caption, QStringLiteral("getrennt"));

    const QStringList rows = testsupport::trafficLogTexts();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("connected - UDP, Port 15731 - ")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" - 127.0.0.1")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("connected - unknown protocol - ")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("disconnected TCP/IP, 4711 - ")));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("disconnected TCP/IP, 4711 - ")));
}

TEST_F(ConnectionReports, PingListAndLinkS88MenuItems)
{
    const qint64 s88 = 0x53383800;
    connection().AddPingResult(s88 + 1, 64);
    connection().AddPingResult(s88 + 2, 64);
    connection().AddPingResult(s88 + 2, 64);
    connection().AddPingResult(0x1234, 80);
    connection().AddPingResult(-1, 64);
    ASSERT_EQ(connection().gPingResults.size(), 3);
    EXPECT_EQ(connection().gPingResults[2].uid, QStringLiteral("00001234"));
    connection().gPingResults[0].id = QStringLiteral("5");
    EXPECT_EQ(connection().GetLinkS88FromPingList(), QStringLiteral("53383801|5|53383802|"));

    connection().CreateLinkS88ListMenuItem();
    auto texts = [] {
        QStringList t;
        for (const auto& item : connection().gComSensorListMenuItems)
            t.append(item.text);
        return t;
    };
    EXPECT_EQ(texts(), QStringList({"Master-CS2 #0", "LinkS88 0x53383801 #1 (5)", "LinkS88 0x53383802 #2 ()"}));

    // A window opened from the item without an id keeps its item; the id then adds a new one.
    QObject sensorWindow;
    connection().gComSensorListMenuItems[2].tag = &sensorWindow;
    connection().gPingResults[1].id = QStringLiteral("3");
    connection().CreateLinkS88ListMenuItem();
    EXPECT_EQ(texts(), QStringList({"Master-CS2 #0", "LinkS88 0x53383802 #2 ()", "LinkS88 0x53383801 #1 (5)",
                                    "LinkS88 0x53383802 #2 (3)"}));
    connection().gComSensorListMenuItems.resize(1);
}
}

// The hash lives on the frame builders of the chosen protocol, whatever the device; the
// preferences keep the UDP sending object's.
class ConnectionHash : public ::testing::Test {
protected:
    void SetUp() override { resetConnectionSettings(); }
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
        const int row = int(&c - cases);
        a.gDevice = c.device;
        a.gEthernetProtocol = c.protocol;
        present(c.present);
        EXPECT_EQ(connection().CurrentHash(), c.shown) << "row " << row;
        EXPECT_EQ(connection().HashToStore(), c.stored) << "row " << row;

        connection().SetHashOnFrameBuilders(0x4711);
        const QByteArray setOn(c.setOn);
        EXPECT_EQ(out.myCAN->GetMyHash() == 0x4711, setOn.contains('o')) << "row " << row;
        EXPECT_EQ(in.myCAN->GetMyHash() == 0x4711, setOn.contains('i')) << "row " << row;
        EXPECT_EQ(tcp.myCAN->GetMyHash() == 0x4711, setOn.contains('t')) << "row " << row;
        EXPECT_EQ(a.gBroadcastCS2Hash, 0x0300) << "row " << row;
    }
}
