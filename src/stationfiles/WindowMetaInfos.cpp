#include "stationfiles/WindowMetaInfos.h"

#include <QPointer>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "base/Captions.h"
#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "controls/ElidedCaptions.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "pictures/PictureStore.h"
#include "platform/SingleWindow.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/MetaInfosLayout.h"
#include "stationfiles/MetaInfosRules.h"
#include "stationfiles/StationFiles.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using stationtext::SameText;


namespace {
QList<QPointer<WindowMetaInfos>>& openWindows()
{
    static QList<QPointer<WindowMetaInfos>> windows;
    return windows;
}

// A quit asks every window to close before the event loop ends; the table windows need to know
// that such a close is for good, not the hide of a plain close.
class QuitWatcher : public QObject {
public:
    static bool quitting;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) {
            quitting = true;
            // A quit that a window cancelled leaves the program running.
            QTimer::singleShot(0, qApp, [] { quitting = false; });
            if (!WindowMetaInfos::AskBeforeQuit()) {
                quitting = false;
                return true;
            }
        }
        return false;
    }
};
bool QuitWatcher::quitting = false;

bool programIsQuitting()
{
    return QuitWatcher::quitting || settings().gAppIsQuitting || QCoreApplication::closingDown();
}

void watchQuit()
{
    static QuitWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new QuitWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
}

// The row metadata that travels with a main-list row as its row tag: what the writer needs
// besides the texts and tags the list shows.
// The texts and tags it carries are shared with the table, not copied, and are never read: the
// list's own cells replace them when the table is taken back from the list.
StationRow rowMeta(const StationRow& row)
{
    StationRow meta = row;
    meta.selected = false;
    return meta;
}
}

// ---- the window -------------------------------------------------------------------------------------

WindowMetaInfos::WindowMetaInfos(std::shared_ptr<StationTable> table, QWidget* parent)
    : QMainWindow(parent), m_table(table ? table : std::make_shared<StationTable>())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing only hides the window; it stays open and listed in the Window menu.
    setProperty("keptOpenWhenHidden", true);
    setWindowTitle(QStringLiteral("Meta infos"));
    setMinimumSize(180, 180);
    setMaximumSize(1600, 2048);
    resize(500, 474);
    buildControls();
    menuBarView = menus::installMenuBar(this, MenuBarMetaInfos::instance());
    AddMenuHandlers();
    openWindows().append(this);
    watchQuit();
    // The open event's part: reset, editable columns, first layout. A table handed in may
    // already hold a file: it is shown, not reset.
    InitMe();
    if (table)
        ShowTable();
    else
        InitMyValues();
    AllColumnsEditable(true);
    AdjustControlsToWindowSize();
}

WindowMetaInfos::~WindowMetaInfos()
{
    openWindows().removeAll(this);
    openWindows().removeAll(nullptr);
}

