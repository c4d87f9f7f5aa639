#include "ReadCoreFixture.h"

#include <QTimer>
#include <functional>

#include "base/BaseSettings.h"
#include "mfx/core/MfxPhrase.h"

using namespace mfx;

namespace {

// The sequences count their pauses on the test clock: `ticks` is where the clock stood when
// each request went out.
class ReadSequences : public ReadCore {
protected:
    void SetUp() override
    {
        ReadCore::SetUp();
        baseSettings().gDelayTicksBetweenMfxCVRead = 10;
        connect();
    }
    void connect()
    {
        QObject::connect(core, &MfxStructureRead::changed, core, [this] {
            while (sentAt.size() < link.sent.size())
                sentAt << TickClock::ticks();
        });
    }
    // The mapping block's directory as the scan leaves it: rows with CV tags and names.
    void directory(qint64 start, qint64 version, const QList<QPair<qint64, QString>>& rows, qint64 size = 48)
    {
        core->model.SetBlockStartCV(kBlockMapping, start);
        core->model.SetBlockCount(kBlockMapping, 64);
        core->model.SetBlockVersion(kBlockMapping, version);
        MfxDirectoryList& d = core->ListboxM4Directory[kBlockMapping];
        for (const auto& r : rows) {
            const int i = d.AddRow(QString());
            d.SetCellTag(i, 0, r.first);
            d.SetCellText(i, 2, r.second);
            d.SetCellTag(i, 3, r.second == QLatin1String("Mapping") ? size : 3);
        }
    }
    // Presses Cancel once the clock has reached `tick`.
    void cancelAt(qint64 tick)
    {
        auto* t = new QTimer(core);
        QObject::connect(t, &QTimer::timeout, core, [this, t, tick] {
            if (TickClock::ticks() >= tick) {
                core->PushButtonM4Cancel_Action();
                t->stop();
            }
        });
        t->start(0);
    }
    QList<qint64> sentAt;
};

TEST_F(ReadSequences, MappingLinesComeFromTheInfoAndMappingGroups)
{
    QList<QPair<qint64, QString>> rows;
    for (int f = 0; f < 20; ++f)
        rows << qMakePair(qint64(101 + f), QStringLiteral("info"));
    directory(100, 1, rows);
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(0));
    ASSERT_EQ(core->mappingLines.size(), 16);   // a 16-line block has F0 to F15
    EXPECT_EQ(core->mappingLines[15].name, QStringLiteral("F15"));
    EXPECT_EQ(core->mappingLines[1].infoCV, 102);
    EXPECT_TRUE(link.sent.isEmpty());

    core->ListboxM4Directory[kBlockMapping].DeleteAllRows();
    directory(100, 2, {{101, "Info"}, {102, "Mapping"}, {103, "Info"}});
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(5));   // any other mode builds too
    EXPECT_EQ(core->mappingLines.size(), 2);
    ASSERT_EQ(core->mapping64Lines.size(), 16);
    EXPECT_EQ(core->mapping64Lines[15].index, 46);
    EXPECT_EQ(core->mapping64Lines[15].cv, 102);
}

TEST_F(ReadSequences, WithoutInfoGroupsTheFunctionSetIsAskedAndNeverCVMinusOne)
{
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(0));
    EXPECT_TRUE(link.sent.isEmpty());
    core->model.pOffsetFuncSetCV = 21;
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(0));
    EXPECT_EQ(link.sent, QStringList{"read 21,1,16"});
    EXPECT_FALSE(core->busyVisible);
}

TEST_F(ReadSequences, InputsAreReadWithAPauseBetweenAndOnlyFourSensors)
{
    answering();
    core->model.pOffsetStandCV = 25;
    core->model.pOffsetDriveCV = 26;
    core->model.pOffsetSensorCV = {{27, 28, 29, 30}};
    core->model.pOffsetSensorCVCounter = 6;
    const qint64 t0 = TickClock::ticks();
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(1));
    EXPECT_EQ(link.sent, (QStringList{"read 25,1,1", "read 26,1,1", "read 27,1,1", "read 28,1,1", "read 29,1,1",
                                      "read 30,1,1"}));
    // Five pauses: none after the last sensor.
    EXPECT_GE(TickClock::ticks() - t0, 50);
    EXPECT_LT(TickClock::ticks() - t0, 60);
    EXPECT_FALSE(core->busyVisible);

    link.sent.clear();
    core->model.InitPrivateM4CVProperties();
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(1));
    EXPECT_TRUE(link.sent.isEmpty());
}

