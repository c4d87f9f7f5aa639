/*
 * Shows a decoder's function mapping as a function list beside one of two grids, one for 16-line
 * blocks and one for 64-line blocks. The read side's lines come in through syncLines, which adds
 * the rows, and the bytes follow through areaValue, which finds the list each belongs to. For a
 * write, the rows are copied into the host's write plans, which then call back row by row to fetch
 * the newest state and to return the marks. Which grid is hidden is the shared state that layout
 * and focus go by, and row numbers must match between lists and plans.
 */
#include "mfx/areas/FuncMappingPanel.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/AppPhrases.h"
#include "controls/ContextualMenus.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "mfx/core/MfxWritePlans.h"

using namespace mfx;

namespace {
constexpr int kListsTop = 76;
constexpr int kBasicLeft = 8;

// Two lines count as the same when name, CV and offset all agree; syncLines uses this to find how
// much of its lists is still valid.
bool sameLine(const MfxMappingLine& a, const MfxMappingLine& b)
{
    return a.name == b.name && a.infoCV == b.infoCV && a.offset == b.offset;
}
bool sameLine64(const MfxMapping64Line& a, const MfxMapping64Line& b)
{
    return a.remaining == b.remaining && a.cv == b.cv && a.index == b.index;
}
}

FuncMappingPanel::FuncMappingPanel(MfxAreaHost& h, QWidget* parent) : MfxAreaPanel(h, parent)
{
    setObjectName(QStringLiteral("FuncMappingPanel"));
    PopupMenuM4FuncMapping = new QComboBox(this);
    PopupMenuM4FuncMapping->setObjectName(QStringLiteral("PopupMenuM4FuncMapping"));
    // As the window is made: the 16-line families under the design's heading, the heading chosen.
    const DecoderTypePopup rows = DecoderTypePopupRows(QStringLiteral("select decoder type"), 1, 0, -1);
    PopupMenuM4FuncMapping->addItems(rows.rows);
    PopupMenuM4FuncMapping->setCurrentIndex(0);
    StaticTextMappingDecoderName = new QLabel(this);
    StaticTextMappingDecoderName->setObjectName(QStringLiteral("StaticTextMappingDecoderName"));

    // The read and write buttons start disabled because no decoder's lines are there yet. Clearing
    // marks needs no decoder, so that button is on from the start and setButtons leaves it alone.
    auto button = [this](const char* name, const char* caption, bool enabled) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(enabled);
        return b;
    };
    PushButtonMappingReadAllCVs = button("PushButtonMappingReadAllCVs", "Read mapping", false);
    PushButtonMappingReadIconCVs = button("PushButtonMappingReadIconCVs", "Read icons", false);
    PushButtonMappingWriteSelectedCVs = button("PushButtonMappingWriteSelectedCVs", "Write mapping", false);
    PushButtonMappingClearAllMarkings = button("PushButtonMappingClearAllMarkings", "Clear markings", true);

    ListboxFuncBasic = new FuncMapIconBasic(this);
    ListboxFuncBasic->setObjectName(QStringLiteral("ListboxFuncBasic"));
    ListboxFuncMapping16 = new FuncMapListBox(this);
    ListboxFuncMapping16->setObjectName(QStringLiteral("ListboxFuncMapping16"));
    ListboxFuncMapping64 = new FuncMapMSD3ListBox(this);
    ListboxFuncMapping64->setObjectName(QStringLiteral("ListboxFuncMapping64"));
    ListboxFuncMapping16->AdjustColumnsMSD2011DCC(23);
    // Copy, Clear and Select All act on several lines at once.
    for (ListBoxExt* list : lists())
        list->SetMultipleSelection(true);
    placeGrids(false);

    // The activated signal comes from the user's choice alone, not from setCurrentIndex. Code that
    // moves the popup therefore has to call PopupMenuM4FuncMapping_Change itself when the rest of
    // the page should follow.
    connect(PopupMenuM4FuncMapping, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { PopupMenuM4FuncMapping_Change(); });
    connect(PushButtonMappingReadAllCVs, &QPushButton::clicked, this, &FuncMappingPanel::PushButtonMappingReadAllCVs_Action);
    connect(PushButtonMappingReadIconCVs, &QPushButton::clicked, this, &FuncMappingPanel::PushButtonMappingReadIconCVs_Action);
    connect(PushButtonMappingWriteSelectedCVs, &QPushButton::clicked, this,
            &FuncMappingPanel::PushButtonMappingWriteSelectedCVs_Action);
    connect(PushButtonMappingClearAllMarkings, &QPushButton::clicked, this,
            &FuncMappingPanel::PushButtonMappingClearAllMarkings_Action);

    // The function list and the 16-line grid show the same lines row for row: they scroll as one.
    connect(ListboxFuncBasic, &ListBoxExt::RowScrolled, this, [this] {
        // Comparing positions first ends the echo between the two handlers: the function list
        // moves to 12, the grid is set to 12, and the grid's own signal then finds both at 12 and
        // does nothing.
        if (ListboxFuncMapping16->isVisible() &&
            ListboxFuncMapping16->ScrollPosition() != ListboxFuncBasic->ScrollPosition())
            ListboxFuncMapping16->SetScrollPosition(ListboxFuncBasic->ScrollPosition());
    });
    connect(ListboxFuncMapping16, &ListBoxExt::RowScrolled, this, [this] {
        if (ListboxFuncBasic->ScrollPosition() != ListboxFuncMapping16->ScrollPosition())
            ListboxFuncBasic->SetScrollPosition(ListboxFuncMapping16->ScrollPosition());
    });
    connect(ListboxFuncMapping16, &ListBoxExt::RowAdded, this, [this](qint64) {
        // Unequal row heights would let the two lists drift apart although their scroll positions
        // agree, so the function list takes over the grid's height as rows arrive.
        if (ListboxFuncBasic->DefaultRowHeight() != ListboxFuncMapping16->DefaultRowHeight())
            ListboxFuncBasic->SetDefaultRowHeight(ListboxFuncMapping16->DefaultRowHeight());
    });
    connect(ListboxFuncBasic, &ListBoxExt::GotFocus, this, [this] {
        // Focus in the function list is reported as focus in the grid beside it. The test is
        // isHidden and not isVisible because it asks about the grid itself and holds even while
        // the whole page is off screen.
        if (!ListboxFuncMapping16->isHidden())
            host.setFocussedList(ListboxFuncMapping16);
        else if (!ListboxFuncMapping64->isHidden())
            host.setFocussedList(ListboxFuncMapping64);
    });
    connect(ListboxFuncMapping16, &ListBoxExt::GotFocus, this, [this] { host.setFocussedList(ListboxFuncMapping16); });
    connect(ListboxFuncMapping64, &ListBoxExt::GotFocus, this, [this] { host.setFocussedList(ListboxFuncMapping64); });
    connect(ListboxFuncMapping16, &ListBox::CellClick, this, [this](qint64, qint64, int, int) {
        ListboxFuncMapping16->setFocus();
        ListboxFuncMapping16->viewport()->update();
    });
    connect(ListboxFuncMapping16, &ListBox::ConstructContextualMenu, this, [this](QMenu* base, int, int) {
        // An empty grid has nothing to copy, clear or select, so those items and their separator
        // are left out and the view items stand alone.
        if (ListboxFuncMapping16->ListCount() > 0) {
            ListboxFuncMapping16->SetupContextualMenuCopyClearCutSelect(base);
            ContextualMenus::AppendItem(base, QStringLiteral("-"));
        }
        ContextualMenus::SetupContextualMenuView(base);
    });
    connect(ListboxFuncMapping16, &ListBox::ContextualMenuAction, this, [this](QAction* item) {
        if (!item)
            return;
        // The grid becomes the focussed list before the action is passed on; otherwise the host
        // could still hold another list when the menu text reaches it.
        host.setFocussedList(ListboxFuncMapping16);
        host.UnifiedCMMAction(item->text());
    });

    MfxStructureRead& core = host.core();
    // These are single callback slots, not signals: assigning one replaces what it held before.
    core.mappingValuesCleared = [this] { clearValues(); };
    // An icon read clears the function list only, so the mapping values in the grids survive it.
    core.iconValuesCleared = [this] {
        ListboxFuncBasic->ClearAllValues();
        ListboxFuncBasic->ForgetValuesRead();
    };
    core.mappingBlockTaken = [this] { AdjustSelectDecoderTypePopupToLanguage(); };
    core.mappingButtonsArmed = [this] { armButtons(); };
    connect(&core, &MfxStructureRead::changed, this, &FuncMappingPanel::syncLines);
    resize(pageGeometry().size());
    // Picks up lines the read side already held before this panel was connected, for which no
    // further signal need come.
    syncLines();
}

