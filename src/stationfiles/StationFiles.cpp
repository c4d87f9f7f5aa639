#include "stationfiles/StationFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "base/Captions.h"
#include "channels/ActiveChannel.h"
#include "channels/FrameReassembly.h"
#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileDialog.h"
#include "common/FileFailures.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "platform/TickClock.h"
#include "stationfiles/StationHttp.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using stationtext::SameText;

namespace {
const char* const kFileCaptions[] = {
    nullptr, "lokomotive.cs2", "magnetartikel.cs2", "adapter6021.cs2", "automatik.cs2", "connect6021.cs2",
    "cs1.cs2", "fahrstrassen.cs2", "geraete.cs2", "gleisbild.cs2", "mobilstationen.cs2", "pendelzug.cs2",
    "prefs.cs2", "geraet.vrs", "mfxdefs.cs", "lokomotive.cs2", "magnetartikel.cs2", "fahrstrassen.cs2",
    "gleisbild.cs2", "geraet.vrs"};
const char* const kJsonCaptions[] = {"devs.json", "devs/gfp.json", "prefs.json", "info.json", "system.json",
                                     "cs3.json", "loks.json", "mags.json", "automatics.json", "gbs.json",
                                     "filemanager.json", "logging.json", "helps.json"};
const char* const kStreamCaptions[] = {
    "lokinfo", "loknamen  [MS2 < v3.55]", "maginfo", "lokdb  [MS2]", "lang  [MS2]", "ldbver  [MS2]",
    "langver  [MS2]", "loks  [CS2, CS3]", "mags  [CS2, CS3]", "gbs", "gbs-#", "fs", "lokstat", "magstat",
    "gbsstat", "fsstat", "ms2-conf  [MS2 >= v3.55]", "lokliste  [MS2 >= v3.55]", "files  [MS2 >= v3.55]"};
const char kStreamNames[] =
    "lokinfo;loknamen;maginfo;lokdb;lang;ldbver;langver;loks;mags;gbs;gbs-#;fs;lokstat;magstat;gbsstat;fsstat;"
    "ms2-conf;lokliste;files";
const QString kFilesTable = QStringLiteral("files");
const QString kListingTitle = QStringLiteral("<title>Index of /config/gleisbilder/</title>");

// Every station file begins with "[" and may well end in "]" (a name such as "BR 01 [DB]"):
// a text whose first line names a kind of station file is never taken for JSON.
bool firstLineNamesAKind(const QString& firstLine)
{
    return !stationkinds::Identify60213BackupFile(settings(), firstLine).isEmpty();
}

// The text up to its first line end, for bytes and for decoded text alike.
template <typename Text>
Text firstLineOf(const Text& t)
{
    qsizetype end = 0;
    while (end < t.size() && t.at(end) != '\n' && t.at(end) != '\r')
        ++end;
    return t.left(end);
}

bool jsonShaped(const QByteArray& t)
{
    if (t.isEmpty())
        return false;
    return ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'))
           && !firstLineNamesAKind(stationtext::DecodeStationBytes(firstLineOf(t)));
}

// Editors end a file with a line end: white space after the closing bracket still makes a file
// from disk JSON.
bool jsonShaped(const QString& t)
{
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1).isSpace())
        --end;
    if (end < 1)
        return false;
    const QChar last = t.at(end - 1);
    if (!(t.front() == QLatin1Char('{') && last == QLatin1Char('}'))
        && !(t.front() == QLatin1Char('[') && last == QLatin1Char(']')))
        return false;
    return !firstLineNamesAKind(firstLineOf(t));
}

bool stationFileShaped(const QByteArray& t)
{
    return t.startsWith('[') && t.indexOf(']') >= 2;
}

qsizetype indexOfNoCase(const QByteArray& hay, const QByteArray& needle, qsizetype from = 0)
{
    return hay.toLower().indexOf(needle.toLower(), from);
}

