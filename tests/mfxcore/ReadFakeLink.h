#pragma once
#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxStructureRead.h"

// The mfx read side's link for core tests: records every frame it is asked to send as text
// ("read 5,0,1", "desc 0", "speed 24", "wake", "write 0,0,2") and, with a decoder memory,
// answers reads the way the station relays them, one byte per answer, delivered later from the
// event loop. `offline` is a channel that is chosen but cannot write (TCP not connected): it
// lets the caller start its busy state and then says the frame did not go out.
class ReadFakeLink : public mfx::MfxLink {
public:
    QStringList sent;
    bool channelUsable = true;
    bool offline = false;
    // The decoder falls silent after answering this many requests (-1: never).
    int answeredRequests = -1;
    // Runs after a read went out as frame n of `sent` (counted from 0), before its answer.
    std::function<void(int n)> afterSend;
    // Runs inside the send once the read's answers are on their way, as the serial line's pause
    // after every frame does, with events running.
    std::function<void()> pauseAfterSend;
    // Runs inside the send before its frame goes out, as a request waits for the serial line,
    // with events running.
    std::function<void()> waitForLine;
    QMap<int, QByteArray> memory;   // cv -> bytes from index 0
    bool answer = false;            // answer reads from `memory`
    QPointer<mfx::MfxStructureRead> core;
    int pendingAnswers = 0;

    bool ReadBytes(qint64 uid, qint64 cv, qint64 index, qint64 count, const BeforeSend& before) override
    {
        if (!go(mfx::readArgumentsFit(uid, cv, index, count), before))
            return false;
        sent << QStringLiteral("read %1,%2,%3").arg(cv).arg(index).arg(count);
        answerLater(cv, index, count);
        return true;
    }
    bool ReadBlockDescription(qint64 uid, qint64 cv, const BeforeSend& before) override
    {
        if (!go(mfx::readArgumentsFit(uid, cv, 0, 6), before))
            return false;
        sent << QStringLiteral("desc %1").arg(cv);
        answerLater(cv, 0, 6);
        return true;
    }
    bool ReadSpeedTable(qint64 uid, qint64 cv, const BeforeSend& before) override
    {
        if (!go(mfx::readArgumentsFit(uid, cv, 3, 26), before))
            return false;
        sent << QStringLiteral("speed %1").arg(cv);
        return true;
    }
    bool AccessoryWakeUp(const BeforeSend& before) override
    {
        if (!go(true, before))
            return false;
        sent << QStringLiteral("wake");
        return true;
    }
    bool WriteByte(qint64 uid, qint64 cv, qint64 index, qint64 value, const BeforeSend& before) override
    {
        if (!go(mfx::readArgumentsFit(uid, cv, index, 1), before))
            return false;
        sent << QStringLiteral("write %1,%2,%3").arg(cv).arg(index).arg(value);
        if (answer) {
            ++pendingAnswers;
            QTimer::singleShot(0, &context, [this, uid, cv, index] {
                --pendingAnswers;
                if (core)
                    core->ResponseToWriteMfxCV(uid, cv, index, true);
            });
        }
        return true;
    }

    // Lets every answer already on its way arrive and the read take its steps (answers may
    // start further requests).
    void settle()
    {
        for (int turns = 0; turns < 100000 && (pendingAnswers > 0 || (core && core->readStepsWaiting())); ++turns)
            QCoreApplication::processEvents();
    }

private:
    // Answers still on their way when the test ends go with it.
    QObject context;
    bool go(bool fits, const BeforeSend& before)
    {
        if (!channelUsable || !fits)
            return false;
        if (before)
            before();
        if (waitForLine)
            waitForLine();
        return !offline;
    }
    void answerLater(qint64 cv, qint64 index, qint64 count)
    {
        const int n = int(sent.size()) - 1;
        if (afterSend)
            afterSend(n);
        if (!answer || (answeredRequests >= 0 && n >= answeredRequests))
            return;
        for (qint64 i = index; i < index + count && i <= 63; ++i) {
            const QByteArray b = memory.value(int(cv));
            const qint64 value = i < b.size() ? quint8(b[int(i)]) : 0;
            ++pendingAnswers;
            QTimer::singleShot(0, &context, [this, cv, i, value] {
                --pendingAnswers;
                if (core)
                    core->ResponseToCVDataAvailable(cv, i, value);
            });
        }
        if (pauseAfterSend)
            pauseAfterSend();
    }
};
