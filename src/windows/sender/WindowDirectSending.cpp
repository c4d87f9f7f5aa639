#include "windows/sender/WindowDirectSending.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "base/Captions.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/ListBox.h"
#include "platform/SingleWindow.h"
#include "windows/help/HelpWindows.h"
#include "windows/help/WindowHelpTexts.h"
#include "windows/sender/DirectSendingHelpText.h"
#include "windows/sender/DirectSendingRoad.h"

using controls::place;

namespace {
const QString kTable = QStringLiteral("sender");
}

WindowDirectSending* WindowDirectSending::Instance()
{
    return SingleWindow<WindowDirectSending>::instance([] { return new WindowDirectSending(); },
                                                       [](WindowDirectSending* w) { w->Event_Open(); });
}

WindowDirectSending* WindowDirectSending::Existing()
{
    return SingleWindow<WindowDirectSending>::existing();
}

WindowDirectSending::WindowDirectSending() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowDirectSending"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sending Command Directly"));
    menuBarView_ = menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    buildControls();
    // The sizes are those of the area below the menu bar.
    const int bar = menuBarView_->sizeHint().height();
    setMinimumSize(kWidth, 175 + bar);
    setMaximumSize(640, 728 + bar);
    resize(kWidth, kHeight + bar);
    AddMenuHandlers();
    // From now on the channels hand this window the first frame after each sent line.
    channels::setDirectSender(this);
}

WindowDirectSending::~WindowDirectSending()
{
    if (channels::directSender() == this)
        channels::setDirectSender(nullptr);
}

void WindowDirectSending::buildControls()
{
    auto* c = new QWidget(this);
    setCentralWidget(c);
    StaticHinweis = place(new StaticTextExt(c), "StaticHinweis", 10, 3, 342, kHintHeight, 9);
    StaticHinweis->setWordWrap(true);
    StaticHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PushButtonSende = place(new QPushButton(QStringLiteral("Send:"), c), "PushButtonSende", 10, 40, 69, 20, 12);
    EditFieldSending = place(new QLineEdit(c), "EditFieldSending", 95, 39, 258, 32, 12);
    StaticTextModus = place(new StaticTextExt(c), "StaticTextModus", 10, 78, 220, 20, 10);
    RadioButtonHexASCII[0] = place(new QRadioButton(QStringLiteral("ASCII"), c), "RadioButtonHexASCII0", 235, 78, 50, 20, 10);
    RadioButtonHexASCII[0]->setToolTip(
        QStringLiteral("enter as ASCII, sending will be done as ASCII, result will be shown as ASCII"));
    RadioButtonHexASCII[1] = place(new QRadioButton(QStringLiteral("Hex"), c), "RadioButtonHexASCII1", 295, 78, 50, 20, 10);
    RadioButtonHexASCII[1]->setToolTip(QStringLiteral(
        "enter as hexadecimal values, sending will be done as binary data, results will be shown in hexadecimal encoding"));
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButtonHexASCII[0], 0);
    group->addButton(RadioButtonHexASCII[1], 1);
    RadioButtonHexASCII[0]->setChecked(true);
    CheckBoxAppendCR = place(new QCheckBox(c), "CheckBoxAppendCR", 14, 103, 308, 20, 10);
    CheckBoxAppendCR->setChecked(true);
    CheckBoxAppendLF = place(new QCheckBox(c), "CheckBoxAppendLF", 14, 123, 308, 20, 10);
    CheckBoxAppendXOR = place(new QCheckBox(c), "CheckBoxAppendXOR", 14, 143, 330, 20, 10);
    PushButtonHelp = place(new QPushButton(QStringLiteral("?"), c), "PushButtonHelp", 323, 111, 26, 20, 12);
    QFont bold = PushButtonHelp->font();
    bold.setBold(true);
    PushButtonHelp->setFont(bold);
    ListBoxAntwort = place(new ListBox(c), "ListBoxAntwort", 14, 175, 342, 173, 12);
    ListBoxAntwort->SetColumnCount(1);
    ListBoxAntwort->SetHasHeading(false);
    ListBoxAntwort->SetMultipleSelection(true);
    ListBoxAntwort->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxAntwort->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setTabOrder(EditFieldSending, PushButtonSende);
    setTabOrder(PushButtonSende, ListBoxAntwort);
    setTabOrder(ListBoxAntwort, CheckBoxAppendCR);
    setTabOrder(CheckBoxAppendCR, CheckBoxAppendLF);
    setTabOrder(CheckBoxAppendLF, RadioButtonHexASCII[0]);
    setTabOrder(RadioButtonHexASCII[0], RadioButtonHexASCII[1]);
    setTabOrder(RadioButtonHexASCII[1], CheckBoxAppendXOR);
    setTabOrder(CheckBoxAppendXOR, PushButtonHelp);

    connect(PushButtonSende, &QPushButton::clicked, this, [this] { PushButtonSende_Action(); });
    connect(EditFieldSending, &QLineEdit::returnPressed, this, [this] { PushButtonSende_Action(); });
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { RadioButtonHexASCII_Action(id); });
    connect(PushButtonHelp, &QPushButton::clicked, this, [this] { PushButtonHelp_Action(); });
    connect(ListBoxAntwort, &ListBox::ConstructContextualMenu, this,
            [this](QMenu* base, int, int) { ListBoxAntwort_ConstructContextualMenu(base); });
    connect(ListBoxAntwort, &ListBox::ContextualMenuAction, this,
            [this](QAction* item) { ListBoxAntwort_ContextualMenuAction(item); });
}

