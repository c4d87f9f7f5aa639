// The preferences file as the program meets it at start and leaves it at quit: on a full disk,
// damaged in the ways files get damaged.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "common/AppSettings.h"
#include "common/PreferencesFile.h"
#include "common/Settings.h"
#include "platform/TickClock.h"
#include "shell/App.h"
#include "windows/help/WindowHelp.h"

namespace {

using testsupport::FullDisk;

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A user's settings: a station over UDP, German, a few recent files.
AppSettings usersSettings()
{
    AppSettings s;
    s.gLanguage = 2;
    s.gEthernetProtocol = 1;
    s.gEthernetAddr = QStringLiteral("192.168.20.31");
    s.gEthernetPort = 15732;
    s.gNewsRead = true;
    return s;
}
const QStringList kRecent = {QStringLiteral("/home/anna/Anlage/lokomotive.cs2"),
                             QStringLiteral("/home/anna/Anlage/magnetartikel.cs2"),
                             QStringLiteral("/home/anna/Anlage/gleisbild.cs2")};

QByteArray usersFile()
{
    const AppSettings s = usersSettings();
    return PreferencesFile::serialize(PreferencesFile::entriesFrom(s, s.gBroadcastCS2Hash, kRecent));
}

// Puts the application object back as a fresh start would have it.
void resetApp()
{
    settings() = AppSettings();
    app().recentFiles.clearAll(QString());
}

class PrefsAtStartAndQuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetApp();
        testsupport::clearShown();
    }
    void TearDown() override
    {
        app().setPreferencesFilePathForTest(QString());
        TickClock::setQuitting(false);
        resetApp();
    }
    void expectUsersSettings(const QString& why)
    {
        SCOPED_TRACE(why.toStdString());
        EXPECT_EQ(settings().gLanguage, 2);
        EXPECT_EQ(settings().gEthernetProtocol, 1);
        EXPECT_EQ(settings().gEthernetAddr, QStringLiteral("192.168.20.31"));
        EXPECT_EQ(settings().gEthernetPort, 15732);
    }
};

class PrefsOnAFullDisk : public PrefsAtStartAndQuit, public ::testing::WithParamInterface<FullDisk::Kind> {};

} // namespace

// A quit on a full disk leaves the old file whole and says so once, in the user's language;
// the next start reads the old settings.
TEST_P(PrefsOnAFullDisk, AQuitKeepsTheOldFileAndSaysSo)
{
    testsupport::ClosesItsWindows closesItsWindows;
    FullDisk disk(GetParam());
    SKIP_WITHOUT_DISK(disk);
    const QString path = disk.filePath(QStringLiteral("TVRLPrefs.ini"));
    const QByteArray before = usersFile();
    ASSERT_TRUE(testsupport::writeFile(path, before));
    app().setPreferencesFilePathForTest(path);
    app().Event_Open();
    // What start-up leaves queued (the news, read already) runs now, not in a later test.
    QCoreApplication::processEvents();
    expectUsersSettings(QStringLiteral("the start"));
    EXPECT_EQ(app().recentFiles.storedPaths(), kRecent);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());

    disk.fill();
    settings().gEthernetAddr = QStringLiteral("10.0.0.9");
    app().Event_Close();
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("TVRLPrefs.ini")});
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    const QString said = testsupport::shownMessages().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Die Einstellungen konnten nicht gesichert werden: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("auf dem Datenträger ist kein Platz mehr")));
    EXPECT_TRUE(said.contains(path));

    resetApp();
    app().ReadPreferencesFileAsPList();
    expectUsersSettings(QStringLiteral("the next start"));
    EXPECT_EQ(app().recentFiles.storedPaths(), kRecent);
}

INSTANTIATE_TEST_SUITE_P(, PrefsOnAFullDisk, ::testing::Values(FullDisk::Kind::Seam, FullDisk::Kind::Mounted),
                         [](const auto& info) { return std::string(FullDisk::nameOf(info.param)); });

// A preferences file frozen with chmod a-w is the user's choice: the quit leaves it as it is and
// says why, in the user's language. Root, whom the system lets write it, rewrites it.
TEST_F(PrefsAtStartAndQuit, AFileTheUserMayNotWriteIsKeptAndTheQuitSaysSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files to a plain user";
    testsupport::ClosesItsWindows closesItsWindows;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    const QByteArray before = usersFile();
    ASSERT_TRUE(testsupport::writeFile(path, before));
    for (const QString& p : {dir.path(), path})
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), testsupport::PlainUser::kId, testsupport::PlainUser::kId), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    app().setPreferencesFilePathForTest(path);
    app().Event_Open();
    QCoreApplication::processEvents();
    expectUsersSettings(QStringLiteral("the start"));
    testsupport::clearShown();
    settings().gEthernetAddr = QStringLiteral("10.0.0.9");
    {
        testsupport::PlainUser user;
        if (!user.ready())
            GTEST_SKIP() << "needs root to act as a plain user";
        app().Event_Close();
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TVRLPrefs.ini")});
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList{QStringLiteral("Die Einstellungen konnten nicht gesichert werden: %1 – die Datei ist "
                                         "schreibgeschützt. Die Datei behält die zuvor gesicherten Einstellungen; der "
                                         "nächste Start verwendet diese.")
                              .arg(path)});

    testsupport::clearShown();
    app().WritePreferencesFileAsPList();
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    EXPECT_TRUE(readFile(path).contains("10.0.0.9"));
}

