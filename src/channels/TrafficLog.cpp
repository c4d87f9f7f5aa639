#include "channels/TrafficLog.h"

#include <QElapsedTimer>
#include <QTime>

#include "channels/FrameText.h"
#include "channels/TrafficLogModel.h"
#include "common/Settings.h"

namespace {
// Reading the local time is the dearest part of a line (the C library looks at the time zone
// file each time), and the stamp only changes once a second: a monotonic clock says when the
// next second begins.
int currentSecondOfDay()
{
    static QElapsedTimer monotonic;
    static qint64 nextSecondAt = -1;
    static int second = 0;
    if (!monotonic.isValid())
        monotonic.start();
    if (monotonic.elapsed() >= nextSecondAt) {
        const QTime now = QTime::currentTime();
        second = now.hour() * 3600 + now.minute() * 60 + now.second();
        nextSecondAt = monotonic.elapsed() + (1000 - now.msec());
    }
    return second;
}
}

namespace channels {
TrafficLog::TrafficLog() : model_(std::make_unique<TrafficLogModel>()) {}

TrafficLog::~TrafficLog() = default;

void TrafficLog::AddLine(const QString& text)
{
    const int second = currentSecondOfDay();
    const qint64 limit = settings().gEtherProtFensterClearingLimit;
    if (limit < 1)
        return;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i > start)
                model_->append(second, text.mid(start, i - start));
            start = i + 1;
        }
    }
    trimOnce(limit);
}

void TrafficLog::AddFrame(FrameLine kind, const QByteArray& bytes)
{
    const int second = currentSecondOfDay();
    const qint64 limit = settings().gEtherProtFensterClearingLimit;
    if (limit < 1)
        return;
    model_->appendFrame(second, kind, bytes);
    trimOnce(limit);
}

void TrafficLog::trimOnce(qint64 limit)
{
    // One trim per call: a call that adds several rows leaves the list slightly above the cap
    // until later calls catch up.
    if (limit <= 4 && model_->count() > limit * 5000)
        model_->removeFirst();
}

TrafficLog& trafficLog()
{
    // Never torn down: at the end of the process Qt's event machinery is gone, and a window
    // still showing the rows would react to their going by starting timers without it.
    static TrafficLog* const log = new TrafficLog();
    return *log;
}

bool trafficLogOn()
{
    return settings().gEtherProtFensterClearingLimit >= 1;
}

void log(const QString& text)
{
    trafficLog().AddLine(text);
}

void logFrame(FrameLine kind, const QByteArray& bytes)
{
    trafficLog().AddFrame(kind, bytes);
}

void logWrite(bool written, FrameLine kind, const QByteArray& bytes, const QString& reason)
{
    if (!trafficLogOn())
        return;
    if (written) {
        logFrame(kind, bytes);
        return;
    }
    const QString view = kind == FrameLine::OutZ21 ? FrameText::gmConvertToZ21viewString(bytes)
                                                   : FrameText::gmConvertToCANviewString(bytes);
    log(QStringLiteral("sending failed - ") + reason + QStringLiteral(": ") + view);
}
}