void WindowDirectSending::Event_Open()
{
    pProtocolType = DirectSendingProtocolType();
    pDeviceType = 2;
    CheckBoxAppendCR->setChecked(false);
    CheckBoxAppendLF->setChecked(false);
    RadioButtonHexASCII[pDeviceType == 2 ? 1 : 0]->setChecked(true);
    SetWaitingForReply(false);
    AdjustToLanguage();
}

bool WindowDirectSending::AsciiMode() const
{
    return RadioButtonHexASCII[0]->isChecked();
}

// ---- sending ---------------------------------------------------------------------------------------

void WindowDirectSending::PushButtonSende_Action()
{
    // A line can wait for the serial adapter's clear-to-send with events running: every line goes
    // out as the boxes stood when Send was pressed, whatever the user ticks meanwhile.
    const QStringList lines = sender::InputLines(EditFieldSending->text());
    const bool hex = !AsciiMode();
    const bool cr = CheckBoxAppendCR->isChecked();
    const bool lf = CheckBoxAppendLF->isChecked();
    const bool checkByte = CheckBoxAppendXOR->isChecked();
    const QPointer<WindowDirectSending> self(this);
    for (const QString& line : lines) {
        if (self)
            SetWaitingForReply(true);
        connection().ChangeDeviceSendRawString(
            sender::DataLinePreparedToSend(sender::LineBytes(line, hex), cr, lf, checkByte));
    }
}

void WindowDirectSending::RadioButtonHexASCII_Action(int)
{
    AdjustToLanguage();
}

// ---- replies ---------------------------------------------------------------------------------------------

bool WindowDirectSending::GetWaitingForReply()
{
    return pWaitingForReply;
}

void WindowDirectSending::SetWaitingForReply(bool waiting)
{
    pWaitingForReply = waiting;
}

void WindowDirectSending::ResponseToDataAvailable(const QString& text)
{
    const QStringList rows = sender::ReplyRows(text, CheckBoxAppendCR->isChecked(), CheckBoxAppendLF->isChecked());
    if (rows.isEmpty())
        return;
    for (const QString& row : rows)
        ListBoxAntwort->AddRow(row);
    ListBoxAntwort->SetListIndex(ListBoxAntwort->ListCount() - 1);
    if (ListBoxAntwort->ListCount() > sender::kReplyRowsKept)
        ListBoxAntwort->RemoveRow(0);
    ListBoxAntwort->ScrollToRow(ListBoxAntwort->ListCount() - 1);
}

// ---- texts -----------------------------------------------------------------------------------------------

void WindowDirectSending::AdjustToLanguage()
{
    const qint64 language = settings().gLanguage;
    const bool ascii = AsciiMode();
    const bool serial = DirectSendingSerialWording(pProtocolType);
    setWindowTitle(captions::text(kTable, QStringLiteral("Title"), language));
    const QString longHelp = DirectSendingLongHelpText(language, ascii, serial);
    StaticHinweis->setText(DirectSendingHintText(language, ascii, serial));
    PushButtonSende->setText(captions::text(kTable, QStringLiteral("PushButtonSende"), language));
    CheckBoxAppendCR->setText(captions::text(kTable, QStringLiteral("CheckBoxAppendCR"), language));
    CheckBoxAppendLF->setText(captions::text(kTable, QStringLiteral("CheckBoxAppendLF"), language));
    CheckBoxAppendXOR->setText(captions::text(kTable, QStringLiteral("CheckBoxAppendXOR"), language));
    StaticTextModus->setText(captions::text(kTable, QStringLiteral("StaticTextModus"), language));
    StaticHinweis->setToolTip(longHelp);
    pHelpText = ::GetLongHelpTextCS2(language, ascii, serial);
    fitHintSentence();
    // The captions are fitted against the layout at its creation size (the controls that follow
    // the window's size would otherwise count as content), then stretched to the window again.
    EditFieldSending->resize(kWidth - 115, EditFieldSending->height());
    ListBoxAntwort->resize(kWidth - 31, ListBoxAntwort->height());
    PushButtonHelp->move(kWidth - 50, PushButtonHelp->y());
    centralWidget()->resize(width(), height() - menuBarView_->sizeHint().height());
    fittext::fitToText(this);
    AdjustControlsToWindowSize();
}

