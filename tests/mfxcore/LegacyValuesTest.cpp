/*
 * Checks the five legacy group boxes: how an enabled row gets its CV, byte count and captions,
 * where a read byte lands, and which bytes a write press sends. A byte finds its box through the
 * group start CVs in the model and its field through the row and the row's byte count. The info
 * byte sets the caption of a box, and that caption decides how later flag and address bytes are
 * decoded, so the order of the calls matters in many tests. The MM address code is tested by
 * itself first.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/BaseSettings.h"
#include "mfx/core/values/LegacyValues.h"

using namespace mfx;
using Flag = LegacyValues::Flag;

namespace {

// A number that does not fit is refused with its reason, not a bare beep.
Effect refused(qint64 value)
{
    return Effect::showStatus(ValueOutOfRangeStatus(baseSettings().gLanguage, value));
}

// The listed addresses from 1 to 79 are four base-three digits at two bits each, with 0 as 00, 1
// as 11 and 2 as 01: 79 is 2221, so 01 01 01 11 = 87. Addresses 0 and 80 are swapped against that
// rule: 80 (2222) takes byte 0 and 0 takes 85. The listed ones from 81 up use bytes in which the
// pair 10 occurs.
TEST(MM2Address, KnownCodesBothWays)
{
    struct Case {
        qint64 address, byte;
    };
    const Case cases[] = {{1, 3},     {2, 1},     {3, 12},    {13, 63},   {27, 192},  {40, 255},  {79, 87},
                          {0, 85},    {80, 0},    {81, 2},    {82, 6},    {83, 233},  {84, 14},   {123, 249},
                          {144, 254}, {145, 8},   {160, 248}, {161, 11},  {176, 251}, {177, 9},   {190, 217},
                          {191, 10},  {192, 170}, {193, 32},  {228, 229}, {229, 128}, {255, 149}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdresseMM2ToCVmfx(c.address), c.byte) << c.address;
        EXPECT_EQ(CVmfxToAdresseMM2(c.byte), c.address) << c.byte;
    }
    // -1 marks an address outside 0 to 255; it can't be mistaken for a code because codes are
    // never negative.
    EXPECT_EQ(AdresseMM2ToCVmfx(-1), -1);
    EXPECT_EQ(AdresseMM2ToCVmfx(256), -1);
}

TEST(MM2Address, ExactInversesOverEveryByte)
{
    // Collecting the codes shows that no two addresses share one: 256 different values within 0 to
    // 255 use up every byte.
    std::set<qint64> bytes;
    for (qint64 a = 0; a <= 255; ++a) {
        const qint64 b = AdresseMM2ToCVmfx(a);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 255);
        bytes.insert(b);
        EXPECT_EQ(CVmfxToAdresseMM2(b), a);
    }
    EXPECT_EQ(bytes.size(), 256u);
    for (qint64 b = 0; b <= 255; ++b)
        EXPECT_EQ(AdresseMM2ToCVmfx(CVmfxToAdresseMM2(b)), b);
}

// A box has four rows (info, flags, functions, addresses), and button 4 * box + row serves one of
// them. Boxes 0 to 3 take 14 fields each: info, flags, eight function bytes, four address bytes.
// Box 4 has two function fields, so it ends at field 63. Button 14 is thus row 2 of box 3, whose
// function fields are 44 to 51.
class Legacy : public ::testing::Test {
protected:
    // The five groups as a scan finds them: info, flags, function and address (or speed) CVs
    // from 10, 20, 30, 40 and 50; box 0 has eight function bytes, the others two.
    void SetUp() override
    {
        // -1 means no group; the three entries past the fifth keep it.
        model.pLegacyGroupStartCV.fill(-1);
        const qint64 funcBytes[5] = {8, 2, 2, 2, 2};
        const qint64 kinds[5] = {1, 2, 3, 4, 5};
        const qint64 addressBytes[5] = {2, 2, 4, 4, 4};
        for (int g = 0; g < 5; ++g) {
            const qint64 cv = 10 * (g + 1);
            model.pLegacyGroupStartCV[size_t(g)] = cv;
            v.EnableGroupBoxLegacy(g, cv, 0, 0, 1, 0, true);
            v.EnableGroupBoxLegacy(g, cv + 1, 1, 1, 1, 0, true);
            v.EnableGroupBoxLegacy(g, cv + 2, 2, 2, funcBytes[g], 0, true);
            v.EnableGroupBoxLegacy(g, cv + 3, 3, 3, addressBytes[g], kinds[g], true);
        }
    }
    // The model must stay declared before v: members are built in this order, and v is constructed
    // from it.
    MfxBlockModel model;
    LegacyValues v{model};
};

TEST_F(Legacy, EnablingShowsTheRowsFieldsAndLabels)
{
    // Function bytes are aligned to the bottom of the eight rows: with two bytes, fields 2 to 7
    // stay hidden and 8 and 9 show.
    LegacyValues w{model};
    w.EnableGroupBoxLegacy(0, 310, 2, 2, 2, 0, true);
    EXPECT_EQ(w.arms[2].cv, 310);
    EXPECT_EQ(w.arms[2].count, 2);
    for (int f = 2; f <= 7; ++f)
        EXPECT_FALSE(w.fieldVisible[size_t(f)]) << f;
    EXPECT_TRUE(w.fieldVisible[8] && w.fieldVisible[9]);
    // A count of 10 is limited to the eight function fields, so it does not spill into address
    // field 10.
    w.EnableGroupBoxLegacy(0, 310, 2, 2, 10, 0, true);
    for (int f = 2; f <= 9; ++f)
        EXPECT_TRUE(w.fieldVisible[size_t(f)]) << f;
    EXPECT_FALSE(w.fieldVisible[10]);

    // The kind passed with the address row picks the label texts, four labels to a box from label
    // 4 * box. The byte count decides how many show: box 0 has two, so its third label and field
    // 12 stay hidden.
    EXPECT_EQ(v.label[8], QStringLiteral("Addr 1:"));
    EXPECT_EQ(v.label[11], QStringLiteral("Addr 4:"));
    EXPECT_EQ(v.label[12], QStringLiteral("CV 1:"));
    EXPECT_EQ(v.label[15], QStringLiteral("CV19:"));
    EXPECT_TRUE(v.labelVisible[15]);
    EXPECT_EQ(v.label[0], QStringLiteral("Vmin:"));
    EXPECT_EQ(v.label[1], QStringLiteral("Vmax:"));
    EXPECT_FALSE(v.labelVisible[2]);
    EXPECT_FALSE(v.fieldVisible[12]);
    EXPECT_EQ(v.label[16], QStringLiteral("Addr:"));
    EXPECT_EQ(v.label[19], QStringLiteral("??:"));
    EXPECT_TRUE(v.fieldVisible[58] && v.fieldVisible[59] && v.fieldVisible[60] && v.fieldVisible[63]);

    // Box numbers outside 0 to 4 must leave the armed CVs alone.
    const auto before = v.arms;
    v.EnableGroupBoxLegacy(5, 1, 0, 3, 4, 0, true);
    v.EnableGroupBoxLegacy(-1, 1, 0, 3, 4, 0, true);
    for (int b = 0; b < LegacyValues::kButtons; ++b)
        EXPECT_EQ(before[size_t(b)].cv, v.arms[size_t(b)].cv);
}

TEST_F(Legacy, ClearingEmptiesAllSixtyFourFieldsAndRestoresTheCaptions)
{
    // Something of each sort is set first, so that the checks after clear() can't pass on an
    // untouched object. Byte 4 of CV 53 goes to field 60 + 3 = 63, the last one.
    v.SetMFXLegacyValue(30, 1, 3);
    v.SetMFXLegacyValue(51, 1, 5);
    v.SetMFXLegacyValue(53, 4, 99);
    ASSERT_EQ(v.caption[2], QStringLiteral("MM"));
    ASSERT_EQ(v.field[63], QStringLiteral("99"));
    ASSERT_TRUE(v.active[4]);
    v.clear();
    for (int f = 0; f < LegacyValues::kFields; ++f) {
        EXPECT_TRUE(v.field[size_t(f)].isEmpty()) << f;
        EXPECT_FALSE(v.fieldVisible[size_t(f)]) << f;
    }
    for (int g = 0; g < LegacyValues::kBoxes; ++g) {
        EXPECT_EQ(v.caption[size_t(g)], QStringLiteral("#%1").arg(g + 1));
        EXPECT_FALSE(v.boxEnabled[size_t(g)]);
    }
    for (const auto& a : v.arms)
        EXPECT_EQ(a.cv, -1);
    EXPECT_FALSE(v.active[4]);
    EXPECT_FALSE(v.mmControlsVisible);
}

TEST_F(Legacy, ValuesFindTheirGroupAndRow)
{
    // CV 21 is one past the start of box 1, which makes it the flags row: field 14 + 1 = 15. Bit 0
    // of 7 is set, so the box becomes active.
    v.SetMFXLegacyValue(21, 1, 7);
    EXPECT_EQ(v.field[15], QStringLiteral("7"));
    EXPECT_TRUE(v.active[1]);
    v.SetMFXLegacyValue(20, 1, 2);
    EXPECT_EQ(v.caption[1], QStringLiteral("DC analog"));
    // An info byte without a known name still gives a caption instead of keeping the old one.
    v.SetMFXLegacyValue(10, 1, 7);
    EXPECT_EQ(v.caption[0], QStringLiteral("unknown"));

    // Eight function bytes fill the rows from F56-F63 down; two fill only F8-F15 and F0-F7.
    v.SetMFXLegacyValue(12, 1, 129);
    EXPECT_EQ(v.field[2], QStringLiteral("129"));
    // 129 is bits 7 and 0, the two ends of the top row.
    EXPECT_TRUE(v.func[0] && v.func[7]);
    EXPECT_FALSE(v.func[1]);
    v.SetMFXLegacyValue(22, 1, 1);
    v.SetMFXLegacyValue(22, 2, 18);
    EXPECT_EQ(v.field[14 + 8], QStringLiteral("1"));
    EXPECT_EQ(v.field[14 + 9], QStringLiteral("18"));
    // A function box has the number 64 * box + 8 * row + bit. 18 is bits 1 and 4, here in row 7
    // (F0-F7) of box 1.
    EXPECT_TRUE(v.func[64 + 56 + 1] && v.func[64 + 56 + 4]);
    // Beyond the group's bytes: no field of its own.
    v.SetMFXLegacyValue(22, 3, 5);
    EXPECT_TRUE(v.field[14 + 10].isEmpty());

    // With starts 10, -1, 20 a byte of CV 21 is looked for in box 0 only.
    MfxBlockModel other;
    other.pLegacyGroupStartCV = {10, -1, 20, -1, -1, -1, -1, -1};
    LegacyValues w{other};
    // Arming box 2 for CV 21 doesn't help: the search goes by the group starts, and in box 0 that
    // CV is 11 past the start, where there is no row.
    w.EnableGroupBoxLegacy(2, 21, 1, 1, 1, 0, true);
    w.SetMFXLegacyValue(21, 1, 9);
    for (const QString& f : w.field)
        EXPECT_TRUE(f.isEmpty());
}

TEST_F(Legacy, FunctionBytesGoWhereTheButtonReadsAndWritesThem)
{
    // A version-2 block may still carry a two-byte function group: read, write and the placing
    // of the answer agree on the group's byte count.
    const Effects read = v.readPressed(14);
    EXPECT_EQ(read, Effects{Effect::read(42, 1, 2)}) << describe(read).toStdString();
    // A read press sets its fields to "0" before the answer comes, in the same two rows the answer
    // will fill.
    EXPECT_EQ(v.field[50], QStringLiteral("0"));
    EXPECT_EQ(v.field[51], QStringLiteral("0"));
    v.SetMFXLegacyValue(42, 1, 0x12);
    v.SetMFXLegacyValue(42, 2, 0x34);
    EXPECT_EQ(v.field[50], QStringLiteral("18"));
    EXPECT_EQ(v.field[51], QStringLiteral("52"));
    EXPECT_EQ(v.writePressed(14), Effects{Effect::writeMulti(42, 1, 2, "1234")});

    // The fields hold decimal text and the write carries hex: "18" becomes 12. The top row goes
    // out first.
    const char* const bytes[8] = {"0", "0", "0", "0", "0", "0", "1", "18"};
    for (int i = 0; i < 8; ++i)
        v.fieldEdited(2 + i, QLatin1String(bytes[i]));
    EXPECT_EQ(v.writePressed(2), Effects{Effect::writeMulti(12, 1, 8, "0000000000000112")});
}

// A number outside 0 to 255 is never cut to fit: 257 must not go out as 1. An empty field is no
// error and counts as 0.
TEST_F(Legacy, WritesRefuseWhatDoesNotFitAByte)
{
    struct Case {
        const char* text;
        Effects expected;
    };
    const Case single[] = {{"5", {Effect::writeSingle(11, 1, 5)}},
                           {"", {Effect::writeSingle(11, 1, 0)}},
                           {"257", {refused(257)}},
                           {"-1", {refused(-1)}}};
    for (const Case& c : single) {
        v.fieldEdited(1, QLatin1String(c.text));
        EXPECT_EQ(v.writePressed(1), c.expected) << c.text;
    }
    // Two bytes share this write, so one bad field stops both, although 3 would fit.
    v.fieldEdited(10, QStringLiteral("257"));
    v.fieldEdited(11, QStringLiteral("3"));
    EXPECT_EQ(v.writePressed(3), Effects{refused(257)});

    LegacyValues unarmed{model};
    EXPECT_EQ(unarmed.writePressed(1), Effects{Effect::beep()});
    EXPECT_EQ(unarmed.readPressed(1), Effects{Effect::beep()});
    // Five boxes of four rows end at button 19; 20 beeps like a row that was never armed.
    EXPECT_EQ(unarmed.readPressed(20), Effects{Effect::beep()});
}

TEST_F(Legacy, MM2ConversionOnlyForTheMMGroupInBoxTwo)
{
    // With the conversion on, 80, 1, 2 and 0 go out as codes 00, 03, 01 and 55 (85); with it off,
    // as the plain bytes 50, 01, 02 and 00.
    const char* const addresses[4] = {"80", "1", "2", "0"};
    for (int j = 0; j < 4; ++j)
        v.fieldEdited(38 + j, QLatin1String(addresses[j]));
    // Caption still "#3": the group is taken for MM.
    EXPECT_EQ(v.writePressed(11), Effects{Effect::writeMulti(33, 1, 4, "00030155")});
    v.translateToMM2 = false;
    EXPECT_EQ(v.writePressed(11), Effects{Effect::writeMulti(33, 1, 4, "50010200")});
    v.translateToMM2 = true;
    // An address above 255 has no code, and the message names the number as typed.
    v.fieldEdited(38, QStringLiteral("256"));
    EXPECT_EQ(v.writePressed(11), Effects{refused(256)});

    // From here the caption says MM, and read bytes are converted back into addresses: 0 shows as
    // 80 and 254 as 144.
    v.SetMFXLegacyValue(30, 1, 3);
    v.SetMFXLegacyValue(33, 1, 0);
    v.SetMFXLegacyValue(33, 2, 254);
    EXPECT_EQ(v.field[38], QStringLiteral("80"));
    EXPECT_EQ(v.field[39], QStringLiteral("144"));

    // A DCC group read into box 2: its address bytes are plain numbers both ways.
    v.SetMFXLegacyValue(30, 1, 4);
    v.SetMFXLegacyValue(33, 1, 0);
    EXPECT_EQ(v.field[38], QStringLiteral("0"));
    v.fieldEdited(39, QStringLiteral("3"));
    v.fieldEdited(40, QStringLiteral("200"));
    v.fieldEdited(41, QStringLiteral("17"));
    EXPECT_EQ(v.writePressed(11), Effects{Effect::writeMulti(33, 1, 4, "0003C811")});

    // Box 4 never converts.
    v.SetMFXLegacyValue(53, 1, 0);
    EXPECT_EQ(v.field[60], QStringLiteral("0"));
}

TEST_F(Legacy, FlagBytesDecodeOnlyWhereBoxAndCaptionAgree)
{
    // Bit 0 is the active flag and is decoded under any caption tested here; the address choice in
    // bits 2 and 3 needs "MM" in box 2.
    v.fieldEdited(29, QStringLiteral("5"));
    EXPECT_TRUE(v.active[2]);
    EXPECT_EQ(v.mmAddressesRow, 0);   // still "#3": no MM decoding
    v.SetMFXLegacyValue(30, 1, 3);
    // The new caption came after the 5 was typed. Typing 6 first makes the second 5 a real change
    // of the field.
    v.fieldEdited(29, QStringLiteral("6"));
    v.fieldEdited(29, QStringLiteral("5"));
    EXPECT_EQ(v.mmAddressesRow, 1);
    EXPECT_TRUE(v.active[2]);

    // "DCC" in box 0 does not drive the DCC boxes of box 3.
    v.SetMFXLegacyValue(10, 1, 4);
    EXPECT_TRUE(v.dccControlsVisible);
    // 34 is 2 + 32, the 28 steps and long address bits. They count here only from the flag field
    // of box 3.
    v.fieldEdited(1, QStringLiteral("34"));
    EXPECT_FALSE(v.dcc28Steps || v.dccLongAddr);

    v.SetMFXLegacyValue(40, 1, 4);
    v.fieldEdited(43, QStringLiteral("34"));
    EXPECT_TRUE(v.dcc28Steps);
    EXPECT_TRUE(v.dccLongAddr);
    EXPECT_FALSE(v.dccPower);
    // 34 has bit 0 clear, so the box is not active although other flags are set.
    EXPECT_FALSE(v.active[3]);
}

TEST_F(Legacy, BoxesAndPopupRewriteTheirBitsOnly)
{
    v.SetMFXLegacyValue(30, 1, 3);
    v.SetMFXLegacyValue(40, 1, 4);

    // 17 is 16 + 1. Row 3 of the popup goes into bits 2 and 3 and adds 12, giving 29 with both
    // other bits kept.
    v.fieldEdited(29, QStringLiteral("17"));
    v.mmAddressesChosen(3);
    EXPECT_EQ(v.field[29], QStringLiteral("29"));
    EXPECT_EQ(v.mmAddressesRow, 3);
    // A click flips one bit: 16 goes, leaving 13, then the active bit goes, leaving 12.
    v.flagClicked(Flag::MMFolgeAdr);
    EXPECT_EQ(v.field[29], QStringLiteral("13"));
    v.flagClicked(Flag::Active, 2);
    EXPECT_EQ(v.field[29], QStringLiteral("12"));

    // The two clicks add 32 and 4, and the 128 that was there stays: 164.
    v.fieldEdited(43, QStringLiteral("128"));
    v.flagClicked(Flag::DCCLongAddr);
    v.flagClicked(Flag::DCCPower);
    EXPECT_EQ(v.field[43], QStringLiteral("164"));

    // Box 2's row of F8-F15 for its two-byte group.
    v.fieldEdited(36, QStringLiteral("0"));
    // 128 is box 2 (2 * 64), 48 is row 6, and bit 2 has the value 4. Row 6 writes to field 30 + 6
    // = 36.
    v.funcClicked(128 + 48 + 2);
    EXPECT_EQ(v.field[36], QStringLiteral("4"));
    EXPECT_TRUE(v.func[128 + 48 + 2]);

    // With eight bytes, box 130 is F58 in the top row.
    LegacyValues w{model};
    w.EnableGroupBoxLegacy(2, 32, 2, 2, 8, 0, true);
    w.fieldEdited(30, QStringLiteral("0"));
    w.funcClicked(130);
    EXPECT_EQ(w.field[30], QStringLiteral("4"));
}

}
