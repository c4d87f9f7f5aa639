/*
 * Measures a laid-out window and returns one line of text per fault, so an empty list means that
 * check found nothing. The checks walk the window's descendants, pass over what is not shown, and
 * compare the room a widget has with what its text needs in its own font, siblings with one
 * another, font sizes with the window's, or read the update flag. The helpers in the unnamed
 * namespace decide what counts as shown, as a caption and as drawn area. layoutFaults joins five
 * checks; cutHeadings and cutCells have to be called separately. Sizes are read as they stand, so
 * the layout must be settled before a call.
 */
#include "CaptionCheck.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace testsupport {
namespace {
// How much of `w`'s width its window shows: its extent cut by every ancestor's.
int shownWidth(const QWidget* w)
{
    // Positions are mapped to the window so that extents from different nesting levels can be
    // compared. A 100 px label at x = 80 in a 120 px panel at x = 0 spans 80 to 180, is cut to 80
    // to 120, and shows 40 px.
    const QWidget* window = w->window();
    int left = w->mapTo(window, QPoint(0, 0)).x();
    int right = left + w->width();
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const int at = p->mapTo(window, QPoint(0, 0)).x();
        left = std::max(left, at);
        right = std::min(right, at + p->width());
    }
    left = std::max(left, 0);
    right = std::min(right, window->width());
    // A widget wholly outside an ancestor ends with right below left; that counts as 0 px, not as
    // a negative width.
    return std::max(0, right - left);
}

// Gives button text as it is drawn, without its shortcut markers: "Save && &Quit" becomes "Save &
// Quit". The doubled ampersand is parked as character 1 first, because removing single ones would
// otherwise take both halves of it.
QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The box is far wider than a caption, so lines break only at newlines and the result is the
// widest line. Shortcut ampersands would be measured as characters, so button and group box text
// goes through plain() first.
int textWidth(const QWidget* w, const QString& text)
{
    return w->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, text).width();
}

int textHeight(const QWidget* w, const QString& text)
{
    return w->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).height();
}

// The caption a control shows, or an empty string for controls without one.
QString captionOf(const QWidget* w)
{
    // Rich text counts as no caption, since measuring its markup as plain characters would give a
    // meaningless size.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return Qt::mightBeRichText(l->text()) ? QString() : l->text();
    // This must come before the QAbstractButton case: a tool button is one too, and an icon-only
    // button would then report text it never draws.
    if (auto* t = qobject_cast<const QToolButton*>(w))
        return t->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : plain(t->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return plain(b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return plain(g->title());
    return {};
}

// isVisibleTo asks whether the widget would show if the window did, so the window need not be on
// screen. Child dialogs and popups are windows of their own and are left out, as is anything
// without area.
bool shownIn(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && !w->isWindow() && w->width() > 0 && w->height() > 0;
}

// Controls the user reads or works; bare containers and pictures may lie under them by design.
bool isControl(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

QString describe(const QWidget* window, const QWidget* w)
{
    const QString caption = captionOf(w);
    // All three parts go into one arg call, so a "%2" inside a name is not taken for a placeholder
    // here. An unnamed widget goes by its class name.
    return QStringLiteral("%1 %2%3").arg(window->objectName(), w->objectName().isEmpty()
                                                                    ? QString::fromLatin1(w->metaObject()->className())
                                                                    : w->objectName(),
                                         caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(caption));
}

// Where a control draws, in its parent's coordinates. A label, check box or radio button paints
// no background: only its text can cover a neighbour or be covered, so a box that reaches under
// the next field by design is no fault while its text stays clear.
QRect drawnRect(const QWidget* w)
{
    // A check box or radio button draws its mark and caption from the left and nothing beyond.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return QRect(w->pos(), QSize(std::min(w->width(), w->sizeHint().width()), w->height()));
    const auto* l = qobject_cast<const QLabel*>(w);
    // A label with a filled background, a frame or rich text counts with its whole box, because
    // more than its plain characters may cover a neighbour.
    if (!l || l->autoFillBackground() || l->frameShape() != QFrame::NoFrame || Qt::mightBeRichText(l->text()) ||
        l->text().isEmpty())
        return w->geometry();
    const QRect inside = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The text box is placed by alignment and wrapping, then cut to the label, since text running
    // past the label's edge is not painted there. It is in the label's own coordinates until the
    // next line moves it into the parent's, where siblings can be compared.
    const QRect text = l->fontMetrics().boundingRect(inside, flags, l->text()).intersected(l->rect());
    return text.translated(w->pos());
}
}  // namespace

QStringList cutCaptionLines(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A group box's height holds its contents as well as its title, so comparing it with the
        // title's height would tell nothing.
        if (!shownIn(w, window) || qobject_cast<QGroupBox*>(w))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap())
            continue;  // clippedCaptions measures wrapping labels by their lines
        const QString text = captionOf(w);
        if (text.trimmed().isEmpty())
            continue;
        // A line may lose its descent to a tight frame; losing more hides a line or its lower half.
        const int need = textHeight(w, text) - w->fontMetrics().descent();
        // With two lines measuring 32 px together and a descent of 4, need is 28: a control 28 px
        // high passes and one of 27 is reported. The message gives the full 32.
        if (w->height() < need)
            out << QStringLiteral("%1: its lines need %2 px of height, it has %3")
                       .arg(describe(window, w))
                       .arg(textHeight(w, text))
                       .arg(w->height());
    }
    return out;
}

