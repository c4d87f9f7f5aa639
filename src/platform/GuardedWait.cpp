#include "platform/GuardedWait.h"

bool waitTicksFor(const QObject* owner, qint64 ticks)
{
    return waitUntilFor(owner, ticks, nullptr);
}

bool waitUntilFor(const QObject* owner, qint64 ticks, const std::function<bool()>& done,
                  QEventLoop::ProcessEventsFlags flags)
{
    if (!owner)
        return false;
    const QPointer<const QObject> guard(owner);
    TickClock::waitUntil(ticks, [&] { return guard.isNull() || (done && done()); }, flags);
    return !guard.isNull() && !TickClock::quitting();
}

bool waitMillisecondsFor(const QObject* owner, qint64 ms)
{
    return waitTicksFor(owner, ms * 10 / 166);
}
