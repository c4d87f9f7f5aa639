/*
 * Leaves a window behind another one, minimised or hidden, calls showInFront on it and checks that
 * it is visible, active and in its former size state. Each case pairs a way of leaving the window
 * with the state expected afterwards, and gets two fresh widgets.
 */
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

#include "TestSupport.h"
#include "platform/SingleWindow.h"

namespace {
bool isActive(QWidget* w)
{
    return testsupport::waitUntil([w] { return QApplication::activeWindow() == w; }, 2000);
}
}

// A window comes back in front however the user left it, and keeps the size state it had before it
// was minimised.
TEST(ShowInFront, BringsBackAWindowHoweverItWasLeft)
{
    const struct {
        const char* left;
        std::function<void(QWidget&)> leave;
        Qt::WindowStates expected;
    } cases[] = {
        {"behind another window", [](QWidget&) {}, Qt::WindowNoState},
        {"minimised", [](QWidget& w) { w.showMinimized(); }, Qt::WindowNoState},
        {"minimised when maximised",
         [](QWidget& w) {
             w.showMaximized();
             w.showMinimized();
         },
         Qt::WindowMaximized},
        {"minimised when full screen",
         [](QWidget& w) {
             w.showFullScreen();
             w.showMinimized();
         },
         Qt::WindowFullScreen},
        {"minimised, then hidden",
         [](QWidget& w) {
             w.showMinimized();
             w.hide();
         },
         Qt::WindowNoState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        QWidget window;
        QWidget other;
        window.resize(200, 100);
        other.resize(200, 100);
        window.show();
        c.leave(window);
        other.show();
        other.activateWindow();
        // Without this wait the first window might still be active, and the last check could pass
        // though showInFront did nothing.
        ASSERT_TRUE(isActive(&other));

        showInFront(&window);
        // An active window carries WindowActive in its state too, so that bit is masked out. A
        // leftover WindowMinimized still fails, as Maximized|Minimized is not Maximized.
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.expected);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(isActive(&window));
    }
}
