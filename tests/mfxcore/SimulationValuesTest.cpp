/*
 * Feeds SimulationValues with read bytes, typed text and control moves, then checks fields,
 * sliders, the mode box, the cab row and the resulting effects. A field spans one, two or four
 * bytes of its CV, and both reading and writing depend on that layout. Most expectations are the
 * text from describe, so a case table can hold plain strings. Arming by box number decides which
 * buttons are bound and which groups the copied lines contain.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/SimulationValues.h"

using namespace mfx;

namespace {

// The language is set to 0 because the expected status texts are spelled out in English. The
// setting is global and outlives the test. As the CV numbers are filled in after v is built, v has
// to see later changes to m.
class SimulationValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        baseSettings().gLanguage = 0;
        m.pSpieleweltSimPlusModeCV = 60;
        m.pSpieleweltSimFuelActualCV = 61;
        m.pSpieleweltSimFuelCapacityCV = 62;
        m.pSpieleweltSimFuelFaktorCV = 63;
        m.pSpieleweltSimFahrdauerCV = 64;
        m.pSpieleweltSimFahrpulttypCV = 65;
        m.pSpieleweltSimFuelIntervallCV = 66;
    }
    MfxBlockModel m;
    SimulationValues v{m};
};

TEST_F(SimulationValuesTest, ReadBytesBuildTheirFields)
{
    // The low byte comes first on purpose, because the result must not depend on the order of
    // arrival: 0x01 * 256 + 0x2C = 300. Index 3 is the high byte of the next capacity, so 0x05
    // alone makes 1280.
    v.byteRead(62, 2, 0x2C);
    v.byteRead(62, 1, 0x01);
    EXPECT_EQ(v.field[4], QStringLiteral("300"));
    v.byteRead(62, 3, 0x05);
    EXPECT_EQ(v.field[5], QStringLiteral("1280"));
    v.byteRead(62, 7, 0x05);   // beyond the three capacities
    v.byteRead(60, 2, 1);      // the mode has one byte
    EXPECT_EQ(v.field[0], QString());
    v.byteRead(66, 3, 9);      // the interval group has no third element
    EXPECT_EQ(v.field[12], QString());

    // The four bytes run from high to low. Index 2 weighs 65536 and index 4 weighs 1, so 1 and
    // 0x10 make 65552. A fifth byte is ignored.
    v.byteRead(64, 2, 1);
    v.byteRead(64, 4, 0x10);
    EXPECT_EQ(v.field[19], QStringLiteral("65552"));
    v.byteRead(64, 5, 0xFF);
    EXPECT_EQ(v.field[19], QStringLiteral("65552"));

    v.byteRead(61, 2, 128);
    EXPECT_EQ(v.field[2], QStringLiteral("128"));
    EXPECT_EQ(v.slider[2], 128);

    v.byteRead(60, 1, 0);
    EXPECT_FALSE(v.modeChecked);
    // Any value other than 0 ticks the mode box, not just the 1 that a click writes.
    v.byteRead(60, 1, 3);
    EXPECT_TRUE(v.modeChecked);
}

TEST_F(SimulationValuesTest, ControlsAndFieldFollowEachOther)
{
    v.modeClicked(true);
    EXPECT_EQ(v.field[0], QStringLiteral("1"));
    v.fieldEdited(0, QStringLiteral("0"));
    EXPECT_FALSE(v.modeChecked);

    v.cabChosen(5);
    EXPECT_EQ(v.field[23], QStringLiteral("5"));
    struct Case { const char* text; int row; };
    // The list has rows 0 to 127, so 128 and 200 select none. Empty text also selects none, while
    // "abc" counts as 0 and selects row 0.
    const Case cases[] = {{"41", 41}, {"7", 7}, {"3.9", 3}, {"200", -1}, {"128", -1}, {"-1", -1}, {"", -1}, {"abc", 0}};
    for (const Case& c : cases) {
        v.fieldEdited(23, QString::fromLatin1(c.text));
        EXPECT_EQ(v.cabRow, c.row) << c.text;
    }
    EXPECT_EQ(SimulationValues::CabTypeRows()[41], QStringLiteral("41: Krokodil"));
    // A number without a name keeps its row, so the row index stays equal to the cab number.
    EXPECT_EQ(SimulationValues::CabTypeRows()[15], QStringLiteral("15:"));
    EXPECT_EQ(SimulationValues::CabTypeRows()[12], QStringLiteral("12: Kran gelb / Ardelt "));
    EXPECT_EQ(SimulationValues::CabTypeRows().size(), 128);

    v.sliderMoved(2, 128);
    EXPECT_EQ(v.field[2], QStringLiteral("128"));
    // The slider stops at 255, but the typed 300 stays in the field, and writing it is refused
    // instead of being cut to fit.
    v.fieldEdited(7, QStringLiteral("300"));
    EXPECT_EQ(v.slider[7], 255);
}

TEST_F(SimulationValuesTest, Writes)
{
    struct Case { int element; const char* typed; const char* effects; };
    // Each element knows its CV, start index and length. Element 5 begins at index 3, after the
    // two bytes of element 4, and 600 is sent as 0258. Element 19 has four bytes, so 3600 becomes
    // 00000E10 and its limit is 4294967295. "12.7" is cut to 12.
    const Case cases[] = {
        {4, "600", "WriteMulti(62, 1, 2, 0258)"},
        {5, "65535", "WriteMulti(62, 3, 2, FFFF)"},
        {4, "70000", "Status(Error: value 70000 is not 0 to 65535, nothing written)"},
        {19, "3600", "WriteMulti(64, 1, 4, 00000E10)"},
        {19, "-1", "Status(Error: value -1 is not 0 to 4294967295, nothing written)"},
        {7, "44", "WriteSingle(63, 1, 44)"},
        {7, "300", "Status(Error: value 300 is not 0 to 255, nothing written)"},
        {9, "12.7", "WriteSingle(63, 3, 12)"},
        {12, "1", "Beep"},   // hidden
        {18, "1", "Beep"},
        {20, "1", "Beep"},   // no distance group
        {24, "1", "Beep"},
    };
    for (const Case& c : cases) {
        v.fieldEdited(c.element, QString::fromLatin1(c.typed));
        EXPECT_EQ(describe(v.writePressed(c.element)), QString::fromLatin1(c.effects)) << c.element << " " << c.typed;
    }
}

TEST_F(SimulationValuesTest, Reads)
{
    // An accepted read sets the field and its slider to 0 before the bytes arrive. A refused one
    // beeps and leaves the text alone, as the 5 in element 20 shows.
    v.fieldEdited(2, QStringLiteral("99"));
    EXPECT_EQ(describe(v.readPressed(2)), QStringLiteral("Read(61, 2, 1)"));
    EXPECT_EQ(v.field[2], QStringLiteral("0"));
    EXPECT_EQ(v.slider[2], 0);
    EXPECT_EQ(describe(v.readPressed(6)), QStringLiteral("Read(62, 5, 2)"));
    EXPECT_EQ(describe(v.readPressed(19)), QStringLiteral("Read(64, 1, 4)"));
    v.fieldEdited(20, QStringLiteral("5"));
    EXPECT_EQ(describe(v.readPressed(20)), QStringLiteral("Beep"));
    EXPECT_EQ(v.field[20], QStringLiteral("5"));
}

TEST_F(SimulationValuesTest, ArmingFollowsTheBoxes)
{
    // The arguments are box, CV and length. Box 2 covers three two-byte fields, so its starts are
    // 1, 3 and 5.
    v.arm({PanelOp::SpieleweltSim, {2, 62, 6}, true});
    EXPECT_EQ(v.button[4], (ButtonArm{62, 1, 2, true}));
    EXPECT_EQ(v.button[5], (ButtonArm{62, 3, 2, true}));
    EXPECT_EQ(v.button[6], (ButtonArm{62, 5, 2, true}));
    v.arm({PanelOp::SpieleweltSim, {4, 66, 2}, true});
    EXPECT_EQ(v.button[10], (ButtonArm{66, 1, 1, true}));
    EXPECT_EQ(v.button[11], (ButtonArm{66, 2, 1, true}));
    // Box 4 arms elements 10 and 11 only; the hidden element 12 stays unbound.
    EXPECT_EQ(v.button[12], ButtonArm{});
    v.arm({PanelOp::SpieleweltSim, {11, 65, 2}, true});
    EXPECT_EQ(v.button[23], (ButtonArm{65, 1, 2, true}));
    // Box 12 lies past the twelve flags and must change none of them.
    v.arm({PanelOp::SpieleweltSim, {12, 65, 2}, true});
    EXPECT_EQ(v.boxEnabled, (std::array<bool, 12>{false, false, true, false, true, false, false, false, false, false, false, true}));

    v.fieldEdited(4, QStringLiteral("1"));
    v.clear();
    EXPECT_EQ(v.button[4], ButtonArm{});
    EXPECT_EQ(v.boxEnabled, (std::array<bool, 12>{}));
    EXPECT_EQ(v.field[4], QString());
}

TEST_F(SimulationValuesTest, CopyLines)
{
    SimulationCopyWords w;
    for (int b = 0; b < 12; ++b)
        w.groupCaption[size_t(b)] = QStringLiteral("G%1").arg(b);
    w.modeBoxCaption = QStringLiteral("on");
    w.water = QStringLiteral("Water");
    w.diesel = QStringLiteral("Diesel");
    w.coal = QStringLiteral("Coal");
    w.oil = QStringLiteral("Oil");
    w.sand = QStringLiteral("Sand");
    w.speedEmptyLabel = QStringLiteral("empty");
    w.speedReserveLabel = QStringLiteral("low");
    EXPECT_TRUE(v.copyLines(w).isEmpty());

    // The CV and length given here are arbitrary, as only the enabled boxes matter for the copied
    // lines.
    for (int box : {0, 1, 4, 6, 7, 11})
        v.arm({PanelOp::SpieleweltSim, {box, 70, 6}, true});
    v.fieldEdited(1, QStringLiteral("12"));
    v.fieldEdited(2, QStringLiteral("40"));
    v.fieldEdited(3, QStringLiteral("3"));
    // This text must not turn up in the G4 line, which lists just its two visible fields. Their
    // labels are printed even though both are empty.
    v.fieldEdited(12, QStringLiteral("hidden"));
    v.fieldEdited(19, QStringLiteral("3600"));
    v.fieldEdited(23, QStringLiteral("2"));
    v.fieldEdited(0, QStringLiteral("1"));
    EXPECT_EQ(v.copyLines(w), (QStringList{
        "G0 = 1 (on)",
        "G1 = 12 Water/Diesel, 40 Coal / Oil, 3 Sand",
        "G4 =  Water/Diesel,  Coal / Oil",
        "G6 =  empty,  low",
        "G7 = 3600",
        "G11 = 2 (Diesel default)",
    }));
    v.fieldEdited(0, QStringLiteral("0"));
    // Cab 15 has no name, so its brackets are dropped. The name of cab 12 ends in a blank, which
    // is kept inside the brackets.
    v.fieldEdited(23, QStringLiteral("15"));
    const QStringList lines = v.copyLines(w);
    EXPECT_EQ(lines.front(), QStringLiteral("G0 = 0"));
    EXPECT_EQ(lines.back(), QStringLiteral("G11 = 15"));
    v.fieldEdited(23, QStringLiteral("12"));
    EXPECT_EQ(v.copyLines(w).back(), QStringLiteral("G11 = 12 (Kran gelb / Ardelt )"));
}

}
