/*
 * Runs the row commands of a window that edits a station file through one main list and several
 * sub-lists. Button clicks, and the menu commands that delete rows, end in one numbered task
 * switch, which changes the list, lets afterListChange carry the rows on and marks the window as
 * changed. Deleting first fills a single undo element, which RestoreFromUndo uses up. Menu
 * captions double as command names, so the menu builder and the dispatcher must use the same
 * phrases. The getters near the end read one row's values for the hand-offs to other windows.
 */
#include <QMenu>

#include <algorithm>

#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/MetaInfosRules.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using metainfosrules::ContextItem;
using stationtext::SameText;

// ---- after a change of rows -----------------------------------------------------------------------------------

// Rows of the main list go into the table at once, rows of a sub-list into the selected entry's
// tag at once: nothing is lost when another entry is selected or the file is saved.
void WindowMetaInfos::afterListChange(ListBox* list)
{
    // The two kinds of list are stored differently: a change in the main list syncs the whole
    // table, while a sub-list writes back only its own index k.
    if (list == ListBox1) {
        subListsFollowSelection();
        SyncTableFromLists();
        return;
    }
    for (int k = 0; k < kSubLists; ++k)
        if (list == ListBoxSub[k])
            WriteBackSubList(k);
}

void WindowMetaInfos::copyRow(ListBox* list, qint64 from, qint64 to)
{
    // The cells either row has: a list of many columns is not walked through for a row of few.
    QVector<qint64> used = list->UsedColumns(from) + list->UsedColumns(to);
    // std::unique drops only neighbouring duplicates, so the columns are sorted first. With
    // columns 0 and 3 used in one row and 3 and 5 in the other, 0, 3, 3, 5 becomes 0, 3, 5. Column
    // 5 is visited too, so a cell only the target had is overwritten.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (const qint64 c : std::as_const(used)) {
        list->SetCell(to, c, list->Cell(from, c));
        list->SetCellTag(to, c, list->CellTag(from, c));
    }
    // The row's keys and sub-keys go with it, so the copy is written like the original.
    list->SetRowTag(to, list->RowTag(from));
}

// ---- task buttons ------------------------------------------------------------------------------------------------

void WindowMetaInfos::BevelButtonTasks_Action(int index)
{
    ThisBevelButtonTask(index);
}

// A null list gives 0, which no font set in points can have.
qreal WindowMetaInfos::ListTextSize(const ListBox* list) const
{
    return list ? list->font().pointSizeF() : 0;
}

