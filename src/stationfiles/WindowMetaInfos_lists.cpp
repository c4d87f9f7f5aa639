/*
 * Handles the input, editing and painting of the main list and its sub-lists. List events are
 * passed to the window, which tells main list and sub-lists apart by the sub index. Selecting an
 * entry splits the tags of its cells into sub-list rows; editing, sorting or dragging those rows
 * joins them back into the tag and the row's key records, and then the table is synchronised. A
 * persistent index remembers which entry the sub-lists show, so a write-back finds it after the
 * main list was reordered. Drag reorder and inline editing exclude each other.
 */
#include <QAbstractItemView>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "controls/PopupMenu.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"
#include "stationfiles/MetaInfosRules.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using stationtext::SameText;

namespace {
// Shared by the list palette and the row background, so that a selected row has one colour
// throughout.
const QColor kSelected(0x4D, 0x66, 0xF0);
const QColor kEven(0xF0, 0xF0, 0xF0);
const QColor kOdd(0xFF, 0xFF, 0xFF);

// The menu marker; a plain triangle of the fallback width stands in while the picture is missing.
QSize markerSize()
{
    const QPixmap p = PictureStore::picture(QStringLiteral("blacktriangleformenu"));
    return p.isNull() ? QSize(PictureStore::MenuMarkerWidth(), 5) : p.size();
}

void drawMarker(QPainter* g, const QRect& cell)
{
    const QPixmap p = PictureStore::picture(QStringLiteral("blacktriangleformenu"));
    const QSize s = markerSize();
    // The marker sits 4 pixels from the right edge and 2 from the bottom. The click handlers
    // repeat the same 4, so a change here has to be made there as well.
    const QPoint at(cell.left() + cell.width() - s.width() - 4, cell.top() + cell.height() - s.height() - 2);
    if (!p.isNull()) {
        g->drawPixmap(at, p);
        return;
    }
    // The saved state is restored afterwards, so that the brush, the missing pen and the
    // antialiasing do not carry over into whatever is painted next.
    g->save();
    g->setRenderHint(QPainter::Antialiasing);
    g->setPen(Qt::NoPen);
    g->setBrush(Qt::black);
    const QPolygon triangle({at, at + QPoint(s.width(), 0), at + QPoint(s.width() / 2, s.height())});
    g->drawPolygon(triangle);
    g->restore();
}
}

// ---- the lists ----------------------------------------------------------------------------------------------

MetaInfosList::MetaInfosList(WindowMetaInfos* window, int subIndex, QWidget* parent)
    : ListBox(parent), m_window(window), m_subIndex(subIndex)
{
    // A negative sub index stands for the main list; the handlers that serve both kinds of list
    // branch on it.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, kSelected);
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    QFont f = font();
    f.setPointSizeF(12);
    setFont(f);
}

// The contextual flag is set before the window's handler and the base class run, and cleared at
// the end, so it describes this press alone. When the window's handler returns true the base class
// does not see the press.
void MetaInfosList::mousePressEvent(QMouseEvent* event)
{
    m_contextual = AppHelpers::gmIsContextualClick(event);
    const QPoint pos = event->position().toPoint();
    const bool consumed = m_subIndex < 0 ? m_window->ListBox1_MouseDown(pos.x(), pos.y())
                                         : m_window->ListBoxSub_MouseDown(this, pos.x(), pos.y());
    if (!consumed)
        ListBox::mousePressEvent(event);
    m_contextual = false;
}

// The editor exists only once the base class has started the edit, so the connection is made
// afterwards. textEdited fires for the user's typing and not for text set by the program, so
// filling the editor does not mark the file as changed.
bool MetaInfosList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = ListBox::edit(index, trigger, event);
    if (started) {
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
            const qint64 row = index.row(), column = index.column();
            QObject::connect(line, &QLineEdit::textEdited, m_window, [this, row, column] {
                if (m_subIndex < 0)
                    m_window->ListBox1_CellTextChange(row, column);
                else
                    m_window->ListBoxSub_CellTextChange(this, row, column);
            });
        }
    }
    return started;
}

// A new selection matters to the window in the main list alone, since nothing is shown that
// depends on the selected sub-list row.
void MetaInfosList::Event_Change()
{
    ListBox::Event_Change();
    if (m_subIndex < 0)
        m_window->ListBox1_Change();
}

