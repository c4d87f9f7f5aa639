/*
 * Checks the outputs list of a decoder from the scan to the write plan. The tests build a list
 * with scanned() and then feed it either bytes read, through SetMFXOutputsValue, or typed text,
 * through CellEdited. Both end in the six value cells of a row, but of these two only typing marks
 * the row as changed. GetM4Value and the write plan take their bytes from the same cells. Rows
 * have to exist before values arrive, because a byte read finds its row by CV.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/OutputsValues.h"

using namespace mfx;

namespace {

// The first two physical outputs are named from these words, "Light front" and "Light back".
// Passing them in keeps the expected names independent of a language setting.
const OutputNameWords kEnglish{QStringLiteral("Light"), QStringLiteral("front"), QStringLiteral("back")};

// The outputs block of a decoder: start CV 100, groups one CV apart.
OutputsValues scanned(std::initializer_list<std::pair<qint64, qint64>> groups)
{
    OutputsValues v;
    qint64 number = 1;
    for (const auto& g : groups) {
        // Each pair is a group's type and its byte count. The number starts at 1, so the first
        // group sits at CV 101 and the third at CV 103.
        v.EnableOutputs(100 + number, number, g.first, g.second, kEnglish);
        ++number;
    }
    return v;
}

// Writes the editable columns as digits so that a table can hold them as text. Flags 0 to 5 stand
// for columns 4 to 9: flags 0, 1 and 2 give "456", flags 4 and 5 give "89".
QString editable(const OutputsListRow& r)
{
    QString s;
    for (int c = 0; c < 6; ++c)
        if (r.editable[size_t(c)])
            s += QString::number(c + 4);
    return s;
}

}

TEST(OutputsValues, ScanNamesNumbersAndEditableCellsPerType)
{
    // The types are mixed on purpose, since names count within a type and not over the whole list:
    // the sixth group is the second sound group and so becomes "Sound-Slot 2".
    OutputsValues v = scanned({{16, 6}, {16, 6}, {16, 6}, {18, 3}, {17, 3}, {18, 3}, {21, 1}, {19, 2}, {25, 4}});
    struct Want {
        const char* number;
        const char* name;
        const char* type;
        const char* cells;
    };
    // The third physical output starts the AUX names at 1. A logical group has no name yet,
    // because its name comes from an effect byte that the scan does not bring. "Servo  #1" has two
    // spaces, and the comparison is exact.
    const Want want[] = {
        {"#01", "Light front", "Physical", "456"}, {"#02", "Light back", "Physical", "456"},
        {"#03", "AUX1", "Physical", "456"},        {"#04", "Sound-Slot 1", "Sound", "89"},
        {"#05", "", "Logical", "47"},              {"#06", "Sound-Slot 2", "Sound", "89"},
        {"#07", "", "Hobby Light", "5"},           {"#08", "Servo  #1", "Servo", ""},
        {"#09", "'Flip-Flop' #1", "FlipFlop", ""},
    };
    // Stops the test here on a wrong size, since the loop below indexes nine rows.
    ASSERT_EQ(v.rows.size(), 9);
    for (int r = 0; r < 9; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(v.rows[r].number, QLatin1String(want[r].number));
        EXPECT_EQ(v.rows[r].name, QLatin1String(want[r].name));
        EXPECT_EQ(v.rows[r].typeText, QLatin1String(want[r].type));
        EXPECT_EQ(editable(v.rows[r]), QLatin1String(want[r].cells));
    }
    EXPECT_TRUE(v.buttonsEnabled);

    // Numbers are padded to two digits but not cut to two. The timer is output 123 and still "#1",
    // being the first of its type.
    OutputsValues wide;
    wide.EnableOutputs(223, 123, 20, 2, kEnglish);
    EXPECT_EQ(wide.rows[0].number, QStringLiteral("#123"));
    EXPECT_EQ(wide.rows[0].name, QStringLiteral("Timer #1"));
}

TEST(OutputsValues, AGroupReportedAgainIsRefreshedInPlace)
{
    OutputsValues v = scanned({{18, 3}, {18, 3}});
    v.SetMFXOutputsValue(102, 2, 77);
    v.MarkAsChanged(1, true);
    // Switched off by hand so that a repeated report which enabled the buttons again would show
    // up.
    v.buttonsEnabled = false;
    v.EnableOutputs(102, 2, 18, 3, kEnglish);
    ASSERT_EQ(v.rows.size(), 2);
    // The repeated group keeps its slot; counting it as a new one would give "Sound-Slot 3".
    EXPECT_EQ(v.rows[1].name, QStringLiteral("Sound-Slot 2"));
    EXPECT_EQ(v.rows[1].values[5], QStringLiteral("77"));
    EXPECT_TRUE(v.IsChanged(1));
    EXPECT_FALSE(v.buttonsEnabled);
}

TEST(OutputsValues, BytesReadLandInTheCellOfTheirTypeAndIndex)
{
    // physical, logical, sound, hobby light, servo; then a second row with the first row's CV
    OutputsValues v = scanned({{16, 6}, {17, 3}, {18, 3}, {21, 1}, {19, 2}});
    // The copy also has CV 101. Its cells are emptied so that a value landing in the second match
    // instead of the first would be seen.
    v.rows.append(v.rows[0]);
    v.rows[5].values.fill(QString());
    struct Case {
        qint64 cv, index, value;
        int row, column;   // column -1: nothing changes anywhere
    };
    // The same index means a different column for each type: index 2 is column 5 in a physical
    // row, 7 in a logical one and 9 in a sound one. The servo row has no cell for its byte, and CV
    // 999 belongs to no row.
    const Case cases[] = {
        {101, 1, 3, 0, 4}, {101, 2, 200, 0, 5}, {101, 3, 1, 0, 6}, {102, 1, 5, 1, 4}, {102, 2, 9, 1, 7},
        {102, 3, 4, -1, -1}, {103, 1, 2, 2, 8}, {103, 2, 60, 2, 9}, {104, 1, 12, 3, 5}, {105, 1, 7, -1, -1},
        {999, 1, 7, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("cv %1 index %2").arg(c.cv).arg(c.index).toStdString());
        // A copy of all rows from before the call, so that every other cell can be checked as
        // untouched, not just the expected one.
        const QVector<OutputsListRow> before = v.rows;
        v.SetMFXOutputsValue(c.cv, c.index, c.value);
        for (int r = 0; r < v.rows.size(); ++r)
            for (int col = 4; col <= 9; ++col) {
                const QString& now = v.rows[r].values[size_t(col - 4)];
                if (r == c.row && col == c.column)
                    EXPECT_EQ(now, QString::number(c.value));
                else
                    EXPECT_EQ(now, before[r].values[size_t(col - 4)]) << r << ":" << col;
            }
        for (const OutputsListRow& r : v.rows)
            EXPECT_FALSE(r.changed);
    }
    // Index 1 of a logical group is its effect and also sets the row's name; the 5 stored in the
    // loop gave this one. The later byte at index 2 left the name alone.
    EXPECT_EQ(v.rows[1].name, QStringLiteral("DOPPLER"));
    v.SetMFXOutputsValue(102, 1, 0);
    EXPECT_EQ(v.rows[1].name, QStringLiteral("undefined in v3"));
    EXPECT_EQ(LogicalEffectName(12), QStringLiteral("Alt. Motorsound"));
    EXPECT_EQ(LogicalEffectName(13), QStringLiteral("undefined in v3"));
}

TEST(OutputsValues, AnEditKeepsTheNumberModulo256AndMarksTheRow)
{
    // The fraction is cut off first, then the remainder keeps its sign: 300 - 256 = 44, and -300
    // gives -44, not 212. Text that is no number counts as 0, while an empty cell stays empty.
    // 99999999999 is one less than a multiple of 256, hence 255.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"511", "255"}, {"300", "44"}, {"256", "0"}, {"12.7", "12"}, {"-5", "-5"},
                 {"-300", "-44"}, {"abc", "0"}, {"", ""}, {"99999999999", "255"}};
    for (const auto& c : cases) {
        // A new list for each case, so the changed mark can only come from this edit.
        OutputsValues v = scanned({{16, 6}});
        v.CellEdited(0, 5, QLatin1String(c.typed));
        EXPECT_EQ(v.rows[0].values[1], QLatin1String(c.kept)) << c.typed;
        EXPECT_TRUE(v.IsChanged(0)) << c.typed;
    }
}

TEST(OutputsValues, TheBytesToWriteAreOnlyThoseTheListHolds)
{
    OutputsValues v = scanned({{17, 3}, {19, 2}, {16, 6}});
    v.SetMFXOutputsValue(101, 1, 4);
    v.SetMFXOutputsValue(101, 2, 9);
    v.CellEdited(2, 5, QStringLiteral("-1"));
    // The index counts from 1 as in the decoder's group. An index without a cell in that type
    // gives no value, as does the whole servo row.
    EXPECT_EQ(v.GetM4Value(0, 1), std::optional<qint64>(4));
    EXPECT_EQ(v.GetM4Value(0, 2), std::optional<qint64>(9));
    EXPECT_EQ(v.GetM4Value(0, 3), std::nullopt);
    EXPECT_EQ(v.GetM4Value(1, 1), std::nullopt);
    EXPECT_EQ(v.GetM4Value(2, 1), std::nullopt);   // never read, never typed
    // A negative number is still returned here; only an empty or absent cell gives nullopt.
    EXPECT_EQ(v.GetM4Value(2, 2), std::optional<qint64>(-1));
    // The rows just before and just after the list. Reading gives nothing, and marking or editing
    // must not touch memory outside the rows.
    for (int row : {-1, 3}) {
        EXPECT_EQ(v.GetM4Value(row, 1), std::nullopt);
        EXPECT_FALSE(v.IsChanged(row));
        v.MarkAsChanged(row, true);
        v.CellEdited(row, 4, QStringLiteral("1"));
    }
    EXPECT_FALSE(v.IsChanged(0));
    v.MarkAsChanged(0, true);
    EXPECT_TRUE(v.IsChanged(0));
    v.MarkAsChanged(0, false);
    EXPECT_FALSE(v.IsChanged(0));

    // A six-byte physical group of which only the dimmer was typed: the writer gets that byte
    // alone (the negative one is not written either), and no byte of the servo.
    v.CellEdited(2, 5, QStringLiteral("120"));
    v.MarkAsChanged(1, true);
    const WritePlan plan = PlanOutputs(v.writeRows({1, 2}));
    ASSERT_EQ(plan.refusal, WritePlan::Refusal::None);
    ASSERT_EQ(plan.rows.size(), 2);
    // The plan keeps the requested order. The servo is marked as changed but holds no byte, so its
    // row stays in the plan with an empty list.
    EXPECT_TRUE(plan.rows[0].bytes.isEmpty());
    ASSERT_EQ(plan.rows[1].bytes.size(), 1);
    EXPECT_EQ(plan.rows[1].bytes[0].cv, 103);
    EXPECT_EQ(plan.rows[1].bytes[0].index, 2);
    EXPECT_EQ(plan.rows[1].bytes[0].value, 120);
}

TEST(OutputsValues, ClearingEmptiesValuesAndMarksButKeepsRows)
{
    OutputsValues empty;
    empty.ClearAllOutputsCVs();
    EXPECT_TRUE(empty.rows.isEmpty());

    OutputsValues v = scanned({{16, 6}, {18, 3}});
    v.SetMFXOutputsValue(101, 1, 3);
    // Typing sets both a value and the changed mark, so clearing has both to undo in this row.
    v.CellEdited(1, 9, QStringLiteral("60"));
    v.ClearAllOutputsCVs();
    ASSERT_EQ(v.rows.size(), 2);
    for (const OutputsListRow& r : v.rows) {
        for (const QString& cell : r.values)
            EXPECT_TRUE(cell.isEmpty());
        EXPECT_FALSE(r.changed);
    }
    // Name and byte count come from the scan, not from the values read, so they survive.
    EXPECT_EQ(v.rows[1].name, QStringLiteral("Sound-Slot 1"));
    EXPECT_EQ(v.rows[1].byteCount, 3);
}

TEST(OutputsValues, ClicksTheContextualMenuAndTheTextSize)
{
    OutputsValues v = scanned({{16, 6}, {17, 3}, {18, 3}});
    // Being editable is not enough for a menu: column 4 can be edited in the logical row 1 too,
    // yet only the physical row has a menu there. Row 3 is past the end.
    EXPECT_TRUE(v.IsMenuCell(0, 4));
    EXPECT_FALSE(v.IsMenuCell(0, 8));
    EXPECT_FALSE(v.IsMenuCell(1, 4));
    EXPECT_TRUE(v.IsMenuCell(2, 8));
    EXPECT_FALSE(v.IsMenuCell(3, 4));
    // a 60 pixel cell with an 8 pixel zone: the popup from x = 50 on
    EXPECT_EQ(OutputsCellClick(true, 49, 60, 8), OutputsClick::Editor);
    EXPECT_EQ(OutputsCellClick(true, 50, 60, 8), OutputsClick::Popup);
    // With the first argument false the position no longer matters: x = 55 lies in the popup zone
    // and still does nothing.
    EXPECT_EQ(OutputsCellClick(false, 55, 60, 8), OutputsClick::None);

    // Sizes are limited to 6 to 40; a size inside that range passes unchanged.
    EXPECT_EQ(OutputsListTextSize(12), 12);
    EXPECT_EQ(OutputsListTextSize(-3), 6);
    EXPECT_EQ(OutputsListTextSize(99), 40);

    // Select all needs the first number above 0. Copy, clear and deselect appear once the second
    // one is 1.
    EXPECT_EQ(OutputsContextMenuItems(0, 0), QStringList{"View"});
    EXPECT_EQ(OutputsContextMenuItems(3, 0), (QStringList{"EditSelectAll", "-", "View"}));
    EXPECT_EQ(OutputsContextMenuItems(3, 1),
              (QStringList{"EditCopy", "EditClear", "EditSelectAll", "EditDeselectAll", "-", "View"}));
}
