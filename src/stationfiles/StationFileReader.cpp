#include "stationfiles/StationFileReader.h"

#include "platform/PureHelpers.h"
#include "app/AppSettings.h"
#include "can/CANText.h"
#include "stationfiles/StationFileKinds.h"
#include "stationfiles/StationTable.h"
#include "stationfiles/StationText.h"

#include <QHash>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

using stationtext::SameText;

namespace stationreader {

namespace {
// A body line cut into views of the text: reading a file makes no copy of a line, a key or a
// value it does not keep.
struct LineView {
    LineClass cls = LineClass::Ignored;
    QStringView key;
    QStringView value;
};

LineView classify(QStringView line)
{
    // One pass up to the first "=": where the first "." and the first ".." stand before it is
    // all the class needs.
    LineView b;
    const QChar* c = line.data();
    const qsizetype n = line.size();
    qsizetype p = -1, d = -1, e = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u == u'=') {
            e = i;
            break;
        }
        if (u == u'.') {
            if (p < 0)
                p = i;
            if (d < 0 && i + 1 < n && c[i + 1].unicode() == u'.')
                d = i;
        }
    }
    // Views made from the pointers: every line of a file passes here, and the library's general
    // cut is not always inlined.
    if (e >= 0) {
        if (d >= 0) {
            b.cls = LineClass::SubValue;
            b.key = QStringView(c + d + 2, e - d - 2);
            b.value = QStringView(c + e + 1, n - e - 1);
        } else if (p >= 0) {
            b.cls = LineClass::Value;
            b.key = QStringView(c + p + 1, e - p - 1);
            b.value = QStringView(c + e + 1, n - e - 1);
        }
        return b;
    }
    if (d >= 0 || p < 0)
        return b;  // two dots and no "=": no sub-value to take
    b.cls = LineClass::Block;
    b.key = QStringView(c + p + 1, n - p - 1);
    return b;
}