QRect FuncMappingPanel::pageGeometry() const
{
    // The page is a plain canvas the window sizes: the lists take all of it.
    if (parentWidget())
        return parentWidget()->rect();
    // Without a parent there is nothing to fill, so a fixed size serves until the panel is put
    // into a window.
    return QRect(0, 0, 660, 500);
}

QList<ListBoxExt*> FuncMappingPanel::lists() const
{
    return {ListboxFuncBasic, ListboxFuncMapping16, ListboxFuncMapping64};
}

bool FuncMappingPanel::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange && parentWidget()) {
        // The filter is what lets the panel follow its parent's later size changes. One left
        // behind on a former parent does no harm, since eventFilter compares the sender with the
        // present parent.
        parentWidget()->installEventFilter(this);
        setGeometry(pageGeometry());
    }
    return MfxAreaPanel::event(e);
}

bool FuncMappingPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(pageGeometry());
    // The resize is only observed: the result is the base class's, so the parent still gets its
    // event.
    return MfxAreaPanel::eventFilter(watched, e);
}

void FuncMappingPanel::resizeEvent(QResizeEvent* e)
{
    MfxAreaPanel::resizeEvent(e);
    PopupMenuM4FuncMapping->setGeometry(8, 8, 300, 26);
    // The label starts at 316 and ends 8 short of the right edge: at a width of 660 it is 336 wide
    // and ends at 652. In a narrower window the width stops at 0 instead of turning negative.
    StaticTextMappingDecoderName->setGeometry(316, 8, qMax(0, width() - 324), 26);
    int x = 8;
    for (QPushButton* b : {PushButtonMappingReadAllCVs, PushButtonMappingReadIconCVs, PushButtonMappingWriteSelectedCVs,
                           PushButtonMappingClearAllMarkings}) {
        // Captions that need more than 140 get it and push the later buttons right. With four
        // buttons of 140 the left edges are 8, 156, 304 and 452.
        const int w = qMax(140, b->sizeHint().width());
        b->setGeometry(x, 42, w, 26);
        x += w + 8;
    }
    // The lists depend on the new width and height too; passing the present hidden state back in
    // keeps the same grid on show.
    placeGrids(!ListboxFuncMapping64->isHidden());
}

