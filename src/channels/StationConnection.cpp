#include "channels/StationConnection.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/MenuFamilies.h"
#include "platform/SystemInfo.h"

namespace {
QString hexByte(quint8 b)
{
    static const char digits[] = "0123456789ABCDEF";
    QString s(2, QLatin1Char('0'));
    s[0] = QLatin1Char(digits[b >> 4]);
    s[1] = QLatin1Char(digits[b & 0x0F]);
    return s;
}

quint8 byteAt(const QByteArray& a, int i)
{
    return i < a.size() ? quint8(a[i]) : 0;
}

QString nowLongTimeShortDate()
{
    const QLocale loc = QLocale::system();
    return loc.toString(QTime::currentTime(), QLocale::LongFormat) + QLatin1Char(' ')
        + loc.toString(QDate::currentDate(), QLocale::ShortFormat);
}
}

// ---- frame text views -------------------------------------------------------------------------

QString StationConnection::gmConvertToCANviewString(const QByteArray& frame)
{
    // Missing positions of a short input read as 0x00, so a short frame still shows its full
    // layout and lines up with the others in the log.
    QString s;
    s.reserve(40 + 2 * qMax(0, int(frame.size()) - 13));
    for (int i = 0; i < 4; ++i)
        s += hexByte(byteAt(frame, i));
    s += QLatin1Char(' ');
    s += QString::number(byteAt(frame, 4), 16).toUpper();
    s += QLatin1Char(' ');
    for (int i = 5; i < 9; ++i)
        s += hexByte(byteAt(frame, i));
    for (int i = 9; i < 13; ++i) {
        s += QLatin1Char(' ');
        s += hexByte(byteAt(frame, i));
    }
    for (int i = 13; i < frame.size(); ++i)
        s += hexByte(quint8(frame[i]));
    return s;
}

QString StationConnection::gmConvertToZ21viewString(const QByteArray& packet)
{
    QString s = hexByte(byteAt(packet, 0)) + hexByte(byteAt(packet, 1)) + QLatin1Char(' ')
        + hexByte(byteAt(packet, 2)) + hexByte(byteAt(packet, 3)) + QStringLiteral("  ");
    for (int i = 4; i < packet.size(); ++i)
        s += hexByte(quint8(packet[i]));
    return s;
}

// ---- connection results -----------------------------------------------------------------------

void StationConnection::SetSetupStatus(const QString& caption, const QColor& color)
{
    gSetupStatus.visible = true;
    gSetupStatus.caption = caption;
    gSetupStatus.color = color;
    if (setupStatusChanged)
        setupStatusChanged();
}

void StationConnection::SetSetupStatusColor(const QColor& color)
{
    gSetupStatus.visible = true;
    gSetupStatus.color = color;
    if (setupStatusChanged)
        setupStatusChanged();
}

namespace {
QString protocolName(qint64 protocol, bool connect, qint64 port)
{
    switch (protocol) {
    case 0:
        return connect ? QStringLiteral("TCP/IP, Port ") + QString::number(port) : QStringLiteral("TCP/IP");
    case 1:
        return connect ? QStringLiteral("UDP, Port ") + QString::number(port) : QStringLiteral("UDP");
    default:
        return QStringLiteral("unknown protocol");
    }
}
}

void StationConnection::ShowConnectionResult(bool connected, qint64 port)
{
    auto& a = settings();
    const QString proto = protocolName(a.gEthernetProtocol, true, port);
    ShowEthernetStatusInSetupWindow(connected);
    if (connected)
        channels::log(QStringLiteral("connected - ") + proto + QStringLiteral(" - ") + nowLongTimeShortDate()
                       + QStringLiteral(" - ") + a.gEthernetAddr);
}

void StationConnection::ShowEthernetStatusInSetupWindow(bool connected)
{
    if (connected)
        SetSetupStatus(QStringLiteral("Ethernet connected"), QColor(60, 200, 60));
    else
        SetSetupStatus(QStringLiteral("Ethernet not connected"), QColor(255, 0, 0));
}

void StationConnection::ShowDisconnectionResult(bool byUser, qint64 port)
{
    auto& a = settings();
    const QString proto = protocolName(a.gEthernetProtocol, false, port);
    if (byUser) {
        const QString caption = a.gLanguage == 1 ? QStringLiteral("interrompre")
            : a.gLanguage == 2                   ? QStringLiteral("getrennt")
                                                 : QStringLiteral("disconnected");
        SetSetupStatus(caption, QColor(0, 0, 0));
    } else {
        const QString caption = a.gLanguage == 1 ? QStringLiteral("erreur - interrompre")
            : a.gLanguage == 2                   ? QStringLiteral("ein Fehler trat auf")
                                                 : QStringLiteral("an error occured");
        SetSetupStatus(caption, QColor(200, 2, 11));
    }
    channels::log(QStringLiteral("disconnected ") + proto + QStringLiteral(", ") + QString::number(port)
                   + QStringLiteral(" - ") + nowLongTimeShortDate() + QStringLiteral(" - ") + a.gEthernetAddr);
}

// ---- ping list and sensor-list menu ---------------------------------------------------------------

