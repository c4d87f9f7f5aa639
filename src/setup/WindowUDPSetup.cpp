#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

#include "channels/ConnectionStatus.h"
#include "channels/PingList.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureStore.h"
#include "platform/ListBox.h"
#include "platform/SingleWindow.h"
#include "stationfiles/StationFiles.h"


WindowUDPSetup* WindowUDPSetup::instance()
{
    return SingleWindow<WindowUDPSetup>::instance([] { return new WindowUDPSetup(); }, [](WindowUDPSetup* w) { w->Event_Open(); });
}

WindowUDPSetup* WindowUDPSetup::existing()
{
    return SingleWindow<WindowUDPSetup>::existing();
}

WindowUDPSetup::WindowUDPSetup() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowUDPSetup"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Interface setup"));
    menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    buildControls();
    resize(500, 320 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    // The opening places controls by the content's size, which a hidden window only has once
    // its layout has run.
    layout()->activate();
    AddMenuHandlers();

    // The status text and the ping list live in the channels, which report to them whether or
    // not this window exists; the window only shows them.
    connectionStatus().setupStatusChanged = [this] { showStatus(); };
    pingList().pingRowChanged = [this](qint64 row) { showPingRow(row); };
    files().iconPathsHook = [this] {
        QList<StationFiles::IconPath> rows;
        for (qint64 r = 0; r < ListBoxIconPaths->ListCount(); ++r)
            rows.append({ListBoxIconPaths->CellCheck(r, 0), ListBoxIconPaths->Cell(r, 2)});
        return rows;
    };
    showStatus();
    showPingResults();
}

WindowUDPSetup::~WindowUDPSetup()
{
    connectionStatus().setupStatusChanged = nullptr;
    pingList().pingRowChanged = nullptr;
    files().iconPathsHook = nullptr;
}

namespace {
using controls::place;

StaticTextExt* label(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* l = place(new StaticTextExt(text, parent), name, x, y, width, height);
    l->setWordWrap(true);
    return l;
}

QComboBox* popup(QWidget* parent, const char* name, const QStringList& rows, int selected, int x, int y, int width,
                 int height)
{
    auto* p = place(new QComboBox(parent), name, x, y, width, height);
    p->addItems(rows);
    p->setCurrentIndex(selected);
    return p;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height)
{
    return place(new QCheckBox(text, parent), name, x, y, width, height);
}
}

