#include "menus/WindowOrder.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSet>

namespace menus {
namespace {
QList<QPointer<QWidget>>& order()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

bool isListableKind(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

bool isListable(const QWidget* w)
{
    return isListableKind(w) && w->isVisible();
}

class Watcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if ((ev->type() == QEvent::WindowActivate || ev->type() == QEvent::Show) &&
            obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow() && isListable(w))
                noteFront(w);
        }
        return false;
    }
};

QPointer<Watcher>& watcher()
{
    static QPointer<Watcher> w;
    return w;
}
}  // namespace

void watchWindows()
{
    if (watcher() || !qApp)
        return;
    // Windows shown before anyone watched stand behind the known ones, in creation order; from
    // now on every window shown or activated is noted as it happens.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isListable(w) && !order().contains(w))
            order().append(w);
    watcher() = new Watcher(qApp);
    qApp->installEventFilter(watcher());
}

void noteFront(QWidget* window)
{
    if (!window)
        return;
    auto& list = order();
    for (int i = list.size() - 1; i >= 0; --i)
        if (list[i].isNull() || list[i] == window)
            list.removeAt(i);
    list.prepend(window);
}

namespace {
// The visible windows front to back, and the same as a set, so that looking one up costs the
// same however many windows are open.
QList<QWidget*> visibleFrontToBack(QSet<QWidget*>* listed)
{
    QList<QWidget*> out;
    for (const auto& w : order())
        if (isListable(w) && !listed->contains(w.data())) {
            out.append(w);
            listed->insert(w);
        }
    // Without a watcher, the windows not noted yet: behind the known ones, in creation order. With
    // one they are all in the order already, and walking every widget of the program each time
    // would cost the windows' widgets at every look.
    if (!watcher())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (isListable(w) && !listed->contains(w)) {
                out.append(w);
                listed->insert(w);
            }
    return out;
}
}

QList<QWidget*> windowsFrontToBack()
{
    QSet<QWidget*> listed;
    return visibleFrontToBack(&listed);
}

QList<QWidget*> openWindowsFrontToBack()
{
    QSet<QWidget*> listed;
    QList<QWidget*> out = visibleFrontToBack(&listed);
    for (const auto& w : order())
        if (isListableKind(w) && !w->isVisible() && w->property("keptOpenWhenHidden").toBool()
            && !listed.contains(w.data())) {
            out.append(w.data());
            listed.insert(w.data());
        }
    return out;
}

QWidget* frontWindow()
{
    const QList<QWidget*> list = windowsFrontToBack();
    return list.isEmpty() ? nullptr : list.first();
}

int frameType(const QWidget* window)
{
    if (!window)
        return -1;
    const QVariant declared = window->property("frameType");
    if (declared.isValid())
        return declared.toInt();
    if (window->isModal())
        return 1;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return 0;
    default:
        return 2;
    }
}
}  // namespace menus
