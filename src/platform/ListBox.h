#pragma once
#include <QItemSelection>
#include <QStringList>
#include <QTreeView>
#include <QVariant>
#include <QVector>
#include <functional>

class QMenu;
class QAction;
class ListBoxModel;
class ListBoxDelegate;

// The multi-column list box every window uses: rows of cells with text and tags, row tags,
// headings, column widths given as an expression ("40,*,0"), single or multiple selection,
// folder rows that expand into child rows, editable and check-box cells, paint hooks, header
// clicks with sorting and drag reordering. Rows are numbered from 0 over the rows on show
// (children of a collapsed folder are not in the list); -1 means none.
//
// Rows appended with AddRow are handed to the view in one batch at the next turn of the event
// loop, so a log that appends thousands of rows per second does not stall it. Everything read
// through this class sees the rows at once.
//
// Events: a subclass overrides the virtual Event_… method; other code connects to the signal
// of the same name, which the default implementation emits.
class ListBox : public QTreeView {
    Q_OBJECT
public:
    enum CellTypes { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2, TypeEditable = 3 };
    enum Alignments { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
    // The most characters a cell shows (and measures); longer texts are cut for the eye only.
    static constexpr int kShownCellChars = 1000;

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // --- rows ---------------------------------------------------------------------------------
    qint64 ListCount() const;
    // Appends a row (or, while a folder is expanding, a child of that folder) and returns its
    // index, also kept in LastIndex.
    qint64 AddRow(const QString& firstCell = QString());
    qint64 AddRow(const QStringList& cells);
    qint64 AddFolder(const QString& firstCell);
    // Many rows in one insert; returns the index of the first.
    qint64 AddRows(const QVector<QStringList>& rows);
    // Inserts before `row` (appends when row is past the end) with the given depth.
    void InsertRow(qint64 row, const QString& firstCell, qint64 depth = 0);
    void InsertRow(qint64 row, const QStringList& cells, qint64 depth = 0);
    void InsertFolder(qint64 row, const QString& firstCell, qint64 depth = 0);
    // Removes the row; an expanded folder takes its children with it. Out of range is ignored.
    void RemoveRow(qint64 row);
    void DeleteAllRows();
    // Inserts `count` empty rows before `row` (appends when row is past the end) in one step.
    void InsertRows(qint64 row, qint64 count, qint64 depth = 0);
    // Removes the rows (any order; expanded folders take their children) in one step: the
    // selection changes once, however scattered the rows are.
    void RemoveRows(const QVector<qint64>& rows);
    // Moves the rows (any order) so that they stand together before `destination` (an index of
    // the list as it is before the move; ListCount to append). The moved rows stay selected.
    void MoveRows(const QVector<qint64>& rows, qint64 destination);
    qint64 LastIndex() const { return m_lastIndex; }

    // --- cells and tags -------------------------------------------------------------------------
    // Cell(row, -1) is the whole row, cells joined by tabs; setting it splits at tabs.
    QString Cell(qint64 row, qint64 column) const;
    void SetCell(qint64 row, qint64 column, const QString& text);
    // The columns in which the row holds a text or a tag (or another setting of its own),
    // ascending: what a row has, found without asking every column of a wide list.
    QVector<qint64> UsedColumns(qint64 row) const;
    QVariant CellTag(qint64 row, qint64 column) const;
    void SetCellTag(qint64 row, qint64 column, const QVariant& tag);
    QVariant RowTag(qint64 row) const;
    void SetRowTag(qint64 row, const QVariant& tag);
    bool CellCheck(qint64 row, qint64 column) const;
    void SetCellCheck(qint64 row, qint64 column, bool checked);
    // The cell's own type, TypeDefault when it follows its column.
    int CellType(qint64 row, qint64 column) const;
    void SetCellType(qint64 row, qint64 column, int type);
    int ColumnType(qint64 column) const;
    void SetColumnType(qint64 column, int type);
    // The type that applies: the cell's own, else the column's, else normal.
    int EffectiveCellType(qint64 row, qint64 column) const;
    int ColumnAlignment(qint64 column) const;
    void SetColumnAlignment(qint64 column, int alignment);
    int CellAlignment(qint64 row, qint64 column) const;
    void SetCellAlignment(qint64 row, qint64 column, int alignment);
    bool CellBold(qint64 row, qint64 column) const;
    void SetCellBold(qint64 row, qint64 column, bool bold);
    bool CellItalic(qint64 row, qint64 column) const;
    void SetCellItalic(qint64 row, qint64 column, bool italic);
    // Starts the editor of a cell (made editable for the edit when it is not).
    void EditCell(qint64 row, qint64 column);

