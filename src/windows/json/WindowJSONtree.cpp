/*
 * Shows one JSON text as a list that fills in level by level. FillInJSONdata parses the text,
 * keeps the result in mDocument and adds one root row; when the list reports an expanded row,
 * ListboxJSONTree_ExpandRow finds the node in that row's tag and DisplayJSON adds its children.
 * Saving bypasses the tree and writes thisOriginalJSONtext. Buttons and zoom menu items meet in
 * ThisBevelButtonTask; Copy, Select All and Save As meet in UnifiedCMMAction. thisFileName drives
 * the title, the suggested file name and whether the document can be reloaded, so it must change
 * together with the text.
 */
#include "windows/json/WindowJSONtree.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileFailures.h"
#include "common/SaveAsDialog.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureStore.h"
#include "platform/ListBox.h"
#include "stationfiles/StationFiles.h"
#include "stationformat/StationFileSaver.h"
#include "stationformat/StationText.h"
#include "windows/help/HelpWindows.h"
#include "windows/help/WindowHelpTexts.h"

using controls::place;

namespace {
// Height in pixels of the strip below the list; the layout takes it off the window's height before
// sizing the list.
constexpr int kBarHeight = 35;
// Left edges of the buttons, indexed by the same number that ThisBevelButtonTask switches on.
constexpr int kButtonLeft[WindowJSONtree::kTasks] = {12, 52, 87, 122};

// The static list is made on first use. Its QPointers turn null when a window is destroyed, so a
// dead entry can be told from a live one.
QList<QPointer<WindowJSONtree>>& openWindows()
{
    static QList<QPointer<WindowJSONtree>> windows;
    return windows;
}
}

// Hands out plain pointers, which do not turn null: a caller that closes windows while walking the
// list must not touch an entry that has gone.
QList<WindowJSONtree*> WindowJSONtree::AllWindows()
{
    QList<WindowJSONtree*> out;
    for (const QPointer<WindowJSONtree>& w : openWindows())
        if (w)
            out.append(w);
    return out;
}

// The order matters: the menu bar and the controls must exist before the layout, which reads both,
// and the size must be set before Event_Open lays the controls out against it.
WindowJSONtree::WindowJSONtree() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowJSONtree"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("JSON"));
    menuBarView_ = menus::installMenuBar(this, MenuBarMetaInfos::instance());
    buildControls();
    // kHeight and the minimum of 64 count the area below the menu bar, so the bar's own height is
    // added to both.
    const int bar = menuBarView_->sizeHint().height();
    setMinimumSize(64, 64 + bar);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight + bar);
    AddMenuHandlers();
    openWindows().append(this);
    Event_Open();
}

WindowJSONtree::~WindowJSONtree()
{
    // QPointers to this window turn null later, in the base class destructors, so here its entry
    // is still found by address. The second call drops entries that are already null.
    openWindows().removeAll(QPointer<WindowJSONtree>(this));
    openWindows().removeAll(QPointer<WindowJSONtree>());
}