// Chunked transfer coding, undone on the bytes so that the sizes count what the server sent.
QByteArray decodeChunked(const QByteArray& t)
{
    QByteArray s;
    qsizetype p = 0;
    qint64 n = -1;
    while (p < t.size() && n != 0) {
        qsizetype eol = t.indexOf("\r\n", p);
        if (eol < 0)
            eol = t.size();
        n = AppHelpers::HexToInt(QString::fromLatin1(t.mid(p, eol - p)));
        // A size past the 64-bit range reads as negative; like any size beyond the text it
        // takes what is left rather than stepping back into the text.
        if (n < 0)
            n = std::numeric_limits<qint64>::max();
        p = eol + 2;
        if (n >= 1) {
            if (n > t.size() - p)
                n = qMax<qint64>(0, t.size() - p);
            s += t.mid(p, n);
        }
        p += n + 2;
    }
    return s;
}
}

StationFiles::StationFiles() = default;

void StationFiles::BindFileMenuHandlers()
{
    using menus::bindApp;
    bindApp(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
    bindApp(QStringLiteral("FileOpenFolder"), [this] { return _FileOpenFolder_Action(); });
    bindApp(QStringLiteral("DownloadFileSubMenuItem"),
            menus::Handler([this](qint64 i) { return _DownloadFileSubMenuItem_Action(i); }));
    bindApp(QStringLiteral("DownloadJsonSubMenuItem"),
            menus::Handler([this](qint64 i) { return _DownloadJsonSubMenuItem_Action(i); }));
    bindApp(QStringLiteral("DownloadGleisbilderSubMenuItem"),
            menus::Handler([this](qint64 i) { return _DownloadGleisbilderSubMenuItem_Action(i); }));
    bindApp(QStringLiteral("GetDatastreamCS3SubMenuItem"),
            menus::Handler([this](qint64 i) { return _GetDatastreamCS3SubMenuItem_Action(i); }));
    // Bars that show the last three stream entries as single items of their own.
    const char* const singles[] = {"GetDatastreamms2confMS2v355", "GetDatastreamloklisteMS2v355",
                                   "GetDatastreamfilesMS2v355"};
    for (int k = 0; k < 3; ++k)
        bindApp(QString::fromLatin1(singles[k]), [this, k] { return _GetDatastreamCS3SubMenuItem_Action(16 + k); });
}
StationFiles::~StationFiles() = default;

std::shared_ptr<StationTable> StationFiles::NewStationTable()
{
    auto table = std::make_shared<StationTable>();
    table->thisFileName = phrases().LanguageStringNewFile();
    stationTables.insert(stationTables.begin(), table);
    return table;
}

std::shared_ptr<StationTable> StationFiles::GetWindowMetaInfos(const QString& fileName)
{
    // Of several tables of that name, the one whose window is frontmost (hidden windows count
    // where they were last in front); a table without a window comes after every shown one.
    const QList<QWidget*> order = menus::openWindowsFrontToBack();
    std::shared_ptr<StationTable> found;
    qsizetype foundRank = std::numeric_limits<qsizetype>::max();
    for (const auto& t : stationTables) {
        if (!t->HasThisFilename(fileName))
            continue;
        const qsizetype at = tableWindowHook ? order.indexOf(tableWindowHook(*t)) : -1;
        const qsizetype rank = at < 0 ? order.size() : at;
        if (rank < foundRank) {
            found = t;
            foundRank = rank;
        }
    }
    return found;
}

void StationFiles::showTable(const std::shared_ptr<StationTable>& table)
{
    if (stationTableShownHook)
        stationTableShownHook(table);
}

void StationFiles::logLine(const QString& line)
{
    if (trafficLogHook)
        trafficLogHook(line);
    else
        channels::log(line);
}

void StationFiles::addRecent(const QString& nativePath)
{
    if (recentFileHook)
        recentFileHook(nativePath);
}

void StationFiles::reportFailure(const QString& place, const QString& what)
{
    const std::runtime_error e(what.toStdString());
    helpers().HandleException(&e, place);
}

QString StationFiles::Identify60213BackupFile(const QString& line)
{
    return stationkinds::Identify60213BackupFile(settings(), line);
}

bool StationFiles::Identify60213BackupEntry(const QString& kindId, const QString& line)
{
    return stationkinds::Identify60213BackupEntry(settings(), kindId, line);
}

bool StationFiles::UploadingIsSupported(const QString& kindId)
{
    return stationkinds::UploadingIsSupported(settings(), kindId);
}

QString StationFiles::Analyze60214File(const QByteArray& bytes, StationTable* table)
{
    if (!table)
        return QString();
    return stationreader::Analyze60214File(settings(), bytes, *table, [](const QString& m) { helpers().ErrorMsgBox(m); });
}

// ---- opening from disk -----------------------------------------------------------------------

QString StationFiles::OpenFileDialogTitle() const
{
    const MenuItem* item = appMenus().FileOpen();
    const QString caption = item ? item->Text : QStringLiteral("Open...");
    return caption.left(caption.size() - 3) + QStringLiteral(" *.cs2 / *.json");
}

QString StationFiles::DialogStartFolder() const
{
    // Files of one layout are usually kept together: start where the user last was.
    return QFileInfo(lastFileFolder).isDir() ? lastFileFolder : QString();
}

void StationFiles::NoteFileFolder(const QString& filePath)
{
    lastFileFolder = QFileInfo(filePath).absolutePath();
}

QString StationFiles::GetDataFile()
{
    if (openFileDialogHook)
        return openFileDialogHook();
    return FileDialog::askForFile(nullptr, OpenFileDialogTitle(), DialogStartFolder(),
                                  QStringLiteral("%1 (*.cs2 *.CS2);;Text (*.txt *.TXT);;Any file (*)")
                                      .arg(phrases().LanguageStringTitleSelectACS2BackupFile()));
}

QString StationFiles::GetDataFolder()
{
    if (openFolderDialogHook)
        return openFolderDialogHook();
    return FileDialog::askForFolder(nullptr, phrases().LanguageStringTitleSelectACS2Folder(), DialogStartFolder());
}

namespace {
QString tooLargeText(const QString& nativePath)
{
    return captions::text(QStringLiteral("files"), QStringLiteral("FileTooLargeForStation"))
        .arg(QString::number(StationFiles::kMaxStationFileBytes / (1024 * 1024)), nativePath);
}
} // namespace

void StationFiles::OpenFile(const QString& givenPath)
{
    const QString path = givenPath.isEmpty() ? GetDataFile() : givenPath;
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable() || info.isDir())
        return;
    const QString nativePath = QDir::toNativeSeparators(info.absoluteFilePath());
    // A FIFO would block the program until a writer comes, a device such as /dev/zero never
    // ends: only regular files (a link counts as what it points to), and only of a size a
    // station file can have.
    if (!info.isFile()) {
        helpers().ShowMessage(captions::text(QStringLiteral("files"), QStringLiteral("NotARegularFile")).arg(nativePath));
        return;
    }
    if (info.size() > kMaxStationFileBytes) {
        helpers().ShowMessage(tooLargeText(nativePath));
        return;
    }
    const std::unique_ptr<QIODevice> file = fileReaderHook ? fileReaderHook(path) : std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        helpers().ShowMessage(QStringLiteral("error when opening file: ") + nativePath + QStringLiteral(" ."));
        return;
    }
    // The file may have grown since it was looked at: never read past the limit.
    // Read straight into one buffer (pieces of their own would be new memory twice over); one
    // byte more than the size shows a file that grew.
    QByteArray bytes(qMin<qint64>(info.size(), kMaxStationFileBytes) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxStationFileBytes)
                break;
            bytes.resize(qMin<qint64>(bytes.size() * 2, kMaxStationFileBytes + 1));
        }
        const qint64 n = file->read(bytes.data() + filled, bytes.size() - filled);
        // A read that fails part-way (a share that drops) must not pass for the end: the part
        // read would open as the whole file, and a Save would write it over the original.
        if (n < 0) {
            helpers().ShowMessage(filefailures::NotReadWhole(nativePath, wholefile::FailureOfText(file->errorString())));
            return;
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.resize(filled);
    file->close();
    if (bytes.size() > kMaxStationFileBytes) {
        helpers().ShowMessage(tooLargeText(nativePath));
        return;
    }
    // A station file is loaded from its bytes: a decoded copy of a large file would cost more
    // than loading it. Only a file that may be JSON is decoded whole.
    static const QByteArray bom("\xEF\xBB\xBF");
    const qsizetype start = bytes.startsWith(bom) ? bom.size() : 0;
    if (bytes.size() <= start)
        return;
    // A station file begins with "[" too, but does not end with "]": the last byte that is not
    // white space settles it, unless it may belong to white space beyond ASCII.
    qsizetype last = bytes.size() - 1;
    while (last > start && std::isspace(uchar(bytes.at(last))))
        --last;
    const bool mayBeJson = (bytes.at(start) == '{' || bytes.at(start) == '[')
                           && (bytes.at(last) == '}' || bytes.at(last) == ']' || uchar(bytes.at(last)) >= 0x80);
    const QString text = mayBeJson ? stationtext::DecodeStationBytes(bytes) : QString();
    if (mayBeJson && jsonShaped(text)) {
        if (!jsonViewerHook) {
            // Without a viewer the file would vanish without a word, yet stay in the recent list.
            helpers().ShowMessage(captions::text(kFilesTable, QStringLiteral("JsonCannotBeShown")) + QStringLiteral(" ")
                              + nativePath);
            return;
        }
        NoteFileFolder(nativePath);
        jsonViewerHook(text, info.fileName());
        addRecent(nativePath);
        return;
    }
    auto table = NewStationTable();
    const QString kind = Analyze60214File(bytes, table.get());
    if (kind.isEmpty()) {
        // The window stays open in the empty state of a new file, under the message that says why.
        showTable(table);
        helpers().ShowMessage(QStringLiteral("file not identified as valid 60213 file: ") + nativePath + QStringLiteral(" ."));
        return;
    }
    NoteFileFolder(nativePath);
    table->thisFileName = info.fileName();
    table->pSyntax = channels::activeChannel().SyntaxCode(channels::Family::StationTable);
    if (stationreader::Load60213File(settings(), *table, bytes, kind)) {
        table->thisAbsolutePath = nativePath;
        table->thisFileType = kind;
    } else {
        table->thisAbsolutePath.clear();
        if (settings().gDebugging)
            helpers().ShowMessage(QStringLiteral("empty file or error when loading file: ") + nativePath + QStringLiteral(" ."));
    }
    showTable(table);
    addRecent(nativePath);
}

