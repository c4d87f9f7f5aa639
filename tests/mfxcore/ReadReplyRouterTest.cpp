/*
 * Checks where RouteReply sends a byte that a decoder answered with, given its CV and index. Each
 * test fills a RouterInputs with the CVs and block ranges known so far and compares the row,
 * target or arguments of the returned Route. The rows form a chain in which the first match takes
 * the answer, so the cases with overlapping ranges pin down the order. Row 0 with target None
 * means that nothing took it.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxReplyRouter.h"

using namespace mfx;

namespace {

// A decoder whose groups all lie at different CVs, so each case hits exactly the row it names.
RouterInputs decoder()
{
    RouterInputs in;
    in.rootBlockStartCV = 0;
    in.rootBlockCount = 10;
    in.rootGroupOffsetCV = 8;
    in.funcCmdAnalogCV = 22;
    in.funcSetCV = 21;
    in.standCV = 25;
    in.driveCV = 26;
    // Three sensor CVs are filled in but only two are counted, so an answer from CV 29 must find
    // no sensor.
    in.sensorCV = {{27, 28, 29, -1}};
    in.sensorCount = 2;
    in.motorSpeedTableCV = 18;
    in.motorControlCV = 16;
    in.motorPWMCV = 14;
    in.motorXcelCV = 15;
    in.motorTrimCV = 19;
    in.motorDirectionCV = 13;
    in.motorBrakeCV = 17;
    in.motor1ECV = 11;
    in.motorBrakeDistanceCV = 12;
    in.motorBrakeABCCV = 30;
    in.motorBrakeSXCV = 31;
    in.motorControlInfoMTCV = 32;
    in.motorTypeCV = 33;
    in.motorGearCV = 34;
    in.motorReglerAnalogCV = 35;
    in.motorReglerTypCV = 36;
    in.motorExtendedCV = 37;
    in.motorDistanceCV = 38;
    // Both lines lie inside block 4, which starts at 290 with 20 CVs, so the order of the rows
    // decides. CV 300 goes to the random row before the mapping is tried; where CV 301 goes
    // depends on the mapping version.
    in.randomLine1CV = 300;
    in.timerLine1CV = 301;
    // The index t is the block's type. A block's groups start one CV after its own, so block 1 at
    // 100 takes CV 101 but not CV 100.
    auto block = [&](int t, qint64 start, qint64 count) {
        in.blockStart[size_t(t)] = start;
        in.blockCount[size_t(t)] = count;
    };
    block(1, 100, 10);
    block(2, 120, 10);
    block(3, 140, 10);
    block(4, 290, 20);
    block(7, 160, 4);
    block(8, 170, 10);
    block(9, 180, 10);
    block(10, 200, 10);
    block(11, 220, 10);
    block(12, 240, 10);
    block(13, 260, 10);
    return in;
}

struct Case {
    const char* what;
    qint64 cv;
    qint64 index;
    int row;              // 0: dropped
    RouteTarget target;
};

TEST(ReadReplyRouter, EachRowOfTheChainTakesItsAnswers)
{
    RouterInputs in = decoder();
    // CV 40 belongs to no group, so only the awaited description can take it. Its index 0 would
    // otherwise go to the scan, which shows that this row comes before the index-0 row.
    in.waitingForBlockDescriptionCV = 40;
    // With version 1, block 4 is read as the 16-line mapping, which row 41 takes. The next tests
    // change this value.
    in.blockVersion[4] = 1;
    // Many cases stand in pairs on both sides of a limit. The speed table's CV splits at index 3:
    // index 2 is still a motor byte, index 3 is the first step. An index past a group's last one
    // is not caught by a later row but dropped.
    const Case cases[] = {
        {"root description byte, even while a block description is awaited", 0, 3, 1, RouteTarget::RootBlockDescription},
        {"awaited block description takes index 0 too", 40, 0, 2, RouteTarget::BlockDescription},
        {"awaited block description byte 5", 40, 5, 2, RouteTarget::BlockDescription},
        {"type byte of a known group goes to the scan", 16, 0, 3, RouteTarget::ZeroIndex},
        {"group offsets", 8, 16, 4, RouteTarget::GroupOffsets},
        {"command analog", 22, 3, 5, RouteTarget::CommandAnalog},
        {"command analog index 4 falls through", 22, 4, 0, RouteTarget::None},
        {"speed table index 2 is a motor byte", 18, 2, 6, RouteTarget::Motor},
        {"speed table index 3 is step 1", 18, 3, 7, RouteTarget::SpeedTable},
        {"control index 9", 16, 9, 8, RouteTarget::Motor},
        {"control index 10 falls through", 16, 10, 0, RouteTarget::None},
        {"pwm", 14, 2, 9, RouteTarget::Motor},
        {"xcel", 15, 1, 10, RouteTarget::Motor},
        {"trim", 19, 2, 11, RouteTarget::Motor},
        {"direction index 1", 13, 1, 12, RouteTarget::Motor},
        {"direction index 2 is dropped", 13, 2, 0, RouteTarget::None},
        {"brake", 17, 1, 13, RouteTarget::Motor},
        {"1E", 11, 2, 14, RouteTarget::Motor},
        {"braking distance takes any index", 12, 40, 15, RouteTarget::Motor},
        {"abc braking", 30, 1, 16, RouteTarget::Motor},
        {"sx braking", 31, 1, 17, RouteTarget::Motor},
        {"control info", 32, 5, 18, RouteTarget::Motor},
        {"type", 33, 1, 19, RouteTarget::Motor},
        {"gear", 34, 2, 20, RouteTarget::Motor},
        {"regler analog", 35, 2, 21, RouteTarget::Motor},
        {"regler info", 36, 1, 22, RouteTarget::Motor},
        {"extended takes any index", 37, 63, 23, RouteTarget::Motor},
        {"distance takes any index", 38, 9, 24, RouteTarget::Motor},
        {"legacy", 101, 8, 25, RouteTarget::Legacy},
        {"legacy block CV itself is not in its range", 100, 1, 0, RouteTarget::None},
        {"misc", 130, 4, 26, RouteTarget::Misc},
        {"random", 300, 3, 27, RouteTarget::Random},
        {"sound", 150, 2, 28, RouteTarget::Sound},
        {"identity group of the root", 7, 8, 29, RouteTarget::Firmware},
        {"outputs", 161, 3, 30, RouteTarget::Outputs},
        {"simulation", 171, 6, 31, RouteTarget::Simulation},
        {"signal", 181, 30, 32, RouteTarget::SignalConfig},
        {"servo", 201, 32, 33, RouteTarget::Servo},
        {"telemetry", 221, 4, 34, RouteTarget::Telemetry},
        {"energy", 241, 20, 35, RouteTarget::Energy},
        {"susi", 261, 40, 36, RouteTarget::Susi},
        {"susi index 41 is dropped", 261, 41, 0, RouteTarget::None},
        {"function set F0", 21, 1, 37, RouteTarget::FuncMapLine},
        {"drive", 26, 1, 38, RouteTarget::FuncMapLine},
        {"stand", 25, 1, 39, RouteTarget::FuncMapLine},
        {"second sensor", 28, 1, 40, RouteTarget::FuncMapLine},
        {"third sensor not counted yet", 29, 1, 0, RouteTarget::None},
        {"16-line mapping value", 295, 5, 41, RouteTarget::FuncMapValue},
        {"timer inside a version-1 mapping block goes to the mapping", 301, 4, 41, RouteTarget::FuncMapValue},
        {"a CV nothing names", 900, 1, 0, RouteTarget::None},
    };
    for (const Case& c : cases) {
        const Route r = RouteReply(in, c.cv, c.index);
        // The row is checked as well as the target, because many rows share the target Motor and a
        // wrong one among them would otherwise pass.
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(int(r.target), int(c.target)) << c.what;
    }
}

TEST(ReadReplyRouter, ArgumentsTheTargetsGet)
{
    RouterInputs in = decoder();
    // The table's steps start at index 3, so the step is the index minus 2: index 3 gives 1 and
    // index 30 gives 28.
    EXPECT_EQ(RouteReply(in, 18, 3).step, 1);
    EXPECT_EQ(RouteReply(in, 18, 30).step, 28);
    EXPECT_EQ(RouteReply(in, 161, 1).step, 2);   // outputs line: cv - block start + 1
    EXPECT_EQ(RouteReply(in, 21, 1).name, QStringLiteral("F0"));
    // Function names count from F0 while the index counts from 1, so index 63 is F62.
    EXPECT_EQ(RouteReply(in, 21, 63).name, QStringLiteral("F62"));
    // A sensor's number comes from its place in the list of sensor CVs, not from the index: CV 27
    // is the first entry.
    EXPECT_EQ(RouteReply(in, 27, 1).name, QStringLiteral("Sensor 1"));
    EXPECT_EQ(RouteReply(in, 26, 1).name, QStringLiteral("Drive"));
}

TEST(ReadReplyRouter, MappingVersionDecidesBetweenTimerAndMapping)
{
    RouterInputs in = decoder();
    in.blockVersion[4] = 2;
    // The same CV and index that went to the mapping in version 1. From here the block's other CVs
    // go to row 43 instead of 41.
    EXPECT_EQ(RouteReply(in, 301, 4).target, RouteTarget::Timer);
    EXPECT_EQ(RouteReply(in, 295, 63).row, 43);
    // With version 3 neither mapping row takes the byte, and as no other row names CV 295 it is
    // dropped.
    in.blockVersion[4] = 3;
    EXPECT_EQ(RouteReply(in, 295, 1).target, RouteTarget::None);
}

TEST(ReadReplyRouter, AbsentGroupsAndTheResetStateTakeNothing)
{
    // Inputs as constructed, with no group filled in. The CVs of absent groups must not match a
    // real one, or answers would land in groups the decoder has not reported.
    RouterInputs reset;
    // Nothing found yet: only CV 0, index-0 answers and nothing else.
    EXPECT_EQ(RouteReply(reset, 0, 1).target, RouteTarget::RootBlockDescription);
    EXPECT_EQ(RouteReply(reset, 5, 0).target, RouteTarget::ZeroIndex);
    // Only the index differs from the line above: a type byte can announce a new group, but a
    // later byte is of no use before its group is known.
    EXPECT_EQ(RouteReply(reset, 5, 1).target, RouteTarget::None);
    // With no block description awaited, index 0 of any CV still goes to the scan.
    EXPECT_EQ(RouteReply(reset, 1023, 0).target, RouteTarget::ZeroIndex);
}

}
