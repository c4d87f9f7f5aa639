/*
 * Exercises SignalValues, which keeps the signal page's texts, flag boxes, popups, slider and
 * sidings list in step with each other. The model supplies the CV numbers, read bytes arrive
 * through SetMFXSemaphoreKonfigValue, and the edit and click calls stand for the user. The text
 * field is what a write sends, so the controls work by changing that text. Presses return Effects
 * that are compared as values. The last test looks up the popup rows by language and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/values/SignalValues.h"

using namespace mfx;

namespace {

// A number that does not fit its bytes is refused with its reason, not a bare beep.
Effect refused(qint64 value, qint64 maximum = 255)
{
    // The language is taken from the settings at the time of the call, so the expected text
    // matches whichever language is set. One-byte fields use the default limit, two-byte fields
    // pass 65535.
    return Effect::showStatus(ValueOutOfRangeStatus(baseSettings().gLanguage, value, maximum));
}

class Signal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each group gets a CV number of its own, so an effect or byte routed to the wrong group
        // shows up in the comparison.
        model.pSemaphoreKonfigAddrCV = 9;
        model.pSemaphoreKonfigVorsignalAddrCV = 10;
        model.pSemaphoreKonfigFlagsCV = 11;
        model.pSemaphoreKonfigLEDPWMCV = 12;
        model.pSemaphoreKonfigMastTypCV = 13;
        model.pSemaphoreKonfigKonfigurationCV = 14;
        model.pSemaphoreKonfigBewegungCV = 15;
        model.pSemaphoreKonfigModusPresetM83CV = 16;
        model.pSemaphoreKonfigDrehscheibePositionCV = 17;
        model.pSemaphoreKonfigDrehscheibeAnschluesseCV = 18;
    }
    // The model must stay declared before v, because members are built in this order. SetUp fills
    // the model only after v exists, so the tests rely on v seeing later changes to it.
    MfxBlockModel model;
    SignalValues v{model};
};

TEST_F(Signal, TwoByteAddressesBuildFromTheirBytes)
{
    // The read puts 0 into the field so that the arriving bytes build on a clean number. Byte 1 is
    // the high one: 0x12 * 256 + 0x34 = 4608 + 52 = 4660.
    const Effects read = v.readPressed(0);
    EXPECT_EQ(read, Effects{Effect::read(9, 1, 2)});
    EXPECT_EQ(v.field[0], QStringLiteral("0"));
    v.SetMFXSemaphoreKonfigValue(9, 1, 0x12);
    v.SetMFXSemaphoreKonfigValue(9, 2, 0x34);
    EXPECT_EQ(v.field[0], QStringLiteral("4660"));
    EXPECT_EQ(v.writePressed(0), Effects{Effect::writeMulti(9, 1, 2, "1234")});

    // A byte replaces only its own half of the number in the field, whether that number was read
    // or typed. A low byte of 0 leaves 4608, and a high byte of 0 leaves 52 of the typed 4660.
    v.SetMFXSemaphoreKonfigValue(9, 2, 0);
    EXPECT_EQ(v.field[0], QStringLiteral("4608"));
    v.fieldEdited(0, QStringLiteral("4660"));
    v.SetMFXSemaphoreKonfigValue(9, 1, 0);
    EXPECT_EQ(v.field[0], QStringLiteral("52"));
    v.fieldEdited(0, QStringLiteral("70000"));
    EXPECT_EQ(v.writePressed(0), Effects{refused(70000, 65535)});
    // The largest two-byte number still passes, and goes out as four upper-case hex digits.
    v.fieldEdited(0, QStringLiteral("65535"));
    EXPECT_EQ(v.writePressed(0), Effects{Effect::writeMulti(9, 1, 2, "FFFF")});

    // The address has two bytes, so a third one must not disturb the field.
    v.SetMFXSemaphoreKonfigValue(10, 3, 5);
    EXPECT_TRUE(v.field[1].isEmpty());
}

TEST_F(Signal, BytesLandInTheirFieldsAndControls)
{
    // Within CV 14 index n belongs to field n + 6, so index 8 is field 14. Index 9 would spill
    // into field 15, which belongs to CV 15, and has to be dropped.
    v.SetMFXSemaphoreKonfigValue(14, 8, 2);
    EXPECT_EQ(v.field[14], QStringLiteral("2"));
    EXPECT_EQ(v.popupRow[9], 2);
    v.SetMFXSemaphoreKonfigValue(14, 9, 1);
    EXPECT_EQ(v.field[15], QString());
    v.SetMFXSemaphoreKonfigValue(13, 2, 1);
    EXPECT_EQ(v.field[6], QStringLiteral("1"));
    EXPECT_EQ(v.popupRow[1], 1);
    v.SetMFXSemaphoreKonfigValue(12, 1, 9);
    EXPECT_EQ(v.slider, 9);
    v.SetMFXSemaphoreKonfigValue(17, 2, 5);
    EXPECT_EQ(v.field[22], QStringLiteral("5"));
    // A row a popup does not have shows no row.
    v.fieldEdited(15, QStringLiteral("7"));
    EXPECT_EQ(v.popupRow[10], -1);
    v.fieldEdited(15, QStringLiteral("4"));
    EXPECT_EQ(v.popupRow[10], 4);
}

TEST_F(Signal, FlagBoxesKeepTheBitsTheyDoNotShow)
{
    // 133 is 128 + 4 + 1, which lights boxes 7, 2 and 0. Clicking box 1 adds 2 and gives 135.
    v.fieldEdited(3, QStringLiteral("133"));
    EXPECT_TRUE(v.flag[0] && v.flag[2] && v.flag[7]);
    EXPECT_FALSE(v.flag[1]);
    v.flagClicked(1);
    EXPECT_EQ(v.field[3], QStringLiteral("135"));
    // Bit 3 has no box: clicking bit 0 keeps it.
    v.fieldEdited(3, QStringLiteral("8"));
    EXPECT_FALSE(v.flag[0] || v.flag[1] || v.flag[2] || v.flag[7]);
    v.flagClicked(0);
    EXPECT_EQ(v.field[3], QStringLiteral("9"));
    // A click without a box must leave the number alone, or it would switch a bit the user can't
    // see.
    v.flagClicked(4);   // no such box
    EXPECT_EQ(v.field[3], QStringLiteral("9"));
}

TEST_F(Signal, SliderAndPopupsWriteTheField)
{
    v.sliderMoved(9);
    EXPECT_EQ(v.field[4], QStringLiteral("9"));
    v.popupChosen(0, 4);
    EXPECT_EQ(v.field[5], QStringLiteral("4"));
    v.popupChosen(1, 0);
    EXPECT_EQ(v.field[6], QStringLiteral("0"));
    // Popups 2 and 9 sit at the two ends of CV 14: popup 2 feeds field 7, sent as index 1, and
    // popup 9 feeds field 14, sent as index 8.
    v.popupChosen(2, 3);
    EXPECT_EQ(v.writePressed(7), Effects{Effect::writeSingle(14, 1, 3)});
    v.popupChosen(9, 1);
    EXPECT_EQ(v.writePressed(14), Effects{Effect::writeSingle(14, 8, 1)});
    v.popupChosen(11, 7);   // out of the popup's rows
    EXPECT_TRUE(v.field[20].isEmpty());
}

TEST_F(Signal, SidingsListReadAndWrite)
{
    v.SetMFXSemaphoreKonfigValue(18, 1, 3);
    // Bit 0 is the track box and bit 1 the polarity box, so 3 ticks both. 4 ticks neither,
    // although the value is not zero.
    EXPECT_EQ(v.sidings[0].value, QStringLiteral("3"));
    EXPECT_TRUE(v.sidings[0].track && v.sidings[0].polarity);
    v.SetMFXSemaphoreKonfigValue(18, 2, 4);
    EXPECT_FALSE(v.sidings[1].track || v.sidings[1].polarity);

    // The second argument is the bit's value, not its position: 1 and then 2 make 3.
    v.sidingBoxClicked(3, 1);
    v.sidingBoxClicked(3, 2);
    EXPECT_EQ(v.sidings[3].value, QStringLiteral("3"));
    v.sidingValueEdited(3, QStringLiteral("6"));
    EXPECT_FALSE(v.sidings[3].track);
    EXPECT_TRUE(v.sidings[3].polarity);
    EXPECT_EQ(v.sidings[3].value, QStringLiteral("6"));
    // 6 is 4 + 2, and the click adds 1. The 4 has no box and survives, giving 7.
    v.sidingBoxClicked(3, 1);
    EXPECT_EQ(v.sidings[3].value, QStringLiteral("7"));

    // Rows never read would go out as 0 over the decoder's values: refused.
    const Effects incomplete = v.writePressed(22);
    ASSERT_EQ(incomplete.size(), 1) << describe(incomplete).toStdString();
    EXPECT_EQ(incomplete[0].kind, Effect::Kind::Status);
    EXPECT_TRUE(incomplete[0].status.beep);
    EXPECT_FALSE(incomplete[0].status.text.isEmpty());

    // Row r is filled by byte r + 1, so after this loop every row has a value and the list may be
    // written.
    for (int r = 0; r < SignalValues::kSidings; ++r)
        v.SetMFXSemaphoreKonfigValue(18, r + 1, r);
    QByteArray hex;
    // Each row takes two hex digits, zero-padded: row 5 is "05" and row 10 is "0A".
    for (int r = 0; r < SignalValues::kSidings; ++r)
        hex += QByteArray::number(r, 16).rightJustified(2, '0').toUpper();
    EXPECT_EQ(v.writePressed(22), Effects{Effect::writeMulti(18, 1, 30, hex)});
    // The list goes out as one write, so a single row that doesn't fit holds back all thirty.
    v.sidingValueEdited(5, QStringLiteral("300"));
    EXPECT_EQ(v.writePressed(22), Effects{refused(300)});

    std::array<bool, SignalValues::kSidings> selected{};
    selected[2] = selected[5] = true;
    v.ReInitListBoxSemaphoreKonfigSidings(false, selected);
    // Row 5 still held the 300 here. Clearing works on the text and doesn't care whether it is a
    // valid number.
    EXPECT_TRUE(v.sidings[2].value.isEmpty() && v.sidings[5].value.isEmpty());
    EXPECT_EQ(v.sidings[4].value, QStringLiteral("4"));
    // Reading empties the whole list first, including row 4, which the selection had spared.
    EXPECT_EQ(v.readPressed(22), Effects{Effect::read(18, 1, 30)});
    EXPECT_TRUE(v.sidings[4].value.isEmpty());
}

TEST_F(Signal, OneByteWritesRefuseWhatDoesNotFit)
{
    struct Case {
        int group;
        const char* text;
        Effects expected;
    };
    // Text without a number counts as 0, while 256 and -1 are refused. Group 2 has nothing to
    // write and beeps.
    const Case cases[] = {{3, "255", {Effect::writeSingle(11, 1, 255)}}, {3, "256", {refused(256)}},
                          {3, "-1", {refused(-1)}},                     {15, "abc", {Effect::writeSingle(15, 1, 0)}},
                          {2, "1", {Effect::beep()}},                   {20, "3", {Effect::writeSingle(16, 1, 3)}}};
    for (const Case& c : cases) {
        v.fieldEdited(c.group, QLatin1String(c.text));
        EXPECT_EQ(v.writePressed(c.group), c.expected) << c.group << " " << c.text;
    }
    // Group 21 sends fields 21 and 22 together: 44 and 5 become "2C05". A first byte of 300
    // refuses the pair even though the second one fits.
    v.fieldEdited(21, QStringLiteral("300"));
    v.fieldEdited(22, QStringLiteral("5"));
    EXPECT_EQ(v.writePressed(21), Effects{refused(300)});
    v.fieldEdited(21, QStringLiteral("44"));
    EXPECT_EQ(v.writePressed(21), Effects{Effect::writeMulti(17, 1, 2, "2C05")});
    EXPECT_EQ(v.readPressed(2), Effects{Effect::beep()});
    EXPECT_EQ(v.readPressed(23), Effects{Effect::beep()});
}

TEST_F(Signal, ArmingAndClearing)
{
    // One call covers fields 7 to 14, and each field's start moves on by its distance from the
    // first: field 14 gets 14 - 7 + 1 = 8.
    v.EnableGroupBoxSemaphoreKonfig(14, 7, 14, 1, 1, true);
    EXPECT_TRUE(v.boxEnabled[7] && v.boxEnabled[14]);
    EXPECT_EQ(v.arms[14].start, 8);
    v.fieldEdited(3, QStringLiteral("133"));
    v.fieldEdited(5, QStringLiteral("2"));
    v.sidingValueEdited(0, QStringLiteral("3"));
    v.clear();
    for (const QString& f : v.field)
        EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(v.flag[0] || v.flag[7]);
    // Cleared popups show no row at all, since row 0 would look like a value that had been read.
    EXPECT_EQ(v.popupRow[0], -1);
    EXPECT_FALSE(v.boxEnabled[7]);
    EXPECT_EQ(v.arms[14].cv, -1);
}

TEST_F(Signal, CopyLines)
{
    QStringList captions, popups;
    for (int g = 0; g < SignalValues::kGroups; ++g)
        captions << QStringLiteral("G%1").arg(g);
    for (int p = 0; p < SignalValues::kPopups; ++p)
        popups << QString();
    popups[0] = QStringLiteral("Exit signal");
    // Enabling decides which groups are copied, and groups 0, 5, 6, 21 and 22 give the first five
    // lines. Each siding then adds a line, filled or not.
    v.EnableGroupBoxSemaphoreKonfig(1, 0, 0, 1, 2, true);
    v.EnableGroupBoxSemaphoreKonfig(1, 5, 6, 1, 1, true);
    v.EnableGroupBoxSemaphoreKonfig(1, 21, 22, 1, 2, true);
    v.fieldEdited(0, QStringLiteral("12"));
    v.fieldEdited(5, QStringLiteral("4"));
    v.fieldEdited(21, QStringLiteral("3"));
    v.sidingValueEdited(1, QStringLiteral("2"));
    const QStringList lines = SignalCopyLines(v, captions, popups);
    ASSERT_EQ(lines.size(), 5 + SignalValues::kSidings);
    EXPECT_EQ(lines[0], QStringLiteral("G0 = 12"));
    // The text in brackets is the one handed in for the popup. Group 6 has neither a value nor a
    // text, and keeps its empty brackets.
    EXPECT_EQ(lines[1], QStringLiteral("G5 = 4 (Exit signal)"));
    EXPECT_EQ(lines[2], QStringLiteral("G6 =  ()"));
    // Field 22 appears here as the second byte of group 21. The G22 line after it only heads the
    // sidings, whose rows count from 1, so sidings[1] is "#2".
    EXPECT_EQ(lines[3], QStringLiteral("G21 = Byte #1 = 3; Byte #2 = ;"));
    EXPECT_EQ(lines[4], QStringLiteral("G22 = "));
    EXPECT_EQ(lines[5], QStringLiteral("#1 = "));
    EXPECT_EQ(lines[6], QStringLiteral("#2 = 2"));
}

TEST(SignalPopups, RowsPerLanguage)
{
    EXPECT_EQ(BewegungsmusterRows(0).first(), QStringLiteral("slowly"));
    // Languages 10 and 25 show the English rows here.
    EXPECT_EQ(BewegungsmusterRows(10).last(), QStringLiteral("medium fast movement with bouncing of arm 1"));
    EXPECT_EQ(BewegungsmusterRows(1)[4], QStringLiteral("Mouvement de vitesse rapide avec mouvement de ressort"));
    EXPECT_EQ(BewegungsmusterRows(2)[6], QString::fromUtf8("Mittel und Flügel 1 wippt"));
    // Stored pieces are joined as they stand, combining accents included.
    EXPECT_EQ(BewegungsmusterRows(5)[0], QString::fromUtf8("L\u00e5\u030angsam r\u00f6\u0308relse"));
    EXPECT_EQ(UeberblendenRows(25).size(), 4);
    EXPECT_EQ(UeberblendenRows(25)[3], QStringLiteral("one after the other, 0.5 sec. pause"));
    // The rows of languages 7 and 9 differ only in the final t, so mixing up the two would show.
    EXPECT_EQ(UeberblendenRows(7)[0], QStringLiteral("samtidigt"));
    EXPECT_EQ(UeberblendenRows(9)[0], QStringLiteral("samtidig"));
}

}