void StationFiles::OpenAllFilesOfFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.exists() || !info.isDir() || !info.isReadable())
        return;
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                           QDir::Unsorted);
    for (const QFileInfo& item : items) {
        if (!item.isReadable() || item.isDir() || !item.exists())
            continue;
        const QString name = item.fileName().toUpper();
        if (name.right(4) == settings().gMetaFileTypeExtensionCS2.toUpper()
            || name.right(3) == settings().gMetaFileTypeExtensionCV.toUpper())
            OpenFile(item.absoluteFilePath());
    }
}

void StationFiles::Event_OpenDocument(const QString& path)
{
    if (QFileInfo(path).fileName().right(4).toUpper() == QLatin1String(".CS2"))
        OpenFile(path);
}

bool StationFiles::_FileOpen_Action()
{
    OpenFile(QString());
    return true;
}

bool StationFiles::_FileOpenFolder_Action()
{
    const QString folder = GetDataFolder();
    if (!folder.isEmpty())
        OpenAllFilesOfFolder(folder);
    return true;
}

// ---- received files ------------------------------------------------------------------------------

void StationFiles::ResponseToDataAvailable(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                           const can::StreamDamage& damage)
{
    // A dropped stream changes no window: the user only learns why the file did not come.
    if (damage.dropped != can::StreamDamage::Dropped::No) {
        tellRefusal(name, damage);
        return;
    }
    std::function<QString()> words;
    if (damage.any())
        words = [name, damage] { return StreamDamageText(name, damage); };
    ResponseBytesToDataAvailable(code, bytes, kind, name, std::move(words));
}