TEST_F(ReadSequences, IconsAndMappingValuesAreReadPerGroup)
{
    answering();
    directory(100, 2, {{101, "Info"}, {102, "Mapping"}, {103, "Info"}, {104, "Mapping"}});
    core->CheckM4ValidFuncStructure(0);
    link.sent.clear();
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(2));
    EXPECT_EQ(link.sent, (QStringList{"read 102,1,16", "read 102,17,16", "read 102,33,16", "read 104,1,16",
                                      "read 104,17,16", "read 104,33,16", "read 101,1,3", "read 103,1,3"}));
    EXPECT_FALSE(core->cancelEnabled);

    // Cancel in the first pause of a group: the rest of that group and the icons are dropped.
    link.sent.clear();
    sentAt.clear();
    cancelAt(TickClock::ticks() + 2);
    EXPECT_TRUE(core->CheckM4ValidFuncStructure(2));
    EXPECT_EQ(link.sent, QStringList{"read 102,1,16"});
}

TEST_F(ReadSequences, BasicValuesWaitTheFullDelayAndStopAtTheFirstTimeOut)
{
    core->addressText = QStringLiteral("16389");
    core->GetLocalID();
    core->model.pRootNameCV = 9;
    core->model.pRootTargetCV = 7;
    core->model.pRootBlockStartCV = 0;   // the name and target answers are the root's
    core->model.pRootBlockCount = 10;
    core->thisReadingIsPending = true;
    const qint64 t0 = TickClock::ticks();
    EXPECT_TRUE(core->ReadBasicM4LocoValues());
    // Nothing answered the name: the time-out names its group's CV and first index, and no
    // further read wipes that out of the status line.
    EXPECT_EQ(link.sent, QStringList{"read 9,1,16"});
    EXPECT_GE(TickClock::ticks() - t0, 10);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Read-Timeout 4005h: CV 9h, idx 1h"));
    EXPECT_TRUE(core->statusIsError);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_FALSE(core->thisReadingIsPending);

    // A decoder without a name group: the name box sends nothing, so nothing times out there.
    link.sent.clear();
    core->model.pRootNameCV = -1;
    EXPECT_TRUE(core->ReadBasicM4LocoValues());
    EXPECT_EQ(link.sent, QStringList{"read 7,1,8"});
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Read-Timeout 4005h: CV 7h, idx 1h"));

    // A decoder that answers: every read goes out and the status line stays clear.
    link.sent.clear();
    core->model.pRootNameCV = 9;
    answering();
    EXPECT_TRUE(core->ReadBasicM4LocoValues());
    EXPECT_EQ(link.sent, (QStringList{"read 9,1,16", "read 7,1,8"}));
    EXPECT_TRUE(core->statusText.isEmpty()) << core->statusText.toStdString();

    // Cancel during the first wait: nothing further is asked.
    link.sent.clear();
    cancelAt(TickClock::ticks() + 3);
    EXPECT_TRUE(core->ReadBasicM4LocoValues());
    EXPECT_EQ(link.sent, QStringList{"read 9,1,16"});
    EXPECT_FALSE(core->busyVisible);
    EXPECT_FALSE(core->cancelEnabled);
}

// A decoder that falls silent in the middle of a timed read: the sequence stops at the first
// request nothing answers (after the write time-out, not just the pause), and its time-out is
// what the status line keeps.
TEST_F(ReadSequences, AStationThatFallsSilentStopsEveryTimedReadWithItsTimeOut)
{
    struct Case {
        const char* name;
        std::function<void(MfxStructureRead&)> run;
        QStringList sent;
        const char* status;
    };
    // The last request of each sequence has no pause after it: silence is looked for before it.
    directory(100, 2, {{101, "Info"}, {102, "Mapping"}, {103, "Info"}, {104, "Mapping"}, {105, "Info"}});
    core->CheckM4ValidFuncStructure(0);
    core->model.pOffsetStandCV = 25;
    core->model.pOffsetDriveCV = 26;
    core->model.pOffsetSensorCV = {{27, 28, 29, 30}};
    core->model.pOffsetSensorCVCounter = 2;
    const Case cases[] = {
        {"outputs", [](MfxStructureRead& c) { c.ReadAllOutputsGroupEntries({{41, 4}, {42, 4}, {44, 1}}); },
         {"read 41,1,4", "read 42,1,4"},
         "Error: Read-Timeout 4005h: CV 2Ah, idx 1h"},
        {"inputs", [](MfxStructureRead& c) { c.CheckM4ValidFuncStructure(1); }, {"read 25,1,1", "read 26,1,1"},
         "Error: Read-Timeout 4005h: CV 1Ah, idx 1h"},
        {"mapping values", [](MfxStructureRead& c) { c.CheckM4ValidFuncStructure(2); },
         {"read 102,1,16", "read 102,17,16"}, "Error: Read-Timeout 4005h: CV 66h, idx 11h"},
        {"icons", [](MfxStructureRead& c) { c.CheckM4ValidFuncStructure(3); }, {"read 101,1,3", "read 103,1,3"},
         "Error: Read-Timeout 4005h: CV 67h, idx 1h"},
    };
    core->GetLocalID();
    answering();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sent.clear();
        link.answeredRequests = 1;
        c.run(*core);
        EXPECT_EQ(link.sent, c.sent);
        EXPECT_EQ(core->statusText, QString::fromLatin1(c.status));
        EXPECT_FALSE(core->busyVisible);
        EXPECT_FALSE(core->cancelUsable());
    }
}

