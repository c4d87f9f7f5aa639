#include "app/FitToText.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace fittext {
namespace {
// Room kept between a control that grew and the one it pushes along, and inside a container.
constexpr int kGap = 4;
constexpr int kMargin = 6;

bool inLayout(const QWidget* parent, QWidget* child)
{
    return parent->layout() && parent->layout()->indexOf(child) >= 0;
}

QList<QWidget*> placedChildren(QWidget* container)
{
    QList<QWidget*> out;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !inLayout(container, w))
            out.append(w);
    }
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return out;
}

bool sameLine(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

void pushAlong(const QList<QWidget*>& siblings, QWidget* grown, int oldRight);

// Lets `s` start at `left` at the latest: a wrapping label gives up width on its left while its
// lines still fit, anything else moves right and pushes its own neighbours.
void makeRoom(const QList<QWidget*>& siblings, QWidget* s, int left)
{
    const int delta = left - s->x();
    if (delta <= 0)
        return;
    const auto* label = qobject_cast<const QLabel*>(s);
    if (label && label->wordWrap() && s->width() - delta > 0
        && label->heightForWidth(s->width() - delta) <= s->height()) {
        s->setGeometry(left, s->y(), s->width() - delta, s->height());
        return;
    }
    const int oldRight = s->geometry().right();
    s->move(left, s->y());
    pushAlong(siblings, s, oldRight);
}

// Where the visible text of a label ends; labels laid out to overlap a neighbour were drawn for
// narrower text.
int textRight(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->text().isEmpty() || !(label->alignment() & Qt::AlignLeft))
        return -1;
    const int text = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, label->text()).width()
                     + 2 * label->margin() + std::max(0, label->indent());
    return w->x() + std::min(w->width(), text);
}

// `grown` was widened from `oldRight`: whatever started right of that edge on the same line
// moves along, and may push its own neighbours in turn.
void pushAlong(const QList<QWidget*>& siblings, QWidget* grown, int oldRight)
{
    const QRect g = grown->geometry();
    for (QWidget* s : siblings) {
        // Nothing left of the grown control moves: a control of almost no width at the same place
        // would otherwise push it back, without end.
        if (s == grown || s->x() < g.x() || s->x() < oldRight - 1 || !sameLine(s->geometry(), g))
            continue;
        makeRoom(siblings, s, g.right() + 1 + kGap);
    }
}

void widen(const QList<QWidget*>& siblings, QWidget* w, int width)
{
    const int oldRight = w->geometry().right();
    w->resize(width, w->height());
    pushAlong(siblings, w, oldRight);
}

// Controls made of parts of their own (a list's viewport and scroll bars, a spin box's field, a
// popup's button) place those parts themselves; fitting them as if they were captions would widen
// the control by a margin on every call.
bool holdsPlacedControls(const QWidget* w)
{
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
             || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
             || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w)
             || qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QLabel*>(w));
}

// Fits the children of `container`; returns the width its content needs, or 0 when nothing had to
// change. Only controls this fit moved or widened count: a control the window itself stretches to
// its edge (a clock face, a list) would otherwise ask for the margin again after every call.
int fitContainer(QWidget* container)
{
    const QList<QWidget*> kids = placedChildren(container);
    QList<QRect> before;
    for (QWidget* kid : kids)
        before.append(kid->geometry());
    for (QWidget* kid : kids) {
        int need = neededWidth(kid);
        if (holdsPlacedControls(kid) && !placedChildren(kid).isEmpty())
            need = std::max(need, fitContainer(kid));
        if (need > kid->width())
            widen(kids, kid, need);
    }
    for (QWidget* kid : kids) {
        const int end = textRight(kid);
        for (QWidget* s : kids)
            if (s != kid && s->x() > kid->x() && s->x() < end + kGap && sameLine(s->geometry(), kid->geometry()))
                makeRoom(kids, s, end + kGap);
    }
    int right = 0;
    for (int i = 0; i < kids.size(); ++i)
        if (kids[i]->geometry() != before[i])
            right = std::max(right, kids[i]->geometry().right() + 1 + kMargin);
    return right;
}

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}
}  // namespace

int neededWidth(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return 0;
        if (!label->wordWrap())
            return label->sizeHint().width();
        // A wrapping label clips when its lines do not fit its height; one line always fits.
        if (label->heightForWidth(label->width()) <= label->height())
            return 0;
        const QMargins m = label->contentsMargins();
        return label->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, label->text()).width()
               + 2 * label->margin() + std::max(0, label->indent()) + m.left() + m.right() + 2;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        return b->text().isEmpty() ? 0 : b->sizeHint().width();
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return 0;
        return tool->sizeHint().width();
    }
    if (const auto* push = qobject_cast<const QPushButton*>(w)) {
        if (push->text().isEmpty())
            return 0;
        // The style's own hint has a minimum width for any button; only the text counts here.
        const QStyle* st = push->style();
        int need = push->fontMetrics().horizontalAdvance(withoutMnemonic(push->text()))
                   + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push)
                   + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        if (!push->icon().isNull())
            need += push->iconSize().width() + 4;
        return need;
    }
    return 0;
}

void fitToText(QWidget* window)
{
    if (!window)
        return;
    auto* main = qobject_cast<QMainWindow*>(window);
    QWidget* root = main && main->centralWidget() ? main->centralWidget() : window;
    if (root != window && inLayout(window, root) && !main)
        return;
    const int contentNeed = fitContainer(root);
    const int need = contentNeed + (window->width() - root->width());
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        if (need > window->width())
            window->setFixedSize(need, window->height());
        return;
    }
    if (need > window->minimumWidth())
        window->setMinimumWidth(need);
    if (need > window->width())
        window->resize(need, window->height());
}
}  // namespace fittext
