/*
 * Arranges the main list, the sub-lists, their titles, the splitters and the bottom bar of the
 * window, and translates the headings. A full layout takes its numbers from metainfoslayout by the
 * window size and the count of shown sub-lists, sets the geometry, then places titles and column
 * widths, which read the new geometry. Dragging a splitter moves it and redistributes the lists to
 * its right, without recomputing column widths. Translating writes the new headings into both the
 * lists and the table, then fits the columns again.
 */
#include <algorithm>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "stationfiles/MetaInfosLayout.h"
#include "stationfiles/MetaInfosRules.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"

namespace L = metainfoslayout;

// ---- layout --------------------------------------------------------------------------------------------------

int WindowMetaInfos::VisibleSubLists() const
{
    // Callers use the count as an index bound, so the shown sub-lists must be the first ones,
    // without a hidden one between them.
    int n = 0;
    for (int k = 0; k < kSubLists; ++k)
        n += ListBoxSub[k]->isHidden() ? 0 : 1;
    return n;
}

// The lists are placed before the titles and column widths, because both of those steps read the
// lists' geometry.
void WindowMetaInfos::AdjustControlsToWindowSize()
{
    QWidget* area = centralWidget();
    // While the central widget has no size yet, the window's own size stands in, so the layout
    // does not start from zero.
    const int w = area->width() > 0 ? area->width() : width();
    const int h = area->height() > 0 ? area->height() : height();
    const int n = VisibleSubLists();
    const L::Layout l = L::Compute(w, h, n);
    ListBox1->setGeometry(0, 0, l.mainWidth, l.mainHeight);
    CanvasExpandMain->setGeometry(l.expandMainLeft, l.expandMainTop, L::kSplitterWidth, L::kSplitterHeight);
    CanvasExpandMain->show();
    for (int j = 0; j < kSubLists; ++j) {
        if (j < n) {
            ListBoxSub[j]->setGeometry(l.subs.at(j).left, L::kSubTop, l.subs.at(j).width, l.subHeight);
        }
        // A splitter stands between two neighbours, so n lists need n - 1 of them: with three
        // shown, j = 0 and 1 are placed and the handle after the last list is hidden.
        if (j + 1 < n) {
            CanvasExpandSub[j]->setGeometry(l.expandSubLeft.at(j), l.expandMainTop, L::kSplitterWidth,
                                            L::kSplitterHeight);
            CanvasExpandSub[j]->show();
        } else {
            CanvasExpandSub[j]->hide();
        }
    }
    PlaceSubListTitles();
    AdjustColumnWidths();
    CanvasBorder->move(0, l.barTop);
    for (int i = 0; i < kTasks; ++i)
        BevelButtonTasks[i]->move(L::ButtonLeft(i), l.buttonTop);
    CanvasEnableDragReorder->move(L::kSwitchLeft, l.switchTop);
    // The splitters go on top of the lists, so that a list cannot cover the strip that takes the
    // mouse.
    CanvasExpandMain->raise();
    for (auto* c : CanvasExpandSub)
        c->raise();
}

void WindowMetaInfos::AdjustColumnWidths()
{
    // No column narrower than its heading: the list scrolls sideways instead.
    ListBox1->SetColumnWidths(fittext::widthsForHeadings(ListBox1, AdjustListBoxColumnWidthToListBoxWidth(ListBox1, 100, 20)));
    for (int k = 0; k < kSubLists; ++k)
        if (!ListBoxSub[k]->isHidden())
            ListBoxSub[k]->SetColumnWidths(
                fittext::widthsForHeadings(ListBoxSub[k], AdjustListBoxColumnWidthToListBoxWidth(ListBoxSub[k], 80, 20)));
}

// Passes the present widths on together with the list's width; a null list gives an empty string.
// The two numbers are the minimum column width and the width held in reserve.
QString WindowMetaInfos::AdjustListBoxColumnWidthToListBoxWidth(ListBox* list, qint64 minimumWidth, qint64 reserve)
{
    if (!list)
        return QString();
    QVector<qint64> current;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        current << list->ColumnWidth(c);
    return L::ColumnWidthsFor(list->width(), current, minimumWidth, reserve);
}

// x counts from the splitter's own left edge, so d is how far the pointer is from its middle. The
// splitter and the main list's right edge shift by the same d, and the sub-lists share what is
// left of the width.
void WindowMetaInfos::CanvasExpandMain_MouseDrag(int x, int)
{
    const int d = x - L::kSplitterWidth / 2;
    CanvasExpandMain->move(CanvasExpandMain->x() + d, CanvasExpandMain->y());
    ListBox1->resize(ListBox1->width() + d, ListBox1->height());
    const int m = ListBox1->width();
    const int n = VisibleSubLists();
    const QVector<L::Span> subs = L::SubListsBesideMain(centralWidget()->width(), m, n);
    for (int j = 0; j < n; ++j) {
        ListBoxSub[j]->setGeometry(subs.at(j).left, ListBoxSub[j]->y(), subs.at(j).width, ListBoxSub[j]->height());
        CanvasExpandSub[j]->move(subs.at(j).left + subs.at(j).width, CanvasExpandSub[j]->y());
    }
    PlaceSubListTitles();
}

