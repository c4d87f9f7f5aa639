#include <gtest/gtest.h>

#include "mfx/core/MfxGroupScan.h"

#include <QSet>

#include <functional>
#include <QStringList>

using namespace mfx;

namespace {

// Records every call of the scan step as one line and plays the window's part: a request for
// index 0 adds the CV's row as the window does, a block start fills the block table from `blocks`
// and requests the block's first CV.
class FakeHost : public MfxScanHost {
public:
    FakeHost(MfxBlockModel& m, MfxScanLists& l) : model(m), lists(l) {}

    struct Block {
        qint64 start, count, version = 1;
    };

    MfxBlockModel& model;
    MfxScanLists& lists;
    QStringList log;
    bool pending = true;
    QSet<ReadSelection> ticked;
    QHash<qint64, Block> blocks;  // what the block descriptions would give
    bool sendFails = false;
    bool gone = false;                  // the window went away: every further call is a fault
    bool cancelDuringFuncStructure = false;
    bool goneDuringFuncStructure = false;
    bool goneDuringBasicValues = false;
    QString volume = QStringLiteral("Volume");
    QVector<qint64> brakeCVAtArm;       // pMotorBrakeCV when each motor call is armed

    void use() const
    {
        if (gone)
            ADD_FAILURE() << "the scan went on after its window was gone";
    }

    bool thisReadingIsPending() const override
    {
        use();
        return pending;
    }
    void setThisReadingIsPending(bool p) override
    {
        use();
        log << QStringLiteral("pending=%1").arg(p);
        pending = p;
    }
    bool isTicked(ReadSelection box) const override
    {
        use();
        return ticked.contains(box);
    }
    bool MakeSingleCVMFXRequest(qint64 cv, qint64 index, bool addRow) override
    {
        use();
        log << QStringLiteral("request(%1, %2)").arg(cv).arg(index);
        if (sendFails)
            return false;
        if (index == 0 && addRow)
            addRowFor(cv);
        return true;
    }
    // Adds rows as the window does; set by the fixture.
    std::function<void(qint64)> addRowFor;
    void CheckM4ValidElements() override
    {
        use();
        log << QStringLiteral("CheckM4ValidElements");
    }
    bool CheckM4ValidBlockGroupEntries(qint64 k) override
    {
        use();
        log << QStringLiteral("CheckM4ValidBlockGroupEntries(%1)").arg(k);
        model.SetBlockStartCV(k, -1);
        model.SetBlockCount(k, 0);
        if (!blocks.contains(k))
            return false;
        const Block b = blocks.value(k);
        model.SetBlockStartCV(k, b.start);
        model.SetBlockCount(k, b.count);
        model.SetBlockVersion(k, b.version);
        lists.ListboxM4Directory[size_t(k)].DeleteAllRows();
        if (k == kBlockInputs)
            model.pOffsetSensorCVCounter = 0;
        if (b.count > 0)
            MakeSingleCVMFXRequest(b.start + 1, 0, true);
        log << QStringLiteral("DisableChasingArrowAndCancelButton");
        return b.count > 0;
    }
    bool CheckM4ValidFuncStructure(qint64 kind) override
    {
        use();
        log << QStringLiteral("CheckM4ValidFuncStructure(%1)").arg(kind);
        if (cancelDuringFuncStructure)
            pending = false;
        if (goneDuringFuncStructure)
            gone = true;
        return !gone;
    }
    void DisableChasingArrowAndCancelButton() override
    {
        use();
        log << QStringLiteral("DisableChasingArrowAndCancelButton");
    }
    bool ReadBasicM4LocoValues() override
    {
        use();
        log << QStringLiteral("ReadBasicM4LocoValues");
        if (goneDuringBasicValues)
            gone = true;
        return !gone;
    }
    void ArmPanel(const PanelCall& call) override
    {
        use();
        log << call.describe();
        if (call.op == PanelOp::Motor)
            brakeCVAtArm << model.pMotorBrakeCV;
    }
    QString LanguageStringVolume() const override { return volume; }
    void ScanStoppedAt(qint64 cv) override
    {
        use();
        log << QStringLiteral("ScanStoppedAt(%1)").arg(cv);
    }

    // Only the requests and the structure steps, without the panel calls.
    QStringList flow() const
    {
        QStringList out;
        for (const QString& line : log)
            if (!line.startsWith(QLatin1String("Enable")) && !line.startsWith(QLatin1String("SoundMode")))
                out << line;
        return out;
    }
};

struct Fixture {
    MfxBlockModel model;
    MfxScanLists lists;
    FakeHost host{model, lists};
    MfxGroupScan scan{model, lists, host};

