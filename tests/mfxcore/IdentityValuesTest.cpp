/*
 * Checks how IdentityValues turns edits and button presses into the bytes of the name, user,
 * target and command analog groups. Target edits change state in the shared core object, and
 * writePressed builds one write from the current values and the CV that core->model holds for the
 * group. Write presses come back as Effects to compare, while the command analog read goes out at
 * once and shows up in link.sent. Two helper tests pin down the cutting of UTF-8 text and the
 * joining of the article bytes.
 */
#include "ReadCoreFixture.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxValueText.h"
#include "mfx/core/values/IdentityValues.h"

using namespace mfx;

namespace {

// Hex text takes two digits a byte, so zeros(1) is "00" and zeros(16) has 32 digits.
QByteArray zeros(int bytes)
{
    return QByteArray(2 * bytes, '0');
}

TEST(IdentityHelpers, NamesAreCutAtACharacterBoundary)
{
    // Whatever the length of the text, the expected hex stands for exactly 16 bytes: short texts
    // are filled up, long ones cut.
    const struct {
        QString text;
        QByteArray hex;
    } cases[] = {
        {QString(), zeros(16)},
        {QStringLiteral("Br86"), QByteArray("42723836") + zeros(12)},
        {QString(16, QLatin1Char('a')) + QStringLiteral("b"), QByteArray(16, 'a').toHex().toUpper()},
        // "ä" is two bytes and the 16th byte is left: it is dropped whole, the rest is zero.
        {QString(15, QLatin1Char('a')) + QStringLiteral("\u00e4"), QByteArray(15, 'a').toHex().toUpper() + zeros(1)},
        {QString(14, QLatin1Char('a')) + QStringLiteral("\u00e4"), QByteArray(14, 'a').toHex().toUpper() + "C3A4"},
        // A character outside the basic plane is four bytes (a surrogate pair in the text).
        {QString(13, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x9A\x82"), QByteArray(13, 'a').toHex().toUpper() + zeros(3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8Hexed(c.text, 16), c.hex) << c.text.toStdString();
}

// The three texts are bytes, highest first: 0, 1, 0 gives 1 * 256 = 256. An empty text counts as 0
// while another one is filled, but three empty texts give an empty number, not 0.
TEST(IdentityHelpers, ArticleNumber)
{
    EXPECT_EQ(ArticleNumberText(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")), QStringLiteral("256"));
    EXPECT_EQ(ArticleNumberText(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")), QStringLiteral("65536"));
    EXPECT_EQ(ArticleNumberText(QString(), QString(), QStringLiteral("37")), QStringLiteral("37"));
    EXPECT_EQ(ArticleNumberText(QString(), QString(), QString()), QString());
}

}

TEST_F(ReadCore, IdentityWritesBuildTheGroupsBytes)
{
    IdentityValues v(*core);
    EXPECT_EQ(v.writePressed(0, 1), Effects{Effect::beep()}) << "no name group found";
    // Groups 0, 1 and 2 are name, user and target; 3 beeps like a group whose CV is not known.
    EXPECT_EQ(v.writePressed(3, 1), Effects{Effect::beep()});
    core->model.pRootNameCV = 9;
    core->model.pRootUserCV = 10;
    core->model.pRootTargetCV = 7;
    EXPECT_EQ(v.writePressed(0, 1), Effects{Effect::writeMulti(9, 1, 16, zeros(16))});
    v.nameEdited(1, QStringLiteral("Br8."));
    EXPECT_EQ(v.writePressed(1, 1), Effects{Effect::writeMulti(10, 1, 16, QByteArray("4272382E") + zeros(12))});

    // These edits fill the eight target bytes: 01, symbol 10 (0A), the byte chosen by the radio
    // button, 12 (0C), manufacturer 162 (A2), then article bytes 01 02 03. Row 4 of the
    // manufacturer list puts 162 into cs2[0], so the loop starts at 1.
    v.ms1Clicked(true);
    v.ms1TypeChosen(1);
    v.esuFieldEdited(0, QStringLiteral("99"));
    v.esuFieldEdited(1, QStringLiteral("12"));
    v.manufacturerChosen(4);
    for (int k = 1; k <= 3; ++k)
        v.cs2Edited(k, QString::number(k));
    EXPECT_EQ(core->target.ms1Symbol, QStringLiteral("10"));
    EXPECT_EQ(core->target.cs2[0], QStringLiteral("162"));
    EXPECT_EQ(core->GetActualDecoderManufacturer(), 162);
    EXPECT_EQ(core->target.article, QString::number(0x010203));

    // Field 0 keeps its 99 in all three cases, but only kind 2 sends it, as hex 63; kinds 0 and 1
    // send their own byte.
    const struct {
        int esu;
        const char* third;
    } kinds[] = {{0, "00"}, {1, "20"}, {2, "63"}};
    for (const auto& k : kinds) {
        v.esuChosen(k.esu);
        EXPECT_EQ(v.writePressed(2, 1), Effects{Effect::writeMulti(7, 1, 8, QByteArray("010A") + k.third + "0CA2010203")}) << k.esu;
    }
    // No radio button on: the byte of the "Idx 3" field, 0 when it is empty.
    core->target.esuKind = -1;
    v.esuFieldEdited(0, QString());
    EXPECT_EQ(v.writePressed(2, 1)[0].hex, QByteArray("010A000CA2010203"));

    // A field that holds no byte refuses the whole group.
    v.cs2Edited(3, QStringLiteral("-1"));
    const Effects refused = v.writePressed(2, 1);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].kind, Effect::Kind::Status);
    EXPECT_EQ(refused[0].status.text, ValueOutOfRangeStatus(1, -1).text);
}

TEST_F(ReadCore, IdentityManufacturerAndSymbolEdits)
{
    IdentityValues v(*core);
    // Typing a known number selects no row; only a read answer does.
    v.cs2Edited(0, QStringLiteral("85"));
    EXPECT_EQ(core->target.manufacturerRow, -1);
    EXPECT_EQ(core->GetActualDecoderManufacturer(), 85);
    v.cs2Edited(0, QStringLiteral("0"));
    EXPECT_EQ(core->GetActualDecoderManufacturer(), 85) << "0 leaves the manufacturer as it was";
    // Choosing a row, unlike typing its number, sets the field and the row together.
    v.manufacturerChosen(0);
    EXPECT_EQ(core->target.cs2[0], QStringLiteral("85"));
    EXPECT_EQ(core->target.manufacturerRow, 0);
    v.ms1TypeChosen(-1);
    EXPECT_TRUE(core->target.ms1Symbol.isEmpty());
    // cs2[2] is the middle article byte: with its neighbours empty, 1 gives 256.
    v.cs2Edited(2, QStringLiteral("1"));
    EXPECT_EQ(core->target.article, QStringLiteral("256"));
    v.cs2Edited(2, QString());
    EXPECT_TRUE(core->target.article.isEmpty());
}

TEST_F(ReadCore, IdentityCommandAnalogGroup)
{
    IdentityValues v(*core);
    // A call for another panel's op is turned down by returning false; an accepted one leaves CV,
    // start index and count in the button.
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::Motor, {5, 0, 1, 1, 1}, true}));
    ASSERT_TRUE(v.arm(PanelCall{PanelOp::CmdAnalog, {44, 1, 3}, true}));
    EXPECT_EQ(v.cmdAnalogButton, (ButtonArming{44, 1, 3, true}));
    // The index counts from 1, so byte 2 lands in cmdAnalog[1], and 4 lies beyond the three bytes.
    EXPECT_TRUE(v.cmdAnalogValue(2, 17));
    EXPECT_FALSE(v.cmdAnalogValue(4, 1));
    EXPECT_EQ(v.cmdAnalog[1], QStringLiteral("17"));

    // The read empties the fields and asks for the three bytes.
    core->model.pOffsetFuncCmdAnalogCV = 44;
    v.cmdAnalogReadPressed();
    EXPECT_EQ(v.cmdAnalog[1], QString());
    EXPECT_EQ(link.sent, QStringList{"read 44,1,3"});
    v.cmdAnalogValue(1, 5);
    v.clear();
    EXPECT_EQ(v.cmdAnalog[0], QString());
}
