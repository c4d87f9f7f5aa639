/*
 * Converts numbers and bytes to and from hex and binary text, reads typed addresses, and tests or
 * edits short strings, keeping nothing between calls. The readers and the digit checks share
 * digitValue, so they agree on what a digit is. HexToInt and BinToInt strip one marker through
 * withoutMarker and pass the rest to leadingValue; StringToAddress builds on the same readers and
 * adds a base for the protocol word.
 */
#include "platform/PureHelpers.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {
QString padded(QString digits, qint64 width)
{
    // A width of zero, below zero or shorter than the digits changes nothing, so no digit is ever
    // cut off.
    if (width > digits.size())
        digits.prepend(QString(qsizetype(width - digits.size()), QLatin1Char('0')));
    return digits;
}

// The value of an ASCII digit or letter in `base`, else -1. The final check against the base is
// what rejects "A" in decimal or "2" in binary.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    return v >= 0 && v < base ? v : -1;
}

// Leading digits of `text` in `base`, up to the first other character. A value beyond the
// signed 64-bit range gives the smallest 64-bit value, as the original number reader did.
qint64 leadingValue(const QString& text, int base)
{
    quint64 value = 0;
    bool overflow = false;
    for (QChar c : text) {
        const int d = digitValue(c, base);
        if (d < 0)
            break;
        // The test is made before multiplying, so the limit itself is never passed unnoticed: hex
        // 7FFFFFFFFFFFFFFF still fits, 8000000000000000 does not. The flag stays set while later
        // digits wrap the unsigned value harmlessly.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - quint64(d)) / quint64(base))
            overflow = true;
        value = value * quint64(base) + quint64(d);
    }
    if (overflow)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Removes at most one marker: the prefix `lead0` (only on texts longer than it), else the
// first matching suffix, else the first matching prefix.
QString withoutMarker(const QString& upper, const QString& lead0, const QStringList& suffixes,
                      const QStringList& prefixes)
{
    // The text must be longer than the prefix, so a bare "0X" is not stripped to nothing here.
    if (upper.size() > lead0.size() && upper.startsWith(lead0))
        return upper.mid(lead0.size());
    for (const QString& s : suffixes)
        if (upper.endsWith(s))
            return upper.left(upper.size() - s.size());
    for (const QString& p : prefixes)
        if (upper.startsWith(p))
            return upper.mid(p.size());
    return upper;
}
}

QString PureHelpers::HexFormat(qint64 value, qint64 digits)
{
    // The cast to unsigned gives negative values their two's complement digits: -1 becomes sixteen
    // "F". HexToInt does not turn that back into -1, as it lies beyond the signed range.
    return padded(QString::number(quint64(value), 16).toUpper(), digits);
}

QString PureHelpers::BinFormat(qint64 value, qint64 digits)
{
    return padded(QString::number(quint64(value), 2), digits);
}

qint64 PureHelpers::HexToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Longer markers stand before the shorter ones they contain, since the first match wins. Were
    // "H" tried first among the prefixes, "HEX12" would become "EX12" and read as 14 instead of
    // 18.
    static const QStringList suffixes{QStringLiteral("HEX"), QStringLiteral("&XH"),
                                      QStringLiteral("XH"), QStringLiteral("H")};
    static const QStringList prefixes{QStringLiteral("HEX"), QStringLiteral("&H"),
                                      QStringLiteral("XH"), QStringLiteral("HX"),
                                      QStringLiteral("H")};
    return leadingValue(withoutMarker(text.toUpper(), QStringLiteral("0X"), suffixes, prefixes), 16);
}

qint64 PureHelpers::BinToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    static const QStringList suffixes{QStringLiteral("BIN"), QStringLiteral("&XB"),
                                      QStringLiteral("XB"), QStringLiteral("B")};
    static const QStringList prefixes{QStringLiteral("BIN"), QStringLiteral("&B"),
                                      QStringLiteral("XB"), QStringLiteral("BX"),
                                      QStringLiteral("B")};
    // Upper-casing first lets the marker lists hold capitals only. "0b101" becomes "101" and gives
    // 5.
    return leadingValue(withoutMarker(text.toUpper(), QStringLiteral("0B"), suffixes, prefixes), 2);
}

QByteArray PureHelpers::HexToString(const QString& text)
{
    QByteArray out;
    QString group;
    // Writes the collected digits as one byte and starts a new group; an empty group writes
    // nothing, so runs of blanks add no bytes.
    auto flush = [&] {
        if (group.size() == 1)
            group.prepend(QLatin1Char('0'));
        if (group.size() == 2)
            out.append(char(group.toUInt(nullptr, 16)));
        group.clear();
    };
    // "A 1B2" gives the bytes 0A, 1B, 02. Another character does not end the group, so "A-B" gives
    // the single byte AB.
    for (QChar c : text) {
        if (digitValue(c, 16) >= 0) {
            group.append(c.toUpper());
            if (group.size() == 2)
                flush();
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
                   || c == QLatin1Char('\n')) {
            flush();
        }
    }
    flush();
    return out;
}

