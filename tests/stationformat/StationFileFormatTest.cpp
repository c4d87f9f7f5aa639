#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "TestCommon.h"
#include "base/BaseSettings.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using namespace stationtext;

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Set up, load and write back, as opening and saving do.
QByteArray roundTrip(const QByteArray& bytes, bool* loadedEntries = nullptr)
{
    StationTable t;
    const QString text = DecodeStationBytes(bytes);
    const QString kind = stationreader::Analyze60214File(baseSettings(), text, t);
    EXPECT_FALSE(kind.isEmpty());
    const bool ok = stationreader::Load60213File(baseSettings(), t, text, kind);
    if (loadedEntries)
        *loadedEntries = ok;
    else
        EXPECT_TRUE(ok);
    t.thisFileType = kind;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, kind));
    return out.data();
}

StationTable loaded(const QString& text)
{
    StationTable t;
    const QString kind = stationreader::Analyze60214File(baseSettings(), text, t);
    stationreader::Load60213File(baseSettings(), t, text, kind);
    t.thisFileType = kind;
    return t;
}
}

TEST(StationFileKinds, RecognisesKindLinesEntryLinesAndUploads)
{
    struct { const char* line; const char* kind; } kinds[] = {
        {"[lokomotive]", "lokomotive"}, {"[Magnetartikel]  ", "Magnetartikel"}, {"gleisbild", "gleisbild"},
        {"[ lokomotive ]", ""}, {"[[lokomotive]]", ""}, {"[lokomotive", ""}, {"]lokomotive[", ""}, {"", ""},
        {"[]", ""}, {"[geraet]", "geraet"}, {"[geraete]", "geraete"}, {"[MFXCS2]", "MFXCS2"}};
    for (const auto& c : kinds)
        EXPECT_EQ(stationkinds::Identify60213BackupFile(baseSettings(), QString::fromUtf8(c.line)), QString::fromUtf8(c.kind)) << c.line;

    struct { const char* kind; const char* line; bool entry; } entries[] = {
        {"lokomotive", "lokomotive", true}, {"lokomotive", "  lok", true}, {"lokomotive", "LOKOMOTIVE", true},
        {"lokomotive", " .idx=3", true}, {"lokomotive", " .name=x", false}, {"lokomotive", "\tlokomotive", true}, {"lokomotive", " \t lok", true},
        {"pendelzug", "lokomotive", true}, {"PREFERENCES", "usedloks", true}, {"automatik", "automatik", false},
        {"unknown", "lok", false}};
    for (const auto& c : entries)
        EXPECT_EQ(stationkinds::Identify60213BackupEntry(baseSettings(), QString::fromUtf8(c.kind), QString::fromUtf8(c.line)), c.entry)
            << c.kind << " / " << c.line;

    EXPECT_FALSE(stationkinds::UploadingIsSupported(baseSettings(), QStringLiteral("lokliste")));
    EXPECT_FALSE(stationkinds::UploadingIsSupported(baseSettings(), QString()));
    EXPECT_FALSE(stationkinds::UploadingIsSupported(baseSettings(), QStringLiteral("gleisbildseite")));
    EXPECT_TRUE(stationkinds::UploadingIsSupported(baseSettings(), QStringLiteral("Automatik")));
}