QStringList overlappingControls(QWidget* window)
{
    QStringList out;
    // findChildren does not return the window itself, so it is put in first; otherwise controls
    // lying directly on it would never be compared.
    QList<QWidget*> parents{window};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (shownIn(w, window))
            parents << w;
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        // Only direct children are taken, so a control is compared with its siblings and never
        // with its own parent or contents.
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && shownIn(w, window) && isControl(w))
                controls << w;
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect both = drawnRect(controls[i]).intersected(drawnRect(controls[j]));
                // A group box holds what lies inside its frame as a sibling on some pages.
                const bool framed = (qobject_cast<QGroupBox*>(controls[i]) &&
                                     controls[i]->geometry().contains(controls[j]->geometry())) ||
                                    (qobject_cast<QGroupBox*>(controls[j]) &&
                                     controls[j]->geometry().contains(controls[i]->geometry()));
                // A shared strip one pixel wide or high is allowed, as where two frames touch: an
                // overlap of 40x1 passes, one of 2x2 is reported.
                if (both.width() > 1 && both.height() > 1 && !framed)
                    out << QStringLiteral("%1 and %2 overlap by %3x%4 px")
                               .arg(describe(window, controls[i]), describe(window, controls[j]))
                               .arg(both.width())
                               .arg(both.height());
            }
    }
    return out;
}

QStringList shrunkCaptions(QWidget* window)
{
    QStringList out;
    // QFontInfo gives the size of the font really used, also when the window's font was set in
    // pixels. A window at 11 pt puts the floor at 9 pt.
    const qreal floor = QFontInfo(window->font()).pointSizeF() - 2.0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shownIn(w, window) || captionOf(w).trimmed().isEmpty())
            continue;
        // Glyphs are drawn in whole pixels, so a size set at the floor may report up to half a
        // pixel less: compare the pixels drawn with the floor's pixels, rounded as the font is.
        const QFontInfo info(w->font());
        const qreal size = info.pointSizeF();
        // Turns the floor into pixels at this font's own scale. Where 12 px is 9 pt the ratio is
        // 1.33, so a floor of 9 pt becomes 12 px: a caption of 12 px passes and one of 11 px is
        // reported. The fallback of 1.0 avoids dividing by zero.
        const qreal pixelsPerPoint = info.pointSizeF() > 0 ? info.pixelSize() / info.pointSizeF() : 1.0;
        if (info.pixelSize() < qRound(floor * pixelsPerPoint))
            out << QStringLiteral("%1: drawn at %2 pt, the window's text is %3 pt")
                       .arg(describe(window, w))
                       .arg(size, 0, 'f', 1)
                       .arg(floor + 2.0, 0, 'f', 1);
    }
    return out;
}

QStringList frozenWidgets(QWidget* window)
{
    QStringList out;
    if (!window->updatesEnabled())
        out << QStringLiteral("%1: the window's updates are switched off").arg(window->objectName());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->updatesEnabled())
            continue;
        const QWidget* parent = w->parentWidget();
        // Switching a widget's updates off switches them off for its children as well, so one
        // report stands for the branch. Direct children of the window are still listed, even when
        // the window's own updates are off.
        if (parent && parent != window && !parent->updatesEnabled())
            continue;  // the branch is named at its top
        // A list's header has no name of its own: the list's tells which one it is.
        QString owner;
        // Climbs to the nearest named ancestor below the window, and does not run at all for a
        // widget that has a name.
        for (const QWidget* p = w->parentWidget(); p && p != window && w->objectName().isEmpty() && owner.isEmpty();
             p = p->parentWidget())
            owner = p->objectName();
        out << QStringLiteral("%1%2: its updates are switched off, it paints no more")
                   .arg(describe(window, w), owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner);
    }
    return out;
}

QStringList layoutFaults(QWidget* window)
{
    return clippedCaptions(window) + cutCaptionLines(window) + overlappingControls(window) +
           shrunkCaptions(window) + frozenWidgets(window);
}

