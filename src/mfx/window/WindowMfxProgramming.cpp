#include "mfx/window/WindowMfxProgramming.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "app/App.h"
#include "controls/ControlFactory.h"
#include "controls/ListBoxExt.h"
#include "mfx/areas/MfxAreaPanels.h"
#include "mfx/core/MfxLink.h"
#include "mfx/window/MfxRelabel.h"
#include "menus/MenuRegistry.h"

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
const char* const kReadBoxTexts[MfxStructureRead::kReadBoxCount] = {
    "read motor elements", "read legacy elements", "read misc elements", "read sound elements",
    "read function mapping", "read output configuration", "read Spielewelt simulation",
    "read telemetry elements", "read semaphore config", "read M4 values: name, symbol, function icons",
    "clear all values for a new identification read",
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

WindowMfxProgramming::WindowMfxProgramming()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("mfx"));
    pCore = new MfxStructureRead(mfx::channelLink(), this);
    pCore->beep = [] { app().Beep(); };
    pCore->stationWarning = [](bool signal) { app().ErrorMsgDisableCS2GUI(signal); };
    connect(pCore, &MfxStructureRead::changed, this, &WindowMfxProgramming::scheduleRender);
    pTransfer = new mfx::MfxTransfer(*pCore, mfx::channelLink(), this);
    pTransfer->beep = [] { app().Beep(); };
    pTransfer->questionParent = this;
    pWritePlans = std::make_unique<mfx::MfxWritePlans>(*pCore, *pTransfer);
    pCore->areas = this;
    build();
    InitWindow();
    menus::setRelabel(this, [this] { mfx::AdjustToLanguage(*this, pCore->thisDeviceConnected); });
    can::CANReceivers::instance().addMfxWindow(this);
}

WindowMfxProgramming::~WindowMfxProgramming()
{
    can::CANReceivers::instance().removeMfxWindow(this);
}

void WindowMfxProgramming::closeEvent(QCloseEvent* event)
{
    // Answers that arrive from now on find no window; waits of the core end with it.
    can::CANReceivers::instance().removeMfxWindow(this);
    QWidget::closeEvent(event);
}

