/*
 * Drives SusiValues directly with answers, edits and button presses and compares the effects it
 * returns, turned into text by describe(), with the expected ones. The fixture gives each CV its
 * own number, so the first argument in an expected text shows which one a group used. Module cells
 * are addressed in two ways: edits and buttons take the group, while the texts lie in cells[],
 * where group 4 is cells[1]. Rows count from 0 and CV indexes from 1.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/SusiValues.h"

using namespace mfx;

namespace {

class SusiValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected status messages are the English texts of language 0.
        baseSettings().gLanguage = 0;
        m.pSusiTeilnehmerNrCV = 57;
        m.pSusiCV1020CV = 59;
        m.pSusiSlaveCV[2] = 58;
    }
    void fillModule(int group, int value)
    {
        for (int row = 0; row < SusiValues::kModuleRows; ++row)
            v.cellEdited(group, row, QString::number(value));
    }
    // m must be declared before v, which is built from it. Both exist before SetUp assigns the
    // CVs, so v has to look the numbers up in m when they are needed.
    MfxBlockModel m;
    SusiValues v{m};
};

TEST_F(SusiValuesTest, ReadAnswersFillFieldsAndModuleRows)
{
    v.byteRead(57, 1, 3);
    v.byteRead(58, 1, 5);
    v.byteRead(58, 40, 6);
    // Index 40 is the last row, 39. Index 41 lies past it and must leave row 39 at 6.
    v.byteRead(58, 41, 7);
    EXPECT_EQ(v.field[0], QStringLiteral("3"));
    EXPECT_EQ(v.cells[1][0], QStringLiteral("5"));
    EXPECT_EQ(v.cells[1][39], QStringLiteral("6"));
    // Labels run on across groups: 940 + 40 for the second module + row 39 gives 1019.
    EXPECT_EQ(SusiValues::rowLabel(4, 0), QStringLiteral("CV #940"));
    EXPECT_EQ(SusiValues::rowLabel(5, 39), QStringLiteral("CV #1019"));

    EXPECT_EQ(describe(v.readPressed(4)), QStringLiteral("Read(58, 1, 40)"));
    // A read empties the module's cells at once, whereas a single field goes to "0".
    EXPECT_EQ(v.cells[1][0], QString());
    EXPECT_EQ(describe(v.readPressed(0)), QStringLiteral("Read(57, 1, 1)"));
    EXPECT_EQ(v.field[0], QStringLiteral("0"));
    EXPECT_EQ(describe(v.readPressed(3)), QStringLiteral("Beep"));
}

TEST_F(SusiValuesTest, ModuleWritesSendRowsTwoToTheLastOrNothing)
{
    fillModule(4, 1);
    v.cellEdited(4, 0, QStringLiteral("99"));   // manufacturer and version are never written
    v.cellEdited(4, 2, QStringLiteral("171"));
    v.cellEdited(4, 39, QStringLiteral("12.5"));
    // 38 bytes for rows 2 to 39: 171 is AB, rows 3 to 38 give 36 times 01, and 12.5 is sent as 12,
    // which is 0C. Row 2 is index 3.
    const QByteArray hex = "AB" + QByteArray("01").repeated(36) + "0C";
    EXPECT_EQ(describe(v.writePressed(4)), QStringLiteral("WriteMulti(58, 3, 38, %1)").arg(QString::fromLatin1(hex)));

    // One empty row among those written blocks the whole module. Row 17 is named as 940 + 17.
    v.cellEdited(4, 17, QString());
    const Effects empty = v.writePressed(4);
    EXPECT_EQ(describe(empty), QStringLiteral("Status(Error: CV #957 holds no value, nothing written)"));
    // The text from describe() does not show the beep, so the flag is checked by itself.
    EXPECT_TRUE(empty.front().status.beep);
    v.cellEdited(4, 17, QStringLiteral("300"));
    EXPECT_EQ(describe(v.writePressed(4)), QStringLiteral("Status(Error: value 300 is not 0 to 255, nothing written)"));
    v.cellEdited(4, 1, QString());   // an empty version row does not matter
    // "0" is a value and may be written; only an empty text counts as missing.
    v.cellEdited(4, 17, QStringLiteral("0"));
    EXPECT_EQ(v.writePressed(4).front().kind, Effect::Kind::WriteMulti);
}

TEST_F(SusiValuesTest, SingleValuesAndTheReadOnlyParticipant)
{
    v.fieldEdited(0, QStringLiteral("3"));
    EXPECT_EQ(describe(v.writePressed(0)), QStringLiteral("Beep"));
    v.fieldEdited(1, QStringLiteral("300"));
    EXPECT_EQ(describe(v.writePressed(1)), QStringLiteral("Status(Error: value 300 is not 0 to 255, nothing written)"));
    v.fieldEdited(1, QStringLiteral("44"));
    EXPECT_EQ(describe(v.writePressed(1)), QStringLiteral("WriteSingle(59, 1, 44)"));
    EXPECT_EQ(describe(v.writePressed(2)), QStringLiteral("Beep"));
}

TEST_F(SusiValuesTest, ArmingAndClearing)
{
    // The button takes its CV from the operation, 450, and not 58 from the model. The operation
    // for group 6 must leave button 4 alone.
    v.arm({PanelOp::Susi, {4, 450, 40}, true});
    v.arm({PanelOp::Susi, {6, 450, 40}, true});
    EXPECT_EQ(v.button[4], (ButtonArm{450, 1, 40, true}));
    fillModule(4, 1);
    v.clear();
    EXPECT_EQ(v.button[4], ButtonArm{});
    EXPECT_EQ(v.cells[1][5], QString());
}

}
