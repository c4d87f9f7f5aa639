#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/StationConnection.h"
#include "common/PreferencesFile.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "platform/TickClock.h"
#include "shell/App.h"
#include "shell/AppMenus.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"
#include "windows/help/WindowHelp.h"

namespace {

// Puts the application object back as a fresh start would have it.
void resetApp()
{
    settings() = AppSettings();
    app().recentFiles.clearAll(QString());
}

} // namespace

// The areas the application object registers are the ones every layer reaches: the lower
// libraries read the program's own settings, and the bar the windows see is the one whose commands
// the application answers.
TEST(App, EveryLayerReachesTheAreasItRegisters)
{
    EXPECT_EQ(&baseSettings(), static_cast<BaseSettings*>(&settings()));
    EXPECT_EQ(&appMenus(), static_cast<AppMenuBar*>(&appMenuCommands()));
}

TEST(App, LanguageFromTheSystemLanguage)
{
    const struct {
        const char* code;
        qint64 language;
    } cases[] = {
        {"de_DE", 2}, {"de_AT", 2}, {"fr_FR", 1}, {"fr_CA", 1}, {"it_IT", 3}, {"es_ES", 6}, {"ca_ES", 6},
        {"en_US", 0}, {"nl_NL", 0}, {"pt_BR", 0}, {"ja_JP", 0}, {"C", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::languageFromSystemCode(QString::fromLatin1(c.code)), c.language) << c.code;
}

TEST(App, OpenReadsThePreferencesAndCloseWritesThem)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    app().setPreferencesFilePathForTest(path);
    resetApp();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<plist version=\"1.0\"><dict>"
            "<key>Language</key><integer>3</integer>"
            "<key>RecentFile</key><string>/x/second.cs2</string>"
            "<key>RecentMaxCount</key><integer>2</integer>"
            "<key>RecentFile</key><string>/x/first.cs2</string>"
            "<key>RecentFile</key><string>/x/third.cs2</string>"
            "</dict></plist>");
    f.close();

    app().Event_Open();
    // The news of this first start come up once start-up is over; they must not linger into
    // the other tests.
    testsupport::waitUntil([] { return settings().gNewsRead; });
    if (WindowHelp::exists())
        WindowHelp::Instance()->close();
    EXPECT_EQ(settings().gLanguage, 3);
    // The list's size is known before the paths are added, whatever the order in the file.
    EXPECT_EQ(app().recentFiles.storedPaths(),
              QStringList({QStringLiteral("/x/second.cs2"), QStringLiteral("/x/first.cs2")}));

    settings().gDevice = 9;
    // The hash calculator sets the hash on the channels' frame builders, not in the setting.
    connection().ReserveBroadcastSocketsInRAM();
    ASSERT_TRUE(connection().gBroadcastOutDevice && connection().gBroadcastOutDevice->myCAN);
    connection().gBroadcastOutDevice->myCAN->SetMyHash(0x4711);
    app().Event_Close();
    EXPECT_TRUE(settings().gAppIsQuitting);
    EXPECT_TRUE(TickClock::quitting());
    TickClock::setQuitting(false);

    AppSettings back;
    QStringList recent;
    ASSERT_EQ(PreferencesFile::read(path, back, &recent), PreferencesFile::Outcome::Whole);
    EXPECT_EQ(back.gDevice, 9);
    EXPECT_EQ(back.gLanguage, 3);
    EXPECT_EQ(back.gBroadcastCS2Hash, 0x4711) << "the active frame builder's hash is kept";
    EXPECT_EQ(recent, QStringList({QStringLiteral("/x/second.cs2"), QStringLiteral("/x/first.cs2")}));

    app().setPreferencesFilePathForTest(QString());
    resetApp();
}

