#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QTest>
#include <functional>
#include <ostream>

#include "menus/MenuItem.h"

// One line per direct child: "Name|caption|shortcut|index" (index only for array members).
inline QStringList outline(const MenuItem* menu)
{
    QStringList out;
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

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Lets queued work run until `done` holds or the time is up; true when it holds. (QTRY_* only
// reports to QTest, not to GoogleTest.)
inline bool eventually(const std::function<bool()>& done, int ms = 2000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}
