/*
 * Builds a small two-tab help window and fills it with texts in the current language. The labels
 * are siblings of the tab widget, lying over its empty pages, and showPageOf() shows the ones that
 * belong to the selected tab. AdjustToLanguage() sets the texts and then has FitRows() place the
 * labels by the height those texts need.
 */
#include "windows/help/WindowCVprogHelp.h"

#include <QEvent>
#include <QMenuBar>
#include <QTabWidget>

#include "common/Settings.h"
#include "controls/CVCanvas.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "windows/help/HelpTextFiles.h"


namespace cvproghelp {

QString DragModifierName()
{
    // The key the graphs take for a picture drag, by the graphs' own definition.
    return CVCanvas::PictureDragKeyName();
}

QString Text(const QString& key, qint64 language)
{
    // Any id outside 1 to 4 becomes 0, so language 7 reads the entries of language 0.
    const qint64 set = language >= 1 && language <= 4 ? language : 0;
    // Placeholders are filled after the lookup, so "{cmd}" works in a fallback text as well.
    return helptexts::fill(helptexts::text(QStringLiteral("cvprog"), key, set),
                           {{QStringLiteral("cmd"), DragModifierName()}});
}

QString Title(qint64 language)
{
    return Text(QStringLiteral("Title"), language) + QStringLiteral(" '") + Text(QStringLiteral("Tab0"), language)
           + QLatin1Char('\'');
}

}   // namespace cvproghelp

namespace {

// Positions are relative to the central widget, not to a tab page, because the labels are children
// of the former.
struct LabelPlace {
    int left, top, width, height;
    bool heading;   // bold, 12 point, one line
    bool shown;
};

// The index is also the number in the text key "SpeedTable<i>" and the one FitRows() groups into
// rows, so all three must change together.
const LabelPlace kSpeedTable[12] = {
    {28, 50, 405, 18, true, true},   {33, 69, 120, 32, false, true},   {158, 69, 275, 30, false, true},
    {33, 104, 120, 32, false, true}, {158, 104, 275, 30, false, true}, {28, 151, 405, 18, true, true},
    {33, 171, 120, 32, false, true}, {158, 171, 275, 50, false, true}, {33, 225, 120, 32, false, true},
    {158, 225, 275, 30, false, true}, {28, 271, 405, 18, true, false}, {33, 291, 400, 55, false, false},
};
const LabelPlace kM4CV[4] = {
    {30, 50, 400, 40, false, true},
    {30, 90, 400, 60, false, true},
    {30, 150, 400, 140, false, true},
    {30, 300, 400, 40, true, true},
};

}   // namespace

WindowCVprogHelp* WindowCVprogHelp::Instance()
{
    // The constructor is private; the lambda may call it because it stands inside a member
    // function.
    return SingleWindow<WindowCVprogHelp>::instance([] { return new WindowCVprogHelp(); });
}

bool WindowCVprogHelp::exists()
{
    return SingleWindow<WindowCVprogHelp>::exists();
}

WindowCVprogHelp* WindowCVprogHelp::ShowWindow()
{
    WindowCVprogHelp* w = Instance();
    // Relabel before showing, so that no laid-out text flashes up.
    w->AdjustToLanguage();
    showInFront(w);
    return w;
}

WindowCVprogHelp::WindowCVprogHelp()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowCVprogHelp"));
    // Closing destroys the window, so a pointer from Instance() must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hilfe"));
    auto* area = new QWidget(this);
    area->setFixedSize(460, 365);
    setCentralWidget(area);

    TabPanelHelps = new QTabWidget(area);
    TabPanelHelps->setObjectName(QStringLiteral("TabPanelHelps"));
    TabPanelHelps->setGeometry(9, 4, 442, 346);
    // Text sizes are in pixels, as the laid-out label sizes expect (see the general help window).
    QFont tabFont = TabPanelHelps->font();
    tabFont.setPixelSize(11);
    TabPanelHelps->setFont(tabFont);
    TabPanelHelps->addTab(new QWidget(), QStringLiteral("M4-CV-Programmierung"));
    TabPanelHelps->addTab(new QWidget(), QStringLiteral("Maussteuerung Motorkennlinie"));
    connect(TabPanelHelps, &QTabWidget::currentChanged, this, [this](int tab) { showPageOf(tab); });

    auto make = [&](const QString& name, const LabelPlace& p, int tab) {
        auto* l = new StaticTextExt(area);
        l->setObjectName(name);
        l->setGeometry(p.left, p.top, p.width, p.height);
        QFont f = l->font();
        f.setPixelSize(p.heading ? 12 : 10);
        f.setBold(p.heading);
        l->setFont(f);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Only headings laid out one line high stay unwrapped. The last M4CV label is a heading
        // too, but its height of 40 leaves room for two lines, so it wraps.
        l->setWordWrap(!(p.heading && p.height <= 18));
        // The CV-list section stays hidden; its texts are kept current all the same.
        l->setProperty("neverShown", !p.shown);
        pages_.emplace_back(l, tab);
        return l;
    };
    for (int i = 0; i < 12; ++i)
        StaticTextSpeedTable[i] = make(QStringLiteral("StaticTextSpeedTable%1").arg(i), kSpeedTable[i], 1);
    for (int i = 0; i < 4; ++i)
        StaticTextM4CV[i] = make(QStringLiteral("StaticTextM4CV%1").arg(i), kM4CV[i], 0);
    // Labels and tab widget share a parent, so the labels must be on top or the tab pages would
    // cover them.
    for (auto& [l, tab] : pages_)
        l->raise();
    // Adding the first tab set the current index before the signal was connected, so the first
    // page is shown by hand.
    showPageOf(0);

    AddMenuHandlers();
    // This comes after AddMenuHandlers(), so that a menu bar inside the window counts in the size
    // hint.
    setFixedSize(sizeHint());
}

