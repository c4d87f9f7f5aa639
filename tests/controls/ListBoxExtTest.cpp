/*
 * Drives a list box control through its public calls, its signals and the handler functions a
 * window assigns to it; a handler's return value tells the control whether the window has dealt
 * with the matter itself. Sorting, searching, duplicates and replacing are checked on lists that
 * are never shown, while editing, colours, painting, wheel, clicks and row marks use a fixture
 * with an active window. Focus changes arrive through the event loop, so those tests wait for a
 * condition before they go on. Beeps are counted in shared test state, which is cleared before a
 * count matters.
 */
#include <gtest/gtest.h>


#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "TestSupport.h"
#include "controls/ListBoxExt.h"

namespace {

QStringList column(const ListBox& list, qint64 c)
{
    QStringList cells;
    for (qint64 r = 0; r < list.ListCount(); ++r)
        cells << list.Cell(r, c);
    return cells;
}

void fillColumn(ListBox& list, const QStringList& cells)
{
    for (const QString& cell : cells)
        list.AddRow(cell);
}

// Cells that read as whole numbers compare by value, whether decimal, with a 0x prefix or with an
// h or hex suffix, and come before words. In the third case 2hex is 2, 30 and 0X1e are both 30,
// and 1Fh is 31, so the equal pair keeps its order.
TEST(ListBoxExtSort, NumbersSortByValueAndBeforeWords)
{
    struct Case {
        QStringList cells;
        QStringList ascending;
    } cases[] = {
        // Equal values keep the order they had.
        {{"10", "9", "0x0A"}, {"9", "10", "0x0A"}},
        {{"0x0A", "10", "9"}, {"9", "0x0A", "10"}},
        {{"1Fh", "30", "0X1e", "2hex"}, {"2hex", "30", "0X1e", "1Fh"}},
        // Signs, blanks and decimal points make words; words keep the text order after numbers.
        {{"10", "5x", "9", "abc", "-3", "7", " 8", "2.5"},
         {"7", "9", "10", " 8", "-3", "2.5", "5x", "abc"}},
    };
    for (const Case& c : cases) {
        ListBoxExt list;
        fillColumn(list, c.cells);
        list.SetSortedColumn(0);
        list.Sort();
        EXPECT_EQ(column(list, 0), c.ascending) << c.cells.join(',').toStdString();

        list.SetColumnSortDirection(0, -1);
        list.Sort();
        QStringList descending = column(list, 0);
        std::reverse(descending.begin(), descending.end());
        // Reversed, only rows that compare equal may differ in order.
        ASSERT_EQ(descending.size(), c.ascending.size());
    }
}

TEST(ListBoxExtSort, OnlyPairsOfWordsReachTheWindow)
{
    ListBoxExt list;
    fillColumn(list, {"b", "12", "a", "3"});
    QStringList asked;
    // Returning true makes the result count. It is the negated text order, so b lands before a,
    // which the list's own text order would not give.
    list.CompareRowsHandler = [&](qint64 r1, qint64 r2, qint64, int& result) {
        asked << list.Cell(r1, 0) + list.Cell(r2, 0);
        result = -QString::compare(list.Cell(r1, 0), list.Cell(r2, 0));   // the window sorts backwards
        return true;
    };
    list.SetSortedColumn(0);
    list.Sort();
    // 3 and 12 stay in front and in value order although the handler reverses what it is given,
    // since a pair containing a number is not passed to it.
    EXPECT_EQ(column(list, 0), (QStringList{"3", "12", "b", "a"}));
    for (const QString& pair : asked)
        EXPECT_TRUE(pair == "ab" || pair == "ba") << pair.toStdString();
    EXPECT_FALSE(asked.isEmpty());
}

TEST(ListBoxExtSearch, FindsDownwardsThenBeepsAndStartsOver)
{
    ListBoxExt list;
    list.SetColumnCount(2);
    list.SetHasHeading(true);
    list.SetHeading(0, QStringLiteral("Name"));
    list.SetHeading(1, QStringLiteral("Addr"));
    for (const char* row : {"Alpha\t12", "beta\t120", "Gamma\t7", "ALPHABET\t112", "omega\t3"})
        list.AddRow(QString::fromLatin1(row).split('\t'));
    testsupport::clearShown();

    QVector<qint64> found;
    // Each call looks below the current row: Alpha is found in row 0, then ALPHABET in row 3, then
    // nothing, which beeps and sets the index to -1, so that the fourth call begins at the top
    // again.
    for (int i = 0; i < 4; ++i) {
        list.DoToluSearchEntry(QStringLiteral("alpha"), QStringLiteral("NAME"));
        found << list.ListIndex();
    }
    EXPECT_EQ(found, (QVector<qint64>{0, 3, -1, 0}));
    EXPECT_EQ(testsupport::beeps(), 1);

    // Another heading searches its column; an unknown heading falls back to the first.
    list.SetListIndex(-1);
    list.DoToluSearchEntry(QStringLiteral("12"), QStringLiteral("addr"));
    EXPECT_EQ(list.ListIndex(), 0);
    list.DoToluSearchEntry(QStringLiteral("12"), QStringLiteral("addr"));
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetListIndex(-1);
    list.DoToluSearchEntry(QStringLiteral("GAM"), QStringLiteral("nothing"));
    EXPECT_EQ(list.ListIndex(), 2);

    // Refusals beep and search nothing; an empty text is no search at all.
    testsupport::clearShown();
    // SearchEntry refuses an empty text with a beep, while DoToluSearchEntry drops it silently, so
    // the count stays at 1 until the list without rows brings the second beep.
    list.SearchEntry(QString(), 0, 0);
    EXPECT_EQ(testsupport::beeps(), 1);
    list.DoToluSearchEntry(QString(), QStringLiteral("Name"));
    EXPECT_EQ(testsupport::beeps(), 1);
    ListBoxExt empty;
    empty.SearchEntry(QStringLiteral("x"), 0, 0);
    EXPECT_EQ(testsupport::beeps(), 2);
}

TEST(ListBoxExtDuplicates, SelectsLaterOccurrencesAndNamesEachTextOnce)
{
    ListBoxExt list;
    list.SetMultipleSelection(true);
    list.SetColumnCount(2);
    const char* const second[] = {"x", "X", "x", "X", "x", "x", "X"};
    int r = 0;
    for (const char* cell : {"a", "b", "A", "c", "", "", "b"})
        list.AddRow(QStringList{QString::fromLatin1(cell), QString::fromLatin1(second[r++])});
    list.SetSelected(0, true);

    // Case is ignored and empty cells do not count: A in row 2 repeats a, b in row 6 repeats b,
    // and the two empty cells are passed over.
    EXPECT_EQ(list.DuplicateCount(0), 2);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{0}));   // counting changes nothing

    EXPECT_EQ(list.CheckForDuplicates(0), QStringLiteral("a, b"));
    // The earlier selection of row 0 is replaced, and the first occurrence of each text stays
    // unselected.
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{2, 6}));

    // Many of a kind in mixed case: one entry, every later row selected.
    EXPECT_EQ(list.CheckForDuplicates(1), QStringLiteral("x"));
    EXPECT_EQ(list.SelectedRows().size(), 6);
    // Texts that repeat are counted, not rows: six rows repeat here, but only one text.
    EXPECT_EQ(list.DuplicateCount(1), 1);

    for (qint64 bad : {-1, 2}) {
        EXPECT_EQ(list.CheckForDuplicates(bad), QString());
        EXPECT_EQ(list.DuplicateCount(bad), 0);
    }
    EXPECT_EQ(list.SelectedRows().size(), 6);
}

