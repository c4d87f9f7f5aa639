/*
 * Drives menu commands by item name and checks who answers them and when they are enabled. A
 * command goes first to the handler bound to the given window and, if that one declines or there
 * is none, to the application's handler. Enabling is worked out in bringUpToDate and again when an
 * action fires, so an outdated QAction cannot run a forbidden command. The fixture gives each test
 * a fresh window with the main menu bar, but menu items, application bindings and hooks are shared
 * and have to be undone. The last test goes through the real start window instead.
 */
#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "MenuOutline.h"
#include "TestSupport.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "shell/AppMenus.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"

namespace {
// Stands in front as the table editor in ApplicationEnableStep. Q_OBJECT gives it a meta-object of
// its own, so it can be told from a plain QMainWindow at run time; this is also why the file
// includes its .moc at the end.
class WindowMetaInfos : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        view = menus::installMenuBar(window.get(), *appMenus().MenuBar);
        window->show();
        menus::noteFront(window.get());
    }
    // Bindings made with bindApp do not belong to a window and would reach the next test, so they
    // are removed by name; a test that binds another name must unbind it itself. Those made with
    // bind go with the window.
    void TearDown() override
    {
        menus::unbindApp("EditCopy");
        window.reset();
        appMenuCommands().SetLanguage(0);
    }
    std::unique_ptr<QMainWindow> window;
    // Installed on the window and not owned here, so it must not be used after window.reset().
    MenuBarView* view = nullptr;
};
}  // namespace

TEST_F(DispatchTest, FrontWindowAnswersBeforeTheApplication)
{
    QStringList calls;
    menus::bindApp("EditCopy", [&] { calls << "app"; return true; });
    bool windowDealsWithIt = true;
    // The return value decides what happens next: true ends the dispatch, false passes the command
    // on. The second dispatch therefore records "window" and then "app".
    menus::bind(window.get(), "EditCopy", [&] { calls << "window"; return windowDealsWithIt; });

    EXPECT_TRUE(menus::dispatch(window.get(), "EditCopy"));
    EXPECT_EQ(calls, QStringList{"window"});

    calls.clear();
    windowDealsWithIt = false;
    EXPECT_TRUE(menus::dispatch(window.get(), "EditCopy"));
    EXPECT_EQ(calls, (QStringList{"window", "app"}));

    // Another window's binding is not this window's.
    calls.clear();
    QMainWindow other;
    EXPECT_TRUE(menus::dispatch(&other, "EditCopy"));
    EXPECT_EQ(calls, QStringList{"app"});

    // Bindings go with their window.
    QWidget* gone = new QMainWindow;
    menus::bind(gone, "EditPaste", [] { return true; });
    EXPECT_TRUE(menus::hasHandler(gone, "EditPaste"));
    delete gone;
    // The window is already deleted, so hasHandler may use the pointer for the lookup but must not
    // dereference it.
    EXPECT_FALSE(menus::hasHandler(gone, "EditPaste"));
    EXPECT_FALSE(menus::dispatch(nullptr, "EditPaste"));
}

TEST_F(DispatchTest, ChosenActionReachesItsHandlerByNameWhateverTheCaption)
{
    int closed = 0;
    menus::bind(window.get(), "FileClose", [&] { ++closed; return true; });
    appMenuCommands().SetLanguage(1);
    // The switch changes the menu items; this brings the view's actions in line before the caption
    // is read.
    view->bringUpToDate();
    QAction* close = view->actionFor("FileClose");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "Fermer");
    ASSERT_TRUE(close->isEnabled());
    close->trigger();
    // The handler need not have run when trigger() returns, so the test waits for it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed == 1; })) << closed;

    // Items nobody answers are disabled; the quit item needs nobody.
    EXPECT_FALSE(view->actionFor("FileSave")->isEnabled());
    EXPECT_FALSE(view->actionFor("EditUndo")->isEnabled());
    EXPECT_TRUE(view->actionFor("FileQuit")->isEnabled());
    int quits = 0;
    // Replaces the real quitting with a counter. It is reset to null below because the lambda
    // refers to a local variable.
    menus::setQuitAction([&] { ++quits; });
    view->actionFor("FileQuit")->trigger();
    EXPECT_TRUE(testsupport::waitUntil([&] { return quits == 1; })) << quits;
    menus::setQuitAction(nullptr);
}

TEST_F(DispatchTest, WindowEnableStepHasTheLastWordAndIsHonouredOnShortcuts)
{
    int closed = 0;
    bool allowClose = false;
    menus::bind(window.get(), "FileClose", [&] { ++closed; return true; });
    // A bound handler alone would enable the item; the window's own step then overrules that with
    // allowClose.
    menus::setEnabler(window.get(), [&] { appMenus().FileClose()->Enabled = allowClose; });
    view->bringUpToDate();
    EXPECT_FALSE(view->actionFor("FileClose")->isEnabled());

    // Even an action that still looks enabled does nothing once the enable step says no.
    allowClose = true;
    view->bringUpToDate();
    QAction* close = view->actionFor("FileClose");
    // Changed without another bringUpToDate, so the QAction stays enabled and trigger() really
    // fires. Only the renewed check can stop the handler.
    allowClose = false;
    close->trigger();
    // Two rounds, so that work queued during the first also gets its chance to run before the
    // count is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(closed, 0);
}

