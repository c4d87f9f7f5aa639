/*
 * Pins down the text and bit helpers of the MFX code with inputs and expected results: reading the
 * number at the start of a field, replacing one byte inside a decimal field, and building gear
 * words, merged bits and hex. The helpers are called directly with literals, so no test depends on
 * another.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxValueText.h"

using namespace mfx;

TEST(ValueText, LeadingNumberReadsWhatAFieldHolds)
{
    const struct {
        const char* text;
        qint64 value;
        bool has;
    } cases[] = {
        {"", 0, false},         {"abc", 0, false},      {"12", 12, true},          {"  12.7 sec", 12, true},
        {"-3", -3, true},       {"+4", 4, true},        {".5", 0, true},           {"09", 9, true},
        {"- 3", 0, false},      {"255x", 255, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(HasLeadingNumber(QString::fromLatin1(c.text)), c.has) << c.text;
    }
    // Thirty digits saturate instead of wrapping into a negative number.
    EXPECT_GT(LeadingNumber(QString(30, QLatin1Char('9'))), Q_INT64_C(9999999999));
}

TEST(ValueText, BigEndianBytesReplaceOnlyTheirOwnPlace)
{
    QString field = QStringLiteral("0");
    field = *FillEditFieldWithNumericalBigEndian(field, 4, 3, 1);
    // Positions count from the high end: 1 at place 3 of 4 gives 256, and 2 at place 4 adds up to
    // 258.
    field = *FillEditFieldWithNumericalBigEndian(field, 4, 4, 2);
    EXPECT_EQ(field, QStringLiteral("258"));
    EXPECT_EQ(*FillEditFieldWithNumericalBigEndian(field, 4, 1, 1), QString::number((1 << 24) + 258));
    EXPECT_EQ(*FillEditFieldWithNumericalBigEndian(QStringLiteral("65535"), 2, 1, 0), QStringLiteral("255"));
    // With a width of 3 nothing of the old 65535 remains; the result is the new value alone.
    EXPECT_EQ(*FillEditFieldWithNumericalBigEndian(QStringLiteral("65535"), 3, 2, 7), QStringLiteral("7"));
    // Places run from 1 to the width, so 0 and 3 in a two-byte field yield no result.
    EXPECT_FALSE(FillEditFieldWithNumericalBigEndian(QStringLiteral("5"), 2, 0, 1));
    EXPECT_FALSE(FillEditFieldWithNumericalBigEndian(QStringLiteral("5"), 2, 3, 1));
    // Bits above bit 31 of a four-byte field are dropped.
    EXPECT_EQ(*FillEditFieldWithNumericalBigEndian(QStringLiteral("4294967296"), 4, 4, 1), QStringLiteral("1"));
}

TEST(ValueText, GearBitsAndHex)
{
    EXPECT_EQ(GearValue(1, 2, false), 258);
    EXPECT_EQ(GearValue(1, 2, true), 513);
    EXPECT_EQ(GearValue(40, 0, true), 40);
    // The second argument is the mask of replaced bits: 0xF0 keeps its high half and takes 5
    // below.
    EXPECT_EQ(MergeBits(0xF0, 0x0F, 0x05), 0xF5);
    EXPECT_EQ(MergeBits(0xFF, 0x03, 0x00), 0xFC);
    EXPECT_EQ(BigEndianHex(0x07A1, 2), QByteArray("07A1"));
    EXPECT_EQ(BigEndianHex(0x1FF, 1), QByteArray("FF"));
    EXPECT_FALSE(ByteValue(-1));
    EXPECT_FALSE(ByteValue(256));
    EXPECT_EQ(*ByteValue(255), 255);
}
