#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "MfxStationFixture.h"
#include "SerialRelay.h"
#include "channels/FrameReassembly.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "menus/MenuRegistry.h"
#include "mfx/areas/IdentityPanel.h"
#include "mfx/core/MfxPhrase.h"
#include "platform/SingleWindow.h"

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
    // The read of the decoder to its end, as the user starts it, in a new window unless one is open.
    bool read()
    {
        if (!w) {
            w = mfx::NewMfxProgrammingWindow();
            w->SetLocalID(decoder.address);
        }
        if (!testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }))
            return false;
        pressRead();
        return testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, 60000)
               && testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }
    // Read on the identification page, where the user finds it.
    void pressRead()
    {
        w->showPage(mfx::Page::Identify);
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    }
    // Nothing of the window is at work, nor shown as such.
    bool idle() const
    {
        return w && !w->core().thisReadingIsPending && !w->core().busyVisible && !w->core().transferRunning
               && !w->transfer().writesPending();
    }
    // Runs `act` once `now` holds: looked at every millisecond, from inside the waits too, and as
    // the decoder takes each request, before its answer goes.
    void once(QTimer& look, const std::function<bool()>& now, const std::function<void()>& act)
    {
        QObject::disconnect(&look, nullptr, nullptr, nullptr);
        QObject::disconnect(&decoder, &SimMfxDecoder::asked, &look, nullptr);
        const auto check = [this, &look, now, act] {
            if (!look.isActive() || !now())
                return;
            look.stop();
            act();
        };
        QObject::connect(&look, &QTimer::timeout, &look, check);
        QObject::connect(&decoder, &SimMfxDecoder::asked, &look, check);
        look.start(1);
    }
    void startPings(QTimer& pings, int everyMs)
    {
        QObject::connect(&pings, &QTimer::timeout, &pings, [this] { ping(); });
        pings.start(everyMs);
    }
    void switchToSerial()
    {
        clock.start();
        relay.ownFrame = [this](const QByteArray& f) {
            if (quint8(f[1]) != 0x31)
                return false;
            answersAt.append(clock.elapsed());
            return true;
        };
        ASSERT_TRUE(relay.start(sim));
    }
    void ping()
    {
        static const QByteArray frame = QByteArray::fromHex("0030c73b000000000000000000");
        pingsAt.append(clock.elapsed());
        relay.write(frame);
    }
    // Every ping sent has an answer after it. Pings that came while an answer still waited for
    // the line share it, as they share the question: the bus hears one answer after each.
    bool everyPingAnswered() const { return !pingsAt.isEmpty() && !answersAt.isEmpty() && answersAt.last() >= pingsAt.last(); }
    // How long after each ping the first answer after it came, shortest first.
    QList<qint64> pingDelaysMs() const
    {
        QList<qint64> late;
        for (const qint64 at : pingsAt) {
            const auto answer = std::lower_bound(answersAt.cbegin(), answersAt.cend(), at);
            if (answer != answersAt.cend())
                late << *answer - at;
        }
        std::sort(late.begin(), late.end());
        return late;
    }

    SerialRelay relay;
    QElapsedTimer clock;
    QList<qint64> pingsAt;
    QList<qint64> answersAt;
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
    EXPECT_TRUE(testsupport::waitUntil([&] { return everyPingAnswered(); }, 5000))
        << answersAt.size() << " answers to " << pingsAt.size() << " pings";
    const QList<qint64> late = pingDelaysMs();
    const qint64 latest = late.isEmpty() ? 0 : late.last();
    const qint64 median = late.isEmpty() ? 0 : late[late.size() / 2];
    // A ping waits for a frame on its way, not for the read's pauses.
    EXPECT_LT(latest, 1000);
    std::printf("read over UDP %lld ms, over serial %lld ms, %d requests, %d pings answered in %lld ms median, "
                "%lld ms at most, deepest nesting %d\n",
                static_cast<long long>(udpMs), static_cast<long long>(readMs), int(decoder.requests.size()),
                int(pingsAt.size()), static_cast<long long>(median), static_cast<long long>(latest), deepest);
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

