/*
 * Drives the mfx read and write core against a simulated station and decoder, once over UDP and
 * once over TCP. A request leaves through the program's channel and reaches the simulated decoder.
 * The answer comes back through the reply parser to the receiver registered for the core, which
 * passes it on. The core then fills its model and asks for the next piece. The receiver has to be
 * registered before a transfer starts, and the tests wait on the core's flags because answers
 * arrive through the event loop.
 */
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANReceivers.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "common/Settings.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/window/MfxChannelLink.h"
#include "platform/TickClock.h"

using namespace mfx;

namespace {

// The read side as the reply parser sees it.
struct Receiver : can::MfxWindowReceiver {
    // Held by reference, so the core must outlive this receiver.
    MfxStructureRead& core;
    explicit Receiver(MfxStructureRead& c) : core(c) {}
    // The parser asks for this address, and the core gives it from its own state, so a change of
    // address needs no new registration.
    qint64 AnswerAddress() override { return core.AnswerAddress(); }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override
    {
        core.ResponseToCVDataAvailable(cv, index, value);
    }
    void ResponseToCVReadFailed(qint64 cv, qint64 index) override { core.ResponseToCVReadFailed(cv, index); }
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) override
    {
        core.ResponseToWriteMfxCV(loc, cv, index, ok);
    }
};

// The values the read side hands to the area panels.
struct ValueSink : MfxAreaSink {
    QStringList values;
    // Keeps CV, index and value as text, such as "18,1=7", so a test can compare content and order
    // in one step. The route and the last argument are dropped.
    void areaValue(RouteTarget, qint64 cv, qint64 index, qint64 value, qint64) override
    {
        values << QStringLiteral("%1,%2=%3").arg(cv).arg(index).arg(value);
    }
};

// An identification read from the program's channel through the loopback station to the
// simulated decoder and back through the parser.
class ReadEndToEnd : public ::testing::TestWithParam<StationSim::Transport> {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        // Two ticks of 1/60 s are about 33 ms. The 63 requests of the locomotive read then spend
        // roughly 2 s on pauses, well inside the 20 s limit of readToTheEnd.
        a.gDelayTicksBetweenMfxCVRead = 2;
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, GetParam(), out, in, tcp));
        core = std::make_unique<MfxStructureRead>(channelLink());
        receiver = std::make_unique<Receiver>(*core);
        // Registration comes last, when both the core and its receiver exist. Without it the core
        // would send requests and hear no answers.
        can::CANReceivers::instance().addMfxWindow(receiver.get());
    }
    void TearDown() override
    {
        // Unregister while the receiver still exists. The fixture's members are destroyed only
        // after TearDown, and the list must not keep a pointer to one of them.
        can::CANReceivers::instance().removeMfxWindow(receiver.get());
        testsupport::closeApplicationChannels(out, in, tcp);
    }
    // Loads a decoder image, connects the decoder to the station and gives the core its address. A
    // failure is reported here with the loader's message, and the returned flag lets the caller
    // stop with ASSERT_TRUE, which cannot be used inside a function that returns a value.
    bool load(const char* image)
    {
        QString error;
        const bool ok = decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/%1").arg(QLatin1String(image))), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        decoder.attach(sim);
        core->addressText = QString::number(decoder.address);
        return ok;
    }
    bool readToTheEnd()
    {
        core->PushButtonM4RootBlockbeschreibung_Action();
        // True means only that the read has ended, not that it succeeded. A read that fails early
        // also clears the flag, so callers must check the results themselves.
        return testsupport::waitUntil([&] { return !core->thisReadingIsPending; }, 20000);
    }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    std::unique_ptr<MfxStructureRead> core;
    // Declared after the core and therefore destroyed before it, as it refers to the core.
    std::unique_ptr<Receiver> receiver;
};