// Keys and keywords are nearly always ASCII: they are compared here without a call into the
// library, which costs more than the comparison of a short key. Any other character takes the
// library's full rule.
inline char16_t lowerAscii(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// `text` begins with `prefix`, ignoring case.
inline bool sameStart(QStringView text, QStringView prefix)
{
    const qsizetype n = prefix.size();
    if (n > text.size())
        return false;
    const char16_t* a = text.utf16();
    const char16_t* b = prefix.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if ((a[i] | b[i]) >= 0x80)
            return text.startsWith(prefix, Qt::CaseInsensitive);
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Texts of different lengths are never equal ignoring case: each character is folded on its own.
inline bool same(QStringView a, QStringView b)
{
    return a.size() == b.size() && sameStart(a, b);
}

// The lines of a text, split at the line end its first line uses (as TextInputString does),
// handed out as views. A file's bytes are decoded a piece at a time, each piece ending at a line
// end: decoding a whole file first would make a second copy of it twice its size, and new memory
// is what the first file a program opens pays for most. A view stays valid until the next line
// is read.
class LineReader {
public:
    explicit LineReader(const QString& text) : m_view(text) { findLineEnd(text); }
    explicit LineReader(const QByteArray& bytes)
    {
        static const QByteArray bom("\xEF\xBB\xBF");
        m_bytes = bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(bom.size()) : QByteArrayView(bytes);
        findLineEnd(m_bytes);
        // Plain ASCII line ends: their bytes in the file are the same as their characters.
        for (QChar c : m_end)
            m_endBytes.append(char(c.unicode()));
    }
    bool AtEOF() const { return m_pos >= m_view.size() && m_bytes.isEmpty(); }
    QStringView ReadLine()
    {
        if (m_pos >= m_view.size() && !m_bytes.isEmpty())
            decodeNextPiece();
        if (m_pos >= m_view.size())
            return QStringView();
        // Lines are short: a plain loop finds their end faster than a general search.
        const char16_t* c = m_view.utf16();
        const qsizetype size = m_view.size();
        const char16_t first = m_end.front().unicode();
        qsizetype end = -1;
        if (m_end.size() == 1) {
            for (qsizetype i = m_pos; i < size; ++i)
                if (c[i] == first) {
                    end = i;
                    break;
                }
        } else {
            const char16_t second = m_end.at(1).unicode();
            for (qsizetype i = m_pos; i + 1 < size; ++i)
                if (c[i] == first && c[i + 1] == second) {
                    end = i;
                    break;
                }
        }
        if (end < 0)
            end = size;
        const QStringView line(c + m_pos, end - m_pos);
        m_pos = end < size ? end + m_end.size() : size;
        return line;
    }

private:
    static char16_t unit(QChar c) { return c.unicode(); }
    static char16_t unit(char c) { return char16_t(uchar(c)); }
    template <typename Text>
    void findLineEnd(const Text& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = unit(text.at(i));
            const char16_t next = i + 1 < text.size() ? unit(text.at(i + 1)) : 0;
            if (c == u'\r') {
                m_end = next == u'\n' ? QStringView(u"\r\n") : QStringView(u"\r");
                break;
            }
            if (c == u'\n') {
                m_end = next == u'\r' ? QStringView(u"\n\r") : QStringView(u"\n");
                break;
            }
        }
    }

    // Takes the bytes up to a line end near the piece size (or up to the end of a longer line)
    // and decodes them into the reused buffer. A line end is never inside a UTF-8 sequence, so
    // each piece decodes as it would within the whole file.
    void decodeNextPiece()
    {
        constexpr qsizetype kPiece = 64 * 1024;
        qsizetype cut = m_bytes.size();
        if (cut > kPiece) {
            const QByteArrayView window = m_bytes.first(kPiece);
            qsizetype at = window.lastIndexOf(QByteArrayView(m_endBytes));
            if (at < 0)
                at = m_bytes.indexOf(QByteArrayView(m_endBytes), kPiece - m_endBytes.size() + 1);
            if (at >= 0)
                cut = at + m_endBytes.size();
        }
        const QByteArrayView piece = m_bytes.first(cut);
        m_bytes = m_bytes.sliced(cut);
        // Station files are UTF-8, but older tools wrote Windows-1252: a piece that is not valid
        // UTF-8 takes each byte that does not fit as a Windows-1252 character.
        if (m_buffer.size() < piece.size())
            m_buffer.resize(piece.size());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QChar* to = utf8.appendToBuffer(m_buffer.data(), piece);
        if (utf8.hasError()) {
            m_fallback = can::decodeStationText(piece.toByteArray());
            m_view = m_fallback;
        } else {
            m_view = QStringView(m_buffer.constData(), to - m_buffer.constData());
        }
        m_pos = 0;
    }

    QStringView m_view;
    QStringView m_end = u"\r\n";
    qsizetype m_pos = 0;
    QByteArrayView m_bytes;  // not decoded yet
    QByteArray m_endBytes;
    QString m_buffer;
    QString m_fallback;
};

// Same rule as stationkinds::IsEntryLine, on a view. Every line of a file is put to it: the
// keywords' first characters are folded once, and a body line is mostly settled by its first
// one or two characters.
class EntryWords {
public:
    explicit EntryWords(const QStringList& keywords)
    {
        for (const QString& e : keywords)
            if (!e.isEmpty())
                words.append({e, fold(e.front())});
    }
    bool matches(QStringView line) const
    {
        qsizetype i = 0;
        while (i < line.size() && line.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= line.size())
            return false;
        const QStringView prepared = line.mid(i);
        const char16_t first = fold(prepared.front());
        for (const Word& w : words)
            if (w.first == first && sameStart(prepared, w.text))
                return true;
        return false;
    }

private:
    static char16_t fold(QChar c)
    {
        const char16_t u = c.unicode();
        return u < 0x80 ? lowerAscii(u) : c.toCaseFolded().unicode();
    }
    struct Word {
        QString text;
        char16_t first;
    };
    QVarLengthArray<Word, 4> words;
};
}

BodyLine ClassifyBodyLine(const QString& line)
{
    const LineView v = classify(line);
    BodyLine b;
    b.cls = v.cls;
    b.key = v.key.toString();
    b.value = v.value.toString();
    return b;
}

