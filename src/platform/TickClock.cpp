#include "platform/TickClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {
QElapsedTimer& wallClock()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}
TickClock::Mode gMode = TickClock::Mode::Real;
qint64 gManualTicks = 0;
qint64 gRealOffset = 0;
std::atomic<bool> gQuitting{false};

qint64 realTicks() { return wallClock().elapsed() * 60 / 1000; }
// The real clock in milliseconds, the test clock's advances included: waits and deadlines count
// on it, so that time spent anywhere (a dialog, a nested wait, a slow handler) counts in full.
qint64 realMs() { return wallClock().elapsed() + gRealOffset * 1000 / 60; }
// A span of n ticks in whole milliseconds, rounded up: the tick counter counts whole ticks of
// 16.67 ms, and what lasts n ticks must not end before it has moved on by n.
qint64 spanMs(qint64 n) { return (qMax<qint64>(0, n) * 1000 + 59) / 60; }
// The deadline n ticks from now. The clock reads whole milliseconds cut down, so now may already
// be up to a millisecond later than it reads: one more keeps a span from ending short of its length.
qint64 deadlineMs(qint64 n) { return realMs() + spanMs(n) + 1; }

// The longest turn of a wait's local loop.
constexpr qint64 kTurnMs = 20;

// Actions that run at a deadline of their own, whatever event loop runs then.
struct Deadline {
    qint64 atTicks;   // on the test clock
    qint64 atMs;      // on the real one
    std::function<void()> action;
};
std::vector<Deadline> gDeadlines;
// Gone with the application that owns it; a later one gets its own.
QPointer<QTimer> gDeadlineTimer;

bool due(const Deadline& d)
{
    return gMode == TickClock::Mode::Simulated ? gManualTicks >= d.atTicks : realMs() >= d.atMs;
}

void armDeadlineTimer();

void runDueDeadlines()
{
    // An action may send, and so wait, and so come back here: each is taken off the list before it runs.
    for (;;) {
        auto it = std::find_if(gDeadlines.begin(), gDeadlines.end(), due);
        if (it == gDeadlines.end())
            break;
        const std::function<void()> action = std::move(it->action);
        gDeadlines.erase(it);
        if (action)
            action();
    }
    armDeadlineTimer();
}

void armDeadlineTimer()
{
    if (!QCoreApplication::instance())
        return;
    if (!gDeadlineTimer) {
        gDeadlineTimer = new QTimer(QCoreApplication::instance());
        gDeadlineTimer->setSingleShot(true);
        gDeadlineTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(gDeadlineTimer, &QTimer::timeout, [] { runDueDeadlines(); });
    }
    if (gDeadlines.empty() || gMode != TickClock::Mode::Real) {
        gDeadlineTimer->stop();
        return;
    }
    qint64 next = gDeadlines.front().atMs;
    for (const Deadline& d : gDeadlines)
        next = qMin(next, d.atMs);
    gDeadlineTimer->start(int(qBound(qint64(0), next - realMs(), qint64(24 * 3600 * 1000))));
}
}

qint64 TickClock::ticks()
{
    return gMode == Mode::Real ? realTicks() + gRealOffset : gManualTicks;
}

qint64 TickClock::nowMs()
{
    return gMode == Mode::Real ? realMs() : gManualTicks * 1000 / 60;
}

void TickClock::advance(qint64 n)
{
    if (gMode == Mode::Real)
        gRealOffset += n;
    else
        gManualTicks += n;
}

void TickClock::setMode(Mode m)
{
    if (m == gMode)
        return;
    const qint64 now = ticks();
    gMode = m;
    if (m == Mode::Real)
        gRealOffset = now - realTicks();
    else
        gManualTicks = now;
    armDeadlineTimer();
}

TickClock::Mode TickClock::mode() { return gMode; }
void TickClock::setQuitting(bool q) { gQuitting = q; }
bool TickClock::quitting() { return gQuitting; }

void TickClock::waitTicks(qint64 n)
{
    waitUntil(n, nullptr);
}

void TickClock::runAfterTicks(qint64 n, std::function<void()> action)
{
    gDeadlines.push_back({ticks() + qMax<qint64>(0, n), deadlineMs(n), std::move(action)});
    armDeadlineTimer();
}

namespace {
// The local loop of the innermost wait's current turn: only that one may end on its condition,
// since an outer wait cannot return before the inner one has.
QEventLoop* gTurn = nullptr;
}

