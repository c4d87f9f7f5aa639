/*
 * Shows rows held by a ListBoxModel in a QTreeView that is used as a flat table: a folder is a row
 * with a depth, and its children are simply the deeper rows that follow it. Getters read the model
 * directly; appended rows wait in the model as pending, so steps that need the view to know the
 * rows call FlushPendingRows first. Expanding a folder sets an insertion cursor that AddRow and
 * AddFolder follow while Event_ExpandRow runs. Column widths are worked out from a width
 * expression, the widths the user dragged and the floors kept for shares. Mouse input passes
 * through the list's own handling and Event_ methods before QTreeView sees it.
 */
#include "platform/ListBox.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "platform/ListBoxDelegate.h"
#include "platform/ListBoxHeader.h"
#include "platform/ListBoxModel.h"

// ---- the list box ------------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent)
    : QTreeView(parent), m_model(new ListBoxModel(this)), m_delegate(new ListBoxDelegate(this))
{
    // This comes before the other header() calls because they set up and connect to whichever
    // header is installed at that moment. The static casts to ListBoxHeader in other methods also
    // rely on it.
    setHeader(new ListBoxHeader(this));
    // A heading that reaches past the list's edge ends where the edge is, which moves with the
    // scroll: the header is drawn anew, not shifted with the ellipsis of its old place.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header()->viewport(),
            [view = header()->viewport()] { view->update(); });
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The view is given no tree structure to draw or open. Folder marks are hit-tested in
    // onFolderToggle, and opening a folder inserts real rows.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view takes one height for all rows instead of measuring each, which keeps long lists
    // quick but rules out rows of different heights.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    header()->setStretchLastSection(false);
    // A column is as wide as the list sets it: Qt's header would widen a narrow one to a least
    // width that follows the widest letter of the font, so a zoom would move every column.
    header()->setMinimumSectionSize(1);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setVisible(false);
    m_sortDirections.fill(1, 1);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The press is reported even for a column that does not sort. A handler that returns true,
        // or a direction of 0, ends the click here with the sorted column unchanged.
        if (Event_HeaderPressed(section) || ColumnSortDirection(section) == 0)
            return;
        // The direction flips only when the click lands on the column already sorted. With a
        // stored direction of 1, the first click sorts ascending and the second descending; after
        // sorting by another column, a click here sorts descending again, because the stored -1
        // was kept.
        if (m_sortedColumn == section)
            m_sortDirections[section] = -m_sortDirections[section];
        m_sortedColumn = section;
        Sort();
        Event_SortColumn(section);
    });
    // This selection model was created by setModel above. Setting another model later would bring
    // a new selection model, without this connection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_Change(); });
    // The signal also fires when the list sets widths itself. Without both checks those widths
    // would be recorded as dragged by the user and would stop following the expression.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_applyingWidths && static_cast<ListBoxHeader*>(header())->userAtWork)
            userResizedColumn(column, width);
    });
}

ListBox::~ListBox() = default;

// ---- rows ---

qint64 ListBox::ListCount() const
{
    return m_model->rows.size();
}

qint64 ListBox::AddRow(const QString& firstCell)
{
    return AddRow(QStringList{firstCell});
}

qint64 ListBox::AddRow(const QStringList& cells)
{
    // While a folder fills itself, the cursor is used and then advanced, so children keep the
    // order in which they are added: for a folder at row 3 they land at 4, 5 and 6, one level
    // deeper than the folder.
    if (m_expandInsertRow >= 0)
        return insertAt(m_expandInsertRow++, cells, m_expandDepth, false);
    return insertAt(ListCount(), cells, 0, false);
}

qint64 ListBox::AddFolder(const QString& firstCell)
{
    if (m_expandInsertRow >= 0)
        return insertAt(m_expandInsertRow++, {firstCell}, m_expandDepth, true);
    return insertAt(ListCount(), {firstCell}, 0, true);
}

qint64 ListBox::AddRows(const QVector<QStringList>& rows)
{
    // Stays -1 when there are no rows to add. The rows go through AddRow one by one, so they
    // follow the cursor of an expanding folder as single rows do.
    qint64 first = -1;
    for (const QStringList& cells : rows) {
        const qint64 index = AddRow(cells);
        if (first < 0)
            first = index;
    }
    return first;
}

void ListBox::InsertRow(qint64 row, const QString& firstCell, qint64 depth)
{
    insertAt(row, {firstCell}, depth, false);
}

