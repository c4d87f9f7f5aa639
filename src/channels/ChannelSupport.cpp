#include "channels/ChannelSupport.h"

#include <QIODevice>
#include <QTimer>

#include "channels/FrameReassembly.h"
#include "channels/FrameText.h"
#include "channels/TrafficLog.h"
#include "platform/SystemInfo.h"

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

namespace {
DirectSendingSink* gDirectSender = nullptr;
}

void setDirectSender(DirectSendingSink* sink)
{
    gDirectSender = sink;
}

DirectSendingSink* directSender()
{
    return gDirectSender;
}

void offerToDirectSender(const QString& text)
{
    DirectSendingSink* sink = gDirectSender;
    if (sink && sink->GetWaitingForReply()) {
        sink->SetWaitingForReply(false);
        sink->ResponseToDataAvailable(text);
    }
}

bool handleStrayBytes(const QByteArray& piece)
{
    if (piece.size() >= 13)
        return false;
    if (trafficLogOn())
        logFrame(FrameLine::InWithLength, piece);
    if (directSender())
        offerToDirectSender(FrameText::gmConvertToCANviewString(piece));
    return true;
}

void setUpBurstTimer(QTimer& timer)
{
    timer.setSingleShot(true);
    timer.setInterval(kBurstGapMs);
    // A coarse timer may fire a few milliseconds early, inside a burst.
    timer.setTimerType(Qt::PreciseTimer);
}

int serialBurstGapMs(qint64 baud, int bitsPerCharacter)
{
    // Between the characters of one burst the line may idle for a character or two (a slow
    // adapter, a station that writes byte by byte); four characters' silence ends it.
    constexpr qint64 kGapCharacters = 4;
    if (baud <= 0)
        return kBurstGapMs;
    const qint64 ms = (kGapCharacters * bitsPerCharacter * 1000 + baud - 1) / baud;
    return int(qMax<qint64>(kBurstGapMs, ms));
}

bool moreToRead(const QIODevice& device, qintptr descriptor)
{
    return device.bytesAvailable() > 0 || SystemInfo::unreadBytes(descriptor) > 0;
}
}