void FuncMappingPanel::placeLists()
{
    placeGrids(!ListboxFuncMapping64->isHidden());
}

// Chooses the grid and lays out the lists in one step, so that exactly one grid is unhidden
// afterwards. The hidden grid keeps its old geometry, which is why a change of grid has to come
// through here.
void FuncMappingPanel::placeGrids(bool grid64)
{
    const MappingGeometry g = MappingGeometryFor(grid64, kBasicLeft, width());
    // The lists run from 76 down to 8 above the lower edge: a height of 500 leaves 416. The lower
    // bound of 0 covers a panel smaller than its header.
    const int h = qMax(0, height() - kListsTop - 8);
    ListboxFuncMapping16->setHidden(grid64);
    ListboxFuncMapping64->setHidden(!grid64);
    ListboxFuncBasic->setGeometry(kBasicLeft, kListsTop, g.basicWidth, h);
    ListboxFuncBasic->setVerticalScrollBarPolicy(g.basicScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The two grids are unrelated pointer types to the conditional operator, so one is cast to the
    // common base.
    ListBoxExt* grid = grid64 ? static_cast<ListBoxExt*>(ListboxFuncMapping64) : ListboxFuncMapping16;
    grid->setGeometry(g.gridLeft, kListsTop, g.gridWidth, h);
    grid->viewport()->update();
}

void FuncMappingPanel::relabel(qint64)
{
    // The lists' headings are the window's heading pass's: relabelling them here again, after
    // it, would put back the grid's own "Name" over the direction heading that pass gives.
    AdjustSelectDecoderTypePopupToLanguage();
}

void FuncMappingPanel::SetListTextSize(qint64 baseSize)
{
    // All three lists get the same derived size, as rows that stand side by side must stay equally
    // tall.
    const qint64 size = MappingListTextSize(baseSize);
    ListboxFuncBasic->SetTextSize(size);
    ListboxFuncMapping16->SetTextSize(size);
    ListboxFuncMapping64->SetTextSize(size);
}

// --- popup and layout ----------------------------------------------------------------------------------------

void FuncMappingPanel::AdjustFuncMappingListboxAccordingToDecoderType()
{
    // The block version and the popup's row together decide the grid, the columns and whether the
    // popup has to move. The layout is worked out once, before the popup is touched, so its column
    // code does not change under way.
    const qint64 version = host.core().model.GetBlockVersion(kBlockMapping);
    const MappingLayout layout = MappingLayoutFor(version, PopupMenuM4FuncMapping->currentIndex());
    placeGrids(layout.grid64);
    // A negative moveTo means that the chosen row suits the block and stays.
    if (layout.moveTo >= 0)
        showValue(PopupMenuM4FuncMapping, layout.moveTo);
    // A layout that names neither kind of columns leaves the 16-line grid's columns as they were.
    if (layout.columns == MappingLayout::Columns::LoPi)
        ListboxFuncMapping16->AdjustColumnsM4LoPi(layout.code);
    else if (layout.columns == MappingLayout::Columns::MSD)
        ListboxFuncMapping16->AdjustColumnsMSD2011DCC(layout.code);
}

void FuncMappingPanel::PopupMenuM4FuncMapping_Change()
{
    AdjustFuncMappingListboxAccordingToDecoderType();
    // Asked after the layout, because that may have moved the popup to another row than the one
    // the user picked.
    const bool on = MappingButtonsEnabled(PopupMenuM4FuncMapping->currentIndex(), PopupMenuM4FuncMapping->count());
    setButtons(on, on, on);
}

// Rebuilds the popup's rows for the language, the block version and the manufacturer. The row
// chosen so far goes into the calculation, which gives back the row to select in the new set.
void FuncMappingPanel::AdjustSelectDecoderTypePopupToLanguage()
{
    const MfxStructureRead& core = host.core();
    const int before = PopupMenuM4FuncMapping->currentIndex();
    const DecoderTypePopup p = DecoderTypePopupRows(phrases().LanguageStringSelectDecoderType(),
                                                    core.model.GetBlockVersion(kBlockMapping), before,
                                                    core.GetActualDecoderManufacturer());
    {
        // Clearing and refilling moves the current index several times; blocking keeps those
        // passing states from any listener. The block ends with the braces, before the change is
        // acted on below.
        const QSignalBlocker block(PopupMenuM4FuncMapping);
        PopupMenuM4FuncMapping->clear();
        PopupMenuM4FuncMapping->addItems(p.rows);
        PopupMenuM4FuncMapping->setCurrentIndex(p.selected);
    }
    // Only a different row needs the full change with columns and buttons, and it is called by
    // hand because setting the index does not raise activated.
    if (p.selected != before)
        PopupMenuM4FuncMapping_Change();
    else
        // The same row of a set for another block version: the grid that fits the block is shown,
        // and the chosen row stays as it is.
        placeGrids(MappingLayoutFor(core.model.GetBlockVersion(kBlockMapping), p.selected).grid64);
}

// Unlike a popup change, this turns the icon button on whatever row is chosen; reading and writing
// the mapping still wait for a suitable decoder type.
void FuncMappingPanel::armButtons()
{
    const bool on = MappingButtonsEnabled(PopupMenuM4FuncMapping->currentIndex(), PopupMenuM4FuncMapping->count());
    setButtons(on, on, true);
}

// Stores what the page would allow and leaves the transfer state out of it, so that showButtons
// can be called again at any time without losing these wishes.
void FuncMappingPanel::setButtons(bool readAll, bool write, bool icons)
{
    pReadAllOn = readAll;
    pWriteOn = write;
    pIconsOn = icons;
    showButtons();
}

void FuncMappingPanel::showButtons()
{
    // No read starts inside a write's wait, whose answer it would take. A write pressed then
    // waits its turn with the rows and values of its press, as every other write does.
    const bool idle = !host.core().transferRunning;
    PushButtonMappingReadAllCVs->setEnabled(pReadAllOn && idle);
    PushButtonMappingWriteSelectedCVs->setEnabled(pWriteOn);
    PushButtonMappingReadIconCVs->setEnabled(pIconsOn && idle);
}

// --- lines from the read side ----------------------------------------------------------------------------------

void FuncMappingPanel::syncLines()
{
    // pLines and pLines64 record what the lists already show. The matching start is measured, and
    // only what lies beyond it is added: with 3 lines shown and 5 held, the first 3 being equal,
    // rows are added for the last 2. If a shown line differs or is gone, the list is emptied and
    // built anew, because rows cannot be matched up any more.
    const MfxStructureRead& core = host.core();
    if (StaticTextMappingDecoderName->text() != core.mappingDecoderName)
        StaticTextMappingDecoderName->setText(core.mappingDecoderName);
    int same = 0;
    while (same < pLines.size() && same < core.mappingLines.size() && sameLine(pLines[same], core.mappingLines[same]))
        ++same;
    // Noted before the clearing below, after which the size is 0 and the drop could no longer be
    // told.
    const bool linesDropped = same < pLines.size();
    if (same < pLines.size()) {
        // The read side started its lines afresh: so do the lists.
        ListboxFuncBasic->DeleteAllRows();
        ListboxFuncMapping16->DeleteAllRows();
        pLines.clear();
    }
    // The start is 0 after a drop and the number of lines already shown otherwise, so no line is
    // added twice.
    for (int i = int(pLines.size()); i < core.mappingLines.size(); ++i) {
        pLines.append(core.mappingLines[i]);
        addLine(core.mappingLines[i]);
    }
    // The same comparison for the 64-line grid, apart from the first so that a change in one set
    // of lines leaves the other set's rows and edits alone.
    same = 0;
    while (same < pLines64.size() && same < core.mapping64Lines.size() &&
           sameLine64(pLines64[same], core.mapping64Lines[same]))
        ++same;
    const bool lines64Dropped = same < pLines64.size();
    if (same < pLines64.size()) {
        ListboxFuncMapping64->DeleteAllRows();
        pLines64.clear();
    }
    for (int i = int(pLines64.size()); i < core.mapping64Lines.size(); ++i) {
        pLines64.append(core.mapping64Lines[i]);
        addLine64(core.mapping64Lines[i]);
    }
    // A new identification read has let go of the last decoder's lines: until the scan finds
    // this decoder's, the page has nothing to read or write.
    if ((linesDropped || lines64Dropped) && !core.mappingButtonsEnabled)
        setButtons(false, false, false);
    else
        showButtons();
}

// One line gives one entry in the function list, which takes two rows there, and two rows in the
// grid, forward and then reverse. This pairing keeps both lists level row for row.
void FuncMappingPanel::addLine(const MfxMappingLine& line)
{
    FuncMapListBox* grid = ListboxFuncMapping16;
    const QString label = MappingLineLabel(line.name, grid->thisTextFahrt, grid->thisTextStand);
    ListboxFuncBasic->AddEntry(label, line.infoCV, line.offset);
    // Only a 16-line block has its direction lines right after the function's group.
    const bool tagged = host.core().model.GetBlockVersion(kBlockMapping) == 1;
    for (int direction = 1; direction <= 2; ++direction) {
        grid->AddRowLabel(label + (direction == 1 ? grid->thisTextForward : grid->thisTextReverse));
        // The row just added is the last one. Both directions carry the same offset, while the CV
        // counts up from the function's own: an infoCV of 10 tags forward with 11 and reverse with
        // 12.
        if (tagged) {
            const qint64 row = grid->ListCount() - 1;
            grid->SetCellTag(row, 1, line.offset);
            grid->SetCellTag(row, 2, line.infoCV + direction);
        }
    }
    armButtons();
}

void FuncMappingPanel::addLine64(const MfxMapping64Line& line)
{
    FuncMapMSD3ListBox* grid = ListboxFuncMapping64;
    grid->AddingRow(QString());
    const qint64 row = grid->ListCount() - 1;
    // These go into columns 4, 5 and 6 in this order. SetMFXFuncMapValue and mapping64At take the
    // CV from tag 5 and the index from tag 6, so the order must not change.
    const qint64 tags[3] = {line.remaining, line.cv, line.index};
    for (int k = 0; k < 3; ++k) {
        grid->SetCellTag(row, 4 + k, tags[k]);
        // The tag is what the code reads back; the cell text is its visible form.
        grid->SetCell(row, 4 + k, QString::number(tags[k]));
    }
    armButtons();
}

// --- bytes read --------------------------------------------------------------------------------------------------

bool FuncMappingPanel::areaValue(RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != RouteTarget::FuncMapValue)
        return false;
    // A value may arrive before the signal for its line has been handled, and without the row the
    // search would not find its CV.
    syncLines();
    SetMFXFuncMapValue(cv, index, value);
    return true;
}

