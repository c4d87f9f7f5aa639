/*
 * Builds and runs the servo page: one box with a single value field, and two boxes that each pair
 * a point list with a graph and a draggable splitter. The state lives in `v`; cell edits, graph
 * changes and button presses go into it, and render() copies it back to the controls. Because
 * render() overwrites the cells, paths that change the points first pull the list texts into `v`
 * with takeListTexts(). Reads and the single write leave as effects run by the host, while list
 * writes go through the host's write plans.
 */
#include "mfx/areas/ServoPanel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxExt.h"
#include "mfx/areas/SpeedTablePanel.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxWritePlans.h"

namespace {
constexpr int kBoxWidth = 644;
constexpr int kListBoxHeight = 370;
constexpr int kGraphTop = 58;
constexpr int kSplitterWidth = 6;

// Passed to ValueListMenuItems as its caption lookup. One name is resolved through mfx::phrase,
// every other through the application menu captions.
QString menuCaption(const char* name)
{
    if (qstrcmp(name, "LanguageTextCopyAsEnumeration") == 0)
        return mfx::phrase("LanguageTextCopyAsEnumeration");
    return ContextualMenus::ApplicationMenuCaption(QString::fromLatin1(name));
}

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression.
template <class T>
T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}
}

ServoPanel::ServoPanel(MfxAreaHost& h, QWidget* parent) : MfxValuesPanel(h, parent)
{
    setObjectName(QStringLiteral("ServoPanel"));
    const QString captions[3] = {QStringLiteral("Stützpunkt pro Int."), QStringLiteral("Servo 1"), QStringLiteral("Servo 2")};
    // The boxes are stacked with 8 pixels between them: the first covers y 8 to 72, the second 80
    // to 450 and the third starts at 458.
    const QRect boxes[3] = {QRect(8, 8, kBoxWidth, 64), QRect(8, 80, kBoxWidth, kListBoxHeight),
                            QRect(8, 88 + kListBoxHeight, kBoxWidth, kListBoxHeight)};
    for (int i = 0; i < 3; ++i) {
        auto* box = named(new QGroupBox(captions[i], this), QStringLiteral("GroupBoxSemaphoreServo(%1)").arg(i));
        box->setGeometry(boxes[i]);
        // Only a starting state: the render() at the end of the constructor sets each box from
        // `v.groupEnabled`.
        box->setEnabled(false);
        GroupBoxSemaphoreServo[size_t(i)] = box;
    }

    QGroupBox* box0 = GroupBoxSemaphoreServo[0];
    PushButtonSemaphoreServoReadCV0 = named(new CVReadPushButton(box0), QStringLiteral("PushButtonSemaphoreServoReadCV(0)"));
    PushButtonSemaphoreServoReadCV0->setText(QStringLiteral("Read CV"));
    PushButtonSemaphoreServoReadCV0->setGeometry(10, 26, 110, 28);
    PushButtonSemaphoreServoWriteCV0 = named(new CVWritePushButton(box0), QStringLiteral("PushButtonSemaphoreServoWriteCV(0)"));
    PushButtonSemaphoreServoWriteCV0->setText(QStringLiteral("Write CV"));
    PushButtonSemaphoreServoWriteCV0->setGeometry(128, 26, 110, 28);
    EditFieldSemaphoreServoCV0 = named(new QLineEdit(box0), QStringLiteral("EditFieldSemaphoreServoCV(0)"));
    EditFieldSemaphoreServoCV0->setGeometry(250, 28, 80, 24);

    for (int n = 0; n < 2; ++n) {
        // Box 0 holds the single value, so servo n, counted from 0, lives in box n + 1. The lists,
        // graphs and buttons are indexed by n itself.
        QGroupBox* box = GroupBoxSemaphoreServo[size_t(n + 1)];
        auto* read = named(new CVReadPushButton(box), QStringLiteral("PushButtonServoReadAllServoCV(%1)").arg(n));
        read->setText(QStringLiteral("Read all CVs"));
        read->setGeometry(10, 24, 140, 28);
        auto* write = named(new CVWritePushButton(box), QStringLiteral("PushButtonServoWriteSelectedServoCV(%1)").arg(n));
        write->setText(QStringLiteral("Write selected CVs"));
        write->setGeometry(158, 24, 170, 28);

        auto* list = named(new ListBoxExt(box), QStringLiteral("ListboxCVServo(%1)").arg(n));
        list->SetColumnCount(2);
        list->SetHasHeading(true);
        list->SetMultipleSelection(true);
        // InitListBoxServo: points 1 and 16 are shown, not typed into.
        list->SetColumnType(0, ListBox::TypeNormal);
        for (int r = 0; r < mfx::kServoPoints; ++r) {
            list->AddingRow(QString::number(r + 1));
            list->SetCellType(r, 1, r == 0 || r == mfx::kServoPoints - 1 ? ListBox::TypeNormal : ListBox::TypeEditable);
        }
        auto* graph = named(new MfxValueGraph(box), QStringLiteral("CanvasCVServo(%1)").arg(n));
        auto* splitter = named(new MfxSplitter(box), QStringLiteral("CanvasHorizontalSliderCVServo(%1)").arg(n));
        const int height = kListBoxHeight - kGraphTop - 10;
        const int listWidth = 200;
        // 644 - 20 - 6 - 200 gives the graph 418 pixels. With the left margin of 10 the splitter
        // starts at 428 and the list at 434, ending at 634, 10 short of the box edge.
        const int graphWidth = kBoxWidth - 20 - kSplitterWidth - listWidth;
        graph->setGeometry(10, kGraphTop, graphWidth, height);
        splitter->setGeometry(10 + graphWidth, kGraphTop, kSplitterWidth, height);
        list->setGeometry(10 + graphWidth + kSplitterWidth, kGraphTop, listWidth, height);
        graph->InitCVCanvas(list, 1, 6);
        graph->SetGrid(true);
        graph->FollowEditsOf(list);

        // The handlers below capture n and look the controls up in these arrays, so the entries
        // must be filled before any handler can run.
        ListboxCVServo[size_t(n)] = list;
        CanvasCVServo[size_t(n)] = graph;
        CanvasHorizontalSliderCVServo[size_t(n)] = splitter;
        PushButtonServoReadAllServoCV[size_t(n)] = read;
        PushButtonServoWriteSelectedServoCV[size_t(n)] = write;

        connect(read, &QPushButton::clicked, this, [this, n] {
            // Asked before `v` is touched, so a refused read leaves the values and the page as
            // they were.
            if (!readMayGo())
                return;
            const mfx::Effects effects = v.readAllPressed(n);
            // The page shows the state after the press before the host starts to carry out the
            // effects.
            render();
            host.run(effects);
        });
        connect(write, &QPushButton::clicked, this, [this, n] { writeSelected(n); });
        connect(list, &ListBox::CellAction, this, [this, n](qint64 row, qint64 column) {
            ListBoxExt* l = ListboxCVServo[size_t(n)];
            // Column 0 only holds the point number, so just edits of column 1 inside the list's
            // rows reach the values.
            if (row < 0 || row >= l->ListCount() || column != 1)
                return;
            v.pointSet(n, row, l->Cell(row, 1));
            CanvasCVServo[size_t(n)]->update();
        });
        connect(list, &ListBoxExt::GotFocus, this, [this, n] { host.setFocussedList(ListboxCVServo[size_t(n)]); });
        connect(list, &ListBox::ConstructContextualMenu, this, [this, n](QMenu* base, int, int) { listMenu(n, base); });
        connect(list, &ListBox::ContextualMenuAction, this, [this, n](QAction* item) {
            if (item)
                listMenuAction(n, item->text());
        });
        // The value is fetched from the list cell, not passed in, so the cell must already hold
        // the new value when the graph calls this.
        graph->valueSet = [this, n](qint64 row) { v.pointSet(n, row, ListboxCVServo[size_t(n)]->Cell(row, 1)); };
        graph->menuAction = [this, n](const QString& item) {
            // The menu action carries only its text, so the list it applies to has to be made the
            // focussed one first.
            host.setFocussedList(ListboxCVServo[size_t(n)]);
            host.UnifiedCMMAction(item);
        };
        splitter->setToolTip(QStringLiteral("drag and move this area here horizontally to change the widths of the tables"));
        splitter->dragged = [this, n](int dx) { moveSplitter(n, dx); };
    }

    connect(PushButtonSemaphoreServoReadCV0, &QPushButton::clicked, this, [this] {
        if (!readMayGo())
            return;
        // The CV is looked up in the model at each press rather than captured here, so a later
        // change in the model is followed.
        const mfx::Effects effects = v.readPressed(0, host.core().model.pSemaphoreServoStuetzProIntCV);
        render();
        host.run(effects);
    });
    connect(PushButtonSemaphoreServoWriteCV0, &QPushButton::clicked, this, [this] {
        host.run(v.writePressed(0, host.core().model.pSemaphoreServoStuetzProIntCV, settings().gLanguage));
    });
    // textEdited fires for typing but not for setText, so filling the field from code does not
    // come back as a user edit.
    connect(EditFieldSemaphoreServoCV0, &QLineEdit::textEdited, this,
            [this](const QString& text) { v.fieldEdited(text); });
    render();
}

