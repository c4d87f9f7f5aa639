/*
 * Feeds CAN frames, written as hex text, to CANMaster13 and compares the complete, ordered list of
 * calls that reach the fake receivers. The fakes write to one shared Log; parse() empties it,
 * hands over a frame and returns what was recorded, so an empty list means that no receiver was
 * called. Parser state, such as collected description packets, lives on between frames of one
 * test, so their order matters there. gtest builds a fresh fixture for each TEST_F, but
 * baseSettings() lies outside it and is changed only after the checks that need the earlier value.
 * The last test calls the frame-recognising helpers directly, without receivers.
 */
#include <gtest/gtest.h>

#include "CANFakes.h"
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"

using namespace canfakes;

namespace {

// A parser with a full set of fake receivers: two loco windows for 0x4005 and one for 0x2FFF,
// MM2/DCC/memory-route keyboards, a LinkS88 sensor list, two mfx windows, the devices window,
// the ping list, the traffic log and the application.
class Parser : public ::testing::Test {
protected:
    // Must stay the first member: the fakes below take a reference to it in their initialisers,
    // and members are constructed in declaration order. Destruction runs in reverse, so the parser
    // goes first, then the receivers, then the fakes, and the log last.
    Log log;
    // Two windows share 0x4005 so that a frame for that loco has to reach both, in the order SetUp
    // adds them; locoC shows that other locos are left alone.
    Loco locoA{log, "locoA", 0x4005}, locoB{log, "locoB", 0x4005}, locoC{log, "locoC", 0x2FFF};
    Keyboard mm2{log, "mm2"}, dcc{log, "dcc"}, routes{log, "routes"}, sensors{log, "sensors", 0x53383801};
    Mfx mfxA{log, "mfxA", 0x4000}, mfxB{log, "mfxB", 0x4001};
    Devices devices{log};
    PingList ping{log};
    TrafficLog traffic{log};
    Application application{log};
    can::CANReceivers receivers;
    CANMaster13 can;

    // Runs before each test body. The fakes are registered by address and belong to the fixture,
    // so a test can still change one afterwards, as with locoA.uid or devices.shown.
    void SetUp() override
    {
        for (Loco* l : {&locoA, &locoB, &locoC})
            receivers.addLocoWindow(l);
        for (Keyboard* k : {&mm2, &dcc, &routes, &sensors})
            receivers.addKeyboard(k);
        // Being in the keyboard list does not say which keyboard serves which address range; these
        // three pointers do. The sensor list has no such pointer and is reached through
        // application.sensorList, hence the FindSensorList entry ahead of its buttons.
        receivers.keyboardMM2 = &mm2;
        receivers.keyboardDCC = &dcc;
        receivers.keyboardMemoryRoutes = &routes;
        receivers.addMfxWindow(&mfxA);
        receivers.addMfxWindow(&mfxB);
        receivers.devicesWindow = [this] { return &devices; };
        receivers.pingList = [this] { return &ping; };
        receivers.trafficLog = [this] { return &traffic; };
        receivers.application = &application;
        application.sensorList = &sensors;
        // The first column is the UID as hex text, the third is still blank. A device id fills
        // that third column: an answer from 0x53383801 is expected as ping.Set(0,2,5), meaning row
        // 0, column 2, value 5.
        ping.rows = {{"53383801", "64", ""}, {"00001234", "16", ""}};
        can.SetReceivers(&receivers);
        can.Init();
        // The program's own UID. The description test depends on it: a request for 74 76 72 25 is
        // answered, one for 74 76 72 26 is not.
        can.pCS2LocalID = 0x74767225;
    }
    QStringList parse(const char* hexFrame)
    {
        // Without this the result would also hold calls from earlier frames. Only the log is
        // emptied; whatever the parser has collected stays, which the description test relies on.
        log.calls.clear();
        can.ParseReplyTVRL(frame(hexFrame));
        return log.calls;
    }
};

// One table row. The comparison covers the whole list, so an extra call, a missing one or a
// changed order fails the row.
struct ParseCase {
    const char* what;
    // Counted from 0, bytes 0 and 1 hold the command and the answer bit, bytes 2 and 3 the hash,
    // byte 4 the data length (DLC) and bytes 5 to 12 the data, mostly starting with a four-byte
    // UID. The command is byte 1 shifted right by one, plus 0x80 if the lowest bit of byte 0 is
    // set: 00 08 is command 4, 01 08 is 0x84.
    const char* frame;
    QStringList expected;
};

// A free function cannot reach the fixture's protected parse(), so each test passes it in as a
// lambda. EXPECT_EQ lets the remaining rows run after a failure, and the message names the row.
// Rows share one parser, so a row may see state left by those above it.
void runTable(std::function<QStringList(const char*)> parse, const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases)
        EXPECT_EQ(parse(c.frame), c.expected) << c.what << ": " << c.frame;
}

