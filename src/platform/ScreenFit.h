#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// Windows the user can reach. A place stored on a larger or a second screen that is gone, or a
// size made for a larger screen or a smaller scale factor, would leave a window, or its title bar
// and close box, off the screen for good: every start would restore it there again.
namespace screenfit {

// The place of a window frame on `room`: no larger than the room, and moved onto it by no more
// than it needs. A frame that lies on the room whole keeps its place and size.
QRect Fitted(const QRect& frame, const QRect& room);

// Puts a top-level window, frame and all, onto the available area of the screen it stands on (the
// primary one when it stands on none). A window that is not placed yet keeps the place the window
// system will give it; only its size is fitted. A window made smaller than its least size gets a
// smaller least size. Maximised, full-screen and minimised windows are left alone.
void FitOnScreen(QWidget* window);

// The frame the window system puts around `window`: its own once it has one, before that the frame
// of the last window the window system framed.
QMargins ExpectedFrame(const QWidget* window);

// From now on every top-level window is fitted each time it is shown, and once more when the
// window system tells the frame it put around it.
void FitEveryWindowAsShown();

}  // namespace screenfit
