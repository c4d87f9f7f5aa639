// Frames per second from the station simulator through a channel into the parser, with the
// traffic log collecting every line.
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "StationSim.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"
#include "channels/TrafficLog.h"
#include "channels/TrafficLogModel.h"
#include "common/Settings.h"

namespace {
using benchsupport::CountingCAN;

// A realistic mix: loco speed echoes, sensor events and measured values.
QByteArray trafficBlock(int frames)
{
    const QByteArray kinds[] = {
        QByteArray::fromHex("0009bb7806000040060190000000"),
        QByteArray::fromHex("0023bb7808000000050100000a00"),
        QByteArray::fromHex("0001bb78084354 3bee0b010234"),
    };
    QByteArray block;
    for (int i = 0; i < frames; ++i)
        block += kinds[i % 3].left(13);
    return block;
}

void BM_TcpChannelIntoParser(benchmark::State& state)
{
    StationSim sim;
    sim.start();
    settings().gEthernetCard = -1;
    connection().ReserveEthernetTCPSocketsInRAM();
    EthernetCU* tcp = connection().gEthernetDevice;
    auto* counter = new CountingCAN();
    counter->Init();
    tcp->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
    while (!(tcp->CheckPort() && sim.tcpClientCount() == 1))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    tcp->myCAN.reset(counter);
    const int perBurst = 2000;
    const QByteArray burst = trafficBlock(perBurst);
    for (auto _ : state) {
        const qint64 target = counter->count + perBurst;
        sim.sendTcpBytes(burst);
        while (counter->count < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.SetItemsProcessed(state.iterations() * perBurst);
    tcp->abort();
}
BENCHMARK(BM_TcpChannelIntoParser)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UdpChannelIntoParser(benchmark::State& state)
{
    StationSim sim;
    sim.start();
    auto* counter = new CountingCAN();
    BroadcastCU* in = benchsupport::listeningUdp(counter);
    sim.setUdpReplyPort(in->localPort());
    const int perBurst = 200;   // datagrams per burst, below the socket's receive buffer
    const QByteArray frame = trafficBlock(1);
    for (auto _ : state) {
        const qint64 target = counter->count + perBurst;
        for (int i = 0; i < perBurst; ++i)
            sim.sendUdpDatagram(frame);
        // A datagram lost by the kernel must not hang the run: give up on the burst after a while.
        QElapsedTimer t;
        t.start();
        while (counter->count < target && t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.SetItemsProcessed(state.iterations() * perBurst);
    in->close();
}
BENCHMARK(BM_UdpChannelIntoParser)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    // Rows the log collected, to show it kept up.
    fprintf(stderr, "traffic log rows: %d\n", channels::trafficLog().model()->count());
    return 0;
}