// Lists to the left of the dragged splitter stay as they are; the one at index changes its width
// and those behind it are laid out again in the remaining space.
void WindowMetaInfos::CanvasExpandSub_MouseDrag(int index, int x, int)
{
    if (index < 0 || index >= kSubLists)
        return;
    const int d = x - L::kSplitterWidth / 2;
    CanvasExpandSub[index]->move(CanvasExpandSub[index]->x() + d, CanvasExpandSub[index]->y());
    ListBox* m = ListBoxSub[index];
    m->resize(m->width() + d, m->height());
    int count = 0;
    for (int i = index + 1; i < kSubLists; ++i)
        count += ListBoxSub[i]->isHidden() ? 0 : 1;
    // With index 0 and three lists shown, count is 2 and the spans go to sub-lists 1 and 2.
    const QVector<L::Span> right = L::SubListsRightOf(centralWidget()->width(), m->x(), m->width(), count);
    for (int i = 0; i < count; ++i) {
        const int k = index + 1 + i;
        ListBoxSub[k]->setGeometry(right.at(i).left, ListBoxSub[k]->y(), right.at(i).width, ListBoxSub[k]->height());
        CanvasExpandSub[k]->move(right.at(i).left + right.at(i).width, CanvasExpandSub[k]->y());
    }
    PlaceSubListTitles();
}

// A title over its sub-list reaches no further than the next shown title, the last one no
// further than a next one would stand; a longer title is drawn shortened, whole in its tooltip
// (ElidedCaptions), instead of running into its neighbour. The label keeps its whole text,
// which the relabelling and the sub-list lookups read.
void WindowMetaInfos::PlaceSubListTitles()
{
    const int windowRight = centralWidget()->width() > 0 ? centralWidget()->width() : width();
    int nextLeft = -1;
    // Going from right to left means the next title's start is known when it is needed; -1 says no
    // shown list lies to the right. With lists at x 300 and 500, the first title gets a width of
    // 200.
    for (int k = kSubLists - 1; k >= 0; --k) {
        if (ListBoxSub[k]->isHidden())
            continue;
        const QRect list = ListBoxSub[k]->geometry();
        const int end = nextLeft >= 0 ? nextLeft : std::min(list.x() + list.width() + L::kSplitterWidth, windowRight);
        StaticTextSub[k]->setGeometry(list.x(), L::kTitleTop, std::max(0, end - list.x()), StaticTextSub[k]->height());
        nextLeft = list.x();
    }
}

// ---- headings and title ----------------------------------------------------------------------------------------

void WindowMetaInfos::AdjustHeadingsToLanguage()
{
    // The language is captured by value, so one pass translates every heading by the same setting.
    const qint64 language = settings().gLanguage;
    const metainfosrules::Translate translate = [language](const QString& key) {
        return phrases().DictionaryTranslation(key, language);
    };
    StationTable& t = *m_table;
    for (qint64 c = 0; c < ListBox1->ColumnCount(); ++c) {
        ListBox1->SetHeading(c, metainfosrules::TranslatedHeading(ListBox1->Heading(c), translate));
        // The list may have more columns than the table has headings; the surplus is translated on
        // screen but not stored.
        if (c < t.headings.size())
            t.headings[int(c)] = ListBox1->Heading(c);
    }
    for (int j = 0; j < kSubLists; ++j) {
        if (!ListBoxSub[j]->isHidden()) {
            for (qint64 c = 0; c < ListBoxSub[j]->ColumnCount(); ++c) {
                ListBoxSub[j]->SetHeading(c, metainfosrules::TranslatedHeading(ListBoxSub[j]->Heading(c), translate));
                if (c < t.sub[j].headings.size())
                    t.sub[j].headings[int(c)] = ListBoxSub[j]->Heading(c);
            }
        }
        StaticTextSub[j]->setText(metainfosrules::TranslatedHeading(StaticTextSub[j]->text(), translate));
        // A caption that is empty in the table stays empty, whatever the label shows.
        if (!t.sub[j].caption.isEmpty())
            t.sub[j].caption = StaticTextSub[j]->text();
    }
    // The title is rebuilt from the kind id the analysis gave, never from the title shown.
    const QString kind = t.title.isEmpty() ? QStringLiteral("Meta infos") : t.title.section(QStringLiteral(" ("), 0, 0).section(QStringLiteral("   "), 0, 0);
    // The kind is the title up to the first " (" and then up to the first three spaces: "Kind
    // name (x)" gives "Kind".
    const QString title = metainfosrules::TitleFor(kind, t.thisFileName, translate, settings().gMetaFileTypeExtensionCV,
                                                   settings().gMetaFileIDSeiteGleisBild);
    // The table keeps the bare kind while the window shows the full title, so a further language
    // change starts from the kind again.
    if (!t.title.isEmpty())
        t.title = kind;
    setWindowTitle(title);
    // Translated headings can be longer than the former ones, and the columns must not be narrower
    // than their headings.
    AdjustColumnWidths();
    // The title has just been replaced, so the modified state is applied to the window again.
    if (m_modifiedShown)
        helpers().SetWindowModified(this, true);
}
