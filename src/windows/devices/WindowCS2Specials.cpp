/*
 * Shows the devices on the station's bus with their gauges, and switches track power and the
 * released track formats. The list is also the data store: cell tags hold the UIDs, channel counts
 * and channel descriptions, and cell texts hold the raw readings. Painting a gauge cell goes
 * through PaintChannelGraphics to GaugeStack, which decodes a description when it first needs it
 * and draws one gauge per channel. Event_Open has to set up the state and the columns before the
 * list is used, and WeAreClosing marks the time from closing to destruction, in which the window
 * no longer counts as shown.
 */
#include "windows/devices/WindowCS2Specials.h"

#include <algorithm>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "base/Captions.h"
#include "can/CANMaster13.h"
#include "channels/ActiveChannel.h"
#include "channels/StationConnection.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ButtonFace.h"
#include "controls/ContextualMenus.h"
#include "controls/ControlFactory.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureStore.h"
#include "platform/GuardedWait.h"
#include "platform/ListBoxDelegate.h"
#include "platform/SingleWindow.h"
#include "windows/devices/CS2AbfrageKanal.h"

using channels::Family;
using channels::activeChannel;
using channels::kOwnSyntax;

namespace {
const QString kTable = QStringLiteral("devices");

// Every row of the device list is as high as the list says, whatever its font.
class RowHeightDelegate : public ListBoxDelegate {
public:
    explicit RowHeightDelegate(DevicesListBox* list) : ListBoxDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced; the width is still the one the base class works out from
        // the cell.
        return QSize(ListBoxDelegate::sizeHint(option, index).width(), int(m_list->DefaultRowHeight()));
    }

private:
    // The height is read from the list at each query, so a change of row height does not need a
    // new delegate.
    DevicesListBox* m_list;
};
}

DevicesListBox::DevicesListBox(QWidget* parent) : ListBoxExt(parent)
{
    setItemDelegate(new RowHeightDelegate(this));
}

void DevicesListBox::SetDefaultRowHeight(qint64 pixels)
{
    // Zero and negative heights become 1, so a row never collapses completely.
    mRowHeight = qBound(qint64(1), pixels, qint64(32000));
    // The view keeps the row positions it has computed; without a new layout the changed height
    // would not show.
    doItemsLayout();
    viewport()->update();
}

// ---- one window ----------------------------------------------------------------------------------------

WindowCS2Specials* WindowCS2Specials::instance()
{
    // Event_Open is passed separately rather than called by the constructor, so it works on a
    // fully constructed window.
    return SingleWindow<WindowCS2Specials>::instance([] { return new WindowCS2Specials(); },
                                                     [](WindowCS2Specials* w) { w->Event_Open(); });
}

WindowCS2Specials* WindowCS2Specials::existing()
{
    return SingleWindow<WindowCS2Specials>::existing();
}

void WindowCS2Specials::ShowWindow()
{
    // Held in a QPointer and tested, because opening runs CheckDeviceStatus, after which
    // Event_Open itself allows for the window being gone.
    QPointer<WindowCS2Specials> w = instance();
    if (!w)
        return;
    showInFront(w);
    menus::noteFront(w);
    // Activation relabels too, but an offscreen or unfocused window may never be activated.
    w->AdjustToLanguage();
}

WindowCS2Specials::WindowCS2Specials() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowCS2Specials"));
    // Closing deletes the object, so code that holds on to the window across a close needs a
    // guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("CS2 / CC-Schnitte-2"));
    buildControls();
    mMenuBarView = menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    AddMenuHandlers();
    setMinimumSize(64, 64);
    setMaximumSize(1024, 32000);
    // The layout's size is that of the area below the menu bar.
    mCentral->resize(556, 290);
    // The menu bar has to be installed by now, since its height is added on top: a bar of 24
    // pixels makes the window 314 high. Without a bar nothing is added.
    resize(556, 290 + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
}

