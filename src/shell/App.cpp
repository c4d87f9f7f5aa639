#include "shell/App.h"

#include <QApplication>
#include <QDir>

#include "channels/ActiveChannel.h"
#include "common/FileFailures.h"
#include "common/PreferencesFile.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "platform/ScreenFit.h"
#include "platform/SystemInfo.h"
#include "platform/TickClock.h"
#include "setup/SetupWindows.h"
#include "shell/WindowMain.h"
#include "windows/help/HelpWindows.h"

namespace {
App* gApp = nullptr;
}

App& app()
{
    Q_ASSERT(gApp);
    return *gApp;
}

qint64 App::languageFromSystemCode(const QString& code)
{
    const QString c = code.left(2).toLower();
    if (c == QLatin1String("de"))
        return 2;
    if (c == QLatin1String("fr"))
        return 1;
    if (c == QLatin1String("it"))
        return 3;
    if (c == QLatin1String("es") || c == QLatin1String("ca"))
        return 6;
    return 0;
}

App::App()
{
    Q_ASSERT(!gApp);
    gApp = this;
    setSettingsStore(&mSettings);
    Registered<AppHelpers>::set(&mHelpers);
    Registered<AppPhrases>::set(&mPhrases);
    Registered<StationConnection>::set(&mConnection);
    Registered<ConnectionStatus>::set(&mConnectionStatus);
    Registered<PingList>::set(&mPingList);
    Registered<SensorListMenu>::set(&mSensorListMenu);
    Registered<AppMenuBar>::set(&mMenus);
    Registered<AppMenus>::set(&mMenus);
    Registered<StationFiles>::set(&mFiles);
    Registered<PictureTables>::set(&mPictures);
    // Each area's wiring into the menus and the bus, in a fixed order.
    mConnection.InstallBusReceivers();
    mFiles.BindFileMenuHandlers();
    mMenus.InstallMenus(recentFiles, [this] { QuitProgram(); });
    // Received and opened files join the File menu's recent list unless a test listens instead.
    mFiles.recentFileHook = [this](const QString& path) { RecentFileMenuAdd(path, true); };
    // The Window menu's rebuild also rebuilds the sensor-list entries from the ping list.
    mMenus.sensorListMenuRefresh = [this] { mSensorListMenu.CreateLinkS88ListMenuItem(); };
    // The settings carry their defaults already; what depends on the machine comes now.
    mSettings.gComPortCount = SystemInfo::serialPortNames().size();
    mSettings.gOSVersion = SystemInfo::osVersion();
    mSettings.gLanguage = languageFromSystemCode(SystemInfo::systemLanguageCode());
    // Joins here as it lands: the zlib probe, before the picture tables.
    // Built once, before any window exists; afterwards the tables are only read.
    mPictures.InitMyCursors();
    mPictures.InitMyFunctionIcons();
    mPictures.InitMyFuncIcons();
    mPictures.InitMyMagnetIcons();
    mPictures.InitMyCS3IconPaths();
    // Joins here as it lands: the special-character constants.
    // No window opens where the user cannot reach it, whatever place or size it restores.
    screenfit::FitEveryWindowAsShown();
}

App::~App()
{
    Registered<PictureTables>::set(nullptr);
    Registered<StationFiles>::set(nullptr);
    Registered<AppMenus>::set(nullptr);
    Registered<AppMenuBar>::set(nullptr);
    Registered<SensorListMenu>::set(nullptr);
    Registered<PingList>::set(nullptr);
    Registered<ConnectionStatus>::set(nullptr);
    Registered<StationConnection>::set(nullptr);
    Registered<AppPhrases>::set(nullptr);
    Registered<AppHelpers>::set(nullptr);
    setSettingsStore(nullptr);
    gApp = nullptr;
}