void MetaInfosList::Event_CellAction(qint64 row, qint64 column)
{
    ListBox::Event_CellAction(row, column);
    if (m_subIndex < 0)
        m_window->ListBox1_CellAction(row, column);
    else
        m_window->ListBoxSub_CellAction(this, row, column);
}

bool MetaInfosList::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    return m_subIndex < 0 ? m_window->ListBox1_CellClick(row, column, x, y)
                          : m_window->ListBoxSub_CellClick(this, row, column, x, y);
}

// The base class goes first, so that the window reads the rows in their new order.
void MetaInfosList::Event_SortColumn(qint64 column)
{
    ListBox::Event_SortColumn(column);
    m_window->ListSortOrReorder(this);
}

bool MetaInfosList::Event_CompareRows(qint64 row1, qint64 row2, qint64 column, int& result)
{
    return metainfosrules::CompareCells(Cell(row1, column), Cell(row2, column), &result);
}

bool MetaInfosList::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    return m_window->CellBackgroundPaint(this, g, row, column, r);
}

bool MetaInfosList::Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    return m_window->CellTextPaint(this, g, row, column, r);
}

void MetaInfosList::Event_DragReorderRows(qint64 newPosition)
{
    ListBox::Event_DragReorderRows(newPosition);
    m_window->ListSortOrReorder(this);
}

void MetaInfosList::Event_ConstructContextualMenu(QMenu* base, int, int)
{
    m_window->PopupMenuListBoxContextual(base);
}

// The action is recognised by its text, so the wording of the menu items must match what
// UnifiedCMMAction compares with.
void MetaInfosList::Event_ContextualMenuAction(QAction* item)
{
    if (item)
        m_window->UnifiedCMMAction(item->text(), this);
}

// ---- canvases -------------------------------------------------------------------------------------------------

MetaInfosCanvas::MetaInfosCanvas(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, which is why no release
    // handler has to end a drag.
    setMouseTracking(false);
}

void MetaInfosCanvas::SetPictureName(const QString& name)
{
    m_picture = name;
    update();
}

void MetaInfosCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap pic = PictureStore::picture(m_picture);
    if (!pic.isNull()) {
        // A bar wider than its picture repeats it, instead of ending half-way.
        p.drawTiledPixmap(QRect(0, 0, std::max(width(), pic.width()), pic.height()), pic);
        return;
    }
    // Plain stand-ins until the pictures exist: a grey bar, a splitter grip, a two-state switch.
    p.fillRect(rect(), QColor(0xD8, 0xD8, 0xD8));
    // The ending of the picture name carries the switch state; CheckBoxDragReorderAction sets both
    // names.
    if (m_picture.startsWith(QLatin1String("greybuttonDragReorder"))) {
        const bool on = m_picture.endsWith(QLatin1String("ON"));
        p.setPen(Qt::black);
        // A rectangle outline reaches one pixel beyond its given size, so it is shrunk to keep the
        // right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawText(rect(), Qt::AlignCenter, on ? QStringLiteral("Drag-reorder ON") : QStringLiteral("Drag-reorder OFF"));
    } else if (m_picture == QLatin1String("horizontalresizerLight")) {
        p.setPen(Qt::darkGray);
        p.drawLine(3, 3, 3, height() - 4);
        p.drawLine(6, 3, 6, height() - 4);
    }
}

// The handler's answer decides whether the following moves count as a drag; without a handler
// there is none.
void MetaInfosCanvas::mousePressEvent(QMouseEvent* event)
{
    m_dragging = mouseDown ? mouseDown(int(event->position().x()), int(event->position().y())) : false;
}

void MetaInfosCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && mouseDrag)
        mouseDrag(int(event->position().x()), int(event->position().y()));
}

void MetaInfosCanvas::enterEvent(QEnterEvent*)
{
    if (mouseEnter)
        mouseEnter();
}

void MetaInfosCanvas::leaveEvent(QEvent*)
{
    if (mouseExit)
        mouseExit();
}

// ---- main list ---------------------------------------------------------------------------------------------------

