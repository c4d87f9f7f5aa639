/*
 * Drives a list box whose rows pair a CV label in column 0 with a value in column 1. Rows are
 * added from a start number, values are set by row, and the box exports them as one hexadecimal
 * string or clears them. The export starts at row 2, so its length is two digits for each row
 * after the first two.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "controls/funcmap/SUSIListBox.h"

namespace {

TEST(SUSIListBox, WritableValuesAsHexPairs)
{
    SUSIListBox list;
    list.AddSUSIRows(900);
    EXPECT_EQ(list.ListCount(), 40);
    EXPECT_EQ(list.Cell(0, 0), "CV #900");
    EXPECT_EQ(list.Cell(39, 0), "CV #939");
    // 40 rows less the 2 leading ones leave 38 values of two digits, hence 76 characters; a cell
    // without a value exports as 00.
    EXPECT_EQ(list.GetWritableSUSICVValueHexed(), QString(76, QLatin1Char('0')));

    list.SetSUSICVValue(0, 99);    // the first two rows are never written
    list.SetSUSICVValue(1, 98);
    list.SetSUSICVValue(2, 10);
    list.SetSUSICVValue(3, 255);
    list.SetSUSICVValue(4, 300);   // only the low byte
    list.SetCell(5, 1, QStringLiteral("1.5"));
    list.SetCell(6, 1, QStringLiteral("x"));
    list.SetSUSICVValue(39, 171);
    const QString hex = list.GetWritableSUSICVValueHexed();
    EXPECT_EQ(hex.size(), 76);
    // Rows 2 to 6 in order: 10 gives 0A, 255 gives FF, 300 is 0x12C and keeps 2C, the text 1.5
    // counts as 01, and x, which is no number, as 00.
    EXPECT_EQ(hex.left(10), "0AFF2C0100");
    EXPECT_EQ(hex.right(2), "AB");

    EXPECT_EQ(list.EffectiveCellType(1, 1), ListBox::TypeNormal);
    EXPECT_EQ(list.EffectiveCellType(2, 1), ListBox::TypeEditable);
}

TEST(SUSIListBox, ShortListsAndOutOfRangeRows)
{
    SUSIListBox list;
    EXPECT_EQ(list.GetWritableSUSICVValueHexed(), "");
    list.AddSUSIRows(980, 2);
    list.SetSUSICVValue(1, 5);
    // Nothing lies beyond the first two rows here, so a filled row 1 still exports as an empty
    // string.
    EXPECT_EQ(list.GetWritableSUSICVValueHexed(), "");
    list.SetSUSICVValue(-1, 7);
    list.SetSUSICVValue(2, 7);
    // Rows -1 and 2 lie just outside the two rows present; storing there must leave both cells as
    // they were.
    EXPECT_EQ(list.Cell(0, 1), "");
    EXPECT_EQ(list.Cell(1, 1), "5");
}

TEST(SUSIListBox, ClearingAllOrTheSelectedRows)
{
    SUSIListBox list;
    list.AddSUSIRows(940);
    for (qint64 r = 0; r < 40; ++r)
        list.SetSUSICVValue(r, r);
    list.SetMultipleSelection(true);
    list.ClearSUSICVvalues(false);
    EXPECT_EQ(list.Cell(5, 1), "5");
    list.SetSelected(5, true);
    list.SetSelected(0, true);
    // The same call as above, which cleared nothing while no row was selected, now empties rows 0
    // and 5 and leaves row 6.
    list.ClearSUSICVvalues(false);
    EXPECT_EQ(list.Cell(5, 1), "");
    EXPECT_EQ(list.Cell(0, 1), "");
    EXPECT_EQ(list.Cell(6, 1), "6");
    list.ClearSUSICVvalues(true);
    EXPECT_EQ(list.Cell(6, 1), "");
    EXPECT_EQ(list.Cell(6, 0), "CV #946");
}
}   // namespace
