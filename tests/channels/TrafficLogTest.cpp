#include "TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "app/AppHelpers.h"
#include "app/Settings.h"
#include "channels/AppConnection.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"

namespace {
class TrafficLogTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        testsupport::clearTrafficLog();
        win = WindowEthernetProtocol::instance();
    }
    void TearDown() override
    {
        settings().gEtherProtFensterClearingLimit = 5000;
        helpers().clipboardSetHook = nullptr;
        win->ListBoxIncoming->clearSelection();
        win->hide();
    }
    // Shown, sized and with the newest row in view.
    void showWindow()
    {
        win->resize(521, 197);
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        win->ListBoxIncoming->scrollToBottom();
    }
    void addFrames(int n, const char* tag)
    {
        for (int i = 0; i < n; ++i)
            win->AddLine(QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(i));
        win->model()->flush();
    }
    // The rows the list shows from its top edge down.
    int firstShownRow() { return win->ListBoxIncoming->indexAt(QPoint(2, 2)).row(); }
    bool lastRowInView()
    {
        TrafficLogView* list = win->ListBoxIncoming;
        const QRect r = list->visualRect(win->model()->index(win->model()->rowCount() - 1));
        return r.isValid() && list->viewport()->rect().contains(r.center());
    }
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
    settings().gEtherProtFensterClearingLimit = 1;
    for (int i = 0; i < 5000; ++i)
        win->AddLine(QString::number(i));
    ASSERT_EQ(win->model()->count(), 5000);
    win->AddLine(QStringLiteral("new"));
    EXPECT_EQ(win->model()->count(), 5000);
    EXPECT_EQ(testsupport::trafficLogTexts().first(), QStringLiteral("1"));
    win->AddLine(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(win->model()->count(), 5002);

    settings().gEtherProtFensterClearingLimit = 0;
    win->AddLine(QStringLiteral("ignored"));
    EXPECT_EQ(win->model()->count(), 5002);

    settings().gEtherProtFensterClearingLimit = 5000;
    testsupport::clearTrafficLog();
    for (int i = 0; i < 25010; ++i)
        win->AddLine(QStringLiteral("r"));
    EXPECT_EQ(win->model()->count(), 25010);
}

TEST_F(TrafficLogTest, ViewCatchesUpWithTrimmingBetweenFlushes)
{
    settings().gEtherProtFensterClearingLimit = 1;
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
    MenuItem* item = appMenus().CommunicateProtocolMenuItem();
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

// Every way a channel logs a frame reads as it did when the text was built at once; rows that
// carry their own text sit between them and survive removals around them.
TEST_F(TrafficLogTest, FrameRowsReadAsTheirTextForms)
{
    const QByteArray frame = QByteArray::fromHex("0009bb7806000040060190000000");
    const QByteArray shortDatagram = QByteArray::fromHex("00310300");
    const QByteArray twoFrames = frame.left(13) + frame.left(13);
    const QByteArray z21 = QByteArray::fromHex("0800500001000000");
    struct Case {
        FrameLine kind;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {FrameLine::In, frame.left(13), QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::InCdb, frame.left(13), QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(frame.left(13)) + " cdb"},
        {FrameLine::InWithLength, shortDatagram,
         QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(shortDatagram) + "     (too short: 4)"},
        {FrameLine::InWithLength, frame.left(13), QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::InWithLength, twoFrames,
         QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(twoFrames) + "     (too long: 26)"},
        {FrameLine::Out, frame.left(13), QStringLiteral("out: ") + AppConnection::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::OutZ21, z21, QStringLiteral("out: ") + AppConnection::gmConvertToZ21viewString(z21)},
        {FrameLine::In, QByteArray(), QStringLiteral("in: ") + AppConnection::gmConvertToCANviewString(QByteArray())},
    };
    QStringList expected;
    for (const Case& c : cases) {
        const QString note = QStringLiteral("note ") + QString::number(expected.size());
        win->AddFrame(c.kind, c.bytes);
        win->AddLine(note);
        expected << c.text << note;
    }
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - in: "))
                    .match(win->model()->rowText(0))
                    .hasMatch());

    // Removing text rows frees their texts for later rows without disturbing the others.
    win->model()->removeViewRows({1, 3, 4});
    for (int i : {4, 3, 1})
        expected.removeAt(i);
    win->AddLine(QStringLiteral("late a"));
    win->AddLine(QStringLiteral("late b"));
    expected << QStringLiteral("late a") << QStringLiteral("late b");
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);

    settings().gEtherProtFensterClearingLimit = 0;
    win->AddFrame(FrameLine::Out, frame);
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);
}

TEST_F(TrafficLogTest, FollowsTheNewestRowUntilTheUserScrollsAway)
{
    showWindow();
    addFrames(300, "first");
    ASSERT_TRUE(testsupport::waitUntil([&] { return lastRowInView(); }, 2000));

    // The user scrolls to the top: new rows arrive without moving the list.
    QScrollBar* bar = win->ListBoxIncoming->verticalScrollBar();
    bar->setValue(0);
    addFrames(300, "more");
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
TEST_F(TrafficLogTest, AFloodIsShownInOneBatchWithTheNewestRowInView)
{
    showWindow();
    QSignalSpy inserted(win->model(), &QAbstractItemModel::rowsInserted);
    const QByteArray frame = QByteArray::fromHex("0009bb78060000400601900000");
    for (int i = 0; i < 50000; ++i)
        win->AddFrame(FrameLine::In, frame);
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
TEST_F(TrafficLogTest, SelectionSurvivesNewLinesAndCopyEndsRowsAsListsDo)
{
    QStringList clipboard;
    helpers().clipboardSetHook = [&](const QString& t) { clipboard << t; };
    showWindow();
    addFrames(3, "row");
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

TEST_F(TrafficLogTest, HexColumnsLineUpInAFixedWidthFont)
{
    const QFontMetrics fm(win->ListBoxIncoming->font());
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iiii 1111")), fm.horizontalAdvance(QStringLiteral("WWWW 0000")));
    EXPECT_EQ(win->ListBoxIncoming->font().pointSize(), 10);
}

// The list is drawn by the log itself, so the usual list gestures are checked here: click,
// Shift and Ctrl clicks, arrows with and without Shift, and End.
TEST_F(TrafficLogTest, MouseAndKeysSelectRowsAsInAnyList)
{
    showWindow();
    addFrames(50, "row");
    TrafficLogView* list = win->ListBoxIncoming;
    list->setFocus();
    list->verticalScrollBar()->setValue(0);
    const auto clickRow = [&](int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(win->model()->index(row)).center());
    };
    const auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex& i : list->selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    clickRow(1);
    EXPECT_EQ(selected(), QList<int>({1}));
    clickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<int>({1, 2, 3}));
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
