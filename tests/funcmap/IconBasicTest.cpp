/*
 * Checks the icon grid, where a function takes two rows: the upper has name, CV and pulse box, the
 * lower icon number and symbol. Values enter as decoder bytes through SetM4Value, addressed by CV
 * and byte index, or as user edits through the model, and GetM4Value gives them back by upper row.
 * Byte 1 carries symbol and pulse bit, bytes 2 and 3 the low and high half of the icon number.
 * User edits mark the function as changed, decoder bytes do not. A MenuRunner::Scoped answers the
 * menus that clicks open.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTest>

#include "FuncMapTestSupport.h"
#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "controls/PopupMenu.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "pictures/PictureTables.h"

namespace {

// Two functions at CVs 200 and 203 and a placeholder line just before the block.
void addFunctions(FuncMapIconBasic& grid)
{
    // Entries fill the list in pairs of rows: F0 gets rows 0 and 1, F1 rows 2 and 3, the
    // placeholder rows 4 and 5. The row numbers in the tests rely on this order.
    grid.AddEntry(QStringLiteral("F0"), 200, 1);
    grid.AddEntry(QStringLiteral("F1"), 203, 4);
    grid.AddEntry(QStringLiteral("F16"), 199, -1);
}

// A cell edit as the user makes it: through the list's model.
void type(FuncMapIconBasic& grid, qint64 row, qint64 column, const QString& text)
{
    // Rows just added may still be pending. They must be in the model first, or the index would be
    // invalid and the edit would be lost.
    grid.FlushPendingRows();
    grid.model()->setData(grid.model()->index(int(row), int(column)), text, Qt::EditRole);
}

TEST(FuncMapIconBasic, TypedIconNumberSetsBytesAndSymbol)
{
    FuncMapIconBasic grid;
    addFunctions(grid);
    // 513 is 2 * 256 + 1, so the low byte is 1 and the high byte 2. The symbol follows from the
    // low four bits: 513 & 15 = 1. The bytes are tags in column 2 of both rows, the whole number a
    // tag in column 1 of the lower row.
    type(grid, 1, 2, QStringLiteral("513"));
    EXPECT_EQ(grid.CellTag(0, 2).toLongLong(), 1);     // low byte
    EXPECT_EQ(grid.CellTag(1, 2).toLongLong(), 2);     // high byte
    EXPECT_EQ(grid.CellTag(1, 1).toLongLong(), 513);
    EXPECT_EQ(grid.Cell(1, 3), "1");
    EXPECT_TRUE(grid.IsChanged(0));
    EXPECT_EQ(grid.GetM4Value(0, 2), 1);
    EXPECT_EQ(grid.GetM4Value(0, 3), 2);

    // Unlike the icon number, a symbol too large is cut to its four bits: 20 & 15 = 4. The edit is
    // made in row 3, but the mark belongs to the upper row 2.
    type(grid, 3, 3, QStringLiteral("20"));
    EXPECT_EQ(grid.Cell(3, 3), "4");
    EXPECT_EQ(grid.CellTag(3, 3).toLongLong(), 4);
    EXPECT_TRUE(grid.IsChanged(2));
}

// The decoder keeps the icon number in two bytes: a number beyond them is refused, not cut.
TEST(FuncMapIconBasic, IconNumberOutsideTwoBytesIsRefused)
{
    FuncMapIconBasic grid;
    addFunctions(grid);
    // Together the bytes make 0x1234, which is 4660, the text a refused edit has to put back.
    grid.SetM4Value(200, 2, 0x34);
    grid.SetM4Value(200, 3, 0x12);
    for (const char* text : {"65536", "-1", "70000"}) {
        // Resetting the count in each round makes every refused text prove its own single beep.
        testsupport::clearShown();
        type(grid, 1, 2, QString::fromUtf8(text));
        EXPECT_EQ(testsupport::beeps(), 1) << text;
        EXPECT_EQ(grid.Cell(1, 2), "4660") << text;
        EXPECT_EQ(grid.GetM4Value(0, 2), 0x34);
        EXPECT_EQ(grid.GetM4Value(0, 3), 0x12);
        EXPECT_FALSE(grid.IsChanged(0));
    }
    type(grid, 3, 2, QStringLiteral("99999"));
    EXPECT_EQ(grid.Cell(3, 2), "");   // nothing stored yet: nothing to show
    testsupport::clearShown();
    // The largest number two bytes hold, 255 * 256 + 255, is still accepted.
    type(grid, 1, 2, QStringLiteral("65535"));
    EXPECT_EQ(testsupport::beeps(), 0);
    EXPECT_EQ(grid.GetM4Value(0, 2), 255);
    EXPECT_EQ(grid.GetM4Value(0, 3), 255);
}

TEST(FuncMapIconBasic, BytesOfAFunction)
{
    FuncMapIconBasic grid;
    addFunctions(grid);
    // 133 is 128 + 5: bit 7 ticks the pulse box, the low four bits are the symbol. The symbol
    // stays 5 although 513 & 15 is 1, because decoder bytes do not derive it as a typed number
    // does.
    grid.SetM4Value(203, 1, 133);   // symbol 5, momentary
    grid.SetM4Value(203, 3, 2);     // the high byte may come first
    grid.SetM4Value(203, 2, 1);
    EXPECT_TRUE(grid.CellCheck(2, 4));
    EXPECT_EQ(grid.Cell(3, 3), "5");
    EXPECT_EQ(grid.Cell(3, 2), "513");
    EXPECT_FALSE(grid.IsChanged(2));
    // Valid indexes are 1 to 3. Other indexes, lower rows, rows outside the list and a function
    // without bytes give 0, while the placeholder in row 4 gives -1 and so differs from a stored
    // 0.
    const struct {
        qint64 row, index, value;
    } cases[] = {{2, 1, 133}, {2, 2, 1}, {2, 3, 2}, {2, 0, 0}, {2, 4, 0}, {3, 1, 0},
                 {-1, 1, 0},  {6, 1, 0}, {0, 1, 0}, {4, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetM4Value(c.row, c.index), c.value) << c.row << "/" << c.index;

    // Ticking the box by hand marks the function.
    grid.FlushPendingRows();
    // F0 has no symbol yet, so its byte 1 becomes the pulse bit alone, 128.
    grid.model()->setData(grid.model()->index(0, 4), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(grid.IsChanged(0));
    EXPECT_EQ(grid.GetM4Value(0, 1), 128);
}

TEST(FuncMapIconBasic, PlaceholderIsNeverFilledOrMarked)
{
    FuncMapIconBasic grid;
    addFunctions(grid);
    EXPECT_TRUE(grid.IsPlaceholder(4));
    EXPECT_TRUE(grid.IsPlaceholder(5));
    EXPECT_FALSE(grid.IsPlaceholder(2));
    // Even a byte sent to the placeholder's own CV must leave its symbol cell empty.
    grid.SetM4Value(199, 1, 7);
    EXPECT_EQ(grid.Cell(5, 3), "");
    type(grid, 5, 3, QStringLiteral("3"));
    EXPECT_FALSE(grid.IsChanged(4));
    grid.MarkAllAsChanged(true);
    EXPECT_FALSE(grid.IsChanged(4));
    EXPECT_TRUE(grid.IsChanged(0));
    EXPECT_EQ(grid.GetM4Value(4, 1), -1);
}

TEST(FuncMapIconBasic, ClearAllValuesKeepsNamesAndCvs)
{
    FuncMapIconBasic grid;
    addFunctions(grid);
    // Filling the function both ways makes the clearing remove decoder bytes, typed values and the
    // change mark together.
    grid.SetM4Value(200, 1, 133);
    type(grid, 1, 2, QStringLiteral("513"));
    grid.ClearAllValues();
    EXPECT_EQ(grid.Cell(0, 1), "F0");
    EXPECT_EQ(grid.CellTag(0, 1).toLongLong(), 200);
    EXPECT_FALSE(grid.CellCheck(0, 4));
    for (qint64 index : {1, 2, 3})
        EXPECT_EQ(grid.GetM4Value(0, index), 0);
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_FALSE(grid.IsChanged(0));
    // The tag with the whole icon number has to go as well as the visible text.
    EXPECT_FALSE(grid.CellTag(1, 1).isValid());
}

TEST(FuncMapIconBasic, HeadingsPerLanguage)
{
    FuncMapIconBasic grid;
    // Until AdjustToLanguage is called, the grid carries these fixed headings.
    EXPECT_EQ(grid.Heading(3), "Gruppe");
    EXPECT_EQ(grid.Heading(4), "Moment");
    for (qint64 language : {0, 2}) {
        LanguageScope scope(language);
        grid.AdjustToLanguage();
        EXPECT_EQ(grid.Heading(1), phrases().LanguageStringName());
        EXPECT_EQ(grid.Heading(2), "Icon");
        EXPECT_EQ(grid.Heading(3), phrases().LanguageStringGroup());
        EXPECT_EQ(grid.Heading(4), phrases().LanguageStringPulse());
    }
    LanguageScope english(0);
    grid.AdjustToLanguage();
    EXPECT_EQ(grid.Heading(3), "Group");
}

// Clicks go through the real widget: left of the marker the cell opens for typing, on it the
// picture menu; entry rows and other columns are the list's own.
TEST(FuncMapIconBasic, ClickZones)
{
    FuncMapIconBasic grid;
    grid.resize(224, 310);
    addFunctions(grid);
    grid.show();
    grid.FlushPendingRows();
    // A fromRight above 0 puts the click that many pixels inside the right edge, on the marker; 0
    // puts it 3 pixels from the left edge.
    auto clickAt = [&](qint64 row, qint64 column, int fromRight) {
        const QRect cell = grid.visualRect(grid.model()->index(int(row), int(column)));
        const QPoint at = fromRight > 0 ? QPoint(cell.right() - fromRight, cell.center().y()) : QPoint(cell.left() + 3, cell.center().y());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    {
        // The first icon the picker offers becomes the cell's number, with its bytes and symbol.
        QString chosenName;
        MenuRunner::Scoped runner([&chosenName](const PopupMenu& menu, const QPoint&) {
            // The tag is kept so that the expected number can be looked up in the picture tables
            // afterwards, whichever icon comes first.
            chosenName = menu.Item(0).tag.toString();
            return 0;
        });
        clickAt(1, 2, 2);
        EXPECT_EQ(runner.Calls(), 1);
        EXPECT_EQ(grid.ListIndex(), 1);
        const qint64 number = pictureTables().TextToIconID(chosenName);
        ASSERT_GT(number, 0) << chosenName.toStdString();
        EXPECT_EQ(grid.Cell(1, 2), QString::number(number));
        EXPECT_EQ(grid.Cell(1, 3), QString::number(number & 15));
        EXPECT_EQ(grid.GetM4Value(0, 2), number & 255);
        EXPECT_TRUE(grid.IsChanged(0));
    }
    {
        // A menu answered with "edit" (or dismissed) leaves the cell for typing.
        MenuRunner::Scoped runner([](const PopupMenu& menu, const QPoint&) {
            return menu.IndexOfTag(QStringLiteral("EDIT_THIS_ENTRY"));
        });
        clickAt(3, 3, 2);
        EXPECT_EQ(runner.Calls(), 1);
        EXPECT_EQ(grid.Cell(3, 3), "");
        EXPECT_NE(grid.viewport()->findChild<QLineEdit*>(), nullptr);
    }
    // Closes the editor the last click opened, so that the next clicks do not meet a cell still
    // being edited.
    grid.FinishEditingCellIfNecessary();
    {
        // This runner is here to be counted: none of the four clicks may reach it.
        MenuRunner::Scoped runner([](const PopupMenu&, const QPoint&) { return -1; });
        clickAt(3, 2, 0);    // left part: typing, no menu
        clickAt(2, 2, 2);    // entry row
        clickAt(3, 1, 2);    // name column
        clickAt(3, 4, 2);    // pulse column
        EXPECT_EQ(runner.Calls(), 0);
    }
    grid.FinishEditingCellIfNecessary();
    grid.close();
}

TEST(FuncMapIconBasic, SymbolMenuKeepsTheLowFourBits)
{
    FuncMapIconBasic grid;
    grid.resize(224, 310);
    addFunctions(grid);
    grid.show();
    grid.FlushPendingRows();
    // Finding the row by its picture text keeps the test independent of the menu's order. Without
    // a match, -1 dismisses the menu and the checks on the cell fail.
    MenuRunner::Scoped runner([](const PopupMenu& menu, const QPoint&) {
        for (int i = 0; i < menu.Count(); ++i)
            if (menu.Item(i).tag.toString() == pictureTables().Index2MS1IconText(3))
                return i;
        return -1;
    });
    const QRect cell = grid.visualRect(grid.model()->index(1, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.right() - 2, cell.center().y()));
    EXPECT_EQ(runner.Calls(), 1);
    EXPECT_EQ(grid.Cell(1, 3), "3");
    // With the pulse box clear, byte 1 is the symbol alone.
    EXPECT_EQ(grid.GetM4Value(0, 1), 3);
    EXPECT_TRUE(grid.IsChanged(0));
    EXPECT_FALSE(grid.grab().isNull());
    grid.close();
}
}   // namespace
