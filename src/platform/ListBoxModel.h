#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <algorithm>

#include "platform/ListBox.h"

// What a cell carries besides its text; most cells never need one.
struct CellExtra {
    int column = 0;
    QVariant tag;
    qint8 type = ListBox::TypeDefault;
    qint8 alignment = ListBox::AlignDefault;
    bool checked = false;
    bool bold = false;
    bool italic = false;
};

// A text in a column past a row's run of cells from column 0.
struct FarCell {
    int column = 0;
    QString text;
};

// One row: its cells, their extras, and where it sits in a hierarchy.
struct ListRow {
    // The texts from column 0 on, up to the last one the row needs.
    QVector<QString> cells;
    // Texts far to the right of `cells`, in no particular order: a table of thousands of columns
    // whose rows each hold a text in a column of their own would otherwise carry every empty
    // cell before it, and grow as rows times columns.
    QVector<FarCell> far;
    // Only the cells that have one, in no particular order: most rows carry text alone, and a
    // row with a tag in its last column would otherwise carry an extra for every column.
    QVector<CellExtra> extras;
    QVariant tag;
    qint32 depth = 0;
    bool folder = false;
    bool expanded = false;
};

// The rows behind a list box. Rows added in a burst are shown in one go on the next event-loop
// turn, so that a list taking thousands of rows a second does not stall the program.
class ListBoxModel : public QAbstractTableModel {
public:
    explicit ListBoxModel(ListBox* list) : QAbstractTableModel(list), m_list(list) {}

    static constexpr qsizetype kFarGap = 32;

