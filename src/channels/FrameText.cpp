/*
 * Turns raw bytes into the hex text of the log views and appends a checksum byte to a command. The
 * views read their fixed positions through byteAt, which gives 0 past the end, and print surplus
 * bytes directly.
 */
#include "channels/FrameText.h"

namespace {
QString hexByte(quint8 b)
{
    static const char digits[] = "0123456789ABCDEF";
    QString s(2, QLatin1Char('0'));
    s[0] = QLatin1Char(digits[b >> 4]);
    s[1] = QLatin1Char(digits[b & 0x0F]);
    return s;
}

quint8 byteAt(const QByteArray& a, int i)
{
    return i < a.size() ? quint8(a[i]) : 0;
}
}

QString FrameText::gmConvertToCANviewString(const QByteArray& frame)
{
    // Missing positions of a short input read as 0x00, so a short frame still shows its full
    // layout and lines up with the others in the log.
    QString s;
    // Thirteen bytes take 31 characters, 32 when the fifth needs two digits; each later byte adds
    // two.
    s.reserve(40 + 2 * qMax(0, int(frame.size()) - 13));
    for (int i = 0; i < 4; ++i)
        s += hexByte(byteAt(frame, i));
    s += QLatin1Char(' ');
    // No leading zero here: 0x08 shows as "8", while 0x10 and above shift the rest by one column.
    s += QString::number(byteAt(frame, 4), 16).toUpper();
    s += QLatin1Char(' ');
    for (int i = 5; i < 9; ++i)
        s += hexByte(byteAt(frame, i));
    for (int i = 9; i < 13; ++i) {
        s += QLatin1Char(' ');
        s += hexByte(byteAt(frame, i));
    }
    for (int i = 13; i < frame.size(); ++i)
        s += hexByte(quint8(frame[i]));
    return s;
}

QString FrameText::gmConvertToZ21viewString(const QByteArray& packet)
{
    QString s = hexByte(byteAt(packet, 0)) + hexByte(byteAt(packet, 1)) + QLatin1Char(' ')
        + hexByte(byteAt(packet, 2)) + hexByte(byteAt(packet, 3)) + QStringLiteral("  ");
    for (int i = 4; i < packet.size(); ++i)
        s += hexByte(quint8(packet[i]));
    return s;
}

QByteArray FrameText::ExtendStringByLocoNetChecksum(const QByteArray& bytes)
{
    // The XOR of all bytes with the checksum comes to 0xFF: 0x83 gets 0x7C appended. Empty input
    // gives a lone 0xFF.
    quint8 check = 0xFF;
    for (char b : bytes)
        check = quint8(check ^ quint8(b));
    return bytes + QByteArray(1, char(check));
}
