#include "mfx/window/WindowMfxProgramming.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "channels/ConnectionNotices.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/BottomButton.h"
#include "controls/CVCanvas.h"
#include "controls/ControlFactory.h"
#include "controls/FieldText.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBarView.h"
#include "mfx/window/MfxNumberColumns.h"
#include "menus/MenuRegistry.h"
#include "platform/TickClock.h"
#include "mfx/areas/MfxAreaPanels.h"
#include "mfx/window/MfxChannelLink.h"
#include "mfx/window/MfxCopySpecial.h"
#include "mfx/window/MfxLayout.h"
#include "mfx/window/MfxRelabel.h"
#include "pictures/PictureStore.h"
#include "platform/SingleWindow.h"

using controls::place;
using mfx::MfxStructureRead;

namespace {
// The directory boxes on the structure canvas, in canvas coordinates, with their captions.
struct DirectoryBox {
    const char* caption;
    int x, y;
};
const DirectoryBox kDirectoryBoxes[mfx::kBlockKinds] = {
    {"Motor Elements", 168, 208},           {"Legacy Elements", 2, 398},
    {"Misc Elements", 321, 398},            {"Sound Elements", 2, 588},
    {"Function Mapping Elements", 321, 588}, {"Function Offset Elements", 2, 778},
    {"Automatic Offset Elements", 321, 778}, {"Output Config Elements", 2, 968},
    {"Spielewelt Simulation", 321, 968},    {"Signal-Config Elements", 2, 1158},
    {"Servo Elements", 321, 1158},          {"Telemetry Elements", 2, 1348},
    {"Energy Elements", 321, 1348},         {"SUSI CVs", 2, 1538},
};
// The read boxes in the core's order, with the names of box and label.
struct ReadBox {
    const char* box;
    const char* label;
    const char* text;
};
const ReadBox kReadBoxes[MfxStructureRead::kReadBoxCount] = {
    {"CheckBoxReadMotorElements", "CheckBoxLabelReadMotorElements", "read motor elements"},
    {"CheckBoxReadLegacyElements", "CheckBoxLabelReadLegacyElements", "read legacy elements"},
    {"CheckBoxReadMiscElements", "CheckBoxLabelReadMiscElements", "read misc elements"},
    {"CheckBoxReadSoundElements", "CheckBoxLabelReadSoundElements", "read sound elements"},
    {"CheckBoxReadFuncMapElements", "CheckBoxLabelReadFuncMapElements", "read function mapping"},
    {"CheckBoxReadOutputConfigElements", "CheckBoxLabelReadOutputConfigElements", "read output configuration"},
    {"CheckBoxReadSpieleweltSim", "CheckBoxLabelReadSpieleweltSim", "read Spielewelt simulation"},
    {"CheckBoxReadTelemetrieInfos", "CheckBoxLabelReadTelemetrieInfos", "read telemetry elements"},
    {"CheckBoxReadSemaphoreKonfig", "CheckBoxLabelReadSemaphoreKonfig", "read semaphore config"},
    {"CheckBoxReadBasicM4LocoValues", "CheckBoxLabelReadBasicM4LocoValues", "read M4 values: name, symbol, function icons"},
    {"CheckBoxClearValuesOnNewSearch", "CheckBoxLabelClearValuesOnNewSearch", "clear all values for a new identification read"},
};

ListBoxExt* structureList(QWidget* parent, const char* name, const QRect& r, const QStringList& headings,
                         const QString& widths = QString())
{
    auto* l = place(new ListBoxExt(parent), name, r);
    l->SetColumnCount(headings.size());
    l->SetHasHeading(true);
    for (int c = 0; c < headings.size(); ++c)
        l->SetHeading(c, headings[c]);
    if (!widths.isEmpty())
        l->SetColumnWidths(widths);
    l->SetMultipleSelection(true);
    l->SetTextSize(10);
    return l;
}
}