// The task number is the button's index, and the menu's clear and cut use number 3 as well. Tasks
// 0 to 3 work on the list that has the focus, the others on ListBox1 or on the window as a whole.
void WindowMetaInfos::ThisBevelButtonTask(qint64 task)
{
    // The fallback is stored, not just used once: later commands go on with ListBox1 until another
    // list takes the focus.
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListBox1;
    ListBox* l = thisListBoxHasFocus;
    const qint64 count = l->ListCount();
    const qint64 s = l->ListIndex();
    switch (task) {
    case 0:
        // Inserting at s puts the blank row above the selected one. With an empty list or no
        // selection there is no such place, and the row is appended.
        if (count >= 1 && s >= 0)
            l->InsertRow(s, QString());
        else
            l->AddRow(QString());
        l->FlushPendingRows();
        afterListChange(l);
        MarkChanged(true);
        break;
    case 1:
        // Below the last row there is nothing to insert before, so that case appends. With 5 rows,
        // s = 3 inserts at 4, while s = 4 adds a new row 5.
        if (count >= 1 && s >= 0 && s < count - 1)
            l->InsertRow(s + 1, QString());
        else
            l->AddRow(QString());
        l->FlushPendingRows();
        afterListChange(l);
        MarkChanged(true);
        break;
    case 2:
        // Unlike the two blank-row tasks, duplicating has no fallback: without a selected row
        // there is nothing to copy.
        if (s < 0 || s >= count) {
            helpers().Beep();
            return;
        }
        l->InsertRow(s + 1, QString());
        l->FlushPendingRows();
        // The new row went in at s + 1, so the original still stands at s and can be read from
        // there.
        copyRow(l, s, s + 1);
        afterListChange(l);
        MarkChanged(true);
        break;
    case 3:
        // With several rows selected the whole list is stored, as the undo element holds either
        // one row with its position or a complete list. This branch leaves without selecting a new
        // row.
        if (l->SelCount() >= 2) {
            StoreAllLinesToUndoElement(l);
            helpers().gmEditClearListBoxAction(l);
            afterListChange(l);
            MarkChanged(true);
            return;
        }
        if (s < 0 || s >= count) {
            helpers().Beep();
            return;
        }
        // The row has to be stored before RemoveRow, because the undo element is read from the
        // list itself.
        StoreActualLineToUndoElement(l, s);
        l->RemoveRow(s);
        afterListChange(l);
        MarkChanged(true);
        // The row that moved up into the gap gets selected, or the new last row if the end was
        // removed. Deleting row 4 of 5 leaves 4 rows, and qMin(4, 3) selects row 3.
        if (l->ListCount() >= 1)
            l->SetListIndex(qMin(s, l->ListCount() - 1));
        break;
    case 4:
    case 5: {
        // Both size tasks share this branch and differ only in the sign of the step.
        const qreal step = task == 4 ? -1.0 : 1.0;
        auto resize = [step](ListBox* list) {
            QFont f = list->font();
            // Below one point there is no text left to read.
            f.setPointSizeF(qMax<qreal>(1.0, f.pointSizeF() + step));
            list->setFont(f);
        };
        // The main list and the sub-lists all change together, whichever has the focus.
        resize(ListBox1);
        for (auto* sub : ListBoxSub)
            resize(sub);
        // Larger headings need wider columns.
        AdjustColumnWidths();
        break;
    }
    case 6:
        // The help window is reached through a hook in the registry; while none is set, the button
        // does nothing.
        if (metainfos::registry().showEditorHelp)
            metainfos::registry().showEditorHelp();
        break;
    case 7:
    case 8:
        // Both hand-offs take their rows from ListBox1 even when a sub-list has the focus, and
        // they pass them on one at a time.
        for (const qint64 r : ListBox1->SelectedRows()) {
            if (task == 7)
                ShowSelectedEntryInControlWindow(r);
            else
                ShowSelectedEntryInM4CVWindow(r);
        }
        break;
    case 9:
        if (ListBox1->SelCount() == 0)
            return;
        Upload60213Entries(m_table->thisFileType);
        break;
    default:
        break;
    }
}

// Sets the tool tips again for the current language, from two sources: buttons 3 to 6 use phrases,
// the rest use HelpTag with the language number. HelpTag takes -1 for the reorder control, which
// has no button index.
void WindowMetaInfos::AdjustHelpTagsToLanguage()
{
    AppPhrases& a = phrases();
    BevelButtonTasks[3]->setToolTip(a.LanguageStringDeleteRow());
    BevelButtonTasks[4]->setToolTip(a.LanguageStringTextSizeDecrease());
    BevelButtonTasks[5]->setToolTip(a.LanguageStringTextSizeIncrease());
    BevelButtonTasks[6]->setToolTip(a.LanguageStringShowHelpWindow());
    const qint64 language = settings().gLanguage;
    for (int i : {0, 1, 2, 7, 8, 9})
        BevelButtonTasks[i]->setToolTip(metainfosrules::HelpTag(i, language));
    CanvasEnableDragReorder->setToolTip(metainfosrules::HelpTag(-1, language));
}

// ---- undo ----------------------------------------------------------------------------------------------------------