// Finds the list that a byte belongs to. Only the grid of the present block version is searched,
// up to its first row with that CV; for any version other than 1 and 2 both answers stay false.
void FuncMappingPanel::SetMFXFuncMapValue(qint64 cv, qint64 index, qint64 value)
{
    const qint64 version = host.core().model.GetBlockVersion(kBlockMapping);
    bool in16 = false;
    bool in64 = false;
    if (version == 1)
        for (qint64 r = 0; r < ListboxFuncMapping16->ListCount() && !in16; ++r)
            in16 = ListboxFuncMapping16->MappingCV(r) == cv;
    if (version == 2)
        for (qint64 r = 0; r < ListboxFuncMapping64->ListCount() && !in64; ++r)
            in64 = ListboxFuncMapping64->CellTag(r, 5).toLongLong() == cv;
    // The version, the popup's row and the search result are weighed together here, so the switch
    // below has only to carry out the choice.
    const MappingByteTarget t = MappingByteTargetFor(version, PopupMenuM4FuncMapping->currentIndex(), in16, in64);
    switch (t.list) {
    case MappingByteTarget::List::Grid16: ListboxFuncMapping16->SetValueM4(cv, index, value, t.code); break;
    case MappingByteTarget::List::Grid64: ListboxFuncMapping64->SetValueM4(cv, index, value); break;
    case MappingByteTarget::List::Basic:
        ListboxFuncBasic->SetM4Value(cv, index, value);
        ListboxFuncBasic->viewport()->update();
        break;
    // The byte is let go without a message, and areaValue still reports it as taken, because it
    // was meant for this page.
    case MappingByteTarget::List::Drop: break;
    }
}

