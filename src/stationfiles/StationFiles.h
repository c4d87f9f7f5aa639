#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "can/CANReceivers.h"
#include "platform/Registered.h"

class QIODevice;
class QWidget;
class StationTable;
class WindowYesNoCancel;

// Station files: opening, recognising, downloading and routing to the table editor.
class StationFiles {
public:
    StationFiles();
    ~StationFiles();

    // --- open tables and the windows that show them ------------------------------------------
    // Every station file that was opened or received, frontmost first. The table editor window
    // shows the table it is handed through stationTableShownHook.
    std::vector<std::shared_ptr<StationTable>> stationTables;
    std::function<void(const std::shared_ptr<StationTable>&)> stationTableShownHook;
    // The window that shows a table (none before it was shown); GetWindowMetaInfos goes by the
    // order of these windows, front to back, so that a file goes to what the user looks at.
    std::function<QWidget*(const StationTable&)> tableWindowHook;
    std::function<void(const QString& text, const QString& name)> jsonViewerHook;
    // Where an opened or received file is noted: the application sets the File menu's recent
    // list; tests listen instead. The traffic-log line goes to the log unless a test listens.
    std::function<void(const QString& path)> recentFileHook;
    std::function<void(const QString& line)> trafficLogHook;
    // Modal dialogs; tests set these so nothing blocks. Each returns "" for "cancelled".
    std::function<QString()> openFileDialogHook;
    std::function<QString()> openFolderDialogHook;
    std::function<QString(const QString& suggestedName, const QString& filter)> saveAsDialogHook;
    // Asked before a received file replaces a table with unsaved edits; true = replace, false:
    // the received file opens in a table of its own. Without a hook the user is asked.
    std::function<bool(const QString& name)> replaceUnsavedHook;
    // Runs the table editor's lokinfo command for its selected row (the "lokinfo" stream entry).
    std::function<void()> lokinfoRequestHook;
    // The loco-icon search paths of the set-up window: ticked, and the path on the station.
    struct IconPath {
        bool use = false;
        QString path;
    };
    std::function<QList<IconPath>()> iconPathsHook;
    // What a file from disk is read through: the file itself unless a test hands another
    // device, one that fails part-way as a share that drops does.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> fileReaderHook;

    std::shared_ptr<StationTable> NewStationTable();
    std::shared_ptr<StationTable> GetWindowMetaInfos(const QString& fileName);

    // --- kinds and set-up ------------------------------------------------------------------------
    QString Identify60213BackupFile(const QString& line);
    bool Identify60213BackupEntry(const QString& kindId, const QString& line);
    bool UploadingIsSupported(const QString& kindId);
    QString Analyze60214File(const QByteArray& bytes, StationTable* table);

    // --- opening from disk -------------------------------------------------------------------------
    // Larger files are refused when opened: station files are a few MB at most.
    static constexpr qint64 kMaxStationFileBytes = 256LL * 1024 * 1024;
    void OpenFile(const QString& path);
    QString GetDataFile();
    QString GetDataFolder();
    // The open dialog's title: the File menu's Open caption less its dots, then the file kinds.
    QString OpenFileDialogTitle() const;
    // Where the open and save dialogs start: the folder of the last file opened or saved.
    QString DialogStartFolder() const;
    void NoteFileFolder(const QString& filePath);
    QString lastFileFolder;
    void OpenAllFilesOfFolder(const QString& folder);
    void Event_OpenDocument(const QString& path);
    bool _FileOpen_Action();
    bool _FileOpenFolder_Action();

    // --- saving ----------------------------------------------------------------------------------------
    bool gmWriteLine(QIODevice* stream, qint64 mode, const QString& text);
    // The Save As dialog opens over `parent`, the window that shows the table.
    void SaveAktion(StationTable& table, QWidget* parent = nullptr);
    void SaveAsAktion(StationTable& table, QWidget* parent = nullptr);
    // Sends the selected entries one by one; false when it stopped because the table went away
    // (or the program began to quit) while an entry was being sent.
    // `recorded` hears of each entry whose sent name was recorded as its previous name; an entry
    // that was not sent keeps its previous name, and the entries not sent are named at the end.
    bool Upload60213Entries(std::weak_ptr<StationTable> table, QString fileType,
                            const std::function<void(quint64 entry, const QString& name)>& recorded = {});