    // --- folders ----------------------------------------------------------------------------------
    bool RowIsFolder(qint64 row) const;
    qint64 RowDepth(qint64 row) const;
    bool Expanded(qint64 row) const;
    // Expanding a folder runs Event_ExpandRow, whose AddRow calls fill it; collapsing removes
    // the rows below it that are deeper than it.
    void SetExpanded(qint64 row, bool expanded);

    // --- columns and headings -----------------------------------------------------------------------
    qint64 ColumnCount() const;
    void SetColumnCount(qint64 count);
    bool HasHeading() const;
    void SetHasHeading(bool has);
    QString Heading(qint64 column) const;
    void SetHeading(qint64 column, const QString& text);
    // Whether the column is too narrow for its heading, which then ends in an ellipsis and
    // shows whole in its tooltip.
    bool HeadingCut(qint64 column) const;
    // Whether the cell's text is too wide for the room its column gives it, in the list's font: it
    // then ends in an ellipsis and shows whole in its tooltip.
    bool CellCut(qint64 row, qint64 column) const;
    // The width a column needs to show `text` whole in a cell, set in `font`: the style elides a
    // text whose exact width, in fractions of a pixel, passes the room between the cell's margins,
    // so its rounded width alone can come out a pixel short.
    qint64 CellWidthFor(const QString& text, const QFont& font) const;
    // Comma-separated widths: pixels ("40"), percent of the list ("25%"), or shares of what is
    // left ("*", "2*"); 0 hides the column, unless zero-width columns are openable. Missing
    // entries count as "*". A column the user dragged keeps the user's width through the list's
    // own resizes, and the shares no longer shrink below what they had then, until
    // SetColumnWidths gives the widths anew; RefitColumnWidths gives them anew but keeps what
    // the user dragged.
    QString ColumnWidths() const { return m_columnWidths; }
    void SetColumnWidths(const QString& widths);
    void RefitColumnWidths(const QString& widths);
    qint64 ColumnWidth(qint64 column) const;   // actual pixels
    // Whether a column of width 0 stands at no width with a handle the user can drag it open by,
    // rather than hidden: the handle at the edge of the shown column next to it.
    bool ZeroWidthColumnsOpenable() const { return m_zeroWidthOpenable; }
    void SetZeroWidthColumnsOpenable(bool openable);

    // --- selection -------------------------------------------------------------------------------------
    bool MultipleSelection() const;
    void SetMultipleSelection(bool multiple);
    bool Selected(qint64 row) const;
    void SetSelected(qint64 row, bool selected);
    void SelectAllRows(bool selected);   // every row in one step
    // Selects or deselects the rows (any order) in one step; the last selected becomes the
    // current row. A list of single selection selects the last row alone.
    void SetRowsSelected(const QVector<qint64>& rows, bool selected);
    // Each row's selection, read in one pass rather than row by row.
    QVector<bool> SelectionByRow() const;
    qint64 SelCount() const;
    QVector<qint64> SelectedRows() const;   // ascending
    // The first selected row, -1 for none; setting selects only that row (-1 clears).
    qint64 ListIndex() const;
    void SetListIndex(qint64 row);

    // --- scrolling, sorting, dragging ------------------------------------------------------------------
    qint64 ScrollPosition() const;   // first row on show
    void SetScrollPosition(qint64 row);
    void ScrollToRow(qint64 row);
    qint64 SortedColumn() const { return m_sortedColumn; }
    void SetSortedColumn(qint64 column);
    // 1 ascending, -1 descending, 0 the column does not sort on a header click.
    int ColumnSortDirection(qint64 column) const;
    void SetColumnSortDirection(qint64 column, int direction);
    // Sort and MoveRows keep the selection on its entries, and raise no Change when only the
    // selected rows' numbers moved: a listener that follows the first selected row looks again.
    void Sort();
    // While a sort is shown, moves a top-level row without children, whose cells were just set,
    // to its place in that sort; the rest stay as they are. Returns where the row stands now.
    qint64 KeepRowSorted(qint64 row);
    bool EnableDragReorder() const { return m_dragReorder; }
    void SetEnableDragReorder(bool enable);
    void SetTextSize(qint64 points);
    // Rows are at least this many pixels high (0: as high as their text needs).
    qint64 DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(qint64 pixels);

