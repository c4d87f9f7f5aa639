#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "app/WindowMain.h"
#include "app/WindowPreferences.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"

namespace {
class TrafficLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetConnectionSettings();
        testsupport::clearTrafficLog();
        win = WindowEthernetProtocol::instance();
    }
    void TearDown() override { app().gEtherProtFensterClearingLimit = 5000; }
    WindowEthernetProtocol* win = nullptr;
};

TEST_F(TrafficLogTest, RowIsTimeStampDashText)
{
    win->AddLine(QStringLiteral("abc"));
    TrafficLogModel* m = win->model();
    ASSERT_EQ(m->count(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - abc$"))
                    .match(m->rowText(0))
                    .hasMatch())
        << m->rowText(0).toStdString();
    EXPECT_FALSE(win->isVisible());
}

TEST_F(TrafficLogTest, LineBreaksSplitRowsWithoutEmptyOnes)
{
    struct Case {
        const char* text;
        QStringList rows;
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"\r\n", {}},
        {"", {}},
        {"\xC3\xBC-\xE2\x82\xAC", {QStringLiteral("\u00FC-\u20AC")}},
    };
    for (const Case& c : cases) {
        testsupport::clearTrafficLog();
        win->AddLine(QString::fromUtf8(c.text));
        EXPECT_EQ(testsupport::trafficLogTexts(), c.rows) << c.text;
    }
    // One call, one stamp.
    testsupport::clearTrafficLog();
    win->AddLine(QStringLiteral("x\ny"));
    EXPECT_EQ(win->model()->rowText(0).left(8), win->model()->rowText(1).left(8));
}

TEST_F(TrafficLogTest, LimitTrimsOncePerCallAndZeroSwitchesOff)
{
    app().gEtherProtFensterClearingLimit = 1;
    for (int i = 0; i < 5000; ++i)
        win->AddLine(QString::number(i));
    ASSERT_EQ(win->model()->count(), 5000);
    win->AddLine(QStringLiteral("new"));
    EXPECT_EQ(win->model()->count(), 5000);
    EXPECT_EQ(testsupport::trafficLogTexts().first(), QStringLiteral("1"));
    win->AddLine(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(win->model()->count(), 5002);

    app().gEtherProtFensterClearingLimit = 0;
    win->AddLine(QStringLiteral("ignored"));
    EXPECT_EQ(win->model()->count(), 5002);

    app().gEtherProtFensterClearingLimit = 5000;
    testsupport::clearTrafficLog();
    for (int i = 0; i < 25010; ++i)
        win->AddLine(QStringLiteral("r"));
    EXPECT_EQ(win->model()->count(), 25010);
}

TEST_F(TrafficLogTest, ViewCatchesUpWithTrimmingBetweenFlushes)
{
    app().gEtherProtFensterClearingLimit = 1;
    for (int i = 0; i < 5000; ++i)
        win->AddLine(QString::number(i));
    win->model()->flush();
    for (int i = 0; i < 10; ++i)
        win->AddLine(QStringLiteral("late") + QString::number(i));
    // Before the batch is announced the view still shows what it knew, shifted correctly.
    TrafficLogModel* m = win->model();
    EXPECT_EQ(m->rowCount(), 5000);
    EXPECT_FALSE(m->data(m->index(0), Qt::DisplayRole).isValid());
    EXPECT_TRUE(m->data(m->index(10), Qt::DisplayRole).toString().endsWith(QStringLiteral(" - 10")));
    // The coalescing timer announces the batch without anyone asking.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return m->data(m->index(4999), Qt::DisplayRole).toString().endsWith(QStringLiteral("late9")); }, 2000));
    EXPECT_EQ(m->rowCount(), 5000);
    EXPECT_TRUE(m->data(m->index(4999), Qt::DisplayRole).toString().endsWith(QStringLiteral("late9")));
    EXPECT_TRUE(m->data(m->index(0), Qt::DisplayRole).toString().endsWith(QStringLiteral(" - 10")));
}

TEST_F(TrafficLogTest, EditCommandsFollowTheSelection)
{
    win->AddLine(QStringLiteral("one\ntwo\nthree"));
    win->model()->flush();
    win->ListBoxIncoming->clearSelection();
    MenuBarView* view = win->menuBarView();
    view->bringUpToDate();
    const auto action = [&](const char* name) { return view->actionFor(QLatin1String(name)); };
    EXPECT_FALSE(action("EditCopy")->isEnabled());
    EXPECT_FALSE(action("EditCut")->isEnabled());
    EXPECT_TRUE(action("EditSelectAll")->isEnabled());

    QTest::keyClick(win->ListBoxIncoming, Qt::Key_Backspace);
    EXPECT_EQ(win->model()->count(), 3);

    win->ListBoxIncoming->selectionModel()->select(win->model()->index(1), QItemSelectionModel::Select);
    win->_EditCut_Action();
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(QStringLiteral(" - two")));
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({"one", "three"}));

    win->_EditSelectAll_Action();
    QTest::keyClick(win->ListBoxIncoming, Qt::Key_Backspace);
    EXPECT_EQ(win->model()->count(), 0);
    view->bringUpToDate();
    EXPECT_FALSE(action("EditSelectAll")->isEnabled());
}