void WindowCVprogHelp::showPageOf(int tab)
{
    // The property outranks the tab: selecting tab 1 shows speed-table labels 0 to 9, while 10 and
    // 11 stay hidden.
    for (auto& [l, page] : pages_)
        l->setVisible(page == tab && !l->property("neverShown").toBool());
}

void WindowCVprogHelp::AddMenuHandlers()
{
    menus::installMenuBar(this, *appMenus().MenuBar);
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

void WindowCVprogHelp::AdjustToLanguage()
{
    const qint64 language = settings().gLanguage;
    auto shown = [language](const QString& key) { return helptexts::labelText(cvproghelp::Text(key, language)); };
    TabPanelHelps->setTabText(0, shown(QStringLiteral("Tab0")));
    TabPanelHelps->setTabText(1, shown(QStringLiteral("Tab1")));
    for (int i = 0; i < 12; ++i)
        StaticTextSpeedTable[i]->setText(shown(QStringLiteral("SpeedTable%1").arg(i)));
    // The order has no effect on the result, since each label gets the text of its own number.
    for (int i : {3, 0, 1, 2})
        StaticTextM4CV[i]->setText(shown(QStringLiteral("M4CV%1").arg(i)));
    setWindowTitle(cvproghelp::Title(language));
    // Must follow the setText() calls, because the row heights are measured from the new texts.
    FitRows();
}

// The laid-out heights suit short texts; a longer one pushes the rows below it down rather than
// being cut off (the tabs have room to spare at the bottom).
void WindowCVprogHelp::FitRows()
{
    auto fit = [](const std::vector<std::vector<std::pair<StaticTextExt*, const LabelPlace*>>>& rows) {
        int bottom = 0;
        for (const auto& row : rows) {
            // Tops start from the layout table, not from the current geometry, so repeated calls
            // don't add up and a shorter language moves rows back up. Example: the first heading
            // ends at 68, so labels 1 and 2 start at 70. If one needs 40 instead of 32, the row
            // ends at 110 and the next starts at 112, not 104. That row ends at 144, so the
            // heading at 151 stays put.
            const int top = qMax(row.front().second->top, bottom + 2);
            int height = 0;
            for (const auto& [l, p] : row)
                height = qMax(height, qMax(p->height, l->wordWrap() ? l->heightForWidth(p->width) : p->height));
            for (const auto& [l, p] : row)
                l->setGeometry(p->left, top, p->width, l->wordWrap() ? height : p->height);
            bottom = top + height;
        }
    };
    auto st = [this](int i) { return std::make_pair(StaticTextSpeedTable[i], &kSpeedTable[i]); };
    auto m4 = [this](int i) { return std::make_pair(StaticTextM4CV[i], &kM4CV[i]); };
    // The hidden rows 10 and 11 come last, so they can't push a visible row down.
    fit({{st(0)}, {st(1), st(2)}, {st(3), st(4)}, {st(5)}, {st(6), st(7)}, {st(8), st(9)}, {st(10)}, {st(11)}});
    // The other tab is a separate call because its labels cover the same area and must start again
    // from the top.
    fit({{m4(0)}, {m4(1)}, {m4(2)}, {m4(3)}});
}

void WindowCVprogHelp::Event_Activate()
{
    appMenus().SetMenuFensterSchliessenStandardText();
    // Texts are set again on activation, so a language changed while another window was in front
    // is picked up here.
    AdjustToLanguage();
}

// The Window menu is refreshed by every enable pass, so only Close is left to enable here.
void WindowCVprogHelp::Event_EnableMenuItems()
{
    if (MenuItem* close = appMenus().FileClose())
        close->Enabled = true;
}

bool WindowCVprogHelp::_FileClose_Action()
{
    // With WA_DeleteOnClose Qt defers the deletion to the event loop, so the object still exists
    // when this returns.
    close();
    return true;
}

bool WindowCVprogHelp::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    // Activation is only observed; the event still goes to QMainWindow for its normal handling.
    return QMainWindow::event(e);
}
