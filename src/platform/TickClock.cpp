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
}

qint64 TickClock::servedMs(qint64 elapsedMs, qint64 expectedMs)
{
    return qMin(elapsedMs, expectedMs + qMin(expectedMs, kTurnMs));
}

void TickClock::waitUntil(qint64 n, const std::function<bool()>& stop, QEventLoop::ProcessEventsFlags flags)
{
    const qint64 end = ticks() + n;
    const qint64 totalMs = qMax<qint64>(0, n) * 1000 / 60;
    qint64 waitedMs = 0;
    QElapsedTimer turnClock;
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
            loop.exec(flags);
            gTurn = outer;
            QObject::disconnect(asking);
            if (!endedHere)
                gQuitting = true;
            waitedMs += servedMs(turnClock.elapsed(), sliceMs) + (gRealOffset - offsetBefore) * 1000 / 60;
        } else {
            // The test clock, or the one turn a wait still gets while the program quits: what is
            // pending is served, and nothing waits for more.
            QCoreApplication::processEvents(flags);
            if (gMode == Mode::Simulated)
                ++gManualTicks;
        }
        if (stop && stop())
            return;
    } while ((gMode == Mode::Real ? waitedMs < totalMs : ticks() < end) && !gQuitting);
}
