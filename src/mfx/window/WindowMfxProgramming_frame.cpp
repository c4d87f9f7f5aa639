// The frame of the mfx window: navigation and pages, the bottom bar, the menu commands and their
// enabling, the list commands, the text size and the layout on resize.
#include "mfx/window/WindowMfxProgramming.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "controls/BottomButton.h"
#include "controls/CVCanvas.h"
#include "controls/ContextualMenus.h"
#include "controls/ControlFactory.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "controls/ScrollBarExtVertically.h"
#include "controls/StaticTextExt.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "controls/funcmap/SUSIListBox.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/ServoPanel.h"
#include "mfx/areas/SignalPanel.h"
#include "mfx/areas/SpeedTablePanel.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/window/MfxElidedCaptions.h"
#include "mfx/window/MfxLayout.h"
#include "pictures/PictureStore.h"
#include "platform/SingleWindow.h"

using controls::place;
using mfx::layout::element;
using mfx::Page;
using mfx::pageAt;
using mfx::pageIndex;

namespace {
struct PageDesign {
    const char* caption;
    const char* canvas;   // nullptr: the page has no canvas
    const char* bar;
    int contentHeight;
};
const PageDesign kPages[mfx::kPageCount] = {
    {"Identify M4", "CanvasIdentifyRoots", "ScrollBarIdentifyRoots", 1770},
    {"Info", "CanvasRootInfo", "ScrollBarRootInfo", 800},
    {"Motor", "CanvasMotors", "ScrollBarMotors", 2282},
    {"Fahrstufen", nullptr, nullptr, 0},
    {"Mapping", nullptr, nullptr, 0},
    {"Timer", "CanvasTimer1", "ScrollBarTimer1", 800},
    {"Outputs", nullptr, nullptr, 0},
    {"Legacy1", "CanvasLegacyAnalog", "ScrollBarLegacyAnalog", 905},
    {"Legacy2", "CanvasLegacyMMDCC", "ScrollBarLegacyMMDCC", 905},
    {"Snd", "CanvasSounds", "ScrollBarSounds", 900},
    {"Mics", "CanvasMisc", "ScrollBarMisc", 1280},
    {"Plus", "CanvasSpieleweltSim", "ScrollBarSpieleweltSim", 1000},
    {"Semaphore / Signal", "CanvasSemaphoreKonfig", "ScrollBarSemaphoreKonfig", 1487},
    {"Servo", "CanvasSemaphoreServo", "ScrollBarSemaphoreServo", 1010},
    {"Telemetry", "CanvasTelemetry", "ScrollBarTelemetry", 1288},
    {"ESM", "CanvasEnergy", "ScrollBarEnergy", 1288},
    {"SUSI-CVs", "CanvasSUSI", "ScrollBarSUSI", 1288},
    {"Preferences", nullptr, nullptr, 0},
};
constexpr int kPagePanelLeft = 180;
const QColor kNavigationBack(212, 221, 230);

MenuItem* barItem(const QString& name)
{
    return MenuBar1::instance().Find(name);
}
}

// --- pages ------------------------------------------------------------------------------------------

int WindowMfxProgramming::pageContentHeight(Page page)
{
    return mfx::isPage(pageIndex(page)) ? kPages[pageIndex(page)].contentHeight : 0;
}