// The station goes away in the middle of the basic values: the icon read that would follow used
// to clear the message and send on into the void.
TEST_F(ReadSequences, AStationLostDuringTheBasicValuesKeepsItsMessage)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString status;
    };
    const Case cases[] = {
        {"connection lost in the wait",
         [this] { QTimer::singleShot(0, core, [this] { core->ResponseToConnectionLost(); }); }, phrase("ConnectionLost")},
        {"channel offline for the next request", [this] { link.offline = true; },
         QStringLiteral("Device offline or not supported")},
    };
    directory(100, 2, {{101, "Info"}, {103, "Info"}});
    core->CheckM4ValidFuncStructure(0);
    core->model.pRootNameCV = 9;
    core->model.pRootTargetCV = 7;
    core->model.pRootBlockStartCV = 0;   // the name and target answers are the root's
    core->model.pRootBlockCount = 10;
    core->model.pOffsetFuncCmdAnalogCV = 22;
    core->groupBoxCmdAnalogEnabled = true;
    core->GetLocalID();
    answering();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sent.clear();
        link.offline = false;
        core->thisReadingIsPending = true;
        link.afterSend = [&](int n) {
            if (link.sent[n] == QLatin1String("read 7,1,8"))
                c.breakIt();
        };
        EXPECT_TRUE(core->ReadBasicM4LocoValues());
        link.afterSend = nullptr;
        EXPECT_EQ(link.sent, (QStringList{"read 9,1,16", "read 7,1,8"}));
        EXPECT_EQ(core->statusText, c.status);
        EXPECT_TRUE(core->statusIsError);
        EXPECT_FALSE(core->busyVisible);
        EXPECT_FALSE(core->thisReadingIsPending);
    }
}

TEST_F(ReadSequences, OutputsAreReadRowByRowUntilCancel)
{
    core->ReadAllOutputsGroupEntries({});
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(core->busyVisible);

    const QVector<MfxStructureRead::OutputRow> rows{{41, 4}, {42, 4}, {44, 1}};
    answering();
    const qint64 t0 = TickClock::ticks();
    core->ReadAllOutputsGroupEntries(rows);
    EXPECT_EQ(link.sent, (QStringList{"read 41,1,4", "read 42,1,4", "read 44,1,1"}));
    EXPECT_GE(TickClock::ticks() - t0, 20);
    EXPECT_LT(TickClock::ticks() - t0, 30);

    link.sent.clear();
    cancelAt(TickClock::ticks() + 2);
    core->ReadAllOutputsGroupEntries(rows);
    EXPECT_EQ(link.sent, QStringList{"read 41,1,4"});
}

TEST_F(ReadSequences, AWindowClosedDuringAPauseEndsTheSequence)
{
    QTimer::singleShot(0, core, [this] { core->deleteLater(); });
    QPointer<MfxStructureRead> watch(core);
    core->ReadAllOutputsGroupEntries({{41, 4}, {42, 4}});
    EXPECT_EQ(link.sent, QStringList{"read 41,1,4"});
    core = nullptr;   // gone with the deferred delete
    EXPECT_TRUE(watch.isNull());
}

}

namespace {

// A lost connection stops a timed read in its pause, as Cancel does, but says why and leaves no
// cancel pending: the next read after reconnecting goes out.
TEST_F(ReadSequences, ALostConnectionEndsTheSequenceWithItsMessage)
{
    QTimer::singleShot(0, core, [this] { core->ResponseToConnectionLost(); });
    core->ReadAllOutputsGroupEntries({{41, 4}, {42, 4}, {44, 1}});
    EXPECT_EQ(link.sent, QStringList{"read 41,1,4"});
    EXPECT_EQ(core->statusText, phrase("ConnectionLost"));
    EXPECT_TRUE(core->statusIsError);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_FALSE(core->cancelUsable());
    EXPECT_FALSE(core->thisUsercancelOccured);

    // A single read waits in no loop: it ends at once, and the next one is sent.
    link.sent.clear();
    ASSERT_TRUE(core->MakeSingleCVMFXRequest(41, 1, false));
    ASSERT_TRUE(core->busyVisible);
    core->ResponseToConnectionLost();
    EXPECT_FALSE(core->busyVisible);
    EXPECT_FALSE(core->thisUsercancelOccured);
    EXPECT_TRUE(core->MakeSingleCVMFXRequest(42, 1, false));
    EXPECT_EQ(link.sent, (QStringList{"read 41,1,1", "read 42,1,1"}));

    // Nothing pending: the status line keeps what it shows.
    core->DisableChasingArrowAndCancelButton();
    core->statusText = QStringLiteral("kept");
    core->statusIsError = false;
    core->ResponseToConnectionLost();
    EXPECT_EQ(core->statusText, QStringLiteral("kept"));
}

}
