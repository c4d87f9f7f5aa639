/*
 * Pins the exact text of the CAN and Z21 frame views and the LocoNet checksum for fixed input
 * bytes.
 */
#include <gtest/gtest.h>

#include "channels/FrameText.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

TEST(FrameText, CanViewLayout)
{
    struct Case {
        QByteArray in;
        const char* view;
    };
    // The fifth byte has no leading zero (05 gives 5, 1F stays); bytes past the thirteenth follow
    // unspaced, as in 08AABBCC.
    const Case cases[] = {
        {hex("00000300050000000001000000"), "00000300 5 00000000 01 00 00 00"},
        {hex("0031bb78084354 3bee022b0000"), "0031BB78 8 43543BEE 02 2B 00 00"},
        {hex("00 00 03 00 1F 00 00 00 00 00 00 00 00"), "00000300 1F 00000000 00 00 00 00"},
        {hex("00000300080102030405060708AABBCC"), "00000300 8 01020304 05 06 07 08AABBCC"},
        // a short piece shows its missing positions as zero bytes
        {hex("0030"), "00300000 0 00000000 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameText::gmConvertToCANviewString(c.in), QString::fromLatin1(c.view));
}

TEST(FrameText, Z21ViewLayout)
{
    // Without data the two separating spaces still end the text.
    EXPECT_EQ(FrameText::gmConvertToZ21viewString(hex("04001000")), QStringLiteral("0400 1000  "));
    EXPECT_EQ(FrameText::gmConvertToZ21viewString(hex("0700400021810a")), QStringLiteral("0700 4000  21810A"));
}

TEST(FrameText, LocoNetChecksum)
{
    // The added byte brings the XOR of all bytes to FF: B0 ^ 01 ^ 20 = 91, and 91 ^ FF = 6E.
    EXPECT_EQ(FrameText::ExtendStringByLocoNetChecksum(QByteArray()), hex("ff"));
    EXPECT_EQ(FrameText::ExtendStringByLocoNetChecksum(hex("b00120")), hex("b001206e"));
}
}