QRect ServoPanel::pageGeometry() const
{
    // The third box ends at 88 + 2 * 370 = 828, and the height of 836 leaves the same 8 pixels
    // below it as above the first.
    return QRect(0, 0, 660, 96 + 2 * kListBoxHeight);
}

// Collects the two CV numbers from the model afresh on each call, so that an incoming value is
// matched against the current ones.
mfx::ServoValues::Cvs ServoPanel::cvs() const
{
    mfx::ServoValues::Cvs c;
    c.stuetz = host.core().model.pSemaphoreServoStuetzProIntCV;
    c.servo = host.core().model.pSemaphoreServoServoCV;
    return c;
}

// Values for other targets are declined with false. Both lists are pulled in first, whichever
// servo the value belongs to, so that cell texts not yet in `v` survive the next render().
bool ServoPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Servo)
        return false;
    for (int n = 0; n < 2; ++n)
        takeListTexts(n);
    return v.SetMFXSemaphoreServoValue(cvs(), cv, index, value);
}

QStringList ServoPanel::copyLines() const
{
    return v.copyLines(GroupBoxSemaphoreServo[0]->title());
}

QList<ListBoxExt*> ServoPanel::lists() const
{
    return {ListboxCVServo[0], ListboxCVServo[1]};
}

// Pulls in the cell texts, lets `v` reset the points with the `all` flag and the current
// selection, then shows the result. A servo other than 0 or 1 is ignored, since it indexes
// two-element arrays.
void ServoPanel::ReInitListBoxServo(qint64 servo, bool all)
{
    if (servo < 0 || servo > 1)
        return;
    takeListTexts(int(servo));
    v.ReInitListBoxServo(servo, all, selection(int(servo)));
    render();
}

