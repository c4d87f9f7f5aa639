#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/GuardedWait.h"

namespace {
// Drives the test clock and puts the quitting flag back however the test ends.
struct SimulatedClock {
    SimulatedClock() { TickClock::setMode(TickClock::Mode::Simulated); }
    ~SimulatedClock()
    {
        TickClock::setQuitting(false);
        TickClock::setMode(TickClock::Mode::Real);
    }
};
}

TEST(GuardedWait, TellsWhetherTheOwnerOutlivedTheWait)
{
    SimulatedClock clock;
    auto* owner = new QObject;
    EXPECT_TRUE(waitTicksFor(owner, 5));

    // Deleted by an event served inside the wait.
    QTimer::singleShot(0, owner, [owner] { owner->deleteLater(); });
    EXPECT_FALSE(waitTicksFor(owner, 30));
    EXPECT_FALSE(waitTicksFor(static_cast<QObject*>(nullptr), 5));

    auto table = std::make_shared<int>(1);
    std::weak_ptr<int> weak = table;
    EXPECT_TRUE(waitTicksFor(weak, 2));
    QObject context;
    QTimer::singleShot(0, &context, [&table] { table.reset(); });
    EXPECT_FALSE(waitTicksFor(weak, 30));
}

TEST(GuardedWait, QuittingEndsTheWaitAndSaysSo)
{
    SimulatedClock clock;
    QObject owner;
    QTimer::singleShot(0, &owner, [] { TickClock::setQuitting(true); });
    const qint64 start = TickClock::ticks();
    EXPECT_FALSE(waitTicksFor(&owner, 100000));
    EXPECT_LT(TickClock::ticks() - start, 100000);
}
