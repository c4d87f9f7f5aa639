/*
 * Checks the miscellaneous page: twelve rows spread over nine group boxes, each row with one byte
 * and some with flag boxes. Enabling a box arms its rows with a CV and index, which read and write
 * presses then use, while SetMFXMiscValue puts an answer into the matching field. The field text
 * holds the value: typing sets the flag boxes, and a flag click changes one bit of the text.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/values/MiscValues.h"

using namespace mfx;

namespace {

class Misc : public ::testing::Test {
protected:
    // The scan's calls for a decoder with every misc group, CVs 30 to 38.
    void SetUp() override
    {
        // boxes[i] and props[i] belong together: both describe the group at CV 30 + i. The box
        // numbers jump because they don't follow CV order; box 6, at CV 33, is the one with four
        // rows.
        const qint64 boxes[9] = {0, 1, 2, 6, 3, 7, 8, 4, 5};
        qint64* props[9] = {&model.pMiscPersistenceCV, &model.pMiscPreserveCV,    &model.pMiscPorts1CV,
                            &model.pMiscOCinfoCV,      &model.pMiscPorts2CV,      &model.pMiscOCTresholdCV,
                            &model.pMiscPortsOCErrorInfoCV, &model.pMiscPorts3CV, &model.pMiscPorts4CV};
        for (int i = 0; i < 9; ++i) {
            *props[i] = 30 + i;
            v.EnableGroupBoxMisc(boxes[i], 30 + i, 1, 1, true);
        }
    }
    // Has to come before v, which is constructed from it.
    MfxBlockModel model;
    MiscValues v{model};
};

TEST_F(Misc, EveryRowReadsAndWritesItsGroup)
{
    struct Case {
        int row;
        qint64 cv, index;
    };
    // Rows 6 to 9 share CV 33 and differ by index 1 to 4. The rows after them therefore don't
    // match their box numbers: row 10 is box 7 and row 11 is box 8.
    const Case cases[] = {{0, 30, 1}, {1, 31, 1}, {2, 32, 1}, {3, 34, 1},  {4, 37, 1},  {5, 38, 1},
                          {6, 33, 1}, {7, 33, 2}, {9, 33, 4}, {10, 35, 1}, {11, 36, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(v.readPressed(c.row), Effects{Effect::read(c.cv, c.index, 1)}) << c.row;
        // The press itself sets the field to "0"; the 17 arrives afterwards as the answer.
        EXPECT_EQ(v.field[size_t(c.row)], QStringLiteral("0"));
        v.SetMFXMiscValue(c.cv, c.index, 17);
        EXPECT_EQ(v.field[size_t(c.row)], QStringLiteral("17")) << c.row;
        EXPECT_EQ(v.writePressed(c.row), Effects{Effect::writeSingle(c.cv, c.index, 17)}) << c.row;
        EXPECT_TRUE(v.arms[size_t(c.row)].on);
        EXPECT_EQ(v.arms[size_t(c.row)].start, c.index);
    }
    EXPECT_TRUE(v.ocLabelEnabled[3]);
    // The one-byte groups take index 1 only.
    v.SetMFXMiscValue(30, 2, 99);
    EXPECT_EQ(v.field[0], QStringLiteral("17"));
}

TEST_F(Misc, FieldsDriveTheirFlagBoxes)
{
    v.fieldEdited(0, QStringLiteral("5"));
    EXPECT_TRUE(v.flags[0][0] && v.flags[0][2]);
    EXPECT_FALSE(v.flags[0][1]);
    v.fieldEdited(11, QStringLiteral("7"));
    EXPECT_TRUE(v.flags[11][0] && v.flags[11][1] && v.flags[11][2]);
    // Row 7 is a threshold, a plain number, so even 255 sets no flag.
    v.fieldEdited(7, QStringLiteral("255"));
    for (bool b : v.flags[7])
        EXPECT_FALSE(b);
    // Text that is no number leaves the flags off.
    v.fieldEdited(2, QStringLiteral("text"));
    for (bool b : v.flags[2])
        EXPECT_FALSE(b);
}

TEST_F(Misc, FlagClicksKeepTheBitsWithoutABox)
{
    // 255 without bit 0 is 254: the upper bits stay in the field.
    v.fieldEdited(2, QStringLiteral("255"));
    v.flagClicked(2, 0);
    EXPECT_EQ(v.field[2], QStringLiteral("254"));
    v.fieldEdited(1, QStringLiteral("6"));
    v.flagClicked(1, 0);
    EXPECT_EQ(v.field[1], QStringLiteral("7"));
    v.flagClicked(1, 0);
    EXPECT_EQ(v.field[1], QStringLiteral("6"));
    // 200 is 128 + 64 + 8; bit 1 adds 2, and the rest is kept.
    v.fieldEdited(11, QStringLiteral("200"));
    v.flagClicked(11, 1);
    EXPECT_EQ(v.field[11], QStringLiteral("202"));
    v.flagClicked(6, 0);   // a threshold row has no boxes
    EXPECT_EQ(v.field[6], QString());
}

TEST_F(Misc, UnfoundGroupsBeepAndBadNumbersSayWhy)
{
    MfxBlockModel empty;
    MiscValues none{empty};
    EXPECT_EQ(none.readPressed(0), Effects{Effect::beep()});
    EXPECT_EQ(none.writePressed(11), Effects{Effect::beep()});
    // The rows end at 11, so 12 beeps although every group is armed.
    EXPECT_EQ(v.writePressed(12), Effects{Effect::beep()});
    for (qint64 number : {256, -1}) {
        v.fieldEdited(10, QString::number(number));
        EXPECT_EQ(v.writePressed(10), Effects{Effect::showStatus(ValueOutOfRangeStatus(baseSettings().gLanguage, number))})
            << number;
    }
}

TEST_F(Misc, ClearingAndCopyLines)
{
    v.fieldEdited(0, QStringLiteral("5"));
    v.fieldEdited(10, QStringLiteral("12"));
    QStringList boxes, labels;
    for (int b = 0; b < 9; ++b)
        boxes << QStringLiteral("B%1").arg(b);
    for (int j = 0; j < 4; ++j)
        labels << QStringLiteral("L%1").arg(j);
    // Rows 6 to 9 are named by the four labels, the single-row groups by their box titles. An
    // empty field still gives its line, with nothing after the equals sign.
    const QStringList lines = MiscCopyLines(v, boxes, labels);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("B0 = 5"));
    EXPECT_EQ(lines[6], QStringLiteral("L0 = "));
    EXPECT_EQ(lines[10], QStringLiteral("B7 = 12"));
    EXPECT_EQ(lines[11], QStringLiteral("B8 = "));

    v.clear();
    for (const QString& f : v.field)
        EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(v.flags[0][0]);
    EXPECT_FALSE(v.boxEnabled[6]);
    EXPECT_FALSE(v.ocLabelEnabled[0]);
    EXPECT_EQ(v.arms[9].cv, -1);
    // No box is enabled any more, so there are no lines at all, not twelve empty ones.
    EXPECT_TRUE(MiscCopyLines(v, boxes, labels).isEmpty());
}

}