void ListBox::InsertRow(qint64 row, const QStringList& cells, qint64 depth)
{
    insertAt(row, cells, depth, false);
}

void ListBox::InsertFolder(qint64 row, const QString& firstCell, qint64 depth)
{
    insertAt(row, {firstCell}, depth, true);
}

qint64 ListBox::insertAt(qint64 row, const QStringList& cells, qint64 depth, bool folder)
{
    ListRow r;
    r.cells = cells;  // shared, not copied: a list filled with thousands of rows pays once
    r.depth = qint32(qMax<qint64>(0, depth));
    r.folder = folder;
    // Out-of-range positions are clamped, not refused: in a list of 5 rows, row 9 becomes 5 and is
    // appended, and row -2 becomes 0. The clamped position is what LastIndex and the caller get.
    const qint64 pos = qBound<qint64>(0, row, ListCount());
    // A row at the end joins the pending batch; a row in the middle is inserted at once, since it
    // shifts the rows after it.
    if (pos == ListCount()) {
        m_model->appendPending(std::move(r));
    } else {
        QVector<ListRow> one;
        one.append(std::move(r));
        m_model->insertAt(pos, std::move(one));
    }
    m_lastIndex = pos;
    return pos;
}

void ListBox::RemoveRow(qint64 row)
{
    if (!m_model->validRow(row))
        return;
    // An open folder's children are the unbroken run of deeper rows after it. With depths 0, 1, 2,
    // 1, 0, removing the first row takes 4 rows and stops at the second 0. The count is finished
    // before the removal because r refers into the rows being changed.
    qint64 count = 1;
    const ListRow& r = m_model->rows.at(row);
    if (r.folder && r.expanded)
        while (row + count < ListCount() && m_model->rows.at(row + count).depth > r.depth)
            ++count;
    m_model->removeAt(row, count);
}

void ListBox::DeleteAllRows()
{
    m_model->clear();
    m_lastIndex = -1;
}

void ListBox::InsertRows(qint64 row, qint64 count, qint64 depth)
{
    if (count <= 0)
        return;
    // These rows go to the model in one insert and do not use the pending batch. LastIndex becomes
    // the last new row: 3 rows before row 2 take 2, 3 and 4, and LastIndex is 4.
    const qint64 pos = qBound<qint64>(0, row, ListCount());
    QVector<ListRow> rows(count);
    for (ListRow& r : rows)
        r.depth = qint32(qMax<qint64>(0, depth));
    m_model->insertAt(pos, std::move(rows));
    m_lastIndex = pos + count - 1;
}

void ListBox::RemoveRows(const QVector<qint64>& rows)
{
    // The indexes used below belong to the view and selection, which must know all rows before any
    // are reordered or removed.
    FlushPendingRows();
    const qint64 n = ListCount();
    QVector<bool> gone(n, false);
    for (const qint64 r : rows) {
        // Repeated rows are skipped, and so are rows already marked with an outer folder. Skipping
        // a nested folder loses nothing: its children are deeper than the outer folder too, so
        // they were marked in the same run.
        if (!m_model->validRow(r) || gone.at(r))
            continue;
        gone[r] = true;
        const ListRow& row = m_model->rows.at(r);
        if (row.folder && row.expanded)
            for (qint64 c = r + 1; c < n && m_model->rows.at(c).depth > row.depth; ++c)
                gone[c] = true;
    }
    // Counts the unbroken runs of marked rows. With a single run, first is already where the
    // removal starts and no reordering is needed.
    qint64 count = 0, stretches = 0, first = -1;
    for (qint64 r = 0; r < n; ++r) {
        if (!gone.at(r))
            continue;
        if (first < 0)
            first = r;
        if (r == 0 || !gone.at(r - 1))
            ++stretches;
        ++count;
    }
    if (count == 0)
        return;
    if (stretches > 1) {
        // Each removal costs the view and the selection a pass over what they hold: scattered
        // rows are gathered behind the others in one reordering and leave in one removal.
        QVector<qint64> order;
        // Rows that stay come first, then those that go, both in their old order. Removing 1, 2
        // and 4 from 6 rows gives 0, 3, 5, 1, 2, 4, and the removal then takes 3 rows from
        // position 3.
        order.reserve(n);
        for (qint64 r = 0; r < n; ++r)
            if (!gone.at(r))
                order.append(r);
        for (qint64 r = 0; r < n; ++r)
            if (gone.at(r))
                order.append(r);
        // A current row among the removed ones would go to the end with them, and the view
        // would follow it there: it becomes the next row that stays, as a removal in place does.
        const QModelIndex current = selectionModel()->currentIndex();
        if (current.isValid() && gone.at(current.row())) {
            // Looks downwards for a row that stays, and when there is none, upwards from the
            // current row. With rows 3 and 5 of 6 removed and 5 current, the search runs off the
            // end, starts again at 5 and settles on 4.
            qint64 next = current.row();
            while (next < n && gone.at(next))
                ++next;
            if (next == n)
                next = current.row();
            while (next >= 0 && gone.at(next))
                --next;
            // With its signals blocked, the selection model does not tell the view or other
            // listeners about this interim current row. NoUpdate leaves the selection itself as it
            // is.
            const QSignalBlocker quiet(selectionModel());
            selectionModel()->setCurrentIndex(next >= 0 ? m_model->index(int(next), current.column()) : QModelIndex(),
                                              QItemSelectionModel::NoUpdate);
        }
        permuteRows(order);
        first = n - count;
    }
    m_model->removeAt(first, count);
}