namespace {
int indexOfKey(const QStringList& keys, QStringView key)
{
    for (int i = 0; i < keys.size(); ++i)
        if (same(keys.at(i), key))
            return i;
    return -1;
}

QStringList splitList(const QString& list, QChar sep)
{
    QStringList out = list.split(sep);
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The main keys in the order the entries use them. A new key goes in just behind the key of the
// line before it; in a file where most entries bring keys of their own a list insert and a
// linear search per line would make the set-up quadratic, so the keys are a linked list with a
// hash from key to node.
class KeyOrder {
public:
    explicit KeyOrder(const QStringList& defaults, int fixed)
    {
        nodes.push_back({QString(), kEnd, false, false});  // the place before the first key
        int last = 0;
        for (const QString& k : defaults)
            last = add(k, last, int(nodes.size()) - 1 < fixed);
        tail = last;
    }
    // Restarts at the place before the first key (a new entry).
    void restart() { cursor = 0; }
    void advance()
    {
        if (cursor != kEnd)
            cursor = nodes[size_t(cursor)].next;
    }
    void use(QStringView key)
    {
        // Entries mostly repeat the order of the one before: the next key is the one expected.
        if (cursor != kEnd && cursor != 0 && nodes[size_t(cursor)].first
            && (nodes[size_t(cursor)].key == key || same(nodes[size_t(cursor)].key, key)))
            return;
        const auto it = index.constFind(key.toString().toCaseFolded());
        if (it != index.constEnd()) {
            cursor = it.value();
            return;
        }
        // The new key takes the place the cursor stands on: behind the one before it; behind
        // everything when that place is past the end or among the fixed columns.
        if (cursor == kEnd || nodes[size_t(cursor)].fixed || cursor == 0) {
            cursor = add(key.toString(), tail, false);
            tail = cursor;
            return;
        }
        // Insert before the cursor's node: a new node after it takes over its key.
        const Node here = nodes[size_t(cursor)];
        const int moved = int(nodes.size());
        nodes.push_back({here.key, here.next, here.fixed, here.first});
        nodes[size_t(cursor)].key = key.toString();
        nodes[size_t(cursor)].next = moved;
        nodes[size_t(cursor)].first = true;
        if (here.first)
            index[here.key.toCaseFolded()] = moved;
        index.insert(key.toString().toCaseFolded(), cursor);
        if (tail == cursor)
            tail = moved;
    }
    QStringList keys() const
    {
        QStringList out;
        out.reserve(index.size());
        for (int n = nodes[0].next; n != kEnd; n = nodes[size_t(n)].next)
            out << nodes[size_t(n)].key;
        return out;
    }

private:
    static constexpr int kEnd = -1;
    struct Node {
        QString key;
        int next;
        bool fixed;
        bool first;  // the first node of its key, the one a search finds
    };
    int add(const QString& key, int after, bool fixed)
    {
        const QString folded = key.toCaseFolded();
        const int n = int(nodes.size());
        const bool first = !index.contains(folded);  // a key given twice finds its first column
        nodes.push_back({key, nodes[size_t(after)].next, fixed, first});
        nodes[size_t(after)].next = n;
        if (first)
            index.insert(folded, n);
        return n;
    }
    std::vector<Node> nodes;
    QHash<QString, int> index;
    int cursor = 0;
    int tail = 0;
};

QString joinWidths(int n, const char* w)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QLatin1String(w);
    return parts.join(QStringLiteral(", "));
}
}

