#include "channels/SensorListMenu.h"

#include <QSet>
#include <QWidget>

#include "channels/PingList.h"
#include "common/AppHelpers.h"
#include "menus/MenuFamilies.h"

SensorListMenu::SensorListMenu()
{
    gComSensorListMenuItems.append({QStringLiteral("Master-CS2 #0"), true, nullptr, 0, 0});
}

void SensorListMenu::CreateLinkS88ListMenuItem()
{
    for (int k = gComSensorListMenuItems.size() - 1; k >= 1; --k)
        if (!gComSensorListMenuItems[k].tag)
            gComSensorListMenuItems.remove(k);
    // Texts are alike when they differ in case only; a set of the folded texts answers that for
    // each module at once, where comparing with every entry would cost modules × entries.
    QSet<QString> shown;
    for (const SensorListMenuItem& item : gComSensorListMenuItems)
        shown.insert(item.text.toCaseFolded());
    // No LinkS88 gives no pairs: the empty text splits into a single field.
    const QStringList fields = pingList().GetLinkS88FromPingList().split(QLatin1Char('|'));
    for (int i = 1; i <= fields.size() / 2; ++i) {
        const QString uidText = fields[2 * i - 2];
        const QString idText = fields[2 * i - 1];
        if (uidText.isEmpty())
            continue;
        const QString text = QStringLiteral("LinkS88 0x") + uidText + QStringLiteral(" #")
            + QString::number(AppHelpers::HexToInt(uidText) - 0x53383800) + QStringLiteral(" (") + idText + QLatin1Char(')');
        if (!shown.contains(text.toCaseFolded())) {
            shown.insert(text.toCaseFolded());
            bool known = false;
            const qint64 id = idText.toLongLong(&known);
            gComSensorListMenuItems.append(
                {text, true, nullptr, quint64(AppHelpers::HexToInt(uidText)), known ? id : -1});
        }
    }
    ShowSensorListMenuItems();
}

void SensorListMenu::ShowSensorListMenuItems()
{
    QList<menus::LinkS88Device> devices;
    for (int k = 1; k < gComSensorListMenuItems.size(); ++k) {
        const SensorListMenuItem& item = gComSensorListMenuItems[k];
        devices.append({item.text, item.uid, item.deviceId, item.enabled, qobject_cast<QWidget*>(item.tag)});
    }
    menus::refreshLinkS88Items(devices);
}
