/*
 * Maps stored indices to line speeds, serial ports and network cards, and derives a host octet
 * from the chosen card's address. The port and card lists are requested from SystemInfo in each
 * call and nothing is kept here, so an index is checked against the list it is then used on; a
 * count taken earlier may no longer hold.
 */
#include "channels/MachinePorts.h"

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

qint64 MachinePorts::gmTranslateBaudrate(qint64 baudIndex)
{
    static const qint64 table[] = {300,   600,   1200,   1800, 2400,   3600,   4800,
                                   7200,  9600,  14400,  19200,      28800,  38400,  57600,
                                   115200, 230400, 460800, 500000,   921600, 1250000, 1843200};
    // The bound is the table's last index, so a new entry needs both changed. Index 8 gives 9600.
    if (baudIndex >= 0 && baudIndex <= 20)
        return table[baudIndex];
    // Values from 21 to 149 are neither index nor speed: 25 gives -1, 250000 passes unchanged.
    if (baudIndex >= 150)
        return baudIndex;
    return -1;
}

qint64 MachinePorts::AnzahlComPorts()
{
    return SystemInfo::serialPortNames().size();
}

QString MachinePorts::NameComPort(qint64 portIndex)
{
    const QStringList names = SystemInfo::serialPortNames();
    if (portIndex < 0 || portIndex >= names.size())
        return QString();
    return names[int(portIndex)];
}

qint64 MachinePorts::AnzahlNetworkCards()
{
    return SystemInfo::networkInterfaces().size();
}

QString MachinePorts::GetEthernetCardName(qint64 cardIndex)
{
    if (cardIndex <= -1)
        return phrases().LanguageStringNoPortSelected();
    if (cardIndex == 0)
        return phrases().LanguageStringEthernetBuiltIn();
    return phrases().LanguageStringEthernetCardNr() + QString::number(cardIndex);
}

QString MachinePorts::GetEthernetCardIPAddr(qint64 cardIndex)
{
    const auto list = SystemInfo::networkInterfaces();
    if (cardIndex < 0 || cardIndex >= list.size())
        return QString();
    return list[int(cardIndex)].ipv4.toString();
}

QString MachinePorts::GetComputerName()
{
    return SystemInfo::computerName();
}

qint64 MachinePorts::ChosenCardHostOctet()
{
    const QStringList parts = GetEthernetCardIPAddr(settings().gEthernetCard).split(QLatin1Char('.'));
    // A card that is gone has an empty address, which splits into one part and ends here.
    if (parts.size() < 4)
        return 1;
    // The leading numeric part of the fourth field; anything else reads as 0.
    qint64 n = 0;
    for (QChar c : parts[3]) {
        // Stopping above 1000 keeps a long run of digits from overflowing n; such a value is out
        // of range below anyway.
        if (!c.isDigit() || n > 1000)
            break;
        n = n * 10 + c.digitValue();
    }
    return (n >= 1 && n <= 254) ? n : 1;
}