QStringList clippedCaptions(QWidget* window)
{
    QStringList out;
    const int indicator = window->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Size is not tested here, unlike in shownIn: a captioned control squeezed to no width is
        // reported as showing 0 px.
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        QString text;
        int need = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            if (l->wordWrap()) {
                // A wrapping label loses lines at the bottom rather than at the side, so it is
                // judged by the height its text takes at the present width.
                if (l->heightForWidth(l->width()) > l->height())
                    out << QStringLiteral("%1 %2 \"%3\": its lines need %4 px of height, it has %5")
                               .arg(window->objectName(), w->objectName(), text)
                               .arg(l->heightForWidth(l->width()))
                               .arg(l->height());
                continue;
            }
            need = textWidth(w, text);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            text = b->text();
            // The caption shares the width with the indicator, so both have to fit. The raw text
            // is kept for the message, and only the measuring drops the ampersands.
            need = textWidth(w, plain(text)) + indicator;
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            text = r->text();
            need = textWidth(w, plain(text)) + indicator;
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            text = p->text();
            need = textWidth(w, plain(text)) + 4;
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            text = t->text();
            need = textWidth(w, plain(text));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            need = textWidth(w, plain(text));
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        // Uses the width left after the ancestors have cut it, not the control's own: a button 80
        // px wide whose panel ends 30 px into it shows 30.
        if (shownWidth(w) < need)
            out << QStringLiteral("%1 %2 \"%3\": needs %4 px, shows %5")
                       .arg(window->objectName(), w->objectName(), text)
                       .arg(need)
                       .arg(shownWidth(w));
    }
    return out;
}

QStringList cutHeadings(QWidget* window)
{
    QStringList out;
    // A column the list opens with no width is hidden by design; one it shows must show its
    // heading whole.
    for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
        if (!h->isVisibleTo(window) || h->orientation() != Qt::Horizontal || !h->model())
            continue;
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // A wrapping heading fits when its lines do.
        const bool wraps = (int(h->defaultAlignment()) & Qt::TextWordWrap) != 0;
        // c is a logical index for the size, the hidden state and the heading alike, so columns
        // the user has moved still match their own text.
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0)
                continue;
            const QString text = h->model()->headerData(c, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            const int room = h->sectionSize(c) - margin;
            int need = h->fontMetrics().horizontalAdvance(text) + margin;
            if (wraps) {
                const QRect lines = h->fontMetrics().boundingRect(QRect(0, 0, std::max(1, room), 100000),
                                                                  int(h->defaultAlignment()), text);
                // Take a 60 px column with a margin of 8 and a 90 px heading that wraps into two
                // 45 px lines. If the header is high enough for both, need is 53 and it passes; if
                // not, need stays at 98 and it is reported. A single word wider than the column is
                // still caught, because lines.width() then exceeds the room.
                need = lines.height() <= h->height() - margin ? lines.width() + margin : need;
            }
            if (h->sectionSize(c) >= need)
                continue;
            const QString tip = h->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            // Only a tooltip equal to the heading excuses the cut; one with other words around it
            // does not.
            if (tip == text)
                continue;
            out << QStringLiteral("%1 %2 heading \"%3\": needs %4 px, shows %5, and no tooltip holds it")
                       .arg(window->objectName(), h->parentWidget()->objectName(), text)
                       .arg(need)
                       .arg(h->sectionSize(c));
        }
    }
    return out;
}

QStringList cutCells(QWidget* window)
{
    QStringList out;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        // A view in another window, such as a combo box's popup list, can be a descendant of this
        // one and is left out.
        if (!model || view->window() != window || !view->isVisibleTo(window))
            continue;
        const QRect shown = view->viewport()->rect();
        const bool sideways = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        // The delegate's sizeHint works from the option it is given, so the view's font, metrics
        // and icon size are filled in here once and copied for each cell.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.decorationSize = view->iconSize().isValid()
                                    ? view->iconSize()
                                    : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                            view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
        const QModelIndex top = view->indexAt(QPoint(1, 1));
        // Starts at the row under the viewport's top edge, or at row 0 when nothing lies there,
        // and stops at the first row below the bottom. Indexes are made without a parent, so only
        // top-level rows are measured.
        for (int row = top.isValid() ? top.row() : 0; row < model->rowCount(); ++row) {
            if (view->visualRect(model->index(row, 0)).top() >= shown.bottom())
                break;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                QRect cell = view->visualRect(index);
                // Hidden columns have no width, and cells scrolled out of view do not meet the
                // viewport; neither is judged.
                if (cell.width() <= 0 || !cell.intersects(shown))
                    continue;
                // A cell the user edits in place holds the user's own text, as a field does, and
                // its editor scrolls it.
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || index.data(Qt::ToolTipRole).toString() == text
                    || (index.flags() & Qt::ItemIsEditable))
                    continue;
                // Without sideways scrolling, what lies past the edge cannot be reached, so it
                // does not count as room: a 200 px cell starting at x = 150 in a 300 px viewport
                // has 150.
                if (!sideways)
                    cell = cell.intersected(shown);
                QStyleOptionViewItem opt = option;
                opt.rect = cell;
                // Asking the cell's own delegate counts whatever it adds to the text, such as an
                // icon and margins.
                const int need = view->itemDelegateForIndex(index)->sizeHint(opt, index).width();
                if (cell.width() < need)
                    out << QStringLiteral("%1 %2 row %3 column %4 \"%5\": needs %6 px, shows %7")
                               .arg(window->objectName(), view->objectName())
                               .arg(row)
                               .arg(column)
                               .arg(text)
                               .arg(need)
                               .arg(cell.width());
            }
        }
    }
    return out;
}
}  // namespace testsupport