namespace {
// Takes a row as three parallel lists: columns, texts and tags at the same position belong to one
// cell. Unused columns are left out, which is why putRow needs an empty row to write into.
WindowMetaInfos::UndoRow undoRowOf(const ListBox* list, qint64 row)
{
    WindowMetaInfos::UndoRow u;
    for (const qint64 c : list->UsedColumns(row)) {
        u.columns << c;
        u.texts << list->Cell(row, c);
        u.tags << list->CellTag(row, c);
    }
    u.rowTag = list->RowTag(row);
    return u;
}

void putRow(ListBox* list, qint64 row, const WindowMetaInfos::UndoRow& u)
{
    // The row comes back into a new, empty row: only the cells it had are written.
    for (int i = 0; i < u.columns.size(); ++i) {
        const qint64 c = u.columns.at(i);
        list->SetCell(row, c, u.texts.at(i));
        // An absent tag comes back as an empty text.
        list->SetCellTag(row, c, u.tags.at(i).isValid() ? u.tags.at(i) : QVariant(QString()));
    }
    // The row tag is restored as well, since it carries the row's keys and sub-keys.
    list->SetRowTag(row, u.rowTag);
}
}

// Stores one row with its position. Whatever the undo element held before is replaced, so there is
// just one step of undo. An invalid row returns early and leaves the earlier element as it was.
void WindowMetaInfos::StoreActualLineToUndoElement(ListBox* list, qint64 row)
{
    if (!list || row < 0 || row >= list->ListCount())
        return;
    m_undoRows = {undoRowOf(list, row)};
    thisUndoLine = row;
    thisUndoListbox = list;
    noteUndoEntry(list);
}

void WindowMetaInfos::StoreAllLinesToUndoElement(ListBox* list)
{
    if (!list)
        return;
    m_undoRows.clear();
    for (qint64 r = 0; r < list->ListCount(); ++r)
        m_undoRows << undoRowOf(list, r);
    // -99 marks a complete list. A value of 0 or more is the position of a single stored row, and
    // -1 means there is nothing to undo.
    thisUndoLine = -99;
    thisUndoListbox = list;
    noteUndoEntry(list);
}

// Remembers which main entry the stored sub-list rows belong to, so that undo finds it after the
// selection has changed. For ListBox1 the loop matches nothing and both members stay reset.
void WindowMetaInfos::noteUndoEntry(ListBox* list)
{
    m_undoEntry = QPersistentModelIndex();
    m_undoEntryColumn = -1;
    for (int k = 0; k < kSubLists; ++k) {
        if (list != ListBoxSub[k])
            continue;
        const qint64 entry = subListsEntry();
        const qint64 column = subListColumn(k);
        // Leaving here keeps the column at -1, which RestoreFromUndo reads as rows that belong to
        // no entry.
        if (entry < 0 || entry >= ListBox1->ListCount() || column < 0)
            return;
        ListBox1->FlushPendingRows();
        // A persistent index follows its row when rows are inserted or removed above it, and turns
        // invalid when the row itself is removed. A plain row number would then point at another
        // entry.
        m_undoEntry = QPersistentModelIndex(ListBox1->model()->index(int(entry), 0));
        m_undoEntryColumn = column;
    }
}

// Puts all undo members back to the empty state together, so the menu no longer offers undo.
void WindowMetaInfos::forgetUndoElement()
{
    thisUndoLine = -1;
    thisUndoListbox = nullptr;
    m_undoRows.clear();
    m_undoEntry = QPersistentModelIndex();
    m_undoEntryColumn = -1;
}

