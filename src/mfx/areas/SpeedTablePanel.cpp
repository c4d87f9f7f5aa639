/*
 * Runs a page that shows one speed table both as an editable list and as a graph, with a row of
 * curve templates above. The state is shared between `v` and the list: the list can change without
 * `v` knowing, so methods call takeListTexts() before `v` decides anything, and render() then
 * writes `v` back to the list, graph, templates and buttons. The graph, the splitter and the
 * template canvases know nothing of the page; they report through callbacks that its constructor
 * installs. Menu commands go to the host by caption, after the list has been named as the focussed
 * one.
 */
#include "mfx/areas/SpeedTablePanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "common/AppPhrases.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxWritePlans.h"
#include "pictures/PictureStore.h"
#include "platform/AdditionalColorCursors.h"

using mfx::SpeedTableValues;

// --- the value graph -------------------------------------------------------------------------------------

MfxValueGraph::MfxValueGraph(QWidget* parent) : CVCanvas(parent) {}

// The callback must come after the base call: the page answers it by reading the row's cell at
// once and needs the value the drag has just set.
void MfxValueGraph::SetListIndexToValue(qint64 y)
{
    CVCanvas::SetListIndexToValue(y);
    if (valueSet && myAssociatedListbox)
        valueSet(myAssociatedListbox->ListIndex());
}

// The signal gives only row and column, so the editor is found as the widget that has the focus.
// An editor that is already followed is skipped; otherwise each further focus signal would connect
// its textEdited once more.
void MfxValueGraph::FollowEditsOf(ListBoxExt* list)
{
    connect(list, &ListBoxExt::CellGotFocus, this, [this, list](qint64 row, qint64 column) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || list != myAssociatedListbox || column != myAssociatedListColumn || editor == pEditor)
            return;
        // Ends the previous edit first, while pEditor still points to the old editor, so that the
        // event filter is removed from the right widget.
        editEnded();
        pEditor = editor;
        pEditedRow = row;
        pEditedText = editor->text();
        editor->installEventFilter(this);
        connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString& text) {
            // An editor that has been replaced may still exist; its text must not be shown for the
            // row now being edited.
            if (editor != pEditor)
                return;
            pEditedText = text;
            update();
        });
        // A closed editor goes some turns later, when the next may already be open (Tab): its
        // end is only the end of the edit it was for.
        connect(editor, &QObject::destroyed, this, [this] {
            // pEditor is a QPointer and is already null when its own editor reports `destroyed`.
            // If it is not null here, another editor is open and its edit must go on.
            if (!pEditor)
                editEnded();
        });
    });
}

QString MfxValueGraph::PointText(qint64 row) const
{
    if (pEditor && row == pEditedRow)
        return pEditedText;
    return CVCanvas::PointText(row);
}

bool MfxValueGraph::eventFilter(QObject* watched, QEvent* event)
{
    // The list hides its editor when the edit ends, taken or abandoned (Escape): from then on the
    // cell holds the value to show.
    if (watched == pEditor && event->type() == QEvent::Hide)
        editEnded();
    // The event is still passed on after editEnded(), which has by then removed this filter from
    // the editor.
    return CVCanvas::eventFilter(watched, event);
}

void MfxValueGraph::editEnded()
{
    // Both are tested because the QPointer can become null by itself while the row is still set;
    // the row and text then still have to be cleared.
    if (pEditedRow < 0 && !pEditor)
        return;
    if (pEditor)
        pEditor->removeEventFilter(this);
    pEditor = nullptr;
    pEditedRow = -1;
    pEditedText.clear();
    update();
}

QStringList MfxValueGraph::MenuItems()
{
    return {ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditCopy")) + QLatin1Char(' ') +
                phrases().LanguageStringGraphic(),
            QStringLiteral("-"), ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn")),
            ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomOut")),
            ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault"))};
}

void MfxValueGraph::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu menu;
    for (const QString& item : MenuItems())
        menu.Append(item);
    const int chosen = MenuRunner::Run(menu, event->globalPos());
    // Only an index inside the menu that is not a separator is reported. The caption is handed on,
    // not the index, so whoever handles it must compare with the same current captions.
    if (chosen >= 0 && chosen < menu.Count() && !menu.Item(chosen).IsSeparator() && menuAction)
        menuAction(menu.Item(chosen).text);
    event->accept();
}