namespace {
// Refusals of received streams, told once the frames' handling is over: a box opened inside it
// would run the frames behind it in its own loop, and a flood of refused streams would stack a
// box on every one of them until the program ran out of stack. A refusal of the kind of one
// waiting to be told, or of the one whose box stands, is counted into it: a station that
// announces stream after stream of another length each is one box, not one per stream.
class RefusalBoxes {
public:
    void tell(const QString& kind, const QString& text)
    {
        if (standing_ && standing_->kind == kind) {
            ++standing_->more;
            redrawSoon();
            return;
        }
        for (Refusal& r : waiting_) {
            if (r.kind == kind) {
                ++r.more;
                return;
            }
        }
        waiting_.append({kind, text, 0});
        if (!told_)
            channels::FrameNesting::afterFrames(QCoreApplication::instance(), [this] { tellWaiting(); });
        told_ = true;
    }

private:
    // A standing box's count follows its refusals a few times a second: laid out again for each
    // of hundreds a second, the box alone would keep the program busy.
    static constexpr int kRedrawMs = 250;

    struct Refusal {
        QString kind;
        QString text;
        qint64 more;
    };
    static QString shown(const Refusal& r)
    {
        if (r.more == 0)
            return r.text;
        return r.text + QLatin1Char('\n') + captions::text(kFilesTable, QLatin1String("StreamRefusedMore")).arg(r.more);
    }
    void redrawSoon()
    {
        if (!box_ || redrawDue_)
            return;
        redrawDue_ = true;
        QTimer::singleShot(kRedrawMs, box_.data(), [this] {
            redrawDue_ = false;
            if (box_ && standing_)
                box_->setText(shown(*standing_));
        });
    }
    void tellWaiting()
    {
        told_ = false;
        // A box that stands already tells the rest when it is closed.
        if (standing_)
            return;
        while (!waiting_.isEmpty()) {
            Refusal r = waiting_.takeFirst();
            standing_ = &r;
            helpers().ErrorMsgBox(shown(r), &box_);
            standing_ = nullptr;
            // A redraw that was due went with the box.
            redrawDue_ = false;
        }
    }

