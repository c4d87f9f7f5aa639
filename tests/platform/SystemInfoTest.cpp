/*
 * Checks the system's real network, serial port, name and language answers, and that test
 * overrides replace the first three until nullptr is set. The real answers differ between
 * machines, so they are tested by their properties, not by fixed values.
 */
#include <gtest/gtest.h>

#include "platform/SystemInfo.h"

TEST(SystemInfo, RealInterfacesAreIPv4UpAndNotLoopback)
{
    for (const SystemInfo::NetworkInterface& ni : SystemInfo::networkInterfaces()) {
        EXPECT_EQ(ni.ipv4.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(ni.ipv4.isLoopback()) << ni.name.toStdString();
    }
    // Two readings give the same order: the chosen card is stored as an index.
    const auto a = SystemInfo::networkInterfaces();
    const auto b = SystemInfo::networkInterfaces();
    // Stops here on different sizes, since the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].name, b[i].name);
}

TEST(SystemInfo, OverridesReplaceAndRestoreTheRealAnswers)
{
    QVector<SystemInfo::NetworkInterface> fake(1);
    fake[0].name = QStringLiteral("test0");
    // A loopback address, which the real list must not hold, shows that an override is returned
    // unfiltered.
    fake[0].ipv4 = QHostAddress(QStringLiteral("127.0.0.1"));
    const QStringList ports{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    const QString host = QStringLiteral("layout-pc");

    SystemInfo::setNetworkInterfacesForTest(&fake);
    SystemInfo::setSerialPortNamesForTest(&ports);
    SystemInfo::setComputerNameForTest(&host);
    EXPECT_EQ(SystemInfo::networkInterfaces().size(), 1);
    EXPECT_EQ(SystemInfo::networkInterfaces()[0].name, QStringLiteral("test0"));
    EXPECT_EQ(SystemInfo::serialPortNames(), ports);
    EXPECT_EQ(SystemInfo::computerName(), host);

    SystemInfo::setNetworkInterfacesForTest(nullptr);
    SystemInfo::setSerialPortNamesForTest(nullptr);
    SystemInfo::setComputerNameForTest(nullptr);
    EXPECT_NE(SystemInfo::computerName(), host);
    const QStringList real = SystemInfo::serialPortNames();
    // Comparing with a sorted copy checks the order whatever ports exist; a machine with none
    // passes.
    QStringList sorted = real;
    sorted.sort();
    EXPECT_EQ(real, sorted);
    EXPECT_FALSE(SystemInfo::systemLanguageCode().isEmpty());
}
