#pragma once
#include <QList>
#include <QWidget>

// The open windows from front to back, as the Window menu and "the front window" need them.
// Qt keeps no stacking order of its own, so the order is learnt from activation and showing:
// the window activated or shown last stands in front.
namespace menus {

// Starts watching the application's windows; harmless to call more than once.
void watchWindows();

// Visible top-level windows, front first. Popups, tool tips and menus are not windows here.
QList<QWidget*> windowsFrontToBack();
// The same, followed by the hidden windows that count as open all the same (a closed table
// window only hides and stays open; such a window sets the property "keptOpenWhenHidden"), in
// the order they were last in front.
QList<QWidget*> openWindowsFrontToBack();
QWidget* frontWindow();

// Puts a window in front of the order (also what activation does).
void noteFront(QWidget* window);

// 0 for a plain document window (also a modeless dialog); modal and tool windows are not listed behind
// the first entry of the Window menu. A window may say so itself with the property "frameType".
int frameType(const QWidget* window);
}