// --- the splitter ---------------------------------------------------------------------------------------------

MfxSplitter::MfxSplitter(QWidget* parent) : QWidget(parent)
{
    setCursor(AdditionalColorCursors::SplitterEastWestCursor());
}

void MfxSplitter::enterEvent(QEnterEvent*)
{
    setCursor(AdditionalColorCursors::SplitterEastWestCursor());
}

void MfxSplitter::leaveEvent(QEvent*)
{
    setCursor(AdditionalColorCursors::StandardCursor());
}

void MfxSplitter::mousePressEvent(QMouseEvent* event)
{
    setCursor(AdditionalColorCursors::SplitterEastWestCursor());
    // Accepting the press keeps the event from going on to the parent, so the moves of the drag
    // come to this bar.
    event->accept();
}

void MfxSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    setCursor(AdditionalColorCursors::SplitterEastWestCursor());
    // Relative to the bar's left edge, which moves with it: the bar follows the pointer.
    const int dx = int(event->position().x());
    // With the pointer at 5 inside the bar, dragged(5) moves the bar by 5 and the same pointer
    // position then reads 0. If the page refuses the move, the bar stays, and the next move event
    // reports the full distance again.
    if (dragged && dx != 0)
        dragged(dx);
}

// --- a template canvas -------------------------------------------------------------------------------------

MfxTemplateCanvas::MfxTemplateCanvas(int n, QWidget* parent) : QWidget(parent), pNumber(n)
{
    showPicture(SpeedTableValues::pictureName(n, SpeedTableValues::Look::Plain));
}

void MfxTemplateCanvas::showPicture(const QString& name)
{
    // The page calls this for every template on each keystroke; an unchanged name costs no
    // repaint.
    if (name == pPicture)
        return;
    pPicture = name;
    update();
}

void MfxTemplateCanvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    const QPixmap picture = PictureStore::picture(pPicture);
    // The picture is scaled to the canvas. A null picture leaves the canvas unpainted.
    if (!picture.isNull())
        g.drawPixmap(rect(), picture);
}

void MfxTemplateCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed)
        pressed(pNumber);
    event->accept();
}

// Qt sends the release to the widget that took the press, even if the pointer has left it, so a
// press is followed by its release on the same template.
void MfxTemplateCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && released)
        released(pNumber);
    event->accept();
}

// --- the page ----------------------------------------------------------------------------------------------------

namespace {
// Where the seven templates stand on the page.
constexpr int kTemplateLeft[mfx::kSpeedTemplates] = {494, 529, 562, 595, 628, 661, 694};
// Each left edge plus its width gives the next left edge (494 + 35 = 529, 529 + 33 = 562), so the
// templates touch without gaps and end at 729. Change both tables together.
constexpr int kTemplateWidth[mfx::kSpeedTemplates] = {35, 33, 33, 33, 33, 33, 35};
constexpr int kMargin = 8;
// The templates end at 8 + 30 = 38, so the list and graph begin 8 below them.
constexpr int kTop = 46;
constexpr int kSplitterWidth = 6;

// One name comes from the mfx phrases, the others from the application menu. Passed as a function
// to ValueListMenuItems().
QString menuCaption(const char* name)
{
    if (qstrcmp(name, "LanguageTextCopyAsEnumeration") == 0)
        return mfx::phrase("LanguageTextCopyAsEnumeration");
    return ContextualMenus::ApplicationMenuCaption(QString::fromLatin1(name));
}
}

