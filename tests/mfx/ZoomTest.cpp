#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QMap>
#include <gtest/gtest.h>
#include <limits>

#include "DrawnText.h"
#include "MotorIdentityWindowFixture.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "platform/ListBox.h"
#include "shell/AppMenus.h"

namespace {

qreal pointsOf(const QFont& f)
{
    return QFontInfo(f).pointSizeF();
}

QString plainCaption(const QWidget* w)
{
    QString text;
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w); l && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
        return l->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The part of `w`'s width that its window shows, in `w`'s coordinates.
std::pair<int, int> shownSpan(const QWidget* w)
{
    const QWidget* window = w->window();
    const int at = w->mapTo(window, QPoint()).x();
    int left = at;
    int right = at + w->width();
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const int pAt = p->mapTo(window, QPoint()).x();
        left = std::max(left, pAt);
        right = std::min(right, pAt + p->width());
    }
    return {left - at, right - at};
}

// The mfx window after a decoder read, in one language, zoomed step by step.
class MfxZoom : public DecoderWindow, public ::testing::WithParamInterface<qint64> {
protected:
    void SetUp() override
    {
        language = settings().gLanguage;
        DecoderWindow::SetUp();
    }
    void TearDown() override
    {
        appMenuCommands().SetLanguage(language);
        DecoderWindow::TearDown();
    }

    // Lists of the page on view narrower than at the default size or reaching past their page.
    QStringList squeezedLists(const QHash<QString, int>& widthsAt12) const
    {
        QStringList out;
        QWidget* page = w->pageCanvas(w->currentPage());
        for (ListBox* list : page->findChildren<ListBox*>()) {
            if (!list->isVisibleTo(w))
                continue;
            const int at12 = widthsAt12.value(list->objectName());
            if (list->width() < at12)
                out << QStringLiteral("%1 is %2 px wide, at the default size %3").arg(list->objectName()).arg(list->width()).arg(at12);
            const QRect r(list->mapTo(page, QPoint()), list->size());
            if (r.left() < 0 || r.right() >= page->width())
                out << QStringLiteral("%1 spans %2..%3, its page 0..%4")
                           .arg(list->objectName())
                           .arg(r.left())
                           .arg(r.right())
                           .arg(page->width() - 1);
        }
        return out;
    }

