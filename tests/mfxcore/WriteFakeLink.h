#pragma once
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "TestCommon.h"
#include "base/BaseSettings.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "platform/TickClock.h"

// The write side's link for core tests: records every frame as "write cv,index,value" (a reset
// as "reset"), keeps what an "ok" answer confirmed in `memory`, and answers from the event loop
// the way the station relays a decoder's answer. Per byte (counted from 0) an answer can be
// "ok", an error, none at all, or held until the next byte has gone out (a late answer).
class WriteFakeLink : public mfx::MfxLink {
public:
    enum class Answer { Ok, Error, None, Late };
    QStringList sent;
    bool channelReady = true;
    bool refuse = false;
    QMap<int, Answer> answers;            // byte number -> answer; Ok when not given
    QMap<QPair<int, int>, int> memory;    // (cv, index) -> value
    QPointer<mfx::MfxTransfer> transfer;
    qint64 uid = 0x4005;
    // Runs right after byte n went out (the test presses Cancel or edits a list there).
    std::function<void(int n)> afterSend;

    bool ReadBytes(qint64, qint64, qint64, qint64, const BeforeSend&) override { return false; }
    bool ReadBlockDescription(qint64, qint64, const BeforeSend&) override { return false; }
    bool ReadSpeedTable(qint64, qint64, const BeforeSend&) override { return false; }
    bool AccessoryWakeUp(const BeforeSend&) override { return false; }
    bool ChannelReady() override { return channelReady; }
    bool ResetDecoder(qint64, const BeforeSend& before) override
    {
        if (refuse)
            return false;
        if (before)
            before();
        sent << QStringLiteral("reset");
        answerLater(int(sent.size()) - 1, 0, 4, 0xC6);
        return true;
    }
    bool WriteByte(qint64, qint64 cv, qint64 index, qint64 value, const BeforeSend& before) override
    {
        if (refuse)
            return false;
        if (before)
            before();
        sent << QStringLiteral("write %1,%2,%3").arg(cv).arg(index).arg(value);
        const int n = int(sent.size()) - 1;
        // A held answer goes out now, while this byte waits.
        if (held) {
            const auto h = *held;
            held.reset();
            deliver(h.cv, h.index, true);
        }
        answerLater(n, cv, index, value);
        if (afterSend)
            afterSend(n);
        return true;
    }

private:
    struct Held {
        qint64 cv, index;
    };
    std::optional<Held> held;
    QObject context;
    void answerLater(int n, qint64 cv, qint64 index, qint64 value)
    {
        const Answer a = answers.value(n, Answer::Ok);
        if (a == Answer::None)
            return;
        if (a == Answer::Late) {
            held = Held{cv, index};
            return;
        }
        if (a == Answer::Ok)
            memory[{int(cv), int(index)}] = int(value);
        QTimer::singleShot(0, &context, [this, cv, index, a] { deliver(cv, index, a == Answer::Ok); });
    }
    void deliver(qint64 cv, qint64 index, bool ok)
    {
        if (transfer)
            transfer->ResponseToWriteMfxCV(uid, cv, index, ok);
    }
};

// The write side on the fake link, the test clock and a network station as the device.
class WriteCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseSettings& a = baseSettings();
        a.gDevice = 13;
        a.gDelayTicksBetweenMfxCVRead = 120;
        a.gDelayTicksTimeoutMfxCVWrite = 120;
        a.gLanguage = 0;
        core = new mfx::MfxStructureRead(link);
        core->DetectDeviceConnected();
        core->addressText = QStringLiteral("16389");
        transfer = new mfx::MfxTransfer(*core, link, core);
        transfer->beep = [this] { ++beeps; };
        // The window's question: recorded, and answered as the test says.
        transfer->askYesCancel = [this](const QString& q, const QString& yes, QWidget*) {
            asked << q << yes;
            return confirm;
        };
        link.transfer = transfer;
        // The busy indicator never shows for a frame that does not go out.
        QObject::connect(core, &mfx::MfxStructureRead::changed, core, [this] { everBusy = everBusy || core->busyVisible; });
    }
    void TearDown() override
    {
        delete core;
    }
    // The window ended idle: indicator hidden, Cancel disabled, no cancel left over.
    void expectIdle()
    {
        EXPECT_FALSE(core->busyVisible);
        EXPECT_FALSE(core->cancelEnabled);
        EXPECT_FALSE(core->thisUsercancelOccured);
        EXPECT_FALSE(transfer->running());
        EXPECT_TRUE(core->readButtonEnabled());
    }

    testsupport::SimulatedClock clock;
    WriteFakeLink link;
    mfx::MfxStructureRead* core = nullptr;
    mfx::MfxTransfer* transfer = nullptr;
    int beeps = 0;
    QStringList asked;
    bool confirm = true;
    bool everBusy = false;
};