SpeedTablePanel::SpeedTablePanel(MfxAreaHost& h, QWidget* parent) : MfxValuesPanel(h, parent)
{
    setObjectName(QStringLiteral("SpeedTablePanel"));

    PushButtonSpeedReadAllSpeedCVs = new CVReadPushButton(this);
    PushButtonSpeedReadAllSpeedCVs->setObjectName(QStringLiteral("PushButtonSpeedReadAllSpeedCVs"));
    PushButtonSpeedReadAllSpeedCVs->setText(QStringLiteral("Read all CVs"));
    PushButtonSpeedWriteSelectedSpeedCVs = new CVWritePushButton(this);
    PushButtonSpeedWriteSelectedSpeedCVs->setObjectName(QStringLiteral("PushButtonSpeedWriteSelectedSpeedCVs"));
    PushButtonSpeedWriteSelectedSpeedCVs->setText(QStringLiteral("Write selected CVs"));

    ListboxCVSpeed = new ListBoxExt(this);
    ListboxCVSpeed->setObjectName(QStringLiteral("ListboxCVSpeed"));
    ListboxCVSpeed->SetColumnCount(2);
    ListboxCVSpeed->SetHasHeading(true);
    ListboxCVSpeed->SetHeading(0, QStringLiteral("Speed step"));
    ListboxCVSpeed->SetHeading(1, QStringLiteral("Value"));
    ListboxCVSpeed->SetMultipleSelection(true);
    // InitListBoxSpeed: steps 1 and 28 are fixed, the others editable.
    ListboxCVSpeed->SetColumnType(0, ListBox::TypeNormal);
    for (int r = 0; r < mfx::kSpeedRows; ++r) {
        ListboxCVSpeed->AddingRow(QString::number(r + 1));
        ListboxCVSpeed->SetCellType(r, 1, r == 0 || r == mfx::kSpeedRows - 1 ? ListBox::TypeNormal : ListBox::TypeEditable);
    }

    CanvasCVSpeed = new MfxValueGraph(this);
    CanvasCVSpeed->setObjectName(QStringLiteral("CanvasCVSpeed"));
    CanvasHorizontalSliderCVSpeed = new MfxSplitter(this);
    CanvasHorizontalSliderCVSpeed->setObjectName(QStringLiteral("CanvasHorizontalSliderCVSpeed"));
    CanvasHorizontalSliderCVSpeed->setToolTip(
        QStringLiteral("drag and move this area here horizontally to change the widths of the tables"));
    for (int n = 0; n < mfx::kSpeedTemplates; ++n) {
        auto* t = new MfxTemplateCanvas(n, this);
        t->setObjectName(QStringLiteral("CanvasSpeedTableTemplate(%1)").arg(n));
        t->setGeometry(kTemplateLeft[n], 8, kTemplateWidth[n], 30);
        t->pressed = [this](int k) {
            // The press may replace the table, so `v` must know the list's current texts first;
            // render() would otherwise write older ones back.
            takeListTexts();
            v.templatePressed(k);
            render();
        };
        t->released = [this](int k) {
            v.templateReleased(k);
            render();
        };
        CanvasSpeedTableTemplate[size_t(n)] = t;
    }

    // Where the controls stand by design; the window moves graph and list with its size.
    resize(pageGeometry().size());
    // Measures the widget itself, so the resize above has to come first.
    layoutControls();
    render();
    CanvasCVSpeed->InitCVCanvas(ListboxCVSpeed, 1, 6);
    CanvasCVSpeed->SetGrid(true);
    CanvasCVSpeed->FollowEditsOf(ListboxCVSpeed);
    // Both buttons start disabled, whatever render() has just set. The next render() binds them
    // from `v`.
    PushButtonSpeedReadAllSpeedCVs->SetToM4CV(-1, 0, 0, false);
    PushButtonSpeedWriteSelectedSpeedCVs->SetToM4CV(-1, 0, 0, false);

    connect(PushButtonSpeedReadAllSpeedCVs, &QPushButton::clicked, this, [this] { readAll(); });
    connect(PushButtonSpeedWriteSelectedSpeedCVs, &QPushButton::clicked, this, [this] { writeSelected(); });
    connect(ListboxCVSpeed, &ListBox::CellAction, this, [this](qint64 row, qint64 column) {
        if (row < 0 || row >= ListboxCVSpeed->ListCount() || column != 1)
            return;
        // Takes all rows, not only the edited one, since others may have changed without a signal.
        takeListTexts();
        v.cellEdited(row, ListboxCVSpeed->Cell(row, 1));
        render();
    });
    // The template light follows each keystroke, not only the finished edit.
    connect(ListboxCVSpeed, &ListBoxExt::CellGotFocus, this, [this](qint64 row, qint64 column) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // This pEditor belongs to the page and is separate from the graph's. The test keeps a
        // second focus signal of the same editor from connecting the lambda twice.
        if (column != 1 || !editor || editor == pEditor)
            return;
        pEditor = editor;
        connect(editor, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            if (row < 0 || row >= ListboxCVSpeed->ListCount())
                return;
            takeListTexts();
            // `v` gets the typed text only to work out the template lights; the call after it puts
            // the cell's own text back, so `v` and the list agree again.
            v.cellEdited(row, text);
            // The cell itself takes the text when the edit ends; until then it keeps its own.
            v.cellSet(row, ListboxCVSpeed->Cell(row, 1));
            // Only the templates are redrawn; the list is left alone while its editor is open.
            renderTemplates();
        });
    });
    connect(ListboxCVSpeed, &ListBoxExt::GotFocus, this, [this] { host.setFocussedList(ListboxCVSpeed); });
    connect(ListboxCVSpeed, &ListBox::ConstructContextualMenu, this, [this](QMenu* base, int, int) { listMenu(base); });
    connect(ListboxCVSpeed, &ListBox::ContextualMenuAction, this, [this](QAction* item) {
        if (item)
            listMenuAction(item->text());
    });
    // The drag has already changed the list, so only the copy in `v` has to follow.
    CanvasCVSpeed->valueSet = [this](qint64 row) {
        v.cellSet(row, ListboxCVSpeed->Cell(row, 1));
    };
    CanvasCVSpeed->menuAction = [this](const QString& item) {
        // The command carries no target, only a caption, so the list has to be named first.
        host.setFocussedList(ListboxCVSpeed);
        host.UnifiedCMMAction(item);
    };
    CanvasHorizontalSliderCVSpeed->dragged = [this](int dx) { moveSplitter(dx); };
}