void ListBox::MoveRows(const QVector<qint64>& rows, qint64 destination)
{
    QVector<qint64> moved;
    for (qint64 r : rows)
        if (m_model->validRow(r))
            moved.append(r);
    // Sorting makes the moved rows keep their relative order whatever order the caller listed them
    // in, and dropping repeats keeps a row from appearing twice in the new order.
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    if (moved.isEmpty())
        return;
    const qint64 n = ListCount();
    destination = qBound<qint64>(0, destination, n);
    QVector<bool> isMoved(n, false);
    for (qint64 r : moved)
        isMoved[r] = true;
    QVector<qint64> order;
    order.reserve(n);
    // The loop runs one step past the last row so that a destination of n appends. For 5 rows,
    // moving 1 and 3 to destination 4 gives 0, 2, 1, 3, 4: the destination is counted in the old
    // numbering, and the moved rows are left out of their old places.
    for (qint64 i = 0; i <= n; ++i) {
        if (i == destination)
            order += moved;
        if (i < n && !isMoved[i])
            order.append(i);
    }
    permuteRows(order);
}

// ---- cells ---

QString ListBox::Cell(qint64 row, qint64 column) const
{
    if (!m_model->validRow(row))
        return QString();
    if (column == -1) {
        QStringList cells;
        for (int c = 0; c < m_model->columns; ++c)
            cells.append(m_model->cellText(row, c));
        return cells.join(QLatin1Char('\t'));
    }
    return m_model->validCell(row, column) ? m_model->cellText(row, column) : QString();
}

void ListBox::SetCell(qint64 row, qint64 column, const QString& text)
{
    if (!m_model->validRow(row))
        return;
    if (column == -1) {
        // The text replaces the whole row: with 3 columns, a text of two fields empties the third
        // cell, and fields beyond the last column are dropped. One rowChanged then covers all the
        // cells.
        const QStringList fields = text.split(QLatin1Char('\t'));
        for (int c = 0; c < m_model->columns; ++c)
            m_model->setCellText(row, c, c < fields.size() ? fields.at(c) : QString());
        m_model->rowChanged(row);
        return;
    }
    if (!m_model->validCell(row, column))
        return;
    m_model->setCellText(row, column, text);
    m_model->cellChanged(row, column);
}

QVector<qint64> ListBox::UsedColumns(qint64 row) const
{
    if (!m_model->validRow(row))
        return {};
    QVector<qint64> out = m_model->usedColumns(row);
    // The list is ascending, so columns at or beyond the present column count stand at its end and
    // can be trimmed from there.
    while (!out.isEmpty() && out.last() >= m_model->columns)
        out.removeLast();
    return out;
}

QVariant ListBox::CellTag(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return QVariant();
    // A cell may have no extra record, and then reads as the default. The getters leave it that
    // way; the setters go through extraForWrite to get one they can change.
    const CellExtra* e = m_model->extra(row, column);
    return e ? e->tag : QVariant();
}

void ListBox::SetCellTag(qint64 row, qint64 column, const QVariant& tag)
{
    // The tag is stored without a cellChanged call, unlike the setters for text, check box, type
    // and style.
    if (m_model->validCell(row, column))
        m_model->extraForWrite(row, column).tag = tag;
}