    QList<Refusal> waiting_;
    Refusal* standing_ = nullptr;
    QPointer<QMessageBox> box_;
    bool told_ = false;
    bool redrawDue_ = false;
};

RefusalBoxes& refusalBoxes()
{
    static RefusalBoxes boxes;
    return boxes;
}
}

void StationFiles::tellRefusal(const QString& name, const can::StreamDamage& damage)
{
    // The kind is what went wrong, not the numbers or the name it went wrong with.
    const QString kind = QStringLiteral("%1 %2 %3")
                             .arg(int(damage.dropped))
                             .arg(int(damage.crcMismatch))
                             .arg(int(damage.longerThanAnnounced));
    refusalBoxes().tell(kind, StreamDamageText(name, damage));
}

QString StationFiles::StreamDamageText(const QString& name, const can::StreamDamage& damage)
{
    if (!damage.any())
        return QString();
    auto caption = [](const char* key) { return captions::text(kFilesTable, QLatin1String(key)); };
    QStringList why;
    using Dropped = can::StreamDamage::Dropped;
    switch (damage.dropped) {
    case Dropped::No:
        break;
    case Dropped::AnnouncedTooLarge:
        why << caption("StreamAnnouncedTooLarge").arg(damage.announcedLength);
        break;
    case Dropped::CannotUnpack:
        why << caption("StreamCannotUnpack");
        break;
    case Dropped::DeclaredTooLarge:
        why << caption("StreamDeclaredTooLarge").arg(damage.declaredSize);
        break;
    case Dropped::SizeMismatch:
        why << caption("StreamSizeMismatch").arg(damage.declaredSize).arg(damage.unpackedSize);
        break;
    case Dropped::LinkClosed:
        why << caption("StreamLinkClosed").arg(damage.receivedLength).arg(damage.announcedLength);
        break;
    }
    if (damage.crcMismatch) {
        auto hex = [](quint16 v) {
            return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
        };
        why << caption("StreamCrcMismatch").arg(hex(damage.announcedCrc), hex(damage.receivedCrc));
    }
    if (damage.longerThanAnnounced)
        why << caption("StreamLongerThanAnnounced").arg(damage.announcedLength);
    const char* frame = damage.dropped == Dropped::No           ? "StreamDamaged"
                        : damage.dropped == Dropped::LinkClosed ? "StreamCutOff"
                                                                : "StreamDropped";
    return caption(frame).arg(name, why.join(QLatin1Char(' ')));
}

