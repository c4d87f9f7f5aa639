/*
 * Turns Qt's paint, focus, mouse, wheel and key events into the Event_ methods, which do the
 * list's own work and then emit a signal or ask the window's handler. Cell editors are child
 * widgets, so the list follows the application's focus changes to learn which editor is open;
 * m_editor and m_editorCell hold the result, and the key filter and the Tab handling rely on them.
 * HasFocus and HasCellFocus together decide whether rows are painted in their focused colours. The
 * remaining methods search, compare, replace and mark rows through the cell functions of the base
 * list.
 */
#include "controls/ListBoxExt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "pictures/PictureStore.h"

namespace {
const QColor kFocusLine(0xAB, 0xB9, 0xF0);
const QColor kSelectedFillBehind(0xD0, 0xD0, 0xD0);
const QColor kSelectedLineBehind(0xE0, 0xE0, 0xE0);
const QColor kSelectedFocus(0x1A, 0x43, 0xF3);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The picture name is also what tells the two kinds of mark apart: Event_CellTextPaint compares it
// with kChangedPicture to choose the colour of the substitute dot.
const QString kChangedPicture = QStringLiteral("greenpencil");
const QString kUploadingPicture = QStringLiteral("reddotarrowup");

QColor alternating(const QVector<QColor>& colours, qint64 row)
{
    if (colours.isEmpty())
        return kWhite;
    // The sign is removed because % keeps it in C++, and a negative index would be out of range.
    // Row 5 gives 1, the second colour; with a single colour in the list, 1 % 1 = 0 keeps to that
    // one. Colours after the second are not used.
    return colours.at(int(row % 2 < 0 ? -(row % 2) : row % 2) % colours.size());
}

// The key as the list's handlers know it: typed characters as they are, and the editing keys
// as the control characters of the classic keyboard codes.
QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab. Both become the same character here, so the direction has
    // to travel separately, in m_shiftHeld.
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    default: return event->text();
    }
}
}   // namespace

ListBoxExt::ListBoxExt(QWidget* parent) : ListBoxBasic(parent)
{
    // The focus of a cell editor does not arrive at the list's own focusInEvent, hence the
    // application-wide signal.
    connect(qApp, &QApplication::focusChanged, this, &ListBoxExt::onFocusChanged);
}

ListBoxExt::~ListBoxExt()
{
    // The widget's own destructor still moves the focus, when this part of it is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &ListBoxExt::onFocusChanged);
}

// ---- events ---------------------------------------------------------------------------------------

void ListBoxExt::Event_Open()
{
    HasCellFocus = false;
    HasFocus = false;
    setFocus();
    // A list that already held the focus gets no new focus event.
    HasFocus = hasFocus();
    RowBackColorAlternating = true;
    // A list that is already scrolled when it opens therefore raises RowScrolled at its next
    // background paint.
    pOldScrollPosition = 0;
    emit Open();
}

void ListBoxExt::Event_GotFocus()
{
    HasFocus = true;
    // The selected bar and the alternating colours both depend on the focus, so the visible rows
    // have to be painted again.
    viewport()->update();
    emit GotFocus();
}

void ListBoxExt::Event_LostFocus()
{
    HasFocus = false;
    viewport()->update();
    emit LostFocus();
}

void ListBoxExt::Event_CellGotFocus(qint64 row, qint64 column)
{
    HasCellFocus = true;
    viewport()->update();
    emit CellGotFocus(row, column);
}

void ListBoxExt::Event_CellLostFocus(qint64 row, qint64 column)
{
    HasCellFocus = false;
    viewport()->update();
    emit CellLostFocus(row, column);
}

