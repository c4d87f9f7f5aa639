// A full identification read of the loco decoder image against the simulated decoder over the
// program's UDP channels: how many requests it takes (the read's own count, no extra round trip)
// and how long, without and with a pause before every answer, and with the default settings.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANReceivers.h"
#include "channels/BroadcastCU.h"
#include "common/Settings.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/window/MfxChannelLink.h"

namespace {

struct Receiver : can::MfxWindowReceiver {
    mfx::MfxStructureRead& core;
    explicit Receiver(mfx::MfxStructureRead& c) : core(c) {}
    qint64 AnswerAddress() override { return core.AnswerAddress(); }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override
    {
        core.ResponseToCVDataAvailable(cv, index, value);
    }
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) override
    {
        core.ResponseToWriteMfxCV(loc, cv, index, ok);
    }
};

// Sleeps between events, so that the time measured is the read's, not a spinning loop's.
void waitForReadEnd(mfx::MfxStructureRead& core, const QElapsedTimer& t, qint64 limitMs)
{
    while (core.thisReadingIsPending && t.elapsed() < limitMs) {
        QEventLoop loop;
        QObject::connect(&core, &mfx::MfxStructureRead::changed, &loop, &QEventLoop::quit);
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void BM_IdentificationRead(benchmark::State& state)
{
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    a.gSyntax = 61;
    a.gUseEthernet = true;
    a.gDelayTicksCommand = 0;
    // The read's own pauses (inputs, basic values) would hide the chain's cost.
    a.gDelayTicksBetweenMfxCVRead = 0;
    a.gBroadCastAcceptInFromAll = true;
    StationSim sim;
    sim.start();
    SimMfxDecoder decoder;
    decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")));
    decoder.attach(sim);
    decoder.answerDelayMs = int(state.range(0));
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    testsupport::connectApplicationUdpTo(sim, out, in);
    mfx::MfxStructureRead core(mfx::channelLink());
    Receiver receiver(core);
    can::CANReceivers::instance().addMfxWindow(&receiver);
    core.addressText = QString::number(decoder.address);
    qint64 requests = 0;
    qint64 answers = 0;
    for (auto _ : state) {
        decoder.requests.clear();
        decoder.answersSent = 0;
        core.PushButtonM4RootBlockbeschreibung_Action();
        QElapsedTimer t;
        t.start();
        waitForReadEnd(core, t, 60000);
        requests = decoder.requests.size();
        answers = decoder.answersSent;
    }
    state.counters["requests"] = double(requests);
    state.counters["answers"] = double(answers);
    can::CANReceivers::instance().removeMfxWindow(&receiver);
    out->close();
    in->close();
}
BENCHMARK(BM_IdentificationRead)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same read as a user gets it with the program's default settings (a command pause of one
// tick, 2000 ms between the reads of the timed sequences), answers at once: the pauses make
// nearly all of it.
void BM_IdentificationReadDefaultSettings(benchmark::State& state)
{
    AppSettings& a = settings();
    const AppSettings defaults;
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    a.gSyntax = 61;
    a.gUseEthernet = true;
    a.gDelayTicksCommand = defaults.gDelayTicksCommand;
    a.gDelayTicksBetweenMfxCVRead = defaults.gDelayTicksBetweenMfxCVRead;
    a.gDelayTicksTimeoutMfxCVWrite = defaults.gDelayTicksTimeoutMfxCVWrite;
    a.gBroadCastAcceptInFromAll = true;
    StationSim sim;
    sim.start();
    SimMfxDecoder decoder;
    decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")));
    decoder.attach(sim);
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    testsupport::connectApplicationUdpTo(sim, out, in);
    mfx::MfxStructureRead core(mfx::channelLink());
    Receiver receiver(core);
    can::CANReceivers::instance().addMfxWindow(&receiver);
    core.addressText = QString::number(decoder.address);
    qint64 requests = 0;
    for (auto _ : state) {
        decoder.requests.clear();
        core.PushButtonM4RootBlockbeschreibung_Action();
        QElapsedTimer t;
        t.start();
        waitForReadEnd(core, t, 120000);
        requests = decoder.requests.size();
    }
    state.counters["requests"] = double(requests);
    can::CANReceivers::instance().removeMfxWindow(&receiver);
    out->close();
    in->close();
}
BENCHMARK(BM_IdentificationReadDefaultSettings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