void WindowMetaInfos::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    ListBox1 = new MetaInfosList(this, -1, central);
    ListBox1->setGeometry(0, 0, 250, 398);
    ListBox1->SetHasHeading(true);
    ListBox1->SetMultipleSelection(true);
    static const int subLefts[kSubLists] = {260, 500, 740, 982, 1222, 1464, 1294};
    static const int expandLefts[kSubLists] = {557, 590, 623, 656, 689, 720, 753};
    for (int k = 0; k < kSubLists; ++k) {
        ListBoxSub[k] = new MetaInfosList(this, k, central);
        ListBoxSub[k]->setGeometry(subLefts[k], metainfoslayout::kSubTop, 230, 226);
        ListBoxSub[k]->SetHasHeading(true);
        ListBoxSub[k]->SetMultipleSelection(true);
        StaticTextSub[k] = new QLabel(QStringLiteral("Ohne Titel"), central);
        StaticTextSub[k]->setObjectName(QStringLiteral("StaticTextSub%1").arg(k));
        StaticTextSub[k]->setGeometry(subLefts[k], metainfoslayout::kTitleTop, 230, 20);
        controls::ElidedCaptions::instance().take(StaticTextSub[k]);
        CanvasExpandSub[k] = new MetaInfosCanvas(central);
        CanvasExpandSub[k]->setGeometry(expandLefts[k], 353, metainfoslayout::kSplitterWidth,
                                        metainfoslayout::kSplitterHeight);
        CanvasExpandSub[k]->SetPictureName(QStringLiteral("horizontalresizerLight"));
        CanvasExpandSub[k]->mouseDown = [](int, int) { return true; };
        CanvasExpandSub[k]->mouseDrag = [this, k](int x, int y) { CanvasExpandSub_MouseDrag(k, x, y); };
        CanvasExpandSub[k]->mouseEnter = [this] { setCursor(Qt::SplitHCursor); };
        CanvasExpandSub[k]->mouseExit = [this] { setCursor(Qt::ArrowCursor); };
    }
    ListBoxPreface = new ListBox(central);
    ListBoxPreface->setGeometry(260, 310, 230, 35);
    ListBoxPreface->hide();
    ListBoxEpilog = new ListBox(central);
    ListBoxEpilog->setGeometry(260, 353, 230, 35);
    ListBoxEpilog->hide();

    CanvasBorder = new MetaInfosCanvas(central);
    CanvasBorder->setGeometry(0, 400, 1600, metainfoslayout::kBarHeight);
    CanvasBorder->SetPictureName(QStringLiteral("greyborder800"));
    static const char* const icons[kTasks] = {"greybuttonPlusAbove", "greybuttonPlusBelow", "greybuttonDuplicate",
                                             "greybuttonMinus",     "greybuttonASmall",    "greybuttonABig",
                                             "greybuttonQuestion",  "greybuttonLocoLoad",  "greybuttonLocoM4CV",
                                             "greybuttonUpload"};
    for (int i = 0; i < kTasks; ++i) {
        // Children of the window, not of the bar, so that their places are window coordinates.
        auto* b = new QToolButton(central);
        b->setGeometry(metainfoslayout::ButtonLeft(i), 403, 35, metainfoslayout::kButtonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        const QPixmap icon = PictureStore::picture(QString::fromLatin1(icons[i]));
        if (icon.isNull())
            b->setText(QString::number(i));
        else
            b->setIcon(QIcon(icon));
        b->setIconSize(QSize(33, 27));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { BevelButtonTasks_Action(i); });
        BevelButtonTasks[i] = b;
    }
    CanvasEnableDragReorder = new MetaInfosCanvas(central);
    CanvasEnableDragReorder->setGeometry(metainfoslayout::kSwitchLeft, 404, 125, metainfoslayout::kSwitchHeight);
    CanvasEnableDragReorder->SetPictureName(QStringLiteral("greybuttonDragReorderOFF"));
    CanvasEnableDragReorder->setToolTip(metainfosrules::HelpTag(-1, 0));
    CanvasEnableDragReorder->mouseDown = [this](int x, int y) { return CanvasEnableDragReorder_MouseDown(x, y); };

    CanvasExpandMain = new MetaInfosCanvas(central);
    CanvasExpandMain->setGeometry(523, 353, metainfoslayout::kSplitterWidth, metainfoslayout::kSplitterHeight);
    CanvasExpandMain->SetPictureName(QStringLiteral("horizontalresizerLight"));
    CanvasExpandMain->mouseDown = [](int, int) { return true; };
    CanvasExpandMain->mouseDrag = [this](int x, int y) { CanvasExpandMain_MouseDrag(x, y); };
    CanvasExpandMain->mouseEnter = [this] { setCursor(Qt::SplitHCursor); };
    CanvasExpandMain->mouseExit = [this] { setCursor(Qt::ArrowCursor); };
    CanvasBorder->lower();
    showStandIns();
}

// What a window shows before any file was set up in it: two stand-in columns, no sub-list, and
// every task button. A window reset for a file that turned out to be none shows the same.
void WindowMetaInfos::showStandIns()
{
    ListBox1->SetColumnCount(2);
    ListBox1->SetHeading(0, QStringLiteral("Meta tag"));
    ListBox1->SetHeading(1, QStringLiteral("Value"));
    for (int k = 0; k < kSubLists; ++k) {
        ListBoxSub[k]->SetColumnCount(2);
        ListBoxSub[k]->SetHeading(0, QStringLiteral("Meta tag"));
        ListBoxSub[k]->SetHeading(1, QStringLiteral("Value"));
        ListBoxSub[k]->hide();
        StaticTextSub[k]->hide();
    }
    for (int i = 7; i <= 9; ++i)
        BevelButtonTasks[i]->show();
}

