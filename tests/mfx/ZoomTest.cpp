#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

#include "DrawnText.h"
#include "MotorIdentityWindowFixture.h"
#include "common/Settings.h"
#include "menus/MenuRegistry.h"
#include "mfx/areas/OutputsPanel.h"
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

    // The lists of the page on view, and on the identify and info pages the group boxes too, with
    // where they stand on their page.
    QHash<QWidget*, QRect> placesOnView() const
    {
        QHash<QWidget*, QRect> out;
        QWidget* page = w->PagePanelCV->currentWidget();
        const bool boxesToo = w->currentPage() == mfx::Page::Identify || w->currentPage() == mfx::Page::Info;
        for (QWidget* c : page->findChildren<QWidget*>())
            if (c->isVisibleTo(w) && (qobject_cast<ListBox*>(c) || (boxesToo && qobject_cast<QGroupBox*>(c))))
                out.insert(c, QRect(c->mapTo(page, QPoint()), c->size()));
        return out;
    }

    // Lists of the page on view moved from their place at the default size, narrower or shorter
    // than there, or reaching past their page's sides; group boxes that keep their place moved.
    QStringList movedOrSqueezed(const QHash<QWidget*, QRect>& at12) const
    {
        QStringList out;
        QWidget* canvas = w->pageCanvas(w->currentPage());
        const QRect page(canvas->mapTo(w->PagePanelCV->currentWidget(), QPoint()), canvas->size());
        const QHash<QWidget*, QRect> now = placesOnView();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QRect r = it.value();
            const QRect then = at12.value(it.key());
            const bool list = qobject_cast<ListBox*>(it.key());
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5, at the default size %6,%7 %8x%9")
                                      .arg(it.key()->objectName())
                                      .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                      .arg(then.x()).arg(then.y()).arg(then.width()).arg(then.height());
            if (!at12.contains(it.key()))
                out << QStringLiteral("%1 is shown, and was not at the default size").arg(it.key()->objectName());
            else if (std::abs(r.x() - then.x()) > 2 || std::abs(r.y() - then.y()) > 2)
                out << QStringLiteral("%1: moved").arg(where);
            else if (list && (r.width() < then.width() || r.height() < then.height()))
                out << QStringLiteral("%1: squeezed").arg(where);
            if (list && (r.left() < page.left() || r.right() > page.right()))
                out << QStringLiteral("%1: past its page's sides %2..%3").arg(where).arg(page.left()).arg(page.right());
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

    // Cells of the page's lists that show a number and are drawn shortened: an ellipsis in place
    // of a row number or a value says nothing, and a zoom must not leave one.
    QStringList cutNumbers() const
    {
        static const QRegularExpression number(QStringLiteral("^#?\\s*[+-]?[0-9][0-9A-Fa-f.,]*\\s*h?$"));
        QStringList out;
        QWidget* page = w->pageCanvas(w->currentPage());
        for (ListBox* list : page->findChildren<ListBox*>()) {
            if (!list->isVisibleTo(w))
                continue;
            for (const DrawnText::Piece& p : DrawnText::of(list->viewport())) {
                if (!p.text.contains(QChar(0x2026)))
                    continue;
                const QModelIndex cell = list->indexAt(p.at.toPoint() + QPoint(1, -2));
                if (!cell.isValid())
                    continue;
                const QString whole = list->Cell(cell.row(), cell.column());
                if (number.match(whole.trimmed()).hasMatch())
                    out << QStringLiteral("%1 row %2 column %3 \"%4\": drawn as \"%5\"")
                               .arg(list->objectName())
                               .arg(cell.row())
                               .arg(cell.column())
                               .arg(whole, p.text);
            }
        }
        return out;
    }

    // The captioned controls of the window on view, with the pieces of text each draws.
    using Captions = std::vector<std::pair<QPointer<QWidget>, std::vector<DrawnText::Piece>>>;
    Captions captionsOnView() const
    {
        // A tooltip shown on the way is a child of its control, and the next one deletes it.
        QList<QPointer<QWidget>> controls;
        for (QWidget* c : w->Content->findChildren<QWidget*>())
            if (!c->isWindow())
                controls << c;
        Captions out;
        for (QWidget* c : controls) {
            if (!c)
                continue;
            const bool captioned = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c);
            if (captioned && !plainCaption(c).trimmed().isEmpty() && c->isVisibleTo(w) && c->width() > 0)
                out.emplace_back(c, DrawnText::of(c));
        }
        return out;
    }

    // The smallest size each caption of the window on view is drawn in.
    QHash<QWidget*, qreal> drawnSizes() const
    {
        QHash<QWidget*, qreal> out;
        for (const auto& [c, pieces] : captionsOnView())
            for (const DrawnText::Piece& p : pieces)
                out[c] = std::min(out.value(c, std::numeric_limits<qreal>::max()), pointsOf(p.font));
        return out;
    }

    // Captions of the window on view drawn past where their control is shown, cut off at their
    // top or foot, smaller than at the default size, shortened or drawn smaller than their
    // control's size without their whole text as the tooltip, or so at all at the default size.
    static QStringList cutCaptions(const Captions& captions, bool atDefaultSize, const QHash<QWidget*, qreal>& sizesAt12)
    {
        QStringList out;
        for (const auto& [c, pieces] : captions) {
            if (!c)
                continue;
            const QString whole = plainCaption(c);
            const auto [left, right] = shownSpan(c);
            // A group box's title ends above the controls at the top of its frame.
            int below = std::numeric_limits<int>::max();
            if (qobject_cast<QGroupBox*>(c))
                for (QObject* o : c->children())
                    if (auto* inside = qobject_cast<QWidget*>(o); inside && !inside->isWindow() && inside->isVisibleTo(c))
                        below = std::min(below, inside->y());
            bool elided = false;
            bool smaller = false;
            for (const DrawnText::Piece& p : pieces) {
                const QString where = QStringLiteral("%1 \"%2\"").arg(c->objectName(), p.text);
                elided = elided || p.text.contains(QChar(0x2026));
                smaller = smaller || pointsOf(p.font) < pointsOf(c->font()) - 0.01;
                if (pointsOf(p.font) < std::min(pointsOf(c->font()), sizesAt12.value(c, 0)) - 0.01)
                    out << QStringLiteral("%1: drawn at %2 pt, at the default size %3 pt")
                               .arg(where)
                               .arg(pointsOf(p.font))
                               .arg(sizesAt12.value(c));
                const QFontMetricsF fm(p.font);
                if (below != std::numeric_limits<int>::max() && p.at.y() + fm.descent() > below + 1)
                    out << QStringLiteral("%1: drawn down to %2 px, over the controls from %3 px")
                               .arg(where)
                               .arg(p.at.y() + fm.descent())
                               .arg(below);
                const QRectF ink = fm.tightBoundingRect(p.text).translated(p.at);
                if (ink.top() < -1 || ink.bottom() > c->height() + 1)
                    out << QStringLiteral("%1: drawn from %2 to %3 px down, its control is %4 px high")
                               .arg(where)
                               .arg(ink.top())
                               .arg(ink.bottom())
                               .arg(c->height());
                const qreal end = p.at.x() + fm.boundingRect(p.text).right();
                if (end > right + 1 || p.at.x() < left - 1)
                    out << QStringLiteral("%1: drawn from %2 to %3 px, shown from %4 to %5 px")
                               .arg(where)
                               .arg(p.at.x())
                               .arg(end)
                               .arg(left)
                               .arg(right);
            }
            if (!smaller && (!elided || whole.contains(QChar(0x2026))))
                continue;
            if (atDefaultSize)
                out << QStringLiteral("%1 \"%2\": shortened or drawn smaller at the default size").arg(c->objectName(), whole);
            else if (!shownToolTip(c).contains(whole))
                out << QStringLiteral("%1 \"%2\": shortened or drawn smaller, and its tooltip does not hold it")
                           .arg(c->objectName(), whole);
        }
        return out;
    }

    // Check boxes of one height and one size drawn in more than one size: a column of them would
    // read as a jumble.
    static QStringList mixedSizes(const Captions& captions)
    {
        QMap<std::pair<int, qreal>, QMap<qreal, QString>> drawn;
        for (const auto& [c, pieces] : captions)
            if (c && qobject_cast<QCheckBox*>(c.data()))
                for (const DrawnText::Piece& p : pieces)
                    drawn[{c->height(), pointsOf(c->font())}].insert(pointsOf(p.font), c->objectName());
        QStringList out;
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            QStringList sizes;
            for (auto size = it.value().cbegin(); size != it.value().cend(); ++size)
                sizes << QStringLiteral("%1 pt (%2)").arg(size.key()).arg(size.value());
            out << QStringLiteral("check boxes %1 px high at %2 pt drawn at %3")
                       .arg(it.key().first)
                       .arg(it.key().second)
                       .arg(sizes.join(QStringLiteral(", ")));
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
    // A changed row bears its mark before the row number.
    auto* outputs = w->area<OutputsPanel>();
    ASSERT_TRUE(outputs);
    ASSERT_GT(outputs->ListboxOutputs->ListCount(), 0);
    outputs->values.MarkAsChanged(0, true);
    outputs->render();
    w->SetToFontSize(12);
    std::vector<QHash<QWidget*, QRect>> placesAt12;
    std::vector<QHash<QWidget*, qreal>> sizesAt12;
    for (int page = 0; page < mfx::kPageCount; ++page) {
        w->showPage(mfx::pageAt(page));
        QCoreApplication::processEvents();
        placesAt12.push_back(placesOnView());
        sizesAt12.push_back(drawnSizes());
    }
    for (int size = 6; size <= 20; ++size) {
        w->SetToFontSize(size);
        ASSERT_EQ(w->BaseTextSize(), size);
        for (int page = 0; page < mfx::kPageCount; ++page) {
            w->showPage(mfx::pageAt(page));
            QCoreApplication::processEvents();
            const Captions captions = captionsOnView();
            const QStringList faults = movedOrSqueezed(placesAt12[size_t(page)]) + badHeadings() + cutNumbers() +
                                       cutCaptions(captions, size == 12, sizesAt12[size_t(page)]) + mixedSizes(captions);
            EXPECT_TRUE(faults.isEmpty()) << "text size " << size << ", page " << page << ":\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MfxZoom, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11));