void StationConnection::AddPingResult(qint64 uid, qint64 deviceType)
{
    if (uid < 0)
        return;
    const QString key = AppHelpers::HexFormat(uid, 8);
    for (const PingRow& row : gPingResults)
        if (row.uid.compare(key, Qt::CaseInsensitive) == 0)
            return;
    gPingResults.append({key, QString::number(deviceType), QString()});
    if (pingResultsChanged)
        pingResultsChanged();
    CheckCS2RequestGeraetekenner(uid);
}

QString StationConnection::GetLinkS88FromPingList() const
{
    QString s;
    for (const PingRow& row : gPingResults) {
        if (row.type != QLatin1String("64"))
            continue;
        if (s.isEmpty())
            s = row.uid + QLatin1Char('|') + row.id;
        else
            s += QLatin1Char('|') + row.uid + QLatin1Char('|') + row.id;
    }
    return s;
}

void StationConnection::CreateLinkS88ListMenuItem()
{
    for (int k = gComSensorListMenuItems.size() - 1; k >= 1; --k)
        if (!gComSensorListMenuItems[k].tag)
            gComSensorListMenuItems.remove(k);
    // No LinkS88 gives no pairs: the empty text splits into a single field.
    const QStringList fields = GetLinkS88FromPingList().split(QLatin1Char('|'));
    for (int i = 1; i <= fields.size() / 2; ++i) {
        const QString uidText = fields[2 * i - 2];
        const QString idText = fields[2 * i - 1];
        if (uidText.isEmpty())
            continue;
        const QString text = QStringLiteral("LinkS88 0x") + uidText + QStringLiteral(" #")
            + QString::number(AppHelpers::HexToInt(uidText) - 0x53383800) + QStringLiteral(" (") + idText + QLatin1Char(')');
        bool exists = false;
        for (const SensorListMenuItem& item : gComSensorListMenuItems)
            if (item.text.compare(text, Qt::CaseInsensitive) == 0)
                exists = true;
        if (!exists) {
            bool known = false;
            const qint64 id = idText.toLongLong(&known);
            gComSensorListMenuItems.append(
                {text, true, nullptr, quint64(AppHelpers::HexToInt(uidText)), known ? id : -1});
        }
    }
    ShowSensorListMenuItems();
}

void StationConnection::ShowSensorListMenuItems()
{
    QList<menus::LinkS88Device> devices;
    for (int k = 1; k < gComSensorListMenuItems.size(); ++k) {
        const SensorListMenuItem& item = gComSensorListMenuItems[k];
        devices.append({item.text, item.uid, item.deviceId, item.enabled, qobject_cast<QWidget*>(item.tag)});
    }
    menus::refreshLinkS88Items(devices);
}

// ---- ports, interfaces, computer name ------------------------------------------------------------

qint64 StationConnection::gmTranslateBaudrate(qint64 baudIndex)
{
    static const qint64 table[] = {300,   600,   1200,   1800, 2400,   3600,   4800,
                                   7200,  9600,  14400,  19200,      28800,  38400,  57600,
                                   115200, 230400, 460800, 500000,   921600, 1250000, 1843200};
    if (baudIndex >= 0 && baudIndex <= 20)
        return table[baudIndex];
    if (baudIndex >= 150)
        return baudIndex;
    return -1;
}

qint64 StationConnection::AnzahlComPorts()
{
    return SystemInfo::serialPortNames().size();
}

QString StationConnection::NameComPort(qint64 portIndex)
{
    const QStringList names = SystemInfo::serialPortNames();
    if (portIndex < 0 || portIndex >= names.size())
        return QString();
    return names[int(portIndex)];
}

qint64 StationConnection::AnzahlNetworkCards()
{
    return SystemInfo::networkInterfaces().size();
}

QString StationConnection::GetEthernetCardName(qint64 cardIndex)
{
    if (cardIndex <= -1)
        return phrases().LanguageStringNoPortSelected();
    if (cardIndex == 0)
        return phrases().LanguageStringEthernetBuiltIn();
    return phrases().LanguageStringEthernetCardNr() + QString::number(cardIndex);
}

QString StationConnection::GetEthernetCardIPAddr(qint64 cardIndex)
{
    const auto list = SystemInfo::networkInterfaces();
    if (cardIndex < 0 || cardIndex >= list.size())
        return QString();
    return list[int(cardIndex)].ipv4.toString();
}

QString StationConnection::GetComputerName()
{
    return SystemInfo::computerName();
}

qint64 StationConnection::ChosenCardHostOctet()
{
    const QStringList parts = GetEthernetCardIPAddr(settings().gEthernetCard).split(QLatin1Char('.'));
    if (parts.size() < 4)
        return 1;
    // The leading numeric part of the fourth field; anything else reads as 0.
    qint64 n = 0;
    for (QChar c : parts[3]) {
        if (!c.isDigit() || n > 1000)
            break;
        n = n * 10 + c.digitValue();
    }
    return (n >= 1 && n <= 254) ? n : 1;
}

// ---- answering the bus and sending -------------------------------------------------------------

QByteArray StationConnection::ExtendStringByLocoNetChecksum(const QByteArray& bytes)
{
    quint8 check = 0xFF;
    for (char b : bytes)
        check = quint8(check ^ quint8(b));
    return bytes + QByteArray(1, char(check));
}