// Empties all three lists together, since a mapping read fills them anew. The read marks have to
// go with the values: the write plans get them with each row, and a mark left over would pass off
// an emptied row as read.
void FuncMappingPanel::clearValues()
{
    ListboxFuncMapping16->ClearAllValues(true);
    ListboxFuncMapping64->ClearAllValues(true);
    ListboxFuncBasic->ClearAllValues();
    // What the read that follows does not fill holds nothing of the decoder's.
    ListboxFuncMapping16->ForgetValuesRead();
    ListboxFuncMapping64->ForgetValuesRead();
    ListboxFuncBasic->ForgetValuesRead();
}

// --- the user's actions --------------------------------------------------------------------------------------------

void FuncMappingPanel::PushButtonMappingReadAllCVs_Action()
{
    // Without an address nothing has been altered yet, so the page stays as it was.
    if (!host.core().TakeAddressForRead())
        return;
    // Grid and columns are set before the read starts, so that the bytes arrive in a layout that
    // fits the chosen type.
    AdjustFuncMappingListboxAccordingToDecoderType();
    host.core().CheckM4ValidFuncStructure(2);
}

void FuncMappingPanel::PushButtonMappingReadIconCVs_Action()
{
    // The grids' layout is left as it stands, unlike in the full read.
    if (host.core().TakeAddressForRead())
        host.core().CheckM4ValidFuncStructure(3);
}