WindowMfxProgramming::WindowMfxProgramming() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowMfxProgramming"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("M4 CV Programming"));
    pCore = new MfxStructureRead(pLink, this);
    pCore->beep = [] { helpers().Beep(); };
    pCore->stationWarning = [](bool signal) { phrases().ErrorMsgDisableCS2GUI(signal); };
    connect(pCore, &MfxStructureRead::changed, this, &WindowMfxProgramming::scheduleRender);
    // Single reads have no time-out of their own: without this a read over a connection that
    // broke would keep the window busy until the user pressed Cancel. What counts is the channel
    // the window's requests went out on, whatever the family's rule finds once it has gone.
    connect(&channels::notices(), &channels::ConnectionNotices::connectionLost, this, [this](channels::ChannelKind kind) {
        if (kind == pLink.sentThrough())
            pCore->ResponseToConnectionLost();
    });
    pTransfer = new mfx::MfxTransfer(*pCore, pLink, this);
    pTransfer->beep = [] { helpers().Beep(); };
    pTransfer->askYesCancel = [](const QString& question, const QString& yes, QWidget* parent) {
        return helpers().YesCancelSheet(question, yes, parent);
    };
    pTransfer->questionParent = this;
    connect(pTransfer, &mfx::MfxTransfer::writesOver, this, [this] {
        if (pCloseWhenWritten)
            QMetaObject::invokeMethod(this, [this] { if (pCloseWhenWritten) close(); }, Qt::QueuedConnection);
    });
    pWritePlans = std::make_unique<mfx::MfxWritePlans>(*pCore, *pTransfer);
    pCore->areas = this;
    build();
    for (ListBoxExt* list : Content->findChildren<ListBoxExt*>())
        mfx::KeepNumberColumnsWhole(list);
    bindMenus();
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The window opens 530 high whatever its design height; a menu bar inside the window comes
    // on top of that.
    resize(kOpeningWidth, kOpeningHeight);
    if (layout())
        layout()->activate();
    resize(kOpeningWidth, kOpeningHeight + std::max(0, height() - centralWidget()->height()));
    if (layout())
        layout()->activate();
    // The scroll area sizes its contents once it is shown; the first layout pass comes before.
    Content->resize(centralWidget()->size().expandedTo(Content->minimumSize()));
    InitWindow();
    AdjustControlsToWindowSize();
    menus::setRelabel(this, [this] {
        mfx::AdjustToLanguage(*this, pCore->thisDeviceConnected);
        // New captions need other widths: lay the window out anew.
        AdjustControlsToWindowSize();
    });
    mfx::InstallCopySpecial(*this);
    can::CANReceivers::instance().addMfxWindow(this);
}

WindowMfxProgramming::~WindowMfxProgramming()
{
    can::CANReceivers::instance().removeMfxWindow(this);
}

void WindowMfxProgramming::closeEvent(QCloseEvent* event)
{
    // The writes the user pressed are not given up with the window: half of a multi-byte value
    // in the decoder would be worse than either. The window leaves the screen at once and closes
    // once the last of them is over; only quitting cuts them short.
    if (pTransfer->writesPending() && !TickClock::quitting()) {
        pCloseWhenWritten = true;
        // A read the user started meanwhile has no one left to see it: it stops, as at any close.
        pCore->StopReadsForClose();
        event->ignore();
        hide();
        return;
    }
    // A read still waiting for its answer is cancelled, so its wait ends now and not at its
    // time-out; answers that arrive from now on find no window.
    pClosing = true;
    if (pCore->thisReadingIsPending || pCore->busyVisible || pTransfer->running())
        pCore->ResponseToUserCancellation();
    can::CANReceivers::instance().removeMfxWindow(this);
    // A request still waiting for the line has the read that asked it on the stack below this
    // close: the window goes once that request has been handed over, not inside its wait.
    if (pCore->sendUnderWay() && testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        pCore->sendsOver = [this] { deleteLater(); };
    }
    // Whatever keeps it a while yet, it is no longer the menu's window: opened again meanwhile,
    // the window must be a new one that stays and hears the answers.
    SingleWindow<WindowMfxProgramming>::forget(this);
    QMainWindow::closeEvent(event);
}

void WindowMfxProgramming::showEvent(QShowEvent* event)
{
    // Called back before its writes were over: the window stays, and reads may go out again.
    pCloseWhenWritten = false;
    pCore->ReadsMayGoOn();
    QMainWindow::showEvent(event);
}

void WindowMfxProgramming::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        pCore->DetectDeviceConnected();
        mfx::AdjustToLanguage(*this, pCore->thisDeviceConnected);
        // The captions may have changed (the first activation gives the language's own): they
        // need their widths and lines anew.
        AdjustControlsToWindowSize();
    }
    QMainWindow::changeEvent(event);
}

QString WindowMfxProgramming::DelayRowText(int row)
{
    static const int parts[] = {0, 16, 33, 50, 67, 83};
    static const char* const first[] = {"    0 ms", "  16 ms", "  33 ms", "  50 ms", "  67 ms", "  83 ms"};
    if (row >= 0 && row < 6)
        return QString::fromLatin1(first[row]);
    return QStringLiteral("%1 ms").arg(100 * (row / 6) + parts[row % 6]);
}

