/*
 * Reads and clears the shared traffic log model for tests; both helpers flush it before they count
 * its rows.
 */
#pragma once
#include <QList>
#include <QStringList>

#include "channels/TrafficLog.h"
#include "channels/TrafficLogModel.h"

namespace testsupport {
// The traffic log's rows without their "HH:MM:SS - " stamp.
inline QStringList trafficLogTexts()
{
    TrafficLogModel* m = channels::trafficLog().model();
    m->flush();
    QStringList out;
    // The stamp is 11 characters: 8 for the time and 3 for " - ".
    for (int i = 0; i < m->count(); ++i)
        out.append(m->rowText(i).mid(11));
    return out;
}

inline void clearTrafficLog()
{
    TrafficLogModel* m = channels::trafficLog().model();
    m->flush();
    QList<int> all;
    for (int i = 0; i < m->rowCount(); ++i)
        all.append(i);
    m->removeViewRows(all);
}
}
