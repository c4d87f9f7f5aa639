#include <QElapsedTimer>
#include <QQueue>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "MfxStationFixture.h"
#include "SerialRelay.h"
#include "channels/FrameReassembly.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"

namespace {

// The identification read over the serial line: the far end of a pty pair is the adapter and the
// bus behind it. It relays the program's frames to the loopback station with its simulated
// decoder and the station's answers back, and it pings the program itself every 100 ms, timing
// each answer.
class SerialRead : public MfxStationFixture {
protected:
    void TearDown() override
    {
        MfxStationFixture::TearDown();
        relay.close();
    }
    // The read of the decoder to its end, as the user starts it.
    bool read()
    {
        w = mfx::NewMfxProgrammingWindow();
        w->SetLocalID(decoder.address);
        if (!testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }))
            return false;
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        return testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, 60000)
               && testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }
    void switchToSerial()
    {
        relay.ownFrame = [this](const QByteArray& f) {
            if (quint8(f[1]) != 0x31)
                return false;
            if (!pingsOut.isEmpty())
                pingLateMs.append(pingsOut.dequeue().elapsed());
            return true;
        };
        ASSERT_TRUE(relay.start(sim));
    }
    void ping()
    {
        static const QByteArray frame = QByteArray::fromHex("0030c73b000000000000000000");
        QElapsedTimer sent;
        sent.start();
        pingsOut.enqueue(sent);
        ++pingsSent;
        relay.write(frame);
    }

    SerialRelay relay;
    QQueue<QElapsedTimer> pingsOut;
    QList<qint64> pingLateMs;
    int pingsSent = 0;
};

// The read's timed sequences pause a tenth of the default, as long as an answer may take: an
// answer held behind a pause would count as missing. Over serial the read asks what it asks over
// UDP, ends without a time-out, and every answer is handled on its own, not inside the pause of
// the request before it, while the bus's pings are answered all along.
TEST_F(SerialRead, AnIdentificationReadOverSerialGoesToItsEndWhileTheBusIsAnswered)
{
    AppSettings& a = settings();
    a.gDelayTicksBetweenMfxCVRead = 12;
    a.gDelayTicksTimeoutMfxCVWrite = 12;
    loadDecoder("loco-decoder.json");
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(read());
    const qint64 udpMs = took.elapsed();
    const QList<QString> overUdp = decoder.requests;
    const QString udpStatus = w->HinweisTextSchreibErfolg->text();
    ASSERT_FALSE(udpStatus.contains(QLatin1String("Timeout"))) << udpStatus.toStdString();
    ASSERT_GT(overUdp.size(), 50);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    switchToSerial();
    if (HasFatalFailure())
        return;
    decoder.requests.clear();
    QTimer pings;
    QObject::connect(&pings, &QTimer::timeout, &pings, [this] { ping(); });
    pings.start(100);
    channels::FrameNesting::resetDeepest();
    took.start();
    const bool ended = read();
    const int deepest = channels::FrameNesting::deepest();
    const qint64 readMs = took.elapsed();
    pings.stop();
    ASSERT_TRUE(ended);
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), udpStatus.toStdString());
    EXPECT_EQ(decoder.requests, overUdp);
    EXPECT_LE(deepest, 2);
    EXPECT_TRUE(testsupport::waitUntil([&] { return pingLateMs.size() == pingsSent; }, 5000))
        << pingLateMs.size() << " of " << pingsSent << " pings answered";
    QList<qint64> late = pingLateMs;
    std::sort(late.begin(), late.end());
    const qint64 latest = late.isEmpty() ? 0 : late.last();
    const qint64 median = late.isEmpty() ? 0 : late[late.size() / 2];
    std::printf("read over UDP %lld ms, over serial %lld ms, %d requests, %d pings answered in %lld ms median, "
                "%lld ms at most, deepest nesting %d\n",
                static_cast<long long>(udpMs), static_cast<long long>(readMs), int(decoder.requests.size()),
                pingsSent, static_cast<long long>(median), static_cast<long long>(latest), deepest);
}


// The user closes the window while a request of the read waits for the line, the bus keeping the
// line busy with pings: the window goes once the request has been handed over, not inside its
// wait with the read that asked it still on the stack.
TEST_F(SerialRead, TheWindowClosedWhileARequestWaitsForTheLineGoesAfterIt)
{
    loadDecoder("loco-decoder.json");
    switchToSerial();
    if (HasFatalFailure())
        return;
    settings().gDelayTicksCommand = 3;
    QTimer pings;
    QObject::connect(&pings, &QTimer::timeout, &pings, [this] { ping(); });
    pings.start(20);
    w = mfx::NewMfxProgrammingWindow();
    w->SetLocalID(decoder.address);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
    // Looked at from inside the waits too, as the close button is.
    bool closedInAWait = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        if (w && w->core().sendUnderWay() && decoder.requests.size() >= 3) {
            closedInAWait = true;
            w->close();
        }
    });
    user.start(1);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return closedInAWait; }, 10000));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !w; }, 3000));
    user.stop();
    pings.stop();
}

}