    QVector<ListRow> rows;
    int columns = 1;
    QStringList headings;
    QVector<int> columnTypes;
    QVector<int> columnAlignments;
    // The one cell EditCell opened, editable for that edit even when its type is not.
    qint64 editRow = -1, editColumn = -1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_committed);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns;
    }

    bool validRow(qint64 r) const { return r >= 0 && r < rows.size(); }
    bool validCell(qint64 r, qint64 c) const { return validRow(r) && c >= 0 && c < columns; }

    QString cellText(qint64 r, qint64 c) const
    {
        const ListRow& row = rows.at(r);
        if (c < row.cells.size())
            return row.cells.at(c);
        for (const FarCell& f : row.far)
            if (f.column == c)
                return f.text;
        return QString();
    }
    // The columns in which the row holds a text or an extra, ascending.
    QVector<qint64> usedColumns(qint64 r) const
    {
        const ListRow& row = rows.at(r);
        QVector<qint64> out;
        for (qint64 c = 0; c < row.cells.size(); ++c)
            if (!row.cells.at(c).isEmpty())
                out.append(c);
        for (const FarCell& f : row.far)
            out.append(f.column);
        for (const CellExtra& e : row.extras)
            out.append(e.column);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    const CellExtra* extra(qint64 r, qint64 c) const
    {
        for (const CellExtra& e : rows.at(r).extras)
            if (e.column == c)
                return &e;
        return nullptr;
    }
    CellExtra& extraForWrite(qint64 r, qint64 c)
    {
        ListRow& row = rows[r];
        for (CellExtra& e : row.extras)
            if (e.column == c)
                return e;
        row.extras.append(CellExtra());
        row.extras.last().column = int(c);
        return row.extras.last();
    }
    void setCellText(qint64 r, qint64 c, const QString& text)
    {
        ListRow& row = rows[r];
        if (c < row.cells.size()) {
            row.cells[c] = text;
            return;
        }
        qsizetype at = -1;
        for (qsizetype i = 0; i < row.far.size() && at < 0; ++i)
            if (row.far.at(i).column == c)
                at = i;
        if (text.isEmpty()) {
            // An empty text past the run is what the cell reads as already.
            if (at >= 0)
                row.far.remove(at);
            return;
        }
        if (at >= 0) {
            row.far[at].text = text;
            return;
        }
        // A gap no wider than the texts the row holds is cheaper as empty cells than as far ones.
        const qsizetype gap = c - row.cells.size();
        if (gap > kFarGap + row.cells.size() + row.far.size()) {
            row.far.append({int(c), text});
            return;
        }
        row.cells.resize(c + 1);
        row.cells[c] = text;
        for (qsizetype i = row.far.size() - 1; i >= 0; --i) {
            if (row.far.at(i).column < row.cells.size()) {
                row.cells[row.far.at(i).column] = row.far.at(i).text;
                row.far.remove(i);
            }
        }
    }

    int effectiveType(qint64 r, qint64 c) const
    {
        const CellExtra* e = extra(r, c);
        if (e && e->type != ListBox::TypeDefault)
            return e->type;
        const int t = c < columnTypes.size() ? columnTypes.at(c) : ListBox::TypeDefault;
        return t == ListBox::TypeDefault ? ListBox::TypeNormal : t;
    }

    void cellChanged(qint64 r, qint64 c)
    {
        if (r < m_committed) {
            const QModelIndex i = index(int(r), int(c));
            emit dataChanged(i, i);
        }
    }
    void rowChanged(qint64 r)
    {
        if (r < m_committed)
            emit dataChanged(index(int(r), 0), index(int(r), columns - 1));
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !validCell(index.row(), index.column()))
            return QVariant();
        const int r = index.row(), c = index.column();
        switch (role) {
        case Qt::DisplayRole: {
            // Laying out or eliding a text of millions of characters at every paint freezes the
            // window; no cell is that wide. Cell() and the editor still get the whole text.
            const QString text = cellText(r, c);
            return text.size() > ListBox::kShownCellChars ? text.left(ListBox::kShownCellChars) : text;
        }
        case Qt::EditRole:
            return cellText(r, c);
        case Qt::CheckStateRole:
            if (effectiveType(r, c) != ListBox::TypeCheckbox)
                return QVariant();
            return extra(r, c) && extra(r, c)->checked ? Qt::Checked : Qt::Unchecked;
        case Qt::FontRole: {
            const CellExtra* e = extra(r, c);
            if (!e || (!e->bold && !e->italic))
                return QVariant();
            QFont f = m_list->font();
            f.setBold(e->bold);
            f.setItalic(e->italic);
            return f;
        }
        case Qt::TextAlignmentRole: {
            const CellExtra* e = extra(r, c);
            int a = e ? int(e->alignment) : int(ListBox::AlignDefault);
            if (a == ListBox::AlignDefault && c < columnAlignments.size())
                a = columnAlignments.at(c);
            switch (a) {
            case ListBox::AlignCenter: return int(Qt::AlignCenter);
            case ListBox::AlignRight: return int(Qt::AlignRight | Qt::AlignVCenter);
            default: return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        default:
            return QVariant();
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || !validCell(index.row(), index.column()))
            return false;
        const int r = index.row(), c = index.column();
        if (role == Qt::EditRole) {
            editRow = editColumn = -1;
            if (cellText(r, c) == value.toString())
                return true;
            setCellText(r, c, value.toString());
        } else if (role == Qt::CheckStateRole) {
            extraForWrite(r, c).checked = value.toInt() == Qt::Checked;
        } else {
            return false;
        }
        cellChanged(r, c);
        m_list->Event_CellAction(r, c);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return m_list->m_dragReorder ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int type = effectiveType(index.row(), index.column());
        if (type == ListBox::TypeEditable
            || (index.row() == editRow && index.column() == editColumn))
            f |= Qt::ItemIsEditable;
        if (type == ListBox::TypeCheckbox)
            f |= Qt::ItemIsUserCheckable;
        if (m_list->m_dragReorder)
            f |= Qt::ItemIsDragEnabled;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= headings.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return headings.at(section);
        if (role == Qt::ToolTipRole && m_list->HeadingCut(section))
            return headings.at(section);
        return QVariant();
    }

    void setColumns(int count)
    {
        if (count > columns) {
            beginInsertColumns(QModelIndex(), columns, count - 1);
            columns = count;
            endInsertColumns();
        } else if (count < columns) {
            beginRemoveColumns(QModelIndex(), count, columns - 1);
            columns = count;
            endRemoveColumns();
        }
    }

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    // Appended rows reach the view in one insert at the next turn of the event loop.
    void appendPending(ListRow&& row)
    {
        rows.append(std::move(row));
        if (!m_flushScheduled) {
            m_flushScheduled = true;
            QTimer::singleShot(0, this, [this] { flush(); });
        }
    }
    void flush()
    {
        m_flushScheduled = false;
        if (m_committed >= rows.size())
            return;
        beginInsertRows(QModelIndex(), int(m_committed), int(rows.size() - 1));
        m_committed = rows.size();
        endInsertRows();
    }
    void insertAt(qint64 pos, QVector<ListRow>&& newRows)
    {
        flush();
        if (newRows.isEmpty())
            return;
        beginInsertRows(QModelIndex(), int(pos), int(pos + newRows.size() - 1));
        // One shift of the rows behind, not one per new row.
        rows.insert(pos, newRows.size(), ListRow());
        for (qint64 i = 0; i < newRows.size(); ++i)
            rows[pos + i] = std::move(newRows[i]);
        m_committed = rows.size();
        endInsertRows();
    }
    void removeAt(qint64 pos, qint64 count)
    {
        flush();
        if (count <= 0)
            return;
        beginRemoveRows(QModelIndex(), int(pos), int(pos + count - 1));
        rows.remove(pos, count);
        m_committed = rows.size();
        endRemoveRows();
    }
    void clear()
    {
        beginResetModel();
        rows.clear();
        m_committed = 0;
        editRow = editColumn = -1;
        endResetModel();
    }
    // newOrder[i] is the old index of the row that ends up at i; persistent indexes travel with
    // their rows. Returns where each old row went.
    QVector<qint64> permute(const QVector<qint64>& newOrder)
    {
        flush();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QVector<qint64> oldToNew(rows.size());
        QVector<ListRow> reordered;
        reordered.reserve(rows.size());
        for (qint64 i = 0; i < newOrder.size(); ++i) {
            oldToNew[newOrder[i]] = i;
            reordered.append(std::move(rows[newOrder[i]]));
        }
        rows = std::move(reordered);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& p : from)
            to.append(index(int(oldToNew[p.row()]), p.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return oldToNew;
    }

private:
    ListBox* m_list;
    qint64 m_committed = 0;
    bool m_flushScheduled = false;
};
