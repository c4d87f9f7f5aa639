/*
 * Drives the list box edit actions of helpers() on a small real ListBox and checks the rows,
 * selection and clipboard text they leave. The fixture fills the list and points both clipboard
 * hooks at its own string, so a copy or cut writes there and a paste reads from it. The heading
 * flag sits in the shared settings and outlasts the action that set it, so the order of calls
 * inside a test matters. The last test looks up columns by heading instead.
 */
#include <gtest/gtest.h>

#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/ListBox.h"

namespace {
// Five rows "rN.c" in three headed columns, multiple selection, and a clipboard the test reads.
struct ListEdit : ::testing::Test {
    ListBox list;
    QString clipboard = QStringLiteral("untouched");
    int clipboardWrites = 0;

    void SetUp() override
    {
        list.SetColumnCount(3);
        list.SetHasHeading(true);
        for (int c = 0; c < 3; ++c)
            list.SetHeading(c, QStringLiteral("h%1").arg(c));
        // select() marks rows one after another and needs the earlier ones to stay marked.
        list.SetMultipleSelection(true);
        for (int r = 0; r < 5; ++r) {
            list.AddRow(QStringList{QStringLiteral("r%1.0").arg(r), QStringLiteral("r%1.1").arg(r),
                                    QStringLiteral("r%1.2").arg(r)});
            // The tag repeats the row number, so a test can see whether a paste into a row kept
            // it.
            list.SetCellTag(r, 0, r);
        }
        helpers().clipboardSetHook = [this](const QString& t) {
            clipboard = t;
            ++clipboardWrites;
        };
        helpers().clipboardTextHook = [this] { return clipboard; };
        settings().gSelectAllIncludesHeader = false;
    }
    void TearDown() override
    {
        // The hooks capture this, and the fixture is destroyed after TearDown; left in place they
        // would refer to a dead object.
        helpers().clipboardSetHook = nullptr;
        helpers().clipboardTextHook = nullptr;
    }
    void select(std::initializer_list<qint64> rows)
    {
        // -1 drops the old selection, or the new rows would only be added to it.
        list.SetListIndex(-1);
        for (qint64 r : rows)
            list.SetSelected(r, true);
    }
    QStringList column0() const
    {
        QStringList out;
        for (qint64 r = 0; r < list.ListCount(); ++r)
            out.append(list.Cell(r, 0));
        return out;
    }
};
}

// A single row is copied as bare cells joined by tabs, even with the heading flag on.
TEST_F(ListEdit, CopyOneRowHasNoLineEndAndNoHeading)
{
    settings().gSelectAllIncludesHeader = true;
    select({2});
    helpers().gmEditCopyListBoxAction(&list);
    EXPECT_EQ(clipboard, QStringLiteral("r2.0\tr2.1\tr2.2"));
    EXPECT_EQ(list.ListCount(), 5);
}

TEST_F(ListEdit, CopySeveralRowsWithAndWithoutTheHeadingLine)
{
    // Row 3 is selected before row 1, yet the copy follows list order, and with several rows each
    // one is closed by CR LF.
    select({3, 1});
    helpers().gmEditCutCopyClearAction(&list, true, false);
    EXPECT_EQ(clipboard, QStringLiteral("r1.0\tr1.1\tr1.2\r\nr3.0\tr3.1\tr3.2\r\n"));

    // Besides selecting all rows this switches the heading flag on, and the flag stays on for both
    // copies below although the selection changes.
    helpers().gmSelectAllWithHeaderAction(&list);
    EXPECT_TRUE(settings().gSelectAllIncludesHeader);
    EXPECT_EQ(list.SelCount(), 5);
    select({0, 4});
    helpers().gmEditCopyListBoxAction(&list);
    EXPECT_EQ(clipboard, QStringLiteral("h0\th1\th2\r\nr0.0\tr0.1\tr0.2\r\nr4.0\tr4.1\tr4.2\r\n"));

    list.SetHasHeading(false);   // a list without headings never copies them
    helpers().gmEditCopyListBoxAction(&list);
    EXPECT_TRUE(clipboard.startsWith(QStringLiteral("r0.0")));

    helpers().gmSelectAllAction(&list);
    EXPECT_FALSE(settings().gSelectAllIncludesHeader);
}

TEST_F(ListEdit, CutAndClearRemoveTheSelectedRows)
{
    select({1, 3});
    // The first flag copies, the second removes; both together make a cut.
    helpers().gmEditCutCopyClearAction(&list, true, true);
    EXPECT_EQ(clipboard, QStringLiteral("r1.0\tr1.1\tr1.2\r\nr3.0\tr3.1\tr3.2\r\n"));
    EXPECT_EQ(column0(), (QStringList{"r0.0", "r2.0", "r4.0"}));

    select({0});
    helpers().gmEditCutCopyClearAction(&list, false, true);
    EXPECT_EQ(column0(), (QStringList{"r2.0", "r4.0"}));

    list.SetListIndex(-1);   // nothing selected: nothing happens
    helpers().gmEditCutCopyClearAction(&list, true, true);
    helpers().gmEditClearListBoxAction(&list);
    EXPECT_EQ(list.ListCount(), 2);

    select({0, 1});
    helpers().gmEditClearListBoxAction(&list);
    EXPECT_EQ(list.ListCount(), 0);
    // Only the first cut wrote. The cut with nothing selected left the clipboard alone, and
    // clearing never goes through it.
    EXPECT_EQ(clipboardWrites, 1);
}

