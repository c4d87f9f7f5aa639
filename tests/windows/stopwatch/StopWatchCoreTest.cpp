#include <gtest/gtest.h>

#include "TestSupport.h"
#include "windows/stopwatch/StopWatchCore.h"

using namespace stopwatch;

TEST(StopWatchCore, TimeDisplayCountsSixteenMillisecondsPerTick)
{
    const struct {
        qint64 ticks;
        const char* shown;
    } cases[] = {
        {0, "0:00:00.000"},   {1, "0:00:00.016"},    {180, "0:00:02.880"},
        {4500, "0:01:12.000"}, {300000, "1:20:00.000"}, {2250000, "10:00:00.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatElapsed(ElapsedMs(1000 + c.ticks, 1000)), QLatin1String(c.shown)) << c.ticks;
    EXPECT_EQ(ClockText(QTime(14, 5, 9)), "14:05:09");
    EXPECT_EQ(ClockText(QTime(0, 0, 0)), "00:00:00");
}

TEST(StopWatchCore, ScaleSpeedInKilometresOrMilesPerHour)
{
    const qint64 ms300 = ElapsedMs(300, 0);   // 4,800 ms
    const struct {
        qint64 distance, scale, unit, ms;
        const char* speed;
    } cases[] = {
        {100, 87, Centimetres, ms300, "65 km/h"},
        {1000, 87, Millimetres, ms300, "65 km/h"},
        {40, 87, Inches, ms300, "41 mph"},
        {100, 87, Centimetres, 0, "0 km/h"},   // start and stop in one tick
        {40, 87, Inches, 0, "0 mph"},
        {0, 87, Centimetres, ms300, ""},       // no distance: no speed
        {100, 0, Centimetres, ms300, ""},
        {-5, 87, Millimetres, ms300, ""},
        {1, 1, Millimetres, ms300, "0 km/h"},   // truncated, not rounded
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedText(c.distance, c.scale, c.unit, c.ms), QLatin1String(c.speed))
            << c.distance << " " << c.scale << " " << c.unit << " " << c.ms;
}

TEST(StopWatchCore, SensorReportsStartAndStop)
{
    const auto N = SensorAction::None, Go = SensorAction::Start, Halt = SensorAction::Stop;
    const struct {
        bool running;
        qint64 address;
        bool occupied;
        qint64 startNo, stopNo, startSense, stopSense;
        SensorAction action;
    } cases[] = {
        {false, 5, true, 5, 9, 0, 0, Go},
        {true, 9, true, 5, 9, 0, 0, Halt},
        {true, 5, true, 5, 9, 0, 0, Go},     // restarts: the running row is closed first
        {false, 9, true, 5, 9, 0, 0, N},
        {false, 5, false, 5, 9, 0, 0, N},
        {true, 5, true, 5, 0, 0, 0, Halt},   // no stop sensor: the start sensor alternates
        {false, 5, true, 5, 0, 0, 0, Go},
        {false, 5, true, 5, 5, 0, 1, Go},    // one contact, start ON and stop OFF
        {true, 5, false, 5, 5, 0, 1, Halt},
        {true, 5, true, 5, 5, 0, 1, Go},
        {false, 5, false, 5, 9, 1, 0, Go},   // start sense OFF
        {false, 7, true, 5, 9, 0, 0, N},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideSensorAction(c.running, c.address, c.occupied, c.startNo, c.stopNo, c.startSense, c.stopSense),
                  c.action)
            << c.running << " " << c.address << " " << c.occupied << " " << c.startNo << " " << c.stopNo;
}

TEST(StopWatchCore, FieldTextsBecomeDeviceIdsAndContacts)
{
    const struct {
        const char* text;
        qint64 device, contact;
    } cases[] = {
        {"", 0, -1}, {"0", 0, -1}, {"5", 5, 5}, {"12x", 12, 12}, {"x", 0, -1}, {"-2", -1, -1}, {"87.9", 87, 87},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceIdFromField(QString::fromLatin1(c.text)), c.device) << c.text;
        EXPECT_EQ(ContactFromField(QString::fromLatin1(c.text)), c.contact) << c.text;
    }
}

TEST(StopWatchCore, ControlsFollowTheWindowSize)
{
    const struct {
        int w, h;
        int points, start, stop, sensor0, popup0, sensor1, popup1, listWidth, listHeight;
    } cases[] = {
        {400, 400, 54, 172, 301, 137, 192, 266, 321, 360, 75},
        {401, 360, 54, 172, 301, 137, 192, 266, 321, 361, 35},
        {300, 325, 41, 72, 201, 37, 92, 166, 221, 260, 0},
        {800, 400, 107, 172, 301, 137, 192, 266, 321, 760, 75},
        {64, 64, 9, -164, -35, -199, -144, -70, -15, 24, -261},
    };
    for (const auto& c : cases) {
        const Placement p = Place(c.w, c.h);
        EXPECT_EQ(p.timeWidth, c.w);
        EXPECT_EQ(p.timePoints, c.points) << c.w;
        EXPECT_EQ(p.startLeft, c.start) << c.w;
        EXPECT_EQ(p.stopLeft, c.stop) << c.w;
        EXPECT_EQ(p.sensorLeft[0], c.sensor0) << c.w;
        EXPECT_EQ(p.popupLeft[0], c.popup0) << c.w;
        EXPECT_EQ(p.sensorLeft[1], c.sensor1) << c.w;
        EXPECT_EQ(p.popupLeft[1], c.popup1) << c.w;
        EXPECT_EQ(p.listWidth, c.listWidth) << c.w;
        EXPECT_EQ(p.listHeight, c.listHeight) << c.h;
    }
}