// Takes away the change marks without writing to a cell here. Rows cleared this way go to the next
// write as unchanged until they are marked again.
void FuncMappingPanel::PushButtonMappingClearAllMarkings_Action()
{
    ListboxFuncBasic->MarkAllAsChanged(false);
    ListboxFuncMapping16->MarkAllAsChanged(false);
    ListboxFuncMapping64->MarkAllAsChanged(false);
}

void FuncMappingPanel::PushButtonMappingWriteSelectedCVs_Action()
{
    // An edit still open must end first, or the copy taken by fillWriteRows would miss the text
    // being typed.
    ListboxFuncBasic->FinishEditingCellIfNecessary();
    ListboxFuncMapping16->FinishEditingCellIfNecessary();
    ListboxFuncMapping64->FinishEditingCellIfNecessary();
    fillWriteRows();
    MfxWritePlans& plans = host.writePlans();
    // The marks show as they happen, also for a write that waits its turn.
    const QPointer<FuncMappingPanel> self(this);
    // This direction brings marks back from the plans to the lists. The callbacks outlive this
    // call, so they hold a guarded pointer that turns null when the panel is destroyed.
    plans.mappingRowsChanged = [self](int list, int row) {
        if (self)
            self->takeWriteMarks(list, row);
    };
    // The other direction: the plans ask for a row's present state, so that edits made after the
    // press can still be picked up.
    plans.mappingRowNow = [self](int list, int row) {
        if (self)
            self->putRowNow(list, row);
    };
    // Comes last because it needs the filled rows and may use both callbacks.
    plans.SendAllChangedMappingMFXValues();
}

