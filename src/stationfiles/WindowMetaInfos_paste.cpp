#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using stationtext::SameText;

// ---- copying and pasting entries between tables -----------------------------------------------------------------
//
// The clipboard holds the cells of the copied rows in the columns of their own table. Another
// table orders its columns otherwise and keeps its sub-entries in tags the text does not carry,
// so a copy from a main list also keeps the copied entries as the file's lines, and a paste
// whose clipboard still holds that copy reads them by their keys.

namespace {
struct CopiedEntries {
    QString text;  // the clipboard text the copy put there
    QString kind;
    QByteArray entries;
};
CopiedEntries& copiedEntries()
{
    static CopiedEntries copied;
    return copied;
}

// The kinds whose entries the general rules read: the others place their values by position.
bool readsByKeys(const QString& kind)
{
    const auto& s = settings();
    return !kind.isEmpty() && !SameText(kind, s.gMetaFileIDPrefs) && !SameText(kind, s.gMetaFileIDGleisBild)
           && !SameText(kind, s.gMetaFileIDCVGruppe);
}
}

void WindowMetaInfos::noteCopiedEntries(ListBox* list)
{
    copiedEntries() = CopiedEntries();
    if (list != ListBox1 || !readsByKeys(m_table->thisFileType))
        return;
    SyncTableFromLists();
    // The rows the copy took: the selected ones, or the current row alone.
    QVector<int> rows;
    const QVector<qint64> selected = ListBox1->SelectedRows();
    if (selected.size() > 1) {
        for (const qint64 r : selected)
            rows << int(r);
    } else if (ListBox1->ListIndex() >= 0 && ListBox1->ListIndex() < m_table->RowCount()) {
        rows << int(ListBox1->ListIndex());
    }
    if (rows.isEmpty())
        return;
    copiedEntries() = {helpers().clipboardText(), m_table->thisFileType,
                       stationwriter::EntryBytes(settings(), *m_table, rows, m_table->thisFileType, false)};
}

bool WindowMetaInfos::pasteEntries(ListBox* list)
{
    const CopiedEntries copied = copiedEntries();
    if (list != ListBox1 || copied.entries.isEmpty() || !readsByKeys(m_table->thisFileType)
        || helpers().clipboardText() != copied.text)
        return false;
    SyncTableFromLists();
    const int before = m_table->ColumnCount();
    QStringList notPasted;
    const QVector<StationRow> entries =
        stationreader::ReadEntriesFor(settings(), *m_table, copied.kind, copied.entries, &notPasted);
    if (m_table->ColumnCount() > before) {
        // The keys this table had no column for: new columns behind the others.
        QStringList widths;
        for (qint64 c = 0; c < before; ++c)
            widths << QString::number(ListBox1->ColumnWidth(c));
        ListBox1->SetColumnCount(m_table->ColumnCount());
        for (int c = before; c < m_table->ColumnCount(); ++c) {
            ListBox1->SetHeading(c, m_table->headings.at(c));
            ListBox1->SetColumnAlignment(c, ListBox::AlignLeft);
            widths << QStringLiteral("100");
        }
        ListBox1->SetColumnWidths(widths.join(QStringLiteral(", ")));
        AllColumnsEditable(!ListBox1->EnableDragReorder());
        AdjustHeadingsToLanguage();
    }
    const qint64 nameColumn = m_table->NameColumn();
    AppHelpers::gmPasteRowsAction(ListBox1, entries.size(), [&](qint64 row, qsizetype index) {
        putEntry(row, entries.at(index), nameColumn);
    });
    ListBox1->FlushPendingRows();
    fillSubLists(ListBox1->ListIndex());
    if (!notPasted.isEmpty())
        helpers().ShowMessage(captions::text(QStringLiteral("metainfos"), QStringLiteral("NotPasted"))
                                  .arg(notPasted.join(QStringLiteral(", "))));
    return true;
}

void WindowMetaInfos::putEntry(qint64 row, const StationRow& entry, qint64 nameColumn)
{
    // A row pasted over keeps what ties it to its own file: its entry line and the name the
    // station knows it by. Everything else, its sub-entries included, is the pasted entry's.
    const QVariant meta = ListBox1->RowTag(row);
    const StationRow own = meta.canConvert<StationRow>() ? meta.value<StationRow>() : StationRow();
    const QVariant ownName = nameColumn >= 0 ? ListBox1->CellTag(row, nameColumn) : QVariant();
    for (const qint64 c : ListBox1->UsedColumns(row)) {
        ListBox1->SetCell(row, c, QString());
        ListBox1->SetCellTag(row, c, QVariant());
    }
    for (int k = 0; k < entry.columns.size(); ++k) {
        const int c = entry.columns.at(k);
        ListBox1->SetCell(row, c, entry.cells.at(k).text);
        if (c != nameColumn && !entry.cells.at(k).tag.isEmpty())
            ListBox1->SetCellTag(row, c, entry.cells.at(k).tag);
    }
    if (nameColumn >= 0 && !ownName.toString().isEmpty())
        ListBox1->SetCellTag(row, nameColumn, ownName);
    // The pasted values are new to this file: the bytes they had in the file they were copied
    // from are no encoding of this one, so they are written as the program writes text.
    StationRow pasted = entry;
    pasted.keptBytes.clear();
    for (StationCell& cell : pasted.cells)
        for (StationCell::FieldKey& key : cell.fieldKeys)
            key.bytes.clear();
    pasted.entryLine = own.entryLine;
    const QByteArray* ownLine = own.KeptBytesOf(StationRow::kEntryLine);
    pasted.KeepBytes(StationRow::kEntryLine, ownLine ? *ownLine : QByteArray());
    const QByteArray* formerName = own.KeptBytesOf(StationRow::kFormerName);
    if (!formerName && nameColumn >= 0)
        formerName = own.KeptBytesOf(int(nameColumn));
    pasted.KeepBytes(StationRow::kFormerName, formerName ? *formerName : QByteArray());
    pasted.selected = false;
    ListBox1->SetRowTag(row, QVariant::fromValue(pasted));
}