void WindowJSONtree::buildControls()
{
    auto* c = new QWidget(this);
    setCentralWidget(c);
    ListboxJSONTree = place(new ListBox(c), "ListboxJSONTree", 0, 0, kWidth, 328, 12);
    ListboxJSONTree->SetColumnCount(1);
    ListboxJSONTree->SetHasHeading(false);
    ListboxJSONTree->SetMultipleSelection(true);
    ListboxJSONTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListboxJSONTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxJSONTree->SetEnableDragReorder(false);
    // Children are added when a row is unfolded, not at load, so a large document costs rows just
    // for the levels opened.
    connect(ListboxJSONTree, &ListBox::ExpandRow, this, [this](qint64 row) { ListboxJSONTree_ExpandRow(row); });

    // The strip keeps its width of 1600 when the window is resized; the layout just moves it up or
    // down.
    CanvasBorder = place(new QLabel(c), "CanvasBorder", 0, 378, 1600, kBarHeight);
    CanvasBorder->setPixmap(PictureStore::picture(QStringLiteral("greyborder800")));
    CanvasBorder->setScaledContents(true);
    static const char* const icons[kTasks] = {"greybuttonReLoadData", "greybuttonASmall", "greybuttonABig",
                                              "greybuttonQuestion"};
    static const char* const tags[kTasks] = {"reload JSON data from CS3", "decrease text size", "increase text size",
                                             "show help window"};
    // The loop number ties a button's icon, tooltip, position and task together, so these arrays
    // and the switch in ThisBevelButtonTask must keep one order. The lambda copies the number, as
    // i is gone when a click arrives.
    for (int i = 0; i < kTasks; ++i) {
        auto* b = new QToolButton(c);
        place(b, "BevelButtonTasks", kButtonLeft[i], 381, 35, 29);
        b->setProperty("index", i);
        b->setAutoRaise(true);
        const QPixmap icon = PictureStore::picture(QString::fromLatin1(icons[i]));
        b->setIcon(QIcon(icon));
        b->setIconSize(QSize(33, 27));
        b->setToolTip(QString::fromLatin1(tags[i]));
        connect(b, &QToolButton::clicked, this, [this, i] { BevelButtonTasks_Action(i); });
        BevelButtonTasks[size_t(i)] = b;
    }
}

// Resets the state before the first layout; the document itself arrives later through
// FillInJSONdata.
void WindowJSONtree::Event_Open()
{
    InitMe();
    InitMyValues();
    AllColumnsEditable(true);
    AdjustControlsToWindowSize();
}

void WindowJSONtree::InitMe()
{
    thisWeAreResizingMoving = false;
}

void WindowJSONtree::InitMyValues()
{
    ListboxJSONTree->SetColumnAlignment(0, ListBox::AlignLeft);
    thisListBoxHasFocus = ListboxJSONTree;
    thisFileType.clear();
    thisAbsolutePath.clear();
    // Must come before the reload button is set below, as CameFromStation reads this name.
    thisFileName = phrases().LanguageStringNewFile();
    thisOriginalJSONtext.clear();
    thisChanged = false;
    BevelButtonTasks[0]->setEnabled(CameFromStation());
}

bool WindowJSONtree::CameFromStation() const
{
    return thisFileName.startsWith(QLatin1Char('/'));
}

// ---- loading and the tree ------------------------------------------------------------------------------

bool WindowJSONtree::FillInJSONdata(const QString& text, const QString& name)
{
    try {
        // Parsed into a local first: if Parse throws, the rows, the text and the name have not
        // been touched yet.
        std::shared_ptr<const jsontree::Json> doc = jsontree::Parse(text);
        ListboxJSONTree->DeleteAllRows();
        // The rows of the old document are gone before it is let go.
        mDocument = doc;
        thisOriginalJSONtext = text;
        // AddRow puts mDocument into the row's tag, so the new document must already be in place.
        AddRow(*mDocument, QString());
        thisFileName = name;
        thisFileType = QStringLiteral("json");
        // Builds the title from the name and type set just above, so it cannot move ahead of them.
        AdjustHeadingsToLanguage();
        BevelButtonTasks[0]->setEnabled(CameFromStation());
        if (ListboxJSONTree->ListCount() >= 1)
            ListboxJSONTree->SetExpanded(0, true);
        return true;
    } catch (const jsonreading::Refused& e) {
        // Nothing is wrong with the program or the text, the viewer only cannot go that deep:
        // there is nothing to save and no reason to quit.
        if (e.kind() == jsonreading::Refused::Kind::TooDeep)
            TellTooDeep(name);
        else
            helpers().HandleException(&e, QStringLiteral("WindowJSONtree.FillInJSONdata, file: ") + name + QStringLiteral(".json"));
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("WindowJSONtree.FillInJSONdata, file: ") + name + QStringLiteral(".json"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("WindowJSONtree.FillInJSONdata, file: ") + name + QStringLiteral(".json"));
    }
    // Reached after a failure has been told; a reload then leaves the changed mark as it was.
    return false;
}

