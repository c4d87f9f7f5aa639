// The sensor list under load: 4,096 rows of painted buttons, fed by the station simulator's
// feedback events over UDP through the parser, while it is on show. Reported: events handled per
// second, how late a 10 ms timer ran at worst, and what one repaint and one scroll step cost.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "StationSim.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "common/Settings.h"
#include "platform/TickClock.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"

namespace {
using benchsupport::CountingCAN;

WindowKeyboard* shownSensorList()
{
    static WindowKeyboard* list = nullptr;
    if (!list) {
        keyboard::InstallKeyboardWindows();
        list = keyboard::FindSensorListWindow(0);
        list->resize(WindowKeyboard::kWidth, 900);
        QCoreApplication::processEvents();
    }
    return list;
}

// arg 0: events per second, sent for two seconds in bursts every 10 ms.
void BM_SensorEventsIntoOpenList(benchmark::State& state)
{
    const qint64 rate = state.range(0);
    const qint64 total = rate * 2;
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    a.gBroadCastAcceptInFromAll = true;
    a.gBroadCastAcceptInFromRemote = true;
    a.gBroadCastAcceptInFrom255 = true;
    a.gEthernetAddr = QStringLiteral("127.0.0.1");
    StationSim sim;
    sim.start();
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    testsupport::connectApplicationUdpTo(sim, out, in);
    auto* counter = new CountingCAN();
    counter->Init();
    in->myCAN.reset(counter);
    WindowKeyboard* list = shownSensorList();
    qint64 worst = 0;
    qint64 handled = 0;
    for (auto _ : state) {
        const qint64 before = counter->count;
        qint64 sent = 0;
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            worst = qMax(worst, now - last - 10);
            last = now;
            // Contacts spread over the whole list, each event flipping its contact.
            const qint64 due = qMin(total, clock.elapsed() * rate / 1000);
            for (; sent < due; ++sent) {
                const quint16 contact = quint16(1 + (sent * 257) % 65535);
                sim.sendSensorEvent(0, contact, false, (sent / 65535) % 2 == 0, StationSim::Transport::Udp);
            }
        });
        probe.start();
        while (sent < total || (counter->count - before < total && clock.elapsed() < 6000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        probe.stop();
        handled += counter->count - before;
    }
    state.SetItemsProcessed(handled);
    state.counters["lost"] = double(state.iterations() * total - handled);
    state.counters["worst_late_ms"] = double(worst);
    benchmark::DoNotOptimize(list->StateOf(1));
    out->close();
    in->close();
}
BENCHMARK(BM_SensorEventsIntoOpenList)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The handling of one feedback event alone: parsed, stored, its row asked to repaint, the stop
// watch asked; the repaints of each batch of 100 are then painted.
void BM_SensorEventParsedIntoList(benchmark::State& state)
{
    WindowKeyboard* list = shownSensorList();
    CANMaster13 parser;
    parser.Init();
    StationSim frames;
    QVector<QByteArray> batch;
    for (int i = 0; i < 100; ++i) {
        QByteArray d(8, 0);
        const int contact = 1 + (i * 7) % 40;   // rows on show
        d[2] = char(contact >> 8);
        d[3] = char(contact);
        d[5] = char(i % 2);
        batch.append(frames.frame(0x11, true, d));
    }
    for (auto _ : state) {
        for (const QByteArray& f : batch)
            parser.ParseReplyTVRL(f);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * batch.size());
    benchmark::DoNotOptimize(list->StateOf(1));
}
BENCHMARK(BM_SensorEventParsedIntoList)->Unit(benchmark::kMicrosecond);

// One full repaint of the rows on show.
void BM_RepaintSensorList(benchmark::State& state)
{
    WindowKeyboard* list = shownSensorList();
    QWidget* viewport = list->ListboxModule->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintSensorList)->Unit(benchmark::kMicrosecond);

// Scrolling down the 4,096 rows a page at a time, each step painted.
void BM_ScrollSensorList(benchmark::State& state)
{
    WindowKeyboard* list = shownSensorList();
    QScrollBar* bar = list->ListboxModule->verticalScrollBar();
    QWidget* viewport = list->ListboxModule->viewport();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        viewport->repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollSensorList)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