void WindowMfxProgramming::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        pCore->DetectDeviceConnected();
        mfx::AdjustToLanguage(*this, pCore->thisDeviceConnected);
    }
    QWidget::changeEvent(event);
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
    resize(1000, 690);
    LabelMainAddr = place(new QLabel(QStringLiteral("vehicle's ID-number:"), this), "LabelMainAddr", 10, 10, 220, 20, 12);
    EditValueMainAddr = place(new QLineEdit(this), "EditValueMainAddr", 10, 32, 80, 22, 12);
    HinweisTextSchreibErfolg = place(new QLabel(this), "HinweisTextSchreibErfolg", 96, 30, 136, 78, 9);
    HinweisTextSchreibErfolg->setWordWrap(true);
    HinweisTextSchreibErfolg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChasingArrows1 = place(new QProgressBar(this), "ChasingArrows1", 10, 62, 16, 16);
    ChasingArrows1->setRange(0, 0);
    ChasingArrows1->setTextVisible(false);
    ChasingArrows1->hide();
    BevelButtonRepeatGetCV = place(new QToolButton(this), "BevelButtonRepeatGetCV", 32, 60, 20, 20);
    BevelButtonRepeatGetCV->setText(QStringLiteral("R"));
    BevelButtonRepeatGetCV->setToolTip(QStringLiteral("repeat the last CV-read command"));
    PushButtonM4Cancel = place(new QPushButton(QStringLiteral("Cancel"), this), "PushButtonM4Cancel", 10, 84, 80, 24);
    PushButtonM4Cancel->setEnabled(false);

    GroupBoxM4RootBlockbeschreibung = place(new QGroupBox(QStringLiteral("Root Block Description"), this),
                                            "GroupBoxM4RootBlockbeschreibung", 10, 112, 222, 128);
    QGroupBox* g = GroupBoxM4RootBlockbeschreibung;
    RadioButtonM4RootReadLocoOrSignal[0] = place(new QRadioButton(QStringLiteral("Loco"), g), "RadioButtonM4RootReadLocoOrSignal0", 8, 22, 70, 20);
    RadioButtonM4RootReadLocoOrSignal[1] = place(new QRadioButton(QStringLiteral("Signal"), g), "RadioButtonM4RootReadLocoOrSignal1", 110, 22, 100, 20);
    RadioButtonM4RootReadLocoOrSignal[0]->setChecked(true);
    StaticTextPrefixByte = place(new QLabel(QStringLiteral("Function range:"), g), "StaticTextPrefixByte", 8, 46, 206, 18);
    PopupMenuPrefixByte = place(new QComboBox(g), "PopupMenuPrefixByte", 8, 66, 206, 24);
    PopupMenuPrefixByte->addItems({QStringLiteral("F15 - send byte 01h"), QStringLiteral("F31 - send byte 02h"),
                                   QStringLiteral("SUSI - send byte 03h"), QStringLiteral("Automatic - send byte 04h"),
                                   QStringLiteral("no changes")});
    PopupMenuPrefixByte->setCurrentIndex(4);
    PushButtonM4RootBlockbeschreibung = place(new QPushButton(QStringLiteral("Read"), g), "PushButtonM4RootBlockbeschreibung", 8, 96, 206, 26);

    GroupBoxM4RootWhatToRead = place(new QGroupBox(this), "GroupBoxM4RootWhatToRead", 10, 244, 282, 262);
    for (int i = 0; i < MfxStructureRead::kReadBoxCount; ++i) {
        auto* b = new QCheckBox(QString::fromLatin1(kReadBoxTexts[i]), GroupBoxM4RootWhatToRead);
        place(b, "CheckBoxReadElements", 6, 6 + 23 * i, 274, 22, 8);
        b->setObjectName(QStringLiteral("CheckBoxRead%1").arg(i));
        b->setToolTip(b->text());
        ReadBoxes[size_t(i)] = b;
        connect(b, &QCheckBox::clicked, this, [this, i](bool on) {
            pCore->readBox[size_t(i)] = on;
        });
    }

    GroupBoxM4RootExpertMode = place(new QGroupBox(this), "GroupBoxM4RootExpertMode", 10, 510, 222, 36);
    PushButtonM4ShortWayMotor = place(new QPushButton(QStringLiteral("Short manner 'Motor'"), GroupBoxM4RootExpertMode),
                                      "PushButtonM4ShortWayMotor", 9, 8, 153, 20);

    HinweisTextDelayBetweenTwoCVReads = place(new QLabel(QStringLiteral("Delay between two CV reads and writes (recommended: 2000 ms)"), this),
                                              "HinweisTextDelayBetweenTwoCVReads", 10, 550, 222, 32, 8);
    HinweisTextDelayBetweenTwoCVReads->setWordWrap(true);
    PopupMenuDelayBetweenTwoCVReads = place(new QComboBox(this), "PopupMenuDelayBetweenTwoCVReads", 10, 584, 100, 24);
    HinweisTextTimeOutWriteCV = place(new QLabel(QStringLiteral("Timeout of CV writes (recommended: 2000 ms)"), this),
                                      "HinweisTextTimeOutWriteCV", 10, 614, 222, 32, 8);
    HinweisTextTimeOutWriteCV->setWordWrap(true);
    PopupMenuTimeOutWriteCV = place(new QComboBox(this), "PopupMenuTimeOutWriteCV", 10, 648, 100, 24);
    for (int i = 0; i <= 360; ++i) {
        PopupMenuDelayBetweenTwoCVReads->addItem(DelayRowText(i));
        PopupMenuTimeOutWriteCV->addItem(DelayRowText(i));
    }

    PagePanelCV = place(new QStackedWidget(this), "PagePanelCV", 300, 10, 692, 672);
    ScrollIdentifyRoots = new QScrollArea;
    ScrollIdentifyRoots->setObjectName(QStringLiteral("ScrollIdentifyRoots"));
    PagePanelCV->addWidget(ScrollIdentifyRoots);
    CanvasIdentifyRoots = new QWidget;
    CanvasIdentifyRoots->setObjectName(QStringLiteral("CanvasIdentifyRoots"));
    CanvasIdentifyRoots->setFixedSize(660, 1990);
    pPageCanvas[0] = CanvasIdentifyRoots;
    ScrollIdentifyRoots->setWidget(CanvasIdentifyRoots);
    QWidget* c = CanvasIdentifyRoots;
    const QStringList idxValue = {QStringLiteral("Idx"), QStringLiteral("Value")};
    auto* rootBox = place(new QGroupBox(QStringLiteral("Root Block Description"), c), "GroupBoxRootDescription", 2, 0, 162, 203);
    ListboxM4RootBlockbeschreibung = structureList(rootBox, "ListboxM4RootBlockbeschreibung", QRect(5, 22, 150, 176), idxValue);
    auto* elementsBox = place(new QGroupBox(QStringLiteral("Root Elements"), c), "GroupBoxM4RootElements", 2, 208, 162, 185);
    ListboxM4RootElements = structureList(elementsBox, "ListboxM4RootElements", QRect(5, 22, 150, 157),
                                          {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Meaning")});
    auto* offsetsBox = place(new QGroupBox(QStringLiteral("Root Group Offsets"), c), "GroupBoxM4RootGroupOffsets", 168, 0, 490, 203);
    ListboxM4RootGroupOffsets = structureList(offsetsBox, "ListboxM4RootGroupOffsets", QRect(5, 22, 480, 176),
                                              {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Contents"), QString()},
                                              QStringLiteral("*,*,*,-1"));
    for (int t = 0; t < mfx::kBlockKinds; ++t) {
        const DirectoryBox& d = kDirectoryBoxes[t];
        const int width = t == 0 ? 490 : 318;
        auto* box = place(new QGroupBox(QString::fromLatin1(d.caption), c), "GroupBoxM4Directory", d.x, d.y, width, 185);
        box->setObjectName(QStringLiteral("GroupBoxM4Directory%1").arg(t));
        GroupBoxM4Directory[size_t(t)] = box;
        ListboxM4Directory[size_t(t)] =
            structureList(box, "ListboxM4Directory", QRect(5, 22, width - 10, 157),
                          {QStringLiteral("Idx"), QStringLiteral("Value"), QStringLiteral("Meaning"), QStringLiteral("Size")});
        ListboxM4Directory[size_t(t)]->setObjectName(QStringLiteral("ListboxM4Directory%1").arg(t));
    }
    GroupBoxRootInfoFirmware = place(new QGroupBox(QStringLiteral("Firmware"), c), "GroupBoxRootInfoFirmware", 2, 1728, 656, 240);
    ListboxM4VersionStrings = structureList(GroupBoxRootInfoFirmware, "ListboxM4VersionStrings", QRect(5, 22, 540, 210),
                                            {QStringLiteral(" "), QStringLiteral("Version"), QStringLiteral("Date"), QString(),
                                             QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                             QString(), QString(), QString(), QString()},
                                            QStringLiteral("*,*,*,0,0,0,0,0,0,0,0,0,0,0,0"));
    ListboxM4VersionStrings->SetTextSize(12);
    PushButtonM4ScanVersion = place(new QPushButton(QStringLiteral("Read"), GroupBoxRootInfoFirmware), "PushButtonM4ScanVersion", 552, 22, 96, 26);

    buildPages();

    // --- actions ---
    connect(EditValueMainAddr, &QLineEdit::textEdited, this, [this](const QString& t) { pCore->addressText = t; });
    connect(EditValueMainAddr, &QLineEdit::returnPressed, this, [this] { pCore->EditValueMainAddr_Return(); });
    connect(PushButtonM4RootBlockbeschreibung, &QPushButton::clicked, this,
            [this] { pCore->PushButtonM4RootBlockbeschreibung_Action(); });
    connect(PushButtonM4Cancel, &QPushButton::clicked, this, [this] { pCore->PushButtonM4Cancel_Action(); });
    connect(BevelButtonRepeatGetCV, &QToolButton::clicked, this, [this] { pCore->BevelButtonRepeatGetCV_Action(); });
    connect(PushButtonM4ShortWayMotor, &QPushButton::clicked, this, [this] { pCore->PushButtonM4ShortWayMotor_Action(); });
    connect(PushButtonM4ScanVersion, &QPushButton::clicked, this, [this] { pCore->CheckM4ValidFirmwareGroupEntries(); });
    for (int i = 0; i < 2; ++i)
        connect(RadioButtonM4RootReadLocoOrSignal[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            pCore->readLocoOrSignal = i;
            pCore->SetAreasToReadToDecoderType(i);
        });
    connect(PopupMenuPrefixByte, QOverload<int>::of(&QComboBox::activated), this,
            [this](int row) { pCore->prefixByteRow = row; });
    connect(PopupMenuDelayBetweenTwoCVReads, QOverload<int>::of(&QComboBox::activated), this,
            [](int row) { app().gDelayTicksBetweenMfxCVRead = row; });
    connect(PopupMenuTimeOutWriteCV, QOverload<int>::of(&QComboBox::activated), this,
            [](int row) { app().gDelayTicksTimeoutMfxCVWrite = row; });
}

int WindowMfxProgramming::pageContentHeight(int page)
{
    // Pages 3, 4, 6 and 17 hold lists or a few controls that the window sizes itself.
    static const int heights[kPageCount] = {1770, 800, 2186, 0, 0, 800, 0, 905, 905, 900, 1280, 1000, 1487, 1010, 1288, 1288, 1288, 0};
    return page >= 0 && page < kPageCount ? heights[page] : 0;
}

void WindowMfxProgramming::buildPages()
{
    for (int page = 1; page < kPageCount; ++page) {
        auto* canvas = new QWidget;
        canvas->setObjectName(QStringLiteral("PageCanvas%1").arg(page));
        const int height = pageContentHeight(page);
        if (height > 0) {
            canvas->setFixedSize(660, height);
            auto* scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("PageScroll%1").arg(page));
            scroll->setWidget(canvas);
            PagePanelCV->addWidget(scroll);
        } else {
            PagePanelCV->addWidget(canvas);
        }
        pPageCanvas[size_t(page)] = canvas;
    }
    pAreas = mfx::CreateAreaPanels(*this);
    for (MfxAreaPanel* panel : pAreas) {
        QWidget* canvas = pageCanvas(panel->page());
        if (!canvas)
            canvas = pPageCanvas[1];
        panel->setParent(canvas);
        panel->setGeometry(panel->pageGeometry());
        panel->show();
    }
}

QWidget* WindowMfxProgramming::pageCanvas(int page) const
{
    return page >= 0 && page < kPageCount ? pPageCanvas[size_t(page)] : nullptr;
}

void WindowMfxProgramming::showPage(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    PagePanelCV->setCurrentIndex(page);
    // The Edit commands no longer aim at a list of the page that was left.
    thisFocussedListBox = nullptr;
}

void WindowMfxProgramming::run(const mfx::Effects& effects)
{
    // A write waits for its answer with events flowing: the window may close meanwhile.
    QPointer<WindowMfxProgramming> alive(this);
    for (const mfx::Effect& e : effects) {
        if (!alive)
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
    for (MfxAreaPanel* panel : pAreas)
        panel->clear();
}

void WindowMfxProgramming::armPanel(const mfx::PanelCall& call)
{
    for (MfxAreaPanel* panel : pAreas)
        if (panel->arm(call))
            return;
}

void WindowMfxProgramming::InitWindow()
{
    pCore->InitWindow();
    const bool station = pCore->thisDeviceConnected == 9 || pCore->thisDeviceConnected == 13 ||
                         pCore->thisDeviceConnected == 14;
    for (QWidget* w : {static_cast<QWidget*>(PopupMenuDelayBetweenTwoCVReads), static_cast<QWidget*>(PopupMenuTimeOutWriteCV),
                       static_cast<QWidget*>(HinweisTextDelayBetweenTwoCVReads), static_cast<QWidget*>(HinweisTextTimeOutWriteCV)})
        w->setVisible(station);
    PopupMenuDelayBetweenTwoCVReads->setCurrentIndex(int(std::clamp<qint64>(app().gDelayTicksBetweenMfxCVRead, 0, 360)));
    PopupMenuTimeOutWriteCV->setCurrentIndex(int(std::clamp<qint64>(app().gDelayTicksTimeoutMfxCVWrite, 0, 360)));
    Render();
}

void WindowMfxProgramming::SetLocalID(qint64 address)
{
    pCore->SetLocalID(address);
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

void WindowMfxProgramming::renderList(ListBoxExt* view, const mfx::MfxListRows& rows)
{
    view->DeleteAllRows();
    for (int r = 0; r < rows.rowCount(); ++r) {
        view->AddingRow(rows.cellText(r, 0));
        for (int c = 1; c < rows.columnCount() && c < view->ColumnCount(); ++c)
            view->SetCell(r, c, rows.cellText(r, c));
        view->SetCellItalic(r, 0, rows.italic(r));
        view->SetCellBold(r, 0, rows.bold(r));
    }
}

void WindowMfxProgramming::renderList(ListBoxExt* view, const mfx::MfxDirectoryList& rows)
{
    view->DeleteAllRows();
    for (int r = 0; r < rows.RowCount(); ++r) {
        view->AddingRow(rows.CellText(r, 0));
        for (int c = 1; c < mfx::MfxDirectoryList::kColumns && c < view->ColumnCount(); ++c)
            view->SetCell(r, c, rows.CellText(r, c));
    }
}

void WindowMfxProgramming::Render()
{
    pRenderPending = false;
    if (pRendering)
        return;
    pRendering = true;
    const MfxStructureRead& s = *pCore;
    if (EditValueMainAddr->text() != s.addressText)
        EditValueMainAddr->setText(s.addressText);
    HinweisTextSchreibErfolg->setText(s.statusText);
    QFont f = HinweisTextSchreibErfolg->font();
    f.setBold(s.statusIsError && app().gLanguage != 11);
    HinweisTextSchreibErfolg->setFont(f);
    HinweisTextSchreibErfolg->setStyleSheet(s.statusIsError ? QStringLiteral("color: rgb(255, 1, 1);") : QString());
    ChasingArrows1->setVisible(s.busyVisible);
    PushButtonM4Cancel->setEnabled(s.cancelUsable());
    PushButtonM4RootBlockbeschreibung->setEnabled(s.readButtonEnabled());
    PushButtonM4ScanVersion->setEnabled(s.scanVersionEnabled);
    GroupBoxRootInfoFirmware->setEnabled(true);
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
    renderList(ListboxM4VersionStrings, s.ListboxM4VersionStrings);
    pRendering = false;
}

namespace mfx {
WindowMfxProgramming* NewMfxProgrammingWindow()
{
    auto* w = new WindowMfxProgramming();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}
}
