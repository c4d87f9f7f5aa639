/*
 * Follows lines and frames from the shared traffic log through the window's model to the rows that
 * the list shows, selects, copies and deletes. The fixture empties that log and fetches the shared
 * window before a test, so that rows can be counted exactly. New lines reach the view later, as a
 * batch, so the tests either flush the model or wait with a timeout before they look at the list.
 * Menu states are likewise brought up to date by hand before they are read. Hooks and menu texts
 * outlive a test, so what a test replaces has to be put back.
 */
#include "TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "TrafficLogTestSupport.h"
#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "windows/trafficlog/WindowEthernetProtocol.h"

namespace {
class TrafficLogWindowTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after TearDown has run and the other members are
    // gone.
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        // The log outlives the single test, and rows left in it would upset exact counts such as 3
        // or 301.
        testsupport::clearTrafficLog();
        win = WindowEthernetProtocol::instance();
    }
    // One test installs a hook that refers to a local list. Resetting it here also covers a test
    // that an ASSERT ends early; otherwise the hook would outlive that list.
    void TearDown() override { helpers().clipboardSetHook = nullptr; }
    // Shown, sized and with the newest row in view.
    void showWindow()
    {
        win->resize(521, 197);
        win->show();
        // ASSERT macros need a function returning void, and a failure here leaves this helper but
        // not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        win->ListBoxIncoming->scrollToBottom();
    }
    // Adds n rows named "tag 0" to "tag n-1". They are in the model when this returns, so callers
    // need no event loop to see the new row count.
    void addFrames(int n, const char* tag)
    {
        for (int i = 0; i < n; ++i)
            log.AddLine(QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(i));
        // Without the flush the rows would wait for the next batch, which needs a running event
        // loop.
        win->model()->flush();
    }
    // The rows the list shows from its top edge down.
    int firstShownRow() { return win->ListBoxIncoming->indexAt(QPoint(2, 2)).row(); }
    // Judges by the middle of the newest row, so a row cut slightly at the edge still counts as
    // shown. The validity check keeps an empty rectangle from counting.
    bool lastRowInView()
    {
        TrafficLogView* list = win->ListBoxIncoming;
        const QRect r = list->visualRect(win->model()->index(win->model()->rowCount() - 1));
        return r.isValid() && list->viewport()->rect().contains(r.center());
    }
    // A reference to the same log that feeds the window's model, not a copy.
    channels::TrafficLog& log = channels::trafficLog();
    // Set anew in SetUp; a test that deletes the window has to fetch the pointer again before
    // using it.
    WindowEthernetProtocol* win = nullptr;
};

TEST_F(TrafficLogWindowTest, EditCommandsFollowTheSelection)
{
    // One call with two line breaks gives three rows.
    log.AddLine(QStringLiteral("one\ntwo\nthree"));
    win->model()->flush();
    win->ListBoxIncoming->clearSelection();
    MenuBarView* view = win->menuBarView();
    // The enabled states are read from the actions, so they must be refreshed after the rows or
    // the selection change and before the checks.
    view->bringUpToDate();
    const auto action = [&](const char* name) { return view->actionFor(QLatin1String(name)); };
    EXPECT_FALSE(action("EditCopy")->isEnabled());
    EXPECT_FALSE(action("EditCut")->isEnabled());
    EXPECT_TRUE(action("EditSelectAll")->isEnabled());

    // With nothing selected, Backspace must leave all three rows alone.
    QTest::keyClick(win->ListBoxIncoming, Qt::Key_Backspace);
    EXPECT_EQ(win->model()->count(), 3);

    win->ListBoxIncoming->selectionModel()->select(win->model()->index(1), QItemSelectionModel::Select);
    win->_EditCut_Action();
    // The copied row has a prefix before " - ", so only its end is compared; trafficLogTexts gives
    // the texts without that prefix.
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(QStringLiteral(" - two")));
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({"one", "three"}));

    win->_EditSelectAll_Action();
    QTest::keyClick(win->ListBoxIncoming, Qt::Key_Backspace);
    EXPECT_EQ(win->model()->count(), 0);
    view->bringUpToDate();
    EXPECT_FALSE(action("EditSelectAll")->isEnabled());
}