void WindowMfxProgramming::build()
{
    // Below the size it opens at the layout cuts captions and controls short: on a screen too
    // small for that, the window is as large as the screen and its contents scroll instead.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("WindowMfxProgrammingScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    Content = new QWidget;
    Content->setObjectName(QStringLiteral("WindowMfxProgrammingContent"));
    Content->setMinimumSize(kOpeningWidth, kOpeningHeight);
    Content->installEventFilter(this);
    scroll->setWidget(Content);
    setCentralWidget(scroll);
    QWidget* c = Content;
    LabelMainAddr = place(new QLabel(QStringLiteral("vehicle's ID-number:"), c), "LabelMainAddr", 10, 10, 160, 20, 12);
    EditValueMainAddr = place(new QLineEdit(c), "EditValueMainAddr", 10, 32, 55, 22, 12);
    // Takes presses beside the field so that they do not reach the window.
    CanvasPopAdr = place(new QWidget(c), "CanvasPopAdr", 65, 32, 20, 22);
    CanvasPopAdr->setAttribute(Qt::WA_NoSystemBackground);
    CanvasPopAdr->installEventFilter(this);
    // Down to the navigation list: an error names the decoder, the CV and the index, in up to six
    // lines. The help button stands in the row of small buttons so that it is not in their way.
    HinweisTextSchreibErfolg = place(new QLabel(c), "HinweisTextSchreibErfolg", 97, 32, 79, 86, kStatusLinePoints);
    HinweisTextSchreibErfolg->setWordWrap(true);
    HinweisTextSchreibErfolg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChasingArrows1 = place(new QProgressBar(c), "ChasingArrows1", 10, 62, 16, 16);
    ChasingArrows1->setRange(0, 0);
    ChasingArrows1->setTextVisible(false);
    ChasingArrows1->hide();
    BevelButtonRepeatGetCV = place(new QToolButton(c), "BevelButtonRepeatGetCV", 32, 60, 20, 20);
    BevelButtonRepeatGetCV->setText(QStringLiteral("R"));
    BevelButtonRepeatGetCV->setToolTip(QStringLiteral("repeat the last CV-read command"));
    PushButtonM4Cancel = place(new QPushButton(QStringLiteral("Cancel"), c), "PushButtonM4Cancel", 10, 84, 80, 24);
    PushButtonM4Cancel->setEnabled(false);
    BevelButtonHelp = place(new QToolButton(c), "BevelButtonHelp(0)", 58, 60, 20, 20);
    BevelButtonHelp->setText(QStringLiteral("?"));
    QFont bold = BevelButtonHelp->font();
    bold.setBold(true);
    BevelButtonHelp->setFont(bold);

    PagePanelCV = place(new QStackedWidget(c), "PagePanelCV", 180, 0, 688, 2200);
    buildNavigation();
    buildPages();
    buildIdentifyPage();
    buildPreferencesPage();
    // The areas come last: their controls are then the last of the window's controls.
    pAreas = mfx::CreateAreaPanels(*this);
    for (MfxAreaPanel* panel : pAreas) {
        QWidget* canvas = pageCanvas(panel->page());
        if (!canvas)
            canvas = pageCanvas(mfx::Page::Info);
        panel->setParent(canvas);
        panel->setGeometry(panel->pageGeometry());
        panel->show();
        pAreaDesign.emplace_back(panel, panel->pageGeometry());
    }
    // The version list and its button live on the identity page.
    GroupBoxRootInfoFirmware = findChild<QGroupBox*>(QStringLiteral("GroupBoxRootInfo(3)"));
    ListboxM4VersionStrings = findChild<ListBoxExt*>(QStringLiteral("ListboxM4VersionStrings"));
    PushButtonM4ScanVersion = findChild<QPushButton*>(QStringLiteral("PushButtonM4ScanVersion"));
    // The speed-table and mapping pages carry a help button of their own, above their lists.
    for (int i = 1; i <= 2; ++i) {
        // On the speed-table page the curve pictures take the top right.
        auto* help = place(new QToolButton(pageCanvas(i == 1 ? mfx::Page::SpeedTable : mfx::Page::FuncMapping)), "BevelButtonHelp", i == 1 ? 440 : 664, i == 1 ? 12 : 2, 20, 20);
        help->setObjectName(QStringLiteral("BevelButtonHelp(%1)").arg(i));
        help->setText(QStringLiteral("?"));
        help->setFont(BevelButtonHelp->font());
        help->raise();
        connect(help, &QToolButton::clicked, this, [this] { menus::dispatch(this, QStringLiteral("HelpMenuGeneralM4CV")); });
    }
    captureDesign();
    pinFonts();
    for (ListBoxExt* list : {ListboxM4RootBlockbeschreibung, ListboxM4RootElements, ListboxM4RootGroupOffsets, ListboxM4VersionStrings})
        bindSharedListHandlers(list, true);
    for (ListBoxExt* list : ListboxM4Directory)
        bindSharedListHandlers(list, true);
    // The signal page follows the sidings list's focus itself.
    if (ListBoxExt* sidings = listNamed(QStringLiteral("ListBoxSemaphoreKonfigSidings")))
        bindSharedListHandlers(sidings, false);

    // --- actions ---
    connect(EditValueMainAddr, &QLineEdit::textEdited, this, [this](const QString& t) { pCore->addressText = t; });
    connect(EditValueMainAddr, &QLineEdit::returnPressed, this, [this] { pCore->EditValueMainAddr_Return(); });
    connect(PushButtonM4RootBlockbeschreibung, &QPushButton::clicked, this,
            [this] { pCore->PushButtonM4RootBlockbeschreibung_Action(); });
    connect(PushButtonM4Cancel, &QPushButton::clicked, this, [this] { pCore->PushButtonM4Cancel_Action(); });
    connect(BevelButtonRepeatGetCV, &QToolButton::clicked, this, [this] { pCore->BevelButtonRepeatGetCV_Action(); });
    connect(PushButtonM4ShortWayMotor, &QPushButton::clicked, this, [this] { pCore->PushButtonM4ShortWayMotor_Action(); });
    connect(PushButtonM4ScanVersion, &QPushButton::clicked, this, [this] { pCore->PushButtonM4ScanVersion_Action(); });
    // The mfx part of the help explains the window.
    connect(BevelButtonHelp, &QToolButton::clicked, this,
            [this] { menus::dispatch(this, QStringLiteral("HelpMenuGeneralM4CV")); });
    for (int i = 0; i < 2; ++i)
        connect(RadioButtonM4RootReadLocoOrSignal[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            pCore->readLocoOrSignal = i;
            pCore->SetAreasToReadToDecoderType(i);
        });
    connect(PopupMenuPrefixByte, QOverload<int>::of(&QComboBox::activated), this,
            [this](int row) { pCore->prefixByteRow = row; });
    connect(PopupMenuDelayBetweenTwoCVReads, QOverload<int>::of(&QComboBox::activated), this,
            [](int row) { settings().gDelayTicksBetweenMfxCVRead = row; });
    connect(PopupMenuTimeOutWriteCV, QOverload<int>::of(&QComboBox::activated), this,
            [](int row) { settings().gDelayTicksTimeoutMfxCVWrite = row; });
}

