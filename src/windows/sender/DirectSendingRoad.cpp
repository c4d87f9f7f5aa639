#include "channels/FrameText.h"
#include "common/AppHelpers.h"
#include "windows/sender/DirectSendingRoad.h"


namespace sender {

QStringList InputLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QByteArray LineBytes(const QString& line, bool hexMode)
{
    return hexMode ? AppHelpers::HexToString(line) : line.toUtf8();
}

QByteArray DataLinePreparedToSend(const QByteArray& line, bool cr, bool lf, bool checkByte)
{
    QByteArray out = line;
    if (cr)
        out += '\r';
    if (lf)
        out += '\n';
    if (checkByte)
        out = FrameText::ExtendStringByLocoNetChecksum(out);
    return out;
}

QStringList ReplyRows(const QString& text, bool splitAtCR, bool splitAtLF)
{
    if (text.isEmpty())
        return {};
    if (!splitAtCR && !splitAtLF)
        return {text};
    const QChar split = splitAtCR ? QLatin1Char('\r') : QLatin1Char('\n');
    QStringList rows{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == split && i + 1 < text.size())
            rows.append(QString());
        else
            rows.last() += text.at(i);
    }
    return rows;
}

}
