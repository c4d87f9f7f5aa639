#include "ReadCoreFixture.h"
#include "base/BaseSettings.h"

#include <QThread>
#include <QTimer>

using namespace mfx;

namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b += char(v);
    return b;
}

// A decoder with a motor block at CV 12 (two groups) and a sound block at CV 20 (one group).
class ReadStructure : public ReadCore {
protected:
    void SetUp() override
    {
        ReadCore::SetUp();
        link.memory = {
            {0, bytes({1, 1, 1, 0, 0, 3})},
            {1, bytes({16, 0, 0, 0, 131, 0, 0, 1, 2})},
            {2, bytes({23, 3, 5})},
            {3, bytes({24, 'B', 'R'})},
            {12, bytes({1, 5, 1, 0, 2, 1})},
            {13, bytes({17, 3})},
            {14, bytes({23, 1, 255})},
            {20, bytes({1, 8, 1, 0, 1, 1})},
            {21, bytes({16, 200})},
        };
        core->readBox[MfxStructureRead::kReadBasicValues] = false;
        answering();
    }
    void read()
    {
        core->PushButtonM4RootBlockbeschreibung_Action();
        link.settle();
    }
};

TEST_F(ReadStructure, TwoBlockDecoderIsReadWithExactlyTheseRequests)
{
    read();
    EXPECT_EQ(link.sent, (QStringList{"desc 0", "read 1,0,1", "read 2,0,1", "read 3,0,1", "read 2,1,16", "desc 12",
                                      "desc 20", "read 13,0,1", "read 14,0,1", "read 21,0,1"}));
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_TRUE(core->readButtonEnabled());

    // What the lists show.
    const MfxDirectoryList& root = core->ListboxM4RootElements;
    ASSERT_EQ(root.RowCount(), 3);
    EXPECT_EQ(root.CellText(0, 2), QStringLiteral("Product"));
    EXPECT_EQ(root.CellText(1, 2), QStringLiteral("Blocks"));
    EXPECT_EQ(root.CellText(2, 2), QStringLiteral("Name"));
    const MfxListRows& offsets = core->ListboxM4RootGroupOffsets;
    ASSERT_EQ(offsets.rowCount(), 16);
    EXPECT_EQ(offsets.cellText(0, 1), QStringLiteral("3h => CV 12"));
    EXPECT_EQ(offsets.cellText(0, 2), QStringLiteral("010501000201"));
    EXPECT_EQ(offsets.cellText(1, 2), QStringLiteral("010801000101"));
    EXPECT_TRUE(offsets.bold(0));
    EXPECT_TRUE(offsets.bold(1));
    EXPECT_FALSE(offsets.italic(1));
    EXPECT_TRUE(offsets.cellText(2, 1).isEmpty());
    EXPECT_EQ(offsets.cellTag(2, 1), -1);
    EXPECT_TRUE(offsets.cellText(2, 0).isEmpty());   // a zero offset loses its label
    EXPECT_TRUE(offsets.italic(2));
    EXPECT_EQ(core->GetLastValidEntryM4RootGroupOffsets(), 1);

    // What the model learnt.
    EXPECT_EQ(core->model.pRootProduktCV, 1);
    EXPECT_EQ(core->model.pRootNameCV, 3);
    EXPECT_EQ(core->model.pIdentifiedRootGroupOffsetCV, 2);
    EXPECT_EQ(core->model.GetBlockStartCV(0), 12);
    EXPECT_EQ(core->model.GetBlockCount(0), 2);
    EXPECT_EQ(core->model.pMotorTypeCV, 13);
    EXPECT_EQ(core->model.pMotorSpeedTableCV, 14);
    EXPECT_EQ(core->model.pSoundVolumeCV, 21);
    EXPECT_EQ(core->ListboxM4Directory[0].RowCount(), 2);
    EXPECT_EQ(core->ListboxM4Directory[3].CellText(0, 2), QStringLiteral("Volume"));
}

