#pragma once
class ListBox;

namespace funcmap {
// The grids' columns are as narrow as their check boxes and numbers; their headings use a font
// two points below the list's so that the words of every language fit.
void FitHeadingFont(ListBox& list);
}