// Covers frames of unusual length. Missing bytes count as zero: the five-byte frame has command 0,
// UID 0 and sub-command 0, which is a stop for everyone, and the truncated speed frame yields
// speed 0. Bytes after the thirteenth have no effect.
TEST_F(Parser, DecodingEdgesAndUnhandledCommands)
{
    runTable([this](const char* f) { return parse(f); },
             {
                 {"empty frame", "", {}},
                 {"5 bytes read as system stop", "00 00 00 00 05", {"locoA.SetStop(0)", "locoB.SetStop(0)", "locoC.SetStop(0)", "dev.SetStop(0)"}},
                 {"priority bit makes command 0x84", "01 08 03 00 06 00 00 40 05 03 F0 00 00", {}},
                 {"priority bits above do not matter", "02 08 03 00 06 00 00 40 05 03 F0 00 00", {"locoA.SetSpeed(100,0)", "locoB.SetSpeed(100,0)"}},
                 {"20 bytes: the first 13 count", "00 08 03 00 06 00 00 40 05 01 F8 00 00 FF FF FF FF FF FF FF", {"locoA.SetSpeed(50,0)", "locoB.SetSpeed(50,0)"}},
                 {"command 1", "00 02 03 00 05 00 00 40 05 01 00 00 00", {}},
                 {"command 0x0A", "00 14 03 00 05 00 00 40 05 01 00 00 00", {}},
                 {"truncated speed frame reads zeros", "00 08 03 00 06 00 00 40 05", {"locoA.SetSpeed(0,0)", "locoB.SetSpeed(0,0)"}},
             });
}