void WindowMfxProgramming::buildNavigation()
{
    QWidget* c = Content;
    ListBoxMainLeft = place(new ListBox(c), "ListBoxMainLeft", 0, 120, 180, 540);
    ListBoxMainLeft->SetColumnCount(1);
    ListBoxMainLeft->SetHasHeading(false);
    ListBoxMainLeft->SetMultipleSelection(false);
    ListBoxMainLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxMainLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxMainLeft->SetTextSize(12);
    for (const PageDesign& p : kPages)
        ListBoxMainLeft->AddRow(QString::fromLatin1(p.caption));
    ListBoxMainLeft->FlushPendingRows();
    // The selected row carries the bar picture; every other row (and any place past the last
    // row) the list's own pale blue.
    ListBoxMainLeft->cellBackgroundPaintHook = [this](QPainter* g, qint64 row, qint64, const QRect& r) {
        if (!g)
            return false;
        g->fillRect(r, kNavigationBack);
        if (row >= 0 && row < ListBoxMainLeft->ListCount() && ListBoxMainLeft->Selected(row))
            // Stretched to the row, so that a long page name or a larger text is lit whole.
            g->drawPixmap(r, PictureStore::picture(QStringLiteral("bluebarleopard")));
        return true;
    };
    ListBoxMainLeft->viewport()->installEventFilter(this);
    connect(ListBoxMainLeft, &ListBox::Change, this, [this] { ListBoxMainLeft_Change(); });

    ListBottomBack = place(new QLabel(c), "ListBottomBack", 0, 660, 180, 25);
    ListBottomBack->setScaledContents(true);
    ListBottomBack->setPixmap(PictureStore::picture(QStringLiteral("greyborder800")));
    const auto button = [this](const char* name, int left, const char* picture) {
        auto* b = place(new BottomButton(ListBottomBack), name, left, 0, 31, 25);
        const QPixmap icon = PictureStore::picture(QLatin1String(picture));
        b->SetBackdrop(icon.toImage());
        b->Event_Open();
        return b;
    };
    ListBottomCharSizeDec = button("ListBottomCharSizeDec", 0, "greybuttonASmall");
    ListBottomCharSizeInc = button("ListBottomCharSizeInc", 31, "greybuttonABig");
    ListBottomShowTaskmenu = button("ListBottomShowTaskmenu", 62, "greybuttonZahnMenu");
    ListBottomCharSizeDec->MouseDownHandler = [this](qint64, qint64) {
        return UnifiedCMMAction(menuCaption(QStringLiteral("ViewZoomOut")));
    };
    ListBottomCharSizeInc->MouseDownHandler = [this](qint64, qint64) {
        return UnifiedCMMAction(menuCaption(QStringLiteral("ViewZoomIn")));
    };
    ListBottomShowTaskmenu->MouseDownHandler = [this](qint64, qint64) { return ListBottomShowTaskmenu_MouseDown(); };
    connect(ListBottomShowTaskmenu, &BottomButton::MouseEnter, this, [this] { setCursor(Qt::PointingHandCursor); });
    connect(ListBottomShowTaskmenu, &BottomButton::MouseExit, this, [this] { setCursor(Qt::ArrowCursor); });
}

void WindowMfxProgramming::buildPages()
{
    for (int page = 0; page < mfx::kPageCount; ++page) {
        auto* widget = new QWidget;
        widget->setObjectName(QStringLiteral("PagePanelCVPage(%1)").arg(page));
        PagePanelCV->addWidget(widget);
        // Every page is placed by hand, not only the one on view, so window coordinates hold on all.
        widget->setGeometry(0, 0, 688, 2200);
        const PageDesign& d = kPages[page];
        if (!d.canvas) {
            pPageCanvas[size_t(page)] = widget;
            continue;
        }
        const bool misc = pageAt(page) == Page::Misc;
        auto* canvas = place(new QWidget(widget), d.canvas, (misc ? 188 : 190) - kPagePanelLeft, 10, misc ? 662 : 660, d.contentHeight);
        auto* bar = place(new ScrollBarExtVertically(widget), d.bar, 852 - kPagePanelLeft, 10, 16, d.contentHeight);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(true);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this, page] { scrollPage(pageAt(page)); });
        pPageCanvas[size_t(page)] = canvas;
        pPageScroll[size_t(page)] = bar;
    }
    CanvasIdentifyRoots = pPageCanvas[size_t(pageIndex(Page::Identify))];
    connect(PagePanelCV, &QStackedWidget::currentChanged, this, [this] { PagePanelCV_Change(); });
}

QWidget* WindowMfxProgramming::pageCanvas(Page page) const
{
    return mfx::isPage(pageIndex(page)) ? pPageCanvas[size_t(pageIndex(page))] : nullptr;
}

ScrollBarExtVertically* WindowMfxProgramming::pageScrollBar(Page page) const
{
    return mfx::isPage(pageIndex(page)) ? pPageScroll[size_t(pageIndex(page))] : nullptr;
}

qint64 WindowMfxProgramming::pageScrollOffset(Page page) const
{
    return mfx::isPage(pageIndex(page)) ? pLastScrollTop[size_t(pageIndex(page))] : 0;
}

