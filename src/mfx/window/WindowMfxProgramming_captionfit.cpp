// The caption fitting of the mfx window: captions wider than their controls take the free room
// beside them or a smaller size, the identify page's columns grow for their captions, and the
// labels of the read column, the status line and the address field fit their lines. Everything is
// measured at the default text size, so that a zoom moves and squeezes nothing.
#include "mfx/window/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <algorithm>

#include "common/FitToText.h"
#include "controls/ControlFactory.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"

using mfx::Page;

namespace {
constexpr int kFitGap = 4;

bool sameLine(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// A caption still longer than its control after widening takes a text size up to two points
// smaller. The size the control had is kept, so that a shorter caption gets it back.
const char* const kFitBasePoints = "fitBasePoints";

void restoreBaseSize(QWidget* w)
{
    const QVariant base = w->property(kFitBasePoints);
    if (base.isValid() && w->font().pointSize() != base.toInt()) {
        QFont font = w->font();
        font.setPointSize(base.toInt());
        w->setFont(font);
    }
}

// The width a control's caption needs. A group box draws its title a few pixels in from its
// left edge and needs no more than that: the general measure counts the frame's margins as well,
// which would shrink titles that fit.
int captionNeed(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title().isEmpty() ? 0 : box->fontMetrics().horizontalAdvance(box->title()) + 12;
    return fittext::neededWidth(w);
}

// A control that follows the zoom is measured at its size at the default base size (the zoom
// keeps it with fittext::measureAt). The fit passes measure captions so, whatever the zoom: a
// larger text then moves and squeezes nothing, and what no longer fits is drawn shortened
// (ElidedCaptions).
bool atDefaultSizeNow(const QWidget* w)
{
    return fittext::measuringFont(w).pointSize() == w->font().pointSize();
}

// The width captionNeed gives for the control at the default size: the part its text takes is
// measured again in the default size's font.
int defaultCaptionNeed(const QWidget* w)
{
    if (atDefaultSizeNow(w))
        return captionNeed(w);
    const QFontMetrics now = w->fontMetrics();
    const QFontMetrics then(fittext::measuringFont(w));
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->wordWrap() && !label->text().isEmpty()) {
        const QString text = label->text();
        // As for the label's own font: nothing while its lines fit its height, else one line's width.
        const QMargins m = label->contentsMargins();
        const int inside = label->width() - m.left() - m.right() - 2 * label->margin() - std::max(0, label->indent());
        const QRect room(0, 0, std::max(1, inside), 100000);
        const int linesHeight = then.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text).height();
        if (linesHeight <= label->height() - m.top() - m.bottom() - 2 * label->margin())
            return 0;
        return then.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, text).width() + 2 * label->margin() +
               std::max(0, label->indent()) + m.left() + m.right() + 2;
    }
    // Whatever the control adds around its caption stays; the caption's own width is the default's.
    QString text;
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    else if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = fittext::withoutMnemonic(button->text());
    const int need = captionNeed(w);
    return need == 0 ? 0 : need - now.horizontalAdvance(text) + then.horizontalAdvance(text);
}

// The height a label needs for its caption at the default size, as its size hint counts it.
int defaultCaptionHeight(const QLabel* label)
{
    const QFontMetrics then(fittext::measuringFont(label));
    const QMargins m = label->contentsMargins();
    const int lines = then.boundingRect(QRect(0, 0, 2000, 2000), int(label->alignment()), label->text()).height();
    return std::max(label->minimumHeight(), lines + 2 * label->margin() + m.top() + m.bottom());
}

void shrinkWhileTooLong(QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label && label->wordWrap())
        return;
    const int points = w->font().pointSize();
    if (points <= 0 || captionNeed(w) <= w->width())
        return;
    w->setProperty(kFitBasePoints, points);
    QFont font = w->font();
    while (font.pointSize() > std::max(7, points - 2) && captionNeed(w) > w->width()) {
        font.setPointSize(font.pointSize() - 1);
        w->setFont(font);
    }
}