// Measures the nesting on the text itself, without building a tree. A document exactly kMaxDepth
// deep still passes, as the test is for greater.
bool WindowJSONtree::TooDeepToShow(const QString& text)
{
    // The view handed to Depth points into this array, which therefore has to outlive the call.
    const QByteArray utf8 = text.toUtf8();
    return jsonnesting::Depth(std::string_view(utf8.constData(), size_t(utf8.size()))) > jsontree::kMaxDepth;
}

void WindowJSONtree::TellTooDeep(const QString& name)
{
    helpers().ErrorMsgBox(jsonreading::TooDeepToShow(name, jsontree::kMaxDepth));
}

// Adds the root row. A value without a node to unfold becomes a plain row; otherwise it becomes a
// folder whose tag leads back to the node.
void WindowJSONtree::AddRow(const jsontree::Json& value, const QString& key)
{
    const jsontree::Row row = jsontree::RowFor(value, key);
    if (!row.node) {
        ListboxJSONTree->AddRow(row.text);
        return;
    }
    const qint64 r = ListboxJSONTree->AddFolder(row.text);
    // The tag pairs the node's pointer with mDocument, the document that the pointer leads into.
    ListboxJSONTree->SetRowTag(r, QVariant::fromValue(jsontree::NodeRef{mDocument, row.node}));
}

// Adds one level and goes no deeper: a child with a node gets a folder row and a tag, and its own
// children wait until that row is expanded. No parent row is passed, so placing the new rows is
// left to the list.
void WindowJSONtree::DisplayJSON(const jsontree::Json& node)
{
    for (const jsontree::Row& row : jsontree::Children(node)) {
        if (!row.node) {
            ListboxJSONTree->AddRow(row.text);
            continue;
        }
        const qint64 r = ListboxJSONTree->AddFolder(row.text);
        ListboxJSONTree->SetRowTag(r, QVariant::fromValue(jsontree::NodeRef{mDocument, row.node}));
    }
}

void WindowJSONtree::ListboxJSONTree_ExpandRow(qint64 row)
{
    const QVariant tag = ListboxJSONTree->RowTag(row);
    // Plain rows were added without a tag, so there is nothing to unfold for them.
    if (!tag.canConvert<jsontree::NodeRef>())
        return;
    const jsontree::NodeRef ref = tag.value<jsontree::NodeRef>();
    if (ref.node)
        DisplayJSON(*ref.node);
}

void WindowJSONtree::AdjustHeadingsToLanguage()
{
    // A name that already has a dot is shown as it is; otherwise the type is added, so "list"
    // becomes "list.json".
    setWindowTitle(thisFileName.contains(QLatin1Char('.')) ? thisFileName
                                                           : thisFileName + QLatin1Char('.') + thisFileType);
    // The title was written afresh: its changed mark goes back on.
    if (thisChanged)
        helpers().SetWindowModified(this, true);
}

void WindowJSONtree::MarkChanged(bool changed)
{
    // An unchanged state returns early, which also keeps a second change from marking the main
    // window again.
    if (changed == thisChanged)
        return;
    thisChanged = changed;
    helpers().SetWindowModified(this, changed);
    // The mark passes to the main window in one direction: saving here clears this window's mark
    // but leaves the main window's alone.
    if (changed)
        helpers().MarkMainWindowModified();
}

// ---- saving -----------------------------------------------------------------------------------------------

QString WindowJSONtree::SuggestedFileName() const
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps the whole name. "/a/b"
    // becomes "b-json.txt".
    return thisFileName.mid(thisFileName.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("-json.txt");
}

bool WindowJSONtree::writeDocument(const QString& path, bool keepBackup)
{
    const QByteArray bytes = thisOriginalJSONtext.toUtf8();
    stationsaver::SaveFailure failure;
    // The callback reports failure when fewer bytes were taken than the text has, so a partial
    // write does not pass for a saved file.
    if (stationsaver::ReplaceKeepingBackup(path, keepBackup ? settings().gFileTypeBackup : QString(),
                                           [&](QIODevice& out) { return out.write(bytes) == bytes.size(); },
                                           &failure)) {
        // A save that succeeded can still have something to tell, so the cause is looked at here
        // too.
        const QString notice = filefailures::SavedWithNotice(path, failure.cause);
        if (!notice.isEmpty())
            helpers().ShowMessage(notice);
        return true;
    }
    helpers().ErrorMsgBox(filefailures::NotSaved(failure));
    return false;
}

