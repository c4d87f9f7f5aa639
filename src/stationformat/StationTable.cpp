/*
 * Holds a station file in memory as rows of cells under headings, with the file's other lines and
 * state beside them. Rows are sparse: reading a cell a row lacks gives empty text, and the setters
 * avoid adding one just to clear it. Columns and sub-lists are found by the key in their heading,
 * so lookups go on working after the headings are relabelled. A block cell packs its nested values
 * into its tag, which SubEntries takes apart and SetSubEntryValue puts together again.
 */
#include "stationformat/StationTable.h"

#include "stationformat/StationText.h"

#include <atomic>
#include <utility>

using stationtext::HeadingKey;
using stationtext::SameText;

namespace {
// Looks for an exact key in all headings from `start` on before it accepts a mere beginning;
// otherwise "name2" standing ahead of "name" would win the search for "name". A start out of range
// counts as 0, and the search does not wrap round to the headings before it.
int identifyIn(const QStringList& headings, const QString& id, int start)
{
    const int n = int(headings.size());
    if (start <= 0 || start >= n)
        start = 0;
    for (int c = start; c < n; ++c)
        if (SameText(HeadingKey(headings.at(c)), id))
            return c;
    for (int c = start; c < n; ++c)
        if (headings.at(c).startsWith(id, Qt::CaseInsensitive))
            return c;
    return -1;
}
}

StationTable::StationTable()
{
    InitMyValues();
}

void StationTable::InitMyValues()
{
    // Counts on instead of being reset, so a number remembered from before the reset no longer
    // matches.
    ++fileGeneration;
    // Nothing of the file before stays: a table reset for a text that turns out to be no station
    // file shows what a new one shows.
    analysed = false;
    title.clear();
    headings.clear();
    columnWidths.clear();
    for (StationSubList& s : sub)
        s = StationSubList();
    for (bool& v : taskVisible)
        v = false;
    thisChanged = false;
    receivedDamage = nullptr;
    rows.clear();
    preface.clear();
    prefaceBytes.clear();
    epilog.clear();
    thisFileType.clear();
    thisAbsolutePath.clear();
    thisFileName = QStringLiteral("new file");
    for (QString& e : thisBackupEntryId)
        e.clear();
    specialColumnsGBSseite = 2;
    specialColumnGBSelementID = 2;
    specialColumnGBSseitenID = 3;
    specialColumnGBSkoordY = 4;
    specialColumnGBSkoordX = 5;
    // No column has this number, so the writer leaves out no marker column until one is set.
    prefsMarkerColumn = -1;
}

int StationTable::AddRow()
{
    rows.append(StationRow());
    rows.last().entryId = NewEntryId();
    return LastIndex();
}

// The counter is shared by all tables and atomic, so two rows never draw the same id. The first id
// is 1, which keeps 0 free for "no entry", as RowOfEntry treats it.
quint64 StationTable::NewEntryId()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

int StationTable::RowOfEntry(quint64 id) const
{
    if (id == 0)
        return -1;
    for (int r = 0; r < RowCount(); ++r)
        if (rows.at(r).entryId == id)
            return r;
    return -1;
}

// The pointer leads into the row's own storage: use it at once and do not keep it across changes
// to the rows.
StationCell* StationTable::CellAt(int row, int column)
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= headings.size())
        return nullptr;
    return &rows[row].cell(column);
}

const StationCell* StationTable::CellAt(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0)
        return nullptr;
    return rows.at(row).find(column);
}

QString StationTable::Cell(int row, int column) const
{
    const StationCell* c = CellAt(row, column);
    return c ? c->text : QString();
}

void StationTable::SetCell(int row, int column, const QString& text)
{
    // Clearing a cell the row does not have leaves the row as it is.
    if (text.isEmpty() && !std::as_const(*this).CellAt(row, column))
        return;
    if (StationCell* c = CellAt(row, column))
        c->text = text;
}

QString StationTable::CellTag(int row, int column) const
{
    const StationCell* c = CellAt(row, column);
    return c ? c->tag : QString();
}

void StationTable::SetCellTag(int row, int column, const QString& tag)
{
    // as_const picks the overload that only looks; the other one goes through the row's cell(),
    // which supplies a cell where none was.
    if (tag.isEmpty() && !std::as_const(*this).CellAt(row, column))
        return;
    if (StationCell* c = CellAt(row, column))
        c->tag = tag;
}

int StationTable::IdentifyColumn(const QString& id, int start) const
{
    return identifyIn(headings, id, start);
}

