#include "controls/ElidedCaptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "common/FitToText.h"

namespace controls {
namespace {

const QChar kEllipsis(0x2026);

// The caption as the user reads it.
QString caption(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return fittext::withoutMnemonic(box->title());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return fittext::withoutMnemonic(button->text());
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return QString();
}

// The width the text's line takes as a label lays it out.
int lineWidth(const QFontMetrics& fm, const QString& text, int flags = 0)
{
    return fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft | flags, text).width();
}

// As the group box describes itself to its style.
QStyleOptionGroupBox groupOption(const QGroupBox* box, const QString& title)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = title;
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (!title.isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return opt;
}

// The last column of `w` that the containers around it show.
int shownRight(const QWidget* w)
{
    int right = w->width() - 1;
    QPoint at;
    for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        at += p->pos();
        right = std::min(right, p->parentWidget()->width() - 1 - at.x());
    }
    return right;
}

// The title's room as the style lays it out for `text`: it fits while it ends inside the box,
// where the box is shown (a box may reach past the edge of its page).
bool titleFits(const QStyle* style, const QStyleOptionGroupBox& opt, const QString& text, const QWidget* widget)
{
    QStyleOptionGroupBox o = opt;
    o.text = text;
    const int right = widget ? std::min(opt.rect.right(), shownRight(widget)) : opt.rect.right();
    const QRect label = style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, widget);
    // The style's rectangle holds the ink; the line, as labels measure it, may end a pixel later.
    return label.right() <= right && label.left() + lineWidth(o.fontMetrics, text, Qt::TextShowMnemonic) <= right + 1;
}

// The font a group box draws its title in: its own, or, where a larger text would reach down
// over the controls at the top of its frame, the largest size down to its size at the default
// zoom whose line ends above them. A title can only be shortened at its end, not at its foot.
QFont titleFont(const QStyle* style, const QGroupBox* box)
{
    QFont font = box->font();
    const int floor = fittext::measuringFont(box).pointSize();
    if (box->title().isEmpty() || font.pointSize() <= floor)
        return font;
    int room = std::numeric_limits<int>::max();
    for (const QObject* o : box->children())
        if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(box))
            room = std::min(room, c->y());
    QStyleOptionGroupBox opt = groupOption(box, box->title());
    while (font.pointSize() > floor) {
        opt.fontMetrics = QFontMetrics(font);
        if (style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box).bottom() < room)
            break;
        font.setPointSize(font.pointSize() - 1);
    }
    return font;
}

// The longest start of `title` that, ending in an ellipsis, fits the box.
QString fittedTitle(const QStyle* style, const QStyleOptionGroupBox& opt, const QWidget* widget)
{
    const QString& title = opt.text;
    if (titleFits(style, opt, title, widget))
        return title;
    const QFontMetrics fm = opt.fontMetrics;
    for (int width = fm.horizontalAdvance(title); width > 0; width -= std::max(1, fm.averageCharWidth() / 2)) {
        const QString shown = fm.elidedText(title, Qt::ElideRight, width, Qt::TextShowMnemonic);
        if (titleFits(style, opt, shown, widget))
            return shown;
    }
    return QString(kEllipsis);
}

// The rectangle a label, check box or radio button sets its caption in, and how it aligns it
// there, as the control hands both to its style.
struct CaptionPlace {
    QRect rect;
    int flags = 0;
};

CaptionPlace captionPlace(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const int m = label->margin();
        QRect r = label->contentsRect().adjusted(m, m, -m, -m);
        const int indent = std::max(0, label->indent());
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        else if (align & Qt::AlignRight)
            r.setRight(r.right() - indent);
        return {r, int(align) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0)};
    }
    QStyleOptionButton opt;
    opt.initFrom(w);
    const auto* button = static_cast<const QAbstractButton*>(w);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    const QStyle::SubElement contents =
        qobject_cast<const QRadioButton*>(w) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    QRect r = w->style()->subElementRect(contents, &opt, w);
    if (!opt.icon.isNull())
        r.setLeft(r.left() + opt.iconSize.width() + 4);
    return {r, int(QStyle::visualAlignment(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)) |
                   int(Qt::TextShowMnemonic)};
}

// Whether `text` in `font`, set in `rect` as `flags` align it, is seen whole from top to foot.
// One line is while its ink is: a short label has less height than a line of its size, and its
// caption shows whole all the same. The ink counts the tallest capitals, the deepest letters and
// a full ideograph too, so that captions side by side take one size whatever letters each has.
// Lines that wrap need their line spacing.
bool heightFits(const QFont& font, const QRect& rect, int flags, const QString& text)
{
    const QFontMetricsF fm(font);
    const QRectF room(rect);
    const QRectF lines = fm.boundingRect(room, flags, text);
    if ((flags & Qt::TextWordWrap) || text.contains(QLatin1Char('\n')))
        return lines.top() >= room.top() && lines.bottom() <= room.bottom();
    // The line's ascent is the largest of the fonts its letters are drawn from, not always the
    // font's own.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal ascent = line.isValid() ? line.ascent() : fm.ascent();
    static const QString tallAndDeep = QStringLiteral("\u00C5\u00C9\u00C4gjpqy\u00E7\u56FD");
    const QRectF ink = fm.tightBoundingRect(text).united(fm.tightBoundingRect(tallAndDeep)).translated(0, lines.top() + ascent);
    return ink.top() >= room.top() && ink.bottom() <= room.bottom();
}

