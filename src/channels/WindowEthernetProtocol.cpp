/*
 * Shows logged lines and frames in a list window and lets the user copy, cut or clear selected
 * rows. AddLine and AddFrame stamp each entry, store it in the window's own model and trim at most
 * one row per call by the limit in the settings. The model's rowsAppended signal leads to
 * followNewestRow, which scrolls only while followEnd_ is set. The edit actions meet in
 * copySelectedRows, which flushes the model before it reads the selection. Closing hides the
 * window unless the program is quitting, so the rows survive.
 */
#include "channels/WindowEthernetProtocol.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

#include "app/AppHelpers.h"
#include "app/Settings.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"

// Empty until it is assigned; AdjustToLanguage leaves the title alone as long as that is so.
std::function<QString()> WindowEthernetProtocol::communicateProtocolMenuItemText;

namespace {
// Reading the local time is the dearest part of a line (the C library looks at the time zone
// file each time), and the stamp only changes once a second: a monotonic clock says when the
// next second begins.
int currentSecondOfDay()
{
    static QElapsedTimer monotonic;
    // Elapsed time is never below 0, so -1 makes the first call read the local time.
    static qint64 nextSecondAt = -1;
    static int second = 0;
    if (!monotonic.isValid())
        monotonic.start();
    if (monotonic.elapsed() >= nextSecondAt) {
        const QTime now = QTime::currentTime();
        second = now.hour() * 3600 + now.minute() * 60 + now.second();
        // Read at 250 ms past the second, the next reading is due 750 ms later; calls until then
        // return the kept second. A change of the system clock therefore shows up at the next
        // reading.
        nextSecondAt = monotonic.elapsed() + (1000 - now.msec());
    }
    return second;
}
}

WindowEthernetProtocol* WindowEthernetProtocol::instance()
{
    // The constructor is private, so the template gets a lambda made inside this class, which may
    // call it.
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

    model_ = new TrafficLogModel(this);
    auto* central = new QWidget(this);
    // Without this the child widget would not paint the white set in its palette.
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
    // When every row fits, maximum and value are both 0, which counts as being at the end. New
    // rows raise the maximum without changing the value, so this does not fire for them and
    // followEnd_ holds until followNewestRow has scrolled.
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

void WindowEthernetProtocol::AddLine(const QString& text)
{
    // Taken once, so that all rows made from one text carry the same time.
    const int second = currentSecondOfDay();
    const qint64 limit = settings().gEtherProtFensterClearingLimit;
    if (limit < 1)
        return;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The loop runs one step past the last character so that a final piece without a line end is
    // stored too. Empty pieces make no row: "a", CR, LF, CR, LF, "b" gives two rows, and an empty
    // text gives none.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i > start)
                model_->append(second, text.mid(start, i - start));
            start = i + 1;
        }
    }
    trimOnce(limit);
}

void WindowEthernetProtocol::AddFrame(FrameLine kind, const QByteArray& bytes)
{
    const int second = currentSecondOfDay();
    const qint64 limit = settings().gEtherProtFensterClearingLimit;
    if (limit < 1)
        return;
    // A frame adds exactly one row and the trim takes one, so frames alone never push the count
    // past the cap.
    model_->appendFrame(second, kind, bytes);
    trimOnce(limit);
}

// Limits 1 to 4 cap the log at 5000 to 20000 rows, and a higher limit means no cap. With limit 2,
// the row that makes the count 10001 causes the oldest to be dropped. Limits below 1 do not get
// here, since both callers return first.
void WindowEthernetProtocol::trimOnce(qint64 limit)
{
    // One trim per call: a call that adds several rows leaves the list slightly above the cap
    // until later calls catch up.
    if (limit <= 4 && model_->count() > limit * 5000)
        model_->removeFirst();
}

void WindowEthernetProtocol::AdjustToLanguage()
{
    if (!communicateProtocolMenuItemText)
        return;
    const QString caption = communicateProtocolMenuItemText();
    // The title is the menu caption without its last three characters; an empty caption keeps the
    // title as it is.
    if (!caption.isEmpty())
        setWindowTitle(caption.left(caption.size() - 3));
}

void WindowEthernetProtocol::followNewestRow()
{
    if (followEnd_)
        ListBoxIncoming->scrollToBottom();
}

void WindowEthernetProtocol::copySelectedRows(bool copy, bool remove)
{
    // The selection speaks of view rows while rowText takes stored rows, and the two agree only
    // after a flush. Flushing also lets the selection model adjust to dropped front rows before it
    // is read.
    model_->flush();
    if (model_->rowCount() == 0)
        return;
    QList<int> rows;
    const QItemSelection selection = ListBoxIncoming->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    // The ranges come in the order the user selected them, not in row order. Sorting puts the
    // copied text in the order of the log.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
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
    // Comes after the copy because a removed row takes its text with it. With nothing selected the
    // list is empty and no row goes.
    if (remove)
        model_->removeViewRows(rows);
}

void WindowEthernetProtocol::_FileClose_Action() { hide(); }
void WindowEthernetProtocol::_EditCopy_Action() { copySelectedRows(true, false); }
void WindowEthernetProtocol::_EditCut_Action() { copySelectedRows(true, true); }
// Clears the selected rows only, not the whole log.
void WindowEthernetProtocol::_EditClear_Action() { copySelectedRows(false, true); }

void WindowEthernetProtocol::_EditSelectAll_Action()
{
    // Rows still waiting for the timer are announced first, so that they are selected as well.
    model_->flush();
    if (model_->rowCount() > 0)
        ListBoxIncoming->selectAll();
}

bool WindowEthernetProtocol::_PreferencesMenuItem_Action() { return menus::dispatch(nullptr, QStringLiteral("PreferencesMenuItem")); }
bool WindowEthernetProtocol::_AboutMenuItem_Action() { return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem")); }

// The enable pass that calls this refreshes the Window menu and the sensor lists right after.
void WindowEthernetProtocol::Event_EnableMenuItems()
{
    model_->flush();
    const bool any = ListBoxIncoming->selectionModel()->hasSelection();
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    // A name the bar does not have is passed over. The bar is shared between windows, so the items
    // that are on regardless of the selection are set here too, in case another window left them
    // off.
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
    // While quitting the window must really close; at other times the event is refused and the
    // window only hidden, which keeps its model and rows.
    if (settings().gAppIsQuitting) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

void WindowEthernetProtocol::keyPressEvent(QKeyEvent* event)
{
    // Backspace removes the selected rows without putting them on the clipboard.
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
    // Rows may have come in while the window was hidden, so the end is brought into view again,
    // unless the user had scrolled away from it.
    if (followEnd_)
        ListBoxIncoming->scrollToBottom();
}

void WindowEthernetProtocol::changeEvent(QEvent* event)
{
    // The event comes on losing activation as well, hence the second test. Fetching the caption on
    // each activation picks up a language changed in the meantime.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        AdjustToLanguage();
    QMainWindow::changeEvent(event);
}
