/*
 * Turns raw bytes into a QString in one forward pass that cannot fail. ASCII bytes are copied, a
 * valid multi-byte UTF-8 sequence becomes one character, and a byte that starts no such sequence
 * is looked up alone as Windows-1252. No state is kept between calls.
 */
#include "can/CANText.h"

namespace can {

namespace {
// Windows-1252 0x80..0x9F; the five undefined positions keep their C1 code.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80..0x9F Windows-1252 agrees with Latin-1, so the byte value is already the code
// point.
QChar cp1252(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(static_cast<char16_t>(kCp1252High[b - 0x80]));
    return QChar(static_cast<char16_t>(b));
}

// Length of the valid UTF-8 sequence starting at i (0 when there is none) and its code point.
int utf8Sequence(const unsigned char* p, int n, int i, char32_t& cp)
{
    // On a 0 result cp may hold a half-built value, so the caller must test the length first.
    const unsigned char b = p[i];
    int len = 0;
    char32_t min = 0;
    // 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them may lead.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input counts as invalid, which also keeps the loop
    // below inside the buffer.
    if (i + len > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 gives the
    // surrogate 0xD800 and is refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
}

QString decodeStationText(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = bytes.size();
    QString out;
    // Enough for any input: one to three bytes yield one UTF-16 unit, four bytes yield two.
    out.reserve(n);
    int i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QChar(static_cast<char16_t>(b)));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = utf8Sequence(p, n, i, cp);
        // Only the lead byte is consumed, so the bytes after it are examined afresh: E4 62 becomes
        // U+00E4 followed by "b".
        if (len == 0) {
            out.append(cp1252(b));
            ++i;
            continue;
        }
        // A QChar holds 16 bits, so U+1F600 has to go out as the pair D83D DE00.
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(static_cast<char16_t>(cp)));
        }
        i += len;
    }
    return out;
}

}
