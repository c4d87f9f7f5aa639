/*
 * Maintains the parts of the application's menu bar that change while the program runs: the loco
 * control windows, the track diagrams and the sensor lists. Each function finds its array by item
 * name, changes the model and, if it changed something, ends with refreshViews() so that the open
 * windows follow. Without an application bar they do nothing and return null or an empty result.
 * The diagram and sensor submenus are reached through their member with Index 0, so that entry
 * must never be removed.
 */
#include "menus/MenuFamilies.h"

#include <QHash>
#include <QPair>
#include <QUrl>
#include <algorithm>

#include "menus/MenuBarView.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"

namespace menus {
namespace {
const QString kLoco = QStringLiteral("ControlLocoItem");
const QString kDiagram = QStringLiteral("DownloadGleisbilderSubMenuItem");
const QString kSensor = QStringLiteral("ComSensorListMenuItem");

MenuItem* submenuOf(const QString& arrayName)
{
    MenuBar* bar = applicationBar();
    MenuItem* first = bar ? bar->Find(arrayName, 0) : nullptr;
    return first ? first->Parent() : nullptr;
}

// In the submenus that hold one array alone, an entry's Index is its position.
void renumber(MenuItem* submenu)
{
    // Separators count too, so Index and position stay equal throughout the submenu.
    for (int i = 0; i < submenu->Count(); ++i)
        submenu->Item(i)->Index = i;
}
}  // namespace

MenuItem* takeControlLocoItem(QWidget* window, qint64 maxIndex)
{
    MenuBar* bar = applicationBar();
    if (!bar || !window)
        return nullptr;
    qint64 i = 0;
    MenuItem* entry = nullptr;
    // Stops at the first slot that has no window or does not exist. With 0 and 1 in use and no
    // member 2, i ends at 2: a maxIndex of 1 then refuses the window, a maxIndex of 2 adds a
    // member.
    for (;; ++i) {
        entry = bar->Find(kLoco, i);
        if (!entry || entry->Window.isNull())
            break;
    }
    if (i > maxIndex)
        return nullptr;
    if (!entry)
        entry = bar->NewArrayMember(kLoco);
    if (!entry)
        return nullptr;
    entry->Window = window;
    entry->PlainText = true;
    entry->Visible = true;
    refreshViews();
    return entry;
}

void setControlLocoItemCaption(MenuItem* entry, const QString& locoName)
{
    if (!entry)
        return;
    entry->Text = locoName;
    entry->PlainText = true;
    refreshViews();
}

void releaseControlLocoItem(MenuItem* entry)
{
    if (!entry)
        return;
    entry->Text = QStringLiteral("empty window");
    entry->Window = nullptr;
    // The entry is hidden rather than deleted; its null Window makes it free for the next
    // takeControlLocoItem.
    entry->Visible = false;
    refreshViews();
}

QList<QWidget*> controlLocoWindows()
{
    QList<QWidget*> out;
    if (MenuBar* bar = applicationBar())
        for (MenuItem* m : bar->FindAll(kLoco))
            if (m->Window)
                out.append(m->Window);
    return out;
}

void setGleisbilderList(const QStringList& names)
{
    MenuItem* submenu = submenuOf(kDiagram);
    if (!submenu)
        return;
    while (submenu->Count() > 1)
        submenu->Remove(submenu->Count() - 1);
    bool separated = false;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // The separator comes only with the first usable name, so an empty list leaves the first
        // entry alone. For "A", "", "B" the Index values are 1 for the separator, 2 for A and 3
        // for B.
        if (!separated) {
            auto separator = std::make_unique<MenuItem>(kDiagram, QStringLiteral("-"));
            separator->Enabled = false;
            submenu->Append(std::move(separator));
            separated = true;
        }
        auto entry = std::make_unique<MenuItem>(kDiagram, name);
        entry->PlainText = true;
        submenu->Append(std::move(entry));
    }
    renumber(submenu);
    refreshViews();
}

QStringList gleisbilderList()
{
    QStringList out;
    if (MenuItem* submenu = submenuOf(kDiagram))
        for (int i = 1; i < submenu->Count(); ++i)
            if (!submenu->Item(i)->isSeparator())
                out.append(submenu->Item(i)->Text);
    return out;
}

