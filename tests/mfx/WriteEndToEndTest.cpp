/*
 * Sends writes through the real channel code to a simulated station and decoder, over UDP and
 * again over TCP. MfxWritePlans turns edited rows into writes, MfxTransfer sends them, and the
 * answers come back through the registered Receiver, which hands them to the transfer. The tests
 * then compare the decoder's memory, the frames or requests, and the status text. They check right
 * after each call without waiting, so they rely on a write returning only once it is answered or
 * has timed out.
 */
#include <gtest/gtest.h>

#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANReceivers.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/window/MfxChannelLink.h"

using namespace mfx;

namespace {

// The write side as the reply parser sees it.
struct Receiver : can::MfxWindowReceiver {
    // References only: the receiver must be unregistered before core and transfer are destroyed.
    MfxStructureRead& core;
    MfxTransfer& transfer;
    Receiver(MfxStructureRead& c, MfxTransfer& t) : core(c), transfer(t) {}
    qint64 AnswerAddress() override { return core.AnswerAddress(); }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override
    {
        core.ResponseToCVDataAvailable(cv, index, value);
    }
    void ResponseToCVReadFailed(qint64 cv, qint64 index) override { core.ResponseToCVReadFailed(cv, index); }
    // Read answers go to core, write answers to the transfer, which is waiting for them.
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) override
    {
        transfer.ResponseToWriteMfxCV(loc, cv, index, ok);
    }
};

// Writes from the program's channel through the loopback station to the simulated decoder,
// whose memory afterwards must hold what was meant.
class WriteEndToEnd : public ::testing::TestWithParam<StationSim::Transport> {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        a.gDelayTicksBetweenMfxCVRead = 1;
        // The unanswered write waits this long, so the value is kept small, yet it must leave time
        // for an answer over the loopback connection.
        a.gDelayTicksTimeoutMfxCVWrite = 30;
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, GetParam(), out, in, tcp));
        QString error;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")), &error))
            << error.toStdString();
        decoder.attach(sim);
        core = std::make_unique<MfxStructureRead>(channelLink());
        core->DetectDeviceConnected();
        // The address comes from the loaded image, so the image must be loaded first. The tests
        // expect it to be 4005h.
        core->addressText = QString::number(decoder.address);
        // Core is passed along as the parent, which is why the teardown has no delete for the
        // transfer; the pointer is dead once core is reset.
        transfer = new MfxTransfer(*core, channelLink(), core.get());
        transfer->beep = [] {};
        // Leads the reset's question to the application's own sheet, where answerHook can reply in
        // place of a user.
        transfer->askYesCancel = [](const QString& q, const QString& yes, QWidget* parent) {
            return helpers().YesCancelSheet(q, yes, parent);
        };
        plans = std::make_unique<MfxWritePlans>(*core, *transfer);
        receiver = std::make_unique<Receiver>(*core, *transfer);
        can::CANReceivers::instance().addMfxWindow(receiver.get());
    }
    void TearDown() override
    {
        WindowYesNoCancel::answerHook = nullptr;
        // Unregistered first, as a late answer would otherwise be passed on to a core or transfer
        // that no longer exists. The plans, built on both, go before core.
        can::CANReceivers::instance().removeMfxWindow(receiver.get());
        plans.reset();
        core.reset();
        testsupport::closeApplicationChannels(out, in, tcp);
    }
    // The mfx write frames the station received, in order.
    QList<QByteArray> writeFrames() const
    {
        // The second byte holds the command shifted left by one bit, so command 8 appears as 0x10.
        // The 13 bytes are four of header, one for the length and eight of data.
        QList<QByteArray> f;
        for (const QByteArray& b : sim.received)
            if (b.size() == 13 && quint8(b[1]) == 0x10)
                f << b;
        return f;
    }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    std::unique_ptr<MfxStructureRead> core;
    MfxTransfer* transfer = nullptr;
    std::unique_ptr<MfxWritePlans> plans;
    std::unique_ptr<Receiver> receiver;
};

