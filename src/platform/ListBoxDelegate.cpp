/*
 * Draws, measures and edits the cells of a list box. Painting, the cut-text check, check box
 * clicks and the editor's place share one rectangle, the cell less its hierarchy indent, so they
 * agree on where an item sits. Rows are looked up in the model's own `rows` by the index's row
 * number, so an index must come from that model directly, not from a sorting or filtering proxy.
 */
#include "platform/ListBoxDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <limits>

#include "platform/ListBox.h"
#include "platform/ListBoxModel.h"

ListBoxDelegate::ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), m_list(list) {}

QRect ListBoxDelegate::contentRect(const QRect& cell, const QModelIndex& index) const
{
    if (index.column() != 0)
        return cell;
    const ListRow& row = m_list->m_model->rows.at(index.row());
    // A folder and a plain row at depth 1 both start at indentFor(2), so their texts line up; a
    // plain row at depth 0 keeps the whole cell.
    if (!row.folder && row.depth == 0)
        return cell;
    return cell.adjusted(m_list->indentFor(row.depth + 1), 0, 0, 0);
}

int ListBoxDelegate::neededWidth(const QStyleOptionViewItem& opt) const
{
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    // The style measures from the option's text, font and check box, so `opt` must have been
    // through initStyleOption first.
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), w).width();
}

bool ListBoxDelegate::textCut(const QStyleOptionViewItem& view, const QRect& cell, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = view;
    initStyleOption(&opt, index);
    opt.rect = contentRect(cell, index);
    // An item needing 80 pixels is whole in a width of 80 and cut in 79.
    return !opt.text.isEmpty() && neededWidth(opt) > opt.rect.width();
}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const qint64 r = index.row(), c = index.column();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.rect = contentRect(option.rect, index);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();

    // The style's panel, the selection's fill with it, goes under what the list paints: a mark
    // that the list's background painting adds (a picker's marker) shows on a selected row as on
    // any other. A list that paints a background of its own covers the panel.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
    // Saved and restored so that a pen, font or clip the list sets does not leak into the drawing
    // that follows.
    painter->save();
    const bool ownBackground = m_list->Event_CellBackgroundPaint(painter, r, c, option.rect);
    painter->restore();
    // Without the selected state the style draws the text in its normal colour, not the one meant
    // for the selection's fill.
    if (ownBackground)
        opt.state &= ~QStyle::State_Selected;
    // The panel is down: the item draws its text, check box and focus over it, not a second fill.
    opt.backgroundBrush = Qt::NoBrush;
    // The style picks the group by whether the item is enabled and its window active, so all three
    // must lose the fill.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        opt.palette.setBrush(group, QPalette::Highlight, Qt::NoBrush);

    const ListRow& row = m_list->m_model->rows.at(r);
    if (c == 0 && row.folder) {
        QStyleOption arrow;
        // The arrow takes the indent that contentRect leaves free before the text.
        arrow.rect = QRect(option.rect.left() + m_list->indentFor(row.depth), option.rect.top(),
                           m_list->indentFor(1), option.rect.height());
        arrow.palette = opt.palette;
        arrow.state = QStyle::State_Enabled;
        QApplication::style()->drawPrimitive(
            row.expanded ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight,
            &arrow, painter, m_list);
    }

    painter->save();
    const bool ownText = m_list->Event_CellTextPaint(painter, r, c, opt.rect);
    painter->restore();
    // Only the text goes; a check box is still drawn below.
    if (ownText)
        opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The default height is a floor: with 20, a hint of 17 becomes 20 and one of 24 stays.
    size.setHeight(qMax<int>(size.height(), int(m_list->m_defaultRowHeight)));
    return size;
}

QWidget* ListBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A line editor cuts its text at 32767 characters: leaving it would store the cut text.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
}

bool ListBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    QStyleOptionViewItem opt = option;
    // The base class finds the check box from this rectangle; with the full cell, clicks would
    // miss the box where it is drawn.
    opt.rect = contentRect(option.rect, index);
    return QStyledItemDelegate::editorEvent(event, model, opt, index);
}

void ListBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // Keeps the editor over the text and off the folder's arrow.
    opt.rect = contentRect(option.rect, index);
    QStyledItemDelegate::updateEditorGeometry(editor, opt, index);
}
