/*
 * Drives the station-file code behind files() as the application does: opening files from disk,
 * saving them, fetching them over HTTP, and sending requests and uploads to the station. The
 * object files() returns is shared by the tests, so the fixture puts hooks on it before a test and
 * takes them off again afterwards. Bytes come in from a temporary folder, a local HTTP server or a
 * direct call. The results are read back from stationTables, where the newest table stands at the
 * front, and from the recorded messages, hook calls, link calls and the files on disk.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>

#include "LocalHttpServer.h"
#include "RecordingChannel.h"
#include "TestSupport.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "stationfiles/StationFiles.h"
#include "stationformat/StationTable.h"

namespace {
// A missing fixture is reported with EXPECT, since ASSERT returns without a value and cannot stand
// in a function that returns one. The test then goes on with empty bytes, so look at the first
// failure, not at the later ones.
QByteArray fixture(const char* name)
{
    QFile f(testsupport::fixturePath(QStringLiteral("stationfiles/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A failing ASSERT leaves this helper alone and the calling test carries on. The file is closed
// when f goes out of scope, so its bytes are on the disk before the caller's next line. No text
// mode is set: line ends are written just as given.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "<missing>" tells a file that cannot be opened from one that is empty, so a comparison with
// expected bytes fails visibly when the file is not there.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the station-file code sent: stream requests as their index, uploads as
// "fileId|syntax|text".
QList<qint64> streamsOf(const testsupport::RecordingChannel& link)
{
    // Other recorded commands are passed over and the order of sending is kept, so a test can
    // compare the whole list and notice a request too many.
    QList<qint64> out;
    for (const auto& c : link.calls)
        if (c.command == QLatin1String("GetConfigFileFromDevice"))
            out << c.args.value(0);
    return out;
}
QStringList uploadsOf(const testsupport::RecordingChannel& link)
{
    QStringList out;
    for (const auto& c : link.calls)
        if (c.command == QLatin1String("EntryUpload"))
            out << c.text + QLatin1Char('|') + QString::number(c.syntax) + QLatin1Char('|') + QString::fromUtf8(c.bytes);
    return out;
}

// Every test starts with no open tables and records what the application would have shown.
class StationFilesApp : public ::testing::Test {
protected:
    // Declared first and so destroyed last of the members, after the folder, the server and the
    // link below.
    testsupport::ClosesItsWindows closesItsWindows_;
    // Clears what an earlier test may have left on the shared object, then hangs recorders on it.
    // The hooks capture this, which is why TearDown has to remove them. The server must be running
    // before its address is taken, and a failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        testsupport::clearShown();
        files().stationTables.clear();
        files().gleisbilderMenuEntries.clear();
        files().jsonViewerHook = [this](const QString& text, const QString& name) { json << name + QLatin1Char('=') + text; };
        files().recentFileHook = [this](const QString& p) { recent << p; };
        files().trafficLogHook = [this](const QString& l) { log << l; };
        ASSERT_TRUE(server.start());
        link.remoteAddress = server.address();
    }
    // The hooks hold references to this fixture or to locals of a test body that has already
    // ended; a call through one of them in a later test would reach dead objects. Hooks that
    // single tests set are cleared here too, so a test that stops at a failed ASSERT leaves none
    // of these behind. stationTableShownHook is not among them: the test that swaps it puts it
    // back itself.
    void TearDown() override
    {
        StationFiles& f = files();
        f.jsonViewerHook = nullptr;
        f.recentFileHook = nullptr;
        f.trafficLogHook = nullptr;
        f.saveAsDialogHook = nullptr;
        f.replaceUnsavedHook = nullptr;
        f.lokinfoRequestHook = nullptr;
        f.iconPathsHook = nullptr;
        f.openFolderDialogHook = nullptr;
        f.fileReaderHook = nullptr;
        f.stationTables.clear();
    }
    // One line for each hook call since SetUp: json holds "name=text", recent the paths given to
    // the recent-files hook, log the lines of the traffic log.
    QStringList json, recent, log;
    // Stands in for the connection to the station. Its remoteAddress decides where downloads go,
    // so a test redirects them by changing it and switches them off by clearing it.
    testsupport::RecordingChannel link;
    LocalHttpServer server;
    // A fresh fixture object is made for each test, so the folder starts empty, and it is removed
    // with what is in it at the end.
    QTemporaryDir dir;
};
}

TEST_F(StationFilesApp, OpensFilesByTheirContent)
{
    // The ending .bak says nothing about the kind; "lokomotive" below can only come from the
    // content.
    writeFile(dir.filePath("lok.bak"), fixture("lokomotive.cs2"));
    writeFile(dir.filePath("empty.cs2"), "");

    files().OpenFile(dir.filePath("lok.bak"));
    files().OpenFile(dir.filePath("lok.bak"));
    ASSERT_EQ(files().stationTables.size(), 2u);  // opening twice gives two tables
    const auto& t = *files().stationTables.front();
    EXPECT_EQ(t.thisFileType, QStringLiteral("lokomotive"));
    EXPECT_EQ(t.thisFileName, QStringLiteral("lok.bak"));
    EXPECT_EQ(t.thisAbsolutePath, QDir::toNativeSeparators(dir.filePath("lok.bak")));
    EXPECT_EQ(t.RowCount(), 2);
    // Rows count from 0, so this is the second entry. Its umlaut shows that the file's UTF-8 was
    // decoded.
    EXPECT_EQ(t.Cell(1, t.IdentifyColumn("name")), QString::fromUtf8("Lök 2"));

    // An empty file, a missing one and a folder add neither a table nor a recent-files entry: both
    // counts stay at the 2 that the two openings of lok.bak made.
    files().OpenFile(dir.filePath("empty.cs2"));
    files().OpenFile(dir.filePath("missing.cs2"));
    files().OpenFile(dir.path());
    EXPECT_EQ(files().stationTables.size(), 2u);
    EXPECT_EQ(recent.size(), 2);
}

// A station file begins with "[" and its last line may end in "]": it is never taken for JSON,
// while a JSON document still is when an editor ended it with a line end.
TEST_F(StationFilesApp, StationFilesEndingInABracketAreNoJson)
{
    const struct {
        const char* name;
        QByteArray content;
        bool json;
    } cases[] = {
        {"only-kind.cs2", "[lokomotive]", false},
        {"dbname.cs2", "[lokomotive]\nlokomotive\n .uid=0x4001\n .name=BR 01 [DB]\n", false},
        {"dbname-crlf.cs2", "[lokomotive]\r\nlokomotive\r\n .name=BR 01 [DB]", false},
        {"doc.json", "{\"a\":1}\n", true},
        {"list.json", "[{\"a\":1}, [2]]\r\n", true},
        {"bare.json", "[1]", true},
    };
    for (const auto& c : cases) {
        // Tables, JSON texts, recent files and messages would otherwise add up from case to case,
        // and the counts below are meant for one file.
        files().stationTables.clear();
        json.clear();
        recent.clear();
        testsupport::clearShown();
        writeFile(dir.filePath(c.name), c.content);
        files().OpenFile(dir.filePath(c.name));
        EXPECT_EQ(json.size(), c.json ? 1 : 0) << c.name;
        // ASSERT, not EXPECT: the code below takes front(), which must not be done on an empty
        // list.
        ASSERT_EQ(files().stationTables.size(), c.json ? 0u : 1u) << c.name;
        EXPECT_TRUE(testsupport::shownMessages().isEmpty()) << c.name;
        EXPECT_EQ(recent.size(), 1) << c.name;
        if (c.json) {
            EXPECT_EQ(json.first(), QLatin1String(c.name) + QLatin1Char('=') + QString::fromUtf8(c.content));
            continue;
        }
        const StationTable& t = *files().stationTables.front();
        // The kind is the first word of the title; what follows it is left out of the comparison.
        EXPECT_EQ(t.title.section(' ', 0, 0), QStringLiteral("lokomotive")) << c.name;
        // "[lokomotive]" alone names a kind but no entry, so there may be no row 0 to ask for a
        // name. The two longer files must keep the closing bracket as part of the name.
        if (t.RowCount() > 0) {
            EXPECT_EQ(t.Cell(0, t.IdentifyColumn("name")), QStringLiteral("BR 01 [DB]")) << c.name;
        }
    }
}

// Only regular files of a station file's size are read: a FIFO would block for good and a
// device such as /dev/zero never ends.
TEST_F(StationFilesApp, OpensOnlyRegularFilesOfStationSize)
{
    // Opening a FIFO for reading waits until somebody opens it for writing. Nobody does here, so
    // code that opened it before looking at its kind would hang the test, not just fail it.
    const QString fifo = dir.filePath("fifo.cs2");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.cs2");
    // The device is reached through a link with a station file's name, so the check must look at
    // what the link points to, not at the link or its ending.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString huge = dir.filePath("huge.cs2");
    {
        // The inner block closes the file before it is opened below. Its first bytes are a proper
        // station header, so the size alone is the reason to refuse it, and it lies one byte above
        // the limit.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[lokomotive]\n");
        ASSERT_TRUE(f.resize(StationFiles::kMaxStationFileBytes + 1));  // sparse: takes no disk space
    }
    const struct {
        QString path;
        const char *message, *german;
    } cases[] = {{fifo, "not a regular file, not opened: ", "keine gewöhnliche Datei, nicht geöffnet: "},
                 {zero, "not a regular file, not opened: ", "keine gewöhnliche Datei, nicht geöffnet: "},
                 {huge, "file too large to be a station file (over 256 MB), not opened: ",
                  "Datei zu groß für eine Datei der Zentrale (über 256 MB), nicht geöffnet: "}};
    for (const auto& c : cases) {
        for (const qint64 language : {0, 2}) {
            settings().gLanguage = language;
            testsupport::clearShown();
            files().OpenFile(c.path);
            // Set back before the checks, because a failing ASSERT leaves the test at once and
            // would otherwise leave German switched on.
            settings().gLanguage = 0;
            ASSERT_EQ(testsupport::shownMessages().size(), 1) << c.path.toStdString();
            EXPECT_EQ(testsupport::shownMessages().first(),
                      QString::fromUtf8(language ? c.german : c.message) + QDir::toNativeSeparators(c.path)
                          + QStringLiteral(" ."));
        }
    }
    // A refused file must leave no trace in the recent files either, or the user would be offered
    // it again.
    EXPECT_TRUE(files().stationTables.empty());
    EXPECT_TRUE(recent.isEmpty());

    // A link to a regular file opens what it points to.
    writeFile(dir.filePath("real.cs2"), fixture("magnetartikel.cs2"));
    ASSERT_TRUE(QFile::link(dir.filePath("real.cs2"), dir.filePath("link.cs2")));
    files().OpenFile(dir.filePath("link.cs2"));
    EXPECT_EQ(files().stationTables.size(), 1u);
}

// The window is asked to show a table once, when it holds the file, never empty beforehand.
TEST_F(StationFilesApp, TablesAreShownOnceTheyHoldTheFile)
{
    // Row counts are taken at the moment the hook is called. A table shown too early would add a
    // 0, and one shown twice would make the list longer than the two openings.
    QList<int> rowsWhenShown;
    const auto previous = files().stationTableShownHook;
    files().stationTableShownHook = [&](const std::shared_ptr<StationTable>& t) { rowsWhenShown << t->RowCount(); };
    writeFile(dir.filePath("a.cs2"), fixture("magnetartikel.cs2"));
    files().OpenFile(dir.filePath("a.cs2"));
    files().ResponseToDataAvailable(200, fixture("magnetartikel.cs2"), 6, "b.cs2");
    // The hook writes to the local list above, so the earlier one goes back before the checks, of
    // which the ASSERT may leave the test early.
    files().stationTableShownHook = previous;
    ASSERT_EQ(rowsWhenShown.size(), 2);
    EXPECT_GT(rowsWhenShown.at(0), 0);
    EXPECT_GT(rowsWhenShown.at(1), 0);
}

TEST_F(StationFilesApp, OpensTheStationFilesOfAFolder)
{
    // The ending decides here, not the content, which is the same in all four files: .cs2 and .CV
    // count in either case of letters, while .txt and .cs2.bak are left out.
    for (const char* name : {"a.cs2", "b.CV", "c.txt", "d.cs2.bak"})
        writeFile(dir.filePath(name), fixture("magnetartikel.cs2"));
    files().openFolderDialogHook = [&] { return dir.path(); };
    EXPECT_TRUE(files()._FileOpenFolder_Action());
    QStringList names;
    for (const auto& t : files().stationTables)
        names << t->thisFileName;
    // Sorted so that the test does not depend on the order in which the folder is read or the
    // tables are listed.
    names.sort();
    EXPECT_EQ(names, QStringList({"a.cs2", "b.CV"}));

    // An empty path is how the dialog hook reports that no folder was chosen; the two tables stay
    // as they are.
    files().openFolderDialogHook = [] { return QString(); };
    files()._FileOpenFolder_Action();
    EXPECT_EQ(files().stationTables.size(), 2u);

    writeFile(dir.filePath("x.Cs2"), fixture("magnetartikel.cs2"));
    writeFile(dir.filePath("y.cv"), fixture("magnetartikel.cs2"));
    files().Event_OpenDocument(dir.filePath("x.Cs2"));
    files().Event_OpenDocument(dir.filePath("y.cv"));
    // Two documents were handed over, both with a station file's content, yet the count goes from
    // 2 to 3: just one of them may add a table.
    EXPECT_EQ(files().stationTables.size(), 3u);
}

// A read that fails part-way (a share that drops) opens nothing: the part read would pass for the
// whole file, and a Save would write it over the original. Whatever piece sizes the reads come
// in and wherever the failure falls, up to the read that would have found the end.
TEST_F(StationFilesApp, AReadThatFailsPartWayOpensNothing)
{
    // Hands the file out in pieces and fails once `failAt` bytes have gone.
    class DroppingShare : public QIODevice {
    public:
        // failAt counts the bytes handed out before the failure. A value above the size means that
        // no read fails, since the end is reached first.
        DroppingShare(QByteArray bytes, qint64 piece, qint64 failAt) : mBytes(bytes), mPiece(piece), mFailAt(failAt) {}

    protected:
        // With pieces of 7 and failAt 1, the first read gives min(7, 1) = 1 byte and the second
        // finds mPos at 1 and returns -1. With failAt equal to the size, the whole content is
        // handed out and the read that would have returned 0 for the end fails instead.
        qint64 readData(char* data, qint64 max) override
        {
            if (mPos >= mFailAt) {
                setErrorString(qt_error_string(EIO));   // as a file's read tells it
                return -1;
            }
            // The smallest of four limits: the room in the caller's buffer, the piece size, the
            // way left to the failure and the bytes left. It becomes 0 at the end of the bytes,
            // which the reader takes as the end of the file.
            const qint64 n = std::min({max, mPiece, mFailAt - mPos, qint64(mBytes.size()) - mPos});
            memcpy(data, mBytes.constData() + mPos, size_t(n));
            mPos += n;
            return n;
        }
        // QIODevice leaves this function abstract, so it has to be there for the class to be
        // usable; any write is refused.
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray mBytes;
        qint64 mPiece, mFailAt, mPos = 0;
    };
    const QString path = dir.filePath("lokomotive.cs2");
    const QByteArray bytes = fixture("lokomotive.cs2");
    // The complete file stands on the disk as well, so a failure below can only come from the
    // reader that the hook supplies.
    writeFile(path, bytes);
    const qint64 size = bytes.size();
    // Three piece sizes with five failure points give 15 runs. Size - 1 loses just the last byte,
    // and size loses nothing but the end mark; both are the cases where the part read looks most
    // like a whole file.
    for (const qint64 piece : {qint64(1), qint64(7), qint64(4096)})
        for (const qint64 failAt : {qint64(0), qint64(1), size / 2, size - 1, size}) {
            SCOPED_TRACE(QStringLiteral("pieces of %1, failing after %2").arg(piece).arg(failAt).toStdString());
            testsupport::clearShown();
            // A new reader for each opening, as its position only moves forward and one that was
            // used would start in the middle.
            files().fileReaderHook = [&](const QString&) { return std::make_unique<DroppingShare>(bytes, piece, failAt); };
            files().OpenFile(path);
            EXPECT_TRUE(files().stationTables.empty());
            EXPECT_TRUE(recent.isEmpty());
            ASSERT_EQ(testsupport::shownMessages().size(), 1);
            EXPECT_EQ(testsupport::shownMessages().first(),
                      QStringLiteral("The file could not be read to its end: %1 – the device failed to read or write. "
                                     "Nothing was opened.")
                          .arg(QDir::toNativeSeparators(path)));
        }
    // The same pieces without the failure open the file.
    files().fileReaderHook = [&](const QString&) { return std::make_unique<DroppingShare>(bytes, 7, size + 1); };
    // With failAt at size + 1 the last read computes min(7, 1, 0) = 0 and so reports a normal end.
    // This shows that the reader itself is sound and that the refusals above came from the error.
    files().OpenFile(path);
    files().fileReaderHook = nullptr;
    ASSERT_EQ(files().stationTables.size(), 1u);
    EXPECT_EQ(files().stationTables.front()->RowCount(), 2);
}

TEST_F(StationFilesApp, SaveKeepsABackupAndNeverLosesTheOldFile)
{
    const QString path = dir.filePath("lokomotive.cs2");
    const QByteArray original = fixture("lokomotive.cs2");
    writeFile(path, original);
    files().OpenFile(path);
    StationTable& t = *files().stationTables.front();
    const int uid = t.IdentifyColumn("uid");

    // The new uid makes the saved file differ from the original, so the checks can tell the file
    // from its backup.
    t.SetCell(0, uid, "0x4010");
    t.MarkChanged(true);
    files().SaveAktion(t);
    EXPECT_FALSE(t.thisChanged);
    EXPECT_EQ(readFile(path + ".bak"), original);
    const QByteArray first = readFile(path);
    EXPECT_TRUE(first.contains(" .uid=0x4010\n"));

    t.SetCell(0, uid, "0x4011");
    files().SaveAktion(t);
    EXPECT_EQ(readFile(path + ".bak"), first);  // only the version before the last save survives
    EXPECT_TRUE(readFile(path).contains(" .uid=0x4011\n"));

    // A backup that cannot be made does not stop the save, and the user is told that none was
    // kept; what stands in the backup's way is left alone.
    QFile::remove(path + ".bak");
    // A folder under the backup's name blocks it: a file cannot be renamed over a folder. The save
    // has to go on without removing that folder.
    QDir(dir.path()).mkdir("lokomotive.cs2.bak");
    t.SetCell(0, uid, "0x4012");
    t.MarkChanged(true);
    files().SaveAktion(t);
    EXPECT_FALSE(t.thisChanged);
    EXPECT_TRUE(readFile(path).contains(" .uid=0x4012\n"));
    EXPECT_TRUE(QFileInfo(path + ".bak").isDir());
    // The first message of the whole test: the two saves before, which could keep their backup,
    // were silent.
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().startsWith("The file was saved: "));
    EXPECT_TRUE(testsupport::shownMessages().first().contains("No backup of its old content could be kept"));

    // Without backups the file is replaced in one step and no backup appears.
    settings().gCreateBackupsWhenSaving = false;
    const QString other = dir.filePath("sub/m.cs2");
    QDir(dir.path()).mkdir("sub");
    writeFile(other, fixture("magnetartikel.cs2"));
    files().OpenFile(other);
    // The table opened last stands at the front; t still refers to the first one.
    StationTable& m = *files().stationTables.front();
    m.MarkChanged(true);
    files().SaveAktion(m);
    EXPECT_FALSE(m.thisChanged);
    EXPECT_FALSE(QFile::exists(other + ".bak"));
    // Nothing was edited, so reading and writing must give back the same bytes, and the changed
    // mark alone is enough to have the file written.
    EXPECT_EQ(readFile(other), fixture("magnetartikel.cs2"));

    // A folder that has gone away: the write fails and is reported.
    testsupport::clearShown();
    // Takes the folder away from under an open table, so the new file cannot be created at all.
    QDir(dir.filePath("sub")).removeRecursively();
    m.MarkChanged(true);
    files().SaveAktion(m);
    // The changed mark has to survive a failed save, as it is what tells the user that the edits
    // exist in the window alone.
    EXPECT_TRUE(m.thisChanged);
    EXPECT_EQ(testsupport::shownMessages().size(), 1);
}

TEST_F(StationFilesApp, SaveAsSuggestsACleanNameAndRemembersThePlace)
{
    // The name comes from the sender and climbs out of its folder with "..". The suggestion below
    // must be its last part alone, "decoder.cv", so that the dialog does not start in a place the
    // sender picked.
    files().ResponseBytesToDataAvailable(200, fixture("cvgruppe.cs2"), 6, "/config/gleisbilder/../../etc/decoder.cv");
    ASSERT_EQ(files().stationTables.size(), 1u);
    StationTable& t = *files().stationTables.front();
    QString suggested, filter;
    const QString target = dir.filePath("saved.cv");
    files().saveAsDialogHook = [&](const QString& s, const QString& f) {
        suggested = s;
        filter = f;
        return target;
    };
    t.MarkChanged(true);
    files().SaveAktion(t);  // a received file has no place yet: Save asks
    EXPECT_EQ(suggested, QStringLiteral("decoder.cv"));
    EXPECT_EQ(filter, QStringLiteral("special/CV;special/CS2;any file"));
    EXPECT_EQ(readFile(target), fixture("cvgruppe.cs2"));
    // From here on the table has a place on the disk, which it lacked as a received file.
    EXPECT_EQ(t.thisAbsolutePath, QDir::toNativeSeparators(target));
    EXPECT_FALSE(t.thisChanged);

    files().saveAsDialogHook = [&](const QString&, const QString&) { return QString(); };
    t.MarkChanged(true);
    // Save As and not Save, because the table now has a place and Save would write there without
    // asking. The empty name from the hook means a cancelled dialog, and then the changed mark
    // must stay.
    files().SaveAsAktion(t);
    EXPECT_TRUE(t.thisChanged);
}

TEST_F(StationFilesApp, DownloadsRouteToTheTableOfTheirName)
{
    server.chunked = true;
    server.setFile("/config/lokomotive.cs2", fixture("lokomotive.cs2"));
    EXPECT_TRUE(files()._DownloadFileSubMenuItem_Action(15));
    ASSERT_EQ(files().stationTables.size(), 1u);
    auto table = files().stationTables.front();
    EXPECT_EQ(table->thisFileName, QStringLiteral("/config/lokomotive.cs2"));
    EXPECT_EQ(table->thisFileType, QStringLiteral("lokomotive"));
    // A downloaded table carries the station's path as its name but has no place on the local
    // disk, which is why a later Save has to ask for one.
    EXPECT_TRUE(table->thisAbsolutePath.isEmpty());
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Cell(1, table->IdentifyColumn("name")), QString::fromUtf8("Lök 2"));
    EXPECT_EQ(table->preface.size(), 3);

    // The same path again refills the same table; a table with unsaved edits is only replaced
    // when the user agrees.
    files()._DownloadFileSubMenuItem_Action(1);
    EXPECT_EQ(files().stationTables.size(), 1u);
    // Still 2 rows and 3 preface lines after the second download: refilling must empty the table
    // first, or they would be 4 and 6.
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->preface.size(), 3);
    table->MarkChanged(true);
    QStringList asked;
    // Answering no must not lose the download either: it opens in a second table of the same name,
    // and the edited one stays as it is.
    files().replaceUnsavedHook = [&](const QString& n) { asked << n; return false; };
    files()._DownloadFileSubMenuItem_Action(1);
    EXPECT_EQ(asked, QStringList{"/config/lokomotive.cs2"});
    EXPECT_EQ(files().stationTables.size(), 2u);
    EXPECT_TRUE(table->thisChanged);
    auto fresh = files().stationTables.front();
    // Both tables of this name now hold unsaved changes. Just one more question may come, and the
    // yes is for the newest table, which is refilled and loses its mark; the count stays at 2.
    fresh->MarkChanged(true);
    files().replaceUnsavedHook = [&](const QString& n) { asked << n; return true; };
    files()._DownloadFileSubMenuItem_Action(1);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(files().stationTables.size(), 2u);
    EXPECT_FALSE(fresh->thisChanged);
    EXPECT_EQ(fresh->RowCount(), 2);

    // A name that only shares its first word is another file.
    server.setFile("/config/lokomotive 2.cs2", fixture("lokomotive.cs2"));
    files().ResponseBytesToDataAvailable(200, fixture("lokomotive.cs2"), 6, "/config/lokomotive 2.cs2");
    EXPECT_EQ(files().stationTables.size(), 3u);

    EXPECT_EQ(server.requests.first(), QStringLiteral("/config/lokomotive.cs2"));
}

// A downloaded file whose names an older station wrote in Windows-1252 is saved unchanged as the
// station's bytes, not as their UTF-8.
TEST_F(StationFilesApp, ADownloadedFileKeepsTheBytesOfItsValues)
{
    // The literal is split after \xFF because B is a hexadecimal digit and would be read as part
    // of the escape. 0xFF does not occur in UTF-8, and 0xC3 announces a second byte that "("
    // cannot be, so neither name survives a plain decoding and encoding again.
    const QByteArray old = "[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x1\n .name=A\xFF" "B\n"
                           "lokomotive\n .uid=0x2\n .name=C\xC3(D\n";
    // The bytes have to come through both ways of sending a body, with a length and in chunks.
    for (const bool chunked : {false, true}) {
        files().stationTables.clear();
        server.chunked = chunked;
        server.setFile("/config/lokomotive.cs2", old);
        ASSERT_TRUE(files()._DownloadFileSubMenuItem_Action(15));
        ASSERT_EQ(files().stationTables.size(), 1u);
        StationTable& t = *files().stationTables.front();
        const QString target = dir.filePath("saved.cs2");
        files().saveAsDialogHook = [&](const QString&, const QString&) { return target; };
        files().SaveAsAktion(t);
        EXPECT_EQ(readFile(target), old) << "chunked " << chunked;
    }
}

// Servers that end their header lines with a bare line feed, send interim answers first (as many
// as they like) or a megabyte of header, still give the file: the body is what follows the final
// answer's header.
TEST_F(StationFilesApp, DownloadsReadLooseButWholeAnswers)
{
    const QByteArray lok = fixture("lokomotive.cs2");
    const QByteArray length = QByteArray::number(lok.size());
    // In turn: line feeds alone, a bare line feed just for the empty line, one interim answer,
    // 100000 interim answers of 25 bytes each (2.5 MB), and 1000 header lines of 1013 bytes each
    // (about 1 MB). A reader that looks for the first CRLF CRLF would take the wrong place for the
    // start of the body in several of them.
    const QByteArray answers[] = {
        "HTTP/1.1 200 OK\nContent-Length: " + length + "\n\n" + lok,
        "HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\n" + lok,
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n" + lok,
        QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(100000) + "HTTP/1.1 200 OK\r\nContent-Length: " + length
            + "\r\n\r\n" + lok,
        "HTTP/1.1 200 OK\r\n" + QByteArray("X-Padding: " + QByteArray(1000, 'p') + "\r\n").repeated(1000)
            + "Content-Length: " + length + "\r\n\r\n" + lok,
    };
    // A bare socket server, so that the answers go out byte for byte as written above.
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::LocalHost));
    link.remoteAddress = QStringLiteral("127.0.0.1:%1").arg(raw.serverPort());
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.left(40).toStdString());
        // Connected anew for each answer. The inner handler takes a copy of the answer, as it runs
        // later, when the socket has data to read.
        QObject::connect(&raw, &QTcpServer::newConnection, &raw, [&] {
            QTcpSocket* s = raw.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, answer] {
                if (s->readAll().contains("\r\n\r\n")) {
                    s->write(answer);
                    // Closes once the written bytes have gone out, so the large answers still
                    // arrive whole.
                    s->disconnectFromHost();
                }
            });
        });
        files().stationTables.clear();
        ASSERT_TRUE(files()._DownloadFileSubMenuItem_Action(15));
        // Removes this round's handler. Without it the next connection would run the old handler
        // too, which would take the connection and send the previous answer.
        raw.disconnect();
        ASSERT_EQ(files().stationTables.size(), 1u) << testsupport::shownMessages().join(" | ").toStdString();
        EXPECT_EQ(files().stationTables.front()->RowCount(), 2);
        // Two rows and three preface lines, as with a plain answer: no header line has slipped
        // into the body and none of the body was taken for header.
        EXPECT_EQ(files().stationTables.front()->preface.size(), 3);
    }
}

TEST_F(StationFilesApp, DownloadFailuresAreQuietOrReported)
{
    // The action reports true even though nothing was fetched. A file the station does not have is
    // no fault worth a message box; it goes into the traffic log alone.
    EXPECT_TRUE(files()._DownloadFileSubMenuItem_Action(9));  // the server does not have it
    EXPECT_EQ(log, QStringList{"http: not found - /config/gleisbild.cs2"});
    EXPECT_TRUE(files().stationTables.empty());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());

    // Without an address no request goes out: the server's count stays at the 1 from the call
    // before.
    link.remoteAddress.clear();
    EXPECT_TRUE(files()._DownloadFileSubMenuItem_Action(1));
    EXPECT_EQ(server.requests.size(), 1);

    link.remoteAddress = server.address();
    // The fixture is longer than 10 bytes, so the limit stops the download, and the message must
    // name the limit in force.
    settings().gHttpMaxBodyBytes = 10;
    server.setFile("/config/magnetartikel.cs2", fixture("magnetartikel.cs2"));
    files()._DownloadFileSubMenuItem_Action(2);
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().startsWith("GetFileFromURLCS2: "));
    EXPECT_TRUE(testsupport::shownMessages().first().contains("answer larger than 10 bytes"));

    // A command that arrives while a fetch waits does not start a second request.
    testsupport::clearShown();
    settings().gHttpMaxBodyBytes = 1024 * 1024;
    // A value the nested call cannot return. If the call were not made at all, the check for an
    // empty result below would fail instead of passing by chance.
    QByteArray nested = "untouched";
    // Runs while the first download is still waiting for its answer, so the second call comes in
    // the middle of it, as a menu command during a slow download would.
    server.onRequest = [&](const QString&) {
        server.onRequest = nullptr;
        nested = files().GetFileFromURLCS2("/config/lokomotive.cs2");
    };
    files()._DownloadFileSubMenuItem_Action(2);
    EXPECT_TRUE(nested.isEmpty());
    // One request for the missing file, one over the limit and one for the fetch that is running:
    // the nested call added none.
    EXPECT_EQ(server.requests.size(), 3);
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().contains("still running"));
    EXPECT_EQ(files().stationTables.size(), 1u);  // the first fetch went on to its end

    files().stationTables.clear();
    testsupport::clearShown();
    // One second keeps the test short, since the silent server makes the fetch wait for the full
    // time.
    settings().gHttpTimeoutSeconds = 1;
    server.silent = true;
    files()._DownloadFileSubMenuItem_Action(2);
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().startsWith("GetFileFromURLCS2: "));
    EXPECT_TRUE(testsupport::shownMessages().first().contains("time-out"));
    EXPECT_TRUE(files().stationTables.empty());
}

// Against real sockets: a connection refused, reset or closed before the answer is told by the
// program's own reason in the user's language, never by Qt's English text.
TEST_F(StationFilesApp, ConnectionFailuresAreToldInTheUsersLanguage)
{
    enum class Server { Refuses, Resets, ClosesBeforeAnswering, ClosesInsideTheHeader };
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::LocalHost));
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    // Listening on a port and closing it again gives a number that nobody answers on, so a
    // connection there is refused. The port must be read before close(), which forgets it.
    const quint16 refusing = gone.serverPort();
    gone.close();
    // The handlers below refer to this variable, so each case changes the server's behaviour by
    // setting it, without connecting them again.
    Server server = Server::Refuses;
    QObject::connect(&raw, &QTcpServer::newConnection, &raw, [&] {
        QTcpSocket* s = raw.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, &server] {
            // Nothing is done before the empty line that ends the request, so the connection
            // breaks after the client has asked and while it waits for an answer.
            if (!s->readAll().contains("\r\n\r\n"))
                return;
            if (server == Server::Resets) {
                // A linger time of 0 makes the close a reset.
                const linger resetOnClose{1, 0};
                ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
                s->abort();
                s->deleteLater();
                return;
            }
            // The header stops inside a field name, so the client has a status line that says 200
            // but no complete header. This must count as no answer, with the same reason as a
            // connection closed in silence.
            if (server == Server::ClosesInsideTheHeader)
                s->write("HTTP/1.1 200 OK\r\nContent-Le");
            s->disconnectFromHost();
        });
    });
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(refusing);
    const QString answering = QStringLiteral("127.0.0.1:%1").arg(raw.serverPort());
    const char* const german = " Fehlercode: 0 - bitte Daten sichern und dieses Programm beenden/neu starten!";
    const char* const italian = " Codice di errore: 0 - si prega di salvare i dati e chiudere/riavviare questo programma!";
    const struct {
        Server server;
        qint64 language;
        const char* reason;
        const char* tail;
    } cases[] = {
        {Server::Refuses, 2, "Laufzeitfehler die Zentrale hat die Verbindung abgelehnt", german},
        {Server::Refuses, 3, "eccezione di runtime la centrale ha rifiutato la connessione", italian},
        {Server::Resets, 2, "Laufzeitfehler die Verbindung endete, bevor eine Antwort kam", german},
        {Server::Resets, 3, "eccezione di runtime la connessione è terminata prima che arrivasse una risposta", italian},
        {Server::ClosesBeforeAnswering, 2, "Laufzeitfehler die Verbindung endete, bevor eine Antwort kam", german},
        {Server::ClosesInsideTheHeader, 3, "eccezione di runtime la connessione è terminata prima che arrivasse una risposta",
         italian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "server " << int(c.server) << " language " << c.language);
        server = c.server;
        settings().gLanguage = c.language;
        link.remoteAddress = c.server == Server::Refuses ? refused : answering;
        testsupport::clearShown();
        EXPECT_TRUE(files().GetFileFromURLCS2(QStringLiteral("/config/lokomotive.cs2")).isEmpty());
        // The whole text is compared, not its beginning, so an English remainder from Qt anywhere
        // in it would fail the case.
        EXPECT_EQ(testsupport::shownMessages(),
                  QStringList(QStringLiteral("GetFileFromURLCS2: ") + QString::fromUtf8(c.reason) + QString::fromUtf8(c.tail)));
    }
    settings().gLanguage = 0;
}

// A body that ends before its announced length or its last chunk, or whose connection drops,
// is a failed download: reported, and nothing opens or changes with the part that came.
TEST_F(StationFilesApp, DownloadsCutShortAreErrorsAndOpenNothing)
{
    // One good download first: its table is the witness that the failed ones below neither change
    // nor replace.
    const QByteArray whole = fixture("lokomotive.cs2");
    server.setFile("/config/lokomotive.cs2", whole);
    server.setFile("/app/api/mags", "{\"mags\": [" + QByteArray("{\"id\": 1}, ").repeated(40) + "{\"id\": 2}]}");
    ASSERT_TRUE(files()._DownloadFileSubMenuItem_Action(1));
    ASSERT_EQ(files().stationTables.size(), 1u);
    // A copy of the shared pointer, so the table can still be examined even if a failed download
    // were to drop it from the list.
    const auto open = files().stationTables.front();
    ASSERT_EQ(open->RowCount(), 2);

    const struct {
        bool chunked;
        LocalHttpServer::Cut cut;
    } cases[] = {
        {false, LocalHttpServer::Cut::Closed},   // shorter than its Content-Length
        {true, LocalHttpServer::Cut::Closed},    // chunks end before the last one
        {false, LocalHttpServer::Cut::Reset},    // the connection drops mid-body
        {true, LocalHttpServer::Cut::Reset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunked " << c.chunked << " cut " << int(c.cut));
        server.chunked = c.chunked;
        server.cut = c.cut;
        // -1 stands for the station file and 7 is the menu index of the JSON text set above, so
        // each of the four cuts is tried on both kinds of download.
        for (qint64 jsonIndex : {qint64(-1), qint64(7)}) {
            testsupport::clearShown();
            if (jsonIndex < 0)
                EXPECT_TRUE(files()._DownloadFileSubMenuItem_Action(1));
            else
                EXPECT_TRUE(files()._DownloadJsonSubMenuItem_Action(jsonIndex));
            const QStringList shown = testsupport::shownMessages();
            ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
            EXPECT_TRUE(shown.first().startsWith("GetFileFromURLCS2: ")) << shown.first().toStdString();
            // A part of a JSON text must not reach the viewer, just as a part of a station file
            // must not reach a table.
            EXPECT_TRUE(json.isEmpty()) << json.join(" | ").toStdString();
            EXPECT_EQ(files().stationTables.size(), 1u);
            EXPECT_EQ(open->RowCount(), 2);
            EXPECT_EQ(open->thisFileName, QStringLiteral("/config/lokomotive.cs2"));
        }
    }
    // Whole again, the same server's answers open as before.
    server.cut = LocalHttpServer::Cut::None;
    // Just the cut was taken back; the answers are still chunked as in the last case. The one text
    // that arrives now is the first since the test began.
    testsupport::clearShown();
    files()._DownloadJsonSubMenuItem_Action(7);
    EXPECT_EQ(json.size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

TEST_F(StationFilesApp, JsonAndTrackDiagramPagesComeFromTheirPaths)
{
    // The two escaped bytes are the UTF-8 form of "ä", which has to reach the viewer as one
    // character.
    server.setFile("/app/api/devs/gfp", "{\"x\":\"\xC3\xA4\"}");
    files()._DownloadJsonSubMenuItem_Action(1);
    EXPECT_EQ(json, QStringList{QString::fromUtf8("/app/api/devs/gfp={\"x\":\"ä\"}")});

    // Links count when they end in .cs2, whatever the case of the letters, and name a file in this
    // very folder: "../../evil.cs2" has the ending but leads out of it. The link at the end is cut
    // off before its closing quote and must be dropped without reading past the text. A name
    // listed twice stays twice, and "-" heads the list.
    server.setFile("/config/gleisbilder/",
                   "<html><title>Index of /config/gleisbilder/</title><A HREF=\"../\">..</a><a href=\"./\">.</a>"
                   "<a href=\"seite1.cs2\">x</a><a href=\"Seite2.CS2\">x</a><a href=\"notes.txt\">x</a>"
                   "<a href=\"sub/\">x</a><a href=\"1 - Main.cs2\">x</a><a href=\"../../evil.cs2\">x</a>"
                   "<a href=\"seite1.cs2\">x</a><a href=\"open");
    files()._DownloadGleisbilderSubMenuItem_Action(0);
    EXPECT_EQ(files().gleisbilderMenuEntries, QStringList({"-", "seite1.cs2", "Seite2.CS2", "1 - Main.cs2", "seite1.cs2"}));

    server.setFile("/config/gleisbilder/1 - Main.cs2", fixture("gleisbildseite.cs2"));
    // Index 0 reads the listing, so index n stands for entry n - 1 of the list: 4 gives entry 3,
    // "1 - Main.cs2".
    files()._DownloadGleisbilderSubMenuItem_Action(4);
    // Spaces are not allowed in a request line, so they go out as %20; the hyphen may stay.
    EXPECT_EQ(server.requests.last(), QStringLiteral("/config/gleisbilder/1%20-%20Main.cs2"));
    ASSERT_EQ(files().stationTables.size(), 1u);
    EXPECT_EQ(files().stationTables.front()->thisFileType, QStringLiteral("gleisbildseite"));

    // A listing without pages leaves the Scan entry alone; an empty answer changes nothing.
    server.setFile("/config/gleisbilder/", "<title>Index of /config/gleisbilder/</title><a href=\"../\">");
    server.setFile("/config/gleisbilder/", "");
    // An empty body is no listing, so the five entries found before stay in the menu.
    files()._DownloadGleisbilderSubMenuItem_Action(0);
    EXPECT_EQ(files().gleisbilderMenuEntries.size(), 5);
    // This listing is readable but has no pages, so the old entries go, the leading "-" among
    // them.
    files().ParseCS2GleisBilderDirectory("<a href=\"../\"><a href=\"./\">");
    EXPECT_TRUE(files().gleisbilderMenuEntries.isEmpty());
}

TEST_F(StationFilesApp, RoutesReceivedTextsByWhatTheyAre)
{
    const QByteArray lok = fixture("lokomotive.cs2");
    // The last two numbers are the tables and the JSON texts expected from the body. A code other
    // than 200 stops even a good file, and an error text behind a good file does not. In the
    // chunked body, "10" is hexadecimal for 16 bytes: "[lokomotive]", a line feed and "lok"; the
    // entry's keyword is torn there and must be joined again.
    struct { QByteArray body; qint64 code; int tables; int jsons; } cases[] = {
        {lok + "HTTP/1.0 400 Bad Request\r\n\r\nxx", 200, 1, 0},
        {"HTTP/1.0 400 Bad Request", 200, 0, 0},
        {lok, 404, 0, 0},
        {"[lokomotive]", 200, 1, 0},
        {"[lokomotive]\nlokomotive\n .name=BR 01 [DB]", 200, 1, 0},
        {"{\"a\":1}\n", 200, 0, 0},
        {QByteArray("\x89PNG\r\n\x1a\n....", 12), 200, 0, 0},
        {"BM....", 200, 0, 0},
        {"abc[mfxcs2]\nstruct\n .name=a\n", 200, 1, 0},
        {"10\r\n[lokomotive]\nlok\r\n9\r\nomotive\n\r\n0\r\n\r\n", 200, 1, 0},
        // A chunk size past 64 bits takes the rest of the text instead of stepping back into it.
        {"FFFFFFFFFFFFFFFFF\r\n[lokomotive]\nlok\n", 200, 1, 0},
        {"", 200, 0, 0}};
    for (const auto& c : cases) {
        files().stationTables.clear();
        json.clear();
        files().ResponseBytesToDataAvailable(c.code, c.body, 6, QString());
        EXPECT_EQ(int(files().stationTables.size()), c.tables) << c.body.left(20).toStdString();
        EXPECT_EQ(json.size(), c.jsons) << c.body.left(20).toStdString();
    }
    // The last station file above had no name: it is named after its kind.
    files().ResponseBytesToDataAvailable(200, "10\r\n[lokomotive]\nlok\r\n9\r\nomotive\n\r\n0\r\n\r\n", 6, QString());
    EXPECT_EQ(files().stationTables.front()->thisFileName, QStringLiteral("lokomotive.cs2"));

    // An array with a line end looks like a station file but is none.
    files().ResponseBytesToDataAvailable(200, "[1,2]\n", 6, "/app/api/x");
    // The one message of the whole test: the bodies refused in the loop above were dropped without
    // telling the user.
    EXPECT_EQ(testsupport::shownMessages(), QStringList{"downloaded file not identified as valid 60213 file."});
}

TEST_F(StationFilesApp, IconsFallBackToTheTickedSearchPaths)
{
    // The server answers with a web page where the icon should be. The answer counts as found for
    // HTTP, so the content has to show that it is no picture before the next path is tried.
    server.setFile("/icons/a.png", "<!DOCTYPE html><html>");
    server.setFile("/app/assets/lok/a.png", QByteArray("\x89PNG-bytes", 10));
    QList<StationFiles::IconPath> rows{{true, "/icons/"}, {true, "/media/usb"}, {false, "/x"}};
    // The hook returns the local list as it stands at the time of the call, so the new rows set
    // further down take effect without another hook.
    files().iconPathsHook = [&] { return rows; };
    EXPECT_EQ(files().GetFileFromURLCS3("/icons/a.png"), QByteArray("\x89PNG-bytes", 10));
    // The ticked rows are asked in their order, and the search ends with the first picture. The
    // row without a tick is not asked.
    EXPECT_EQ(server.requests, QStringList({"/icons/a.png", "/app/assets/lok/a.png?path=/media/usb"}));

    rows = {{false, "/icons/"}, {false, "/media/usb"}};
    // With no ticked row there is nowhere to look: no request is sent, but the miss is logged.
    EXPECT_TRUE(files().GetFileFromURLCS3("/icons/a.png").isEmpty());
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(log, QStringList{"http: not found - /icons/a.png"});
}

TEST_F(StationFilesApp, StreamRequestsAndUploadsGoThroughTheLink)
{
    EXPECT_TRUE(files()._GetDatastreamCS3SubMenuItem_Action(18));
    // 19 is accepted like the others but sends nothing: the list below holds 18 alone. 0 takes a
    // different way too and calls the hook for the locomotive information instead of asking for a
    // stream.
    EXPECT_TRUE(files()._GetDatastreamCS3SubMenuItem_Action(19));
    int lokinfo = 0;
    files().lokinfoRequestHook = [&] { ++lokinfo; };
    files()._GetDatastreamCS3SubMenuItem_Action(0);
    EXPECT_EQ(streamsOf(link), QList<qint64>{18});
    EXPECT_EQ(lokinfo, 1);
    EXPECT_EQ(StationFiles::DatastreamName(18), QStringLiteral("files"));
    EXPECT_EQ(StationFiles::DatastreamCaption(16), QStringLiteral("ms2-conf  [MS2 >= v3.55]"));
    for (qint64 i : {1, 2, 3, 4, 5, 6, 10})
        EXPECT_FALSE(StationFiles::DatastreamEntryEnabled(i, true)) << i;
    EXPECT_TRUE(StationFiles::DatastreamEntryEnabled(7, false));
    EXPECT_FALSE(StationFiles::DatastreamEntryEnabled(0, false));

    files().ResponseBytesToDataAvailable(200, fixture("magnetartikel.cs2"), 6, "mags");
    StationTable& t = *files().stationTables.front();
    // Not a value the table got from the download, so finding it in the recorded upload shows that
    // the table's own setting is sent.
    t.pSyntax = 61;
    t.rows[0].selected = true;
    t.rows[1].selected = true;  // has no name
    // The cell now holds the new name while its tag keeps the one the station knows, "Weiche 1".
    // The upload sends both, the old one as .vorname, so that the station can find the entry it
    // has to rename.
    t.SetCell(0, t.IdentifyColumn("name"), "Weiche 9");
    files().Upload60213Entries(files().stationTables.front(), t.thisFileType);
    ASSERT_EQ(uploadsOf(link).size(), 1);
    EXPECT_TRUE(uploadsOf(link).first().startsWith("magnetartikel|61|artikel\n .id=1\n .name=Weiche 9\n .vorname=Weiche 1\n"));
    // The number in brackets is the row, counted from 0. The entry without a name is skipped and
    // does not hold back the one before it.
    EXPECT_EQ(testsupport::shownMessages(), QStringList{"The Name is missing. No upload possible.   (1)"});
    // After a sent upload the tag follows the cell, so the next rename starts from "Weiche 9".
    EXPECT_EQ(t.CellTag(0, t.IdentifyColumn("name")), QStringLiteral("Weiche 9"));

    // The serial adapter takes no uploads: the entry keeps the name the station knows it by, so
    // that the next upload still renames it, and the user is told.
    settings().gDevice = 9;
    t.SetCell(0, t.IdentifyColumn("name"), "Weiche 10");
    t.rows[1].selected = false;
    // Drops the message about the missing name, and the row it came from is no longer selected, so
    // just the unsent entry is reported below.
    testsupport::shownMessages().clear();
    files().Upload60213Entries(files().stationTables.front(), t.thisFileType);
    // Still the one upload from before: nothing was sent this time.
    EXPECT_EQ(uploadsOf(link).size(), 1);
    EXPECT_EQ(t.CellTag(0, t.IdentifyColumn("name")), QStringLiteral("Weiche 9"));
    EXPECT_EQ(testsupport::shownMessages(), QStringList{"1 of 1 entries were not sent: Weiche 10"});
}

// Entries left unsent are named up to ten and the rest counted, in the user's language, in a
// box that keeps its button on a small screen however many there are.
TEST_F(StationFilesApp, EntriesNotSentAreNamedUpToTen)
{
    // Builds a list of numbered entries, takes it in as a received file, selects every row and
    // uploads them, so that the number of entries alone decides how long the message gets.
    const auto upload = [](int entries) {
        QByteArray text("[lokomotive]\n");
        for (int i = 1; i <= entries; ++i)
            text += "lokomotive\n .name=Lok " + QByteArray::number(i) + "\n .uid=0x" + QByteArray::number(0x4000 + i, 16)
                    + "\n";
        files().stationTables.clear();
        files().ResponseBytesToDataAvailable(200, text, 6, "loks");
        StationTable& t = *files().stationTables.front();
        for (StationRow& row : t.rows)
            row.selected = true;
        files().Upload60213Entries(files().stationTables.front(), t.thisFileType);
    };
    const QString ten = QStringLiteral("Lok 1, Lok 2, Lok 3, Lok 4, Lok 5, Lok 6, Lok 7, Lok 8, Lok 9, Lok 10");
    settings().gDevice = 9;   // the serial adapter takes no uploads
    // Up to ten entries the names stand alone; 11 leave 11 - 10 = 1 to be counted and 500 leave
    // 490. The count in front still covers all of them.
    const struct {
        int entries;
        int language;
        QString told;
    } cases[] = {
        {10, 0, "10 of 10 entries were not sent: " + ten},
        {11, 0, "11 of 11 entries were not sent: " + ten + " and 1 more"},
        {500, 2, QString::fromUtf8("500 von 500 Einträgen wurden nicht gesendet: ") + ten + " und 490 weitere"},
        {500, 11, QString::fromUtf8("500 件中 500 件のエントリは送信されませんでした: ") + ten + QString::fromUtf8(" ほか490件")},
    };
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        testsupport::clearShown();
        upload(c.entries);
        EXPECT_EQ(testsupport::shownMessages(), QStringList{c.told});
    }

    // The box itself, as the user gets it.
    helpers().messageHook = nullptr;
    for (const int language : {0, 2}) {
        settings().gLanguage = language;
        // Starts out as an invalid size, which lets the check below tell a box that was measured
        // from one that did not appear.
        QSize shown;
        QTimer look;
        // The box holds up upload() in an event loop of its own, so it has to be measured and
        // closed from a timer that fires inside that loop. Without the accept() the test would
        // wait for a user.
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Measured with the window's frame, as that takes up room on the screen as well,
                // and before accept() closes the box.
                shown = box->frameGeometry().size();
                box->accept();
            }
        });
        look.start(20);
        upload(500);
        look.stop();
        // Needed for the two limits to mean anything: if no box came up, the size would still be
        // -1 by -1 and would pass both.
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_LE(shown.width(), 1024) << language;
        EXPECT_LE(shown.height(), 768) << language;
    }
    settings().gLanguage = 0;
}

TEST_F(StationFilesApp, CompletedStreamsReachATableThroughTheConnection)
{
    // Lets events that are still waiting run before the hook is looked for.
    QCoreApplication::processEvents();
    // An ASSERT, because the next line calls the hook and cannot do so if none was set.
    ASSERT_TRUE(bool(connection().responseToDataAvailableHook));
    // Goes in through the connection's hook and not through files(), so it checks that the two are
    // joined, which the direct calls in the other tests do not.
    connection().responseToDataAvailableHook(200, fixture("lokomotive.cs2"), 6, "loks", {});
    ASSERT_EQ(files().stationTables.size(), 1u);
    EXPECT_EQ(files().stationTables.front()->thisFileName, QStringLiteral("loks"));
    EXPECT_EQ(files().stationTables.front()->Cell(1, 1), QString::fromUtf8("Lök 2"));

    // Without a connected channel the application's own link has no address and sends nothing.
    link.passThrough = true;
    link.remoteAddress.clear();
    settings().gEthernetProtocol = 0;
    EXPECT_TRUE(files().GetEthernetRemoteAddr().isEmpty());
    // The command still counts as handled, although there is no channel to send it on.
    EXPECT_TRUE(files()._GetDatastreamCS3SubMenuItem_Action(7));
}