// Puts the stored rows back in one of two ways: straight into the list, or into the data of an
// entry that the sub-lists no longer show. The element is then dropped, so the same rows cannot
// come back twice.
void WindowMetaInfos::RestoreFromUndo()
{
    ListBox* list = thisUndoListbox;
    if (!list)
        return;
    const bool subList = list != ListBox1;
    // The row is asked for now, not when the rows were stored. If entry 3 was noted and a row was
    // inserted above it since, this gives 4.
    const qint64 entry = m_undoEntry.isValid() ? m_undoEntry.row() : -1;
    if (subList && m_undoEntryColumn >= 0 && (entry < 0 || entry != subListsEntry())) {
        // The sub-list now shows another entry (or, with the rows' own entry gone, nothing they
        // belong to): the rows go back into the entry they were taken from, and the sub-list
        // shown is left alone.
        if (entry >= 0) {
            SubRows blocks = entrySubRows(entry, m_undoEntryColumn);
            // Turns the stored cells into one field per column of the list, with an empty text
            // where nothing was stored. Columns 0 and 2 out of 4 give text, empty, text, empty.
            auto fieldsOf = [list](const UndoRow& u) {
                QStringList fields;
                for (qint64 c = 0; c < list->ColumnCount(); ++c) {
                    const qsizetype i = u.columns.indexOf(c);
                    fields << (i < 0 ? QString() : u.texts.at(i));
                }
                return fields;
            };
            if (thisUndoLine == -99) {
                // A stored complete list replaces the entry's present rows instead of being added
                // to them.
                blocks = SubRows();
                for (const UndoRow& u : std::as_const(m_undoRows)) {
                    blocks.fields << fieldsOf(u);
                    blocks.rowTags << u.rowTag;
                }
            } else if (thisUndoLine >= 0 && !m_undoRows.isEmpty()) {
                const qsizetype at = qMin<qsizetype>(thisUndoLine, blocks.fields.size());
                blocks.fields.insert(at, fieldsOf(m_undoRows.first()));
                blocks.rowTags.insert(at, m_undoRows.first().rowTag);
            }
            writeSubRows(entry, m_undoEntryColumn, blocks);
            MarkChanged(true);
        }
        // Reached with the entry gone as well: the rows have no place left, and the element is
        // dropped without a change.
        forgetUndoElement();
        return;
    }
    if (thisUndoLine == -99) {
        // Present rows are removed first, because the stored list is complete; rows added since it
        // was stored go too.
        list->DeleteAllRows();
        for (const UndoRow& u : m_undoRows) {
            const qint64 r = list->AddRow(QString());
            putRow(list, r, u);
        }
        list->FlushPendingRows();
        AppHelpers::gmSelectAllListboxEntries(list, false);
    } else if (thisUndoLine >= 0 && !m_undoRows.isEmpty()) {
        qint64 at = thisUndoLine;
        if (at < list->ListCount()) {
            list->InsertRow(at, QString());
        } else {
            // When the old position lies past the end, the row is appended, and at has to name
            // that new row for putRow below.
            at = list->ListCount();
            list->AddRow(QString());
        }
        list->FlushPendingRows();
        putRow(list, at, m_undoRows.first());
    }
    // Worked out before forgetUndoElement, which resets the column this depends on.
    const bool intoEntry = !subList || m_undoEntryColumn >= 0;
    forgetUndoElement();
    // Rows of a sub-list that showed no selected entry belong to none: only the display gets
    // them back. Everything else is back in what a save writes, and the window says so.
    if (intoEntry) {
        afterListChange(list);
        MarkChanged(true);
    }
}

// ---- context menus -------------------------------------------------------------------------------------------------

QStringList WindowMetaInfos::ContextMenuCaptions()
{
    // These are the two states in which an undo element exists; -1 stands for none.
    const bool undo = thisUndoLine >= 0 || thisUndoLine == -99;
    const qint64 index = ListBox1->ListIndex();
    const bool selection = (index >= 0 && index < ListBox1->ListCount()) || ListBox1->SelCount() > 1;
    const bool clipboard = !helpers().clipboardText().isEmpty();
    const bool rows = ListBox1->ListCount() >= 1;
    const bool page = SameText(m_table->thisFileType, settings().gMetaFileIDSeiteGleisBild);
    const bool loco = SameText(m_table->thisFileType, settings().gMetaFileIDLokomotive);
    QStringList captions;
    // Which items appear, and in what order, is decided by ContextMenuItems from these flags; the
    // loop only turns items into captions.
    for (ContextItem item : metainfosrules::ContextMenuItems(undo, selection, clipboard, rows, page, loco)) {
        switch (item) {
        case ContextItem::Undo: captions << MenuCaption(QStringLiteral("EditUndo")); break;
        case ContextItem::Separator: captions << QStringLiteral("-"); break;
        case ContextItem::Cut: captions << MenuCaption(QStringLiteral("EditCut")); break;
        case ContextItem::Copy: captions << MenuCaption(QStringLiteral("EditCopy")); break;
        case ContextItem::Clear: captions << MenuCaption(QStringLiteral("EditClear")); break;
        case ContextItem::Paste: captions << MenuCaption(QStringLiteral("EditPaste")); break;
        case ContextItem::SelectAll: captions << MenuCaption(QStringLiteral("EditSelectAll")); break;
        case ContextItem::CopyAllWithHeader: captions << MenuCaption(QStringLiteral("EditCopyAllWithHeader")); break;
        case ContextItem::RecalcSensorAddr: captions << MenuCaption(QStringLiteral("EditRecalcSensorAddr")); break;
        case ContextItem::LoadLokinfo: captions << phrases().LanguageStringLoadLokinfoFromDataStream(); break;
        }
    }
    return captions;
}