qint64 TickClock::servedMs(qint64 elapsedMs, qint64 expectedMs)
{
    return qMin(elapsedMs, expectedMs + qMin(expectedMs, kTurnMs));
}

void TickClock::waitUntil(qint64 n, const std::function<bool()>& stop, QEventLoop::ProcessEventsFlags flags)
{
    waitUntilDeadline(n, stop, flags, false);
}

void TickClock::waitTicksThroughQuitting(qint64 n, const std::function<bool()>& stop)
{
    waitUntilDeadline(n, stop, QEventLoop::AllEvents, true);
}

void TickClock::waitUntilDeadline(qint64 n, const std::function<bool()>& stop, QEventLoop::ProcessEventsFlags flags,
                                  bool throughQuitting)
{
    const qint64 end = ticks() + n;
    const qint64 endMs = deadlineMs(n);
    // Set when a turn was held up past the deadline (a dialog's own loop, a nested wait, a slow
    // handler): what the wait is for may lie unread all that time, so one more turn serves it
    // before the wait gives up on it. Once only: a wait returns within a turn of getting control.
    bool lastTurn = false;
    bool lastTurnTaken = false;
    const auto over = [&] {
        return gMode == Mode::Real ? realMs() >= endMs : ticks() >= end;
    };
    const auto done = [&] {
        if (stop && stop())
            return true;
        if (gQuitting && !throughQuitting)
            return true;
        return over() && !lastTurn;
    };
    do {
        lastTurnTaken = lastTurnTaken || lastTurn;
        const bool finalTurn = lastTurn;
        lastTurn = false;
        if (gQuitting && !throughQuitting) {
            // The one turn a wait still gets while the program quits: what is pending is served,
            // and nothing waits for more.
            QCoreApplication::processEvents(flags);
            if (gMode == Mode::Simulated)
                ++gManualTicks;
            runDueDeadlines();
            break;
        }
        if (gMode == Mode::Real) {
            // A local event loop, so that sockets and timers are served while we wait; the slice
            // is short so that the quitting flag is noticed promptly.
            const qint64 sliceMs = finalTurn ? kTurnMs : qBound(qint64(0), endMs - realMs(), kTurnMs);
            const qint64 turnStart = realMs();
            QEventLoop loop;
            // Set when this wait ends its own turn. Nothing else holds this loop: a turn that ends
            // without it was ended by the application quitting, and so would every later turn,
            // at once, since Qt starts no event loop while it quits.
            bool endedHere = false;
            const auto endTurn = [&loop, &endedHere] {
                endedHere = true;
                loop.quit();
            };
            // A timer of the turn's own, gone with the turn: a single-shot timer per turn would be
            // left for deletion by an event loop that, while the program quits, never comes.
            QTimer slice;
            slice.setSingleShot(true);
            slice.setTimerType(Qt::PreciseTimer);
            QObject::connect(&slice, &QTimer::timeout, &loop, endTurn);
            slice.start(int(sliceMs));
            // Whatever made the condition true (a frame read, a signal, a timer) was handled in
            // the batch of events just dispatched: ask before the loop goes back to sleep, so the
            // wait ends at once instead of at the end of its slice, without every receiver having
            // to know that someone waits for it.
            QMetaObject::Connection asking;
            if (stop) {
                asking = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                          &loop, [&loop, &stop, &endTurn, throughQuitting] {
                                              if (gTurn == &loop && ((gQuitting && !throughQuitting) || stop()))
                                                  endTurn();
                                          });
            }
            QEventLoop* const outer = gTurn;
            gTurn = &loop;
            if (gQuitting) {
                // Qt runs no event loop of its own while the application quits: the turn serves
                // events until its slice timer wakes it.
                QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
                endedHere = true;
            } else {
                loop.exec(flags);
            }
            gTurn = outer;
            QObject::disconnect(asking);
            if (!endedHere)
                gQuitting = true;
            const bool heldUp = realMs() - turnStart > sliceMs + kTurnMs;
            lastTurn = heldUp && over() && !lastTurnTaken && !finalTurn;
        } else {
            // The test clock: what is pending is served, and the clock moves on by a tick.
            QCoreApplication::processEvents(flags);
            ++gManualTicks;
        }
        runDueDeadlines();
    } while (!done());
}