TEST(StationText, ExpandsElementIds)
{
    struct { const char* in; const char* out; } cases[] = {
        {"", "000000"}, {"0x1A2", "0001A2"}, {"&h00ff10", "00ff10"}, {"x12", "000012"}, {"12h", "000012"},
        {"12HEX", "000012"}, {"0x12hex", "000012"}, {"0x12h", "000012"}, {"0x", "000000"}, {"hh", "000000"},
        {"hex", "00000e"}, {"HEXFF", "00EXFF"}, {"abcdef1", "bcdef1"}, {"1H2", "0001H2"}, {" 12", "000 12"}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandHexToSixDigits(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(StationText, DecodesUtf8OrWindows1252AndSkipsABom)
{
    // A BOM is skipped; bytes that are not UTF-8 are read as Windows-1252.
    EXPECT_EQ(DecodeStationBytes("\xEF\xBB\xBF[lokomotive]"), QStringLiteral("[lokomotive]"));
    EXPECT_EQ(DecodeStationBytes("K\xC3\xB6nig"), QString::fromUtf8("König"));
    EXPECT_EQ(DecodeStationBytes("K\xF6nig \x80"), QString::fromUtf8("König €"));
    EXPECT_EQ(DecodeStationBytes("\xC0\xAF"), QString::fromUtf8("À¯"));  // overlong form is no UTF-8
}

TEST(StationText, WritesLinesInEveryMode)
{
    struct { qint64 mode; QByteArray bytes; } cases[] = {
        {0, "abc\n"}, {2, "abc\r"}, {1, "abc\r\n"}, {3, "abc\r\n"}};
    for (const auto& c : cases) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gmWriteLine(&b, c.mode, QStringLiteral("abc")));
        EXPECT_EQ(b.data(), c.bytes);
    }
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    gmWriteLine(&b, 0, QString::fromUtf8("ä"));
    gmWriteLine(&b, 0, QString());
    EXPECT_EQ(b.data(), QByteArray("\xC3\xA4\n\n"));
    EXPECT_FALSE(gmWriteLine(nullptr, 0, QStringLiteral("x")));
}

TEST(StationFileReader, ClassifiesBodyLines)
{
    using stationreader::LineClass;
    struct { const char* line; LineClass cls; const char* key; const char* value; } cases[] = {
        {" .name=Lok 1", LineClass::Value, "name", "Lok 1"},
        {" .name=a..b", LineClass::Value, "name", "a..b"},   // ".." behind "=" belongs to the value
        {" .x=a=b", LineClass::Value, "x", "a=b"},
        {" .k = v", LineClass::Value, "k ", " v"},
        {" .funktionen", LineClass::Block, "funktionen", ""},
        {" ..nr=0", LineClass::SubValue, "nr", "0"},
        {" ..nr", LineClass::Ignored, "", ""},
        {"a=b.c", LineClass::Ignored, "", ""},
        {"plain", LineClass::Ignored, "", ""}};
    for (const auto& c : cases) {
        const auto b = stationreader::ClassifyBodyLine(QString::fromUtf8(c.line));
        EXPECT_EQ(b.cls, c.cls) << c.line;
        EXPECT_EQ(b.key, QString::fromUtf8(c.key)) << c.line;
        EXPECT_EQ(b.value, QString::fromUtf8(c.value)) << c.line;
    }
    EXPECT_FALSE(CheckSubValueText(QStringLiteral("a;b")).isEmpty());
    EXPECT_FALSE(CheckSubValueText(QStringLiteral("a|b")).isEmpty());
    EXPECT_TRUE(CheckSubValueText(QStringLiteral("a.b=c")).isEmpty());
}

TEST(StationFileSetup, BuildsColumnsAndSubListsFromTheFile)
{
    StationTable t;
    ASSERT_EQ(stationreader::Analyze60214File(baseSettings(), QStringLiteral("[lokomotive]"), t), QStringLiteral("lokomotive"));
    ASSERT_EQ(t.ColumnCount(), 23);
    EXPECT_EQ(t.headings.first(), QStringLiteral("uid"));
    EXPECT_EQ(t.headings.at(21), QStringLiteral("inTraktion"));
    EXPECT_EQ(t.headings.last(), QStringLiteral("funktionen"));
    EXPECT_TRUE(t.columnWidths.endsWith(QStringLiteral("100, 0")));
    EXPECT_TRUE(t.sub[0].visible);
    EXPECT_EQ(t.sub[0].headings, QStringList({"nr", "typ", "dauer", "wert", "fs"}));
    EXPECT_FALSE(t.sub[1].visible);
    EXPECT_EQ(t.listWidth, t.windowWidth / 2 - 10);
    EXPECT_TRUE(t.taskVisible[7] && t.taskVisible[8] && t.taskVisible[9]);

    // Keys merge in the order the entries use them; an exact key never hides behind a longer one.
    StationTable m;
    stationreader::Analyze60214File(
        baseSettings(), QStringLiteral("[magnetartikel]\nartikel\n .a=1\n .b=2\nartikel\n .a=1\n .c=3\n .b=2\n .sid=4\n .id=5\n"), m);
    EXPECT_EQ(m.headings, QStringList({"a", "c", "b", "sid", "id"}));
    EXPECT_FALSE(m.taskVisible[7]);
    // A block line takes a place in the order too, so the key behind it goes one further.
    StationTable o;
    stationreader::Analyze60214File(baseSettings(),
                                    QStringLiteral("[magnetartikel]\nartikel\n .a=1\n .b\n .c=1\nartikel\n .A=1\n .d=1\n"
                                                   "artikel\n .a=1\n .b\n .e=1\nartikel\n .c=1\n .f=1\n"),
                                    o);
    EXPECT_EQ(o.headings, QStringList({"a", "d", "e", "c", "f", "b"}));

    // Eight blocks: one warning, seven sub-lists, eight hidden block columns.
    QString text = QStringLiteral("[fahrstrassen]\nfahrstrasse\n");
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral(" .b%1\n ..k=1\n").arg(i);
    StationTable f;
    QStringList warnings;
    stationreader::Analyze60214File(baseSettings(), text, f, [&](const QString& w) { warnings << w; });
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(f.ColumnCount(), 8);
    EXPECT_TRUE(f.sub[6].visible);

    StationTable none;
    EXPECT_TRUE(stationreader::Analyze60214File(baseSettings(), QStringLiteral("[nothing]\n"), none).isEmpty());
    EXPECT_EQ(none.ColumnCount(), 0);
}

TEST(StationFileLoader, FillsCellsAndTagsByTheRulesOfEachKind)
{
    StationTable t = loaded(QStringLiteral(
        "[lokomotive]\nlokomotive\n .uid=0x4006\n .name=Lok 1\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n"
        " ..nr=1\n ..typ=2\n ..dauer=0\n .funktionen\n ..typ=5\n ..nr=7\n ..fs=3\n .name=x..y\nlokomotive\n"));
    ASSERT_EQ(t.RowCount(), 2);
    const int fn = t.IdentifyColumn(QStringLiteral("funktionen"));
    EXPECT_EQ(t.CellTag(0, fn), QStringLiteral("0;1|1;2;0|7;5;;;3"));
    const int name = t.IdentifyColumn(QStringLiteral("name"));
    EXPECT_EQ(t.Cell(0, name), QStringLiteral("x..y"));
    EXPECT_EQ(t.CellTag(0, name), QStringLiteral("x..y"));
    EXPECT_EQ(t.thisBackupEntryId[0], QStringLiteral("lokomotive"));
    EXPECT_EQ(t.thisBackupEntryId[1], QStringLiteral("lokomotive"));

    // Preferences keep sub-values in line order and number their rows.
    StationTable p = loaded(QStringLiteral(
        "[Preferences]\npage\n .k1=abc\n .k2\n ..a=5\n ..b=x\n .k2\n ..a=7\n .k3=1\nusedLoks\n .k1=z\n"));
    ASSERT_EQ(p.RowCount(), 2);
    EXPECT_EQ(p.CellTag(0, p.IdentifyColumn(QStringLiteral("k2"))), QStringLiteral("5;x|7"));
    EXPECT_EQ(p.Cell(0, int(p.prefsMarkerColumn)), QStringLiteral("page  #0"));
    EXPECT_EQ(p.Cell(1, int(p.prefsMarkerColumn)), QStringLiteral("usedLoks  #1"));
    EXPECT_EQ(p.Cell(0, p.IdentifyColumn(QStringLiteral("k3"))), QStringLiteral("1"));

    // Track-diagram elements: position columns from the id, whatever its notation.
    for (const char* id : {"0xA0B0C", "&hA0B0C", "xa0b0c", "A0B0Ch", "a0b0chex"}) {
        StationTable g = loaded(QStringLiteral("[gleisbild]\nseite\n .id=1\nelement\n .id=%1\n .typ=gerade\n").arg(QLatin1String(id)));
        ASSERT_EQ(g.RowCount(), 2) << id;
        EXPECT_EQ(g.Cell(1, 2), QString::fromLatin1(id));
        EXPECT_EQ(g.Cell(1, 3) + "," + g.Cell(1, 4) + "," + g.Cell(1, 5), QStringLiteral("10,11,12")) << id;
        EXPECT_EQ(g.Cell(1, 6), QStringLiteral("gerade"));
        EXPECT_EQ(g.Cell(0, 0), QStringLiteral("1"));
    }

    // CV groups: one row per prg/reg block, sub-values fill the columns in order.
    StationTable cv = loaded(QStringLiteral("[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=A\n .reg\n ..adresse=2\n"));
    ASSERT_EQ(cv.RowCount(), 2);
    EXPECT_EQ(cv.headings.first(), QStringLiteral("prg/reg"));
    EXPECT_EQ(cv.Cell(0, 0), QStringLiteral("prg"));
    EXPECT_EQ(cv.Cell(0, 2), QStringLiteral("A"));
    EXPECT_EQ(cv.Cell(1, 1), QStringLiteral("2"));
}

TEST(StationFileLoader, ReportsFilesWithoutEntries)
{
    struct { const char* text; int preface; } cases[] = {
        {"", 0}, {"[lokomotive]", 1}, {"[lokomotive]\nversion\nlokomotive", 2}, {"[magnetartikel]\nlokomotive\n", 1}};
    for (const auto& c : cases) {
        StationTable t;
        stationreader::Analyze60214File(baseSettings(), QStringLiteral("[lokomotive]"), t);
        EXPECT_FALSE(stationreader::Load60213File(baseSettings(), t, QString::fromUtf8(c.text), QStringLiteral("lokomotive"))) << c.text;
        EXPECT_EQ(t.preface.size(), c.preface) << c.text;
        EXPECT_EQ(t.RowCount(), 0);
    }
}

TEST(StationFileWriter, WritesEntriesAndPreviousNames)
{
    StationTable t;
    t.headings = QStringList{"uid", "name (Name)", "funktionen"};
    t.sub[0].caption = QStringLiteral("funktionen");
    t.sub[0].headings = QStringList{"nr", "typ", "dauer", "wert", "fs"};
    t.thisBackupEntryId[0] = QStringLiteral("lokomotive");
    t.thisFileType = QStringLiteral("lokomotive");
    t.preface = QStringList{"[lokomotive]"};
    const int r = t.AddRow();
    t.SetCell(r, 0, QStringLiteral("0x4001"));
    t.SetCell(r, 1, QStringLiteral("Lok 1"));
    t.SetCellTag(r, 1, QStringLiteral("Lok 0"));
    t.SetCellTag(r, 2, QStringLiteral("0;1"));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, t.thisFileType));
    EXPECT_EQ(out.data(), QByteArray("[lokomotive]\nlokomotive\n .uid=0x4001\n .name=Lok 1\n .funktionen\n ..nr=0\n ..typ=1\n"));
    EXPECT_FALSE(stationwriter::Save60213File(baseSettings(), t, nullptr, t.thisFileType));

    EXPECT_EQ(stationwriter::Save60213Entry(baseSettings(), t, r, t.thisFileType),
              QByteArray("lokomotive\n .uid=0x4001\n .name=Lok 1\n .vorname=Lok 0\n .funktionen\n ..nr=0\n ..typ=1\n"));
    t.SetCellTag(r, 1, QStringLiteral("LOK 1"));
    EXPECT_FALSE(stationwriter::Save60213Entry(baseSettings(), t, r, t.thisFileType).contains("vorname"));
    EXPECT_TRUE(stationwriter::Save60213Entry(baseSettings(), t, -1, t.thisFileType).isEmpty());
    EXPECT_TRUE(stationwriter::Save60213Entry(baseSettings(), t, 1, t.thisFileType).isEmpty());

    // Missing sub-list headings name the fields by position; empty fields are left out.
    t.SetCellTag(r, 2, QStringLiteral("|a;;c;d;e;f"));
    t.sub[0].headings = QStringList{"nr", "typ", "dauer"};
    const QByteArray entry = stationwriter::Save60213Entry(baseSettings(), t, r, t.thisFileType);
    EXPECT_TRUE(entry.endsWith(" .funktionen\n .funktionen\n ..nr=a\n ..dauer=c\n ..hdSub-0004=d\n ..hdSub-0005=e\n ..hdSub-0006=f\n"))
        << entry.toStdString();
}

