#pragma once
#include <QHash>
#include <QRect>
#include <QString>

// Where the controls of the mfx window go when the window is resized. The pass is a pure
// function of the window's size and the design geometry of its controls, so it can be checked
// without widgets and gives the same answer however often it runs.
namespace mfx::layout {

// Control name -> geometry in window coordinates (the content area's origin, before any
// scrolling). Array elements are named "Name(i)".
using Rects = QHash<QString, QRect>;

// "Name(i)".
QString element(const char* name, int index);

// The value column of a page whose canvas is `canvasWidth` wide.
int ValueColumnWidth(int canvasWidth);

// The new geometry of every control of `design` that the pass moves or sizes, for a window
// whose content is w x h. Controls missing from `design` are left out, and so is whatever the
// pass would compute from them. Sizes are not clamped: a tiny window gives zero or negative
// widths, which the caller decides how to show.
//
// `needs` holds, for captioned controls, the width their caption needs in the current language
// and font. Where a button's caption needs more than its design width, the button grows and the
// value column of its page gives way, so the row still ends where it was designed to.
using Widths = QHash<QString, int>;
Rects AdjustControlsToWindowSize(int w, int h, const Rects& design, const Widths& needs = {});

}