WindowCS2Specials::~WindowCS2Specials()
{
    // Covers destruction without a preceding close event; IsShown then answers false during the
    // teardown as well.
    WeAreClosing = true;
}

void WindowCS2Specials::buildControls()
{
    using controls::place;
    mCentral = new QWidget(this);
    mCentral->setObjectName(QStringLiteral("DevicesContent"));
    setCentralWidget(mCentral);
    // From here on resize events of the central area reach eventFilter, even though the list does
    // not exist yet; AdjustControlsToWindowSize checks for that.
    mCentral->installEventFilter(this);
    QWidget* c = mCentral;

    StaticTextGFPactive = place(new StaticTextExt(QStringLiteral("Freigeschaltete Gleisprotokolle:"), c),
                                "StaticTextGFPactive", 9, 7, 204, 20, 12);
    // This order fixes the indexes that GleisFormatFreigebenAction reads: 0 is MM2, 1 is MFX and 2
    // is DCC.
    const char* const formats[3] = {"MM2", "MFX", "DCC"};
    const int lefts[3] = {229, 299, 370};
    for (int i = 0; i < 3; ++i) {
        auto* box = place(new QCheckBox(QLatin1String(formats[i]), c), "CheckBoxGFP", lefts[i], 7, 70, 20, 12);
        // Checked before the signal is connected, so that building the window does not send a
        // format command.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { GleisFormatFreigebenAction(); });
        CheckBoxGFP[size_t(i)] = box;
    }
    auto bevel = [c](const char* name, const char* caption, int left) {
        // 34 rather than 30 pixels wide: "Stop" needs them with this system's fonts.
        auto* b = place(new QPushButton(QLatin1String(caption), c), name, left, 7, 34, 22, 10);
        b->setCheckable(true);
        // A click on Go or Stop leaves the keyboard focus where it is. The list's focus matters,
        // because it decides the text colour in the gauges.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("padding: 0px;"));
        return b;
    };
    ButtonGo = bevel("ButtonGo", "Go", 448);
    ButtonStop = bevel("ButtonStop", "Stop", 487);
    // The click has already toggled the button, but SetGo sets both buttons again. Clicking a
    // pressed Go therefore leaves it pressed and sends the command once more.
    connect(ButtonGo, &QPushButton::clicked, this, [this] {
        if (!WeAreSettingStopOrGo)
            SetGo(true);
    });
    connect(ButtonStop, &QPushButton::clicked, this, [this] {
        if (!WeAreSettingStopOrGo)
            SetStop(true);
    });
    StaticTextBoosterMessage = place(new StaticTextExt(c), "StaticTextBoosterMessage", 448, 33, 100, 18, 10);
    StaticTextBoosterMessage->setAlignment(Qt::AlignCenter);
    StaticTextBoosterMessage->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    StaticTextCANdevices = place(new StaticTextExt(QStringLiteral("Angeschlossene Geräte:"), c),
                                 "StaticTextCANdevices", 9, 38, 204, 20, 12);
    PushButtonPingAll = place(new QPushButton(QStringLiteral("Ping"), c), "PushButtonPingAll", 229, 37, 90, 20, 10);
    connect(PushButtonPingAll, &QPushButton::clicked, this, [this] { PushButtonPingAll_Action(); });
    PushButtonRequestAllMesswerte = place(new QPushButton(QStringLiteral("Messung"), c),
                                          "PushButtonRequestAllMesswerte", 337, 37, 90, 20, 10);
    connect(PushButtonRequestAllMesswerte, &QPushButton::clicked, this,
            [this] { PushButtonRequestAllMesswerte_Action(); });
    CheckBoxSendAutoPing =
        place(new QCheckBox(QStringLiteral("send 'Ping' automatically when opening this window"), c),
              "CheckBoxSendAutoPing", 9, 62, 325, 32, 10);
    PopupMenuPollRate = place(new QComboBox(c), "PopupMenuPollRate", 337, 66, 90, 20, 12);
    PopupMenuPollRate->setMaxVisibleItems(20);
    // currentIndexChanged is also raised when code changes the entries or the selection; the flag
    // keeps such changes from being taken for a choice by the user.
    connect(PopupMenuPollRate, &QComboBox::currentIndexChanged, this, [this] {
        if (!mSettingPollRows)
            PopupMenuPollRate_Change();
    });

    ListboxConnectedDevices = place(new DevicesListBox(c), "ListboxConnectedDevices", 6, 98, 544, 186);
    ListboxConnectedDevices->SetColumnCount(kColumns);
    ListboxConnectedDevices->SetHasHeading(true);
    ListboxConnectedDevices->SetMultipleSelection(true);
    // The columns of width 0 hold what a user may want to see: they can be dragged open.
    ListboxConnectedDevices->SetZeroWidthColumnsOpenable(true);
    ListboxConnectedDevices->SetTextSize(kDefaultTextSize);
    // A zoom changes the text alone: the columns, and with them the gauges, keep the widths they
    // have at the default size, and a heading that no longer fits ends in an ellipsis.
    fittext::measureAt(ListboxConnectedDevices, int(kDefaultTextSize));
    ListboxConnectedDevices->RowBackColorAlternating = false;
    ListboxConnectedDevices->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListboxConnectedDevices->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListboxConnectedDevices->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListboxConnectedDevices->cellBackgroundPaintHook = [this](QPainter* g, qint64 row, qint64 column,
                                                              const QRect& r) {
        if (!g || column != kColGauges)
            return false;
        // The origin moves to the cell's corner, so the gauges can be drawn at 0, 0. The clip is
        // set afterwards in these new coordinates and cuts off whatever a narrow column cannot
        // hold.
        g->translate(r.topLeft());
        g->setClipRect(QRect(QPoint(0, 0), r.size()));
        return ListboxConnectedDevices_CellBackgroundPaint(g, row, column);
    };
    connect(ListboxConnectedDevices, &ListBox::ConstructContextualMenu, this,
            [this](QMenu* base, int, int) { ListboxConnectedDevices_ConstructContextualMenu(base); });
    connect(ListboxConnectedDevices, &ListBox::ContextualMenuAction, this, [this](QAction* item) {
        // The copy of the caption lives until the handler returns, so passing its address is
        // enough. A missing item is passed on as a null pointer.
        const QString caption = item ? item->text() : QString();
        ListboxConnectedDevices_ContextualMenuAction(item ? &caption : nullptr);
    });

    TimerRequestMesswerte = new QTimer(this);
    TimerRequestMesswerte->setObjectName(QStringLiteral("TimerRequestMesswerte"));
    // Only the interval of 4 seconds is set here; the timer is not started with it.
    TimerRequestMesswerte->setInterval(4000);
    connect(TimerRequestMesswerte, &QTimer::timeout, this, [this] { TimerRequestMesswerte_Action(); });

    // The stored setting is loaded before the signal is connected, so loading it does not write it
    // straight back.
    CheckBoxSendAutoPing_Open();
    connect(CheckBoxSendAutoPing, &QCheckBox::toggled, this, [this] { CheckBoxSendAutoPing_Action(); });
}

