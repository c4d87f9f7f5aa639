#pragma once
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// One cell of the main list: the text the user sees and edits, and a tag. The tag of a block
// column holds the column's sub-entries ("|" between sub-entries, ";" between fields); the tag
// of the name column holds the name as loaded.
struct StationCell {
    QString text;
    QString tag;
    // The sub-value lines of each sub-entry as they stood in the file: their sub-keys, in line
    // order, with the field of the tag that holds each value. Saving writes them back in the
    // same order under the same keys, also for kinds whose tags keep no sub-keys.
    struct FieldKey {
        QString key;
        int block = 0;
        int field = 0;
        // The file gave this sub-key an empty value (kept on saving, unlike a cleared one).
        bool emptyInFile = false;
        // The value's bytes in the file when they are no UTF-8 (see StationRow::keptBytes).
        QByteArray bytes;
    };
    QVector<FieldKey> fieldKeys;
    int keyBlocks = 0;  // sub-entries the key record has seen
    // The flags stand together behind the others: a file of thousands of entries holds a cell
    // for each value, and padding between members would grow every one of them.
    // The file had a value line for this key with an empty value: saving writes it back. A value
    // the user cleared has no line.
    bool present = false;
    // A block line opened this cell's sub-entries, also when none of them got a value.
    bool block = false;
};

