#pragma once
#include <QCursor>

// The mouse cursors the windows set on their canvases, taken from the system's shapes.
namespace AdditionalColorCursors {
inline QCursor StandardCursor() { return QCursor(Qt::ArrowCursor); }
inline QCursor SplitterEastWestCursor() { return QCursor(Qt::SplitHCursor); }
inline QCursor MoveCursor() { return QCursor(Qt::ClosedHandCursor); }
inline QCursor MenuCursor() { return QCursor(Qt::PointingHandCursor); }

// Kept for the start-up order; Qt's shapes need no loading.
inline void InitAdditionalCursors() {}
}
