#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include "platform/Registered.h"

// What the Window menu's sensor-list submenu offers: entry 0 the station's own inputs, then one
// entry per LinkS88 module of the ping list. It outlives the menu's rebuilds so that an entry whose
// sensor-list window is open keeps that window while the module's caption changes. The Window
// menu's rebuild calls CreateLinkS88ListMenuItem; the keyboard windows tag the entry they open.
class SensorListMenu {
public:
    SensorListMenu();

    // `tag` holds the sensor-list window once the user opened it from the item. `uid` and
    // `deviceId` name the device (device id -1 until it has told it); the menu matches its
    // entries on them.
    struct SensorListMenuItem {
        QString text;
        bool enabled = true;
        QPointer<QObject> tag;
        quint64 uid = 0;
        qint64 deviceId = -1;
    };
    QVector<SensorListMenuItem> gComSensorListMenuItems;
    // Rebuilds the items from the ping list, then shows them in the application's menu. Items
    // holding an open window stay.
    void CreateLinkS88ListMenuItem();
    void ShowSensorListMenuItems();
};

// The sensor-list menu of the running program.
inline SensorListMenu& sensorListMenu()
{
    return Registered<SensorListMenu>::get();
}