// Speed arrives as a 16-bit number, high byte first, and is handed on as a step from 0 to 100.
// 0x03E8 (1000) gives 99 and 0x03E9 (1001) gives 100, while 7 gives 0 and 16 already gives 1. The
// answer bit makes no difference, so 08 and 09 act alike. UIDs 0x3000 to 0x3FFF belong to
// accessories and must not move a loco; the rows check both ends of that range and 0x2FFF just
// below it.
TEST_F(Parser, LocoCommandsReachEveryWindowOfThatLoco)
{
    runTable([this](const char* f) { return parse(f); },
             {
                 {"speed 1000", "00 08 03 00 06 00 00 40 05 03 E8 00 00", {"locoA.SetSpeed(99,0)", "locoB.SetSpeed(99,0)"}},
                 {"speed 1001", "00 09 03 00 06 00 00 40 05 03 E9 00 00", {"locoA.SetSpeed(100,0)", "locoB.SetSpeed(100,0)"}},
                 {"speed 7", "00 08 03 00 06 00 00 40 05 00 07 00 00", {"locoA.SetSpeed(0,0)", "locoB.SetSpeed(0,0)"}},
                 {"speed 16", "00 08 03 00 06 00 00 40 05 00 10 00 00", {"locoA.SetSpeed(1,0)", "locoB.SetSpeed(1,0)"}},
                 {"speed DLC 4", "00 08 03 00 04 00 00 40 05 03 E8 00 00", {}},
                 {"direction 1", "00 0A 03 00 05 00 00 40 05 01 00 00 00", {"locoA.SetDirection(1,0)", "locoB.SetDirection(1,0)"}},
                 {"direction 2", "00 0A 03 00 05 00 00 40 05 02 00 00 00", {"locoA.SetDirection(0,0)", "locoB.SetDirection(0,0)"}},
                 {"direction 3 toggles", "00 0A 03 00 05 00 00 40 05 03 00 00 00", {"locoA.ToggleDirection(0)", "locoB.ToggleDirection(0)"}},
                 {"direction 7", "00 0A 03 00 05 00 00 40 05 07 00 00 00", {"locoA.SetDirection(0,0)", "locoB.SetDirection(0,0)"}},
                 {"direction 0", "00 0A 03 00 05 00 00 40 05 00 00 00 00", {}},
                 {"direction DLC 4", "00 0A 03 00 04 00 00 40 05 01 00 00 00", {}},
                 {"function on", "00 0C 03 00 06 00 00 40 05 1F 1F 00 00", {"locoA.SetFunc(31,1,0)", "locoB.SetFunc(31,1,0)"}},
                 {"function off", "00 0D 03 00 06 00 00 40 05 02 00 00 00", {"locoA.SetFunc(2,0,0)", "locoB.SetFunc(2,0,0)"}},
                 {"function DLC 5", "00 0C 03 00 05 00 00 40 05 02 01 00 00", {}},
                 {"UID 0x2FFF is a vehicle", "00 08 03 00 06 00 00 2F FF 00 10 00 00", {"locoC.SetSpeed(1,0)"}},
                 {"accessory UID 0x3000", "00 08 03 00 06 00 00 30 00 00 10 00 00", {}},
                 {"accessory UID 0x3FFF", "00 08 03 00 06 00 00 3F FF 00 10 00 00", {}},
             });
}

// Byte 9 selects the sub-command. Stop and go act only with UID 0 and then reach all loco windows
// and the devices window; emergency stop (03) needs a loco UID and becomes speed 0. For an
// overload, UID 41 42 0C FF is shown as two letters and a hex number, AB 0CFFh, and UID 0 as the
// system. The measured value row carries channel 3 and 0x014F, which is 335.
TEST_F(Parser, SystemCommands)
{
    runTable([this](const char* f) { return parse(f); },
             {
                 {"go", "00 01 03 00 05 00 00 00 00 01 00 00 00", {"locoA.SetGo(0)", "locoB.SetGo(0)", "locoC.SetGo(0)", "dev.SetGo(0)"}},
                 {"stop DLC 4", "00 00 03 00 04 00 00 00 00 00 00 00 00", {}},
                 {"stop for one UID", "00 00 03 00 05 00 00 40 05 00 00 00 00", {}},
                 {"loco emergency stop halts only that loco's windows", "00 00 03 00 05 00 00 40 05 03 00 00 00",
                  {"locoA.SetSpeed(0,0)", "locoB.SetSpeed(0,0)"}},
                 {"sub-command 2", "00 00 03 00 05 00 00 00 00 02 00 00 00", {}},
                 {"overload with UID", "00 01 03 00 06 41 42 0C FF 0A 00 00 00",
                  {"locoA.SetUeberlast(Booster)", "locoB.SetUeberlast(Booster)", "locoC.SetUeberlast(Booster)",
                   "dev.SetUeberlast(Booster: [AB 0CFFh])"}},
                 {"overload of the system", "00 01 03 00 06 00 00 00 00 0A 00 00 00",
                  {"locoA.SetUeberlast(Booster)", "locoB.SetUeberlast(Booster)", "locoC.SetUeberlast(Booster)", "dev.SetUeberlast(System)"}},
                 {"overload DLC 5", "00 01 03 00 05 00 00 00 00 0A 00 00 00", {}},
                 {"measured value", "00 01 bb 78 08 43 54 3b ee 0b 03 01 4f", {"dev.Status(43543bee,3,335)"}},
                 {"device id answer", "00 01 03 00 07 53 38 38 01 0C 00 05 00",
                  {"sensors.SetGeraeteKenner(5)", "ping.Set(0,2,5)"}},
                 {"device id request looks the same", "00 00 03 00 07 00 00 12 34 0C 01 00 00", {"ping.Set(1,2,256)"}},
                 {"device id for nobody", "00 01 03 00 07 00 00 99 99 0C 00 05 00", {}},
             });
}