void WindowMetaInfos::PopupMenuListBoxContextual(QMenu* base)
{
    if (!base)
        return;
    const QStringList captions = ContextMenuCaptions();
    for (const QString& caption : captions) {
        // A caption of "-" is the sign for a separator and never becomes an action.
        if (caption == QLatin1String("-"))
            base->addSeparator();
        else
            // Kept as typed: "&" stays part of the caption the dispatcher compares.
            base->addAction(caption)->setData(caption);
    }
}

// ---- the Edit and View dispatcher ------------------------------------------------------------------------------------

bool WindowMetaInfos::UnifiedCMMAction(const QString& command, ListBox* list)
{
    // The result says whether the command was recognised, not whether it changed something: a
    // known command on an empty list still returns true. False leaves the command to the caller.
    if (command.isEmpty() || !list)
        return false;
    const qint64 rows = list->ListCount();
    // Commands are compared by their caption in the current language, the same text
    // ContextMenuCaptions puts into the menu.
    auto is = [&](const char* item) { return SameText(command, MenuCaption(QString::fromLatin1(item))); };
    if (is("EditSelectAll")) {
        if (rows >= 1)
            helpers().gmSelectAllAction(list);
        return true;
    }
    if (is("EditCopyAllWithHeader")) {
        if (rows >= 1) {
            helpers().gmSelectAllWithHeaderAction(list);
            // Only a copy that succeeded is noted as copied entries.
            if (helpers().gmEditCopyListBoxAction(list))
                noteCopiedEntries(list);
        }
        return true;
    }
    if (is("EditCopy")) {
        if (rows >= 1 && helpers().gmEditCopyListBoxAction(list))
            noteCopiedEntries(list);
        return true;
    }
    if (is("EditClear")) {
        if (rows >= 1) {
            // Going through the delete task fills the undo element before rows are removed, so
            // clear and cut can be undone.
            ThisBevelButtonTask(3);
            MarkChanged(true);
        }
        return true;
    }
    if (is("EditCut")) {
        // Rows whose copy was refused stay: a cut would otherwise lose them.
        if (rows >= 1 && helpers().gmEditCopyListBoxAction(list)) {
            noteCopiedEntries(list);
            ThisBevelButtonTask(3);
            MarkChanged(true);
        }
        return true;
    }
    if (is("EditPaste")) {
        // Pasting as entries is tried first; when pasteEntries returns false, the general list box
        // paste takes over.
        if (!pasteEntries(list))
            helpers().gmEditPasteListBoxAction(list);
        afterListChange(list);
        MarkChanged(true);
        return true;
    }
    if (is("EditUndo")) {
        if ((thisUndoLine >= 0 || thisUndoLine == -99) && thisUndoListbox)
            RestoreFromUndo();
        return true;
    }
    if (is("EditRecalcSensorAddr")) {
        auto& show = metainfos::registry().showRecalcSheet;
        // For other kinds of file the sheet opens without a list, and -1 stands for both columns.
        if (!SameText(m_table->thisFileType, settings().gMetaFileIDSeiteGleisBild)) {
            if (show)
                show(this, nullptr, -1, -1);
            return true;
        }
        if (!show)
            return true;  // no sheet, so nothing can be shifted
        // The sheet gets the columns by number; a heading that is not found arrives as -1.
        show(this, list, GetColumnByIdentifierInHeading(list, settings().gMetaEntryTyp),
             GetColumnByIdentifierInHeading(list, settings().gMetaEntryArtikel));
        MarkChanged(true);
        return true;
    }
    if (SameText(command, phrases().LanguageStringLoadLokinfoFromDataStream())) {
        sendLokinfoRequest();
        return true;
    }
    return false;
}

