#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/TickClock.h"

// Waits that keep events running can outlive what started them: a window can be closed, its
// table erased or a channel object replaced while a method of theirs waits. Every such wait goes
// through these helpers, and the caller returns at once on false without touching anything it
// held before the wait. Hold no reference or raw pointer across a wait; keep a QPointer or
// weak_ptr and fetch again afterwards.
//
// Runs the event loop for `ticks` ticks (1/60 s); false when the owner is gone (or was null) or
// the program is quitting.
bool waitTicksFor(const QObject* owner, qint64 ticks);

template <typename T>
bool waitTicksFor(const std::weak_ptr<T>& owner, qint64 ticks)
{
    if (owner.expired())
        return false;
    TickClock::waitTicks(ticks);
    return !owner.expired() && !TickClock::quitting();
}

bool waitMillisecondsFor(const QObject* owner, qint64 ms);

// Runs the event loop for `ticks` ticks also while the program quits: only the owner's going ends
// it early. False when the owner is gone.
bool waitTicksThroughQuittingFor(const QObject* owner, qint64 ticks);

// Waits `ticks` ticks with events running and runs `atDeadline` at the end, on the application's
// behalf: at the deadline itself also while something started meanwhile (a nested wait, a dialog,
// a slow handler) holds this wait up, which then returns later; at once when the program quits
// first. What it sends must therefore not depend on what the wait's caller holds. False when
// the program is quitting.
bool waitThenRunAtDeadline(qint64 ticks, std::function<void()> atDeadline);

// Runs `action` once no deadline action of waitThenRunAtDeadline is still due: at once when none
// is, else right after the last one ran. Nothing runs when `owner` is gone by then.
void whenNoDeadlineIsDue(const QObject* owner, std::function<void()> action);

// Runs the event loop until `done` holds, at most `ticks` ticks; false when the owner is gone (or
// was null) or the program is quitting, and then at once. On true the caller asks `done` again to
// tell an answer from a time-out.
bool waitUntilFor(const QObject* owner, qint64 ticks, const std::function<bool()>& done,
                  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Waits for `signal` of `sender` as waitUntilFor waits for `done`. True also on a time-out; the
// caller looks at the sender's state (a reply's isFinished()) to tell which.
template <typename Sender, typename Signal>
bool waitForSignalFor(const QObject* owner, qint64 ticks, const Sender* sender, Signal signal,
                      QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    auto fired = std::make_shared<bool>(false);
    const QMetaObject::Connection c = QObject::connect(sender, signal, [fired] { *fired = true; });
    const bool ok = waitUntilFor(owner, ticks, [fired] { return *fired; }, flags);
    QObject::disconnect(c);
    return ok;
}
