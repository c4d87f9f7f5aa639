/*
 * Drives the icon and output popups without a user at the screen. A scoped menu runner stands in
 * for the click: it gets the menu a picker has built and answers with a row, and the test then
 * reads that same menu back to check its texts, tags, icons and ticks. A pick comes back as the
 * picker's return value and is also left in the shared settings, so several tests plant an old
 * value there first. Language and the text option are read from the same settings and have to be
 * set before the picker is called.
 */
#include <gtest/gtest.h>

#include "common/Settings.h"
#include "controls/IconPickers.h"
#include "controls/PopupMenu.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"

namespace {
// Answers a picker with the row `choose` picks from the menu it is shown.
struct Answer {
    // The function is captured by value, so it stays valid after the constructor's argument is
    // gone. The point at which the menu would open plays no part in the answer.
    explicit Answer(std::function<int(const PopupMenu&)> choose)
        : runner([choose](const PopupMenu& menu, const QPoint&) { return choose(menu); })
    {
    }
    MenuRunner::Scoped runner;
};

// The match is exact, leading blanks included, and the first hit wins. No match gives -1, which is
// also how these tests dismiss a menu, so a mistyped text looks like a dismissal.
int rowWithText(const PopupMenu& menu, const QString& text)
{
    for (int i = 0; i < menu.Count(); ++i)
        if (menu.Item(i).text == text)
            return i;
    return -1;
}

// Separators show up in the result as "-", so a single comparison covers both the entries and how
// they are grouped.
QStringList texts(const PopupMenu& menu)
{
    QStringList out;
    for (const PopupMenuItem& item : menu.Items())
        out << item.text;
    return out;
}
}

TEST(PickersTest, EntryBuildersAppendSeparatorAndTheirEntry)
{
    PopupMenu menu;
    IconPickers::SetupPopupMenuIconEditfield(&menu);
    // Asserted rather than expected because the lines below index rows 0 and 1.
    ASSERT_EQ(menu.Count(), 2);
    EXPECT_TRUE(menu.Item(0).IsSeparator());   // first item of an empty menu
    EXPECT_EQ(menu.Item(1).tag, "EDIT_THIS_ENTRY");
    // Equal cache keys mean that both are the same shared image data, not merely images that look
    // alike.
    EXPECT_EQ(menu.Item(1).icon.cacheKey(), pictureTables().gFuncIconGraphics.at(309).cacheKey());
    IconPickers::SetupPopupMenuIconClear(&menu);
    EXPECT_EQ(texts(menu), (QStringList{"-", "editing", "-", "clear && disable"}));
    EXPECT_EQ(menu.LastItem()->tag, "CLEAR_THIS_ENTRY");
    EXPECT_EQ(menu.LastItem()->icon.cacheKey(), pictures::smalldeletefield().cacheKey());

    settings().gLanguage = 2;
    PopupMenu german;
    // With a row already there, the separator parts it from the new entry.
    german.Append("1", 1);
    IconPickers::SetupPopupMenuIconEditfield(&german);
    IconPickers::SetupPopupMenuIconClear(&german);
    EXPECT_EQ(texts(german), (QStringList{"1", "-", "editieren", "-", "deaktivieren"}));

    IconPickers::SetupPopupMenuIconEditfield(nullptr);   // no menu: nothing happens
    IconPickers::SetupPopupMenuIconClear(nullptr);
}

TEST(PickersTest, MfxIconPickerOffersItsNumbersAndReturnsNames)
{
    struct Case {
        QString first;
        std::function<int(const PopupMenu&)> choose;
        QString expected;
    };
    // Editing and dismissing both come back empty, so the result alone does not tell them apart.
    // The leading row returns its own text.
    const Case cases[] = {
        {"", [](const PopupMenu& m) { return rowWithText(m, "   3"); }, "#LIGHT"},
        {"", [](const PopupMenu& m) { return m.IndexOfTag("CLEAR_THIS_ENTRY"); }, "CLEAR_THIS_ENTRY"},
        {"", [](const PopupMenu& m) { return m.IndexOfTag("EDIT_THIS_ENTRY"); }, ""},
        {"", [](const PopupMenu&) { return -1; }, ""},
        {"none", [](const PopupMenu&) { return 0; }, "none"},
    };
    for (const Case& c : cases) {
        // An old value is planted so that a picker that leaves the setting alone on an empty
        // result would be noticed.
        settings().gIconResult = "stale";
        Answer answer(c.choose);
        EXPECT_EQ(IconPickers::IconCS3FuncBox(c.first, ""), c.expected);
        EXPECT_EQ(settings().gIconResult, c.expected);
        const PopupMenu& shown = answer.runner.LastMenu();
        // 220 number rows, then separator, edit, separator and clear make 224; a leading row makes
        // it 225.
        ASSERT_EQ(shown.Count(), c.first.isEmpty() ? 224 : 225);
        EXPECT_TRUE(shown.CheckedRows().isEmpty());
        const int top = c.first.isEmpty() ? 0 : 1;
        EXPECT_EQ(shown.Item(top).text, "   2");
        EXPECT_FALSE(shown.Item(top).icon.isNull());
        EXPECT_TRUE(shown.Item(top + 220).IsSeparator());
        if (!c.first.isEmpty()) {
            EXPECT_TRUE(shown.Item(0).icon.isNull() && shown.Item(0).tag == c.first);
        }
    }

    // Two numbers share "#BELL": both are checked, and either comes back as the name of 36.
    Answer bell([](const PopupMenu& m) { return rowWithText(m, "   12324"); });
    const QString chosen = IconPickers::IconCS3FuncBox("", "#BELL");
    const PopupMenu& shown = bell.runner.LastMenu();
    // The comparison is ordered, so 36 also has to stand above 12324 in the menu.
    EXPECT_EQ(shown.CheckedRows(), (QVector<int>{rowWithText(shown, "   36"), rowWithText(shown, "   12324")}));
    EXPECT_EQ(chosen, "#BELL");
    EXPECT_EQ(pictureTables().TextToIconID(chosen), 36);
}