TEST_F(Parser, MeasuredValuesOnlyReachAShownDevicesWindow)
{
    // A hidden window receives neither measured values nor ping answers. The ping answer must
    // still reach the application, so the second frame expects that one call, with type 0xFFFF as
    // 65535.
    devices.shown = false;
    EXPECT_EQ(parse("00 01 bb 78 08 43 54 3b ee 0b 03 01 4f"), QStringList());
    EXPECT_EQ(parse("00 31 bb 78 08 43 54 3b ee 02 2b ff ff"), QStringList({"app.AddPingResult(43543bee,65535)"}));
}

// Accessory numbers are the distance from the start of the range plus one: 0x37FF - 0x3000 + 1 is
// MM2 2048, and 0x3800 starts again at DCC 1. Byte 10 must be non-zero, or the frame merely
// switches the coil off. A module poll for module 1 covers contacts 17 to 32; the two outer bits
// set in 0x8001 mark 17 and 32 as occupied (2), the others as free (-1). In a contact event byte
// 10 decides the state, not byte 9. Route states 1 and 254 leave the loco windows alone; 0 and 7
// call the route off there.
TEST_F(Parser, AccessoriesFeedbackAndMemoryRoutes)
{
    runTable([this](const char* f) { return parse(f); },
             {
                 {"MM2 1 green", "00 17 03 00 06 00 00 30 00 01 01 00 00", {"mm2.Button(1,0)"}},
                 {"switch-off frame", "00 17 03 00 06 00 00 30 00 01 00 00 00", {}},
                 {"MM2 2048 red", "00 16 03 00 06 00 00 37 FF 00 01 00 00", {"mm2.Button(2048,1)"}},
                 {"DCC 1 blue", "00 16 03 00 06 00 00 38 00 03 01 00 00", {"dcc.Button(1,3)"}},
                 {"position 4", "00 16 03 00 06 00 00 30 00 04 01 00 00", {}},
                 {"DLC 5", "00 16 03 00 05 00 00 30 00 01 01 00 00", {}},
                 {"UID below the range", "00 16 03 00 06 00 00 2F FF 01 01 00 00", {}},
                 {"module poll", "00 21 03 00 07 00 00 00 00 01 80 01 00",
                  {"app.FindSensorList(0)", "sensors.Button(17,2)", "sensors.Button(18,-1)", "sensors.Button(19,-1)",
                   "sensors.Button(20,-1)", "sensors.Button(21,-1)", "sensors.Button(22,-1)", "sensors.Button(23,-1)",
                   "sensors.Button(24,-1)", "sensors.Button(25,-1)", "sensors.Button(26,-1)", "sensors.Button(27,-1)",
                   "sensors.Button(28,-1)", "sensors.Button(29,-1)", "sensors.Button(30,-1)", "sensors.Button(31,-1)",
                   "sensors.Button(32,2)"}},
                 {"module poll DLC 8", "00 21 03 00 08 00 00 00 00 01 80 01 00", {}},
                 {"contact event occupied", "00 23 03 00 08 00 41 03 E9 00 01 00 64", {"app.FindSensorList(65)", "sensors.Button(1001,2)"}},
                 {"contact event free", "00 23 03 00 08 00 41 03 E9 01 00 00 64", {"app.FindSensorList(65)", "sensors.Button(1001,-1)"}},
                 {"contact event DLC 7", "00 23 03 00 07 00 41 03 E9 00 01 00 64", {}},
                 {"route green leaves loco windows", "00 61 03 00 06 00 00 00 0C 01 00 00 00", {"routes.Button(12,0)"}},
                 {"route red calls off", "00 61 03 00 06 00 00 00 0C 00 00 00 00",
                  {"routes.Button(12,1)", "locoA.RouteCallOff(12)", "locoB.RouteCallOff(12)", "locoC.RouteCallOff(12)"}},
                 {"route state 7", "00 60 03 00 06 00 00 00 0C 07 00 00 00",
                  {"routes.Button(12,-1)", "locoA.RouteCallOff(12)", "locoB.RouteCallOff(12)", "locoC.RouteCallOff(12)"}},
                 {"route state 254", "00 60 03 00 06 00 00 00 0C FE 00 00 00", {"routes.Button(12,3)"}},
                 {"route UID 0", "00 60 03 00 06 00 00 00 00 01 00 00 00", {}},
                 {"route DLC 7", "00 60 03 00 07 00 00 00 0C 01 00 00 00", {}},
             });
    // Set only now because the sensor rows above need it off. With it on, the same two frames do
    // not even look up a sensor list.
    baseSettings().gSyntaxCS2IgnoreSensorEvents = true;
    EXPECT_EQ(parse("00 23 03 00 08 00 41 03 E9 00 01 00 64"), QStringList());
    EXPECT_EQ(parse("00 21 03 00 07 00 00 00 00 01 80 01 00"), QStringList());
}