// Asks the active channel for the data of the loco named in the selected row. The column is looked
// up under the new keyword first, then under the old one, so files with either heading work.
void WindowMetaInfos::sendLokinfoRequest()
{
    qint64 c = AppHelpers::IdentifyListBoxColumnByHeadingID(ListBox1, settings().gMetaKeywordLokId_new, 0);
    if (c < 0)
        c = AppHelpers::IdentifyListBoxColumnByHeadingID(ListBox1, settings().gMetaKeywordLokId_old, 0);
    if (c < 0 || c >= ListBox1->ColumnCount())
        return;
    // With no row selected there is no name to ask for.
    const QString name = ListBox1->Cell(ListBox1->ListIndex(), c);
    if (name.isEmpty())
        return;
    channels::activeChannel().GetConfigLokinfoFromDevice(channels::Family::Lokinfo, name, settings().gSyntax);
}

bool WindowMetaInfos::EditSelectAllWithHeaderAction()
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListBox1;
    if (thisListBoxHasFocus->ListCount() >= 1)
        helpers().gmSelectAllWithHeaderAction(thisListBoxHasFocus);
    return true;
}

// ---- selected-row values ----------------------------------------------------------------------------------------------

qint64 WindowMetaInfos::GetColumnByIdentifierInHeading(const ListBox* list, const QString& identifier) const
{
    // A heading needs only to begin with the identifier, and the first such column wins: "typ"
    // would also find a column headed "type". -1 means no match, and callers have to check for it.
    if (!list)
        return -1;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        if (list->Heading(c).startsWith(identifier, Qt::CaseInsensitive))
            return c;
    return -1;
}

// An empty text stands for an invalid row, a missing column and an empty cell alike. Callers that
// must tell these apart ask hasColumn first.
QString WindowMetaInfos::mainCell(const QString& key, qint64 row, bool tag) const
{
    if (row < 0 || row >= ListBox1->ListCount())
        return QString();
    const qint64 c = GetColumnByIdentifierInHeading(ListBox1, key);
    if (c < 0 || c >= ListBox1->ColumnCount())
        return QString();
    return tag ? ListBox1->CellTag(row, c).toString() : ListBox1->Cell(row, c);
}

namespace {
bool hasColumn(const WindowMetaInfos* w, const ListBox* list, const QString& key, qint64 row)
{
    if (row < 0 || row >= list->ListCount())
        return false;
    const qint64 c = w->GetColumnByIdentifierInHeading(list, key);
    return c >= 0 && c < list->ColumnCount();
}
}

qint64 WindowMetaInfos::GetActualSelectedUID(qint64 row) const
{
    // A missing column or row gives -1 here, so it is not passed to HexToInt as an empty text.
    if (!hasColumn(this, ListBox1, settings().gMetaKeywordUIDid, row))
        return -1;
    return AppHelpers::HexToInt(mainCell(settings().gMetaKeywordUIDid, row));
}

qint64 WindowMetaInfos::GetActualSelectedSID(qint64 row) const
{
    if (!hasColumn(this, ListBox1, settings().gMetaKeywordSIDid, row))
        return -1;
    return AppHelpers::HexToInt(mainCell(settings().gMetaKeywordSIDid, row));
}

qint64 WindowMetaInfos::GetActualSelectedSpielModus(qint64 row) const
{
    const QString text = mainCell(settings().gMetaKeywordSpieleweltModus, row);
    // An empty text gives -1, which the hand-off's test for more than 0 treats like a mode of 0.
    return text.isEmpty() ? -1 : metainfosrules::LeadingDecimal(text);
}

