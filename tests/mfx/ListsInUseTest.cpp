#include <QComboBox>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ListUse.h"
#include "MfxStationFixture.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "controls/funcmap/SUSIListBox.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/OutputsPanel.h"
#include "mfx/areas/SusiPanel.h"

using listuse::click;
using listuse::rightClick;

namespace {

QString caption(const char* item)
{
    return ContextualMenus::ApplicationMenuCaption(QLatin1String(item));
}

QVector<qint64> allRows(const ListBox* list)
{
    QVector<qint64> rows;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        rows << r;
    return rows;
}

// The mfx window in front on a decoder behind the loopback station, after its structure has been
// read: its lists as a user clicks, scrolls and edits them, and the Edit menu's commands on them.
class ListsInUse : public MfxStationFixture {
protected:
    void TearDown() override
    {
        helpers().clipboardSetHook = nullptr;
        MfxStationFixture::TearDown();
    }
    void open(const char* image)
    {
        helpers().clipboardSetHook = [this](const QString& t) { clipboard = t; };
        loadDecoder(image);
        ASSERT_FALSE(HasFatalFailure());
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [] {};
        w->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([this] { return w->isActiveWindow(); }));
        w->SetLocalID(decoder.address);
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        ASSERT_TRUE(idle());
    }
    bool idle()
    {
        return testsupport::waitUntil([&] { return !w->core().busyVisible && !w->core().thisReadingIsPending; }, 10000);
    }
    bool choose(const char* item) { return listuse::choose(w->MenuBarOfWindow, QLatin1String(item)); }
    // Chooses a row of a popup as the user does.
    static void pick(QComboBox* popup, int row)
    {
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }
    // Types into a cell: the cell's editor, then Return. An editor closed before may still wait
    // for its deletion.
    static void type(ListBoxExt* list, qint64 row, qint64 column, const QString& text)
    {
        list->EditCell(row, column);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : list->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text to the list on its way out.
        QCoreApplication::processEvents();
    }

    QString clipboard;
};

}

TEST_F(ListsInUse, StructureAndVersionListsOfferTheEditCommandsAndTakeTheFocus)
{
    open("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    const QStringList withSelection = {caption("EditCut"), caption("EditCopy"), caption("EditClear"),
                                       caption("EditSelectAll"), caption("EditDeselectAll")};
    struct Case {
        mfx::Page page;
        ListBoxExt* list;
    } cases[] = {
        {mfx::Page::Identify, w->ListboxM4RootBlockbeschreibung},
        {mfx::Page::Identify, w->ListboxM4RootElements},
        {mfx::Page::Identify, w->ListboxM4RootGroupOffsets},
        {mfx::Page::Identify, w->ListboxM4Directory[0]},
        {mfx::Page::Identify, w->ListboxM4Directory[4]},
        {mfx::Page::Identify, w->ListboxM4Directory[13]},
        {mfx::Page::Info, w->ListboxM4VersionStrings},
    };
    for (const Case& c : cases) {
        ListBoxExt* list = c.list;
        SCOPED_TRACE(list->objectName().toStdString());
        w->showPage(c.page);
        ASSERT_GE(list->ListCount(), 2);

        // A press into the list makes it the list the Edit menu works on.
        click(list, 1);
        EXPECT_EQ(w->focussedList(), list);
        clipboard.clear();
        EXPECT_TRUE(choose("EditCopy"));
        EXPECT_EQ(clipboard, list->Cell(1, -1));

        // Its menu offers the commands for its rows and selection, and acts on it also when no
        // list has been chosen since the page was shown.
        w->showPage(mfx::Page::Motor);
        w->showPage(c.page);
        EXPECT_EQ(w->focussedList(), nullptr);
        EXPECT_EQ(rightClick(list, 0, caption("EditSelectAll")), withSelection);
        EXPECT_EQ(w->focussedList(), list);
        EXPECT_EQ(list->SelectedRows(), allRows(list));
        EXPECT_TRUE(choose("EditDeselectAll"));
        EXPECT_EQ(list->SelCount(), 0);
    }

    // A list without rows opens no menu.
    w->showPage(mfx::Page::Identify);
    ASSERT_EQ(w->ListboxM4Directory[1]->ListCount(), 0);
    EXPECT_EQ(rightClick(w->ListboxM4Directory[1], 0), QStringList());
}

