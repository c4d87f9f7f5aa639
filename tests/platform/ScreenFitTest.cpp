#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/ScreenFit.h"

// A frame on the room keeps its place and size; one that is not comes onto it by the least move,
// and one larger than the room becomes as large as the room.
TEST(ScreenFit, FittedMovesAndShrinksOnlyWhatIsOffTheRoom)
{
    const QRect screen(0, 0, 1600, 1000);
    const QRect second(1600, 0, 800, 600);
    const struct {
        const char* name;
        QRect frame, room, place;
    } cases[] = {
        {"on the room", {580, 40, 400, 360}, screen, {580, 40, 400, 360}},
        {"filling the room", screen, screen, screen},
        {"right of and below the room", {2000, 1500, 400, 360}, screen, {1200, 640, 400, 360}},
        {"hanging over the bottom right corner", {1400, 900, 400, 360}, screen, {1200, 640, 400, 360}},
        {"left of and above the room", {-500, -80, 400, 360}, screen, {0, 0, 400, 360}},
        {"wider than the room", {-3000, 40, 8000, 360}, screen, {0, 40, 1600, 360}},
        {"larger than the room", {100, 100, 9000, 7000}, screen, screen},
        {"on a second screen", {1700, 20, 868, 549}, second, {1600, 20, 800, 549}},
        {"taller than a second screen", {1700, 20, 500, 1100}, second, {1700, 0, 500, 600}},
        {"no room at all", {5, 5, 10, 10}, QRect(), {5, 5, 10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenfit::Fitted(c.frame, c.room), c.place) << c.name;
}

// A window's frame, not only its inside, comes onto the screen it is shown on; a window that
// stands on the screen is not moved.
TEST(ScreenFit, AWindowIsShownWithItsWholeFrameOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect room = screen->availableGeometry();
    const struct {
        QRect asked;
        bool kept;
    } cases[] = {
        {QRect(40, 30, 300, 200), true},
        {QRect(room.right() - 50, room.bottom() - 50, 300, 200), false},
        {QRect(-200, 10, room.width() + 400, room.height() * 2), false},
    };
    for (const auto& c : cases) {
        const QRect& asked = c.asked;
        SCOPED_TRACE(testsupport::rectText(asked));
        QWidget w;
        w.move(asked.topLeft());
        w.resize(asked.size());
        w.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 2000));
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << testsupport::rectText(frame);
        if (c.kept) {
            EXPECT_EQ(w.geometry().size(), asked.size());
        }
        EXPECT_EQ(w.pos() == asked.topLeft(), c.kept);
    }
}
