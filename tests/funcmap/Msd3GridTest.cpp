/*
 * Checks the MSD3 grid, where a mapping group is a run of rows with three bytes each: trigger in
 * column 1, condition in column 2 and effect in column 3. Columns 4 to 6 carry the row's place in
 * its group, and RowOfByte and SetValueM4 find a cell from CV and byte index. TriggerEffectBox and
 * ConditionBox turn a menu choice into a byte, which CellClickMenu writes into the cell, marking
 * the row. Menus are answered by the MenuRunner::Scoped made last.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include "FuncMapTestSupport.h"
#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "controls/PopupMenu.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "controls/funcmap/Msd3Codes.h"
#include "pictures/PictureStore.h"

namespace {

// A runner that chooses the row with this tag (or dismisses the menu when none has it).
MenuRunner::Runner chooseTag(qint64 tag)
{
    return [tag](const PopupMenu& menu, const QPoint&) { return menu.IndexOfTag(tag); };
}
// Chooses by position, whatever the row holds; -1 stands for dismissing the menu.
MenuRunner::Runner chooseRow(int row)
{
    return [row](const PopupMenu&, const QPoint&) { return row; };
}

// One mapping group of `bytes` bytes at `cv`, as the window adds it.
void addGroup(FuncMapMSD3ListBox& grid, qint64 cv, qint64 bytes)
{
    // A row covers three bytes, so the size has to be a multiple of three; a remainder would get
    // no row.
    for (qint64 i = 1; i <= bytes / 3; ++i) {
        grid.AddingRow(QString());
        const qint64 r = grid.ListCount() - 1;
        // The tags are the bytes left from this row on, the group's CV and the index of the row's
        // first byte, counted from 1. Nine bytes at CV 300 give the rows 9, 300, 1, then 6, 300,
        // 4, then 3, 300, 7.
        const qint64 tags[] = {bytes - 3 * (i - 1), cv, 3 * i - 2};
        for (int k = 0; k < 3; ++k) {
            grid.SetCellTag(r, 4 + k, tags[k]);
            grid.SetCell(r, 4 + k, QString::number(tags[k]));
        }
    }
}

TEST(Msd3Codes, TextOfEveryCode)
{
    // The loop stops at 254 because 255 stands for an empty cell and has a text of its own. The
    // 178 named codes are also the rows above the separator in the trigger menu.
    int named = 0;
    for (qint64 code = 0; code <= 254; ++code)
        if (funcmap::TextTriggerMSD3(code) != "reserved")
            ++named;
    EXPECT_EQ(named, 178);

    // Many cases sit at the edge of a range, where a shifted limit would show: 87 is still AUX6,
    // 88 already reserved.
    const struct {
        qint64 code;
        QString text;
    } cases[] = {
        {0, "F0"},          {63, "F63"},         {64, "immer"},         {65, "reserved"},
        {-1, "reserved"},   {256, "reserved"},   {255, "<empty>"},      {75, QString::fromUtf8("zwischen Dampfstössen (Wuff2)")},
        {82, "AUX1"},       {87, "AUX6"},        {88, "reserved"},      {128, "SUSI-0"},
        {148, "SUSI-20"},   {160, "Und1"},       {167, "Und8"},         {168, "Timer1"},
        {171, "Timer4"},    {176, "Fahrsound"},  {177, "Sound1"},       {204, "Sound28"},
        {208, "Oder1"},     {216, "Xoder1"},     {219, "Xoder4"},       {224, "Und9"},
        {231, "Und16"},     {240, "Flipflop 1 setzen"},                 {246, "Flipflop 4 setzen"},
        {241, QString::fromUtf8("Flipflop 1 rücksetzen")},              {247, QString::fromUtf8("Flipflop 4 rücksetzen")},
        {248, "reserved"},  {121, "Alt. Motorsound"},                   {122, "reserved"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funcmap::TextTriggerMSD3(c.code), c.text) << c.code;
}

TEST(Msd3Codes, ConditionTests)
{
    using namespace funcmap;
    // 12 has bits 2 and 3 set, and each test answers for its own bit, so standstill and driving
    // both hold. Direction uses bits 4 and 5: 16 is forward alone, 0x30 has both.
    EXPECT_TRUE(IsConditionNurImStand(12) && IsConditionNurBeiFahrt(12));
    EXPECT_TRUE(IsConditionNurBeiVorwaerts(16) && !IsConditionNurBeiRueckwaerts(16));
    EXPECT_TRUE(IsConditionNurBeiRueckwaerts(0x30));
    // The top two bits hold one of four states: 00 level on, 01 level off, 10 rising edge, 11
    // falling edge. The lower six bits play no part, so 0x3F is still 00 and 0xC7 is 11. In -1
    // every bit is set, which reads as falling.
    const struct {
        qint64 v;
        bool ein, aus, steigend, fallend;
    } levels[] = {{0x3F, true, false, false, false}, {0x40, false, true, false, false},
                  {0x80, false, false, true, false}, {0xC7, false, false, false, true},
                  {-1, false, false, false, true}};
    for (const auto& l : levels) {
        EXPECT_EQ(IsConditionPegelEin(l.v), l.ein) << l.v;
        EXPECT_EQ(IsConditionPegelAus(l.v), l.aus) << l.v;
        EXPECT_EQ(IsConditionFlankeSteigend(l.v), l.steigend) << l.v;
        EXPECT_EQ(IsConditionFlankeFallend(l.v), l.fallend) << l.v;
    }
}

TEST(Msd3Menus, TriggerEffectMenu)
{
    FuncMapMSD3ListBox grid;
    MenuRunner::Scoped runner(chooseTag(255));
    EXPECT_EQ(grid.TriggerEffectBox(64), 255);
    const PopupMenu& menu = runner.LastMenu();
    // 178 named codes, the separator and three further rows make 182. Reserved codes such as 65
    // get no row.
    EXPECT_EQ(menu.Count(), 182);
    EXPECT_EQ(menu.CheckedRows(), QVector<int>{menu.IndexOfTag(qint64(64))});
    EXPECT_EQ(menu.Item(menu.IndexOfTag(qint64(64))).text, "64 - immer");
    EXPECT_EQ(menu.IndexOfTag(qint64(65)), -1);
    EXPECT_TRUE(menu.Item(178).IsSeparator());
    EXPECT_EQ(menu.Item(179).tag.toLongLong(), -1);
    EXPECT_EQ(menu.Item(181).tag.toLongLong(), 255);

    // 255 is the empty value, and no row is ticked for it, not even the one tagged 255.
    grid.TriggerEffectBox(255);
    EXPECT_TRUE(runner.LastMenu().CheckedRows().isEmpty());

    // Row 179 carries the tag -1, which comes back as the request to edit. Dismissing the menu
    // gives back the value passed in.
    MenuRunner::Scoped edit(chooseRow(179));
    EXPECT_EQ(grid.TriggerEffectBox(3), -1);
    MenuRunner::Scoped dismissed(chooseRow(-1));
    EXPECT_EQ(grid.TriggerEffectBox(3), 3);
}

TEST(Msd3Menus, ConditionMenuResults)
{
    FuncMapMSD3ListBox grid;
    // Each row replaces one bit field and keeps the rest. Rows 1 and 2 set bits 2 and 3: 0x47 with
    // row 2 becomes 0x4B. Rows 3 and 4 set bits 4 and 5: 0x1C with row 4 becomes 0x2C. Rows 6 to 9
    // set the top two bits: 0x47 with row 9 becomes 0xC7. Row 0 clears the low six bits and keeps
    // the level, so 0xD7 becomes 0xC0. Row 11 asks for editing with -1, row 13 gives 0, and row 5
    // or a dismissed menu changes nothing.
    const struct {
        qint64 current;
        int item;
        qint64 result;
    } cases[] = {
        {0, 2, 8},        {0, 13, 0},       {3, 0, 0},        {3, 3, 19},       {0x47, 2, 0x4B},
        {0x47, 6, 0x07},  {0x47, 9, 0xC7},  {0xD7, 0, 0xC0},  {0xD7, 7, 0x57},  {12, 1, 4},
        {0x47, 11, -1},   {0x47, -1, 0x47}, {0x47, 5, 0x47},  {0x1C, 4, 0x2C},
    };
    for (const auto& c : cases) {
        MenuRunner::Scoped runner(chooseRow(c.item));
        EXPECT_EQ(grid.ConditionBox(c.current), c.result) << c.current << " item " << c.item;
    }
}

TEST(Msd3Menus, ConditionMenuChecksAndTexts)
{
    FuncMapMSD3ListBox grid;
    MenuRunner::Scoped runner(chooseRow(-1));
    // Row 0 is ticked when the low six bits are 0, whatever the level, as 0x40 shows. With 12 both
    // driving bits are set, so neither row 1 nor row 2 is ticked. 0x94 is 0x80 + 0x10 + 0x04:
    // rising edge, forward and standstill, rows 8, 3 and 1.
    const struct {
        qint64 current;
        QVector<int> checked;
    } cases[] = {{0, {0, 6}}, {3, {6}}, {12, {6}}, {0x94, {1, 3, 8}}, {0xE8, {2, 4, 9}}, {0x40, {0, 7}}};
    for (const auto& c : cases) {
        grid.ConditionBox(c.current);
        EXPECT_EQ(runner.LastMenu().CheckedRows(), c.checked) << c.current;
    }
    EXPECT_EQ(runner.LastMenu().Count(), 14);
    {
        // The menu takes its texts at each call, so it follows the language without
        // AdjustToLanguage.
        LanguageScope german(2);
        grid.ConditionBox(0);
        EXPECT_EQ(runner.LastMenu().Item(0).text, "Standard");
        EXPECT_EQ(runner.LastMenu().Item(8).text, "mit Pegel, steigende Flanke");
    }
    LanguageScope english(0);
    grid.ConditionBox(0);
    EXPECT_EQ(runner.LastMenu().Item(0).text, phrases().LanguageStringDefaults());
    EXPECT_EQ(runner.LastMenu().Item(1).icon, grid.pPictCharS);
    EXPECT_EQ(runner.LastMenu().Item(9).text, "voltage low, falling flank");
}

TEST(Msd3Grid, BytesOfTheCells)
{
    FuncMapMSD3ListBox grid;
    addGroup(grid, 300, 6);
    // An empty trigger or effect reads as 255, an empty condition as 0, which means no
    // restriction. Numbers outside 0 to 255 read as 255 in these columns, while text without a
    // number reads as 0. Columns other than 1 to 3 hold no byte and give 255.
    const struct {
        const char* text;
        qint64 column;
        qint64 value;
    } cases[] = {
        {"", 1, 255}, {"", 2, 0},    {"", 3, 255},     {"300", 1, 255}, {"-1", 2, 255},
        {"12.9", 3, 12}, {"x", 1, 0}, {"64", 2, 64},    {"7", 0, 255},   {"7", 4, 255},
    };
    for (const auto& c : cases) {
        grid.SetCell(0, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(grid.GetValueM4(0, c.column, 99), c.value) << c.text << " in " << c.column;
    }
    // The six bytes make two rows, so row 2 is just past the end; rows outside the list give 255.
    EXPECT_EQ(grid.GetValueM4(-1, 1), 255);
    EXPECT_EQ(grid.GetValueM4(2, 1), 255);
}

TEST(Msd3Grid, DecoderBytesFindTheirCell)
{
    FuncMapMSD3ListBox grid;
    addGroup(grid, 300, 6);
    addGroup(grid, 310, 3);
    // Byte 4 of CV 300 is the first of the group's second row, so it lands in row 1, column 1. The
    // group at 310 starts in row 2, and its byte 2 goes to column 2.
    const struct {
        qint64 cv, index, row, column;
    } cases[] = {{300, 1, 0, 1}, {300, 3, 0, 3}, {300, 4, 1, 1}, {300, 6, 1, 3}, {310, 2, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid.RowOfByte(c.cv, c.index), c.row);
        grid.SetValueM4(c.cv, c.index, 40 + c.index);
        EXPECT_EQ(grid.Cell(c.row, c.column), QString::number(40 + c.index));
    }
    // Byte 7 is past the group's six, 311 is no group's CV, and byte indexes start at 1, so 0
    // finds nothing.
    EXPECT_EQ(grid.RowOfByte(300, 7), -1);
    EXPECT_EQ(grid.RowOfByte(311, 1), -1);
    EXPECT_EQ(grid.RowOfByte(300, 0), -1);
    // Bytes that come from the decoder leave the row unmarked, since nothing differs from it yet.
    EXPECT_FALSE(grid.IsChanged(0));
}

TEST(Msd3Grid, MarksAndClearing)
{
    FuncMapMSD3ListBox grid;
    addGroup(grid, 300, 9);
    // -1 and the row count are the nearest rows outside the list; marking them has to be ignored.
    for (qint64 outside : {qint64(-1), grid.ListCount()}) {
        grid.MarkAsChanged(outside, true);
        EXPECT_FALSE(grid.IsChanged(outside));
    }
    for (qint64 r = 0; r < 3; ++r) {
        grid.SetCell(r, 1, QStringLiteral("5"));
        grid.MarkAsChanged(r, true);
    }
    // With false, only selected rows are cleared. Nothing is selected yet, so the first call must
    // leave every value and mark in place.
    grid.SetMultipleSelection(true);
    grid.ClearAllValues(false);
    EXPECT_EQ(grid.Cell(0, 1), "5");
    EXPECT_TRUE(grid.IsChanged(0));
    grid.SetSelected(2, true);
    grid.ClearAllValues(false);
    EXPECT_EQ(grid.Cell(2, 1), "");
    EXPECT_FALSE(grid.IsChanged(2));
    // CV and byte position survive both kinds of clearing, because without them decoder bytes
    // could no longer find the row.
    EXPECT_EQ(grid.Cell(2, 5), "300");
    grid.ClearAllValues(true);
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_EQ(grid.CellTag(0, 6).toLongLong(), 1);
    grid.MarkAllAsChanged(true);
    EXPECT_TRUE(grid.IsChanged(1));

    // A typed byte marks its row.
    grid.MarkAllAsChanged(false);
    // The rows have to reach the model before an index into it is valid.
    grid.FlushPendingRows();
    grid.model()->setData(grid.model()->index(1, 2), QStringLiteral("16"), Qt::EditRole);
    EXPECT_TRUE(grid.IsChanged(1));
}

TEST(Msd3Grid, ColumnsFollowTheDiagnosticModeAtOpening)
{
    for (bool debugging : {false, true}) {
        // The scope has to stand before the grid, so that the grid is already built in the wanted
        // mode.
        DebuggingScope scope(debugging);
        FuncMapMSD3ListBox grid;
        grid.resize(423, 200);
        // Outside diagnostic mode the size and position columns have width 0 but still exist, so
        // their tags stay usable. The CV column stays visible in both modes.
        EXPECT_EQ(grid.ColumnWidth(4), debugging ? 50 : 0);
        EXPECT_EQ(grid.ColumnWidth(5), debugging ? 50 : 40);
        EXPECT_EQ(grid.ColumnWidth(6), debugging ? 50 : 0);
        EXPECT_EQ(grid.ColumnWidth(7), 0);
        EXPECT_EQ(grid.Heading(1), "Byte1");
        grid.AdjustToLanguage();
        EXPECT_EQ(grid.Heading(1), phrases().LanguageStringTrigger());
        EXPECT_EQ(grid.Heading(4), "Size");
        EXPECT_EQ(grid.Heading(7), "");
    }
    FuncMapMSD3ListBox grid;
    EXPECT_EQ(grid.pPictCharS.size(), QSize(16, 12));
}

// The click on a value cell: left of the marker it opens the editor, on it the menu.
TEST(Msd3Grid, ClickOpensMenuOrEditor)
{
    FuncMapMSD3ListBox grid;
    grid.resize(423, 200);
    addGroup(grid, 300, 6);
    // The marker sits at the right end of the cell, so 3 pixels inside the column's width hits it.
    const int onMarker = int(grid.ColumnWidth(1)) - 3;

    {
        // An empty trigger offers "no trigger": choosing F0 writes 0 and marks the row.
        MenuRunner::Scoped runner(chooseTag(0));
        // The empty cell is offered as 255, not 0. Otherwise F0 would look like the current value,
        // and choosing it would seem to change nothing.
        EXPECT_TRUE(grid.CellClickMenu(1, 1, onMarker));
        EXPECT_EQ(runner.Calls(), 1);
        EXPECT_TRUE(runner.LastMenu().CheckedRows().isEmpty());
        EXPECT_EQ(grid.Cell(1, 1), "0");
        EXPECT_TRUE(grid.IsChanged(1));
        EXPECT_EQ(grid.ListIndex(), 1);
    }
    {
        // Clearing an empty effect, or an empty condition, changes nothing.
        MenuRunner::Scoped runner(chooseTag(255));
        // The chosen 255 equals what an empty effect already reads as, so the cell stays empty
        // instead of showing "255".
        grid.CellClickMenu(0, 3, onMarker);
        // Takes over from the runner above. Row 13 gives 0, which is also what the empty condition
        // reads as.
        MenuRunner::Scoped clear(chooseRow(13));
        grid.CellClickMenu(0, 2, onMarker);
        EXPECT_EQ(grid.Cell(0, 3), "");
        EXPECT_EQ(grid.Cell(0, 2), "");
        EXPECT_FALSE(grid.IsChanged(0));
    }
    {
        MenuRunner::Scoped runner(chooseRow(3));   // only forward
        // 64 is level off with no direction. Choosing forward adds bit 4: 64 + 16 = 80.
        grid.SetCell(0, 2, QStringLiteral("64"));
        grid.CellClickMenu(0, 2, onMarker);
        EXPECT_EQ(grid.Cell(0, 2), "80");
        EXPECT_TRUE(grid.IsChanged(0));
    }
    {
        MenuRunner::Scoped runner(chooseTag(1));
        // True means the click was handled, here by opening the editor. Column 4 and row 2, past
        // the last row, are not handled and give false.
        EXPECT_TRUE(grid.CellClickMenu(0, 1, 4));   // left of the marker: no menu
        EXPECT_EQ(runner.Calls(), 0);
        EXPECT_FALSE(grid.CellClickMenu(0, 4, onMarker));
        EXPECT_FALSE(grid.CellClickMenu(2, 1, onMarker));
        EXPECT_EQ(runner.Calls(), 0);
    }
    {
        // "Edit" opens the cell for typing and writes nothing.
        MenuRunner::Scoped runner(chooseTag(-1));
        grid.SetCell(1, 3, QStringLiteral("7"));
        // The menu's -1 is a request and not a byte, so it must never end up in the cell.
        grid.CellClickMenu(1, 3, onMarker);
        EXPECT_EQ(grid.Cell(1, 3), "7");
    }
}

TEST(Msd3Grid, PaintsWithoutFault)
{
    FuncMapMSD3ListBox grid;
    grid.resize(423, 200);
    addGroup(grid, 300, 12);
    const char* conditions[] = {"", "300", "-5", "212", "x"};
    // The triggers are 0, 70, 140 and 210; the conditions include an empty cell and values outside
    // a byte, which painting has to cope with. 212 is 0xD4: falling edge, forward and standstill.
    for (int r = 0; r < 4; ++r) {
        grid.SetCell(r, 1, QString::number(r * 70));
        grid.SetCell(r, 2, QString::fromUtf8(conditions[r]));
    }
    // Makes the picture include the current row beside ordinary ones.
    grid.SetListIndex(1);
    EXPECT_FALSE(grid.grab().isNull());
}
}   // namespace
