/*
 * Covers the speed table's 28 text cells, its seven template buttons and the write plan made from
 * selected rows. A template press fills the cells, and typing or the last byte of a table read
 * compares them with the templates to set the light. The first and last cells are fixed steps, 1
 * and 255, that clearing restores and writing leaves out. Row r is byte r + 2 of the CV
 * throughout. Two free helpers, for the context menu and the splitter, are checked at the end.
 */
#include <gtest/gtest.h>

#include "base/OptionTables.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/SpeedTableValues.h"

using namespace mfx;

namespace {

// The cells stay text, because the match compares text and not numbers.
QStringList templateCells(int n)
{
    return optiontables::gmGetSpeedTableTemplate(n).split(QLatin1Char(','));
}

using Look = SpeedTableValues::Look;

// Draws the seven buttons as one string, a dot for plain, b for blue and D for the remaining look,
// so a failed comparison shows the whole row at once.
QString looks(const SpeedTableValues& v)
{
    QString s;
    for (Look l : v.looks)
        s += l == Look::Plain ? QLatin1Char('.') : l == Look::Blue ? QLatin1Char('b') : QLatin1Char('D');
    return s;
}

TEST(SpeedTableValues, TemplateMatchIsByTextAndNeedsEveryRow)
{
    struct Case {
        const char* name;
        // Each case builds its own cells, so a changed row can't leak into the next one.
        std::function<QStringList()> cells;
        int expected;
    };
    const Case cases[] = {
        {"template 3", [] { return templateCells(3); }, 3},
        {"template 0", [] { return templateCells(0); }, 0},
        {"09 for 9", [] { QStringList c = templateCells(0); c[1] = QStringLiteral("09"); return c; }, -1},
        {"a blank before", [] { QStringList c = templateCells(4); c[9] = QStringLiteral(" 171"); return c; }, -1},
        {"one value not read", [] { QStringList c = templateCells(5); c[26].clear(); return c; }, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchingSpeedTemplate(c.cells()), c.expected) << c.name;
}

TEST(SpeedTableValues, TemplateLightFollowsPressesReleasesAndTheList)
{
    SpeedTableValues v;
    // Pressing shows the down look, and releasing turns it into the lasting blue one.
    v.templatePressed(0);
    EXPECT_EQ(looks(v), QStringLiteral("D......"));
    v.templateReleased(0);
    EXPECT_EQ(looks(v), QStringLiteral("b......"));
    EXPECT_EQ(v.cells, templateCells(0));

    v.templatePressed(5);
    v.templateReleased(5);
    // Only one template is lit at a time, so pressing 2 puts out the light of 5 before the
    // release.
    v.templatePressed(2);   // another template while 5 is lit
    EXPECT_EQ(looks(v), QStringLiteral("..D...."));
    EXPECT_EQ(v.activeTemplate, 2);
    v.templateReleased(2);
    v.templatePressed(2);   // the lit one again: no change until the release
    EXPECT_EQ(looks(v), QStringLiteral("..b...."));

    // Typing follows the list: the first keystroke that breaks the match drops the light,
    // the text that restores it brings it back.
    v.cellEdited(10, QStringLiteral("77"));
    EXPECT_EQ(looks(v), QStringLiteral("......."));
    EXPECT_EQ(v.activeTemplate, -1);
    v.cellEdited(10, templateCells(2)[10]);
    EXPECT_EQ(looks(v), QStringLiteral("..b...."));

    // A value set by the graph does not run the check.
    v.cellSet(10, QStringLiteral("99"));
    EXPECT_EQ(v.activeTemplate, 2);
}

TEST(SpeedTableValues, TableReadChecksOnceAfterItsLastByte)
{
    SpeedTableValues v;
    v.templatePressed(1);
    v.templateReleased(1);
    // The read drops the light and empties rows 1 to 26, the ones that will be sent. The fixed
    // first and last cells are filled at once.
    EXPECT_EQ(v.readAllPressed(), Effects{Effect::readSpeedTable()});
    EXPECT_EQ(v.activeTemplate, -1);
    EXPECT_EQ(v.cells[0], QStringLiteral("1"));
    EXPECT_EQ(v.cells[27], QStringLiteral("255"));
    for (int r = 1; r <= 26; ++r)
        EXPECT_TRUE(v.cells[r].isEmpty()) << r;

    const QStringList curve = templateCells(3);
    // No match is looked for while rows are still arriving. Row 26 is the last byte of the read,
    // and returning true reports that the check has run.
    for (int row = 1; row <= 25; ++row)
        EXPECT_FALSE(v.SetMFXSpeedtableValue(row, curve[row].toLongLong()));
    EXPECT_EQ(v.activeTemplate, -1);
    EXPECT_TRUE(v.SetMFXSpeedtableValue(26, curve[26].toLongLong()));
    EXPECT_EQ(v.activeTemplate, 3);

    // Index 29 lands in the fixed last row without a check; beyond the list nothing happens.
    EXPECT_FALSE(v.SetMFXSpeedtableValue(27, 200));
    EXPECT_EQ(v.cells[27], QStringLiteral("200"));
    EXPECT_EQ(v.activeTemplate, 3);
    const QStringList before = v.cells;
    // Rows 28 and -1 lie just outside the list on either side and must not change or extend it.
    EXPECT_FALSE(v.SetMFXSpeedtableValue(28, 7));
    EXPECT_FALSE(v.SetMFXSpeedtableValue(-1, 7));
    EXPECT_EQ(v.cells, before);
}

TEST(SpeedTableValues, ClearingTheSelectionKeepsTheFixedSteps)
{
    SpeedTableValues v;
    v.templatePressed(6);
    QVector<bool> selected(28, false);
    selected[0] = selected[4] = selected[27] = true;
    // The wrong value is planted so that the test tells restoring the fixed 255 apart from merely
    // skipping the row.
    v.cells[27] = QStringLiteral("9");
    v.ReInitListBoxSpeed(false, selected);
    EXPECT_EQ(v.cells[0], QStringLiteral("1"));
    EXPECT_EQ(v.cells[27], QStringLiteral("255"));
    EXPECT_TRUE(v.cells[4].isEmpty());
    EXPECT_EQ(v.cells[5], templateCells(6)[5]);
    // A selection shorter than the list touches only the rows it has.
    v.ReInitListBoxSpeed(false, QVector<bool>{false, true});
    EXPECT_TRUE(v.cells[1].isEmpty());
    EXPECT_EQ(v.cells[2], templateCells(6)[2]);
}

TEST(SpeedTableValues, OnlyTheSpeedTableCallArmsThePageAndClearingDisarmsIt)
{
    SpeedTableValues v;
    // Neither the operation nor the 999 pair is enough alone: Motor with other numbers and a servo
    // call with 999 are both turned down.
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::Motor, {18, 0, 1, 1, 1}, true}));
    EXPECT_FALSE(v.arm(PanelCall{PanelOp::SemaphoreServo, {18, 999, 999, 3}, true}));
    EXPECT_EQ(v.readAll, ButtonBinding{});
    EXPECT_TRUE(v.arm(PanelCall{PanelOp::Motor, {18, 999, 999, 3, 26}, true}));
    // Start 3 and count 26 match rows 1 to 26, since row 1 is byte 3. The fixed cells are left out
    // of the binding.
    EXPECT_EQ(v.readAll, (ButtonBinding{18, 3, 26, true}));
    EXPECT_EQ(v.writeSelected, (ButtonBinding{18, 3, 26, true}));

    v.templatePressed(4);
    v.clear();
    EXPECT_EQ(v.readAll, ButtonBinding{});
    EXPECT_EQ(v.writeSelected, ButtonBinding{});
    EXPECT_EQ(v.activeTemplate, -1);
    EXPECT_EQ(looks(v), QStringLiteral("......."));
    // Clearing keeps all 28 rows, because reads and edits address them by position.
    EXPECT_EQ(v.cells.size(), 28);
    EXPECT_TRUE(v.cells[13].isEmpty());
    EXPECT_EQ(v.cells[27], QStringLiteral("255"));
}