bool ListBoxExt::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    if (g) {
        // The range check matters for the filler rows that paintEvent draws below the last entry:
        // they have no selection to ask about.
        const bool selected = row >= 0 && row < ListCount() && (row == ListIndex() || Selected(row));
        // The last pixel line inside the cell: top 20 and height 18 give 37.
        const int bottom = r.top() + r.height() - 1;
        if (selected) {
            if (listHasFocus()) {
                const QPixmap bar = PictureStore::picture(QStringLiteral("bluebarleopard"));
                if (bar.isNull())
                    g->fillRect(r, kFocusLine);
                else
                    g->drawPixmap(r, bar, bar.rect());
                g->setPen(QPen(kFocusLine, 1));
                g->drawLine(r.left(), bottom, r.left() + r.width(), bottom);
            } else {
                g->fillRect(QRect(r.left(), r.top(), r.width(), r.height() - 1), kSelectedFillBehind);
                g->setPen(QPen(kSelectedLineBehind, 1));
                g->drawLine(r.left(), bottom, r.left() + r.width(), bottom);
            }
        } else if (RowBackColorAlternating) {
            g->fillRect(r, alternating(listHasFocus() ? settings().gListBackColorFocussed
                                                      : settings().gListBackColorBehind,
                                       row));
        }
    }
    if (cellBackgroundPaintHook) {
        // The window's hook may change pen, brush or clipping; restoring the painter keeps that
        // out of the text painting that follows.
        if (g)
            g->save();
        cellBackgroundPaintHook(g, row, column, r);
        if (g)
            g->restore();
    }
    // Scrolling is noticed while painting. The first cell painted at a new position raises the
    // signal; the following cells find the two positions equal and stay quiet.
    if (ScrollPosition() != pOldScrollPosition) {
        emit RowScrolled();
        pOldScrollPosition = ScrollPosition();
    }
    return true;
}

bool ListBoxExt::Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    const QString mark = column == 0 ? rowMark(row) : QString();
    if (mark.isEmpty() || !g)
        return ListBoxBasic::Event_CellTextPaint(g, row, column, r);

    // The mark stands before the first cell's text, which moves over to make room.
    const int side = qMin(r.height() - 2, 16);
    // In a row 20 high the side is 16 and the mark starts 2 below the top; in a row 14 high the
    // side shrinks to 12 and it starts 1 below.
    const QRect place(r.left() + 2, r.top() + (r.height() - side) / 2, side, side);
    const QPixmap picture = PictureStore::picture(mark);
    if (picture.isNull()) {
        g->setRenderHint(QPainter::Antialiasing);
        g->setPen(Qt::NoPen);
        // Without a picture a small dot stands in: green for a changed row, red for the other
        // mark.
        g->setBrush(mark == kChangedPicture ? QColor(0x20, 0xA0, 0x20) : QColor(0xE0, 0x20, 0x20));
        g->drawEllipse(place.adjusted(3, 3, -3, -3));
    } else {
        g->drawPixmap(place, picture);
    }
    // This path replaces the base list's text painting, so the cell's own font and alignment have
    // to be fetched from the model here.
    const QModelIndex index = model()->index(int(row), int(column));
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        g->setFont(font.value<QFont>());
    else
        g->setFont(this->font());
    // Needed after the dot above, which leaves the painter without a pen; text drawn that way
    // would not appear.
    g->setPen(palette().color(QPalette::Text));
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    // The text starts side + 6 from the left: 2 before the mark, the mark itself and 4 after it,
    // so 22 for a mark of 16.
    const QRect textRect = r.adjusted(side + 6, 0, -2, 0);
    g->drawText(textRect, alignment,
                g->fontMetrics().elidedText(Cell(row, column), Qt::ElideRight, textRect.width()));
    return true;
}

bool ListBoxExt::Event_CompareRows(qint64 row1, qint64 row2, qint64 column, int& result)
{
    auto valueOf = [this, column](qint64 row, qint64& value) {
        const QString text = Cell(row, column);
        // The hex form is tried before the decimal one, so a text that passes both tests is read
        // as hex.
        if (helpers().gmIsHexCoded(text)) {
            value = helpers().HexToInt(text);
            return true;
        }
        if (helpers().gmIsNumerical(text)) {
            bool ok = false;
            // A text that is not a whole number, or does not fit into 64 bits, fails here and is
            // sorted as a word.
            value = text.toLongLong(&ok);
            return ok;
        }
        return false;
    };
    qint64 v1 = 0, v2 = 0;
    const bool number1 = valueOf(row1, v1);
    const bool number2 = valueOf(row2, v2);
    if (number1 && number2) {
        // Compared and not subtracted, as the difference of two large 64-bit values could
        // overflow. 9 against 10 gives -1, where text order would put "10" first.
        result = v1 == v2 ? 0 : (v1 > v2 ? 1 : -1);
        return true;
    }
    // A number against a word: numbers come first. Leaving such pairs to the text order would
    // let 10 < "5x" < 9 < 10 go round in a circle, which no sort can follow.
    if (number1 != number2) {
        result = number1 ? -1 : 1;
        return true;
    }
    return CompareRowsHandler ? CompareRowsHandler(row1, row2, column, result) : false;
}

