#pragma once
#include <QPointer>
#include <QWidget>

// The window of a class that exists at most once. It is made on first use and forgotten when it
// is destroyed, or when its close is decided (forget), so a window that deletes itself on close is
// made afresh the next time. Each window class keeps its own slot here: no other part of the
// program holds the pointer.
template <class W>
class SingleWindow {
public:
    // The window, made by `make` when there is none. `opened` then runs on the new window once it
    // is registered, so that its opening code already finds it through existing().
    template <class Make, class Opened>
    static W* instance(Make make, Opened opened)
    {
        if (!slot()) {
            slot() = make();
            opened(slot().data());
        }
        return slot().data();
    }
    template <class Make>
    static W* instance(Make make)
    {
        return instance(make, [](W*) {});
    }
    // The window when it exists, else null; never makes one.
    static W* existing() { return slot().data(); }
    static bool exists() { return !slot().isNull(); }
    // `window` is closed for good but goes only later, once work of its own on the stack is over:
    // from now on it is not the class's window, and the next instance() makes a new one rather
    // than hand back, and show, one that is about to go. Any other window is left kept.
    static void forget(const W* window)
    {
        if (slot().data() == window)
            slot().clear();
    }

private:
    static QPointer<W>& slot()
    {
        static QPointer<W> window;
        return window;
    }
};

// Shows `window`, raises it above the program's other windows and gives it the keyboard: what
// every command that opens or calls back a window does. A minimised window must come back too:
// without a taskbar the user has no other way to reach it. Only the minimised flag goes, so a
// window that was maximised or full screen when it was minimised returns that way.
inline void showInFront(QWidget* window)
{
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->setWindowState(state & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