void WindowUDPSetup::buildControls()
{
    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("content"));
    setCentralWidget(c);

    StaticTextUnit = label(c, "StaticTextUnit", QStringLiteral("Unit:"), 20, 14, 80, 20);
    PopupMenuUnit = popup(c, "PopupMenuUnit", {QStringLiteral("CS2 m60213/..14/..15"), QStringLiteral("Serial 500000baud")},
                          0, 100, 14, 200, 20);
    BevelButtonScanNetwork = place(new QToolButton(c), "BevelButtonScanNetwork", 310, 12, 34, 24);
    const QPixmap lupe = PictureStore::picture(QStringLiteral("funcbuttonSearchLupe"));
    // Until the picture exists the style's own search-like icon stands in, so the button never
    // shows blank.
    BevelButtonScanNetwork->setIcon(lupe.isNull() ? style()->standardIcon(QStyle::SP_FileDialogContentsView)
                                                  : QIcon(lupe));
    StaticTextProtocol = label(c, "StaticTextProtocol", QStringLiteral("Protocol:"), 20, 40, 80, 20);
    PopupMenuProtocol = popup(c, "PopupMenuProtocol", {QStringLiteral("TCP/IP"), QStringLiteral("UDP")}, 0, 100, 40,
                              200, 20);
    StaticTextEthernetAdapter = label(c, "StaticTextEthernetAdapter", QStringLiteral("Ethernet-Card:"), 20, 67, 80, 20);
    PopupMenuEthernetAdapter =
        popup(c, "PopupMenuEthernetAdapter", {QStringLiteral("Ethernet built-in")}, 0, 100, 67, 200, 20);
    // Laid out to end inside the window as created; a caption wider than that widens the window.
    CheckBoxCCSchnitteBootloaderOnInit =
        checkBox(c, "CheckBoxCCSchnitteBootloaderOnInit",
                 QStringLiteral("sende 'Boot' an alle Ger\u00E4te nach der Initialisierung"), 305, 60, 189, 34);
    CheckBoxCCSchnitteBootloaderOnInit->hide();
    StaticTextEthernetPort = label(c, "StaticTextEthernetPort", QStringLiteral("Port to connect to:"), 20, 94, 120, 20);
    StaticTextEthernetOutgoing = label(c, "StaticTextEthernetOutgoing", QStringLiteral("outgoing:"), 140, 94, 70, 20);
    StaticTextEthernetOutgoing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFieldBroadcastPortOut = place(new QLineEdit(QStringLiteral("15731"), c), "EditFieldBroadcastPortOut", 215, 94,
                                      70, 22);
    StaticTextEthernetIncoming = label(c, "StaticTextEthernetIncoming", QStringLiteral("incoming:"), 290, 94, 70, 20);
    StaticTextEthernetIncoming->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFieldBroadcastPortIn = place(new QLineEdit(QStringLiteral("15730"), c), "EditFieldBroadcastPortIn", 365, 94,
                                     70, 22);
    StaticTextEthernetIP =
        label(c, "StaticTextEthernetIP", QStringLiteral("IP-address to connect to:"), 20, 122, 180, 20);
    EditFieldServerIP = place(new QLineEdit(c), "EditFieldServerIP", 20, 144, 150, 22);
    StaticTextEthernetIPHint =
        label(c, "StaticTextEthernetIPHint",
              QStringLiteral("(you can use here the broadcast address of your subnet: #.#.#.255)"), 180, 122, 300, 46);
    StaticTextEthernetStatus = label(c, "StaticTextEthernetStatus", QStringLiteral("no port selected"), 20, 190, 220, 32);
    StaticTextEthernetStatus->setAlignment(Qt::AlignCenter);
    // A status that says why a connection failed takes two lines.
    StaticTextEthernetStatus->setWordWrap(true);
    QFont bold = StaticTextEthernetStatus->font();
    bold.setBold(true);
    StaticTextEthernetStatus->setFont(bold);
    PushButtonEthernetConnect = place(new QPushButton(QStringLiteral("Connect to CS2"), c), "PushButtonEthernetConnect",
                                      20, 225, 220, 24);
    PushButtonEthernetConnect->setEnabled(false);
    PushButtonEthernetDisconnect =
        place(new QPushButton(QStringLiteral("Disconnect"), c), "PushButtonEthernetDisconnect", 20, 255, 220, 24);
    PushButtonEthernetDisconnect->setEnabled(false);
    CheckBoxEthernetAutomaticStartup = checkBox(c, "CheckBoxEthernetAutomaticStartup",
                                                QStringLiteral("automatic connection on next startup"), 20, 280, 220, 36);

    GroupBoxIconPaths = place(new QGroupBox(QStringLiteral("Search paths for loco icons"), c), "GroupBoxIconPaths",
                              250, 190, 230, 121);
    ListBoxIconPaths = place(new ListBoxExt(c), "ListBoxIconPaths", 255, 206, 220, 100);
    ListBoxIconPaths->SetColumnCount(3);
    ListBoxIconPaths->SetHasHeading(true);
    ListBoxIconPaths->SetHeading(0, QStringLiteral("Use"));
    ListBoxIconPaths->SetHeading(1, QStringLiteral("Name"));
    ListBoxIconPaths->SetHeading(2, QStringLiteral("Path"));
    ListBoxIconPaths->SetColumnWidths(QStringLiteral("60,70,*"));
    ListBoxIconPaths->SetMultipleSelection(true);
    ListBoxIconPaths->SetTextSize(9);
    ListBoxIconPaths->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxIconPaths->raise();

    ListBoxPingResults = place(new ListBox(c), "ListBoxPingResults", 513, 4, 220, 144);
    ListBoxPingResults->SetColumnCount(3);
    ListBoxPingResults->SetHasHeading(true);
    ListBoxPingResults->SetHeading(0, QStringLiteral("Ping-UID"));
    ListBoxPingResults->SetHeading(1, QStringLiteral("Ping-Typ"));
    ListBoxPingResults->SetHeading(2, QStringLiteral("Ger\u00E4tekenner"));
    ListBoxPingResults->SetMultipleSelection(true);
    ListBoxPingResults->SetEnableDragReorder(true);
    connect(ListBoxPingResults, &ListBox::DragReorderRows, this, [this] { ListBoxPingResults_DragReorderRows(); });

    StaticTextBaudrate = label(c, "StaticTextBaudrate", QStringLiteral("Baud:"), 20, 94, 84, 20);
    StaticTextDatabits = label(c, "StaticTextDatabits", QStringLiteral("Data:"), 20, 119, 84, 20);
    StaticTextParity = label(c, "StaticTextParity", QStringLiteral("Parity:"), 20, 144, 84, 20);
    StaticTextStoppbits = label(c, "StaticTextStoppbits", QStringLiteral("Stopp:"), 20, 169, 84, 20);
    PopupMenuBaud = popup(c, "PopupMenuBaud",
                          {"300", "600", "1200", "1800", "2400", "3600", "4800", "7200", "9600", "14400", "19200",
                           "28800", "38400", "57600", "115200", "230400"},
                          4, 104, 93, 80, 20);
    PopupMenuBaud->setToolTip(QStringLiteral("Baudrate"));
    PopupMenuData = popup(c, "PopupMenuData", {"5", "6", "7", "8"}, 3, 104, 118, 80, 20);
    PopupMenuData->setToolTip(QStringLiteral("Data-Bits"));
    PopupMenuParity = popup(c, "PopupMenuParity", {"no", "odd", "even"}, 0, 104, 143, 80, 20);
    PopupMenuParity->setToolTip(QStringLiteral("Parity"));
    PopupMenuStop = popup(c, "PopupMenuStop", {"1", "1.5", "2"}, 2, 104, 168, 80, 20);
    PopupMenuStop->setToolTip(QStringLiteral("Stopp-Bits"));
    CheckBoxCTSon = checkBox(c, "CheckBoxCTSon", QStringLiteral("CTS flow control"), 214, 94, 130, 20);
    CheckBoxInitByBreak = checkBox(c, "CheckBoxInitByBreak", QStringLiteral("Initialize using break"), 214, 115, 130, 30);
    CheckBoxDTRon = checkBox(c, "CheckBoxDTRon", QStringLiteral("DTR flow control"), 214, 146, 130, 20);
    CheckBoxLeaveDTRon = checkBox(c, "CheckBoxLeaveDTRon", QStringLiteral("Leave DTR on"), 214, 167, 130, 30);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticTextBaudrate, StaticTextDatabits, StaticTextParity,
                                                      StaticTextStoppbits, PopupMenuBaud, PopupMenuData,
                                                      PopupMenuParity, PopupMenuStop, CheckBoxCTSon,
                                                      CheckBoxInitByBreak, CheckBoxDTRon, CheckBoxLeaveDTRon})
        w->hide();

    connect(PushButtonEthernetConnect, &QPushButton::clicked, this, [this] { PushButtonEthernetConnect_Action(); });
    connect(PushButtonEthernetDisconnect, &QPushButton::clicked, this,
            [this] { PushButtonEthernetDisconnect_Action(); });
    connect(CheckBoxEthernetAutomaticStartup, &QCheckBox::toggled, this,
            [this] { CheckBoxEthernetAutomaticStartup_Action(); });
    connect(BevelButtonScanNetwork, &QToolButton::clicked, this, [this] { BevelButtonScanNetwork_Action(); });
    for (QLineEdit* field : {EditFieldServerIP, EditFieldBroadcastPortOut, EditFieldBroadcastPortIn})
        connect(field, &QLineEdit::textChanged, this, [this] { EditFieldServerIP_TextChange(); });

    connect(PopupMenuUnit, &QComboBox::currentIndexChanged, this, [this] { PopupMenuUnit_Change(); });
    connect(PopupMenuProtocol, &QComboBox::currentIndexChanged, this, [this] { PopupMenuProtocol_Change(); });
    connect(PopupMenuEthernetAdapter, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenuEthernetAdapter_Change(); });
    connect(PopupMenuBaud, &QComboBox::currentIndexChanged, this, [this] { PopupMenuBaud_Change(); });
    connect(PopupMenuData, &QComboBox::currentIndexChanged, this, [this] { PopupMenuData_Change(); });
    connect(PopupMenuParity, &QComboBox::currentIndexChanged, this, [this] { PopupMenuParity_Change(); });
    connect(PopupMenuStop, &QComboBox::currentIndexChanged, this, [this] { PopupMenuStop_Change(); });
    connect(CheckBoxCTSon, &QCheckBox::toggled, this, [this] { CheckBoxCTSon_Action(); });
    connect(CheckBoxDTRon, &QCheckBox::toggled, this, [this] { CheckBoxDTRon_Action(); });
    connect(CheckBoxLeaveDTRon, &QCheckBox::toggled, this, [this] { CheckBoxLeaveDTRon_Action(); });
    connect(CheckBoxInitByBreak, &QCheckBox::toggled, this, [this] { CheckBoxInitByBreak_Action(); });
    connect(CheckBoxCCSchnitteBootloaderOnInit, &QCheckBox::toggled, this,
            [this] { CheckBoxCCSchnitteBootloaderOnInit_Action(); });

    connect(ListBoxIconPaths, &ListBox::ConstructContextualMenu, this,
            [this](QMenu* base, int, int) { PopupMenuListBoxContextual(base, ListBoxIconPaths); });
    connect(ListBoxIconPaths, &ListBox::ContextualMenuAction, this,
            [this](QAction* item) { UnifiedCMMAction(item ? item->text() : QString(), ListBoxIconPaths); });
}