QRect SpeedTablePanel::pageGeometry() const
{
    return QRect(0, 0, 740, 520);
}

bool SpeedTablePanel::take(mfx::RouteTarget target, qint64, qint64, qint64 value, qint64 step)
{
    if (target != mfx::RouteTarget::SpeedTable)
        return false;
    // Without this, the next render() would put old texts from `v` over changes made only in the
    // list.
    takeListTexts();
    v.SetMFXSpeedtableValue(step, value);
    return true;
}

bool SpeedTablePanel::arm(const mfx::PanelCall& call)
{
    takeListTexts();
    if (!v.arm(call))
        return false;
    // Drawn only when `v` accepts the call; otherwise the page stays as it was.
    render();
    return true;
}

QList<ListBoxExt*> SpeedTablePanel::lists() const
{
    return {ListboxCVSpeed};
}

void SpeedTablePanel::ReInitListBoxSpeed(bool all)
{
    takeListTexts();
    v.ReInitListBoxSpeed(all, selection());
    render();
}

// With widths 518 and 200, a dx of 20 gives 538 and 180. Bar and list move right by 20, so the
// list's right edge stays where it is. On a refusal nothing has been moved yet.
bool SpeedTablePanel::moveSplitter(int dx)
{
    int graph = CanvasCVSpeed->width(), list = ListboxCVSpeed->width();
    if (!mfx::SplitterMove(graph, list, dx))
        return false;
    CanvasCVSpeed->resize(graph, CanvasCVSpeed->height());
    CanvasHorizontalSliderCVSpeed->move(CanvasHorizontalSliderCVSpeed->x() + dx, CanvasHorizontalSliderCVSpeed->y());
    ListboxCVSpeed->setGeometry(ListboxCVSpeed->x() + dx, ListboxCVSpeed->y(), list, ListboxCVSpeed->height());
    return true;
}

void SpeedTablePanel::readAll()
{
    if (!readMayGo())
        return;
    takeListTexts();
    const mfx::Effects effects = v.readAllPressed();
    // The page shows the state after the press before the effects start to run.
    render();
    host.run(effects);
}

void SpeedTablePanel::writeSelected()
{
    // An open editor's text reaches its cell only when the edit ends; without this the value being
    // typed would be missing from the write.
    ListboxCVSpeed->FinishEditingCellIfNecessary();
    takeListTexts();
    // The rows must be in the plan before it is sent.
    host.writePlans().speedRows = v.writeRows(selection());
    host.writePlans().SendAllSpeedTableMFXValues();
}

void SpeedTablePanel::listMenu(QMenu* base)
{
    const bool hasRows = ListboxCVSpeed->ListCount() > 0;
    const bool hasSelection = ListboxCVSpeed->SelCount() > 0;
    for (const QString& item : mfx::ValueListMenuItems(hasRows, hasSelection, menuCaption))
        ContextualMenus::AppendItem(base, item);
}