// Bytes 9 and 10 pack an index into the upper six bits and the CV number into the lower ten: 09 2A
// is index 2, CV 0x12A. CV 0x91 holds fuel levels, with the index one above the fuel, so 10 91 is
// index 4 and fuel 3. Comparing only the low byte would mistake 0x191 or 0x292 for fuel CVs, which
// two rows rule out. Write results C0 and FF count as success, 80 and 00 as failure, so the top
// bit alone is not enough.
TEST_F(Parser, MfxReadAndWriteAnswers)
{
    // Gives the loco window the same UID as mfxA, so that one fuel answer has to reach both
    // windows. With 0x4005 the SetFuelActual and SetFuelCapacity calls would not appear.
    locoA.uid = 0x4000;
    runTable([this](const char* f) { return parse(f); },
             {
                 {"read answer", "00 0F 03 00 07 00 00 40 00 09 2A 55 00", {"mfxA.Read(12a,2,55)"}},
                 {"read request", "00 0E 03 00 07 00 00 40 00 09 2A 55 00", {}},
                 {"read for 0x3FFF", "00 0F 03 00 07 00 00 3F FF 09 2A 55 00", {}},
                 {"read for 0x8000", "00 0F 03 00 07 00 00 80 00 09 2A 55 00", {}},
                 {"fuel level fuel 0", "00 0F 03 00 07 00 00 40 00 04 91 80 00", {"mfxA.Read(91,1,80)", "locoA.SetFuelActual(0,128)"}},
                 {"fuel level fuel 3", "00 0F 03 00 07 00 00 40 00 10 91 80 00", {"mfxA.Read(91,4,80)", "locoA.SetFuelActual(3,128)"}},
                 // Without its value byte the answer is a failed read: what lies behind the frame is no value.
                 {"fuel level DLC 6 skips the loco window", "00 0F 03 00 06 00 00 40 00 04 91 80 00", {"mfxA.ReadFailed(91,1)"}},
                 {"read answer DLC 8", "00 0F 03 00 08 00 00 40 00 09 2A 55 00", {"mfxA.Read(12a,2,55)"}},
                 {"capacity high byte fuel 2", "00 0F 03 00 07 00 00 40 00 14 92 01 00",
                  {"mfxA.Read(92,5,1)", "locoA.SetFuelCapacity(2,1,5)"}},
                 {"CV 0x191 is no fuel level", "00 0F 03 00 07 00 00 40 00 05 91 80 00", {"mfxA.Read(191,1,80)"}},
                 {"CV 0x292 is no capacity", "00 0F 03 00 07 00 00 40 00 16 92 01 00", {"mfxA.Read(292,5,1)"}},
                 {"capacity index 0", "00 0F 03 00 07 00 00 40 00 00 92 01 00", {"mfxA.Read(92,0,1)"}},
                 {"write ok", "00 11 03 00 08 00 00 40 00 10 00 C6 C0", {"mfxA.Write(4000,0,4,1)"}},
                 {"write ok FF", "00 11 03 00 08 00 00 40 00 10 00 C6 FF", {"mfxA.Write(4000,0,4,1)"}},
                 {"write failed 80", "00 11 03 00 08 00 00 40 00 10 00 C6 80", {"mfxA.Write(4000,0,4,0)"}},
                 {"write DLC 7", "00 11 03 00 07 00 00 40 00 10 00 C6 C0", {}},
                 {"refill write shows the level", "00 11 03 00 08 00 00 40 00 08 91 FF 00",
                  {"mfxA.Write(4000,91,2,0)", "locoA.SetFuelActual(1,255)"}},
             });
}

