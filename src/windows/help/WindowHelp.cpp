#include "windows/help/WindowHelp.h"

#include <QEvent>
#include <QFontInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureStore.h"
#include "platform/SingleWindow.h"
#include "windows/help/HelpTextFiles.h"
#include "windows/help/WindowHelpLayout.h"


namespace {

// A picture of one of the table editor's controls; it only illustrates the text beside it.
class HelpPicture : public QWidget {
public:
    HelpPicture(const QString& picture, const QString& standIn, QWidget* parent)
        : QWidget(parent), picture_(PictureStore::picture(picture)), standIn_(standIn)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!picture_.isNull()) {
            p.drawPixmap(rect(), picture_);
            return;
        }
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Button));
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 3, 3);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, standIn_);
    }

private:
    QPixmap picture_;
    QString standIn_;
};

// The laid-out label sizes are made for text whose point is one pixel (72 dots per inch); Qt's
// points at a screen's 96 dpi would overflow every label, so the sizes are taken as pixels.
QFont sizedFont(QFont f, int points, bool bold = false, bool underline = false)
{
    f.setPixelSize(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// The laid-out boxes are fixed, and a text in a longer language may need more room than its box
// has: it is drawn a little smaller rather than cut off, down to two points below the window's
// own text, which stays readable.
int smallestPixels(const QWidget* w)
{
    const QFontInfo own(w->window()->font());
    const qreal dpi = w->logicalDpiY() > 0 ? w->logicalDpiY() : 96;
    return std::max(9, int(std::ceil((own.pointSizeF() - 2.0) * dpi / 72.0)));
}

void fitLabel(StaticTextExt* l, int pixels)
{
    QFont f = l->font();
    f.setPixelSize(pixels);
    l->setFont(f);
    if (!l->wordWrap())
        return;
    const int smallest = smallestPixels(l);
    while (pixels > smallest && l->heightForWidth(l->width()) > l->height()) {
        f.setPixelSize(--pixels);
        l->setFont(f);
    }
}

void fitTabs(QTabWidget* tabs, int pixels)
{
    QFont f = tabs->font();
    f.setPixelSize(pixels);
    tabs->setFont(f);
    const int smallest = smallestPixels(tabs);
    while (pixels > smallest && tabs->tabBar()->sizeHint().width() > tabs->width() - 8) {
        f.setPixelSize(--pixels);
        tabs->setFont(f);
    }
}

}   // namespace

WindowHelp* WindowHelp::Instance()
{
    return SingleWindow<WindowHelp>::instance([] { return new WindowHelp(); });
}

bool WindowHelp::exists()
{
    return SingleWindow<WindowHelp>::exists();
}

WindowHelp::WindowHelp()
{
    setObjectName(QStringLiteral("WindowHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(settings().gAppName + QStringLiteral(" Help"));
    setCentralWidget(new QWidget(this));
    centralWidget()->installEventFilter(this);
    buildControls();
    AddMenuHandlers();
    // The content area is what the layout and the sizes are about; the menu bar comes on top.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(64, 64 + bar);
    setMaximumSize(32000, 32000);
    resize(helpwindow::kInitialWidth, helpwindow::kInitialHeight + bar);
    centralWidget()->resize(helpwindow::kInitialWidth, helpwindow::kInitialHeight);
    AdjustTabPanelSize();
}

void WindowHelp::buildControls()
{
    QWidget* area = centralWidget();
    const WindowHelpGeometry g = helpwindow::LaidOutGeometry();

    TabPanelHelp = new QTabWidget(area);
    TabPanelHelp->setObjectName(QStringLiteral("TabPanelHelp"));
    TabPanelHelp->setGeometry(g.tabPanel);
    TabPanelHelp->setFont(sizedFont(TabPanelHelp->font(), 12));
    for (const char* caption : {"What to edit", "Using the editor", "Uploading", "Repacking TGZ", "Senden", "News"})
        TabPanelHelp->addTab(new QWidget(), QString::fromLatin1(caption));
    connect(TabPanelHelp, &QTabWidget::currentChanged, this, [this](int tab) { showPageOf(tab); });

    auto label = [&](const QString& name, QRect r, int tab, bool singleLine = false, bool bold = false) {
        auto* l = new StaticTextExt(area);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFont(sizedFont(l->font(), 12, bold, singleLine && !bold));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(!singleLine);
        pages_.emplace_back(l, tab);
        return l;
    };
    for (int i = 0; i < 6; ++i)
        StaticTextTaskEdit[i] = label(QStringLiteral("StaticTextTaskEdit%1").arg(i), g.taskEdit[i], 0, i == 2 || i == 4,
                                      i == 2 || i == 4);
    StaticTextTaskEdit[2]->setText(QStringLiteral("gleisbild.cs2"));
    StaticTextTaskEdit[4]->setText(QStringLiteral("prefs.cs2"));
    for (int i = 0; i < 9; ++i)
        StaticTextTerrEdit[i] = label(QStringLiteral("StaticTextTerrEdit%1").arg(i), g.terrEdit[i], 1, i == 1);
    for (int i = 0; i < 6; ++i)
        StaticTextTerrUpload[i] = label(QStringLiteral("StaticTextTerrUpload%1").arg(i), g.terrUpload[i], 2,
                                        i == 0 || i == 2);
    StaticTextSending[0] = label(QStringLiteral("StaticTextSending0"), g.sending, 4);

    auto textArea = [&](const QString& name, QRect r, int tab, int points) {
        auto* e = new QPlainTextEdit(area);
        e->setObjectName(name);
        e->setGeometry(r);
        e->setFont(sizedFont(e->font(), points));
        // The user may type notes here; the next activation puts the help text back.
        e->setTabChangesFocus(true);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pages_.emplace_back(e, tab);
        return e;
    };
    EditFieldAreaRepack = textArea(QStringLiteral("EditFieldAreaRepack"), g.repack, 3, 10);
    EditFieldAreaNews = textArea(QStringLiteral("EditFieldAreaNews"), g.news, 5, 12);

    struct Pic { const char* picture; const char* standIn; QRect r; int tab; };
    const Pic buttons[7] = {
        {"greybuttonPlusAbove", "+\u25B2", QRect(20, 189, 35, 29), 1},
        {"greybuttonPlusBelow", "+\u25BC", QRect(305, 189, 35, 29), 1},
        {"greybuttonDuplicate", "2\u00D7", QRect(20, 223, 35, 29), 1},
        {"greybuttonMinus", "\u2212", QRect(20, 257, 35, 29), 1},
        {"greybuttonLocoM4CV", "CV", QRect(20, 215, 35, 29), 2},
        {"greybuttonUpload", "\u25B2", QRect(20, 65, 35, 29), 2},
        {"greybuttonLocoLoad", "\u25B6", QRect(20, 330, 35, 29), 2},
    };
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(area);
        b->setObjectName(QStringLiteral("BevelButtonTerrEdit%1").arg(i));
        b->setGeometry(buttons[i].r);
        b->setFocusPolicy(Qt::NoFocus);
        // Only a picture of the table editor's button: it takes no click.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPixmap icon = PictureStore::picture(QString::fromLatin1(buttons[i].picture));
        if (icon.isNull())
            b->setText(QString::fromUtf8(buttons[i].standIn));
        else {
            b->setIcon(QIcon(icon));
            b->setIconSize(QSize(33, 27));
        }
        BevelButtonTerrEdit[i] = b;
        pages_.emplace_back(b, buttons[i].tab);
    }
    CanvasTerrEdit[0] = new HelpPicture(QStringLiteral("greybuttonDragReorderON"), QStringLiteral("\u21C5 drag"), area);
    CanvasTerrEdit[0]->setGeometry(20, 295, 118, 27);
    CanvasTerrEdit[1] = new HelpPicture(QStringLiteral("greybuttonExampleListboxresizer"), QStringLiteral("\u2194"), area);
    CanvasTerrEdit[1]->setGeometry(20, 355, 118, 35);
    pages_.emplace_back(CanvasTerrEdit[0], 1);
    pages_.emplace_back(CanvasTerrEdit[1], 1);

    for (auto& [w, tab] : pages_)
        w->raise();
    showPageOf(0);
}

void WindowHelp::showPageOf(int tab)
{
    for (auto& [w, page] : pages_)
        w->setVisible(page == tab);
}

void WindowHelp::AddMenuHandlers()
{
    menus::installMenuBar(this, *appMenus().MenuBar);
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

// The Window menu is refreshed by every enable pass, so only Close is left to enable here.
void WindowHelp::Event_EnableMenuItems()
{
    if (MenuItem* close = appMenus().FileClose())
        close->Enabled = true;
}

bool WindowHelp::_FileClose_Action()
{
    close();
    return true;
}

void WindowHelp::ShowMeNow()
{
    AdjustToLanguage();
    showInFront(this);
}

void WindowHelp::ShowNews()
{
    TabPanelHelp->setCurrentIndex(helpwindow::TabNews);
}

void WindowHelp::AdjustToLanguage()
{
    texts_ = helpwindow::AssembleTexts();
    setWindowTitle(texts_.title);
    for (int i = 0; i < 6; ++i)
        TabPanelHelp->setTabText(i, helptexts::labelText(texts_.tabs[i]));
    for (int i = 0; i < 6; ++i)
        StaticTextTaskEdit[i]->setText(helptexts::labelText(texts_.taskEdit[i]));
    for (int i = 0; i < 9; ++i)
        StaticTextTerrEdit[i]->setText(helptexts::labelText(texts_.terrEdit[i]));
    for (int i = 0; i < 6; ++i)
        StaticTextTerrUpload[i]->setText(helptexts::labelText(texts_.terrUpload[i]));
    StaticTextSending[0]->setText(helptexts::labelText(texts_.sending));
    EditFieldAreaRepack->setPlainText(helptexts::areaText(texts_.repack));
    EditFieldAreaNews->setPlainText(helptexts::areaText(texts_.news));
    FitTexts();
}

void WindowHelp::FitTexts()
{
    fitTabs(TabPanelHelp, 12);
    // The first page is plain paragraphs: each follows the one above it half a line apart, so no
    // language leaves gaps where a longer one needed the room, and none runs into the next.
    // The last paragraph keeps its bottom edge.
    const auto& task = StaticTextTaskEdit;
    const int last = task[5]->geometry().bottom();
    const std::vector<std::vector<StaticTextExt*>> rows{{task[0]}, {task[1]}, {task[2], task[3]}, {task[4], task[5]}};
    int below = -1;
    for (const auto& row : rows) {
        int bottom = 0;
        for (StaticTextExt* l : row) {
            QFont f = l->font();
            f.setPixelSize(12);
            l->setFont(f);
            const int top = below < 0 ? l->y() : below;
            const int height = l->wordWrap() ? l->heightForWidth(l->width()) : l->fontMetrics().height();
            const bool lastRow = l == task[5];
            l->setGeometry(l->x(), top, l->width(), lastRow ? std::max(height, last - top + 1) : height);
            bottom = std::max(bottom, top + height);
        }
        below = bottom + rows.front().front()->fontMetrics().height() / 2;
    }
    // On the other pages a text stands beside the pictures it explains. One that needs more lines
    // than its box has even at the smallest size takes them, and what lies below it on its page
    // moves down as far (a text reaching the panel's bottom gives up the height instead).
    std::vector<std::pair<QWidget*, int>> byTop(pages_.begin(), pages_.end());
    std::stable_sort(byTop.begin(), byTop.end(), [](const auto& a, const auto& b) { return a.first->y() < b.first->y(); });
    const int panelBottom = TabPanelHelp->geometry().bottom();
    for (auto& [w, tab] : byTop) {
        auto* l = qobject_cast<StaticTextExt*>(w);
        if (!l || tab == 0)
            continue;
        fitLabel(l, 12);
        const int grow = l->wordWrap() ? l->heightForWidth(l->width()) - l->height() : 0;
        if (grow <= 0)
            continue;
        const int oldBottom = l->geometry().bottom();
        l->resize(l->width(), l->height() + grow);
        for (auto& [other, page] : pages_) {
            if (page != tab || other == l || other->y() < oldBottom - 1)
                continue;
            const bool reachesBottom = other->geometry().bottom() + grow > panelBottom;
            other->setGeometry(other->x(), other->y() + grow, other->width(),
                               reachesBottom ? std::max(0, other->height() - grow) : other->height());
        }
    }
}

void WindowHelp::AdjustTabPanelSize()
{
    const QSize s = centralWidget()->size();
    const WindowHelpGeometry g = helpwindow::FittedGeometry(s.width(), s.height());
    TabPanelHelp->setGeometry(g.tabPanel);
    for (int i = 0; i < 6; ++i)
        StaticTextTaskEdit[i]->setGeometry(g.taskEdit[i]);
    for (int i = 0; i < 9; ++i)
        StaticTextTerrEdit[i]->setGeometry(g.terrEdit[i]);
    for (int i = 0; i < 6; ++i)
        StaticTextTerrUpload[i]->setGeometry(g.terrUpload[i]);
    StaticTextSending[0]->setGeometry(g.sending);
    EditFieldAreaRepack->setGeometry(g.repack);
    EditFieldAreaNews->setGeometry(g.news);
    FitTexts();
}

bool WindowHelp::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        AdjustToLanguage();
    return QMainWindow::event(e);
}

bool WindowHelp::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == centralWidget() && e->type() == QEvent::Resize)
        AdjustTabPanelSize();
    return QMainWindow::eventFilter(watched, e);
}

void WindowHelp::showEvent(QShowEvent* e)
{
    // A plain show (not through ShowMeNow) must not show the laid-out stand-in texts either.
    AdjustToLanguage();
    QMainWindow::showEvent(e);
}
