/*
 * Turns a recorded panel call into readable text: the operation's name, then its arguments in
 * brackets. Both functions only read their input, and the text depends on nothing but the call's
 * own fields.
 */
#include "mfx/core/MfxPanelCall.h"

#include <QStringList>

namespace mfx {

QString PanelOpName(PanelOp op)
{
    switch (op) {
    case PanelOp::Motor: return QStringLiteral("EnableGroupBoxMotor");
    case PanelOp::Legacy: return QStringLiteral("EnableGroupBoxLegacy");
    case PanelOp::Misc: return QStringLiteral("EnableGroupBoxMisc");
    case PanelOp::Sound: return QStringLiteral("EnableGroupBoxSound");
    case PanelOp::SoundModeDiesel: return QStringLiteral("SoundModeCaptionsDiesel");
    case PanelOp::SoundModeSteam: return QStringLiteral("SoundModeCaptionsSteam");
    case PanelOp::Timer: return QStringLiteral("EnableGroupBoxTimer");
    case PanelOp::Random: return QStringLiteral("EnableGroupBoxRandom");
    case PanelOp::CmdAnalog: return QStringLiteral("EnableGroupBoxCmdAnalog");
    case PanelOp::Outputs: return QStringLiteral("EnableOutputs");
    case PanelOp::SpieleweltSim: return QStringLiteral("EnableGroupBoxSpieleweltSim");
    case PanelOp::SemaphoreKonfig: return QStringLiteral("EnableGroupBoxSemaphoreKonfig");
    case PanelOp::SemaphoreServo: return QStringLiteral("EnableGroupBoxSemaphoreServo");
    case PanelOp::Telemetry: return QStringLiteral("EnableGroupBoxTelemetry");
    case PanelOp::Energy: return QStringLiteral("EnableGroupBoxEnergy");
    case PanelOp::Susi: return QStringLiteral("EnableGroupBoxSUSI");
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new PanelOp lacks its name here.
    return QString();
}

QString PanelCall::describe() const
{
    // Timer with args 130, 1, 4 and enable set gives "EnableGroupBoxTimer(130, 1, 4, True)";
    // SoundModeDiesel without args gives "SoundModeCaptionsDiesel()".
    QStringList parts;
    for (qint64 a : args)
        parts << QString::number(a);
    // The captions and the outputs list take no enable flag.
    if (op != PanelOp::Outputs && op != PanelOp::SoundModeDiesel && op != PanelOp::SoundModeSteam)
        parts << (enable ? QStringLiteral("True") : QStringLiteral("False"));
    return PanelOpName(op) + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

}