QVariant ListBox::RowTag(qint64 row) const
{
    return m_model->validRow(row) ? m_model->rows.at(row).tag : QVariant();
}

void ListBox::SetRowTag(qint64 row, const QVariant& tag)
{
    if (m_model->validRow(row))
        m_model->rows[row].tag = tag;
}

bool ListBox::CellCheck(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return false;
    const CellExtra* e = m_model->extra(row, column);
    return e && e->checked;
}

void ListBox::SetCellCheck(qint64 row, qint64 column, bool checked)
{
    if (!m_model->validCell(row, column))
        return;
    m_model->extraForWrite(row, column).checked = checked;
    m_model->cellChanged(row, column);
}

int ListBox::CellType(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return TypeDefault;
    const CellExtra* e = m_model->extra(row, column);
    return e ? int(e->type) : int(TypeDefault);
}

void ListBox::SetCellType(qint64 row, qint64 column, int type)
{
    if (!m_model->validCell(row, column))
        return;
    // The value is narrowed to 8 bits, so a type outside -128 to 127 would not read back as it was
    // given.
    m_model->extraForWrite(row, column).type = qint8(type);
    m_model->cellChanged(row, column);
}

int ListBox::ColumnType(qint64 column) const
{
    return column >= 0 && column < m_model->columnTypes.size() ? m_model->columnTypes.at(column)
                                                                : TypeDefault;
}

void ListBox::SetColumnType(qint64 column, int type)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The vector grows only as far as the highest column set. Entries added in between are 0,
    // which is TypeDefault, the same answer ColumnType gives beyond the end.
    if (m_model->columnTypes.size() <= column)
        m_model->columnTypes.resize(column + 1);
    m_model->columnTypes[column] = type;
    viewport()->update();
}

int ListBox::EffectiveCellType(qint64 row, qint64 column) const
{
    // An invalid cell gives TypeNormal here, while CellType gives TypeDefault for it.
    return m_model->validCell(row, column) ? m_model->effectiveType(row, column) : TypeNormal;
}

int ListBox::ColumnAlignment(qint64 column) const
{
    return column >= 0 && column < m_model->columnAlignments.size()
               ? m_model->columnAlignments.at(column)
               : AlignDefault;
}

void ListBox::SetColumnAlignment(qint64 column, int alignment)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (m_model->columnAlignments.size() <= column)
        m_model->columnAlignments.resize(column + 1);
    m_model->columnAlignments[column] = alignment;
    viewport()->update();
}

int ListBox::CellAlignment(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return AlignDefault;
    const CellExtra* e = m_model->extra(row, column);
    return e ? int(e->alignment) : int(AlignDefault);
}

void ListBox::SetCellAlignment(qint64 row, qint64 column, int alignment)
{
    if (!m_model->validCell(row, column))
        return;
    m_model->extraForWrite(row, column).alignment = qint8(alignment);
    m_model->cellChanged(row, column);
}

bool ListBox::CellBold(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return false;
    const CellExtra* e = m_model->extra(row, column);
    return e && e->bold;
}

void ListBox::SetCellBold(qint64 row, qint64 column, bool bold)
{
    if (!m_model->validCell(row, column))
        return;
    m_model->extraForWrite(row, column).bold = bold;
    m_model->cellChanged(row, column);
}

bool ListBox::CellItalic(qint64 row, qint64 column) const
{
    if (!m_model->validCell(row, column))
        return false;
    const CellExtra* e = m_model->extra(row, column);
    return e && e->italic;
}

void ListBox::SetCellItalic(qint64 row, qint64 column, bool italic)
{
    if (!m_model->validCell(row, column))
        return;
    m_model->extraForWrite(row, column).italic = italic;
    m_model->cellChanged(row, column);
}

void ListBox::EditCell(qint64 row, qint64 column)
{
    if (!m_model->validCell(row, column))
        return;
    // The view can scroll to and edit only a row it has been told about, so a row just added must
    // leave the pending batch first.
    FlushPendingRows();
    // Set before edit(), because edit() asks the model whether the cell is editable and refuses if
    // it is not.
    m_model->editRow = row;
    m_model->editColumn = column;
    const QModelIndex index = m_model->index(int(row), int(column));
    scrollTo(index);
    edit(index);
}

// ---- folders ---

bool ListBox::RowIsFolder(qint64 row) const
{
    return m_model->validRow(row) && m_model->rows.at(row).folder;
}

