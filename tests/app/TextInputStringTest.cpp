/*
 * Checks that the reader settles on one line end per text and cuts lines only there. A table of
 * texts runs through a helper that loads each one, notes the line end and collects lines up to the
 * end; a second test reads past the end and then reloads the same reader.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/TextInputString.h"

namespace {
QStringList readAll(const QString& text, QString* lineEnd = nullptr)
{
    TextInputString reader;
    reader.SetContents(text);
    // Asked before any line is read, so loading the text must be enough to know its line end.
    if (lineEnd)
        *lineEnd = reader.LineEnd();
    QStringList lines;
    // The guard makes a reader that never reports its end fail the comparison after 100 lines
    // instead of hanging the run.
    for (int guard = 0; !reader.AtEOF() && guard < 100; ++guard)
        lines.append(reader.ReadLine());
    return lines;
}
}

TEST(TextInputString, DetectsTheLineEndAndSplitsOnlyThere)
{
    struct Case {
        const char* name;
        QString text;
        QString lineEnd;
        QStringList lines;
    } cases[] = {
        {"CR LF", "[lokomotive]\r\nlok\r\n .name=BR 86\r\n", "\r\n",
         {"[lokomotive]", "lok", " .name=BR 86"}},
        {"LF", "a\nb\n", "\n", {"a", "b"}},
        {"CR", "a\rb", "\r", {"a", "b"}},
        {"LF CR", "a\n\rb\n\r", "\n\r", {"a", "b"}},
        {"CR CR is CR", "a\r\rb", "\r", {"a", "", "b"}},
        {"no line end at the end", "a\r\nlast", "\r\n", {"a", "last"}},
        {"other line ends stay in the line", "a\nb\r\nc\n", "\n", {"a", "b\r", "c"}},
        {"no line end at all", "single", "\r\n", {"single"}},
        {"text ending in a lone CR", "x\r", "\r", {"x"}},
        {"empty", "", "\r\n", {}},
        {"umlauts stay as they are", QStringLiteral("Gl\u00fcck\nStra\u00dfe"), "\n",
         {QStringLiteral("Gl\u00fcck"), QStringLiteral("Stra\u00dfe")}},
    };
    // In "a\nb\r\nc\n" the first line end is LF, so the later CR stays in "b\r". A closing line
    // end adds no empty last line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString lineEnd;
        EXPECT_EQ(readAll(c.text, &lineEnd), c.lines);
        EXPECT_EQ(lineEnd, c.lineEnd);
    }
}

TEST(TextInputString, ReadingPastTheEndGivesEmptyLines)
{
    TextInputString reader;
    reader.SetContents(QStringLiteral("a\n"));
    EXPECT_FALSE(reader.AtEOF());
    EXPECT_EQ(reader.ReadLine(), QStringLiteral("a"));
    EXPECT_TRUE(reader.AtEOF());
    EXPECT_EQ(reader.ReadLine(), QString());
    reader.SetContents(QStringLiteral("b"));   // a new text starts at its beginning
    EXPECT_EQ(reader.ReadLine(), QStringLiteral("b"));
}