void WindowJSONtree::SaveAsAktion()
{
    auto& a = files();
    const QString cvExtension = settings().gMetaFileTypeExtensionCV.toUpper();
    // The filter's order depends on the name: with the CV extension at its end, special/CV comes
    // before special/CS2. Just the last three characters are compared, so an extension of another
    // length does not match.
    const QString filter = thisFileName.right(3).toUpper() == cvExtension
                               ? QStringLiteral("TEXT;special/CV;special/CS2;any file")
                               : QStringLiteral("TEXT;special/CS2;special/CV;any file");
    const QString suggested = SuggestedFileName();
    // A hook, when set, answers in place of the dialog and gets the same suggestion and filter.
    const QString chosen = a.saveAsDialogHook
                               ? a.saveAsDialogHook(suggested, filter)
                               : saveas::AskForPath(this, QStringLiteral("JSON: "), filter, a.DialogStartFolder(), suggested);
    // An empty path means no file was chosen; the changed mark and the remembered path stay as
    // they are.
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).isDir())
        return;
    // The user chose this file: why it cannot be written is told, not passed over in silence.
    if (QFileInfo::exists(chosen) && !saveas::MayWrite(chosen, false))
        return;
    // Save As replaces the chosen file without keeping a backup, whatever the settings say.
    if (!writeDocument(chosen, false))
        return;
    // Done after the write succeeded: the mark goes, and the remembered path lets the next Save
    // write without a dialog.
    MarkChanged(false);
    thisAbsolutePath = QFileInfo(chosen).absoluteFilePath();
}

void WindowJSONtree::SaveAktion()
{
    if (!thisAbsolutePath.isEmpty()) {
        const QFileInfo info(thisAbsolutePath);
        const wholefile::Failure why =
            info.exists() && !info.isDir() ? wholefile::WhyNotWritable(thisAbsolutePath) : wholefile::Failure();
        // A file that is there but may not be written is told before Save As asks for another.
        if (why.reason != wholefile::Reason::None)
            helpers().ErrorMsgBox(filefailures::CannotWrite(thisAbsolutePath, why, true));
        // A remembered file that has vanished, become a folder or turned unwritable is forgotten,
        // which sends the save on to Save As below.
        if (!info.exists() || info.isDir() || why.reason != wholefile::Reason::None)
            thisAbsolutePath.clear();
    }
    if (thisAbsolutePath.isEmpty()) {
        SaveAsAktion();
        return;
    }
    if (!writeDocument(thisAbsolutePath, settings().gCreateBackupsWhenSaving))
        return;
    MarkChanged(false);
}

bool WindowJSONtree::_FileSaveAs_Action()
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListboxJSONTree;
    return UnifiedCMMAction(MenuCaption("FileSaveAs"), thisListBoxHasFocus);
}

bool WindowJSONtree::_FileSave_Action()
{
    // The result says that the command was handled, not that a file was written: a cancelled or
    // failed save gives true as well.
    SaveAktion();
    return true;
}

// ---- commands and tasks -------------------------------------------------------------------------------------

QString WindowJSONtree::MenuCaption(const char* itemName) const
{
    // Gives the item's present text, or an empty string for an unknown name.
    const MenuItem* item = MenuBarMetaInfos::instance().Find(QLatin1String(itemName));
    return item ? item->Text : QString();
}