void WindowMfxProgramming::buildIdentifyPage()
{
    QWidget* c = CanvasIdentifyRoots;
    GroupBoxM4RootBlockbeschreibung = place(new QGroupBox(QStringLiteral("Root Block Description"), c),
                                            "GroupBoxM4RootBlockbeschreibung", 2, 0, 162, 203);
    QGroupBox* g = GroupBoxM4RootBlockbeschreibung;
    RadioButtonM4RootReadLocoOrSignal[0] = place(new QRadioButton(QStringLiteral("Loco"), g), "RadioButtonM4RootReadLocoOrSignal(0)", 8, 20, 72, 20);
    RadioButtonM4RootReadLocoOrSignal[1] = place(new QRadioButton(QStringLiteral("Signal"), g), "RadioButtonM4RootReadLocoOrSignal(1)", 82, 20, 76, 20);
    RadioButtonM4RootReadLocoOrSignal[0]->setChecked(true);
    StaticTextPrefixByte = place(new QLabel(QStringLiteral("Function range:"), g), "StaticTextPrefixByte", 8, 42, 150, 16);
    PopupMenuPrefixByte = place(new QComboBox(g), "PopupMenuPrefixByte", 5, 58, 152, 24);
    PopupMenuPrefixByte->addItems({QStringLiteral("F15 - send byte 01h"), QStringLiteral("F31 - send byte 02h"),
                                   QStringLiteral("SUSI - send byte 03h"), QStringLiteral("Automatic - send byte 04h"),
                                   QStringLiteral("no changes")});
    PopupMenuPrefixByte->setCurrentIndex(4);
    PushButtonM4RootBlockbeschreibung = place(new QPushButton(QStringLiteral("Read"), g), "PushButtonM4RootBlockbeschreibung", 5, 84, 152, 24);
    const QStringList idxValue = {QStringLiteral("Idx"), QStringLiteral("Value")};
    ListboxM4RootBlockbeschreibung = structureList(g, "ListboxM4RootBlockbeschreibung", QRect(5, 110, 150, 88), idxValue);

    auto* elementsBox = place(new QGroupBox(QStringLiteral("Root Elements"), c), "GroupBoxM4RootElements", 2, 208, 162, 185);
    ListboxM4RootElements = structureList(elementsBox, "ListboxM4RootElements", QRect(5, 24, 150, 157),
                                          {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Meaning")});
    auto* offsetsBox = place(new QGroupBox(QStringLiteral("Root Group Offsets"), c), "GroupBoxM4RootGroupOffsets", 168, 0, 300, 203);
    ListboxM4RootGroupOffsets = structureList(offsetsBox, "ListboxM4RootGroupOffsets", QRect(5, 21, 290, 177),
                                              {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Contents"), QString()},
                                              QStringLiteral("*,*,*,-1"));
    for (int t = 0; t < mfx::kBlockKinds; ++t) {
        const DirectoryBox& d = kDirectoryBoxes[t];
        auto* box = place(new QGroupBox(QString::fromLatin1(d.caption), c), "GroupBoxM4Directory", d.x, d.y, 300, 185);
        box->setObjectName(mfx::layout::element("GroupBoxM4Directory", t));
        GroupBoxM4Directory[size_t(t)] = box;
        ListboxM4Directory[size_t(t)] =
            structureList(box, "ListboxM4Directory", QRect(t == 3 ? 7 : 5, 21, 290, 157),
                          {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Meaning"), QStringLiteral("Size")});
        ListboxM4Directory[size_t(t)]->setObjectName(mfx::layout::element("ListboxM4Directory", t));
    }

    GroupBoxM4RootWhatToRead = place(new QGroupBox(c), "GroupBoxM4RootWhatToRead", 472, 3, 180, 388);
    for (int i = 0; i < MfxStructureRead::kReadBoxCount; ++i) {
        const ReadBox& r = kReadBoxes[i];
        auto* b = place(new QCheckBox(GroupBoxM4RootWhatToRead), r.box, 6, 8 + 34 * i, 20, 20);
        ReadBoxes[size_t(i)] = b;
        auto* label = place(new StaticTextExt(QString::fromLatin1(r.text), GroupBoxM4RootWhatToRead), r.label, 28, 6 + 34 * i, 140, 32, kReadBoxLabelPoints);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A press on the label works the box, as a press on the box itself does.
        label->installEventFilter(this);
        ReadBoxLabels[size_t(i)] = label;
        connect(b, &QCheckBox::clicked, this, [this, i](bool on) { pCore->readBox[size_t(i)] = on; });
    }

    // The one row of the directory grid with a free place holds the expert box.
    GroupBoxM4RootExpertMode = place(new QGroupBox(QStringLiteral("Expert mode"), c), "GroupBoxM4RootExpertMode", 321, 1538, 300, 60);
    PushButtonM4ShortWayMotor = place(new QPushButton(QStringLiteral("Short manner 'Motor'"), GroupBoxM4RootExpertMode),
                                      "PushButtonM4ShortWayMotor", 10, 28, 153, 20);
}

void WindowMfxProgramming::buildPreferencesPage()
{
    // Page 17 has no canvas: its origin is the page panel's, window point (180, 0).
    QWidget* p = pageCanvas(mfx::Page::Preferences);
    HinweisTextLesenSchreiben = place(new QLabel(QStringLiteral("Es wird auf Haupt- und Programmiergleis geschrieben!"), p),
                                      "HinweisTextLesenSchreiben", 20, 20, 643, 32, 11);
    HinweisTextLesenSchreiben->setWordWrap(true);
    HinweisTextDelayBetweenTwoCVReads = place(new QLabel(QStringLiteral("Delay between two CV reads and writes (recommended: 2000 ms)"), p),
                                              "HinweisTextDelayBetweenTwoCVReads", 20, 64, 643, 32, 11);
    HinweisTextDelayBetweenTwoCVReads->setWordWrap(true);
    PopupMenuDelayBetweenTwoCVReads = place(new QComboBox(p), "PopupMenuDelayBetweenTwoCVReads", 20, 98, 110, 24);
    HinweisTextTimeOutWriteCV = place(new QLabel(QStringLiteral("Timeout of CV writes (recommended: 2000 ms)"), p),
                                      "HinweisTextTimeOutWriteCV", 20, 140, 643, 32, 11);
    HinweisTextTimeOutWriteCV->setWordWrap(true);
    PopupMenuTimeOutWriteCV = place(new QComboBox(p), "PopupMenuTimeOutWriteCV", 20, 174, 110, 24);
    for (int i = 0; i <= 360; ++i) {
        PopupMenuDelayBetweenTwoCVReads->addItem(DelayRowText(i));
        PopupMenuTimeOutWriteCV->addItem(DelayRowText(i));
    }
}

void WindowMfxProgramming::bindSharedListHandlers(ListBoxExt* list, bool focus)
{
    if (!list)
        return;
    if (focus)
        connect(list, &ListBoxExt::GotFocus, this, [this, list] { ListboxM4RootElements_GotFocus(list); });
    connect(list, &ListBox::ConstructContextualMenu, this,
            [this, list](QMenu* base, int, int) { ListboxM4RootElements_ConstructContextualMenu(list, base); });
    connect(list, &ListBox::ContextualMenuAction, this,
            [this, list](QAction* item) { ListboxM4RootElements_ContextualMenuAction(list, item); });
}

bool WindowMfxProgramming::ListboxM4RootElements_ConstructContextualMenu(ListBoxExt* list, QMenu* base)
{
    list->SetupContextualMenuCopyClearCutSelect(base);
    return true;
}

bool WindowMfxProgramming::ListboxM4RootElements_ContextualMenuAction(ListBoxExt* list, QAction* hitItem)
{
    if (!hitItem)
        return false;
    // The menu may be used without a click into the list first: its command is for this list.
    thisFocussedListBox = list;
    return UnifiedCMMAction(hitItem->text());
}

void WindowMfxProgramming::ListboxM4RootElements_GotFocus(ListBoxExt* list)
{
    thisFocussedListBox = list;
}

void WindowMfxProgramming::run(const mfx::Effects& effects)
{
    // A write waits for its answer with events flowing: the window may close meanwhile.
    QPointer<WindowMfxProgramming> alive(this);
    for (const mfx::Effect& e : effects) {
        if (!alive)
            return;
        // A read asks the decoder in the field as the press finds it.
        const bool read = e.kind == mfx::Effect::Kind::Read || e.kind == mfx::Effect::Kind::ReadSpeedTable
                          || e.kind == mfx::Effect::Kind::ReadServoList;
        if (read && !pCore->TakeAddressForRead())
            return;
        switch (e.kind) {
        case mfx::Effect::Kind::Read:
            if (e.count <= 1)
                pCore->MakeSingleCVMFXRequest(e.cv, e.index, false);
            else
                pCore->MakeMultipleCVMfxRequest(e.cv, e.index, e.count);
            break;
        case mfx::Effect::Kind::ReadSpeedTable:
            pCore->MakeAllSpeedTableMFXRequest();
            break;
        case mfx::Effect::Kind::ReadServoList:
            pCore->MakeAllServoListMFXRequest(e.value);
            break;
        case mfx::Effect::Kind::WriteSingle:
            pTransfer->SendSingleCVMFXValue(e.cv, e.index, e.value);
            break;
        case mfx::Effect::Kind::WriteMulti:
            pTransfer->SendMultipleCVMFXValues(e.cv, e.index, e.count, e.hex);
            break;
        case mfx::Effect::Kind::Beep:
            if (pTransfer->beep)
                pTransfer->beep();
            break;
        case mfx::Effect::Kind::Status:
            pTransfer->ShowStatus(e.status);
            break;
        }
    }
}

void WindowMfxProgramming::areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step)
{
    for (MfxAreaPanel* panel : pAreas)
        if (panel->areaValue(target, cv, index, value, step))
            return;
}

void WindowMfxProgramming::clearPanels()
{
    clearAllPanels();
}

void WindowMfxProgramming::clearPanelsForShortWay()
{
    // Motor with its speed table, legacy, misc, simulation, sound, outputs, signal and servo,
    // the analog info of the identity page, timer and random. Telemetry, energy, SUSI and the
    // mapping page are left as they are.
    clearPanelsOfPages({mfx::Page::Motor, mfx::Page::SpeedTable, mfx::Page::LegacyAnalog, mfx::Page::LegacyMMDCC,
                        mfx::Page::Misc, mfx::Page::Simulation, mfx::Page::Sound, mfx::Page::Outputs,
                        mfx::Page::Signal, mfx::Page::Servo, mfx::Page::Info, mfx::Page::Timer});
}

void WindowMfxProgramming::armPanel(const mfx::PanelCall& call)
{
    for (MfxAreaPanel* panel : pAreas)
        if (panel->arm(call))
            return;
}

void WindowMfxProgramming::InitWindow()
{
    thisFocussedListBox = nullptr;
    pLastScrollTop.fill(0);
    // The core forgets the decoder, its last request and the structure lists, and learns the
    // device connected.
    pCore->InitWindow();
    pCore->thisUsercancelOccured = false;
    pCore->thisReadingIsPending = false;
    for (const char* name : {"StaticTextHiddenLegacyCalcMM2", "StaticTextHiddenLegacyCalcBinary", "EditFieldHiddenLegacyCalcMM2",
                             "EditFieldHiddenLegacyCalcBinary", "PushButtonHiddenLegacyCalcMM2", "PushButtonHiddenLegacyCalcBinary"})
        if (QWidget* calculator = control<QWidget>(QLatin1String(name)))
            calculator->setVisible(settings().gDebugging);
    showPage(mfx::Page::Identify);
    // The mapping page starts with the 16-line list; the decoder's type may swap them later.
    if (QWidget* m16 = control<QWidget>(QStringLiteral("ListboxFuncMapping16")))
        m16->setVisible(true);
    if (QWidget* m64 = control<QWidget>(QStringLiteral("ListboxFuncMapping64")))
        m64->setVisible(false);
    clearAllPanels();
    GroupBoxM4RootExpertMode->setEnabled(true);
    const qint64 device = pCore->thisDeviceConnected;
    if (device == 13 || device == 14 || device == 9) {
        // Stored settings from an older or edited preferences file may lie outside the popups.
        PopupMenuDelayBetweenTwoCVReads->setVisible(true);
        PopupMenuDelayBetweenTwoCVReads->setCurrentIndex(int(std::clamp<qint64>(settings().gDelayTicksBetweenMfxCVRead, 0, 360)));
        PopupMenuTimeOutWriteCV->setVisible(true);
        PopupMenuTimeOutWriteCV->setCurrentIndex(int(std::clamp<qint64>(settings().gDelayTicksTimeoutMfxCVWrite, 0, 360)));
        HinweisTextDelayBetweenTwoCVReads->setVisible(true);
        HinweisTextTimeOutWriteCV->setVisible(true);
        PushButtonM4Cancel->setEnabled(false);
        if (device == 9) {
            RadioButtonM4RootReadLocoOrSignal[0]->setChecked(true);
            RadioButtonM4RootReadLocoOrSignal[1]->setEnabled(settings().gDebugging);
            RadioButtonM4RootReadLocoOrSignal[1]->setVisible(settings().gDebugging);
        }
    }
    // The value graphs draw column 1 of their lists.
    const auto bindGraph = [this](const QString& graphName, const QString& listName) {
        auto* graph = control<CVCanvas>(graphName);
        if (!graph)
            return;
        auto* list = control<ListBox>(listName);
        graph->InitCVCanvas(list, list ? 1 : -1, 6);
        if (list)
            graph->SetGrid(true);
    };
    bindGraph(QStringLiteral("CanvasCVSpeed"), QStringLiteral("ListboxCVSpeed"));
    for (int i = 0; i <= 1; ++i)
        bindGraph(mfx::layout::element("CanvasCVServo", i), mfx::layout::element("ListboxCVServo", i));
    SetToFontSize(kDefaultBaseTextSize);
    ListBottomBack->setPixmap(PictureStore::picture(QStringLiteral("listbottombackground100")));
    ListBottomCharSizeDec->SetHelpTag(4);
    ListBottomCharSizeInc->SetHelpTag(3);
    ListBottomShowTaskmenu->SetHelpTag(5);
    Render();
}

void WindowMfxProgramming::SetLocalID(qint64 address)
{
    pCore->SetLocalID(address);
}

void WindowMfxProgramming::Show()
{
    showInFront(this);
}

void WindowMfxProgramming::ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value)
{
    pCore->ResponseToCVDataAvailable(cv, index, value);
}

void WindowMfxProgramming::ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok)
{
    pTransfer->ResponseToWriteMfxCV(loc, cv, index, ok);
}

void WindowMfxProgramming::scheduleRender()
{
    if (pRenderPending)
        return;
    pRenderPending = true;
    const QPointer<WindowMfxProgramming> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->Render();
    });
}

