#include "mfx/core/values/AreaWrites.h"

#include <cmath>
#include <limits>

#include "base/BaseSettings.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

Effect RefuseValue(qint64 value, qint64 maximum)
{
    const qint64 language = baseSettings().gLanguage;
    if (maximum == 255)
        return Effect::showStatus(ValueOutOfRangeStatus(language, value));
    StatusText s = ValueOutOfRangeStatus(language, value);
    s.text = phrase("NumberOutOfRange", language).arg(value).arg(maximum);
    return Effect::showStatus(s);
}

Effects WriteByteField(qint64 cv, qint64 index, const QString& fieldText)
{
    const qint64 number = LeadingNumber(fieldText);
    const std::optional<qint64> byte = ByteValue(number);
    if (!byte)
        return {RefuseValue(number, 255)};
    return {Effect::writeSingle(cv, index, *byte)};
}

Effects WriteNumberField(qint64 cv, qint64 index, qint64 byteCount, const QString& fieldText)
{
    if (byteCount == 1)
        return WriteByteField(cv, index, fieldText);
    const qint64 number = LeadingNumber(fieldText);
    const qint64 maximum = byteCount >= 8 ? std::numeric_limits<qint64>::max() : (qint64(1) << (8 * byteCount)) - 1;
    if (number < 0 || number > maximum)
        return {RefuseValue(number, maximum)};
    return {Effect::writeMulti(cv, index, byteCount, BigEndianHex(quint64(number), int(byteCount)))};
}

QString BytePercentText(qint64 value)
{
    return QString::number(std::lround(double(value) * 100.0 / 255.0));
}

QString HashDot00(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

}
