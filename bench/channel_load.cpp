// The receive path under load: a sender on its own thread floods a channel over loopback while
// the program's event loop parses every frame and the traffic log collects it. Reported: frames
// lost, and of those the ones the system dropped because the socket's buffer was full; how late
// a 10 ms timer of the event loop ran at worst (the window's responsiveness), and the longest
// stretch of its own CPU time between two turns (lateness on a busy machine is partly the
// system's: this is the program's share).
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/StationConnection.h"

namespace {
using benchsupport::CountingCAN;
using benchsupport::listeningUdp;

QByteArray frameAt(qint64 i)
{
    static const QByteArray kinds[] = {
        QByteArray::fromHex("0009bb78060000400601900000"),
        QByteArray::fromHex("0023bb78080000000501000a00"),
        QByteArray::fromHex("0001bb78084354 3bee0b010234"),
    };
    return kinds[i % 3].leftJustified(13, '\0', true);
}

// The worst lateness of a 10 ms timer while `running` holds. On a machine shared with other
// work the lateness includes time the system gave to other processes, so the probe also keeps
// the event loop thread's own CPU time in each interval: the longest stretch the program itself
// kept the loop from turning.
class LatenessProbe {
public:
    LatenessProbe()
    {
        timer_.setInterval(10);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            const qint64 cpu = threadCpuUs();
            worst_ = qMax(worst_, now - last_ - 10);
            worstBusy_ = qMax(worstBusy_, (cpu - lastCpu_) / 1000);
            last_ = now;
            lastCpu_ = cpu;
        });
        clock_.start();
        lastCpu_ = threadCpuUs();
        timer_.start();
    }
    qint64 worstMs() const { return worst_; }
    qint64 worstBusyMs() const { return worstBusy_; }

private:
    static qint64 threadCpuUs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    qint64 lastCpu_ = 0;
    qint64 worstBusy_ = 0;
};

// What the system dropped on the UDP socket bound to `port` because its receive buffer was full
// (the last column of /proc/net/udp): datagrams the program never saw, as opposed to those it
// took but had not parsed yet.
qint64 systemDrops(quint16 port)
{
    FILE* f = std::fopen("/proc/net/udp", "r");
    if (!f)
        return -1;
    char line[512];
    qint64 drops = 0;
    while (std::fgets(line, sizeof line, f)) {
        unsigned localPort = 0;
        if (std::sscanf(line, " %*d: %*x:%x", &localPort) != 1 || localPort != port)
            continue;
        const char* last = nullptr;
        for (char* t = std::strtok(line, " \t\n"); t; t = std::strtok(nullptr, " \t\n"))
            last = t;
        if (last)
            drops += std::strtoll(last, nullptr, 10);
    }
    std::fclose(f);
    return drops;
}

// Sends `total` datagrams to 127.0.0.1:port at `perSecond` (0: as fast as it can).
void udpSender(quint16 port, qint64 total, qint64 perSecond, std::atomic<bool>* done)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto start = std::chrono::steady_clock::now();
    for (qint64 i = 0; i < total; ++i) {
        if (perSecond > 0) {
            const auto due = start + std::chrono::microseconds(i * 1000000 / perSecond);
            if ((i & 31) == 0)
                std::this_thread::sleep_until(due);
        }
        const QByteArray f = frameAt(i);
        ::sendto(fd, f.constData(), size_t(f.size()), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ::close(fd);
    *done = true;
}

// Runs the event loop until `done` and every expected frame arrived (or a grace time passed).
void serveUntil(const std::atomic<bool>& done, const std::function<bool()>& allIn)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer settle;
    settle.start();
    while (!allIn() && settle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// arg 0: frames per second (0: as fast as the sender can). Two seconds of traffic per run.
void BM_UdpReceiveUnderLoad(benchmark::State& state)
{
    const qint64 rate = state.range(0);
    const qint64 total = rate > 0 ? rate * 2 : 200000;
    auto* counter = new CountingCAN();
    BroadcastCU* in = listeningUdp(counter);
    const quint16 port = in->localPort();
    qint64 lost = 0;
    qint64 worst = 0;
    qint64 busy = 0;
    const qint64 dropsBefore = systemDrops(port);
    for (auto _ : state) {
        const qint64 before = counter->count;
        LatenessProbe probe;
        std::atomic<bool> done{false};
        std::thread sender(udpSender, port, total, rate, &done);
        serveUntil(done, [&] { return counter->count - before >= total; });
        sender.join();
        lost += total - (counter->count - before);
        worst = qMax(worst, probe.worstMs());
        busy = qMax(busy, probe.worstBusyMs());
    }
    state.SetItemsProcessed(state.iterations() * total);
    state.counters["lost"] = double(lost);
    state.counters["system_drops"] = double(systemDrops(port) - dropsBefore);
    state.counters["worst_late_ms"] = double(worst);
    state.counters["worst_busy_ms"] = double(busy);
    in->close();
}
BENCHMARK(BM_UdpReceiveUnderLoad)->Arg(50000)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The station writes a flat-out stream of frames on the TCP connection.
void BM_TcpReceiveUnderLoad(benchmark::State& state)
{
    const qint64 total = 400000;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    connection().ReserveEthernetTCPSocketsInRAM();
    EthernetCU* tcp = connection().gEthernetDevice;
    auto* counter = new CountingCAN();
    counter->Init();
    tcp->ConnectToStation(QStringLiteral("127.0.0.1"), server.serverPort());
    while (!server.hasPendingConnections() || !tcp->CheckPort())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    tcp->myCAN.reset(counter);
    const int fd = int(server.nextPendingConnection()->socketDescriptor());
    QByteArray block;
    for (qint64 i = 0; i < 1000; ++i)
        block += frameAt(i);
    qint64 worst = 0;
    qint64 busy = 0;
    for (auto _ : state) {
        const qint64 before = counter->count;
        LatenessProbe probe;
        std::atomic<bool> done{false};
        // Blocking writes from a thread of its own, so the station never waits on the event loop.
        std::thread sender([&] {
            for (qint64 sent = 0; sent < total; sent += 1000) {
                qsizetype off = 0;
                while (off < block.size()) {
                    const ssize_t n = ::send(fd, block.constData() + off, size_t(block.size() - off), 0);
                    if (n > 0)
                        off += n;
                    else
                        std::this_thread::yield();
                }
            }
            done = true;
        });
        serveUntil(done, [&] { return counter->count - before >= total; });
        sender.join();
        worst = qMax(worst, probe.worstMs());
        busy = qMax(busy, probe.worstBusyMs());
    }
    state.SetItemsProcessed(state.iterations() * total);
    state.counters["worst_late_ms"] = double(worst);
    state.counters["worst_busy_ms"] = double(busy);
    tcp->abort();
}
BENCHMARK(BM_TcpReceiveUnderLoad)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
