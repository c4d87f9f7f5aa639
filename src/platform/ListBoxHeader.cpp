#include "platform/ListBoxHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTextLayout>

namespace {

// A heading as it can be drawn in `room`: whole where it fits, else ending in an ellipsis where
// it stops. A wrapping heading keeps its lines as they break at words; a word too long for a
// line, or the last line that has room when more would follow, takes the ellipsis.
FittedHeading fitHeading(const QString& text, const QFont& font, const QRect& room, bool wrap)
{
    const QFontMetrics fm(font);
    if (!wrap || room.width() <= 0) {
        const QString shown = fm.elidedText(text, Qt::ElideRight, qMax(0, room.width()));
        return {shown, shown != text};
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const int most = qMax(1, room.height() / qMax(1, fm.lineSpacing()));
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        if (lines.size() == most - 1) {
            // The last line there is room for holds the rest, whether or not more would follow.
            const QString rest = text.mid(line.textStart()).simplified();
            const QString shown = fm.elidedText(rest, Qt::ElideRight, room.width());
            cut = cut || shown != rest;
            lines << shown;
            break;
        }
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        const QString shown = fm.elidedText(part, Qt::ElideRight, room.width());
        cut = cut || shown != part;
        lines << shown;
    }
    layout.endLayout();
    return {cut ? lines.join(QLatin1Char('\n')) : text, cut};
}

}  // namespace


FittedHeading ListBoxHeader::fitted(int section) const
{
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    QHeaderView::initStyleOptionForIndex(&opt, section);
    return fitIn(opt, section);
}

void ListBoxHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int section) const
{
    QHeaderView::initStyleOptionForIndex(option, section);
    option->text = fitIn(*option, section).shown;
}

// The header paints on its viewport, whose font a window may have set apart from the header's;
// the row's height and the elision are measured in the header's own font, so the headings are
// drawn in it too.
void ListBoxHeader::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    painter->setFont(font());
    QHeaderView::paintSection(painter, rect, section);
}

void ListBoxHeader::mousePressEvent(QMouseEvent* event)
{
    userAtWork = event->button() == Qt::LeftButton;
    const Handle h = event->button() == Qt::LeftButton ? closedHandleAt(event->position().toPoint().x()) : Handle{};
    if (h.opens < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    m_drag = h;
    m_pressX = event->position().toPoint().x();
    m_givingWidth = h.gives >= 0 ? sectionSize(h.gives) : 0;
    event->accept();
}

void ListBoxHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (m_drag.opens >= 0) {
        const int delta = x - m_pressX;
        if (m_drag.gives < 0) {
            resizeSection(m_drag.opens, qMax(0, delta));
        } else {
            // At the list's right edge the handle parts the last shown section from the closed
            // one: what the one gives up, the other takes.
            const int given = qBound(0, -delta, qMax(0, m_givingWidth - minimumSectionSize()));
            resizeSection(m_drag.gives, m_givingWidth - given);
            resizeSection(m_drag.opens, given);
        }
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton && closedHandleAt(x).opens >= 0)
        setCursor(Qt::SplitHCursor);
}

void ListBoxHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag.opens >= 0) {
        m_drag = Handle{};
        userAtWork = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
    userAtWork = false;
}

// A double click on a handle fits the section to its contents: the user's width too.
void ListBoxHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    userAtWork = true;
    QHeaderView::mouseDoubleClickEvent(event);
}

// The handle of the first closed section after the last shown one, when `x` is on it: just right
// of the last shown section's end where the list has room there, else just left of it.
ListBoxHeader::Handle ListBoxHeader::closedHandleAt(int x) const
{
    if (!opensClosedSections)
        return {};
    int lastShown = -1;
    for (int v = count() - 1; v >= 0 && lastShown < 0; --v) {
        const int logical = logicalIndex(v);
        if (!isSectionHidden(logical) && sectionSize(logical) > 0)
            lastShown = v;
    }
    int closed = -1;
    for (int v = lastShown + 1; v < count() && closed < 0; ++v)
        if (!isSectionHidden(logicalIndex(v)))
            closed = logicalIndex(v);
    if (closed < 0)
        return {};
    const int shown = lastShown >= 0 ? logicalIndex(lastShown) : -1;
    const int end = shown >= 0 ? sectionViewportPosition(shown) + sectionSize(shown) : 0;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    if (end + grip <= viewport()->width())
        return x >= end && x < end + grip ? Handle{closed, -1} : Handle{};
    if (shown >= 0 && x > end - grip && x <= end)
        return Handle{closed, shown};
    return {};
}

FittedHeading ListBoxHeader::fitIn(const QStyleOptionHeader& base, int section) const
{
    if (base.text.isEmpty())
        return {base.text, false};
    QStyleOptionHeaderV2 opt;
    static_cast<QStyleOptionHeader&>(opt) = base;
    // A section reaching past the list's edge shows only up to it: the heading ends there.
    const int shown = qMin(sectionSize(section), viewport()->width() - sectionViewportPosition(section));
    opt.rect = QRect(0, 0, qMax(0, shown), height());
    const QRect room = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    return fitHeading(base.text, font(), room, (int(base.textAlignment) & Qt::TextWordWrap) != 0);
}
