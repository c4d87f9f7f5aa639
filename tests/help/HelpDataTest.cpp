/*
 * Guards the content of the help entries rather than the code that reads them. It checks that each
 * language has the entries expected of it, that the repacking instructions keep their line
 * positions and their shell script, and that the news pair up with their version labels. Most
 * checks count lines or entries, so an edit to a text that adds or drops a line fails here.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "windows/help/HelpTextFiles.h"
#include "windows/help/WindowHelpTexts.h"

namespace {

// Names the entries that a language with general help must bring along. TaskEdit2, TaskEdit4 and
// TerrUpload5 are not among them although the window lays out controls with these numbers. The
// list is written by hand, so a new entry is checked only once it is added here.
QStringList slotKeys()
{
    QStringList keys{QStringLiteral("Tab0"), QStringLiteral("Tab1"), QStringLiteral("TaskEdit0"),
                     QStringLiteral("TaskEdit1"), QStringLiteral("TaskEdit3"), QStringLiteral("TaskEdit5")};
    for (int i = 0; i < 9; ++i)
        keys << QStringLiteral("TerrEdit%1").arg(i);
    for (int i = 0; i < 5; ++i)
        keys << QStringLiteral("TerrUpload%1").arg(i);
    return keys;
}

QStringList lines(const QString& text)
{
    // Splitting keeps empty parts, so a blank line counts and line n of the text sits at index n -
    // 1.
    return text.split(QStringLiteral("\r\n"));
}

}   // namespace

// A missing entry would silently show English in the middle of another language.
TEST(HelpData, EveryLanguageSetIsComplete)
{
    const QString general = QStringLiteral("general");
    // The languages are listed per group because coverage differs: seven have the help slots,
    // three of these have news, and two have the repacking instructions.
    for (qint64 language : {0, 1, 2, 3, 4, 6, 8})
        for (const QString& key : slotKeys())
            EXPECT_TRUE(helptexts::hasOwn(general, key, language)) << language << " " << key.toStdString();
    for (qint64 language : {0, 1, 2})
        for (int i = 0; i < 11; ++i)
            EXPECT_TRUE(helptexts::hasOwn(general, QStringLiteral("News%1").arg(i), language)) << language << " " << i;
    for (qint64 language : {0, 2})
        EXPECT_TRUE(helptexts::hasOwn(general, QStringLiteral("Repack"), language)) << language;

    QStringList cv{QStringLiteral("Title"), QStringLiteral("Tab0"), QStringLiteral("Tab1")};
    for (int i = 0; i < 12; ++i)
        cv << QStringLiteral("SpeedTable%1").arg(i);
    for (int i = 0; i < 4; ++i)
        cv << QStringLiteral("M4CV%1").arg(i);
    for (qint64 language : {0, 1, 2, 3, 4})
        for (const QString& key : cv)
            EXPECT_TRUE(helptexts::hasOwn(QStringLiteral("cvprog"), key, language)) << language << " " << key.toStdString();

    // Id 10 is absent because it has no sender texts and reads English.
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        for (const char* key : {"Interface", "InterfaceSerial", "LongHelpAscii", "LongHelpAsciiSerial", "LongHelpHex",
                                "ExamplesHeading", "Equivalence", "LengthNote"})
            EXPECT_TRUE(helptexts::hasOwn(QStringLiteral("sender"), QString::fromLatin1(key), language))
                << language << " " << key;
}

TEST(HelpData, RepackingInstructionsKeepTheirLinesAndScript)
{
    // The script is the same in both languages and its blank lines are part of it, so it is
    // compared line by line.
    const QStringList script{QStringLiteral("#!/bin/sh"), QString(), QStringLiteral("set -x"), QString(),
                             QStringLiteral("f=newbackup.tgz"), QString(), QStringLiteral("rm -f $f"), QString(),
                             QStringLiteral("chown root *.cs2"), QStringLiteral("chgrp root *.cs2"),
                             QStringLiteral("chmod 755 *.cs2"), QString(), QStringLiteral("tar -cvzf $f ./*.cs2"),
                             QString(), QStringLiteral("tar -tvzf backup.tgz"), QStringLiteral("tar -tvzf $f")};
    for (qint64 language : {0, 2}) {
        SCOPED_TRACE(language);
        const QString text = helptexts::text(QStringLiteral("general"), QStringLiteral("Repack"), language);
        const QStringList l = lines(text);
        // The test stops here on a wrong count, since the lookups below index fixed lines and
        // would run past the end of a shorter list.
        ASSERT_EQ(l.size(), 34);
        EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(l.mid(10, 16), script);
        for (int empty : {2, 9, 10, 27, 28, 31, 33})
            EXPECT_TRUE(l.at(empty - 1).isEmpty()) << "line " << empty;
        for (int step = 1; step <= 8; ++step) {
            const int line = step <= 6 ? step + 2 : step + 22;
            EXPECT_TRUE(l.at(line - 1).startsWith(QStringLiteral("%1. ").arg(step))) << "step " << step;
        }
    }
    EXPECT_TRUE(lines(helptexts::text(QStringLiteral("general"), QStringLiteral("Repack"), 2))
                    .at(31).startsWith(QStringLiteral("PC-User: ")));
}

TEST(HelpData, NewsComeNewestFirstOneBlockPerVersion)
{
    const QStringList labels = helpwindow::VersionLabels();
    // The labels run from oldest to newest and share their index with the news texts, so a new
    // version needs a label and a text at the same position. ComposeNews turns the order round.
    ASSERT_EQ(labels.size(), 11);
    EXPECT_EQ(labels.first(), QStringLiteral("v0.11 - 2010-03-17"));
    EXPECT_EQ(labels.at(7), QStringLiteral("v0.18 - 2015-03-01"));
    EXPECT_EQ(labels.at(8), QStringLiteral("v0.20 - 2019-03-31"));

    const QStringList english = helpwindow::NewsTexts(0);
    const QString news = helpwindow::ComposeNews(labels, english);
    EXPECT_TRUE(news.startsWith(QStringLiteral("v0.22 - 2024-01-02\r\n") + english.at(10) + QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(news.endsWith(QStringLiteral("v0.11 - 2010-03-17\r\n") + english.at(0) + QStringLiteral("\r\n\r\n")));
    // Each of the 11 blocks has three line ends, after the label, after the text and for the blank
    // line: 11 * 3 = 33.
    EXPECT_EQ(news.count(QStringLiteral("\r\n")), 33);
    // Each CR LF pair holds one LF, so an equal count also rules out a bare LF within a text.
    EXPECT_EQ(news.count(QLatin1Char('\n')), 33) << "no line end inside a news text";
    // Text 8 is followed by label 7, which shows that neighbours stay in order where the version
    // numbers skip from 0.18 to 0.20.
    EXPECT_TRUE(news.contains(english.at(8) + QStringLiteral("\r\n\r\nv0.18 - 2015-03-01\r\n")));
    EXPECT_TRUE(english.at(2).contains(QStringLiteral("Portugu\u00EAs")));
    EXPECT_TRUE(english.at(10).contains(QStringLiteral("Ger\u00E4tekenner-ID")));

    // French and German have news of their own for every version; every other language reads English.
    for (qint64 language : {1, 2}) {
        // A text equal to the English one would mean a missing translation, which the fallback
        // would otherwise hide.
        const QStringList own = helpwindow::NewsTexts(language);
        for (int i = 0; i < 11; ++i)
            EXPECT_NE(own.at(i), english.at(i)) << language << " " << i;
    }
    // -1 and 42 are no language ids at all and still have to give the full English list.
    for (qint64 language : {3, 4, 5, 6, 7, 8, 9, 11, -1, 42})
        EXPECT_EQ(helpwindow::NewsTexts(language), english) << language;
}
