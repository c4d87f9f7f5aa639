/*
 * Shows a grid of accessory, route or sensor buttons and turns clicks into commands for the active
 * channel. The list forwards paint, click and pointer events to the window, which looks up the row
 * in mRows and leaves the arithmetic to the keyboard functions. A click is planned, sent and
 * stored only if it was sent and nothing newer touched the address meanwhile. Stored codes select
 * the lamps, and a sensor list passes them on to the contact listener. The kind has to be set
 * before the grid has rows, and sensor lists also need their device id.
 */
#include "windows/keyboard/WindowKeyboard.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "base/Captions.h"
#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureStore.h"
#include "platform/ListBoxDelegate.h"
#include "windows/keyboard/KeyboardWindows.h"

using channels::Family;

namespace {
// Painting runs for every visible row on every scroll step: the lamps are turned into pixmaps
// once and kept.
const QPixmap& lamp(const QString& name)
{
    // The returned reference points into this hash, and a later insert may move its contents: use
    // the pixmap before asking for the next one. Whatever the picture store returns is kept, a
    // null pixmap included.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, PictureStore::picture(name));
    return *it;
}

QFont labelFont()
{
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

// Every row is one cell as tall as a row of buttons.
class KeyDelegate : public ListBoxDelegate {
public:
    explicit KeyDelegate(ListBox* list) : ListBoxDelegate(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(ListBoxDelegate::sizeHint(option, index).width(), keyboard::kRowHeight);
    }
};

// The strip under the list, tiled with its picture.
class BottomStrip : public QWidget {
public:
    explicit BottomStrip(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPixmap& tile = lamp(QStringLiteral("listbottombackground100"));
        // A null pixmap has width 0, and the tiling loop would never advance; the plain grey fill
        // avoids that.
        if (tile.isNull()) {
            p.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
            return;
        }
        for (int x = 0; x < width(); x += tile.width())
            p.drawPixmap(x, 0, tile);
    }
};

// The UID label is narrow for a ten-digit UID in large type: its type gets smaller instead of
// the text being cut.
void fitLabelFont(QLabel* label, int points)
{
    // Starts from the given size each time, so a shorter text gets its large type back. Four
    // pixels stay free, and shrinking ends at 6 points even if the text is still too wide.
    QFont f = label->font();
    f.setPointSize(points);
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > label->width() - 4)
        f.setPointSize(f.pointSize() - 1);
    label->setFont(f);
}

// Gives null when there is no application menu bar, so callers test the result before using it.
MenuItem* appItem(const char* name)
{
    MenuBar* bar = menus::applicationBar();
    return bar ? bar->Find(QLatin1String(name)) : nullptr;
}
}

namespace keyboard {

// ---- the key list ----------------------------------------------------------------------------------------

KeyList::KeyList(WindowKeyboard* owner, QWidget* parent) : ListBoxExt(parent), mOwner(owner)
{
    setItemDelegate(new KeyDelegate(this));
    // The secondary button switches a key to its other pair of positions.
    SetContextualCellClicks(true);
    // Without tracking, Qt reports pointer moves only while a button is held, and the magnifier
    // would not follow the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cellBackgroundPaintHook = [this](QPainter* g, qint64 row, qint64 column, const QRect& r) {
        if (g && column == 0)
            mOwner->PaintRow(g, row, r);
        return false;
    };
}

void KeyList::RepaintRow(qint64 row)
{
    const QModelIndex i = model()->index(int(row), 0);
    if (i.isValid())
        viewport()->update(visualRect(i));
}

void KeyList::mousePressEvent(QMouseEvent* event)
{
    // The flag is valid only during the base class call, where Event_CellClick picks it up;
    // clearing it afterwards keeps it from colouring a later click.
    mContextual = helpers().gmIsContextualClick(event);
    ListBoxExt::mousePressEvent(event);
    mContextual = false;
}

bool KeyList::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    return mOwner->ListboxModule_CellClick(row, column, x, y, mContextual);
}

void KeyList::mouseMoveEvent(QMouseEvent* event)
{
    // These are viewport coordinates, as indexAt and the magnifier, a child of the viewport,
    // expect them.
    const QPoint p = event->position().toPoint();
    mOwner->ListboxModule_MouseMove(p.x(), p.y());
    ListBoxExt::mouseMoveEvent(event);
}

void KeyList::leaveEvent(QEvent* event)
{
    mOwner->ListboxModule_MouseExit();
    ListBoxExt::leaveEvent(event);
}