// The line is pulled out while the window is at work: a write of the decoder's name waiting for
// a byte's answer or with a byte waiting for the line (first, while the pages are armed), a read
// waiting for its answer, and a read whose request waits for the line that the bus keeps busy
// with pings; or the user disconnects the adapter in the set-up window. Each ends at once with
// the lost connection in the status line and the window idle, as over TCP, and no time-out is
// told after it; a read after the line is plugged back in goes to its end.
TEST_F(SerialRead, APulledLineEndsTheReadOrWriteAtOnceAndAReadAfterPluggingBackIn)
{
    // Well above a second, so that a time-out cannot pass for the loss being told.
    settings().gDelayTicksTimeoutMfxCVWrite = 90;
    loadDecoder("loco-decoder.json");
    switchToSerial();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(read());
    const QString readStatus = w->HinweisTextSchreibErfolg->text();
    const QList<QString> readRequests = decoder.requests;
    ASSERT_FALSE(readStatus.contains(QLatin1String("Timeout"))) << readStatus.toStdString();
    IdentityPanel* identity = w->area<IdentityPanel>();
    ASSERT_TRUE(identity);

    const auto requestsOf = [this](const char* kind) {
        return int(decoder.requests.filter(QLatin1String(kind)).size());
    };
    const auto readPressed = [this] { pressRead(); };
    const auto nameWritten = [&] {
        w->showPage(mfx::Page::Info);
        identity->EditFieldRootInfo[0]->selectAll();
        QTest::keyClicks(identity->EditFieldRootInfo[0], QStringLiteral("Pulled"));
        QTest::mouseClick(identity->PushButtonRootInfoWriteCV[0], Qt::LeftButton);
    };
    int base = 0;
    struct Case {
        const char* what;
        const char* request;   // what the decoder is asked
        std::function<void()> start;
        // The line goes this long after `after` first holds; from then on the decoder holds back
        // its answers or not.
        std::function<bool()> after;
        int pullAfterMs;
        bool holdAnswers;
        // The pause after each frame, and whether the bus pings meanwhile.
        qint64 commandTicks;
        bool pings;
        // The user disconnects in the set-up window rather than the line being pulled.
        bool disconnects = false;
    };
    const Case cases[] = {
        {"a write waiting for a byte's answer", "write", nameWritten, [&] { return requestsOf("write") >= base + 3; },
         0, true, 1, false},
        // Its answer comes at once, and the next byte waits out the half second after this one.
        {"a write's byte waiting for the line", "write", nameWritten, [&] { return requestsOf("write") >= base + 3; },
         250, false, 30, false},
        {"a read waiting for its answer", "read", readPressed, [&] { return requestsOf("read") >= base + 5; }, 0, true,
         1, false},
        {"a read's request waiting for the line", "read", readPressed,
         [&] { return w->core().sendUnderWay() && requestsOf("read") >= base + 3; }, 0, false, 3, true},
        {"a read waiting for its answer when the user disconnects", "read", readPressed,
         [&] { return requestsOf("read") >= base + 5; }, 0, true, 1, false, true},
    };
    QTimer look;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) {
            ASSERT_TRUE(relay.plugBackIn());
        }
        base = requestsOf(c.request);
        decoder.holdAnswers = false;
        settings().gDelayTicksCommand = c.commandTicks;
        QTimer pings;
        if (c.pings)
            startPings(pings, 20);
        QElapsedTimer since;
        QElapsedTimer sincePulled;
        once(
            look,
            [&] {
                if (!since.isValid() && c.after())
                    since.start();
                return since.isValid() && since.elapsed() >= c.pullAfterMs;
            },
            [&] {
                decoder.holdAnswers = c.holdAnswers;
                if (c.disconnects)
                    connection().disconnect();
                else
                    relay.pull();
                sincePulled.start();
            });
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
        c.start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return sincePulled.isValid() && idle(); }, 10000));
        const qint64 toldMs = sincePulled.elapsed();
        pings.stop();
        settings().gDelayTicksCommand = 1;
        std::printf("%s: the lost connection told after %lld ms\n", c.what, static_cast<long long>(toldMs));
        EXPECT_LT(toldMs, 1000);
        testsupport::waitUntil([] { return false; }, 20);   // drawn
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), mfx::phrase("ConnectionLost").toStdString());
        EXPECT_TRUE(w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")));
        EXPECT_FALSE(w->ChasingArrows1->isVisible());
        EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
        EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
        // Past the answer time-out: the status line still says what happened.
        EXPECT_FALSE(testsupport::waitUntil(
            [&] { return w->HinweisTextSchreibErfolg->text() != mfx::phrase("ConnectionLost"); }, 1700))
            << w->HinweisTextSchreibErfolg->text().toStdString();
    }
    decoder.holdAnswers = false;
    ASSERT_TRUE(relay.plugBackIn());
    decoder.requests.clear();
    ASSERT_TRUE(read());
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), readStatus.toStdString());
    EXPECT_EQ(decoder.requests, readRequests);
}