// The font a label, check box or radio button draws its caption in: `font`, its own, or, where
// a larger text would be cut off at its top or foot, the largest size down to its size at the
// default zoom that shows it whole. A caption can only be shortened at its end, not at its foot.
QFont heightFitted(const QWidget* w, QFont font, const QRect& rect, int flags, const QString& text)
{
    const int floor = fittext::measuringFont(w).pointSize();
    while (font.pointSize() > floor && font.pointSize() > 1 && !heightFits(font, rect, flags, text))
        font.setPointSize(font.pointSize() - 1);
    return font;
}

// The control whose caption `painter` draws, where it is one whose caption fits its height.
const QWidget* captionedOn(const QPainter* painter)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device || device->devType() != QInternal::Widget)
        return nullptr;
    const auto* w = static_cast<const QWidget*>(device);
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)
               ? w
               : nullptr;
}

// A label of rich text draws it as a document, not through the style.
bool richText(const QLabel* label)
{
    return label && (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()));
}

bool oneLine(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label)
        return true;
    return !label->wordWrap() && !richText(label) && !label->text().contains(QLatin1Char('\n'));
}
}  // namespace

ElidedCaptions& ElidedCaptions::instance()
{
    static ElidedCaptions* style = [] {
        auto* s = new ElidedCaptions;
        s->setParent(qApp);
        return s;
    }();
    return *style;
}

void ElidedCaptions::take(QWidget* w)
{
    if (!w || w->style() == this)
        return;
    w->setStyle(this);
    w->installEventFilter(this);
}

bool ElidedCaptions::cut(const QWidget* w)
{
    if (!w || caption(w).isEmpty())
        return false;
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox opt = groupOption(box, box->title());
        const QFont font = titleFont(box->style(), box);
        opt.fontMetrics = QFontMetrics(font);
        return font.pointSize() < box->font().pointSize() || !titleFits(box->style(), opt, box->title(), box);
    }
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w))
        return false;
    const auto* label = qobject_cast<const QLabel*>(w);
    if (richText(label))
        return false;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    const QString text = button ? button->text() : label->text();
    const CaptionPlace place = captionPlace(w);
    const QFont font = heightFitted(w, w->font(), place.rect, place.flags, text);
    if (font.pointSize() < w->font().pointSize())
        return true;
    if (!oneLine(w))
        return false;
    return lineWidth(QFontMetrics(font), text, place.flags & Qt::TextShowMnemonic) > place.rect.width();
}

void ElidedCaptions::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                  const QString& text, QPalette::ColorRole textRole) const
{
    if (!painter || pTitleFitted) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QWidget* w = captionedOn(painter);
    const QFont font = w ? heightFitted(w, painter->font(), rect, flags, text) : painter->font();
    QString shown = text;
    if (!(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'))) {
        const QFontMetrics fm(font);
        const int mnemonic = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic) ? int(Qt::TextShowMnemonic) : 0;
        if (lineWidth(fm, text, mnemonic) > rect.width())
            shown = fm.elidedText(text, Qt::ElideRight, rect.width(), mnemonic);
    }
    painter->save();
    painter->setFont(font);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
    painter->restore();
}

void ElidedCaptions::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option); box && !box->text.isEmpty()) {
            QStyleOptionGroupBox shortened = *box;
            const auto* groupBox = qobject_cast<const QGroupBox*>(widget);
            const QFont font = groupBox ? titleFont(this, groupBox) : painter->font();
            shortened.fontMetrics = QFontMetrics(font);
            shortened.text = fittedTitle(this, shortened, widget);
            // The style hands the title a rectangle of the ink's width, narrower than the line:
            // measured again there, a title that fits would lose its end.
            pTitleFitted = true;
            painter->save();
            painter->setFont(font);
            QProxyStyle::drawComplexControl(control, &shortened, painter, widget);
            painter->restore();
            pTitleFitted = false;
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool ElidedCaptions::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || !w || !cut(w))
        return QProxyStyle::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    // A group box tells its title only over the title's line, not over the controls it holds.
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        const QStyleOptionGroupBox opt = groupOption(box, box->title());
        if (help->pos().y() > box->style()->subControlRect(CC_GroupBox, &opt, SC_GroupBoxLabel, box).bottom())
            return QProxyStyle::eventFilter(watched, event);
    }
    QString tip = caption(w);
    if (!w->toolTip().isEmpty())
        tip += QLatin1Char('\n') + w->toolTip();
    QToolTip::showText(help->globalPos(), tip, w);
    return true;
}

}