// ---- the magnifier ---------------------------------------------------------------------------------------

Magnifier::Magnifier(WindowKeyboard* owner, QWidget* parent) : QWidget(parent), mOwner(owner)
{
    // The magnifier lies on top of the buttons. If it took mouse events, it would swallow the
    // clicks and moves meant for the key below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

// Measures with the same bold list font that paintEvent uses. The extra 20 pixels are the left
// inset of 10 used there and the same again on the right.
QSize Magnifier::SizeFor(qint64 address) const
{
    QFont f = mOwner->ListboxModule->font();
    f.setBold(true);
    const QFontMetrics m(f);
    return QSize(m.horizontalAdvance(QString::number(address)) + 20, m.height());
}

void Magnifier::paintEvent(QPaintEvent*)
{
    const qint64 address = mOwner->thisMouseOverAddr;
    if (address < 0) {
        hide();
        return;
    }
    const auto& a = settings();
    QPainter p(this);
    p.fillRect(rect(), a.gKeybFensterMagnifierBackColor);
    p.setPen(a.gKeybFensterMagnifierTextColor);
    // With a one-pixel pen, drawRect draws its right and bottom edges one pixel outside the
    // rectangle, so it is reduced to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = mOwner->ListboxModule->font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(10, height() - QFontMetrics(f).descent() - 1, QString::number(address));
}
}

// ---- the window ------------------------------------------------------------------------------------------

WindowKeyboard::WindowKeyboard()
    : QMainWindow(nullptr), WeichenDuration(int(keyboard::StateStore::kSize), -1)
{
    setObjectName(QStringLiteral("WindowKeyboard"));
    setWindowTitle(QStringLiteral("Keyboard"));
    buildControls();
    mMenuBarView = menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustMenusToLanguage(); });
    // The menu bar takes its height from the window, so it is added to leave kHeight for the
    // content. The maximum size below lets the window grow taller but not wider than kWidth.
    resize(kWidth, kHeight + mMenuBarView->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(kWidth, 32000);
    layout()->activate();
    Event_Open();
    // Registration comes last, so that the controls and the state store exist before a message can
    // reach the keyboard.
    can::CANReceivers::instance().addKeyboard(this);
}

WindowKeyboard::~WindowKeyboard()
{
    // The application and the reply parser must not reach a keyboard that is gone.
    can::CANReceivers::instance().removeKeyboard(this);
    // The slots are cleared by hand because a QPointer turns null only when the base class
    // destructors run, which is after this body.
    auto& a = singleKeyboards();
    if (a.gWindowKeyboardMM2 == this)
        a.gWindowKeyboardMM2 = nullptr;
    if (a.gWindowKeyboardDCC == this)
        a.gWindowKeyboardDCC = nullptr;
    if (a.gWindowKeybMemoryRoutes == this)
        a.gWindowKeybMemoryRoutes = nullptr;
}

void WindowKeyboard::buildControls()
{
    using controls::place;
    mClient = new QWidget(this);
    // The filter reports resizing of the content area, from which the list and the bottom strip
    // are laid out.
    mClient->installEventFilter(this);
    setCentralWidget(mClient);

    ListboxModule = place(new keyboard::KeyList(this, mClient), "ListboxModule", 0, kListTop, kWidth, 470);
    ListboxModule->SetColumnCount(3);
    // Only the first column is visible; the two of width 0 carry the first address and the button
    // count of each row as cell tags.
    ListboxModule->SetColumnWidths(QStringLiteral("*,0,0"));
    ListboxModule->SetHasHeading(false);
    ListboxModule->SetMultipleSelection(false);
    ListboxModule->SetEnableDragReorder(false);

    CanvasWhereIAm = place(new keyboard::Magnifier(this, ListboxModule->viewport()), "CanvasWhereIAm", 282, 188 - kListTop,
                           105, 53);
    CanvasWhereIAm->hide();

    ListBottomBack = place(new BottomStrip(mClient), "ListBottomBack", 0, 507, kWidth, kBottomHeight);

    StaticTextLinkS88UID = place(new StaticTextExt(mClient), "StaticTextLinkS88UID", 5, 7, 175, 20, 11);
    StaticTextLinkS88UID->setAlignment(Qt::AlignCenter);
    StaticTextLinkS88UID->hide();
    StaticTextGeraetekenner = place(new StaticTextExt(QStringLiteral("ID = 0 (Ger\u00E4tekenner)"), mClient),
                                    "StaticTextGeraetekenner", 185, 7, 245, 20, 11);
    StaticTextGeraetekenner->setAlignment(Qt::AlignCenter);
    StaticTextGeraetekenner->hide();
    EditFieldGeraetekenner = place(new QLineEdit(mClient), "EditFieldGeraetekenner", 387, 5, 45, 22);
    EditFieldGeraetekenner->installEventFilter(this);
    EditFieldGeraetekenner->hide();
    BevelButtonEditGeraetekenner = place(new QToolButton(mClient), "BevelButtonEditGeraetekenner", 436, 6, 22, 22);
    BevelButtonEditGeraetekenner->setText(QStringLiteral("\u270E"));
    BevelButtonEditGeraetekenner->setCheckable(true);
    BevelButtonEditGeraetekenner->hide();
    // Connected to clicked rather than toggled: the setChecked calls made while switching the edit
    // mode do not emit clicked and so cannot start the action again.
    connect(BevelButtonEditGeraetekenner, &QToolButton::clicked, this,
            [this] { BevelButtonEditGeraetekenner_Action(); });

    // The keyboard's rows have the list's plain background.
    ListboxModule->Event_Open();
    ListboxModule->RowBackColorAlternating = false;
}

