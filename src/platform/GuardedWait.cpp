#include "platform/GuardedWait.h"

bool waitTicksFor(const QObject* owner, qint64 ticks)
{
    if (!owner)
        return false;
    const QPointer<const QObject> guard(owner);
    TickClock::waitTicks(ticks);
    return !guard.isNull() && !TickClock::quitting();
}

bool waitMillisecondsFor(const QObject* owner, qint64 ms)
{
    return waitTicksFor(owner, ms * 10 / 166);
}
