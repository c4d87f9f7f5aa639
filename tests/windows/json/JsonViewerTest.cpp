/*
 * Checks the JSON viewer from its text rules up to its window. Plain tests call the row, parse and
 * column-width functions directly. Fixture tests open documents through ShowDocument, a disk file
 * or a download from a local HTTP server, then compare list rows, titles, recorded messages and
 * the bytes of saved files. Language, dialog hook, menu items and recorded messages are shared by
 * the whole process, so a test sets what it relies on before acting and the fixture clears up
 * behind it. Enabled states are read after Event_EnableMenuItems has worked them out.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LocalHttpServer.h"
#include "RecordingChannel.h"
#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/ListBox.h"
#include "stationfiles/StationFiles.h"
#include "windows/help/WindowHelp.h"
#include "windows/json/JsonTreeDocument.h"
#include "windows/json/JsonViewer.h"
#include "windows/json/WindowJSONtree.h"

namespace {

// Collects column 0 of the rows the list holds at this moment. Children of a folded row are not
// among them, so the result changes with each expansion.
QStringList rows(const ListBox* list)
{
    QStringList out;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, 0);
    return out;
}

// Gives the raw bytes, so spacing and encoding count in a comparison. The marker returned when the
// file cannot be opened keeps a missing file apart from an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Starts each test in language 0 with no recorded messages, and ends it without viewer windows or
// a dialog hook. The backup setting is not touched here, so the tests that need backups switch
// them on themselves.
class JsonViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().gLanguage = 0;
        testsupport::clearShown();
    }
    void TearDown() override
    {
        // Several tests count AllWindows() or take its first entry, so a window left over from an
        // earlier test would mislead them.
        for (WindowJSONtree* w : WindowJSONtree::AllWindows())
            delete w;
        // The hooks capture local variables of a test by reference and must not outlive it.
        files().saveAsDialogHook = nullptr;
    }
    // Reads the flag of the shared menu item, which is as current as the last
    // Event_EnableMenuItems call. The name has to exist, because the result of Find is used
    // without a check.
    bool enabled(const char* name)
    {
        return MenuBarMetaInfos::instance().Find(QLatin1String(name))->Enabled;
    }
};

}   // namespace

TEST(JsonTreeRows, ValuesReadAsWritten)
{
    using jsontree::Json;
    // An empty key stands for a value without a name, such as the root or an array element; its
    // row then has no "key: " in front.
    struct Case {
        const char* json;
        const char* key;
        const char* text;
    } cases[] = {
        {"1234567", "", "1234567"},
        {"-42", "", "-42"},
        {"18446744073709551615", "", "18446744073709551615"},
        {"1234567.0", "", "1,234,567.0"},
        {"0.25", "", "0.25"},
        {"-1234.5", "", "-1,234.5"},
        {"1e3", "", "1,000.0"},
        {"0.12345678901234567", "", "0.1234567890123"},
        {"true", "", "true"},
        {"false", "k", "\"k\": false"},
        {"null", "", "null"},
        {"\"\"", "", "\"\""},
        {"\"a\\\"b\\\\c\\nd\\re\\tf\\fg\\u00e4\"", "", "\"a\\\"b\\\\c\\nd\\re\\tf\fg\u00e4\""},
        {"[1,2]", "abc", "\"abc\": [2]"},
        {"\"xyz\"", "abc", "\"abc\": \"xyz\""},
        {"{}", "", "{0}"},
        {"[]", "", "[0]"},
        {"{\"a\":1,\"b\":2,\"c\":3}", "", "{3}"},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.json);
        EXPECT_EQ(jsontree::RowFor(value, QString::fromUtf8(c.key)).text, QString::fromUtf8(c.text)) << c.json;
    }
    // Member names are escaped as string values are, and keep the order they were written in.
    const Json obj = Json::parse("{\"z\\\"\\t\":1, \"a\":2}");
    const QVector<jsontree::Row> children = jsontree::Children(obj);
    // The size is asserted rather than expected, since the next lines index into the vector.
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].text, QStringLiteral("\"z\\\"\\t\": 1"));
    EXPECT_EQ(children[1].text, QStringLiteral("\"a\": 2"));

    Json big = Json::array();
    for (int i = 0; i < 1000; ++i)
        big.push_back(i);
    // Element counts are grouped like fractions are, although integer values are not.
    EXPECT_EQ(jsontree::RowFor(big, QString()).text, QStringLiteral("[1,000]"));
}

// LooksLikeJson is a cheap look at the outer brackets: white space after the closing bracket is
// accepted, a blank before the opening one is not, and the two must match. Parse is the strict
// reader, and it also refuses a bare number or string, which is valid JSON but has no tree to
// unfold.
TEST(JsonTreeRows, ShapesAndMalformedTexts)
{
    struct Case {
        const char* text;
        bool looksLikeJson;
    } shapes[] = {
        {"{}", true}, {"[1]", true}, {"{\"a\":1}\n", true}, {"[1]\r\n  \t", true},
        {" {}", false}, {"{]", false}, {"", false}, {"\n", false}, {"[gleisbild]\nx", false},
    };
    for (const auto& c : shapes)
        EXPECT_EQ(jsontree::LooksLikeJson(QString::fromLatin1(c.text)), c.looksLikeJson) << c.text;

    for (const char* bad : {"{", "[1,]", "{\"a\" 1}", "3", "\"text\"", "[1] x"})
        EXPECT_THROW(jsontree::Parse(QString::fromLatin1(bad)), std::runtime_error) << bad;
    // The limit is inclusive: kMaxDepth nested arrays are read, one more is refused. Both texts
    // are balanced, so depth is the only reason left for a refusal.
    const QString deep = QString(jsontree::kMaxDepth + 1, QLatin1Char('[')) + QString(jsontree::kMaxDepth + 1, QLatin1Char(']'));
    EXPECT_THROW(jsontree::Parse(deep), std::runtime_error);
    const QString deepest = QString(jsontree::kMaxDepth, QLatin1Char('[')) + QString(jsontree::kMaxDepth, QLatin1Char(']'));
    EXPECT_NO_THROW(jsontree::Parse(deepest));
    // Brackets inside strings do not count as nesting.
    EXPECT_NO_THROW(jsontree::Parse(QStringLiteral("[\"") + QString(1000, QLatin1Char('[')) + QStringLiteral("\"]")));
}

// The last argument is taken off the list width first, and the rest is split evenly among columns
// with a positive width, whatever their proportions. For 405 and 5 that leaves 400, so the columns
// given as 50 and 20 get 200 each and the 0 column stays hidden. With no positive column at all,
// each one gets 0.
TEST(JsonTreeRows, ColumnWidthsShareTheListWidth)
{
    EXPECT_EQ(jsontree::ColumnWidthsFor({"300"}, 426, 100, 5), QStringLiteral("421"));
    EXPECT_EQ(jsontree::ColumnWidthsFor({"300"}, 105, 100, 5), QStringLiteral("100"));
    EXPECT_EQ(jsontree::ColumnWidthsFor({"50", "0", "20"}, 405, 100, 5), QStringLiteral("200,0,200"));
    EXPECT_EQ(jsontree::ColumnWidthsFor({"0", "-3", "x", ""}, 400, 100, 5), QStringLiteral("0,0,0,0"));
}

TEST_F(JsonViewerTest, TheTreeUnfoldsOneLevelPerExpansion)
{
    // The name "devs" gets ".json" added in the title, while "cs3.json" further down is shown
    // without a second ending.
    WindowJSONtree* w = jsonviewer::ShowDocument(
        QStringLiteral("{\"name\":\"cs3\",\"list\":[[1,2,3],[4,5,6]],\"n\":1234567,\"r\":2.0}"), QStringLiteral("devs"));
    ListBox* list = w->ListboxJSONTree;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("devs.json"));
    EXPECT_EQ(rows(list), (QStringList{"{4}", "\"name\": \"cs3\"", "\"list\": [2]", "\"n\": 1234567", "\"r\": 2.0"}));
    EXPECT_FALSE(w->thisChanged);

    // Row numbers are positions in the list as it is unfolded now. Opening row 2 puts the two
    // inner arrays at rows 3 and 4, so row 4 is [4,5,6] and its numbers appear at rows 5 to 7.
    list->SetExpanded(2, true);
    EXPECT_EQ(rows(list).mid(2, 3), (QStringList{"\"list\": [2]", "[3]", "[3]"}));
    list->SetExpanded(4, true);
    EXPECT_EQ(rows(list).mid(4, 4), (QStringList{"[3]", "4", "5", "6"}));
    // Folding the outer row takes its grandchildren away too, which leaves the root and its four
    // members.
    list->SetExpanded(2, false);
    EXPECT_EQ(list->ListCount(), 5);
    list->SetExpanded(2, true);
    EXPECT_EQ(rows(list).mid(3, 2), (QStringList{"[3]", "[3]"}));

    // Loading again folds everything back to the root and its children.
    ASSERT_TRUE(w->FillInJSONdata(QStringLiteral("[]"), QStringLiteral("cs3.json")));
    EXPECT_EQ(rows(list), QStringList{"[0]"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("cs3.json"));
}

TEST_F(JsonViewerTest, AMalformedDocumentIsReportedAndChangesNothing)
{
    // The window is returned even though the text was refused, still in its empty state with the
    // title and name of a new document.
    WindowJSONtree* fresh = jsonviewer::ShowDocument(QStringLiteral("{\"a\":}"), QStringLiteral("bad.json"));
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    // The message adds ".json" to the name it was given without looking for an ending, hence the
    // doubled one here.
    EXPECT_TRUE(testsupport::shownMessages()[0].startsWith(QStringLiteral("WindowJSONtree.FillInJSONdata, file: bad.json.json: ")))
        << testsupport::shownMessages()[0].toStdString();
    EXPECT_EQ(fresh->ListboxJSONTree->ListCount(), 0);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("JSON"));
    EXPECT_EQ(fresh->thisFileName, phrases().LanguageStringNewFile());

    WindowJSONtree* open = jsonviewer::ShowDocument(QStringLiteral("[1]"), QStringLiteral("one.json"));
    // A refused text must leave rows, original text and name together as they were. If just one of
    // them changed, a later save could write one document under the name of another.
    EXPECT_FALSE(open->FillInJSONdata(QStringLiteral("[1"), QStringLiteral("two.json")));
    EXPECT_EQ(rows(open->ListboxJSONTree), (QStringList{"[1]", "1"}));
    EXPECT_EQ(open->thisOriginalJSONtext, QStringLiteral("[1]"));
    EXPECT_EQ(open->thisFileName, QStringLiteral("one.json"));
}

// The reasons a text is refused are the program's own, in the user's language; the place of a
// fault is counted in lines and characters as an editor shows them.
TEST(JsonTreeRows, RefusalsAreToldInTheUsersLanguage)
{
    const QString deep = QString(jsontree::kMaxDepth + 1, QLatin1Char('[')) + QString(jsontree::kMaxDepth + 1, QLatin1Char(']'));
    const struct {
        qint64 language;
        QString text;
        const char* reason;
    } cases[] = {
        {2, QStringLiteral("{\"a\":}"), "das JSON ist in Zeile 1, Spalte 6 nicht gültig"},
        {3, QStringLiteral("{\"a\":}"), "il JSON non è valido alla riga 1, colonna 6"},
        // After line ends and letters beyond ASCII; a line end inside a string stands on its line.
        {2, QStringLiteral("{\n  \"a\": 1,\n  \"ä\" 2\n}"), "das JSON ist in Zeile 3, Spalte 7 nicht gültig"},
        {3, QStringLiteral("[\"ab\ncd\"]"), "il JSON non è valido alla riga 1, colonna 5"},
        {2, QStringLiteral("[1, 2"), "das JSON ist in Zeile 1, Spalte 6 nicht gültig"},
        // A number too large for the reader is told at its end.
        {3, QStringLiteral("[1e999]"), "il JSON non è valido alla riga 1, colonna 6"},
        {2, QStringLiteral("3"), "weder ein JSON-Objekt noch ein JSON-Array"},
        {3, QStringLiteral("\"x\""), "né un oggetto né un array JSON"},
        {2, deep, "JSON tiefer als 512 Ebenen verschachtelt"},
        {3, deep, "JSON annidato oltre 512 livelli"},
    };
    for (const auto& c : cases) {
        // Cut to 30 characters, because the two deep texts are over a thousand brackets long.
        SCOPED_TRACE(c.text.left(30).toStdString());
        settings().gLanguage = c.language;
        try {
            jsontree::Parse(c.text);
            // Reached only when Parse accepts the text. Without it, a case that is wrongly read
            // would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const jsonreading::Refused& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(c.reason));
        }
    }
    // These plain tests have no fixture to put the language back.
    settings().gLanguage = 0;
}

// Too deep for the viewer is no fault of the program's: the box names the document as it is
// and says why it is not shown, asks nobody to quit, and no window is left for it. A window
// that holds a document keeps it when a reload brings one too deep.
TEST_F(JsonViewerTest, ADocumentTooDeepToShowIsToldByItsNameAndGetsNoWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep513.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 513 is one level above the limit. The brackets match at both ends, so the text still has the
    // look of JSON and is taken to the viewer.
    f.write(QByteArray(513, '[') + QByteArray(513, ']'));
    // Closing writes out the buffered bytes before OpenFile reads the file through a handle of its
    // own.
    f.close();
    const struct {
        qint64 language;
        const char* told;
    } cases[] = {
        {0, "\"deep513.json\" is nested deeper than 512 levels and cannot be shown."},
        {2, "„deep513.json“ ist tiefer als 512 Ebenen verschachtelt und kann nicht angezeigt werden."},
    };
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        // Cleared for each language, because the message list and the beep count below are
        // compared exactly.
        testsupport::clearShown();
        files().OpenFile(path);
        EXPECT_EQ(testsupport::shownMessages(), QStringList(QString::fromUtf8(c.told)));
        EXPECT_EQ(testsupport::beeps(), 1);
        EXPECT_TRUE(WindowJSONtree::AllWindows().isEmpty());
    }

    settings().gLanguage = 0;
    WindowJSONtree* open = jsonviewer::ShowDocument(QStringLiteral("[1]"), QStringLiteral("/app/api/devs"));
    testsupport::clearShown();
    // The second brace is already a syntax error and nothing is ever closed, yet the message
    // speaks of depth. Nesting is therefore judged before syntax.
    EXPECT_FALSE(open->FillInJSONdata(QString(600, QLatin1Char('{')), QStringLiteral("/app/api/devs")));
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList(QStringLiteral("\"/app/api/devs\" is nested deeper than 512 levels and cannot be shown.")));
    EXPECT_EQ(rows(open->ListboxJSONTree), (QStringList{"[1]", "1"}));
    EXPECT_EQ(WindowJSONtree::AllWindows(), QList<WindowJSONtree*>{open});
}

TEST_F(JsonViewerTest, ADiskFileWithATrailingLineEndOpensInTheViewer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("devs.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"a\": [1, 2]}\n");
    f.close();
    files().OpenFile(path);
    // Asserted, because first() must not be called on an empty list.
    ASSERT_EQ(WindowJSONtree::AllWindows().size(), 1);
    WindowJSONtree* w = WindowJSONtree::AllWindows().first();
    EXPECT_EQ(w->thisFileName, QStringLiteral("devs.json"));
    EXPECT_EQ(rows(w->ListboxJSONTree), (QStringList{"{1}", "\"a\": [2]"}));
    // The path the file was read from is not kept as the place to save to.
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());
    // A file from disk has no station path to fetch it again from.
    EXPECT_FALSE(w->CameFromStation());
    EXPECT_FALSE(w->BevelButtonTasks[0]->isEnabled());
    // The suffix is put after the whole file name, and an ending already there is not removed.
    EXPECT_EQ(w->SuggestedFileName(), QStringLiteral("devs.json-json.txt"));
}

TEST_F(JsonViewerTest, SavesTheTextAsReceivedAndReloadsFromTheStation)
{
    LocalHttpServer http;
    ASSERT_TRUE(http.start());
    testsupport::RecordingChannel rec;
    // The download takes its host from the channel, so this sends the request to the local server.
    rec.remoteAddress = http.address();
    // The odd spacing and the 1.50 are there on purpose: the tree shows 1.5, but the saved file
    // must match these bytes, so saving has to use the received text and not write the parsed
    // values out again.
    const QByteArray first = "{ \"name\" : \"Gleis \xc3\xa4\",\n  \"v\": 1.50 }";
    http.setFile(QStringLiteral("/app/api/devs"), first);
    ASSERT_TRUE(files()._DownloadJsonSubMenuItem_Action(0));
    ASSERT_EQ(WindowJSONtree::AllWindows().size(), 1);
    WindowJSONtree* w = WindowJSONtree::AllWindows().first();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("/app/api/devs.json"));
    EXPECT_EQ(rows(w->ListboxJSONTree), (QStringList{"{2}", "\"name\": \"Gleis \u00e4\"", "\"v\": 1.5"}));
    EXPECT_TRUE(w->BevelButtonTasks[0]->isEnabled());

    QTemporaryDir dir;
    QString suggested;
    QString target = dir.filePath(QStringLiteral("devs-json.txt"));
    // The target is captured by reference, so giving it a new value later in the test redirects
    // the next dialog without a new hook.
    files().saveAsDialogHook = [&](const QString& name, const QString&) {
        suggested = name;
        return target;
    };
    w->Event_EnableMenuItems();
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSaveAs")));
    // The suggestion keeps just the last part of the station path: /app/api/devs gives devs.
    EXPECT_EQ(suggested, QStringLiteral("devs-json.txt"));
    EXPECT_EQ(readFile(target), first);
    EXPECT_EQ(w->thisAbsolutePath, QFileInfo(target).absoluteFilePath());
    EXPECT_FALSE(w->thisChanged);

    // A reload that gets nothing back leaves the document as it was, unchanged.
    http.setFile(QStringLiteral("/app/api/devs"), QByteArray());
    w->ThisBevelButtonTask(0);
    EXPECT_FALSE(w->thisChanged);
    // Unlike the empty answer, a new text replaces the rows and counts as a change, because the
    // file on disk still holds the earlier one. Save becomes available now that there are both a
    // change and a remembered path.
    http.setFile(QStringLiteral("/app/api/devs"), "[1, 2, 3]");
    w->ThisBevelButtonTask(0);
    EXPECT_EQ(rows(w->ListboxJSONTree), (QStringList{"[3]", "1", "2", "3"}));
    EXPECT_TRUE(w->thisChanged);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" \u00b7")));
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("FileSave"));

    settings().gCreateBackupsWhenSaving = true;
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
    EXPECT_EQ(readFile(target), QByteArray("[1, 2, 3]"));
    // The backup holds what the file contained before this save, which is the text first
    // downloaded.
    EXPECT_EQ(readFile(target + QStringLiteral(".bak")), first);
    EXPECT_FALSE(w->thisChanged);

    // The remembered file is gone: Save asks for a new one.
    QFile::remove(target);
    target = dir.filePath(QStringLiteral("again.txt"));
    w->MarkChanged(true);
    w->SaveAktion();
    EXPECT_EQ(readFile(target), QByteArray("[1, 2, 3]"));
    // Covers the whole test: neither the empty reload nor the vanished file may bring up a
    // message.
    EXPECT_TRUE(testsupport::shownMessages().isEmpty()) << testsupport::shownMessages().join('\n').toStdString();
}

// The real dialog, in the current language: its title and the prompt in front of the name, and
// the program's file types in the order the document's name asks for. The document goes where
// the user chose; cancelling writes nothing.
TEST_F(JsonViewerTest, SaveAsAsksInTheCurrentLanguageAndSavesWhereChosen)
{
    // Without a hook, the save runs the real file dialog, which the helpers below answer.
    files().saveAsDialogHook = nullptr;
    const QString text = QStringLiteral("TEXT (*.TXT *.txt)");
    const QString cs2 = QStringLiteral("special/CS2 (*.CS2 *.cs2)");
    const QString cv = QStringLiteral("special/CV (*.CV *.cv)");
    const QString any = QStringLiteral("any file (*)");
    // The text type comes first and "any file" last. A name ending in .cv moves the CV type ahead
    // of CS2; other names keep CS2 first.
    const struct {
        const char* name;
        qint64 language;
        const char *title, *prompt;
        QStringList filters;
    } cases[] = {
        {"/app/api/devs", 0, "JSON: Saving data as new file", "JSON: Enter a new name/path for saving the data",
         {text, cs2, cv, any}},
        {"lokomotive.cv", 2, "JSON: Daten sichern unter neuem Namen",
         "JSON: Geben Sie einen neuen Pfad/Namen an zum Sichern der Daten", {text, cv, cs2, any}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().gLanguage = c.language;
        WindowJSONtree* w = jsonviewer::ShowDocument(QStringLiteral("[1]"), QString::fromLatin1(c.name));
        // The result tells that a dialog did appear, so the empty path afterwards comes from
        // cancelling and not from a dialog that never opened.
        EXPECT_TRUE(testsupport::answerFileDialog([&] { w->SaveAsAktion(); }, [](QFileDialog& d) { d.reject(); }));
        EXPECT_TRUE(w->thisAbsolutePath.isEmpty());

        // The language number in the name gives each round a file of its own, so the second save
        // does not meet the file of the first.
        const QString target = dir.filePath(QStringLiteral("chosen-%1.txt").arg(c.language));
        const testsupport::SaveAsShown shown = testsupport::saveAsAnswered([&] { w->SaveAsAktion(); }, target);
        ASSERT_TRUE(shown.asked);
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(shown.filters, c.filters);
        EXPECT_EQ(QFileInfo(shown.suggested).fileName(), w->SuggestedFileName());
        EXPECT_EQ(readFile(target), QByteArray("[1]"));
        EXPECT_EQ(w->thisAbsolutePath, QFileInfo(target).absoluteFilePath());
    }
}

TEST_F(JsonViewerTest, AFailedWriteIsReportedAndTheDocumentStaysChanged)
{
    WindowJSONtree* w = jsonviewer::ShowDocument(QStringLiteral("[1]"), QStringLiteral("/app/api/devs/gfp"));
    EXPECT_EQ(w->SuggestedFileName(), QStringLiteral("gfp-json.txt"));
    w->MarkChanged(true);
    QTemporaryDir dir;
    // The folders in this path do not exist, so the file cannot be created.
    files().saveAsDialogHook = [&](const QString&, const QString&) { return dir.filePath(QStringLiteral("no/such/folder/x.txt")); };
    w->SaveAsAktion();
    EXPECT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(w->thisChanged);
    // A path is remembered only after a successful write; otherwise the next Save would aim at a
    // file that was never made.
    EXPECT_TRUE(w->thisAbsolutePath.isEmpty());

    // Choosing a folder ends quietly.
    testsupport::clearShown();
    files().saveAsDialogHook = [&](const QString&, const QString&) { return dir.path(); };
    w->SaveAsAktion();
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    EXPECT_TRUE(w->thisChanged);
}

// A document's file the user made read-only: Save says why before it opens Save As, and Save As
// onto the same file says so again instead of ending without a word; the file stays as it was.
TEST_F(JsonViewerTest, AReadOnlyFileIsToldBeforeSaveAsAndAfterTheChoice)
{
    // Root may write to a file whatever its mode, so the save has to run as a plain user, and only
    // root can hand the files over and switch.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files to a plain user";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("devs-json.txt"));
    ASSERT_TRUE(testsupport::writeFile(path, "[0]"));
    // The folder is handed over as well, so that the mode of the file is the one thing in the way.
    for (const QString& p : {dir.path(), path})
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), testsupport::PlainUser::kId, testsupport::PlainUser::kId), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const struct {
        qint64 language;
        const char *before, *after;
    } languages[] = {
        {0, "The file cannot be written: %1 – the file is read-only. Choose another name or place to save it.",
         "The file cannot be written: %1 – the file is read-only. Nothing was saved; the changes are still in the window."},
        {2, "Die Datei kann nicht geschrieben werden: %1 – die Datei ist schreibgeschützt. Wählen Sie einen anderen "
            "Namen oder Ort zum Sichern.",
         "Die Datei kann nicht geschrieben werden: %1 – die Datei ist schreibgeschützt. Es wurde nichts gesichert; die "
         "Änderungen sind weiterhin im Fenster."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        settings().gLanguage = l.language;
        WindowJSONtree* w = jsonviewer::ShowDocument(QStringLiteral("[1]"), QStringLiteral("/app/api/devs"));
        // Set by hand to put the window in the state it has after an earlier save to this file.
        w->thisAbsolutePath = path;
        w->MarkChanged(true);
        int asked = 0;
        // Answers with the same read-only file. The first message comes before this question and
        // the second after the answer, which is why exactly two are expected in this order.
        files().saveAsDialogHook = [&](const QString&, const QString&) {
            ++asked;
            return path;
        };
        testsupport::clearShown();
        {
            // The block limits the plain user to the save itself; the checks below run after the
            // object is gone.
            testsupport::PlainUser user;
            if (!user.ready())
                GTEST_SKIP() << "needs root to act as a plain user";
            w->SaveAktion();
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(testsupport::shownMessages(),
                  (QStringList{QString::fromUtf8(l.before).arg(path), QString::fromUtf8(l.after).arg(path)}));
        EXPECT_EQ(readFile(path), QByteArray("[0]"));
        EXPECT_TRUE(w->thisChanged);
        delete w;
    }
    settings().gLanguage = 0;
}

// Adds the kind of full disk as a parameter, so the same test body runs once for each kind on top
// of the viewer fixture.
class JsonViewerOnAFullDisk : public JsonViewerTest, public ::testing::WithParamInterface<testsupport::FullDisk::Kind> {};

// Save and Save As on a full disk change nothing there: the document's file and its backup stay
// byte for byte, the document stays changed, and the user is told why.
TEST_P(JsonViewerOnAFullDisk, SaveAndSaveAsKeepTheFilesAndSaySo)
{
    testsupport::FullDisk disk(GetParam());
    SKIP_WITHOUT_DISK(disk);
    LocalHttpServer http;
    ASSERT_TRUE(http.start());
    testsupport::RecordingChannel rec;
    rec.remoteAddress = http.address();
    http.setFile(QStringLiteral("/app/api/devs"), "[1]");
    ASSERT_TRUE(files()._DownloadJsonSubMenuItem_Action(0));
    WindowJSONtree* w = WindowJSONtree::AllWindows().first();
    const QString target = disk.filePath(QStringLiteral("devs-json.txt"));
    files().saveAsDialogHook = [&](const QString&, const QString&) { return target; };
    // The first save happens while there is room, so that a good file exists for the later saves
    // to endanger.
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSaveAs")));
    ASSERT_EQ(readFile(target), QByteArray("[1]"));
    // Differs from the saved "[1]", so a backup replaced by the current file would be noticed.
    const QByteArray olderBackup = "[0]";
    {
        // The inner block closes the file, and so writes its bytes out, before the disk is filled.
        QFile bak(target + QStringLiteral(".bak"));
        ASSERT_TRUE(bak.open(QIODevice::WriteOnly));
        bak.write(olderBackup);
    }
    settings().gCreateBackupsWhenSaving = true;
    // The padding makes the new text 9,009 bytes against 3 in the file, so saving it needs more
    // room than the file already takes.
    http.setFile(QStringLiteral("/app/api/devs"), QByteArray(9000, ' ') + "[1, 2, 3]");
    w->ThisBevelButtonTask(0);
    ASSERT_TRUE(w->thisChanged);
    // Filled last, since the backup and the first save above needed the space.
    disk.fill();

    // A failed save leaves file, backup and changed mark alone, so the second command starts from
    // the same state as the first.
    for (const char* command : {"FileSave", "FileSaveAs"}) {
        SCOPED_TRACE(command);
        testsupport::clearShown();
        // True means that the window handled the command, not that anything was written.
        ASSERT_TRUE(menus::dispatch(w, QLatin1String(command)));
        EXPECT_EQ(readFile(target), QByteArray("[1]"));
        EXPECT_EQ(readFile(target + QStringLiteral(".bak")), olderBackup);
        EXPECT_TRUE(w->thisChanged);
        EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" \u00b7")));
        ASSERT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_TRUE(testsupport::shownMessages().first().contains(QStringLiteral("there is no space left on the disk")))
            << testsupport::shownMessages().first().toStdString();
    }
}

// Each kind is a test with its own name, so skipping one that cannot be set up still leaves the
// other to run.
INSTANTIATE_TEST_SUITE_P(, JsonViewerOnAFullDisk,
                         ::testing::Values(testsupport::FullDisk::Kind::Seam, testsupport::FullDisk::Kind::Mounted),
                         [](const auto& info) { return std::string(testsupport::FullDisk::nameOf(info.param)); });

TEST_F(JsonViewerTest, TheFrameFollowsItsStateAndSize)
{
    auto* w = new WindowJSONtree();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("JSON"));
    EXPECT_EQ(w->SuggestedFileName(), QStringLiteral("New file-json.txt"));
    // States are worked out on request, so this call is repeated after the document is loaded. An
    // empty window can only be closed, not saved, copied or selected from.
    w->Event_EnableMenuItems();
    EXPECT_FALSE(enabled("EditSelectAll"));
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_TRUE(enabled("AboutMenuItem"));

    ASSERT_TRUE(w->FillInJSONdata(QStringLiteral("{\"a\":1,\"b\":2}"), QStringLiteral("x.json")));
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditSelectAll"));
    // Copy needs a selection, and loading a document does not make one.
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("FileSaveAs"));

    QString clipboard;
    helpers().clipboardSetHook = [&clipboard](const QString& t) { clipboard = t; };
    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("EditSelectAll")));
    EXPECT_EQ(w->ListboxJSONTree->SelCount(), 3);
    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("EditCopy")));
    // Every row ends in a return and line feed, the last one too.
    EXPECT_EQ(clipboard, QStringLiteral("{2}\r\n\"a\": 1\r\n\"b\": 2\r\n"));
    // The lambda refers to a local string, and the fixture does not reset this hook.
    helpers().clipboardSetHook = nullptr;
    // These commands are reported as handled although they do nothing to the tree. The action is
    // matched by the menu text, so the text is looked up from the item's name; an unknown text
    // gives false.
    for (const char* inert : {"EditClear", "EditCut", "EditPaste", "EditUndo", "EditCopyAllWithHeader"})
        EXPECT_TRUE(w->UnifiedCMMAction(MenuBarMetaInfos::instance().Find(QLatin1String(inert))->Text, w->ListboxJSONTree))
            << inert;
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("nothing of ours"), w->ListboxJSONTree));
    EXPECT_EQ(w->ListboxJSONTree->ListCount(), 3);

    // Text size: one point per command, within bounds.
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("ViewZoomIn")));
    // The size starts at 12: one step up gives 13, and two clicks on the smaller button give 11.
    // Twenty more steps would pass the lower bound, so the size must stop there.
    EXPECT_EQ(w->TextSize(), 13);
    w->BevelButtonTasks[1]->click();
    w->BevelButtonTasks[1]->click();
    EXPECT_EQ(w->TextSize(), 11);
    for (int i = 0; i < 20; ++i)
        w->ThisBevelButtonTask(1);
    EXPECT_EQ(w->TextSize(), WindowJSONtree::kMinTextSize);

    // The bar keeps to the bottom edge and the tree's one column fills the list less 5 pixels.
    QWidget* c = w->centralWidget();
    w->resize(w->width(), w->height() + 50);
    // The layout follows the resize through the event loop, so the test waits for the new height
    // before it checks the other positions.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->ListboxJSONTree->height() == c->height() - 35; }, 2000));
    EXPECT_EQ(w->CanvasBorder->y(), w->ListboxJSONTree->height() + 1);
    EXPECT_EQ(w->BevelButtonTasks[2]->y(), w->CanvasBorder->y() + 3);
    EXPECT_EQ(w->ListboxJSONTree->ColumnWidths(), QString::number(c->width() - 5));

    w->BevelButtonTasks[3]->click();
    WindowHelp* help = WindowHelp::Instance();
    EXPECT_EQ(help->TabPanelHelp->currentIndex(), 1);
    // The fixture deletes only the viewer windows, so the shared help window has to go here.
    delete help;
}

TEST_F(JsonViewerTest, ButtonHelpTagsFollowTheLanguageOnActivation)
{
    WindowJSONtree* w = jsonviewer::ShowDocument(QStringLiteral("[]"), QStringLiteral("a.json"));
    // A new window has a slightly different wording, which the first activation replaces even when
    // the language stays the same.
    EXPECT_EQ(w->BevelButtonTasks[0]->toolTip(), QStringLiteral("reload JSON data from CS3"));
    struct Case {
        qint64 language;
        const char* reload;
        const char* help;
    } cases[] = {
        {0, "Reload JSON file from CS3", "show help window"},
        {2, "Lese JSON-Datei erneut von der CS3", "Hilfe-Fenster anzeigen"},
        {10, "Reload JSON file from CS3", "show help window"},
        {11, "CS3からJSONファイルをリロードする", "ヘルプ・スクリーンを示しなさい"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        // Changing the setting does not alter the tags by itself; activation rewrites them.
        // Language 10 shows the English texts, and the title is left alone in every language.
        w->Event_Activate();
        EXPECT_EQ(w->BevelButtonTasks[0]->toolTip(), QString::fromUtf8(c.reload)) << c.language;
        EXPECT_EQ(w->BevelButtonTasks[3]->toolTip(), QString::fromUtf8(c.help)) << c.language;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("a.json"));
    }
}