// Gives the window its starting state. The magnifier flag is copied from the settings here and
// written back in Event_Close, so each window works on its own copy in between.
void WindowKeyboard::Event_Open()
{
    thisUseCaptionMagnifier = settings().gKeybFensterMagnifierVisible;
    thisGeraeteKenner = 0;
    thisLinkS88UID.clear();
    mStates.Reset();
    RemoveAllDurations();
    thisMouseOverAddr = -1;
}

void WindowKeyboard::RemoveAllDurations()
{
    WeichenDuration.fill(-1);
}

// The number passed first is not used; the syntax comes from the name and the current medium, so
// "Sensors" gives 56 over TCP and 66 otherwise. An unknown name leaves syntax and count alone, but
// the rows are still rebuilt.
void WindowKeyboard::SetKeyboardWindowActualSyntax(qint64, const QString& kindName)
{
    // The kind's code for the network medium the keyboards use (its protocol number).
    const bool tcp = channels::activeChannel().Medium(Family::Keyboard) == channels::ChannelKind::Tcp;
    const keyboard::KindChoice k = keyboard::ChooseKind(kindName, tcp ? 0 : 1);
    if (k.kind != keyboard::Kind::None) {
        thisActualSyntax = k.syntax;
        thisWeichenMaxCount = k.count;
        thisFirstArtikelNr = 1;
    }
    if (!thisUseCaptionMagnifier)
        CanvasWhereIAm->hide();
    AdjustSyntaxDependencies();
}

void WindowKeyboard::AdjustSyntaxDependencies()
{
    ListboxModule->DeleteAllRows();
    // List row r and mRows[r] must describe the same buttons, since painting and clicks look up
    // mRows by list row. For example, 40 buttons from address 1 give rows starting at 1, 17 and 33
    // with 16, 16 and 8 buttons.
    mRows = keyboard::BuildRows(thisWeichenMaxCount, thisFirstArtikelNr);
    if (mRows.isEmpty())
        return;
    ListboxModule->AddRows(QVector<QStringList>(mRows.size(), QStringList(QString())));
    for (int r = 0; r < mRows.size(); ++r) {
        ListboxModule->SetCellTag(r, 1, mRows[r].first);
        ListboxModule->SetCellTag(r, 2, mRows[r].count);
    }
    ListboxModule->FlushPendingRows();
}

void WindowKeyboard::AdjustControlsToWindowSize()
{
    const int h = mClient->height();
    // The window may be as low as 64 pixels, where the remaining height could become negative; it
    // is then held at 0.
    ListboxModule->setGeometry(0, kListTop, mClient->width(), qMax(0, h - kListTop - kBottomHeight));
    ListBottomBack->move(0, h - kBottomHeight);
}

