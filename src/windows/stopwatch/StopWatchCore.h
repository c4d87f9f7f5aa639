#pragma once
#include <QString>
#include <QTime>
#include <QtGlobal>

// The stop watch's arithmetic, apart from its window: the time display, the scale speed, which
// sensor report starts or stops a run, how the fields' texts become stored settings, and where
// the controls go for a window size.
namespace stopwatch {

// The watch counts 16 ms per tick of 1/60 s, so display, elapsed time and speed agree.
constexpr qint64 kMsPerTick = 16;
inline qint64 ElapsedMs(qint64 tick, qint64 startTick) { return (tick - startTick) * kMsPerTick; }

// "h:mm:ss.mmm", hours without leading zeros.
QString FormatElapsed(qint64 ms);
// "hh:mm:ss" on the 24-hour clock.
QString ClockText(const QTime& time);

enum Unit { Millimetres = 0, Centimetres = 1, Inches = 2 };
// The speed of the prototype: "65 km/h" or "41 mph"; empty when distance or scale is below 1,
// in which case the row keeps what its speed cell held.
QString SpeedText(qint64 distance, qint64 scale, qint64 unitRow, qint64 ms);

// What a sensor report does. Sense rows: 0 "ON" (triggers on occupied), 1 "OFF" (on free).
enum class SensorAction { None, Start, Stop };
SensorAction DecideSensorAction(bool running, qint64 address, bool occupied, qint64 startNo, qint64 stopNo,
                                qint64 startSenseRow, qint64 stopSenseRow);

// The number at the start of a field's text, fraction cut off; 0 when there is none.
qint64 FieldNumber(const QString& text);
// A device-id field as stored and registered: a number above 0 as it is, empty or 0 as 0,
// a negative number as -1 (no device).
qint64 DeviceIdFromField(const QString& text);
// A contact field: -1 (no sensor) when empty or not above 0.
qint64 ContactFromField(const QString& text);

// Where the movable controls go for a content area of W × H pixels.
struct Placement {
    int timeWidth = 0;
    int timePoints = 0;
    int startLeft = 0, stopLeft = 0;
    int sensorLeft[2] = {0, 0};
    int popupLeft[2] = {0, 0};
    int listWidth = 0, listHeight = 0;
};
constexpr int kListLeft = 20;
constexpr int kListTop = 315;
constexpr int kSensorFieldWidth = 50;
Placement Place(int width, int height);
}