bool WindowMetaInfos::IsAccessoryTypeColumn(qint64 column) const
{
    // The range test comes before the heading is read. The column must also be editable, so with
    // drag reorder on, when AllColumnsEditable makes the columns normal, the marker and the picker
    // go away too.
    return SameText(m_table->thisFileType, settings().gMetaFileIDMagnetartikel) && column >= 0
           && column < ListBox1->ColumnCount() && ListBox1->Heading(column).left(3).toLower() == QLatin1String("typ")
           && ListBox1->ColumnType(column) == ListBox::TypeEditable;
}

bool WindowMetaInfos::IsFunctionIconColumn(const ListBox* list, qint64 column) const
{
    // The counterpart for the first sub-list, under another file kind; here too the picker depends
    // on the column being editable.
    return list && list == ListBoxSub[0] && SameText(m_table->thisFileType, settings().gMetaFileIDLokomotive)
           && column >= 0 && column < list->ColumnCount()
           && list->Heading(column).left(3).toLower() == QLatin1String("typ")
           && list->ColumnType(column) == ListBox::TypeEditable;
}

// A plain press on a multiple selection clears it before the list handles the click, while a
// contextual press keeps it so the menu can act on all the selected rows. Returning false passes
// the press on to the list.
bool WindowMetaInfos::ListBox1_MouseDown(int, int)
{
    thisListBoxHasFocus = ListBox1;
    if (ListBox1->ContextualPress())
        return false;
    if (ListBox1->SelCount() >= 2)
        AppHelpers::gmSelectAllListboxEntries(ListBox1, false);
    return false;
}

// In an accessory type column the click is split: the marker's strip at the right opens the
// picker, the rest opens the inline editor. Other columns and contextual presses are left to the
// list by returning false.
bool WindowMetaInfos::ListBox1_CellClick(qint64 row, qint64 column, int x, int)
{
    if (!IsAccessoryTypeColumn(column) || ListBox1->ContextualPress())
        return false;
    const qint64 w = ListBox1->ColumnWidth(column);
    // x is measured from the cell's left edge. With a column of 120 and a marker 9 wide, the strip
    // begins at 107.
    if (x >= w - markerSize().width() - 4) {
        ListBox1->SetListIndex(row);
        const QString current = ListBox1->Cell(row, column);
        const QString chosen = PopupMenuMagnetartikelText(current);
        // An empty answer means the menu was left without a choice; that and picking the present
        // type change nothing and leave the file unmarked.
        if (!chosen.isEmpty() && !SameText(chosen, current)) {
            ListBox1->SetCell(row, column, chosen);
            SyncTableFromLists();
            MarkChanged(true);
        }
        return true;
    }
    ListBox1->SetListIndex(row);
    ListBox1->EditCell(row, column);
    return true;
}

// Marks the file while the user is still typing, before the edit is committed to the cell.
void WindowMetaInfos::ListBox1_CellTextChange(qint64, qint64)
{
    MarkChanged(true);
}

// In a track diagram with coordinates shown, four neighbouring columns depend on one another, so
// an edit in one of them can change the others. The table is synchronised last, to take in these
// derived cells as well.
void WindowMetaInfos::ListBox1_CellAction(qint64 row, qint64 column)
{
    StationTable& t = *m_table;
    if (settings().gMetaAddGleisBildCoords && SameText(t.thisFileType, settings().gMetaFileIDGleisBild)) {
        const qint64 e = t.specialColumnGBSelementID;
        const qint64 edited = column - e;
        // With the group starting at column 5, an edit in column 7 gives 2. All four columns must
        // exist before any of them is read.
        if (edited >= 0 && edited <= 3 && e + 3 < ListBox1->ColumnCount()) {
            QStringList cells;
            for (int i = 0; i < 4; ++i)
                cells << ListBox1->Cell(row, e + i);
            const QStringList out = metainfosrules::TrackDiagramEdit(cells, int(edited));
            // Cells whose text did not change are not written again.
            for (int i = 0; i < 4; ++i)
                if (out.at(i) != cells.at(i))
                    ListBox1->SetCell(row, e + i, out.at(i));
        }
    }
    SyncTableFromLists();
    MarkChanged(true);
}