namespace {
QString analyze(const AppSettings& s, LineReader& in, StationTable& t, const std::function<void(const QString&)>& warn)
{
    QString first;
    if (!in.AtEOF())
        first = in.ReadLine().toString();
    const QString kind = stationkinds::Identify60213BackupFile(s, first);
    if (kind.isEmpty())
        return QString();

    const bool isGleisbild = SameText(kind, s.gMetaFileIDGleisBild);
    const bool isPrefs = SameText(kind, s.gMetaFileIDPrefs);
    t.title = kind;
    const bool lokTasks = SameText(kind, stationkinds::Identify60213BackupFile(s, s.gMetaFileIDLokomotive))
                          || SameText(kind, stationkinds::Identify60213BackupFile(s, s.gMetaFileIDLokliste));
    t.taskVisible[7] = lokTasks;
    t.taskVisible[8] = lokTasks;
    t.taskVisible[9] = stationkinds::UploadingIsSupported(s, kind);
    t.nameKeyword = s.gMetaKeywordName;

    QStringList keys;
    QStringList blocks;
    QList<QStringList> subKeys;
    int current = 0;
    int subCursor = -1;
    if (isGleisbild)
        keys = splitList(s.gMetaColumnDefaults1Gleisbild, QLatin1Char(';'));
    else if (SameText(kind, s.gMetaFileIDmfxCS2))
        keys = splitList(s.gMetaColumnDefaults1mfxdef, QLatin1Char(';'));
    // The fixed columns of a track diagram (page and element ids, position) must stay where
    // the loader expects them: keys found later go behind them.
    const int fixedColumns = isGleisbild ? int(keys.size()) : 0;
    if ((s.gMetaColumnPrefillWithDefaults || s.gMetaColumnPrefillWithExtDefaults)
        && SameText(kind, s.gMetaFileIDLokomotive)) {
        keys = splitList(s.gMetaColumnDefaults1Lokomotive, QLatin1Char(';'));
        blocks << s.gMetaColumnDefaults2Lokomotive;
        subKeys << splitList(s.gMetaColumnDefaults3Lokomotive, QLatin1Char('\\'));
        if (s.gMetaColumnPrefillWithExtDefaults) {
            blocks << s.gMetaColumnDefaults8Lokomotive << s.gMetaColumnDefaults4Lokomotive
                   << s.gMetaColumnDefaults6Lokomotive;
            subKeys << splitList(s.gMetaColumnDefaults9Lokomotive, QLatin1Char('\\'))
                    << splitList(s.gMetaColumnDefaults5Lokomotive, QLatin1Char('\\'))
                    << splitList(s.gMetaColumnDefaults7Lokomotive, QLatin1Char('\\'));
        }
    }

    const EntryWords entryWords(stationkinds::EntryKeywords(s, kind));
    KeyOrder order(keys, fixedColumns);
    bool inBody = false;
    while (!in.AtEOF()) {
        const QStringView line = in.ReadLine();
        if (!inBody) {
            inBody = entryWords.matches(line);
            continue;
        }
        LineView b = classify(line);
        if (b.cls == LineClass::Ignored) {
            // A sub-key without "=" still names a column of its block; only the loader skips it.
            const qsizetype d = line.indexOf(QLatin1String(".."));
            if (d >= 0 && line.indexOf(QLatin1Char('=')) < 0) {
                b.cls = LineClass::SubValue;
                b.key = line.mid(d + 2);
            }
        }
        switch (b.cls) {
        case LineClass::SubValue:
            // Sub-keys repeat in the order of the block before: the one after the last found is
            // tried first, spelled exactly as it is.
            if (current >= 0 && current < blocks.size()
                && !(++subCursor < subKeys[current].size() && subKeys[current].at(subCursor) == b.key)
                && (subCursor = indexOfKey(subKeys[current], b.key)) < 0) {
                if (!(isPrefs && (same(b.key, s.gMetaKeywordLokId_old) || same(b.key, s.gMetaKeywordLokId_new))))
                    subKeys[current] << b.key.toString();
            }
            break;
        case LineClass::Value:
            order.advance();
            order.use(b.key);
            break;
        case LineClass::Block: {
            order.advance();
            // Blocks mostly repeat the one before (a loco's functions): that one is tried first.
            int idx = current >= 0 && current < blocks.size() && blocks.at(current) == b.key
                          ? current
                          : indexOfKey(blocks, b.key);
            if (idx < 0) {
                blocks << b.key.toString();
                subKeys << QStringList();
                idx = int(blocks.size()) - 1;
            }
            current = idx;
            subCursor = -1;
            break;
        }
        case LineClass::Ignored:
            if (entryWords.matches(line))
                order.restart();
            break;
        }
    }
    keys = order.keys();

    t.prefsMarkerColumn = -1;
    if (isPrefs) {
        keys << QStringLiteral("Page");
        t.prefsMarkerColumn = keys.size() - 1;
    }
    if (SameText(kind, s.gMetaFileIDCVGruppe)) {
        QStringList k{QStringLiteral("prg/reg")};
        if (!subKeys.isEmpty())
            k << subKeys.first();
        keys = k;
        blocks.clear();
        subKeys.clear();
    }
    if (isGleisbild) {
        t.specialColumnsGBSseite = 2;
        t.specialColumnGBSelementID = 2;
        t.specialColumnGBSseitenID = 3;
        t.specialColumnGBSkoordY = 4;
        t.specialColumnGBSkoordX = 5;
    }

    QString widths = joinWidths(int(keys.size()), "100");
    for (const QString& block : blocks) {
        keys << block;
        widths += widths.isEmpty() ? QStringLiteral("0") : QStringLiteral(", 0");
    }
    t.headings = keys;
    t.columnWidths = widths;

    int count = int(blocks.size());
    if (count == 0) {
        for (StationSubList& sl : t.sub)
            sl.visible = false;
        t.listWidth = t.windowWidth;
    } else {
        if (count > StationTable::kSubLists) {
            if (warn)
                warn(QStringLiteral("Warning: more sub-entry columns found than this program can handle. Not all "
                                    "data can be displayed. Do not edit this file with this tool!"));
            count = StationTable::kSubLists;
        }
        for (int n = 0; n < StationTable::kSubLists; ++n) {
            StationSubList& sl = t.sub[n];
            sl.visible = n < count;
            if (n < count) {
                sl.caption = blocks.at(n);
                sl.headings = subKeys.at(n);
                sl.columnWidths = joinWidths(int(sl.headings.size()), "80");
                sl.scrollPositionX = 0;
            } else {
                sl.caption.clear();
                sl.headings.clear();
            }
        }
        t.listWidth = t.windowWidth / (count + 1) - 10;
    }
    return kind;
}
}

