/*
 * Checks the static AppHelpers functions that turn text into numbers, bytes and addresses and
 * back. Nearly all the work is in tables of input and expected result, which a loop runs through,
 * printing the input text when a row fails. The functions share no state here, so rows and tests
 * can be added or moved freely. Unreadable input is part of the contract: the number readers give
 * 0, the address reader -1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/AppHelpers.h"

namespace {
// Expected whenever the digits are worth more than the largest qint64. The value does not wrap:
// sixteen F digits give this minimum, not -1.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
}

TEST(HexToInt, MarkersDigitsAndLimits)
{
    // One marker is removed, then digits are read up to the first character that is none. "0x0xFF"
    // loses its first "0x", reads the "0" and stops at "x", so the result is 0. "-5" stops at
    // once, as no sign is read.
    struct Case {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0},
        {"FF", 255},
        {"ff", 255},
        {"0x1A", 0x1A},
        {"0X", 0},            // too short for the prefix: reads the "0"
        {"0x", 0},
        {"1AH", 0x1A},
        {"1ah", 0x1A},
        {"1AHEX", 0x1A},
        {"1A&XH", 0x1A},
        {"1AXH", 0x1A},
        {"&H1A", 0x1A},
        {"&h1a", 0x1A},
        {"HX1A", 0x1A},
        {"XH1A", 0x1A},
        {"H1A", 0x1A},
        {"HEX1A", 0x1A},
        {"H", 0},
        {"HEX", 0},
        {"0x0xFF", 0},        // only one marker goes
        {"&H1AH", 0},         // the suffix wins over the prefix: "&H1A" reads nothing
        {"12 34", 0x12},      // stops at the first non-digit
        {"{\"a\":1}", 0},
        {"<html>", 0},
        {"-5", 0},
        {"7FFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max()},
        {"8000000000000000", kMin},
        {"FFFFFFFFFFFFFFFF", kMin},
        {"1FFFFFFFFFFFFFFFFF", kMin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppHelpers::HexToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(HexToInt, ACaseOfTheOrderOfTests)
{
    // "0XH" is longer than two: the prefix goes first and leaves "H", which has no digit.
    EXPECT_EQ(AppHelpers::HexToInt(QStringLiteral("0XH")), 0);
    // "ABH": trailing H, so "AB".
    EXPECT_EQ(AppHelpers::HexToInt(QStringLiteral("ABH")), 0xAB);
}

TEST(BinToInt, MarkersDigitsAndLimits)
{
    // 63 ones are exactly the largest qint64 and one more digit overflows. The arrays must outlive
    // the table, which keeps only pointers into them.
    const QByteArray ones63(63, '1'), ones64(64, '1');
    // The markers mirror those of HexToInt with B in place of H. "1021" stops at the 2, leaving
    // "10", which is 2.
    struct Case {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0},
        {"101", 5},
        {"0b101", 5},
        {"0B", 0},
        {"101B", 5},
        {"101b", 5},
        {"101BIN", 5},
        {"101&XB", 5},
        {"101XB", 5},
        {"&B101", 5},
        {"BX101", 5},
        {"XB101", 5},
        {"BIN101", 5},
        {"B101", 5},
        {"1021", 2},
        {"2", 0},
        {ones63.constData(), std::numeric_limits<qint64>::max()},
        {ones64.constData(), kMin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppHelpers::BinToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The second argument is a least width, filled with zeros on the left: 255 at width 4 is "00FF",
// but 0x1234 at width 2 keeps all four digits. A width of 0 or less adds nothing, and zero still
// gives one digit.
TEST(HexAndBinFormat, PadButNeverCut)
{
    EXPECT_EQ(AppHelpers::HexFormat(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(AppHelpers::HexFormat(0x1234, 2), QStringLiteral("1234"));
    EXPECT_EQ(AppHelpers::HexFormat(0, 0), QStringLiteral("0"));
    EXPECT_EQ(AppHelpers::HexFormat(0xabc, -3), QStringLiteral("ABC"));
    // A negative number is written as its 64-bit two's complement, hence sixteen digits.
    EXPECT_EQ(AppHelpers::HexFormat(-1, 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(AppHelpers::BinFormat(5, 8), QStringLiteral("00000101"));
    EXPECT_EQ(AppHelpers::BinFormat(255, 4), QStringLiteral("11111111"));
    EXPECT_EQ(AppHelpers::BinFormat(0, 1), QStringLiteral("0"));
    // What is written is read back.
    for (qint64 v : {qint64(0), qint64(1), qint64(0x4711), std::numeric_limits<qint64>::max()}) {
        // Negative numbers are left out of this round trip: -1 is written as sixteen F digits,
        // which HexToInt reads as kMin.
        EXPECT_EQ(AppHelpers::HexToInt(AppHelpers::HexFormat(v, 4)), v);
        EXPECT_EQ(AppHelpers::BinToInt(AppHelpers::BinFormat(v, 4)), v);
    }
}

// Plain digits pass the first two tests, and hex digits without a marker pass only the second. The
// third demands a marker and at least one digit beside it, so "0x" and "h" fail. No text passes
// both the second and the third.
TEST(TextTests, NumericalHexNumericalAndHexCoded)
{
    struct Case {
        const char* text;
        bool numerical, hexNumerical, hexCoded;
    } cases[] = {
        {"", false, false, false},
        {"0123", true, true, false},
        {"12a", false, true, false},
        {"-1", false, false, false},
        {"1.5", false, false, false},
        {" 1", false, false, false},
        {"\xd9\xa3", false, false, false},   // an Arabic-Indic digit is no digit here
        {"0x1f", false, false, true},
        {"0x", false, false, false},
        {"0xG1", false, false, false},
        {"0x1H", false, false, false},       // judged by "1H" after 0x alone
        {"1fh", false, false, true},
        {"h", false, false, false},
        {"FFHEX", false, false, true},
        {"FFh", false, false, true},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(AppHelpers::gmIsNumerical(t), c.numerical) << c.text;
        EXPECT_EQ(AppHelpers::gmIsHexNumerical(t), c.hexNumerical) << c.text;
        EXPECT_EQ(AppHelpers::gmIsHexCoded(t), c.hexCoded) << c.text;
    }
}

// Two hex digits make a byte, and a blank, tab or line end closes a group early. "abc" gives 0xAB
// and, from the single digit left over, 0x0C. Separators in a row, as in "\r\n", add no empty
// byte.
TEST(HexToString, GroupsSeparatorsAndSkippedCharacters)
{
    struct Case {
        const char* text;
        // Built with an explicit length where needed, because a plain C string would end at the
        // first zero byte.
        QByteArray bytes;
    } cases[] = {
        {"", QByteArray()},
        {"xyz", QByteArray()},
        {"0102ff", QByteArray("\x01\x02\xff", 3)},
        {"1 2 3", QByteArray("\x01\x02\x03", 3)},
        {"abc", QByteArray("\xab\x0c", 2)},
        {"a-b", QByteArray("\xab", 1)},           // "-" is skipped without ending the group
        {"00\t0\r\n1", QByteArray("\x00\x00\x01", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppHelpers::HexToString(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

// A protocol word adds its base to the number: "dcc 3" is 0xC000 + 3, "mfx 0x10" is 0x4000 + 16
// and "sx 5" is 0x0800 + 5, while "mm" adds nothing. Without a number the result is -1, even for
// "DCC", whose letters are all hex digits but carry no hex marker.
TEST(StringToAddress, ProtocolWordsAndNumbers)
{
    struct Case {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", -1},
        {"   ", -1},
        {"abc", -1},
        {"78", 78},
        {"lok 78", 78},
        {"12.7", 12},
        {"dcc 3", 0xC003},
        {"mfx 0x10", 0x4010},
        {"MFX 10h", 0x4010},
        {"sx 5", 0x0805},
        {"mm 80", 80},
        {"mm", -1},
        {"0x4005", 0x4005},
        {"1 0", 10},               // blanks are removed before the number is read
        {"DCC", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppHelpers::StringToAddress(QString::fromUtf8(c.text), 61), c.value) << c.text;
}

TEST(SmallHelpers, LeapYearSetMidBAndUtf8Hex)
{
    EXPECT_TRUE(AppHelpers::gmIsLeapYear(2024));
    EXPECT_FALSE(AppHelpers::gmIsLeapYear(2023));
    // Centuries are leap years only when divisible by 400, so 1900 is not and 2000 is.
    EXPECT_FALSE(AppHelpers::gmIsLeapYear(1900));
    EXPECT_TRUE(AppHelpers::gmIsLeapYear(2000));

    // Positions count from 1. Bytes are overwritten rather than inserted, the array grows when the
    // new text runs past its end, and a gap before the position is filled with zero bytes.
    EXPECT_EQ(AppHelpers::gmSetMidB("", 1, "x"), QByteArray("x"));
    EXPECT_EQ(AppHelpers::gmSetMidB("abc", 1, "x"), QByteArray("xbc"));
    EXPECT_EQ(AppHelpers::gmSetMidB("abc", 2, "x"), QByteArray("axc"));
    EXPECT_EQ(AppHelpers::gmSetMidB("abc", 3, "xy"), QByteArray("abxy"));
    EXPECT_EQ(AppHelpers::gmSetMidB("a", 3, "x"), QByteArray("a\0x", 3));
    EXPECT_EQ(AppHelpers::gmSetMidB("", 2, "x"), QByteArray("\0x", 2));

    // The number counts UTF-8 bytes, not characters, and fixes the length of the result: two
    // digits a byte, padded with 00 or cut. "ü" takes two bytes, C3BC, so "Aü" at 4 needs one byte
    // of padding.
    EXPECT_EQ(AppHelpers::gmText2UTF8Hexed(QString(), 2), QStringLiteral("0000"));
    EXPECT_EQ(AppHelpers::gmText2UTF8Hexed(QStringLiteral("A\u00fc"), 4),
              QStringLiteral("41C3BC00"));
    EXPECT_EQ(AppHelpers::gmText2UTF8Hexed(QStringLiteral("ABCDE"), 2), QStringLiteral("4142"));
}