qint64 ListBox::RowDepth(qint64 row) const
{
    return m_model->validRow(row) ? m_model->rows.at(row).depth : 0;
}

bool ListBox::Expanded(qint64 row) const
{
    return m_model->validRow(row) && m_model->rows.at(row).expanded;
}

void ListBox::SetExpanded(qint64 row, bool expanded)
{
    // Asking for the state the folder already has does nothing, so an open folder is not filled a
    // second time.
    if (!RowIsFolder(row) || Expanded(row) == expanded)
        return;
    FlushPendingRows();
    const qint64 depth = m_model->rows.at(row).depth;
    // The flag changes before either event runs, so a handler that asks Expanded gets the new
    // state.
    m_model->rows[row].expanded = expanded;
    m_model->cellChanged(row, 0);
    if (expanded) {
        // The outer cursor is saved because Event_ExpandRow may expand further folders. Say a
        // parent at row 2 has added rows 3 and 4, so its cursor is 5; if the folder at row 4 then
        // opens and adds two rows at 5 and 6, the parent's cursor moves to 7 and its next child
        // lands below them.
        const qint64 outerRow = m_expandInsertRow;
        const qint64 outerDepth = m_expandDepth;
        m_expandInsertRow = row + 1;
        m_expandDepth = depth + 1;
        Event_ExpandRow(row);
        const qint64 added = m_expandInsertRow - (row + 1);
        m_expandInsertRow = outerRow;
        m_expandDepth = outerDepth;
        // A folder expanded while its parent fills itself pushes the parent's next row down.
        if (outerRow >= 0 && row < outerRow)
            m_expandInsertRow += added;
    } else {
        // Rows of open folders further down are deeper as well, so the whole subtree goes. It is
        // gone before Event_CollapseRow runs, and nothing of it is remembered: expanding again has
        // Event_ExpandRow fill the folder afresh.
        qint64 count = 0;
        while (row + 1 + count < ListCount() && m_model->rows.at(row + 1 + count).depth > depth)
            ++count;
        m_model->removeAt(row + 1, count);
        Event_CollapseRow(row);
    }
}

int ListBox::indentFor(qint64 depth) const
{
    return int(depth) * indentation();
}

bool ListBox::onFolderToggle(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !RowIsFolder(index.row()))
        return false;
    // The mark is looked for in column 0, whichever column was hit. It is one indentation wide and
    // starts at the row's own depth: with an indentation of 20 and a depth of 2, it covers pixels
    // 40 to 59 from the cell's left edge.
    const QRect cell = visualRect(m_model->index(index.row(), 0));
    const int left = cell.left() + indentFor(RowDepth(index.row()));
    if (pos.x() < left || pos.x() >= left + indentFor(1))
        return false;
    SetExpanded(index.row(), !Expanded(index.row()));
    return true;
}

// ---- columns ---

qint64 ListBox::ColumnCount() const
{
    return m_model->columns;
}

void ListBox::SetColumnCount(qint64 count)
{
    // No column at all is a count of its own: a table whose file names no key has none.
    count = qMax<qint64>(0, count);
    if (count == m_model->columns)
        return;
    FlushPendingRows();
    m_model->setColumns(int(count));
    // New columns need an explicit 1: resize fills them with 0, which means that a header click
    // does not sort the column.
    const qint64 old = m_sortDirections.size();
    m_sortDirections.resize(count);
    for (qint64 c = old; c < count; ++c)
        m_sortDirections[c] = 1;
    // The sorted column no longer exists, so the list counts as unsorted rather than pointing at a
    // missing column.
    if (m_sortedColumn >= count)
        m_sortedColumn = -1;
    applyColumnWidths();
}

bool ListBox::HasHeading() const
{
    return !header()->isHidden();
}

void ListBox::SetHasHeading(bool has)
{
    header()->setVisible(has);
}

QString ListBox::Heading(qint64 column) const
{
    return column >= 0 && column < m_model->headings.size() ? m_model->headings.at(column)
                                                             : QString();
}

void ListBox::SetHeading(qint64 column, const QString& text)
{
    if (column < 0 || column >= ColumnCount())
        return;
    while (m_model->headings.size() <= column)
        m_model->headings.append(QString());
    m_model->headings[column] = text;
    emit m_model->headerDataChanged(Qt::Horizontal, int(column), int(column));
}