// ---- file windows ------------------------------------------------------------------------------------

void WindowMetaInfos::InstallAsTableWindow()
{
    files().stationTableShownHook = [](const std::shared_ptr<StationTable>& table) { ShowTableInWindow(table); };
    files().tableWindowHook = [](const StationTable& table) -> QWidget* {
        for (WindowMetaInfos* w : AllWindows())
            if (w->m_table.get() == &table)
                return w;
        return nullptr;
    };
    files().lokinfoRequestHook = [] {
        for (WindowMetaInfos* w : AllWindows())
            if (w == menus::frontWindow()) {
                w->UnifiedCMMAction(phrases().LanguageStringLoadLokinfoFromDataStream(), w->ListBox1);
                return;
            }
    };
    appMenus().canLoadLokinfo = [](QWidget* front) {
        for (WindowMetaInfos* w : AllWindows()) {
            if (w != front)
                continue;
            qint64 c = AppHelpers::IdentifyListBoxColumnByHeadingID(w->ListBox1, settings().gMetaKeywordLokId_new, 0);
            if (c < 0)
                c = AppHelpers::IdentifyListBoxColumnByHeadingID(w->ListBox1, settings().gMetaKeywordLokId_old, 0);
            return c >= 0 && w->ListBox1->ListIndex() >= 0;
        }
        return false;
    };
}

WindowMetaInfos* WindowMetaInfos::ShowTableInWindow(const std::shared_ptr<StationTable>& table)
{
    if (!table)
        return nullptr;
    WindowMetaInfos* window = nullptr;
    for (WindowMetaInfos* w : AllWindows())
        if (w->m_table == table)
            window = w;
    if (!window)
        window = new WindowMetaInfos(table);
    else
        window->ShowTable();
    // A received file was asked for (a download, a stream requested): one put into a window the
    // user had closed would seem never to have come, so that window is shown again.
    window->show();
    window->showDamageNotice();
    return window;
}

QMessageBox* WindowMetaInfos::DamageNotice() const
{
    return m_damageNotice;
}

void WindowMetaInfos::showDamageNotice()
{
    const StationTable& t = *m_table;
    // A notice closed with its window may wait for its deletion still; it counts as gone.
    if (m_damageNotice && m_damageNotice->isVisible() && m_damageNoticeGeneration == t.fileGeneration)
        return;
    // A notice about the file before is about rows no longer shown.
    if (m_damageNotice)
        m_damageNotice->close();
    if (!t.receivedDamage || !isVisible())
        return;
    // Worded now: the language may have changed since the file came.
    auto* notice = new QMessageBox(QMessageBox::Warning, settings().gAppName, t.receivedDamage(), QMessageBox::Ok, this);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the user looks at the rows it speaks of while it stays open, and frames keep
    // arriving without a nested event loop.
    notice->setWindowModality(Qt::NonModal);
    m_damageNotice = notice;
    m_damageNoticeGeneration = t.fileGeneration;
    notice->show();
    placeDamageNotice();
}

void WindowMetaInfos::placeDamageNotice()
{
    if (!m_damageNotice || !m_damageNotice->isVisible())
        return;
    // Beside the window, not over the rows: to its right where the screen has room, else to
    // its left; where neither has, Qt's place over the window stays. A new window is placed by
    // the window manager after it is shown, and the user moves it: the notice follows.
    const QRect frame = frameGeometry();
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    QMessageBox& notice = *m_damageNotice;
    // Until the window manager has framed the notice its frame is not known; ours is the best
    // guess of the title bar it will get. The notice is placed by its client area, which is
    // what stays where it is put whatever frame comes around it.
    auto marginsOf = [](const QWidget& w) {
        const QRect f = w.frameGeometry();
        const QRect g = w.geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins margins = marginsOf(notice);
    if (margins.isNull())
        margins = marginsOf(*this);
    const QSize size = notice.size().grownBy(margins);
    int left = 0;
    if (frame.right() + 8 + size.width() <= room.right())
        left = frame.right() + 8;
    else if (frame.left() - 8 - size.width() >= room.left())
        left = frame.left() - 8 - size.width();
    else
        return;
    // The whole frame, title bar included, stays on the screen so that it can be dragged.
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - size.height()));
    if (QWindow* handle = notice.windowHandle())
        handle->setPosition(left + margins.left(), top + margins.top());
    else
        notice.move(left, top);
}