// Hidden sub-lists are searched too, unlike in SubListForColumn.
int StationTable::IdentifySubList(const QString& id) const
{
    for (int n = 0; n < kSubLists; ++n)
        if (SameText(HeadingKey(sub[n].caption), id))
            return n;
    for (int n = 0; n < kSubLists; ++n)
        if (sub[n].caption.startsWith(id, Qt::CaseInsensitive))
            return n;
    return -1;
}

int StationTable::IdentifySubColumn(int subList, const QString& id) const
{
    if (subList < 0 || subList >= kSubLists)
        return -1;
    return identifyIn(sub[subList].headings, id, 0);
}

bool StationTable::HasThisFilename(const QString& name) const
{
    return SameText(name, thisFileName);
}

int StationTable::NameColumn() const
{
    // Only a column that is the name key itself: "name2" or "namespace" are other keys.
    for (int c = 0; c < ColumnCount(); ++c)
        if (SameText(HeadingKey(headings.at(c)), nameKeyword))
            return c;
    return -1;
}

QString StationTable::GetActualSelectedName(int row) const
{
    const int c = NameColumn();
    return c < 0 ? QString() : Cell(row, c);
}

// The former name lives in the tag of the name cell. With key "name", tag "Old" and text "New",
// the writer can add the line " .vorname=Old"; an empty tag or one equal to the text adds none.
void StationTable::SetActualSelectedVorName(int row, const QString& name)
{
    const int c = NameColumn();
    if (row < 0 || row >= RowCount() || c < 0)
        return;
    SetCellTag(row, c, name);
}

void StationTable::AdjustHeadingsToLanguage(const std::function<QString(const QString&)>& translate)
{
    auto relabel = [&](QString& heading) {
        // Going back to the bare key first lets the language be switched repeatedly without
        // translations piling up. Without a translation the bare key remains.
        const QString key = HeadingKey(heading);
        const QString translation = translate ? translate(key) : QString();
        heading = translation.isEmpty() ? key : key + QStringLiteral(" (") + translation + QLatin1Char(')');
    };
    for (QString& h : headings)
        relabel(h);
    for (StationSubList& sl : sub) {
        if (!sl.visible)
            continue;
        relabel(sl.caption);
        for (QString& h : sl.headings)
            relabel(h);
    }
    // The title is rebuilt from its kind and the current thisFileName, so a new file name shows up
    // here as well.
    QString kind = HeadingKey(title);
    relabel(kind);
    title = kind + QStringLiteral(" - ") + thisFileName;
}

int StationTable::SubListForColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return -1;
    // Only the first words are compared, so a translation in brackets behind either key does not
    // matter.
    const QString word = headings.at(column).section(QLatin1Char(' '), 0, 0);
    for (int n = 0; n < kSubLists; ++n)
        if (sub[n].visible && SameText(sub[n].caption.section(QLatin1Char(' '), 0, 0), word))
            return n;
    return -1;
}

QList<QStringList> StationTable::SubEntries(int row, int column) const
{
    QList<QStringList> out;
    const QString tag = CellTag(row, column);
    const StationCell* c = CellAt(row, column);
    // An empty tag is ambiguous, and the block flag settles it: without the flag there are no
    // entries, with it there is one entry without fields. "a;b||c" gives three entries: a and b,
    // none, c.
    if (tag.isEmpty() && !(c && c->block))
        return out;
    for (const QString& part : tag.split(QLatin1Char('|')))
        out << (part.isEmpty() ? QStringList() : part.split(QLatin1Char(';')));
    return out;
}

bool StationTable::SetSubEntryValue(int row, int column, int entry, int field, const QString& value, QString* error)
{
    // Checked before the cell is touched, so a refused value changes nothing.
    const QString problem = stationtext::CheckSubValueText(value);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    StationCell* c = CellAt(row, column);
    if (!c || entry < 0 || field < 0) {
        if (error)
            *error = QStringLiteral("no such cell");
        return false;
    }
    QList<QStringList> blocks = SubEntries(row, column);
    // Missing entries and fields are filled up with empty ones: writing "x" to entry 2, field 1 of
    // "a;b" gives "a;b||;x". Existing positions do not shift, which matters because the writer
    // finds each field's sub-key by block and field number.
    while (blocks.size() <= entry)
        blocks << QStringList();
    while (blocks[entry].size() <= field)
        blocks[entry] << QString();
    blocks[entry][field] = value;
    QStringList parts;
    for (const QStringList& b : blocks)
        parts << b.join(QLatin1Char(';'));
    c->tag = parts.join(QLatin1Char('|'));
    // Keeps the block alive when the joined tag is empty; SubEntries and the writer would
    // otherwise take it for a plain cell.
    c->block = true;
    // SetCell and SetCellTag leave this mark alone, so their callers have to see to it.
    thisChanged = true;
    return true;
}