void WindowUDPSetup::selectRow(QComboBox* popup, int row, void (WindowUDPSetup::*handler)())
{
    if (row < -1 || row >= popup->count())
        row = -1;
    if (popup->currentIndex() == row)
        (this->*handler)();
    else
        popup->setCurrentIndex(row);
}

// ---- opening ----------------------------------------------------------------------------------

void WindowUDPSetup::Event_Open()
{
    auto& a = settings();
    AdjustControlsToLanguage();
    QWidget* content = centralWidget();
    CheckBoxEthernetAutomaticStartup->resize(content->width() - 2 * CheckBoxEthernetAutomaticStartup->x(),
                                             CheckBoxEthernetAutomaticStartup->height());

    // The serial line grid takes the place of the port and address rows.
    StaticTextBaudrate->move(20, 94);
    PopupMenuBaud->move(StaticTextBaudrate->x() + StaticTextBaudrate->width(), StaticTextBaudrate->y() - 1);
    StaticTextExt* above = StaticTextBaudrate;
    for (auto [lab, pop] : {std::pair{StaticTextDatabits, PopupMenuData}, std::pair{StaticTextParity, PopupMenuParity},
                            std::pair{StaticTextStoppbits, PopupMenuStop}}) {
        lab->move(StaticTextBaudrate->x(), above->y() + above->height() + 5);
        pop->move(PopupMenuBaud->x(), lab->y() - 1);
        above = lab;
    }
    for (const char* rate : {"460800", "500000", "921600", "1250000", "1843200"})
        PopupMenuBaud->addItem(QLatin1String(rate));
    selectRow(PopupMenuBaud, int(a.gComBaud), &WindowUDPSetup::PopupMenuBaud_Change);
    selectRow(PopupMenuData, int(a.gComBits), &WindowUDPSetup::PopupMenuData_Change);
    selectRow(PopupMenuParity, int(a.gComParity), &WindowUDPSetup::PopupMenuParity_Change);
    selectRow(PopupMenuStop, int(a.gComStop), &WindowUDPSetup::PopupMenuStop_Change);

    CheckBoxCTSon->move(PopupMenuBaud->x() + PopupMenuBaud->width() + 30, StaticTextBaudrate->y());
    QCheckBox* boxAbove = CheckBoxCTSon;
    for (QCheckBox* box : {CheckBoxInitByBreak, CheckBoxDTRon, CheckBoxLeaveDTRon}) {
        box->move(CheckBoxCTSon->x(), boxAbove->y() + boxAbove->height() + 1);
        boxAbove = box;
    }
    CheckBoxCTSon->setChecked(a.gComCTS);
    CheckBoxDTRon->setChecked(a.gComDTR);
    CheckBoxInitByBreak->setChecked(a.gComInitByBreak);
    CheckBoxLeaveDTRon->setChecked(a.gComLeaveDTROnClose);
    CheckBoxCCSchnitteBootloaderOnInit->setChecked(a.gSyntaxCS2AutomaticBootAfterInit);

    InitListboxIconPaths();

    if (a.gBroadcastPortIn == 0)
        a.gBroadcastPortIn = 15730;
    if (a.gBroadcastPortOut == 0)
        a.gBroadcastPortOut = 15731;
    EditFieldBroadcastPortIn->setText(QString::number(a.gBroadcastPortIn));
    EditFieldBroadcastPortOut->setText(QString::number(a.gBroadcastPortOut));
    EditFieldServerIP->setText(a.gEthernetAddr);
    CheckBoxEthernetAutomaticStartup->setChecked(a.gEthernetTryToStartup > 0);

    InitPopupMenuEthernetAdapaterToPortType();

    const qint64 protocol = a.gEthernetProtocol;
    selectRow(PopupMenuProtocol, (protocol == 0 || protocol == 1) ? int(protocol) : -1,
              &WindowUDPSetup::PopupMenuProtocol_Change);
    const qint64 device = a.gDevice;
    selectRow(PopupMenuUnit, device == 13 ? 0 : device == 9 ? 1 : -1, &WindowUDPSetup::PopupMenuUnit_Change);
}