void StationFiles::ResponseBytesToDataAvailable(qint64 code, const QByteArray& body, qint64 kind, const QString& name,
                                                std::function<QString()> damage)
{
    QByteArray t = body;
    const qsizetype cut = indexOfNoCase(t, "HTTP/1.0 400");
    if (cut >= 1)
        t = t.left(cut);
    if (code != 200)
        return;
    const bool json = jsonShaped(t);
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xff\xd8\xff\xe0\x00\x10JFIF", 10);
    const bool isPng = t.startsWith(png);
    const bool isBmp = t.left(2).toUpper() == "BM";
    const bool listing = indexOfNoCase(t, kListingTitle.toLatin1()) >= 0;
    QByteArray s;
    if (json || isPng || isBmp)
        s = t;
    else if (indexOfNoCase(t, "[mfxcs2]") == 3)
        s = t.mid(3);
    else if (listing || t.startsWith(jpeg) || stationFileShaped(t))
        s = t;
    else
        s = decodeChunked(t);

    if (json) {
        if (jsonViewerHook)
            jsonViewerHook(stationtext::DecodeStationBytes(s), name);
        return;
    }
    if (s.startsWith(png) || isBmp)
        return;
    if (kind == 51 && listing) {
        if (!s.isEmpty())
            ParseCS2GleisBilderDirectory(stationtext::DecodeStationBytes(s));
        return;
    }
    if (!stationFileShaped(s))
        return;

    QString fileName = name;
    if (fileName.isEmpty()) {
        const qsizetype open = t.indexOf('[');
        const qsizetype close = t.indexOf(']', open + 1);
        fileName = stationtext::DecodeStationBytes(t.mid(open + 1, close - open - 1)) + QStringLiteral(".cs2");
    }
    routeStationFile({s, fileName, std::move(damage)});
}

void StationFiles::routeStationFile(ReceivedFile file)
{
    std::shared_ptr<StationTable> table = GetWindowMetaInfos(file.fileName);
    if (table && table->thisChanged) {
        // A question about this table is open already (its event loop delivered this file): the
        // newer file takes the place of the one asked about, and the one answer acts on it.
        for (const auto& open : m_replaceQuestions) {
            if (open->table.lock() == table) {
                open->newest = std::move(file);
                if (open->dialog)
                    open->dialog->Setup(replaceQuestionText(open->newest), open->dialog->YesCaption(), QString(),
                                        open->dialog->CancelCaption());
                return;
            }
        }
        auto question = std::make_shared<ReplaceQuestion>();
        question->table = table;
        question->newest = std::move(file);
        table.reset();
        m_replaceQuestions.push_back(question);
        const bool replace = askReplace(*question);
        m_replaceQuestions.erase(std::remove(m_replaceQuestions.begin(), m_replaceQuestions.end(), question),
                                 m_replaceQuestions.end());
        if (TickClock::quitting())
            return;
        file = std::move(question->newest);
        // The answer acts on the table as it is now: a table gone meanwhile leaves nothing to
        // replace, and the file opens in a table of its own as for "keep".
        if (replace)
            table = question->table.lock();
    }
    fillTable(std::move(table), file);
}

void StationFiles::fillTable(std::shared_ptr<StationTable> table, const ReceivedFile& file)
{
    if (table) {
        table->InitMyValues();
        table->thisFileName = phrases().LanguageStringNewFile();
    } else {
        // Shown once it holds the file: an empty window would only flash up unpainted.
        table = NewStationTable();
    }
    table->receivedDamage = file.damage;
    const QString kindId = Analyze60214File(file.bytes, table.get());
    if (kindId.isEmpty()) {
        // A new window stays open empty; a reused one was reset and must not go on showing (and
        // later save) the old rows without the file's kind line.
        showTable(table);
        helpers().ShowMessage(QStringLiteral("downloaded file not identified as valid 60213 file."));
        return;
    }
    table->thisFileName = file.fileName;
    table->pSyntax = channels::activeChannel().SyntaxCode(channels::Family::StationTable);
    const bool loaded = stationreader::Load60213File(settings(), *table, file.bytes, kindId);
    table->thisAbsolutePath.clear();
    if (loaded)
        table->thisFileType = kindId;
    else if (settings().gDebugging)
        helpers().ShowMessage(QStringLiteral("empty file or error when loading file."));
    showTable(table);
}

QString StationFiles::replaceQuestionText(const ReceivedFile& file)
{
    const QString question = captions::text(kFilesTable, QStringLiteral("ReplaceUnsavedQuestion")).arg(file.fileName);
    return file.damage ? question + QStringLiteral("\n\n") + file.damage() : question;
}

