#pragma once
#include <QStringList>

class QWidget;

namespace testsupport {
// Every caption of `window` that its control cuts off (labels, buttons, check boxes, radio
// buttons, group titles, wrapping labels whose lines need more height), one line each naming
// the control, for a failure message. Only widths count: a control scrolled out of view on a
// canvas is not cut.
QStringList clippedCaptions(QWidget* window);

// Captions whose lines need more height than their control has, so that lines (or the lower
// part of one) are lost at the bottom: labels, buttons, check boxes and radio buttons.
QStringList cutCaptionLines(QWidget* window);

// Controls drawn over a sibling control: visible buttons, captioned labels, fields, popups,
// sliders, spin boxes, lists and group boxes of one parent whose rectangles share more than a
// frame's pixel.
QStringList overlappingControls(QWidget* window);

// Captions drawn more than two points below the window's own text size.
QStringList shrunkCaptions(QWidget* window);

// Shown widgets whose updates are switched off, named at the top of each such branch: they keep
// whatever was drawn there before (another page's controls) until something switches them back
// on. Grabbing a widget paints it all the same, so only this check sees the fault.
QStringList frozenWidgets(QWidget* window);

// All the checks above, for one failure message.
QStringList layoutFaults(QWidget* window);

// Column headings of the window's lists that their columns cut off (columns shown with a width),
// unless the list ends them in an ellipsis and gives the whole heading as the tooltip.
QStringList cutHeadings(QWidget* window);

// Cells of the rows on show in the window's lists whose text their column cuts off (ends in an
// ellipsis), unless the cell gives the whole text as its tooltip or the user edits it in place.
// A list that cannot scroll sideways also cuts what lies beyond its right edge.
QStringList cutCells(QWidget* window);
}