bool ListBoxExt::Event_CellKeyDown(qint64 row, qint64 column, const QString& key)
{
    const bool tab = key == QString(QChar(9));
    // Relies on m_shiftHeld having been set by the caller for this key. With three columns, Tab in
    // column 1 opens column 2; Tab in column 2 has nowhere to go and is left to the window's
    // handler, as is Shift+Tab in column 0.
    if (tab && !m_shiftHeld && column < ColumnCount() - 1) {
        EditCell(row, column + 1);
        return true;
    }
    if (tab && m_shiftHeld && column >= 1) {
        EditCell(row, column - 1);
        return true;
    }
    return CellKeyDownHandler ? CellKeyDownHandler(row, column, key) : false;
}

bool ListBoxExt::Event_MouseWheel(qint64, qint64, qint64 deltaX, qint64 deltaY)
{
    if (verticalScrollBar()->isVisible())
        SetScrollPosition(ScrollPosition() + deltaY);
    if (horizontalScrollBar()->isVisible()) {
        QScrollBar* bar = horizontalScrollBar();
        // Sideways a notch counts as one single step of the scroll bar, whereas vertically it is
        // added to the scroll position directly.
        bar->setValue(int(bar->value() + deltaX * bar->singleStep()));
    }
    return true;
}

bool ListBoxExt::Event_MouseDown(qint64 x, qint64 y)
{
    if (m_contextualClick) {
        if (MouseDownContextualMenuHandler)
            ChooseRowForContextualMenu(QPoint(int(x), int(y)));
        // The menu lives on the stack and is gone when the handler returns. The handler has to
        // open it and wait for the choice before returning, and must not keep the pointer.
        QMenu base(this);
        qint64 column = columnAt(int(x));
        if (column < 0 || column >= ColumnCount())
            column = -1;
        return MouseDownContextualMenuHandler ? MouseDownContextualMenuHandler(&base, column) : false;
    }
    return MouseDownHandler ? MouseDownHandler(x, y) : false;
}

// ---- operations -------------------------------------------------------------------------------------

void ListBoxExt::AddingRow(const QString& text)
{
    AddRow(text);
    viewport()->update();
    emit RowAdded(ListCount() - 1);
}

void ListBoxExt::InsertingRow(qint64 row, const QString& text)
{
    InsertRow(row, text, 0);
    viewport()->update();
    emit RowInserted(row);
}

qint64 ListBoxExt::GetWidthOfAllColumns() const
{
    qint64 sum = 0;
    for (qint64 c = 0; c < ColumnCount(); ++c)
        sum += ColumnWidth(c);
    return sum;
}

void ListBoxExt::SearchEntry(const QString& text, qint64 column, qint64 startRow)
{
    if (column < 0 || column >= ColumnCount())
        column = 0;
    // A start beyond the end begins at the top instead of failing, which DoToluSearchEntry makes
    // use of.
    if (startRow < 0 || startRow >= ListCount())
        startRow = 0;
    if (ColumnCount() == 0 || ListCount() == 0 || text.isEmpty()) {
        helpers().Beep();
        return;
    }
    for (qint64 row = startRow; row < ListCount(); ++row) {
        if (Cell(row, column).contains(text, Qt::CaseInsensitive)) {
            SetListIndex(row);
            ScrollToRow(row);
            return;
        }
    }
    helpers().Beep();
    // With the selection gone, the next DoToluSearchEntry starts from row 0 again.
    SetListIndex(-1);
}

void ListBoxExt::DoToluSearchEntry(const QString& text, const QString& heading)
{
    if (text.isEmpty())
        return;
    qint64 column = 0;
    if (HasHeading()) {
        for (qint64 c = 0; c < ColumnCount(); ++c) {
            if (Heading(c).compare(heading, Qt::CaseInsensitive) == 0) {
                column = c;
                break;
            }
        }
    }
    // Without a selection the index is -1 and the search starts at row 0. With the last of 10 rows
    // selected it asks for row 10, which SearchEntry turns into row 0, so repeated searches come
    // round to the top.
    SearchEntry(text, column, ListIndex() + 1);
}

QColor ListBoxExt::CellBackgroundColor(qint64 row) const
{
    // The cases follow the order in Event_CellBackgroundPaint, selection before alternation; a
    // change to the conditions there belongs here too.
    if (row >= 0 && row < ListCount() && (row == ListIndex() || Selected(row)))
        return listHasFocus() ? kSelectedFocus : kSelectedFillBehind;
    if (!RowBackColorAlternating)
        return kWhite;
    return alternating(listHasFocus() ? settings().gListBackColorFocussed : settings().gListBackColorBehind,
                       row);
}