TEST(SpeedTableValues, WriteRowsCarryTheSelectionAndRefuseValuesAboveAByte)
{
    SpeedTableValues v;
    v.templatePressed(1);
    QVector<bool> selected(28, false);
    selected[0] = selected[5] = selected[27] = true;
    WritePlan p = PlanSpeedTable(18, v.writeRows(selected));
    ASSERT_EQ(p.refusal, WritePlan::Refusal::None);
    ASSERT_EQ(p.rows.size(), 1);
    // Of the three selected rows only row 5 is sent, as byte 5 + 2 = 7. The fixed rows 0 and 27
    // are dropped without spoiling the rest.
    EXPECT_EQ(p.rows[0].bytes, (QVector<ByteWrite>{{18, 7, 14}}));

    // Exactly the fixed steps: refused as a whole.
    selected[5] = false;
    EXPECT_EQ(PlanSpeedTable(18, v.writeRows(selected)).refusal, WritePlan::Refusal::InvalidLineSelected);

    // 300 is refused before anything goes out, never written as 44.
    v.cellEdited(5, QStringLiteral("300"));
    selected[5] = true;
    p = PlanSpeedTable(18, v.writeRows(selected));
    // The plan carries the offending number, so a message can name it.
    EXPECT_EQ(p.refusal, WritePlan::Refusal::ValueOutOfRange);
    EXPECT_EQ(p.badValue, 300);
}

TEST(SpeedTableValues, ValueListMenuAndSplitter)
{
    // Returning the name itself as the caption lets the expected lists be written as plain names.
    const auto caption = [](const char* name) { return QString::fromLatin1(name); };
    const QStringList zoom{"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"};
    EXPECT_EQ(ValueListMenuItems(false, false, caption), zoom);
    // The first flag adds select all, copy as enumeration and the separator. The second adds the
    // copy, clear and deselect entries, and the zoom entries close the menu in all three cases.
    EXPECT_EQ(ValueListMenuItems(true, false, caption),
              QStringList({"EditSelectAll", "LanguageTextCopyAsEnumeration", "-"}) + zoom);
    EXPECT_EQ(ValueListMenuItems(true, true, caption),
              QStringList({"EditCopy", "EditCopySpecial", "EditClear", "EditSelectAll", "EditDeselectAll",
                           "LanguageTextCopyAsEnumeration", "-"}) +
                  zoom);

    struct Case {
        int graph, list, dx;
        bool moves;
    };
    // A move takes from one side what it gives to the other, and is refused when a side gets too
    // narrow. The graph may shrink from 100 to 81 but not to 80; the list may go from 120 to 90
    // but not to 70.
    const Case cases[] = {{300, 120, 50, false}, {300, 120, 30, true}, {100, 300, -20, false}, {100, 300, -19, true}};
    for (const Case& c : cases) {
        // SplitterMove changes both widths in place, so each case works on copies. After a refusal
        // both must still hold their starting values.
        int graph = c.graph, list = c.list;
        EXPECT_EQ(SplitterMove(graph, list, c.dx), c.moves) << c.dx;
        EXPECT_EQ(graph, c.moves ? c.graph + c.dx : c.graph);
        EXPECT_EQ(list, c.moves ? c.list - c.dx : c.list);
    }
}

}
