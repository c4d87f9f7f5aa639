/*
 * Types texts into one field of the hex and decimal calculator, clicks the button for that
 * direction and compares both fields. Each conversion reads one field and writes the other, which
 * lets a single window serve a whole table of cases. Decimal text goes through a double, while hex
 * text is read as a signed 64-bit number, so the two directions have different limits.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CVWindowTestSupport.h"
#include "windows/calculators/WindowHexer.h"

namespace {

class Hexer : public ::testing::Test {
protected:
    void SetUp() override { w = WindowHexer::ShowWindow(); }
    void TearDown() override { closeCalculator<WindowHexer>(); }
    WindowHexer* w = nullptr;
};

TEST_F(Hexer, HexToDecimalWritesOnlyTheDecimalField)
{
    // A prefix of 0x, 0X or &H and a trailing h or H are skipped. Text that is not a hex number
    // gives 0, and a minus sign is enough for that: -FF is not read as -255.
    const struct {
        const char* hex;
        const char* dec;
    } cases[] = {
        {"FF", "255"},
        {"0xFF", "255"},
        {"0XFF", "255"},
        {"&HFF", "255"},
        {"FFh", "255"},
        {"FFH", "255"},
        {"0x1000", "4096"},
        {"", "0"},
        {"G", "0"},
        {"0x", "0"},
        {"7FFFFFFFFFFFFFFF", "9223372036854775807"},
        // Beyond the signed 64-bit range, 16 digits with the top bit set included: the smallest
        // signed 64-bit value, so the pattern written for a negative number does not read back.
        {"0x10000000000000000", "-9223372036854775808"},
        {"FFFFFFFFFFFFFFFF", "-9223372036854775808"},
        {"-FF", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        w->EditField1->setText(QString::fromUtf8(c.hex));
        w->PushButton1->click();
        EXPECT_EQ(w->EditField2->text(), QString::fromUtf8(c.dec));
        EXPECT_EQ(w->EditField1->text(), QString::fromUtf8(c.hex));
    }
}

TEST_F(Hexer, DecimalToHexWritesOnlyTheHexField)
{
    // Numbers are cut to their whole part, so 4096.7 gives 0x1000. Negative ones appear as a
    // 64-bit two's complement pattern, -1 as sixteen F, and anything below the smallest signed
    // 64-bit value stays at 0x8000000000000000. Positive ones can need more than sixteen digits,
    // as 1e20 does with seventeen.
    const struct {
        const char* dec;
        const char* hex;
    } cases[] = {
        {"256", "0x100"},
        {"4096", "0x1000"},
        {"255", "0xFF"},
        {"16abc", "0x10"},
        {"", "0x0"},
        {"abc", "0x0"},
        {"4096.7", "0x1000"},
        {"-1", "0xFFFFFFFFFFFFFFFF"},
        {"-9223372036854775808", "0x8000000000000000"},
        {"18446744073709549568", "0xFFFFFFFFFFFFF800"},   // the largest double below 2^64
        {"18446744073709551616", "0x10000000000000000"},
        {"1e20", "0x56BC75E2D63100000"},
        {"-1e30", "0x8000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dec);
        w->EditField2->setText(QString::fromUtf8(c.dec));
        w->PushButton2->click();
        EXPECT_EQ(w->EditField1->text(), QString::fromUtf8(c.hex));
        EXPECT_EQ(w->EditField2->text(), QString::fromUtf8(c.dec));
    }
}

TEST_F(Hexer, RoundTripsThroughBothDirections)
{
    // 9007199254740992 is 2 to the power of 53, up to which a double holds every whole number
    // exactly, so no digit is lost on the way to hex and back.
    for (const char* dec : {"4096", "0", "9007199254740992"}) {
        SCOPED_TRACE(dec);
        w->EditField2->setText(QString::fromUtf8(dec));
        w->PushButton2->click();
        // Cleared so that the result can only come from the second conversion and not from the
        // text typed before.
        w->EditField2->clear();
        w->PushButton1->click();
        EXPECT_EQ(w->EditField2->text(), QString::fromUtf8(dec));
    }
}

TEST_F(Hexer, ButtonCaptionsFollowTheLanguageTheHeadingsDoNot)
{
    const struct {
        qint64 language;
        const char* toDec;
        const char* toHex;
    } cases[] = {
        {0, "Calculate Dec", "Calculate Hex"},
        {4, "Dec berekenen", "Hex berekenen"},
        {5, "Beräkna Dec", "Beräkna Hex"},
        {8, "Calcular Dec", "Calcular Hex"},
        {11, "Dec を計算しなさい", "Hex を計算しなさい"},
        {10, "Calculate Dec", "Calculate Hex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope language(c.language);
        w->AdjustToLanguage();
        EXPECT_EQ(w->PushButton1->text(), QString::fromUtf8(c.toDec));
        EXPECT_EQ(w->PushButton2->text(), QString::fromUtf8(c.toHex));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Hex <--> Dec"));
        EXPECT_EQ(w->StaticText1->text(), QStringLiteral("Hex"));
        EXPECT_EQ(w->StaticText2->text(), QStringLiteral("Dec"));
    }
}

}
