// The frame of the mfx window: navigation and pages, the bottom bar, the menu commands and their
// enabling, the list commands, the text size and the layout on resize.
#include "mfx/window/WindowMfxProgramming.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QWheelEvent>
#include <algorithm>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "controls/BottomButton.h"
#include "controls/CVCanvas.h"
#include "controls/ContextualMenus.h"
#include "controls/ControlFactory.h"
#include "controls/ElidedCaptions.h"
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
#include "mfx/window/MfxLayout.h"
#include "mfx/window/MfxNumberColumns.h"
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
    // The second press of a double-click comes as a double-click event: a press all the same.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == CanvasPopAdr && press)
        return true;
    // The window's size reaches the contents through the scroll area, which gives them at least
    // the size they open at.
    if (watched == Content && event->type() == QEvent::Resize) {
        AdjustControlsToWindowSize();
        return false;
    }
    if (press)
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
    // A quit ends every wait at once: the writes the user pressed and that are not over would
    // go without a word. A window closed before its writes were over asks as well.
    menus::setQuitQuestion(
        this, [this] { return pTransfer->mayQuit() ? menus::QuitAnswer::GoOn : menus::QuitAnswer::Cancel; }, {});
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
        controls::ElidedCaptions::instance().take(w);
    };
    forgetShrunkCaptions();
    for (QWidget* w : Content->findChildren<QWidget*>()) {
        if (auto* list = qobject_cast<ListBox*>(w)) {
            int points = n;
            if (mapping.contains(list->objectName()))
                points = n - 1;
            else if (identify.contains(list) || list->objectName().startsWith(QLatin1String("ListboxM4Directory")))
                points = n - 2;
            list->SetTextSize(points);
            if (auto* ext = qobject_cast<ListBoxExt*>(list))
                mfx::FitNumberColumns(ext);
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

void WindowMfxProgramming::AdjustControlsToWindowSize()
{
    const int w = Content->width();
    const int h = Content->height();
    const mfx::layout::Rects rects = mfx::layout::AdjustControlsToWindowSize(w, h, pDesign, captionNeeds());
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
