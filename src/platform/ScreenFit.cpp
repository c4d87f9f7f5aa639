#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace screenfit {

QRect Fitted(const QRect& frame, const QRect& room)
{
    if (room.isEmpty())
        return frame;
    QRect place = frame;
    place.setWidth(std::min(frame.width(), room.width()));
    place.setHeight(std::min(frame.height(), room.height()));
    if (place.right() > room.right())
        place.moveRight(room.right());
    if (place.left() < room.left())
        place.moveLeft(room.left());
    if (place.bottom() > room.bottom())
        place.moveBottom(room.bottom());
    if (place.top() < room.top())
        place.moveTop(room.top());
    return place;
}

namespace {

// The frame of the last window the window system framed: it stands in for the frame of a window
// not shown yet, whose own the window system tells only after showing it.
QMargins& lastFrame()
{
    static QMargins margins;
    return margins;
}

QMargins frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins own = handle ? handle->frameMargins() : QMargins();
    if (!own.isNull()) {
        lastFrame() = own;
        return own;
    }
    // A window on show without a frame has none.
    return handle && handle->isExposed() ? own : lastFrame();
}

bool isFramed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && !handle->frameMargins().isNull();
}

bool isPlainWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

QScreen* screenFor(const QWidget* window, const QRect& frame)
{
    if (QScreen* at = QGuiApplication::screenAt(frame.center()))
        return at;
    // A frame whose middle stands on no screen: the screen it shares the most with, else the
    // window's own.
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->availableGeometry() & frame;
        const qint64 area = qint64(common.width()) * common.height();
        if (!common.isEmpty() && area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    if (best)
        return best;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize)
            || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!isPlainWindow(window))
            return false;
        m_waiting.removeAll(nullptr);
        if (type == QEvent::Show) {
            // A window coming back from the task bar is where the user left it.
            if (event->spontaneous())
                return false;
            FitOnScreen(window);
            if (!isFramed(window) && !m_waiting.contains(window))
                m_waiting.append(window);
        } else if (type == QEvent::Hide) {
            m_waiting.removeAll(window);
        } else if (m_waiting.contains(window) && isFramed(window)) {
            // The frame is known now; the fit at showing had to guess it.
            m_waiting.removeAll(window);
            FitOnScreen(window);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_waiting;
};

}  // namespace

QMargins ExpectedFrame(const QWidget* window)
{
    return window ? frameOf(window) : lastFrame();
}

void FitOnScreen(QWidget* window)
{
    if (!window || !isPlainWindow(window))
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QMargins margins = frameOf(window);
    // A top-level window's position is its frame's.
    const QRect frame(window->pos(), window->size().grownBy(margins));
    QScreen* screen = screenFor(window, frame);
    if (!screen)
        return;
    const QRect place = Fitted(frame, screen->availableGeometry());
    if (place == frame)
        return;
    const QSize size = place.size().shrunkBy(margins);
    if (window->minimumWidth() > size.width() || window->minimumHeight() > size.height())
        window->setMinimumSize(std::min(window->minimumWidth(), size.width()),
                               std::min(window->minimumHeight(), size.height()));
    if (size != window->size())
        window->resize(size);
    // A window the window system is still to place gets its place from it, on the screen.
    const QWindow* handle = window->windowHandle();
    const bool placed = window->testAttribute(Qt::WA_Moved) || (handle && handle->isVisible());
    if (placed && place.topLeft() != frame.topLeft())
        window->move(place.topLeft());
}

void FitEveryWindowAsShown()
{
    static WindowFitter* fitter = nullptr;
    if (fitter || !qApp)
        return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

}  // namespace screenfit