// The user closes the window opened from the menu while a request of its read waits for the
// line, and chooses the menu item again before that request has been handed over: the menu gives
// a new window, which stays when the closed one goes and reads the decoder to its end.
TEST_F(SerialRead, AWindowReopenedWhileTheClosedOneWaitsForTheLineStaysAndReads)
{
    loadDecoder("loco-decoder.json");
    switchToSerial();
    if (HasFatalFailure())
        return;
    const auto fromTheMenu = [] {
        EXPECT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateCS2MfxCVProg")));
        return QPointer<WindowMfxProgramming>(SingleWindow<WindowMfxProgramming>::existing());
    };
    w = fromTheMenu();
    ASSERT_TRUE(w);
    w->SetLocalID(decoder.address);
    ASSERT_TRUE(read());
    const QString readStatus = w->HinweisTextSchreibErfolg->text();
    const QList<QString> readRequests = decoder.requests;

    // The defaults: a frame's pause of one tick, and a bus that pings 50 times a second.
    QTimer pings;
    startPings(pings, 20);
    const int base = int(decoder.requests.size());
    QPointer<WindowMfxProgramming> closed;
    QPointer<WindowMfxProgramming> reopened;
    bool reopenedNow = false;
    bool closedStillThere = false;
    bool handedBack = false;
    QElapsedTimer sinceClosed;
    qint64 reopenedAfterMs = -1;
    QTimer look;
    once(
        look, [&] { return w->core().sendUnderWay() && decoder.requests.size() >= base + 3; },
        [&] {
            closed = w;
            sinceClosed.start();
            w->close();
            reopened = fromTheMenu();
            reopenedAfterMs = sinceClosed.elapsed();
            reopenedNow = true;
            closedStillThere = !closed.isNull();
            handedBack = reopened == closed;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
    pressRead();
    ASSERT_TRUE(testsupport::waitUntil([&] { return reopenedNow; }, 10000));
    ASSERT_TRUE(closedStillThere) << "the reopen came after the closed window had gone";
    EXPECT_FALSE(handedBack) << "the menu handed back the window closed";
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.isNull(); }, 3000));
    std::printf("the new window opened %lld ms after the close, the closed one went %lld ms after that\n",
                static_cast<long long>(reopenedAfterMs), static_cast<long long>(sinceClosed.elapsed() - reopenedAfterMs));
    pings.stop();
    testsupport::waitUntil([] { return false; }, 50);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->isVisible());
    EXPECT_EQ(SingleWindow<WindowMfxProgramming>::existing(), reopened.data());

    w = reopened;
    w->SetLocalID(decoder.address);
    decoder.requests.clear();
    ASSERT_TRUE(read());
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), readStatus.toStdString());
    EXPECT_EQ(decoder.requests, readRequests);
}

}
