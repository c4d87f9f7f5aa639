#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

// An area panel's enabling operation as a value: the scan decides which boxes to bind and enable,
// the panels (built apart) carry it out. Recording the call keeps the scan free of widgets and
// lets tests compare exactly what would be armed.
namespace mfx {

enum class PanelOp {
    // args, in the operation's own order (enable is kept apart):
    Motor,            // EnableGroupBoxMotor(cv, firstBox, lastBox, startIndex, byteCount); firstBox 999: speed table
    Legacy,           // EnableGroupBoxLegacy(group, cv, firstRow, lastRow, byteCount, labelKind)
    Misc,             // EnableGroupBoxMisc(box, cv, startIndex, byteCount)
    Sound,            // EnableGroupBoxSound(box, cv, index)
    SoundModeDiesel,  // captions of sound boxes 1 and 2: the diesel phrases; no args
    SoundModeSteam,   // the steam phrases; no args
    Timer,            // EnableGroupBoxTimer(cv, firstBox, lastBox)
    Random,           // EnableGroupBoxRandom(cv, firstBox, lastBox)
    CmdAnalog,        // EnableGroupBoxCmdAnalog(cv, index, byteCount)
    Outputs,          // EnableOutputs(cv, outputNumber, type, byteCount); takes no enable
    SpieleweltSim,    // EnableGroupBoxSpieleweltSim(box, cv, byteCount)
    SemaphoreKonfig,  // EnableGroupBoxSemaphoreKonfig(cv, firstBox, lastBox, startIndex, byteCount)
    SemaphoreServo,   // EnableGroupBoxSemaphoreServo(cv, firstBox, lastBox, byteCount)
    Telemetry,        // EnableGroupBoxTelemetry(box, cv, byteCount)
    Energy,           // EnableGroupBoxEnergy(box, cv, byteCount)
    Susi,             // EnableGroupBoxSUSI(box, cv, byteCount)
};

struct PanelCall {
    PanelOp op;
    std::vector<qint64> args;
    bool enable = true;

    bool operator==(const PanelCall& o) const { return op == o.op && args == o.args && enable == o.enable; }
    bool operator!=(const PanelCall& o) const { return !(*this == o); }
    // "EnableGroupBoxMotor(130, 6, 9, 1, 1, True)", for messages and test output.
    QString describe() const;
};

// The name of the enabling operation behind `op` ("EnableGroupBoxMotor").
QString PanelOpName(PanelOp op);

}
