/*
 * Decodes bytes that may mix UTF-8 and Windows-1252, and holds small text helpers for writing
 * lines, padding hex values, shortening headings and checking sub-entry values. Decoding tries
 * UTF-8 at each position and falls back to Windows-1252 for a single byte, so one stray byte does
 * not spoil the rest. The helpers keep no state and do not depend on each other.
 */
#include "stationfiles/StationText.h"

#include <QIODevice>

namespace stationtext {

namespace {
// Windows-1252 code points of 0x80..0x9F; the undefined five map to the C1 control of the byte.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kCp1252High[b - 0x80];
    return b;
}

// Length of a valid UTF-8 sequence at i and its code point, or 0 when the bytes there are not
// one (overlong forms, surrogates and code points past U+10FFFF count as invalid).
int utf8Sequence(const unsigned char* p, qsizetype n, char32_t& cp)
{
    const unsigned char b = p[0];
    int len;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2; cp = b & 0x1F; min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3; cp = b & 0x0F; min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4; cp = b & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off at the end of the data
    // is never read past it.
    if (n < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 yields 0, below 0x80. E2 82 AC yields 0x20AC and
    // passes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
}

QString DecodeStationBytes(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype n = bytes.size();
    qsizetype i = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        i = 3;
    QString out;
    out.reserve(n - i);
    while (i < n) {
        char32_t cp = 0;
        int len = utf8Sequence(p + i, n - i, cp);
        // Only one byte is consumed on failure: E4 62 becomes "ä", then "b" is decoded afresh.
        if (len == 0) {
            cp = cp1252(p[i]);
            len = 1;
        }
        if (cp < 0x10000) {
            out.append(QChar(char16_t(cp)));
        } else {
            const char32_t c[1] = {cp};
            out.append(QString::fromUcs4(c, 1));
        }
        i += len;
    }
    return out;
}

bool gmWriteLine(QIODevice* stream, qint64 mode, const QString& text)
{
    if (!stream)
        return false;
    QByteArray bytes = text.toUtf8();
    // Any mode other than 0 and 2 ends the line with CR LF.
    if (mode == 0)
        bytes.append('\n');
    else if (mode == 2)
        bytes.append('\r');
    else
        bytes.append("\r\n");
    return stream->write(bytes) == bytes.size();
}

QString ExpandHexToSixDigits(const QString& text)
{
    QString s = text;
    const QString head = s.left(2).toUpper();
    if (head == QLatin1String("0X") || head == QLatin1String("&H"))
        s.remove(0, 2);
    else if (s.left(1).toUpper() == QLatin1String("X") || s.left(1).toUpper() == QLatin1String("H"))
        s.remove(0, 1);
    // The whole word goes before the single letters; otherwise "1Fhex" would lose only its "x".
    if (s.right(3).toUpper() == QLatin1String("HEX"))
        s.chop(3);
    if (s.right(1).toUpper() == QLatin1String("H") || s.right(1).toUpper() == QLatin1String("X"))
        s.chop(1);
    // "0x1F" gives "00001F", empty text gives "000000", and longer text keeps its last six
    // characters.
    return (QStringLiteral("000000") + s).right(6);
}

QString HeadingKey(const QString& heading)
{
    const qsizetype p = heading.indexOf(QLatin1String(" ("));
    return p < 0 ? heading : heading.left(p);
}

QString CheckSubValueText(const QString& value)
{
    // An empty result means the value is acceptable.
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('|')))
        return QStringLiteral("A sub-entry value cannot contain \";\" or \"|\": the file keeps sub-entries "
                              "separated by these characters. Please remove them.");
    return QString();
}
}