void WindowDirectSending::fitHintSentence()
{
    // The hint sentence was laid out for two lines of a smaller font; where it needs more, the
    // controls below it move down and the window grows by as much, so nothing is cut.
    const int need = StaticHinweis->heightForWidth(StaticHinweis->width());
    const int extra = qMax(0, need - kHintHeight);
    if (extra == mHintExtra)
        return;
    const int grow = extra - mHintExtra;
    const int bar = menuBarView_->sizeHint().height();
    // A height the user chose stays; the one the window was given follows the hint's lines, back
    // down too.
    fittext::WindowSize size = fittext::wantedSize(this);
    const bool givenHeight = !isVisible() || size.size.height() == kHeight + bar + mHintExtra;
    mHintExtra = extra;
    StaticHinweis->resize(StaticHinweis->width(), kHintHeight + extra);
    for (QWidget* w : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != StaticHinweis)
            w->move(w->x(), w->y() + grow);
    size.minimum.setHeight(175 + bar + extra);
    size.maximum.setHeight(728 + bar + extra);
    if (givenHeight)
        size.size.setHeight(kHeight + bar + extra);
    fittext::setWantedSize(this, size);
}

QString WindowDirectSending::GetLongHelpTextCS2()
{
    AdjustToLanguage();
    return pHelpText;
}

// ---- commands --------------------------------------------------------------------------------------------

QString WindowDirectSending::MenuCaption(const char* itemName) const
{
    const MenuItem* item = MenuBarCommunicateWindows::instance().Find(QLatin1String(itemName));
    return item ? item->Text : QString();
}

void WindowDirectSending::ListBoxAntwort_ConstructContextualMenu(QMenu* base)
{
    if (!base)
        return;
    auto add = [base](const QString& caption) { base->addAction(caption)->setData(caption); };
    if (ListBoxAntwort->SelCount() >= 1) {
        add(MenuCaption("EditCopy"));
        add(MenuCaption("EditCut"));
        add(MenuCaption("EditClear"));
    }
    if (ListBoxAntwort->ListCount() >= 1)
        add(MenuCaption("EditSelectAll"));
}

bool WindowDirectSending::ListBoxAntwort_ContextualMenuAction(QAction* hitItem)
{
    if (!hitItem)
        return false;
    return UnifiedCMMAction(hitItem->data().toString());
}

bool WindowDirectSending::UnifiedCMMAction(const QString& command)
{
    if (command.isEmpty())
        return false;
    auto& a = helpers();
    if (command == MenuCaption("EditClear")) {
        a.gmEditCutCopyClearAction(ListBoxAntwort, false, true);
        return true;
    }
    if (command == MenuCaption("EditCopy")) {
        a.gmEditCutCopyClearAction(ListBoxAntwort, true, false);
        return true;
    }
    if (command == MenuCaption("EditCut")) {
        a.gmEditCutCopyClearAction(ListBoxAntwort, true, true);
        return true;
    }
    if (command == MenuCaption("EditSelectAll")) {
        a.gmSelectAllAction(ListBoxAntwort);
        return true;
    }
    return false;
}

bool WindowDirectSending::_EditCopy_Action() { return UnifiedCMMAction(MenuCaption("EditCopy")); }
bool WindowDirectSending::_EditCut_Action() { return UnifiedCMMAction(MenuCaption("EditCut")); }
bool WindowDirectSending::_EditClear_Action() { return UnifiedCMMAction(MenuCaption("EditClear")); }
bool WindowDirectSending::_EditSelectAll_Action() { return UnifiedCMMAction(MenuCaption("EditSelectAll")); }

void WindowDirectSending::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    menus::bind(this, QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    menus::bind(this, QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    menus::bind(this, QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    menus::bind(this, QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    menus::bind(this, QStringLiteral("AboutMenuItem"), [] { return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem")); });
    menus::bind(this, QStringLiteral("PreferencesMenuItem"), [] { return menus::dispatch(nullptr, QStringLiteral("PreferencesMenuItem")); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
}

// The enable pass that runs this refreshes the Window menu and the sensor lists right after.
void WindowDirectSending::Event_EnableMenuItems()
{
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    const auto enable = [&bar](const char* name, bool on) {
        for (MenuItem* item : bar.FindAll(QLatin1String(name)))
            item->Enabled = on;
    };
    const bool typed = !EditFieldSending->text().isEmpty();
    enable("FileClose", true);
    enable("EditSelectAll", ListBoxAntwort->ListCount() >= 1 || typed);
    const bool selected = ListBoxAntwort->SelCount() >= 1 || typed;
    enable("EditCopy", selected);
    enable("EditClear", selected);
    enable("EditCut", selected);
}

void WindowDirectSending::Event_Activate()
{
    appMenus().SetMenuFensterSchliessenStandardText();
    AdjustToLanguage();
}

void WindowDirectSending::AdjustControlsToWindowSize()
{
    // The area below the menu bar, also before the window's layout has placed it.
    const int w = width();
    const int h = height() - menuBarView_->sizeHint().height();
    // Below a height of 187 the formula would give a negative height: the list then has none.
    ListBoxAntwort->resize(qMax(0, w - 31), qMax(0, h - 187 - mHintExtra));
    EditFieldSending->resize(qMax(0, w - 115), EditFieldSending->height());
    PushButtonHelp->move(w - 50, PushButtonHelp->y());
}

void WindowDirectSending::PushButtonHelp_Action()
{
    help::ShowHelpAt(helpwindow::TabSending);
}

void WindowDirectSending::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
    update();
}

void WindowDirectSending::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
