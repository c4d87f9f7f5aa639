#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"
#include "shell/WindowMain.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"

namespace {
QByteArray fixture(const QString& name)
{
    QFile f(testsupport::fixturePath(QStringLiteral("stationfiles/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool tableItemEnabled(const char* name)
{
    const MenuItem* item = MenuBarMetaInfos::instance().Find(QString::fromLatin1(name));
    return item && item->Enabled;
}

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::clearShown();
        files().stationTables.clear();
        WindowMetaInfos::InstallAsTableWindow();
        // The hand-offs the program installs come back after each test.
        savedRegistry = metainfos::registry();
        savedJsonViewer = files().jsonViewerHook;
        metainfos::registry() = metainfos::Registry();
        files().jsonViewerHook = nullptr;
        files().recentFileHook = [this](const QString& p) { recent << p; };
    }
    void TearDown() override
    {
        testsupport::closeTableWindows();
        files().stationTableShownHook = nullptr;
        files().lokinfoRequestHook = nullptr;
        appMenus().canLoadLokinfo = nullptr;
        files().recentFileHook = nullptr;
        files().saveAsDialogHook = nullptr;
        files().jsonViewerHook = savedJsonViewer;
        files().lastFileFolder.clear();
        WindowYesNoCancel::answerHook = nullptr;
        metainfos::registry() = savedRegistry;
        appMenuCommands().SetLanguage(0);
    }
    QString copy(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/") + name), path));
        return path;
    }
    WindowMetaInfos* open(const QString& name)
    {
        files().OpenFile(copy(name));
        const auto windows = WindowMetaInfos::AllWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    QTemporaryDir dir;
    QStringList recent;
    metainfos::Registry savedRegistry;
    std::function<void(const QString&, const QString&)> savedJsonViewer;
};
}  // namespace

// Commands that hand over to windows the program does not have yet are offered switched off,
// and using one anyway changes nothing.
TEST_F(FileCommands, HandOffsToMissingWindowsAreOff)
{
    WindowMetaInfos* locos = open(QStringLiteral("metainfos-loks.cs2"));
    ASSERT_TRUE(locos);
    EXPECT_FALSE(locos->BevelButtonTasks[7]->isHidden());
    EXPECT_FALSE(locos->BevelButtonTasks[7]->isEnabled());
    EXPECT_FALSE(locos->BevelButtonTasks[8]->isEnabled());
    locos->ListBox1->SetListIndex(0);
    locos->Event_EnableMenuItems();
    EXPECT_FALSE(tableItemEnabled("EditShowInWindow"));
    EXPECT_FALSE(tableItemEnabled("EditShowInM4CVWin"));
    EXPECT_TRUE(tableItemEnabled("EditCopy"));

    WindowMetaInfos* page = open(QStringLiteral("gleisbildseite.cs2"));
    ASSERT_TRUE(page);
    page->ListBox1->SetListIndex(0);
    page->Event_EnableMenuItems();
    EXPECT_FALSE(tableItemEnabled("EditRecalcSensorAddr"));
    // The context menus reach the command by its caption.
    EXPECT_TRUE(page->UnifiedCMMAction(page->MenuCaption(QStringLiteral("EditRecalcSensorAddr")), page->ListBox1));
    EXPECT_FALSE(page->thisChanged());

    // A JSON document has no window to go to: the user is told, and nothing is recorded.
    const QString json = dir.filePath(QStringLiteral("info.json"));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"a\": 1}");
    f.close();
    recent.clear();
    const size_t tables = files().stationTables.size();
    files().OpenFile(json);
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().contains(QStringLiteral("JSON")));
    EXPECT_TRUE(testsupport::shownMessages().first().contains(QDir::toNativeSeparators(json)));
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(files().stationTables.size(), tables);
    menus::enablePass(nullptr, appMenus().MenuBar);
    EXPECT_FALSE(appMenus().DownloadJsonSubMenuItem(0)->Enabled);

    // With the viewer there, the same file goes to it.
    QStringList shown;
    files().jsonViewerHook = [&](const QString&, const QString& name) { shown << name; };
    files().OpenFile(json);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info.json")});
    EXPECT_EQ(recent.size(), 1);
    menus::enablePass(nullptr, appMenus().MenuBar);
    EXPECT_TRUE(appMenus().DownloadJsonSubMenuItem(0)->Enabled);
}

TEST_F(FileCommands, SubListsAreFoundByTheStartOfTheirTitle)
{
    WindowMetaInfos* w = open(QStringLiteral("metainfos-loks.cs2"));
    ASSERT_TRUE(w);
    EXPECT_EQ(AppHelpers::IdentifySubListBoxByHeadingID(w, QStringLiteral("FUNKTIONEN")), 0);
    EXPECT_EQ(AppHelpers::IdentifySubListBoxByHeadingID(w, QStringLiteral("funk")), 0);
    EXPECT_EQ(AppHelpers::IdentifySubListBoxByHeadingID(w, QStringLiteral("funktionenx")), -1);
    EXPECT_EQ(AppHelpers::IdentifySubListBoxByHeadingID(nullptr, QStringLiteral("funktionen")), -1);
    // A window without sub-lists; the start window is left alone, later tests expect it unmade.
    QWidget plain;
    EXPECT_EQ(AppHelpers::IdentifySubListBoxByHeadingID(&plain, QStringLiteral("")), -1);
}

// A received file that would replace a table with unsaved edits asks the user in the program
// itself, and each answer is followed.
TEST_F(FileCommands, ReceivedFileAsksBeforeReplacingUnsavedEdits)
{
    const QByteArray file = fixture(QStringLiteral("lokomotive.cs2"));
    ASSERT_FALSE(file.isEmpty());
    files().ResponseBytesToDataAvailable(200, file, 6, QStringLiteral("lokomotive.cs2"));
    ASSERT_EQ(files().stationTables.size(), 1u);
    auto table = files().stationTables.front();
    table->MarkChanged(true);

    QStringList asked;
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        asked << d.Text();
        EXPECT_EQ(d.windowTitle(), settings().gAppName);
        return int(WindowYesNoCancel::Cancel);
    };
    files().ResponseBytesToDataAvailable(200, file, 6, QStringLiteral("lokomotive.cs2"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("lokomotive.cs2")));
    EXPECT_EQ(files().stationTables.size(), 2u) << "kept edits: the file gets a window of its own";
    EXPECT_TRUE(table->thisChanged);

