/*
 * Turns a station table back into the text lines of a station file. One routine builds the lines
 * of a single row from its cells, sub-fields and remembered keywords. The file writer sends those
 * lines to a device between the table's preface and epilog, while the entry writer joins them into
 * one string and adds previous names. The table is only read, so both can run at any time on a
 * filled table.
 */
#include "stationfiles/StationFileWriter.h"

#include <QIODevice>

#include "app/AppSettings.h"
#include "stationfiles/StationTable.h"
#include "stationfiles/StationText.h"

using stationtext::HeadingKey;
using stationtext::SameText;

namespace stationwriter {

// A row outside the table gives an empty list, so callers need no range check of their own.
QStringList EntryLines(const AppSettings& s, const StationTable& t, int row, const QString& fileType,
                       bool withPreviousName)
{
    QStringList out;
    if (row < 0 || row >= t.RowCount())
        return out;
    const StationRow& r = t.rows.at(row);
    const bool isPrefs = SameText(fileType, s.gMetaFileIDPrefs);
    const bool isCV = SameText(fileType, s.gMetaFileIDCVGruppe);
    const bool isGleisbild = SameText(fileType, s.gMetaFileIDGleisBild);
    const bool isMfx = SameText(fileType, s.gMetaFileIDmfxCS2);
    const bool lastRow = row == t.RowCount() - 1;
    const QString firstCell = t.Cell(row, 0);
    const int columns = t.ColumnCount();

    // CV rows have their own layout: the bare first cell, then every further column as a sub-line,
    // even when its cell is empty.
    if (isCV) {
        out << QStringLiteral(" .") + firstCell;
        for (int c = 1; c < columns; ++c)
            out << QStringLiteral(" ..") + HeadingKey(t.headings.at(c)) + QLatin1Char('=') + t.Cell(row, c);
        return out;
    }

    // Each entry keeps the line that opened it, so files mixing entry keywords come back as
    // they were; rows made in the editor take the file's recorded keyword lines.
    if (!r.entryLine.isEmpty())
        out << r.entryLine;
    else if (isPrefs && lastRow)
        out << t.thisBackupEntryId[1];
    else if ((isGleisbild || isMfx) && firstCell.isEmpty())
        out << t.thisBackupEntryId[1];
    else
        out << t.thisBackupEntryId[0];

    // The row's cells stand in the order the file named them, then those only the editor filled.
    const QVector<int>& order = r.columns;

    const qint64 idCol = t.specialColumnGBSelementID;
    for (int c : order) {
        if (c >= columns)
            continue;
        if (isPrefs && c == t.prefsMarkerColumn)
            continue;
        // With the id in column 0, columns 1 to 3 are left out.
        if (isGleisbild && s.gMetaAddGleisBildCoords && c > idCol && c <= idCol + 3)
            continue;  // page, Y and X are derived from the element id
        const StationCell* cell = t.CellAt(row, c);
        if (!cell)
            continue;
        const QString key = HeadingKey(t.headings.at(c));
        const bool nameColumn = SameText(key, s.gMetaKeywordName);
        // A name is written as plain text even when it has a tag, because its tag holds the
        // previous name and not sub-fields.
        if (nameColumn || (cell->tag.isEmpty() && !cell->block)) {
            // An empty value is kept only if the cell is marked present.
            if (cell->text.isEmpty() && !cell->present)
                continue;
            out << QStringLiteral(" .") + key + QLatin1Char('=') + cell->text;
            if (withPreviousName && nameColumn && !(isGleisbild && s.gMetaAddGleisBildCoords)
                && !cell->tag.isEmpty() && !SameText(cell->tag, cell->text))
                out << QStringLiteral(" .vor") + key + QLatin1Char('=') + cell->tag;
            continue;
        }
        const int subList = t.IdentifySubList(key);
        // Blocks are split by "|" and their fields by ";": "a;b|c" repeats the key line twice,
        // with two fields and then one. An empty tag still gives one block, so the key line stands
        // alone.
        const QStringList parts = cell->tag.split(QLatin1Char('|'));
        for (int p = 0; p < parts.size(); ++p) {
            out << QStringLiteral(" .") + key;
            // Splitting an empty part would give one empty field, which the last prefs row would
            // write out as a sub-line.
            const QStringList fields = parts.at(p).isEmpty() ? QStringList() : parts.at(p).split(QLatin1Char(';'));
            QVector<bool> written(fields.size(), false);
            for (const StationCell::FieldKey& fk : cell->fieldKeys) {
                if (fk.block != p || fk.field < 0 || fk.field >= fields.size() || written[fk.field])
                    continue;  // a sub-key given twice in the file holds its last value once
                // Marked before the empty test, so that the loop below does not write a cleared
                // field after all.
                written[fk.field] = true;
                if (fields.at(fk.field).isEmpty() && !fk.emptyInFile)
                    continue;  // cleared in the editor
                out << QStringLiteral(" ..") + fk.key + QLatin1Char('=') + fields.at(fk.field);
            }
            // Fields without a remembered key follow, named by the sub-list heading at their
            // position or else by number: the third becomes hdSub-0003.
            for (int l = 1; l <= fields.size(); ++l) {
                if (written[l - 1])
                    continue;
                const QString& v = fields.at(l - 1);
                QString subKey;
                if (isPrefs && lastRow)
                    subKey = s.gMetaKeywordLokId_new;
                else if (v.isEmpty())
                    continue;
                else if (subList >= 0 && l - 1 < t.sub[subList].headings.size())
                    subKey = HeadingKey(t.sub[subList].headings.at(l - 1));
                else
                    subKey = QStringLiteral("hdSub-%1").arg(l, 4, 10, QLatin1Char('0'));
                out << QStringLiteral(" ..") + subKey + QLatin1Char('=') + v;
            }
        }
    }
    return out;
}

// False means no stream or a failed write; lines written before the failure stay in the stream.
bool Save60213File(const AppSettings& s, const StationTable& t, QIODevice* stream, const QString& fileType)
{
    if (!stream)
        return false;
    bool ok = true;
    // Once a write fails, the short circuit turns each later call into a no-op.
    auto put = [&](const QString& line) { ok = ok && stationtext::gmWriteLine(stream, 0, line); };
    for (const QString& line : t.preface)
        put(line);
    if (SameText(t.thisFileType, s.gMetaFileIDCVGruppe))
        put(s.gMetaEntryGruppe);
    for (int row = 0; row < t.RowCount() && ok; ++row)
        for (const QString& line : EntryLines(s, t, row, fileType, false))
            put(line);
    for (const QString& line : t.epilog)
        put(line);
    return ok;
}

QString Save60213Entry(const AppSettings& s, const StationTable& t, int row, const QString& fileType)
{
    QString text;
    for (const QString& line : EntryLines(s, t, row, fileType, true))
        text += line + QLatin1Char('\n');
    return text;
}
}
