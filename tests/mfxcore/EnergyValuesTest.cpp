#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/EnergyValues.h"
#include "mfx/core/values/TelemetryValues.h"

using namespace mfx;

namespace {

class EnergyValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        baseSettings().gLanguage = 0;
        m.pEnergyConfigFlagsCV = 80;
        m.pEnergyWegeCV = 81;
        m.pEnergyWaitCV = 84;
    }
    QList<int> checkedBoxes(int row) const
    {
        QList<int> on;
        for (int b = 8 * row; b < 8 * row + 8; ++b)
            if (v.boxChecked(b))
                on << b;
        return on;
    }
    MfxBlockModel m;
    EnergyValues v{m};
};

TEST_F(EnergyValuesTest, FlagBytesAndTheirBoxes)
{
    v.byteRead(80, 1, 0x0B);
    EXPECT_EQ(v.field[0], QStringLiteral("11"));
    EXPECT_EQ(checkedBoxes(0), (QList<int>{0, 1, 3}));

    v.fieldEdited(3, QStringLiteral("3"));
    EXPECT_EQ(checkedBoxes(3), (QList<int>{24, 25}));

    // Bits 4 to 7 of byte 1 have no box: a click keeps them.
    v.fieldEdited(0, QStringLiteral("255"));
    EXPECT_EQ(checkedBoxes(0), (QList<int>{0, 1, 2, 3}));
    v.boxClicked(0);
    EXPECT_EQ(v.field[0], QStringLiteral("254"));
    v.boxClicked(0);
    EXPECT_EQ(v.field[0], QStringLiteral("255"));
    v.fieldEdited(1, QString());
    v.boxClicked(10);
    EXPECT_EQ(v.field[1], QStringLiteral("4"));
    v.boxClicked(5);   // no such box
    EXPECT_EQ(v.field[0], QStringLiteral("255"));
}

TEST_F(EnergyValuesTest, RowsReadWriteAndArm)
{
    v.byteRead(81, 3, 7);
    v.byteRead(81, 4, 9);   // the distances have three bytes
    v.byteRead(84, 2, 33);
    EXPECT_EQ(v.field[6], QStringLiteral("7"));
    EXPECT_EQ(v.field[12], QStringLiteral("33"));

    EXPECT_EQ(describe(v.readPressed(12)), QStringLiteral("Read(84, 2, 1)"));
    EXPECT_EQ(v.field[12], QStringLiteral("0"));
    EXPECT_EQ(describe(v.readPressed(7)), QStringLiteral("Beep"));   // no times group
    v.fieldEdited(5, QStringLiteral("256"));
    EXPECT_EQ(describe(v.writePressed(5)), QStringLiteral("Status(Error: value 256 is not 0 to 255, nothing written)"));
    v.fieldEdited(5, QStringLiteral("25"));
    EXPECT_EQ(describe(v.writePressed(5)), QStringLiteral("WriteSingle(81, 2, 25)"));

    v.arm({PanelOp::Energy, {2, 300, 3}, true});
    EXPECT_EQ(v.button[7], (ButtonArm{300, 1, 1, true}));
    EXPECT_EQ(v.button[9], (ButtonArm{300, 3, 1, true}));
    v.arm({PanelOp::Energy, {5, 300, 3}, true});
    EXPECT_EQ(v.groupEnabled, (std::array<bool, 5>{false, false, true, false, false}));
    v.clear();
    EXPECT_EQ(v.button[7], ButtonArm{});
    EXPECT_EQ(v.field[12], QString());
}

TEST_F(EnergyValuesTest, CopyLines)
{
    std::array<QString, 9> labels;
    for (int i = 0; i < 9; ++i)
        labels[size_t(i)] = QStringLiteral("L%1").arg(i);
    v.arm({PanelOp::Energy, {0, 80, 4}, true});
    v.arm({PanelOp::Energy, {4, 84, 2}, true});
    v.fieldEdited(0, QStringLiteral("1"));
    v.fieldEdited(11, QStringLiteral("5"));
    EXPECT_EQ(v.copyLines(QStringLiteral("Buffer"), labels),
              (QStringList{"Buffer Byte #1 = 1", "Buffer Byte #2 = ", "Buffer Byte #3 = ", "Buffer Byte #4 = ", "L7 = 5", "L8 = "}));
}

TEST(TelemetryValues, BigEndianCountersBothWays)
{
    baseSettings().gLanguage = 0;
    MfxBlockModel m;
    m.pTelemetryBetriebsdauerCV = 90;
    m.pTelemetryEmpfangsfehlerCV = 93;
    TelemetryValues v(m);
    for (qint64 index = 1; index <= 4; ++index)
        v.byteRead(90, index, index == 2 ? 1 : 0);
    EXPECT_EQ(v.field[0], QStringLiteral("65536"));
    v.byteRead(90, 4, 0xFF);
    EXPECT_EQ(v.field[0], QStringLiteral("65791"));

    struct Case { int row; const char* typed; const char* effects; };
    const Case cases[] = {
        {0, "3600", "WriteMulti(90, 1, 4, 00000E10)"},
        {3, "65535", "WriteMulti(93, 1, 2, FFFF)"},
        {3, "65536", "Status(Error: value 65536 is not 0 to 65535, nothing written)"},
        {1, "5", "Beep"},
    };
    for (const Case& c : cases) {
        v.fieldEdited(c.row, QString::fromLatin1(c.typed));
        EXPECT_EQ(describe(v.writePressed(c.row)), QString::fromLatin1(c.effects)) << c.typed;
    }
    EXPECT_EQ(describe(v.readPressed(3)), QStringLiteral("Read(93, 1, 2)"));
    EXPECT_EQ(v.field[3], QStringLiteral("0"));

    v.arm({PanelOp::Telemetry, {3, 93, 2}, true});
    EXPECT_EQ(v.button[3], (ButtonArm{93, 1, 2, true}));
    v.clear();
    EXPECT_EQ(v.button[3], ButtonArm{});
    EXPECT_EQ(v.field[0], QString());
}

}
