/*
 * Reads and changes which rows of the view are selected, scrolls it, and sorts its rows by one
 * column. The Qt selection model alone holds the selection, so the queries here work it out from
 * that model's ranges. Sort builds a new order out of whole top-level blocks and hands it to
 * permuteRows, which carries the selection and the current cell across. KeepRowSorted moves a
 * single row within a list that already stands sorted. Both depend on the column chosen through
 * SetSortedColumn and on its stored direction.
 */
#include "platform/ListBox.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/ListBoxModel.h"

// The selection and the order of the rows: a reorder keeps the selection on its entries.

// ---- selection ---

bool ListBox::MultipleSelection() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListBox::SetMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(qint64 row) const
{
    // The range is checked on the 64-bit value, so the cast to int below cannot wrap a huge row
    // number onto a real row.
    if (row < 0 || row >= m_model->rowCount())
        return false;
    return selectionModel()->isRowSelected(int(row), QModelIndex());
}

void ListBox::SetSelected(qint64 row, bool selected)
{
    if (!m_model->validRow(row))
        return;
    FlushPendingRows();
    const QModelIndex index = m_model->index(int(row), 0);
    // Deselecting leaves the current index where it is; only selecting moves it.
    if (!selected) {
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return;
    }
    // The selection model does not know the view's selection mode, so single selection has to be
    // kept here by clearing the other rows in the same step.
    selectionModel()->select(index, (MultipleSelection() ? QItemSelectionModel::Select
                                                         : QItemSelectionModel::ClearAndSelect)
                                        | QItemSelectionModel::Rows);
    // NoUpdate moves the current index without touching the selection just made.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void ListBox::SelectAllRows(bool selected)
{
    FlushPendingRows();
    const qint64 n = ListCount();
    if (n == 0)
        return;
    if (!selected) {
        selectionModel()->clearSelection();
        return;
    }
    if (!MultipleSelection()) {
        // A single-selection list ends where a row-by-row pass would: on the last row.
        SetSelected(n - 1, true);
        return;
    }
    // One range covers the whole list, so the selection changes in one step however many rows
    // there are. The current index is not moved.
    const QItemSelection all(m_model->index(0, 0), m_model->index(int(n - 1), m_model->columns - 1));
    selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Invalid and repeated rows are dropped first. In a single-selection list the highest row wins,
// whatever order the caller gave: {5, 2, 2, 9} selects row 9.
void ListBox::SetRowsSelected(const QVector<qint64>& rows, bool selected)
{
    FlushPendingRows();
    QVector<qint64> sorted;
    sorted.reserve(rows.size());
    for (const qint64 r : rows)
        if (m_model->validRow(r))
            sorted.append(r);
    if (sorted.isEmpty())
        return;
    // rowRanges needs ascending, distinct rows to find its runs.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (selected && !MultipleSelection()) {
        SetSelected(sorted.last(), true);
        return;
    }
    selectionModel()->select(rowRanges(sorted), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                    | QItemSelectionModel::Rows);
    if (selected)
        selectionModel()->setCurrentIndex(m_model->index(int(sorted.last()), 0), QItemSelectionModel::NoUpdate);
}

QVector<bool> ListBox::SelectionByRow() const
{
    // The flags start out false, one for each row, so the result has the length of the list even
    // when nothing is selected.
    QVector<bool> out(ListCount(), false);
    for (const qint64 r : SelectedRows())
        if (r < out.size())
            out[r] = true;
    return out;
}

// Turns ascending, distinct rows into one range per unbroken run, across all columns: {2, 3, 4, 7}
// gives 2 to 4 and 7 to 7. An unsorted or repeated row would end a run early and add needless or
// overlapping ranges.
QItemSelection ListBox::rowRanges(const QVector<qint64>& sortedRows) const
{
    QItemSelection out;
    const int last = qMax(0, m_model->columns - 1);
    for (qsizetype i = 0; i < sortedRows.size();) {
        qsizetype j = i;
        while (j + 1 < sortedRows.size() && sortedRows.at(j + 1) == sortedRows.at(j) + 1)
            ++j;
        out.append(QItemSelectionRange(m_model->index(int(sortedRows.at(i)), 0), m_model->index(int(sortedRows.at(j)), last)));
        i = j + 1;
    }
    return out;
}

qint64 ListBox::SelCount() const
{
    // This builds and sorts the full list of rows on each call, so a caller's loop should hold on
    // to the result.
    return SelectedRows().size();
}

QVector<qint64> ListBox::SelectedRows() const
{
    QVector<qint64> rows;
    const QItemSelection sel = selectionModel()->selection();
    for (const QItemSelectionRange& range : sel)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    // The ranges come in no promised order and may cover the same row more than once, for example
    // by different columns. Callers get each row once, ascending.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The topmost selected row, or -1 without a selection. This is not the current index, which can
// rest on a row that is not selected.
qint64 ListBox::ListIndex() const
{
    qint64 first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

// Makes `row` the only selected row, also in a multiple-selection list. An invalid row such as -1
// clears the selection.
void ListBox::SetListIndex(qint64 row)
{
    FlushPendingRows();
    if (!m_model->validRow(row)) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(int(row), 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// ---- scrolling, sorting, dragging ---

qint64 ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::SetScrollPosition(qint64 row)
{
    FlushPendingRows();
    // Clamping happens before the cast to int, and the maximum is read after the flush.
    verticalScrollBar()->setValue(int(qBound<qint64>(0, row, qint64(verticalScrollBar()->maximum()))));
}

void ListBox::ScrollToRow(qint64 row)
{
    if (!m_model->validRow(row))
        return;
    FlushPendingRows();
    scrollTo(m_model->index(int(row), 0));
}

// A column outside the list is stored as -1, which makes Sort and KeepRowSorted do nothing.
// Setting the column does not sort by itself.
void ListBox::SetSortedColumn(qint64 column)
{
    m_sortedColumn = column >= 0 && column < ColumnCount() ? column : -1;
}

int ListBox::ColumnSortDirection(qint64 column) const
{
    return column >= 0 && column < m_sortDirections.size() ? m_sortDirections.at(column) : 0;
}

void ListBox::SetColumnSortDirection(qint64 column, int direction)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The list of directions grows only when a column is set; ColumnSortDirection reads a column
    // beyond its end as 0, which sorts ascending.
    if (m_sortDirections.size() <= column)
        m_sortDirections.resize(column + 1);
    m_sortDirections[column] = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
}

// Negative, zero or positive as row `a` sorts before, with or after row `b`, in ascending terms;
// callers apply the direction. The text comparison is used only when the event returns false.
qint64 ListBox::compareRows(qint64 a, qint64 b)
{
    int result = 0;
    if (Event_CompareRows(a, b, m_sortedColumn, result))
        return result;
    return QString::compare(m_model->cellText(a, m_sortedColumn), m_model->cellText(b, m_sortedColumn),
                            Qt::CaseInsensitive);
}

void ListBox::Sort()
{
    if (m_sortedColumn < 0 || m_sortedColumn >= ColumnCount())
        return;
    FlushPendingRows();
    const int direction = ColumnSortDirection(m_sortedColumn) < 0 ? -1 : 1;
    // KeepRowSorted takes the visible indicator as the sign that the list is sorted.
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(int(m_sortedColumn),
                               direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Rows sort by their top-level row; children stay under their folder in their order.
    struct Block {
        qint64 head, count;
    };
    QVector<Block> blocks;
    for (qint64 r = 0; r < ListCount(); ++r) {
        // The first row opens a block even if its depth is not 0, so that `last()` always has a
        // block to count into. Depths 0, 1, 1, 0 give the blocks {0, 3} and {3, 1}.
        if (blocks.isEmpty() || m_model->rows.at(r).depth == 0)
            blocks.append({r, 1});
        else
            ++blocks.last().count;
    }
    // Multiplying by the direction, rather than reversing the result, keeps tied blocks in their
    // present order when descending too.
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& x, const Block& y) {
        return direction * compareRows(x.head, y.head) < 0;
    });
    // Each place in `order` holds the old number of the row that goes there. With the blocks {0,
    // 3} and {3, 1} swapped, it is 3, 0, 1, 2.
    QVector<qint64> order;
    order.reserve(ListCount());
    for (const Block& b : blocks)
        for (qint64 i = 0; i < b.count; ++i)
            order.append(b.head + i);
    permuteRows(order);
}

void ListBox::permuteRows(const QVector<qint64>& newOrder)
{
    FlushPendingRows();
    // The selection model would follow the rows through a persistent index for each selected
    // row, whose upkeep grows with the square of their number: a sort with every row selected
    // froze the window. The selected rows are taken out, and put back where their rows went,
    // without a word to the listeners: the same entries stay selected, as they always did.
    QItemSelectionModel* selection = selectionModel();
    // Rows and current cell are noted as plain numbers before `clear()`, which drops the current
    // index along with the selection.
    const QVector<qint64> selected = SelectedRows();
    const QModelIndex current = selection->currentIndex();
    const int currentRow = current.isValid() ? current.row() : -1, currentColumn = current.column();
    {
        const QSignalBlocker quiet(selection);
        selection->clear();
    }
    // `moved` is looked up by old row and gives the new one: under the order 3, 0, 1, 2, old row 3
    // is now row 0.
    const QVector<qint64> moved = m_model->permute(newOrder);
    QVector<qint64> now;
    now.reserve(selected.size());
    for (const qint64 r : selected)
        now.append(moved.at(r));
    // The new positions are no longer ascending, as rowRanges requires.
    std::sort(now.begin(), now.end());
    {
        const QSignalBlocker quiet(selection);
        if (!now.isEmpty())
            selection->select(rowRanges(now), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (currentRow >= 0)
            selection->setCurrentIndex(m_model->index(int(moved.at(currentRow)), currentColumn),
                                       QItemSelectionModel::NoUpdate);
    }
    // With the selection's signals blocked, the view was not told of the change, so the repaint is
    // asked for here.
    viewport()->update();
}

// Returns where the row ends up, or `row` itself when nothing moves. A row that is a child or has
// children is left in place, since only a lone top-level row can move without its block.
qint64 ListBox::KeepRowSorted(qint64 row)
{
    if (m_sortedColumn < 0 || m_sortedColumn >= ColumnCount() || !header()->isSortIndicatorShown())
        return row;
    FlushPendingRows();
    const auto topLevel = [this](qint64 r) { return m_model->rows.at(r).depth == 0; };
    if (!m_model->validRow(row) || !topLevel(row) || (row + 1 < ListCount() && !topLevel(row + 1)))
        return row;
    const int direction = ColumnSortDirection(m_sortedColumn) < 0 ? -1 : 1;
    // The others stand sorted: the row goes before the first of them that sorts after it, so that
    // it follows the rows it ties with, as the sort keeps them.
    qint64 destination = ListCount();
    for (qint64 r = 0; r < ListCount(); ++r) {
        if (r != row && topLevel(r) && direction * compareRows(row, r) < 0) {
            destination = r;
            break;
        }
    }
    // Being placed before the next row, or at the end when already last, is where the row stands
    // now.
    if (destination == row || destination == row + 1)
        return row;
    MoveRows({row}, destination);
    // The destination counts rows before the move. With F, B, D, G and row 0 to be placed, G at 3
    // is the destination; taking F out shifts the rows up, so F lands on 2.
    return destination > row ? destination - 1 : destination;
}

void ListBox::SetEnableDragReorder(bool enable)
{
    m_dragReorder = enable;
    setDragEnabled(enable);
    setAcceptDrops(enable);
    viewport()->setAcceptDrops(enable);
    setDropIndicatorShown(enable);
    // InternalMove limits dragging to moves within this list.
    setDragDropMode(enable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
}