void WindowMetaInfos::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    placeDamageNotice();
}

bool WindowMetaInfos::AskBeforeQuit()
{
    // A quit that did not come through the program's own Quit (the session ending, say) asks
    // the same questions, hidden windows included; Qt's own round would skip hidden ones.
    return appMenus().AskToQuit();
}

QList<WindowMetaInfos*> WindowMetaInfos::AllWindows()
{
    QList<WindowMetaInfos*> out;
    for (const auto& w : openWindows())
        if (w)
            out.append(w);
    return out;
}

QString WindowMetaInfos::thisFileName() const { return m_table->thisFileName; }
QString WindowMetaInfos::thisAbsolutePath() const { return m_table->thisAbsolutePath; }
QString WindowMetaInfos::thisFileType() const { return m_table->thisFileType; }
bool WindowMetaInfos::thisChanged() const { return m_table->thisChanged; }
qint64 WindowMetaInfos::pSyntax() const { return m_table->pSyntax; }

void WindowMetaInfos::ShowTable()
{
    StationTable& t = *m_table;
    m_showing = true;
    thisListBoxHasFocus = ListBox1;
    forgetUndoElement();
    thisSubListboxChanged = false;

    setWindowTitle(t.title.isEmpty() ? QStringLiteral("Meta infos") : t.title);
    m_modifiedShown = false;

    // A table set up for its file shows that file's columns, also when the file names no key
    // at all; only a table no file was set up for keeps the stand-ins of a new window.
    const bool analysed = t.analysed;
    ListBox1->DeleteAllRows();
    if (analysed) {
        ListBox1->SetColumnCount(t.ColumnCount());
        for (int c = 0; c < t.ColumnCount(); ++c)
            ListBox1->SetHeading(c, t.headings.at(c));
        // Block columns come with width 0: they carry the sub-entries and are never shown.
        ListBox1->SetColumnWidths(t.columnWidths);
    } else {
        showStandIns();
    }
    for (int c = 0; c < ListBox1->ColumnCount(); ++c)
        ListBox1->SetColumnAlignment(c, ListBox::AlignLeft);
    for (int r = 0; r < t.RowCount(); ++r) {
        const StationRow& row = t.rows.at(r);
        // The list row gets the texts up to the last cell the entry has, not one per column; an
        // entry whose few cells stand far apart gets them one by one, so that the list keeps
        // no run of empty cells for it either.
        const int columns = int(ListBox1->ColumnCount());
        int width = 0, filled = 0;
        for (int k = 0; k < row.columns.size(); ++k)
            if (row.columns.at(k) < columns && !row.cells.at(k).text.isEmpty()) {
                width = qMax(width, row.columns.at(k) + 1);
                ++filled;
            }
        const bool apart = width > 2 * filled + 32;
        QStringList texts(apart ? 0 : width);
        for (int k = 0; k < row.columns.size() && !apart; ++k)
            if (row.columns.at(k) < width)
                texts[row.columns.at(k)] = row.cells.at(k).text;
        const qint64 i = texts.isEmpty() ? ListBox1->AddRow() : ListBox1->AddRow(texts);
        for (int k = 0; k < row.columns.size() && apart; ++k)
            if (row.columns.at(k) < columns)
                ListBox1->SetCell(i, row.columns.at(k), row.cells.at(k).text);
        for (int k = 0; k < row.columns.size(); ++k)
            if (row.columns.at(k) < columns && !row.cells.at(k).tag.isEmpty())
                ListBox1->SetCellTag(i, row.columns.at(k), row.cells.at(k).tag);
        ListBox1->SetRowTag(i, QVariant::fromValue(rowMeta(row)));
    }
    ListBox1->FlushPendingRows();

    for (int k = 0; k < kSubLists; ++k) {
        const StationSubList& sl = t.sub[k];
        ListBoxSub[k]->DeleteAllRows();
        if (analysed) {
            StaticTextSub[k]->setText(sl.caption);
            // A block without sub-keys has nothing to edit: no stand-in columns whose values
            // would be saved under made-up sub-keys.
            ListBoxSub[k]->SetColumnCount(sl.headings.size());
            for (int c = 0; c < ListBoxSub[k]->ColumnCount(); ++c)
                ListBoxSub[k]->SetHeading(c, sl.headings.at(c));
            ListBoxSub[k]->SetColumnWidths(sl.columnWidths);
            ListBoxSub[k]->setVisible(sl.visible);
            StaticTextSub[k]->setVisible(sl.visible);
        }
    }
    ListBoxPreface->DeleteAllRows();
    for (const QString& line : t.preface)
        ListBoxPreface->AddRow(line);
    ListBoxEpilog->DeleteAllRows();
    for (const QString& line : t.epilog)
        ListBoxEpilog->AddRow(line);
    if (analysed)
        for (int i = 7; i <= 9; ++i)
            BevelButtonTasks[i]->setVisible(t.taskVisible[i]);
    // A hand-off to a window the program does not have yet would do nothing.
    BevelButtonTasks[7]->setEnabled(bool(metainfos::registry().newLocoWindow));
    BevelButtonTasks[8]->setEnabled(bool(metainfos::registry().newMfxWindow));

    // A new file always starts in inline-editing mode, with every shown column editable.
    CheckBoxDragReorderAction(false);
    AdjustControlsToWindowSize();
    AdjustHeadingsToLanguage();
    if (t.thisChanged) {
        helpers().SetWindowModified(this, true);
        m_modifiedShown = true;
    } else {
        helpers().SetWindowModified(this, false);
    }
    QVector<qint64> selected;
    for (int r = 0; r < t.RowCount(); ++r)
        if (t.rows.at(r).selected)
            selected.append(r);
    ListBox1->SetRowsSelected(selected, true);
    m_showing = false;
    if (!selected.isEmpty())
        fillSubLists(selected.first());
    // A file that replaced the edits while the save question was open leaves it nothing to ask.
    if (m_saveQuestion && !t.thisChanged)
        m_saveQuestion->Withdraw();
}

