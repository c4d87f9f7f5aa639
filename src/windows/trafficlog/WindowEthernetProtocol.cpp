/*
 * Shows the rows of the shared traffic log in a TrafficLogView and carries out the edit commands
 * on them. The model comes from channels::trafficLog() and is not created here. Menu commands
 * arrive by name through the handlers bound in the constructor; copy, cut and clear all end in
 * copySelectedRows. followEnd_, kept up to date by the scroll bar's signal, decides whether new
 * rows and showing the window scroll to the end.
 */
#include "windows/trafficlog/WindowEthernetProtocol.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"

WindowEthernetProtocol* WindowEthernetProtocol::instance()
{
    // The lambda stands inside a member function, so it may call the private constructor.
    return SingleWindow<WindowEthernetProtocol>::instance([] { return new WindowEthernetProtocol(); });
}

WindowEthernetProtocol* WindowEthernetProtocol::existing()
{
    return SingleWindow<WindowEthernetProtocol>::existing();
}

WindowEthernetProtocol::WindowEthernetProtocol(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("WindowEthernetProtocol"));
    setWindowTitle(QStringLiteral("Ethernet - Protocol"));
    resize(521, 197);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    model_ = channels::trafficLog().model();
    auto* central = new QWidget(this);
    // A plain child widget does not paint its own background without this, and the white would be
    // missing from the margin around the list.
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 8);
    ListBoxIncoming = new TrafficLogView(central);
    ListBoxIncoming->setObjectName(QStringLiteral("ListBoxIncoming"));
    ListBoxIncoming->setModel(model_);
    ListBoxIncoming->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxIncoming->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Frame rows are columns of hex digits; they line up only in a fixed-width font.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSize(10);
    ListBoxIncoming->setFont(f);
    layout->addWidget(ListBoxIncoming);
    setCentralWidget(central);
    connect(model_, &TrafficLogModel::rowsAppended, this, &WindowEthernetProtocol::followNewestRow);
    // The list follows new rows while the user keeps it at the end; scrolling up stops that
    // until the user comes back to the last row.
    QScrollBar* bar = ListBoxIncoming->verticalScrollBar();
    // Growth raises the maximum but leaves the value alone, so this signal stays silent and
    // followEnd_ survives until followNewestRow scrolls. At value 94 of 94, ten more rows make the
    // maximum 104 while followEnd_ is still true.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { followEnd_ = value >= bar->maximum(); });

    menuBarView_ = menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    AddMenuHandlers();
    AdjustToLanguage();
}

void WindowEthernetProtocol::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("FileClose"), [this] { _FileClose_Action(); return true; });
    menus::bind(this, QStringLiteral("EditCopy"), [this] { _EditCopy_Action(); return true; });
    menus::bind(this, QStringLiteral("EditSelectAll"), [this] { _EditSelectAll_Action(); return true; });
    menus::bind(this, QStringLiteral("EditCut"), [this] { _EditCut_Action(); return true; });
    menus::bind(this, QStringLiteral("EditClear"), [this] { _EditClear_Action(); return true; });
    menus::bind(this, QStringLiteral("PreferencesMenuItem"), [this] { return _PreferencesMenuItem_Action(); });
    menus::bind(this, QStringLiteral("AboutMenuItem"), [this] { return _AboutMenuItem_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

void WindowEthernetProtocol::AdjustToLanguage()
{
    // The cut is by count, so the caption has to end in three characters that can go. Without an
    // item or a caption the title stays as it was.
    const MenuItem* item = appMenus().CommunicateProtocolMenuItem();
    if (item && !item->Text.isEmpty())
        setWindowTitle(item->Text.left(item->Text.size() - 3));
}

void WindowEthernetProtocol::followNewestRow()
{
    if (followEnd_)
        ListBoxIncoming->scrollToBottom();
}

void WindowEthernetProtocol::copySelectedRows(bool copy, bool remove)
{
    // Flushed before the selection is read, so that the row numbers taken from it fit the model
    // they are then used on.
    model_->flush();
    if (model_->rowCount() == 0)
        return;
    QList<int> rows;
    const QItemSelection selection = ListBoxIncoming->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    // Ranges come in no fixed order: selecting rows 7 to 8 and then 2 to 3 has to copy 2, 3, 7, 8.
    // Removing doubles keeps a row in two overlapping ranges from being copied twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // With nothing selected, the clipboard keeps its contents.
    if (copy && !rows.isEmpty()) {
        // One row goes without a line end, so it pastes into a field as it stands; several rows
        // each end in CR LF.
        QString text;
        if (rows.size() == 1) {
            text = model_->rowText(rows.first());
        } else {
            for (int r : rows) {
                text += model_->rowText(r);
                text += QLatin1String("\r\n");
            }
        }
        helpers().clipboardSetText(text);
    }
    // Comes last because a cut needs the rows' text before they go.
    if (remove)
        model_->removeViewRows(rows);
}

void WindowEthernetProtocol::_FileClose_Action() { hide(); }
void WindowEthernetProtocol::_EditCopy_Action() { copySelectedRows(true, false); }
void WindowEthernetProtocol::_EditCut_Action() { copySelectedRows(true, true); }
void WindowEthernetProtocol::_EditClear_Action() { copySelectedRows(false, true); }

void WindowEthernetProtocol::_EditSelectAll_Action()
{
    model_->flush();
    if (model_->rowCount() > 0)
        ListBoxIncoming->selectAll();
}

// Dispatched with nullptr instead of this window, whose own handler for the same name is this
// method.
bool WindowEthernetProtocol::_PreferencesMenuItem_Action() { return menus::dispatch(nullptr, QStringLiteral("PreferencesMenuItem")); }
bool WindowEthernetProtocol::_AboutMenuItem_Action() { return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem")); }

// The enable pass that calls this refreshes the Window menu and the sensor lists right after.
void WindowEthernetProtocol::Event_EnableMenuItems()
{
    model_->flush();
    const bool any = ListBoxIncoming->selectionModel()->hasSelection();
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    // The bar is shared with other windows, so each state is set outright, including those that
    // are constant here. A name the bar lacks is skipped.
    const auto enable = [&bar](const char* name, bool on) {
        if (MenuItem* item = bar.Find(QLatin1String(name)))
            item->Enabled = on;
    };
    enable("EditSelectAll", model_->rowCount() > 0);
    enable("EditCopy", any);
    enable("EditCut", any);
    enable("EditClear", any);
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
}

void WindowEthernetProtocol::closeEvent(QCloseEvent* event)
{
    // Qt stops closing the windows at quit when one of them ignores its close event, so the event
    // is accepted then. Otherwise the window is only hidden and keeps its selection and scroll
    // position.
    if (settings().gAppIsQuitting) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

void WindowEthernetProtocol::keyPressEvent(QKeyEvent* event)
{
    // Backspace arriving here works like the Clear command: the selected rows go and the clipboard
    // is untouched.
    if (event->key() == Qt::Key_Backspace) {
        _EditClear_Action();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void WindowEthernetProtocol::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Before its first showing the list has no final height, so earlier scrolling to the end may
    // have stopped at the wrong row. A user who had scrolled up keeps the place.
    if (followEnd_)
        ListBoxIncoming->scrollToBottom();
}

void WindowEthernetProtocol::changeEvent(QEvent* event)
{
    // The event comes both on gaining and on losing activation; only gaining it renews the title,
    // which picks up a caption changed in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        AdjustToLanguage();
    QMainWindow::changeEvent(event);
}