QString WindowMetaInfos::GetActualSelectedName(qint64 row) const
{
    return mainCell(settings().gMetaKeywordName, row);
}

QString WindowMetaInfos::GetActualSelectedIcon(qint64 row) const
{
    return mainCell(settings().gMetaKeywordIcon, row);
}

QString WindowMetaInfos::GetActualSelectedVorName(qint64 row) const
{
    // Reads the tag of the name cell, not the text it shows.
    return mainCell(settings().gMetaKeywordName, row, true);
}

// The function number is the row in the first sub-list, so the result belongs to whichever entry
// that list shows at the moment. A missing row or column gives 0.
qint64 WindowMetaInfos::subGetter(const QString& key, qint64 function) const
{
    const ListBox* sub = ListBoxSub[0];
    if (!hasColumn(this, sub, key, function))
        return 0;
    return metainfosrules::LeadingDecimal(sub->Cell(function, GetColumnByIdentifierInHeading(sub, key)));
}

qint64 WindowMetaInfos::GetActualSelectedFuncIcon(qint64 function) const
{
    return subGetter(settings().gMetaEntryTyp, function);
}

qint64 WindowMetaInfos::GetActualSelectedFuncDauer(qint64 function) const
{
    return subGetter(settings().gMetaEntryDauer, function);
}

qint64 WindowMetaInfos::GetActualSelectedFuncRouteCall(qint64 function) const
{
    return subGetter(settings().gMetaEntryFS, function);
}

// ---- hand-offs ------------------------------------------------------------------------------------------------------------

void WindowMetaInfos::ShowSelectedEntryInControlWindow(qint64 row)
{
    if (row < 0 || row >= ListBox1->ListCount())
        return;
    const metainfos::Registry& reg = metainfos::registry();
    const qint64 uid = GetActualSelectedUID(row);
    // A window that already shows this UID is used again; a new one is made only when none is
    // found. Either hook may be unset.
    metainfos::LocoControlTarget* w = reg.findLocoWindow ? reg.findLocoWindow(uid) : nullptr;
    if (!w && reg.newLocoWindow)
        w = reg.newLocoWindow();
    if (!w)
        return;
    // Each loco gets its own functions: the sub-lists show the row handed over while it is read.
    const qint64 shown = ListBox1->ListIndex();
    // The function getters read the sub-list and take no main row, so it is refilled when another
    // entry is shown. The refill at the end brings that entry back, so no return may be added in
    // between.
    const bool refill = shown != row;
    if (refill)
        fillSubLists(row);
    w->Show();
    w->SetUID(uid);
    w->SetSID(GetActualSelectedSID(row));
    w->SetName(GetActualSelectedName(row));
    w->SetLokIcon(GetActualSelectedIcon(row));
    // All 32 functions are sent, also those without a row, which come as zeros and replace what a
    // reused window held.
    for (qint64 i = 0; i < 32; ++i) {
        const qint64 icon = GetActualSelectedFuncIcon(i);
        const qint64 duration = GetActualSelectedFuncDauer(i);
        const qint64 route = GetActualSelectedFuncRouteCall(i);
        w->SetFuncIcon(i, icon, duration, route);
    }
    if (metainfosrules::IsMfxUid(uid))
        w->SetFuelHandling(GetActualSelectedSpielModus(row) > 0);
    if (refill)
        fillSubLists(shown);
}

void WindowMetaInfos::ShowSelectedEntryInM4CVWindow(qint64 row)
{
    if (row < 0 || row >= ListBox1->ListCount())
        return;
    const qint64 uid = GetActualSelectedUID(row);
    // Only UIDs that pass IsMfxUid can be programmed there; the check comes first, so no window
    // opens for another loco.
    if (!metainfosrules::IsMfxUid(uid)) {
        helpers().Beep();
        return;
    }
    const metainfos::Registry& reg = metainfos::registry();
    metainfos::MfxProgrammingTarget* w = reg.newMfxWindow ? reg.newMfxWindow() : nullptr;
    if (!w)
        return;
    w->Show();
    w->SetLocalID(uid);
}
