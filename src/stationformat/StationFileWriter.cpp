#include "stationformat/StationFileWriter.h"

#include <QIODevice>
#include <QVarLengthArray>

#include <algorithm>

#include "base/BaseSettings.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using stationtext::HeadingKey;
using stationtext::SameText;

namespace stationwriter {

namespace {
// What every row of one save needs and that does not change from row to row: the kind, the
// columns' keys and the sub-list of each block column, worked out once instead of per cell.
struct Context {
    Context(const BaseSettings& settings, const StationTable& table, const QString& givenType)
        : s(settings), t(table)
    {
        // A file without entries loads without its kind being recorded; its first line still
        // names it, and rows added in the editor are written as entries of that kind.
        const QString fileType =
            givenType.isEmpty() ? stationkinds::Identify60213BackupFile(s, t.preface.value(0)) : givenType;
        isPrefs = SameText(fileType, s.gMetaFileIDPrefs);
        isCV = SameText(fileType, s.gMetaFileIDCVGruppe);
        isGleisbild = SameText(fileType, s.gMetaFileIDGleisBild);
        isMfx = SameText(fileType, s.gMetaFileIDmfxCS2);
        for (const QString& h : t.headings)
            keys << HeadingKey(h);
        for (const QString& k : keys)
            nameColumn << SameText(k, s.gMetaKeywordName);
        subLists.fill(-2, keys.size());  // looked up when first needed
        entryKeyword = stationkinds::EntryKeywords(s, fileType).value(0);
        for (const StationSubList& sl : t.sub) {
            QStringList subKeys;
            for (const QString& h : sl.headings)
                subKeys << HeadingKey(h);
            this->subKeys << subKeys;
        }
    }
    int subList(int c)
    {
        if (subLists[c] == -2)
            subLists[c] = t.IdentifySubList(keys.at(c));
        return subLists[c];
    }
    const BaseSettings& s;
    const StationTable& t;
    bool isPrefs, isCV, isGleisbild, isMfx;
    QStringList keys;
    QVector<bool> nameColumn;
    QVector<int> subLists;
    QList<QStringList> subKeys;
    QString entryKeyword;
};

// Appends one line made of `parts` and an LF as UTF-8. Station files are nearly all ASCII: the
// line is copied straight and only a line with other characters is converted again properly.
void appendLine(QByteArray& out, std::initializer_list<QStringView> parts)
{
    qsizetype total = 1;
    for (QStringView p : parts)
        total += p.size();
    const qsizetype at = out.size();
    out.resize(at + total);
    char* to = out.data() + at;
    char16_t seen = 0;
    for (QStringView p : parts) {
        const char16_t* from = p.utf16();
        const qsizetype n = p.size();
        for (qsizetype i = 0; i < n; ++i) {
            seen |= from[i];
            to[i] = char(from[i]);
        }
        to += n;
    }
    *to = '\n';
    if (seen < 0x80)
        return;
    out.resize(at);
    for (QStringView p : parts)
        out += p.toUtf8();
    out += '\n';
}

// The same line, ending in the bytes a value was read from instead of the UTF-8 of its text.
void appendLine(QByteArray& out, std::initializer_list<QStringView> parts, const QByteArray& valueBytes)
{
    appendLine(out, parts);
    out.chop(1);
    out += valueBytes;
    out += '\n';
}

// The bytes to write a value in: those it was read from while it still reads as them, else none
// (the text is written as UTF-8).
const QByteArray* keptFor(const QByteArray* bytes, QStringView text)
{
    return bytes && stationtext::ReadsAs(*bytes, text) ? bytes : nullptr;
}

// A line kept whole (a preface line, an entry line), in the bytes it was read from while it
// still reads as them.
void appendKeptLine(QByteArray& out, QStringView text, const QByteArray* bytes)
{
    if (const QByteArray* kept = keptFor(bytes, text)) {
        out += *kept;
        out += '\n';
    } else {
        appendLine(out, {text});
    }
}

// Appends the lines of one entry to `out` as UTF-8, each followed by LF; a value the file had in
// other bytes than UTF-8 (and that was not changed) in those bytes.
void appendEntry(Context& x, int row, bool withPreviousName, QByteArray& out)
{
    const StationTable& t = x.t;
    const BaseSettings& s = x.s;
    if (row < 0 || row >= t.RowCount())
        return;
    const StationRow& r = t.rows.at(row);
    const bool lastRow = row == t.RowCount() - 1;
    const StationCell* first = r.find(0);
    const QString firstCell = first ? first->text : QString();
    const int columns = t.ColumnCount();
    auto line = [&out](std::initializer_list<QStringView> parts) { appendLine(out, parts); };
    // A value line: its value in its kept bytes where it has them.
    auto valueLine = [&out](QStringView prefix, QStringView key, QStringView value, const QByteArray* bytes) {
        if (const QByteArray* kept = keptFor(bytes, value))
            appendLine(out, {prefix, key, u"="}, *kept);
        else
            appendLine(out, {prefix, key, u"=", value});
    };

    if (x.isCV) {
        line({u" .", firstCell});
        for (int c = 1; c < columns; ++c)
            valueLine(u" ..", x.keys.at(c), t.Cell(row, c), r.KeptBytesOf(c));
        return;
    }

    // Each entry keeps the line that opened it, so files mixing entry keywords come back as
    // they were; rows made in the editor take the file's recorded keyword lines.
    QString entryLine;
    if (!r.entryLine.isEmpty())
        entryLine = r.entryLine;
    else if (x.isPrefs && lastRow)
        entryLine = t.thisBackupEntryId[1];
    else if ((x.isGleisbild || x.isMfx) && firstCell.isEmpty())
        entryLine = t.thisBackupEntryId[1];
    else
        entryLine = t.thisBackupEntryId[0];
    // A file that had no entry yet recorded no keyword line: an empty line there would hide the
    // entry from the next load, so the kind's own keyword stands in.
    if (entryLine.isEmpty())
        entryLine = x.entryKeyword;
    appendKeptLine(out, entryLine, r.KeptBytesOf(StationRow::kEntryLine));

    // The row's cells stand in the order the file named them, then those only the editor filled.
    const qint64 idCol = t.specialColumnGBSelementID;
    for (int k = 0; k < r.columns.size(); ++k) {
        const int c = r.columns.at(k);
        if (c >= columns)
            continue;
        if (x.isPrefs && c == t.prefsMarkerColumn)
            continue;
        if (x.isGleisbild && s.gMetaAddGleisBildCoords && c > idCol && c <= idCol + 3)
            continue;  // page, Y and X are derived from the element id
        const StationCell* cell = &r.cells.at(k);
        const QString& key = x.keys.at(c);
        const bool nameColumn = x.nameColumn.at(c);
        if (nameColumn || (cell->tag.isEmpty() && !cell->block)) {
            if (cell->text.isEmpty() && !cell->present)
                continue;
            // The former name is the one the station knows: in the bytes it was read from.
            valueLine(u" .", key, cell->text, r.KeptBytesOf(c));
            if (withPreviousName && nameColumn && !(x.isGleisbild && s.gMetaAddGleisBildCoords)
                && !cell->tag.isEmpty() && !SameText(cell->tag, cell->text)) {
                // A row pasted over holds its former name's bytes apart from those of its name.
                const QByteArray* former = r.KeptBytesOf(StationRow::kFormerName);
                valueLine(u" .vor", key, cell->tag, keptFor(former, cell->tag) ? former : r.KeptBytesOf(c));
            }
            continue;
        }
        const int subList = x.subList(c);
        // The tag is walked in place: a save touches every field of every entry, and splitting
        // each tag into lists would cost more than writing the lines.
        const QStringView tag(cell->tag);
        QVarLengthArray<QStringView, 16> fields;
        QVarLengthArray<bool, 16> written;
        int p = 0;
        for (qsizetype from = 0; from <= tag.size(); ++p) {
            qsizetype to = tag.indexOf(QLatin1Char('|'), from);
            if (to < 0)
                to = tag.size();
            const QStringView part = tag.mid(from, to - from);
            from = to + 1;
            fields.clear();
            if (!part.isEmpty()) {
                for (qsizetype f = 0; f <= part.size();) {
                    qsizetype g = part.indexOf(QLatin1Char(';'), f);
                    if (g < 0)
                        g = part.size();
                    fields.append(part.mid(f, g - f));
                    f = g + 1;
                }
            }
            written.resize(fields.size());
            std::fill(written.begin(), written.end(), false);
            line({u" .", key});
            for (const StationCell::FieldKey& fk : cell->fieldKeys) {
                if (fk.block != p || fk.field < 0 || fk.field >= fields.size() || written[fk.field])
                    continue;  // a sub-key given twice in the file holds its last value once
                written[fk.field] = true;
                if (fields.at(fk.field).isEmpty() && !fk.emptyInFile)
                    continue;  // cleared in the editor
                valueLine(u" ..", fk.key, fields.at(fk.field), fk.bytes.isEmpty() ? nullptr : &fk.bytes);
            }
            for (int l = 1; l <= fields.size(); ++l) {
                if (written[l - 1])
                    continue;
                const QStringView v = fields.at(l - 1);
                if (x.isPrefs && lastRow)
                    line({u" ..", s.gMetaKeywordLokId_new, u"=", v});
                else if (v.isEmpty())
                    continue;
                else if (subList >= 0 && l - 1 < x.subKeys.at(subList).size())
                    line({u" ..", x.subKeys.at(subList).at(l - 1), u"=", v});
                else
                    line({u" ..", QStringLiteral("hdSub-%1").arg(l, 4, 10, QLatin1Char('0')), u"=", v});
            }
        }
    }
}
}

QByteArray EntryBytes(const BaseSettings& s, const StationTable& t, const QVector<int>& rows, const QString& fileType,
                      bool withPreviousName)
{
    Context x(s, t, fileType);
    QByteArray text;
    for (const int row : rows)
        appendEntry(x, row, withPreviousName, text);
    return text;
}

bool Save60213File(const BaseSettings& s, const StationTable& t, QIODevice* stream, const QString& fileType)
{
    if (!stream)
        return false;
    // Lines go out in large pieces: a device call per line costs more than the line itself.
    bool ok = true;
    QByteArray pending;
    constexpr qsizetype kPiece = 256 * 1024;
    pending.reserve(kPiece + 4096);
    auto flush = [&] {
        ok = ok && stream->write(pending) == pending.size();
        pending.resize(0);  // keeps the room for the next piece
    };
    auto put = [&](const QString& line, const QByteArray* bytes = nullptr) {
        appendKeptLine(pending, line, bytes);
        if (pending.size() >= kPiece)
            flush();
    };
    Context x(s, t, fileType);
    for (int i = 0; i < t.preface.size(); ++i) {
        const auto kept = t.prefaceBytes.constFind(i);
        put(t.preface.at(i), kept == t.prefaceBytes.constEnd() ? nullptr : &kept.value());
    }
    if (x.isCV)
        put(s.gMetaEntryGruppe);
    for (int row = 0; row < t.RowCount() && ok; ++row) {
        appendEntry(x, row, false, pending);
        if (pending.size() >= kPiece)
            flush();
    }
    for (const QString& line : t.epilog)
        put(line);
    flush();
    return ok;
}

QByteArray Save60213Entry(const BaseSettings& s, const StationTable& t, int row, const QString& fileType)
{
    return EntryBytes(s, t, {row}, fileType, true);
}
}