bool StationFiles::askReplace(ReplaceQuestion& question)
{
    if (replaceUnsavedHook)
        return replaceUnsavedHook(question.newest.fileName);
    WindowYesNoCancel ask(QApplication::activeWindow());
    ask.Setup(replaceQuestionText(question.newest), captions::text(kFilesTable, QStringLiteral("Replace")), QString(),
              captions::text(kFilesTable, QStringLiteral("OpenSeparately")));
    question.dialog = &ask;
    return ask.Ask() == WindowYesNoCancel::Yes;
}

// ---- download menus ------------------------------------------------------------------------------

QString StationFiles::DownloadFileCaption(qint64 index)
{
    return index >= 1 && index <= 19 ? QString::fromLatin1(kFileCaptions[index]) : QString();
}

QString StationFiles::DownloadJsonCaption(qint64 index)
{
    return index >= 0 && index <= 12 ? QString::fromLatin1(kJsonCaptions[index]) : QString();
}

QString StationFiles::DatastreamCaption(qint64 index)
{
    return index >= 0 && index <= 18 ? QString::fromLatin1(kStreamCaptions[index]) : QString();
}

QString StationFiles::DatastreamName(qint64 index)
{
    const QStringList names = QString::fromLatin1(kStreamNames).split(QLatin1Char(';'));
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

bool StationFiles::DatastreamEntryEnabled(qint64 index, bool lokinfoPossible)
{
    if (index == 0)
        return lokinfoPossible;
    return !((index >= 1 && index <= 6) || index == 10);
}

bool StationFiles::downloadAndRoute(const QString& path, qint64 kind, const QString& place)
{
    const QByteArray body = GetFileFromURLCS2(path);
    if (body.isEmpty())
        return true;
    try {
        ResponseBytesToDataAvailable(200, body, kind, path);
    } catch (const std::exception& e) {
        helpers().HandleException(&e, place);
        return false;
    } catch (...) {
        helpers().HandleException(place);
        return false;
    }
    return true;
}

bool StationFiles::_DownloadFileSubMenuItem_Action(qint64 index)
{
    const QString caption = DownloadFileCaption(index);
    if (caption.isEmpty())
        return true;
    return downloadAndRoute(QStringLiteral("/config/") + caption, 6, QStringLiteral("App.DownloadFileSubMenuItem"));
}

bool StationFiles::_DownloadJsonSubMenuItem_Action(qint64 index)
{
    const QString caption = DownloadJsonCaption(index);
    if (caption.isEmpty())
        return true;
    const qsizetype p = caption.indexOf(QLatin1String(".json"), 0, Qt::CaseInsensitive);
    const QString path = QStringLiteral("/app/api/") + (p < 0 ? caption : caption.left(p));
    return downloadAndRoute(path, 15, QStringLiteral("App.DownloadJsonSubMenuItem"));
}

bool StationFiles::_DownloadGleisbilderSubMenuItem_Action(qint64 index)
{
    if (index <= 0) {
        RequestCS2GleisBilderDirectory();
        return true;
    }
    // Entry indexes above 0 follow the submenu's order: the separator first, then the pages.
    if (index > gleisbilderMenuEntries.size())
        return true;
    const QString caption = gleisbilderMenuEntries.at(index - 1);
    if (caption == QLatin1String("-"))
        return true;
    return downloadAndRoute(QStringLiteral("/config/gleisbilder/") + caption, 6,
                            QStringLiteral("App.DownloadGleisbilderSubMenuItem"));
}

void StationFiles::RequestCS2GleisBilderDirectory()
{
    downloadAndRoute(QStringLiteral("/config/gleisbilder/"), 51, QStringLiteral("App.RequestCS2GleisBilderDirectory"));
}

void StationFiles::ParseCS2GleisBilderDirectory(const QString& listing)
{
    gleisbilderMenuEntries.clear();
    const QString marker = QStringLiteral("<a href=\"");
    qsizetype pos = 0;
    for (;;) {
        const qsizetype m = listing.indexOf(marker, pos, Qt::CaseInsensitive);
        if (m < 0)
            break;
        const qsizetype start = m + marker.size();
        const qsizetype quote = listing.indexOf(QLatin1Char('"'), start);
        if (quote < 0)
            break;
        const QString target = listing.mid(start, quote - start);
        pos = quote + 1;
        if (target.isEmpty() || target == QLatin1String("../") || target == QLatin1String("./")
            || target.right(4).toLower() != QLatin1String(".cs2"))
            continue;
        // A page name goes into a URL and may become a file name: a name that climbs out of the
        // folder or carries control characters is not offered.
        if (target.contains(QLatin1String("..")) || target.startsWith(QLatin1Char('/'))
            || std::any_of(target.begin(), target.end(), [](QChar c) { return c.unicode() < 0x20; }))
            continue;
        if (gleisbilderMenuEntries.isEmpty())
            gleisbilderMenuEntries << QStringLiteral("-");
        gleisbilderMenuEntries << target;
    }
    menus::setGleisbilderList(gleisbilderMenuEntries.mid(1));
}

bool StationFiles::_GetDatastreamCS3SubMenuItem_Action(qint64 index)
{
    const QString name = DatastreamName(index);
    if (name.isEmpty())
        return true;
    if (index == 0) {
        if (lokinfoRequestHook)
            lokinfoRequestHook();
        return true;
    }
    channels::activeChannel().GetConfigFileFromDevice(channels::Family::StationStream, index, settings().gSyntax);
    return true;
}

// ---- HTTP ----------------------------------------------------------------------------------------

QString StationFiles::GetEthernetRemoteAddr()
{
    return channels::activeChannel().RemoteAddress();
}

QByteArray StationFiles::GetFileFromURLCS2(const QString& path)
{
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty())
        return QByteArray();
    const QString url = QStringLiteral("http://") + address + StationHttp::EncodePath(path);
    const StationHttp::Result r =
        StationHttp::Get(QCoreApplication::instance(), url, settings().gHttpTimeoutSeconds * 1000, settings().gHttpMaxBodyBytes);
    if (r.abandoned)
        return QByteArray();
    if (!r.ok) {
        reportFailure(QStringLiteral("GetFileFromURLCS2"), r.error);
        return QByteArray();
    }
    if (r.body.toLower() == "not found") {
        logLine(QStringLiteral("http: ") + QString::fromUtf8(r.body) + QStringLiteral(" - ") + path);
        return QByteArray();
    }
    return r.body;
}