// Reads one function entry, where p is the first of its two rows. CV, bytes and read mark are
// taken from that row.
BasicEntry FuncMappingPanel::basicEntryAt(qint64 p) const
{
    FuncMapIconBasic* basic = ListboxFuncBasic;
    BasicEntry e;
    // A placeholder line stands for no group of the block: it has no CV to write to.
    e.cv = basic->IsPlaceholder(p) ? -1 : basic->CellTag(p, 1).toLongLong();
    // The list counts its values from 1 and the array from 0.
    for (int i = 1; i <= 3; ++i)
        e.bytes[size_t(i - 1)] = basic->GetM4Value(p, i);
    // The user may edit or select either row of the pair, and one is enough to count for the whole
    // entry.
    e.changed = basic->IsChanged(p) || basic->IsChanged(p + 1);
    e.selected = basic->Selected(p) || basic->Selected(p + 1);
    e.read = basic->IsRowRead(p);
    return e;
}

MappingRow FuncMappingPanel::mapping16At(qint64 r, qint64 code) const
{
    FuncMapListBox* grid = ListboxFuncMapping16;
    MappingRow m;
    m.cv = grid->MappingCV(r);
    // A row without a CV gets -1 in all four places, so its cells are not turned into bytes that
    // have nowhere to go. The code tells the grid by which decoder family to translate.
    for (int i = 1; i <= 4; ++i)
        m.bytes[size_t(i - 1)] = m.cv > 0 ? grid->GetValueM4(r, i, code) : -1;
    m.changed = grid->IsChanged(r);
    m.selected = grid->Selected(r);
    m.read = grid->IsRowRead(r);
    return m;
}

Mapping64Row FuncMappingPanel::mapping64At(qint64 r) const
{
    FuncMapMSD3ListBox* grid64 = ListboxFuncMapping64;
    Mapping64Row m;
    m.cv = grid64->CellTag(r, 5).toLongLong();
    m.firstIndex = grid64->CellTag(r, 6).toLongLong();
    // The cells go along as text, without the family code the 16-line rows need.
    for (int c = 1; c <= 3; ++c)
        m.cells[size_t(c - 1)] = grid64->Cell(r, c);
    m.changed = grid64->IsChanged(r);
    m.selected = grid64->Selected(r);
    m.read = grid64->IsRowRead(r);
    return m;
}

// Copies every row, changed or not, so that a position in the plans equals the row in the list.
// putRowNow and takeWriteMarks rely on that.
void FuncMappingPanel::fillWriteRows()
{
    MfxWritePlans& plans = host.writePlans();
    plans.decoderTypeIndex = PopupMenuM4FuncMapping->currentIndex();
    const qint64 code = FamilyForDecoderType(plans.decoderTypeIndex).code;

    plans.basicEntries.clear();
    // Entries begin on even rows, so list row 6 becomes entry 3.
    for (qint64 p = 0; p < ListboxFuncBasic->ListCount(); p += 2)
        plans.basicEntries.append(basicEntryAt(p));
    plans.mapping16Rows.clear();
    for (qint64 r = 0; r < ListboxFuncMapping16->ListCount(); ++r)
        plans.mapping16Rows.append(mapping16At(r, code));
    plans.mapping64Rows.clear();
    for (qint64 r = 0; r < ListboxFuncMapping64->ListCount(); ++r)
        plans.mapping64Rows.append(mapping64At(r));
}