void WindowMetaInfos::SyncTableFromLists()
{
    if (m_showing)
        return;
    StationTable& t = *m_table;
    const int columns = int(ListBox1->ColumnCount());
    QVector<StationRow> rows;
    rows.reserve(int(ListBox1->ListCount()));
    QSet<quint64> ids;
    const QVector<bool> selected = ListBox1->SelectionByRow();
    for (qint64 r = 0; r < ListBox1->ListCount(); ++r) {
        const QVariant meta = ListBox1->RowTag(r);
        StationRow row = meta.canConvert<StationRow>() ? meta.value<StationRow>() : StationRow();
        // A row made in the list, or a copy of another, becomes an entry of its own.
        if (row.entryId == 0 || ids.contains(row.entryId)) {
            row.entryId = StationTable::NewEntryId();
            ListBox1->SetRowTag(r, QVariant::fromValue(rowMeta(row)));
        }
        ids.insert(row.entryId);
        // Only the cells that hold something or that the file gave the entry: the row stays as
        // sparse as the file, and a list of many columns is not asked for every one of them.
        QVector<qint64> used = ListBox1->UsedColumns(r);
        for (int c : std::as_const(row.columns))
            if (c < columns)
                used.append(c);
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (const qint64 column : std::as_const(used)) {
            const int c = int(column);
            const QString text = ListBox1->Cell(r, c);
            const QString tag = ListBox1->CellTag(r, c).toString();
            StationCell* cell = row.find(c);
            if (!cell && text.isEmpty() && tag.isEmpty())
                continue;
            if (!cell)
                cell = &row.cell(c);
            cell->text = text;
            cell->tag = tag;
        }
        row.selected = selected.at(r);
        rows.append(std::move(row));
    }
    t.rows = std::move(rows);
}