bool WindowJSONtree::UnifiedCMMAction(const QString& command, ListBox* list)
{
    // An empty command must stop here: MenuCaption gives an empty string for an unknown item, and
    // the two would compare equal below.
    if (command.isEmpty() || !list)
        return false;
    // Commands are recognised by their menu text, looked up at each call, so the comparison
    // follows a change of that text. If two items share a text, the first branch wins.
    auto is = [&](const char* item) { return command == MenuCaption(item); };
    if (is("EditSelectAll")) {
        if (list->ListCount() >= 1)
            helpers().gmSelectAllAction(list);
        return true;
    }
    if (is("EditCopyAllWithHeader"))
        return true;
    if (is("EditCopy")) {
        if (list->ListCount() >= 1)
            helpers().gmEditCopyListBoxAction(list);
        return true;
    }
    // Taken as handled without doing anything, so these commands leave the document alone.
    if (is("EditClear") || is("EditCut") || is("EditPaste") || is("EditUndo"))
        return true;
    if (is("FileSaveAs")) {
        SaveAsAktion();
        return true;
    }
    return false;
}

void WindowJSONtree::BevelButtonTasks_Action(int index)
{
    ThisBevelButtonTask(index);
}

void WindowJSONtree::ThisBevelButtonTask(qint64 index)
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListboxJSONTree;
    if (!thisListBoxHasFocus)
        return;
    try {
        switch (index) {
        case 0: {
            // Only a station document has a path to fetch again.
            if (!CameFromStation())
                return;
            // A copy held here outlives the window, whose own thisFileName may be gone once the
            // request returns.
            const QString path = thisFileName;
            const QPointer<WindowJSONtree> self(this);
            const QByteArray reply = files().GetFileFromURLCS2(path);
            // The request runs the event loop: the window may have been closed meanwhile.
            if (!self || reply.isEmpty())
                return;
            // Freshly fetched text counts as unsaved. If the window was already marked,
            // MarkChanged returns early, and the mark in the title has been put back by
            // AdjustHeadingsToLanguage during the load.
            if (FillInJSONdata(stationtext::DecodeStationBytes(reply), path))
                MarkChanged(true);
            return;
        }
        case 1:
        case 2: {
            // One step per click, held within the limits: 12 becomes 11 or 13, and at the minimum
            // of 6 a further decrease gives 5, which qBound lifts back to 6.
            const qreal size = qBound(kMinTextSize, mTextSize + (index == 1 ? -1 : 1), kMaxTextSize);
            mTextSize = size;
            // Starting at 12 and moving by whole steps between whole limits, the size loses
            // nothing in the cast.
            thisListBoxHasFocus->SetTextSize(qint64(size));
            return;
        }
        case 3:
            help::ShowHelpAt(helpwindow::TabUsingEditor);
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        // Exceptions end here because this runs from Qt signals and menu handlers, and Qt does not
        // support exceptions passing through its event loop.
        helpers().HandleException(&e, QStringLiteral("WindowJSONtree.ThisBevelButtonTask"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("WindowJSONtree.ThisBevelButtonTask"));
    }
}

// ---- frame ----------------------------------------------------------------------------------------------------

void WindowJSONtree::AddMenuHandlers()
{
    // About and Preferences are handed on with no window, since they do not concern this document.
    menus::bind(this, QStringLiteral("AboutMenuItem"), [] { return menus::dispatch(nullptr, QStringLiteral("AboutMenuItem")); });
    menus::bind(this, QStringLiteral("EditCopy"), [this] {
        if (!thisListBoxHasFocus)
            thisListBoxHasFocus = ListboxJSONTree;
        return UnifiedCMMAction(MenuCaption("EditCopy"), thisListBoxHasFocus);
    });
    menus::bind(this, QStringLiteral("EditSelectAll"), [this] {
        if (!thisListBoxHasFocus)
            thisListBoxHasFocus = ListboxJSONTree;
        return UnifiedCMMAction(MenuCaption("EditSelectAll"), thisListBoxHasFocus);
    });
    menus::bind(this, QStringLiteral("FileClose"), [this] {
        // With WA_DeleteOnClose Qt deletes the window later from the event loop, so the handler
        // can still return normally.
        close();
        return true;
    });
    menus::bind(this, QStringLiteral("PreferencesMenuItem"), [] { return menus::dispatch(nullptr, QStringLiteral("PreferencesMenuItem")); });
    // Zooming shares the buttons' tasks, 2 for larger and 1 for smaller, so both ways keep the
    // same size and limits.
    menus::bind(this, QStringLiteral("ViewZoomIn"), [this] {
        ThisBevelButtonTask(2);
        return true;
    });
    menus::bind(this, QStringLiteral("ViewZoomOut"), [this] {
        ThisBevelButtonTask(1);
        return true;
    });
    menus::bind(this, QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    menus::bind(this, QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustHelpTagsToLanguage(); });
}

// The enable pass that runs this refreshes the Window menu right after.
void WindowJSONtree::Event_EnableMenuItems()
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListboxJSONTree;
    ListBox* focus = thisListBoxHasFocus;
    MenuBarMetaInfos& bar = MenuBarMetaInfos::instance();
    // One name can belong to several menu items, and they are switched together.
    auto enable = [&](const char* name, bool on) {
        for (MenuItem* item : bar.FindAll(QLatin1String(name)))
            item->Enabled = on;
    };
    const bool rows = focus->ListCount() >= 1;
    enable("EditSelectAll", rows);
    enable("EditCopy", focus->SelCount() >= 1);
    // Save needs both a change and a remembered path; until a first Save As has set the path, the
    // menu offers Save As alone.
    enable("FileSave", thisChanged && !thisAbsolutePath.isEmpty());
    enable("FileSaveAs", rows);
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
}

