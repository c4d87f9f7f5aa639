#include "windows/calculators/CVCalculations.h"

#include "common/AppHelpers.h"

#include <QByteArray>
#include <cfloat>
#include <cmath>
#include <limits>

namespace cvcalc {

namespace {
// 2^63 and 2^64 are exact doubles; comparing against them avoids undefined casts.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// For a number text that does not fit a double: whether it is too large rather than too small,
// judged by its decimal exponent (integer digits without leading zeros plus the written exponent).
bool magnitudeIsHuge(const QByteArray& number)
{
    qint64 intDigits = 0;
    bool leading = true;
    int i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        if (leading && number[i] == '0')
            continue;
        leading = false;
        ++intDigits;
    }
    const int e = number.indexOf('e') >= 0 ? number.indexOf('e') : number.indexOf('E');
    qint64 exponent = 0;
    if (e >= 0) {
        // Clamped, so that an absurdly long exponent cannot overflow the sum.
        const QByteArray digits = number.mid(e + 1);
        bool ok = false;
        exponent = digits.toLongLong(&ok);
        if (!ok)
            exponent = digits.startsWith('-') ? -100000 : 100000;
        exponent = qBound(qint64(-100000), exponent, qint64(100000));
    }
    return intDigits + exponent > 0;
}

// Integer part as a signed 64-bit value; out of range (either side) saturates.
qint64 saturatingInteger(double x)
{
    if (std::isnan(x))
        return 0;
    const double t = std::trunc(x);
    if (t >= kTwoPow63)
        return std::numeric_limits<qint64>::max();
    if (t < -kTwoPow63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

// Integer part as an unsigned 64-bit pattern: negatives by two's complement, anything that
// fits neither the signed nor the unsigned range gives 0.
quint64 unsignedPattern(double x)
{
    if (std::isnan(x))
        return 0;
    const double t = std::trunc(x);
    if (t >= kTwoPow64 || t < -kTwoPow63)
        return 0;
    if (t < 0)
        return static_cast<quint64>(static_cast<qint64>(t));
    return static_cast<quint64>(t);
}
}

double NumberAtStart(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    int end = i;
    // An exponent counts only when digits follow it: "12e" is 12.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(text.at(j))) {
            while (j < n && isDigit(text.at(j)))
                ++j;
            end = j;
        }
    }
    // QByteArray::toDouble reads the C locale whatever the user's locale is.
    const QByteArray number = text.mid(start, end - start).toLatin1();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // Out of range: huge numbers saturate, tiny ones are 0.
    return magnitudeIsHuge(number) ? (number.startsWith('-') ? -DBL_MAX : DBL_MAX) : 0.0;
}

CVsOfAddress AddressToCVs(double address)
{
    CVsOfAddress result;
    const double a = std::isnan(address) ? 0.0 : std::trunc(address);
    if (a >= 16384) {
        result.outcome = CVsOfAddress::TooLarge;
        return result;
    }
    if (a <= 0) {
        result.outcome = CVsOfAddress::TooSmall;
        return result;
    }
    const qint64 v = static_cast<qint64>(a);
    result.outcome = CVsOfAddress::Converted;
    result.cv17 = (v / 256) | 192;
    result.cv18 = v & 255;
    return result;
}

AddressOfCVs CVsToAddress(double cv17, double cv18)
{
    const quint64 high = unsignedPattern(cv17) & 63;
    const qint64 low = saturatingInteger(cv18);
    AddressOfCVs result;
    // Wrapping arithmetic, done unsigned so that a CV18 near the 64-bit limit cannot overflow.
    result.address = static_cast<qint64>(high * 256 + static_cast<quint64>(low));
    result.cv17 = static_cast<qint64>(high | 192);
    return result;
}

qint64 CV29Value(double typed)
{
    if (std::isnan(typed))
        return std::numeric_limits<qint64>::min();
    const double t = std::trunc(typed);
    if (t >= kTwoPow63 || t < -kTwoPow63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

std::array<bool, 6> CV29Bits(qint64 value)
{
    std::array<bool, 6> bits{};
    for (int k = 0; k < 6; ++k) {
        // Division truncates toward zero, so a negative value shows the bits of its magnitude.
        const qint64 q = value / (qint64(1) << k);
        bits[static_cast<size_t>(k)] = (static_cast<quint64>(q) & 1) != 0;
    }
    return bits;
}

qint64 CV29Compose(const std::array<bool, 6>& bits)
{
    qint64 r = 0;
    for (int k = 5; k >= 0; --k)
        r = 2 * r + (bits[static_cast<size_t>(k)] ? 1 : 0);
    return r;
}

QString HexDigitsOf(double number)
{
    if (std::isnan(number))
        return QStringLiteral("0");
    double t = std::trunc(number);
    if (std::isinf(t))
        t = t > 0 ? DBL_MAX : -DBL_MAX;
    if (t < -kTwoPow63)
        return AppHelpers::HexFormat(std::numeric_limits<qint64>::min(), 0);
    if (t < 0)
        return AppHelpers::HexFormat(static_cast<qint64>(t), 0);
    // From 2^63 up the 64-bit pattern of the unsigned value is its plain digits.
    if (t < kTwoPow64)
        return AppHelpers::HexFormat(static_cast<qint64>(static_cast<quint64>(t)), 0);
    // t = mantissa * 2^shift exactly, with a 53-bit mantissa and shift >= 12.
    int exponent = 0;
    const double fraction = std::frexp(t, &exponent);
    const quint64 mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    QString digits = QString::number(mantissa << (shift % 4), 16).toUpper();
    digits += QString(shift / 4, QLatin1Char('0'));
    return digits;
}

}
