#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/GuardedWait.h"
#include "platform/StepQueue.h"

using testsupport::SimulatedClock;

namespace {
void queued(QObject* owner, std::function<void()> call)
{
    QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
}

// Steps that wait with events running, as a paced request does, and record how deep they ran.
struct Work {
    QObject owner;
    StepQueue queue{&owner, queued};
    QStringList order;
    int depth = 0;
    int deepest = 0;

    std::function<void()> step(const QString& name, qint64 waitTicks = 0)
    {
        return [this, name, waitTicks] {
            deepest = qMax(deepest, ++depth);
            order << name;
            if (waitTicks > 0)
                waitTicksFor(&owner, waitTicks);
            --depth;
        };
    }
};
} // namespace

// Steps added while one waits, or while a press that is no queued step waits (its call already
// posted), run after it, in order, one level deep, each in a turn of its own.
TEST(StepQueue, AStepNeverRunsInsideAnotherOrInsideAPress)
{
    SimulatedClock clock;
    Work w;
    w.queue.add(w.step(QStringLiteral("a"), 3));
    w.queue.add(w.step(QStringLiteral("b")));
    {
        const StepQueue::Running press(w.queue);
        w.deepest = qMax(w.deepest, ++w.depth);
        waitTicksFor(&w.owner, 3);
        --w.depth;
    }
    EXPECT_TRUE(w.order.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.order.size() == 2; }));
    EXPECT_EQ(w.order, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(w.deepest, 1);
    EXPECT_FALSE(w.queue.waiting());
}

// The owner going inside a step's wait ends the work: nothing runs after it.
TEST(StepQueue, TheOwnerGoingEndsTheWork)
{
    SimulatedClock clock;
    auto* owner = new QObject;
    auto* queue = new StepQueue(owner, queued);
    QObject::connect(owner, &QObject::destroyed, [queue] { delete queue; });
    int ran = 0;
    queue->add([&] {
        ++ran;
        owner->deleteLater();
        waitTicksFor(owner, 5);
    });
    queue->add([&] { ++ran; });
    QPointer<QObject> watched(owner);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watched; }));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(ran, 1);
}