void ListBoxExt::findDuplicates(qint64 column, QStringList* texts, QVector<qint64>* laterRows) const
{
    const qint64 n = ListCount();
    for (qint64 i = 0; i < n; ++i) {
        const QString cell = Cell(i, column);
        if (cell.isEmpty())
            continue;
        bool found = false;
        // Looks at each pair of rows once, so the time grows with the square of the row count. For
        // "A", "a", "A" the first row reports rows 1 and 2 and the second reports row 2 again:
        // laterRows can hold a row twice, which does no harm when the rows are merely selected.
        for (qint64 k = i + 1; k < n; ++k) {
            if (Cell(k, column).compare(cell, Qt::CaseInsensitive) != 0)
                continue;
            if (laterRows)
                laterRows->append(k);
            if (!found) {
                found = true;
                // Keeps a text that occurs three times or more from being listed again in another
                // spelling. The first spelling met is the one reported. Unlike laterRows, texts
                // must not be null.
                if (!texts->contains(cell, Qt::CaseInsensitive))
                    texts->append(cell);
            }
        }
    }
}

QString ListBoxExt::CheckForDuplicates(qint64 column)
{
    if (column < 0 || column >= ColumnCount())
        return QString();
    // The old selection goes first, so that what is selected afterwards is the duplicates. The
    // cells "a", "b", "A", "b" end with rows 2 and 3 selected and the answer "a, b". An invalid
    // column returns before this and leaves the selection alone.
    SetListIndex(-1);
    SelectAllRows(false);
    QStringList texts;
    QVector<qint64> later;
    findDuplicates(column, &texts, &later);
    for (qint64 row : later)
        SetSelected(row, true);
    return texts.join(QStringLiteral(", "));
}

qint64 ListBoxExt::DuplicateCount(qint64 column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    QStringList texts;
    findDuplicates(column, &texts, nullptr);
    // Counts repeated texts, not rows: "x", "X", "x" gives 1.
    return texts.size();
}

void ListBoxExt::ReplaceEntries(const QString& find, const QString& replacement, qint64 column,
                                qint64 startRow)
{
    const bool oneColumn = column >= 0 && column < ColumnCount();
    if (startRow < 0 || startRow >= ListCount())
        startRow = 0;
    if (ListCount() == 0 || find.isEmpty()) {
        helpers().Beep();
        return;
    }
    const qint64 first = oneColumn ? column : 0;
    // With no columns this is -1 and the inner loop does not run.
    const qint64 last = oneColumn ? column : ColumnCount() - 1;
    for (qint64 row = startRow; row < ListCount(); ++row) {
        for (qint64 c = first; c <= last; ++c) {
            QString cell = Cell(row, c);
            if (!cell.contains(find, Qt::CaseInsensitive))
                continue;
            // Inserted text is not searched again, so replacing "a" by "aa" ends: "banana" becomes
            // "baanaanaa".
            cell.replace(find, replacement, Qt::CaseInsensitive);
            SetCell(row, c, cell);
        }
    }
}

