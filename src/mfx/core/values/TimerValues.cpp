/*
 * Keeps the text, slider position, time label and button state of a group of one-byte rows, and
 * turns button presses into read or write effects. Slider moves and read bytes become text and go
 * through the same path as typing, so field, slider and label change together. The Kind given at
 * construction decides which panel calls and read bytes belong to the group.
 */
#include "mfx/core/values/TimerValues.h"

#include <algorithm>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

SliderRowsValues::SliderRowsValues(const MfxBlockModel& model, const Kind& kind)
    : field(size_t(kind.rows)), slider(size_t(kind.rows), 0), button(size_t(kind.rows)), label(size_t(kind.rows)),
      model(model), kind(kind)
{
}

qint64 SliderRowsValues::cv() const
{
    // Looked up through the member pointer on each call, so a CV the model learns later counts at
    // once.
    return model.*(kind.property);
}

void SliderRowsValues::setSlider(int row, int value)
{
    slider[size_t(row)] = std::clamp(value, 0, 255);
    // With 4.0 steps per second, slider 6 gives 1.50 sec.
    label[size_t(row)] = HashDot00(slider[size_t(row)] / kind.stepsPerSecond) + QStringLiteral(" sec.");
}

bool SliderRowsValues::byteRead(RouteTarget target, qint64 readCV, qint64 index, qint64 value)
{
    if (target != kind.target)
        return false;
    // A read byte moves the slider, and the slider writes the field.
    if (readCV == cv() && index >= 1 && index <= kind.rows)
        sliderMoved(int(index) - 1, int(value));
    // True even when CV or index did not match: the byte belongs to this group but changes no row.
    return true;
}

void SliderRowsValues::fieldEdited(int row, const QString& text)
{
    if (row < 0 || row >= kind.rows)
        return;
    // The text stays as typed; only the slider is clamped, so "300" remains in the field beside a
    // slider at 255.
    field[size_t(row)] = text;
    setSlider(row, int(std::clamp<qint64>(LeadingNumber(text), 0, 255)));
}

void SliderRowsValues::sliderMoved(int row, int value)
{
    if (row < 0 || row >= kind.rows)
        return;
    fieldEdited(row, QString::number(std::clamp(value, 0, 255)));
}

Effects SliderRowsValues::readPressed(int row)
{
    if (row < 0 || row >= kind.rows || cv() < 0)
        return {Effect::beep()};
    sliderMoved(row, 0);
    return {Effect::read(cv(), row + 1, 1)};
}

Effects SliderRowsValues::writePressed(int row)
{
    if (row < 0 || row >= kind.rows || cv() < 0)
        return {Effect::beep()};
    return WriteByteField(cv(), row + 1, field[size_t(row)]);
}

bool SliderRowsValues::arm(const PanelCall& call)
{
    if (call.op != kind.op)
        return false;
    if (call.args.size() < 3)
        return true;
    const qint64 first = call.args[1];
    const qint64 last = call.args[2];
    // Numbering restarts at 1 from first: with first 2 and last 3, row 2 gets 1 and row 3 gets 2.
    for (qint64 i = std::max<qint64>(first, 0); i <= last && i < kind.rows; ++i)
        button[size_t(i)] = ButtonArm::set(call.args[0], i + 1 - first, 1, call.enable);
    return true;
}

void SliderRowsValues::clear()
{
    for (int row = 0; row < kind.rows; ++row) {
        // The slider goes to 0 first, so the emptied field is what stays.
        setSlider(row, 0);
        field[size_t(row)].clear();
        button[size_t(row)] = ButtonArm{};
    }
}

TimerValues::TimerValues(const MfxBlockModel& model)
    : SliderRowsValues(model, {4, 4.0, PanelOp::Timer, RouteTarget::Timer, &MfxBlockModel::pTimerLine1CV})
{
    for (QString& l : label)
        l = QStringLiteral("0 sec.");
}

}
