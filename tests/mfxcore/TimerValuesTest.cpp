/*
 * Checks the percentage and time texts first, then the timer and random rows, where a field, a
 * slider and a label show the same value. An edit, a slider move or a read answer each has to
 * bring the other two along. Both value classes share one model and the same row rules: row r
 * belongs to index r + 1, and a press returns the effect as a result instead of sending it. They
 * differ in their CV, their number of rows and the unit of their label.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/AreaWrites.h"
#include "mfx/core/values/RandomValues.h"
#include "mfx/core/values/TimerValues.h"

using namespace mfx;

namespace {

TEST(AreaTexts, PercentageAndTimePatterns)
{
    struct Case { qint64 value; const char* percent; };
    // 0 is "0", not empty; 2 gives 0.78 %, 128 gives 50.2 %, 191 gives 74.9 %, 255 gives 100 %
    const Case cases[] = {{0, "0"}, {1, "0"}, {2, "1"}, {128, "50"}, {191, "75"}, {255, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(BytePercentText(c.value), QString::fromLatin1(c.percent)) << c.value;

    // Two decimals are kept throughout, but a zero before the point is dropped: 0.25 becomes ".25"
    // while 1.5 becomes "1.50".
    EXPECT_EQ(HashDot00(0.25), QStringLiteral(".25"));
    EXPECT_EQ(HashDot00(1.5), QStringLiteral("1.50"));
    EXPECT_EQ(HashDot00(0), QStringLiteral(".00"));
    EXPECT_EQ(HashDot00(63.75), QStringLiteral("63.75"));
}

class SliderRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        baseSettings().gLanguage = 0;
        m.pTimerLine1CV = 30;
        m.pRandomLine1CV = 31;
    }
    // The model comes first because both value objects are built from it. They are built before
    // SetUp sets the CVs, so they must read those later.
    MfxBlockModel m;
    TimerValues timer{m};
    RandomValues random{m};
};

TEST_F(SliderRowsTest, FieldSliderAndLabel)
{
    // The labels are filled before any edit. Zero does not go through the two-decimal pattern
    // here, and a random row at 0 shows 10 ms, not 0.
    EXPECT_EQ(timer.label[0], QStringLiteral("0 sec."));
    EXPECT_EQ(random.label[0], QStringLiteral("10 ms"));
    timer.fieldEdited(0, QStringLiteral("5"));
    EXPECT_EQ(timer.slider[0], 5);
    // One timer step is a quarter second: 5 gives 1.25 and 255 gives 63.75.
    EXPECT_EQ(timer.label[0], QStringLiteral("1.25 sec."));
    timer.sliderMoved(0, 255);
    EXPECT_EQ(timer.field[0], QStringLiteral("255"));
    EXPECT_EQ(timer.label[0], QStringLiteral("63.75 sec."));
    timer.fieldEdited(1, QStringLiteral("300"));
    // The slider stops at its end, but the field keeps the typed 300. The write judges the field,
    // so the user gets a refusal instead of a silent 255.
    EXPECT_EQ(timer.slider[1], 255);
    EXPECT_EQ(timer.field[1], QStringLiteral("300"));
    EXPECT_EQ(describe(timer.writePressed(1)), QStringLiteral("Status(Error: value 300 is not 0 to 255, nothing written)"));

    random.sliderMoved(0, 150);
    EXPECT_EQ(random.field[0], QStringLiteral("150"));
    // One random step is 10 ms: 150 gives 1500 ms, shown in seconds.
    EXPECT_EQ(random.label[0], QStringLiteral("1.50 sec."));
}

TEST_F(SliderRowsTest, ReadAnswersMoveTheSliderAndTheField)
{
    EXPECT_TRUE(timer.byteRead(RouteTarget::Timer, 30, 2, 8));
    EXPECT_EQ(timer.slider[1], 8);
    EXPECT_EQ(timer.field[1], QStringLiteral("8"));
    EXPECT_EQ(timer.label[1], QStringLiteral("2.00 sec."));
    // False means the answer belongs to another target, so the caller can offer it elsewhere.
    EXPECT_FALSE(timer.byteRead(RouteTarget::Random, 31, 1, 150));
    EXPECT_TRUE(random.byteRead(RouteTarget::Random, 31, 1, 150));
    EXPECT_EQ(random.label[0], QStringLiteral("1.50 sec."));
    EXPECT_TRUE(random.byteRead(RouteTarget::Random, 31, 4, 1));   // no fourth row: taken, not shown
}

TEST_F(SliderRowsTest, ButtonsUseTheGroupOfTheirRow)
{
    timer.fieldEdited(2, QStringLiteral("40"));
    EXPECT_EQ(describe(timer.readPressed(2)), QStringLiteral("Read(30, 3, 1)"));
    // Pressing Read resets field and slider to 0 before the answer comes.
    EXPECT_EQ(timer.field[2], QStringLiteral("0"));
    EXPECT_EQ(timer.slider[2], 0);
    random.fieldEdited(1, QStringLiteral("17"));
    EXPECT_EQ(describe(random.writePressed(1)), QStringLiteral("WriteSingle(31, 2, 17)"));
    // Random rows end at 2, so row 3 has nothing to write.
    EXPECT_EQ(describe(random.writePressed(3)), QStringLiteral("Beep"));
    // A CV of -1 means there is none; the change counts at the next press.
    m.pTimerLine1CV = -1;
    EXPECT_EQ(describe(timer.readPressed(0)), QStringLiteral("Beep"));
}

TEST_F(SliderRowsTest, ArmingAndClearing)
{
    // The operation holds the CV and the first and last row. Each row's button gets its own index
    // and a count of 1, so row 3 becomes index 4.
    EXPECT_TRUE(timer.arm({PanelOp::Timer, {30, 0, 3}, true}));
    EXPECT_FALSE(timer.arm({PanelOp::Random, {31, 0, 2}, true}));
    EXPECT_TRUE(random.arm({PanelOp::Random, {31, 0, 2}, true}));
    EXPECT_EQ(timer.button[3], (ButtonArm{30, 4, 1, true}));
    EXPECT_EQ(random.button[2], (ButtonArm{31, 3, 1, true}));
    random.arm({PanelOp::Random, {31, 2, 1}, true});   // last before first: nothing

    random.sliderMoved(2, 99);
    random.clear();
    EXPECT_EQ(random.slider[2], 0);
    // Clearing leaves the field empty, unlike a read, which puts "0" there.
    EXPECT_EQ(random.field[2], QString());
    EXPECT_EQ(random.button[2], ButtonArm{});
}

}
