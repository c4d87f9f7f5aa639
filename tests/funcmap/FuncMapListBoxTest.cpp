/*
 * Checks a grid that shows decoder bytes as check boxes in columns 2 to 17 and slot numbers in
 * column 18, and turns them back into bytes. Cell tags tie a row to the decoder: column 1 holds an
 * offset, column 2 the CV. A value set by CV goes to the first fitting row and is spread over its
 * cells by layout code and block index. The getters work by row number and rebuild the byte from
 * the cells, adding bits of the last read that no cell shows. The layout code also decides the
 * column widths and one heading.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include "FuncMapTestSupport.h"
#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "controls/funcmap/FuncMapListBox.h"

namespace {

QVector<qint64> widths(const FuncMapListBox& grid)
{
    QVector<qint64> w;
    for (qint64 c = 0; c < grid.ColumnCount(); ++c)
        w << grid.ColumnWidth(c);
    return w;
}

// Two mapping lines as the window adds them: F0 forward/reverse at CV 101/102 and F1 at 104/105.
void addLines(FuncMapListBox& grid)
{
    const struct {
        const char* label;
        qint64 offset;
        qint64 cv;
    } rows[] = {{"F0 f", 0, 101}, {"F0 r", 0, 102}, {"F1 f", 3, 104}, {"F1 r", 3, 105}};
    // Rows are numbered 0 to 3 in this order, so CV 101, 102, 104 and 105 belong to rows 0, 1, 2
    // and 3; later tests rely on that.
    for (const auto& r : rows) {
        grid.AddRowLabel(QString::fromUtf8(r.label));
        grid.SetCellTag(grid.ListCount() - 1, 1, r.offset);
        grid.SetCellTag(grid.ListCount() - 1, 2, r.cv);
    }
}

QVector<qint64> checkedColumns(const FuncMapListBox& grid, qint64 row)
{
    QVector<qint64> columns;
    for (qint64 c = 2; c <= 17; ++c)
        if (grid.CellCheck(row, c))
            columns << c;
    return columns;
}

TEST(FuncMapListBox, OpensWithTheGermanWordsAndTwentyColumns)
{
    FuncMapListBox grid;
    EXPECT_EQ(grid.ColumnCount(), 20);
    EXPECT_TRUE(grid.HasHeading());
    EXPECT_EQ(widths(grid), (QVector<qint64>{24, 55, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60, 0}));
    EXPECT_EQ(grid.thisTextStand, "Stand");
    EXPECT_EQ(grid.thisTextFahrt, "Fahrt");
    EXPECT_EQ(grid.thisTextForward, " v");
    EXPECT_EQ(grid.thisTextReverse, " r");
    EXPECT_EQ(grid.pLastSetDecoderType, 0);
    EXPECT_FALSE(grid.GetMouseOverOpensEditCell());
    grid.SetTextSize(11);
    EXPECT_EQ(grid.GetTextSize(), 11);
}

TEST(FuncMapListBox, ColumnWidthsPerLayoutCode)
{
    // Columns 0 to 7 are the same in all these layouts, so a case lists only the twelve widths
    // from column 8 on.
    const QVector<qint64> base{24, 55, 45, 45, 45, 45, 45, 45};
    auto layout = [&](std::initializer_list<qint64> from8) {
        QVector<qint64> w = base;
        for (qint64 v : from8)
            w << v;
        return w;
    };
    const struct {
        qint64 code;
        bool msd;
        QVector<qint64> widths;
    } cases[] = {
        //                    8   9  10  11  12  13  14  15  16  17  18  19
        {0, false, layout({0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0, 0})},
        {11, false, layout({0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0, 0})},
        {1, false, layout({0, 0, 45, 45, 45, 45, 0, 0, 0, 45, 60, 0})},
        {24, false, layout({0, 0, 45, 45, 45, 45, 0, 0, 0, 45, 60, 0})},
        {2, false, layout({45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0})},
        {12, false, layout({0, 0, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0})},
        {21, true, layout({45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0})},
        {22, true, layout({45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0})},
        {23, true, layout({45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0})},
    };
    for (const auto& c : cases) {
        FuncMapListBox grid;
        // From the narrowest layout, so that every column the code shows must be shown by it.
        grid.AdjustColumnsM4LoPi(0);
        grid.SetColumnWidths(QStringLiteral("24,55,45,45,45,45,45,45,0,0,45,45,0,0,0,0,0,0,0,0"));
        if (c.msd)
            grid.AdjustColumnsMSD2011DCC(c.code);
        else
            grid.AdjustColumnsM4LoPi(c.code);
        EXPECT_EQ(widths(grid), c.widths) << "code " << c.code;
        EXPECT_EQ(grid.pLastSetDecoderType, c.code);
    }
}

TEST(FuncMapListBox, OtherCodesKeepTheColumnsButBecomeTheCode)
{
    FuncMapListBox grid;
    grid.AdjustColumnsM4LoPi(2);
    const QVector<qint64> before = widths(grid);
    grid.AdjustColumnsM4LoPi(7);
    EXPECT_EQ(widths(grid), before);
    EXPECT_EQ(grid.pLastSetDecoderType, 7);
    grid.AdjustColumnsMSD2011DCC(5);
    EXPECT_EQ(widths(grid), before);
    EXPECT_EQ(grid.pLastSetDecoderType, 5);
}

TEST(FuncMapListBox, HeadingsAndWordsPerLanguage)
{
    const struct {
        qint64 language;
        const char* h2;
        const char* h10;
        const char* h18;
        const char* stand;
        const char* fahrt;
        const char* forward;
        const char* reverse;
    } cases[] = {
        {0, "ant. Light", "Acc/Dec", "Snd-Slot", "Stand", "Drive", " f", " r"},
        {11, "ant. Light", "Acc/Dec", "Snd-Slot", "Stand", "Drive", " f", " r"},
        {2, "Licht v", "ABV", "Snd-Slot", "Stand", "Fahrt", " v", " r"},
        {1, "L. ant.", "ADD", "Snd-Slot", "Arrêt", "Marche", " av", " ar"},
        {7, "Lys for.", "Acc/Dec", "Lyd-Slot", "Stående", "Kørsel", " for.", " bag"},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        FuncMapListBox grid;
        grid.AdjustToLanguage();
        EXPECT_EQ(grid.Heading(2), QString::fromUtf8(c.h2)) << c.language;
        EXPECT_EQ(grid.Heading(10), QString::fromUtf8(c.h10)) << c.language;
        EXPECT_EQ(grid.Heading(18), QString::fromUtf8(c.h18)) << c.language;
        EXPECT_EQ(grid.Heading(4), "AUX1");
        EXPECT_EQ(grid.Heading(13), "Shift");
        EXPECT_EQ(grid.Heading(1), phrases().LanguageStringName());
        EXPECT_EQ(grid.Heading(16), phrases().LanguageStringVolume());
        EXPECT_EQ(grid.thisTextStand, QString::fromUtf8(c.stand)) << c.language;
        EXPECT_EQ(grid.thisTextFahrt, QString::fromUtf8(c.fahrt)) << c.language;
        EXPECT_EQ(grid.thisTextForward, QString::fromUtf8(c.forward)) << c.language;
        EXPECT_EQ(grid.thisTextReverse, QString::fromUtf8(c.reverse)) << c.language;
    }
}

TEST(FuncMapListBox, AltSoundHeadingStaysWithCode24)
{
    FuncMapListBox grid;
    grid.AdjustColumnsM4LoPi(24);
    EXPECT_EQ(grid.Heading(13), "Alt-Snd");
    // AdjustToLanguage sets the headings again, so it has to respect the last layout code, or
    // Alt-Snd would turn back into Shift.
    grid.AdjustToLanguage();
    EXPECT_EQ(grid.Heading(13), "Alt-Snd");
    grid.AdjustColumnsM4LoPi(1);
    EXPECT_EQ(grid.Heading(13), "Shift");
    grid.AdjustColumnsM4LoPi(2);
    grid.AdjustToLanguage();
    EXPECT_EQ(grid.Heading(13), "Shift");

    // Without the heading row only the words change.
    LanguageScope english(0);
    FuncMapListBox bare;
    bare.SetHasHeading(false);
    const QString before = bare.Heading(2);
    bare.AdjustToLanguage();
    EXPECT_EQ(bare.Heading(2), before);
    EXPECT_EQ(bare.thisTextFahrt, "Drive");
}

TEST(FuncMapListBox, ChangeMarks)
{
    FuncMapListBox grid;
    addLines(grid);
    EXPECT_FALSE(grid.IsChanged(0));
    // -1 and the row count are the nearest numbers outside the rows: marking them does nothing,
    // and they read as unchanged.
    for (qint64 outside : {qint64(-1), grid.ListCount()}) {
        grid.MarkAsChanged(outside, true);
        EXPECT_FALSE(grid.IsChanged(outside));
    }
    grid.MarkAsChanged(2, true);
    EXPECT_TRUE(grid.IsChanged(2));
    // The mark is kept apart from the text style: it shows as italics only when it is set while
    // debugging is on, as the end of this test checks.
    EXPECT_FALSE(grid.CellItalic(2, 0));
    grid.MarkAllAsChanged(true);
    for (qint64 r = 0; r < grid.ListCount(); ++r)
        EXPECT_TRUE(grid.IsChanged(r));
    grid.MarkAllAsChanged(false);
    EXPECT_FALSE(grid.IsChanged(2));

    DebuggingScope debugging(true);
    grid.MarkAsChanged(1, true);
    EXPECT_TRUE(grid.CellItalic(1, 0));
    grid.MarkAsChanged(1, false);
    EXPECT_FALSE(grid.CellItalic(1, 0));
}

TEST(FuncMapListBox, UserEditsMarkTheRow)
{
    FuncMapListBox grid;
    addLines(grid);
    // The edits below go through the model, as a cell editor's would, so the added rows have to be
    // in it before an index is asked for.
    grid.FlushPendingRows();
    QAbstractItemModel* model = grid.model();
    model->setData(model->index(1, 5), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(grid.IsChanged(1));
    model->setData(model->index(3, 18), QStringLiteral("2, 7"), Qt::EditRole);
    EXPECT_TRUE(grid.IsChanged(3));
    EXPECT_FALSE(grid.IsChanged(0));
}

TEST(FuncMapListBox, ClearAllValues)
{
    FuncMapListBox grid;
    addLines(grid);
    grid.AdjustColumnsM4LoPi(0);   // hides 8, 9 and 12 to 18
    for (qint64 r = 0; r < grid.ListCount(); ++r) {
        grid.SetValueM4(grid.MappingCV(r), 1, 255, 23);
        grid.SetValueM4(grid.MappingCV(r), 2, 255, 23);
        grid.MarkAsChanged(r, true);
    }
    grid.SetMultipleSelection(true);

    grid.ClearAllValues(false);   // nothing selected: nothing happens
    // A first byte of 255 checks eight columns and a second one four more, its other bits going to
    // slots, which makes 12; without a selected row they all stay.
    EXPECT_EQ(checkedColumns(grid, 0).size(), 12);
    EXPECT_TRUE(grid.IsChanged(0));

    grid.SetSelected(1, true);
    grid.ClearAllValues(false);
    EXPECT_TRUE(checkedColumns(grid, 1).isEmpty());
    EXPECT_EQ(grid.Cell(1, 18), "");
    EXPECT_FALSE(grid.IsChanged(1));
    EXPECT_TRUE(grid.IsChanged(0));

    grid.ClearAllValues(true);
    for (qint64 r = 0; r < grid.ListCount(); ++r) {
        EXPECT_TRUE(checkedColumns(grid, r).isEmpty()) << r;   // hidden columns too
        EXPECT_FALSE(grid.IsChanged(r));
        EXPECT_EQ(grid.GetValueM4(r, 2, 23), 0);   // nothing kept from the read either
    }
}

TEST(FuncMapListBox, ValuesGoToTheFirstRowOfTheirCv)
{
    FuncMapListBox grid;
    addLines(grid);
    grid.AddRowLabel(QStringLiteral("twin"));
    grid.SetCellTag(4, 2, 104);   // a second row claiming CV 104
    grid.MarkAsChanged(2, true);

    // 45 is 1 + 4 + 8 + 32. The 8 stands for slot 2, as the later write of 8 alone shows, and 32
    // for slot 4; 1 and 4 check columns 12 and 17.
    grid.SetValueM4(104, 2, 45, 1);
    EXPECT_EQ(checkedColumns(grid, 2), (QVector<qint64>{12, 17}));
    EXPECT_EQ(grid.Cell(2, 18), "2, 4");
    EXPECT_FALSE(grid.IsChanged(2));   // filled from the decoder: unmarked
    EXPECT_TRUE(checkedColumns(grid, 4).isEmpty());
    EXPECT_EQ(grid.Cell(4, 18), "");

    // 129 is 1 + 128 and adds slots 7 and 14. Blocks 2 and 3 share the text cell: writing block 3
    // keeps the slots of block 2, but writing block 2 starts the list anew, so the blocks have to
    // come in rising order.
    grid.SetValueM4(104, 3, 129, 1);
    EXPECT_EQ(grid.Cell(2, 18), "2, 4, 7, 14");
    EXPECT_EQ(grid.GetValueM4(2, 2, 1), 45);
    EXPECT_EQ(grid.GetValueM4(2, 3, 1), 129);

    // B again empties what C had listed.
    grid.SetValueM4(104, 2, 8, 1);
    EXPECT_EQ(grid.Cell(2, 18), "2");
    EXPECT_EQ(grid.GetValueM4(2, 3, 1), 0);

    // The per-family setters mark as they are told.
    grid.SetValueM4LS4A(105, 129, true);
    EXPECT_EQ(checkedColumns(grid, 3), (QVector<qint64>{2, 9}));
    EXPECT_TRUE(grid.IsChanged(3));
    EXPECT_EQ(grid.GetValueM4MSDA(3), 129);

    // Nobody's CV, a block the family lacks, another index: nothing moves.
    grid.SetValueM4(999, 1, 255, 1);
    grid.SetValueM4(101, 5, 255, 1);
    grid.SetValueM4(101, 0, 255, 23);
    EXPECT_TRUE(checkedColumns(grid, 0).isEmpty());
    EXPECT_EQ(grid.Cell(0, 18), "");
}

TEST(FuncMapListBox, GettersOutsideTheRows)
{
    FuncMapListBox grid;
    addLines(grid);
    // A row outside the list reads as -1, which no byte can be, while a block index the layout
    // lacks reads as 0.
    for (qint64 row : {qint64(-1), grid.ListCount()}) {
        EXPECT_EQ(grid.GetValueM4(row, 1, 1), -1);
        EXPECT_EQ(grid.GetValueM4MSDA(row), -1);
        EXPECT_EQ(grid.GetValueM4MSDE(row), -1);
    }
    EXPECT_EQ(grid.GetValueM4(0, 5, 24), 0);
    EXPECT_EQ(grid.GetValueM4(0, 0, 23), 0);
    EXPECT_EQ(grid.GetValueM4(0, 6, 23), 0);

    // Hidden columns count like the others.
    grid.SetCellCheck(0, 2, true);
    grid.SetCellCheck(0, 9, true);
    // Column 2 gives 1 and column 9 gives 128; this layout hides column 9, yet the sum stays 129.
    grid.AdjustColumnsM4LoPi(0);
    EXPECT_EQ(grid.GetValueM4MSDA(0), 129);
}

TEST(FuncMapListBox, MsdRowReadAndWrittenInTheDecodersOrder)
{
    FuncMapListBox grid;
    addLines(grid);
    grid.AdjustColumnsMSD2011DCC(23);
    // The upper half of byte 2 carries slots 1 to 4, and bytes 3, 4 and 5 carry slots 5 to 12, 13
    // to 20 and 21 to 28. So 155, with bits 0, 1, 3, 4 and 7 set, gives slots 1 and 4 and leaves
    // its lower half to check boxes; 129 gives 5 and 12, 3 gives 13 and 14, and 128 gives 28.
    const qint64 bytes[] = {0x81, 155, 129, 3, 128};
    for (int i = 0; i < 5; ++i)
        grid.SetValueM4(102, i + 1, bytes[i], 23);
    EXPECT_EQ(grid.Cell(1, 18), "1, 4, 5, 12, 13, 14, 28");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.GetValueM4(1, i + 1, 23), bytes[i]) << i;
}

// Through the entry points the window uses: every byte of every block of every layout code,
// read in the decoder's order, comes back for writing.
TEST(FuncMapListBox, EveryCodeRoundTripsEveryByte)
{
    FuncMapListBox grid;
    addLines(grid);
    for (qint64 code : {0, 1, 2, 11, 12, 23, 24}) {
        const int blocks = code == 23 ? 5 : 4;
        for (int v = 0; v < 256; ++v) {
            // Adding 37 per block gives the blocks different bytes in the same pass, so swapped
            // blocks would be noticed: for v = 0 they are 37, 74, 111, 148 and 185. They are
            // written in rising order and read only afterwards, because writing block 2 can empty
            // block 3.
            for (int b = 1; b <= blocks; ++b)
                grid.SetValueM4(105, b, (v + 37 * b) & 0xFF, code);
            for (int b = 1; b <= blocks; ++b)
                ASSERT_EQ(grid.GetValueM4(3, b, code), (v + 37 * b) & 0xFF) << "code " << code << " index " << b;
        }
    }
    EXPECT_FALSE(grid.IsChanged(3));
}

// The decoder's bits that a layout does not show go back to it as they came.
TEST(FuncMapListBox, WritingBackKeepsUnshownBits)
{
    FuncMapListBox grid;
    addLines(grid);
    grid.AdjustColumnsM4LoPi(2);
    grid.SetValueM4(101, 4, 0xF1, 2);   // LS4 D: slot 15 shown, bits 4..7 not
    EXPECT_EQ(grid.Cell(0, 18), "15");
    // Slot 16 is bit 1 of this byte, so the edit turns 0x01 into 0x02, and the unshown 0xF0 kept
    // from the read is added back, giving 0xF2.
    grid.SetCell(0, 18, QStringLiteral("16"));
    EXPECT_EQ(grid.GetValueM4(0, 4, 2), 0xF2);
    EXPECT_EQ(grid.GetValueM4LS4D(0), 0xF2);
    EXPECT_EQ(grid.GetValueM4(1, 4, 2), 0);   // a row never read keeps nothing
}

// Lines that stand for no group of the mapping block (offset below 0) are never filled and
// give no byte to write, even when their CV is that of a real line.
TEST(FuncMapListBox, PlaceholderLinesAreNeitherFilledNorWritten)
{
    FuncMapListBox grid;
    grid.AddRowLabel(QStringLiteral("F16 f"));
    grid.SetCellTag(0, 1, -1);
    grid.SetCellTag(0, 2, 101);
    grid.AddRowLabel(QStringLiteral("F0 f"));
    grid.SetCellTag(1, 1, 0);
    grid.SetCellTag(1, 2, 101);
    grid.AddRowLabel(QStringLiteral("labels only"));

    EXPECT_EQ(grid.MappingCV(0), -1);
    EXPECT_EQ(grid.MappingCV(1), 101);
    EXPECT_EQ(grid.MappingCV(2), -1);
    // 3 sets bits 0 and 1, which are columns 2 and 3. Row 0 has the same CV tag and comes first,
    // but its offset of -1 rules it out, so row 1 gets the value.
    grid.SetValueM4(101, 1, 3, 1);
    EXPECT_TRUE(checkedColumns(grid, 0).isEmpty());
    EXPECT_EQ(checkedColumns(grid, 1), (QVector<qint64>{2, 3}));
    grid.SetCellCheck(0, 2, true);
    // Even with a box checked the row gives -1 and not a byte, so a caller can tell that there is
    // nothing to write.
    EXPECT_EQ(grid.GetValueM4(0, 1, 1), -1);
    EXPECT_EQ(grid.GetValueM4(2, 1, 1), -1);
    grid.SetValueM4(0, 1, 3, 1);   // CV 0 matches no untagged row
    EXPECT_TRUE(checkedColumns(grid, 2).isEmpty());
}
}   // namespace