// Runs on a relabel and each time the window is activated, so a language changed elsewhere shows
// up in the shared menu, the application's entries and this title.
void WindowKeyboard::AdjustMenusToLanguage()
{
    const qint64 language = settings().gLanguage;
    if (MenuItem* close = MenuBarCommunicateWindows::instance().Find(QStringLiteral("FileClose")))
        close->Text = captions::text(QStringLiteral("menu_close"), QStringLiteral("FileClose"), language);
    // The captions are kept locally because the title needs them even when the application menu
    // has no such entry.
    QString captionsNow[3];
    const char* names[3] = {"CommunicateKeyboardMM2", "CommunicateKeyboardDCC", "CommunicateMemoryRoutes"};
    for (int i = 0; i < 3; ++i) {
        captionsNow[i] = captions::text(QStringLiteral("menu_main"), QLatin1String(names[i]), language);
        if (MenuItem* item = appItem(names[i]))
            item->Text = captionsNow[i];
    }
    menus::refreshViews();
    setWindowTitle(keyboard::Title(thisActualSyntax, captionsNow[0], captionsNow[1], captionsNow[2], thisGeraeteKenner,
                                   phrases().LanguageStringSingleListOfSensors()));
    if (IsSensorList())
        BevelButtonEditGeraetekenner->show();
}

// ---- states ---------------------------------------------------------------------------------------------------

void WindowKeyboard::SetWeichenstellungOfButtons(qint64 address, qint64 code)
{
    // Counted before the range check: a state arriving for this address makes a press still being
    // sent out of date, and SetWeichenstellungOfArtikel recognises this by the changed count.
    ++mChanges[address];
    mToggled.remove(address);
    if (!mStates.Set(address, code, thisFirstArtikelNr))
        return;
    // Zero-based position: with first address 1, address 20 gives k = 19 and row 1, and a sensor
    // list reports it as contact 20.
    const qint64 k = address - thisFirstArtikelNr;
    const qint64 row = k / keyboard::kButtonsPerRow;
    // The store is larger than the grid, so an address can have a stored code but no row to
    // repaint.
    if (row < ListboxModule->ListCount())
        ListboxModule->RepaintRow(row);
    if (IsSensorList())
        keyboard::TellContactListener(thisGeraeteKenner, k + 1, code);
}

// Works in two steps: PlanSwitch checks the address and position, and the channel is looked up
// only if the plan needs it. The last parameter is not used.
void WindowKeyboard::SetWeichenstellungOfArtikel(qint64 address, qint64 position, bool)
{
    keyboard::SwitchPlan plan = keyboard::PlanSwitch(thisActualSyntax, address, position, thisFirstArtikelNr);
    if (!plan.valid)
        return;
    if (!plan.needsChannel) {
        SetWeichenstellungOfButtons(address, plan.codeToStore);
        return;
    }
    channels::ActiveChannel& channel = channels::activeChannel();
    const channels::ChannelKind ready = channel.Active(Family::Keyboard);
    // A toggle still being sent counts as the current state. The store changes only after sending,
    // so without this two quick presses would start from the same old state and send the same new
    // one.
    const auto toggled = mToggled.constFind(address);
    plan = keyboard::CompleteSwitch(plan, thisActualSyntax, ready,
                                    toggled != mToggled.cend() ? *toggled : mStates.AtIndex(plan.article));
    const qint64 code = thisActualSyntax;
    // Example from a count of 0: the first press takes 1, and a second press during its on-time
    // takes 2 and stores its result, which raises the count to 3. When the first press resumes, it
    // finds 3 instead of 1 and leaves the newer state alone.
    const quint64 press = ++mChanges[address];
    const QPointer<WindowKeyboard> self(this);
    bool sent = false;
    switch (plan.command) {
    case keyboard::Command::Accessory:
        // An article outside the duration table gets -1, the same value as an entry without a
        // duration.
        sent = channel.MagnetBefehlMitAus(Family::Keyboard, plan.article, plan.stationPosition, code,
                                          WeichenDuration.value(int(plan.article), -1));
        break;
    case keyboard::Command::Route:
        sent = channel.MemoryFahrstrasseAktivieren(Family::Keyboard, plan.article, code);
        break;
    case keyboard::Command::SensorToggle:
        // Noted before sending, so that a press arriving during the call already sees the new
        // state.
        mToggled[address] = plan.codeToStore;
        sent = channel.S88KontaktSetzen(Family::Keyboard, thisGeraeteKenner, plan.article, plan.oldState,
                                        plan.newState, code);
        break;
    case keyboard::Command::None:
        // Only a missing channel is logged; a ready channel that yields no command passes
        // silently.
        if (ready == channels::ChannelKind::None)
            channels::logNotSentNoChannel(QStringLiteral("address %1").arg(address));
        break;
    }
    // The on-time runs the event loop; a keyboard deleted meanwhile is left alone. A later press
    // or the station's answer meanwhile is newer than this press, and what nothing carried
    // changes nothing.
    if (!self || mChanges.value(address) != press)
        return;
    // Removed after a failed sending as well, so the next press starts from the stored state
    // again.
    mToggled.remove(address);
    if (sent)
        SetWeichenstellungOfButtons(address, plan.codeToStore);
}

