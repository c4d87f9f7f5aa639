/*
 * Tests the helpers that turn help files into texts for the screen. A file is parsed into named
 * entries, an entry is looked up by group, key and language with English as the fallback,
 * placeholders are filled, and menu markers are removed for labels.
 */
#include <gtest/gtest.h>

#include "windows/help/HelpTextFiles.h"

using helptexts::fill;
using helptexts::labelText;
using helptexts::parse;

TEST(HelpTextFiles, EntriesKeepTheirLinesAndBlanks)
{
    // The line ends are mixed on purpose: LF in most places and CR LF after the last header, which
    // must still be read as Last.
    const QString file = QStringLiteral(
        "a comment before the first entry\n"
        "[One]\n"
        "first line \n"
        "\n"
        "  indented\n"
        "\n"
        "\n"
        "[Empty]\n"
        "[Last]\r\n"
        "no line end at the end");
    const QHash<QString, QString> e = parse(file);
    EXPECT_EQ(e.size(), 3);
    // Lines are joined with CR LF whatever the file used, and the blank after "first line"
    // survives.
    EXPECT_EQ(e.value(QStringLiteral("One")), QStringLiteral("first line \r\n\r\n  indented"))
        << "inner blank lines and blanks stay; trailing empty lines go";
    // value() gives an empty string for a missing key as well, so only contains() proves that an
    // entry without lines is kept.
    EXPECT_TRUE(e.contains(QStringLiteral("Empty")));
    EXPECT_EQ(e.value(QStringLiteral("Empty")), QString());
    EXPECT_EQ(e.value(QStringLiteral("Last")), QStringLiteral("no line end at the end"));
}

TEST(HelpTextFiles, ALanguageWithoutAnEntryReadsEnglish)
{
    // Italian has help texts of its own but no news; Swedish has no file at all.
    EXPECT_TRUE(helptexts::hasOwn(QStringLiteral("general"), QStringLiteral("Tab0"), 3));
    EXPECT_FALSE(helptexts::hasOwn(QStringLiteral("general"), QStringLiteral("News0"), 3));
    EXPECT_EQ(helptexts::text(QStringLiteral("general"), QStringLiteral("News0"), 3),
              helptexts::text(QStringLiteral("general"), QStringLiteral("News0"), 0));
    EXPECT_EQ(helptexts::text(QStringLiteral("general"), QStringLiteral("Tab0"), 5), QStringLiteral("What to edit"));
    // An entry missing in the language and in English gives an empty string, not an error.
    EXPECT_EQ(helptexts::text(QStringLiteral("general"), QStringLiteral("NoSuchEntry"), 2), QString());
}

TEST(HelpTextFiles, PlaceholdersAreFilledOnce)
{
    const struct {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"by {appname}:", "by TVRL:"},
        {"{a}{a}", "{x}{x}"},                   // a value holding braces is not filled again
        {"{unknown} stays", "{unknown} stays"},
        {"open { brace", "open { brace"},
        {"", ""},
    };
    // x has a value so that a second pass would show: {a}{a} would then end as wrongwrong instead
    // of {x}{x}.
    const QHash<QString, QString> values{{QStringLiteral("appname"), QStringLiteral("TVRL")},
                                         {QStringLiteral("a"), QStringLiteral("{x}")},
                                         {QStringLiteral("x"), QStringLiteral("wrong")}};
    for (const auto& c : cases)
        EXPECT_EQ(fill(QString::fromUtf8(c.templ), values), QString::fromUtf8(c.expected)) << c.templ;
}

TEST(HelpTextFiles, LabelsShowAmpersandsAsTheMenusDo)
{
    EXPECT_EQ(labelText(QStringLiteral("Drag && Drop")), QStringLiteral("Drag & Drop"));
    EXPECT_EQ(labelText(QStringLiteral("&Bearbeiten>&R\u00FCckg\u00E4ngig")),
              QStringLiteral("Bearbeiten>R\u00FCckg\u00E4ngig"));
    // Markers are read from the left: of three ampersands the first two give one visible character
    // and the third is dropped as the marker of c. CR LF becomes a plain LF.
    EXPECT_EQ(labelText(QStringLiteral("a\r\nb&&&c")), QStringLiteral("a\nb&c"));
}