    auto second = files().stationTables.front();
    second->MarkChanged(true);
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        asked << d.Text();
        return int(WindowYesNoCancel::Yes);
    };
    files().ResponseBytesToDataAvailable(200, file, 6, QStringLiteral("lokomotive.cs2"));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(files().stationTables.size(), 2u);
    EXPECT_FALSE(second->thisChanged);
}

// Save As completes a bare name, and the dialogs start where the user last opened or saved.
TEST_F(FileCommands, SaveAsAddsTheExtensionAndDialogsStartInTheLastFolder)
{
    WindowMetaInfos* w = open(QStringLiteral("metainfos-loks.cs2"));
    ASSERT_TRUE(w);
    EXPECT_EQ(QDir(files().DialogStartFolder()), QDir(dir.path()));

    QTemporaryDir other;
    const auto table = files().stationTables.front();
    // The second name is written under the name the first one made: Save As asks before it replaces that.
    int asked = 0;
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel&) { return ++asked, int(WindowYesNoCancel::Yes); };
    for (const char* typed : {"my locos", "my locos.", "backup.txt"}) {
        files().saveAsDialogHook = [&](const QString&, const QString&) { return other.filePath(QString::fromLatin1(typed)); };
        files().SaveAsAktion(*table);
    }
    WindowYesNoCancel::answerHook = nullptr;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("my locos.cs2"))));
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("my locos"))));
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("my locos..cs2"))));
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("backup.txt")))) << "an extension the user typed stays";
    EXPECT_EQ(QDir(files().DialogStartFolder()), QDir(other.path()));

    // The real open dialog: titled from the File menu's Open caption, in the last folder.
    appMenuCommands().SetLanguage(2);
    QString title, folder;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            folder = d->directory().absolutePath();
            d->reject();
        }
    });
    poll.start(20);
    EXPECT_TRUE(files().GetDataFile().isEmpty());
    poll.stop();
    EXPECT_EQ(title, QStringLiteral("Öffne *.cs2 / *.json"));
    EXPECT_EQ(QDir(folder), QDir(other.path()));
}