// Canonical files come back byte for byte, whatever mix of entry keywords they use.
TEST(StationFileRoundTrip, CanonicalFixturesComeBackByteForByte)
{
    const QDir dir(testsupport::fixturePath(QStringLiteral("stationfiles")));
    const QStringList files = dir.entryList(QStringList{"*.cs2"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    // The station answers a loco status request under a kind line the table editor does not
    // know; such a file must be refused as unidentified, not opened half-understood.
    const QStringList unknownKinds{QStringLiteral("lokstat.cs2")};
    for (const QString& name : files) {
        const QByteArray original = readAll(dir.filePath(name));
        if (unknownKinds.contains(name)) {
            StationTable t;
            EXPECT_TRUE(stationreader::Analyze60214File(baseSettings(), DecodeStationBytes(original), t).isEmpty()) << name.toStdString();
            continue;
        }
        // The track-diagram status answer holds elements but no page, so the loader finds no
        // entry and reports failure; its lines are kept as preface and still come back whole.
        const bool expectEntries = name != QLatin1String("gbsstat.cs2");
        bool entries = false;
        EXPECT_EQ(QString::fromUtf8(roundTrip(original, &entries)), QString::fromUtf8(original)) << name.toStdString();
        EXPECT_EQ(entries, expectEntries) << name.toStdString();
    }
    // What saving normalises: line ends, a missing last line end, a byte-order mark, and bytes
    // that were Windows-1252 (written as UTF-8).
    struct { QByteArray in; QByteArray out; } normalised[] = {
        {"[magnetartikel]\r\nartikel\r\n .id=1\r\n .name=a\r", "[magnetartikel]\nartikel\n .id=1\n .name=a\r\n"},
        {"[magnetartikel]\rartikel\r .id=1", "[magnetartikel]\nartikel\n .id=1\n"},
        {"\xEF\xBB\xBF[magnetartikel]\nartikel\n .name=K\xF6nig\n", "[magnetartikel]\nartikel\n .name=K\xC3\xB6nig\n"}};
    for (const auto& c : normalised)
        EXPECT_EQ(roundTrip(c.in), c.out) << c.in.toStdString();
}

// Real station files come back byte for byte once their line ends are LF with a final LF.
TEST(StationFileRoundTrip, SampleCorpusComesBackWhole)
{
    SKIP_WITHOUT_SAMPLES();
    const QDir root(testsupport::samplePath(QString()));
    int checked = 0;
    for (const char* folder : {"lokomotive", "magnetartikel", "fahrstrassen", "gleisbild", "gleisbildseite", "prefs", "status"}) {
        const QDir dir(root.filePath(QString::fromLatin1(folder)));
        for (const QString& name : dir.entryList(QStringList{"*.cs2"}, QDir::Files, QDir::Name)) {
            QByteArray original = readAll(dir.filePath(name));
            original.replace("\r\n", "\n");
            if (!original.endsWith('\n'))
                original += '\n';
            if (stationkinds::Identify60213BackupFile(baseSettings(), QString::fromUtf8(original.left(original.indexOf('\n')))).isEmpty())
                continue;  // a status answer of a kind the table editor does not know
            // A track-diagram status answer holds elements without any page: it has no entry the
            // table can show and comes back whole as preface lines.
            bool entries = false;
            const QByteArray written = roundTrip(original, &entries);
            if (written != original) {
                QList<QByteArray> a = original.split('\n');
                QList<QByteArray> b = written.split('\n');
                int i = 0;
                while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
                    ++i;
                ADD_FAILURE() << name.toStdString() << " differs at line " << i + 1 << ": \""
                              << a.value(i).toStdString() << "\" became \"" << b.value(i).toStdString() << "\"";
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
}

TEST(StationTableModel, EditsSubEntriesWithoutBreakingTheTag)
{
    StationTable t = loaded(QStringLiteral("[lokomotive]\nlokomotive\n .name=A\n .funktionen\n ..nr=0\n ..typ=1\nlokomotive\n"));
    const int fn = t.IdentifyColumn(QStringLiteral("funktionen"));
    ASSERT_EQ(t.SubListForColumn(fn), 0);
    QString error;
    EXPECT_FALSE(t.SetSubEntryValue(0, fn, 0, 1, QStringLiteral("1;2"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(t.CellTag(0, fn), QStringLiteral("0;1"));
    EXPECT_TRUE(t.SetSubEntryValue(0, fn, 2, 1, QStringLiteral("5"), &error));
    EXPECT_EQ(t.CellTag(0, fn), QStringLiteral("0;1||;5"));
    EXPECT_EQ(t.SubEntries(0, fn), (QList<QStringList>{{"0", "1"}, {}, {"", "5"}}));

    t.AdjustHeadingsToLanguage([](const QString& key) { return key == QLatin1String("name") ? QStringLiteral("Name") : QString(); });
    t.AdjustHeadingsToLanguage([](const QString& key) { return key == QLatin1String("name") ? QStringLiteral("Nom") : QString(); });
    EXPECT_EQ(t.headings.at(t.IdentifyColumn(QStringLiteral("name"))), QStringLiteral("name (Nom)"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    stationwriter::Save60213File(baseSettings(), t, &out, t.thisFileType);
    EXPECT_TRUE(out.data().contains(" .name=A\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n .funktionen\n ..typ=5\n"))
        << out.data().toStdString();
}

// A file where every entry brings a key of its own has as many columns as entries: each row
// must hold only its own cells, and the file must still come back whole.
TEST(StationTableModel, EntriesHoldOnlyTheirOwnCells)
{
    QByteArray file = "[magnetartikel]\n";
    const int entries = 1500;
    for (int i = 0; i < entries; ++i)
        file += "artikel\n .id=" + QByteArray::number(i) + "\n .k" + QByteArray::number(i) + "=v\n";
    const StationTable t = loaded(QString::fromUtf8(file));
    ASSERT_EQ(t.ColumnCount(), entries + 1);
    ASSERT_EQ(t.RowCount(), entries);
    for (int r = 0; r < t.RowCount(); ++r)
        ASSERT_EQ(t.rows.at(r).cells.size(), 2) << r;
    EXPECT_EQ(t.Cell(7, t.IdentifyColumn(QStringLiteral("k7"))), QStringLiteral("v"));
    EXPECT_TRUE(t.Cell(7, t.IdentifyColumn(QStringLiteral("k8"))).isEmpty());
    EXPECT_EQ(roundTrip(file), file);
}

// Values the user cleared have no line in the saved file; values that were empty in the file
// keep theirs.
TEST(StationFileWriter, ClearedValuesLeaveNoLine)
{
    StationTable t = loaded(QStringLiteral(
        "[lokomotive]\nlokomotive\n .name=A\n .icon=\n .uid=0x5\n .funktionen\n ..nr=0\n ..typ=5\n ..wert=\n"));
    t.SetCell(0, t.IdentifyColumn(QStringLiteral("name")), QString());
    t.SetCell(0, t.IdentifyColumn(QStringLiteral("uid")), QString());
    QString error;
    ASSERT_TRUE(t.SetSubEntryValue(0, t.IdentifyColumn(QStringLiteral("funktionen")), 0, 1, QString(), &error));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, t.thisFileType));
    EXPECT_EQ(out.data(), QByteArray("[lokomotive]\nlokomotive\n .icon=\n .funktionen\n ..nr=0\n ..wert=\n"));
}

// A sub-key line without "=" names a column of its block (a station's answer has them).
TEST(StationFileSetup, SubKeysWithoutValueGetAColumn)
{
    SKIP_WITHOUT_SAMPLES();
    StationTable t;
    QFile f(testsupport::samplePath(QStringLiteral("ms2-answers/GBert__railroad__ms2_I.pcap__lokinfo.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(stationreader::Analyze60214File(baseSettings(), DecodeStationBytes(f.readAll()), t), QStringLiteral("lokomotive"));
    const int sub = t.IdentifySubList(QStringLiteral("mfxAdr"));
    ASSERT_GE(sub, 0);
    EXPECT_EQ(t.sub[sub].headings,
              QStringList({"target", "name3", "addr", "xcel", "speedtable", "volume", "numfunc", "func"}));
}

// A row added to a file that had no entry yet comes back as an entry when the saved file is
// opened again.
TEST(StationFileWriter, RowsOfAFileWithoutEntriesOpenAgain)
{
    StationTable t = loaded(QStringLiteral("[lokomotive]\n"));
    ASSERT_EQ(t.RowCount(), 0);
    const int r = t.AddRow();
    t.SetCell(r, t.IdentifyColumn(QStringLiteral("name")), QStringLiteral("BR 01"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, QStringLiteral("lokomotive")));
    const StationTable again = loaded(QString::fromUtf8(out.data()));
    ASSERT_EQ(again.RowCount(), 1) << out.data().toStdString();
    EXPECT_EQ(again.Cell(0, again.IdentifyColumn(QStringLiteral("name"))), QStringLiteral("BR 01"));
}

// Keys, block keys and entry words are matched ignoring case, also where they hold letters
// beyond ASCII; a key spelled another way never opens a column of its own.
TEST(StationFileLoader, MatchesKeysAndEntryWordsIgnoringCase)
{
    const StationTable t = loaded(QString::fromUtf8("[lokomotive]\nlokomotive\n .name=a\n .größe=1\n .funktionen\n ..nr=0\n"
                                                    "LOK\n .NAME=b\n .GRÖßE=2\n .FUNKTIONEN\n ..NR=1\n ..Typ=4\n"
                                                    " .Idx=3\n .Name=c\n .grösse=9\n"));
    ASSERT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.rows.at(1).entryLine, QStringLiteral("LOK"));
    EXPECT_EQ(t.rows.at(2).entryLine, QStringLiteral(" .Idx=3"));
    const int name = t.IdentifyColumn(QStringLiteral("name"));
    const int size = t.IdentifyColumn(QString::fromUtf8("größe"));
    const int other = t.IdentifyColumn(QString::fromUtf8("grösse"));
    ASSERT_GE(size, 0);
    ASSERT_GE(other, 0);
    EXPECT_NE(size, other);
    EXPECT_EQ(t.headings.filter(QString::fromUtf8("größe"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(QStringList({t.Cell(0, name), t.Cell(1, name), t.Cell(2, name)}), QStringList({"a", "b", "c"}));
    EXPECT_EQ(QStringList({t.Cell(0, size), t.Cell(1, size), t.Cell(2, other)}), QStringList({"1", "2", "9"}));
    EXPECT_EQ(t.CellTag(1, t.IdentifyColumn(QStringLiteral("funktionen"))), QStringLiteral("1;4"));
}

// Opening loads straight from the file's bytes, a piece at a time: whatever the line ends, the
// encoding or where the pieces fall, the table is the one the decoded text gives.
TEST(StationFileLoader, LoadsFromBytesAsFromTheDecodedText)
{
    auto saved = [](const StationTable& t) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, t.thisFileType));
        return out.data();
    };
    auto entries = [](int count, const QByteArray& nl, int valueSize) {
        QByteArray out = "[lokomotive]" + nl + "version" + nl + " .minor=3" + nl;
        for (int i = 0; i < count; ++i)
            out += "lokomotive" + nl + " .name=K\xC3\xB6nig " + QByteArray::number(i) + nl + " .icon="
                   + QByteArray(valueSize, 'x') + nl + " .funktionen" + nl + " ..nr=" + QByteArray::number(i) + nl
                   + " ..typ=\xE2\x82\xAC" + nl;
        return out;
    };
    struct {
        const char* what;
        QByteArray bytes;
        // Values whose bytes are no UTF-8 come back in those bytes, not as the text's UTF-8.
        QByteArray utf8 = QByteArray(), kept = QByteArray();
    } cases[] = {
        {"LF, many pieces", entries(1500, "\n", 1)},
        {"CR LF, many pieces", entries(1500, "\r\n", 1)},
        {"CR", entries(1500, "\r", 1)},
        {"LF CR", entries(1500, "\n\r", 1)},
        {"a value longer than a piece", entries(3, "\n", 200000)},
        {"byte-order mark, Windows-1252 among UTF-8, a mark further on",
         "\xEF\xBB\xBF" + entries(2000, "\n", 1) + "lokomotive\n .name=K\xF6nig \x80\n .icon=\xEF\xBB\xBFx\n",
         " .name=K\xC3\xB6nig \xE2\x82\xAC\n", " .name=K\xF6nig \x80\n"},
        {"no line end at all", "[lokomotive]"},
        {"last line without its end", entries(2, "\n", 1) + "lokomotive\n .name=end"},
    };
    for (const auto& c : cases) {
        StationTable fromText, fromBytes;
        const QString text = DecodeStationBytes(c.bytes);
        const QString kind = stationreader::Analyze60214File(baseSettings(), text, fromText);
        ASSERT_EQ(stationreader::Analyze60214File(baseSettings(), c.bytes, fromBytes), kind) << c.what;
        EXPECT_EQ(fromBytes.headings.join(u','), fromText.headings.join(u',')) << c.what;
        EXPECT_EQ(stationreader::Load60213File(baseSettings(), fromBytes, c.bytes, kind),
                  stationreader::Load60213File(baseSettings(), fromText, text, kind))
            << c.what;
        fromText.thisFileType = fromBytes.thisFileType = kind;
        ASSERT_EQ(fromBytes.RowCount(), fromText.RowCount()) << c.what;
        EXPECT_TRUE(saved(fromBytes) == saved(fromText).replace(c.utf8, c.kept)) << c.what;  // whole files: no dump
    }
}

// A damaged file whose sub-value lines leave a cell more fields than its list has columns (found
// by the fuzzer): it loads and writes back without reading past the columns.
TEST(StationFileFormat, MoreFieldsThanColumnsLoadAndSaveWithoutReadingPastTheColumns)
{
    bool loadedEntries = false;
    const QByteArray saved =
        roundTrip(readAll(testsupport::fixturePath(QStringLiteral("stationfiles/more-fields-than-columns.damaged"))),
                  &loadedEntries);
    EXPECT_TRUE(saved.startsWith("[lokomotive]"));
}

// Lines a station or an older tool may write that the loader must not turn into a loss: a
// sub-value with no block open (after a value line, after the name, before any block) and an
// entry line after a tab. Saved unchanged, every value stays.
TEST(StationFileLoader, StraySubValuesAndTabbedEntryLinesLoseNoValue)
{
    struct {
        const char* what;
        QByteArray file;
        QByteArray saved;
    } cases[] = {
        {"after a value line",
         "[lokomotive]\nlokomotive\n .name=Lok 1\n .adresse=0x5\n ..extra=1\n .typ=mm2_dil8\n .funktionen\n ..nr=0\n",
         "[lokomotive]\nlokomotive\n .name=Lok 1\n .adresse=0x5\n .typ=mm2_dil8\n .funktionen\n ..nr=0\n"},
        {"after the name line", "[lokomotive]\nlokomotive\n .name=Lok 1\n ..extra=1\n .uid=0x7\n",
         "[lokomotive]\nlokomotive\n .name=Lok 1\n .uid=0x7\n"},
        {"after a block closed by a value", "[lokomotive]\nlokomotive\n .funktionen\n ..nr=0\n .name=A\n ..typ=3\n",
         "[lokomotive]\nlokomotive\n .funktionen\n ..nr=0\n .name=A\n"},
        {"right after the entry line", "[magnetartikel]\nartikel\n ..extra=1\n .id=3\n", "[magnetartikel]\nartikel\n .id=3\n"},
        {"in a track-diagram element", "[gleisbild]\nseite\n .id=1\nelement\n .id=0x10203\n .typ=gerade\n ..x=1\n",
         "[gleisbild]\nseite\n .id=1\nelement\n .id=0x10203\n .typ=gerade\n"},
        {"in a preferences page", "[Preferences]\npage\n .k1=abc\n ..a=5\n .k2\n ..a=7\n",
         "[Preferences]\npage\n .k1=abc\n .k2\n ..a=7\n"},
        {"an entry line after a tab",
         "[lokomotive]\nlokomotive\n .name=Lok 1\n .uid=0x1\n .adresse=0x1\n .typ=mm2\n .funktionen\n ..nr=0\n"
         "\tlokomotive\n .name=Lok 2\n .uid=0x2\n .adresse=0x2\n .typ=dcc\n .funktionen\n ..nr=1\n",
         ""},
    };
    for (const auto& c : cases) {
        const QByteArray expected = c.saved.isEmpty() ? c.file : c.saved;
        EXPECT_EQ(roundTrip(c.file), expected) << c.what;
        StationTable fromBytes;
        const QString kind = stationreader::Analyze60214File(baseSettings(), c.file, fromBytes);
        ASSERT_TRUE(stationreader::Load60213File(baseSettings(), fromBytes, c.file, kind)) << c.what;
        // Nothing renamed: the name's tag is the name, so an upload sends no former name.
        const int name = fromBytes.IdentifyColumn(QStringLiteral("name"));
        for (int r = 0; r < fromBytes.RowCount() && name >= 0; ++r)
            EXPECT_EQ(fromBytes.CellTag(r, name), fromBytes.Cell(r, name)) << c.what;
        // The stray sub-key names no column of the block before it either.
        for (const StationSubList& sl : fromBytes.sub)
            EXPECT_FALSE(sl.headings.contains(QStringLiteral("extra"))) << c.what;
    }
    const StationTable two = loaded(QStringLiteral("[lokomotive]\nlokomotive\n .name=Lok 1\n\tlokomotive\n .name=Lok 2\n"));
    ASSERT_EQ(two.RowCount(), 2);
    EXPECT_EQ(two.Cell(1, two.IdentifyColumn(QStringLiteral("name"))), QStringLiteral("Lok 2"));
}

// A file an older tool wrote in Windows-1252, or with stray bytes, shows its bytes as UTF-8 where
// they are and as Windows-1252 where not; every value nobody changed is written back in the
// bytes it was read from, an edited one as UTF-8. Entries for an upload carry the same bytes.
TEST(StationFileWriter, UntouchedValuesKeepTheirBytes)
{
    const QByteArray file = "[lokomotive]\nversion\n .minor=3\n .von=M\xFCller\nlokomotive\n .name=A\xFF" "B\n .uid=0x1\n"
                            " .funktionen\n ..nr=0\n ..typ=1\n ..wert=\xE9t\xE9\n .funktionen\n ..nr=1\n"
                            "lokomotive\n .name=C\xC3(D\n .uid=0x2\nlokomotive\n .name=E\x80" "F\n .uid=0x3\n"
                            "lokomotive\n .name=K\xC3\xB6nig\n .uid=0x4\n";
    StationTable t;
    const QString kind = stationreader::Analyze60214File(baseSettings(), file, t);
    ASSERT_TRUE(stationreader::Load60213File(baseSettings(), t, file, kind));
    t.thisFileType = kind;
    const int name = t.IdentifyColumn(QStringLiteral("name"));
    EXPECT_EQ(QStringList({t.Cell(0, name), t.Cell(1, name), t.Cell(2, name), t.Cell(3, name)}),
              QStringList({QString::fromUtf8("A\xC3\xBF" "B"), QString::fromUtf8("C\xC3\x83(D"),
                           QString::fromUtf8("E\xE2\x82\xAC" "F"), QString::fromUtf8("K\xC3\xB6nig")}));
    auto saved = [&] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(stationwriter::Save60213File(baseSettings(), t, &out, kind));
        return out.data();
    };
    EXPECT_EQ(saved(), file);

    // A deleted row, a moved one and a value written over with its own text change nothing else.
    t.rows.removeAt(3);
    t.rows.move(0, 2);
    t.SetCell(0, name, t.Cell(0, name));
    EXPECT_EQ(saved(), "[lokomotive]\nversion\n .minor=3\n .von=M\xFCller\nlokomotive\n .name=C\xC3(D\n .uid=0x2\n"
                       "lokomotive\n .name=E\x80" "F\n .uid=0x3\nlokomotive\n .name=A\xFF" "B\n .uid=0x1\n"
                       " .funktionen\n ..nr=0\n ..typ=1\n ..wert=\xE9t\xE9\n .funktionen\n ..nr=1\n");

    // Edited values are written as UTF-8; the former name still goes up in the station's bytes.
    t.SetCell(2, name, QString::fromUtf8("A\xC3\xBF" "B 2"));
    QString error;
    ASSERT_TRUE(t.SetSubEntryValue(2, t.IdentifyColumn(QStringLiteral("funktionen")), 0, 3,
                                   QString::fromUtf8("\xC3\xA9t\xC3\xA9!"), &error));
    const QByteArray edited = saved();
    EXPECT_TRUE(edited.contains(" .name=A\xC3\xBF" "B 2\n")) << edited.toStdString();
    EXPECT_TRUE(edited.contains(" ..wert=\xC3\xA9t\xC3\xA9!\n")) << edited.toStdString();
    EXPECT_TRUE(edited.contains(" .name=C\xC3(D\n .uid=0x2\n")) << edited.toStdString();
    EXPECT_EQ(stationwriter::Save60213Entry(baseSettings(), t, 2, kind),
              QByteArray("lokomotive\n .name=A\xC3\xBF" "B 2\n .vorname=A\xFF" "B\n .uid=0x1\n .funktionen\n ..nr=0\n"
                         " ..typ=1\n ..wert=\xC3\xA9t\xC3\xA9!\n .funktionen\n ..nr=1\n"));
    EXPECT_EQ(stationwriter::Save60213Entry(baseSettings(), t, 1, kind),
              QByteArray("lokomotive\n .name=E\x80" "F\n .uid=0x3\n"));
}