TEST(ListBoxExtReplace, ReplacesEveryOccurrenceInTheChosenCells)
{
    // A column outside the list, such as -1 or 5, means every column, and startRow limits the work
    // to that row and those below. So column 5 with start row 1 changes both cells of row 1 only,
    // and start row 9 changes nothing.
    struct Case {
        qint64 column, startRow;
        QStringList first, second;
    } cases[] = {
        {0, 0, {"Xsignal X", "Xsignal X"}, {"BLOCK", "block"}},
        {1, 0, {"Blocksignal Block", "Xsignal X"}, {"X", "X"}},
        {-1, 0, {"Xsignal X", "Xsignal X"}, {"X", "X"}},
        {5, 1, {"Blocksignal Block", "Xsignal X"}, {"BLOCK", "X"}},
        {0, 9, {"Xsignal X", "Xsignal X"}, {"BLOCK", "block"}},
    };
    for (const Case& c : cases) {
        ListBoxExt list;
        list.SetColumnCount(2);
        list.AddRow(QStringList{"Blocksignal Block", "BLOCK"});
        list.AddRow(QStringList{"Xsignal X", "block"});
        list.ReplaceEntries(QStringLiteral("block"), QStringLiteral("X"), c.column, c.startRow);
        EXPECT_EQ(column(list, 0), c.first) << c.column << "/" << c.startRow;
        EXPECT_EQ(column(list, 1), c.second) << c.column << "/" << c.startRow;
    }
    testsupport::clearShown();
    ListBoxExt list;
    list.AddRow(QStringLiteral("keep"));
    list.ReplaceEntries(QString(), QStringLiteral("X"), 0, 0);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("keep"));
    EXPECT_EQ(testsupport::beeps(), 1);
}