QString gleisbildRequestPath(qint64 index)
{
    MenuBar* bar = applicationBar();
    const MenuItem* entry = bar && index > 0 ? bar->Find(kDiagram, index) : nullptr;
    if (!entry || entry->isSeparator() || entry->Text.isEmpty())
        return QString();
    // The name is encoded as UTF-8 bytes, so "Süd" becomes "S%C3%BCd". The result is pure ASCII,
    // which makes the Latin-1 conversion lossless.
    return QStringLiteral("/config/gleisbilder/") +
           QString::fromLatin1(QUrl::toPercentEncoding(entry->Text));
}

void refreshLinkS88Items(const QList<LinkS88Device>& devices)
{
    MenuItem* submenu = submenuOf(kSensor);
    if (!submenu)
        return;
    // Taken from the end, where taking moves nothing, then put back in their order.
    std::vector<std::unique_ptr<MenuItem>> old;
    while (submenu->Count() > 1)
        old.push_back(submenu->Take(submenu->Count() - 1));
    std::reverse(old.begin(), old.end());
    // The old entries of each device, first first, so that a device finds its own without
    // looking through them all.
    QHash<QPair<quint64, qint64>, std::vector<size_t>> oldOf;
    // Filled from the back so that back() gives the earliest entry: two entries of one device at 0
    // and 2 are stored as 2, 0, and 0 is reused first.
    for (size_t i = old.size(); i-- > 0;)
        oldOf[qMakePair(old[i]->DeviceUid, old[i]->DeviceId)].push_back(i);
    const bool answered = hasHandler(nullptr, kSensor);
    for (const LinkS88Device& d : devices) {
        std::unique_ptr<MenuItem> entry;
        const auto mine = oldOf.find(qMakePair(d.uid, d.deviceId));
        if (mine != oldOf.end() && !mine->empty()) {
            entry = std::move(old[mine->back()]);
            mine->pop_back();
        }
        if (!entry) {
            entry = std::make_unique<MenuItem>(kSensor);
            entry->DeviceUid = d.uid;
            entry->DeviceId = d.deviceId;
            entry->PlainText = true;
        }
        entry->Text = d.caption;
        // A device is selectable only if some handler answers the sensor items at all.
        entry->Enabled = d.enabled && answered;
        // A null window leaves a reused entry with the window it already had.
        if (d.window)
            entry->Window = d.window;
        submenu->Append(std::move(entry));
    }
    // Reused entries are null by now. Of the rest, those with a window stay at the end of the
    // menu; the others are destroyed on return, so pointers to them must not be kept.
    for (auto& o : old)
        if (o && !o->Window.isNull())
            submenu->Append(std::move(o));
    renumber(submenu);
    refreshViews();
}

MenuItem* sensorListItem(qint64 deviceId, quint64 uid)
{
    MenuItem* submenu = submenuOf(kSensor);
    if (!submenu)
        return nullptr;
    for (int i = 0; i < submenu->Count(); ++i) {
        MenuItem* m = submenu->Item(i);
        if (m->DeviceId == deviceId && m->DeviceUid == uid)
            return m;
    }
    // A uid of 0 also serves as "not known": if no entry matches both values, the first one with
    // the device id is taken.
    if (uid == 0)
        for (int i = 0; i < submenu->Count(); ++i)
            if (submenu->Item(i)->DeviceId == deviceId)
                return submenu->Item(i);
    return nullptr;
}

MenuItem* addSensorListItem(qint64 deviceId, quint64 uid, const QString& caption)
{
    MenuItem* submenu = submenuOf(kSensor);
    if (!submenu)
        return nullptr;
    auto entry = std::make_unique<MenuItem>(kSensor, caption);
    // Read before appending, the count is the position the new entry will get.
    entry->Index = submenu->Count();
    entry->DeviceId = deviceId;
    entry->DeviceUid = uid;
    entry->PlainText = true;
    MenuItem* raw = submenu->Append(std::move(entry));
    refreshViews();
    return raw;
}
}  // namespace menus