TEST_F(ListsInUse, ClearOnAStructureListTakesItsSelectedRowsAwayForGood)
{
    open("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    ListBoxExt* list = w->ListboxM4RootGroupOffsets;
    const QString third = list->Cell(3, -1);
    click(list, 1);
    click(list, 2, Qt::ShiftModifier);
    EXPECT_EQ(rightClick(list, 2, caption("EditClear")).size(), 5);
    ASSERT_EQ(list->ListCount(), 14);
    EXPECT_EQ(list->Cell(1, -1), third);
    // Answers for the other pages redraw the window: the rows stay away.
    w->showPage(mfx::Page::Info);
    QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
    ASSERT_TRUE(idle());
    EXPECT_EQ(list->ListCount(), 14);
    EXPECT_EQ(list->Cell(1, -1), third);
}

TEST_F(ListsInUse, RedrawsKeepTheSelectionAndScrollPlaceOfTheLists)
{
    open("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    ListBoxExt* offsets = w->ListboxM4RootGroupOffsets;
    click(offsets, 3);
    click(offsets, 5, Qt::ControlModifier);
    offsets->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const qint64 top = offsets->ScrollPosition();
    ASSERT_GT(top, 0);
    ListBoxExt* versions = w->ListboxM4VersionStrings;
    w->showPage(mfx::Page::Info);
    // A first firmware read fills the version rows; the second one below answers with the same.
    QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
    ASSERT_TRUE(idle());
    ASSERT_FALSE(versions->Cell(4, 1).isEmpty());
    decoder.requests.clear();
    click(versions, 4);
    click(versions, 6, Qt::ControlModifier);
    const QString before = versions->Cell(4, 1);

    // The firmware read answers row by row and shows and hides the busy indicator.
    QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
    ASSERT_TRUE(idle());
    EXPECT_NE(decoder.requests.filter(QStringLiteral("read ")).size(), 0);
    EXPECT_EQ(offsets->SelectedRows(), (QVector<qint64>{3, 5}));
    EXPECT_EQ(offsets->ScrollPosition(), top);
    EXPECT_EQ(versions->SelectedRows(), (QVector<qint64>{4, 6}));
    EXPECT_EQ(versions->Cell(4, 1), before);

    // During a new read a list keeps the row the user chose while it fills.
    w->showPage(mfx::Page::Identify);
    ListBoxExt* elements = w->ListboxM4RootElements;
    // The read starts by emptying the list.
    bool emptied = false;
    qint64 rowsWhenChosen = -1;
    const QMetaObject::Connection chooser = QObject::connect(&decoder, &SimMfxDecoder::answered, [&] {
        emptied = emptied || elements->ListCount() == 0;
        if (emptied && rowsWhenChosen < 0 && elements->ListCount() >= 2) {
            rowsWhenChosen = elements->ListCount();
            click(elements, 0);
        }
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(idle());
    QObject::disconnect(chooser);
    ASSERT_GT(rowsWhenChosen, 0);
    EXPECT_GT(elements->ListCount(), rowsWhenChosen);
    EXPECT_EQ(elements->SelectedRows(), QVector<qint64>{0});
}

namespace {

// The rows of a copy as the clipboard holds them, the heading line left out.
QStringList copiedRows(const QString& clipboard, const ListBox* list)
{
    QStringList lines = clipboard.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    if (settings().gSelectAllIncludesHeader && list->HasHeading() && lines.size() > 1)
        lines.removeFirst();
    return lines;
}

struct MappingCase {
    const char* image;
    int family;   // the decoder type chosen for the mapping read
    bool grid64;
};

class MappingGrids : public ListsInUse, public ::testing::WithParamInterface<MappingCase> {};

}

TEST_P(MappingGrids, SelectCopyAndClearSeveralLines)
{
    const MappingCase& c = GetParam();
    open(c.image);
    ASSERT_FALSE(HasFatalFailure());
    auto* page = w->area<FuncMappingPanel>();
    ListBoxExt* grid = c.grid64 ? static_cast<ListBoxExt*>(page->ListboxFuncMapping64) : page->ListboxFuncMapping16;
    FuncMapIconBasic* basic = page->ListboxFuncBasic;
    w->showPage(mfx::Page::FuncMapping);
    pick(page->PopupMenuM4FuncMapping, c.family);
    QTest::mouseClick(page->PushButtonMappingReadAllCVs, Qt::LeftButton);
    ASSERT_TRUE(idle());
    ASSERT_GE(grid->ListCount(), 4);
    // Every line as the grid shows it: the texts and the ticks of its cells.
    const auto shown = [grid] {
        QStringList lines;
        for (qint64 r = 0; r < grid->ListCount(); ++r) {
            QString line;
            for (qint64 col = 0; col < grid->ColumnCount(); ++col)
                line += grid->Cell(r, col) + (grid->CellCheck(r, col) ? QStringLiteral("[x]|") : QStringLiteral("[ ]|"));
            lines << line;
        }
        return lines;
    };

    click(grid, 0);
    click(grid, 2, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), (QVector<qint64>{0, 1, 2}));
    EXPECT_EQ(w->focussedList(), grid);
    EXPECT_TRUE(choose("EditCopy"));
    EXPECT_EQ(copiedRows(clipboard, grid), (QStringList{grid->Cell(0, -1), grid->Cell(1, -1), grid->Cell(2, -1)}));

    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(grid->SelectedRows(), allRows(grid));
    EXPECT_EQ(basic->SelectedRows(), allRows(basic));
    const QStringList read = shown();
    EXPECT_TRUE(choose("EditClear"));
    const QStringList cleared = shown();
    EXPECT_NE(cleared, read);
    // Every line is as empty as a grid emptied whole.
    if (c.grid64)
        page->ListboxFuncMapping64->ClearAllValues(true);
    else
        page->ListboxFuncMapping16->ClearAllValues(true);
    EXPECT_EQ(cleared, shown());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, MappingGrids,
                         ::testing::Values(MappingCase{"loco-decoder.json", 2, true}, MappingCase{"mapping16-decoder.json", 8, false}),
                         [](const ::testing::TestParamInfo<MappingCase>& info) {
                             return std::string(info.param.grid64 ? "SixtyFourLines" : "SixteenLines");
                         });

TEST_F(ListsInUse, SusiListSelectsCopiesAndClearsSeveralRows)
{
    open("sound-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    auto* susi = w->area<SusiPanel>();
    SUSIListBox* list = susi->ListboxSusiCV[3];
    w->showPage(mfx::Page::Susi);
    QTest::mouseClick(susi->PushButtonSusiReadCV[3], Qt::LeftButton);
    ASSERT_TRUE(idle());
    ASSERT_EQ(list->Cell(39, 1), QStringLiteral("139"));
    const QString kept = list->Cell(6, 1);
    ASSERT_FALSE(kept.isEmpty());

    click(list, 2);
    click(list, 5, Qt::ShiftModifier);
    EXPECT_EQ(list->SelectedRows(), (QVector<qint64>{2, 3, 4, 5}));
    EXPECT_TRUE(choose("EditCopy"));
    EXPECT_EQ(copiedRows(clipboard, list).size(), 4);
    EXPECT_TRUE(choose("EditClear"));
    for (qint64 r : {2, 3, 4, 5})
        EXPECT_EQ(list->Cell(r, 1), QString()) << r;
    EXPECT_EQ(list->Cell(6, 1), kept);
    EXPECT_EQ(list->ListCount(), 40);
    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(list->SelectedRows(), allRows(list));
}

// A right click on a cell's menu marker asks for the list's contextual menu and for nothing else:
// no value menu, no editor, and neither the cell nor the row's mark changes.
TEST_F(ListsInUse, ARightClickOnAMenuMarkerOpensTheContextualMenuAlone)
{
    open("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    auto* mapping = w->area<FuncMappingPanel>();
    auto* outputs = w->area<OutputsPanel>();
    qint64 modeRow = -1;
    for (int r = 0; r < outputs->ListboxOutputs->ListCount() && modeRow < 0; ++r)
        if (outputs->values.IsMenuCell(r, 4))
            modeRow = r;
    ASSERT_GE(modeRow, 0);
    // Any value menu that opens is answered with a value, as a user picking one would.
    MenuRunner::Scoped runner([](const PopupMenu& menu, const QPoint&) { return menu.Count() > 3 ? 3 : -1; });
    const QStringList outputsMenu = {caption("EditCopy"),   caption("EditClear"),   caption("EditSelectAll"),
                                     caption("EditDeselectAll"), QStringLiteral("-"), caption("ViewZoomIn"),
                                     caption("ViewZoomOut"), caption("ViewZoomDefault")};
    struct Case {
        const char* name;
        mfx::Page page;
        ListBoxExt* list;
        qint64 row;
        int column;
        std::function<bool()> marked;
        QStringList menu;   // the list's contextual menu; the grids have none
    } cases[] = {
        {"64-line grid, Byte1", mfx::Page::FuncMapping, mapping->ListboxFuncMapping64, 1, 1,
         [&] { return mapping->ListboxFuncMapping64->IsChanged(1); }, {}},
        {"64-line grid, Byte3", mfx::Page::FuncMapping, mapping->ListboxFuncMapping64, 2, 3,
         [&] { return mapping->ListboxFuncMapping64->IsChanged(2); }, {}},
        {"icon grid, icon number", mfx::Page::FuncMapping, mapping->ListboxFuncBasic, 1, 2,
         [&] { return mapping->ListboxFuncBasic->IsChanged(0); }, {}},
        {"outputs, mode", mfx::Page::Outputs, outputs->ListboxOutputs, modeRow, 4,
         [&] { return outputs->values.IsChanged(int(modeRow)); }, outputsMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->showPage(c.page);
        ListBoxExt* list = c.list;
        ASSERT_GT(list->ListCount(), c.row);
        const QString before = list->Cell(c.row, -1);
        const QString entryBefore = list->Cell(c.row - 1, -1);
        const int shown = runner.Calls();
        EXPECT_EQ(listuse::rightClickAt(list, listuse::markerPoint(list, c.row, c.column)), c.menu);
        EXPECT_EQ(runner.Calls(), shown);
        for (const QLineEdit* editor : list->findChildren<QLineEdit*>())
            EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(list->Cell(c.row, -1), before);
        EXPECT_EQ(list->Cell(c.row - 1, -1), entryBefore);
        EXPECT_FALSE(c.marked());
    }

    // A left click on the marker still opens the value menu.
    w->showPage(mfx::Page::FuncMapping);
    const int shown = runner.Calls();
    QTest::mouseClick(mapping->ListboxFuncMapping64->viewport(), Qt::LeftButton, {},
                      listuse::markerPoint(mapping->ListboxFuncMapping64, 1, 1));
    EXPECT_EQ(runner.Calls(), shown + 1);
}

TEST_F(ListsInUse, AnEditOrAReadAfterClearOrCutReachesTheOutputsTheRowsShow)
{
    open("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    auto* page = w->area<OutputsPanel>();
    ListBoxExt* list = page->ListboxOutputs;
    w->showPage(mfx::Page::Outputs);
    // The CVs "Read outputs" asks the decoder for, in order, once every row shows its values.
    const auto readAll = [&] {
        decoder.requests.clear();
        QTest::mouseClick(page->PushButtonOutputsReadAllCVs, Qt::LeftButton);
        const auto shown = [&] {
            for (qint64 r = 0; r < list->ListCount(); ++r) {
                bool any = false;
                for (int c = 4; c <= 9; ++c)
                    any = any || !list->Cell(r, c).isEmpty();
                if (!any)
                    return false;
            }
            return !w->core().busyVisible;
        };
        EXPECT_TRUE(testsupport::waitUntil(shown));
        QVector<qint64> asked;
        for (const QString& request : decoder.requests)
            asked << (request.startsWith(QLatin1String("read ")) ? request.mid(5).section(u',', 0, 0).toLongLong() : -1);
        return asked;
    };
    ASSERT_EQ(list->ListCount(), 4);
    EXPECT_EQ(readAll(), (QVector<qint64>{41, 42, 43, 44}));
    const auto rowNames = [list] {
        QStringList names;
        for (qint64 r = 0; r < list->ListCount(); ++r)
            names << list->Cell(r, 0) + QLatin1Char(' ') + list->Cell(r, 1);
        return names;
    };
    const auto memory = [this] {
        QMap<int, QByteArray> m;
        for (int cv = 0; cv < 1024; ++cv)
            if (!decoder.bytes(cv).isEmpty())
                m.insert(cv, decoder.bytes(cv));
        return m;
    };

    // Each step takes rows away, then types 77 into the dimmer cell of the first row that is left;
    // its byte index follows that output's type.
    struct Step {
        const char* command;
        QVector<qint64> removed;
        int dimmerIndex;
    } steps[] = {{"EditClear", {0}, 2}, {"EditCut", {0, 1}, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        QStringList left = rowNames();
        QVector<qint64> cvs;
        for (qint64 r = list->ListCount() - 1; r >= 0; --r)
            if (step.removed.contains(r))
                left.removeAt(int(r));
        for (qint64 r = 0; r < list->ListCount(); ++r)
            if (!step.removed.contains(r))
                cvs << list->CellTag(r, 0).toLongLong();
        for (qint64 r : step.removed)
            click(list, r, r == step.removed.first() ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_EQ(list->SelectedRows(), step.removed);
        EXPECT_TRUE(choose(step.command));
        EXPECT_EQ(rowNames(), left);
        EXPECT_EQ(page->values.rows.size(), list->ListCount());
        EXPECT_EQ(readAll(), cvs);

        const qint64 cv = cvs.first();
        type(list, 0, 5, QStringLiteral("77"));
        EXPECT_EQ(list->Cell(0, 5), QStringLiteral("77"));
        QMap<int, QByteArray> expected = memory();
        expected[int(cv)][step.dimmerIndex] = char(77);
        decoder.requests.clear();
        QTest::mouseClick(page->PushButtonOutputsWriteSelectedCVs, Qt::LeftButton);
        ASSERT_TRUE(idle());
        const QStringList written = decoder.requests.filter(QStringLiteral("write "));
        EXPECT_TRUE(written.contains(QStringLiteral("write %1,%2,77").arg(cv).arg(step.dimmerIndex))) << written.join(' ').toStdString();
        for (const QString& request : written)
            EXPECT_TRUE(request.startsWith(QStringLiteral("write %1,").arg(cv))) << request.toStdString();
        EXPECT_EQ(memory(), expected);
        EXPECT_FALSE(page->values.IsChanged(0));
    }

    // A new identification read brings every group back, and Read asks for all of them again.
    w->showPage(mfx::Page::Identify);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(idle());
    w->showPage(mfx::Page::Outputs);
    ASSERT_EQ(list->ListCount(), 4);
    EXPECT_EQ(readAll(), (QVector<qint64>{41, 42, 43, 44}));
}
