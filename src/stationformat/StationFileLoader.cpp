#include "stationformat/StationFileReader.h"

#include "base/BaseSettings.h"
#include "can/CANText.h"
#include "platform/PureHelpers.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationFileLines.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

#include <QHash>

#include <algorithm>

using stationtext::SameText;

namespace stationreader {

using namespace lines;

namespace {

// The headings do not change while a file loads: their keys are looked up once per line through
// this index instead of being cut out of every heading again.
class KeyIndex {
public:
    explicit KeyIndex(const QStringList& headings)
    {
        for (int c = 0; c < headings.size(); ++c) {
            keys << stationtext::HeadingKey(headings.at(c));
            lowerHeadings << headings.at(c).toLower();
            lowerKeys << keys.last().toLower();
            firstOfKey << !exact.contains(lowerKeys.last());
            if (firstOfKey.last())
                exact.insert(lowerKeys.last(), c);
        }
    }
    // Same rule as StationTable::IdentifyColumn: the key itself first, then by beginning.
    // `hint` is the column the caller expects: checked first, without making a copy of the key.
    int find(QStringView id, int start = 0, int hint = -1) const
    {
        if (start <= 0 && hint >= 0 && hint < lowerKeys.size() && firstOfKey.at(hint)
            && (keys.at(hint) == id || same(lowerKeys.at(hint), id)))
            return hint;
        // Keys are short and plain ASCII: lowered on the stack and looked up without a copy on
        // the heap. Other keys take the general rule, whose lowering may change their length.
        QVarLengthArray<QChar, 64> buffer(id.size());
        bool ascii = true;
        for (qsizetype i = 0; i < id.size() && ascii; ++i) {
            const char16_t u = id.at(i).unicode();
            ascii = u < 0x80;
            buffer[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        const QString low = ascii ? QString::fromRawData(buffer.constData(), buffer.size()) : id.toString().toLower();
        const int n = int(lowerKeys.size());
        if (start <= 0 || start >= n) {
            start = 0;
            const auto it = exact.constFind(low);
            if (it != exact.constEnd())
                return it.value();
        } else {
            for (int c = start; c < n; ++c)
                if (lowerKeys.at(c) == low)
                    return c;
        }
        for (int c = start; c < n; ++c)
            if (lowerHeadings.at(c).startsWith(low))
                return c;
        return -1;
    }

    // The key of a column as written in its heading.
    const QString& key(int c) const { return keys.at(c); }
    int size() const { return int(keys.size()); }

private:
    QStringList keys;
    QVector<bool> firstOfKey;
    QStringList lowerHeadings;
    QStringList lowerKeys;
    QHash<QString, int> exact;
};

struct Indexes {
    explicit Indexes(const StationTable& t) : main(t.headings), captions(captionsOf(t))
    {
        for (const StationSubList& sl : t.sub)
            subs.append(KeyIndex(sl.headings));
    }
    int subList(QStringView blockKey) const { return captions.find(blockKey); }
    KeyIndex main;
    QVector<KeyIndex> subs;
    KeyIndex captions;

private:
    static QStringList captionsOf(const StationTable& t)
    {
        QStringList out;
        for (const StationSubList& sl : t.sub)
            out << sl.caption;
        return out;
    }
};

struct LoadState {
    int cursor = 0;
    // The fields of the last block of this cell's tag, known from the sub-value line before;
    // any other line clears it.
    const StationCell* countedCell = nullptr;
    int countedFields = 0;
    bool blockOpen = false;
    // A copy: lines are views of a piece of the file that the next piece replaces. The copy
    // keeps its room from entry to entry.
    QString blockKey;
    int subList = -1;  // the sub-list of the open block
    // The bytes of the line being read when they may be no UTF-8 (LineReader::LineBytes).
    QByteArrayView lineBytes;
    // Sub-keys repeat in every entry: the key record shares one copy of each.
    QHash<QString, QString>* keys = nullptr;
    // A new entry: everything but the shared keys and the room of the block key.
    void restart()
    {
        cursor = 0;
        countedCell = nullptr;
        countedFields = 0;
        blockOpen = false;
        blockKey.resize(0);
        subList = -1;
    }
    void setBlockKey(QStringView key)
    {
        blockKey.resize(key.size());
        std::copy(key.begin(), key.end(), blockKey.begin());
    }
    QString intern(QStringView view)
    {
        const QString k = view.toString();
        auto it = keys->constFind(k);
        if (it != keys->constEnd())
            return it.value();
        keys->insert(k, k);
        return k;
    }
};

// The bytes of a value (what follows the first "=" of its line), kept when they are no UTF-8.
QByteArray valueBytes(const LoadState& st, QStringView value)
{
    if (st.lineBytes.isEmpty())
        return QByteArray();
    const qsizetype e = st.lineBytes.indexOf('=');
    return e < 0 ? QByteArray() : stationtext::BytesToKeep(st.lineBytes.sliced(e + 1), value);
}

// Gives a cell the value of a line, and the row the value's bytes where they are no UTF-8.
void setValue(StationTable& t, int row, int column, StationCell* c, QStringView value, const LoadState& st)
{
    c->text = value.toString();
    c->present = c->text.isEmpty();
    t.rows[row].KeepBytes(column, valueBytes(st, value));
}

// Appends a value to the last block of a tag kept by order of its lines.
void appendField(QString& tag, QStringView value)
{
    if (!tag.isEmpty() && !tag.endsWith(QLatin1Char('|')))
        tag += QLatin1Char(';');
    tag += value;
}

int fieldCount(const QString& tag)
{
    const qsizetype start = tag.lastIndexOf(QLatin1Char('|')) + 1;
    return start >= tag.size() ? 0 : int(QStringView(tag).mid(start).count(QLatin1Char(';'))) + 1;
}

void recordKey(StationCell* c, const QString& key, int field, bool empty, const QByteArray& bytes = QByteArray())
{
    if (c->keyBlocks == 0)
        c->keyBlocks = 1;
    if (c->fieldKeys.isEmpty())
        c->fieldKeys.reserve(8);
    c->fieldKeys.append({key, c->keyBlocks - 1, field, empty, bytes});
}

// Writes the key record of the sub-values a cell took so far without one: each non-empty field
// under its column's key.
void recordPlainKeys(StationCell* c, const KeyIndex& columns, bool hasColumns)
{
    if (!hasColumns || c->tag.isEmpty())
        return;
    const QStringList blocks = c->tag.split(QLatin1Char('|'));
    for (int j = 0; j < blocks.size(); ++j) {
        const QStringList fields = blocks.at(j).split(QLatin1Char(';'));
        // A malformed file can leave more fields than the list has columns: those have no key
        // to record, and looking one up would run past the columns.
        for (int l = 0; l < fields.size() && l < columns.size(); ++l)
            if (!fields.at(l).isEmpty())
                c->fieldKeys.append({columns.key(l), j, l, false, QByteArray()});
    }
}

// Sub-values kept by the order of their lines. An empty first value leaves no field in the
// tag grammar; the key record then skips it too, so keys and fields stay aligned.
void appendOrdered(StationCell* c, const QString& subKey, QStringView value, const LoadState& st)
{
    if (!c)
        return;
    appendField(c->tag, value);
    const int fields = fieldCount(c->tag);
    if (fields > 0)
        recordKey(c, subKey, fields - 1, value.isEmpty(), valueBytes(st, value));
}

void openOrderedBlock(StationCell* c, bool furtherBlock)
{
    if (!c)
        return;
    if (furtherBlock) {
        c->tag += QLatin1Char('|');
        c->keyBlocks = qMax(c->keyBlocks, 1) + 1;
    } else {
        c->tag.clear();
        c->fieldKeys.clear();
        c->keyBlocks = 1;
    }
    c->block = true;
}

// Puts the value into field `position` of the last block of a tag, padding with empty fields.
// Sub-values mostly arrive in column order, so the common case only appends.
// `count` is the number of fields the last block has (fieldCount).
void placeField(QString& tag, int position, QStringView value, int count)
{
    if (position >= count) {
        // Padding in place: a padding text of its own would cost an allocation per sub-value.
        tag.resize(tag.size() + (count == 0 ? position : position - count + 1), QLatin1Char(';'));
        tag += value;
        return;
    }
    const qsizetype start = tag.lastIndexOf(QLatin1Char('|')) + 1;
    QStringList fields = QStringView(tag).mid(start).toString().split(QLatin1Char(';'));
    fields[position] = value.toString();
    tag = tag.left(start) + fields.join(QLatin1Char(';'));
}

void generalLine(const BaseSettings& s, StationTable& t, const Indexes& ix, LoadState& st, const LineView& b)
{
    const int row = t.LastIndex();
    if (b.cls != LineClass::SubValue)
        st.countedCell = nullptr;
    switch (b.cls) {
    case LineClass::Value: {
        const int col = ix.main.find(b.key, 0, st.cursor);
        if (col >= 0 && col < t.ColumnCount())
            st.cursor = col;
        if (StationCell* c = t.TouchCell(row, st.cursor)) {
            setValue(t, row, st.cursor, c, b.value, st);
            if (b.key.size() == s.gMetaKeywordName.size() && same(b.key, s.gMetaKeywordName))
                c->tag = c->text;
        }
        ++st.cursor;
        st.blockOpen = false;
        st.blockKey.resize(0);
        break;
    }
    case LineClass::Block:
        if (st.blockOpen && same(b.key, st.blockKey)) {
            openOrderedBlock(t.CellAt(row, st.cursor - 1), true);
        } else {
            st.setBlockKey(b.key);
            st.subList = ix.subList(b.key);
            const int col = ix.main.find(b.key);
            if (col >= 0 && col < t.ColumnCount())
                st.cursor = col;
            openOrderedBlock(t.TouchCell(row, st.cursor), false);
            ++st.cursor;
            st.blockOpen = true;
        }
        break;
    case LineClass::SubValue: {
        // A sub-value belongs to the sub-entry a block line opened. With none open, the cell
        // before the cursor holds a plain value (or the entry's name), and a tag there would
        // turn that value into a block on saving: the line is ignored.
        if (st.cursor < 1 || !st.blockOpen)
            break;
        StationCell* c = t.CellAt(row, st.cursor - 1);
        if (!c)
            break;
        const int n = st.subList;
        const int count = c == st.countedCell ? st.countedFields : fieldCount(c->tag);
        // Sub-values mostly come in column order: the next column is the one to try first.
        int position = n >= 0 ? ix.subs.at(n).find(b.key, 0, count) : -1;
        // Most sub-values come under their column's own key, in column order, with a value:
        // saving gives those lines back from the columns alone, so they need no key record.
        // The first line that does not follow that pattern starts the cell's record.
        // A value whose bytes are kept needs the record that holds them.
        const QByteArray bytes = valueBytes(st, b.value);
        const bool plain = position >= count && !b.value.isEmpty() && c->fieldKeys.isEmpty() && bytes.isEmpty()
                           && ix.subs.at(n).key(position) == b.key;
        if (position < 0) {
            // No column for this sub-key: keep the value as a further field, named in the key
            // record, rather than drop it.
            position = count;
        }
        if (!plain && c->fieldKeys.isEmpty())
            recordPlainKeys(c, ix.subs.at(qMax(n, 0)), n >= 0);
        placeField(c->tag, position, b.value, count);
        st.countedCell = c;
        // An empty first value leaves the block without a field.
        st.countedFields = position < count ? count : (position == 0 && b.value.isEmpty() ? 0 : position + 1);
        if (!plain)
            recordKey(c, st.intern(b.key), position, b.value.isEmpty(), bytes);
        break;
    }
    case LineClass::Ignored:
        break;
    }
}

void prefsLine(StationTable& t, const Indexes& ix, LoadState& st, const LineView& b)
{
    const int row = t.LastIndex();
    switch (b.cls) {
    case LineClass::Value: {
        const int col = ix.main.find(b.key);
        if (col >= 0 && col < t.ColumnCount())
            st.cursor = col;
        if (StationCell* c = t.TouchCell(row, st.cursor))
            setValue(t, row, st.cursor, c, b.value, st);
        st.blockOpen = false;
        break;
    }
    case LineClass::Block:
        if (st.blockOpen) {
            openOrderedBlock(t.CellAt(row, st.cursor), true);
        } else {
            const int col = ix.main.find(b.key);
            if (col >= 0 && col < t.ColumnCount())
                st.cursor = col;
            openOrderedBlock(t.TouchCell(row, st.cursor), false);
            st.blockOpen = true;
        }
        break;
    case LineClass::SubValue:
        if (st.blockOpen)  // as for the general kinds: no sub-entry, no tag on a plain value
            appendOrdered(t.TouchCell(row, st.cursor), st.intern(b.key), b.value, st);
        break;
    case LineClass::Ignored:
        break;
    }
}

void elementLine(const BaseSettings& s, StationTable& t, const Indexes& ix, LoadState& st, const LineView& b)
{
    const int row = t.LastIndex();
    auto lookup = [&](QStringView key, int start) {
        int col = ix.main.find(key, start);
        if (col >= 0 && col < start)
            col = -1;  // a search from `start` that wrapped to column 0
        return col;
    };
    switch (b.cls) {
    case LineClass::Value: {
        int col = lookup(b.key, int(t.specialColumnGBSkoordX + 1));
        if (col >= 0 && col < t.ColumnCount())
            st.cursor = col;
        if (st.cursor + t.specialColumnsGBSseite == t.specialColumnGBSelementID) {
            const int idCol = int(t.specialColumnGBSelementID);
            if (StationCell* c = t.TouchCell(row, idCol))
                setValue(t, row, idCol, c, b.value, st);
            if (s.gMetaAddGleisBildCoords) {
                const QString h = stationtext::ExpandHexToSixDigits(t.Cell(row, idCol));
                for (int k = 0; k < 3; ++k)
                    t.SetCell(row, idCol + 1 + k, QString::number(PureHelpers::HexToInt(h.mid(2 * k, 2))));
                st.cursor += 3;
            }
        } else {
            // Keys of the element that have no column behind the position columns (a page key
            // such as name) still find their own column rather than overwrite another one.
            if (col < 0) {
                const int any = ix.main.find(b.key);
                if (any >= 0 && (any < t.specialColumnGBSelementID || any > t.specialColumnGBSkoordX))
                    st.cursor = any;
            }
            if (StationCell* c = t.TouchCell(row, st.cursor))
                setValue(t, row, st.cursor, c, b.value, st);
        }
        ++st.cursor;
        st.blockOpen = false;
        break;
    }
    case LineClass::Block:
        if (st.blockOpen) {
            openOrderedBlock(t.CellAt(row, st.cursor - 1), true);
        } else {
            const int col = lookup(b.key, int(t.specialColumnGBSelementID));
            if (col >= 0 && col < t.ColumnCount())
                st.cursor = col;
            openOrderedBlock(t.TouchCell(row, st.cursor), false);
            ++st.cursor;
            st.blockOpen = true;
        }
        break;
    case LineClass::SubValue:
        if (st.cursor > 0 && st.blockOpen)  // as for the general kinds
            appendOrdered(t.CellAt(row, st.cursor - 1), st.intern(b.key), b.value, st);
        break;
    case LineClass::Ignored:
        break;
    }
}

void cvLine(StationTable& t, const Indexes& ix, LoadState& st, QStringView line, const LineView& b)
{
    const int row = t.LastIndex();
    if (row < 0)
        return;  // lines between "gruppe" and the first prg/reg block belong to no row
    switch (b.cls) {
    case LineClass::SubValue:
        if (StationCell* c = t.TouchCell(row, st.cursor))
            setValue(t, row, st.cursor, c, b.value, st);
        ++st.cursor;
        break;
    case LineClass::Value:
    case LineClass::Block: {
        const int col = ix.main.find(b.key);
        if (col >= 0 && col < t.ColumnCount())
            st.cursor = col;
        if (StationCell* c = t.TouchCell(row, st.cursor))
            setValue(t, row, st.cursor, c, b.cls == LineClass::Value ? b.value : line.mid(2), st);
        ++st.cursor;
        break;
    }
    case LineClass::Ignored:
        break;
    }
}

bool containsDotWord(QStringView line, const QString& word)
{
    return !word.isEmpty() && line.contains(QLatin1Char('.') + word, Qt::CaseInsensitive);
}

bool load(const BaseSettings& s, StationTable& t, LineReader& in, const QString& fileType)
{
    // Lines kept whole keep their bytes too where those are no UTF-8.
    auto addPreface = [&](QStringView l) {
        const QByteArray bytes = stationtext::BytesToKeep(in.LineBytes(), l);
        if (!bytes.isEmpty())
            t.prefaceBytes.insert(int(t.preface.size()), bytes);
        t.preface << l.toString();
    };
    auto keepEntryLine = [&](int row, QStringView l) {
        const QByteArray bytes = stationtext::BytesToKeep(in.LineBytes(), l);
        if (!bytes.isEmpty())
            t.rows[row].KeepBytes(StationRow::kEntryLine, bytes);
    };
    QString first;
    if (!in.AtEOF()) {
        first = in.ReadLine().toString();
        addPreface(first);
    }
    const QString kind = stationkinds::Identify60213BackupFile(s, first);
    if (!SameText(kind, fileType) || kind.isEmpty())
        return false;

    const EntryWords entryWords(stationkinds::EntryKeywords(s, kind));
    QStringView line;
    for (;;) {
        if (in.AtEOF())
            return false;
        line = in.ReadLine();
        if (entryWords.matches(line))
            break;
        addPreface(line);
    }
    if (in.AtEOF())
        return false;

    const bool isPrefs = SameText(kind, s.gMetaFileIDPrefs);
    const bool isGleisbild = SameText(kind, s.gMetaFileIDGleisBild);
    const bool isCV = SameText(kind, s.gMetaFileIDCVGruppe);

    if (!t.thisBackupEntryId[0].isEmpty() && t.thisBackupEntryId[0] != line)
        t.thisBackupEntryId[1] = line.toString();
    else
        t.thisBackupEntryId[0] = line.toString();
    auto markPrefsRow = [&](QStringView entry) {
        const int col = int(t.prefsMarkerColumn);
        if (col >= 0)
            t.SetCell(t.LastIndex(), col, entry.toString() + QStringLiteral("  #") + QString::number(t.LastIndex()));
    };
    const Indexes ix(t);
    QHash<QString, QString> keys;
    LoadState st;
    st.keys = &keys;
    if (!isCV) {
        const int row = t.AddRow();
        t.rows[row].entryLine = line.toString();
        keepEntryLine(row, line);
        if (isPrefs)
            markPrefsRow(line);
    }
    bool elementEntry = false;

    while (!in.AtEOF()) {
        line = in.ReadLine();
        bool entry;
        if (isGleisbild) {
            entry = line.contains(s.gMetaEntrySeite, Qt::CaseInsensitive);
            if (entry) {
                elementEntry = false;
            } else {
                entry = line.contains(s.gMetaEntryElement, Qt::CaseInsensitive);
                if (entry)
                    elementEntry = true;
            }
        } else if (isCV) {
            entry = containsDotWord(line, s.gMetaEntryCVprg) || containsDotWord(line, s.gMetaEntryCVreg);
        } else {
            entry = entryWords.matches(line);
        }
        if (entry) {
            const int row = t.AddRow();
            // Entries of a file mostly open with the same line: one shared copy serves them all.
            if (row > 0 && t.rows.at(row - 1).entryLine == line)
                t.rows[row].entryLine = t.rows.at(row - 1).entryLine;
            else
                t.rows[row].entryLine = line.toString();
            keepEntryLine(row, line);
            if (t.thisBackupEntryId[0].isEmpty())
                t.thisBackupEntryId[0] = t.rows[row].entryLine;
            else
                t.thisBackupEntryId[1] = t.rows[row].entryLine;
            // Entries of a file are mostly alike: room for as many cells as the one before.
            if (row > 0) {
                const qsizetype before = t.rows.at(row - 1).cells.size();
                t.rows[row].cells.reserve(before);
                t.rows[row].columns.reserve(before);
            }
            st.restart();
            if (isPrefs)
                markPrefsRow(line);
            if (isCV) {
                const qsizetype p = line.indexOf(QLatin1Char('.'));
                t.SetCell(row, 0, line.mid(p + 1).toString());
                st.cursor = 1;
            }
            continue;
        }
        const LineView b = classify(line);
        st.lineBytes = in.LineBytes();
        if (isPrefs)
            prefsLine(t, ix, st, b);
        else if (isGleisbild && elementEntry)
            elementLine(s, t, ix, st, b);
        else if (isCV)
            cvLine(t, ix, st, line, b);
        else
            generalLine(s, t, ix, st, b);
    }
    return true;
}
}

bool Load60213File(const BaseSettings& s, StationTable& t, const QString& text, const QString& fileType)
{
    LineReader in(text);
    return load(s, t, in, fileType);
}

bool Load60213File(const BaseSettings& s, StationTable& t, const QByteArray& bytes, const QString& fileType)
{
    LineReader in(bytes);
    return load(s, t, in, fileType);
}

QVector<StationRow> ReadEntriesFor(const BaseSettings& s, StationTable& target, const QString& kind,
                                   const QByteArray& entries, QStringList* notPasted)
{
    const QByteArray text = '[' + kind.toUtf8() + "]\n" + entries;
    // The keys the entries use, by their lines.
    QStringList valueKeys, blockKeys;
    {
        LineReader in(text);
        const EntryWords entryWords(stationkinds::EntryKeywords(s, kind));
        in.ReadLine();
        while (!in.AtEOF()) {
            const QStringView line = in.ReadLine();
            if (entryWords.matches(line))
                continue;
            const LineView b = classify(line);
            QStringList* keys = b.cls == LineClass::Value ? &valueKeys : b.cls == LineClass::Block ? &blockKeys : nullptr;
            if (keys && std::none_of(keys->cbegin(), keys->cend(), [&](const QString& k) { return same(k, b.key); }))
                keys->append(b.key.toString());
        }
    }
    auto hasColumn = [&](const QString& key) {
        for (const QString& h : std::as_const(target.headings))
            if (SameText(stationtext::HeadingKey(h), key))
                return true;
        return false;
    };
    for (const QString& key : std::as_const(valueKeys))
        if (!hasColumn(key)) {
            target.headings << key;
            target.columnWidths += target.columnWidths.isEmpty() ? QStringLiteral("100") : QStringLiteral(", 100");
        }
    // Read into the target's columns, a block the target lacks into a column of its own that is
    // dropped afterwards: a key without a column would land in whatever column stood before it.
    StationTable scratch;
    scratch.headings = target.headings;
    for (int k = 0; k < StationTable::kSubLists; ++k)
        scratch.sub[k] = target.sub[k];
    scratch.nameKeyword = target.nameKeyword;
    for (const QString& key : std::as_const(blockKeys))
        if (!hasColumn(key)) {
            scratch.headings << key;
            if (notPasted)
                *notPasted << key;
        }
    LineReader in(text);
    load(s, scratch, in, kind);
    const int columns = target.ColumnCount();
    for (StationRow& row : scratch.rows)
        for (qsizetype k = row.columns.size() - 1; k >= 0; --k)
            if (row.columns.at(k) >= columns) {
                row.columns.removeAt(k);
                row.cells.removeAt(k);
            }
    return scratch.rows;
}
}