// ---- sensor-list identity ------------------------------------------------------------------------------------------

void WindowKeyboard::SetGeraeteKenner(qint64 id)
{
    // Ids below 1 become 0, the id of the station's own inputs.
    thisGeraeteKenner = id >= 1 ? id : 0;
    StaticTextGeraetekenner->setText(keyboard::DeviceIdLabel(phrases().LanguageStringIDnumber(), thisGeraeteKenner));
    fitLabelFont(StaticTextGeraetekenner, 11);
    StaticTextGeraetekenner->show();
}

void WindowKeyboard::SetLinkS88UID(const QString& uidText)
{
    // Kept without the "0x", which is added only for display, because GetLinkS88UIDInteger
    // converts this text as hexadecimal.
    thisLinkS88UID = uidText;
    if (uidText.isEmpty()) {
        StaticTextLinkS88UID->setText(QString());
        return;
    }
    StaticTextLinkS88UID->setText(QStringLiteral("LinkS88: 0x") + uidText);
    fitLabelFont(StaticTextLinkS88UID, 11);
    StaticTextLinkS88UID->show();
}

qint64 WindowKeyboard::GetLinkS88UIDInteger()
{
    return thisLinkS88UID.isEmpty() ? 0 : AppHelpers::HexToInt(thisLinkS88UID);
}

// Does nothing without a UID or when the text gives no positive number. The request can run the
// event loop, so no member is touched after it.
void WindowKeyboard::RequestRealGeraetekenner()
{
    if (thisLinkS88UID.isEmpty())
        return;
    const qint64 uid = GetLinkS88UIDInteger();
    if (uid < 1)
        return;
    channels::activeChannel().S88AbfrageGeraetekenner(Family::Keyboard, uid, channels::kOwnSyntax);
}

void WindowKeyboard::MakeEditFieldGeraetekennerVisible(bool show)
{
    // The label moves relative to its present place: with a field 45 wide it goes 55 pixels left,
    // from 185 to 130, and back by the same amount. Calls with true and false must therefore
    // alternate.
    const int shift = EditFieldGeraetekenner->width() + 10;
    if (show) {
        StaticTextGeraetekenner->setText(phrases().LanguageStringIDnumber() + QStringLiteral(" = "));
        StaticTextGeraetekenner->move(StaticTextGeraetekenner->x() - shift, StaticTextGeraetekenner->y());
        EditFieldGeraetekenner->setText(QString::number(thisGeraeteKenner));
        EditFieldGeraetekenner->show();
        BevelButtonEditGeraetekenner->setChecked(true);
        return;
    }
    StaticTextGeraetekenner->move(StaticTextGeraetekenner->x() + shift, StaticTextGeraetekenner->y());
    // Takes the number at the start of the input, so "7x" gives 7 and an empty field 0. It also
    // restores the full label text, which was cut to the phrase and " = " for editing.
    SetGeraeteKenner(keyboard::LeadingNumber(EditFieldGeraetekenner->text()));
    EditFieldGeraetekenner->hide();
    BevelButtonEditGeraetekenner->setChecked(false);
}

void WindowKeyboard::BevelButtonEditGeraetekenner_Action()
{
    MakeEditFieldGeraetekennerVisible(!EditFieldGeraetekenner->isVisible());
}

// ---- grid ------------------------------------------------------------------------------------------------------------

void WindowKeyboard::PaintRow(QPainter* g, qint64 row, const QRect& cell)
{
    if (!g || row < 0 || row >= mRows.size())
        return;
    const keyboard::Row& r = mRows[int(row)];
    g->setFont(labelFont());
    // The current row counts as selected too; its numbers turn white only while the list has the
    // focus.
    const bool selected = ListboxModule->Selected(row) || ListboxModule->ListIndex() == row;
    g->setPen(selected && (ListboxModule->HasFocus || ListboxModule->HasCellFocus) ? Qt::white : Qt::black);
    const bool sensors = IsSensorList();
    for (qint64 j = 0; j < r.count; ++j) {
        const int x = cell.left() + keyboard::ButtonLeft(j);
        g->drawText(x - 3, cell.top() + 15, keyboard::AddressLabel(r.first + j));
        const keyboard::Lamps l = keyboard::LampsFor(thisActualSyntax, mStates.At(r.first + j, thisFirstArtikelNr));
        // On sensor lists the upper lamp has no picture name, so only the lower one is drawn.
        if (!sensors)
            g->drawPixmap(x, cell.top() + 20, lamp(l.upper));
        g->drawPixmap(x, cell.top() + 36, lamp(l.lower));
    }
}

