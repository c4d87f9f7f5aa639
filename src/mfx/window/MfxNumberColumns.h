#pragma once

class ListBoxExt;

// The window keeps its lists' places at every text size, and a column of a fixed width keeps its
// width too: a larger text then leaves an ellipsis where a row number or a value stood, which
// says nothing. A column whose cells show numbers grows to show the widest of them whole, room
// for a row's mark included, and goes back to its design width when the text gets smaller again:
// a fixed column by its width, a share by taking that width while the other shares divide the
// rest. Columns of width 0 stay hidden.
namespace mfx {

// Fits `list`'s number columns now, and again whenever its rows or cells change (once per turn
// of the event loop however many change).
void KeepNumberColumnsWhole(ListBoxExt* list);
// Fits them now.
void FitNumberColumns(ListBoxExt* list);

}