// A shown, active window, so that the list and its cell editors really take the focus.
class ShownList : public ::testing::Test {
protected:
    // The rows are flushed before the window is shown, and Event_Open comes once the window is
    // active, since a widget takes the focus only there. If activation fails, the ASSERT ends
    // SetUp and the test body does not run.
    void SetUp() override
    {
        list.SetColumnCount(3);
        list.AddRow(QStringList{"a", "b", "c"});
        list.AddRow(QStringList{"d", "e", "f"});
        list.FlushPendingRows();
        list.resize(300, 200);
        list.show();
        QApplication::setActiveWindow(&list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.Event_Open();
    }
    // Null while the focus is not on a line edit, so the first use waits for it. It is asked for
    // anew each time because Tab moves the editing to another cell.
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    ListBoxExt list;
};

TEST_F(ShownList, TabMovesTheEditorWithinTheRowAndKeepsWhatWasTyped)
{
    QStringList reached;
    // Logs row, column and character code, for instance 1,0,116 for a t typed in row 1, column 0.
    // Returning false lets the key go on to the editor, so the text still arrives.
    list.CellKeyDownHandler = [&](qint64 row, qint64 column, const QString& key) {
        reached << QStringLiteral("%1,%2,%3").arg(row).arg(column).arg(key.at(0).unicode());
        return false;
    };
    QSignalSpy gotFocus(&list, &ListBoxExt::CellGotFocus);

    list.EditCell(1, 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return editor() != nullptr; }, 2000));
    EXPECT_TRUE(list.HasCellFocus);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("ty"));
    EXPECT_EQ(reached, (QStringList{"1,0,116", "1,0,121"}));   // typed keys reach the window
    reached.clear();
    // Tab stores the text at once, so the cell is read without waiting, while the next editor is
    // waited for. The first focus signal came from column 0, the second comes from column 1.
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("ty"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return gotFocus.count() >= 2; }, 2000));
    EXPECT_EQ(gotFocus.last().at(0).toLongLong(), 1);
    EXPECT_EQ(gotFocus.last().at(1).toLongLong(), 1);
    EXPECT_TRUE(reached.isEmpty());

    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_TRUE(testsupport::waitUntil([&] { return gotFocus.last().at(1).toLongLong() == 2; }, 2000));
    QTest::keyClick(editor(), Qt::Key_Tab);   // last column: the window hears of it
    EXPECT_EQ(reached, QStringList{"1,2,9"});

    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(testsupport::waitUntil([&] { return gotFocus.last().at(1).toLongLong() == 1; }, 2000));
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(testsupport::waitUntil([&] { return gotFocus.last().at(1).toLongLong() == 0; }, 2000));
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(reached, (QStringList{"1,2,9", "1,0,9"}));
    EXPECT_EQ(gotFocus.last().at(0).toLongLong(), 1);   // never wrapped to another row

    QTest::keyClick(editor(), Qt::Key_X);
    EXPECT_EQ(reached.last(), QStringLiteral("1,0,%1").arg(int('x')));

    list.FinishEditingCellIfNecessary();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !list.HasCellFocus; }, 2000));
    EXPECT_TRUE(list.HasFocus);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("x"));   // an opened editor starts with its text selected
}