TEST_F(ReadStructure, EarlyStopsEndTheReadSilently)
{
    struct Case {
        const char* what;
        int cv;
        QByteArray bytes;
        QStringList sent;
    };
    const Case cases[] = {
        {"root description 1, 1, 2", 0, bytes({1, 1, 2, 0, 0, 3}), {"desc 0"}},
        {"no root elements", 0, bytes({1, 1, 1, 0, 0, 0}), {"desc 0"}},
        {"no Blocks element", 2, bytes({22, 3, 5}), {"desc 0", "read 1,0,1", "read 2,0,1", "read 3,0,1"}},
        {"first offset zero", 2, bytes({23, 0, 5}),
         {"desc 0", "read 1,0,1", "read 2,0,1", "read 3,0,1", "read 2,1,16"}},
    };
    const QMap<int, QByteArray> good = link.memory;
    for (const Case& c : cases) {
        link.memory = good;
        link.memory[c.cv] = c.bytes;
        link.sent.clear();
        read();
        EXPECT_EQ(link.sent, c.sent) << c.what;
        EXPECT_FALSE(core->thisReadingIsPending) << c.what;
        EXPECT_TRUE(core->statusText.isEmpty()) << c.what;
    }
    // The bad root leaves no root rows.
    link.memory = good;
    link.memory[0] = bytes({1, 1, 2, 0, 0, 3});
    read();
    EXPECT_EQ(core->ListboxM4RootElements.RowCount(), 0);
}

TEST_F(ReadStructure, NoTickedBlockEndsTheReadAndReadsTheBasicValues)
{
    core->SetAreasToReadToDecoderType(1);   // only signal and servo: this decoder has neither
    EXPECT_FALSE(core->readBox[MfxStructureRead::kReadMotor]);
    EXPECT_TRUE(core->readBox[MfxStructureRead::kReadSemaphore]);
    core->readBox[MfxStructureRead::kReadBasicValues] = true;
    baseSettings().gDelayTicksBetweenMfxCVRead = 3;
    read();
    EXPECT_EQ(link.sent.mid(5), (QStringList{"desc 12", "desc 20", "read 3,1,16"}));   // then the name
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_EQ(core->rootInfoName, QStringLiteral("BR"));
}

TEST_F(ReadStructure, ASecondReadCannotStartWhileOneRuns)
{
    link.answer = false;
    core->PushButtonM4RootBlockbeschreibung_Action();
    EXPECT_FALSE(core->readButtonEnabled());
    core->PushButtonM4RootBlockbeschreibung_Action();
    EXPECT_EQ(link.sent, QStringList{"desc 0"});
    core->PushButtonM4Cancel_Action();
    EXPECT_TRUE(core->readButtonEnabled());
    core->PushButtonM4RootBlockbeschreibung_Action();
    EXPECT_EQ(link.sent, (QStringList{"desc 0", "desc 0"}));
}

// A channel that pauses with events running after each request, as the serial line does: the
// answers come in that pause, but the step each brings waits until the pause is over. No request
// goes out inside the pause of the one before, and the read asks what it asks without pauses.
TEST_F(ReadStructure, NoRequestGoesOutInsideThePauseOfTheOneBefore)
{
    int inPause = 0;
    int deepest = 0;
    link.pauseAfterSend = [&] {
        deepest = qMax(deepest, ++inPause);
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        --inPause;
    };
    read();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(link.sent, (QStringList{"desc 0", "read 1,0,1", "read 2,0,1", "read 3,0,1", "read 2,1,16", "desc 12",
                                      "desc 20", "read 13,0,1", "read 14,0,1", "read 21,0,1"}));
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_EQ(core->ListboxM4Directory[0].RowCount(), 2);
}

// Cancel pressed after the answers came but before the step they bring has run: their values are
// shown, and nothing further is asked.
TEST_F(ReadStructure, CancelBeforeTheStepRunsAsksNothingMore)
{
    link.answer = false;
    core->PushButtonM4RootBlockbeschreibung_Action();
    for (int i = 0; i < 6; ++i)
        core->ResponseToCVDataAvailable(0, i, link.memory[0][i]);
    core->PushButtonM4Cancel_Action();
    link.settle();
    EXPECT_EQ(link.sent, QStringList{"desc 0"});
    EXPECT_EQ(core->ListboxM4RootBlockbeschreibung.cellText(5, 1), QStringLiteral("3"));
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_TRUE(core->readButtonEnabled());
}