    // Headings of the page's lists drawn in another size than the rows', too tall for their row,
    // or wider than the room their column shows without ending in an ellipsis with a tooltip.
    QStringList badHeadings() const
    {
        QStringList out;
        QWidget* page = w->pageCanvas(w->currentPage());
        for (ListBox* list : page->findChildren<ListBox*>()) {
            QHeaderView* head = list->header();
            if (!list->isVisibleTo(w) || !head->isVisibleTo(w))
                continue;
            const qreal rows = pointsOf(list->font());
            const int viewWidth = head->viewport()->width();
            // A heading may wrap: its lines are drawn one by one.
            QMap<int, QString> drawn;
            for (const DrawnText::Piece& p : DrawnText::of(head, QWidget::DrawChildren)) {
                const QFontMetricsF fm(p.font);
                const int column = head->logicalIndexAt(int(p.at.x()) + 1);
                drawn[column] += p.text;
                const QString where = QStringLiteral("%1 heading %2 \"%3\"").arg(list->objectName()).arg(column).arg(p.text);
                if (pointsOf(p.font) > rows + 2)
                    out << QStringLiteral("%1: drawn at %2 pt, its rows at %3 pt").arg(where).arg(pointsOf(p.font)).arg(rows);
                if (p.at.y() - fm.ascent() < -1 || p.at.y() + fm.descent() > head->height() + 1)
                    out << QStringLiteral("%1: drawn from %2 to %3 px, its row is %4 px high")
                               .arg(where)
                               .arg(p.at.y() - fm.ascent())
                               .arg(p.at.y() + fm.descent())
                               .arg(head->height());
                const int room = std::min(head->sectionViewportPosition(column) + head->sectionSize(column), viewWidth);
                const qreal end = p.at.x() + fm.boundingRect(p.text).right();
                if (end > room + 1)
                    out << QStringLiteral("%1: ends at %2 px, its column is shown up to %3 px").arg(where).arg(end).arg(room);
            }
            for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
                QString whole = list->Heading(it.key());
                QString shown = it.value();
                whole.remove(QLatin1Char(' '));
                shown.remove(QLatin1Char(' '));
                if (shown != whole && (!shown.contains(QChar(0x2026)) || head->model()
                                                                             ->headerData(it.key(), Qt::Horizontal, Qt::ToolTipRole)
                                                                             .toString() != list->Heading(it.key())))
                    out << QStringLiteral("%1 heading %2 \"%3\": shown as \"%4\", without an ellipsis and a tooltip")
                               .arg(list->objectName())
                               .arg(it.key())
                               .arg(list->Heading(it.key()), it.value());
            }
        }
        return out;
    }

    // Captions of the window on view drawn past where their control is shown, shortened without
    // their whole text as the tooltip, or shortened at all at the default size.
    QStringList cutCaptions(bool atDefaultSize) const
    {
        QStringList out;
        // A tooltip shown on the way is a child of its control, and the next one deletes it.
        QList<QPointer<QWidget>> controls;
        for (QWidget* c : w->Content->findChildren<QWidget*>())
            if (!c->isWindow())
                controls << c;
        for (QWidget* c : controls) {
            if (!c)
                continue;
            const bool captioned = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c);
            const QString whole = plainCaption(c);
            if (!captioned || whole.trimmed().isEmpty() || !c->isVisibleTo(w) || c->width() <= 0)
                continue;
            const auto [left, right] = shownSpan(c);
            // A group box's title ends above the controls at the top of its frame.
            int below = std::numeric_limits<int>::max();
            if (qobject_cast<QGroupBox*>(c))
                for (QObject* o : c->children())
                    if (auto* inside = qobject_cast<QWidget*>(o); inside && !inside->isWindow() && inside->isVisibleTo(c))
                        below = std::min(below, inside->y());
            bool elided = false;
            for (const DrawnText::Piece& p : DrawnText::of(c)) {
                elided = elided || p.text.contains(QChar(0x2026));
                if (below != std::numeric_limits<int>::max() && p.at.y() + QFontMetricsF(p.font).descent() > below + 1)
                    out << QStringLiteral("%1 \"%2\": drawn down to %3 px, over the controls from %4 px")
                               .arg(c->objectName(), p.text)
                               .arg(p.at.y() + QFontMetricsF(p.font).descent())
                               .arg(below);
                const qreal end = p.at.x() + QFontMetricsF(p.font).boundingRect(p.text).right();
                if (end > right + 1 || p.at.x() < left - 1)
                    out << QStringLiteral("%1 \"%2\": drawn from %3 to %4 px, shown from %5 to %6 px")
                               .arg(c->objectName(), p.text)
                               .arg(p.at.x())
                               .arg(end)
                               .arg(left)
                               .arg(right);
            }
            if (!elided || whole.contains(QChar(0x2026)))
                continue;
            if (atDefaultSize)
                out << QStringLiteral("%1 \"%2\": shortened at the default size").arg(c->objectName(), whole);
            else if (!shownToolTip(c).contains(whole))
                out << QStringLiteral("%1 \"%2\": shortened, and its tooltip does not hold it").arg(c->objectName(), whole);
        }
        return out;
    }

    qint64 language = 0;
};

}  // namespace

// On every page, from the smallest text size up to well past the default, the lists keep the
// widths they have at the default size and stay on their page; the headings are drawn in their
// rows' size and fit their row; a caption that no longer fits is shortened with an ellipsis and
// shows whole in its tooltip instead of taking room from the lists beside it. At the default
// size every caption shows whole.
TEST_P(MfxZoom, EveryTextSizeKeepsTheListsAndShowsHeadingsAndCaptionsWholeOrElided)
{
    appMenuCommands().SetLanguage(GetParam());
    menus::relabel(w);
    w->SetToFontSize(12);
    QHash<QString, int> widthsAt12;
    for (int page = 0; page < mfx::kPageCount; ++page) {
        w->showPage(mfx::pageAt(page));
        QCoreApplication::processEvents();
        for (ListBox* list : w->pageCanvas(mfx::pageAt(page))->findChildren<ListBox*>())
            widthsAt12.insert(list->objectName(), list->width());
    }
    for (int size = 6; size <= 20; ++size) {
        w->SetToFontSize(size);
        ASSERT_EQ(w->BaseTextSize(), size);
        for (int page = 0; page < mfx::kPageCount; ++page) {
            w->showPage(mfx::pageAt(page));
            QCoreApplication::processEvents();
            const QStringList faults = squeezedLists(widthsAt12) + badHeadings() + cutCaptions(size == 12);
            EXPECT_TRUE(faults.isEmpty()) << "text size " << size << ", page " << page << ":\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MfxZoom, ::testing::Values(0, 1, 2, 11));
