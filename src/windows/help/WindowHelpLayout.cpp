/*
 * Computes the rectangles of the help window's controls for a given content size. Each fitting
 * starts from the laid-out table and then stretches chosen widths and heights through three small
 * helpers, leaving left and top edges alone. Nothing is kept between calls, so a window shrunk to
 * nothing and enlarged again gets its full sizes back.
 */
#include "windows/help/WindowHelpLayout.h"

#include <QtGlobal>

namespace helpwindow {
namespace {

// Same distance from the right edge as from the left one.
void evenMargins(QRect& r, int w)
{
    r.setWidth(qMax(0, w - 2 * r.left()));
}

// For controls indented further than their right margin: left 65 in a width of 632 gives 632 - 65
// - 20 = 547.
void rightMargin20(QRect& r, int w)
{
    r.setWidth(qMax(0, w - r.left() - 20));
}

// Top 400 with a gap of 9 in a height of 500 gives 91.
void toBottom(QRect& r, int h, int gap)
{
    r.setHeight(qMax(0, h - r.top() - gap));
}

}   // namespace

WindowHelpGeometry LaidOutGeometry()
{
    WindowHelpGeometry g;
    g.tabPanel = QRect(4, 4, 624, 491);
    g.taskEdit = {QRect(20, 40, 598, 150), QRect(20, 185, 598, 19), QRect(20, 205, 93, 19),
                  QRect(108, 205, 504, 225), QRect(20, 434, 93, 19), QRect(108, 434, 504, 52)};
    g.terrEdit = {QRect(20, 40, 598, 120), QRect(20, 164, 277, 20), QRect(65, 189, 227, 29),
                  QRect(350, 189, 227, 29), QRect(65, 223, 489, 29), QRect(65, 257, 489, 29),
                  QRect(150, 290, 465, 56), QRect(150, 348, 465, 56), QRect(17, 400, 598, 91)};
    g.terrUpload = {QRect(20, 40, 519, 20), QRect(65, 65, 547, 113), QRect(20, 190, 519, 20),
                    QRect(65, 215, 547, 100), QRect(65, 330, 547, 100), QRect(20, 436, 592, 52)};
    g.repack = QRect(17, 40, 598, 440);
    g.sending = QRect(17, 40, 598, 440);
    g.news = QRect(17, 40, 598, 440);
    return g;
}

WindowHelpGeometry FittedGeometry(int w, int h)
{
    WindowHelpGeometry g = LaidOutGeometry();
    // The panel must be fitted before the sending text, whose height is taken from the panel's new
    // height further down.
    evenMargins(g.tabPanel, w);
    // The panel's distance from the left edge is also its distance from the bottom.
    g.tabPanel.setHeight(qMax(0, h - g.tabPanel.top() - g.tabPanel.left()));

    // Index 2 is in neither list, so that label keeps its laid-out width of 65 to 292 at every
    // window size.
    for (int i : {0, 1, 4, 5, 8})
        evenMargins(g.terrEdit[i], w);
    for (int i : {3, 6, 7})
        rightMargin20(g.terrEdit[i], w);
    toBottom(g.terrEdit[8], h, 9);

    for (int i : {0, 2, 5})
        evenMargins(g.terrUpload[i], w);
    for (int i : {1, 3, 4})
        rightMargin20(g.terrUpload[i], w);
    toBottom(g.terrUpload[5], h, 9);

    // Entries 2 and 4 keep their 93 pixels, since entries 3 and 5 stand to the right of them.
    for (int i : {0, 1, 3, 5})
        rightMargin20(g.taskEdit[i], w);
    toBottom(g.taskEdit[5], h, 9);

    evenMargins(g.repack, w);
    toBottom(g.repack, h, 20);
    evenMargins(g.sending, w);
    // Measured from the panel's bottom edge, not from the window's.
    g.sending.setHeight(qMax(0, g.tabPanel.top() + g.tabPanel.height() - g.sending.top() - 5));
    evenMargins(g.news, w);
    toBottom(g.news, h, 20);
    return g;
}

}   // namespace helpwindow
