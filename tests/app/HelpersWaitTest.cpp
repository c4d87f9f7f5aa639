#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "platform/TickClock.h"
#include "shell/App.h"

using testsupport::SimulatedClock;

// The application's waits go through the guarded helper: they say whether their owner (the
// application when none is named) outlived them, and quitting ends them.
TEST(HelpersWait, TheWaitsSayWhetherTheirOwnerOutlivedThem)
{
    SimulatedClock clock;
    App& a = app();
    qint64 start = TickClock::ticks();
    EXPECT_TRUE(helpers().gmWaitTicks(3));
    EXPECT_TRUE(helpers().gmWaitMilliseconds(50));
    EXPECT_EQ(TickClock::ticks() - start, 3 + 3);

    auto* owner = new QObject;
    QTimer::singleShot(0, owner, [owner] { owner->deleteLater(); });
    EXPECT_FALSE(helpers().gmWaitTicks(30, owner));

    QTimer::singleShot(0, &a, [] { TickClock::setQuitting(true); });
    start = TickClock::ticks();
    EXPECT_FALSE(helpers().gmWaitMilliseconds(100000));
    EXPECT_LT(TickClock::ticks() - start, 100);
}