void FuncMappingPanel::putRowNow(int list, int row)
{
    MfxWritePlans& plans = host.writePlans();
    // A negative row stands for the whole press, which has no single row to refresh.
    if (row < 0)
        return;
    switch (list) {
    case kListBasic:
        // Both rows of the entry must exist: entry 3 needs rows 6 and 7, so at least 8 rows. The
        // lists can have been emptied since the press, hence the check against list and plan
        // alike.
        if (row < plans.basicEntries.size() && 2 * row + 1 < ListboxFuncBasic->ListCount())
            plans.basicEntries[row] = basicEntryAt(2 * row);
        break;
    case kListMapping16:
        // The family the bytes are judged by is the popup's as it stands now, as at a press.
        plans.decoderTypeIndex = PopupMenuM4FuncMapping->currentIndex();
        if (row < plans.mapping16Rows.size() && row < ListboxFuncMapping16->ListCount())
            plans.mapping16Rows[row] = mapping16At(row, FamilyForDecoderType(plans.decoderTypeIndex).code);
        break;
    case kListMapping64:
        if (row < plans.mapping64Rows.size() && row < ListboxFuncMapping64->ListCount())
            plans.mapping64Rows[row] = mapping64At(row);
        break;
    default:
        break;
    }
}

namespace {
// A row has one mark: the upload arrow while its bytes go out, otherwise the pencil for as long
// as it holds a change the decoder has not confirmed.
template <typename List>
void showWriteMark(List* list, qint64 row, bool changed, bool uploading)
{
    // The list's own flag is brought up to date first, because the pencil below is drawn from it.
    // An equal flag is not set again.
    if (changed != list->IsChanged(row))
        list->MarkAsChanged(row, changed);
    if (uploading)
        list->ShowRowUploading(row, true);
    else
        list->ShowRowChanged(row, list->IsChanged(row));
}

// Serves both grids, whose plan rows differ in type but share the selected, changed and uploading
// fields. A row that has since left the list is passed over.
template <typename List, typename Row>
void takeRowMarks(List* list, const QVector<Row>& rows, int row, bool press)
{
    if (row < 0 || row >= rows.size() || row >= list->ListCount())
        return;
    if (press)
        list->SetSelected(row, rows[row].selected);
    else
        showWriteMark(list, row, rows[row].changed, rows[row].uploading);
}

// Every row of the list at the press, else the one row whose turn it is.
template <typename Take>
void eachTaken(int count, int row, bool ofThisList, const Take& take)
{
    // With row -1 and a count of 3, rows 0, 1 and 2 are taken whichever list was named. With row
    // 2, only the list it was meant for takes it and the others do nothing.
    if (row < 0)
        for (int r = 0; r < count; ++r)
            take(r);
    else if (ofThisList)
        take(row);
}
}

void FuncMappingPanel::takeWriteMarks(int list, int row)
{
    // One row's turn changes that row's marks only; the other rows and the selection are the
    // user's. The press (row -1) sets the selection of every row and leaves the marks as the
    // lists show them: a row of an earlier write still on its way keeps its arrow.
    const MfxWritePlans& plans = host.writePlans();
    const bool press = row < 0;
    FuncMapIconBasic* basic = ListboxFuncBasic;
    eachTaken(int(plans.basicEntries.size()), row, list == kListBasic, [&](int e) {
        if (2 * e + 1 >= basic->ListCount())
            return;
        // An entry is two rows and marked when either is; a mark it gets goes on its first row.
        const BasicEntry& b = plans.basicEntries[e];
        // Worked out before the loop, which alters these very marks: after the first row is done
        // the old state would be lost.
        const bool wasChanged = basic->IsChanged(2 * e) || basic->IsChanged(2 * e + 1);
        for (qint64 line : {qint64(2 * e), qint64(2 * e + 1)}) {
            if (press) {
                basic->SetSelected(line, b.selected);
                continue;
            }
            // If the entry's state agrees with the list, each row keeps its own mark. For entry 2
            // with only row 5 marked, a changed entry leaves row 4 bare and row 5 marked, and an
            // unchanged one clears both. If neither was marked and the entry is changed, row 4
            // gets the mark.
            const bool changed = b.changed == wasChanged ? basic->IsChanged(line) : b.changed && line == 2 * e;
            showWriteMark(basic, line, changed, b.uploading);
        }
    });
    // In the grids a plan position is the row itself, so the shared helper does without the
    // doubling used above.
    eachTaken(int(plans.mapping16Rows.size()), row, list == kListMapping16,
              [&](int r) { takeRowMarks(ListboxFuncMapping16, plans.mapping16Rows, r, press); });
    eachTaken(int(plans.mapping64Rows.size()), row, list == kListMapping64,
              [&](int r) { takeRowMarks(ListboxFuncMapping64, plans.mapping64Rows, r, press); });
}