void ListBox::SetColumnWidths(const QString& widths)
{
    // Forgetting the dragged widths and the floors is all that separates this from
    // RefitColumnWidths.
    m_userWidths.clear();
    m_shareFloors.clear();
    RefitColumnWidths(widths);
}

void ListBox::RefitColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

void ListBox::SetZeroWidthColumnsOpenable(bool openable)
{
    m_zeroWidthOpenable = openable;
    static_cast<ListBoxHeader*>(header())->opensClosedSections = openable;
    // A column of width 0 changes between hidden and shown at no width, so the layout has to run
    // again.
    applyColumnWidths();
}

void ListBox::userResizedColumn(int column, int width)
{
    const int n = m_model->columns;
    if (column < 0 || column >= n)
        return;
    // -1 marks a column the user has not dragged, since 0 is a width a drag can leave.
    m_userWidths.resize(n, -1);
    m_shareFloors.resize(n, 0);
    // The shares keep the room they have now: opening one column takes none from the others.
    const QStringList parts = m_columnWidths.split(QLatin1Char(','));
    // Only shares get a floor; pixel and percent columns are not divided from the rest. With
    // "*,40,*" in 440 pixels each share has 200. Dragging the middle column to 100 leaves 340, or
    // 170 each at the next layout, and the floors hold both shares at 200.
    for (int c = 0; c < n; ++c) {
        const QString expr = c < parts.size() ? parts.at(c).trimmed() : QString();
        if (c != column && m_userWidths[c] < 0 && (expr.isEmpty() || expr.endsWith(QLatin1Char('*'))))
            m_shareFloors[c] = qMax(m_shareFloors[c], columnWidth(c));
    }
    m_userWidths[column] = width;
}

bool ListBox::HeadingCut(qint64 column) const
{
    if (column < 0 || column >= ColumnCount() || !HasHeading() || isColumnHidden(int(column)))
        return false;
    return static_cast<const ListBoxHeader*>(header())->fitted(int(column)).cut;
}

bool ListBox::CellCut(qint64 row, qint64 column) const
{
    // A row beyond the model's rowCount is not yet known to the view and has no rectangle to
    // measure, so it counts as not cut.
    if (!m_model->validCell(row, column) || row >= m_model->rowCount() || isColumnHidden(int(column)))
        return false;
    const QModelIndex index = m_model->index(int(row), int(column));
    QStyleOptionViewItem view;
    initViewItemOption(&view);
    return m_delegate->textCut(view, visualRect(index), index);
}

qint64 ListBox::CellWidthFor(const QString& text, const QFont& font) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.font = font;
    // The option's metrics do not follow its font, so both are set; otherwise the text would be
    // measured in the list's own font.
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    // The style counts the text towards an item's size only when this flag is set.
    option.features |= QStyleOptionViewItem::HasDisplay;
    return m_delegate->neededWidth(option);
}

qint64 ListBox::ColumnWidth(qint64 column) const
{
    if (column < 0 || column >= ColumnCount() || isColumnHidden(int(column)))
        return 0;
    return columnWidth(int(column));
}

