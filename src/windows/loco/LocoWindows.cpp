#include "windows/loco/LocoWindows.h"

#include <QApplication>
#include <QComboBox>

#include "common/Settings.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "windows/loco/WindowControlLoco.h"

namespace loco {

namespace {
QList<WindowControlLoco*> openWindows()
{
    QList<WindowControlLoco*> out;
    for (QWidget* w : menus::controlLocoWindows())
        if (auto* l = qobject_cast<WindowControlLoco*>(w))
            out.append(l);
    return out;
}
}

qint64 GetNumberOfPopupMenus()
{
    qint64 n = 6;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow() || w->inherits("QMenu"))
            continue;
        n += 1 + w->findChildren<QComboBox*>().size();
    }
    return n;
}

WindowControlLoco* NeuesControlLocoFenster()
{
    auto& a = settings();
    // Entries hold windows from 0 upwards without gaps beyond the last one, so every entry up to
    // the limit is taken exactly when there are more windows than the limit allows.
    if (GetNumberOfPopupMenus() >= 250 || menus::controlLocoWindows().size() > a.gControlFensterMax)
        return nullptr;
    auto* w = new WindowControlLoco();
    MenuItem* entry = menus::takeControlLocoItem(w, a.gControlFensterMax);
    if (!entry) {
        delete w;
        return nullptr;
    }
    a.gControlFensterCount += 1;
    const qint64 index = entry->Index < 0 ? 0 : entry->Index;
    if (index + 1 > a.gControlLocoMenuItemCount)
        a.gControlLocoMenuItemCount = index + 1;
    // Later windows step down and right from the first so their titles stay readable.
    const qint64 step = 24 * (index % 10);
    w->move(int(a.gControlFensterX0 + step), int(a.gControlFensterY0 + step));
    w->pMenuItemEntry = entry;
    w->Show();
    return w;
}

WindowControlLoco* GetControlLocoWindow(qint64 uid)
{
    for (WindowControlLoco* w : openWindows())
        if (w->GetUID() == uid)
            return w;
    return nullptr;
}

void SetFuelPollPeriodOfAll(qint64 seconds)
{
    for (WindowControlLoco* w : openWindows())
        w->SetFuelPollPeriodSeconds(seconds);
}

void InstallLocoWindows()
{
    metainfos::Registry& reg = metainfos::registry();
    reg.findLocoWindow = [](qint64 uid) -> metainfos::LocoControlTarget* { return GetControlLocoWindow(uid); };
    reg.newLocoWindow = []() -> metainfos::LocoControlTarget* { return NeuesControlLocoFenster(); };
}
}