void WindowMfxProgramming::RenderStatusLine()
{
    const MfxStructureRead& s = *pCore;
    // The core asks for the UID in English; the user reads it in the window's language. Any
    // other text is a status and stays as it came.
    const QString control = QStringLiteral("HinweisTextSchreibErfolg");
    const bool hint = !s.statusText.isEmpty() && s.statusText == mfx::Hint(mfx::RelabelTable(), control, 0);
    const QString text = hint ? mfx::Hint(mfx::RelabelTable(), control, settings().gLanguage) : s.statusText;
    if (HinweisTextSchreibErfolg->text() != text)
        HinweisTextSchreibErfolg->setText(text);
    QFont f = HinweisTextSchreibErfolg->font();
    f.setBold(s.statusIsError && settings().gLanguage != 11);
    HinweisTextSchreibErfolg->setFont(f);
    fitStatusLine();
    HinweisTextSchreibErfolg->setStyleSheet(s.statusIsError ? QStringLiteral("color: rgb(255, 1, 1);") : QString());
}

void WindowMfxProgramming::renderList(ListBoxExt* view, const mfx::MfxListRows& rows)
{
    QVector<ShownRow> shown(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount() && c < view->ColumnCount(); ++c)
            shown[r].cells << rows.cellText(r, c);
        shown[r].italic = rows.italic(r);
        shown[r].bold = rows.bold(r);
    }
    renderRows(view, shown);
}