void WindowMfxProgramming::showPage(Page page)
{
    if (!mfx::isPage(pageIndex(page)))
        return;
    ListBoxMainLeft->SetListIndex(pageIndex(page));
    ListBoxMainLeft_Change();
}

Page WindowMfxProgramming::currentPage() const
{
    return pageAt(PagePanelCV->currentIndex());
}

void WindowMfxProgramming::ListBoxMainLeft_Change()
{
    const qint64 row = ListBoxMainLeft->ListIndex();
    if (row >= 0 && row < ListBoxMainLeft->ListCount())
        PagePanelCV->setCurrentIndex(int(row));
}

void WindowMfxProgramming::PagePanelCV_Change()
{
    // The Edit commands no longer aim at a list of the page that was left.
    thisFocussedListBox = nullptr;
    // Captions set while the page was hidden (a scan, a change of language) were not fitted yet.
    fitCaptions(currentPage());
}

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

void WindowMfxProgramming::scrollPage(Page page)
{
    const size_t i = size_t(pageIndex(page));
    pLastScrollTop[i] = AppHelpers::gmScrollCanvas(pPageCanvas[i], pPageScroll[i], kPages[i].contentHeight + pPageGrowth[i],
                                            pLastScrollTop[i]);
}

QString WindowMfxProgramming::GetTabPanelCaption(qint64 row) const
{
    if (row < 0 || row >= ListBoxMainLeft->ListCount())
        return QString();
    return ListBoxMainLeft->Cell(row, 0);
}

void WindowMfxProgramming::SetTabPanelCaption(qint64 row, const QString& text)
{
    if (row >= 0 && row < ListBoxMainLeft->ListCount())
        ListBoxMainLeft->SetCell(row, 0, text);
}