void WindowCS2Specials::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

// The enable pass that calls this refreshes the Window menu right after.
void WindowCS2Specials::Event_EnableMenuItems()
{
    if (MenuItem* close = MenuBarCommunicateWindows::instance().Find(QStringLiteral("FileClose")))
        close->Enabled = true;
}

bool WindowCS2Specials::_FileClose_Action()
{
    // With WA_DeleteOnClose, Qt defers the deletion to the event loop, so the object still exists
    // when this handler returns.
    close();
    return true;
}

void WindowCS2Specials::Event_Open()
{
    // InitMe comes first, because it clears the flags, among them WeAreClosing, which is tested
    // further down.
    InitMe();
    InitListBoxColumns();
    SetStopAndGoToUndefined();
    PopupMenuPollRate_Open();
    // The device check may end with the window closed or deleted, so nothing of the object is
    // touched afterwards until the guard has been tested.
    QPointer<WindowCS2Specials> self(this);
    connection().CheckDeviceStatus();
    if (!self || WeAreClosing)
        return;
    // The answers are only taken while the window is on screen, so the automatic ping goes out
    // once the menu command has shown it.
    if (settings().gSyntaxSendAutomaticCS2Ping)
        QTimer::singleShot(0, this, [this] { ActionPingAllDevices(); });
}