// ---- state ---------------------------------------------------------------------------------------------

void WindowMetaInfos::InitMe()
{
    thisWeAreResizingMoving = false;
}

void WindowMetaInfos::InitMyValues()
{
    StationTable& t = *m_table;
    t.pSyntax = channels::activeChannel().SyntaxCode(channels::Family::StationTable);
    ListBox1->SetColumnAlignment(0, ListBox::AlignLeft);
    ListBox1->SetColumnAlignment(1, ListBox::AlignLeft);
    t.thisChanged = false;
    thisSubListboxChanged = false;
    forgetUndoElement();
    thisListBoxHasFocus = ListBox1;
    ListBox1->DeleteAllRows();
    t.rows.clear();
    t.thisFileType.clear();
    t.thisAbsolutePath.clear();
    t.thisFileName = phrases().LanguageStringNewFile();
    for (QString& e : t.thisBackupEntryId)
        e.clear();
    t.specialColumnsGBSseite = 2;
    t.specialColumnGBSelementID = 2;
    t.specialColumnGBSseitenID = 3;
    t.specialColumnGBSkoordY = 4;
    t.specialColumnGBSkoordX = 5;
}

void WindowMetaInfos::MarkChanged(bool changed)
{
    if (changed == m_table->thisChanged && changed == m_modifiedShown)
        return;
    m_table->thisChanged = changed;
    m_modifiedShown = changed;
    helpers().SetWindowModified(this, changed);
    if (changed)
        helpers().MarkMainWindowModified();
}

void WindowMetaInfos::MarkSubListBoxChanged(bool changed, qint64)
{
    thisSubListboxChanged = changed;
}

void WindowMetaInfos::ShowMeNow()
{
    InitMe();
    showInFront(this);
}

bool WindowMetaInfos::HasThisFilename(const QString& name) const
{
    return m_table->HasThisFilename(name);
}

// ---- saving and uploading ---------------------------------------------------------------------------------

void WindowMetaInfos::SaveAktion()
{
    SyncTableFromLists();
    files().SaveAktion(*m_table, this);
    if (!m_table->thisChanged)
        MarkChanged(false);
}

void WindowMetaInfos::SaveAsAktion()
{
    SyncTableFromLists();
    const bool wasChanged = m_table->thisChanged;
    const QString path = m_table->thisAbsolutePath;
    files().SaveAsAktion(*m_table, this);
    if (!m_table->thisChanged && (wasChanged || path != m_table->thisAbsolutePath))
        MarkChanged(false);
}

void WindowMetaInfos::Upload60213Entries(QString kind)
{
    SyncTableFromLists();
    // The window can be closed (and deleted) while the entries are sent.
    const QPointer<WindowMetaInfos> self(this);
    // The list gets each recorded name at once, on the row where the entry stands by then: the
    // table is taken back from the list at the next edit, which would drop a record kept only
    // in the table.
    files().Upload60213Entries(m_table, kind, [self](quint64 entry, const QString& name) {
        if (!self)
            return;
        const int column = self->m_table->NameColumn();
        ListBox* list = self->ListBox1;
        for (qint64 r = 0; column >= 0 && column < list->ColumnCount() && r < list->ListCount(); ++r) {
            const QVariant meta = list->RowTag(r);
            if (meta.canConvert<StationRow>() && meta.value<StationRow>().entryId == entry) {
                list->SetCellTag(r, column, name);
                return;
            }
        }
    });
}

// ---- window events ------------------------------------------------------------------------------------------

void WindowMetaInfos::Event_Activate()
{
    AdjustHeadingsToLanguage();
    AdjustHelpTagsToLanguage();
}

void WindowMetaInfos::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowMetaInfos::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window shown again still shows the damaged file: its message comes back with it.
    showDamageNotice();
}

void WindowMetaInfos::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
    update();
    placeDamageNotice();
}