void ListBoxExt::FinishEditingCellIfNecessary()
{
    if (QWidget* editor = m_editor) {
        // The text must be committed before the editor closes, since closing with NoHint does not
        // save it. m_editor is not reset here; onFocusChanged does that when the focus leaves the
        // editor.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    setFocus();
}

void ListBoxExt::ShowRowChanged(qint64 row, bool on)
{
    setRowMark(row, kChangedPicture, on);
}

void ListBoxExt::ShowRowUploading(qint64 row, bool on)
{
    setRowMark(row, kUploadingPicture, on);
}

void ListBoxExt::setRowMark(qint64 row, const QString& picture, bool on)
{
    if (row < 0 || row >= ListCount())
        return;
    // ListCount can run ahead of the model, as paintEvent allows for. A row the model does not
    // have yet would give an invalid index, and its mark would not be shown.
    FlushPendingRows();
    const QModelIndex index = model()->index(int(row), 0);
    // Removes whatever mark the row has, of either kind, along with marks whose row no longer
    // exists. A row so carries one mark at most, and switching one kind off also removes the
    // other. Running backwards keeps the remaining indexes right after a removal.
    for (int i = m_marks.size() - 1; i >= 0; --i) {
        if (!m_marks.at(i).row.isValid() || m_marks.at(i).row == index)
            m_marks.remove(i);
    }
    // The persistent index follows its row: a mark on row 4 moves to row 5 when the model inserts
    // a row above it.
    if (on)
        m_marks.append({QPersistentModelIndex(index), picture});
    viewport()->update();
}

QString ListBoxExt::rowMark(qint64 row) const
{
    for (const RowMark& mark : m_marks)
        if (mark.row.isValid() && mark.row.row() == row)
            return mark.picture;
    return QString();
}

// ---- Qt events ------------------------------------------------------------------------------------

void ListBoxExt::paintEvent(QPaintEvent* event)
{
    ListBoxBasic::paintEvent(event);
    // The view paints only the rows it has; the alternating colours go on to the bottom.
    const qint64 n = ListCount();
    int top = 0;
    int rowHeight = fontMetrics().height() + 4;
    // The last row's rectangle can be trusted for the layout only when view and list agree on the
    // number of rows.
    if (n > 0 && model()->rowCount() == n) {
        const QRect last = visualRect(model()->index(int(n - 1), 0));
        // QRect::bottom is the last line inside the rectangle, hence the + 1.
        top = last.bottom() + 1;
        if (last.height() > 0)
            rowHeight = last.height();
    } else if (n > 0) {
        return;   // rows still on their way to the view
    }
    if (top >= viewport()->height())
        return;
    QPainter p(viewport());
    // Row numbers carry on from the list's end, so the stripes continue without a break. With 6
    // rows of height 20 in a viewport 200 high, filling starts at 120 and adds rows 6 to 9.
    for (qint64 row = n; top < viewport()->height(); ++row, top += rowHeight) {
        for (qint64 c = 0; c < ColumnCount(); ++c) {
            if (isColumnHidden(int(c)))
                continue;
            const QRect cell(columnViewportPosition(int(c)), top, columnWidth(int(c)), rowHeight);
            p.save();
            // The window's background hook is called for these rows as well, and has to cope with
            // row numbers at or beyond ListCount.
            Event_CellBackgroundPaint(&p, row, c, cell);
            p.restore();
        }
    }
}

void ListBoxExt::focusInEvent(QFocusEvent* event)
{
    ListBoxBasic::focusInEvent(event);
    Event_GotFocus();
}

void ListBoxExt::focusOutEvent(QFocusEvent* event)
{
    ListBoxBasic::focusOutEvent(event);
    Event_LostFocus();
}

void ListBoxExt::wheelEvent(QWheelEvent* event)
{
    constexpr int kNotch = 120;
    // Qt counts turning the wheel up as positive while the list counts downwards, hence the
    // subtraction. Touchpads send fractions of a notch, which are collected: three deltas of -50
    // add up to 150, giving one row and leaving 30 for the next event. Division towards zero makes
    // the upward direction work alike.
    m_pendingWheelY -= event->angleDelta().y();
    m_pendingWheelX -= event->angleDelta().x();
    const int notchesY = m_pendingWheelY / kNotch;
    const int notchesX = m_pendingWheelX / kNotch;
    m_pendingWheelY -= notchesY * kNotch;
    m_pendingWheelX -= notchesX * kNotch;
    const QPoint pos = event->position().toPoint();
    Event_MouseWheel(pos.x(), pos.y(), notchesX, notchesY);
    event->accept();
}

void ListBoxExt::mousePressEvent(QMouseEvent* event)
{
    m_skipContextMenu = false;
    m_contextualClick = helpers().gmIsContextualClick(event);
    const QPoint pos = event->position().toPoint();
    const bool handled = Event_MouseDown(pos.x(), pos.y());
    // The flag holds for the one call above; Event_MouseDown has no event parameter through which
    // to learn of it.
    m_contextualClick = false;
    if (handled) {
        // The window has dealt with the press, its contextual menu included.
        m_skipContextMenu = event->button() == Qt::RightButton;
        event->accept();
        return;
    }
    ListBoxBasic::mousePressEvent(event);
}

void ListBoxExt::contextMenuEvent(QContextMenuEvent* event)
{
    // Drops the one menu request that belongs to the handled right press, so that no second menu
    // opens. A request from the keyboard is not affected.
    if (m_skipContextMenu && event->reason() == QContextMenuEvent::Mouse) {
        m_skipContextMenu = false;
        event->accept();
        return;
    }
    ListBoxBasic::contextMenuEvent(event);
}

bool ListBoxExt::isCellEditor(const QWidget* widget) const
{
    // Walks up the parents: whatever lies inside the viewport counts as an editor, the viewport
    // itself does not. Scroll bars and headers reach the list without passing the viewport and
    // give false, as does a null widget, which is what arrives when the application loses the
    // focus.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == viewport())
            return widget != viewport();
        if (w == this)
            return false;
    }
    return false;
}

