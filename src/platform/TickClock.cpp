#include "platform/TickClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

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
}

qint64 TickClock::ticks()
{
    return gMode == Mode::Real ? realTicks() + gRealOffset : gManualTicks;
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
}

TickClock::Mode TickClock::mode() { return gMode; }
void TickClock::setQuitting(bool q) { gQuitting = q; }
bool TickClock::quitting() { return gQuitting; }

void TickClock::waitTicks(qint64 n)
{
    waitUntil(n, nullptr);
}

namespace {
// The local loop of the innermost wait's current turn: only that one may end on its condition,
// since an outer wait cannot return before the inner one has.
QEventLoop* gTurn = nullptr;
// The longest turn of a wait's local loop.
constexpr qint64 kTurnMs = 20;
// What the waits that returned inside the current turn of the wait around them took: the time
// they counted as waited and the time on the wall clock. The turn counts the one for itself and
// caps only the rest, since a wait is a stretch in which the program served its events.
struct NestedWaits {
    qint64 servedMs = 0;
    qint64 wallMs = 0;
};
NestedWaits gNested;
}

qint64 TickClock::servedMs(qint64 elapsedMs, qint64 expectedMs)
{
    return qMin(elapsedMs, expectedMs + qMin(expectedMs, kTurnMs));
}

void TickClock::waitUntil(qint64 n, const std::function<bool()>& stop, QEventLoop::ProcessEventsFlags flags)
{
    const qint64 end = ticks() + n;
    // Rounded up: the tick counter counts whole ticks of 16.67 ms, and a wait of n ticks must not
    // end before it has moved on by n, which 16 ms from a tick's start would not give.
    const qint64 totalMs = (qMax<qint64>(0, n) * 1000 + 59) / 60;
    qint64 waitedMs = 0;
    // What this wait served, without the test clock's advances, which the turns around it count
    // for themselves.
    qint64 servedOwnMs = 0;
    QElapsedTimer wallClock;
    wallClock.start();
    QElapsedTimer turnClock;
    const auto done = [&] {
        if (stop && stop())
            return true;
        return !(gMode == Mode::Real ? waitedMs < totalMs : ticks() < end) || gQuitting;
    };
    do {
        if (gMode == Mode::Real && !gQuitting) {
            // A local event loop, so that sockets and timers are served while we wait; the slice
            // is short so that the quitting flag is noticed promptly.
            const qint64 sliceMs = qMin<qint64>(totalMs - waitedMs, kTurnMs);
            const qint64 offsetBefore = gRealOffset;
            turnClock.start();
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
            QObject::connect(&slice, &QTimer::timeout, &loop, endTurn);
            slice.start(int(sliceMs));
            // Whatever made the condition true (a frame read, a signal, a timer) was handled in
            // the batch of events just dispatched: ask before the loop goes back to sleep, so the
            // wait ends at once instead of at the end of its slice, without every receiver having
            // to know that someone waits for it.
            QMetaObject::Connection asking;
            if (stop) {
                asking = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                          &loop, [&loop, &stop, &endTurn] {
                                              if (gTurn == &loop && (gQuitting || stop()))
                                                  endTurn();
                                          });
            }
            QEventLoop* const outer = gTurn;
            gTurn = &loop;
            const NestedWaits aroundThisTurn = gNested;
            gNested = {};
            loop.exec(flags);
            const NestedWaits nested = gNested;
            gNested = aroundThisTurn;
            gTurn = outer;
            QObject::disconnect(asking);
            if (!endedHere)
                gQuitting = true;
            // A wait nested in this turn (a handler's pause, a timed function) served events all
            // along, so its time counts for this one: this wait then returns at its own deadline
            // or, once that has passed, as soon as the nested one has returned.
            const qint64 served = nested.servedMs + servedMs(turnClock.elapsed() - nested.wallMs, sliceMs);
            servedOwnMs += served;
            waitedMs += served + (gRealOffset - offsetBefore) * 1000 / 60;
        } else {
            // The test clock, or the one turn a wait still gets while the program quits: what is
            // pending is served, and nothing waits for more.
            QCoreApplication::processEvents(flags);
            if (gMode == Mode::Simulated)
                ++gManualTicks;
        }
    } while (!done());
    gNested.servedMs += servedOwnMs;
    gNested.wallMs += wallClock.elapsed();
}
