#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Settings.h"
#include "controls/BottomButton.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/SingleWindow.h"
#include "shell/WindowMain.h"
#include "windows/stopwatch/WindowStopWatch.h"

namespace {

QScreen* screenNamed(const char* name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

bool shown(QWidget* w)
{
    return QTest::qWaitForWindowExposed(w);
}

}  // namespace

// Stored places from a larger screen, or from one that is gone, bring the stop watch onto the
// screen; a stored place on it stays as stored. What is stored when it closes is where it was.
TEST(WindowsOnScreen, TheStopWatchComesOntoTheScreenFromAStoredPlaceOffIt)
{
    QScreen* large = screenNamed("large");
    ASSERT_TRUE(large);
    const QRect room = large->availableGeometry();
    const struct {
        QRect stored;
        bool kept;
    } cases[] = {
        {{580, 40, 400, 360}, true},
        {{2000, 1500, 400, 360}, false},
        {{1400, 900, 400, 360}, false},
        {{-3000, 40, 8000, 360}, false},
        {{-50, -4000, 400, 20000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rectText(c.stored));
        AppSettings& a = settings();
        a.gStoppuhrFensterX0 = c.stored.x();
        a.gStoppuhrFensterY0 = c.stored.y();
        a.gStoppuhrFensterWidth = c.stored.width();
        a.gStoppuhrFensterHeight = c.stored.height();
        WindowStopWatch::_ExtrasStoppuhr_Action();
        WindowStopWatch* w = WindowStopWatch::existing();
        ASSERT_TRUE(w && shown(w));
        EXPECT_TRUE(room.contains(w->frameGeometry())) << testsupport::rectText(w->frameGeometry());
        EXPECT_EQ(w->pos() == c.stored.topLeft(), c.kept);
        const QPoint was = w->pos();
        const QSize inside = w->centralWidget()->size();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(WindowStopWatch::existing());
        EXPECT_EQ(QPoint(int(a.gStoppuhrFensterX0), int(a.gStoppuhrFensterY0)), was);
        EXPECT_EQ(QSize(int(a.gStoppuhrFensterWidth), int(a.gStoppuhrFensterHeight)), inside);
    }
}

// A start window stored larger than the screen opens as large as the screen, close box on it, and
// stores the size it had.
TEST(WindowsOnScreen, TheStartWindowIsNoLargerThanTheScreen)
{
    const auto savedHook = WindowMain::quitHook;
    WindowMain::quitHook = [] {};
    settings().gWindowMainWidth = 9000;
    settings().gWindowMainHeight = 7000;
    QPointer<WindowMain> w = WindowMain::instance();
    w->show();
    ASSERT_TRUE(shown(w));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(w->frameGeometry())) << testsupport::rectText(w->frameGeometry());
    const QSize was = w->size();
    w->close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); }, 5000));
    EXPECT_EQ(QSize(int(settings().gWindowMainWidth), int(settings().gWindowMainHeight)), was);
    WindowMain::quitHook = savedHook;
}

// On a screen smaller than the mfx window opens, the window is as large as the screen and its
// contents scroll: their right column and their bottom bar come into view, laid out as they open.
TEST(WindowsOnScreen, TheMfxWindowOnASmallScreenFitsAndScrollsItsContents)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QScreen* small = screenNamed("small");
    ASSERT_TRUE(small);
    const QRect room = small->availableGeometry();
    QPointer<WindowMfxProgramming> w = new WindowMfxProgramming();
    w->move(room.left() + 100, room.top() + 20);
    showInFront(w);
    ASSERT_TRUE(shown(w));
    EXPECT_TRUE(room.contains(w->frameGeometry())) << testsupport::rectText(w->frameGeometry());
    auto* scroll = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_TRUE(scroll);
    EXPECT_EQ(w->Content->size(), QSize(868, 530));
    QWidget* view = scroll->viewport();
    ASSERT_LT(view->width(), 868);
    const auto inView = [&](QWidget* c) { return QRect(c->mapTo(view, QPoint(0, 0)), c->size()); };
    EXPECT_GT(inView(w->GroupBoxM4RootWhatToRead).right(), view->width());
    EXPECT_GT(inView(w->ListBottomCharSizeInc).bottom(), view->height());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    EXPECT_LE(inView(w->GroupBoxM4RootWhatToRead).right(), view->width() - 1);
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_EQ(w->Content->mapTo(view, QPoint(0, w->Content->height())).y(), view->height());
    EXPECT_GE(inView(w->ListBottomCharSizeInc).top(), 0);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
