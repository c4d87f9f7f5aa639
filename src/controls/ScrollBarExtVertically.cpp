#include "controls/ScrollBarExtVertically.h"

#include <QWheelEvent>

ScrollBarExtVertically::ScrollBarExtVertically(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

bool ScrollBarExtVertically::Event_MouseWheel(int, int, int, int deltaY)
{
    setValue(value() + deltaY);   // QScrollBar keeps the value within its range
    return true;
}

void ScrollBarExtVertically::wheelEvent(QWheelEvent* event)
{
    constexpr int kNotch = 120;
    // Qt reports a turn away from the user as positive; the bar moves down for a turn towards.
    m_pendingAngle -= event->angleDelta().y();
    const int notches = m_pendingAngle / kNotch;
    m_pendingAngle -= notches * kNotch;
    const QPoint pos = event->position().toPoint();
    Event_MouseWheel(pos.x(), pos.y(), -event->angleDelta().x() / kNotch, notches);
    event->accept();
}
