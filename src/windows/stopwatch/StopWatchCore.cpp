/*
 * Does the stop watch's calculations in free functions that keep no state between calls. The
 * window hands in milliseconds, field texts, sensor reports and its content size, and gets back
 * display texts, numbers to store, the decision to start or stop, and control positions.
 */
#include "windows/stopwatch/StopWatchCore.h"

#include <cmath>

#include "windows/keyboard/KeyboardCore.h"

namespace stopwatch {

namespace {
QString two(qint64 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
}

// 3661016 ms splits into 1, 1, 1 and 16 and reads "1:01:01.016".
QString FormatElapsed(qint64 ms)
{
    const qint64 hours = ms / 3600000;
    const qint64 minutes = (ms / 60000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    const qint64 millis = ms % 1000;
    return QString::number(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds)
        + QLatin1Char('.') + QString::number(millis).rightJustified(3, QLatin1Char('0'));
}

QString ClockText(const QTime& t)
{
    return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

QString SpeedText(qint64 distance, qint64 scale, qint64 unitRow, qint64 ms)
{
    if (distance < 1 || scale < 1)
        return QString();
    const qint64 d = distance * scale;
    if (unitRow == Inches) {
        // 25.4 mm per inch; mm per ms are m/s, and 2.236 turns m/s into mph.
        const qint64 mph = ms == 0 ? 0 : qint64(std::llround(double(d * 254) * 2.236 / double(ms * 10)));
        return QString::number(mph) + QStringLiteral(" mph");
    }
    // Millimetres per millisecond times 3.6 are km/h: 1000 mm at scale 87 in 4800 ms is 87000 * 36
    // / 48000, cut to 65.
    const qint64 v = unitRow == Centimetres ? d * 10 : d;
    const qint64 kmh = ms == 0 ? 0 : (v * 36) / (ms * 10);
    return QString::number(kmh) + QStringLiteral(" km/h");
}

SensorAction DecideSensorAction(bool running, qint64 address, bool occupied, qint64 startNo, qint64 stopNo,
                                qint64 startSenseRow, qint64 stopSenseRow)
{
    const bool startSense = occupied == (startSenseRow == 0);
    const bool stopSense = occupied == (stopSenseRow == 0);
    // Stop is tested before Start, so one contact entered for both roles ends a running watch
    // instead of restarting it.
    if (running && address == stopNo && stopSense)
        return SensorAction::Stop;
    // Without a stop sensor the start sensor ends the run it started.
    if (running && stopNo == 0 && address == startNo && startSense)
        return SensorAction::Stop;
    if (address == startNo && startSense)
        return SensorAction::Start;
    return SensorAction::None;
}

qint64 FieldNumber(const QString& text)
{
    return keyboard::LeadingNumber(text);
}

qint64 DeviceIdFromField(const QString& text)
{
    const qint64 n = FieldNumber(text);
    if (n > 0)
        return n;
    return n == 0 ? 0 : -1;
}

qint64 ContactFromField(const QString& text)
{
    const qint64 n = FieldNumber(text);
    return text.isEmpty() || n <= 0 ? -1 : n;
}

Placement Place(int w, int h)
{
    Placement p;
    p.timeWidth = w;
    p.timePoints = (w * 4) / 30 + 1;
    // Both branches agree at 400 pixels, giving 172 and 301; a narrower window pulls the controls
    // left.
    if (w < 401) {
        p.startLeft = w - 228;
        p.stopLeft = w - 99;
    } else {
        p.startLeft = 172;
        p.stopLeft = 301;
    }
    p.sensorLeft[0] = p.startLeft - 35;
    p.popupLeft[0] = p.sensorLeft[0] + kSensorFieldWidth + 5;
    p.sensorLeft[1] = p.stopLeft - 35;
    p.popupLeft[1] = p.sensorLeft[1] + kSensorFieldWidth + 5;
    // Negative below a height of 325; the caller holds it at zero.
    p.listHeight = h - kListTop - kListLeft / 2;
    p.listWidth = w - 2 * kListLeft;
    return p;
}
}
