#include "mfx/core/values/ServoValues.h"

#include "mfx/core/MfxValueText.h"

namespace mfx {

ServoValues::ServoValues()
{
    for (QStringList& list : points)
        for (int r = 0; r < kServoPoints; ++r)
            list << QString();
}

bool ServoValues::SetMFXSemaphoreServoValue(const Cvs& cvs, qint64 cv, qint64 index, qint64 value)
{
    if (cv == cvs.stuetz) {
        if (index == 1)
            fieldText = QString::number(value);
        return true;
    }
    int k = -1;
    if (cv == cvs.servo[0])
        k = 0;
    else if (cv == cvs.servo[1])
        k = 1;
    if (k < 0)
        return false;
    QStringList& list = points[size_t(k)];
    if (index < 1 || index > list.size())
        return true;
    list[int(index - 1)] = QString::number(value);
    return true;
}

Effects ServoValues::readPressed(qint64 button, qint64 cv)
{
    if (button != 0 || cv < 0)
        return {Effect::beep()};
    fieldText = QStringLiteral("0");
    return {Effect::read(cv, 1, 1)};
}

Effects ServoValues::writePressed(qint64 button, qint64 cv, qint64 language) const
{
    if (button != 0 || cv < 0)
        return {Effect::beep()};
    const qint64 number = LeadingNumber(fieldText);
    if (!ByteValue(number))
        return {Effect::showStatus(ValueOutOfRangeStatus(language, number))};
    return {Effect::writeSingle(cv, 1, number)};
}

Effects ServoValues::readAllPressed(qint64 servo)
{
    if (servo < 0 || servo > 1)
        return {};
    ReInitListBoxServo(servo, true);
    return {Effect::readServoList(servo)};
}

void ServoValues::ReInitListBoxServo(qint64 servo, bool all, const QVector<bool>& selected)
{
    if (servo < 0 || servo > 1)
        return;
    QStringList& list = points[size_t(servo)];
    for (int r = 0; r < list.size(); ++r)
        if (all || (r < selected.size() && selected[r]))
            list[r].clear();
}

void ServoValues::pointSet(qint64 servo, qint64 row, const QString& text)
{
    if (servo < 0 || servo > 1)
        return;
    QStringList& list = points[size_t(servo)];
    if (row >= 0 && row < list.size())
        list[int(row)] = text;
}

QVector<ValueRow> ServoValues::writeRows(qint64 servo, const QVector<bool>& selected) const
{
    QVector<ValueRow> rows;
    if (servo < 0 || servo > 1)
        return rows;
    const QStringList& list = points[size_t(servo)];
    for (int r = 0; r < list.size(); ++r)
        rows.append(ValueRow{list[r], r < selected.size() && selected[r]});
    return rows;
}

bool ServoValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::SemaphoreServo || call.args.size() < 4)
        return false;
    const qint64 cv = call.args[0], first = call.args[1], last = call.args[2], count = call.args[3];
    for (qint64 i = std::max<qint64>(first, 0); i <= last && i <= 2; ++i) {
        groupEnabled[size_t(i)] = call.enable;
        if (i == 1 || i == 2) {
            listRead[size_t(i - 1)] = ButtonBinding::armed(cv, 1, count, call.enable);
            listWrite[size_t(i - 1)] = listRead[size_t(i - 1)];
        } else {
            fieldRead = ButtonBinding::armed(cv, i + 1 - first, count, call.enable);
            fieldWrite = fieldRead;
        }
    }
    return true;
}

void ServoValues::clear()
{
    fieldText.clear();
    for (qint64 n = 0; n < 2; ++n)
        ReInitListBoxServo(n, true);
    arm(PanelCall{PanelOp::SemaphoreServo, {-1, 0, 2, 0}, false});
}

QStringList ServoValues::copyLines(const QString& groupCaption) const
{
    if (!groupEnabled[0])
        return {};
    return {groupCaption + QStringLiteral(" = ") + fieldText};
}

}