// Quitting asks each table with unsaved edits once, front to back and hidden ones too; Cancel
// anywhere leaves every window as it was, otherwise the program ends completely.
TEST_F(FileCommands, QuitAsksEachUnsavedTableOnceThenQuitsOrLeavesAllAsItWas)
{
    int quits = 0;
    const auto savedHook = WindowMain::quitHook;
    WindowMain::quitHook = [&] { ++quits; };
    QPointer<WindowMain> start = WindowMain::instance();
    start->show();

    const QStringList files{QStringLiteral("lokomotive.cs2"), QStringLiteral("magnetartikel.cs2"),
                            QStringLiteral("fahrstrassen.cs2"), QStringLiteral("gleisbild.cs2")};
    QList<QPointer<WindowMetaInfos>> w;
    for (const QString& f : files) {
        w << open(f);
        ASSERT_TRUE(w.last());
        QCoreApplication::processEvents();
    }
    // Front to back: gleisbild, fahrstrassen (unchanged), magnetartikel, then lokomotive hidden.
    w[0]->close();
    ASSERT_TRUE(w[0] && w[0]->isHidden());
    w[0]->MarkChanged(true);
    w[1]->MarkChanged(true);
    w[3]->MarkChanged(true);
    ::files().saveAsDialogHook = [&](const QString& name, const QString&) { return dir.filePath(name); };

    const MenuItem* quit = appMenus().FileQuit();
    ASSERT_TRUE(quit);
    QStringList asked;
    QList<int> answers;
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        for (const QString& f : files)
            if (d.Text().contains(f))
                asked << f;
        return answers.isEmpty() ? int(WindowYesNoCancel::Cancel) : answers.takeFirst();
    };

    // Don't save, then Cancel: nothing is closed, discarded or quit.
    answers = {WindowYesNoCancel::No, WindowYesNoCancel::Cancel};
    menus::choose(w[3], *quit);
    EXPECT_EQ(asked, (QStringList{"gleisbild.cs2", "magnetartikel.cs2"}));
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(settings().gAppIsQuitting);
    ASSERT_TRUE(start && w[0] && w[1] && w[2] && w[3]);
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(w[0]->isHidden());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(w[i]->isVisible()) << i;
    EXPECT_TRUE(w[0]->thisChanged() && w[1]->thisChanged() && w[3]->thisChanged());

    // Save, Don't save, Save: each asked once, and the program ends.
    asked.clear();
    answers = {WindowYesNoCancel::Yes, WindowYesNoCancel::No, WindowYesNoCancel::Yes};
    menus::choose(w[3], *quit);
    EXPECT_EQ(asked, (QStringList{"gleisbild.cs2", "magnetartikel.cs2", "lokomotive.cs2"}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(settings().gAppIsQuitting);
    EXPECT_FALSE(w[3]->thisChanged());
    EXPECT_FALSE(w[0]->thisChanged());
    // Closing what is left asks nothing more.
    for (const auto& x : w)
        if (x)
            x->close();
    EXPECT_EQ(asked.size(), 3);

    settings().gAppIsQuitting = false;
    WindowMain::quitHook = savedHook;
    if (start)
        delete start;
}
