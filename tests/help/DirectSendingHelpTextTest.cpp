/*
 * Checks how the help for sending raw commands is put together. A long sentence depends on the
 * language, on ASCII or hexadecimal input and on the link; the stored text starts with that
 * sentence and adds examples, notes and firewall advice. Both are plain functions of their
 * arguments, so the tests need no window.
 */
#include <gtest/gtest.h>

#include "base/Captions.h"
#include "windows/sender/DirectSendingHelpText.h"

TEST(DirectSendingHelpText, EnglishSentencesAndTheStoredTextAroundThem)
{
    // The second argument picks the ASCII wording when true and the hexadecimal one when false;
    // the third, left out here, picks the serial port instead of Ethernet.
    EXPECT_EQ(DirectSendingLongHelpText(0, true),
              QStringLiteral("Enter ASCII-Text in the input field, press button <Send:> to send the text through the "
                             "Ethernet port to the controlling device. Its respond will be shown below. The kind of the "
                             "line-end delimiter can be selected (for the CS1/ECoS -> LF)."));
    EXPECT_TRUE(DirectSendingLongHelpText(0, false).endsWith(
        QStringLiteral("(for the CS2 -> no delimiter to be added, packet size must be always 13 bytes!).")));
    EXPECT_TRUE(DirectSendingLongHelpText(0, true, true).contains(QStringLiteral("through the serial port")));
    EXPECT_TRUE(DirectSendingLongHelpText(0, true, true).endsWith(QStringLiteral("(for the IB -> CR).")));

    const QString stored = GetLongHelpTextCS2(0);
    const QString expected =
        DirectSendingLongHelpText(0) + QStringLiteral("\n\n")
        + QStringLiteral("Examples for the input of hexadecimal-coded commands using the CS2:\n\n"
                         "000e6f6a 7 00 00 40 01 0c 4f 1a 00\n"
                         "000e6f6a 07 00 00 40 01 0c 4f 1a 00\n"
                         "000e6f6a07000040010c4f1a00\n"
                         "000e 6f6a 0700 00 4001 0c4f 1a00\n"
                         "000e 6f6a 0700 00 4001 0c4f 1a\n\n"
                         "is in each case the same byte sequence which will be sent to the CS2\n\n"
                         "00 0e 6f 6a 07 00 00 40 01 0c 4f 1a 00\n\n"
                         "Missing zero bytes at the end");
    // The beginning, one sentence from the middle and the end are compared; the wording between
    // them can change without breaking this test.
    EXPECT_TRUE(stored.startsWith(expected)) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("If blank-chars are inserted between the bytes, leading zeros can be "
                                               "omitted.\n\n")));
    // The firewall advice is read from the captions, so a changed caption shows up here without a
    // second copy to maintain.
    EXPECT_TRUE(stored.endsWith(captions::text(QStringLiteral("phrases"), QStringLiteral("CheckFirewallLongText"), 0)));
    // A second call must build the text afresh; appending to a kept string would make it longer
    // with each request.
    EXPECT_EQ(GetLongHelpTextCS2(0), stored) << "the text never grows";
}

TEST(DirectSendingHelpText, LanguagesAndModes)
{
    // Every language id without texts of its own reads English.
    for (qint64 language : {10, 12, 25, -1})
        EXPECT_EQ(GetLongHelpTextCS2(language, true), GetLongHelpTextCS2(0, true)) << language;
    // The German text is checked for its umlauts too, which would come out garbled if the text
    // were read in the wrong encoding.
    const QString german = GetLongHelpTextCS2(2);
    EXPECT_TRUE(german.contains(QStringLiteral("\u00FCber die Ethernet-Schnittstelle zu senden")));
    EXPECT_TRUE(german.contains(QStringLiteral("Beispiele zur hexadezimalen Befehlseingabe f\u00FCr die CS2:")));
    // Four languages word the hexadecimal help without the interface name.
    for (qint64 language : {1, 3, 6, 8})
        EXPECT_FALSE(DirectSendingLongHelpText(language).contains(DirectSendingInterfaceName(language))) << language;
    // Together with the four above these are the eleven ids that have sender texts of their own.
    // Where the interface is named, the name has to match DirectSendingInterfaceName letter for
    // letter, and the ASCII wording must differ from the hexadecimal one.
    for (qint64 language : {0, 2, 4, 5, 7, 9, 11}) {
        EXPECT_TRUE(DirectSendingLongHelpText(language).contains(DirectSendingInterfaceName(language))) << language;
        EXPECT_NE(DirectSendingLongHelpText(language, true), DirectSendingLongHelpText(language)) << language;
    }
    // The result is empty instead of English: a blank entry counts as the language's own, so the
    // fallback does not step in.
    EXPECT_TRUE(DirectSendingLongHelpText(3, true, true).isEmpty()) << "Italian has no serial ASCII wording";
}
