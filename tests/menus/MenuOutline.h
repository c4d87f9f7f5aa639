/*
 * Turns a menu into plain strings, so that a test can compare names, captions and order in one
 * step and read the difference.
 */
#pragma once
#include "TestSupport.h"
#include <QStringList>
#include <ostream>

#include "menus/MenuItem.h"

// One line per direct child: "Name|caption|shortcut|index" (index only for array members).
inline QStringList outline(const MenuItem* menu)
{
    QStringList out;
    // A missing menu gives an empty list, so the comparison fails instead of crashing.
    if (!menu)
        return out;
    for (int i = 0; i < menu->Count(); ++i) {
        const MenuItem* m = menu->Item(i);
        QString line = m->Name + QLatin1Char('|') + m->Text + QLatin1Char('|') + m->CommandKey;
        if (m->Index >= 0)
            line += QLatin1Char('|') + QString::number(m->Index);
        out.append(line);
    }
    return out;
}

inline QStringList topNames(const MenuItem& bar)
{
    QStringList out;
    for (int i = 0; i < bar.Count(); ++i)
        out.append(bar.Item(i)->Name + QLatin1Char('|') + bar.Item(i)->Text);
    return out;
}

