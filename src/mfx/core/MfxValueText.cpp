/*
 * Reads numbers from edit field texts and rebuilds numbers from single bytes, keeping no state
 * between calls. HasLeadingNumber and LeadingNumber share one scan for the start of the digits, so
 * they agree on what counts as a number. The field and article number builders read their texts
 * through LeadingNumber, and the byte check rests on LargestNumber.
 */
#include "mfx/core/MfxValueText.h"

#include <limits>

namespace mfx {

namespace {

// Position of the first digit of the leading number and its sign; -1 when there is none.
int numberStart(const QString& text, bool* negative)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    *negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        *negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // isDigit() also accepts digits of other scripts, which the loop in LeadingNumber would not
    // convert, hence the ASCII bound.
    if (i < n && text[i].isDigit() && text[i].unicode() < 128)
        return i;
    // ".5" is a number too, with an integral part of 0.
    if (i + 1 < n && text[i] == QLatin1Char('.') && text[i + 1].isDigit() && text[i + 1].unicode() < 128)
        return i;
    return -1;
}

}

bool HasLeadingNumber(const QString& text)
{
    bool negative = false;
    return numberStart(text, &negative) >= 0;
}

qint64 LeadingNumber(const QString& text)
{
    bool negative = false;
    int i = numberStart(text, &negative);
    if (i < 0)
        return 0;
    qint64 v = 0;
    // Saturate instead of overflowing: a field holding 30 digits must not turn into garbage.
    const qint64 limit = Q_INT64_C(99999999999999999);
    // For ".5" the start is the point itself, so the loop ends at once and leaves 0. Digits past
    // the limit are skipped, which keeps v small enough to negate.
    for (; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i) {
        if (v < limit)
            v = v * 10 + (text[i].unicode() - '0');
    }
    return negative ? -v : v;
}

std::optional<QString> FillEditFieldWithNumericalBigEndian(const QString& fieldText, qint64 byteCount,
                                                           qint64 position, qint64 byte)
{
    if (position < 1 || position > byteCount)
        return std::nullopt;
    const quint64 v = quint64(LeadingNumber(fieldText));
    const quint64 b = quint64(byte);
    quint64 result = b;
    if (byteCount == 4) {
        const quint64 low = v & 0xFFFFFFFFu;
        static const quint64 keep[] = {0x00FFFFFFu, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u};
        // The mask clears the old byte at this position before the new one is added: "1" with byte
        // 7 at position 2 gives 7 * 65536 + 1 = 458753.
        result = (b << (8 * (4 - position))) + (low & keep[position - 1]);
    } else if (byteCount == 2) {
        result = position == 1 ? b * 256 + (v & 0xFF) : b + (v & 0xFF00);
    }
    return QString::number(result);
}

qint64 GearValue(qint64 byte0, qint64 byte1, bool littleEndian)
{
    return littleEndian ? byte0 + byte1 * 256 : byte1 + byte0 * 256;
}

qint64 MergeBits(qint64 old, qint64 owned, qint64 boxes)
{
    return (old & ~owned) | (boxes & owned);
}

QByteArray BigEndianHex(quint64 value, int byteCount)
{
    QByteArray out;
    // Shifting a 64-bit value by 64 or more is undefined, so positions above the eighth byte are
    // written as 00.
    for (int i = byteCount - 1; i >= 0; --i)
        out += QByteArray::number(i < 8 ? uint((value >> (8 * i)) & 0xFF) : 0u, 16).rightJustified(2, '0').toUpper();
    return out;
}

qint64 LargestNumber(qint64 byteCount)
{
    // Eight bytes would exceed qint64, so its maximum is the limit there.
    if (byteCount >= 8)
        return std::numeric_limits<qint64>::max();
    return byteCount < 1 ? 0 : (qint64(1) << (8 * byteCount)) - 1;
}

bool NumberFits(qint64 number, qint64 byteCount)
{
    return number >= 0 && number <= LargestNumber(byteCount);
}

std::optional<qint64> ByteValue(qint64 number)
{
    if (!NumberFits(number, 1))
        return std::nullopt;
    return number;
}

QString ArticleNumberText(const QString& high, const QString& middle, const QString& low)
{
    if (high.isEmpty() && middle.isEmpty() && low.isEmpty())
        return QString();
    // A single empty field counts as 0: "1", "", "3" gives 65536 + 0 + 3 = 65539.
    return QString::number((LeadingNumber(high) << 16) + (LeadingNumber(middle) << 8) + LeadingNumber(low));
}

}
