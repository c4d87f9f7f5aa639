#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class MenuItem;

// The run-time families of entries in the application's bar: loco windows, track diagrams and
// sensor lists. The areas that own those windows and downloads fill and read them through here.
namespace menus {

// ---- loco windows (ControlLocoItem) ----
// Gives a new loco window the first entry without a window (reusing a released one) or a new
// entry, and shows it. Null, with nothing changed, when that entry's index would exceed
// `maxIndex`.
MenuItem* takeControlLocoItem(QWidget* window, qint64 maxIndex);
// Names the entry after the loco.
void setControlLocoItemCaption(MenuItem* entry, const QString& locoName);
// The window closed: the entry is hidden and free for the next loco window.
void releaseControlLocoItem(MenuItem* entry);
// The loco windows of the entries, in entry order.
QList<QWidget*> controlLocoWindows();

// ---- track diagrams (DownloadGleisbilderSubMenuItem) ----
// Replaces the listed diagrams: entry 0 (reload the list) stays; a non-empty list gets a
// separator entry and one entry per name, shown exactly as named.
void setGleisbilderList(const QStringList& names);
// The names listed now, in order.
QStringList gleisbilderList();
// The station path that downloads diagram entry `index` (empty for entry 0, the separator or
// an unknown index). The name is percent-encoded, so a name with blanks, "#", "?" or "/"
// fetches that file and nothing else.
QString gleisbildRequestPath(qint64 index);

// ---- sensor lists (ComSensorListMenuItem) ----
// One entry above the station's own (entry 0), as the connection's model of the submenu holds it.
struct LinkS88Device {
    QString caption;
    quint64 uid = 0;
    qint64 deviceId = -1;       // -1 until the device has told its id
    bool enabled = true;
    QWidget* window = nullptr;  // the sensor list opened from the entry, if any
};
// Makes the entries above 0 show `devices`, in their order. An entry whose UID and device id
// match a device is kept (with its window) and takes the device's caption; the others are made.
// Entries that match no device go, unless a sensor list is open from them. Entry indexes stay
// equal to their positions. An entry is enabled only while someone answers its command.
void refreshLinkS88Items(const QList<LinkS88Device>& devices);
// The entry of a feedback device, matched on its device id (0 is the station's own bus), and on
// the UID as well when `uid` is not 0; null when there is none.
MenuItem* sensorListItem(qint64 deviceId, quint64 uid = 0);
// Adds an entry for a device that has none yet and returns it.
MenuItem* addSensorListItem(qint64 deviceId, quint64 uid, const QString& caption);
}
