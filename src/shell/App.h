#pragma once
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "channels/ConnectionStatus.h"
#include "channels/PingList.h"
#include "channels/SensorListMenu.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/RecentFiles.h"
#include "common/Settings.h"
#include "pictures/PictureTables.h"
#include "shell/AppMenus.h"
#include "stationfiles/StationFiles.h"

// The one application object, the program's composition root: it owns one object of every area
// and registers each, so that the code reaches an area through that area's own function
// (settings(), helpers(), phrases(), connection(), connectionStatus(), pingList(), sensorListMenu(),
// appMenus() and appMenuCommands(), files(), pictureTables()) and never through this class. What
// is left here is the program's start, its quitting, the preferences file and the recent-file
// list they carry over; only main, the start window and the tests use app().
class App : public QObject {
    Q_OBJECT
    // The areas, made in this order and registered once all exist; each area's destructor runs
    // after every area is unregistered again.
    AppSettings mSettings;
    AppHelpers mHelpers;
    AppPhrases mPhrases;
    StationConnection mConnection;
    ConnectionStatus mConnectionStatus;
    PingList mPingList;
    SensorListMenu mSensorListMenu;
    AppMenus mMenus;
    StationFiles mFiles;
    PictureTables mPictures;

public:
    App();
    ~App() override;

    // Start-up after the constructor, before the start window exists.
    void Event_Open();
    // Quitting: stops running waits, lets the tool windows store their settings, then writes the
    // preferences file.
    void Event_Close();
    // The File menu's Quit and the start window's close: every window with unsaved work is
    // asked once; unless one cancels, the quitting flag is set and the program ends. False when
    // cancelled, with every window left as it was.
    bool QuitProgram();
    // A file named on the command line: opened as File > Open opens the file chosen there.
    void OpenCommandLineFile(const QString& path);

    // 0 English, 1 French, 2 German, 3 Italian, 6 Spanish from an ISO 639 code; Catalan users
    // get Spanish, every other language English.
    static qint64 languageFromSystemCode(const QString& code);

    // The preferences file, read over the current settings and written from them. A damaged
    // file is kept beside the new one and the user told; a write that fails leaves the old file
    // and says so.
    void ReadPreferencesFileAsPList();
    void WritePreferencesFileAsPList();
    // Where the preferences file lives; tests point it at a temporary folder.
    QString preferencesFilePath() const;
    void setPreferencesFilePathForTest(const QString& path) { mPreferencesPathOverride = path; }

    // The hash the preferences file keeps: that of the UDP sending object's frame builder while
    // there is one, so a hash set in the hash calculator survives a restart; gBroadcastCS2Hash
    // otherwise.
    qint64 ActiveCS2Hash() const;

    // The recent-file list behind the File menu's "Open recent file" submenu; its size is a setting.
    RecentFiles recentFiles{&mSettings.gMenuSizeRecentFiles};
    void RecentFileMenuAdd(const QString& path, bool toTop);
    void RecentFileLoad(qint64 n);

    // File items for native paths: none for a text that names no path. The file need not exist.
    std::optional<QFileInfo> gmGetFolderItem(const QString& path) const;
    QString gmAbsolutePath(const std::optional<QFileInfo>& item) const;

private:
    QString mPreferencesPathOverride;
    // A damaged preferences file of which no copy could be kept is not written over.
    bool mLeavePreferencesFileAlone = false;
};

App& app();