TEST(App, StartsOnDefaultsWithoutAPreferencesFile)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QTemporaryDir dir;
    app().setPreferencesFilePathForTest(dir.filePath(QStringLiteral("TVRLPrefs.ini")));
    resetApp();
    settings().gLanguage = 2;   // as the system language would have set it
    app().Event_Open();
    EXPECT_EQ(settings().gLanguage, 2);
    EXPECT_EQ(settings().gDevice, 13);
    EXPECT_TRUE(testsupport::waitUntil([] { return settings().gNewsRead; })) << "a first start shows the news once";
    EXPECT_EQ(app().recentFiles.member(0).caption, QStringLiteral("leer")) << "the empty list says so in German";
    if (WindowHelp::exists())
        WindowHelp::Instance()->close();
    app().setPreferencesFilePathForTest(QString());
    resetApp();
}

TEST(App, FolderItemsForPaths)
{
    EXPECT_FALSE(app().gmGetFolderItem(QString()));
    EXPECT_FALSE(app().gmGetFolderItem(QStringLiteral("   ")));
    const auto item = app().gmGetFolderItem(QStringLiteral("/no/such/dir/../file.cs2"));
    ASSERT_TRUE(item) << "the file need not exist";
    EXPECT_EQ(app().gmAbsolutePath(item), QStringLiteral("/no/such/file.cs2"));
    EXPECT_EQ(app().gmAbsolutePath(std::nullopt), QString());
}

// A file named on the command line takes File > Open's road: a JSON document opens in the viewer,
// a station file in a table window, and a file that is not there opens nothing and says nothing.
TEST(App, OpensTheFileNamedOnTheCommandLineAsFileOpenDoes)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("CS3 loks.json"));
    ASSERT_TRUE(testsupport::writeFile(json, "{\"loks\":[{\"name\":\"Lok 1\"}]}"));
    const QString station = dir.filePath(QStringLiteral("lokomotive.cs2"));
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")), station));
    const struct {
        QString path;
        QString viewed;
        int tables;
    } cases[] = {
        {json, QStringLiteral("CS3 loks.json"), 0},
        {station, QString(), 1},
        {dir.filePath(QStringLiteral("missing.json")), QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testsupport::ClosesItsWindows closesItsWindows;
        app().setPreferencesFilePathForTest(dir.filePath(QStringLiteral("TVRLPrefs.ini")));
        resetApp();
        settings().gNewsRead = true;
        settings().gWindowUDPSetupOnStart = false;
        settings().gCommandLineFiles = QStringList{c.path};
        QString viewed;
        files().jsonViewerHook = [&](const QString&, const QString& name) { viewed = name; };
        testsupport::clearShown();
        app().Event_Open();
        // The file opens once the start is over, when the start window shows.
        bool started = false;
        QMetaObject::invokeMethod(qApp, [&] { started = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(testsupport::waitUntil([&] { return started; }, 5000));
        EXPECT_EQ(viewed, c.viewed);
        EXPECT_EQ(WindowMetaInfos::AllWindows().size(), c.tables);
        EXPECT_EQ(testsupport::shownMessages(), QStringList());
        testsupport::closeTableWindows();
    }
    app().setPreferencesFilePathForTest(QString());
    resetApp();
}

// Several files named on the command line, as a file manager passes the files chosen together:
// each opens, in the order named.
TEST(App, EveryFileNamedOnTheCommandLineOpensInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList paths;
    for (const char* name : {"a.cs2", "b.cs2", "c.cs2"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")), paths.last()));
    }
    testsupport::ClosesItsWindows closesItsWindows;
    app().setPreferencesFilePathForTest(dir.filePath(QStringLiteral("TVRLPrefs.ini")));
    resetApp();
    settings().gNewsRead = true;
    settings().gWindowUDPSetupOnStart = false;
    settings().gCommandLineFiles = paths;
    app().Event_Open();
    ASSERT_TRUE(testsupport::waitUntil([] { return WindowMetaInfos::AllWindows().size() == 3; }, 5000));
    QStringList opened;
    for (const WindowMetaInfos* w : WindowMetaInfos::AllWindows())
        opened << QDir::fromNativeSeparators(w->Table().thisAbsolutePath);
    EXPECT_EQ(opened, paths);
    testsupport::closeTableWindows();
    settings().gCommandLineFiles.clear();
    app().setPreferencesFilePathForTest(QString());
    resetApp();
}