void WindowCS2Specials::closeEvent(QCloseEvent* event)
{
    // Set before the base class handles the event, so that IsShown is false at once. The timer is
    // stopped as well, since the object lives on until its deferred deletion.
    WeAreClosing = true;
    TimerRequestMesswerte->stop();
    QMainWindow::closeEvent(event);
}

void WindowCS2Specials::changeEvent(QEvent* event)
{
    // Coming to the front refreshes the captions, which picks up a language change made while
    // another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        AdjustToLanguage();
    QMainWindow::changeEvent(event);
}

bool WindowCS2Specials::eventFilter(QObject* watched, QEvent* event)
{
    // The layout's sizes are those of the area below the menu bar, which the main window's own
    // layout sets after the window itself has been resized.
    if (watched == mCentral && event->type() == QEvent::Resize) {
        // The event is only observed: it goes on to the base class, and the central area handles
        // it as usual.
        AdjustControlsToWindowSize();
        update();
    }
    return QMainWindow::eventFilter(watched, event);
}

void WindowCS2Specials::AdjustControlsToWindowSize()
{
    if (!ListboxConnectedDevices || !mCentral)
        return;
    // The left margin is also used at the right and at the bottom. With the list at 6, 98 in an
    // area of 556 by 290 it becomes 556 - 12 = 544 wide and 290 - 98 - 6 = 186 high.
    const int left = ListboxConnectedDevices->x();
    const int top = ListboxConnectedDevices->y();
    // Below the smallest useful size the list keeps one pixel rather than a negative size.
    const int width = qMax(1, mCentral->width() - 2 * left);
    const int height = qMax(1, mCentral->height() - top - left);
    ListboxConnectedDevices->resize(width, height);
}

bool WindowCS2Specials::IsShown()
{
    // A closing window can still exist and be asked, so visibility alone is not enough.
    return isVisible() && !WeAreClosing;
}

// ---- state and list ------------------------------------------------------------------------------------

void WindowCS2Specials::InitMe()
{
    WeAreRequestingChannelZero = false;
    WeAreRequestingChannelStatus = false;
    WeAreWaitingForAddPingReplyFollowOnAction = false;
    WeAreClosing = false;
    // -1 stands for no row, as valid rows start at 0.
    WeAreRequestingDeviceListIdx = -1;
    mWalked.clear();
    thisTextMenuCopyGraphic = QStringLiteral("Copy graphic");
}