// While m_showing is set, selection changes leave the sub-lists alone.
void WindowMetaInfos::ListBox1_Change()
{
    if (m_showing)
        return;
    // The table takes the selection with the rows, before anything reads it there (an upload, a
    // save): a pass over every row here made each change of the selection cost the whole table.
    fillSubLists(ListBox1->ListIndex());
}

// Shows the sub-entries of row r. A column with a non-empty tag belongs to the sub-list whose
// title begins with the same word as the column's heading, and each block of the tag becomes one
// row there. A row out of range leaves the sub-lists as they were.
void WindowMetaInfos::fillSubLists(qint64 r)
{
    if (r < 0 || r >= ListBox1->ListCount())
        return;
    ListBox1->FlushPendingRows();
    // A persistent index follows its row when the model moves it, which a plain row number would
    // not; subListsEntry relies on this after a sort. It is taken after the flush, when the
    // pending rows are in the model.
    m_subListsEntry = QPersistentModelIndex(ListBox1->model()->index(int(r), 0));
    int visible = 0;
    for (int k = 0; k < kSubLists; ++k)
        if (!ListBoxSub[k]->isHidden()) {
            ListBoxSub[k]->DeleteAllRows();
            ++visible;
        }
    if (visible == 0)
        return;
    for (qint64 c = 0; c < ListBox1->ColumnCount(); ++c) {
        if (cellTagText(ListBox1, r, c).isEmpty())
            continue;
        const QString word = metainfosrules::FirstWord(ListBox1->Heading(c));
        int k = 0;
        while (k < kSubLists && !SameText(metainfosrules::FirstWord(StaticTextSub[k]->text()), word))
            ++k;
        // No title matches this heading, so the column's tag has no sub-list to go to.
        if (k >= kSubLists)
            continue;
        const SubRows blocks = entrySubRows(r, c);
        for (int j = 0; j < blocks.fields.size(); ++j) {
            const QStringList& fields = blocks.fields.at(j);
            const qint64 i = ListBoxSub[k]->AddRow(QString());
            for (int l = 0; l < fields.size() && l < ListBoxSub[k]->ColumnCount(); ++l)
                ListBoxSub[k]->SetCell(i, l, fields.at(l));
            // The block's sub-keys stay on the row, and WriteBackSubList collects them from there.
            ListBoxSub[k]->SetRowTag(i, blocks.rowTags.at(j));
            // The rows come straight from the entry, so filling does not count as a change to the
            // sub-list.
            MarkSubListBoxChanged(false, k);
        }
        ListBoxSub[k]->FlushPendingRows();
    }
}

// Gives the row where the shown entry stands now, or -1 with nothing selected or with that entry
// deleted. If the sub-lists were filled from row 3 and a sort moved it to row 8, the answer is 8.
qint64 WindowMetaInfos::subListsEntry() const
{
    const qint64 selected = ListBox1->ListIndex();
    if (selected < 0 || selected >= ListBox1->ListCount() || !m_subListsEntry.isValid())
        return -1;
    return m_subListsEntry.row();
}

// After a reorder the sub-lists are refilled only if another entry has become the first selected
// one.
void WindowMetaInfos::subListsFollowSelection()
{
    const qint64 first = ListBox1->ListIndex();
    if (first < 0 || first >= ListBox1->ListCount())
        return;
    // The same entry still first: the sub-lists keep their rows, in the order a sort gave them.
    if (m_subListsEntry.isValid() && m_subListsEntry.row() == first)
        return;
    fillSubLists(first);
}

// Joins two sources: the field texts come from the cell's tag, the sub-keys from the record in the
// row's tag. Entry j of fields and entry j of rowTags describe the same block, and writeSubRows
// expects them so.
WindowMetaInfos::SubRows WindowMetaInfos::entrySubRows(qint64 row, qint64 column) const
{
    SubRows out;
    out.fields = metainfosrules::SplitSubTag(cellTagText(ListBox1, row, column));
    // The file's sub-keys of each block travel with its row, so that reordering keeps them paired.
    const QVariant meta = ListBox1->RowTag(row);
    // A row without a record gets an empty one, and its blocks then carry no keys. The record is
    // held in a local variable because info points into it.
    const StationRow rowInfo = meta.canConvert<StationRow>() ? meta.value<StationRow>() : StationRow();
    const StationCell* info = rowInfo.find(int(column));
    for (int j = 0; j < out.fields.size(); ++j) {
        QVector<StationCell::FieldKey> own;
        if (info)
            for (const StationCell::FieldKey& fk : info->fieldKeys)
                if (fk.block == j)
                    own << fk;
        // A block without keys still adds an empty list, otherwise the later blocks would be
        // paired with the wrong keys.
        out.rowTags << QVariant::fromValue(own);
    }
    return out;
}