TEST_F(TrafficLogWindowTest, SharesTheCommunicationBarWhosePreferencesAndAboutShowTheirWindows)
{
    MenuBarView* view = win->menuBarView();
    ASSERT_EQ(win->menuBar(), view);
    // Compares addresses: the window has to use the very same menu model object, not an equal one.
    EXPECT_EQ(&view->model(), &MenuBarCommunicateWindows::instance());
    view->bringUpToDate();
    for (const char* name : {"FileClose", "PreferencesMenuItem", "AboutMenuItem"})
        EXPECT_TRUE(view->actionFor(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"EditUndo", "EditPaste", "EditDeselectAll"})
        EXPECT_FALSE(view->actionFor(QLatin1String(name))->isEnabled()) << name;

    // The hook is static and outlives the test. An empty one stands in while the start window is
    // closed, and the saved one returns at the end.
    const auto savedHook = WindowMain::quitHook;
    WindowMain::quitHook = [] {};
    // A QPointer turns null when its window is destroyed, which is how the end of this test sees
    // that closing the start window really deleted it.
    QPointer<WindowMain> start = WindowMain::instance();
    // Both windows are hidden first, so that their being visible later can come only from the two
    // menu commands.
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

TEST_F(TrafficLogWindowTest, ClosingOnlyHidesAndKeepsRows)
{
    log.AddLine(QStringLiteral("kept"));
    win->show();
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(WindowEthernetProtocol::instance(), win);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({"kept"}));
}

TEST_F(TrafficLogWindowTest, ListFollowsTheWindowSize)
{
    win->show();
    // The menu bar's height is added so that 300 x 200 remain for the content. With a margin of 8
    // on each side the list is 300 - 16 = 284 wide and 200 - 16 = 184 high.
    win->resize(300, 200 + win->menuBar()->sizeHint().height());
    ASSERT_TRUE(testsupport::waitUntil([&] { return win->ListBoxIncoming->geometry().topLeft() == QPoint(8, 8); }, 2000));
    EXPECT_EQ(win->ListBoxIncoming->width(), 284);
    EXPECT_EQ(win->ListBoxIncoming->height(), 184);
    win->hide();
}

TEST_F(TrafficLogWindowTest, MenuItemShowsTheWindowAndGivesItsTitle)
{
    MenuItem* item = appMenus().CommunicateProtocolMenuItem();
    ASSERT_NE(item, nullptr);
    const QString before = item->Text;
    // The window title is the menu text without its three trailing dots. The item is shared, so
    // its own text is put back before the command is dispatched by name.
    item->Text = QStringLiteral("Show the data traffic...");
    win->AdjustToLanguage();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Show the data traffic"));
    item->Text = before;
    EXPECT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateProtocolMenuItem")));
    EXPECT_TRUE(win->isVisible());
    win->hide();
}

// Logging makes no window: the log collects from the first line on, and the window the menu
// command makes later shows all of it, the newest row in view.
TEST_F(TrafficLogWindowTest, TheMenuCommandShowsWhatWasCollectedWithoutAWindow)
{
    // SetUp has already made a window, so it is removed to start without one. From here win must
    // not be used until it is fetched again; existing() reports a window without making one.
    delete win;
    ASSERT_EQ(WindowEthernetProtocol::existing(), nullptr);
    for (int i = 0; i < 300; ++i)
        channels::log(QStringLiteral("before %1").arg(i));
    // The row shows the first four bytes as 00000300, the fifth byte 05 as 5, the next four
    // together and the last four singly. With the 300 lines before it, this is row 300 of 301.
    channels::logFrame(FrameLine::Out, QByteArray::fromHex("00000300050000000001000000"));
    EXPECT_EQ(WindowEthernetProtocol::existing(), nullptr);

    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateProtocolMenuItem")));
    win = WindowEthernetProtocol::existing();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    ASSERT_TRUE(testsupport::waitUntil([&] { return win->ListBoxIncoming->model()->rowCount() == 301; }, 2000));
    EXPECT_TRUE(testsupport::waitUntil([&] { return lastRowInView(); }, 2000));
    const QAbstractItemModel* shown = win->ListBoxIncoming->model();
    EXPECT_TRUE(shown->index(0, 0).data().toString().endsWith(QStringLiteral(" - before 0")));
    EXPECT_TRUE(shown->index(300, 0).data().toString().endsWith(QStringLiteral(" - out: 00000300 5 00000000 01 00 00 00")));
}

TEST_F(TrafficLogWindowTest, FollowsTheNewestRowUntilTheUserScrollsAway)
{
    showWindow();
    addFrames(300, "first");
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastRowInView(); }, 2000));

    // The user scrolls to the top: new rows arrive without moving the list.
    QScrollBar* bar = win->ListBoxIncoming->verticalScrollBar();
    bar->setValue(0);
    addFrames(300, "more");
    // That nothing moves cannot be waited for as a condition, so the event loop gets a fixed time
    // in which a wrong scroll would show.
    QTest::qWait(50);
    EXPECT_EQ(firstShownRow(), 0);
    EXPECT_FALSE(lastRowInView());

    // Back at the end, the list follows again.
    bar->setValue(bar->maximum());
    addFrames(300, "again");
    EXPECT_TRUE(testsupport::waitUntil([&] { return lastRowInView(); }, 2000));
}

