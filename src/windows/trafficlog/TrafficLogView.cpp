/*
 * Lays out, hit-tests, selects and paints a one-column list by arithmetic instead of stored
 * positions. The vertical scroll bar's value is the number of the top row, so a row's top in
 * pixels is its distance from that row times the common row height. updateGeometries derives the
 * bar's range from the row count and viewport height, so it has to run after either changes;
 * inserts, removals, resets, layout changes and resizes lead to it.
 */
#include "windows/trafficlog/TrafficLogView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {
// Stops at half the int range, so a rectangle built on the result can add a row height without
// overflowing. A row 3,200,000,000 pixels down is placed at 1,073,741,823 instead.
int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}
}

TrafficLogView::TrafficLogView(QWidget* parent) : QAbstractItemView(parent)
{
    // The scroll bar counts rows, not pixels, so its range holds however long the log grows.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TrafficLogView::setModel(QAbstractItemModel* m)
{
    // Runs while model() is still the old one, and also drops the refresh connections made below.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(m);
    if (!m)
        return;
    const auto refresh = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(m, &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(m, &QAbstractItemModel::modelReset, this, refresh);
    connect(m, &QAbstractItemModel::layoutChanged, this, refresh);
}

int TrafficLogView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TrafficLogView::rowHeight() const
{
    return fontMetrics().height() + 2;
}

int TrafficLogView::firstRow() const
{
    return verticalScrollBar()->value();
}

// Counts whole rows: 100 pixels with 16-pixel rows give 6, though part of a seventh shows. The
// minimum of 1 keeps the page step usable in a viewport lower than one row.
int TrafficLogView::visibleRows() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

qint64 TrafficLogView::rowAtY(int y) const
{
    const int h = rowHeight();
    // Integer division rounds toward zero, which would put heights just above the viewport into
    // the top row, so negative heights are rounded away from zero. With 16-pixel rows, -1 and -16
    // give -1, and -17 gives -2.
    const qint64 offset = y >= 0 ? y / h : -((-qint64(y) + h - 1) / h);
    return firstRow() + offset;
}

QRect TrafficLogView::rowRect(qint64 row) const
{
    const qint64 top = (row - firstRow()) * rowHeight();
    return QRect(0, clampToInt(top), viewport()->width(), rowHeight());
}

QRect TrafficLogView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return QRect();
    return rowRect(index.row());
}

void TrafficLogView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    QScrollBar* bar = verticalScrollBar();
    const int row = index.row();
    const int shown = visibleRows();
    // Targets need no limits here, since setValue holds them within the bar's range. With 6 rows
    // shown, row 50 goes to the bottom at a value of 45.
    switch (hint) {
    case PositionAtTop:
        bar->setValue(row);
        break;
    case PositionAtBottom:
        bar->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        bar->setValue(row - shown / 2);
        break;
    case EnsureVisible:
        if (row < firstRow())
            bar->setValue(row);
        else if (row >= firstRow() + shown)
            bar->setValue(row - shown + 1);
        break;
    }
}

QModelIndex TrafficLogView::indexAt(const QPoint& point) const
{
    const qint64 row = rowAtY(point.y());
    if (!model() || row < 0 || row >= rows() || point.x() < 0 || point.x() >= viewport()->width())
        return QModelIndex();
    return model()->index(int(row), 0, rootIndex());
}

QModelIndex TrafficLogView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    // Without a current row, the up and down keys land on the top visible row itself.
    int row = current.isValid() ? current.row() : firstRow();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current.isValid() ? row - 1 : row;
        break;
    case MoveDown:
    case MoveNext:
        row = current.isValid() ? row + 1 : row;
        break;
    case MovePageUp:
        row -= visibleRows();
        break;
    case MovePageDown:
        row += visibleRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

int TrafficLogView::horizontalOffset() const
{
    return 0;
}

int TrafficLogView::verticalOffset() const
{
    return clampToInt(qint64(firstRow()) * rowHeight());
}

bool TrafficLogView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TrafficLogView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    const int count = rows();
    if (!selectionModel() || count == 0)
        return;
    const QRect r = rect.normalized();
    const qint64 top = std::max<qint64>(0, rowAtY(r.top()));
    const qint64 bottom = std::min<qint64>(count - 1, rowAtY(r.bottom()));
    // A rectangle wholly above the first row or below the last covers nothing; the empty selection
    // is still passed on so that flags such as Clear take effect.
    if (top > bottom) {
        selectionModel()->select(QItemSelection(), flags);
        return;
    }
    const QItemSelection selection(model()->index(int(top), 0, rootIndex()), model()->index(int(bottom), 0, rootIndex()));
    selectionModel()->select(selection, flags);
}

QRegion TrafficLogView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const qint64 first = firstRow();
    // One row beyond the whole ones, for the row cut off at the lower edge.
    const qint64 last = first + visibleRows();
    for (const QItemSelectionRange& range : selection) {
        const qint64 top = std::max<qint64>(range.top(), first);
        const qint64 bottom = std::min<qint64>(range.bottom(), last);
        if (top <= bottom)
            region += rowRect(top).united(rowRect(bottom));
    }
    return region;
}

void TrafficLogView::updateGeometries()
{
    QScrollBar* bar = verticalScrollBar();
    const int shown = visibleRows();
    bar->setSingleStep(1);
    bar->setPageStep(shown);
    // The largest value puts the last row at the bottom of a full page: 100 rows with 6 shown give
    // 94. When the rows fit, the bar stays at 0.
    bar->setRange(0, std::max(0, rows() - shown));
    QAbstractItemView::updateGeometries();
}

void TrafficLogView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void TrafficLogView::scrollContentsBy(int, int)
{
    // The distances are in bar steps, meaning rows rather than pixels, so the viewport is painted
    // anew instead of being shifted.
    viewport()->update();
}

void TrafficLogView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // Rows below the last shown one need no paint.
    if (start <= firstRow() + visibleRows())
        viewport()->update();
}

void TrafficLogView::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Taken from the window, not the view's focus, so selected rows keep their active colours
    // while another widget has the focus.
    if (isActiveWindow())
        option.state |= QStyle::State_Active;
    const QStyle::State base = option.state;
    const int count = rows();
    const int h = rowHeight();
    const QModelIndex current = currentIndex();
    QItemSelectionModel* selection = selectionModel();
    const QRect area = event->rect();
    for (qint64 row = std::max<qint64>(0, rowAtY(area.top())); row < count && row <= rowAtY(area.bottom()); ++row) {
        const QModelIndex index = model()->index(int(row), 0, rootIndex());
        option.rect = QRect(0, int((row - firstRow()) * h), viewport()->width(), h);
        // Reset for each row, or the selected and focus flags of one row would carry over to the
        // next.
        option.state = base;
        if (selection && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}
