#include "common/FitToText.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
#include <optional>

#include "platform/ListBox.h"

namespace fittext {
namespace {
// Room kept between a control that grew and the one it pushes along, and inside a container.
constexpr int kGap = 4;
constexpr int kMargin = 6;

bool shownNormal(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool keepsItsSize(const QWidget* window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void apply(QWidget* window, const WindowSize& s)
{
    if (s.minimum == s.maximum) {
        if (window->minimumSize() != s.minimum || window->maximumSize() != s.maximum || window->size() != s.minimum)
            window->setFixedSize(s.minimum);
        return;
    }
    if (window->minimumSize() != s.minimum)
        window->setMinimumSize(s.minimum);
    if (window->maximumSize() != s.maximum)
        window->setMaximumSize(s.maximum);
    if (window->size() != s.size)
        window->resize(s.size);
}

// What the last fit of a window changed: every control it widened or moved and the window's width
// and minimum width, each with the value it had before. The next fit starts again from those, so
// a language with shorter captions gives the window back its laid-out size; whatever someone else
// changed since (the window's own arrangement, the user's resizing) is kept as it now is.
// It also holds the size a fit gave the window while the user kept it minimised or maximised,
// until the window is shown normal again.
class FitRecord : public QObject {
public:
    explicit FitRecord(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    struct Control {
        QPointer<QWidget> widget;
        QRect before, fitted;
    };
    QList<Control> controls;
    int widthBefore = 0, widthFitted = -1;
    int minimumBefore = 0, minimumFitted = -1;
    // For windows a layout places: the size the last fit gave it, -1 while none.
    QSize laidOut{-1, -1};

    // The limits, and the size unless the window was maximised, that wait for the window to be
    // shown normal.
    std::optional<WindowSize> pending;
    bool pendingHasSize = false;
    // A layout sets its window's minimum itself, resizing it; it is held while the window is
    // not shown normal, and lays the window out again then.
    std::optional<QLayout::SizeConstraint> heldConstraint;

    static FitRecord* find(const QWidget* window)
    {
        for (QObject* o : window->children())
            if (auto* r = dynamic_cast<FitRecord*>(o))
                return r;
        return nullptr;
    }
    static FitRecord* of(QWidget* window)
    {
        FitRecord* r = find(window);
        return r ? r : new FitRecord(window);
    }

    void putBackControls()
    {
        for (const Control& c : controls)
            if (c.widget && c.widget->geometry() == c.fitted)
                c.widget->setGeometry(c.before);
        controls.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowStateChange && shownNormal(window_))
            takeWaitingSize();
        return false;
    }

private:
    void takeWaitingSize()
    {
        if (pending) {
            WindowSize s = *pending;
            if (!pendingHasSize)
                s.size = window_->size().expandedTo(s.minimum).boundedTo(s.maximum);
            pending.reset();
            apply(window_, s);
        }
        if (heldConstraint && window_->layout()) {
            window_->layout()->setSizeConstraint(*heldConstraint);
            heldConstraint.reset();
            fitLayout(window_);
        }
    }

    QWidget* window_;
};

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
    return out;
}

bool sameLine(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// Lets `s` start at `left` at the latest: a wrapping label gives up width on its left while its
// lines still fit, anything else moves right.
void makeRoom(QWidget* s, int left)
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
    s->move(left, s->y());
}

// Where the visible text of a label or check box ends; those laid out to overlap a neighbour were
// drawn for narrower text.
int textRight(const QWidget* w)
{
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        return b->text().isEmpty() ? -1 : w->x() + std::min(w->width(), b->sizeHint().width());
    }
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->text().isEmpty() || !(label->alignment() & Qt::AlignLeft))
        return -1;
    const int text = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, label->text()).width()
                     + 2 * label->margin() + std::max(0, label->indent());
    return w->x() + std::min(w->width(), text);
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

const char* const kMeasuredPoints = "fittextMeasuredPoints";

// `own` (the control's font, or a part's that takes it) at the size the control is measured at.
QFont measuredIn(const QWidget* w, const QFont& own)
{
    const QVariant points = w->property(kMeasuredPoints);
    if (!points.isValid() || points.toInt() <= 0)
        return own;
    QFont font = own;
    font.setPointSize(points.toInt());
    return font;
}

// The width a list with a heading row needs to show every heading of its shown columns whole;
// 0 for anything else.
int headingsWidth(const QWidget* w)
{
    const auto* list = qobject_cast<const ListBox*>(w);
    if (!list)
        return 0;
    if (!list->HasHeading())
        return 0;
    const QStringList parts = list->ColumnWidths().split(QLatin1Char(','));
    const QHeaderView* header = list->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const QFontMetrics headings(measuredIn(list, header->font()), header);
    int need = 2 * list->frameWidth();
    for (int c = 0; c < list->ColumnCount(); ++c) {
        const QString part = c < parts.size() ? parts[c].trimmed() : QString();
        bool fixed = false;
        const int pixels = part.toInt(&fixed);
        if (fixed && pixels == 0)
            continue;
        const int heading = headings.horizontalAdvance(list->Heading(c)) + margin;
        need += fixed ? std::max(pixels, heading) : heading;
    }
    if (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        need += list->verticalScrollBar()->sizeHint().width();
    return need;
}

// Fits the children of `container`; returns the width its content needs, or 0 when nothing had to
// change. Only controls this fit moved or widened count: a control the window itself stretches to
// its edge (a clock face, a list) would otherwise ask for the margin again after every call.
int fitContainer(QWidget* container, int edge, QList<FitRecord::Control>& seen)
{
    // Sorted by their places as laid out (equal places keep the order of creation); a control is
    // only ever pushed by one before it, so the pushes end and nothing is pushed back.
    QList<QWidget*> kids = placedChildren(container);
    std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QList<QRect> before;
    for (QWidget* kid : kids) {
        before.append(kid->geometry());
        seen.append({kid, kid->geometry(), QRect()});
    }
    for (QWidget* kid : kids) {
        int need = std::max(neededWidth(kid), headingsWidth(kid));
        if (holdsPlacedControls(kid) && !placedChildren(kid).isEmpty())
            need = std::max(need, fitContainer(kid, kid->width(), seen));
        if (need > kid->width())
            kid->resize(need, kid->height());
    }
    // A group box keeps its margin around the controls in its frame that grew.
    for (int j = 0; j < kids.size(); ++j) {
        if (!qobject_cast<const QGroupBox*>(kids[j]))
            continue;
        for (int i = 0; i < kids.size(); ++i)
            if (i != j && before[j].contains(before[i])) {
                const int width = kids[i]->geometry().right() + before[j].right() - before[i].right() - kids[j]->x() + 1;
                if (width > kids[j]->width())
                    kids[j]->resize(width, kids[j]->height());
            }
    }
    for (int i = 0; i < kids.size(); ++i) {
        int left = kids[i]->x();
        for (int j = 0; j < i; ++j) {
            // What lies inside a group box's frame keeps its place in the frame.
            if (qobject_cast<const QGroupBox*>(kids[j]) && before[j].contains(before[i])) {
                left = std::max(left, kids[j]->x() + before[i].x() - before[j].x());
                continue;
            }
            if (!sameLine(before[i], before[j]))
                continue;
            // What started right of a control's edge stays right of it, however far it grew or moved;
            // controls this fit left alone keep the places they were laid out at.
            if (before[i].x() >= before[j].right() - 1) {
                if (kids[j]->geometry() != before[j])
                    left = std::max(left, kids[j]->geometry().right() + 1 + kGap);
            }
            // A control laid out over a label's box for a shorter caption gives way to its text.
            else if (before[i].x() > before[j].x() && textRight(kids[j]) >= 0)
                left = std::max(left, textRight(kids[j]) + kGap);
        }
        makeRoom(kids[i], left);
    }
    int right = 0;
    // A control laid out beyond the container's edge, to be scrolled or widened into view, stays
    // out of view. One laid out across the edge keeps its box, but the edge moves out past the
    // end of its caption.
    for (int i = 0; i < kids.size(); ++i) {
        if (before[i].x() >= edge)
            continue;
        if (kids[i]->geometry() != before[i])
            right = std::max(right, kids[i]->geometry().right() + 1 + kMargin);
        else if (textRight(kids[i]) > edge)
            right = std::max(right, textRight(kids[i]) + kMargin);
    }
    // ...and what was laid out beyond the edge stays beyond the edge as it moved, not a sliver of
    // it in view.
    for (int i = 0; i < kids.size(); ++i)
        if (before[i].x() >= edge && kids[i]->x() < right)
            kids[i]->move(right, kids[i]->y());
    return right;
}

}  // namespace

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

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

void fitToText(QWidget* window, int contentWidth)
{
    if (!window)
        return;
    auto* main = qobject_cast<QMainWindow*>(window);
    QWidget* root = main && main->centralWidget() ? main->centralWidget() : window;
    if (root != window && inLayout(window, root) && !main)
        return;
    // A main window places its central area only when its layout runs; until then the area's
    // width says nothing about the window's.
    if (main && main->layout())
        main->layout()->activate();
    FitRecord* record = FitRecord::of(window);
    record->putBackControls();
    const WindowSize wanted = wantedSize(window);
    const int width = wanted.size.width() == record->widthFitted ? record->widthBefore : wanted.size.width();
    const int minimum = wanted.minimum.width() == record->minimumFitted ? record->minimumBefore : wanted.minimum.width();
    const int frame = window->width() - root->width();

    QList<FitRecord::Control> seen;
    const int need = std::max(fitContainer(root, width - frame, seen), contentWidth) + frame;
    // Only what the fit itself changed is put back next time; what the window's own resizing
    // moves below is the window's business.
    for (FitRecord::Control& c : seen)
        if (c.widget && c.widget->geometry() != c.before) {
            c.fitted = c.widget->geometry();
            record->controls.append(c);
        }

    WindowSize fitted = wanted;
    fitted.size.setWidth(std::max(width, need));
    if (wanted.minimum == wanted.maximum) {
        fitted.minimum = fitted.maximum = fitted.size;
        record->minimumFitted = -1;
    } else {
        fitted.minimum.setWidth(std::max(minimum, need));
        record->minimumBefore = minimum;
        record->minimumFitted = fitted.minimum.width();
    }
    setWantedSize(window, fitted);
    record->widthBefore = width;
    record->widthFitted = wantedSize(window).size.width();
}

WindowSize wantedSize(const QWidget* window)
{
    WindowSize s{window->size(), window->minimumSize(), window->maximumSize()};
    if (const FitRecord* record = FitRecord::find(window); record && record->pending) {
        s.minimum = record->pending->minimum;
        s.maximum = record->pending->maximum;
        if (record->pendingHasSize)
            s.size = record->pending->size;
    }
    return s;
}

void setWantedSize(QWidget* window, const WindowSize& size)
{
    WindowSize s = size;
    s.size = s.size.expandedTo(s.minimum).boundedTo(s.maximum);
    if (shownNormal(window)) {
        if (FitRecord* record = FitRecord::find(window))
            record->pending.reset();
        apply(window, s);
        return;
    }
    FitRecord* record = FitRecord::of(window);
    if (keepsItsSize(window)) {
        if (!record->pending)
            record->pendingHasSize = false;
        else if (record->pendingHasSize)
            s.size = record->pending->size;
    } else {
        record->pendingHasSize = true;
    }
    record->pending = s;
}

void fitLayout(QWidget* window)
{
    if (!window || !window->layout())
        return;
    FitRecord* record = FitRecord::of(window);
    if (!shownNormal(window)) {
        if (!record->heldConstraint) {
            record->heldConstraint = window->layout()->sizeConstraint();
            window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        }
        return;
    }
    // The user's size stays; the layout still keeps it from cutting a caption.
    if (record->laidOut != QSize(-1, -1) && window->size() != record->laidOut)
        return;
    window->layout()->activate();
    window->adjustSize();
    record->laidOut = window->size();
}

QString widthsForHeadings(const ListBox* list, const QString& widths, const QStringList& widestCells)
{
    if (!list)
        return widths;
    QStringList parts = widths.split(QLatin1Char(','));
    const QHeaderView* header = list->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // Tables may have tens of thousands of columns and are fitted at every resize: measured
    // headings are kept.
    static QHash<QString, int> measured;
    if (measured.size() > 200000)
        measured.clear();
    const QFont headingFont = measuredIn(list, header->font());
    const QFontMetrics headings(headingFont, header);
    const QString font = headingFont.key() + QLatin1Char('\n');
    auto need = [&](int c) {
        const QString heading = list->Heading(c);
        const QString key = font + heading;
        auto it = measured.constFind(key);
        if (it == measured.constEnd())
            it = measured.insert(key, headings.horizontalAdvance(heading));
        int width = it.value() + margin;
        if (c < widestCells.size() && !widestCells[c].isEmpty())
            width = std::max(width, int(list->CellWidthFor(widestCells[c], measuredIn(list, list->font()))));
        return width;
    };
    bool allShares = true;
    for (int c = 0; c < parts.size(); ++c)
        allShares = allShares && (parts[c].trimmed().isEmpty() || parts[c].trimmed().endsWith(QLatin1Char('*')));
    for (int c = 0; c < parts.size() && c < list->ColumnCount(); ++c) {
        const QString part = parts[c].trimmed();
        bool fixed = false;
        const int pixels = part.toInt(&fixed);
        if (allShares && part == QLatin1String("*"))
            parts[c] = QString::number(std::max(1, need(c))) + QLatin1Char('*');
        else if (fixed && pixels > 0 && pixels < need(c))
            parts[c] = QString::number(need(c));
    }
    return parts.join(QLatin1Char(','));
}

void measureAt(QWidget* w, int points)
{
    if (w)
        w->setProperty(kMeasuredPoints, points);
}

QFont measuringFont(const QWidget* w)
{
    return measuredIn(w, w->font());
}
}  // namespace fittext
