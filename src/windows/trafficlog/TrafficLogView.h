#pragma once
#include <QAbstractItemView>

// The traffic log's list: one column of rows of one height. A general list view lays out every
// row again after each insert, which at millions of rows freezes the window for a good part of
// a second per batch; here a row's place follows from its number, so appending, scrolling and
// painting cost the same at any length, and the view keeps nothing per row.
class TrafficLogView : public QAbstractItemView {
public:
    explicit TrafficLogView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int rowHeight() const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    int rows() const;
    int firstRow() const;
    int visibleRows() const;
    // The row at a viewport height, which may lie outside the viewport and outside the model.
    qint64 rowAtY(int y) const;
    QRect rowRect(qint64 row) const;
};