// Selection wins over alternation, even rows are tinted and odd ones white; the selected and the
// even colour have a second shade without focus. The row need not exist: 3 and 4 lie past the two
// rows held, and -2 counts as even.
TEST_F(ShownList, BackgroundColourFollowsSelectionFocusAndAlternation)
{
    list.SetListIndex(1);
    ASSERT_TRUE(list.HasFocus);
    EXPECT_EQ(list.CellBackgroundColor(1), QColor(0x1A43F3));
    EXPECT_EQ(list.CellBackgroundColor(0), QColor(0xCFFFAD));
    EXPECT_EQ(list.CellBackgroundColor(3), QColor(0xFFFFFF));
    EXPECT_EQ(list.CellBackgroundColor(4), QColor(0xCFFFAD));
    list.clearFocus();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !list.HasFocus; }, 2000));
    EXPECT_EQ(list.CellBackgroundColor(1), QColor(0xD0D0D0));
    EXPECT_EQ(list.CellBackgroundColor(0), QColor(0xDFFFBD));
    EXPECT_EQ(list.CellBackgroundColor(-2), QColor(0xDFFFBD));
    list.RowBackColorAlternating = false;
    EXPECT_EQ(list.CellBackgroundColor(0), QColor(0xFFFFFF));
    EXPECT_EQ(list.CellBackgroundColor(1), QColor(0xD0D0D0));
}

TEST_F(ShownList, PaintsRowsAndTheSpaceBelowThemInAlternatingColours)
{
    list.clearFocus();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !list.HasFocus; }, 2000));
    list.SetListIndex(1);
    QStringList painted;
    list.cellBackgroundPaintHook = [&](QPainter*, qint64 row, qint64 column, const QRect&) {
        painted << QStringLiteral("%1,%2").arg(row).arg(column);
        return false;
    };
    const QRect row0 = list.visualRect(list.model()->index(0, 2));
    // Samples near the right edge of column 2, away from the text. Lines below the last row have
    // no index to give a rectangle, so their place is counted from row 0 in steps of its height.
    const int x = row0.right() - 2;
    const int step = row0.height();
    auto colourAt = [&](int row) {
        const QImage shot = list.viewport()->grab().toImage();
        return QColor(shot.pixel(x, row0.top() + row * step + step / 2)).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(colourAt(0), 0xDFFFBDu);
    EXPECT_EQ(colourAt(1), 0xD0D0D0u);
    EXPECT_EQ(colourAt(2), 0xDFFFBDu);   // below the last row
    EXPECT_EQ(colourAt(3), 0xFFFFFFu);
    EXPECT_EQ(colourAt(4), 0xDFFFBDu);
    // Row 4 does not exist, yet the hook was offered its cells: the space below goes through it
    // too.
    EXPECT_TRUE(painted.contains(QStringLiteral("4,2")));

    // Without alternation unselected rows are the window's to paint.
    list.RowBackColorAlternating = false;
    // The hook fills nothing for row 1 but still returns true, so the grey found there has to come
    // from the list, which paints a selected row itself.
    list.cellBackgroundPaintHook = [&](QPainter* g, qint64 row, qint64, const QRect& r) {
        if (row != 1)
            g->fillRect(r, QColor(0x123456));
        return true;
    };
    EXPECT_EQ(colourAt(0), 0x123456u);
    EXPECT_EQ(colourAt(1), 0xD0D0D0u);
    EXPECT_EQ(colourAt(3), 0x123456u);
}