bool WindowKeyboard::ListboxModule_CellClick(qint64 row, qint64 column, qint64 x, qint64 y, bool contextual)
{
    if (row < 0 || row >= mRows.size() || column != 0)
        return false;
    // The result is true for any valid row, even if the click falls beside the buttons; in that
    // case act is false and nothing is switched.
    const keyboard::Click c =
        keyboard::ClickAt(thisActualSyntax, mRows[int(row)], x, y, contextual, thisFirstArtikelNr, thisWeichenMaxCount);
    if (c.act)
        SetWeichenstellungOfArtikel(c.address, c.position, true);
    return true;
}

void WindowKeyboard::ListboxModule_MouseMove(qint64 x, qint64 y)
{
    const QModelIndex index = ListboxModule->indexAt(QPoint(int(x), int(y)));
    const qint64 row = index.isValid() ? index.row() : -1;
    if (row < 0 || row >= mRows.size())
        return;
    const qint64 address = keyboard::AddressAt(mRows[int(row)], x, thisFirstArtikelNr, thisWeichenMaxCount);
    if (address < 0) {
        thisMouseOverAddr = -1;
        CanvasWhereIAm->hide();
        return;
    }
    // Moves within the same button end here, which saves placing and repainting the magnifier each
    // time.
    if (address == thisMouseOverAddr)
        return;
    thisMouseOverAddr = address;
    const qint64 j = keyboard::ButtonIndex(x);
    // The slot counts rows from the top of the viewport, not from the start of the list; a row
    // height of 0 would divide by zero. With rows of 54, y = 120 gives slot 2 and a top edge of
    // 108.
    const int slot = ListboxModule->RowHeight() > 0 ? int(y) / ListboxModule->RowHeight() : 0;
    // The left edge follows the buttons, 26 pixels each and 8 more per group of four: button 5
    // gives 26 * 5 + 8 * 1 + 2 = 140.
    CanvasWhereIAm->setGeometry(QRect(QPoint(int(26 * j + 8 * (j / 4) + 2), slot * ListboxModule->RowHeight()),
                                      CanvasWhereIAm->SizeFor(address)));
    if (thisUseCaptionMagnifier) {
        CanvasWhereIAm->show();
        CanvasWhereIAm->raise();
        CanvasWhereIAm->update();
    }
}

void WindowKeyboard::ListboxModule_MouseExit()
{
    // Forgetting the address matters as much as hiding: otherwise a return to the same button
    // would count as no change and the magnifier would stay hidden.
    thisMouseOverAddr = -1;
    CanvasWhereIAm->hide();
}

// ---- window events ---------------------------------------------------------------------------------------------------

bool WindowKeyboard::_FileClose_Action()
{
    // Hiding keeps the window with its states and device id, so it can be shown again as it was.
    hide();
    return false;
}

void WindowKeyboard::Event_EnableMenuItems()
{
    if (MenuItem* close = MenuBarCommunicateWindows::instance().Find(QStringLiteral("FileClose")))
        close->Enabled = true;
}

bool WindowKeyboard::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        AdjustMenusToLanguage();
    return QMainWindow::event(e);
}

bool WindowKeyboard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == mClient && e->type() == QEvent::Resize)
        AdjustControlsToWindowSize();
    if (watched == EditFieldGeraetekenner && e->type() == QEvent::KeyPress) {
        // Return or Enter ends the editing and takes over the number. The key press is not
        // consumed and still reaches the field.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            MakeEditFieldGeraetekennerVisible(false);
    }
    return QMainWindow::eventFilter(watched, e);
}

void WindowKeyboard::closeEvent(QCloseEvent* e)
{
    // While the application runs, closing only hides the window. The close goes through, and the
    // flag is written back, only when the application is quitting.
    if (!settings().gAppIsQuitting) {
        e->ignore();
        hide();
        return;
    }
    Event_Close();
    QMainWindow::closeEvent(e);
}

void WindowKeyboard::Event_Close()
{
    // Closing at quit and WriteBackAtQuit can both come here, and only the first call writes. The
    // keyboards share one setting, so the last one to write decides its value.
    if (mClosed)
        return;
    mClosed = true;
    settings().gKeybFensterMagnifierVisible = thisUseCaptionMagnifier;
}