// A flood of lines reaches the view as one batch, and the newest of them is in view right after:
// no per-line view work, and no layout that is still catching up.
TEST_F(TrafficLogWindowTest, AFloodIsShownInOneBatchWithTheNewestRowInView)
{
    showWindow();
    QSignalSpy inserted(win->model(), &QAbstractItemModel::rowsInserted);
    const QByteArray frame = QByteArray::fromHex("0009bb78060000400601900000");
    // The loop does not return to the event loop, so no row may have been inserted by its end; one
    // rowsInserted signal must then deliver the whole flood.
    for (int i = 0; i < 50000; ++i)
        log.AddFrame(FrameLine::In, frame);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return inserted.count() > 0; }, 2000));
    EXPECT_EQ(inserted.count(), 1);
    // The list scrolls by whole rows: the newest row stands whole at the bottom, and below it
    // there is at most a strip lower than one row, whatever the font's height.
    TrafficLogView* list = win->ListBoxIncoming;
    const int viewHeight = list->viewport()->height();
    const QRect newest = list->visualRect(win->model()->index(win->model()->rowCount() - 1));
    ASSERT_TRUE(newest.isValid());
    EXPECT_GE(newest.top(), 0);
    // QRect::bottom() is the last pixel inside the row, so it is compared with viewHeight - 1. In
    // a view 180 high with rows of 16, eleven rows end at pixel 175 and leave a strip of 4.
    EXPECT_LE(newest.bottom(), viewHeight - 1);
    EXPECT_LT(viewHeight - 1 - newest.bottom(), list->rowHeight());
    for (int y = 2; y <= newest.bottom(); y += 4) {
        const QModelIndex shown = list->indexAt(QPoint(2, y));
        ASSERT_TRUE(shown.isValid()) << "blank at " << y;
        EXPECT_FALSE(shown.data().toString().isEmpty());
    }
}

// Select All, then lines keep arriving: the selection stays, and Copy puts every selected row on
// the clipboard; one row goes without a line end, several each end in CR LF.
TEST_F(TrafficLogWindowTest, SelectionSurvivesNewLinesAndCopyEndsRowsAsListsDo)
{
    QStringList clipboard;
    helpers().clipboardSetHook = [&](const QString& t) { clipboard << t; };
    showWindow();
    addFrames(3, "row");
    // Taken before more rows arrive, with their prefixes, as Copy has to return exactly these
    // texts.
    const QStringList rows = {win->model()->rowText(0), win->model()->rowText(1), win->model()->rowText(2)};

    win->_EditSelectAll_Action();
    addFrames(5, "later");
    EXPECT_TRUE(testsupport::waitUntil([&] { return lastRowInView(); }, 2000));
    QItemSelectionModel* sel = win->ListBoxIncoming->selectionModel();
    EXPECT_EQ(sel->selectedRows().size(), 3);
    win->_EditCopy_Action();
    ASSERT_EQ(clipboard.size(), 1);
    EXPECT_EQ(clipboard[0], rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2] + "\r\n");

    sel->select(win->model()->index(1), QItemSelectionModel::ClearAndSelect);
    addFrames(2, "even later");
    win->_EditCopy_Action();
    ASSERT_EQ(clipboard.size(), 2);
    EXPECT_EQ(clipboard[1], rows[1]);
}

TEST_F(TrafficLogWindowTest, HexColumnsLineUpInAFixedWidthFont)
{
    const QFontMetrics fm(win->ListBoxIncoming->font());
    // Both texts have nine characters, one made of narrow and one of wide letters, so equal widths
    // show a fixed-width font.
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iiii 1111")), fm.horizontalAdvance(QStringLiteral("WWWW 0000")));
    EXPECT_EQ(win->ListBoxIncoming->font().pointSize(), 10);
}

// The list is drawn by the log itself, so the usual list gestures are checked here: click,
// Shift and Ctrl clicks, arrows with and without Shift, and End.
TEST_F(TrafficLogWindowTest, MouseAndKeysSelectRowsAsInAnyList)
{
    showWindow();
    addFrames(50, "row");
    TrafficLogView* list = win->ListBoxIncoming;
    list->setFocus();
    // Rows 1 to 5 must lie inside the viewport, because the clicks below go to the middle of their
    // rectangles.
    list->verticalScrollBar()->setValue(0);
    const auto clickRow = [&](int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(win->model()->index(row)).center());
    };
    const auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex& i : list->selectionModel()->selectedRows())
            rows << i.row();
        // The selection model promises no order for its rows, so they are sorted before the
        // comparison.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    clickRow(1);
    EXPECT_EQ(selected(), QList<int>({1}));
    clickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<int>({1, 2, 3}));
    // The Ctrl click adds row 5 and makes it the current row, so the plain Down that follows
    // replaces the selection with row 6.
    clickRow(5, Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<int>({1, 2, 3, 5}));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(selected(), QList<int>({6}));
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<int>({6, 7}));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(selected(), QList<int>({49}));
    EXPECT_TRUE(lastRowInView());
}
}