void WindowMfxProgramming::renderList(ListBoxExt* view, const mfx::MfxDirectoryList& rows)
{
    QVector<ShownRow> shown(rows.RowCount());
    for (int r = 0; r < rows.RowCount(); ++r)
        for (int c = 0; c < mfx::MfxDirectoryList::kColumns && c < view->ColumnCount(); ++c)
            shown[r].cells << rows.CellText(r, c);
    renderRows(view, shown);
}

// Every answer and every change of the busy state redraws the window. A list whose rows did not
// change is left alone, and one that did gets only its changed cells and its new or lost rows at
// the end, so the rows the user selected and the place scrolled to stay.
void WindowMfxProgramming::renderRows(ListBoxExt* view, const QVector<ShownRow>& rows)
{
    const auto last = pShownRows.constFind(view);
    if (last != pShownRows.constEnd() && *last == rows)
        return;
    pShownRows.insert(view, rows);
    if (rows.isEmpty()) {
        view->DeleteAllRows();
        return;
    }
    while (view->ListCount() > rows.size())
        view->RemoveRow(view->ListCount() - 1);
    for (int r = 0; r < rows.size(); ++r) {
        const ShownRow& row = rows[r];
        const QString first = row.cells.value(0);
        if (r >= view->ListCount())
            view->AddingRow(first);
        else if (view->Cell(r, 0) != first)
            view->SetCell(r, 0, first);
        for (int c = 1; c < row.cells.size(); ++c)
            if (view->Cell(r, c) != row.cells[c])
                view->SetCell(r, c, row.cells[c]);
        if (view->CellItalic(r, 0) != row.italic)
            view->SetCellItalic(r, 0, row.italic);
        if (view->CellBold(r, 0) != row.bold)
            view->SetCellBold(r, 0, row.bold);
    }
}