    // --- received files ------------------------------------------------------------------------
    // A completed configuration data stream as its bytes came (unpacked), with what the stream's
    // checks found wrong with it.
    void ResponseToDataAvailable(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                 const can::StreamDamage& damage = {});
    // A received body as it came over HTTP: error replies and chunked coding are undone on the
    // bytes, then it is decoded once. `damage`: words for what was wrong with it, in the user's
    // language when they are asked for.
    void ResponseBytesToDataAvailable(qint64 code, const QByteArray& body, qint64 kind, const QString& name,
                                      std::function<QString()> damage = nullptr);
    // What the user is told of a damaged stream, in the user's language; empty for a sound one.
    // A dropped stream is told why it was not opened.
    static QString StreamDamageText(const QString& name, const can::StreamDamage& damage);
    // Tells the user of a refused stream once the frames' handling is over, counted into the
    // box of an earlier refusal of its kind.
    static void tellRefusal(const QString& name, const can::StreamDamage& damage);

    // --- download menus --------------------------------------------------------------------------
    static QString DownloadFileCaption(qint64 index);   // indexes 1 to 19
    static QString DownloadJsonCaption(qint64 index);   // indexes 0 to 12
    static QString DatastreamCaption(qint64 index);     // indexes 0 to 18
    static QString DatastreamName(qint64 index);
    // Enabled state of a stream entry; lokinfoPossible: the front window is a table editor with
    // a selected row and a column for the loco id.
    static bool DatastreamEntryEnabled(qint64 index, bool lokinfoPossible);
    bool _DownloadFileSubMenuItem_Action(qint64 index);
    bool _DownloadJsonSubMenuItem_Action(qint64 index);
    bool _DownloadGleisbilderSubMenuItem_Action(qint64 index);
    bool _GetDatastreamCS3SubMenuItem_Action(qint64 index);
    void RequestCS2GleisBilderDirectory();
    void ParseCS2GleisBilderDirectory(const QString& listing);
    // The entries of the track-diagram submenu after its Scan entry: "-" (the separator) and
    // then one caption per page file of the last listing.
    QStringList gleisbilderMenuEntries;

    // --- HTTP ---------------------------------------------------------------------------------------
    QString GetEthernetRemoteAddr();
    QByteArray GetFileFromURLCS2(const QString& path);
    QByteArray GetFileFromURLCS3(const QString& path);

    // The File and download menu commands this area answers; the application binds them once.
    void BindFileMenuHandlers();

private:
    // A station file received for a table, on its way in.
    struct ReceivedFile {
        // As received: decoded as they are read, and the table keeps the bytes of values that
        // are no UTF-8.
        QByteArray bytes;
        QString fileName;
        std::function<QString()> damage;
    };
    // A question open about replacing a table's unsaved edits. Files received for that table
    // meanwhile take the place of the one asked about: the answer acts on the newest.
    struct ReplaceQuestion {
        std::weak_ptr<StationTable> table;
        ReceivedFile newest;
        QPointer<WindowYesNoCancel> dialog;
    };
    std::vector<std::shared_ptr<ReplaceQuestion>> m_replaceQuestions;
    void routeStationFile(ReceivedFile file);
    void fillTable(std::shared_ptr<StationTable> table, const ReceivedFile& file);
    bool askReplace(ReplaceQuestion& question);
    static QString replaceQuestionText(const ReceivedFile& file);

    void showTable(const std::shared_ptr<StationTable>& table);
    void addRecent(const QString& nativePath);
    void logLine(const QString& line);
    void reportFailure(const QString& place, const QString& what);
    bool downloadAndRoute(const QString& path, qint64 kind, const QString& place);
};

// The station files of the running program.
inline StationFiles& files()
{
    return Registered<StationFiles>::get();
}
