// The traffic log under load: heap bytes per stored row, rows appended per second with the
// window shown and following, and how late the event loop gets while a sender floods the log.
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "BenchSupport.h"
#include "channels/FrameText.h"
#include "channels/TrafficLog.h"
#include "channels/TrafficLogModel.h"
#include "windows/trafficlog/WindowEthernetProtocol.h"

namespace {
const QByteArray kFrame = QByteArray::fromHex("0009bb78060000400601900000");

WindowEthernetProtocol* logWindow()
{
    return WindowEthernetProtocol::instance();
}

void clearLog()
{
    TrafficLogModel* m = channels::trafficLog().model();
    m->flush();
    QList<int> all;
    all.reserve(m->rowCount());
    for (int i = 0; i < m->rowCount(); ++i)
        all.append(i);
    m->removeViewRows(all);
    malloc_trim(0);
}

void showLog(bool shown)
{
    if (shown) {
        logWindow()->resize(521, 197);
        logWindow()->show();
    } else {
        logWindow()->hide();
    }
    QCoreApplication::processEvents();
}

size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Heap growth per row for a million rows, the window shown so its view's share counts too.
// range(0): 1 = frame rows as the channels log them, 0 = the same lines formatted by the caller
// and logged as text, which is how every frame was kept before.
void BM_LogBytesPerRow(benchmark::State& state)
{
    const bool frames = state.range(0) == 1;
    const int rows = 1000000;
    double perRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearLog();
        showLog(true);
        const size_t before = heapInUse();
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i) {
            if (frames)
                channels::logFrame(FrameLine::In, kFrame);
            else
                channels::log(QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(kFrame));
        }
        channels::trafficLog().model()->flush();
        QCoreApplication::processEvents();
        state.PauseTiming();
        perRow = double(heapInUse() - before) / rows;
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = perRow;
    state.SetItemsProcessed(state.iterations() * rows);
    clearLog();
}
BENCHMARK(BM_LogBytesPerRow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A sender flat out: each event-loop turn logs one slice of frames, as a channel's sliced
// dispatch does, until the log holds range(0) rows; a 10 ms timer notes how late it fires.
// range(1): 1 = window shown and following the end, 0 = hidden.
void BM_LogFloodEventLoopLateness(benchmark::State& state)
{
    const int total = int(state.range(0));
    const bool shown = state.range(1) == 1;
    const int slice = 2000;
    qint64 worstLateMs = 0;
    double rowsPerSecond = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearLog();
        showLog(shown);
        state.ResumeTiming();
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        qint64 expectedAt = 10;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            worstLateMs = std::max(worstLateMs, clock.elapsed() - expectedAt);
            expectedAt = clock.elapsed() + 10;
        });
        tick.start(10);
        int logged = 0;
        QTimer producer;
        QObject::connect(&producer, &QTimer::timeout, [&] {
            for (int i = 0; i < slice && logged < total; ++i, ++logged)
                channels::logFrame(FrameLine::In, kFrame);
            if (logged >= total)
                loop.quit();
        });
        producer.start(0);
        loop.exec();
        producer.stop();
        channels::trafficLog().model()->flush();
        rowsPerSecond = double(total) / (double(clock.nsecsElapsed()) / 1e9);
        tick.stop();
    }
    state.counters["worst_late_ms"] = double(worstLateMs);
    state.counters["rows_per_s"] = rowsPerSecond;
    showLog(false);
    clearLog();
}
BENCHMARK(BM_LogFloodEventLoopLateness)
    ->Args({1000000, 1})
    ->Args({5000000, 1})
    ->Args({5000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    fprintf(stderr, "stored row: %zu bytes\n", TrafficLogModel::storedRowBytes());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
