#include <QElapsedTimer>
#include <QQueue>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "MfxStationFixture.h"
#include "SerialRelay.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"

namespace {

enum class Medium { Udp, Tcp, Serial };

// The identification read as a user runs it, at the program's own pauses between reads and its
// own answer time-out, while the bus pings 50 times a second and reports 100 sensor events a
// second. The decoder answers 2 ms after each request, one frame per byte. On the serial line the
// far end of a pty pair is the adapter: it relays the program's frames to the loopback station
// and its answers back, and pings and reports on its own.
class ReadAtDefaultPauses : public MfxStationFixture, public ::testing::WithParamInterface<Medium> {
protected:
    void TearDown() override
    {
        traffic.stop();
        MfxStationFixture::TearDown();
        testsupport::closeApplicationChannels(nullptr, nullptr, tcp);
        relay.close();
    }
    bool read(int withinMs)
    {
        w = mfx::NewMfxProgrammingWindow();
        w->SetLocalID(decoder.address);
        if (!testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }))
            return false;
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        return testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, withinMs)
               && testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }
    void closeWindow()
    {
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void useMedium(Medium m)
    {
        if (m == Medium::Tcp) {
            testsupport::closeApplicationChannels(out, in);
            out = in = nullptr;
            ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Tcp, out, in, tcp));
            QObject::connect(&sim, &StationSim::frameReceived, &sim,
                             [this](const QByteArray& f, StationSim::Transport) { heard(f); });
        } else if (m == Medium::Serial) {
            relay.ownFrame = [this](const QByteArray& f) { return heard(f); };
            ASSERT_TRUE(relay.start(sim));
        } else {
            QObject::connect(&sim, &StationSim::frameReceived, &sim,
                             [this](const QByteArray& f, StationSim::Transport) { heard(f); });
        }
        medium = m;
    }
    // Whether the frame was the answer to one of the bus's pings. Over the network each ping
    // has an answer of its own; on the serial line an answer answers every ping asked before it,
    // one answer standing for the pings that came while it waited for the line.
    bool heard(const QByteArray& f)
    {
        if (quint8(f[1]) != 0x31)
            return false;
        if (!pingsOut.isEmpty())
            pingLateMs.append(pingsOut.head().elapsed());
        if (medium == Medium::Serial)
            pingsOut.clear();
        else if (!pingsOut.isEmpty())
            pingsOut.dequeue();
        return true;
    }
    void toProgram(const QByteArray& frame)
    {
        if (medium == Medium::Serial) {
            relay.write(frame);
        } else {
            sim.sendFrame(frame, medium == Medium::Tcp ? StationSim::Transport::Tcp : StationSim::Transport::Udp);
        }
    }
    // The request for the program's own device description, whose answer is five frames.
    QByteArray descriptionRequest() const
    {
        const channels::CommandSender& c = medium == Medium::Serial ? static_cast<const channels::CommandSender&>(*connection().gSerialDevice)
                                 : medium == Medium::Tcp  ? static_cast<const channels::CommandSender&>(*tcp)
                                                          : static_cast<const channels::CommandSender&>(*out);
        return QByteArray::fromHex("003a030005") + StationSim::be32(quint32(c.myCAN->pCS2LocalID)) + QByteArray(4, 0);
    }
    // Every 10 ms a sensor event, every second time a ping as well, and every 200 ms the bus asks
    // for the program's description.
    void startTraffic()
    {
        const QByteArray describe = descriptionRequest();
        QObject::connect(&traffic, &QTimer::timeout, &traffic, [this, describe] {
            QByteArray event(8, 0);
            event[1] = 1;
            event[3] = char(1 + ticks % 16);
            event[4] = char(ticks % 2);
            event[5] = char(1 - ticks % 2);
            event[7] = 0x0A;
            toProgram(sim.frame(0x11, true, event));
            if (ticks++ % 2 == 0) {
                QElapsedTimer sent;
                sent.start();
                pingsOut.enqueue(sent);
                toProgram(QByteArray::fromHex("0030c73b000000000000000000"));
            }
            if (ticks % 20 == 0)
                toProgram(describe);
        });
        traffic.start(10);
    }

    testsupport::ClosesItsWindows closesItsWindows_;
    Medium medium = Medium::Udp;
    EthernetCU* tcp = nullptr;
    SerialRelay relay;
    QTimer traffic;
    int ticks = 0;
    QQueue<QElapsedTimer> pingsOut;
    QList<qint64> pingLateMs;
};

// A pause of the read's own, a wait for the line and a step not yet run are not the decoder's
// silence: the read asks what it asks at the shortest pauses and ends without a time-out.
TEST_P(ReadAtDefaultPauses, TheIdentificationReadGoesToItsEndWhileTheBusPingsAndReports)
{
    loadDecoder("loco-decoder.json");
    decoder.answerDelayMs = 2;
    ASSERT_TRUE(read(20000));
    const QList<QString> asked = decoder.requests;
    const QString status = w->HinweisTextSchreibErfolg->text();
    ASSERT_FALSE(status.contains(QLatin1String("Timeout"))) << status.toStdString();
    ASSERT_GT(asked.size(), 50);
    closeWindow();

    useMedium(GetParam());
    if (HasFatalFailure())
        return;
    const AppSettings defaults;
    settings().gDelayTicksBetweenMfxCVRead = defaults.gDelayTicksBetweenMfxCVRead;
    settings().gDelayTicksTimeoutMfxCVWrite = defaults.gDelayTicksTimeoutMfxCVWrite;
    settings().gDelayTicksCommand = defaults.gDelayTicksCommand;
    decoder.requests.clear();
    startTraffic();
    QElapsedTimer took;
    took.start();
    const bool ended = read(120000);
    const qint64 readMs = took.elapsed();
    traffic.stop();
    ASSERT_TRUE(ended);
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), status.toStdString());
    EXPECT_EQ(decoder.requests.join(QLatin1Char('\n')).toStdString(), asked.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(testsupport::waitUntil([&] { return pingsOut.isEmpty(); }, 5000))
        << pingsOut.size() << " pings left unanswered";
    QList<qint64> late = pingLateMs;
    std::sort(late.begin(), late.end());
    std::printf("read at the default pauses: %lld ms, %d requests, %d ping answers, the oldest ping %lld ms at most\n",
                static_cast<long long>(readMs), int(decoder.requests.size()), int(late.size()),
                static_cast<long long>(late.isEmpty() ? 0 : late.last()));
}

INSTANTIATE_TEST_SUITE_P(Media, ReadAtDefaultPauses, ::testing::Values(Medium::Udp, Medium::Tcp, Medium::Serial),
                         [](const ::testing::TestParamInfo<Medium>& i) {
                             return i.param == Medium::Udp ? "Udp" : i.param == Medium::Tcp ? "Tcp" : "Serial";
                         });

}