// A folder stands where the preferences file belongs: the quit says it could not save them, and
// does not promise an earlier file that is not there.
TEST_F(PrefsAtStartAndQuit, AFolderInPlaceOfTheFileIsToldAsIt)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    ASSERT_TRUE(QDir().mkpath(path));
    app().setPreferencesFilePathForTest(path);
    app().Event_Open();
    QCoreApplication::processEvents();
    testsupport::clearShown();
    app().Event_Close();
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    const QString said = testsupport::shownMessages().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The preferences could not be saved: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("a folder of that name is in the way"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("There is no preferences file that keeps earlier ones; the next start "
                                             "uses the default settings.")))
        << said.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Damaged files as they are found: cut off, with a Latin-1 byte that another program wrote into
// a path, far larger than any preferences file, and nothing but rubbish. What can be read is
// used; a file that could not be read whole is kept beside the new one, and the user is told
// once, in the language just read.
TEST_F(PrefsAtStartAndQuit, ADamagedFileLosesNothingThatCanStillBeRead)
{
    const QByteArray good = usersFile();
    ASSERT_GT(good.size(), 4000);
    QByteArray latin1 = good;
    latin1.replace("/home/anna/Anlage/magnetartikel.cs2", "/home/anna/Anlage/Br\xfc"
                                                          "cke/magnetartikel.cs2");
    // The unknown entries go in front, so that the settings after them show that all was read.
    QByteArray huge = good;
    QByteArray unknown;
    for (int i = 0; unknown.size() < 24 * 1024 * 1024; ++i)
        unknown += "<key>SomethingElse" + QByteArray::number(i) + "</key><string>" + QByteArray(100, 'x') + "</string>\n";
    huge.insert(huge.indexOf("<dict>") + 6, unknown);
    QByteArray rubbish(3000, Qt::Uninitialized);
    QRandomGenerator random(71);
    for (char& c : rubbish)
        c = char(random.bounded(256));

    const struct {
        const char* name;
        QByteArray bytes;
        bool damaged;
        qint64 language;   // in which the user is told
        QStringList recent;
    } cases[] = {
        {"cut off", good.left(2000), true, 2, {}},
        {"Latin-1", latin1, true, 2,
         {kRecent[0], QStringLiteral("/home/anna/Anlage/Brücke/magnetartikel.cs2"), kRecent[2]}},
        {"24 MB", huge, false, 2, kRecent},
        {"rubbish", rubbish, true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        app().setPreferencesFilePathForTest(path);
        resetApp();
        testsupport::clearShown();

        app().ReadPreferencesFileAsPList();
        if (c.language == 2)
            expectUsersSettings(QString::fromLatin1(c.name));
        EXPECT_EQ(settings().gLanguage, c.language);
        EXPECT_EQ(app().recentFiles.storedPaths(), c.recent);
        const QString kept = path + QStringLiteral(".damaged");
        if (c.damaged) {
            ASSERT_TRUE(testsupport::waitUntil([] { return !testsupport::shownMessages().isEmpty(); }));
            const QString said = testsupport::shownMessages().first();
            EXPECT_TRUE(said.contains(c.language == 2 ? QStringLiteral("ist beschädigt") : QStringLiteral("is damaged")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(kept));
            EXPECT_EQ(readFile(kept), c.bytes);
        } else {
            EXPECT_FALSE(QFile::exists(kept));
        }

        // The quit writes a whole file with what was read, and the kept one stays beside it.
        app().WritePreferencesFileAsPList();
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::shownMessages().size(), c.damaged ? 1 : 0) << "told once";
        AppSettings back;
        EXPECT_EQ(PreferencesFile::read(path, back, nullptr), PreferencesFile::Outcome::Whole);
        EXPECT_EQ(back.gLanguage, c.language);
        if (c.damaged) {
            EXPECT_EQ(readFile(kept), c.bytes);
        }
    }
}

// A second damaged file does not take the place of the first one kept; one that cannot be kept
// at all is not written over at quit.
TEST_F(PrefsAtStartAndQuit, AKeptFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    app().setPreferencesFilePathForTest(path);
    ASSERT_TRUE(testsupport::writeFile(path, "<plist><dict><key>Language</key><integer>2</integer>"));
    app().ReadPreferencesFileAsPList();
    ASSERT_TRUE(testsupport::writeFile(path, "<plist><dict><key>Language</key><integer>3</integer>"));
    app().ReadPreferencesFileAsPList();
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged")), QByteArray("<plist><dict><key>Language</key><integer>2</integer>"));
    EXPECT_EQ(readFile(path + QStringLiteral(".damaged-2")), QByteArray("<plist><dict><key>Language</key><integer>3</integer>"));
    EXPECT_EQ(settings().gLanguage, 3);
    ASSERT_TRUE(testsupport::waitUntil([] { return testsupport::shownMessages().size() == 2; }));

    FullDisk disk(FullDisk::Kind::Seam);
    const QString onFullDisk = disk.filePath(QStringLiteral("TVRLPrefs.ini"));
    const QByteArray damaged = "<plist><dict><key>Language</key><integer>1</integer><ke";
    ASSERT_TRUE(testsupport::writeFile(onFullDisk, damaged));
    app().setPreferencesFilePathForTest(onFullDisk);
    disk.fill();
    testsupport::clearShown();
    app().ReadPreferencesFileAsPList();
    EXPECT_EQ(settings().gLanguage, 1);
    ASSERT_TRUE(testsupport::waitUntil([] { return testsupport::shownMessages().size() == 1; }));
    EXPECT_TRUE(testsupport::shownMessages().first().contains(QStringLiteral("n'a pas pu être conservé")))
        << testsupport::shownMessages().first().toStdString();
    disk.clear();
    app().WritePreferencesFileAsPList();
    EXPECT_EQ(readFile(onFullDisk), damaged);
}