TEST_F(TrafficLogTest, SharesTheCommunicationBarWhosePreferencesAndAboutShowTheirWindows)
{
    MenuBarView* view = win->menuBarView();
    ASSERT_EQ(win->menuBar(), view);
    EXPECT_EQ(&view->model(), &MenuBarCommunicateWindows::instance());
    view->bringUpToDate();
    for (const char* name : {"FileClose", "PreferencesMenuItem", "AboutMenuItem"})
        EXPECT_TRUE(view->actionFor(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"EditUndo", "EditPaste", "EditDeselectAll"})
        EXPECT_FALSE(view->actionFor(QLatin1String(name))->isEnabled()) << name;

    const auto savedHook = WindowMain::quitHook;
    WindowMain::quitHook = [] {};
    QPointer<WindowMain> start = WindowMain::instance();
    start->hide();
    WindowPreferences::instance()->hide();
    win->show();
    menus::noteFront(win);
    view->actionFor(QStringLiteral("AboutMenuItem"))->trigger();
    EXPECT_TRUE(testsupport::waitUntil([&] { return start && start->isVisible(); }));
    view->actionFor(QStringLiteral("PreferencesMenuItem"))->trigger();
    EXPECT_TRUE(testsupport::waitUntil([] { return WindowPreferences::instance()->isVisible(); }));

    WindowPreferences::instance()->hide();
    win->hide();
    if (start)
        start->close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return start.isNull(); }));
    WindowMain::quitHook = savedHook;
}

TEST_F(TrafficLogTest, ClosingOnlyHidesAndKeepsRows)
{
    win->AddLine(QStringLiteral("kept"));
    win->show();
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(WindowEthernetProtocol::instance(), win);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({"kept"}));
}

TEST_F(TrafficLogTest, ListFollowsTheWindowSize)
{
    win->show();
    win->resize(300, 200 + win->menuBar()->sizeHint().height());
    ASSERT_TRUE(testsupport::waitUntil([&] { return win->ListBoxIncoming->geometry().topLeft() == QPoint(8, 8); }, 2000));
    EXPECT_EQ(win->ListBoxIncoming->width(), 284);
    EXPECT_EQ(win->ListBoxIncoming->height(), 184);
    win->hide();
}

TEST_F(TrafficLogTest, MenuItemShowsTheWindowAndGivesItsTitle)
{
    MenuItem* item = app().CommunicateProtocolMenuItem();
    ASSERT_NE(item, nullptr);
    const QString before = item->Text;
    item->Text = QStringLiteral("Show the data traffic...");
    win->AdjustToLanguage();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Show the data traffic"));
    item->Text = before;
    EXPECT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateProtocolMenuItem")));
    EXPECT_TRUE(win->isVisible());
    win->hide();
}
}