    Fixture() { host.addRowFor = [this](qint64 cv) { scan.AddRowForCV(cv); }; }

    // A block already under way, as its start left it.
    void placeBlock(qint64 k, qint64 start, qint64 count, qint64 version = 1)
    {
        host.blocks.insert(k, {start, count, version});
        model.SetBlockStartCV(k, start);
        model.SetBlockCount(k, count);
        model.SetBlockVersion(k, version);
    }
    // Feeds replies for consecutive CVs as the decoder would answer them.
    void answer(qint64 firstCV, std::initializer_list<qint64> types)
    {
        qint64 cv = firstCV;
        for (qint64 t : types)
            scan.SetMFXZeroIndex(cv++, t);
    }
    const MfxDirectoryList& dir(qint64 k) const { return lists.ListboxM4Directory[size_t(k)]; }
};

QStringList rowTexts(const MfxDirectoryList& list, int row)
{
    QStringList out;
    for (int c = 0; c < MfxDirectoryList::kColumns; ++c)
        out << list.CellText(row, c);
    return out;
}

}

TEST(MfxGroupScan, RootScanNamesPropertiesAndHandsOverAfterTheLastCV)
{
    Fixture f;
    f.model.pRootBlockStartCV = 0;
    f.model.pRootBlockCount = 3;
    f.host.MakeSingleCVMFXRequest(1, 0, true);
    f.host.log.clear();

    // A known byte, "Blocks" (no property) and a byte outside the table (column 1 only).
    f.answer(1, {16, 23, 0});

    EXPECT_EQ(f.host.log, QStringList({"request(2, 0)", "request(3, 0)", "DisableChasingArrowAndCancelButton", "CheckM4ValidElements"}));
    const MfxDirectoryList& root = f.lists.ListboxM4RootElements;
    ASSERT_EQ(root.RowCount(), 3);
    EXPECT_EQ(rowTexts(root, 0), QStringList({"CV 1", "16 (10h)", "", ""}));
    EXPECT_EQ(root.CellTag(0, 1), 16);
    EXPECT_EQ(rowTexts(root, 1), QStringList({"CV 2", "23 (17h)", "", ""}));
    EXPECT_EQ(rowTexts(root, 2), QStringList({"CV 3", "0 (0h)", "", ""}));
    EXPECT_EQ(f.model.pRootProduktCV, 1);
    for (const char* p : {"pRootProductionCV", "pRootNameCV", "pRootGPProductCV"})
        EXPECT_EQ(*f.model.areaProperty(QLatin1String(p)), -1) << p;
    EXPECT_TRUE(f.host.pending);  // the read goes on with the group offsets
    EXPECT_EQ(root.redrawCount(), 3);
}

TEST(MfxGroupScan, TwoBlockDecoderRequestSequenceAndEnd)
{
    Fixture f;
    f.host.blocks.insert(kBlockMotor, {10, 3});
    f.host.blocks.insert(kBlockSound, {20, 2});
    f.host.ticked = {ReadSelection::ReadMotorElements, ReadSelection::ReadSoundElements, ReadSelection::ReadBasicM4LocoValues};

    f.scan.StartBlockScans();
    f.answer(11, {17, 22, 99});
    f.answer(21, {16, 18});

    EXPECT_EQ(f.host.flow(), QStringList({
                                 "CheckM4ValidBlockGroupEntries(0)", "request(11, 0)", "DisableChasingArrowAndCancelButton",
                                 "request(12, 0)", "request(13, 0)",
                                 // blocks 1 and 2 are not ticked: skipped without a call
                                 "CheckM4ValidBlockGroupEntries(3)", "request(21, 0)", "DisableChasingArrowAndCancelButton",
                                 "request(22, 0)",
                                 // nothing ticked after the sound block: the read ends
                                 "DisableChasingArrowAndCancelButton", "ReadBasicM4LocoValues", "pending=0",
                             }));
    EXPECT_EQ(rowTexts(f.dir(kBlockMotor), 0), QStringList({"CV 11 (Bh)", "17 (11h)", "Typ", "1 Byte"}));
    EXPECT_EQ(rowTexts(f.dir(kBlockMotor), 1), QStringList({"CV 12 (Ch)", "22 (16h)", "Brake", "1 Byte"}));
    // The default row.
    EXPECT_EQ(rowTexts(f.dir(kBlockMotor), 2), QStringList({"CV 13 (Dh)", "99 (63h)", "unknown", ""}));
    EXPECT_EQ(f.dir(kBlockMotor).CellTag(2, 3), -1);
    EXPECT_EQ(f.dir(kBlockMotor).CellTag(1, 3), 1);
    EXPECT_EQ(f.model.pMotorTypeCV, 11);
    EXPECT_EQ(f.model.pMotorBrakeCV, 12);
    EXPECT_EQ(f.model.pSoundVolumeCV, 21);
    EXPECT_EQ(f.model.pSoundModeCV, 22);
    EXPECT_TRUE(f.host.log.contains("SoundModeCaptionsSteam()"));
    // The brake CV is recorded before the motor panel is armed, which checks it against the call.
    EXPECT_EQ(f.host.brakeCVAtArm, QVector<qint64>({-1, 12}));
}