TEST_F(ReadStructure, ARequestThatCannotBeSentStopsTheReadWithAMessage)
{
    link.answer = false;
    core->PushButtonM4RootBlockbeschreibung_Action();
    link.channelUsable = false;
    for (int i = 0; i < 6; ++i)
        core->ResponseToCVDataAvailable(0, i, link.memory[0][i]);
    link.settle();
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: read stopped, CV 1h cannot be requested"));
    EXPECT_TRUE(core->statusIsError);
}

TEST_F(ReadStructure, CancelThenALateAnswerFillsItsRowAndAsksNothingMore)
{
    link.answer = false;
    core->PushButtonM4RootBlockbeschreibung_Action();
    for (int i = 0; i < 6; ++i)
        core->ResponseToCVDataAvailable(0, i, link.memory[0][i]);
    link.settle();
    EXPECT_EQ(link.sent.last(), QStringLiteral("read 1,0,1"));
    core->PushButtonM4Cancel_Action();
    core->ResponseToCVDataAvailable(1, 0, 16);   // the late answer
    link.settle();
    EXPECT_EQ(core->ListboxM4RootElements.CellText(0, 1), QStringLiteral("16 (10h)"));
    EXPECT_EQ(core->model.pRootProduktCV, 1);
    EXPECT_EQ(link.sent.size(), 2);
    EXPECT_FALSE(core->thisReadingIsPending);
}

// A read that ended with its answer time-out stays ended: answers that come after it start no
// further request and leave the time-out in the status line.
TEST_F(ReadStructure, AnswersAfterTheTimeOutAskNothingMoreAndKeepItsMessage)
{
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 3;
    baseSettings().gDelayTicksBetweenMfxCVRead = 3;
    link.answer = false;
    core->PushButtonM4RootBlockbeschreibung_Action();
    const QString timeOut = QStringLiteral("Error: Read-Timeout 4005h: CV 0h, idx 0h");
    ASSERT_TRUE(testsupport::waitUntil([&] { return core->statusText == timeOut; }));
    for (int i = 0; i < 6; ++i)
        core->ResponseToCVDataAvailable(0, i, link.memory[0][i]);
    link.settle();
    EXPECT_EQ(link.sent, QStringList{"desc 0"});
    EXPECT_EQ(core->statusText, timeOut);
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_TRUE(core->readButtonEnabled());
}

// The program itself held up (busy elsewhere, or not given the processor) for longer than the
// answer time-out, while the answer was already on its way: that is no decoder gone silent. The
// answer arrives two turns of the event loop after the stall, as one read from a socket does.
TEST_F(ReadStructure, AStallOfTheProgramsOwnIsNoDecoderFallenSilent)
{
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 3;
    baseSettings().gDelayTicksBetweenMfxCVRead = 3;
    link.answer = false;
    QObject context;
    link.afterSend = [&](int n) {
        if (n != 0)
            return;
        QTimer::singleShot(5, &context, [&] {
            QThread::msleep(300);
            QTimer::singleShot(0, &context, [&] {
                QTimer::singleShot(0, &context, [&] {
                    link.answer = true;
                    for (int i = 0; i < 6; ++i)
                        core->ResponseToCVDataAvailable(0, i, link.memory[0][i]);
                });
            });
        });
    };
    core->PushButtonM4RootBlockbeschreibung_Action();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !core->thisReadingIsPending; }));
    EXPECT_TRUE(core->statusText.isEmpty()) << core->statusText.toStdString();
    EXPECT_EQ(link.sent.size(), 10);
    EXPECT_EQ(core->model.pSoundVolumeCV, 21);
}