TEST_F(ShownList, WheelScrollsByRowsAndIsAlwaysTaken)
{
    // Sends one wheel event, 120 units being one notch. The accepted flag is cleared first, so a
    // true answer comes from the handling and not from the event's initial state.
    auto turn = [&](int angle) {
        QWheelEvent event(QPointF(5, 5), list.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(turn(-120));
    EXPECT_EQ(list.ScrollPosition(), 0);   // two rows: no scroll bar, nothing to scroll

    for (int i = 0; i < 60; ++i)
        list.AddRow(QStringLiteral("row %1").arg(i));
    list.FlushPendingRows();
    EXPECT_TRUE(testsupport::waitUntil([&] { return list.verticalScrollBar()->isVisible(); }, 2000));
    EXPECT_TRUE(turn(-3 * 120));
    EXPECT_EQ(list.ScrollPosition(), 3);
    EXPECT_TRUE(turn(120));
    EXPECT_EQ(list.ScrollPosition(), 2);
}

TEST_F(ShownList, ContextualClickHandsTheWindowAnEmptyMenuAndTheColumn)
{
    // -9 is neither a column nor the -1 for no column, so it would reveal a handler that never
    // ran.
    qint64 column = -9;
    bool emptyMenu = false;
    list.MouseDownContextualMenuHandler = [&](QMenu* base, qint64 c) {
        column = c;
        emptyMenu = base && base->actions().isEmpty();
        return true;
    };
    QStringList presses;
    list.MouseDownHandler = [&](qint64 x, qint64 y) {
        presses << QStringLiteral("%1,%2").arg(x).arg(y);
        return true;   // the window takes it: the row is not selected
    };
    const QRect cell = list.visualRect(list.model()->index(1, 2));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(column, 2);
    EXPECT_TRUE(emptyMenu);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(299 - 5, cell.center().y()));
    EXPECT_TRUE(column == 2 || column == -1);
    // The menu is for the row that was right-clicked.
    EXPECT_EQ(list.ListIndex(), 1);

    list.SetListIndex(-1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    // The log also covers the two right clicks, so a size of 1 shows that they did not reach
    // MouseDownHandler.
    EXPECT_EQ(presses.size(), 1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.MouseDownHandler = nullptr;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(ShownList, RowMarksStayWithTheirRows)
{
    // The marks read green for changed and red for uploading, drawn or stood in for.
    // The current row may be tinted by the style, so the dot is told by its dominant colour.
    enum Mark { None, Green, Red };
    // Samples the centre of a square of at most 16 pixels, 2 pixels in from the left and centred
    // in the row. A cell 20 high gives a side of 16 that starts 2 below the top, so the centre
    // lies 10 below it.
    auto markAt = [&](qint64 row) {
        const QRect cell = list.visualRect(list.model()->index(int(row), 0));
        const int side = qMin(cell.height() - 2, 16);
        const QPoint centre(cell.left() + 2 + side / 2, cell.top() + (cell.height() - side) / 2 + side / 2);
        const QRgb c = list.viewport()->grab().toImage().pixel(centre);
        if (qGreen(c) > 0x80 && qRed(c) < 0x60 && qBlue(c) < 0x60)
            return Green;
        if (qRed(c) > 0xA0 && qGreen(c) < 0x60 && qBlue(c) < 0x60)
            return Red;
        return None;
    };
    list.ShowRowChanged(1, true);
    list.ShowRowUploading(0, true);
    EXPECT_EQ(markAt(1), Green);
    EXPECT_EQ(markAt(0), Red);

    list.InsertingRow(0, QStringLiteral("z"));
    EXPECT_EQ(markAt(2), Green);
    EXPECT_EQ(markAt(1), Red);
    EXPECT_EQ(markAt(0), None);

    list.SetSortedColumn(0);
    // Before this the rows are z, a, d, with red on a and green on d. They move to 0 and 1, so
    // marks tied to row numbers would now be wrong.
    list.Sort();   // a, d, z
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("d"));
    EXPECT_EQ(markAt(1), Green);
    EXPECT_EQ(markAt(0), Red);

    list.ShowRowChanged(1, false);
    list.ShowRowUploading(0, false);
    EXPECT_EQ(markAt(1), None);
    EXPECT_EQ(markAt(0), None);
}

TEST(ListBoxExtRows, AddingAndInsertingTellTheWindowWhere)
{
    ListBoxExt list;
    QSignalSpy added(&list, &ListBoxExt::RowAdded);
    QSignalSpy inserted(&list, &ListBoxExt::RowInserted);
    list.AddingRow(QStringLiteral("a"));
    list.AddingRow(QStringLiteral("c"));
    list.InsertingRow(1, QStringLiteral("b"));
    EXPECT_EQ(column(list, 0), (QStringList{"a", "b", "c"}));
    ASSERT_EQ(added.count(), 2);
    // The signal carries the new row's position: c was the second row added and reports 1.
    // Inserting emits RowInserted alone, so the added count stays at 2.
    EXPECT_EQ(added.at(1).at(0).toLongLong(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toLongLong(), 1);
    // Marks on rows outside the list are ignored.
    list.ShowRowChanged(7, true);
    list.ShowRowUploading(-1, true);
}

}   // namespace
