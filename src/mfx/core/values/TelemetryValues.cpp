/*
 * Keeps four telemetry counters as number texts and builds the read and write effects for them. A
 * counter's bytes arrive one at a time, so byteRead merges each into the text already in the
 * field. A read therefore has to reset the field before its answer comes in.
 */
#include "mfx/core/values/TelemetryValues.h"

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

qint64 TelemetryValues::cvOf(int row) const
{
    switch (row) {
    case 0: return model.pTelemetryBetriebsdauerCV;
    case 1: return model.pTelemetryFahrdauerCV;
    case 2: return model.pTelemetryWegstreckeCV;
    case 3: return model.pTelemetryEmpfangsfehlerCV;
    default: return -1;
    }
}

void TelemetryValues::byteRead(qint64 cv, qint64 index, qint64 value)
{
    for (int row = 0; row < kRows; ++row) {
        if (cvOf(row) < 0 || cvOf(row) != cv)
            continue;
        // The current text is an input here: the new byte is worked into the number it holds. When
        // no text comes back, the field stays as it was.
        if (const std::optional<QString> text = FillEditFieldWithNumericalBigEndian(field[size_t(row)], byteCountOf(row), index, value))
            field[size_t(row)] = *text;
        return;
    }
}

void TelemetryValues::fieldEdited(int row, const QString& text)
{
    if (row >= 0 && row < kRows)
        field[size_t(row)] = text;
}

Effects TelemetryValues::readPressed(int row)
{
    const qint64 cv = cvOf(row);
    if (cv < 0)
        return {Effect::beep()};
    // Starting from 0 keeps the old number out of the value that byteRead builds up.
    field[size_t(row)] = QStringLiteral("0");
    return {Effect::read(cv, 1, byteCountOf(row))};
}

Effects TelemetryValues::writePressed(int row)
{
    const qint64 cv = cvOf(row);
    if (cv < 0)
        return {Effect::beep()};
    return WriteNumberField(cv, 1, byteCountOf(row), field[size_t(row)]);
}

bool TelemetryValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Telemetry)
        return false;
    if (call.args.size() >= 3 && call.args[0] >= 0 && call.args[0] < kRows)
        button[size_t(call.args[0])] = ButtonArm::set(call.args[1], 1, call.args[2], call.enable);
    return true;
}

void TelemetryValues::clear()
{
    for (int row = 0; row < kRows; ++row) {
        button[size_t(row)] = ButtonArm{};
        field[size_t(row)].clear();
    }
}

}