int WindowMetaInfos::AskToSaveChanges()
{
    WindowYesNoCancel ask(this);
    const QString table = QStringLiteral("metainfos");
    ask.Setup(captions::text(table, QStringLiteral("SaveQuestion")).arg(m_table->thisFileName),
              captions::text(table, QStringLiteral("Save")), captions::text(table, QStringLiteral("DontSave")),
              phrases().LanguageStringCancel());
    m_saveQuestion = &ask;
    return ask.Ask();
}

menus::QuitAnswer WindowMetaInfos::QuitQuestion()
{
    if (!m_table->thisChanged || m_discarded)
        return menus::QuitAnswer::GoOn;
    const int answer = AskToSaveChanges();
    if (answer == WindowYesNoCancel::Withdrawn)
        return menus::QuitAnswer::GoOn;
    if (answer == WindowYesNoCancel::Cancel)
        return menus::QuitAnswer::Cancel;
    if (answer == WindowYesNoCancel::No)
        return menus::QuitAnswer::Discard;
    SaveAktion();
    // A save that did not happen (Save As cancelled, a write error) keeps the program running.
    return m_table->thisChanged ? menus::QuitAnswer::Cancel : menus::QuitAnswer::GoOn;
}

void WindowMetaInfos::DiscardEdits()
{
    // Discarded edits are gone: the window and its table go with them.
    m_discarded = true;
    auto& tables = files().stationTables;
    tables.erase(std::remove(tables.begin(), tables.end(), m_table), tables.end());
    deleteLater();
}

void WindowMetaInfos::closeEvent(QCloseEvent* event)
{
    const bool quitting = programIsQuitting();
    if (m_table->thisChanged && !m_discarded) {
        const int answer = AskToSaveChanges();
        if (answer == WindowYesNoCancel::Cancel) {
            event->ignore();
            return;
        }
        if (answer == WindowYesNoCancel::Withdrawn) {
            // Nothing left to save: the close goes on as for a window without edits.
        } else if (answer == WindowYesNoCancel::Yes) {
            SaveAktion();
            if (m_table->thisChanged) {  // not saved: keep the window and its edits
                event->ignore();
                return;
            }
        } else {
            event->accept();
            DiscardEdits();
            return;
        }
    }
    if (quitting) {
        event->accept();
        return;
    }
    // A plain close keeps the window (and its file) for the Window menu.
    event->ignore();
    hide();
    if (m_damageNotice)
        m_damageNotice->close();
    appMenus().CheckWindowListMenu(this);
}

// ---- menus ----------------------------------------------------------------------------------------------------

QString WindowMetaInfos::MenuCaption(const QString& itemName) const
{
    const MenuItem* item = MenuBarMetaInfos::instance().Find(itemName);
    return item ? item->Text : QString();
}

