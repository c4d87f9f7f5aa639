#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "menus/MenuRegistry.h"
#include "platform/ListBox.h"

class StationTable;
struct StationRow;
class WindowMetaInfos;
class WindowYesNoCancel;
class QMenu;
class QMessageBox;
class MenuBarView;

// A list of the table editor: passes its presses, clicks, edits, sorting and painting to the
// window, which holds the behaviour for the main list and the seven sub-lists alike.
class MetaInfosList : public ListBox {
public:
    MetaInfosList(WindowMetaInfos* window, int subIndex, QWidget* parent);
    // -1 for the main list, else the sub-list's index.
    int SubIndex() const { return m_subIndex; }
    // Whether the press being handled is a contextual click.
    bool ContextualPress() const { return m_contextual; }

protected:
    // The main list and the sub-lists share these events and tell themselves apart by SubIndex:
    // ListBox1_MouseDown, ListBoxSub_MouseDown, ListBox1_Change, ListBox1_CellAction,
    // ListBoxSub_CellAction, ListBox1_CellClick, ListBoxSub_CellClick, ListBox1_SortColumn,
    // ListBoxSub_SortColumn, ListBox1_CompareRows, ListBoxSub_CompareRows,
    // ListBox1_CellBackgroundPaint, ListBoxSub_CellBackgroundPaint, ListBox1_CellTextPaint,
    // ListBoxSub_CellTextPaint, ListBox1_DragReorderRows, ListBox1_ContextualMenuAction,
    // ListBoxSub_ContextualMenuAction.
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void Event_Change() override;
    void Event_CellAction(qint64 row, qint64 column) override;
    bool Event_CellClick(qint64 row, qint64 column, int x, int y) override;
    void Event_SortColumn(qint64 column) override;
    bool Event_CompareRows(qint64 row1, qint64 row2, qint64 column, int& result) override;
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    void Event_DragReorderRows(qint64 newPosition) override;
    void Event_ConstructContextualMenu(QMenu* base, int x, int y) override;
    void Event_ContextualMenuAction(QAction* item) override;

private:
    WindowMetaInfos* m_window;
    int m_subIndex;
    bool m_contextual = false;
};

// A splitter or switch canvas: a picture (or a plain stand-in) and mouse callbacks.
class MetaInfosCanvas : public QWidget {
public:
    explicit MetaInfosCanvas(QWidget* parent);
    void SetPictureName(const QString& name);
    QString PictureName() const { return m_picture; }
    std::function<bool(int x, int y)> mouseDown;
    std::function<void(int x, int y)> mouseDrag;
    std::function<void()> mouseEnter;
    std::function<void()> mouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_picture;
    bool m_dragging = false;
};