void App::Event_Open()
{
    mMenus.RecentFileMenuClearAll();
    ReadPreferencesFileAsPList();
    // The Help menu's language captions with their accented letters, SetLanguage(gLanguage),
    // and the first loco-window item of the Window menu hidden.
    mMenus.MenusEvent_Open();

    // The interface set-up window, shown when gWindowUDPSetupOnStart asks for it.
    setup::OpenSetupWindowAtStart();

    RecentFileLoad(mSettings.gStartupLoadLastRecent);

    mConnection.ReserveBroadcastSocketsInRAM();
    mConnection.ReserveEthernetTCPSocketsInRAM();
    mConnection.ReserveSerialDeviceInRAM();
    if (channels::activeChannel().Medium(channels::Family::Connection) == channels::ChannelKind::Serial)
        mConnection.SetTheSerialPortAccordingToGlobalProperties();
    // Start-up and the user take the same road: the set-up window's Connect is pressed when
    // connecting at start is wanted and an address and port are stored.
    setup::ConnectAtStartIfWanted();

    // Once start-up is over and the start window shows, so that the news stands in front of it.
    QMetaObject::invokeMethod(this, [] { help::ShowNewsIfUnread(); }, Qt::QueuedConnection);

    for (const QString& path : mSettings.gCommandLineFiles)
        OpenCommandLineFile(path);
}

void App::OpenCommandLineFile(const QString& path)
{
    // File > Open's road: whatever it can show (a station file, a JSON document) opens, and a
    // file that is not there opens nothing. An empty path would ask for a file instead.
    if (path.isEmpty())
        return;
    // Once the start window shows, so that the file's window stands in front of it.
    QMetaObject::invokeMethod(this, [this, path] { mFiles.OpenFile(path); }, Qt::QueuedConnection);
}

void App::Event_Close()
{
    mSettings.gAppIsQuitting = true;
    TickClock::setQuitting(true);
    // Tool windows (the stop watch, the interface set-up window) store their settings when
    // they close; let them do so before the file is written.
    // A hidden set-up window gets no close from closeAllWindows, so it stores its part first.
    setup::CloseSetupWindowAtQuit();
    QApplication::closeAllWindows();
    WritePreferencesFileAsPList();
}

bool App::QuitProgram()
{
    if (!mMenus.AskToQuit())
        return false;
    // The start window stores its size as it closes and then ends the program.
    if (WindowMain::exists())
        WindowMain::instance()->close();
    else if (WindowMain::quitHook)
        WindowMain::quitHook();
    return true;
}

QString App::preferencesFilePath() const
{
    return mPreferencesPathOverride.isEmpty() ? PreferencesFile::defaultPath() : mPreferencesPathOverride;
}

void App::ReadPreferencesFileAsPList()
{
    const QString path = preferencesFilePath();
    QStringList recent;
    const PreferencesFile::Outcome outcome = PreferencesFile::read(path, mSettings, &recent);
    for (const QString& p : recent)
        RecentFileMenuAdd(p, false);
    mLeavePreferencesFileAlone = false;
    if (outcome != PreferencesFile::Outcome::Damaged)
        return;
    // What could not be read must not vanish under the file written at quit: a copy stays beside
    // it, or, without one, the file stays as it is.
    QString keptAs;
    wholefile::Failure why;
    QString message;
    if (PreferencesFile::keepDamaged(path, &keptAs, &why)) {
        message = filefailures::PreferencesDamaged(path, keptAs);
    } else {
        mLeavePreferencesFileAlone = true;
        message = filefailures::PreferencesDamagedNotKept(path, keptAs, why);
    }
    // In the language just read, once start-up is over and the start window shows.
    QMetaObject::invokeMethod(this, [message] { helpers().ErrorMsgBox(message); }, Qt::QueuedConnection);
}

void App::WritePreferencesFileAsPList()
{
    if (mLeavePreferencesFileAlone)
        return;
    const QString path = preferencesFilePath();
    wholefile::Failure why;
    if (!PreferencesFile::write(path, mSettings, ActiveCS2Hash(), recentFiles.storedPaths(), &why))
        helpers().ErrorMsgBox(filefailures::PreferencesNotSaved(path, why));
}

qint64 App::ActiveCS2Hash() const
{
    return mConnection.HashToStore();
}

void App::RecentFileMenuAdd(const QString& path, bool toTop)
{
    recentFiles.add(path, toTop);
}

void App::RecentFileLoad(qint64 n)
{
    for (const QString& path : recentFiles.firstPaths(n))
        mFiles.OpenFile(path);
}

std::optional<QFileInfo> App::gmGetFolderItem(const QString& path) const
{
    if (path.trimmed().isEmpty() || path.contains(QChar(0)))
        return std::nullopt;
    return QFileInfo(QDir::cleanPath(path));
}

QString App::gmAbsolutePath(const std::optional<QFileInfo>& item) const
{
    return item ? QDir::toNativeSeparators(item->absoluteFilePath()) : QString();
}
