#pragma once

class ListBox;
class QWidget;
class QString;

// Windows placed at fixed pixel positions were drawn for another toolkit's fonts; in some
// languages a caption is wider than its control. These helpers keep every position where the
// text fits and, where it does not, widen the control, move what stands right of it on the same
// line, and widen the containers and the window (its minimum or fixed size) to match.
namespace fittext {

// The width a label, button, check box, radio button or group box needs to show its caption
// whole (a wrapping label only when its lines do not fit its height); 0 for any other widget
// or an empty caption.
int neededWidth(const QWidget* w);

// Fits the captioned controls of `window` (children placed by hand; controls in a layout are
// left to it). Call it after every relabelling.
void fitToText(QWidget* window);

// The list's column widths `widths` (pixels, "*" shares, percentages, as the list takes them)
// with every column of a fixed width widened to show its heading whole and, where every column is
// a share, the shares weighted by their headings' widths. Columns of width 0 stay hidden.
QString widthsForHeadings(const ListBox* list, const QString& widths);
}
