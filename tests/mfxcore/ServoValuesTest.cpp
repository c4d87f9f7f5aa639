/*
 * Drives ServoValues without a decoder or a window: bytes go in through SetMFXSemaphoreServoValue,
 * typed text through fieldEdited, and each button press returns an Effects list that is compared
 * as a value. Group 0 is one text field, while the two lists hold their points as text rows.
 * Scanning arms the groups through PanelCall, and clear takes both the bindings and the texts
 * back. State builds up inside one ServoValues object, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/ServoValues.h"

using namespace mfx;

namespace {

// The position in servo is the list index used in points: CV 14 fills points[0] and CV 15 fills
// points[1].
ServoValues::Cvs scanned()
{
    ServoValues::Cvs c;
    c.stuetz = 10;
    c.servo = {{14, 15}};
    return c;
}

TEST(ServoValues, ReadBytesGoToTheFieldOrTheirPoint)
{
    ServoValues v;
    struct Case {
        qint64 cv, index, value;
        bool taken;
        QString field;
        int servo, row;   // the point that must show the value, -1 none
    };
    // All cases run on one object, so the 7 from the first case stays in the field for the rest.
    // The index counts from 1, so {15, 16, 181} lands in row 15 of list 1. Indexes 0 and 17 of a
    // list are still reported as taken because the CV matches, yet they change no row.
    const Case cases[] = {
        {10, 1, 7, true, "7", -1, -1},
        {10, 2, 9, true, "7", -1, -1},      // other index of the group: taken, written nowhere
        {14, 1, 100, true, "7", 0, 0},
        {15, 16, 181, true, "7", 1, 15},    // the last point
        {15, 17, 5, true, "7", -1, -1},
        {14, 0, 5, true, "7", -1, -1},
        {9, 1, 5, false, "7", -1, -1},      // not a servo group
    };
    for (const Case& c : cases) {
        // Comparing with a full copy of both lists also catches a byte that lands in a second,
        // wrong row.
        const auto before = v.points;
        EXPECT_EQ(v.SetMFXSemaphoreServoValue(scanned(), c.cv, c.index, c.value), c.taken) << c.cv << "/" << c.index;
        EXPECT_EQ(v.fieldText, c.field);
        auto expected = before;
        if (c.servo >= 0)
            expected[size_t(c.servo)][c.row] = QString::number(c.value);
        EXPECT_EQ(v.points, expected) << c.cv << "/" << c.index;
    }
}

TEST(ServoValues, GroupZeroButtons)
{
    ServoValues v;
    // A missing CV (-1) and a group other than 0 both beep. Only the accepted read puts 0 into the
    // field.
    EXPECT_EQ(v.readPressed(0, -1), Effects{Effect::beep()});
    EXPECT_EQ(v.readPressed(1, 10), Effects{Effect::beep()});
    EXPECT_EQ(v.readPressed(0, 10), Effects{Effect::read(10, 1, 1)});
    EXPECT_EQ(v.fieldText, QStringLiteral("0"));

    struct Case {
        const char* text;
        Effects effects;
    };
    // The leading whole number of the text counts: "12.9 sec" goes out as 12 and an empty field as
    // 0. A number outside the byte gives a status and no write effect at all.
    const Case cases[] = {
        {"120", {Effect::writeSingle(10, 1, 120)}},
        {"", {Effect::writeSingle(10, 1, 0)}},
        {"12.9 sec", {Effect::writeSingle(10, 1, 12)}},
        {"300", {Effect::showStatus(ValueOutOfRangeStatus(0, 300))}},
        {"-4", {Effect::showStatus(ValueOutOfRangeStatus(0, -4))}},
    };
    for (const Case& c : cases) {
        v.fieldEdited(QString::fromLatin1(c.text));
        EXPECT_EQ(v.writePressed(0, 10, 0), c.effects) << c.text << ": " << describe(v.writePressed(0, 10, 0)).toStdString();
    }
    EXPECT_EQ(v.writePressed(0, -1, 0), Effects{Effect::beep()});
}

TEST(ServoValues, ScanArmsTheGroupsAndClearingKeepsSixteenEmptyRows)
{
    ServoValues v;
    // The operation decides, not the CV: a Motor call for CV 10 is turned down. In a servo call
    // the group number follows the CV, and group n above 0 binds list n - 1, so {15, 2, 2, 32}
    // arms listWrite[1].
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::Motor, {10, 0, 0, 1, 1}, true}));
    EXPECT_TRUE(v.arm(PanelCall{PanelOp::SemaphoreServo, {10, 0, 0, 1}, true}));
    EXPECT_TRUE(v.arm(PanelCall{PanelOp::SemaphoreServo, {14, 1, 1, 32}, true}));
    EXPECT_TRUE(v.arm(PanelCall{PanelOp::SemaphoreServo, {15, 2, 2, 32}, true}));
    EXPECT_EQ(v.groupEnabled, (std::array<bool, 3>{{true, true, true}}));
    EXPECT_EQ(v.fieldRead, (ButtonBinding{10, 1, 1, true}));
    EXPECT_EQ(v.fieldWrite, (ButtonBinding{10, 1, 1, true}));
    EXPECT_EQ(v.listRead[0], (ButtonBinding{14, 1, 32, true}));
    EXPECT_EQ(v.listWrite[1], (ButtonBinding{15, 1, 32, true}));

    v.fieldEdited(QStringLiteral("5"));
    v.SetMFXSemaphoreServoValue(scanned(), 14, 3, 80);
    v.clear();
    EXPECT_TRUE(v.fieldText.isEmpty());
    EXPECT_EQ(v.groupEnabled, (std::array<bool, 3>{{false, false, false}}));
    EXPECT_EQ(v.fieldRead, ButtonBinding{});
    EXPECT_EQ(v.listWrite[0], ButtonBinding{});
    // Clearing blanks the texts but keeps the row count, since a read byte addresses its row by
    // position.
    for (const QStringList& points : v.points) {
        EXPECT_EQ(points.size(), kServoPoints);
        for (const QString& p : points)
            EXPECT_TRUE(p.isEmpty());
    }
    // A read after the clearing still finds every row.
    v.SetMFXSemaphoreServoValue(scanned(), 14, 16, 44);
    EXPECT_EQ(v.points[0][15], QStringLiteral("44"));
}

TEST(ServoValues, ListReadEmptiesThePointsAndWriteTakesTheSelectedFilledRows)
{
    ServoValues v;
    for (int r = 0; r < kServoPoints; ++r)
        v.pointSet(1, r, QString::number(r));
    // The list is emptied before its bytes arrive, so an old point can't pass for a fresh one.
    // Index 2 has no list and yields no effect, not even a beep.
    EXPECT_EQ(v.readAllPressed(1), Effects{Effect::readServoList(1)});
    EXPECT_TRUE(v.points[1][0].isEmpty());
    EXPECT_TRUE(v.points[1][15].isEmpty());
    EXPECT_EQ(v.readAllPressed(2), Effects{});

    v.pointSet(0, 2, QStringLiteral("80"));
    v.pointSet(0, 4, QStringLiteral("140"));
    QVector<bool> selected(16, false);
    selected[2] = selected[4] = selected[7] = true;   // row 7 is empty
    // Row r becomes byte r + 1: row 2 goes out as {14, 3, 80} and row 4 as {14, 5, 140}. The
    // selected but empty row 7 adds nothing, so the point in the decoder is not overwritten with
    // 0.
    const WritePlan p = PlanServo(14, v.writeRows(0, selected));
    ASSERT_EQ(p.refusal, WritePlan::Refusal::None);
    QVector<ByteWrite> bytes;
    for (const RowWrite& r : p.rows)
        bytes += r.bytes;
    EXPECT_EQ(bytes, (QVector<ByteWrite>{{14, 3, 80}, {14, 5, 140}}));

    // The selected-rows clearing touches only the rows it is given.
    v.ReInitListBoxServo(0, false, QVector<bool>{false, false, true});
    EXPECT_TRUE(v.points[0][2].isEmpty());
    EXPECT_EQ(v.points[0][4], QStringLiteral("140"));
}

TEST(ServoValues, CopySpecialWritesGroupZeroOnlyWhileEnabled)
{
    ServoValues v;
    v.fieldEdited(QStringLiteral("7"));
    // The typed 7 is kept while the group is off; it is only left out of the copied text. Enabling
    // a point list as well adds no line.
    EXPECT_TRUE(v.copyLines(QStringLiteral("Support points")).isEmpty());
    v.arm(PanelCall{PanelOp::SemaphoreServo, {10, 0, 0, 1}, true});
    v.arm(PanelCall{PanelOp::SemaphoreServo, {14, 1, 1, 32}, true});
    EXPECT_EQ(v.copyLines(QStringLiteral("Support points")), QStringList{QStringLiteral("Support points = 7")});
}

}
