/*
 * Checks a canvas that draws one column of a list as a graph and lets the user drag its points to
 * change the list's values. The fixture fills a list, binds it to the canvas and sends mouse
 * events straight to the widget; the results are read from the list. Other tests paint into an
 * image and look at pixels, or override the picture drag to catch the image.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/CVCanvas.h"
#include "controls/ListBoxExt.h"

namespace {

// A speed-table-like list: row number and value.
class Graph : public ::testing::Test {
protected:
    // The rows go in before InitCVCanvas, because binding to an empty list leaves the canvas with
    // no column. Column 0 holds the row number, column 1 the value.
    void bind(const QStringList& values, QSize size, qint64 column = 1)
    {
        list.SetColumnCount(2);
        for (int i = 0; i < values.size(); ++i)
            list.AddRow(QStringList{QString::number(i), values.at(i)});
        canvas.resize(size);
        canvas.InitCVCanvas(&list, column, 6);
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A move names no button of its own, but the held mask still carries the one pressed, as
        // Qt reports a drag; a release clears it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(pos), canvas.mapToGlobal(QPointF(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(&canvas, &event);
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    ListBoxExt list;
    CVCanvas canvas;
};

TEST_F(Graph, PointsSpreadEvenlyAndValuesMapToHeight)
{
    bind({"0", "128", "255"}, QSize(200, 256));
    // The width is shared into one gap more than there are points: 200 / (3 + 1) = 50, so row n
    // sits at 50 * (n + 1).
    EXPECT_EQ(canvas.GetXAsterix(0), 50);
    EXPECT_EQ(canvas.GetXAsterix(1), 100);
    EXPECT_EQ(canvas.GetXAsterix(2), 150);
    // At height 256 one value step is one pixel, counted from the bottom: 256 - 255 = 1.
    EXPECT_EQ(canvas.GetYAsterix(0), 256);
    EXPECT_EQ(canvas.GetYAsterix(128), 128);
    EXPECT_EQ(canvas.GetYAsterix(255), 1);
    EXPECT_EQ(canvas.GetYAsterix(512), -256);   // not clipped

    CVCanvas unbound;
    unbound.resize(200, 100);
    EXPECT_EQ(unbound.GetXAsterix(1), 0);
}

TEST_F(Graph, DraggingAPointSetsItsValueFromThePointerHeight)
{
    bind({"10", "20", "30"}, QSize(200, 256));
    // The stored value is 256 - releaseY held to 0..255: 64 gives 192, -40 would give 296 and
    // becomes 255, 400 would give -144 and becomes 0.
    struct Case {
        int releaseY;
        const char* stored;
    } cases[] = {{64, "192"}, {0, "255"}, {-40, "255"}, {256, "0"}, {400, "0"}, {128, "128"}};
    for (const Case& c : cases) {
        // x = 104 is 4 pixels from the middle point at 100. The first press at y = 200 is far from
        // that point's height of 236, so only the horizontal distance decides which point is
        // taken.
        drag(QPoint(104, 200), QPoint(104, c.releaseY));
        EXPECT_EQ(list.ListIndex(), 1);
        EXPECT_EQ(list.Cell(1, 1), QString::fromLatin1(c.stored)) << c.releaseY;
        EXPECT_TRUE(list.CellItalic(1, 1));
    }
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("10"));
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("30"));
}

TEST_F(Graph, PlainClickPicksTheRowAndKeepsItsValue)
{
    bind({"10", "20", "30"}, QSize(200, 256));
    // Height 10 would mean 246; the value staying 30 shows that a press and release without a move
    // write nothing.
    mouse(QEvent::MouseButtonPress, QPoint(150, 10));
    mouse(QEvent::MouseButtonRelease, QPoint(150, 10));
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("30"));
    EXPECT_FALSE(list.CellItalic(2, 1));
}

TEST_F(Graph, PressesBesidePointsOrWithoutAColumnChangeNothing)
{
    bind({"10", "20", "30"}, QSize(200, 256));
    list.SetListIndex(0);
    drag(QPoint(75, 200), QPoint(75, 20));      // between two points, farther than the radius
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("10"));
    // 56 - 50 = 6 equals the radius, so the limit itself still counts as a hit.
    drag(QPoint(56, 200), QPoint(56, 0));       // within the radius of the first point
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("255"));
    list.SetCell(0, 1, QStringLiteral("10"));

    // A right click goes on to the contextual menu.
    list.SetListIndex(-1);
    mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(100, 10), Qt::RightButton);
    EXPECT_EQ(list.ListIndex(), -1);

    // The list has columns 0 and 1 only. Both numbers lie outside and are stored as -1, and the
    // canvas then ignores presses even on a point.
    for (qint64 column : {2, -1}) {
        canvas.InitCVCanvas(&list, column, 6);
        EXPECT_EQ(canvas.myAssociatedListColumn, -1);
        drag(QPoint(100, 200), QPoint(100, 10));
        EXPECT_EQ(list.ListIndex(), -1);
    }
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("20"));

    ListBoxExt empty;
    empty.SetColumnCount(2);
    canvas.InitCVCanvas(&empty, 1, 6);
    EXPECT_EQ(canvas.myAssociatedListColumn, -1);
}

TEST_F(Graph, MarkerSizeRules)
{
    bind({"1"}, QSize(100, 100));
    // InitCVCanvas keeps a size of 0, while SetAsterixSize turns 0 or less into a radius of 6.
    canvas.InitCVCanvas(&list, 1, 0);
    EXPECT_EQ(canvas.GetAsterixSize(), 0);
    EXPECT_EQ(canvas.myAsterixDiameter, 0);
    struct Case {
        qint64 size, radius, diameter;
    } cases[] = {{4, 4, 8}, {0, 6, 12}, {-3, 6, 12}, {9, 9, 18}};
    for (const Case& c : cases) {
        canvas.SetAsterixSize(c.size);
        EXPECT_EQ(canvas.myAsterixRadius, c.radius) << c.size;
        EXPECT_EQ(canvas.myAsterixDiameter, c.diameter) << c.size;
    }
}

int greyRowsAt(CVCanvas& canvas, int x)
{
    // A new QImage is uninitialised, so the count relies on DrawMyContents painting the background
    // as well.
    QImage shot(canvas.size(), QImage::Format_RGB32);
    QPainter p(&shot);
    canvas.DrawMyContents(&p);
    p.end();
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y)
        rows += (shot.pixel(x, y) & 0xFFFFFF) == 0xB4B4B4u;
    return rows;
}

TEST(GraphDrawing, GridShowsTenthsFrom61PixelsUp)
{
    CVCanvas canvas;
    canvas.SetGrid(true);
    struct Case {
        int height, lines;
    } cases[] = {{60, 2}, {61, 10}, {256, 10}};
    for (const Case& c : cases) {
        canvas.resize(120, c.height);
        // No list is bound to this canvas, so no curve or marker covers the grid lines at x = 110.
        EXPECT_EQ(greyRowsAt(canvas, 110), c.lines) << c.height;
    }
    canvas.SetGrid(false);
    EXPECT_EQ(greyRowsAt(canvas, 110), 0);
}

// A graph that keeps the pictures it would hand to the desktop's drag and drop.
class PictureGraph : public CVCanvas {
public:
    QList<QImage> dragged;

protected:
    void StartPictureDrag(const QImage& picture, QPoint) override { dragged << picture; }
};

TEST(GraphPictureDrag, TheKeyTheHelpNamesDragsThePictureAndChangesNoValue)
{
    ListBoxExt list;
    list.SetColumnCount(2);
    for (const char* v : {"10", "20", "30"})
        list.AddRow(QStringList{QStringLiteral("r"), QLatin1String(v)});
    PictureGraph graph;
    graph.resize(200, 256);
    graph.InitCVCanvas(&list, 1, 6);
    const QImage drawn = graph.grab().toImage();
    list.SetListIndex(-1);
    auto mouse = [&](QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(pos), graph.mapToGlobal(QPointF(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(&graph, &event);
    };
    // A drag over a point with the key held: the picture goes, the point stays where it was.
    mouse(QEvent::MouseButtonPress, QPoint(100, 200), CVCanvas::PictureDragKey);
    mouse(QEvent::MouseMove, QPoint(100, 40), CVCanvas::PictureDragKey);
    mouse(QEvent::MouseMove, QPoint(100, 20), CVCanvas::PictureDragKey);
    mouse(QEvent::MouseButtonRelease, QPoint(100, 20), CVCanvas::PictureDragKey);
    ASSERT_EQ(graph.dragged.size(), 1) << "one picture per press";
    EXPECT_EQ(graph.dragged[0], drawn);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("20"));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(CVCanvas::PictureDragKey, Qt::ControlModifier);

    // The same drag without the key sets the value, as ever.
    mouse(QEvent::MouseButtonPress, QPoint(100, 200), Qt::NoModifier);
    mouse(QEvent::MouseMove, QPoint(100, 64), Qt::NoModifier);
    mouse(QEvent::MouseButtonRelease, QPoint(100, 64), Qt::NoModifier);
    EXPECT_EQ(graph.dragged.size(), 1);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("192"));
}

TEST_F(Graph, PaintingKeepsTheGraphAsBackdrop)
{
    bind({"0", "255"}, QSize(90, 256));
    // Grabbing paints the widget, and that paint is what fills Backdrop, so it has to come before
    // the checks below.
    const QImage shot = canvas.grab().toImage();
    ASSERT_FALSE(canvas.Backdrop().isNull());
    EXPECT_EQ(canvas.Backdrop().size(), QSize(90, 256));
    // The marker of the first point sits on the bottom edge at x = 30.
    EXPECT_EQ(shot.pixel(30 - 6, 250) & 0xFFFFFF, 0u);
    // Two rows on 90 pixels sit at x = 30 and 60, so x = 45 is clear of both markers, which reach
    // 6 pixels to each side.
    EXPECT_EQ(shot.pixel(45, 200) & 0xFFFFFF, 0xDFDFDFu);
}

}   // namespace
