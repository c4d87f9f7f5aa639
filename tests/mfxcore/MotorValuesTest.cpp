/*
 * Checks the motor page, where one group may show a slider, a field, a popup and flag boxes for
 * the same value. Edits and read bytes enter at any of these controls and must reach the others of
 * the group; a write press then builds its bytes from the field, or from the caption for the PWM
 * word. The model is passed to each call that needs a CV, so reads and writes work here without
 * arm(), which has a test of its own.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxTransfer.h"
#include "mfx/core/values/MotorValues.h"

using namespace mfx;

namespace {

// A decoder whose motor groups lie at CVs 13 to 30, each kind at its own CV.
MfxBlockModel motorModel(qint64 version = 2)
{
    MfxBlockModel m;
    m.pMotorTypeCV = 13;
    m.pMotorPWMCV = 14;
    m.pMotorXcelCV = 15;
    m.pMotorControlCV = 16;
    m.pMotorBrakeCV = 17;
    m.pMotorSpeedTableCV = 18;
    m.pMotorGearCV = 19;
    m.pMotorDirectionCV = 20;
    m.pMotorReglerAnalogCV = 21;
    m.pMotorExtendedCV = 22;
    m.pMotorDistanceCV = 23;
    m.pMotorBrakeDistanceCV = 24;
    // The block version matters to arm(): it decides which brake boxes are enabled.
    m.SetBlockVersion(0, version);
    return m;
}

TEST(MotorHelpers, TypeCodesAndRowsMatchBothWays)
{
    // The rows run in four blocks with separators at 9, 15 and 21, which have no code. Row and
    // code are equal up to 8; then the distance grows: row 12 is 21 (+9), row 18 is 37 (+19), row
    // 26 is 55 (+29).
    const struct {
        int row;
        qint64 code;
    } rows[] = {{0, 0}, {8, 8}, {9, -1}, {10, 19}, {12, 21}, {14, 23}, {15, -1}, {16, 35}, {18, 37}, {21, -1}, {22, 51}, {26, 55}, {27, -1}, {-1, -1}};
    for (const auto& r : rows) {
        EXPECT_EQ(MotorTypeCodeOfRow(r.row), r.code) << r.row;
        if (r.code >= 0) {
            EXPECT_EQ(MotorTypeRowOfCode(r.code), r.row) << r.code;
        }
    }
    // Each code lies just outside a block, where an offset applied too far would give a separator
    // or a wrong row.
    for (qint64 code : {9, 18, 24, 34, 40, 50, 56, -1})
        EXPECT_EQ(MotorTypeRowOfCode(code), -1) << code;
    const QStringList typeRows = MotorTypeRows();
    ASSERT_EQ(typeRows.size(), 27);
    EXPECT_EQ(typeRows[12], QStringLiteral("mLD/mSD: DC soft, dynamisch reduziert"));
    EXPECT_EQ(typeRows[26], QStringLiteral("mLD/mSD: DC gauge 1, dynamisch reduziert, ohne Analogreg."));
}

TEST(MotorHelpers, QuarterSecondsAndPwmCaptions)
{
    // The value is divided by 4 and shown with two decimals, without a 0 before the point: 10
    // gives 2.50 and 1 gives .25.
    EXPECT_EQ(QuarterSecondsText(10), QStringLiteral("2.50 sec."));
    EXPECT_EQ(QuarterSecondsText(1), QStringLiteral(".25 sec."));
    EXPECT_EQ(QuarterSecondsText(0), QStringLiteral(".00 sec."));
    EXPECT_EQ(QuarterSecondsText(255), QStringLiteral("63.75 sec."));

    // Index 1 is the high byte and index 2 the low one; each replaces its own two digits and keeps
    // the other's. The "h" appears with the low byte, so "07" is a half-read word and "07A1h" a
    // whole one.
    const struct {
        const char* before;
        qint64 index, byte;
        const char* after;
    } bytes[] = {{"", 1, 0x07, "07"},           {"07", 2, 0xA1, "07A1h"}, {"07A1h", 1, 0x0C, "0CA1h"},
                 {"0CA1h", 2, 0x35, "0C35h"},   {"", 2, 0x05, "05h"}};
    for (const auto& b : bytes)
        EXPECT_EQ(PwmCaptionAfterByte(QString::fromLatin1(b.before), b.index, b.byte), QString::fromLatin1(b.after)) << b.before;

    // The words form two pairs, 061A/0C35 and 07A1/0F42, and a button picks one of the pair the
    // caption belongs to. An empty or unknown caption such as 0F05h falls back to the first pair.
    const struct {
        const char* caption;
        int button;
        const char* after;
    } radios[] = {{"061Ah", 1, "0C35h"}, {"0F42h", 0, "07A1h"}, {"", 0, "061Ah"}, {"07A1h", 1, "0F42h"}, {"0F05h", 1, "0C35h"}};
    for (const auto& r : radios)
        EXPECT_EQ(PwmCaptionForRadio(QString::fromLatin1(r.caption), r.button), QString::fromLatin1(r.after)) << r.caption;
}

TEST(MotorValues, ReadButtonsResetTheGroupAndAskForItsBytes)
{
    const MfxBlockModel m = motorModel();
    MotorValues v;
    // 40 quarter seconds are 10 seconds. Starting from a value other than 0 shows that the read
    // press really resets slider, field and text.
    v.fieldEdited(2, QStringLiteral("40"));
    EXPECT_EQ(v.explainAcc, QStringLiteral("10.00 sec."));
    EXPECT_EQ(v.readPressed(2, m), Effects{Effect::read(15, 1, 1)});
    EXPECT_EQ(v.slider[2], 0);
    EXPECT_EQ(v.field[2], QStringLiteral("0"));
    EXPECT_EQ(v.explainAcc, QStringLiteral(".00 sec."));

    // Several groups share a CV and differ by start index: group 10 is byte 5 of CV 16. The others
    // listed are words and ask for two bytes.
    const struct {
        int group;
        Effect read;
    } reads[] = {{16, Effect::read(22, 2, 2)}, {20, Effect::read(14, 1, 2)}, {24, Effect::read(19, 1, 2)},
                 {28, Effect::read(23, 4, 2)}, {10, Effect::read(16, 5, 1)}};
    for (const auto& r : reads)
        EXPECT_EQ(v.readPressed(r.group, m), Effects{r.read}) << r.group;
    EXPECT_EQ(v.gearByte[0], QStringLiteral("0"));
    // Groups the decoder lacks, and buttons outside the page, only beep.
    EXPECT_EQ(v.readPressed(34, m), Effects{Effect::beep()});
    EXPECT_EQ(v.readPressed(41, m), Effects{Effect::beep()});
    EXPECT_EQ(v.writePressed(34, m, 1), Effects{Effect::beep()});
}

TEST(MotorValues, WriteButtonsSendTheFieldsBytes)
{
    const MfxBlockModel m = motorModel();
    // Words go out high byte first: 1000 is 03E8. Text is read up to where its number ends, so "12
    // steps" gives 12, while "abc" and an empty field give 0.
    const struct {
        int group;
        const char* text;
        Effect write;
    } writes[] = {
        {28, "1000", Effect::writeMulti(23, 4, 2, "03E8")},
        {16, "65535", Effect::writeMulti(22, 2, 2, "FFFF")},
        {0, "abc", Effect::writeSingle(18, 1, 0)},
        {0, "12 steps", Effect::writeSingle(18, 1, 12)},
        {0, "", Effect::writeSingle(18, 1, 0)},
        {22, "49", Effect::writeSingle(17, 1, 49)},
    };
    for (const auto& w : writes) {
        // A new object for each case, so no field is left over from the one before.
        MotorValues v;
        v.fieldEdited(w.group, QString::fromLatin1(w.text));
        EXPECT_EQ(v.writePressed(w.group, m, 1), Effects{w.write}) << w.group << " " << w.text;
    }
    // A number that does not fit its byte or word is refused with a message (which beeps),
    // never wrapped or cut to its low bits.
    const struct {
        int group;
        qint64 number, maximum;
    } refusals[] = {{0, -1, 255}, {0, 256, 255}, {0, 300, 255}, {16, 70000, 65535}, {28, 65536, 65535}, {28, -5, 65535}};
    for (const auto& r : refusals) {
        MotorValues v;
        v.fieldEdited(r.group, QString::number(r.number));
        const Effects e = v.writePressed(r.group, m, 1);
        ASSERT_EQ(e.size(), 1) << r.number;
        EXPECT_EQ(e[0].kind, Effect::Kind::Status) << r.number;
        EXPECT_TRUE(e[0].status.beep) << r.number;
        EXPECT_EQ(e[0].status.text, ValueOutOfRangeStatus(1, r.number, r.maximum).text);
    }
}

TEST(MotorValues, PwmWordComesFromItsCaption)
{
    const MfxBlockModel m = motorModel();
    MotorValues v;
    // Nothing read and nothing chosen: there is no word to send.
    const Effects nothing{Effect::showStatus(NothingChosenStatus(1))};
    EXPECT_EQ(v.writePressed(20, m, 1), nothing);
    // One byte alone leaves the caption at "07", which must not be sent as a word.
    v.byteRead(m, 14, 1, 0x07);
    EXPECT_EQ(v.writePressed(20, m, 1), nothing) << "a half read word is no word";
    v.byteRead(m, 14, 2, 0xA1);
    EXPECT_EQ(v.pwmCaption, QStringLiteral("07A1h"));
    // 07A1 is the first word of the second pair, so radio button 0 goes on and the pair's 20 and
    // 40 kHz captions appear. Choosing button 1 then gives 0F42 of the same pair.
    EXPECT_EQ(v.pwmRadio, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(v.pwmRadioCaption[0], QStringLiteral("20 kHz"));
    EXPECT_EQ(v.pwmRadioCaption[1], QStringLiteral("40 kHz"));
    v.pwmRadioChosen(1);
    EXPECT_EQ(v.writePressed(20, m, 1), Effects{Effect::writeMulti(14, 1, 2, "0F42")});

    // 0F05 is in neither pair: no radio button is on, and the captions go back to those of the
    // first pair.
    v.byteRead(m, 14, 1, 0x0F);
    v.byteRead(m, 14, 2, 0x05);
    EXPECT_EQ(v.pwmCaption, QStringLiteral("0F05h"));
    EXPECT_EQ(v.pwmRadio, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(v.pwmRadioCaption[0], QStringLiteral("15 kHz"));
}

TEST(MotorValues, ReadBytesSpreadOverTheirGroups)
{
    const MfxBlockModel m = motorModel();
    MotorValues v;
    // EMF maximum: either order of its two bytes gives the same word.
    v.byteRead(m, 22, 3, 0x34);
    v.byteRead(m, 22, 2, 0x12);
    // Byte 2 is the high one: 0x12 * 256 + 0x34 = 4660.
    EXPECT_EQ(v.slider[16], 4660);
    EXPECT_EQ(v.field[16], QStringLiteral("4660"));
    // A byte of 0 still reaches the field of a group whose slider stands at 0.
    v.byteRead(m, 18, 1, 0);
    EXPECT_EQ(v.field[0], QStringLiteral("0"));
    v.byteRead(m, 15, 2, 10);
    EXPECT_EQ(v.explainDec, QStringLiteral("2.50 sec."));
    EXPECT_EQ(v.sliderTag[3], QStringLiteral("10"));

    // 21 is row 12 of the type popup. 24 belongs to no row, so the popup selects nothing, but the
    // field still shows the number that was read.
    v.byteRead(m, 13, 1, 21);
    EXPECT_EQ(v.typeRow, 12);
    EXPECT_EQ(v.field[23], QStringLiteral("21"));
    v.byteRead(m, 13, 1, 24);
    EXPECT_EQ(v.typeRow, -1);
    EXPECT_EQ(v.field[23], QStringLiteral("24"));
    v.byteRead(m, 21, 1, 5);
    EXPECT_EQ(v.reglerAnalogRow, -1);

    // The byte order is worked out from the bytes themselves: 100, 0 is taken as little endian and
    // 0, 100 as big endian, both giving 100. 1, 2 is 1 * 256 + 2 = 258. One object takes all three
    // pairs, so the flag has to switch back after the first.
    const struct {
        qint64 first, second;
        bool littleEndian;
        const char* value;
    } gears[] = {{100, 0, true, "100"}, {0, 100, false, "100"}, {1, 2, false, "258"}};
    for (const auto& g : gears) {
        v.byteRead(m, 19, 1, g.first);
        v.byteRead(m, 19, 2, g.second);
        EXPECT_EQ(v.gearLittleEndian, g.littleEndian) << g.first;
        EXPECT_EQ(v.field[24], QString::fromLatin1(g.value)) << g.first;
    }
    EXPECT_FALSE(v.byteRead(m, 99, 1, 7)) << "a CV of no motor group is not this page's";
}

TEST(MotorValues, BitsWithoutABoxSurviveAReadAndAWrite)
{
    const MfxBlockModel m = motorModel();
    MotorValues v;
    // Braking section 0x33: bits 0, 4 and 5 have boxes, bit 1 has none.
    v.byteRead(m, 17, 1, 0x33);
    EXPECT_EQ(v.field[22], QStringLiteral("51"));
    EXPECT_TRUE(v.brake[0] && v.brake[4] && v.brake[5]);
    // 51 less 16 is 35, which still holds bit 1; the write must send it too.
    v.brakeClicked(4, false);
    EXPECT_EQ(v.field[22], QStringLiteral("35"));
    EXPECT_EQ(v.writePressed(22, m, 1), Effects{Effect::writeSingle(17, 1, 35)});

    // The field at 17 (bits 0 and 4): unticking box 4 leaves 1, ticking box 5 then 33.
    v.fieldEdited(22, QStringLiteral("17"));
    v.brakeClicked(4, false);
    EXPECT_EQ(v.field[22], QStringLiteral("1"));
    v.brakeClicked(5, true);
    EXPECT_EQ(v.field[22], QStringLiteral("33"));

    // 0x86 has bit 0 clear; ticking box 0 adds 1 and keeps the rest, giving 0x87.
    v.byteRead(m, 24, 1, 0x86);
    EXPECT_EQ(v.brakeWay, (std::array<bool, 2>{false, true}));
    v.brakeWayClicked(0, true);
    EXPECT_EQ(v.field[29], QString::number(0x87));
    v.byteRead(m, 20, 1, 0x81);
    EXPECT_TRUE(v.direction);
    EXPECT_EQ(v.field[21], QString::number(0x81));
    // Unlike a brake box, unticking the direction sets the whole field to 0, so the upper bit of
    // 0x81 goes as well.
    v.directionClicked(false);
    EXPECT_EQ(v.field[21], QStringLiteral("0"));
}

TEST(MotorValues, EditsReachTheOtherControlsOfTheGroup)
{
    MotorValues v;
    // The popup writes the type code, not the row: row 12 gives 21. Typing goes the other way, 37
    // to row 18, and a number without a row clears the selection.
    v.popupChosen(MotorValues::Popup::Type, 12);
    EXPECT_EQ(v.field[23], QStringLiteral("21"));
    v.popupChosen(MotorValues::Popup::Type, 9);
    EXPECT_EQ(v.field[23], QStringLiteral("21")) << "a separator writes nothing";
    v.fieldEdited(23, QStringLiteral("37"));
    EXPECT_EQ(v.typeRow, 18);
    v.fieldEdited(23, QStringLiteral("9"));
    EXPECT_EQ(v.typeRow, -1);
    v.popupChosen(MotorValues::Popup::ReglerTyp, 5);
    EXPECT_EQ(v.field[19], QStringLiteral("5"));

    // 513 is 2 * 256 + 1, so the bytes are 2 and 1 in big endian order.
    v.fieldEdited(24, QStringLiteral("513"));
    EXPECT_EQ(v.gearByte, (std::array<QString, 2>{QStringLiteral("2"), QStringLiteral("1")}));
    // Switching the order keeps the two bytes and works out the word again: 2 + 1 * 256 = 258.
    v.littleEndianClicked(true);
    EXPECT_EQ(v.field[24], QStringLiteral("258"));
    v.fieldEdited(24, QStringLiteral("513"));
    EXPECT_EQ(v.gearByte, (std::array<QString, 2>{QStringLiteral("1"), QStringLiteral("2")}));
    // Still little endian: 1 + 3 * 256 = 769.
    v.gearByteEdited(1, QStringLiteral("3"));
    EXPECT_EQ(v.field[24], QStringLiteral("769"));

    // The slider clamps; the field keeps what was typed.
    v.fieldEdited(7, QStringLiteral("300"));
    EXPECT_EQ(v.slider[7], 255);
    EXPECT_EQ(v.field[7], QStringLiteral("300"));
    v.sliderMoved(7, 20);
    EXPECT_EQ(v.field[7], QStringLiteral("20"));
    EXPECT_EQ(v.sliderTag[7], QStringLiteral("20"));
}

TEST(MotorValues, ArmingAndClearing)
{
    MfxBlockModel m = motorModel(1);
    MotorValues v;
    // A refused call returns false and must not enable a group, neither for an op of another page
    // nor for a motor call outside its groups.
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::Motor, {18, 999, 999, 3, 26}, true}, m)) << "the speed table's buttons";
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::Sound, {0, 40, 1}, true}, m));
    EXPECT_EQ(v.groupEnabled, (std::array<bool, kMotorGroups>{}));

    // One call covers groups 6 to 14, and the start index goes up with the group: group 6 gets
    // byte 1, group 14 byte 9.
    ASSERT_TRUE(v.arm(PanelCall{PanelOp::Motor, {16, 6, 14, 1, 1}, true}, m));
    for (int g = 6; g <= 14; ++g) {
        EXPECT_TRUE(v.groupEnabled[size_t(g)]);
        EXPECT_EQ(v.buttons[size_t(g)], (ButtonArming{16, g - 5, 1, true}));
    }
    EXPECT_FALSE(v.groupEnabled[15]);
    EXPECT_EQ(v.brakeEnabled, (std::array<bool, 6>{})) << "not the brake group";

    // Version 1 enables brake box 0, version 2 boxes 4 and 5 instead. Arming again after the
    // version changes must also switch the old box off.
    v.arm(PanelCall{PanelOp::Motor, {17, 22, 22, 1, 1}, true}, m);
    EXPECT_TRUE(v.brakeEnabled[0]);
    EXPECT_FALSE(v.brakeEnabled[4] || v.brakeEnabled[5]);
    m.SetBlockVersion(0, 2);
    v.arm(PanelCall{PanelOp::Motor, {17, 22, 22, 1, 1}, true}, m);
    EXPECT_FALSE(v.brakeEnabled[0]);
    EXPECT_TRUE(v.brakeEnabled[4] && v.brakeEnabled[5]);

    // Clearing while the brake CV is still known keeps the brake boxes as they are.
    v.fieldEdited(30, QStringLiteral("77"));
    // Leaves a half-read caption behind, which clear() has to empty as well.
    v.byteRead(m, 14, 1, 0x06);
    v.clear(m);
    EXPECT_TRUE(v.brakeEnabled[4]);
    EXPECT_EQ(v.groupEnabled, (std::array<bool, kMotorGroups>{}));
    EXPECT_EQ(v.buttons[10], ButtonArming{});
    EXPECT_EQ(v.slider[30], 0);
    EXPECT_TRUE(v.field[30].isEmpty());
    EXPECT_TRUE(v.pwmCaption.isEmpty());
    EXPECT_TRUE(v.gearByte[0].isEmpty());
    // With the brake CV gone, clearing disables the brake boxes too.
    m.pMotorBrakeCV = -1;
    v.clear(m);
    EXPECT_EQ(v.brakeEnabled, (std::array<bool, 6>{}));
}

}