    // --- contextual clicks -------------------------------------------------------------------------------
    // The secondary button, or the primary one with the contextual modifier (Control on macOS,
    // which Qt reports as Meta): the click that asks for a contextual menu.
    static bool IsContextualClick(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // A contextual click on a cell opens the list's contextual menu and does nothing else: no
    // cell click, editor, check box or drag. A list whose cells give it a meaning of their own
    // (a key that the secondary button switches the other way) has it reach Event_CellClick as
    // any click does.
    bool ContextualCellClicks() const { return m_contextualCellClicks; }
    void SetContextualCellClicks(bool reach) { m_contextualCellClicks = reach; }
    // Before a contextual menu opens at `at` (viewport coordinates): a row there that is not
    // selected becomes the only selected row, so the menu acts on the row the user pointed at; a
    // row of the selection keeps the selection whole. Lists that take the contextual click as a
    // click of their own keep their selection.
    void ChooseRowForContextualMenu(const QPoint& at);

    // Paint hooks for lists that are not subclassed; used by the default Event_…Paint.
    std::function<bool(QPainter*, qint64 row, qint64 column, const QRect&)> cellBackgroundPaintHook;
    std::function<bool(QPainter*, qint64 row, qint64 column, const QRect&)> cellTextPaintHook;

    // Hands every pending row to the view now (normally done at the next turn of the loop).
    void FlushPendingRows();

signals:
    void Change();
    void CellAction(qint64 row, qint64 column);
    void CellClick(qint64 row, qint64 column, int x, int y);
    void DoubleClick();
    void ExpandRow(qint64 row);
    void CollapseRow(qint64 row);
    void HeaderPressed(qint64 column);
    void SortColumn(qint64 column);
    void DragReorderRows(qint64 newPosition);
    void ConstructContextualMenu(QMenu* base, int x, int y);
    void ContextualMenuAction(QAction* item);

protected:
    virtual void Event_Change();
    // After the user changed a cell's text or check box.
    virtual void Event_CellAction(qint64 row, qint64 column);
    // True when handled: the click then neither selects nor starts an editor.
    virtual bool Event_CellClick(qint64 row, qint64 column, int x, int y);
    virtual void Event_DoubleClick();
    virtual void Event_ExpandRow(qint64 row);
    virtual void Event_CollapseRow(qint64 row);
    // True when handled: the list then does not sort.
    virtual bool Event_HeaderPressed(qint64 column);
    virtual void Event_SortColumn(qint64 column);
    // True with `result` (<0, 0, >0) set when the rows are compared here instead of by text.
    virtual bool Event_CompareRows(qint64 row1, qint64 row2, qint64 column, int& result);
    // True when the background was painted here (the default one is then left out).
    virtual bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r);
    // True when the text was painted here.
    virtual bool Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r);
    virtual void Event_DragReorderRows(qint64 newPosition);
    // Fill `base`; an empty menu is not shown.
    virtual void Event_ConstructContextualMenu(QMenu* base, int x, int y);
    virtual void Event_ContextualMenuAction(QAction* item);

    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    ListBoxModel* listModel() const { return m_model; }

private:
    friend class ListBoxModel;
    friend class ListBoxDelegate;

    void applyColumnWidths();
    void userResizedColumn(int column, int width);
    bool onFolderToggle(const QPoint& pos);
    // Whether the press is a contextual click that goes to the contextual menu alone.
    bool menuOnlyClick(const QMouseEvent* event) const;
    // The press of a contextual click, shown to the view as the secondary button's.
    void contextualPress(QMouseEvent* event);
    int indentFor(qint64 depth) const;
    qint64 insertAt(qint64 row, const QStringList& cells, qint64 depth, bool folder);
    qint64 compareRows(qint64 a, qint64 b) ;
    // Puts the rows in the new order (newOrder[i] is the old index of the row that ends up at
    // i), the selection and the current row with them.
    void permuteRows(const QVector<qint64>& newOrder);
    // The stretches of the rows (ascending, no repeats) as whole-row ranges.
    QItemSelection rowRanges(const QVector<qint64>& sortedRows) const;

    ListBoxModel* m_model;
    ListBoxDelegate* m_delegate;
    QString m_columnWidths;
    // Per column: the width the user dragged it to (-1: none), and the least width of a share.
    QVector<int> m_userWidths;
    QVector<int> m_shareFloors;
    bool m_applyingWidths = false;
    bool m_zeroWidthOpenable = false;
    qint64 m_lastIndex = -1;
    qint64 m_sortedColumn = -1;
    qint64 m_defaultRowHeight = 0;
    QVector<int> m_sortDirections;
    bool m_dragReorder = false;
    bool m_contextualCellClicks = false;
    // A primary button pressed as a contextual click: the view sees it as the secondary one
    // until it is released, so that it neither drags nor edits.
    bool m_primaryAsSecondary = false;
    // While a folder expands, its new rows go below it at one level deeper.
    qint64 m_expandInsertRow = -1;
    qint64 m_expandDepth = 0;
};