// The version list's row names belong to the window once its rows are there: the relabelling
// renames them in the view, while the core keeps the names it set them up with. A read only
// brings values, so it must leave the names (and the user's selection) as they are.
void WindowMfxProgramming::renderVersionList()
{
    ListBoxExt* view = ListboxM4VersionStrings;
    const mfx::MfxListRows& rows = pCore->ListboxM4VersionStrings;
    if (view->ListCount() != rows.rowCount()) {
        // The cells below are compared with the view itself, not with what was drawn last.
        pShownRows.remove(view);
        renderList(view, rows);
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 1; c < rows.columnCount() && c < view->ColumnCount(); ++c)
            if (view->Cell(r, c) != rows.cellText(r, c))
                view->SetCell(r, c, rows.cellText(r, c));
}

void WindowMfxProgramming::Render()
{
    pRenderPending = false;
    if (pRendering)
        return;
    pRendering = true;
    const MfxStructureRead& s = *pCore;
    controls::showFieldText(EditValueMainAddr, s.addressText);
    RenderStatusLine();
    ChasingArrows1->setVisible(s.busyShown());
    PushButtonM4Cancel->setEnabled(s.cancelUsable());
    PushButtonM4RootBlockbeschreibung->setEnabled(s.readButtonEnabled());
    PushButtonM4ScanVersion->setEnabled(s.scanVersionEnabled);
    for (int i = 0; i < MfxStructureRead::kReadBoxCount; ++i) {
        QCheckBox* b = ReadBoxes[size_t(i)];
        if (b->isChecked() != s.readBox[size_t(i)]) {
            const QSignalBlocker block(b);
            b->setChecked(s.readBox[size_t(i)]);
        }
    }
    renderList(ListboxM4RootBlockbeschreibung, s.ListboxM4RootBlockbeschreibung);
    renderList(ListboxM4RootElements, s.lists.ListboxM4RootElements);
    renderList(ListboxM4RootGroupOffsets, s.ListboxM4RootGroupOffsets);
    for (int t = 0; t < mfx::kBlockKinds; ++t)
        renderList(ListboxM4Directory[size_t(t)], s.lists.ListboxM4Directory[size_t(t)]);
    renderVersionList();
    pRendering = false;
}

namespace mfx {
WindowMfxProgramming* NewMfxProgrammingWindow()
{
    auto* w = new WindowMfxProgramming();
    showInFront(w);
    return w;
}
}
