#pragma once
#include <QEventLoop>
#include <QtGlobal>
#include <atomic>
#include <functional>

// The program counts time in ticks of 1/60 s. Every tick reading and every wait goes through
// this clock, so tests can drive time instead of sleeping.
class TickClock {
public:
    enum class Mode {
        Real,       // ticks follow the wall clock
        Simulated   // ticks move through advance() and by one for every turn of a wait loop,
                    // so a 300-tick time-out passes in 300 quick turns
    };

    static qint64 ticks();
    // The same clock in milliseconds (on the test clock, its ticks in milliseconds): for times
    // finer than a tick, such as when a paced line is free again.
    static qint64 nowMs();
    static void advance(qint64 n);
    static void setMode(Mode m);
    static Mode mode();

    // Runs the event loop until `n` ticks have passed (at least one turn, also for n <= 0).
    // Returns early when the quitting flag is set; the application told to quit during a wait
    // sets it, since no event loop runs from then on. While it is set a wait serves what is
    // pending once and returns. In real time the deadline is the wall clock's from the call:
    // whatever runs inside the wait (a dialog's own loop, a nested wait, a slow handler) counts
    // in full, and the wait returns at its deadline or, once that has passed, within a turn of
    // getting control again. A turn held up past the deadline is followed by one more, so that
    // what the wait is for, lying unread all that time, is still served.
    static void waitTicks(qint64 n);
    static void waitMilliseconds(qint64 ms) { waitTicks(ms * 10 / 166); }
    // The same, ending early once `stop` holds: it is asked after every batch of events the wait
    // serves, so the wait ends as soon as whatever made it true has been handled. `flags` choose
    // which events the turns serve.
    static void waitUntil(qint64 n, const std::function<bool()>& stop,
                          QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // The same, also while the program quits: for a pause that keeps what it separates apart
    // (one write to a decoder at a time) to the end. It ends early only once `stop` holds.
    static void waitTicksThroughQuitting(qint64 n, const std::function<bool()>& stop = nullptr);

    // Runs `action` once `n` ticks from now, at that deadline whatever event loop runs then (a
    // wait's turn, a dialog's, the main loop): a wait started meanwhile does not hold it back. On
    // the test clock it runs in the first turn of a wait that reaches the deadline.
    static void runAfterTicks(qint64 n, std::function<void()> action);

    // How much of a turn that should have lasted `expectedMs` and took `elapsedMs` counts as
    // time waited: a stretch in which the program could not serve its events (busy in a handler,
    // or not given the processor) counts for no more than one short turn beyond what was expected,
    // since what is waited for may lie unread in a socket all that time.
    static qint64 servedMs(qint64 elapsedMs, qint64 expectedMs);

    static void setQuitting(bool q);
    static bool quitting();

private:
    static void waitUntilDeadline(qint64 n, const std::function<bool()>& stop, QEventLoop::ProcessEventsFlags flags,
                                  bool throughQuitting);
};