// The two version bytes become decimal numbers: 03 55 reads as 3.85 and 01 27 as 1.39. A request
// with hash 0 and an answer with UID 0 are both ignored.
TEST_F(Parser, PingAndBootloaderAnswers)
{
    runTable([this](const char* f) { return parse(f); },
             {
                 {"ping request", "00 30 93 7c 00 00 00 00 00 00 00 00 00", {"app.ReplyToPing"}},
                 {"ping request with hash 0", "00 30 00 00 00 00 00 00 00 00 00 00 00", {}},
                 {"ping answer UID 0", "00 31 00 00 08 00 00 00 00 01 01 ee ee", {}},
                 {"ping answer", "00 31 53 3c 08 47 43 7b 11 03 55 00 10",
                  {"dev.Ping(47437b11,3.85,16)", "app.AddPingResult(47437b11,16)"}},
                 {"bootloader answer", "00 37 53 3c 08 47 43 7b 11 01 27 00 10",
                  {"dev.Ping(47437b11,1.39,16)", "app.AddPingResult(47437b11,16)"}},
                 {"bootloader request", "00 36 53 3c 08 47 43 7b 11 01 27 00 10", {}},
             });
    // These values were left behind by the table. The bootloader answer came later, from the same
    // UID and with 1.39, yet the version still reads 3.85, so it must not replace the one from the
    // ping answer.
    EXPECT_EQ(can.GetDeviceUID(), 0x47437B11);
    EXPECT_EQ(can.pDeviceSWversion, QStringLiteral("3.85"));
    EXPECT_EQ(can.pDeviceType, 16);
    // Has to follow the table, whose first row expects a reply. The same switch also silences the
    // answer to description requests.
    baseSettings().gSyntaxCS2ReplyToPing = false;
    EXPECT_EQ(parse("00 30 93 7c 00 00 00 00 00 00 00 00 00"), QStringList());
}

