#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

// The rows of one of the mfx window's structure lists as plain data: the core writes texts, cell
// tags and the italic/bold marks of column 0; the window shows them. A tag that was never set
// reads 0, as an empty cell tag does in the list box.
namespace mfx {

class MfxListRows {
public:
    struct Cell {
        QString text;
        qint64 tag = 0;
        bool hasTag = false;
    };
    struct Row {
        QVector<Cell> cells;
        bool italic = false;
        bool bold = false;
    };

    explicit MfxListRows(int columns = 4) : columns_(columns) {}

    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    void clear() { rows_.clear(); ++revision; }
    // Appends a row with `text` in column 0; returns its number.
    int AddingRow(const QString& text);

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    qint64 cellTag(int row, int column) const;
    bool hasCellTag(int row, int column) const;
    void setCellTag(int row, int column, qint64 tag);
    void clearCellTag(int row, int column);
    bool italic(int row) const { return valid(row) && rows_[row].italic; }
    bool bold(int row) const { return valid(row) && rows_[row].bold; }
    void setItalic(int row, bool on);
    void setBold(int row, bool on);
    // The first row whose column-`column` tag equals `tag`, -1 for none.
    int findRowByTag(int column, qint64 tag) const;

    const QVector<Row>& rows() const { return rows_; }
    // Counts every change, so a view redraws only lists that changed.
    quint64 revision = 0;

private:
    bool valid(int row) const { return row >= 0 && row < rows_.size(); }
    bool validCell(int row, int column) const { return valid(row) && column >= 0 && column < columns_; }
    int columns_;
    QVector<Row> rows_;
};

}