void WindowJSONtree::Event_Activate()
{
    AdjustHeadingsToLanguage();
    AdjustHelpTagsToLanguage();
}

void WindowJSONtree::AllColumnsEditable(bool editable)
{
    for (qint64 c = 0; c < ListboxJSONTree->ColumnCount(); ++c)
        ListboxJSONTree->SetColumnType(c, editable ? ListBox::TypeEditable : ListBox::TypeNormal);
}

void WindowJSONtree::AdjustControlsToWindowSize()
{
    // The area below the menu bar, also before the window's layout has placed it.
    const int w = width();
    const int h = height() - menuBarView_->sizeHint().height();
    // qMax keeps the height from going negative when the window is lower than the strip.
    ListboxJSONTree->resize(w, qMax(0, h - kBarHeight));
    AdjustColumnWidths();
    // The order counts: the strip hangs on the list's new height and the buttons on the strip. At
    // the default content height of 422 the list gets 387, the strip starts at 388 and the buttons
    // at 388 + (35 - 29) / 2 = 391.
    CanvasBorder->move(CanvasBorder->x(), ListboxJSONTree->height() + 1);
    for (QToolButton* b : BevelButtonTasks)
        b->move(b->x(), CanvasBorder->y() + (CanvasBorder->height() - b->height()) / 2);
}

void WindowJSONtree::AdjustColumnWidths()
{
    ListboxJSONTree->SetColumnWidths(AdjustListBoxColumnWidthToListBoxWidth(ListboxJSONTree, 100, 5));
}

QString WindowJSONtree::AdjustListBoxColumnWidthToListBoxWidth(const ListBox* list, qint64 minimumWidth, qint64 margin)
{
    if (!list)
        return QString();
    QStringList widths;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        // A column the list has not laid out yet still counts as shown.
        widths << (list->isColumnHidden(int(c)) ? QStringLiteral("0")
                                                : QString::number(qMax<qint64>(1, list->ColumnWidth(c))));
    return jsontree::ColumnWidthsFor(widths, list->width(), minimumWidth, margin);
}

void WindowJSONtree::AdjustHelpTagsToLanguage()
{
    auto& a = phrases();
    // Replaces the English texts from buildControls; the indexes follow the button order there.
    BevelButtonTasks[0]->setToolTip(a.LanguageStringReloadJSON());
    BevelButtonTasks[1]->setToolTip(a.LanguageStringTextSizeDecrease());
    BevelButtonTasks[2]->setToolTip(a.LanguageStringTextSizeIncrease());
    BevelButtonTasks[3]->setToolTip(a.LanguageStringShowHelpWindow());
}

void WindowJSONtree::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
    update();
}

void WindowJSONtree::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event on gaining and on losing activation; the second test keeps the refresh
    // to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