// Widens each captioned control whose text does not fit into the free room on its right, up to
// its next neighbour on the same line or the edge of its container. Nothing moves and no
// container grows, so the pass never fights the window's own layout.
void widenIntoFreeRoom(QWidget* container)
{
    QList<QWidget*> kids;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            kids.append(w);
    for (QWidget* kid : kids) {
        restoreBaseSize(kid);
        widenIntoFreeRoom(kid);
        const int need = defaultCaptionNeed(kid);
        if (need == 0)
            continue;
        int limit = container->width() - kFitGap;
        const QRect g = kid->geometry();
        for (QWidget* s : kids)
            if (s != kid && s->x() > g.x() && sameLine(s->geometry(), g))
                limit = std::min(limit, s->x() - kFitGap);
        const int width = std::min(need, limit - g.x());
        if (width > g.width())
            kid->resize(width, g.height());
        // A check box drawn wider than the room before its neighbour would write its text
        // under the neighbour's.
        else if ((qobject_cast<QCheckBox*>(kid) || qobject_cast<QRadioButton*>(kid)) && g.right() > limit && limit > g.x())
            kid->resize(limit - g.x(), g.height());
        // A zoomed caption is drawn shortened instead.
        if (atDefaultSizeNow(kid))
            shrinkWhileTooLong(kid);
    }
}
}  // namespace

// A wrapping label whose lines do not fit its height takes a smaller size, from `points` down to
// `minPoints` at the least; returns whether the lines then fit.
static bool shrinkToFit(QLabel* label, int points, int minPoints)
{
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    while (font.pointSize() > minPoints && label->heightForWidth(label->width()) > label->height()) {
        font.setPointSize(font.pointSize() - 1);
        label->setFont(font);
    }
    return label->heightForWidth(label->width()) <= label->height();
}

