#pragma once
#include <QStyledItemDelegate>

class ListBox;

// Paints a list box's cells: the list's own background and text painting first, the folder
// arrows of a hierarchy, then the style's item for whatever the list left to it.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* list);

    // Column 0 of a row in a hierarchy starts after its depth and the arrow of a folder.
    QRect contentRect(const QRect& cell, const QModelIndex& index) const;
    // The width the style needs to lay out the item `opt` describes whole: its text's exact width
    // rounded up, with the cell's margins (and a check box or picture where it has one).
    int neededWidth(const QStyleOptionViewItem& opt) const;
    // Whether the style draws the cell's text shortened in `cell`: it needs more than the cell.
    bool textCut(const QStyleOptionViewItem& view, const QRect& cell, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    ListBox* m_list;
};