bool ServoPanel::moveSplitter(int servo, int dx)
{
    if (servo < 0 || servo > 1)
        return false;
    MfxValueGraph* graph = CanvasCVServo[size_t(servo)];
    ListBoxExt* list = ListboxCVServo[size_t(servo)];
    MfxSplitter* splitter = CanvasHorizontalSliderCVServo[size_t(servo)];
    int graphWidth = graph->width(), listWidth = list->width();
    // A refused move returns before any control has been changed. Otherwise the widths left in the
    // two variables are applied below.
    if (!mfx::SplitterMove(graphWidth, listWidth, dx))
        return false;
    graph->resize(graphWidth, graph->height());
    splitter->move(splitter->x() + dx, splitter->y());
    // Splitter and list shift by the same dx, so they stay adjacent: with dx 20 from the initial
    // layout, the splitter goes from 428 to 448 and the list from 434 to 454.
    list->setGeometry(list->x() + dx, list->y(), listWidth, list->height());
    return true;
}

// The order matters: an open cell edit is finished first, then the cells are copied into `v`, and
// only then are the rows built from `v` and the selection. The plan for this servo must be filled
// before the send is started.
void ServoPanel::writeSelected(int servo)
{
    ListBoxExt* list = ListboxCVServo[size_t(servo)];
    list->FinishEditingCellIfNecessary();
    takeListTexts(servo);
    host.writePlans().servoRows[size_t(servo)] = v.writeRows(servo, selection(servo));
    host.writePlans().SendAllServoListMFXValues(servo);
}