// The reverse of entrySubRows: it stores the blocks in their present order, both as tag text and
// as key records. A row or column of -1, as the lookups return when they find nothing, is refused
// here before anything is written.
void WindowMetaInfos::writeSubRows(qint64 row, qint64 column, const SubRows& blocks)
{
    if (row < 0 || row >= ListBox1->ListCount() || column < 0 || column >= ListBox1->ColumnCount())
        return;
    QVector<StationCell::FieldKey> keys;
    for (int r = 0; r < blocks.rowTags.size(); ++r) {
        // The file's sub-keys follow their block to wherever it now stands.
        for (StationCell::FieldKey fk : blocks.rowTags.at(r).value<QVector<StationCell::FieldKey>>()) {
            // Keys are numbered by the block's new place: a block dragged from position 2 to the
            // top has its keys changed from 2 to 0. The loop works on a copy, so the sub-list's
            // row tag is left alone.
            fk.block = r;
            keys << fk;
        }
    }
    ListBox1->SetCellTag(row, column, metainfosrules::BuildSubTag(blocks.fields));
    // The record is a copy of the row's tag, so the changes below take effect only once SetRowTag
    // stores it.
    QVariant meta = ListBox1->RowTag(row);
    StationRow info = meta.canConvert<StationRow>() ? meta.value<StationRow>() : StationRow();
    StationCell& cell = info.cell(int(column));
    cell.fieldKeys = keys;
    cell.keyBlocks = int(blocks.fields.size());
    // With every block gone the key goes too, instead of leaving an empty block behind.
    cell.block = !blocks.fields.isEmpty();
    ListBox1->SetRowTag(row, QVariant::fromValue(info));
    SyncTableFromLists();
}

// Finds the main column by the first word of the sub-list's title, the first match winning, or -1.
// This works in any language as long as heading and title begin alike, so the two must be
// translated together.
qint64 WindowMetaInfos::subListColumn(int index) const
{
    if (index < 0 || index >= kSubLists)
        return -1;
    const QString word = metainfosrules::FirstWord(StaticTextSub[index]->text());
    for (qint64 c = 0; c < ListBox1->ColumnCount(); ++c)
        if (SameText(metainfosrules::FirstWord(ListBox1->Heading(c)), word))
            return c;
    return -1;
}

// A cell without a tag reads as empty text, which fillSubLists takes to mean no sub-entries.
QString WindowMetaInfos::cellTagText(const ListBox* list, qint64 row, qint64 column) const
{
    return list->CellTag(row, column).toString();
}

// ---- sub-lists ----------------------------------------------------------------------------------------------------

bool WindowMetaInfos::ListBoxSub_MouseDown(MetaInfosList* list, int x, int)
{
    thisListBoxHasFocus = list;
    const bool contextual = list->ContextualPress();
    if (list->SelCount() >= 2 && !contextual)
        AppHelpers::gmSelectAllListboxEntries(list, false);
    if (!contextual)
        return false;
    // A contextual press reaches the list only inside the marker strip of the first column. With a
    // width of 60 and a marker of 9 that is x from 47 to 59; elsewhere the press ends here.
    const qint64 w0 = list->ColumnWidth(0);
    return !(w0 - markerSize().width() - 4 <= x && x < w0);
}

