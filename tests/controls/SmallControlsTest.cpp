/*
 * Checks two push buttons that carry a CV address, a bevel button with extra values and a scroll
 * bar that turns wheel angles into steps. Opening resets fields that a layout or caller had
 * changed; on the bevel button this happens before Open is emitted, so a connected handler sees
 * the reset values. Each test builds its own control and shows no window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

#include "controls/BevelButtonExt.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ScrollBarExtVertically.h"

namespace {

TEST(CVReadWritePushButton, SetToM4CVNamesTheAddressInItsHelpTag)
{
    // The last index is start plus count minus 1, so start 3 with count 4 reads 3 - 6. A count of
    // 1 or less names a single index, though CVByteCount keeps the count as given, even -2.
    struct Case {
        qint64 cv, start, count;
        const char* tag;
    } cases[] = {
        {5, 3, 1, "CV 5, Idx 3"},
        {5, 3, 4, "CV 5, Idx 3 - 6"},
        {5, 3, 2, "CV 5, Idx 3 - 4"},
        {5, 3, 0, "CV 5, Idx 3"},
        {5, 3, -2, "CV 5, Idx 3"},
        {1024, 0, 16, "CV 1024, Idx 0 - 15"},
    };
    for (const Case& c : cases) {
        CVReadPushButton button;
        button.setEnabled(false);
        button.SetToM4CV(c.cv, c.start, c.count, true);
        EXPECT_EQ(button.toolTip(), QString::fromLatin1(c.tag)) << c.tag;
        EXPECT_TRUE(button.isEnabled());
        EXPECT_EQ(button.CVnr, c.cv);
        EXPECT_EQ(button.CVStartIndex, c.start);
        EXPECT_EQ(button.CVByteCount, c.count);
    }
}

TEST(CVReadWritePushButton, SwitchingOffForgetsTheAddress)
{
    CVWritePushButton button;
    button.SetToM4CV(5, 3, 4, true);
    // With the last argument false the new numbers are ignored and the stored ones are reset.
    button.SetToM4CV(77, 9, 8, false);
    EXPECT_EQ(button.CVnr, -1);
    EXPECT_EQ(button.CVStartIndex, 0);
    EXPECT_EQ(button.CVByteCount, 0);
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_FALSE(button.isEnabled());
}

TEST(CVReadWritePushButton, OpeningFixesTheRoleWhateverTheLayoutGave)
{
    CVReadPushButton read;
    CVWritePushButton write;
    EXPECT_EQ(read.Rangfolge, 0);
    EXPECT_EQ(write.Rangfolge, 1);
    read.Rangfolge = 7;
    write.Rangfolge = 7;
    QSignalSpy readOpened(&read, &CVReadPushButton::Open);
    QSignalSpy writeOpened(&write, &CVWritePushButton::Open);
    read.Event_Open();
    write.Event_Open();
    EXPECT_EQ(read.Rangfolge, 0);
    EXPECT_EQ(write.Rangfolge, 1);
    EXPECT_EQ(readOpened.count(), 1);
    EXPECT_EQ(writeOpened.count(), 1);
}

TEST(BevelButtonExt, OpeningClearsTheFunctionExtrasBeforeTheWindowSetsThem)
{
    BevelButtonExt button;
    button.MemoryRouteCall = 3;
    button.Dauer = 10;
    button.FuncIconID = 42;
    // Starts at 0, so finding -1 later proves that the handler ran and that it ran after the
    // reset.
    qint64 seenByWindow = 0;
    QObject::connect(&button, &BevelButtonExt::Open, [&] { seenByWindow = button.FuncIconID; });
    button.Event_Open();
    EXPECT_EQ(button.MemoryRouteCall, -1);
    EXPECT_EQ(button.Dauer, -1);
    EXPECT_EQ(button.FuncIconID, -1);
    EXPECT_EQ(seenByWindow, -1);
}

void turnWheel(QWidget& target, QPoint angle)
{
    QWheelEvent event(QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

TEST(ScrollBarExtVertically, WheelMovesByNotchesAndIgnoresSideways)
{
    ScrollBarExtVertically bar;
    bar.setRange(0, 100);
    bar.setValue(50);

    turnWheel(bar, QPoint(0, -120));   // one notch towards the user: down
    EXPECT_EQ(bar.value(), 51);
    turnWheel(bar, QPoint(0, 360));
    EXPECT_EQ(bar.value(), 48);
    turnWheel(bar, QPoint(-240, 0));
    EXPECT_EQ(bar.value(), 48);

    // Fine-grained wheels add up to whole notches.
    turnWheel(bar, QPoint(0, -60));
    // Half a notch moves nothing but is remembered: two turns of -60 make -120, which is one step.
    EXPECT_EQ(bar.value(), 48);
    turnWheel(bar, QPoint(0, -60));
    EXPECT_EQ(bar.value(), 49);

    // The bar's range holds.
    turnWheel(bar, QPoint(0, -120 * 200));
    // 200 notches down from 49 would give 249, so the value stops at 100.
    EXPECT_EQ(bar.value(), 100);
}

}   // namespace