TEST_P(ReadEndToEnd, LocoDecoderIdentificationRead)
{
    ASSERT_TRUE(load("loco-decoder.json"));
    ASSERT_TRUE(readToTheEnd());
    // The name may appear a little after the read has ended. The result of this wait is ignored
    // because the check of rootInfoName below reports a name that never came.
    testsupport::waitUntil([&] { return core->rootInfoName == QLatin1String("BR 86"); }, 3000);
    // Every request the read makes, in order: no repeat, no extra round trip.
    const QStringList expected = {
        "read 0,0,6",                                          // root description
        "read 1,0,1", "read 2,0,1", "read 3,0,1", "read 4,0,1", "read 5,0,1",
        "read 6,0,1", "read 7,0,1", "read 8,0,1", "read 9,0,1", "read 10,0,1",   // root elements
        "read 8,1,16",                                         // group offsets
        "read 12,0,6", "read 20,0,6", "read 24,0,6", "read 28,0,6", "read 40,0,6", "read 48,0,6",
        "read 52,0,6", "read 56,0,6",                          // block descriptions
        "read 13,0,1", "read 14,0,1", "read 15,0,1", "read 16,0,1", "read 17,0,1", "read 18,0,1",   // motor
        "read 49,0,1", "read 50,0,1", "read 51,0,1",           // sound
        "read 29,0,1", "read 30,0,1", "read 31,0,1", "read 32,0,1", "read 33,0,1", "read 34,0,1",
        "read 35,0,1", "read 36,0,1",                          // mapping
        "read 21,0,1", "read 22,0,1",                          // function set
        "read 25,0,1", "read 26,0,1", "read 27,0,1",           // inputs
        "read 25,1,1", "read 26,1,1", "read 27,1,1",           // the inputs' mapping lines
        "read 41,0,1", "read 42,0,1", "read 43,0,1", "read 44,0,1",   // outputs
        "read 53,0,1", "read 54,0,1",                          // simulation
        "read 57,0,1", "read 58,0,1",                          // SUSI
        "read 9,1,16", "read 7,1,8", "read 22,1,3",            // name, symbol, command analog
        "read 29,1,3", "read 31,1,3", "read 33,1,3", "read 35,1,3",   // icons of F0 to F3
        "read 29,1,3", "read 31,1,3", "read 33,1,3",           // and of Stand, Drive, Sensor 1
    };
    // Joined into text so that a mismatch shows as a line-by-line difference. The comparison
    // covers order and number, so the three icon reads that are listed twice must also be made
    // twice.
    EXPECT_EQ(decoder.requests.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    const MfxBlockModel& m = core->model;
    EXPECT_EQ(m.pRootProduktCV, 1);
    EXPECT_EQ(m.pRootTargetCV, 7);
    // The motor block's description is at CV 12 and its six elements follow at CV 13 to 18, which
    // puts the speed table, the sixth, at 12 + 6 = 18.
    EXPECT_EQ(m.GetBlockStartCV(kBlockMotor), 12);
    EXPECT_EQ(m.GetBlockVersion(kBlockMapping), 2);
    EXPECT_EQ(m.pMotorSpeedTableCV, 18);
    EXPECT_EQ(m.pOffsetFuncSetCV, 21);
    EXPECT_EQ(m.pOffsetFuncCmdAnalogCV, 22);
    EXPECT_EQ(m.pOffsetStandCV, 25);
    // The inputs block has three elements. CV 25 is Stand and CV 26 is Drive, which leaves CV 27
    // as the single sensor.
    EXPECT_EQ(m.pOffsetSensorCVCounter, 1);
    EXPECT_EQ(m.pSoundVolumeCV, 49);
    EXPECT_EQ(m.pSpieleweltSimPlusModeCV, 54);
    EXPECT_EQ(m.pSusiSlaveCV[1], 58);
    EXPECT_EQ(core->outputRows.size(), 4);
    EXPECT_EQ(core->mapping64Lines.size(), 64);
    EXPECT_EQ(core->rootInfoName, QStringLiteral("BR 86"));
    EXPECT_EQ(core->target.cs2[0], QStringLiteral("131"));
    EXPECT_FALSE(core->busyVisible);
}

TEST_P(ReadEndToEnd, AccessoryDecoderIsWokenAndItsSignalAndServoBlocksRead)
{
    ASSERT_TRUE(load("accessory-decoder.json"));
    core->SetAreasToReadToDecoderType(1);
    core->readLocoOrSignal = 1;
    core->readBox[MfxStructureRead::kReadBasicValues] = false;
    ASSERT_TRUE(readToTheEnd());
    // Both positions start at -1 for "not found", and the loop keeps the first match of each.
    int wakeAt = -1, firstRead = -1;
    for (int i = 0; i < sim.received.size(); ++i) {
        const QByteArray& f = sim.received[i];
        if (wakeAt < 0 && quint8(f[1]) == 0x02 && quint8(f[4]) == 1 && quint8(f[5]) == 0x28)
            wakeAt = i;
        if (firstRead < 0 && quint8(sim.received[i][1]) == 0x0E)
            firstRead = i;
    }
    // Needed beside the order check, because a missing wake-up would leave -1, which is less than
    // any real position.
    EXPECT_GE(wakeAt, 0);
    // This also fails when no read was sent, since firstRead is then -1 and a found wake-up is at
    // 0 or later.
    EXPECT_LT(wakeAt, firstRead);
    EXPECT_EQ(core->model.pSemaphoreKonfigAddrCV, 9);
    EXPECT_EQ(core->model.pSemaphoreServoServoCV[0], 14);
    EXPECT_EQ(core->model.pSemaphoreServoServoCV[1], 15);
    EXPECT_EQ(core->model.GetBlockVersion(kBlockServo), 0);
}

TEST_P(ReadEndToEnd, ASilentDecoderLeavesTheReadWaitingUntilCancel)
{
    ASSERT_TRUE(load("loco-decoder.json"));
    decoder.holdAnswers = true;
    core->PushButtonM4RootBlockbeschreibung_Action();
    // The decoder answers byte by byte, so the one request for six bytes leaves six answers held.
    ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() == 6; }, 3000));
    EXPECT_TRUE(core->busyVisible);
    core->PushButtonM4Cancel_Action();
    decoder.holdAnswers = false;
    decoder.releaseHeld();
    // Row 5 is the sixth and last byte of the description, so seeing it proves that the late
    // answers were all taken in. Its value 10 is the number of root elements, which would normally
    // lead to a read of CV 1.
    ASSERT_TRUE(testsupport::waitUntil([&] { return core->ListboxM4RootBlockbeschreibung.cellText(5, 1) == "10"; }, 3000));
    // The description is shown, and the root element it leads to is not asked for.
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(core->thisReadingIsPending);
    EXPECT_EQ(decoder.requests, QStringList{"read 0,0,6"});
}