// The protocol word picks a base that is added to the number: "DCC 3" gives 0xC000 + 3 = 49155.
// Without a word the base is 0.
qint64 PureHelpers::StringToAddress(const QString& text, qint64 syntax)
{
    Q_UNUSED(syntax);
    if (text.trimmed().isEmpty())
        return -1;
    QString s = text.toUpper();
    qint64 base = 0;
    struct Word {
        const char* word;
        int minLength;
        qint64 base;
    };
    static const Word words[] = {{"DCC", 4, 0xC000}, {"MFX", 4, 0x4000}, {"SX", 3, 0x0800},
                                 {"MM", 3, 0}};
    // The first word found in table order sets the base, and the search stops there. The minimum
    // length asks for at least one character besides the word.
    for (const Word& w : words) {
        const QString word = QString::fromLatin1(w.word);
        if (s.size() >= w.minLength && s.contains(word)) {
            s.remove(word);
            base = w.base;
            break;
        }
    }
    // Blanks go before the hex test, so that a marker left behind the word, as in "DCC 0x10",
    // stands at the start of the text.
    s.remove(QLatin1Char(' '));
    const bool hex = (s.size() >= 3 && (s.startsWith(QLatin1String("0X")) || s.startsWith(QLatin1String("&H"))))
                  || (s.size() >= 2 && s.endsWith(QLatin1Char('H')))
                  || (s.size() >= 4 && s.endsWith(QLatin1String("HEX")));
    qint64 number = 0;
    if (hex) {
        number = HexToInt(s);
    } else {
        // Decimal reading skips anything before the first digit, so "A12" gives 12; text without a
        // digit gives -1.
        qsizetype i = 0;
        while (i < s.size() && digitValue(s.at(i), 10) < 0)
            ++i;
        if (i >= s.size())
            return -1;
        number = leadingValue(s.mid(i), 10);
    }
    // Wrap rather than overflow on absurd input; real addresses are far from the limits.
    return qint64(quint64(base) + quint64(number));
}

// Only the ASCII digits 0 to 9 pass; a sign, a blank or empty text gives false.
bool PureHelpers::gmIsNumerical(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (digitValue(c, 10) < 0)
            return false;
    return true;
}

bool PureHelpers::gmIsHexNumerical(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (digitValue(c, 16) < 0)
            return false;
    return true;
}

// The first marker form that fits decides, and all the rest must be hex digits: "0x1F", "1Fh" and
// "1Fhex" pass, while "0x1Fh" fails on its last letter. A bare marker gives false.
bool PureHelpers::gmIsHexCoded(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper.size() > 2 && upper.startsWith(QLatin1String("0X")))
        return gmIsHexNumerical(upper.mid(2));
    if (upper.size() > 1 && upper.endsWith(QLatin1Char('H')))
        return gmIsHexNumerical(upper.chopped(1));
    if (upper.size() >= 4 && upper.endsWith(QLatin1String("HEX")))
        return gmIsHexNumerical(upper.chopped(3));
    return false;
}

bool PureHelpers::gmIsLeapYear(qint64 year)
{
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QByteArray PureHelpers::gmSetMidB(const QByteArray& text, qint64 position, const QByteArray& piece)
{
    if (text.isEmpty() && position <= 1)
        return piece;
    QByteArray copy = text;
    // Padding brings the text up to `position` bytes, so the part kept in front is always position
    // - 1 long: "AB" with position 5 keeps A, B and two NUL bytes before the piece.
    if (copy.size() < position)
        copy.append(QByteArray(qsizetype(position - copy.size()), '\0'));
    if (position <= 1)
        return piece + copy.mid(1);
    return copy.left(qsizetype(position - 1)) + piece + copy.mid(qsizetype(position));
}

QString PureHelpers::gmText2UTF8Hexed(const QString& text, qint64 n)
{
    // This guard also keeps a negative size away from the block.
    if (n <= 0)
        return QString();
    QByteArray block(qsizetype(n), '\0');
    const QByteArray utf8 = text.toUtf8();
    // Copies no more than the block holds. "AB" with n = 3 gives "414200"; longer text is cut at a
    // byte, which can fall inside a multi-byte character.
    std::copy_n(utf8.constData(), std::min<qsizetype>(utf8.size(), block.size()), block.data());
    return QString::fromLatin1(block.toHex().toUpper());
}