void WindowCS2Specials::InitListBoxColumns()
{
    DevicesListBox* list = ListboxConnectedDevices;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        list->SetColumnType(c, ListBox::TypeEditable);
    // There is one width per column, and the gauge column's 280 pixels hold the 274 of a gauge.
    // The visible columns add up to 520, which leaves 24 of the list's 544 for its frame and
    // scroll bar.
    list->SetColumnWidths(QStringLiteral("0, 0, 140, 60, 40, 280, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
}

qint64 WindowCS2Specials::tagInt(qint64 row, qint64 column) const
{
    // A cell without a tag reads as 0, so callers cannot tell it from a stored 0.
    const QVariant tag = ListboxConnectedDevices->CellTag(row, column);
    return tag.isValid() ? tag.toLongLong() : 0;
}

qint64 WindowCS2Specials::rowOfUidLow16(qint64 uid) const
{
    const qint64 rows = ListboxConnectedDevices->ListCount();
    // Only the low 16 bits are compared, so 0x47123456 is found by 0x3456. If several rows share
    // these bits, the first one is returned; without a match the result is -1.
    for (qint64 r = 0; r < rows; ++r)
        if ((quint64(tagInt(r, kColUID)) & 0xFFFF) == (quint64(uid) & 0xFFFF))
            return r;
    return -1;
}

qint64 WindowCS2Specials::rowOfUid(qint64 uid) const
{
    // Unlike rowOfUidLow16 this compares the whole UID, so a shortened one does not match here.
    for (qint64 r = 0; r < ListboxConnectedDevices->ListCount(); ++r)
        if (tagInt(r, kColUID) == uid)
            return r;
    return -1;
}

QVector<qint64> WindowCS2Specials::listedUids() const
{
    // The result is a copy in row order, which stays as it is when rows are added or removed
    // later. A row without a UID tag contributes 0.
    QVector<qint64> uids;
    for (qint64 r = 0; r < ListboxConnectedDevices->ListCount(); ++r)
        uids.append(tagInt(r, kColUID));
    return uids;
}

bool WindowCS2Specials::ListboxConnectedDevices_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column)
{
    // The row is checked because a paint request may concern an area without a list entry. The
    // result is false whether or not gauges were drawn.
    if (row >= 0 && row < ListboxConnectedDevices->ListCount() && column == kColGauges)
        PaintChannelGraphics(row, g);
    return false;
}

void WindowCS2Specials::CheckBoxSendAutoPing_Open()
{
    CheckBoxSendAutoPing->setChecked(settings().gSyntaxSendAutomaticCS2Ping);
}

void WindowCS2Specials::CheckBoxSendAutoPing_Action()
{
    settings().gSyntaxSendAutomaticCS2Ping = CheckBoxSendAutoPing->isChecked();
}

// ---- gauges ----------------------------------------------------------------------------------------------

void WindowCS2Specials::PaintChannelGraphics(qint64 row, QPainter* g)
{
    DevicesListBox* list = ListboxConnectedDevices;
    if (row < 0 || row >= list->ListCount())
        return;
    const qint64 n = tagInt(row, kColCount);
    // A row whose channel count is missing or 0 has no gauges, so nothing is drawn over its
    // background.
    if (n <= 0)
        return;
    const QImage stack = GaugeStack(row, n);
    if (g && !stack.isNull())
        g->drawImage(0, 0, stack);
}

QImage WindowCS2Specials::GaugeStack(qint64 row, qint64 n)
{
    DevicesListBox* list = ListboxConnectedDevices;
    // The light text is only readable on the dark selection colour of a list that has the
    // focus; on the pale one of a list without it the text stays black.
    const bool selected = (row == list->ListIndex() || list->Selected(row)) && list->ListHasFocus();
    qint64 y = 0;
    QList<QImage> gauges;
    // Channel numbers start at 1, so the first channel's cell is the column right after the count.
    for (qint64 i = 1; i <= tagInt(row, kColCount) && i <= 255; ++i) {
        const qint64 c = kColCount + i;
        // Channels beyond the list's columns have no cell to keep a description in.
        if (c >= list->ColumnCount())
            break;
        const QVariant tag = list->CellTag(row, c);
        CS2AbfrageKanalPtr record;
        // The exact type is tested as well, since a tag may hold either a decoded record or the
        // raw bytes of a description; raw bytes must take the decoding path below.
        if (tag.canConvert<CS2AbfrageKanalPtr>() && tag.metaType() == QMetaType::fromType<CS2AbfrageKanalPtr>())
            record = tag.value<CS2AbfrageKanalPtr>();
        if (!record) {
            // The raw bytes in the cell are replaced by a shared record, so later paints skip the
            // decoding. The local tag still holds the bytes, and parsing after SetCellTag works
            // because cell and local pointer share one object. Storing new bytes in the cell makes
            // the next paint decode again.
            record = std::make_shared<CS2AbfrageKanal>();
            list->SetCellTag(row, c, QVariant::fromValue(record));
            record->ParseKonfigurationsString(tag.toByteArray());
        }
        // The cell's text is the raw reading. An empty cell counts as 0, and decimals are cut off.
        record->SetMesswert(qint64(CS2AbfrageKanal::LeadingNumber(list->Cell(row, c))));
        // Drawn anew each time, as the reading, the selection and the background may have changed
        // since the last paint.
        record->CreatePicture(selected, list->CellBackgroundColor(row));
        if (!record->GrafischeDarstellung.isNull())
            gauges.append(record->GrafischeDarstellung);
    }
    // A channel count comes from one byte on the bus; the cap only guards the picture's size.
    QImage stack = picturehelpers::gmNewPicture(CS2AbfrageKanal::kGaugeWidth, int(qMin<qint64>(n, 255)) * CS2AbfrageKanal::kGaugeHeight,
                                                settings().gColorDepthInternalGBSPicts, false);
    // The height follows the channel count, not the number of gauges drawn: 4 channels at 20
    // pixels make 80.
    if (stack.isNull())
        return stack;
    QPainter sp(&stack);
    // Fills the whole height first, because channels without a column or a picture leave room at
    // the bottom that would otherwise stay unpainted.
    sp.fillRect(stack.rect(), list->CellBackgroundColor(row));
    for (const QImage& gauge : gauges) {
        sp.drawImage(0, int(y), gauge);
        y += gauge.height();
    }
    sp.end();
    return stack;
}

// ---- context menu and copy -----------------------------------------------------------------------------

void WindowCS2Specials::ListboxConnectedDevices_ConstructContextualMenu(QMenu* base)
{
    // The captions appended here are also what identifies an item later: UnifiedCMMAction compares
    // the chosen text with the same strings, so a new item needs an entry in both places.
    if (!base)
        return;
    ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn")));
    ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomOut")));
    ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault")));
    ContextualMenus::AppendItem(base, QStringLiteral("-"));
    ContextualMenus::AppendItem(base, thisTextMenuCopyGraphic);
    // The two requests concern listed devices, so an empty list does not offer them.
    if (ListboxConnectedDevices->ListCount() > 0) {
        ContextualMenus::AppendItem(base, thisTextRueckmelderPollGeraetebeschreibung);
        ContextualMenus::AppendItem(base, thisTextRueckmelderPollStatusChannels);
    }
}

bool WindowCS2Specials::ListboxConnectedDevices_ContextualMenuAction(const QString* caption)
{
    return caption ? UnifiedCMMAction(*caption) : false;
}

bool WindowCS2Specials::UnifiedCMMAction(const QString& caption)
{
    // The comparisons run from top to bottom and ignore case, so if two captions read the same,
    // the first branch wins. An unknown caption returns false.
    auto is = [&caption](const QString& text) { return caption.compare(text, Qt::CaseInsensitive) == 0; };
    DevicesListBox* list = ListboxConnectedDevices;
    const qint64 size = list->font().pointSize();
    if (is(ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn")))) {
        list->SetTextSize(size + 1);
        return true;
    }
    if (is(ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomOut")))) {
        list->SetTextSize(size - 1);
        return true;
    }
    if (is(ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault")))) {
        list->SetTextSize(kDefaultTextSize);
        return true;
    }
    if (is(thisTextMenuCopyGraphic)) {
        const QImage picture = GaugesPictureForCopy();
        // Without a picture the clipboard keeps its contents.
        if (!picture.isNull())
            QGuiApplication::clipboard()->setImage(picture);
        return true;
    }
    if (is(thisTextRueckmelderPollGeraetebeschreibung)) {
        ActionRequestAllAbfrageKanalStatusConfig(true);
        return true;
    }
    if (is(thisTextRueckmelderPollStatusChannels)) {
        // Going through the button gives the same effect as a click by the user; Qt ignores the
        // call while the button is disabled.
        PushButtonRequestAllMesswerte->click();
        return true;
    }
    return false;
}

QImage WindowCS2Specials::GaugesPictureForCopy()
{
    DevicesListBox* list = ListboxConnectedDevices;
    const qint64 rows = list->ListCount();
    qint64 r = list->ListIndex();
    // Without a valid selection the first row is used. In an empty list, row 0 fails the range
    // check below and the result is an empty picture.
    if (r < 0 || r >= rows)
        r = 0;
    if (r >= 0 && r < rows && tagInt(r, kColCount) <= 0)
        r = 1 - r;
    if (r < 0 || r >= rows)
        return QImage();
    const qint64 n = tagInt(r, kColCount);
    // Neither row has a channel: there is no gauge to copy.
    if (n <= 0)
        return QImage();
    // Uses the same drawing as the list, so the copy also shows the current selection colours.
    return GaugeStack(r, n);
}

// ---- track power and formats -------------------------------------------------------------------------------

void WindowCS2Specials::showPicture(QPushButton* b, const QString& caption, const char* picture)
{
    controls::SetPictureFace(b, caption, picture);
}

void WindowCS2Specials::applyPowerDisplay(bool goPressed, bool stopPressed, const QString& message)
{
    // The flag is up while the buttons change, so their click handlers cannot take the change for
    // a command. It has to be lowered again at the end, or later clicks on Go and Stop would do
    // nothing.
    WeAreSettingStopOrGo = true;
    ButtonStop->setChecked(stopPressed);
    ButtonGo->setChecked(goPressed);
    StaticTextBoosterMessage->setText(message);
    WeAreSettingStopOrGo = false;
}

void WindowCS2Specials::SetGo(bool send)
{
    // With send false only the display changes, which allows a state to be shown without a command
    // going out. The empty message clears an earlier overload text.
    applyPowerDisplay(true, false, QString());
    showPicture(ButtonGo, QStringLiteral("Go"), "funcbuttonactivegreen");
    showPicture(ButtonStop, QStringLiteral("Stop"), nullptr);
    if (send)
        activeChannel().Freigabe(Family::DevicesWindow, kOwnSyntax);
}

void WindowCS2Specials::SetStop(bool send)
{
    // The mirror image of SetGo: both faces are set each time, so the button that is no longer
    // active loses its coloured picture.
    applyPowerDisplay(false, true, QString());
    showPicture(ButtonStop, QStringLiteral("Stop"), "funcbuttonactivered");
    showPicture(ButtonGo, QStringLiteral("Go"), nullptr);
    if (send)
        activeChannel().Nothalt(Family::DevicesWindow, kOwnSyntax);
}

void WindowCS2Specials::SetUeberlast(const QString& text)
{
    // An overload looks like Stop, but with its own picture and a message in red. No command is
    // sent, and the message stays until one of the other power display methods clears it.
    applyPowerDisplay(false, true, text);
    showPicture(ButtonStop, QStringLiteral("Stop"), "funcbuttonactiveboosterred");
    showPicture(ButtonGo, QStringLiteral("Go"), nullptr);
}

void WindowCS2Specials::SetStopAndGoToUndefined()
{
    // With neither button pressed the window claims no power state; Event_Open starts from here.
    // The pictures on the buttons are not touched.
    WeAreSettingStopOrGo = true;
    ButtonStop->setChecked(false);
    ButtonGo->setChecked(false);
    StaticTextBoosterMessage->setText(QString());
    WeAreSettingStopOrGo = false;
}

void WindowCS2Specials::GleisFormatFreigebenAction()
{
    // Toggling one box sends the state of all three. The indexes follow the boxes on screen, where
    // MFX stands before DCC.
    const bool mm2 = CheckBoxGFP[0]->isChecked();
    const bool dcc = CheckBoxGFP[2]->isChecked();
    const bool mfx = CheckBoxGFP[1]->isChecked();
    // The channel hands its flags to the frame builder in this order: MM2, DCC, MFX.
    activeChannel().GleisFormateFreigeben(Family::DevicesWindow, mm2, dcc, mfx, kOwnSyntax);
}

// ---- captions ----------------------------------------------------------------------------------------------

void WindowCS2Specials::AdjustToLanguage()
{
    const auto& a = phrases();
    auto t = [](const char* key) { return captions::text(kTable, QLatin1String(key)); };
    setWindowTitle(t("Title"));
    StaticTextGFPactive->setText(t("StaticTextGFPactive"));
    StaticTextCANdevices->setText(t("StaticTextCANdevices"));
    PushButtonPingAll->setText(t("PushButtonPingAll"));
    PushButtonPingAll->setToolTip(t("PushButtonPingAllHelp"));
    PushButtonRequestAllMesswerte->setText(t("PushButtonRequestAllMesswerte"));
    PushButtonRequestAllMesswerte->setToolTip(t("PushButtonRequestAllMesswerteHelp"));
    PopupMenuPollRate->setToolTip(t("PopupMenuPollRateHelp"));
    // These menu texts have to be renewed with the language, because the context menu is built
    // from them and its choices are recognised by them.
    thisTextMenuCopyGraphic = t("MenuCopyGraphic");
    CheckBoxSendAutoPing->setText(t("CheckBoxSendAutoPing"));
    ButtonGo->setToolTip(a.LanguageStringHelpTagGo());
    ButtonStop->setToolTip(a.LanguageStringHelpTagStop());
    thisTextRueckmelderPollStatusChannels = a.LanguageStringMesswerteAbfragen();
    thisTextRueckmelderPollGeraetebeschreibung = a.LanguageStringGeraetebeschreibungAbfragen();
    // The headings come before the fitting below, as they can widen columns, and the window's
    // required width is computed from the column widths.
    InitListBoxHeadings();
    // Some languages' captions are wider than the places the layout gives them, and their
    // headings widen the other columns: the window grows until a gauge fits in its column.
    fittext::fitToText(this, 2 * ListboxConnectedDevices->x() + ListWidthForWholeGauges());
}

int WindowCS2Specials::ListWidthForWholeGauges() const
{
    const DevicesListBox* list = ListboxConnectedDevices;
    // The gauges' column shares what the others leave of the list's inside; rows of gauges are
    // tall, so the vertical scroll bar is counted as shown.
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + CS2AbfrageKanal::kGaugeWidth;
    // With visible neighbours of 140, 60 and 40 pixels the sum is 240 + 274 = 514 plus frame and
    // scroll bar. The gauge column's own entry is skipped, and an entry that is not a number
    // counts as 0.
    const QStringList parts = list->ColumnWidths().split(QLatin1Char(','));
    for (int c = 0; c < parts.size(); ++c)
        if (c != kColGauges)
            width += std::max(0, parts[c].trimmed().toInt());
    return width;
}

void WindowCS2Specials::InitListBoxHeadings()
{
    DevicesListBox* list = ListboxConnectedDevices;
    for (int c = 0; c < 7 && c < list->ColumnCount(); ++c)
        list->SetHeading(c, captions::text(kTable, QStringLiteral("Heading") + QString::number(c)));
    // The channel columns are numbered rather than translated: column 7 is "Status 1", column 8 is
    // "Status 2".
    for (qint64 c = 7; c < list->ColumnCount(); ++c)
        list->SetHeading(c, QStringLiteral("Status ") + QString::number(c - 6));
    // The shown headings are whole in every language at the list's default size, whatever size it
    // is zoomed to now (the list is measured at that size), and the gauges take whatever width the
    // window gives beyond the other columns. Widths the user dragged stay as they are.
    list->RefitColumnWidths(fittext::widthsForHeadings(list, QStringLiteral("0, 0, 140, 60, 40, *, 0, 0, 0, 0, 0, 0, 0, 0, 0")));
}
