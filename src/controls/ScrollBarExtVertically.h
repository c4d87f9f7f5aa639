#pragma once
#include <QScrollBar>

class QWheelEvent;

// Vertical scroll bar of the scrollable panels: the wheel moves it by whole steps, one per
// notch, whatever the platform's wheel settings say.
class ScrollBarExtVertically : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBarExtVertically(QWidget* parent = nullptr);

    // deltaY in notches, positive downwards; the wheel is always taken.
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // High-resolution wheels and touch pads send fractions of a notch; they add up here.
    int m_pendingAngle = 0;
};
