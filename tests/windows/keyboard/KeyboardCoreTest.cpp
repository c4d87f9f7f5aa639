/*
 * Tables of inputs and results check the keyboard logic that works without a window or an open
 * channel. The parts build on each other: a kind name and the protocol give a syntax code and an
 * address count, the count gives rows, a row and a pointer position give an address and a
 * position, and these become a plan with a command and a code to store. Stored codes then choose
 * the lamps. Addresses start at the base passed in, which is 1 throughout.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "windows/keyboard/KeyboardCore.h"

using channels::ChannelKind;
using namespace keyboard;

TEST(KeyboardCore, KindsTakeTheirCodeFromTheProtocolOfTheMoment)
{
    // The TCP code of a kind is ten below its UDP code, for example 52 and 62 for MM2. Names are
    // matched exactly, so "mm2" gives no kind, and then code and count are both 0.
    struct Case {
        const char* name;
        qint64 protocol;
        Kind kind;
        qint64 syntax;
        qint64 count;
    } cases[] = {
        {"MM2", 0, Kind::MM2, 52, 320},
        {"MM2", 1, Kind::MM2, 62, 320},
        {"MM2", -1, Kind::MM2, 62, 320},   // no protocol chosen gives the UDP codes
        {"DCC", 0, Kind::DCC, 53, 2048},
        {"DCC", 1, Kind::DCC, 63, 2048},
        {"Memory-Routes", 0, Kind::MemoryRoutes, 55, 416},
        {"Memory-Routes", 1, Kind::MemoryRoutes, 65, 416},
        {"Sensors", 0, Kind::Sensors, 56, 65535},
        {"Sensors", 1, Kind::Sensors, 66, 65535},
        {"mm2", 1, Kind::None, 0, 0},
        {"Routes", 1, Kind::None, 0, 0},
    };
    for (const Case& c : cases) {
        const KindChoice k = ChooseKind(QString::fromLatin1(c.name), c.protocol);
        EXPECT_EQ(k.kind, c.kind) << c.name << " " << c.protocol;
        EXPECT_EQ(k.syntax, c.syntax) << c.name << " " << c.protocol;
        EXPECT_EQ(k.count, c.count) << c.name;
        // Code 0 belongs to no kind, so the way back from code to kind is checked for real kinds
        // alone.
        if (c.kind != Kind::None) {
            EXPECT_EQ(KindOfSyntax(k.syntax), c.kind);
        }
    }
}

TEST(KeyboardCore, RowsAreSixteenButtonsWithAShorterLastRow)
{
    const QVector<Row> mm2 = BuildRows(320, 1);
    ASSERT_EQ(mm2.size(), 20);
    // The twentieth row starts at 1 + 19 * 16 = 305.
    EXPECT_EQ(mm2.last().first, 305);
    EXPECT_EQ(mm2.last().count, 16);
    const QVector<Row> routes = BuildRows(416, 1);
    ASSERT_EQ(routes.size(), 26);
    EXPECT_EQ(routes.last().first, 401);
    const QVector<Row> sensors = BuildRows(65535, 1);
    // 65535 is 4095 * 16 + 15: that makes 4095 full rows and one of 15, which starts at 1 + 4095 *
    // 16 = 65521.
    ASSERT_EQ(sensors.size(), 4096);
    EXPECT_EQ(sensors.last().first, 65521);
    EXPECT_EQ(sensors.last().count, 15);
    // A keyboard of no known kind has a count of 0 and so an empty list.
    EXPECT_TRUE(BuildRows(0, 1).isEmpty());
}

// The button under x: the gap before a group belongs to its first button, and nothing right of
// a row's last button names an address (it used to name the next row's first buttons).
TEST(KeyboardCore, HitTestAlongARow)
{
    // The edges follow from a left margin of 10, 26 for each button and a gap of 8 after each
    // group of four. Index 4 therefore covers 114 to 147, the gap and its own 26, and the row ends
    // at 10 + 16 * 26 + 3 * 8 = 450. Beyond that the index is 16, which is no button.
    const struct {
        qint64 x;
        qint64 index;
    } indexes[] = {{0, 0},     {35, 0},    {36, 1},    {113, 3},   {114, 4},   {121, 4},  {122, 4},
                   {147, 4},   {148, 5},   {225, 7},   {226, 8},   {233, 8},   {337, 11}, {338, 12},
                   {345, 12},  {423, 14},  {424, 15},  {449, 15},  {450, 16},  {469, 16}};
    for (const auto& c : indexes)
        EXPECT_EQ(ButtonIndex(c.x), c.index) << "x " << c.x;
    // Painting places a button by ButtonLeft() and clicks find it by ButtonIndex(), so the two
    // must agree for each of the sixteen.
    for (qint64 j = 0; j < 16; ++j)
        EXPECT_EQ(ButtonIndex(ButtonLeft(j)), j);

    const Row first{1, 16};
    const Row lastSensors{65521, 15};
    // The address is the row's first address plus the index: x 449 in the row from 305 is index
    // 15, so 320. In the last sensor row x 410 is index 14 and gives 65535, while x 430 is index
    // 15 and lies past the row's 15 buttons.
    const struct {
        Row row;
        qint64 x;
        qint64 count;
        qint64 address;
    } addresses[] = {
        {first, 20, 320, 1},
        {first, 440, 320, 16},
        {first, 450, 320, -1},           // right of button 16: not button 1 of the next row
        {first, 469, 320, -1},
        {{305, 16}, 449, 320, 320},
        {lastSensors, 410, 65535, 65535},
        {lastSensors, 430, 65535, -1},   // the sixteenth place of the last row is empty
        {{1, 16}, 20, 0, -1},            // a keyboard without addresses
    };
    for (const auto& c : addresses)
        EXPECT_EQ(AddressAt(c.row, c.x, 1, c.count), c.address) << "row " << c.row.first << " x " << c.x;
}

TEST(KeyboardCore, ClicksPickAddressAndPositionByKind)
{
    const Row dccThird{33, 16};
    // The height of the click picks the band and the mouse button picks the pair: 0 and 1 for a
    // plain click, 2 and 3 for a contextual one. At x 116 the index is 4, hence 33 + 4 = 37. A
    // click that does nothing on a route still reports the address under it.
    const struct {
        qint64 syntax;
        Row row;
        qint64 x, y;
        bool contextual;
        bool act;
        qint64 address, position;
    } cases[] = {
        {63, dccThird, 20, 40, false, true, 33, 0},    // lower band: green
        {63, dccThird, 20, 10, false, true, 33, 1},    // upper band: red
        {63, dccThird, 20, 10, true, true, 33, 3},     // right click above: blue
        {63, dccThird, 20, 40, true, true, 33, 2},     // right click below: yellow
        {63, dccThird, 116, 40, false, true, 37, 0},   // in the gap: the group's first button
        {62, {1, 16}, 455, 40, false, false, -1, -1},  // right of the last button
        {65, {1, 16}, 180, 10, false, false, 7, -1},   // a route's upper band does nothing
        {65, {1, 16}, 180, 40, true, false, 7, -1},    // nor does a right click
        {65, {1, 16}, 180, 40, false, true, 7, 0},
        {66, {65521, 15}, 430, 40, false, false, -1, -1},
        {66, {1, 16}, 20, 40, false, true, 1, 0},
    };
    for (const auto& c : cases) {
        // The MM2 case is given 2048 as well; this makes no difference, as x 455 is right of the
        // last button.
        const qint64 count = c.syntax == 66 ? 65535 : c.syntax == 65 ? 416 : 2048;
        const Click k = ClickAt(c.syntax, c.row, c.x, c.y, c.contextual, 1, count);
        EXPECT_EQ(k.act, c.act) << c.syntax << " x " << c.x << " y " << c.y;
        EXPECT_EQ(k.address, c.address) << c.syntax << " x " << c.x;
        // In cases that do not act, the -1 in the table is just a filler and the position is left
        // unchecked.
        if (c.act) {
            EXPECT_EQ(k.position, c.position) << c.syntax << " x " << c.x << " y " << c.y;
        }
    }
}

TEST(KeyboardCore, LampsShowOneLitLampPerStateAndSensorsOnlyOccupiedOrFree)
{
    // Codes 0 and 2 light the lower lamp, 1 and 3 the upper one, and -1 or an unknown code such as
    // 9 leaves both dark. Sensors have a lower lamp alone: 2 is yellow, 0 is green and the rest
    // are black.
    const struct {
        qint64 syntax, code;
        const char* upper;
        const char* lower;
    } cases[] = {
        {62, 0, "RadioButtonDarkRed", "RadioButtonLightGreen"},
        {62, 1, "RadioButtonLightRed", "RadioButtonDarkGreen"},
        {63, 2, "RadioButtonDarkRed", "RadioButtonLightYellow"},
        {52, 3, "RadioButtonLightBlue", "RadioButtonDarkGreen"},
        {65, -1, "RadioButtonDarkRed", "RadioButtonDarkGreen"},
        {62, 9, "RadioButtonDarkRed", "RadioButtonDarkGreen"},
        {66, 2, "", "RadioButtonLightYellow"},
        {66, 0, "", "RadioButtonLightGreen"},
        {56, 1, "", "RadioButtonBlack"},
        {66, 3, "", "RadioButtonBlack"},
        {66, -1, "", "RadioButtonBlack"},
    };
    for (const auto& c : cases) {
        const Lamps l = LampsFor(c.syntax, c.code);
        EXPECT_EQ(l.upper, QLatin1String(c.upper)) << c.syntax << " code " << c.code;
        EXPECT_EQ(l.lower, QLatin1String(c.lower)) << c.syntax << " code " << c.code;
    }
    // Labels are padded to three digits, and longer numbers stay whole.
    EXPECT_EQ(AddressLabel(1), "001");
    EXPECT_EQ(AddressLabel(2048), "2048");
    EXPECT_EQ(AddressLabel(65535), "65535");
}

TEST(KeyboardCore, StoreKeepsEveryAddressOfTheArrayAndNothingBeyond)
{
    StateStore s;
    EXPECT_EQ(s.AtIndex(0), -1);
    // Indexes count from 0, addresses from the base. With base 1 address 65536 has index 65535,
    // the last one, and 65537 is refused.
    EXPECT_EQ(s.AtIndex(65536), -1);
    EXPECT_FALSE(s.Set(0, 1, 1));
    EXPECT_FALSE(s.Set(65537, 1, 1));
    EXPECT_TRUE(s.Set(65536, 1, 1));
    EXPECT_EQ(s.At(65536, 1), 1);
    // The store does not judge the code: 9 is no position, yet it is kept, and LampsFor() shows it
    // dark.
    EXPECT_TRUE(s.Set(7, 9, 1));
    EXPECT_EQ(s.At(7, 1), 9);
    s.Reset();
    EXPECT_EQ(s.At(7, 1), -1);
}

// What a switching sends for each kind, position and ready channel, and what it stores.
TEST(KeyboardCore, SwitchingPlans)
{
    const auto U = ChannelKind::Udp, T = ChannelKind::Tcp, S = ChannelKind::Serial, N = ChannelKind::None;
    // Accessories swap red and green for the station, 1 becoming 0 and 0 becoming 1, while 2 and 3
    // pass unchanged. A sensor toggle starts from the stored code: 2 counts as occupied, so it
    // goes from 1 to 0 and stores -1; otherwise it goes from 0 to 1 and stores 2. Position 4 is
    // stored without a channel, and 5 is refused.
    const struct {
        qint64 syntax, address, position;
        ChannelKind ready;
        qint64 stored;
        bool valid, needsChannel;
        Command command;
        qint64 stationPosition, oldState, newState, codeToStore;
    } cases[] = {
        {62, 5, 1, U, -1, true, true, Command::Accessory, 0, 0, 0, 1},
        {63, 5, 0, U, -1, true, true, Command::Accessory, 1, 0, 0, 0},
        {53, 1, 0, T, -1, true, true, Command::Accessory, 1, 0, 0, 0},
        {62, 5, 2, S, -1, true, true, Command::Accessory, 2, 0, 0, 2},
        {62, 5, 3, U, -1, true, true, Command::Accessory, 3, 0, 0, 3},
        {62, 5, 1, N, -1, true, true, Command::None, -1, 0, 0, 1},
        {65, 7, 0, U, -1, true, true, Command::Route, -1, 0, 0, 0},
        {55, 7, 0, T, -1, true, true, Command::Route, -1, 0, 0, 0},
        {65, 7, 0, S, -1, true, true, Command::None, -1, 0, 0, 0},
        {55, 7, 0, U, -1, true, true, Command::Accessory, 1, 0, 0, 0},   // the UDP channel then refuses 55
        {65, 7, 1, U, -1, true, false, Command::None, -1, 0, 0, 1},
        {66, 12, 0, U, -1, true, true, Command::SensorToggle, -1, 0, 1, 2},
        {66, 12, 0, U, 2, true, true, Command::SensorToggle, -1, 1, 0, -1},
        {56, 12, 0, T, 0, true, true, Command::SensorToggle, -1, 0, 1, 2},
        {66, 12, 0, N, -1, true, true, Command::None, -1, 0, 0, 0},
        {56, 12, 0, S, -1, true, true, Command::None, -1, 0, 0, 0},
        {66, 12, 3, U, -1, true, false, Command::None, -1, 0, 0, 3},
        {62, 5, 4, U, -1, true, false, Command::None, -1, 0, 0, 4},
        {62, 5, 5, U, -1, false, false, Command::None, -1, 0, 0, 0},
        {62, 5, -1, U, -1, false, false, Command::None, -1, 0, 0, 0},
        {62, 0, 1, U, -1, false, false, Command::None, -1, 0, 0, 0},
        {62, 65537, 1, U, -1, false, false, Command::None, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // PlanSwitch() works without knowing the channel and says whether one is needed.
        // CompleteSwitch() then fills in the command from the ready channel and the stored state.
        SwitchPlan p = PlanSwitch(c.syntax, c.address, c.position, 1);
        EXPECT_EQ(p.valid, c.valid) << c.syntax << " " << c.address << " " << c.position;
        EXPECT_EQ(p.needsChannel, c.needsChannel) << c.syntax << " " << c.address << " " << c.position;
        // Invalid plans go through as well and must come out with Command::None.
        p = CompleteSwitch(p, c.syntax, c.ready, c.stored);
        EXPECT_EQ(p.command, c.command) << c.syntax << " " << c.position << " " << int(c.ready);
        if (!c.valid)
            continue;
        EXPECT_EQ(p.article, c.address);
        // A code to store is named even where no command results, as for 62 without a channel. The
        // window decides whether it keeps it, and its own tests expect the button to stay as it
        // was.
        EXPECT_EQ(p.codeToStore, c.codeToStore) << c.syntax << " " << c.position << " " << int(c.ready);
        if (c.command == Command::Accessory) {
            EXPECT_EQ(p.stationPosition, c.stationPosition) << c.syntax << " " << c.position;
        }
        if (c.command == Command::SensorToggle) {
            EXPECT_EQ(p.oldState, c.oldState);
            EXPECT_EQ(p.newState, c.newState);
        }
    }
}

TEST(KeyboardCore, TitlesAndTexts)
{
    // Titles are made from the menu texts by dropping the three dots at the end; the spaces inside
    // stay.
    const QString mm2 = QStringLiteral("Keyboard   MM2..."), dcc = QStringLiteral("Keyboard   DCC...");
    const QString routes = QStringLiteral("Memory  routes...");
    const QString phrase = QStringLiteral("Feedback sensor list");
    EXPECT_EQ(Title(62, mm2, dcc, routes, 0, phrase), "Keyboard   MM2");
    EXPECT_EQ(Title(53, mm2, dcc, routes, 0, phrase), "Keyboard   DCC");
    EXPECT_EQ(Title(55, mm2, dcc, routes, 0, phrase), "Memory  routes");
    // Among sensor lists id 0 is the station itself, and other ids get the translated phrase with
    // their number.
    EXPECT_EQ(Title(66, mm2, dcc, routes, 0, phrase), "Master-CS2 #0");
    EXPECT_EQ(Title(56, mm2, dcc, routes, 5, phrase), "Feedback sensor list #5");
    EXPECT_EQ(Title(0, mm2, dcc, routes, 0, phrase), "Keyboard");
    EXPECT_EQ(Title(62, QStringLiteral("キーボード   MM2..."), dcc, routes, 0, phrase), "キーボード   MM2");

    // Leading blanks are skipped and a sign is accepted, then digits are read up to the first
    // other character. Text without a number at its start gives 0.
    const struct {
        const char* text;
        qint64 value;
    } numbers[] = {{"12", 12}, {"7x", 7}, {"x7", 0}, {"", 0}, {" 4", 4}, {"120.7", 120}, {"-3", -3}, {"+2", 2}};
    for (const auto& n : numbers)
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(n.text)), n.value) << n.text;

    EXPECT_EQ(DeviceIdLabel(QStringLiteral("ID"), 5), QStringLiteral("ID = 5 (Gerätekenner)"));
    const QString caption = QStringLiteral("LinkS88 0x53383801 #1 (5)");
    // The id is read from the brackets at the end and the UID from behind "0x". Empty brackets
    // give id 0.
    EXPECT_EQ(DeviceIdFromCaption(caption), 5);
    EXPECT_EQ(UidTextFromCaption(caption), "53383801");
    EXPECT_EQ(DeviceIdFromCaption(QStringLiteral("LinkS88 0x53383802 #2 ()")), 0);
}
