#include "stationformat/StationText.h"

#include <QIODevice>
#include <QStringDecoder>

#include "can/CANText.h"

namespace stationtext {

QString DecodeStationBytes(const QByteArray& bytes)
{
    // Files saved by text editors may begin with a byte-order mark; it is no part of the text.
    static const QByteArray bom("\xEF\xBB\xBF");
    const QByteArrayView text = bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(bom.size()) : QByteArrayView(bytes);
    // Nearly every file is valid UTF-8: decoded in one go, far faster than byte by byte. Only a
    // file with a byte that is not takes the careful way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return can::decodeStationText(text.toByteArray());
}

QByteArray BytesToKeep(QByteArrayView bytes, QStringView text)
{
    for (const char b : bytes)
        if (uchar(b) >= 0x80)
            return text.toUtf8() == bytes ? QByteArray() : bytes.toByteArray();
    return QByteArray();  // ASCII bytes are their own characters
}

bool ReadsAs(const QByteArray& bytes, QStringView text)
{
    return can::decodeStationText(bytes) == text;
}

bool gmWriteLine(QIODevice* stream, qint64 mode, const QString& text)
{
    if (!stream)
        return false;
    QByteArray bytes = text.toUtf8();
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
    if (s.right(3).toUpper() == QLatin1String("HEX"))
        s.chop(3);
    if (s.right(1).toUpper() == QLatin1String("H") || s.right(1).toUpper() == QLatin1String("X"))
        s.chop(1);
    return (QStringLiteral("000000") + s).right(6);
}

QString HeadingKey(const QString& heading)
{
    const qsizetype p = heading.indexOf(QLatin1String(" ("));
    return p < 0 ? heading : heading.left(p);
}

QString CheckSubValueText(const QString& value)
{
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('|')))
        return QStringLiteral("A sub-entry value cannot contain \";\" or \"|\": the file keeps sub-entries "
                              "separated by these characters. Please remove them.");
    return QString();
}
}
