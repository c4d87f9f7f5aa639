#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "MenuOutline.h"
#include "TestSupport.h"
#include "app/App.h"
#include "menus/MenuBarView.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"

namespace {
class RecentMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app().gMenuSizeRecentFiles = 15;
        app().RecentFileMenuClearAll();
        menus::bindApp("FileOpenRecentFileItem", menus::Handler([this](qint64 i) {
                           opened << app().FileOpenRecentFileItem(i)->Tag.toString();
                           return true;
                       }));
        view = menus::installMenuBar(&window, *app().MenuBar);
        window.show();
        menus::noteFront(&window);
    }
    void TearDown() override
    {
        menus::unbindApp("FileOpenRecentFileItem");
        app().RecentFileMenuClearAll();
    }
    // The recent-file entries as the File menu shows them, "(off)" marking disabled ones.
    QStringList shown()
    {
        view->bringUpToDate();
        QStringList out;
        for (qint64 i = 0; i < 40; ++i)
            if (QAction* a = view->actionFor("FileOpenRecentFileItem", i))
                out << a->text() + (a->isEnabled() ? "" : "(off)");
        return out;
    }
    static QString path(int n) { return QStringLiteral("/data/layout %1.cs2").arg(n); }

    QMainWindow window;
    MenuBarView* view = nullptr;
    QStringList opened;
};
}  // namespace

TEST_F(RecentMenuTest, EmptyListShowsOneDisabledPlaceholder)
{
    EXPECT_EQ(shown(), QStringList{app().LanguageStringLeer() + "(off)"});
    EXPECT_TRUE(view->actionFor("FileOpenRecentFileClear")->isEnabled());
}

TEST_F(RecentMenuTest, OpenedFilesGoOnTopAndTheFifteenthFallsOff)
{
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

    // Choosing an entry hands its path to the handler.
    view->actionFor("FileOpenRecentFileItem", 1)->trigger();
    EXPECT_TRUE(testsupport::waitUntil([&] { return opened.size() == 1; })) << opened.size();
    EXPECT_EQ(opened.first(), path(16));

    // Clearing blanks and hides every entry but the placeholder.
    ASSERT_TRUE(menus::dispatch(&window, "FileOpenRecentFileClear"));
    EXPECT_EQ(shown(), QStringList{app().LanguageStringLeer() + "(off)"});
    app().RecentFileMenuAdd(path(99), true);
    EXPECT_EQ(shown(), QStringList{"layout 99.cs2"});
}

TEST_F(RecentMenuTest, StoredEntriesLoadInOrderWithoutRepeatsAndShowAsNamed)
{
    for (const QString& p : {path(1), QStringLiteral("/data/Tom & Jerry.cs2"), path(1), path(2)})
        app().RecentFileMenuAdd(p, false);
    EXPECT_EQ(shown(), (QStringList{"layout 1.cs2", "Tom && Jerry.cs2", "layout 2.cs2"}));

    // Without anyone to open files, the entries are not offered.
    menus::unbindApp("FileOpenRecentFileItem");
    EXPECT_EQ(shown(), (QStringList{"layout 1.cs2(off)", "Tom && Jerry.cs2(off)", "layout 2.cs2(off)"}));
}