bool WindowMfxProgramming::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CanvasPopAdr && event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonPress)
        for (size_t i = 0; i < ReadBoxLabels.size(); ++i)
            if (watched == ReadBoxLabels[i]) {
                // click() inverts the box and tells the core, as the box's own press would.
                ReadBoxes[i]->click();
                return true;
            }
    if (ListBoxMainLeft && watched == ListBoxMainLeft->viewport() && event->type() == QEvent::Wheel) {
        // One row per notch, and the list does not scroll a second time on its own.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int rows = -wheel->angleDelta().y() / 120;
        if (ListBoxMainLeft->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && rows != 0)
            ListBoxMainLeft->SetScrollPosition(std::max<qint64>(0, ListBoxMainLeft->ScrollPosition() + rows));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- clearing -----------------------------------------------------------------------------------------

void WindowMfxProgramming::clearAllPanels()
{
    // Identity first, then motor (with its speed table), timer and random, legacy, misc,
    // simulation, sound, outputs, signal and servo, telemetry, energy and SUSI; the mapping page
    // and the rest after them.
    clearPanelsOfPages({Page::Info, Page::Motor, Page::SpeedTable, Page::Timer, Page::LegacyAnalog, Page::LegacyMMDCC,
                        Page::Misc, Page::Simulation, Page::Sound, Page::Outputs, Page::Signal, Page::Servo,
                        Page::Telemetry, Page::Energy, Page::Susi, Page::FuncMapping, Page::Identify, Page::Preferences});
}

// Clears the areas of the pages named, page by page in that order (areas sharing a page in the
// order they were made); areas of other pages keep their values.
void WindowMfxProgramming::clearPanelsOfPages(std::initializer_list<Page> pageOrder)
{
    for (Page page : pageOrder)
        for (MfxAreaPanel* panel : pAreas)
            if (panel->page() == page)
                panel->clear();
}

// --- menus ------------------------------------------------------------------------------------------

void WindowMfxProgramming::bindMenus()
{
    MenuBarOfWindow = menus::installMenuBar(this, MenuBar1::instance());
    // The bar's close item closes this window like its close box.
    menus::bind(this, QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    for (const char* name : {"EditClear", "EditCopy", "EditCopySpecial", "EditSelectAll", "ViewZoomDefault",
                             "ViewZoomIn", "ViewZoomOut", "EditDeselectAll", "EditCut"}) {
        const QString item = QLatin1String(name);
        menus::bind(this, item, [this, item] { return UnifiedCMMAction(menuCaption(item)); });
    }
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
}

QString WindowMfxProgramming::menuCaption(const QString& itemName) const
{
    const MenuItem* item = barItem(itemName);
    return item ? item->Text : QString();
}

void WindowMfxProgramming::Event_EnableMenuItems()
{
    const auto enable = [](const char* name, bool on) {
        if (MenuItem* item = barItem(QLatin1String(name)))
            item->Enabled = on;
    };
    const Page p = currentPage();
    ListBoxExt* f = thisFocussedListBox;
    ListBoxExt* speed = listNamed(QStringLiteral("ListboxCVSpeed"));
    ListBoxExt* m16 = listNamed(QStringLiteral("ListboxFuncMapping16"));
    ListBoxExt* m64 = listNamed(QStringLiteral("ListboxFuncMapping64"));
    const auto rows = [](const ListBox* l) { return l ? l->ListCount() : 0; };
    const auto selected = [](const ListBox* l) { return l ? l->SelCount() : 0; };
    const auto shown = [](const QWidget* w) { return w && !w->isHidden(); };

    enable("ViewZoomIn", true);
    enable("ViewZoomOut", true);
    enable("ViewZoomDefault", true);
    const bool speedPage = p == Page::SpeedTable;
    const bool infoPage = p == Page::Info;
    const bool mappingPage = p == Page::FuncMapping;
    enable("EditSelectAll", (f && rows(f) >= 1) || (speedPage && rows(speed) >= 1) ||
                                (infoPage && rows(ListboxM4VersionStrings) >= 1) ||
                                (mappingPage && shown(m16) && rows(m16) >= 1) || (mappingPage && shown(m64) && rows(m64) >= 1));
    const auto withSelection = [&](bool versionRowsAreEnough) {
        const bool version = versionRowsAreEnough ? rows(ListboxM4VersionStrings) >= 1 : selected(ListboxM4VersionStrings) >= 1;
        return (f && selected(f) >= 1) || (speedPage && selected(speed) >= 1) || (infoPage && version) ||
               (mappingPage && shown(m16) && selected(m16) >= 1) || (mappingPage && shown(m64) && selected(m64) >= 1);
    };
    enable("EditDeselectAll", withSelection(false));
    enable("EditCopy", withSelection(true));
    enable("EditClear", withSelection(true));
    enable("EditCut", withSelection(true));
    enable("EditCopySpecial", (f && f == speed && selected(f) >= 1) || (speedPage && selected(speed) >= 1) ||
                                  mfx::pageHasCopyLines(p));
}

// --- list commands ------------------------------------------------------------------------------------

ListBoxExt* WindowMfxProgramming::listNamed(const QString& name) const
{
    return findChild<ListBoxExt*>(name);
}

bool WindowMfxProgramming::selectLists(bool select)
{
    ListBoxExt* f = thisFocussedListBox;
    if (!f)
        return false;
    const auto apply = [select](ListBox* l) {
        if (!l)
            return;
        if (select)
            helpers().gmSelectAllAction(l);
        else
            helpers().gmDeSelectAllAction(l);
    };
    if (currentPage() == Page::FuncMapping) {
        ListBoxExt* basic = listNamed(QStringLiteral("ListboxFuncBasic"));
        ListBoxExt* m16 = listNamed(QStringLiteral("ListboxFuncMapping16"));
        ListBoxExt* m64 = listNamed(QStringLiteral("ListboxFuncMapping64"));
        const qint64 version = pCore->model.GetBlockVersion(4);
        if ((m16 && f == m16) || version == 1) {
            apply(basic);
            apply(m16);
            return true;
        }
        if ((m64 && f == m64) || version == 2) {
            apply(basic);
            apply(m64);
            return true;
        }
    }
    apply(f);
    return true;
}

bool WindowMfxProgramming::UnifiedCMMAction(const QString& itemText)
{
    if (itemText.isEmpty())
        return false;
    const Page p = currentPage();
    ListBoxExt* f = thisFocussedListBox;
    const auto is = [&itemText, this](const char* item) { return itemText == menuCaption(QLatin1String(item)); };

    if (is("EditClear") || is("EditCut")) {
        if (is("EditCut") && f)
            helpers().gmEditCutCopyClearAction(f, true, false);
        ListBoxExt* speed = listNamed(QStringLiteral("ListboxCVSpeed"));
        if (p == Page::Info || (f && f == ListboxM4VersionStrings)) {
            pCore->ReInitListBoxVersionStrings(false, [this] {
                QVector<int> rows;
                for (qint64 r : ListboxM4VersionStrings->SelectedRows())
                    rows.append(int(r));
                return rows;
            }());
            return true;
        }
        if (p == Page::SpeedTable || (f && f == speed)) {
            if (auto* area = this->area<SpeedTablePanel>())
                area->ReInitListBoxSpeed(false);
            return true;
        }
        if (p == Page::FuncMapping) {
            auto* m16 = findChild<FuncMapListBox*>(QStringLiteral("ListboxFuncMapping16"));
            auto* m64 = findChild<FuncMapMSD3ListBox*>(QStringLiteral("ListboxFuncMapping64"));
            const qint64 version = pCore->model.GetBlockVersion(4);
            if ((f && f == m16) || version == 1) {
                if (m16)
                    m16->ClearAllValues(false);
            } else if ((f && f == m64) || version == 2) {
                if (m64)
                    m64->ClearAllValues(false);
            }
            return true;
        }
        for (int servo = 0; servo <= 1; ++servo)
            if (p == Page::Servo && f && f == listNamed(element("ListboxCVServo", servo))) {
                if (auto* area = this->area<ServoPanel>())
                    area->ReInitListBoxServo(servo, false);
                return true;
            }
        if (p == Page::Signal && f && f == listNamed(QStringLiteral("ListBoxSemaphoreKonfigSidings"))) {
            if (auto* area = this->area<SignalPanel>())
                area->ReInitListBoxSemaphoreKonfigSidings(false);
            return true;
        }
        if (p == Page::Susi && f) {
            for (int i = 3; i <= 5; ++i)
                if (auto* susi = findChild<SUSIListBox*>(element("ListboxSusiCV", i)); susi && f == susi) {
                    susi->ClearSUSICVvalues(false);
                    return true;
                }
        }
        if (!f)
            return false;
        helpers().gmEditCutCopyClearAction(f, false, true);
        return true;
    }
    if (is("EditCopySpecial") && (f || pageIndex(p) >= 0)) {
        if (f && p != Page::Susi)
            return copySpecialRows ? copySpecialRows(f) : false;
        if (pageIndex(p) >= 0)
            return copySpecialPanel ? copySpecialPanel(p) : false;
    }
    if (itemText == mfx::phrase("LanguageTextCopyAsEnumeration") && f)
        return copySpecialSequence ? copySpecialSequence(f) : false;
    if (is("EditCopy") && f) {
        helpers().gmEditCutCopyClearAction(f, true, false);
        return true;
    }
    if (itemText == menuCaption(QStringLiteral("EditCopy")) + QLatin1Char(' ') + phrases().LanguageStringGraphic()) {
        CVCanvas* graph = findChild<CVCanvas*>(QStringLiteral("CanvasCVSpeed"));
        for (int i = 0; i <= 1; ++i)
            if (f && f == listNamed(element("ListboxCVServo", i)))
                graph = findChild<CVCanvas*>(element("CanvasCVServo", i));
        if (graph && !graph->Backdrop().isNull())
            QGuiApplication::clipboard()->setImage(graph->Backdrop());
        return true;
    }
    if (is("EditSelectAll") && f)
        return selectLists(true);
    if (is("EditDeselectAll") && f)
        return selectLists(false);
    if (is("ViewZoomIn")) {
        SetToFontSize(BaseTextSize() + 1);
        return true;
    }
    if (is("ViewZoomOut")) {
        SetToFontSize(BaseTextSize() - 1);
        return true;
    }
    if (is("ViewZoomDefault")) {
        SetToFontSize(kDefaultBaseTextSize);
        return true;
    }
    return false;
}

bool WindowMfxProgramming::ListBottomShowTaskmenu_MouseDown()
{
    PopupMenu menu;
    for (const char* item : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
        menu.Append(ContextualMenus::ApplicationMenuCaption(QLatin1String(item)));
    const int chosen = menu.RunAtMouse();
    if (chosen < 0 || chosen >= menu.Count())
        return false;
    return UnifiedCMMAction(menu.Item(chosen).text);
}

// --- text size ------------------------------------------------------------------------------------------

qint64 WindowMfxProgramming::BaseTextSize() const
{
    return ListBoxMainLeft->font().pointSize();
}

void WindowMfxProgramming::pinFonts()
{
    // Only lists, group boxes, labels and check boxes follow the zoom. Every other control keeps
    // its own size instead of taking its group box's.
    const auto inList = [](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const ListBox*>(p))
                return true;
        return false;
    };
    for (QWidget* w : Content->findChildren<QWidget*>()) {
        const bool zoomed = qobject_cast<ListBox*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                            (qobject_cast<QLabel*>(w) && w->parentWidget() != GroupBoxM4RootWhatToRead);
        // A list's parts (its header and the viewports of list and header, which the header and
        // the rows are painted on) take the list's size: a part kept at its own would be drawn
        // in another size than the one the list measures its rows and headings with.
        if (zoomed || inList(w))
            continue;
        QFont font = w->font();
        font.setPointSizeF(font.pointSizeF());
        w->setFont(font);
    }
}

void WindowMfxProgramming::SetToFontSize(qint64 size)
{
    // Below the lower bound the smallest captions would have no size at all.
    const int n = int(std::clamp(size, kMinBaseTextSize, kMaxBaseTextSize));
    const QList<ListBox*> identify = {ListboxM4RootElements, ListboxM4RootBlockbeschreibung, ListboxM4RootGroupOffsets};
    const QStringList mapping = {QStringLiteral("ListboxFuncBasic"), QStringLiteral("ListboxFuncMapping16"),
                                 QStringLiteral("ListboxFuncMapping64")};
    // A caption that follows the zoom, one point under the base size.
    const auto zoom = [n](QWidget* w) {
        controls::setPoints(w, n - 1);
        fittext::measureAt(w, int(kDefaultBaseTextSize) - 1);
        mfx::ElidedCaptions::instance().take(w);
    };
    for (QWidget* w : Content->findChildren<QWidget*>()) {
        // Captions shrunk to fit take the new size as their own.
        w->setProperty(kFitBasePoints, QVariant());
        if (auto* list = qobject_cast<ListBox*>(w)) {
            int points = n;
            if (mapping.contains(list->objectName()))
                points = n - 1;
            else if (identify.contains(list) || list->objectName().startsWith(QLatin1String("ListboxM4Directory")))
                points = n - 2;
            list->SetTextSize(points);
        } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QCheckBox*>(w)) {
            zoom(w);
        } else if (qobject_cast<QLabel*>(w) && w->parentWidget() != GroupBoxM4RootWhatToRead && w != ListBottomBack &&
                   w != HinweisTextSchreibErfolg) {
            // The status line keeps the size it opens at: its box holds the longest messages only
            // in that size, and a zoom back must not leave it larger than it opened.
            zoom(w);
        }
    }
    if (auto* speed = findChild<CVCanvas*>(QStringLiteral("CanvasCVSpeed")))
        speed->SetAsterixSize(n - 6);
    pAddressLabelPoints = n - 1;
    if (Content)
        AdjustControlsToWindowSize();
}

// --- layout ----------------------------------------------------------------------------------------------

void WindowMfxProgramming::captureDesign()
{
    pDesign.clear();
    pDesignWidgets.clear();
    for (QWidget* w : Content->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        pDesign.insert(name, QRect(w->mapTo(Content, QPoint(0, 0)), w->size()));
        pDesignWidgets.insert(name, w);
    }
}

void WindowMfxProgramming::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (Content)
        AdjustControlsToWindowSize();
}

