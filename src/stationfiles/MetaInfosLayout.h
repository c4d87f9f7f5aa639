#pragma once
#include <QString>
#include <QVector>

// Where the table editor puts its lists for a window size: the main list on the left, the shown
// sub-lists side by side to its right, the task bar below. Pure arithmetic, so that every figure
// can be checked without a window. Divisions truncate towards zero.
namespace metainfoslayout {

constexpr int kBarHeight = 35;
constexpr int kSplitterWidth = 10;
constexpr int kSplitterHeight = 22;
constexpr int kSubTop = 77;
constexpr int kTitleTop = 55;
constexpr int kButtonHeight = 29;
constexpr int kSwitchHeight = 26;
constexpr int kSwitchLeft = 383;

struct Span {
    int left = 0;
    int width = 0;
};

struct Layout {
    int mainWidth = 0;
    int mainHeight = 0;
    int expandMainLeft = 0;
    int expandMainTop = 0;
    QVector<Span> subs;          // one per shown sub-list
    int subHeight = 0;
    QVector<int> expandSubLeft;  // one per shown sub-list but the last
    int barTop = 0;
    int buttonTop = 0;
    int switchTop = 0;
};

// The whole layout for a window of w by h with n shown sub-lists (0 to 7).
Layout Compute(int w, int h, int n);

// The sub-lists right of a main list `mainWidth` wide: equal shares of the rest, 10 pixels
// apart. Used by the layout and by a drag of the main splitter.
QVector<Span> SubListsBesideMain(int w, int mainWidth, int n);

// The `count` sub-lists right of a sub-list that now spans `left`..`left + width`: they share
// what is left up to the window's right edge again.
QVector<Span> SubListsRightOf(int w, int left, int width, int count);

// Left edge of each task button, by task number.
int ButtonLeft(int task);

// The column widths of a list `listWidth` wide: every shown column gets an equal share of the
// width less `reserve`, never less than `minimum`; a column whose current width is 0 or less
// stays hidden ("0"). `current` holds one entry per column.
QString ColumnWidthsFor(qint64 listWidth, const QVector<qint64>& current, qint64 minimum, qint64 reserve);
}
