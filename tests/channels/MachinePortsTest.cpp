/*
 * Checks the baud rate lookup, and the port and network card lookups against lists the test
 * supplies, so the results do not depend on the machine's hardware.
 */
#include "TestSupport.h"
#include <QHostAddress>
#include <gtest/gtest.h>

#include "channels/MachinePorts.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

namespace {
TEST(MachinePorts, BaudTable)
{
    // Small numbers are table positions, here up to 20, and numbers from 150 up are rates passed
    // through; 21, 149 and -1 fall outside both and give -1.
    const std::pair<qint64, qint64> cases[] = {{0, 300},     {3, 1800},    {16, 460800}, {17, 500000},
                                               {18, 921600}, {20, 1843200}, {21, -1},     {149, -1},
                                               {150, 150},   {9600, 9600},  {-1, -1}};
    for (auto [in, out] : cases)
        EXPECT_EQ(MachinePorts::gmTranslateBaudrate(in), out) << in;
}

TEST(MachinePorts, PortsAndCardsOutOfRangeAreEmpty)
{
    const QStringList ports = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
    SystemInfo::setSerialPortNamesForTest(&ports);
    QVector<SystemInfo::NetworkInterface> cards(2);
    cards[0].ipv4 = QHostAddress(QStringLiteral("192.168.1.37"));
    cards[1].ipv4 = QHostAddress(QStringLiteral("10.0.0.255"));
    SystemInfo::setNetworkInterfacesForTest(&cards);

    EXPECT_EQ(MachinePorts::NameComPort(1), QStringLiteral("ttyUSB1"));
    EXPECT_EQ(MachinePorts::NameComPort(-1), QString());
    EXPECT_EQ(MachinePorts::NameComPort(2), QString());
    EXPECT_EQ(MachinePorts::GetEthernetCardIPAddr(0), QStringLiteral("192.168.1.37"));
    EXPECT_EQ(MachinePorts::GetEthernetCardIPAddr(2), QString());
    // A position past the list still gets a numbered label; a negative one reads as no selection.
    EXPECT_EQ(MachinePorts::GetEthernetCardName(7), phrases().LanguageStringEthernetCardNr() + QStringLiteral("7"));
    EXPECT_EQ(MachinePorts::GetEthernetCardName(-5), phrases().LanguageStringNoPortSelected());

    const std::pair<qint64, qint64> octets[] = {{0, 37}, {1, 1}, {-1, 1}, {2, 1}};
    for (auto [card, octet] : octets) {
        settings().gEthernetCard = card;
        EXPECT_EQ(MachinePorts::ChosenCardHostOctet(), octet) << card;
    }
    settings().gEthernetCard = -1;
    // The lists are locals handed over by pointer, so the overrides are reset before they go; the
    // checks above use EXPECT, as a failing ASSERT would return before this.
    SystemInfo::setSerialPortNamesForTest(nullptr);
    SystemInfo::setNetworkInterfacesForTest(nullptr);
}
}