TEST_P(WriteEndToEnd, SingleAndMultipleWritesAndTheReset)
{
    transfer->SendSingleCVMFXValue(18, 3, 0xA7);
    EXPECT_EQ(decoder.byte(18, 3), 0xA7);
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 12h, idx 3h okay!"));
    const QList<QByteArray> frames = writeFrames();
    ASSERT_EQ(frames.size(), 1);
    // command 8, length 8, the address, index 3 and CV 18 in one word, the value, 0
    EXPECT_EQ(frames[0].mid(4).toHex(), QByteArray("0800004005") + QByteArray("0c12a700"));

    // The text is read as pairs of hex digits: 42 72 38 2E are the characters "Br8.", stored at
    // indexes 1 to 4.
    transfer->SendMultipleCVMFXValues(20, 1, 4, "4272382E");
    EXPECT_EQ(decoder.bytes(20).mid(1, 4), QByteArray("Br8."));

    // The first press is cancelled and the second confirmed, so the single request found below
    // also proves that Cancel sends nothing.
    WindowYesNoCancel::answerHook = [](const WindowYesNoCancel&) { return int(WindowYesNoCancel::Cancel); };
    transfer->PushButtonM4DecoderReset_Action();
    WindowYesNoCancel::answerHook = [](const WindowYesNoCancel&) { return int(WindowYesNoCancel::Yes); };
    transfer->PushButtonM4DecoderReset_Action();
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write 0,4,")), QStringList{"write 0,4,198"});
    // Index and CV share a word as index * 1024 + CV: index 4 with CV 0 gives 1000h, just as index
    // 3 with CV 18 gave 0C12h. The value 198 is C6h. Taking the frame from byte 5 skips the
    // length.
    EXPECT_EQ(writeFrames().last().mid(5).toHex(), QByteArray("000040051000c600"));
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 0h, idx 4h okay!"));
    EXPECT_FALSE(core->busyVisible);
}

TEST_P(WriteEndToEnd, UnansweredWriteTimesOut)
{
    decoder.noAnswer = true;
    transfer->SendSingleCVMFXValue(18, 3, 7);
    // The wait ends by itself, names the write that got no answer and clears the busy state.
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4005h: CV 12h, idx 3h"));
    EXPECT_FALSE(core->busyVisible);
}

TEST_P(WriteEndToEnd, ListWritesLeaveTheDecoderHoldingWhatWasMeant)
{
    // speed table: steps 2 and 5 (indexes 3 and 6) and the fixed step 28, which is not written
    core->model.pMotorSpeedTableCV = 24;
    // Read before the send, because the check below is that this byte stays as the image had it.
    const quint8 fixedBefore = decoder.byte(24, 29);
    plans->speedRows.resize(28);
    // Row r stands for step r + 1 and is stored at index r + 2, so row 1 goes to index 3 and row
    // 27 would go to index 29.
    plans->speedRows[1] = {QStringLiteral("33"), true};
    plans->speedRows[4] = {QStringLiteral("77.5"), true};
    plans->speedRows[27] = {QStringLiteral("255"), true};
    plans->SendAllSpeedTableMFXValues();

    // servo support points 1 and 16
    core->model.pSemaphoreServoServoCV = {{60, -1}};
    plans->servoRows[0].resize(16);
    // Servo rows start one lower than the speed table: row 0 goes to index 1 and row 15 to index
    // 16.
    plans->servoRows[0][0] = {QStringLiteral("10"), true};
    plans->servoRows[0][15] = {QStringLiteral("250"), true};
    plans->SendAllServoListMFXValues(0);

    // one changed "Physical" output group of six bytes, of which the list shows three
    core->model.pM4BlockStartCV[7] = 70;
    decoder.setBytes(80, 1, QByteArray("\x01\x02\x03\x04\x05\x06", 6));
    OutputsRow o;
    o.cv = 80;
    o.type = 16;
    o.byteCount = 6;
    // The three blank cells are bytes the list does not show. They must keep the 04 05 06 set
    // above, while 3, 200 and 0 replace the first three, giving 03 C8 00 04 05 06.
    o.cells = {QStringLiteral("3"), QStringLiteral("200"), QStringLiteral("0"), QString(), QString(), QString()};
    o.changed = true;
    plans->outputsRows = {o};
    plans->SendAllChangedOutputsMFXValues();

    // a 16-line mapping line of a "LokSnd 4" and a basic entry
    core->model.pM4BlockStartCV[4] = 40;
    core->model.pM4BlockVersionType[4] = 1;
    plans->decoderTypeIndex = 8;
    plans->mapping16Rows.resize(2);
    plans->mapping16Rows[1].cv = 42;
    plans->mapping16Rows[1].bytes = {{9, 8, 7, 6}};
    plans->mapping16Rows[1].changed = true;
    plans->basicEntries.resize(1);
    plans->basicEntries[0].cv = 41;
    plans->basicEntries[0].bytes = {{130, 2, 3}};
    plans->basicEntries[0].changed = true;
    plans->SendAllChangedMappingMFXValues();

    EXPECT_EQ(decoder.byte(24, 3), 33);
    // The fraction of "77.5" is dropped, not rounded up.
    EXPECT_EQ(decoder.byte(24, 6), 77);
    EXPECT_EQ(decoder.byte(24, 29), fixedBefore);
    // Two writes for three marked rows: step 28 was left out, and so were the unmarked rows.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write 24,")).size(), 2);
    EXPECT_EQ(decoder.byte(60, 1), 10);
    EXPECT_EQ(decoder.byte(60, 16), 250);
    EXPECT_EQ(decoder.bytes(80).mid(1, 6).toHex(), QByteArray("03c800040506"));
    // A row loses its mark once its bytes have been written, so the next send does not repeat it.
    EXPECT_FALSE(plans->outputsRows[0].changed);
    EXPECT_EQ(decoder.bytes(42).mid(1, 4).toHex(), QByteArray("09080706"));
    EXPECT_EQ(decoder.bytes(41).mid(1, 3).toHex(), QByteArray("820203"));
    EXPECT_FALSE(plans->mapping16Rows[1].changed);
    EXPECT_FALSE(plans->basicEntries[0].changed);
    EXPECT_FALSE(core->busyVisible);
}