QString Analyze60214File(const AppSettings& s, const QString& text, StationTable& t,
                         const std::function<void(const QString&)>& warn)
{
    LineReader in(text);
    return analyze(s, in, t, warn);
}

QString Analyze60214File(const AppSettings& s, const QByteArray& bytes, StationTable& t,
                         const std::function<void(const QString&)>& warn)
{
    LineReader in(bytes);
    return analyze(s, in, t, warn);
}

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

void recordKey(StationCell* c, const QString& key, int field, bool empty)
{
    if (c->keyBlocks == 0)
        c->keyBlocks = 1;
    if (c->fieldKeys.isEmpty())
        c->fieldKeys.reserve(8);
    c->fieldKeys.append({key, c->keyBlocks - 1, field, empty});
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
                c->fieldKeys.append({columns.key(l), j, l, false});
    }
}

// Sub-values kept by the order of their lines. An empty first value leaves no field in the
// tag grammar; the key record then skips it too, so keys and fields stay aligned.
void appendOrdered(StationCell* c, const QString& subKey, QStringView value)
{
    if (!c)
        return;
    appendField(c->tag, value);
    const int fields = fieldCount(c->tag);
    if (fields > 0)
        recordKey(c, subKey, fields - 1, value.isEmpty());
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

void generalLine(const AppSettings& s, StationTable& t, const Indexes& ix, LoadState& st, const LineView& b)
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
            c->text = b.value.toString();
            c->present = c->text.isEmpty();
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
        if (st.cursor < 1)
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
        const bool plain = position >= count && !b.value.isEmpty() && c->fieldKeys.isEmpty()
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
            recordKey(c, st.intern(b.key), position, b.value.isEmpty());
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
        if (StationCell* c = t.TouchCell(row, st.cursor)) {
            c->text = b.value.toString();
            c->present = c->text.isEmpty();
        }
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
        appendOrdered(t.TouchCell(row, st.cursor), st.intern(b.key), b.value);
        break;
    case LineClass::Ignored:
        break;
    }
}

void elementLine(const AppSettings& s, StationTable& t, const Indexes& ix, LoadState& st, const LineView& b)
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
            if (StationCell* c = t.TouchCell(row, idCol)) {
                c->text = b.value.toString();
                c->present = c->text.isEmpty();
            }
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
            if (StationCell* c = t.TouchCell(row, st.cursor)) {
                c->text = b.value.toString();
                c->present = c->text.isEmpty();
            }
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
        if (st.cursor > 0)
            appendOrdered(t.CellAt(row, st.cursor - 1), st.intern(b.key), b.value);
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
        if (StationCell* c = t.TouchCell(row, st.cursor)) {
            c->text = b.value.toString();
            c->present = c->text.isEmpty();
        }
        ++st.cursor;
        break;
    case LineClass::Value:
    case LineClass::Block: {
        const int col = ix.main.find(b.key);
        if (col >= 0 && col < t.ColumnCount())
            st.cursor = col;
        if (StationCell* c = t.TouchCell(row, st.cursor)) {
            c->text = (b.cls == LineClass::Value ? b.value : line.mid(2)).toString();
            c->present = c->text.isEmpty();
        }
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

bool load(const AppSettings& s, StationTable& t, LineReader& in, const QString& fileType)
{
    QString first;
    if (!in.AtEOF()) {
        first = in.ReadLine().toString();
        t.preface << first;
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
        t.preface << line.toString();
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
        t.rows[t.AddRow()].entryLine = line.toString();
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

bool Load60213File(const AppSettings& s, StationTable& t, const QString& text, const QString& fileType)
{
    LineReader in(text);
    return load(s, t, in, fileType);
}

bool Load60213File(const AppSettings& s, StationTable& t, const QByteArray& bytes, const QString& fileType)
{
    LineReader in(bytes);
    return load(s, t, in, fileType);
}
}