void WindowMetaInfos::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    menus::bind(this, QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    menus::bind(this, QStringLiteral("EditCopyAllWithHeader"), [this] { return _EditCopyAllWithHeader_Action(); });
    menus::bind(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    menus::bind(this, QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    menus::bind(this, QStringLiteral("EditClear"), [this] { return _EditClear_Action(); });
    menus::bind(this, QStringLiteral("EditCut"), [this] { return _EditCut_Action(); });
    menus::bind(this, QStringLiteral("ViewZoomIn"), [this] { return _ViewZoomIn_Action(); });
    menus::bind(this, QStringLiteral("ViewZoomOut"), [this] { return _ViewZoomOut_Action(); });
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::bind(this, QStringLiteral("AboutMenuItem"), [this] { return _AboutMenuItem_Action(); });
    menus::bind(this, QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    menus::bind(this, QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    menus::bind(this, QStringLiteral("EditShowInWindow"), [this] { return _EditShowInWindow_Action(); });
    menus::bind(this, QStringLiteral("PreferencesMenuItem"), [this] { return _PreferencesMenuItem_Action(); });
    menus::bind(this, QStringLiteral("EditShowInM4CVWin"), [this] { return _EditShowInM4CVWin_Action(); });
    menus::bind(this, QStringLiteral("EditRecalcSensorAddr"), [this] { return _EditRecalcSensorAddr_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setQuitQuestion(this, [this] { return QuitQuestion(); }, [this] { DiscardEdits(); });
}

void WindowMetaInfos::Event_EnableMenuItems()
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListBox1;
    ListBox* focus = thisListBoxHasFocus;
    MenuBarMetaInfos& bar = MenuBarMetaInfos::instance();
    auto enable = [&](const char* name, bool on) {
        for (MenuItem* item : bar.FindAll(QString::fromLatin1(name)))
            item->Enabled = on;
    };
    const bool rows = focus->ListCount() >= 1;
    const bool selected = focus->SelCount() >= 1;
    enable("EditUndo", thisUndoLine >= 0 || thisUndoLine == -99);
    enable("EditSelectAll", rows);
    enable("EditCopyAllWithHeader", rows);
    enable("EditCopy", selected);
    enable("EditClear", selected);
    enable("EditCut", selected);
    const metainfos::Registry& handOff = metainfos::registry();
    enable("EditRecalcSensorAddr", SameText(m_table->thisFileType, settings().gMetaFileIDSeiteGleisBild)
                                       && bool(handOff.showRecalcSheet));
    enable("EditShowInWindow", selected && !BevelButtonTasks[7]->isHidden() && bool(handOff.newLocoWindow));
    enable("EditShowInM4CVWin", selected && !BevelButtonTasks[8]->isHidden() && bool(handOff.newMfxWindow));
    enable("FileSave", m_table->thisChanged && !m_table->thisAbsolutePath.isEmpty());
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
    // No command of this window answers these, yet they stay offered as the rest of the bar is.
    enable("ViewZommDefault", true);
    enable("EditDeselectAll", true);
}

bool WindowMetaInfos::_EditUndo_Action()
{
    return UnifiedCMMAction(MenuCaption(QStringLiteral("EditUndo")), ListBox1);
}

#define METAINFOS_FOCUSED_EDIT_ACTION(item)                                                  \
    bool WindowMetaInfos::_##item##_Action()                                                 \
    {                                                                                         \
        if (!thisListBoxHasFocus)                                                             \
            thisListBoxHasFocus = ListBox1;                                                   \
        return UnifiedCMMAction(MenuCaption(QStringLiteral(#item)), thisListBoxHasFocus);     \
    }
METAINFOS_FOCUSED_EDIT_ACTION(EditSelectAll)
METAINFOS_FOCUSED_EDIT_ACTION(EditCopyAllWithHeader)
METAINFOS_FOCUSED_EDIT_ACTION(EditCopy)
METAINFOS_FOCUSED_EDIT_ACTION(EditPaste)
METAINFOS_FOCUSED_EDIT_ACTION(EditClear)
METAINFOS_FOCUSED_EDIT_ACTION(EditCut)
#undef METAINFOS_FOCUSED_EDIT_ACTION

bool WindowMetaInfos::_ViewZoomIn_Action()
{
    ThisBevelButtonTask(5);
    return true;
}

bool WindowMetaInfos::_ViewZoomOut_Action()
{
    ThisBevelButtonTask(4);
    return true;
}

bool WindowMetaInfos::_FileClose_Action()
{
    close();
    return true;
}

bool WindowMetaInfos::_AboutMenuItem_Action()
{
    return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem"));
}

bool WindowMetaInfos::_FileSaveAs_Action()
{
    SaveAsAktion();
    return true;
}

bool WindowMetaInfos::_FileSave_Action()
{
    SaveAktion();
    return true;
}

bool WindowMetaInfos::_EditShowInWindow_Action()
{
    ThisBevelButtonTask(7);
    return true;
}

bool WindowMetaInfos::_EditShowInM4CVWin_Action()
{
    ThisBevelButtonTask(8);
    return true;
}

bool WindowMetaInfos::_EditRecalcSensorAddr_Action()
{
    return UnifiedCMMAction(MenuCaption(QStringLiteral("EditRecalcSensorAddr")), ListBox1);
}

bool WindowMetaInfos::_PreferencesMenuItem_Action()
{
    // The application's own Preferences command answers when no dialog is registered here.
    if (!metainfos::registry().showPreferences)
        return false;
    metainfos::registry().showPreferences();
    return true;
}