void ListBox::applyColumnWidths()
{
    // Fixed widths are added up first, and the shares then divide what is left. With "40,*,2*,25%"
    // in 400 pixels, 40 and 100 are fixed, 260 remain for 3 parts, and the shares come to 86 and
    // 173; the pixel lost to rounding stays empty.
    const int n = m_model->columns;
    const QStringList parts = m_columnWidths.split(QLatin1Char(','));
    // A list not yet shown may have no final viewport size, so the largest size the viewport could
    // have stands in for it.
    const int available = isVisible() ? viewport()->width() : maximumViewportSize().width();
    QVector<double> stars(n, 0.0);
    QVector<int> pixels(n, 0);
    double starTotal = 0;
    int fixed = 0;
    for (int c = 0; c < n; ++c) {
        QString expr = c < parts.size() ? parts.at(c).trimmed() : QString();
        if (expr.isEmpty())
            expr = QStringLiteral("*");
        // A dragged width wins over the expression, even when it is 0.
        if (c < m_userWidths.size() && m_userWidths[c] >= 0) {
            pixels[c] = m_userWidths[c];
            fixed += pixels[c];
        } else if (expr.endsWith(QLatin1Char('*'))) {
            bool ok = false;
            const double w = expr.chopped(1).toDouble(&ok);
            // A weight that is missing, unreadable or not positive counts as 1. So a share has a
            // star value above 0, which is how the second loop recognises it, and starTotal is not
            // 0 when it divides.
            stars[c] = expr.size() == 1 ? 1.0 : (ok && w > 0 ? w : 1.0);
            starTotal += stars[c];
        } else if (expr.endsWith(QLatin1Char('%'))) {
            // Percentages are taken from the full width, not from what other columns leave.
            pixels[c] = int(available * expr.chopped(1).toDouble() / 100.0);
            fixed += pixels[c];
        } else {
            pixels[c] = qMax(0, int(expr.toDouble()));
            fixed += pixels[c];
        }
    }
    // Fixed columns wider than the list leave nothing to divide, and the shares then fall back to
    // their least width.
    const int rest = qMax(0, available - fixed);
    // A visible header works out the place of each section it resizes, a walk over all the
    // sections before it: with updates held that is done once, not once per column.
    // What is restored is the header's own hold, not updatesEnabled(): that also reads false
    // while an ancestor holds its updates (a stacked panel does while it switches pages), and
    // setting it back to false would turn the ancestor's passing hold into the header's own,
    // one that nothing ever lifts, and the header would never paint again.
    QHeaderView* head = header();
    const bool heldAlready = head->testAttribute(Qt::WA_ForceUpdatesDisabled);
    if (!heldAlready)
        head->setUpdatesEnabled(false);
    // The previous value is put back at the end, so a run nested inside another does not clear the
    // flag while the outer one is still resizing sections.
    const bool applying = m_applyingWidths;
    m_applyingWidths = true;
    for (int c = 0; c < n; ++c) {
        // A share gets its part of the rest, but at least 8 pixels and at least its floor. The
        // columns together can therefore be wider than the list.
        if (stars[c] > 0)
            pixels[c] = qMax(qMax(8, int(rest * stars[c] / starTotal)), c < m_shareFloors.size() ? m_shareFloors[c] : 0);
        // Only an explicit 0 hides a column; a share that found no room stays narrow.
        const bool userWidth = c < m_userWidths.size() && m_userWidths[c] >= 0;
        setColumnHidden(c, !m_zeroWidthOpenable && !userWidth && stars[c] == 0 && pixels[c] == 0);
        if (pixels[c] > 0 || m_zeroWidthOpenable)
            head->resizeSection(c, pixels[c]);
    }
    m_applyingWidths = applying;
    if (!heldAlready)
        head->setUpdatesEnabled(true);
}

// ---- text and row sizes ---

void ListBox::SetTextSize(qint64 points)
{
    QFont f = font();
    // A size of 0 or less keeps the present one.
    if (points > 0)
        f.setPointSize(int(points));
    setFont(f);
}

void ListBox::SetDefaultRowHeight(qint64 pixels)
{
    m_defaultRowHeight = qMax<qint64>(0, pixels);
    // The row heights are worked out again at the delayed layout, so several changes in a row cost
    // one pass.
    scheduleDelayedItemsLayout();
}

void ListBox::FlushPendingRows()
{
    m_model->flush();
}

// ---- Qt events ---

void ListBox::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // Percentages and shares follow the new width; pixel columns and dragged columns come out as
    // before.
    applyColumnWidths();
}

bool ListBox::viewportEvent(QEvent* event)
{
    // A cell too narrow for its text, as a zoom leaves many, shows it whole over the cell.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && CellCut(index.row(), index.column())) {
            // The tip is limited to the characters a cell shows. Passing the cell's rectangle
            // makes the tip disappear once the pointer leaves that cell.
            QToolTip::showText(help->globalPos(), Cell(index.row(), index.column()).left(kShownCellChars),
                               viewport(), visualRect(index));
            return true;
        }
    }
    return QTreeView::viewportEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Cleared at the start of a press, so that a state left from an earlier contextual click does
    // not affect this one.
    m_primaryAsSecondary = false;
    if (menuOnlyClick(event)) {
        contextualPress(event);
        return;
    }
    // The order matters: a press on a folder mark is used up here, so it neither reaches
    // Event_CellClick nor changes the selection.
    if (event->button() == Qt::LeftButton && onFolderToggle(pos))
        return;
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        // Event_CellClick gets the position relative to the cell's top left corner, not to the
        // viewport.
        const QPoint inCell = pos - visualRect(index).topLeft();
        if (Event_CellClick(index.row(), index.column(), inCell.x(), inCell.y()))
            return;
    }
    QTreeView::mousePressEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Two contextual clicks in a row are two of them, not a double click.
    if (menuOnlyClick(event)) {
        mousePressEvent(event);
        return;
    }
    // Qt delivers the second press of a quick pair as this event instead of a mousePressEvent. It
    // does not toggle the folder again, and Event_CellClick is not called for it.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && RowIsFolder(index.row())) {
        const QRect cell = visualRect(m_model->index(index.row(), 0));
        const int left = cell.left() + indentFor(RowDepth(index.row()));
        const int x = int(event->position().x());
        if (x >= left && x < left + indentFor(1))
            return;   // the press already toggled the folder
    }
    QTreeView::mouseDoubleClickEvent(event);
    // This also runs for a double click on the empty space below the rows, where there is no valid
    // index.
    Event_DoubleClick();
}

void ListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // Whatever the press did, a window's handler may have taken it before the list chose its row.
    if (event->reason() == QContextMenuEvent::Mouse)
        ChooseRowForContextualMenu(event->pos());
    // The menu lives until this method returns. Actions it owns go with it, so a handler should
    // not keep the chosen action for later.
    QMenu base(this);
    Event_ConstructContextualMenu(&base, event->pos().x(), event->pos().y());
    if (base.isEmpty())
        return;
    if (QAction* chosen = base.exec(event->globalPos()))
        Event_ContextualMenuAction(chosen);
}

void ListBox::dropEvent(QDropEvent* event)
{
    // A drop from elsewhere, or one while reordering is off, is left to QTreeView.
    if (!m_dragReorder || event->source() != this) {
        QTreeView::dropEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A drop below the last row appends. Over a row, the upper half means before it and the lower
    // half after it.
    qint64 destination = ListCount();
    if (index.isValid()) {
        const QRect rect = visualRect(index);
        destination = pos.y() < rect.center().y() ? index.row() : index.row() + 1;
    }
    QVector<qint64> rows;
    for (qint64 r : SelectedRows()) {
        rows.append(r);
        // MoveRows moves just the rows it is given, so the children on show are listed along with
        // their folder.
        if (RowIsFolder(r) && Expanded(r))
            for (qint64 c = r + 1; c < ListCount() && RowDepth(c) > RowDepth(r); ++c)
                rows.append(c);
    }
    if (!rows.isEmpty()) {
        qint64 before = 0;
        for (qint64 r : rows)
            if (r < destination)
                ++before;
        MoveRows(rows, destination);
        Event_DragReorderRows(destination - before);
    }
    // The rows are already moved: a copy action keeps the view from removing the originals.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // QTreeView's dropEvent is not called on this path, so its closing steps are done here.
    // Without them the view would stay in its dragging state.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

// ---- default event handlers ---

void ListBox::Event_Change() { emit Change(); }
void ListBox::Event_CellAction(qint64 row, qint64 column) { emit CellAction(row, column); }
bool ListBox::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    emit CellClick(row, column, x, y);
    // The signal cannot report that the click was handled, so connected code sees it but the list
    // still goes on to select or edit. Stopping that takes an override that returns true.
    return false;
}
void ListBox::Event_DoubleClick() { emit DoubleClick(); }
void ListBox::Event_ExpandRow(qint64 row) { emit ExpandRow(row); }
void ListBox::Event_CollapseRow(qint64 row) { emit CollapseRow(row); }
bool ListBox::Event_HeaderPressed(qint64 column)
{
    emit HeaderPressed(column);
    // As with cell clicks, a connected slot cannot keep the list from sorting; an override can.
    return false;
}
void ListBox::Event_SortColumn(qint64 column) { emit SortColumn(column); }
// False leaves the comparison to the cells' text.
bool ListBox::Event_CompareRows(qint64, qint64, qint64, int&) { return false; }
bool ListBox::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    // Without a hook the answer is false, and the default background is painted.
    return cellBackgroundPaintHook ? cellBackgroundPaintHook(g, row, column, r) : false;
}
bool ListBox::Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    return cellTextPaintHook ? cellTextPaintHook(g, row, column, r) : false;
}
void ListBox::Event_DragReorderRows(qint64 newPosition) { emit DragReorderRows(newPosition); }
void ListBox::Event_ConstructContextualMenu(QMenu* base, int x, int y)
{
    emit ConstructContextualMenu(base, x, y);
}
void ListBox::Event_ContextualMenuAction(QAction* item) { emit ContextualMenuAction(item); }