// The lines a wrapping label sets its caption in at its width and font, broken as the label
// breaks them. A height alone does not tell: in a small size three lines of some fonts fit the
// height that two lines of others take.
static int lineCount(const QLabel* label)
{
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const int width = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void WindowMfxProgramming::fitCaptions(Page page)
{
    QWidget* pageWidget = PagePanelCV ? PagePanelCV->widget(pageIndex(page)) : nullptr;
    fitStructureColumns();
    if (pageWidget)
        widenIntoFreeRoom(pageWidget);
    fitAddressLabel();
    fitReadColumn();
}

// The left column of the identify page (the root block description above the root elements) is
// as wide as designed while its captions fit at the default text size. Where they need more, as
// with a longer caption in some languages, it grows and the column beside it (the group offsets
// above the motor block) moves right and gives up as much of its width. A zoom changes neither:
// the lists keep their widths and a caption too long for its column is drawn shortened.
void WindowMfxProgramming::fitStructureColumns()
{
    QGroupBox* root = GroupBoxM4RootBlockbeschreibung;
    if (!root || pDesign.isEmpty())
        return;
    for (QWidget* w : {static_cast<QWidget*>(root), static_cast<QWidget*>(StaticTextPrefixByte),
                       static_cast<QWidget*>(RadioButtonM4RootReadLocoOrSignal[0]),
                       static_cast<QWidget*>(RadioButtonM4RootReadLocoOrSignal[1])})
        restoreBaseSize(w);
    const QRect design = pDesign.value(root->objectName());
    const auto inBox = [this, &design](QWidget* w) { return pDesign.value(w->objectName()).x() - design.x(); };
    int need = defaultCaptionNeed(root);
    for (QWidget* w : {static_cast<QWidget*>(StaticTextPrefixByte), static_cast<QWidget*>(RadioButtonM4RootReadLocoOrSignal[1])})
        if (!w->isHidden())
            need = std::max(need, inBox(w) + defaultCaptionNeed(w) + kFitGap);
    auto* elements = findChild<QGroupBox*>(QStringLiteral("GroupBoxM4RootElements"));
    need = std::max(need, elements ? defaultCaptionNeed(elements) : 0);
    constexpr int kMostGrowth = 100;
    const int grow = std::clamp(need - design.width(), 0, kMostGrowth);
    // Each control takes its design place in its parent, moved right by dx and widened by dw.
    const auto place = [this](QWidget* w, int dx, int dw) {
        if (!w || !w->parentWidget())
            return;
        const QRect d = pDesign.value(w->objectName());
        const QRect p = pDesign.value(w->parentWidget()->objectName());
        if (d.isNull() || p.isNull())
            return;
        w->setGeometry(d.x() - p.x() + dx, w->y(), d.width() + dw, w->height());
    };
    for (QWidget* w : {static_cast<QWidget*>(root), static_cast<QWidget*>(elements), static_cast<QWidget*>(StaticTextPrefixByte),
                       static_cast<QWidget*>(PopupMenuPrefixByte), static_cast<QWidget*>(PushButtonM4RootBlockbeschreibung),
                       static_cast<QWidget*>(ListboxM4RootBlockbeschreibung), static_cast<QWidget*>(ListboxM4RootElements)})
        place(w, 0, grow);
    place(findChild<QGroupBox*>(QStringLiteral("GroupBoxM4RootGroupOffsets")), grow, -grow);
    place(GroupBoxM4Directory[0], grow, -grow);
    place(ListboxM4RootGroupOffsets, 0, -grow);
    place(ListboxM4Directory[0], 0, -grow);

    // Where the function-range label needs more height than designed at the default text size,
    // the popup and the button under it move down by as much and the list at the foot of the box
    // gives up that height, so the box keeps its size and its neighbours their places. A zoom
    // moves nothing: a larger caption than the label holds is drawn smaller (ElidedCaptions).
    const int labelHeight = pDesign.value(StaticTextPrefixByte->objectName()).height();
    constexpr int kMostTaller = 24;
    const int taller = StaticTextPrefixByte->isHidden() || labelHeight <= 0
                           ? 0
                           : std::clamp(defaultCaptionHeight(StaticTextPrefixByte) - labelHeight, 0, kMostTaller);
    // Each control takes its design top in the box, moved down by dy and made taller by dh.
    const auto lower = [this, &design](QWidget* w, int dy, int dh) {
        const QRect d = pDesign.value(w->objectName());
        if (!d.isNull())
            w->setGeometry(w->x(), d.y() - design.y() + dy, w->width(), d.height() + dh);
    };
    lower(StaticTextPrefixByte, 0, taller);
    lower(PopupMenuPrefixByte, taller, 0);
    lower(PushButtonM4RootBlockbeschreibung, taller, 0);
    lower(ListboxM4RootBlockbeschreibung, taller, -taller);
}

// The column of what a scan reads keeps its own text size through every zoom, its rows 34 pixels
// apart while every caption fits in two lines. Where some need three, one point less is taken
// only if it brings every caption back to two lines, all of them alike; short of that the size
// stays, the rows grow as high as their lines and, where the box has no room left, the column
// grows downwards and the block lists below it move down with it. A caption never loses a line,
// and the size follows from the captions and the column's width alone, so a zoom, or a change of
// language and back, gives it again.
void WindowMfxProgramming::fitReadColumn()
{
    QGroupBox* box = GroupBoxM4RootWhatToRead;
    if (!box || !ReadBoxLabels[0])
        return;
    constexpr int kTop = 6;
    constexpr int kPitch = 34;
    constexpr int kLabelHeight = 32;
    constexpr int kBoxHeight = 388;
    std::vector<int> heights;
    // Every caption measures at the width the layout gives the column, keeping the design's
    // margin to the box's edge, whatever an earlier pass widened it to: the same captions then
    // always break alike.
    const QRect designBox = pDesign.value(box->objectName());
    const QRect designLabel = pDesign.value(ReadBoxLabels[0]->objectName());
    const int width = designBox.isNull() || designLabel.isNull()
                          ? ReadBoxLabels[0]->width()
                          : std::max(1, box->width() - (designBox.width() - designLabel.width()));
    const auto twoLinesAt = [&](int points) {
        heights.clear();
        bool fit = true;
        for (StaticTextExt* label : ReadBoxLabels) {
            controls::setPoints(label, points);
            label->resize(width, label->height());
            const int h = label->heightForWidth(label->width());
            heights.push_back(h);
            fit = fit && h <= kLabelHeight && lineCount(label) <= 2;
        }
        return fit;
    };
    bool designRows = twoLinesAt(kReadBoxLabelPoints);
    if (!designRows) {
        designRows = twoLinesAt(kReadBoxLabelPoints - 1);
        if (!designRows)
            twoLinesAt(kReadBoxLabelPoints);
    }
    int y = kTop;
    for (size_t i = 0; i < ReadBoxLabels.size(); ++i) {
        StaticTextExt* label = ReadBoxLabels[i];
        const int h = designRows ? kLabelHeight : std::max(22, heights[i]);
        label->setGeometry(label->x(), y, label->width(), h);
        ReadBoxes[i]->move(ReadBoxes[i]->x(), y + 2);
        y += designRows ? kPitch : h + 2;
    }
    const int height = std::max(kBoxHeight, y + kTop);
    box->resize(box->width(), height);
    // The block lists under the column (and the expert box among them) give way.
    const int grown = height - kBoxHeight;
    const int scrolled = int(pageScrollOffset(Page::Identify));
    const QPoint canvasAt = CanvasIdentifyRoots->mapTo(Content, QPoint(0, 0));
    const int columnBottom = pDesign.value(box->objectName()).bottom();
    for (QGroupBox* below : GroupBoxM4Directory) {
        const QRect design = pDesign.value(below->objectName());
        if (design.top() > columnBottom)
            below->move(below->x(), design.top() - canvasAt.y() - scrolled + grown);
    }
    const QRect expert = pDesign.value(GroupBoxM4RootExpertMode->objectName());
    GroupBoxM4RootExpertMode->move(GroupBoxM4RootExpertMode->x(), expert.top() - canvasAt.y() - scrolled + grown);
    pPageGrowth[size_t(pageIndex(Page::Identify))] = grown;
}

// A status text longer than the label's lines takes a smaller size.
void WindowMfxProgramming::fitStatusLine()
{
    shrinkToFit(HinweisTextSchreibErfolg, kStatusLinePoints, kStatusLinePoints - 2);
}

// The label above the address field has only the width of the navigation column: a caption
// too long for it takes two lines, in a smaller size where two lines are not enough.
void WindowMfxProgramming::fitAddressLabel()
{
    QLabel* label = LabelMainAddr;
    if (!label)
        return;
    const QRect design = pDesign.value(QStringLiteral("LabelMainAddr"), label->geometry());
    QFont font = label->font();
    font.setPointSize(pAddressLabelPoints);
    label->setFont(font);
    label->setWordWrap(false);
    if (label->sizeHint().width() <= design.width()) {
        label->setGeometry(design);
        return;
    }
    label->setWordWrap(true);
    const int bottom = design.bottom();
    // Two lines standing on the designed bottom line must not reach above the content area.
    const int room = bottom + 1 - 2;
    label->setGeometry(design.x(), bottom + 1 - room, design.width(), room);
    shrinkToFit(label, pAddressLabelPoints, 7);
    const int height = std::min(room, label->heightForWidth(design.width()));
    label->setGeometry(design.x(), bottom + 1 - height, design.width(), height);
}

// Buttons and labels whose caption is wider than designed: the layout pass makes room for them,
// as they need it at the default text size.
QHash<QString, int> WindowMfxProgramming::captionNeeds() const
{
    QHash<QString, int> needs;
    for (auto it = pDesignWidgets.cbegin(); it != pDesignWidgets.cend(); ++it) {
        QWidget* widget = it.value();
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!qobject_cast<const QAbstractButton*>(widget) && !(label && !label->wordWrap()))
            continue;
        const int need = defaultCaptionNeed(widget);
        if (need > pDesign.value(it.key()).width())
            needs.insert(it.key(), need);
    }
    return needs;
}

// Captions shrunk to fit take a new text size as their own.
void WindowMfxProgramming::forgetShrunkCaptions()
{
    for (QWidget* w : Content->findChildren<QWidget*>())
        w->setProperty(kFitBasePoints, QVariant());
}
