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
#include <vector>

using stationtext::SameText;

namespace stationreader {

using namespace lines;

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
QString analyze(const BaseSettings& s, LineReader& in, StationTable& t, const std::function<void(const QString&)>& warn)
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
    t.analysed = true;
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
    // Sub-keys count only under an open block, as the loader takes them.
    bool blockOpen = false;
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
            if (blockOpen && current >= 0 && current < blocks.size()
                && !(++subCursor < subKeys[current].size() && subKeys[current].at(subCursor) == b.key)
                && (subCursor = indexOfKey(subKeys[current], b.key)) < 0) {
                if (!(isPrefs && (same(b.key, s.gMetaKeywordLokId_old) || same(b.key, s.gMetaKeywordLokId_new))))
                    subKeys[current] << b.key.toString();
            }
            break;
        case LineClass::Value:
            order.advance();
            order.use(b.key);
            blockOpen = false;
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
            blockOpen = true;
            break;
        }
        case LineClass::Ignored:
            if (entryWords.matches(line)) {
                order.restart();
                blockOpen = false;
            }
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

QString Analyze60214File(const BaseSettings& s, const QString& text, StationTable& t,
                         const std::function<void(const QString&)>& warn)
{
    LineReader in(text);
    return analyze(s, in, t, warn);
}

QString Analyze60214File(const BaseSettings& s, const QByteArray& bytes, StationTable& t,
                         const std::function<void(const QString&)>& warn)
{
    LineReader in(bytes);
    return analyze(s, in, t, warn);
}
}
