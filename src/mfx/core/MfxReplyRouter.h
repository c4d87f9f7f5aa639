#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

// Where one read answer of an mfx window goes. Answers carry no request identity, so the window
// decides by CV and index alone, over what it has learnt of the decoder: an ordered chain of
// tests where the first that holds takes the byte. The decision is a pure function of that
// knowledge, so every row and the precedence between rows can be tested on plain values.
namespace mfx {

enum class RouteTarget {
    None,
    RootBlockDescription,   // (index, value)
    BlockDescription,       // (index, value)
    ZeroIndex,              // (cv, value): the directory scan's group-type byte
    GroupOffsets,           // (index, value)
    CommandAnalog,          // (index, value)
    Motor,                  // (cv, index, value)
    SpeedTable,             // (step, value): step = index - 2
    Legacy,
    Misc,
    Random,
    Sound,
    Firmware,               // the identity groups of the root
    Outputs,                // (cv, line, index, value)
    Simulation,
    SignalConfig,
    Servo,
    Telemetry,
    Energy,
    Susi,
    FuncMapLine,            // enable the mapping line `name` at offset value
    FuncMapValue,
    Timer,
};

struct Route {
    RouteTarget target = RouteTarget::None;
    int row = 0;             // the number of the chain's row that took it (0: none)
    qint64 step = 0;         // speed step, or the outputs line
    QString name;            // the mapping line's name
};

// What the chain looks at. CVs of groups the decoder lacks are negative.
struct RouterInputs {
    qint64 waitingForBlockDescriptionCV = -1;
    qint64 rootGroupOffsetCV = -1;
    qint64 rootBlockStartCV = 0;
    qint64 rootBlockCount = 0;

    qint64 funcCmdAnalogCV = -1;
    qint64 funcSetCV = -1;
    qint64 driveCV = -1;
    qint64 standCV = -1;
    std::array<qint64, 4> sensorCV{{-1, -1, -1, -1}};
    qint64 sensorCount = 0;
    qint64 randomLine1CV = -1;
    qint64 timerLine1CV = -1;

    qint64 motorSpeedTableCV = -1, motorControlCV = -1, motorPWMCV = -1, motorXcelCV = -1, motorTrimCV = -1,
           motorDirectionCV = -1, motorBrakeCV = -1, motor1ECV = -1, motorBrakeDistanceCV = -1,
           motorBrakeABCCV = -1, motorBrakeSXCV = -1, motorControlInfoMTCV = -1, motorTypeCV = -1,
           motorGearCV = -1, motorReglerAnalogCV = -1, motorReglerTypCV = -1, motorExtendedCV = -1,
           motorDistanceCV = -1;

    // block model per block type 0..13
    std::array<qint64, 14> blockStart{};
    std::array<qint64, 14> blockCount{};
    std::array<qint64, 14> blockVersion{};

    RouterInputs()
    {
        blockStart.fill(-1);
        blockCount.fill(0);
        blockVersion.fill(1);
    }
    bool inBlock(int type, qint64 cv) const
    {
        return type >= 0 && type < 14 && blockStart[type] < cv && cv <= blockStart[type] + blockCount[type];
    }
};

Route RouteReply(const RouterInputs& in, qint64 cv, qint64 index);

// Whether the value setter of a target ends the busy state when its byte has arrived: all do
// but the mapping and outputs setters, and the structure steps that decide for themselves.
bool targetEndsBusyState(RouteTarget t);

// Whether an answer for the target is a step of the structure read, which asks its next question
// from it: the root and block descriptions, the group offsets and the groups' type bytes.
bool drivesTheScan(RouteTarget t);

}
