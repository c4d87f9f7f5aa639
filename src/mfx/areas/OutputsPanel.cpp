#include "mfx/areas/OutputsPanel.h"

#include <QAction>
#include <QAbstractItemModel>
#include <algorithm>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/AppPhrases.h"
#include "controls/ContextualMenus.h"
#include "controls/IconPickers.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxValueText.h"
#include "mfx/core/MfxWritePlans.h"
#include "pictures/PictureStore.h"

using mfx::OutputsValues;

bool OutputsListBox::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    ListBoxExt::Event_CellBackgroundPaint(g, row, column, r);
    if (g && isMenuCell && isMenuCell(row, column)) {
        const QPixmap marker = PictureStore::picture(QStringLiteral("blacktriangleformenu"));
        g->drawPixmap(r.left() + r.width() - marker.width() - 2, r.top() + 1, marker);
    }
    return true;
}

bool OutputsListBox::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    if (cellClick && cellClick(row, column, x, y))
        return true;
    return ListBoxExt::Event_CellClick(row, column, x, y);
}

void OutputsListBox::Event_ConstructContextualMenu(QMenu* base, int x, int y)
{
    if (constructMenu)
        constructMenu(base);
    else
        ListBoxExt::Event_ConstructContextualMenu(base, x, y);
}

void OutputsListBox::Event_ContextualMenuAction(QAction* item)
{
    if (menuAction)
        menuAction(item);
    ListBoxExt::Event_ContextualMenuAction(item);
}

OutputsPanel::OutputsPanel(MfxAreaHost& h, QWidget* parent) : MfxAreaPanel(h, parent)
{
    setObjectName(QStringLiteral("OutputsPanel"));
    PushButtonOutputsReadAllCVs = new QPushButton(QStringLiteral("Read outputs"), this);
    PushButtonOutputsReadAllCVs->setObjectName(QStringLiteral("PushButtonOutputsReadAllCVs"));
    PushButtonOutputsWriteSelectedCVs = new QPushButton(QStringLiteral("Write outputs"), this);
    PushButtonOutputsWriteSelectedCVs->setObjectName(QStringLiteral("PushButtonOutputsWriteSelectedCVs"));
    PushButtonOutputsReadAllCVs->setEnabled(false);
    PushButtonOutputsWriteSelectedCVs->setEnabled(false);

    ListboxOutputs = new OutputsListBox(this);
    ListboxOutputs->setObjectName(QStringLiteral("ListboxOutputs"));
    ListboxOutputs->SetColumnCount(OutputsValues::kColumnCount);
    ListboxOutputs->SetHasHeading(true);
    const char* const headings[] = {"Idx", "Name", "Type", "Bytes", "Modus", "Dimmer", "Blink", "Parameter",
                                    "Snd-Type", "Volume", "Changed"};
    for (int c = 0; c < OutputsValues::kColumnCount; ++c)
        ListboxOutputs->SetHeading(c, QLatin1String(headings[c]));
    ListboxOutputs->SetColumnWidths(QStringLiteral("40,*,50,0,*,*,*,*,*,*,0"));
    ListboxOutputs->SetMultipleSelection(true);
    // InitListboxOutputs: the value columns are typed into, the others only shown.
    for (int c : {0, 1, 2, 10})
        ListboxOutputs->SetColumnType(c, ListBox::TypeNormal);
    for (int c = OutputsValues::kFirstValueColumn; c <= OutputsValues::kLastValueColumn; ++c)
        ListboxOutputs->SetColumnType(c, ListBox::TypeEditable);

    ListboxOutputs->isMenuCell = [this](qint64 row, qint64 column) { return values.IsMenuCell(int(row), int(column)); };
    ListboxOutputs->cellClick = [this](qint64 row, qint64 column, int x, int) {
        return ListboxOutputs_CellClick(row, column, x);
    };
    ListboxOutputs->constructMenu = [this](QMenu* base) {
        const QStringList items = mfx::OutputsContextMenuItems(int(ListboxOutputs->ListCount()),
                                                                int(ListboxOutputs->SelCount()));
        for (const QString& item : items) {
            if (item == QLatin1String("View"))
                ContextualMenus::SetupContextualMenuView(base);
            else if (item == QLatin1String("-"))
                ContextualMenus::AppendItem(base, item);
            else
                ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(item));
        }
    };
    ListboxOutputs->menuAction = [this](QAction* item) {
        if (!item)
            return;
        host.setFocussedList(ListboxOutputs);
        host.UnifiedCMMAction(item->text());
    };
    connect(ListboxOutputs, &ListBox::CellAction, this, &OutputsPanel::ListboxOutputs_CellAction);
    // Clear and Cut take rows out of the list itself. The values lose the same rows, so that the
    // edits and the write of a row reach the output that the row shows.
    connect(ListboxOutputs->model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (pRendering || first < 0 || first >= values.rows.size())
            return;
        values.rows.remove(first, std::min(last, int(values.rows.size()) - 1) - first + 1);
    });
    connect(ListboxOutputs, &ListBoxExt::GotFocus, this, [this] { host.setFocussedList(ListboxOutputs); });
    connect(&host.core(), &mfx::MfxStructureRead::changed, this, &OutputsPanel::showButtons);
    connect(PushButtonOutputsReadAllCVs, &QPushButton::clicked, this, &OutputsPanel::PushButtonOutputsReadAllCVs_Action);
    connect(PushButtonOutputsWriteSelectedCVs, &QPushButton::clicked, this,
            &OutputsPanel::PushButtonOutputsWriteSelectedCVs_Action);
    resize(pageGeometry().size());
    arrange();
}

