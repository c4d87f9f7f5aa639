#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/TickClock.h"

namespace {
struct SimulatedClock : ::testing::Test {
    testsupport::SimulatedClock clock;
};
}

TEST_F(SimulatedClock, WaitRunsTheEventLoopAtLeastOnceAndForTheWholeSpan)
{
    for (qint64 n : {-5, 0, 1, 300}) {
        int fired = 0;
        QTimer::singleShot(0, [&] { ++fired; });
        const qint64 start = TickClock::ticks();
        TickClock::waitTicks(n);
        EXPECT_EQ(fired, 1) << n;
        EXPECT_EQ(TickClock::ticks() - start, qMax<qint64>(n, 1)) << n;
    }
}

TEST_F(SimulatedClock, MillisecondsBecomeTicksByIntegerDivision)
{
    // ms * 10 div 166: 150 ms are 9 ticks, 17 ms one, less than 17 ms a single turn.
    for (auto [ms, ticks] : {std::pair<qint64, qint64>{150, 9}, {17, 1}, {16, 1}, {500, 30}}) {
        const qint64 start = TickClock::ticks();
        TickClock::waitMilliseconds(ms);
        EXPECT_EQ(TickClock::ticks() - start, ticks) << ms;
    }
}

// In real time a stall of the program's own (a handler busy far longer than the wait) counts for
// no more than a turn: what the wait is for, handled two turns of the event loop after the
// stall as an answer read from a socket is, still ends it. Without a stall the wait lasts its span.
TEST(RealClock, AWaitOutlastsAStallOfTheProgramsOwn)
{
    for (const bool stall : {true, false}) {
        bool arrived = false;
        QObject context;
        if (stall) {
            QTimer::singleShot(5, &context, [&] {
                QThread::msleep(400);
                QTimer::singleShot(0, &context, [&] { QTimer::singleShot(0, &context, [&] { arrived = true; }); });
            });
        }
        QElapsedTimer clock;
        clock.start();
        TickClock::waitUntil(12, [&] { return arrived; });
        EXPECT_EQ(arrived, stall);
        if (!stall) {
            EXPECT_GE(clock.elapsed(), 12 * 1000 / 60);
        }
    }
}

// A wait nested in another, as a handler's pause or a timed function runs inside a wait's turn,
// serves events all along: its time counts for the outer wait, which returns at its own deadline
// or, when the nested one outlasts that, as soon as the nested one returns.
TEST(RealClock, TheTimeOfANestedWaitCountsForTheWaitAroundIt)
{
    const struct {
        qint64 nestedMs, returnsAfterMs, wasAfterMs;
    } cases[] = {
        {2000, 2200, 3000},   // outlasts the outer deadline: the outer returns with it
        {600, 1000, 1560},    // ends before it: the outer keeps its own deadline
    };
    for (const auto& c : cases) {
        QObject context;
        QElapsedTimer clock;
        qint64 nestedReturnedAt = -1;
        QTimer::singleShot(200, &context, [&] {
            TickClock::waitMilliseconds(c.nestedMs);
            nestedReturnedAt = clock.elapsed();
        });
        clock.start();
        TickClock::waitMilliseconds(1000);
        const qint64 waited = clock.elapsed();
        ASSERT_GE(nestedReturnedAt, 0) << c.nestedMs;
        EXPECT_GE(waited, qMax<qint64>(nestedReturnedAt, 1000 - 20)) << c.nestedMs;
        EXPECT_GE(waited, c.returnsAfterMs - 20) << c.nestedMs;
        EXPECT_LT(waited, (c.returnsAfterMs + c.wasAfterMs) / 2) << c.nestedMs;
    }
}

// A pause's deadline is the wall clock's from its start: a modal dialog opened inside it, whose
// own loop holds up the pause's turn, counts in full, and the pause returns at its deadline or,
// once that has passed, as soon as the dialog gives it control again. Alone, it ends on time.
TEST(RealClock, APauseLastsItsLengthOnTheWallClockWhateverRunsInsideIt)
{
    const struct {
        qint64 pauseMs, dialogFromMs, dialogToMs, slackMs;
    } cases[] = {
        {1000, 200, 2000, 150},
        {2000, 200, 800, 150},
        {3000, -1, -1, 50},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        QObject context;
        qint64 closedAt = -1;
        if (c.dialogFromMs >= 0) {
            QTimer::singleShot(c.dialogFromMs, Qt::PreciseTimer, &context, [&] {
                QDialog dialog;
                QTimer::singleShot(c.dialogToMs - c.dialogFromMs, Qt::PreciseTimer, &dialog, &QDialog::reject);
                dialog.exec();
                closedAt = clock.elapsed();
            });
        }
        clock.start();
        TickClock::waitMilliseconds(c.pauseMs);
        const qint64 waited = clock.elapsed();
        const qint64 due = qMax(c.pauseMs, closedAt);
        EXPECT_EQ(closedAt >= 0, c.dialogFromMs >= 0) << c.pauseMs;
        EXPECT_GE(waited, due - 2) << c.pauseMs;
        EXPECT_LT(waited, due + c.slackMs) << c.pauseMs;
    }
}

// Qt starts no event loop once the application is told to quit, so a wait whose turns are event
// loops of their own would spin without end. Told to quit, a wait ends within a turn and the
// quitting flag says so to everything that waits after it; a pause kept to its end through the
// quitting still serves events and lasts its span.
TEST(RealClock, AWaitEndsWhenTheApplicationIsToldToQuitUnlessKeptToItsEnd)
{
    for (const bool kept : {false, true}) {
        // A wait that spins would hold up the whole run: the alarm ends the program instead.
        alarm(10);
        qint64 waitedMs = -1;
        bool served = false;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
            QTimer::singleShot(200, [&served] { served = true; });
            QElapsedTimer clock;
            clock.start();
            if (kept)
                TickClock::waitTicksThroughQuitting(30);
            else
                TickClock::waitTicks(600);
            waitedMs = clock.elapsed();
        });
        QCoreApplication::exec();
        alarm(0);
        EXPECT_TRUE(TickClock::quitting()) << kept;
        TickClock::setQuitting(false);
        if (kept) {
            EXPECT_GE(waitedMs, 500 - 2);
            EXPECT_TRUE(served);
        } else {
            EXPECT_GE(waitedMs, 40);
        }
        EXPECT_LT(waitedMs, 1000) << kept;
    }
}
