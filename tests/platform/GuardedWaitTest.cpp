#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/GuardedWait.h"

using testsupport::SimulatedClock;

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

// A pause kept to its end while the program quits lasts its span all the same, and ends at once
// when its owner goes.
TEST(GuardedWait, APauseKeptThroughQuittingEndsEarlyOnlyWithItsOwner)
{
    SimulatedClock clock;
    QObject owner;
    TickClock::setQuitting(true);
    qint64 start = TickClock::ticks();
    EXPECT_TRUE(waitTicksThroughQuittingFor(&owner, 30));
    EXPECT_EQ(TickClock::ticks() - start, 30);

    auto* leaving = new QObject;
    QTimer::singleShot(0, &owner, [leaving] { delete leaving; });
    start = TickClock::ticks();
    EXPECT_FALSE(waitTicksThroughQuittingFor(leaving, 100000));
    EXPECT_LT(TickClock::ticks() - start, 100);
    TickClock::setQuitting(false);
}

TEST(GuardedWait, AWaitForASignalEndsWithItItsTimeOutOrItsOwner)
{
    SimulatedClock clock;
    QObject owner;
    QObject sender;
    // The signal comes on the first turn: the wait ends there, long before its time.
    QTimer::singleShot(0, &sender, [&sender] { sender.setObjectName(QStringLiteral("answered")); });
    qint64 start = TickClock::ticks();
    EXPECT_TRUE(waitForSignalFor(&owner, 1000, &sender, &QObject::objectNameChanged));
    EXPECT_LT(TickClock::ticks() - start, 10);

    // No signal: true after the whole span, and the caller tells the time-out by the sender's state.
    start = TickClock::ticks();
    EXPECT_TRUE(waitForSignalFor(&owner, 50, &sender, &QObject::objectNameChanged));
    EXPECT_EQ(TickClock::ticks() - start, 50);

    // An owner that goes away ends the wait at once, not at its time-out.
    auto* leaving = new QObject;
    QTimer::singleShot(0, leaving, [leaving] { leaving->deleteLater(); });
    start = TickClock::ticks();
    EXPECT_FALSE(waitForSignalFor(leaving, 100000, &sender, &QObject::objectNameChanged));
    EXPECT_LT(TickClock::ticks() - start, 100);

    // A signal after the wait has ended reaches nothing of it.
    sender.setObjectName(QStringLiteral("late"));
}

TEST(GuardedWait, AConditionEndsTheWaitWhenItHolds)
{
    SimulatedClock clock;
    QObject owner;
    int turns = 0;
    const qint64 start = TickClock::ticks();
    EXPECT_TRUE(waitUntilFor(&owner, 1000, [&turns] { return ++turns == 3; }));
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(TickClock::ticks() - start, 3);
}