bool WindowMetaInfos::ListBoxSub_CellClick(MetaInfosList* list, qint64 row, qint64 column, int x, int)
{
    // Outside the icon column a contextual press counts as handled, and a plain one is left to the
    // list.
    if (!IsFunctionIconColumn(list, column))
        return list->ContextualPress();
    const qint64 wc = list->ColumnWidth(column);
    // Left of the marker a plain click edits the number by hand; a contextual one is swallowed
    // without effect.
    if (x < wc - markerSize().width() - 4) {
        if (!list->ContextualPress()) {
            list->SetListIndex(row);
            list->EditCell(row, column);
        }
        return true;
    }
    list->SetListIndex(row);
    const QString current = list->Cell(row, column);
    const QString chosen = PopupMenuFunctionIconNumber(current);
    if (!chosen.isEmpty() && chosen != current) {
        list->SetCell(row, column, chosen);
        // Written back at once, so the choice stands even when the editor is left without Enter.
        WriteBackSubList(list->SubIndex());
        MarkChanged(true);
        // The editor is opened again on the chosen number, after it has been stored.
        list->EditCell(row, column);
    }
    return true;
}

void WindowMetaInfos::ListBoxSub_CellTextChange(MetaInfosList*, qint64, qint64)
{
    MarkChanged(true);
}

// The edited text is checked before it reaches the main list. If it is refused, the cell gets its
// former value and the tag remains untouched; otherwise the whole sub-list is written back.
void WindowMetaInfos::ListBoxSub_CellAction(MetaInfosList* list, qint64 row, qint64 column)
{
    const int f = list->SubIndex();
    MarkChanged(true);
    MarkSubListBoxChanged(true, f);
    const QString problem = stationtext::CheckSubValueText(list->Cell(row, column));
    if (!problem.isEmpty()) {
        // The tag still holds the value from before the edit: put it back.
        QString previous;
        const qint64 r = subListsEntry();
        if (r >= 0) {
            for (qint64 c = 0; c < ListBox1->ColumnCount(); ++c)
                if (SameText(metainfosrules::FirstWord(ListBox1->Heading(c)),
                             metainfosrules::FirstWord(StaticTextSub[f]->text()))) {
                    const QList<QStringList> blocks = metainfosrules::SplitSubTag(cellTagText(ListBox1, r, c));
                    // Sub-list rows stand in the order of the blocks, so the row number finds the
                    // block. A row or field the tag does not have yet falls back to empty text.
                    if (row < blocks.size() && column < blocks.at(row).size())
                        previous = blocks.at(row).at(column);
                    break;
                }
        }
        // The old value is back in the cell before the message opens.
        list->SetCell(row, column, previous);
        helpers().ErrorMsgBox(problem);
        return;
    }
    WriteBackSubList(f);
}

// Rebuilds the entry's blocks from all rows of the sub-list, not just the edited one, so the same
// routine serves edits, sorting and dragging.
void WindowMetaInfos::WriteBackSubList(int index)
{
    if (index < 0 || index >= kSubLists)
        return;
    ListBox* sub = ListBoxSub[index];
    SubRows blocks;
    for (qint64 r = 0; r < sub->ListCount(); ++r) {
        QStringList fields;
        for (qint64 c = 0; c < sub->ColumnCount(); ++c)
            fields << sub->Cell(r, c);
        blocks.fields << fields;
        blocks.rowTags << sub->RowTag(r);
    }
    // Into the entry the sub-list shows, which is the first selected one; until the sub-lists
    // follow a reorder, that entry may stand at another row.
    const qint64 entry = subListsEntry();
    // With no entry to write to, the collected rows are dropped.
    if (entry < 0)
        return;
    writeSubRows(entry, subListColumn(index), blocks);
}

// ---- pickers ---------------------------------------------------------------------------------------------------------

QString WindowMetaInfos::PopupMenuMagnetartikelText(const QString& current)
{
    const QStringList& types = metainfosrules::AccessoryTypes();
    const QVector<QImage>& icons = pictureTables().gMagnetIconMini;
    PopupMenu menu;
    // value(i) gives an empty image where there are fewer icons than types, so such a type is
    // still offered, without a picture.
    for (int i = 0; i < types.size(); ++i)
        menu.Append(types.at(i), types.at(i), icons.value(i), SameText(types.at(i), current));
    // Leaving the menu without a choice returns an empty string, which the caller reads as no
    // change.
    const PopupMenuItem* chosen = menu.RunAtMouseForItem();
    return chosen ? chosen->tag.toString() : QString();
}