QByteArray StationFiles::GetFileFromURLCS3(const QString& path)
{
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty())
        return QByteArray();
    const QString url = QStringLiteral("http://") + address + StationHttp::EncodePath(path);
    const QList<IconPath> rows = iconPathsHook ? iconPathsHook() : QList<IconPath>();
    auto useless = [](const QByteArray& a) { return a.isEmpty() || a.left(15).toLower() == "<!doctype html>"; };
    const bool oneIcons = url.count(QLatin1String("/icons/")) == 1;
    auto get = [&](const QString& u, QByteArray& out) {
        const StationHttp::Result r =
            StationHttp::Get(QCoreApplication::instance(), u, settings().gHttpTimeoutSeconds * 1000, settings().gHttpMaxBodyBytes);
        if (r.abandoned)
            return false;
        if (!r.ok) {
            reportFailure(QStringLiteral("GetFileFromURLCS3"), r.error);
            return false;
        }
        out = r.body;
        return true;
    };
    QByteArray answer;
    if (rows.isEmpty() || rows.first().use) {
        if (!get(url, answer))
            return QByteArray();
        if (useless(answer) && oneIcons)
            answer.clear();
    }
    if (answer.isEmpty() && oneIcons) {
        const qsizetype at = url.indexOf(QLatin1String("/icons/"));
        const QString before = url.left(at);
        const QString after = url.mid(at + 7);
        for (int i = 1; i < rows.size(); ++i) {
            if (!rows.at(i).use)
                continue;
            const QString u = before + QStringLiteral("/app/assets/lok/") + after + QStringLiteral("?path=")
                              + QString::fromLatin1(QUrl::toPercentEncoding(rows.at(i).path, "/"));
            if (!get(u, answer))
                return QByteArray();
            if (!useless(answer))
                break;
            answer.clear();
        }
    }
    if (answer.isEmpty() || answer.toLower() == "not found") {
        logLine(QStringLiteral("http: not found - ") + path);
        return QByteArray();
    }
    return answer;
}