void SpeedTablePanel::listMenuAction(const QString& item)
{
    host.setFocussedList(ListboxCVSpeed);
    host.UnifiedCMMAction(item);
}

void SpeedTablePanel::takeListTexts()
{
    // Takes the shorter of both lengths, so neither the list nor `v.cells` is read past its end.
    const qint64 rows = std::min<qint64>(ListboxCVSpeed->ListCount(), v.cells.size());
    for (qint64 r = 0; r < rows; ++r)
        v.cellSet(r, ListboxCVSpeed->Cell(r, 1));
}

// One flag per list row, counted from 0: with rows 2 and 5 selected, which are steps 3 and 6, only
// flags 2 and 5 are true.
QVector<bool> SpeedTablePanel::selection() const
{
    QVector<bool> selected(int(ListboxCVSpeed->ListCount()), false);
    for (qint64 r : ListboxCVSpeed->SelectedRows())
        if (r >= 0 && r < selected.size())
            selected[int(r)] = true;
    return selected;
}

void SpeedTablePanel::render()
{
    {
        // Writing cells must not come back as CellAction, which would call render() again. The
        // block ends with this scope.
        const QSignalBlocker block(ListboxCVSpeed);
        const qint64 rows = std::min<qint64>(ListboxCVSpeed->ListCount(), v.cells.size());
        for (qint64 r = 0; r < rows; ++r)
            if (ListboxCVSpeed->Cell(r, 1) != v.cells[int(r)])
                ListboxCVSpeed->SetCell(r, 1, v.cells[int(r)]);
    }
    // The graph takes its values from the list, so it is redrawn after the cells are set.
    CanvasCVSpeed->update();
    renderTemplates();
    const mfx::ButtonBinding& r = v.readAll;
    const mfx::ButtonBinding& w = v.writeSelected;
    PushButtonSpeedReadAllSpeedCVs->SetToM4CV(r.cv, r.startIndex, r.byteCount, r.enabled);
    PushButtonSpeedWriteSelectedSpeedCVs->SetToM4CV(w.cv, w.startIndex, w.byteCount, w.enabled);
}

void SpeedTablePanel::renderTemplates()
{
    for (int n = 0; n < mfx::kSpeedTemplates; ++n)
        CanvasSpeedTableTemplate[size_t(n)]->showPicture(SpeedTableValues::pictureName(n, v.looks[size_t(n)]));
}

bool SpeedTablePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The filter stays on an earlier parent after a change of parent; comparing with the current
    // one makes its resizes count for nothing.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return MfxAreaPanel::eventFilter(watched, event);
}

void SpeedTablePanel::resizeEvent(QResizeEvent*)
{
    // The page is sized by the window: fill it, whatever size it was given first. The controls
    // keep their places; the window's layout pass moves graph and list.
    if (parentWidget() && parentWidget() != pWatched) {
        // Set before setGeometry(), which can bring a further resize event: that one then finds
        // the parent already watched and does nothing. An empty parent size is not taken over, as
        // the page would shrink to nothing.
        pWatched = parentWidget();
        pWatched->installEventFilter(this);
        if (!pWatched->size().isEmpty() && size() != pWatched->size())
            setGeometry(pWatched->rect());
    }
}

void SpeedTablePanel::layoutControls()
{
    PushButtonSpeedReadAllSpeedCVs->setGeometry(kMargin, 8, 140, 28);
    PushButtonSpeedWriteSelectedSpeedCVs->setGeometry(kMargin + 148, 8, 170, 28);
    // For the 740 by 520 page this gives height 466, room 718, list 200 and graph 518. When space
    // is short the graph gives way first: at width 150 the room is 128, the list takes all of it
    // and the graph gets 0.
    const int height = std::max(0, this->height() - kTop - kMargin);
    const int room = std::max(0, width() - 2 * kMargin - kSplitterWidth);
    const int list = std::min(kListWidth, room);
    const int graph = std::max(0, room - list);
    CanvasCVSpeed->setGeometry(kMargin, kTop, graph, height);
    CanvasHorizontalSliderCVSpeed->setGeometry(kMargin + graph, kTop, kSplitterWidth, height);
    ListboxCVSpeed->setGeometry(kMargin + graph + kSplitterWidth, kTop, list, height);
}