// Qt's containers may move these with memcpy: every member is itself relocatable.
Q_DECLARE_TYPEINFO(StationCell::FieldKey, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(StationCell, Q_RELOCATABLE_TYPE);

// An entry keeps only the cells it has: files where most entries bring keys of their own give
// tables with thousands of columns, and a row sized to all of them grows memory as rows times
// columns. The cells stand in the order the entry's lines named them (cells only the editor
// filled come after), which is the order saving writes them in.
struct StationRow {
    QVector<StationCell> cells;
    QVector<int> columns;  // columns[i] is the column of cells[i]
    // The entry line that opened this entry in the file; empty for a row made in the editor.
    QString entryLine;
    // Values whose bytes in the file are no UTF-8 (Windows-1252 of an older tool, stray bytes),
    // by column (or one of the slots below), with the bytes as read. Saving writes those bytes
    // again for as long as the value still has the text they were read as; only a value the user
    // changed is written as UTF-8. Nearly every row has none.
    struct KeptBytes {
        int column;
        QByteArray bytes;
    };
    // The slot of the entry line's bytes.
    static constexpr int kEntryLine = -1;
    // The slot of the former name's bytes where they are not the name column's own: a row pasted
    // over keeps the name the station knows it by, while its name column holds the pasted one.
    static constexpr int kFormerName = -2;
    QVector<KeptBytes> keptBytes;
    // Names this entry for as long as it lives, whatever sorts, inserts or deletes move it to
    // another index: work that spans waits (an upload) finds its entry again by it. 0 for a row
    // none was given to yet.
    quint64 entryId = 0;
    bool selected = false;

    const QByteArray* KeptBytesOf(int column) const
    {
        for (const KeptBytes& k : keptBytes)
            if (k.column == column)
                return &k.bytes;
        return nullptr;
    }
    // Records the bytes of the column's value as it was read last; empty bytes forget them.
    void KeepBytes(int column, const QByteArray& bytes)
    {
        for (qsizetype i = 0; i < keptBytes.size(); ++i)
            if (keptBytes.at(i).column == column) {
                if (bytes.isEmpty())
                    keptBytes.removeAt(i);
                else
                    keptBytes[i].bytes = bytes;
                return;
            }
        if (!bytes.isEmpty())
            keptBytes.append({column, bytes});
    }

    const StationCell* find(int column) const
    {
        const int i = indexOf(column);
        return i < 0 ? nullptr : &cells.at(i);
    }
    StationCell* find(int column)
    {
        const int i = indexOf(column);
        return i < 0 ? nullptr : &cells[i];
    }
    // The cell of the column, made when the row has none yet.
    StationCell& cell(int column)
    {
        const int i = indexOf(column);
        if (i >= 0)
            return cells[i];
        columns.append(column);
        cells.append(StationCell());
        return cells.last();
    }

private:
    // A loading file fills the cell it made last, line after line: that one is looked at first.
    int indexOf(int column) const
    {
        const qsizetype n = columns.size();
        if (n > 0 && columns.at(n - 1) == column)
            return int(n - 1);
        return int(columns.indexOf(column));
    }
};
Q_DECLARE_TYPEINFO(StationRow, Q_RELOCATABLE_TYPE);

struct StationSubList {
    bool visible = false;
    QString caption;       // the block key (later followed by " (" and a translation)
    QStringList headings;  // the sub-keys
    QString columnWidths;
    qint64 scrollPositionX = 0;
};

// Everything the table editor shows of one station file, without any widget: the window shows
// and edits this model, the loader fills it and the writer writes it back.
class StationTable {
public:
    static constexpr int kSubLists = 7;
    static constexpr int kTasks = 10;

    StationTable();

    // Resets for a new file, as a new window would be (preface and epilog included, so that a
    // reused table never mixes the lines of two files).
    void InitMyValues();

    QString title;
    // Set once the table was set up for a file's kind: from then on its window shows the
    // table's own columns, none at all included, never the stand-ins of a new window.
    bool analysed = false;
    // Counts the files the table has held. Work that spans waits (an upload) tells by it that
    // the rows it began with were replaced by another file's.
    quint64 fileGeneration = 0;
    // Why the file as received may be wrong (a damaged stream), worded in the user's language of
    // the moment it is asked; unset for a sound file. Its window shows it with the file, and the
    // next file forgets it.
    std::function<QString()> receivedDamage;
    bool taskVisible[kTasks] = {};
    QStringList headings;
    QString columnWidths;
    qint64 windowWidth = 1000;
    qint64 listWidth = 1000;
    QVector<StationRow> rows;
    StationSubList sub[kSubLists];
    QStringList preface;
    // Preface lines whose bytes are no UTF-8, by line: written back as read (see keptBytes).
    QHash<int, QByteArray> prefaceBytes;
    QStringList epilog;
    QString thisBackupEntryId[4];
    QString thisFileType;
    QString thisFileName;
    QString thisAbsolutePath;
    qint64 pSyntax = 61;
    bool thisChanged = false;
    qint64 specialColumnsGBSseite = 2;
    qint64 specialColumnGBSelementID = 2;
    qint64 specialColumnGBSseitenID = 3;
    qint64 specialColumnGBSkoordY = 4;
    qint64 specialColumnGBSkoordX = 5;
    // Preferences tables carry a column that shows each row's entry line and number; it is not
    // part of the file. -1 when the table has none.
    qint64 prefsMarkerColumn = -1;
    // The key of an entry's name (the setting of the same meaning, copied in at set-up).
    QString nameKeyword = QStringLiteral("Name");
    int ColumnCount() const { return int(headings.size()); }
    int RowCount() const { return int(rows.size()); }
    int LastIndex() const { return int(rows.size()) - 1; }
    int AddRow();
    // An id no entry had before.
    static quint64 NewEntryId();
    // The index of the entry with this id now, -1 when it is gone (or the id is 0).
    int RowOfEntry(quint64 id) const;
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QString CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QString& tag);
    // The cell of a valid row and column, made when the row has none yet; null when out of range.
    StationCell* CellAt(int row, int column);
    // The cell a line of the file is about to fill (made at the end of the row's line order).
    StationCell* TouchCell(int row, int column) { return CellAt(row, column); }
    // Null also when the row has no cell in that column.
    const StationCell* CellAt(int row, int column) const;

    // The column of a key, from column `start` on: a heading whose key equals the id (ignoring
    // case) wins; otherwise the first heading that begins with it. -1 when none does.
    int IdentifyColumn(const QString& id, int start = 0) const;
    // The sub-list whose label is the block key, or else the first whose label begins with it.
    int IdentifySubList(const QString& id) const;
    // The same rule for the columns of a sub-list.
    int IdentifySubColumn(int subList, const QString& id) const;

    // Whole-name comparison: two files whose names only share a first word are different files.
    bool HasThisFilename(const QString& name) const;

    // The column whose heading is the name key; -1 when there is none.
    int NameColumn() const;
    QString GetActualSelectedName(int row) const;
    void SetActualSelectedVorName(int row, const QString& name);
    void MarkChanged(bool changed) { thisChanged = changed; }

    // Headings and sub-list labels as key + " (" + translation + ")" where the dictionary knows
    // the key; the title as the kind plus the file name.
    void AdjustHeadingsToLanguage(const std::function<QString(const QString& key)>& translate);

    // The sub-list that shows a block column: the one whose label has the column heading's
    // first word. -1 when none does.
    int SubListForColumn(int column) const;
    // The sub-entries of a block cell, one list of fields per sub-entry.
    QList<QStringList> SubEntries(int row, int column) const;
    // Sets one field of one sub-entry, adding empty sub-entries and fields as needed. Refuses
    // (with the message in `error`) a value the tag cannot hold.
    bool SetSubEntryValue(int row, int column, int entry, int field, const QString& value, QString* error);
};
