#include "channels/StationConnection.h"

#include "common/AppHelpers.h"
#include "menus/MenuFamilies.h"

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
