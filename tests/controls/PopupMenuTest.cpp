/*
 * Checks how a menu keeps its rows and what a run of it returns when a scoped runner answers in
 * place of a user.
 */
#include <gtest/gtest.h>

#include "controls/PopupMenu.h"

namespace {
PopupMenu threeRows()
{
    PopupMenu menu;
    menu.Append(QStringLiteral("one"), 1);
    menu.AppendSeparator();
    menu.Append(QStringLiteral("two"), QStringLiteral("second"), QImage(), true);
    return menu;
}
}

TEST(PopupMenu, RowsKeepTextTagIconAndCheck)
{
    PopupMenu menu = threeRows();
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_TRUE(menu.Item(1).IsSeparator());
    // Tags may be texts or numbers, and -1 means that no row carries the one asked for.
    EXPECT_EQ(menu.IndexOfTag(QStringLiteral("second")), 2);
    EXPECT_EQ(menu.IndexOfTag(5), -1);
    EXPECT_EQ(menu.CheckedRows(), QVector<int>{2});
    // Callers retag the last row right after appending it.
    menu.LastItem()->tag = 42;
    EXPECT_EQ(menu.IndexOfTag(42), 2);
    EXPECT_EQ(PopupMenu().LastItem(), nullptr);
}

TEST(PopupMenu, RunnerAnswersAndOnlyRealRowsCount)
{
    const PopupMenu menu = threeRows();
    struct Case {
        int answer;
        int expected;
    };
    // A separator, a row past the end and a dismissal all mean nothing was chosen.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{1, -1}, Case{3, -1}, Case{-1, -1}}) {
        // The runner is in force until the end of each pass, which is why none is left after the
        // loop.
        MenuRunner::Scoped runner([&](const PopupMenu&, const QPoint&) { return c.answer; });
        EXPECT_EQ(menu.Run(QPoint(5, 5)), c.expected) << c.answer;
        EXPECT_EQ(runner.Calls(), 1);
        EXPECT_EQ(runner.LastMenu().Count(), 3);
    }
    EXPECT_FALSE(MenuRunner::HasCustomRunner());
}

TEST(PopupMenu, ScopedRunnersNestAndRestore)
{
    const PopupMenu menu = threeRows();
    MenuRunner::Scoped outer([](const PopupMenu&, const QPoint&) { return 0; });
    {
        MenuRunner::Scoped inner([](const PopupMenu&, const QPoint&) { return 2; });
        ASSERT_NE(menu.RunAtMouseForItem(), nullptr);
        // Each call runs the menu again, both times through the inner runner, so the outer one is
        // asked just once, by RunAtMouse.
        EXPECT_EQ(menu.RunAtMouseForItem()->text, QStringLiteral("two"));
    }
    EXPECT_EQ(menu.RunAtMouse(), 0);
    EXPECT_EQ(outer.Calls(), 1);
}
