/*
 * Checks the way from edited list rows to the bytes sent, in two halves. The first calls the plan
 * functions on hand-built rows and compares bytes, refusals and the names of skipped or unread
 * rows, with no link involved. The second sends through MfxWritePlans over the fake link, whose
 * scripted answers and afterSend hook bring in errors, silence and Cancel, and then looks at the
 * frames, the status text and the marks left on the rows. Those tests first put the list's CV or
 * block start into core->model, because without it the send ends with a message and no frame.
 */
#include <gtest/gtest.h>

#include "WriteFakeLink.h"
#include "mfx/core/MfxWritePlans.h"

using namespace mfx;
using Answer = WriteFakeLink::Answer;
using Refusal = WritePlan::Refusal;

namespace {

// Joins the bytes of the planned rows in sending order, so an expected list can be written flat
// without regard to which row a byte came from.
QVector<ByteWrite> bytesOf(const WritePlan& p)
{
    QVector<ByteWrite> out;
    for (const RowWrite& r : p.rows)
        out += r.bytes;
    return out;
}

// Row r starts with the text r + 10, so an expected value tells which row it came from: 15 is row
// 5. A null text in the selection keeps that default, while "" really empties the cell, which the
// plans treat differently.
QVector<ValueRow> valueRows(int n, std::initializer_list<std::pair<int, const char*>> selected)
{
    QVector<ValueRow> rows(n);
    for (int r = 0; r < n; ++r)
        rows[r].text = QString::number(r + 10);
    for (const auto& s : selected) {
        rows[s.first].selected = true;
        if (s.second)
            rows[s.first].text = QString::fromLatin1(s.second);
    }
    return rows;
}

// --- cell values ----------------------------------------------------------------------------------------

TEST(WritePlanCells, NumbersAreCutTowardZeroTextIsNotANumber)
{
    using K = CellValue::Kind;
    // Empty and NotANumber both come with the value 0, so the kind has to be looked at before the
    // value; otherwise a blank cell or "abc" would pass for a typed zero. Trailing text is
    // tolerated, so "7abc" is the number 7.
    const struct {
        const char* text;
        K kind;
        qint64 value;
    } cases[] = {
        {"", K::Empty, 0},       {"  ", K::Empty, 0},      {"12", K::Number, 12},   {"12.9", K::Number, 12},
        {"-0.5", K::Number, 0},  {"-3", K::Number, -3},    {"300", K::Number, 300}, {"7abc", K::Number, 7},
        {"abc", K::NotANumber, 0}, {"-", K::NotANumber, 0}, {".5", K::Number, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CellValue v = ReadCellValue(QString::fromLatin1(c.text));
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.value, c.value);
    }
}

// --- speed table and servo --------------------------------------------------------------------------------

TEST(WritePlanSpeedTable, SelectionsAndTheFixedSteps)
{
    // Row r is speed step r + 1 and goes to index r + 2: row 5 is step 6 and becomes index 7 with
    // its default 15. Steps 1 and 28 are fixed. Selected together with another step they are
    // passed over, selected without one they refuse the plan. Negative and empty cells are left
    // out, but "-0.5" is cut to 0 first and is therefore written.
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, const char*>> selected;
        Refusal refusal;
        // A refused plan may still carry bytes: the last case keeps index 4 with 300 in the list
        // beside ValueOutOfRange. Code that uses a plan has to look at the refusal before the
        // bytes.
        QVector<ByteWrite> bytes;
    } cases[] = {
        {"nothing", {}, Refusal::NoEntrySelected, {}},
        {"step 1 only", {{0, nullptr}}, Refusal::InvalidLineSelected, {}},
        {"step 28 only", {{27, nullptr}}, Refusal::InvalidLineSelected, {}},
        {"steps 1 and 28", {{0, nullptr}, {27, nullptr}}, Refusal::InvalidLineSelected, {}},
        {"steps 1 and 6", {{0, nullptr}, {5, nullptr}}, Refusal::None, {{24, 7, 15}}},
        {"steps 1, 6 and 28", {{0, nullptr}, {5, nullptr}, {27, nullptr}}, Refusal::None, {{24, 7, 15}}},
        {"cell texts", {{1, "12.9"}, {2, "-3"}, {3, "-0.5"}, {4, ""}}, Refusal::None, {{24, 3, 12}, {24, 5, 0}}},
        {"a value beyond a byte", {{1, "12"}, {2, "300"}}, Refusal::ValueOutOfRange, {{24, 3, 12}, {24, 4, 300}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WritePlan p = PlanSpeedTable(24, valueRows(28, c.selected));
        EXPECT_EQ(p.refusal, c.refusal);
        EXPECT_EQ(bytesOf(p), c.bytes);
    }
    QVector<ValueRow> all = valueRows(28, {});
    for (ValueRow& r : all)
        r.selected = true;
    const WritePlan p = PlanSpeedTable(24, all);
    // 28 rows less the two fixed steps leave 26 bytes, from row 1 (index 3, value 11) to row 26
    // (index 28, value 36).
    ASSERT_EQ(bytesOf(p).size(), 26);
    EXPECT_EQ(bytesOf(p).first(), (ByteWrite{24, 3, 11}));
    EXPECT_EQ(bytesOf(p).last(), (ByteWrite{24, 28, 36}));
}

TEST(WritePlanSpeedTable, TextThatIsNoNumberIsNamedNotWrittenAsZero)
{
    const WritePlan p = PlanSpeedTable(24, valueRows(28, {{1, "abc"}, {2, "5"}}));
    EXPECT_EQ(bytesOf(p), (QVector<ByteWrite>{{24, 4, 5}}));
    // The cell is named by its step number, not its row: row 1 is reported as "2". The valid cell
    // in row 2 is still planned, at index 4.
    EXPECT_EQ(p.skippedCells, QStringList{"2"});
}

TEST(WritePlanServo, EveryRowCanBeWrittenToIndexRowPlusOne)
{
    const WritePlan p = PlanServo(60, valueRows(16, {{2, nullptr}, {6, nullptr}}));
    EXPECT_EQ(bytesOf(p), (QVector<ByteWrite>{{60, 3, 12}, {60, 7, 16}}));
    QVector<ValueRow> all = valueRows(16, {});
    for (ValueRow& r : all)
        r.selected = true;
    const QVector<ByteWrite> b = bytesOf(PlanServo(60, all));
    // A servo list has no fixed rows and its offset is one less than in the speed table, so the 16
    // rows fill indices 1 to 16 without a gap.
    ASSERT_EQ(b.size(), 16);
    EXPECT_EQ(b.first().index, 1);
    EXPECT_EQ(b.last().index, 16);
    EXPECT_EQ(PlanServo(60, valueRows(16, {})).refusal, Refusal::NoEntrySelected);
}

// --- outputs ------------------------------------------------------------------------------------------------

OutputsRow outputsRow(qint64 cv, qint64 type, qint64 count, std::array<QString, 6> cells)
{
    OutputsRow r;
    r.cv = cv;
    r.type = type;
    r.byteCount = count;
    r.cells = cells;
    // Both marks are set so that the row counts as edited and chosen for writing. The sending
    // tests clear changed again where they need a row that is passed over.
    r.changed = r.selected = true;
    return r;
}

TEST(WritePlanOutputs, OnlyThePositionsTheRowHolds)
{
    // The type decides which of the six cells become bytes: 16 takes cells 0 to 2, 17 takes 0 and
    // 3, 18 takes 4 and 5, 21 takes cell 1 alone and 19 takes none. The 9s stand in cells the type
    // does not use, so a 9 among the planned bytes would show that a wrong cell was read.
    const struct {
        const char* name;
        OutputsRow row;
        QVector<ByteWrite> bytes;
    } cases[] = {
        {"physical", outputsRow(80, 16, 3, {"3", "200", "0", "", "", ""}), {{80, 1, 3}, {80, 2, 200}, {80, 3, 0}}},
        // a six-byte group shows three values: bytes 4 to 6 are not invented
        {"physical of six bytes", outputsRow(80, 16, 6, {"3", "200", "0", "", "", ""}), {{80, 1, 3}, {80, 2, 200}, {80, 3, 0}}},
        {"logical", outputsRow(81, 17, 3, {"5", "9", "9", "7", "9", "9"}), {{81, 1, 5}, {81, 2, 7}}},
        {"sound", outputsRow(82, 18, 2, {"9", "9", "9", "9", "4", "100"}), {{82, 1, 4}, {82, 2, 100}}},
        {"hobby light", outputsRow(83, 21, 1, {"9", "50", "9", "9", "9", "9"}), {{83, 1, 50}}},
        {"servo", outputsRow(84, 19, 4, {"1", "2", "3", "4", "5", "6"}), {}},
        {"negative and empty cells", outputsRow(80, 16, 3, {"-1", "", "7", "", "", ""}), {{80, 3, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WritePlan p = PlanOutputs({c.row});
        // Cells that are left out do not refuse the plan, and neither does a row that yields no
        // bytes at all. The remaining bytes keep their own index: 7 in the third cell goes to
        // index 3 even though the two before it are missing.
        EXPECT_EQ(p.refusal, Refusal::None);
        EXPECT_EQ(bytesOf(p), c.bytes);
    }
    // Two faults in one row are reported side by side: "x" is named by CV and column, and 300
    // refuses the plan.
    const WritePlan bad = PlanOutputs({outputsRow(80, 16, 3, {"x", "300", "0", "", "", ""})});
    EXPECT_EQ(bad.refusal, Refusal::ValueOutOfRange);
    EXPECT_EQ(bad.skippedCells, QStringList{"CV 80 Modus"});
}

// --- function mapping ----------------------------------------------------------------------------------------

TEST(WritePlanMapping, DecoderTypeRowGivesFamilyAndBytes)
{
    // Rows 2 to 8 have entries of their own; the others tried here, -1 included, share code 23
    // with four bytes. The last byte is the limit handed to PlanMapping16, so rows 2 and 3 stand
    // for decoders whose mapping lines take a single byte.
    const struct {
        qint64 row, code;
        int lastByte;
    } cases[] = {{2, 0, 1}, {3, 11, 1}, {4, 1, 4}, {5, 12, 4}, {6, 12, 4}, {7, 24, 4}, {8, 2, 4},
                 {0, 23, 4}, {1, 23, 4}, {9, 23, 4}, {10, 23, 4}, {-1, 23, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(FamilyForDecoderType(c.row).code, c.code);
        EXPECT_EQ(FamilyForDecoderType(c.row).lastByte, c.lastByte);
    }
}

TEST(WritePlanMapping, SixteenLineRowsThenBasicEntries)
{
    // A version-1 block from CV 40, the group at offset 6 with both lines and its entry changed.
    QVector<MappingRow> rows(4);
    rows[2].cv = 47;
    rows[3].cv = 48;
    rows[2].bytes = {{1, 2, 3, 4}};
    // -1 stands for a byte that is not to be written: index 2 of CV 48 is absent from the expected
    // list, while 7 and 8 keep indices 3 and 4.
    rows[3].bytes = {{5, -1, 7, 8}};
    rows[2].selected = rows[3].selected = true;
    rows[0].selected = true;   // no CV: passed over
    QVector<BasicEntry> basic(2);
    basic[1].cv = 46;
    basic[1].bytes = {{129, 0, 0}};
    basic[1].selected = true;
    // Line rows are planned first and basic entries after them, not in order of CV: the entry at
    // CV 46 follows the lines at 47 and 48.
    const WritePlan p = PlanMapping16(rows, basic, 4);
    EXPECT_EQ(bytesOf(p), (QVector<ByteWrite>{{47, 1, 1}, {47, 2, 2}, {47, 3, 3}, {47, 4, 4}, {48, 1, 5}, {48, 3, 7}, {48, 4, 8},
                                              {46, 1, 129}, {46, 2, 0}, {46, 3, 0}}));
    // The limit of one byte applies to the line rows alone; the basic entry still gets its three
    // bytes.
    EXPECT_EQ(bytesOf(PlanMapping16(rows, basic, 1)),
              (QVector<ByteWrite>{{47, 1, 1}, {48, 1, 5}, {46, 1, 129}, {46, 2, 0}, {46, 3, 0}}));
    basic[1].bytes[0] = 300;   // a ticked box on a byte that already has its top bit
    EXPECT_EQ(PlanMapping16(rows, basic, 4).refusal, Refusal::ValueOutOfRange);
    // Freshly built rows are not selected, so two untouched lists give the refusal for an empty
    // selection.
    EXPECT_EQ(PlanMapping16(QVector<MappingRow>(2), QVector<BasicEntry>(1), 4).refusal, Refusal::NoEntrySelected);
}

TEST(WritePlanMapping, SixtyFourLineRowsReadTheirCells)
{
    Mapping64Row r;
    r.cv = 41;
    r.firstIndex = 4;
    r.cells = {QStringLiteral("12"), QString(), QString()};
    r.selected = true;
    // Empty cells are written here, unlike in the speed table: an empty second cell goes out as 0
    // and an empty third one as 255. Skipping them would leave the old bytes standing in the
    // decoder.
    EXPECT_EQ(bytesOf(PlanMapping64({r}, {})), (QVector<ByteWrite>{{41, 4, 12}, {41, 5, 0}, {41, 6, 255}}));

    r.cells = {QStringLiteral("abc"), QStringLiteral("3"), QStringLiteral("4")};
    const WritePlan skipped = PlanMapping64({r}, {});
    // A cell that is no number drops out alone, and its neighbours keep their indices: 5 and 6 are
    // written, 4 is named as skipped.
    EXPECT_EQ(bytesOf(skipped), (QVector<ByteWrite>{{41, 5, 3}, {41, 6, 4}}));
    EXPECT_EQ(skipped.skippedCells, QStringList{"CV 41 idx 4"});

    r.cells = {QStringLiteral("300"), QStringLiteral("3"), QStringLiteral("4")};
    EXPECT_EQ(PlanMapping64({r}, {}).refusal, Refusal::ValueOutOfRange);
    r.cells = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")};
    // Three cells starting at index 62 would reach index 64, and the plan refuses the row for its
    // target although the values themselves fit a byte.
    r.firstIndex = 62;
    EXPECT_EQ(PlanMapping64({r}, {}).refusal, Refusal::TargetOutOfRange);

    BasicEntry b;
    b.cv = 46;
    b.selected = true;
    const WritePlan withBasic = PlanMapping64({}, {b});
    ASSERT_EQ(withBasic.rows.size(), 1);
    // Rows planned from basic entries come without the uploading mark, which the line rows show
    // while they are being sent.
    EXPECT_FALSE(withBasic.rows[0].uploadingMark);
}

TEST(WritePlanMapping, RowsNoReadHasFilledAreLeftOutAndNamed)
{
    QVector<MappingRow> rows(2);
    rows[0].cv = 47;
    rows[1].cv = 48;
    rows[0].bytes = rows[1].bytes = {{1, 2, 3, 4}};
    rows[0].selected = rows[1].selected = true;
    // A new row counts as read, which is why the tests above need not set this. Clearing it stands
    // for a row whose bytes did not come from the decoder, so writing them would overwrite real
    // settings with made-up ones.
    rows[1].read = false;
    QVector<BasicEntry> basic(2);
    basic[0].cv = 46;
    basic[1].cv = 49;
    basic[0].selected = basic[1].selected = true;
    basic[0].read = false;
    const WritePlan p16 = PlanMapping16(rows, basic, 4);
    EXPECT_EQ(bytesOf(p16), (QVector<ByteWrite>{{47, 1, 1}, {47, 2, 2}, {47, 3, 3}, {47, 4, 4}, {49, 1, 0}, {49, 2, 0},
                                                {49, 3, 0}}));
    // Line rows are named before basic entries, in the same order as the bytes are planned, hence
    // CV 48 ahead of CV 46.
    EXPECT_EQ(p16.unreadRows, (QStringList{"CV 48", "CV 46"}));

    Mapping64Row r;
    r.cv = 41;
    r.firstIndex = 4;
    r.cells = {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("4")};
    r.selected = true;
    r.read = false;
    const WritePlan p64 = PlanMapping64({r}, {});
    EXPECT_TRUE(p64.rows.isEmpty());
    EXPECT_EQ(p64.unreadRows, QStringList{"CV 41 idx 4"});
    // A selection made up of unread rows gives an empty plan but no refusal. The reason for
    // sending nothing is found in unreadRows, so a caller must not rely on the refusal alone.
    EXPECT_EQ(p64.refusal, Refusal::None);
}

// --- the writers on the fake link --------------------------------------------------------------------------

class ListWrite : public WriteCore {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it creates the core and the transfer that the
        // plans are built on.
        WriteCore::SetUp();
        plans = std::make_unique<MfxWritePlans>(*core, *transfer);
        core->model.pMotorSpeedTableCV = 24;
        // Servo 0 has its group at CV 60, and -1 says that servo 1 has none;
        // ServoCancelStopsTheList uses both.
        core->model.pSemaphoreServoServoCV = {{60, -1}};
    }
    void TearDown() override
    {
        // The plans go before the base tear-down deletes core, so they do not outlive the objects
        // they were given.
        plans.reset();
        WriteCore::TearDown();
    }
    void outputsBlock(qint64 start)
    {
        // Sending the outputs list depends on this start CV. Without it the send stops with the
        // message that the decoder has no such list, and the rows keep their marks.
        core->model.pM4BlockStartCV[7] = start;
    }
    void mappingBlock(qint64 start, qint64 version)
    {
        core->model.pM4BlockStartCV[4] = start;
        // The version picks the list that is sent: 1 sends the sixteen-line rows, 2 the
        // sixty-four-line rows, and 3 has nothing writable in these tests.
        core->model.pM4BlockVersionType[4] = version;
    }
    std::unique_ptr<MfxWritePlans> plans;
};

TEST_F(ListWrite, SpeedTableRefusalsAndNoTable)
{
    plans->speedRows = valueRows(28, {{0, nullptr}, {27, nullptr}});
    plans->SendAllSpeedTableMFXValues();
    EXPECT_EQ(core->statusText, QStringLiteral("Speed step 1 and 28 cannot be changed."));
    EXPECT_EQ(beeps, 1);

    // An invalid address with no selection: the selection refusal has the last word.
    plans->speedRows = valueRows(28, {});
    core->addressText = QStringLiteral("1");
    plans->SendAllSpeedTableMFXValues();
    EXPECT_EQ(core->statusText, QStringLiteral("No line(s) selected."));

    // An invalid address with a selection: the address message stays.
    plans->speedRows = valueRows(28, {{5, nullptr}});
    core->addressText = QStringLiteral("1");
    plans->SendAllSpeedTableMFXValues();
    EXPECT_EQ(core->statusText, QStringLiteral("Error: invalid address"));

    // The valid address is put back so that the missing table CV is the one obstacle left; row 5
    // is still selected from the step before.
    core->addressText = QStringLiteral("16389");
    core->model.pMotorSpeedTableCV = -1;
    core->statusText = QStringLiteral("before");
    plans->SendAllSpeedTableMFXValues();
    EXPECT_EQ(core->statusText, QStringLiteral("Error: no such list in the decoder, nothing written"));
    EXPECT_TRUE(link.sent.isEmpty());
    expectIdle();
}

TEST_F(ListWrite, ServoCancelStopsTheList)
{
    plans->servoRows[0] = valueRows(16, {{1, nullptr}, {2, nullptr}, {3, nullptr}});
    // Without an answer to the second byte the transfer stays waiting, which gives Cancel a moment
    // to arrive in.
    link.answers[1] = Answer::None;
    // Cancel is posted to the event loop instead of being called here, since this hook runs inside
    // WriteByte. It is then handled while the transfer waits for the answer, as a real button
    // press would be.
    link.afterSend = [this](int n) {
        if (n == 1)
            QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    };
    plans->SendAllServoListMFXValues(0);
    // The third selected row would have been "write 60,4,13"; its absence shows that Cancel ends
    // the whole list and not just the current byte.
    EXPECT_EQ(link.sent, (QStringList{"write 60,2,11", "write 60,3,12"}));
    expectIdle();
    // servo 1 has no group: nothing goes out, and the user is told why
    link.sent.clear();
    plans->SendAllServoListMFXValues(1);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(core->statusText, QStringLiteral("Error: no such list in the decoder, nothing written"));
}

TEST_F(ListWrite, OutputsMarksClearOnlyForRowsConfirmedInFull)
{
    outputsBlock(70);
    // The fake link numbers bytes across the whole list. Row 0 sends bytes 0 to 2, row 1 is passed
    // over, and row 2 sends 3 and 4, so answers[4] belongs to the second byte of row 2.
    plans->outputsRows = {outputsRow(80, 16, 3, {"3", "200", "0", "", "", ""}),
                          outputsRow(81, 21, 1, {"", "50", "", "", "", ""}),
                          outputsRow(82, 17, 2, {"1", "", "", "2", "", ""}),
                          outputsRow(83, 18, 2, {"", "", "", "", "4", "5"})};
    plans->outputsRows[1].changed = false;   // unchanged: unselected and passed over
    link.answers[1] = Answer::Error;        // row 0 byte 2: an error answer
    link.answers[4] = Answer::None;         // row 2 byte 2 waits ...
    link.afterSend = [this](int n) {
        if (n == 4)                          // ... and the user cancels there
            QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    };
    plans->SendAllChangedOutputsMFXValues();
    // An error answer does not stop the list: the third byte of row 0 and the next changed row
    // still go out after byte 1 was refused. Cancel does stop it, so nothing for CV 83 appears.
    EXPECT_EQ(link.sent, (QStringList{"write 80,1,3", "write 80,2,200", "write 80,3,0", "write 82,1,1", "write 82,2,2"}));
    const QVector<OutputsRow>& rows = plans->outputsRows;
    EXPECT_TRUE(rows[0].changed);    // one byte was refused by the decoder
    EXPECT_FALSE(rows[1].selected);
    EXPECT_TRUE(rows[2].changed);    // cut short by Cancel
    EXPECT_TRUE(rows[3].changed);    // never reached
    EXPECT_TRUE(rows[3].selected);
    expectIdle();

    // Bytes are numbered by the length of sent, so clearing sent starts again at 0. The old
    // answers have to go as well, or bytes 1 and 4 would fail a second time.
    link.answers.clear();
    link.afterSend = nullptr;
    link.sent.clear();
    plans->SendAllChangedOutputsMFXValues();
    // Rows are repeated in full, including bytes that were confirmed the first time: 3 for row 0,
    // 2 for row 2 and 2 for row 3 make 7. Row 1 is still unchanged and adds none.
    EXPECT_EQ(link.sent.size(), 7);
    for (const OutputsRow& r : rows)
        EXPECT_FALSE(r.changed);
}

TEST_F(ListWrite, OutputsWithoutBlockOrChangesSendNothing)
{
    plans->outputsRows = {outputsRow(80, 16, 3, {"3", "200", "0", "", "", ""})};
    plans->SendAllChangedOutputsMFXValues();
    EXPECT_TRUE(link.sent.isEmpty());
    // The mark survives a send that wrote nothing, so the edit is still known as pending.
    EXPECT_TRUE(plans->outputsRows[0].changed);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: no such list in the decoder, nothing written"));

    outputsBlock(70);
    plans->outputsRows[0].changed = false;
    plans->SendAllChangedOutputsMFXValues();
    EXPECT_TRUE(link.sent.isEmpty());
    // The helper had selected this row. The send derives the selection from the changed mark and
    // takes it back, which then leads to the message about no selected lines.
    EXPECT_FALSE(plans->outputsRows[0].selected);
    EXPECT_EQ(core->statusText, QStringLiteral("No line(s) selected."));
}

TEST_F(ListWrite, SkippedCellsAreNamedAfterTheWrite)
{
    outputsBlock(70);
    plans->outputsRows = {outputsRow(80, 17, 2, {"abc", "", "", "9", "", ""})};
    plans->SendAllChangedOutputsMFXValues();
    EXPECT_EQ(link.sent, QStringList{"write 80,2,9"});
    EXPECT_EQ(core->statusText, QStringLiteral("Not a number, not written: CV 80 Modus"));
    // The byte that went out was confirmed, yet the row stays marked because its other cell was
    // not written.
    EXPECT_TRUE(plans->outputsRows[0].changed);
}

TEST_F(ListWrite, MappingSixteenLinesUploadingMarksAndCancel)
{
    mappingBlock(40, 1);
    plans->decoderTypeIndex = 8;
    plans->mapping16Rows.resize(3);
    for (int i = 0; i < 3; ++i) {
        plans->mapping16Rows[i].cv = 41 + i;
        plans->mapping16Rows[i].bytes = {{i, i, i, i}};
        plans->mapping16Rows[i].changed = true;
    }
    plans->basicEntries.resize(1);
    plans->basicEntries[0].cv = 46;
    plans->basicEntries[0].changed = true;
    QList<bool> uploadingSeen;
    plans->mappingRowsChanged = [&](int, int) { uploadingSeen << plans->mapping16Rows[1].uploading; };
    link.answers[5] = Answer::None;
    link.afterSend = [this](int n) {
        if (n == 5)   // the second byte of the second line
            QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    };
    plans->SendAllChangedMappingMFXValues();
    EXPECT_EQ(link.sent.size(), 6);
    EXPECT_TRUE(uploadingSeen.contains(true));
    EXPECT_FALSE(plans->mapping16Rows[0].changed);
    EXPECT_TRUE(plans->mapping16Rows[1].changed);
    EXPECT_FALSE(plans->mapping16Rows[1].uploading);
    EXPECT_TRUE(plans->mapping16Rows[2].changed);
    EXPECT_TRUE(plans->basicEntries[0].changed);   // the basic entries were not reached
    expectIdle();
}

TEST_F(ListWrite, MappingLayoutWithoutWritableLinesSaysSo)
{
    // A block start is given, so the send gets past the check for a missing list and stops at the
    // layout instead.
    mappingBlock(40, 3);
    plans->mapping16Rows.resize(2);   // no CVs: the layout gave none
    plans->mapping16Rows[0].changed = true;
    plans->SendAllChangedMappingMFXValues();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(core->statusText,
              QStringLiteral("Nothing to write: mapping version 3"));
    expectIdle();
}

TEST_F(ListWrite, MappingVersionTwoWritesTheSixtyFourLineList)
{
    mappingBlock(40, 2);
    plans->mapping64Rows.resize(2);
    plans->mapping64Rows[1].cv = 41;
    plans->mapping64Rows[1].firstIndex = 4;
    plans->mapping64Rows[1].cells = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    plans->mapping64Rows[1].changed = true;
    // This list also gets an edited row with a CV, so it could be sent. That it stays marked shows
    // that the version chooses the list, not the marks.
    plans->mapping16Rows.resize(2);
    plans->mapping16Rows[0].changed = true;   // not the list in use
    plans->mapping16Rows[0].cv = 50;
    plans->SendAllChangedMappingMFXValues();
    EXPECT_EQ(link.sent, (QStringList{"write 41,4,1", "write 41,5,2", "write 41,6,3"}));
    EXPECT_FALSE(plans->mapping64Rows[1].changed);
    EXPECT_TRUE(plans->mapping16Rows[0].changed);
}

}

namespace {
// A Cancel left over from an earlier read belongs to that read: it does not end a new write
// before its first byte.
TEST_F(ListWrite, CancelLeftFromAnEarlierTransferDoesNotStopANewWrite)
{
    // The empty cell in row 1 is left out, so row 4 gives the one expected frame: index 6 with the
    // value 40.
    plans->speedRows = valueRows(28, {{1, ""}, {4, "40"}});
    // Raises the cancel state while no transfer runs, which is what a read that has already ended
    // would leave behind.
    core->ResponseToUserCancellation();
    plans->SendAllSpeedTableMFXValues();
    EXPECT_EQ(link.sent, QStringList{"write 24,6,40"});
    expectIdle();
}
}