// Each request but the first waits for the line four times the answer time-out before it goes
// out, with events running, as behind a busy serial line: that is no decoder fallen silent. A
// decoder that does fall silent still ends the read with the time-out of the request it left
// unanswered.
TEST_F(ReadStructure, AWaitForTheLineIsNoSilenceOfTheDecoder)
{
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 3;
    baseSettings().gDelayTicksBetweenMfxCVRead = 3;
    link.waitForLine = [&] {
        if (!link.sent.isEmpty())
            testsupport::waitUntil([] { return false; }, 200);
    };
    for (const int answered : {-1, 4}) {
        SCOPED_TRACE(answered);
        link.sent.clear();
        link.answeredRequests = answered;
        core->statusText.clear();
        core->PushButtonM4RootBlockbeschreibung_Action();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !core->thisReadingIsPending; }, 10000));
        if (answered < 0) {
            EXPECT_TRUE(core->statusText.isEmpty()) << core->statusText.toStdString();
            EXPECT_EQ(link.sent.size(), 10);
            EXPECT_EQ(core->model.pSoundVolumeCV, 21);
        } else {
            EXPECT_EQ(core->statusText.toStdString(), "Error: Read-Timeout 4005h: CV 2h, idx 1h");
            EXPECT_EQ(link.sent.size(), 5);
        }
    }
}

TEST_F(ReadStructure, FunctionRangeByteAndStationWarningComeBeforeTheRead)
{
    core->prefixByteRow = 1;   // "F31 - send byte 02h"
    core->readLocoOrSignal = 1;
    read();
    ASSERT_GE(link.sent.size(), 3);
    EXPECT_EQ(link.sent.mid(0, 3), (QStringList{"write 0,0,2", "wake", "desc 0"}));
    EXPECT_EQ(warnings, QList<bool>{true});

    baseSettings().gDevice = 9;
    warnings.clear();
    link.sent.clear();
    core->DetectDeviceConnected();
    core->prefixByteRow = 4;
    core->readLocoOrSignal = 0;
    read();
    EXPECT_EQ(link.sent.first(), QStringLiteral("desc 0"));
    EXPECT_TRUE(warnings.isEmpty());
}

// The read's answer time-out runs from its requests: the user reading the station warning,
// after the function-range write was answered, is not a decoder that fell silent.
TEST_F(ReadStructure, TheStationWarningTakesNoneOfTheAnswerTimeOut)
{
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 3;
    core->prefixByteRow = 1;
    QString statusAfterWarning = QStringLiteral("no warning");
    core->stationWarning = [&](bool) {
        testsupport::waitUntil([] { return false; }, 200);
        statusAfterWarning = core->statusText;
    };
    read();
    EXPECT_TRUE(statusAfterWarning.isEmpty()) << statusAfterWarning.toStdString();
    EXPECT_EQ(link.sent.mid(0, 2), (QStringList{"write 0,0,2", "desc 0"}));
    EXPECT_TRUE(core->statusText.isEmpty()) << core->statusText.toStdString();
    EXPECT_EQ(core->model.pSoundVolumeCV, 21);
    EXPECT_FALSE(core->thisReadingIsPending);
}

TEST_F(ReadStructure, CancelDuringTheFunctionRangeWriteStartsNoRead)
{
    link.answer = false;   // the write is never confirmed
    core->prefixByteRow = 0;
    QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    core->PushButtonM4RootBlockbeschreibung_Action();
    EXPECT_EQ(link.sent, QStringList{"write 0,0,1"});
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_TRUE(core->readButtonEnabled());
}

TEST_F(ReadStructure, AnInvalidAddressStartsNothingAndResetsNothing)
{
    read();
    link.sent.clear();
    core->addressText = QStringLiteral("100");
    core->PushButtonM4RootBlockbeschreibung_Action();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(core->statusText, QStringLiteral("No valid M4-address."));
    EXPECT_EQ(core->model.pMotorTypeCV, 13);
    EXPECT_FALSE(core->thisReadingIsPending);
}

TEST_F(ReadStructure, ShortWayReadsTheFixedBlockLayout)
{
    core->PushButtonM4ShortWayMotor_Action();
    const MfxListRows& offsets = core->ListboxM4RootGroupOffsets;
    ASSERT_EQ(offsets.rowCount(), 4);
    EXPECT_EQ(offsets.cellText(3, 0), QStringLiteral("Block 5"));
    EXPECT_EQ(offsets.cellText(3, 1), QStringLiteral("13h => CV 76"));
    EXPECT_EQ(offsets.cellTag(2, 1), 20);
    EXPECT_EQ(link.sent.first(), QStringLiteral("desc 12"));
    core->PushButtonM4ShortWayMotor_Action();
    EXPECT_EQ(core->ListboxM4RootGroupOffsets.rowCount(), 4);
}

}