void ServoPanel::listMenu(int servo, QMenu* base)
{
    ListBoxExt* list = ListboxCVServo[size_t(servo)];
    for (const QString& item : mfx::ValueListMenuItems(list->ListCount() > 0, list->SelCount() > 0, menuCaption))
        ContextualMenus::AppendItem(base, item);
}

void ServoPanel::listMenuAction(int servo, const QString& item)
{
    host.setFocussedList(ListboxCVServo[size_t(servo)]);
    host.UnifiedCMMAction(item);
}

// Copies column 1 into `v`, the fixed end points included. The row count is capped at
// kServoPoints, so extra list rows are never passed on.
void ServoPanel::takeListTexts(int servo)
{
    ListBoxExt* list = ListboxCVServo[size_t(servo)];
    const qint64 rows = std::min<qint64>(list->ListCount(), mfx::kServoPoints);
    for (qint64 r = 0; r < rows; ++r)
        v.pointSet(servo, r, list->Cell(r, 1));
}

// Turns the list of selected row numbers into one flag per row: with rows 1 and 4 selected, only
// elements 1 and 4 are true. An empty list gives an empty vector.
QVector<bool> ServoPanel::selection(int servo) const
{
    const ListBoxExt* list = ListboxCVServo[size_t(servo)];
    QVector<bool> selected(int(list->ListCount()), false);
    for (qint64 r : list->SelectedRows())
        if (r >= 0 && r < selected.size())
            selected[int(r)] = true;
    return selected;
}

void ServoPanel::render()
{
    showValue(EditFieldSemaphoreServoCV0, v.fieldText);
    for (int i = 0; i < 3; ++i)
        GroupBoxSemaphoreServo[size_t(i)]->setEnabled(v.groupEnabled[size_t(i)]);
    const mfx::ButtonBinding& r0 = v.fieldRead;
    const mfx::ButtonBinding& w0 = v.fieldWrite;
    PushButtonSemaphoreServoReadCV0->SetToM4CV(r0.cv, r0.startIndex, r0.byteCount, r0.enabled);
    PushButtonSemaphoreServoWriteCV0->SetToM4CV(w0.cv, w0.startIndex, w0.byteCount, w0.enabled);
    for (int n = 0; n < 2; ++n) {
        ListBoxExt* list = ListboxCVServo[size_t(n)];
        const QStringList& points = v.points[size_t(n)];
        {
            // Cell changes made here must not reach the CellAction handler as edits, so the list's
            // signals are blocked for this scope.
            const QSignalBlocker block(list);
            const qint64 rows = std::min<qint64>(list->ListCount(), points.size());
            for (qint64 r = 0; r < rows; ++r)
                if (list->Cell(r, 1) != points[int(r)])
                    list->SetCell(r, 1, points[int(r)]);
        }
        // With the list's signals blocked above, the graph gets no word of the new cells through
        // them and is told to repaint here.
        CanvasCVServo[size_t(n)]->update();
        const mfx::ButtonBinding& r = v.listRead[size_t(n)];
        const mfx::ButtonBinding& w = v.listWrite[size_t(n)];
        PushButtonServoReadAllServoCV[size_t(n)]->SetToM4CV(r.cv, r.startIndex, r.byteCount, r.enabled);
        PushButtonServoWriteSelectedServoCV[size_t(n)]->SetToM4CV(w.cv, w.startIndex, w.byteCount, w.enabled);
    }
}