// Data packets have DLC 8 and are numbered in byte 3. An end frame has DLC 5 or 6 and carries the
// UID and an index: 0 hands the bytes on as a device name, another index as a measuring channel.
// Either way the buffer starts empty for the next description.
TEST_F(Parser, DeviceDescriptionIsCollectedAndHandedOn)
{
    // Requests for the program's own description.
    EXPECT_EQ(parse("00 3A 03 00 05 74 76 72 25 00 00 00 00"), QStringList({"app.ReplyToDescription"}));
    EXPECT_EQ(parse("00 3A 03 00 05 74 76 72 26 00 00 00 00"), QStringList());
    EXPECT_EQ(parse("00 3A 03 00 05 74 76 72 25 01 00 00 00"), QStringList());
    baseSettings().gSyntaxCS2ReplyToPing = false;
    EXPECT_EQ(parse("00 3A 03 00 05 74 76 72 25 00 00 00 00"), QStringList());

    // A Gleisbox description: packets 1, 2, 2 (repeat, dropped), 3, 4, then the end frame.
    for (const char* packet : {"00 3B 03 01 08 02 00 00 00 00 00 12 34", "00 3B 03 02 08 36 30 31 31 36 00 00 00",
                               "00 3B 03 02 08 36 30 31 31 36 00 00 00", "00 3B 03 03 08 47 6C 65 69 73 62 6F 78",
                               "00 3B 03 04 08 00 00 00 00 00 00 00 00"})
        EXPECT_EQ(parse(packet), QStringList());
    // Five packets were sent but the repeated number 2 is not stored, leaving four times 8 bytes.
    // A stored repeat would shift the name, which starts at a fixed place in the buffer.
    EXPECT_EQ(can.pStatusDatenBuffer.size(), 32);
    // The first collected byte gives the 2, and the end of the first packet, 12 34, gives 4660.
    // The article number comes from the second packet and the name from those after it, ending at
    // the zero bytes.
    EXPECT_EQ(parse("00 3B 03 05 06 47 43 7B 11 00 00 00 00"), QStringList({"dev.Name(47437b11,2,Gleisbox [60116],4660)"}));
    EXPECT_TRUE(can.pStatusDatenBuffer.isEmpty());

    // Nothing collected: the index-0 end frame calls nothing, a channel end frame still does.
    EXPECT_EQ(parse("00 3B 03 05 05 47 43 7B 11 00 00 00 00"), QStringList());
    // The channel call is made even with no data, so its receiver must cope with an empty
    // description.
    EXPECT_EQ(parse("00 3B 03 05 05 47 43 7B 11 03 00 00 00"), QStringList({"dev.Channel(47437b11,3,)"}));
    // DLC 7 is no end frame: the bytes stay collected.
    parse("00 3B 03 01 08 01 02 03 04 05 06 07 08");
    EXPECT_EQ(parse("00 3B 03 05 07 47 43 7B 11 01 00 00 00"), QStringList());
    EXPECT_EQ(parse("00 3B 03 05 05 47 43 7B 11 01 00 00 00"), QStringList({"dev.Channel(47437b11,1,01 02 03 04 05 06 07 08)"}));
    // Two packets (no name) give a blank and the article number in brackets.
    parse("00 3B 03 01 08 00 00 00 00 00 00 00 01");
    parse("00 3B 03 02 08 36 30 31 31 36 00 00 00");
    // The missing third packet must not be read past the end of the buffer: the name stays empty
    // and only the separating blank remains before the bracket.
    EXPECT_EQ(parse("00 3B 03 05 05 47 43 7B 11 00 00 00 00"), QStringList({"dev.Name(47437b11,0, [60116],1)"}));
    // After an end frame a first packet with hash field 0 is a repeat of "nothing" and dropped.
    parse("00 3B 00 00 08 00 00 00 00 00 00 00 01");
    EXPECT_TRUE(can.pStatusDatenBuffer.isEmpty());
}

// The parser calls receivers while going through its list, and such a call may change that list. A
// window taken out during the walk must not be called any more, since it may already be gone.
TEST_F(Parser, ReceiversRemovedDuringAWalkAreSkipped)
{
    // A loco window that closes another one while handling a stop (as a nested wait may do).
    struct Closing : Loco {
        can::CANReceivers& r;
        Loco* victim;
        Closing(Log& l, can::CANReceivers& rr, Loco* v) : Loco(l, "closing", 1), r(rr), victim(v) {}
        void SetStop(bool s) override
        {
            Loco::SetStop(s);
            // Happens in the middle of the parser's walk, before the victim has had its turn.
            r.removeLocoWindow(victim);
        }
    };
    // SetUp's windows are taken out first so that the order can be rebuilt with the closing window
    // ahead of its victim. If locoA came first, it would get its stop before being removed and the
    // test would prove nothing.
    receivers.removeLocoWindow(&locoA);
    receivers.removeLocoWindow(&locoB);
    receivers.removeLocoWindow(&locoC);
    Closing closing(log, receivers, &locoA);
    receivers.addLocoWindow(&closing);
    receivers.addLocoWindow(&locoA);
    EXPECT_EQ(parse("00 00 03 00 05 00 00 00 00 00 00 00 00"), QStringList({"closing.SetStop(0)", "dev.SetStop(0)"}));
}