// ---- input check -------------------------------------------------------------------------------

void WindowUDPSetup::CheckForValidInputData()
{
    const auto& a = settings();
    // Over the network with no protocol chosen yet, Connect stays as it is.
    if (a.gDevice != 13 || a.gEthernetProtocol == 0 || a.gEthernetProtocol == 1)
        PushButtonEthernetConnect->setEnabled(InputAllowsConnect());
    PushButtonEthernetDisconnect->setEnabled(PushButtonEthernetConnect->isEnabled());
}

bool WindowUDPSetup::InputAllowsConnect() const
{
    const auto& a = settings();
    if (a.gDevice == 9)
        return true;
    if (a.gDevice != 13)
        return false;
    const QString address = EditFieldServerIP->text();
    const bool addressOk = !address.isEmpty() && address.split(QLatin1Char('.')).size() == 4;
    if (a.gEthernetProtocol == 1)
        return addressOk && !EditFieldBroadcastPortIn->text().isEmpty() && !EditFieldBroadcastPortOut->text().isEmpty();
    if (a.gEthernetProtocol == 0)
        return addressOk && !EditFieldBroadcastPortOut->text().isEmpty();
    // No protocol chosen yet (the first start): Connect would have nothing to connect with.
    return false;
}

qint64 WindowUDPSetup::PortNumberFromText(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qint64 n = m.captured(1).toLongLong(&ok);
    // Digits beyond the 64-bit range name no port either; the channel refuses what is not one.
    return ok ? n : 0;
}