TEST_F(ListEdit, MissingOrEmptyListsAreLeftAlone)
{
    helpers().gmEditCutCopyClearAction(nullptr, true, true);
    helpers().gmEditPasteListBoxAction(nullptr);
    helpers().gmSelectAllWithHeaderAction(nullptr);
    ListBox empty;
    helpers().gmSelectAllWithHeaderAction(&empty);
    helpers().gmEditCopyListBoxAction(&empty);
    EXPECT_FALSE(settings().gSelectAllIncludesHeader);
    EXPECT_EQ(clipboardWrites, 0);

    select({1, 2});
    helpers().gmDeSelectAllAction(&list);
    EXPECT_EQ(list.SelCount(), 0);
}

// Lines ended by CR LF become rows; text after the last line end is dropped, like "tail". They
// overwrite the unbroken run of selected rows. With rows 1 to 3 selected and two lines, rows 1 and
// 2 become a and b and row 3 is removed; with rows 1 and 2 selected and three lines, c is inserted
// as row 3.
TEST_F(ListEdit, PasteFollowsTheSelection)
{
    struct Case {
        const char* name;
        std::initializer_list<qint64> selected;
        const char* text;
        QStringList rows;            // column 0 after the paste
        QVector<qint64> selectedAfter;
    } cases[] = {
        {"nothing selected: complete lines are appended", {}, "p\tq\r\ns\r\ntail",
         {"r0.0", "r1.0", "r2.0", "r3.0", "r4.0", "p", "s"}, {5, 6}},
        {"no complete line: nothing", {}, "p\tq", {"r0.0", "r1.0", "r2.0", "r3.0", "r4.0"}, {}},
        {"fewer lines than selected rows: the rest of the run goes", {1, 2, 3}, "a\r\nb\r\n",
         {"r0.0", "a", "b", "r4.0"}, {1, 2}},
        {"more lines than selected rows: new rows follow", {1, 2}, "a\r\nb\r\nc\r\n",
         {"r0.0", "a", "b", "c", "r3.0", "r4.0"}, {1, 2, 3}},
        {"a gap ends the run", {1, 3}, "a\r\n", {"r0.0", "a", "r2.0", "r3.0", "r4.0"}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This renews the fixture but also adds five more rows, so the list is emptied before the
        // case gets its own five.
        SetUp();
        list.DeleteAllRows();
        for (int r = 0; r < 5; ++r)
            list.AddRow(QStringList{QStringLiteral("r%1.0").arg(r), QStringLiteral("r%1.1").arg(r),
                                    QStringLiteral("r%1.2").arg(r)});
        select(c.selected);
        clipboard = QString::fromLatin1(c.text);
        helpers().gmEditPasteListBoxAction(&list);
        EXPECT_EQ(column0(), c.rows);
        EXPECT_EQ(list.SelectedRows(), c.selectedAfter);
    }
    // "p\tq" went into two columns and emptied the third.
    SetUp();
    list.DeleteAllRows();
    clipboard = QStringLiteral("p\tq\r\n");
    helpers().gmEditPasteListBoxAction(&list);
    // Column -1 reads the whole row joined by tabs; the last tab stands before the empty third
    // cell.
    EXPECT_EQ(list.Cell(0, -1), QStringLiteral("p\tq\t"));
}

// With one row selected and no closing line end, the whole text fills that row and only tabs
// divide it: "x", then "y\r\nz", then "w". The fields "v" and "extra" have no column left and are
// dropped.
TEST_F(ListEdit, PasteIntoOneSelectedRowKeepsLineEndsInsideFieldsAndTags)
{
    select({2});
    clipboard = QStringLiteral("x\ty\r\nz\tw\tv\textra");
    helpers().gmEditPasteListBoxAction(&list);
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("x"));
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("y\r\nz"));
    EXPECT_EQ(list.Cell(2, 2), QStringLiteral("w"));
    EXPECT_EQ(list.CellTag(2, 0).toInt(), 2);
    EXPECT_EQ(list.ListCount(), 5);

    clipboard.clear();   // no text: nothing
    helpers().gmEditPasteListBoxAction(&list);
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("x"));
}

// A heading matches when it begins with the wanted text, in either case, and the search starts at
// the given column. "NAME" from 0 meets "nameX (Name)", while "name" from 1 meets column 1. A
// start outside the columns, 3 or -4, still finds a match.
TEST_F(ListEdit, ColumnByHeadingBeginning)
{
    list.SetHeading(0, QStringLiteral("nameX (Name)"));
    list.SetHeading(1, QStringLiteral("name"));
    list.SetHeading(2, QStringLiteral("uid"));
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("NAME"), 0), 0);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("name"), 1), 1);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("name"), 3), 0);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("UID"), -4), 2);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("typ"), 0), -1);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(nullptr, QStringLiteral("uid"), 0), -1);
    list.SetHasHeading(false);
    EXPECT_EQ(AppHelpers::IdentifyListBoxColumnByHeadingID(&list, QStringLiteral("uid"), 0), -1);
}