TEST_F(Parser, AbsentReceiversAreSkipped)
{
    can::CANReceivers none;
    // Replaces the set from SetUp with one to which nothing was added. The fixture's fakes still
    // write to the log, so an empty log also shows that the former receivers are no longer used.
    can.SetReceivers(&none);
    for (const char* f : {"00 00 03 00 05 00 00 00 00 00 00 00 00", "00 23 03 00 08 00 41 03 E9 00 01 00 64",
                          "00 31 53 3c 08 47 43 7b 11 03 55 00 10", "00 01 03 00 07 53 38 38 01 0C 00 05 00",
                          "00 17 03 00 06 00 00 30 00 01 01 00 00", "00 3A 03 00 05 74 76 72 25 00 00 00 00"})
        EXPECT_EQ(parse(f), QStringList()) << f;
}

// Works on a bare parser that was never given receivers. The helpers take raw frames of any length
// and must answer false when the bytes they need are not there.
TEST(SpecialFrames, CanDigitalBahnBootloaderAndMfxSeekTests)
{
    CANMaster13 can;
    can.Init();
    EXPECT_TRUE(can.cdbIsCanDigitalBahnServiceCommand(frame("00 05 DA 85 02 00 01 00 00 00 00 00 00")));
    EXPECT_FALSE(can.cdbIsCanDigitalBahnServiceCommand(frame("00 05 DB 05 02 00 01 00 00 00 00 00 00")));
    EXPECT_FALSE(can.cdbIsCanDigitalBahnServiceCommand(frame("00 05 DA")));
    // Two bytes are enough here, as command and answer bit decide; the request 00 36 and a single
    // byte are rejected.
    EXPECT_TRUE(can.IsBootloaderReply(frame("00 37")));
    EXPECT_FALSE(can.IsBootloaderReply(frame("00 36 00 00 08")));
    EXPECT_FALSE(can.IsBootloaderReply(frame("00")));
    // Needs sub-command 0x30 in byte 9, with or without the answer bit. Ten bytes suffice, nine do
    // not.
    EXPECT_TRUE(can.IsMfxSeek(frame("00 01 03 00 05 00 00 00 00 30 00 00 00")));
    EXPECT_TRUE(can.IsMfxSeek(frame("00 00 03 00 05 00 00 00 00 30")));
    EXPECT_FALSE(can.IsMfxSeek(frame("00 01 03 00 05 00 00 00 00 31 00 00 00")));
    EXPECT_FALSE(can.IsMfxSeek(frame("00 01 03 00 05 00 00 00 00")));

    using R = CANMaster13::CdbReply;
    // Called on the class, so no parser state can influence the result. The hash and the answer
    // bit must both fit: with DB 05 or as a request (00 04) the frame is none of these answers.
    // Bytes 5 and 6 then tell firmware version (00 01) from device id (00 10).
    EXPECT_EQ(CANMaster13::cdbClassifyReply(frame("00 01 DA 80 00")), R::PingAnswer);
    EXPECT_EQ(CANMaster13::cdbClassifyReply(frame("00 05 DA 85 04 00 01 01 02")), R::FirmwareVersion);
    EXPECT_EQ(CANMaster13::cdbClassifyReply(frame("00 05 DA 85 04 00 10 00 07")), R::DeviceId);
    EXPECT_EQ(CANMaster13::cdbClassifyReply(frame("00 04 DA 85 02 00 10")), R::None);   // our own request
    EXPECT_EQ(CANMaster13::cdbClassifyReply(frame("00 05 DB 05 04 00 10 00 07")), R::None);
    // Has no expectation of its own: the test passes here as long as the call returns normally
    // without any receivers set.
    can.cdbParseReply(frame("00 05 DA 85 04 00 10 00 07"));   // recognised, handed nowhere
}

}
