/*
 * Checks that reports of connecting and disconnecting set the status caption and colour and add
 * the expected lines to the traffic log. The fixture resets the global settings and empties the
 * log first, so the rows read back at the end count from zero.
 */
#include "TestSupport.h"
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "channels/ConnectionStatus.h"
#include "common/Settings.h"

namespace {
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
    connectionStatus().ShowConnectionResult(false, 15731);
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("Ethernet not connected"));
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(255, 0, 0));
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
}

TEST_F(ConnectionReports, ConnectAndDisconnectLines)
{
    settings().gEthernetProtocol = 1;
    settings().gEthernetAddr = QStringLiteral("127.0.0.1");
    connectionStatus().ShowConnectionResult(true, 15731);
    // With no known protocol the connection is still logged, but as "unknown protocol" and with no
    // port expected after it.
    settings().gEthernetProtocol = -1;
    connectionStatus().ShowConnectionResult(true, 15731);
    settings().gEthernetProtocol = 0;
    settings().gLanguage = 3;
    connectionStatus().ShowDisconnectionResult(false, 4711);
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("an error occured"));
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(200, 2, 11));
    // The caption follows the language, here German, while the log lines stay English.
    settings().gLanguage = 2;
    connectionStatus().ShowDisconnectionResult(true, 4711);
    EXPECT_EQ(connectionStatus().gSetupStatus.caption, QStringLiteral("getrennt"));

    const QStringList rows = testsupport::trafficLogTexts();
    // Stops the test on a wrong count, since the lines below index the rows. The failed disconnect
    // adds a row too.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("connected - UDP, Port 15731 - ")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" - 127.0.0.1")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("connected - unknown protocol - ")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("disconnected TCP/IP, 4711 - ")));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("disconnected TCP/IP, 4711 - ")));
}
}