TEST_F(DispatchTest, ShortcutActsOnTheStateOfTheMomentNotOfTheLastMenuUpdate)
{
    int copies = 0;
    bool haveSelection = false;
    menus::bind(window.get(), "EditCopy", [&] { ++copies; return true; });
    menus::setEnabler(window.get(), [&] { appMenus().EditCopy()->Enabled = haveSelection; });
    window->activateWindow();
    // Qt delivers shortcuts only to the active window, so the key presses below would prove
    // nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->bringUpToDate();
    ASSERT_FALSE(view->actionFor("EditCopy")->isEnabled());

    haveSelection = true;  // no menu has been opened since
    // Qt ignores the shortcut of a disabled action, so the state must be worked out anew before
    // the key press is matched.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(testsupport::waitUntil([&] { return copies == 1; })) << copies;

    haveSelection = false;
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(copies, 1);
}

TEST_F(DispatchTest, ApplicationEnableStep)
{
    view->bringUpToDate();
    EXPECT_FALSE(appMenus().HelpLanguageJapanese()->Enabled);
    EXPECT_TRUE(appMenus().HelpLanguageGerman()->Enabled);
    EXPECT_FALSE(appMenus().EditRecalcSensorAddr()->Visible);
    EXPECT_EQ(view->actionFor("EditRecalcSensorAddr"), nullptr);  // hidden items are not shown
    for (qint64 i : {0, 1, 6, 10})
        EXPECT_FALSE(appMenus().GetDatastreamCS3SubMenuItem(i)->Enabled) << i;

    // With a table editor in front the recalculation item shows and "lokinfo" may be offered.
    WindowMetaInfos editor;
    editor.show();
    // Gives the datastream entries a handler, without which they would stay disabled. Entry 10
    // must stay disabled even so.
    menus::bindApp("GetDatastreamCS3SubMenuItem", menus::Handler([](qint64) { return true; }));
    appMenus().canLoadLokinfo = [](QWidget*) { return true; };
    menus::enablePass(&editor, &MenuBarMetaInfos::instance());
    EXPECT_TRUE(appMenus().EditRecalcSensorAddr()->Visible);
    EXPECT_TRUE(appMenus().GetDatastreamCS3SubMenuItem(0)->Enabled);
    EXPECT_TRUE(appMenus().GetDatastreamCS3SubMenuItem(7)->Enabled);
    EXPECT_FALSE(appMenus().GetDatastreamCS3SubMenuItem(10)->Enabled);
    // Both the hook and the binding are application-wide, and TearDown does not remove them.
    appMenus().canLoadLokinfo = nullptr;
    menus::unbindApp("GetDatastreamCS3SubMenuItem");
}

TEST(StartWindowMenus, StartWindowShowsTheMainBarAndClosesThroughIt)
{
    testsupport::ClosesItsWindows closesItsWindows;
    int quits = 0;
    // The hook is static and the replacement refers to the local counter, so the saved one must be
    // back before the test ends.
    const auto savedHook = WindowMain::quitHook;
    WindowMain::quitHook = [&] { ++quits; };
    // QPointer turns null when the window is deleted, which is what the last wait looks for.
    QPointer<WindowMain> start = WindowMain::instance();
    auto* view = qobject_cast<MenuBarView*>(start->menuBar());
    ASSERT_TRUE(view);
    EXPECT_EQ(&view->model(), appMenus().MenuBar);

    // About shows the start window; Preferences the preferences dialog, which then follows
    // language switches.
    ASSERT_TRUE(menus::dispatch(nullptr, "AboutMenuItem"));
    EXPECT_TRUE(start->isVisible());
    ASSERT_TRUE(menus::dispatch(start, "PreferencesMenuItem"));
    EXPECT_TRUE(WindowPreferences::instance()->isVisible());
    // True means that the dialog has registered a relabel function.
    EXPECT_TRUE(menus::relabel(WindowPreferences::instance()));
    WindowPreferences::instance()->hide();

    // The preferences dialog was shown in between; this makes the start window the one whose
    // FileClose is meant.
    menus::noteFront(start);
    view->bringUpToDate();
    QAction* close = view->actionFor("FileClose");
    ASSERT_TRUE(close && close->isEnabled());
    close->trigger();
    EXPECT_TRUE(testsupport::waitUntil([&] { return quits == 1; })) << quits;
    EXPECT_TRUE(testsupport::waitUntil([&] { return start.isNull(); }));
    WindowMain::quitHook = savedHook;
}

#include "DispatchTest.moc"
