#include "channels/StationConnection.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/MenuFamilies.h"

namespace {
QString nowLongTimeShortDate()
{
    const QLocale loc = QLocale::system();
    return loc.toString(QTime::currentTime(), QLocale::LongFormat) + QLatin1Char(' ')
        + loc.toString(QDate::currentDate(), QLocale::ShortFormat);
}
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
