#include "channels/ChannelSupport.h"

#include "channels/ActiveChannel.h"
#include "channels/StationConnection.h"

namespace channels {
QString lengthNote(qsizetype n)
{
    if (n == 13)
        return QString();
    if (n <= 4)
        return QStringLiteral("     (too short: ") + QString::number(n) + QLatin1Char(')');
    if (n <= 12)
        return QStringLiteral("     (short: ") + QString::number(n) + QLatin1Char(')');
    return QStringLiteral("     (too long: ") + QString::number(n) + QLatin1Char(')');
}

QByteArray locoNameBlock(const QString& name)
{
    QByteArray block = name.toUtf8().left(16);
    block += QByteArray(16 - block.size(), '\0');
    return block;
}

void offerToDirectSender(const QString& text)
{
    StationConnection::DirectSendingSink* sink = connection().gDirectSending;
    if (sink && sink->GetWaitingForReply()) {
        sink->SetWaitingForReply(false);
        sink->ResponseToDataAvailable(text);
    }
}
}
