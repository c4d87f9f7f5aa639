#pragma once
#include <QRect>
#include <array>

// Where the help window's controls stand for a content area of W x H pixels. Positions never
// change; the tab panel, the text areas and the labels that run to the right edge follow the
// width, and the panel, the three bottom labels, the two text areas and the sending text follow
// the height. A size that would come out negative in a very small window is 0.
struct WindowHelpGeometry {
    QRect tabPanel;
    std::array<QRect, 6> taskEdit;
    std::array<QRect, 9> terrEdit;
    std::array<QRect, 6> terrUpload;
    QRect repack;
    QRect sending;
    QRect news;
};

namespace helpwindow {
constexpr int kInitialWidth = 632;
constexpr int kInitialHeight = 500;

// The places and sizes as laid out, before any fitting.
WindowHelpGeometry LaidOutGeometry();
// The places and sizes for a content area of the given size.
WindowHelpGeometry FittedGeometry(int width, int height);
}
