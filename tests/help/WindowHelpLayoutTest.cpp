/*
 * Checks the arithmetic that places the help window's controls, with no window involved.
 * FittedGeometry takes the width and height of the content area and returns a rectangle for each
 * control. The tests pin the result at the initial size of 632 x 500, compare it with a larger
 * size, and go down to zero.
 */
#include <gtest/gtest.h>

#include "windows/help/WindowHelpLayout.h"

namespace {

// Puts the 25 rectangles into one list in a fixed order, so that the same index means the same
// control in two geometries.
std::vector<QRect> all(const WindowHelpGeometry& g)
{
    std::vector<QRect> v{g.tabPanel, g.repack, g.sending, g.news};
    v.insert(v.end(), g.taskEdit.begin(), g.taskEdit.end());
    v.insert(v.end(), g.terrEdit.begin(), g.terrEdit.end());
    v.insert(v.end(), g.terrUpload.begin(), g.terrUpload.end());
    return v;
}

}   // namespace

TEST(WindowHelpLayout, InitialSizeGivesTheLaidOutFits)
{
    const WindowHelpGeometry g = helpwindow::FittedGeometry(632, 500);
    // A margin of 4 on each side: 632 - 8 = 624 and 500 - 8 = 492.
    EXPECT_EQ(g.tabPanel, QRect(4, 4, 624, 492));
    const QSize terrEdit[9] = {{592, 120}, {592, 20}, {227, 29}, {262, 29}, {502, 29},
                               {502, 29},  {462, 56}, {462, 56}, {598, 91}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.terrEdit[i].size(), terrEdit[i]) << "terrEdit " << i;
    const QSize terrUpload[6] = {{592, 20}, {547, 113}, {592, 20}, {547, 100}, {547, 100}, {592, 55}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.terrUpload[i].size(), terrUpload[i]) << "terrUpload " << i;
    const QSize taskEdit[6] = {{592, 150}, {592, 19}, {93, 19}, {504, 225}, {93, 19}, {504, 57}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.taskEdit[i].size(), taskEdit[i]) << "taskEdit " << i;
    EXPECT_EQ(g.repack, QRect(17, 40, 598, 440));
    // It ends at 40 + 451 = 491, which is 5 above the panel's bottom edge at 496, whereas the news
    // area ends at 480.
    EXPECT_EQ(g.sending, QRect(17, 40, 598, 451)) << "measured from the panel's bottom edge";
    EXPECT_EQ(g.news, QRect(17, 40, 598, 440));
}

TEST(WindowHelpLayout, GrowingMovesNothingAndStretchesOnlyTheFollowers)
{
    const int dW = 100, dH = 60;
    const std::vector<QRect> before = all(helpwindow::FittedGeometry(632, 500));
    // The two increases differ, so a width that followed the height by mistake would not go
    // unnoticed.
    const std::vector<QRect> after = all(helpwindow::FittedGeometry(632 + dW, 500 + dH));
    ASSERT_EQ(before.size(), after.size());
    int taller = 0, wider = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].topLeft(), after[i].topLeft()) << i;
        const int w = after[i].width() - before[i].width();
        const int h = after[i].height() - before[i].height();
        // A control takes the whole increase or none of it; a share of it would be an error.
        EXPECT_TRUE(w == 0 || w == dW) << i;
        EXPECT_TRUE(h == 0 || h == dH) << i;
        taller += h == dH;
        wider += w == dW;
    }
    EXPECT_EQ(taller, 7) << "the panel, three bottom labels, two text areas and the sending text";
    // 25 rectangles less these 3 leave 22. A new control changes this count or the one above if it
    // stretches.
    EXPECT_EQ(wider, 22) << "all but the two file names and the label left of the second button";
}

TEST(WindowHelpLayout, ASmallWindowGivesNoNegativeSize)
{
    // 370 and 445 are the sizes at which the tightest controls reach zero: 632 - 262 = 370 for the
    // width of terrEdit[3] and 500 - 55 = 445 for the height of terrUpload[5]. Below that the size
    // must stop at zero.
    for (QSize s : {QSize(64, 64), QSize(370, 445), QSize(0, 0)}) {
        for (const QRect& r : all(helpwindow::FittedGeometry(s.width(), s.height()))) {
            EXPECT_GE(r.width(), 0) << s.width() << "x" << s.height();
            EXPECT_GE(r.height(), 0) << s.width() << "x" << s.height();
        }
    }
    // One pixel more in each direction gives both controls a size of 1, so the limit does not cut
    // in too early.
    const WindowHelpGeometry g = helpwindow::FittedGeometry(371, 446);
    EXPECT_EQ(g.terrEdit[3].width(), 1);
    EXPECT_EQ(g.terrUpload[5].height(), 1);
}