QRect OutputsPanel::pageGeometry() const
{
    // The page is a plain canvas the window sizes: the list takes all of it.
    if (parentWidget())
        return parentWidget()->rect();
    return QRect(0, 0, 660, 500);
}

bool OutputsPanel::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        setGeometry(pageGeometry());
    }
    return MfxAreaPanel::event(e);
}

bool OutputsPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(pageGeometry());
    return MfxAreaPanel::eventFilter(watched, e);
}

void OutputsPanel::resizeEvent(QResizeEvent* e)
{
    MfxAreaPanel::resizeEvent(e);
    arrange();
}

void OutputsPanel::relabel(qint64)
{
    arrange();
}

void OutputsPanel::arrange()
{
    // A hidden page gets its resize only when shown: the window takes the places it finds here as
    // its design, so they are set at once and not on the deferred resize. The list keeps the
    // window's margins, 9 pixels at the sides and 30 below.
    const int buttonWidth = qMax(140, qMax(PushButtonOutputsReadAllCVs->sizeHint().width(),
                                           PushButtonOutputsWriteSelectedCVs->sizeHint().width()));
    PushButtonOutputsReadAllCVs->setGeometry(8, 8, buttonWidth, 26);
    PushButtonOutputsWriteSelectedCVs->setGeometry(16 + buttonWidth, 8, buttonWidth, 26);
    ListboxOutputs->setGeometry(9, 42, qMax(0, width() - 18), qMax(0, height() - 72));
}

void OutputsPanel::SetListTextSize(qint64 baseSize)
{
    ListboxOutputs->SetTextSize(mfx::OutputsListTextSize(baseSize));
}

// --- from the read cycle ------------------------------------------------------------------------------------

bool OutputsPanel::areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Outputs)
        return false;
    values.SetMFXOutputsValue(cv, index, value);
    render();
    return true;
}

bool OutputsPanel::arm(const mfx::PanelCall& call)
{
    if (call.op != mfx::PanelOp::Outputs || call.args.size() < 4)
        return false;
    const mfx::OutputNameWords words{phrases().LanguageStringLicht(), mfx::phrase("LanguageTextVorne"),
                                     mfx::phrase("LanguageTextHinten")};
    values.EnableOutputs(call.args[0], call.args[1], call.args[2], call.args[3], words);
    render();
    return true;
}

void OutputsPanel::clear()
{
    // A new identification read forgets the decoder's groups (the read side has dropped its
    // rows already); other clearings keep the rows and empty their values.
    if (host.core().outputRows.isEmpty())
        values.InitListboxOutputs();
    else
        values.ClearAllOutputsCVs();
    render();
}

// --- the user's actions -----------------------------------------------------------------------------------------

void OutputsPanel::PushButtonOutputsReadAllCVs_Action()
{
    if (!host.core().TakeAddressForRead())
        return;
    values.ClearAllOutputsCVs();
    render();
    // The rows the list shows, after whatever Cut or Clear took from it. A row without a byte
    // count is of a group type the page cannot show values of.
    QVector<mfx::MfxStructureRead::OutputRow> rows;
    for (qint64 r = 0; r < ListboxOutputs->ListCount(); ++r) {
        const QVariant cv = ListboxOutputs->CellTag(r, 0);
        const QVariant count = ListboxOutputs->CellTag(r, 3);
        if (cv.isValid() && count.isValid())
            rows.append({cv.toLongLong(), count.toLongLong()});
    }
    host.core().ReadAllOutputsGroupEntries(rows);
}

void OutputsPanel::PushButtonOutputsWriteSelectedCVs_Action()
{
    ListboxOutputs->FinishEditingCellIfNecessary();
    mfx::MfxWritePlans& plans = host.writePlans();
    QVector<int> selected;
    for (qint64 r : ListboxOutputs->SelectedRows())
        selected << int(r);
    plans.outputsRows = values.writeRows(selected);
    // The writer selects the changed rows at the press and clears a row's mark once the decoder
    // has confirmed all of it; the list shows both as they happen, also for a write that waits
    // its turn and runs after this press has returned.
    const QPointer<OutputsPanel> self(this);
    plans.outputsRowsChanged = [self](int, int row) {
        if (self)
            self->takeWriteMarks(row);
    };
    plans.outputsRowNow = [self](int list, int row) {
        if (self)
            self->putRowNow(list, row);
    };
    plans.SendAllChangedOutputsMFXValues();
}