TEST_P(WriteEndToEnd, SixtyFourLineMappingAndErrorAnswersKeepTheMark)
{
    core->model.pM4BlockStartCV[4] = 40;
    // Type 2 goes with the 64-line rows, as type 1 went with the 16-line rows in the test above.
    core->model.pM4BlockVersionType[4] = 2;
    plans->mapping64Rows.resize(2);
    for (int i = 0; i < 2; ++i) {
        plans->mapping64Rows[i].cv = 41;
        // Both rows share CV 41: row 0 takes indexes 1 to 3, row 1 takes 4 to 6. With 10 and 20,
        // then 11 and 21, the six bytes read 0A 00 14 0B 00 15.
        plans->mapping64Rows[i].firstIndex = 1 + 3 * i;
        plans->mapping64Rows[i].cells = {QString::number(10 + i), QString(), QString::number(20 + i)};
        plans->mapping64Rows[i].changed = true;
    }
    plans->SendAllChangedMappingMFXValues();
    EXPECT_EQ(decoder.bytes(41).mid(1, 6).toHex(), QByteArray("0a00140b0015"));
    EXPECT_FALSE(plans->mapping64Rows[0].changed);

    decoder.errorAnswer = true;
    plans->mapping64Rows[1].changed = true;
    plans->mapping64Rows[1].cells[0] = QStringLiteral("99");
    plans->SendAllChangedMappingMFXValues();
    // After an error answer the row stays marked, so the edit is not lost and can be sent again,
    // and it is selected to show where the trouble was. Index 6 in the status is the row's last, 4
    // + 2.
    EXPECT_TRUE(plans->mapping64Rows[1].changed);
    EXPECT_TRUE(plans->mapping64Rows[1].selected);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: 4005h: CV 29h, idx 6h"));
}

INSTANTIATE_TEST_SUITE_P(Transports, WriteEndToEnd,
                         ::testing::Values(StationSim::Transport::Udp, StationSim::Transport::Tcp),
                         [](const ::testing::TestParamInfo<StationSim::Transport>& p) {
                             // Names the runs Udp and Tcp instead of 0 and 1. GoogleTest needs a
                             // different name for each value, so a further transport needs its own
                             // here.
                             return std::string(p.param == StationSim::Transport::Udp ? "Udp" : "Tcp");
                         });

}
