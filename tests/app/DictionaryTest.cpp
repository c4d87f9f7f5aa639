/*
 * Looks up table headings through phrases().DictionaryTranslation, which takes a keyword and a
 * language number and returns the heading's text. Keywords match as a whole and in any case, and a
 * pair with no heading gives an empty string. The language comes from the argument, not from the
 * setting that the rest of the program shares.
 */
#include <gtest/gtest.h>

#include "common/AppPhrases.h"
#include "common/Settings.h"

namespace {

TEST(DictionaryTranslation, HeadingsOfKeywordsInAnyCase)
{
    struct Case {
        const char* keyword;
        qint64 language;
        QString heading;
    };
    // The whole keyword decides, not its beginning: "Seiten-ID" gives "Page-ID" although "Seite"
    // alone gives "Page". Different keywords may share a heading, as SEITE, PAGE and SEITEN-ID do
    // in language 11.
    const QList<Case> cases = {
        {"seite", 0, "Page"},
        {"Seite", 0, "Page"},
        {"SEITE", 0, "Page"},
        {"Seiten-ID", 0, "Page-ID"},
        {"inTraktion", 0, "Part of consist"},
        {"av", 0, "Acceleration delay"},
        {"AV", 2, "Anfahrverzögerung"},
        {"VELOCITY", 2, "Geschwindigkeit"},
        {"lokomotive", 1, "Vehicule"},
        {"X", 6, "horizontalmente"},
        {"y", 9, "loddrett"},
        {"SEITEN-ID", 11, "ページ"},
        {"SEITE", 11, "ページ"},
        {"PAGE", 11, "ページ"},
        {"FT", 11, "キャビン タイプ"},
        {"XPROTOKOLL", 11, "X- 議定書"},
        {"block", 8, "Bloco"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phrases().DictionaryTranslation(c.keyword, c.language), c.heading)
            << c.keyword << ", language " << c.language;
}

TEST(DictionaryTranslation, NoHeadingGivesEmptyNeverEnglish)
{
    struct Case {
        const char* keyword;
        qint64 language;
    };
    // Blanks around a keyword are not trimmed, and the beginning of a known one, XPROT for
    // XPROTOKOLL, is no match. NAME has a heading in language 0 but none in these languages, so an
    // English fallback would show up here.
    const QList<Case> cases = {
        {" SEITE", 0}, {"SEITE ", 0}, {"XPROT", 0}, {"", 0}, {"", 11}, {"NOSUCHKEY", 6}, {"NOSUCHKEY", 0},
        {"NAME", 10}, {"NAME", 12}, {"NAME", 25}, {"NAME", 26}, {"NAME", -1},
        {"NAME", 2}, {"GESCHWINDIGKEIT", 2}, {"SID", 2}, {"TACHOMAX", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phrases().DictionaryTranslation(c.keyword, c.language), "") << c.keyword << ", language " << c.language;

    for (qint64 language : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_EQ(phrases().DictionaryTranslation("sid", language), "SID") << language;
}

TEST(DictionaryTranslation, IgnoresTheCurrentLanguage)
{
    // NAME has no heading in language 2, so a lookup that read this setting instead of its
    // argument would return an empty text and not "Name".
    settings().gLanguage = 2;
    EXPECT_EQ(phrases().DictionaryTranslation("NAME", 0), "Name");
}

}   // namespace