TEST_P(ReadEndToEnd, OneByteWriteIsConfirmedRefusedOrTimedOut)
{
    ASSERT_TRUE(load("loco-decoder.json"));
    // 30 ticks are half a second, which keeps the unanswered write below short.
    settings().gDelayTicksTimeoutMfxCVWrite = 30;
    EXPECT_TRUE(core->SendSingleCVMFXValue(5, 1, 7));
    EXPECT_EQ(decoder.byte(5, 1), 7);
    EXPECT_FALSE(core->busyVisible);

    decoder.errorAnswer = true;
    // A refusal must return false and leave the earlier value 7 in the decoder.
    EXPECT_FALSE(core->SendSingleCVMFXValue(5, 1, 9));
    EXPECT_EQ(decoder.byte(5, 1), 7);

    decoder.errorAnswer = false;
    decoder.noAnswer = true;
    EXPECT_FALSE(core->SendSingleCVMFXValue(5, 2, 9));
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4005h: CV 5h, idx 2h"));
    EXPECT_FALSE(core->busyVisible);
    // Each write reached the decoder exactly once, so neither the refusal nor the time-out leads
    // to a second attempt.
    EXPECT_EQ(decoder.requests, (QStringList{"write 5,1,7", "write 5,1,9", "write 5,2,9"}));
}

TEST_P(ReadEndToEnd, AnAnswerWithoutItsValueIsAFailedReadNotAZero)
{
    ASSERT_TRUE(load("loco-decoder.json"));
    ValueSink sink;
    core->areas = &sink;
    core->model.pMotorSpeedTableCV = 18;   // as the structure read finds it
    // A value read (the motor group's two bytes) that the decoder cannot answer gives no value.
    decoder.errorAnswer = true;
    ASSERT_TRUE(core->MakeMultipleCVMfxRequest(18, 1, 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !core->busyVisible; }, 3000));
    // The message counts in hexadecimal: CV 18 is shown as 12h and address 16389 as 4005h.
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Read-Failed 4005h: CV 12h, idx 1h"));
    EXPECT_TRUE(core->statusIsError);
    EXPECT_TRUE(sink.values.isEmpty()) << sink.values.join(' ').toStdString();

    decoder.errorAnswer = false;
    ASSERT_TRUE(core->MakeMultipleCVMfxRequest(18, 1, 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sink.values.size() == 2; }, 3000));
    EXPECT_EQ(sink.values, (QStringList{QStringLiteral("18,1=%1").arg(decoder.byte(18, 1)),
                                        QStringLiteral("18,2=%1").arg(decoder.byte(18, 2))}));
    EXPECT_FALSE(core->statusIsError);
    // The sink is local to this test while the core lives on in the fixture, so the pointer is
    // taken back once the sink is no longer needed.
    core->areas = nullptr;

    // The structure read cannot go on without the root description: it ends and says where, in
    // the user's language.
    decoder.errorAnswer = true;
    // Forget the earlier value reads, so that the last check sees only what the structure read
    // asked for.
    decoder.requests.clear();
    const qint64 language = baseSettings().gLanguage;
    baseSettings().gLanguage = 2;
    core->PushButtonM4RootBlockbeschreibung_Action();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !core->thisReadingIsPending; }, 3000));
    // Restored only after the wait, because the message is put together in the language that is
    // set when the read fails.
    baseSettings().gLanguage = language;
    EXPECT_EQ(core->statusText, QStringLiteral("Fehler: Lesen fehlgeschlagen 4005h: CV 0h, idx 0h"));
    EXPECT_FALSE(core->busyVisible);
    // The cell stays empty. A 0 here would look like a value the decoder had really sent.
    EXPECT_EQ(core->ListboxM4RootBlockbeschreibung.cellText(0, 1), QString());
    EXPECT_EQ(decoder.requests, QStringList{"read 0,0,6"});
}

INSTANTIATE_TEST_SUITE_P(Transports, ReadEndToEnd,
                         ::testing::Values(StationSim::Transport::Udp, StationSim::Transport::Tcp),
                         [](const ::testing::TestParamInfo<StationSim::Transport>& i) {
                             // Gives the two runs readable names in place of the numbers 0 and 1.
                             return i.param == StationSim::Transport::Udp ? "Udp" : "Tcp";
                         });

}