TEST(MfxGroupScan, NextTickedBlockOrder)
{
    struct Case {
        const char* what;
        qint64 finished;  // the block whose last CV is answered
        QSet<ReadSelection> ticked;
        QList<qint64> present;
        QStringList flow;
    };
    using RS = ReadSelection;
    const Case cases[] = {
        {"mapping done, function set absent: inputs tried with the same box, then outputs",
         kBlockMapping,
         {RS::ReadFuncMapElements, RS::ReadOutputConfigElements},
         {kBlockOutputs},
         {"CheckM4ValidBlockGroupEntries(5)", "CheckM4ValidBlockGroupEntries(6)", "CheckM4ValidBlockGroupEntries(7)",
          "request(701, 0)", "DisableChasingArrowAndCancelButton"}},
        {"function set done with the mapping box: set-up first, then the inputs",
         kBlockFuncSet,
         {RS::ReadFuncMapElements},
         {kBlockInputs},
         {"CheckM4ValidFuncStructure(0)", "CheckM4ValidBlockGroupEntries(6)", "request(601, 0)",
          "DisableChasingArrowAndCancelButton"}},
        {"function set done without the mapping box: no set-up, inputs skipped, read ends",
         kBlockFuncSet,
         {RS::ReadTelemetrieInfos},
         {},
         {"CheckM4ValidBlockGroupEntries(11)", "CheckM4ValidBlockGroupEntries(12)", "CheckM4ValidBlockGroupEntries(13)",
          "DisableChasingArrowAndCancelButton", "pending=0"}},
        {"inputs done: the input read, then the signal and servo blocks with one box",
         kBlockInputs,
         {RS::ReadFuncMapElements, RS::ReadSemaphoreKonfig},
         {kBlockServo},
         {"CheckM4ValidFuncStructure(1)", "CheckM4ValidBlockGroupEntries(9)", "CheckM4ValidBlockGroupEntries(10)",
          "request(1001, 0)", "DisableChasingArrowAndCancelButton"}},
        {"SUSI done: no later block, the read ends",
         kBlockSusi,
         {RS::ReadTelemetrieInfos, RS::ReadBasicM4LocoValues},
         {},
         {"DisableChasingArrowAndCancelButton", "ReadBasicM4LocoValues", "pending=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.host.ticked = c.ticked;
        for (qint64 k : c.present)
            f.host.blocks.insert(k, {k * 100, 5});
        f.placeBlock(c.finished, 50, 1);
        f.host.addRowFor(51);
        f.scan.SetMFXZeroIndex(51, 16);
        EXPECT_EQ(f.host.flow(), c.flow);
        EXPECT_EQ(f.host.pending, c.flow.last() != QLatin1String("pending=0"));
    }
}

TEST(MfxGroupScan, StartOfTheBlockScans)
{
    // The first start skips the function-set and inputs blocks: they follow the mapping block.
    Fixture f;
    f.host.ticked = {ReadSelection::ReadFuncMapElements};
    f.host.blocks.insert(kBlockFuncSet, {300, 2});
    f.scan.StartBlockScans();
    EXPECT_EQ(f.host.flow(), QStringList({"CheckM4ValidBlockGroupEntries(4)", "DisableChasingArrowAndCancelButton", "pending=0"}));
    // No ticked block starts: the read is over, and no longer pending.
    EXPECT_FALSE(f.host.pending);

    Fixture g;
    g.host.ticked = {ReadSelection::ReadMotorElements, ReadSelection::ReadBasicM4LocoValues};
    g.host.blocks.insert(kBlockMotor, {10, 0});  // present but empty
    g.scan.StartBlockScans();
    EXPECT_EQ(g.host.flow(), QStringList({"CheckM4ValidBlockGroupEntries(0)", "DisableChasingArrowAndCancelButton",
                                          "DisableChasingArrowAndCancelButton", "ReadBasicM4LocoValues", "pending=0"}));
}

TEST(MfxGroupScan, RowsListsAndRangesFromDecoderData)
{
    Fixture f;
    f.placeBlock(kBlockMotor, 10, 10);
    f.placeBlock(kBlockSound, 15, 10);  // overlaps the motor block from CV 16 to 20
    f.host.pending = false;

    // Two rows with the same CV: only the upper one is written.
    MfxDirectoryList& motor = f.lists.ListboxM4Directory[kBlockMotor];
    for (int i = 0; i < 2; ++i)
        motor.SetCellTag(motor.AddRow(QStringLiteral("CV 16")), 0, 16);
    f.scan.SetMFXZeroIndex(16, 17);
    EXPECT_EQ(motor.CellText(0, 2), QLatin1String("Typ"));
    EXPECT_EQ(motor.CellText(1, 2), QString());
    EXPECT_EQ(f.scan.ListOfCV(16), kBlockMotor);  // the lower block index takes a shared CV
    EXPECT_EQ(f.dir(kBlockSound).RowCount(), 0);

    // A CV in no range, and a block CV whose row is gone: nothing written, nothing requested.
    f.scan.SetMFXZeroIndex(500, 17);
    f.scan.SetMFXZeroIndex(-1, 17);
    f.scan.SetMFXZeroIndex(12, 22);
    EXPECT_EQ(f.model.pMotorBrakeCV, -1);
    EXPECT_EQ(f.host.flow(), QStringList());

    // With a read running, a missing row still lets the scan go on.
    f.host.pending = true;
    f.scan.SetMFXZeroIndex(12, 22);
    EXPECT_EQ(f.host.flow(), QStringList({"request(13, 0)"}));
}

TEST(MfxGroupScan, LateReplyAfterCancelFillsButStartsNothing)
{
    Fixture f;
    f.placeBlock(kBlockTelemetry, 40, 2);
    f.host.ticked = {ReadSelection::ReadTelemetrieInfos};
    f.host.addRowFor(42);
    f.host.pending = false;  // Cancel
    f.scan.SetMFXZeroIndex(42, 17);  // the block's last CV
    EXPECT_EQ(f.host.log, QStringList({"EnableGroupBoxTelemetry(1, 42, 4, True)"}));
    EXPECT_EQ(f.model.pTelemetryFahrdauerCV, 42);
    EXPECT_EQ(f.dir(kBlockTelemetry).CellText(0, 2), QLatin1String("Fahrdauer"));
}

TEST(MfxGroupScan, StopsWhenTheReadCannotGoOn)
{
    // A request that could not be sent ends the read with a message instead of waiting forever.
    {
        Fixture f;
        f.placeBlock(kBlockMisc, 30, 5);
        f.host.addRowFor(31);
        f.host.sendFails = true;
        f.scan.SetMFXZeroIndex(31, 16);
        EXPECT_EQ(f.host.flow(), QStringList({"request(32, 0)", "DisableChasingArrowAndCancelButton", "pending=0", "ScanStoppedAt(32)"}));
    }
    // A block the decoder places past the last CV ends there: CV 1024 is never requested.
    {
        Fixture f;
        f.placeBlock(kBlockEnergy, 1000, 65025);
        f.host.addRowFor(1023);
        f.scan.SetMFXZeroIndex(1022, 16);
        f.scan.SetMFXZeroIndex(1023, 16);
        EXPECT_EQ(f.host.flow(), QStringList({"request(1023, 0)", "DisableChasingArrowAndCancelButton", "pending=0"}));
    }
    // Cancel while the input read waits: no later block is started.
    {
        Fixture f;
        f.placeBlock(kBlockInputs, 60, 1);
        f.host.blocks.insert(kBlockOutputs, {70, 3});
        f.host.ticked = {ReadSelection::ReadFuncMapElements, ReadSelection::ReadOutputConfigElements};
        f.host.cancelDuringFuncStructure = true;
        f.scan.SetMFXZeroIndex(61, 16);
        EXPECT_EQ(f.host.flow(), QStringList({"CheckM4ValidFuncStructure(1)"}));
    }
    // The window closed during a nested wait: the step touches nothing more (the fake fails on use).
    {
        Fixture f;
        f.placeBlock(kBlockFuncSet, 60, 1);
        f.host.ticked = {ReadSelection::ReadFuncMapElements};
        f.host.goneDuringFuncStructure = true;
        f.scan.SetMFXZeroIndex(61, 16);
    }
    {
        Fixture f;
        f.placeBlock(kBlockSusi, 60, 1);
        f.host.ticked = {ReadSelection::ReadBasicM4LocoValues};
        f.host.goneDuringBasicValues = true;
        f.scan.SetMFXZeroIndex(61, 16);
        EXPECT_TRUE(f.host.pending);
    }
}

TEST(MfxGroupScan, LegacyGroupsThroughAScan)
{
    Fixture f;
    f.placeBlock(kBlockLegacy, 200, 10);
    f.model.SetBlockGroupCVInit(kBlockLegacy);
    f.host.pending = false;
    for (qint64 cv = 201; cv <= 208; ++cv)
        f.host.addRowFor(cv);
    f.answer(201, {16, 17, 18, 19, 16, 17, 18, 20});
    EXPECT_EQ(f.model.pLegacyGroupStartCV[0], 201);
    EXPECT_EQ(f.model.pLegacyGroupStartCV[1], 205);
    EXPECT_EQ(f.model.pLegacyGroupStartCV[2], -1);
    EXPECT_EQ(f.host.log, QStringList({
                              "EnableGroupBoxLegacy(0, 201, 0, 0, 1, 0, True)",
                              "EnableGroupBoxLegacy(0, 202, 1, 1, 1, 0, True)",
                              "EnableGroupBoxLegacy(0, 203, 2, 2, 2, 0, True)",
                              "EnableGroupBoxLegacy(0, 204, 3, 3, 4, 1, True)",
                              "EnableGroupBoxLegacy(1, 205, 0, 0, 1, 0, True)",
                              "EnableGroupBoxLegacy(1, 206, 1, 1, 1, 0, True)",
                              "EnableGroupBoxLegacy(1, 207, 2, 2, 2, 0, True)",
                              "EnableGroupBoxLegacy(1, 208, 3, 3, 2, 1, True)",
                          }));
}

TEST(MfxGroupScan, SensorInputsCountThroughAScan)
{
    Fixture f;
    f.placeBlock(kBlockInputs, 300, 8);
    f.host.pending = false;
    for (qint64 cv = 301; cv <= 308; ++cv)
        f.host.addRowFor(cv);
    f.answer(301, {16, 17, 18, 18, 18, 18, 18});
    EXPECT_EQ(f.model.pOffsetStandCV, 301);
    EXPECT_EQ(f.model.pOffsetDriveCV, 302);
    EXPECT_EQ(f.model.pOffsetSensorCV, (std::array<qint64, 4>{303, 304, 305, 306}));
    EXPECT_EQ(f.model.pOffsetSensorCVCounter, 4);
    QStringList names;
    for (int r = 0; r < 7; ++r)
        names << f.dir(kBlockInputs).CellText(r, 2);
    EXPECT_EQ(names, QStringList({"Stand", "Drive", "Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4", "Sensor 5"}));
}

TEST(MfxGroupScan, VolumeIsNamedInTheUsersLanguage)
{
    Fixture f;
    f.placeBlock(kBlockSound, 20, 2);
    f.host.pending = false;
    f.host.volume = QStringLiteral("Lautst\u00e4rke");
    f.host.addRowFor(21);
    f.scan.SetMFXZeroIndex(21, 16);
    EXPECT_EQ(f.dir(kBlockSound).CellText(0, 2), QStringLiteral("Lautst\u00e4rke"));
}

TEST(MfxDirectoryList, RowsAndCellsOutsideTheListAreHarmless)
{
    MfxDirectoryList list;
    EXPECT_EQ(list.FindRowByCV(5), -1);
    list.SetCellText(0, 0, QStringLiteral("x"));
    list.SetCellTag(-1, 0, 5);
    list.RemoveRow(3);
    EXPECT_EQ(list.RowCount(), 0);
    const int r = list.AddRow(QStringLiteral("CV 5"));
    list.SetCellTag(r, 0, 5);
    list.SetCellText(r, 4, QStringLiteral("no such column"));
    EXPECT_EQ(list.CellText(r, 4), QString());
    EXPECT_EQ(list.CellTag(r, -1), std::nullopt);
    // An untagged cell is told apart from a tag of 0.
    EXPECT_EQ(list.CellTag(r, 3), std::nullopt);
    EXPECT_EQ(list.FindRowByCV(0), -1);
    EXPECT_EQ(list.FindRowByCV(5), 0);
}
