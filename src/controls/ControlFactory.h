#pragma once
#include <QFont>
#include <QLatin1String>
#include <QRect>
#include <QWidget>

// Windows lay their controls out at fixed pixel positions and name each control as the layout
// does: tests, the relabelling and the help texts find a control by that name.
namespace controls {

// A font of `points` points for `w`; 0 or less keeps the font it has.
inline void setPoints(QWidget* w, int points)
{
    if (points <= 0)
        return;
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// Names `w`, puts it at `geometry` (relative to its parent) and sets its font size; returns it,
// so that a control is made, named and placed in one line.
template <class W>
W* place(W* w, const char* name, const QRect& geometry, int points = 0)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    setPoints(w, points);
    return w;
}

template <class W>
W* place(W* w, const char* name, int x, int y, int width, int height, int points = 0)
{
    return place(w, name, QRect(x, y, width, height), points);
}

}   // namespace controls
