/*
 * Runs tick-based waits and tells the caller by a bool whether it may go on. Waits for an owner
 * watch it through a QPointer, which turns null when the object is destroyed. Deadline actions are
 * counted while due, and actions that must follow them queue until deadlineRan sees the count
 * reach zero.
 */
#include "platform/GuardedWait.h"

#include <QTimer>
#include <vector>

namespace {
int gDeadlinesDue = 0;
std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> gAfterDeadlines;

void deadlineRan()
{
    // With two deadlines due, the first leaves 1 and the queue waits; the second releases it.
    if (--gDeadlinesDue > 0 || gAfterDeadlines.empty())
        return;
    // Run after the deadline's own action has returned, outside it.
    auto waiting = std::move(gAfterDeadlines);
    gAfterDeadlines.clear();
    QTimer::singleShot(0, [waiting = std::move(waiting)] {
        // The owner is tested right before its action because an earlier action may have destroyed
        // it.
        for (const auto& [owner, action] : waiting)
            if (owner)
                action();
    });
}
}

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
    // Counts a tick as 16.6 ms and rounds down: 1000 ms gives 60 ticks, 16 ms gives 0.
    return waitTicksFor(owner, ms * 10 / 166);
}

bool waitTicksThroughQuittingFor(const QObject* owner, qint64 ticks)
{
    if (!owner)
        return false;
    const QPointer<const QObject> guard(owner);
    TickClock::waitTicksThroughQuitting(ticks, [&guard] { return guard.isNull(); });
    return !guard.isNull();
}

bool waitThenRunAtDeadline(qint64 ticks, std::function<void()> atDeadline)
{
    // Taken out before it runs, so that it runs once, and the wait sees it started.
    auto pending = std::make_shared<std::function<void()>>(std::move(atDeadline));
    ++gDeadlinesDue;
    const auto run = [pending] {
        if (!*pending)
            return;
        const std::function<void()> action = std::move(*pending);
        *pending = nullptr;
        action();
        deadlineRan();
    };
    TickClock::runAfterTicks(ticks, run);
    TickClock::waitUntil(ticks, [pending] { return !*pending; });
    // Covers a wait that ended before the timer fired, as on quitting; otherwise the action is
    // already taken and this does nothing.
    run();
    return !TickClock::quitting();
}

void whenNoDeadlineIsDue(const QObject* owner, std::function<void()> action)
{
    if (!owner)
        return;
    if (gDeadlinesDue == 0) {
        action();
        return;
    }
    gAfterDeadlines.emplace_back(QPointer<const QObject>(owner), std::move(action));
}
