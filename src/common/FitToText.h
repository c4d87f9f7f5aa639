#pragma once

#include <QSize>
#include <QStringList>

class ListBox;
class QFont;
class QWidget;

// Windows placed at fixed pixel positions were drawn for another toolkit's fonts; in some
// languages a caption is wider than its control. These helpers keep every position where the
// text fits and, where it does not, widen the control, move what stands right of it on the same
// line, and widen the containers and the window (its minimum or fixed size) to match.
namespace fittext {

// A caption as the user reads it: "&&" is an ampersand, a single "&" marks the shortcut letter.
QString withoutMnemonic(QString text);

// The width a label, button, check box, radio button or group box needs to show its caption
// whole (a wrapping label only when its lines do not fit its height); 0 for any other widget
// or an empty caption.
int neededWidth(const QWidget* w);

// Fits the captioned controls of `window` (children placed by hand; controls in a layout are
// left to it). Call it after every relabelling: each call starts again from the places and the
// window width that were there before the last call changed them, so a language with shorter
// captions gets the laid-out size back. What was changed since by anyone else (the window's own
// arrangement, the user's resizing) counts as laid out. `contentWidth` is the width the window's
// content needs whatever its captions (a list's columns, say); the window gets at least that much.
void fitToText(QWidget* window, int contentWidth = 0);

// The size a window is to have when shown normal, and its limits.
struct WindowSize {
    QSize size, minimum, maximum;
};

// A window that refits itself keeps its size while the user has it minimised, maximised or full
// screen: a minimised window that resizes itself is shown normal again by the window manager, and
// a maximised one loses its state. The new size waits and is given to the window when it is next
// shown normal (a maximised window's limits only: its size as shown normal is the one it had then).
// wantedSize is the size as it is to be, so that later fits build on it; a fit reads and sets
// the window's size through these two.
WindowSize wantedSize(const QWidget* window);
void setWantedSize(QWidget* window, const WindowSize& size);

// For a window whose controls a layout places: the size its layout asks for with the captions it
// now has, unless the user has resized the window since the last call. Call it after every
// relabelling.
void fitLayout(QWidget* window);

// The list's column widths `widths` (pixels, "*" shares, percentages, as the list takes them)
// with every column of a fixed width widened to show its heading whole and, where every column is
// a share, the shares weighted by their headings' widths. Columns of width 0 stay hidden.
// `widestCells` names, per column, the widest text its cells will hold; such a column counts the
// wider of its heading and the room a cell needs to show that text whole, as the style lays it out
// in the list's font (its exact width, margins included).
QString widthsForHeadings(const ListBox* list, const QString& widths, const QStringList& widestCells = {});

// For a control that keeps the places and widths of one text size through every zoom: it is
// measured at `points` from now on, whatever size it shows its text in. A list's headings and
// cells are measured so by the window's fit and by widthsForHeadings; a heading that then no
// longer fits ends in an ellipsis.
void measureAt(QWidget* w, int points);
// The font `w` is measured in: its own, at the size measureAt gave it.
QFont measuringFont(const QWidget* w);
}
