#pragma once
#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>
#include <functional>

#include "controls/ListBoxBasic.h"

class QMenu;

// The list of the program's editable and decorated lists: it paints its own row backgrounds
// (a bar under the selected row, alternating pale rows), sorts number columns by value, moves
// the cell editor along a row with Tab, searches, finds duplicates, replaces text and marks
// rows as changed or being uploaded. Its own work comes first; then the window that placed it
// hears of the event.
class ListBoxExt : public ListBoxBasic {
    Q_OBJECT
public:
    explicit ListBoxExt(QWidget* parent = nullptr);
    ~ListBoxExt() override;

    bool HasFocus = false;       // the list itself has the keyboard focus
    bool HasCellFocus = false;   // one of its cell editors has it
    bool RowBackColorAlternating = true;

    // The window's say in the events that answer; each may be left unset (the answer is false).
    // Background painting: after the list's own background, painter and cell as the list got them.
    // CompareRows is asked only when neither cell holds a number.
    std::function<bool(qint64 row1, qint64 row2, qint64 column, int& result)> CompareRowsHandler;
    std::function<bool(qint64 row, qint64 column, const QString& key)> CellKeyDownHandler;
    // The root of a contextual menu for the window to fill and open; column -1 beside the columns.
    std::function<bool(QMenu* base, qint64 column)> MouseDownContextualMenuHandler;
    std::function<bool(qint64 x, qint64 y)> MouseDownHandler;

    // Clears the focus flags, takes the keyboard focus, switches the alternating colours on and
    // tells the window, which may then change them.
    virtual void Event_Open();
    virtual void Event_GotFocus();
    virtual void Event_LostFocus();
    virtual void Event_CellGotFocus(qint64 row, qint64 column);
    virtual void Event_CellLostFocus(qint64 row, qint64 column);
    // `key` is the typed character; Tab is "\t", the arrows are 28 to 31, Return 13.
    virtual bool Event_CellKeyDown(qint64 row, qint64 column, const QString& key);
    // Deltas in wheel notches (rows), positive downwards and to the right.
    virtual bool Event_MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    virtual bool Event_MouseDown(qint64 x, qint64 y);

    void AddingRow(const QString& text);
    void InsertingRow(qint64 row, const QString& text);
    qint64 GetWidthOfAllColumns() const;
    // Selects the first row from startRow on whose cell contains text (any case); beeps and
    // clears the selection when none does. It does not wrap round.
    void SearchEntry(const QString& text, qint64 column, qint64 startRow);
    // Searches the column headed `heading` (column 0 when none is) from below the selected row.
    void DoToluSearchEntry(const QString& text, const QString& heading);
    QColor CellBackgroundColor(qint64 row) const;
    // Selects every later occurrence of each cell text that repeats (any case) and returns the
    // repeated texts, joined with ", ".
    QString CheckForDuplicates(qint64 column);
    qint64 DuplicateCount(qint64 column) const;
    // Replaces find (any case) by replacement in the column's cells, or in every cell when the
    // column is out of range, from startRow on.
    void ReplaceEntries(const QString& find, const QString& replacement, qint64 column,
                        qint64 startRow);
    // Closes an open cell editor, keeping what was typed.
    void FinishEditingCellIfNecessary();
    void ShowRowChanged(qint64 row, bool on);
    void ShowRowUploading(qint64 row, bool on);

signals:
    void GotFocus();
    void Open();
    void LostFocus();
    void RowAdded(qint64 row);
    void RowInserted(qint64 row);
    void CellGotFocus(qint64 row, qint64 column);
    void CellLostFocus(qint64 row, qint64 column);
    void RowScrolled();

protected:
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CompareRows(qint64 row1, qint64 row2, qint64 column, int& result) override;

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    // Tab or Shift+Tab in a cell editor; true when the key is used up.
    bool tabFromEditor(bool backwards);
    bool isCellEditor(const QWidget* widget) const;
    QModelIndex editorCell(const QWidget* editor) const;
    void setRowMark(qint64 row, const QString& picture, bool on);
    QString rowMark(qint64 row) const;
    bool listHasFocus() const { return HasFocus || HasCellFocus; }
    // The duplicate groups of a column: the first row of each repeated text, in order, and
    // every later row that repeats it.
    void findDuplicates(qint64 column, QStringList* texts, QVector<qint64>* laterRows) const;

    qint64 pOldScrollPosition = 0;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editorCell;
    bool m_skipContextMenu = false;
    // Read from the key or mouse event being handled.
    bool m_shiftHeld = false;
    bool m_contextualClick = false;
    int m_pendingWheelX = 0;
    int m_pendingWheelY = 0;
    struct RowMark {
        QPersistentModelIndex row;
        QString picture;
    };
    QVector<RowMark> m_marks;
};