TEST(PickersTest, Ms1FunctionSymbolPicker)
{
    // The row is found by its tag because the symbols here carry no text.
    Answer answer([](const PopupMenu& m) { return m.IndexOfTag("#LIGHT"); });
    EXPECT_EQ(IconPickers::IconMS1FuncBox("", "#LIGHT"), "#LIGHT");
    const PopupMenu& shown = answer.runner.LastMenu();
    // Eleven symbols shown by picture only, two separators, edit, separator, clear.
    ASSERT_EQ(shown.Count(), 16);
    EXPECT_EQ(shown.CheckedRows(), QVector<int>{2});
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(shown.Item(i).text.isEmpty() && !shown.Item(i).icon.isNull()) << i;
    EXPECT_TRUE(shown.Item(11).IsSeparator() && shown.Item(12).IsSeparator());
    EXPECT_EQ(shown.Item(13).tag, "EDIT_THIS_ENTRY");

    // The newer answer takes over although the first one is still in scope: the result below is
    // that of edit, not "#LIGHT".
    Answer edit([](const PopupMenu& m) { return m.IndexOfTag("EDIT_THIS_ENTRY"); });
    EXPECT_EQ(IconPickers::IconMS1FuncBox("first", "#DRIVE"), "");
    EXPECT_EQ(edit.runner.LastMenu().Count(), 17);
    EXPECT_EQ(edit.runner.LastMenu().Item(0).text, "first");
    EXPECT_TRUE(edit.runner.LastMenu().CheckedRows().isEmpty());

    // With this option on, the symbol rows carry their names as text as well.
    settings().gIconPopupWithText = true;
    Answer clear([](const PopupMenu& m) { return m.IndexOfTag("CLEAR_THIS_ENTRY"); });
    EXPECT_EQ(IconPickers::IconMS1FuncBox("", ""), "CLEAR_THIS_ENTRY");
    EXPECT_EQ(clear.runner.LastMenu().Item(0).text, "#NONE");
}

TEST(PickersTest, Ms1LocoSymbolPicker)
{
    Answer answer([](const PopupMenu&) { return 2; });
    EXPECT_EQ(IconPickers::IconMS1SymbolBox("10"), "11");
    const PopupMenu& shown = answer.runner.LastMenu();
    EXPECT_EQ(texts(shown), (QStringList{"9", "10", "11"}));
    EXPECT_EQ(shown.CheckedRows(), QVector<int>{1});
    EXPECT_EQ(shown.Item(0).icon.cacheKey(), pictures::colorminisymbolelectric().cacheKey());

    Answer dismiss([](const PopupMenu&) { return -1; });
    settings().gIconResult = "10";
    // The trailing blank keeps "9 " from matching the row "9", so nothing is ticked. Dismissing
    // gives an empty result and clears the old one rather than keeping it.
    EXPECT_EQ(IconPickers::IconMS1SymbolBox("9 "), "");
    EXPECT_EQ(settings().gIconResult, "");
    EXPECT_TRUE(dismiss.runner.LastMenu().CheckedRows().isEmpty());
}

TEST(PickersTest, OutputModeAndSoundTypePopups)
{
    Answer sixth([](const PopupMenu&) { return 5; });
    // Modes count from 0 like the rows: row 5 returns "5", and mode 3 ticks row 3.
    EXPECT_EQ(IconPickers::M4OutputsModusBox(3), "5");
    ASSERT_EQ(sixth.runner.LastMenu().Count(), 22);
    EXPECT_EQ(sixth.runner.LastMenu().CheckedRows(), QVector<int>{3});
    EXPECT_EQ(sixth.runner.LastMenu().Item(3).text, "Blink 2");
    // With 22 rows the last mode is 21, so 25 has no row to tick.
    IconPickers::M4OutputsModusBox(25);
    EXPECT_TRUE(sixth.runner.LastMenu().CheckedRows().isEmpty());

    settings().gLanguage = 2;
    Answer first([](const PopupMenu&) { return 0; });
    // Sound types count from 1, unlike the modes: row 0 returns "1", and a current value of 0
    // ticks nothing.
    EXPECT_EQ(IconPickers::M4OutputsSoundTypeBox(0), "1");
    EXPECT_EQ(texts(first.runner.LastMenu()), (QStringList{QString::fromUtf8("Betriebsgeräusch"), "User Soundslot"}));
    EXPECT_TRUE(first.runner.LastMenu().CheckedRows().isEmpty());

    Answer dismiss([](const PopupMenu&) { return -1; });
    settings().gIconResult = "4";
    EXPECT_EQ(IconPickers::M4OutputsModusBox(4), "");
    EXPECT_EQ(IconPickers::M4OutputsSoundTypeBox(2), "");
    EXPECT_EQ(settings().gIconResult, "");
}