// ---- status and ping list -----------------------------------------------------------------------

void WindowUDPSetup::showStatus()
{
    const auto& s = connectionStatus().gSetupStatus;
    if (!s.visible)
        return;
    StaticTextEthernetStatus->setText(s.caption);
    QPalette p = StaticTextEthernetStatus->palette();
    p.setColor(QPalette::WindowText, s.color);
    StaticTextEthernetStatus->setPalette(p);
}

void WindowUDPSetup::showPingResults()
{
    // Rows are only ever added or filled in; each is found by its UID, for the user may have
    // dragged the rows into an order of their own.
    countShownPingRows();
    for (qint64 i = 0; i < pingList().gPingResults.size(); ++i)
        showPingRow(i);
}

void WindowUDPSetup::countShownPingRows()
{
    pingRowsShown_.clear();
    for (qint64 r = 0; r < ListBoxPingResults->ListCount(); ++r)
        pingRowsShown_.insert(ListBoxPingResults->Cell(r, 0).toUpper(), r);
}

void WindowUDPSetup::showPingRow(qint64 i)
{
    const QVector<PingList::PingRow>& rows = pingList().gPingResults;
    if (i < 0 || i >= rows.size())
        return;
    const PingList::PingRow& row = rows[int(i)];
    const QString key = row.uid.toUpper();
    auto shownAt = [&]() -> qint64 {
        const qint64 r = pingRowsShown_.value(key, -1);
        return r >= 0 && r < ListBoxPingResults->ListCount() && ListBoxPingResults->Cell(r, 0).toUpper() == key ? r : -1;
    };
    qint64 r = shownAt();
    if (r < 0 && pingRowsShown_.contains(key)) {
        // The rows moved since they were counted.
        countShownPingRows();
        r = shownAt();
    }
    if (r < 0) {
        pingRowsShown_.insert(key, ListBoxPingResults->AddRow(QStringList{row.uid, row.type, row.id}));
        return;
    }
    ListBoxPingResults->SetCell(r, 1, row.type);
    ListBoxPingResults->SetCell(r, 2, row.id);
}

