/*
 * Drives the menu of recent files through the program's shared objects and checks what the menu
 * bar view shows. Paths enter through RecentFileMenuAdd; shown() brings the view up to date and
 * reads its actions back. The recent list and the open station tables outlive a single test, so
 * the fixture empties both before and after each one.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "MenuOutline.h"
#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "shell/App.h"
#include "shell/AppMenus.h"
#include "stationfiles/StationFiles.h"
#include "stationformat/StationTable.h"

namespace {
class RecentMenuTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        // The overflow test counts on this limit of fifteen.
        settings().gMenuSizeRecentFiles = 15;
        appMenuCommands().RecentFileMenuClearAll();
        files().stationTables.clear();
        view = menus::installMenuBar(&window, *appMenus().MenuBar);
        window.show();
        menus::noteFront(&window);
    }
    void TearDown() override
    {
        appMenuCommands().RecentFileMenuClearAll();
        files().stationTables.clear();
    }
    // The recent-file entries as the File menu shows them, "(off)" marking disabled ones.
    QStringList shown()
    {
        view->bringUpToDate();
        QStringList out;
        // Looks well past the limit of 15, so a surplus entry would show up; indexes without an
        // action are skipped.
        for (qint64 i = 0; i < 40; ++i)
            if (QAction* a = view->actionFor("FileOpenRecentFileItem", i))
                out << a->text() + (a->isEnabled() ? "" : "(off)");
        return out;
    }
    static QString path(int n) { return QStringLiteral("/data/layout %1.cs2").arg(n); }

    // The paths of the station files the program has opened, latest first.
    static QStringList opened()
    {
        QStringList out;
        // The tables hold native separators while Qt's paths use '/', so convert before comparing.
        for (const auto& t : files().stationTables)
            out << QDir::fromNativeSeparators(t->thisAbsolutePath);
        return out;
    }

    QMainWindow window;
    MenuBarView* view = nullptr;
};
}  // namespace

TEST_F(RecentMenuTest, EmptyListShowsOneDisabledPlaceholder)
{
    EXPECT_EQ(shown(), QStringList{phrases().LanguageStringLeer() + "(off)"});
    EXPECT_TRUE(view->actionFor("FileOpenRecentFileClear")->isEnabled());
}

TEST_F(RecentMenuTest, OpenedFilesGoOnTopAndTheFifteenthFallsOff)
{
    // Sixteen files against a limit of 15: layout 16 ends on top, layout 1 drops out, and 16 down
    // to 2 remain.
    for (int n = 1; n <= 16; ++n)
        app().RecentFileMenuAdd(path(n), true);
    QStringList expected;
    for (int n = 16; n >= 2; --n)
        expected << QStringLiteral("layout %1.cs2").arg(n);
    EXPECT_EQ(shown(), expected);

    // Reopening a listed file moves it up; nothing is lost.
    app().RecentFileMenuAdd(path(5), true);
    expected.removeAll("layout 5.cs2");
    expected.prepend("layout 5.cs2");
    EXPECT_EQ(shown(), expected);

    // Choosing an entry opens its file, which then goes to the top.
    QTemporaryDir dir;
    // Shares its file name with an entry already listed from another folder, so only the full path
    // tells which of the two was opened.
    const QString file = dir.filePath(QStringLiteral("layout 16.cs2"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[lokomotive]\nversion\n .minor=1\nlokomotive\n .name=BR 01\n");
    f.close();
    app().RecentFileMenuAdd(file, true);
    // Puts layout 5 above the real file, so that opening entry 1 has to move it up.
    app().RecentFileMenuAdd(path(5), true);
    EXPECT_EQ(shown().mid(0, 2), (QStringList{"layout 5.cs2", "layout 16.cs2"}));
    view->actionFor("FileOpenRecentFileItem", 1)->trigger();
    EXPECT_TRUE(testsupport::waitUntil([&] { return opened().size() == 1; })) << opened().size();
    EXPECT_EQ(opened(), QStringList{file});
    EXPECT_EQ(shown().at(0), "layout 16.cs2");
    // The caption holds only the file name; the full path, in native form, is kept in Tag.
    EXPECT_EQ(appMenus().FileOpenRecentFileItem(0)->Tag.toString(), QDir::toNativeSeparators(file));
    // An entry whose file is gone stays listed and opens nothing.
    view->actionFor("FileOpenRecentFileItem", 1)->trigger();
    // Lets queued events run first; otherwise a late opening could slip past the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened().size(), 1);
    EXPECT_EQ(shown().at(1), "layout 5.cs2");

    // Clearing blanks and hides every entry but the placeholder.
    ASSERT_TRUE(menus::dispatch(&window, "FileOpenRecentFileClear"));
    EXPECT_EQ(shown(), QStringList{phrases().LanguageStringLeer() + "(off)"});
    // The next file takes the placeholder's place instead of being listed beside it.
    app().RecentFileMenuAdd(path(99), true);
    EXPECT_EQ(shown(), QStringList{"layout 99.cs2"});
}

TEST_F(RecentMenuTest, StoredEntriesLoadInOrderWithoutRepeatsAndShowAsNamed)
{
    // With false a path goes to the end, where true puts it on top; the second path(1) is dropped.
    // The '&' is shown doubled because Qt reads a single one as a mnemonic marker.
    for (const QString& p : {path(1), QStringLiteral("/data/Tom & Jerry.cs2"), path(1), path(2)})
        app().RecentFileMenuAdd(p, false);
    EXPECT_EQ(shown(), (QStringList{"layout 1.cs2", "Tom && Jerry.cs2", "layout 2.cs2"}));
}