QModelIndex ListBoxExt::editorCell(const QWidget* editor) const
{
    const QWidget* top = editor;
    // The focused widget may sit inside a compound editor, so climb to the direct child of the
    // viewport. Its geometry is in viewport coordinates, which is what indexAt expects.
    while (top && top->parentWidget() != viewport())
        top = top->parentWidget();
    return top ? indexAt(top->geometry().center()) : QModelIndex();
}

void ListBoxExt::onFocusChanged(QWidget* old, QWidget* now)
{
    if (old && old == m_editor.data() && !isCellEditor(now)) {
        // Copied and m_editor cleared before the event is raised, so that the window's slots
        // already find no editor open.
        const QPersistentModelIndex cell = m_editorCell;
        m_editor = nullptr;
        Event_CellLostFocus(cell.row(), cell.column());
    }
    if (now && isCellEditor(now) && now != m_editor.data()) {
        const bool wasEditing = m_editor;
        const QPersistentModelIndex previous = m_editorCell;
        m_editor = now;
        m_editorCell = editorCell(now);
        // The filter is what brings the editor's keys to eventFilter. Installing it again on the
        // same widget does not make it run twice.
        now->installEventFilter(this);
        // When the focus goes straight from one editor to another, the old cell is reported first.
        // The other order would leave HasCellFocus false with an editor open.
        if (wasEditing)
            Event_CellLostFocus(previous.row(), previous.column());
        Event_CellGotFocus(m_editorCell.row(), m_editorCell.column());
    }
}

bool ListBoxExt::tabFromEditor(bool backwards)
{
    QWidget* editor = m_editor;
    if (!editor)
        return false;
    // A copy is needed, as opening the next editor overwrites m_editorCell through onFocusChanged.
    const QPersistentModelIndex cell = m_editorCell;
    // What was typed is kept before the editor moves on.
    commitData(editor);
    m_shiftHeld = backwards;
    // Must match the conditions in Event_CellKeyDown: there EditCell opens the neighbour, here the
    // old editor is closed to make way for it.
    const bool moves = backwards ? cell.column() >= 1 : cell.column() < ColumnCount() - 1;
    if (moves)
        ListBoxBasic::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // At either end of the row the editor stays where it is unless the window acts.
    Event_CellKeyDown(cell.row(), cell.column(), QString(QChar(9)));
    // Used up even at the ends of the row, so that Qt does not carry the focus out of the list.
    return true;
}

bool ListBoxExt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_editor.data()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = keyText(key);
        // False hands the key on to the editor untouched.
        if (text.isEmpty())
            return false;   // a modifier alone, or a key that types nothing
        const bool shift = key->modifiers() & Qt::ShiftModifier || key->key() == Qt::Key_Backtab;
        if (text == QString(QChar(9)))
            return tabFromEditor(shift);
        m_shiftHeld = shift;
        // True from the handler swallows the key; false lets the editor process it as usual, so an
        // unset handler leaves typing unchanged.
        return Event_CellKeyDown(m_editorCell.row(), m_editorCell.column(), text);
    }
    return ListBoxBasic::eventFilter(watched, event);
}

// Tab can also reach the list by other roads than the editor's key event: the delegate's own
// next/previous-item request, or the editor passing the focus on. Both end up here as Tab.
void ListBoxExt::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_editor.data()
        && (hint == QAbstractItemDelegate::EditNextItem
            || hint == QAbstractItemDelegate::EditPreviousItem)) {
        // The editor is not closed here: tabFromEditor closes it if there is a neighbouring cell
        // to move to, by calling the base version directly.
        tabFromEditor(hint == QAbstractItemDelegate::EditPreviousItem);
        return;
    }
    ListBoxBasic::closeEditor(editor, hint);
}

bool ListBoxExt::focusNextPrevChild(bool next)
{
    // With the focus on the list itself, Tab keeps its ordinary meaning.
    if (m_editor && m_editor->hasFocus())
        return tabFromEditor(!next);
    return ListBoxBasic::focusNextPrevChild(next);
}