void WindowUDPSetup::ListBoxPingResults_DragReorderRows()
{
    // The order on show is the list's order for everything that reads it, and for this window
    // when it opens again.
    QStringList uids;
    for (qint64 r = 0; r < ListBoxPingResults->ListCount(); ++r)
        uids << ListBoxPingResults->Cell(r, 0);
    pingList().ReorderAs(uids);
}

// ---- menus, activation, closing, resizing ---------------------------------------------------------

void WindowUDPSetup::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::bind(this, QStringLiteral("PreferencesMenuItem"), [this] { return _PreferencesMenuItem_Action(); });
    menus::bind(this, QStringLiteral("AboutMenuItem"), [this] { return _AboutMenuItem_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustControlsToLanguage(); });
}

void WindowUDPSetup::Event_EnableMenuItems()
{
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    for (const char* name : {"FileClose", "PreferencesMenuItem", "AboutMenuItem"})
        if (MenuItem* item = bar.Find(QLatin1String(name)))
            item->Enabled = true;
}

void WindowUDPSetup::Event_Activate()
{
    AdjustControlsToLanguage();
}

void WindowUDPSetup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

bool WindowUDPSetup::_FileClose_Action()
{
    hide();
    return true;
}

bool WindowUDPSetup::_PreferencesMenuItem_Action()
{
    return menus::dispatch(nullptr, QStringLiteral("PreferencesMenuItem"));
}

bool WindowUDPSetup::_AboutMenuItem_Action()
{
    return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem"));
}

void WindowUDPSetup::StoreIconPaths()
{
    auto& a = settings();
    const qint64 n = ListBoxIconPaths->ListCount();
    for (int i = 0; i < 10; ++i) {
        const QString stored = i < n ? ListBoxIconPaths->CellTag(i, 2).toString() : QString();
        if (!stored.isEmpty()) {
            a.gCS3IconPathsPaths[i] = stored;
            a.gCS3IconPathsNames[i] = ListBoxIconPaths->Cell(i, 1);
            a.gCS3IconPathsUseIt[i] = ListBoxIconPaths->CellCheck(i, 0);
        } else {
            a.gCS3IconPathsPaths[i].clear();
            a.gCS3IconPathsNames[i].clear();
            a.gCS3IconPathsUseIt[i] = false;
        }
    }
}

bool WindowUDPSetup::Event_CancelClose(bool appQuitting)
{
    hide();
    StoreIconPaths();
    return !appQuitting;
}

void WindowUDPSetup::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(settings().gAppIsQuitting))
        event->ignore();
    else
        event->accept();
}

void WindowUDPSetup::Event_Resizing()
{
    ListBoxPingResults->resize(ListBoxPingResults->width(), centralWidget()->height() - 2 * ListBoxPingResults->y());
}

void WindowUDPSetup::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Event_Resizing();
}
