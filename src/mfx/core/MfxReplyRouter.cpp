/*
 * Matches a received CV and index against the CVs and blocks known of the decoder and names the
 * target that takes the byte. The tests run from top to bottom and the first hit returns, so their
 * order is part of the result: the structure read's answers come first, then single CVs and whole
 * blocks. A CV that matches with an index out of range falls on to the later tests. The two
 * predicates at the end sort the resulting targets by their effect on the scan and on the busy
 * state.
 */
#include "mfx/core/MfxReplyRouter.h"

namespace mfx {

namespace {
bool between(qint64 index, qint64 lo, qint64 hi)
{
    return index >= lo && index <= hi;
}
}

Route RouteReply(const RouterInputs& in, qint64 cv, qint64 index)
{
    auto to = [](int row, RouteTarget t) {
        Route r;
        r.row = row;
        r.target = t;
        return r;
    };
    // A negative CV property never equals a received CV (0..1023), so an absent group's rows
    // cannot hold; rows on cv 0 are taken by row 1 anyway.
    auto is = [cv](qint64 property) { return property >= 0 && cv == property; };

    if (cv == 0)
        return to(1, RouteTarget::RootBlockDescription);
    // Stands before the index 0 test, so the awaited block description also gets its own byte 0.
    if (is(in.waitingForBlockDescriptionCV))
        return to(2, RouteTarget::BlockDescription);
    // Takes index 0 of every CV that is left, so the rows below never see it.
    if (index == 0)
        return to(3, RouteTarget::ZeroIndex);
    if (is(in.rootGroupOffsetCV) && index >= 1)
        return to(4, RouteTarget::GroupOffsets);
    if (is(in.funcCmdAnalogCV) && between(index, 1, 3))
        return to(5, RouteTarget::CommandAnalog);
    if (is(in.motorSpeedTableCV) && between(index, 1, 2))
        return to(6, RouteTarget::Motor);
    // The speed table shares its CV with two motor values at indexes 1 and 2; index 3 is therefore
    // step 1.
    if (is(in.motorSpeedTableCV) && index >= 3) {
        Route r = to(7, RouteTarget::SpeedTable);
        r.step = index - 2;
        return r;
    }
    struct MotorRow {
        qint64 cv;
        qint64 maxIndex;   // 0: any index
    };
    // The position in this table gives the row number: the 17 entries are rows 8 to 24, so
    // motorXcelCV, the third, is row 10. Inserting or moving an entry shifts the numbers after it,
    // and row 25 below is a fixed number.
    const MotorRow motor[] = {
        {in.motorControlCV, 9},       {in.motorPWMCV, 2},          {in.motorXcelCV, 2},
        {in.motorTrimCV, 2},          {in.motorDirectionCV, 1},    {in.motorBrakeCV, 1},
        {in.motor1ECV, 2},            {in.motorBrakeDistanceCV, 0}, {in.motorBrakeABCCV, 1},
        {in.motorBrakeSXCV, 1},       {in.motorControlInfoMTCV, 5}, {in.motorTypeCV, 1},
        {in.motorGearCV, 2},          {in.motorReglerAnalogCV, 2},  {in.motorReglerTypCV, 2},
        {in.motorExtendedCV, 0},      {in.motorDistanceCV, 0},
    };
    int row = 8;
    for (const MotorRow& m : motor) {
        if (is(m.cv) && (m.maxIndex == 0 || between(index, 1, m.maxIndex)))
            return to(row, RouteTarget::Motor);
        ++row;
    }
    // inBlock leaves out the start CV and includes the last: start 40 with count 3 holds 41 to 43.
    if (in.inBlock(1, cv) && between(index, 1, 8))
        return to(25, RouteTarget::Legacy);
    if (in.inBlock(2, cv) && between(index, 1, 4))
        return to(26, RouteTarget::Misc);
    if (is(in.randomLine1CV) && between(index, 1, 3))
        return to(27, RouteTarget::Random);
    if (in.inBlock(3, cv) && between(index, 1, 2))
        return to(28, RouteTarget::Sound);
    // Unlike inBlock, this range includes the start CV itself.
    if (in.rootBlockStartCV <= cv && cv <= in.rootBlockStartCV + in.rootBlockCount && between(index, 1, 32))
        return to(29, RouteTarget::Firmware);
    if (in.inBlock(7, cv) && between(index, 1, 3)) {
        Route r = to(30, RouteTarget::Outputs);
        // The first CV after the block's start gives step 2: start 40 and cv 41 make 41 - 40 + 1.
        r.step = cv - in.blockStart[7] + 1;
        return r;
    }
    if (in.inBlock(8, cv) && between(index, 1, 6))
        return to(31, RouteTarget::Simulation);
    if (in.inBlock(9, cv) && between(index, 1, 30))
        return to(32, RouteTarget::SignalConfig);
    if (in.inBlock(10, cv) && between(index, 1, 32))
        return to(33, RouteTarget::Servo);
    if (in.inBlock(11, cv) && between(index, 1, 4))
        return to(34, RouteTarget::Telemetry);
    if (in.inBlock(12, cv) && between(index, 1, 20))
        return to(35, RouteTarget::Energy);
    if (in.inBlock(13, cv) && between(index, 1, 40))
        return to(36, RouteTarget::Susi);
    if (is(in.funcSetCV) && between(index, 1, 64)) {
        Route r = to(37, RouteTarget::FuncMapLine);
        // Index 1 is F0 and index 64 is F63.
        r.name = QStringLiteral("F%1").arg(index - 1);
        return r;
    }
    if (is(in.driveCV) && index == 1) {
        Route r = to(38, RouteTarget::FuncMapLine);
        r.name = QStringLiteral("Drive");
        return r;
    }
    if (is(in.standCV) && index == 1) {
        Route r = to(39, RouteTarget::FuncMapLine);
        r.name = QStringLiteral("Stand");
        return r;
    }
    // k stays below 4, the size of sensorCV, even if sensorCount is larger. All sensors report row
    // 40, and only the name tells them apart.
    for (int k = 0; k < 4 && in.sensorCount > k; ++k) {
        if (is(in.sensorCV[size_t(k)]) && index == 1) {
            Route r = to(40, RouteTarget::FuncMapLine);
            r.name = QStringLiteral("Sensor %1").arg(k + 1);
            return r;
        }
    }
    // Block 4 is read by its version: version 1 takes indexes 1 to 5 here, version 2 takes 1 to 63
    // after the timer test. Any other version matches neither row.
    if (in.blockVersion[4] == 1 && in.inBlock(4, cv) && between(index, 1, 5))
        return to(41, RouteTarget::FuncMapValue);
    if (is(in.timerLine1CV) && between(index, 1, 4))
        return to(42, RouteTarget::Timer);
    if (in.blockVersion[4] == 2 && in.inBlock(4, cv) && between(index, 1, 63))
        return to(43, RouteTarget::FuncMapValue);
    // Nothing matched: target None and row 0.
    return Route{};
}

bool drivesTheScan(RouteTarget t)
{
    return t == RouteTarget::RootBlockDescription || t == RouteTarget::BlockDescription || t == RouteTarget::ZeroIndex
           || t == RouteTarget::GroupOffsets;
}

bool targetEndsBusyState(RouteTarget t)
{
    switch (t) {
    case RouteTarget::CommandAnalog:
    case RouteTarget::Motor:
    case RouteTarget::SpeedTable:
    case RouteTarget::Legacy:
    case RouteTarget::Misc:
    case RouteTarget::Random:
    case RouteTarget::Sound:
    case RouteTarget::Simulation:
    case RouteTarget::SignalConfig:
    case RouteTarget::Servo:
    case RouteTarget::Telemetry:
    case RouteTarget::Energy:
    case RouteTarget::Susi:
    case RouteTarget::Timer:
        return true;
    // Firmware and None end up here too, and so does a new target until it is listed above.
    default:
        return false;
    }
}

}