// The window in which one station file is viewed and edited as a table. It shows the file's
// StationTable (the model the loader fills and the writer saves) and keeps it up to date with
// every change made in its lists.
class WindowMetaInfos : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kSubLists = 7;
    static constexpr int kTasks = 10;

    explicit WindowMetaInfos(std::shared_ptr<StationTable> table = nullptr, QWidget* parent = nullptr);
    ~WindowMetaInfos() override;

    // Makes the file opening show its tables in windows of this class, and points the
    // application's lokinfo entry at the front table window.
    static void InstallAsTableWindow();
    // The window that shows `table`, created when there is none; filled from the table.
    static WindowMetaInfos* ShowTableInWindow(const std::shared_ptr<StationTable>& table);
    static QList<WindowMetaInfos*> AllWindows();
    // Part of quitting: asks every hidden window with unsaved edits; false when one cancelled.
    static bool AskBeforeQuit();
    // The save question: WindowYesNoCancel's Yes (save), No (discard) or Cancel; Withdrawn
    // when a received file replaced the edits while it was open, leaving nothing to save.
    int AskToSaveChanges();
    menus::QuitAnswer QuitQuestion();
    void DiscardEdits();


    StationTable& Table() const { return *m_table; }
    std::shared_ptr<StationTable> TablePtr() const { return m_table; }
    // Fills every control from the table (title, headings, sub-lists, task buttons, rows).
    void ShowTable();
    // The message beside the window that tells what was wrong with the received file it shows;
    // null while the file it shows came whole.
    QMessageBox* DamageNotice() const;

    // --- controls -----------------------------------------------------------------------------------
    MetaInfosList* ListBox1 = nullptr;
    MetaInfosList* ListBoxSub[kSubLists] = {};
    QLabel* StaticTextSub[kSubLists] = {};
    ListBox* ListBoxPreface = nullptr;
    ListBox* ListBoxEpilog = nullptr;
    MetaInfosCanvas* CanvasBorder = nullptr;
    QToolButton* BevelButtonTasks[kTasks] = {};
    MetaInfosCanvas* CanvasEnableDragReorder = nullptr;
    MetaInfosCanvas* CanvasExpandMain = nullptr;
    MetaInfosCanvas* CanvasExpandSub[kSubLists] = {};
    MenuBarView* menuBarView = nullptr;

    // --- state (the file's own state lives in the table) ---------------------------------------------
    QPointer<ListBox> thisListBoxHasFocus;
    qint64 thisUndoLine = -1;
    QPointer<ListBox> thisUndoListbox;
    bool thisSubListboxChanged = false;
    bool thisWeAreResizingMoving = false;
    QString thisFileName() const;
    QString thisAbsolutePath() const;
    QString thisFileType() const;
    bool thisChanged() const;
    qint64 pSyntax() const;

    // --- life cycle and menus -----------------------------------------------------------------------
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void Event_Activate();
    void InitMe();
    void InitMyValues();
    void MarkChanged(bool changed);
    void MarkSubListBoxChanged(bool changed, qint64 column);
    void ShowMeNow();
    bool HasThisFilename(const QString& name) const;
    void SaveAktion();
    void SaveAsAktion();
    void Upload60213Entries(QString kind);
    bool _EditUndo_Action();
    bool _EditSelectAll_Action();
    bool _EditCopyAllWithHeader_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditCut_Action();
    bool _ViewZoomIn_Action();
    bool _ViewZoomOut_Action();
    bool _FileClose_Action();
    bool _AboutMenuItem_Action();
    bool _FileSaveAs_Action();
    bool _FileSave_Action();
    bool _EditShowInWindow_Action();
    bool _EditShowInM4CVWin_Action();
    bool _EditRecalcSensorAddr_Action();
    bool _PreferencesMenuItem_Action();

    // --- headings and title ----------------------------------------------------------------------------
    void AdjustHeadingsToLanguage();

    // --- main list and sub-lists -------------------------------------------------------------------------
    bool ListBox1_MouseDown(int x, int y);
    bool ListBox1_CellClick(qint64 row, qint64 column, int x, int y);
    void ListBox1_CellTextChange(qint64 row, qint64 column);
    void ListBox1_CellAction(qint64 row, qint64 column);
    void ListBox1_Change();
    bool ListBoxSub_MouseDown(MetaInfosList* list, int x, int y);
    bool ListBoxSub_CellClick(MetaInfosList* list, qint64 row, qint64 column, int x, int y);
    void ListBoxSub_CellTextChange(MetaInfosList* list, qint64 row, qint64 column);
    void ListBoxSub_CellAction(MetaInfosList* list, qint64 row, qint64 column);
    // Writes sub-list `index` back as the sub-entry tag of the selected main-list row.
    void WriteBackSubList(int index);
    bool IsAccessoryTypeColumn(qint64 column) const;
    bool IsFunctionIconColumn(const ListBox* list, qint64 column) const;

    // --- pickers --------------------------------------------------------------------------------------------
    QString PopupMenuMagnetartikelText(const QString& current);
    QString PopupMenuFunctionIconNumber(const QString& current);

    // --- sorting and painting ----------------------------------------------------------------------------
    bool ListSortOrReorder(MetaInfosList* list);
    bool CellBackgroundPaint(MetaInfosList* list, QPainter* g, qint64 row, qint64 column, const QRect& r);
    bool CellTextPaint(MetaInfosList* list, QPainter* g, qint64 row, qint64 column, const QRect& r);

    // --- layout and splitters ------------------------------------------------------------------------------
    void AdjustControlsToWindowSize();
    void AdjustColumnWidths();
    QString AdjustListBoxColumnWidthToListBoxWidth(ListBox* list, qint64 minimumWidth, qint64 reserve);
    void CanvasExpandMain_MouseDrag(int x, int y);
    void CanvasExpandSub_MouseDrag(int index, int x, int y);
    void PlaceSubListTitles();
    int VisibleSubLists() const;

    // --- inline editing and drag reorder --------------------------------------------------------------------
    void AllColumnsEditable(bool editable);
    void CheckBoxDragReorderAction(bool on);
    bool CanvasEnableDragReorder_MouseDown(int x, int y);

    // --- undo ----------------------------------------------------------------------------------------------------
    void StoreActualLineToUndoElement(ListBox* list, qint64 row);
    void StoreAllLinesToUndoElement(ListBox* list);
    void RestoreFromUndo();
    // Cells of `list` were rewritten from outside the window (the address recalculation): the
    // table takes the new texts.
    void AfterListEdited(ListBox* list) { afterListChange(list); }
    // The stored rows: the cells each had (column, text and tag) and its row tag.
    struct UndoRow {
        QVector<qint64> columns;
        QStringList texts;
        QVector<QVariant> tags;
        QVariant rowTag;
    };
    const QVector<UndoRow>& UndoRows() const { return m_undoRows; }

    // --- context menus and commands -------------------------------------------------------------------------
    // Appends the context items to `base`.
    void PopupMenuListBoxContextual(QMenu* base);
    QStringList ContextMenuCaptions();
    bool UnifiedCMMAction(const QString& command, ListBox* list);
    bool EditSelectAllWithHeaderAction();
    // The current caption of an item of the window's menu bar.
    QString MenuCaption(const QString& itemName) const;

    // --- task buttons ---------------------------------------------------------------------------------------------
    void BevelButtonTasks_Action(int index);
    void ThisBevelButtonTask(qint64 task);
    void AdjustHelpTagsToLanguage();
    qreal ListTextSize(const ListBox* list) const;

    // --- selected-row values and hand-offs -------------------------------------------------------------------
    qint64 GetColumnByIdentifierInHeading(const ListBox* list, const QString& identifier) const;
    qint64 GetActualSelectedUID(qint64 row) const;
    qint64 GetActualSelectedSID(qint64 row) const;
    qint64 GetActualSelectedSpielModus(qint64 row) const;
    QString GetActualSelectedName(qint64 row) const;
    QString GetActualSelectedIcon(qint64 row) const;
    QString GetActualSelectedVorName(qint64 row) const;
    qint64 GetActualSelectedFuncIcon(qint64 function) const;
    qint64 GetActualSelectedFuncDauer(qint64 function) const;
    qint64 GetActualSelectedFuncRouteCall(qint64 function) const;
    void ShowSelectedEntryInControlWindow(qint64 row);
    void ShowSelectedEntryInM4CVWindow(qint64 row);

    // Writes the main list (rows, texts, tags, selection) into the table.
    void SyncTableFromLists();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class MetaInfosList;
    void buildControls();
    void showStandIns();
    void fillSubLists(qint64 row);
    // The main-list row whose blocks the sub-lists show, where their edits go; -1 when no row is
    // selected or that entry is gone.
    qint64 subListsEntry() const;
    // After the main list's rows moved or came and went: the sub-lists show the first selected
    // row's blocks again when that row now holds another entry.
    void subListsFollowSelection();
    // The sub-entries of one block column of a main-list row: the fields of each block, and as
    // its row tag the file's sub-keys of that block, as a sub-list holds them.
    struct SubRows {
        QList<QStringList> fields;
        QVector<QVariant> rowTags;
    };
    SubRows entrySubRows(qint64 row, qint64 column) const;
    void writeSubRows(qint64 row, qint64 column, const SubRows& blocks);
    // The main-list column whose blocks sub-list `index` shows; -1 when none.
    qint64 subListColumn(int index) const;
    void noteUndoEntry(ListBox* list);
    void forgetUndoElement();
    QString cellTagText(const ListBox* list, qint64 row, qint64 column) const;
    void copyRow(ListBox* list, qint64 from, qint64 to);
    // A copy from the main list keeps its entries for a paste into a table of other columns;
    // a paste of them puts each value under its own key. False when the clipboard holds no such
    // copy (any more), and the text is pasted as it stands.
    void noteCopiedEntries(ListBox* list);
    bool pasteEntries(ListBox* list);
    void putEntry(qint64 row, const StationRow& entry, qint64 nameColumn);
    void afterListChange(ListBox* list);
    void sendLokinfoRequest();
    qint64 subGetter(const QString& key, qint64 function) const;
    QString mainCell(const QString& key, qint64 row, bool tag = false) const;

    std::shared_ptr<StationTable> m_table;
    QVector<UndoRow> m_undoRows;
    // The entry a sub-list deletion took its rows from: its main-list row (which follows it
    // through sorting, moves and rows put in before it) and its block column. Not set when no
    // entry was selected, so that the rows belonged to none.
    QPersistentModelIndex m_undoEntry;
    // The entry whose blocks the sub-lists were last filled from. It follows its row through
    // sorting and moves, for the list raises no selection change when the selected rows only
    // moved.
    QPersistentModelIndex m_subListsEntry;
    qint64 m_undoEntryColumn = -1;
    bool m_modifiedShown = false;
    bool m_showing = false;
    bool m_discarded = false;
    QPointer<WindowYesNoCancel> m_saveQuestion;
    QPointer<QMessageBox> m_damageNotice;
    quint64 m_damageNoticeGeneration = 0;
    void showDamageNotice();
    void placeDamageNotice();
};