QString WindowMetaInfos::PopupMenuFunctionIconNumber(const QString& current)
{
    // Only numbers that have a picture are offered, the lettered keys F0 to F31 included.
    const QVector<QImage>& icons = pictureTables().gFuncIconInactive;
    PopupMenu menu;
    // The position in the icon table is the number itself, so gaps do not shift the rest: with
    // pictures at 0 and 2 but none at 1, the menu offers 0 and 2.
    for (int n = 0; n < icons.size(); ++n) {
        if (icons.at(n).isNull())
            continue;
        const QString caption = QString::number(n);
        menu.Append(caption, caption, icons.at(n), caption == current);
    }
    const PopupMenuItem* chosen = menu.RunAtMouseForItem();
    return chosen ? chosen->tag.toString() : QString();
}

// ---- sorting and painting ----------------------------------------------------------------------------------------------

bool WindowMetaInfos::ListSortOrReorder(MetaInfosList* list)
{
    // The order of the rows is part of the file's content, so a reorder counts as a change. In a
    // sub-list it also means renumbering the blocks, which the write-back does.
    MarkChanged(true);
    if (list->SubIndex() < 0) {
        // Once per sort or drag, not per row moved.
        subListsFollowSelection();
        SyncTableFromLists();
    } else {
        WriteBackSubList(list->SubIndex());
    }
    return false;
}

bool WindowMetaInfos::CellBackgroundPaint(MetaInfosList* list, QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    // The selection fill leaves the lowest pixel line of the cell free, so that neighbouring
    // selected rows stay apart.
    if (row == list->ListIndex() || list->Selected(row))
        g->fillRect(QRect(r.left(), r.top(), r.width(), r.height() - 1), kSelected);
    else
        g->fillRect(r, row % 2 == 0 ? kEven : kOdd);
    const bool marker = list->SubIndex() < 0 ? IsAccessoryTypeColumn(column) : IsFunctionIconColumn(list, column);
    // Rows outside the list's entries can get the striped background but no marker.
    if (marker && row >= 0 && row < list->ListCount())
        drawMarker(g, r);
    return false;
}

bool WindowMetaInfos::CellTextPaint(MetaInfosList* list, QPainter* g, qint64, qint64 column, const QRect& r)
{
    if (list->SubIndex() >= 0 && IsFunctionIconColumn(list, column))
        drawMarker(g, r);
    return false;
}

// ---- inline editing and drag reorder --------------------------------------------------------------------------------

void WindowMetaInfos::AllColumnsEditable(bool editable)
{
    // Switches between inline editing and plain cells. The type tests for the pickers read this
    // column type, so the markers follow it.
    const int type = editable ? ListBox::TypeEditable : ListBox::TypeNormal;
    // Hidden block columns take no text: the file has no value line for them.
    for (qint64 c = 0; c < ListBox1->ColumnCount(); ++c)
        ListBox1->SetColumnType(c, ListBox1->isColumnHidden(int(c)) ? int(ListBox::TypeNormal) : type);
    for (int k = 0; k < kSubLists; ++k)
        if (!ListBoxSub[k]->isHidden()) {
            // Sub-list columns beyond the table's own headings stay read-only: with three headings
            // and four columns, the last cannot be edited.
            const qint64 keys = m_table->sub[k].headings.size();
            for (qint64 c = 0; c < ListBoxSub[k]->ColumnCount(); ++c)
                ListBoxSub[k]->SetColumnType(c, c < keys ? type : int(ListBox::TypeNormal));
        }
}

void WindowMetaInfos::CheckBoxDragReorderAction(bool on)
{
    ListBox1->SetEnableDragReorder(on);
    // The state is read back from the list, so the picture and the editability follow what the
    // list accepted rather than what was asked for.
    const bool flag = ListBox1->EnableDragReorder();
    CanvasEnableDragReorder->SetPictureName(flag ? QStringLiteral("greybuttonDragReorderON")
                                                 : QStringLiteral("greybuttonDragReorderOFF"));
    AllColumnsEditable(!flag);
}

// Toggles the switch on a press; the false answer keeps a canvas from treating the press as the
// start of a drag.
bool WindowMetaInfos::CanvasEnableDragReorder_MouseDown(int, int)
{
    CheckBoxDragReorderAction(!ListBox1->EnableDragReorder());
    return false;
}
