/*
 * Turns the text of an edit field into a write effect or a refusal, and formats numbers for
 * display. Nothing goes out from here: the caller gets effects that describe the write, the status
 * line or both steps' outcome.
 */
#include "mfx/core/values/AreaWrites.h"

#include <cmath>

#include "base/BaseSettings.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

Effect RefuseValue(qint64 value, qint64 maximum)
{
    return Effect::showStatus(ValueOutOfRangeStatus(baseSettings().gLanguage, value, maximum));
}

Effects WriteByteField(qint64 cv, qint64 index, const QString& fieldText)
{
    return WriteNumberField(cv, index, 1, fieldText);
}

Effects WriteNumberField(qint64 cv, qint64 index, qint64 byteCount, const QString& fieldText)
{
    const qint64 number = LeadingNumber(fieldText);
    if (!NumberFits(number, byteCount))
        return {RefuseValue(number, LargestNumber(byteCount))};
    // One byte goes out as a plain number, more as hex with the highest byte first: 300 in two
    // bytes is 012C.
    if (byteCount == 1)
        return {Effect::writeSingle(cv, index, number)};
    return {Effect::writeMulti(cv, index, byteCount, BigEndianHex(quint64(number), int(byteCount)))};
}

QString BytePercentText(qint64 value)
{
    return QString::number(std::lround(double(value) * 100.0 / 255.0));
}

QString HashDot00(double value)
{
    QString text = QString::number(value, 'f', 2);
    // Only a leading "0." loses its zero, so 10.5 stays "10.50".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

}