void WindowMfxProgramming::AdjustControlsToWindowSize()
{
    const int w = Content->width();
    const int h = Content->height();
    // Buttons and labels whose caption is wider than designed: the pass makes room for them, as
    // they need it at the default text size.
    mfx::layout::Widths needs;
    for (auto it = pDesignWidgets.cbegin(); it != pDesignWidgets.cend(); ++it) {
        QWidget* widget = it.value();
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!qobject_cast<const QAbstractButton*>(widget) && !(label && !label->wordWrap()))
            continue;
        const int need = defaultCaptionNeed(widget);
        if (need > pDesign.value(it.key()).width())
            needs.insert(it.key(), need);
    }
    const mfx::layout::Rects rects = mfx::layout::AdjustControlsToWindowSize(w, h, pDesign, needs);
    // The pages are placed by hand: the page panel lays out only the page on view.
    const QRect panel = rects.value(QStringLiteral("PagePanelCV"));
    for (int page = 0; page < PagePanelCV->count(); ++page)
        PagePanelCV->widget(page)->setGeometry(0, 0, std::max(0, panel.width()), std::max(0, panel.height()));
    // Parents first, so that a child's window coordinates are taken against its parent's new place.
    std::vector<std::pair<int, QWidget*>> widgets;
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        QWidget* widget = it.key() == QLatin1String("PagePanelCV") ? PagePanelCV : Content->findChild<QWidget*>(it.key());
        int depth = 0;
        for (QWidget* p = widget; p && p != Content; p = p->parentWidget())
            ++depth;
        if (widget)
            widgets.emplace_back(depth, widget);
    }
    std::stable_sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, widget] : widgets) {
        const QRect r = rects.value(widget->objectName());
        // On a scrolled canvas the contents stand higher than designed; the pass never sets a
        // top there, so the current one stays.
        bool scrolled = false;
        for (QWidget* p = widget->parentWidget(); p && p != Content && !scrolled; p = p->parentWidget())
            for (int page = 0; page < mfx::kPageCount; ++page)
                scrolled = scrolled || (kPages[page].canvas && p == pPageCanvas[size_t(page)]);
        const QPoint parentAt = widget->parentWidget() ? widget->parentWidget()->mapTo(Content, QPoint(0, 0)) : QPoint();
        QRect now = widget->geometry();
        now.moveLeft(r.x() - parentAt.x());
        if (!scrolled)
            now.moveTop(r.y() - parentAt.y());
        // Qt shows a negative size as an empty one.
        now.setWidth(std::max(0, r.width()));
        now.setHeight(std::max(0, r.height()));
        widget->setGeometry(now);
    }
    // The areas grow with their page so that their group boxes are not cut off.
    for (const auto& [panelWidget, design] : pAreaDesign) {
        const Page page = panelWidget->page();
        QWidget* canvas = pageCanvas(page);
        const bool hasCanvas = mfx::isPage(pageIndex(page)) && kPages[pageIndex(page)].canvas;
        // A page without a canvas is its area's: the area fills it, as it does itself when the
        // page is resized. Grown from the page's height when it was made, its lists would reach
        // far below the window, their last rows out of reach.
        if (!hasCanvas && canvas) {
            panelWidget->setGeometry(canvas->rect());
            continue;
        }
        const int designWidth = hasCanvas ? (page == Page::Misc ? 662 : 660) : 688;
        const int grow = std::max(0, (canvas ? canvas->width() : designWidth) - designWidth);
        const int growDown = hasCanvas ? 0 : std::max(0, h - 530);
        QRect now = panelWidget->geometry();
        now.setWidth(design.width() + grow);
        now.setHeight(design.height() + growDown);
        panelWidget->setGeometry(now);
    }
    if (auto* mapping = area<FuncMappingPanel>())
        mapping->placeLists();
    fitCaptions(currentPage());
    // A canvas of another height (or contents grown for their captions) changes how far a scroll
    // bar's place moves the contents: a page scrolled to its end would otherwise keep its last
    // lines below the window's edge with no room left on its bar to reach them.
    for (int page = 0; page < mfx::kPageCount; ++page)
        if (pPageScroll[size_t(page)])
            scrollPage(pageAt(page));
    update();
}

// --- the menu command -----------------------------------------------------------------------------------

namespace mfx {
WindowMfxProgramming* ShowMfxProgrammingWindow()
{
    WindowMfxProgramming* w = SingleWindow<WindowMfxProgramming>::instance([] { return new WindowMfxProgramming(); });
    showInFront(w);
    return w;
}

void InstallMfxWindow()
{
    menus::bindApp(QStringLiteral("CommunicateCS2MfxCVProg"), [] { return ShowMfxProgrammingWindow() != nullptr; });
    // The table editor opens a window of its own for every loco it hands over.
    metainfos::registry().newMfxWindow = []() -> metainfos::MfxProgrammingTarget* { return NewMfxProgrammingWindow(); };
}
}