void OutputsPanel::putRowNow(int list, int row)
{
    mfx::MfxWritePlans& plans = host.writePlans();
    if (list == mfx::kListOutputs && values.validRow(row) && row < plans.outputsRows.size())
        plans.outputsRows[row] = values.writeRow(row, ListboxOutputs->Selected(row));
}

void OutputsPanel::takeWriteMarks(int row)
{
    const mfx::MfxWritePlans& plans = host.writePlans();
    if (row >= 0) {
        // One row's turn: its mark only; the other rows and the selection are the user's.
        if (values.validRow(row) && row < plans.outputsRows.size())
            values.MarkAsChanged(row, plans.outputsRows[row].changed);
        render();
        return;
    }
    values.takeMarks(plans.outputsRows);
    render();
    const QSignalBlocker block(ListboxOutputs);
    for (int r = 0; r < plans.outputsRows.size() && r < ListboxOutputs->ListCount(); ++r)
        ListboxOutputs->SetSelected(r, plans.outputsRows[r].selected);
}

void OutputsPanel::ListboxOutputs_CellAction(qint64 row, qint64 column)
{
    if (pRendering || !values.validRow(int(row)))
        return;
    values.CellEdited(int(row), int(column), ListboxOutputs->Cell(row, column));
    render();
}

bool OutputsPanel::ListboxOutputs_CellClick(qint64 row, qint64 column, int x)
{
    if (!values.IsMenuCell(int(row), int(column)))
        return false;
    ListboxOutputs->SetListIndex(row);
    const mfx::OutputsClick click = mfx::OutputsCellClick(true, x, int(ListboxOutputs->ColumnWidth(column)),
                                                          PictureStore::IconMenuZoneWidth());
    if (click == mfx::OutputsClick::Editor) {
        ListboxOutputs->EditCell(row, column);
        return true;
    }
    const qint64 current = mfx::LeadingNumber(ListboxOutputs->Cell(row, column));
    const QPointer<OutputsPanel> self(this);
    const QString chosen = column == 4 ? IconPickers::M4OutputsModusBox(current) : IconPickers::M4OutputsSoundTypeBox(current);
    if (!self || !values.validRow(int(row)))
        return true;
    if (chosen.isEmpty()) {
        ListboxOutputs->EditCell(row, column);
        return true;
    }
    values.CellEdited(int(row), int(column), chosen);
    render();
    return true;
}

// --- showing the rows ---------------------------------------------------------------------------------------------

void OutputsPanel::render()
{
    pRendering = true;
    ListBoxExt* list = ListboxOutputs;
    const int n = int(values.rows.size());
    if (list->ListCount() > n)
        list->DeleteAllRows();
    while (list->ListCount() < n)
        list->AddingRow(QString());
    auto setText = [list](int r, int c, const QString& text) {
        if (list->Cell(r, c) != text)
            list->SetCell(r, c, text);
    };
    for (int r = 0; r < n; ++r) {
        const mfx::OutputsListRow& row = values.rows[r];
        setText(r, 0, row.number);
        list->SetCellTag(r, 0, row.cv);
        setText(r, 1, row.name);
        if (row.typed) {
            setText(r, 2, row.typeText);
            list->SetCellTag(r, 2, row.type);
            setText(r, 3, QString::number(row.byteCount));
            list->SetCellTag(r, 3, row.byteCount);
        }
        for (int c = OutputsValues::kFirstValueColumn; c <= OutputsValues::kLastValueColumn; ++c) {
            const int k = c - OutputsValues::kFirstValueColumn;
            setText(r, c, row.values[size_t(k)]);
            const int type = row.editable[size_t(k)] ? ListBox::TypeDefault : ListBox::TypeNormal;
            if (list->CellType(r, c) != type)
                list->SetCellType(r, c, type);
        }
        if (list->CellTag(r, 10).toBool() != row.changed || !list->CellTag(r, 10).isValid()) {
            list->SetCellTag(r, 10, row.changed);
            list->ShowRowChanged(r, row.changed);
        }
    }
    pRendering = false;
    showButtons();
}

void OutputsPanel::showButtons()
{
    // No read starts inside a write's wait, whose answer it would take. A write pressed then
    // waits its turn with the rows and values of its press, as every other write does.
    PushButtonOutputsReadAllCVs->setEnabled(values.buttonsEnabled && !host.core().transferRunning);
    PushButtonOutputsWriteSelectedCVs->setEnabled(values.buttonsEnabled);
}
