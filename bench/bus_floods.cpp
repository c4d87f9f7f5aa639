// Floods from outside and what each item of them costs: new devices answering pings (with the
// set-up window that lists them open), device-id answers once many are listed, sensor events from
// device ids not seen before (each opens a sensor list window), and HTTP answers with a long
// header or many interim answers read a few bytes at a time.
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "BenchMemory.h"
#include "BenchSupport.h"
#include "StationSim.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "channels/PingList.h"
#include "channels/SensorListMenu.h"
#include "channels/StationConnection.h"
#include "platform/SingleWindow.h"
#include "setup/WindowUDPSetup.h"
#include "stationfiles/HttpAnswer.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"

namespace {
QByteArray pingAnswer(const StationSim& sim, quint32 uid)
{
    QByteArray d(8, 0);
    for (int i = 0; i < 4; ++i)
        d[i] = char(uid >> (24 - 8 * i));
    d[4] = 0x03;
    d[5] = 0x55;
    d[7] = 0x40;   // a LinkS88, so that the sensor-list menu has an entry for it too
    return sim.frame(0x18, true, d);
}

QByteArray deviceIdAnswer(const StationSim& sim, quint32 uid, quint16 id)
{
    QByteArray d(7, 0);
    for (int i = 0; i < 4; ++i)
        d[i] = char(uid >> (24 - 8 * i));
    d[4] = 0x0C;
    d[5] = char(id >> 8);
    d[6] = char(id);
    return sim.frame(0x00, true, d);
}

WindowUDPSetup* shownSetupWindow()
{
    connection().InstallBusReceivers();
    WindowUDPSetup* w = WindowUDPSetup::instance();
    showInFront(w);
    QCoreApplication::processEvents();
    return w;
}

// arg 0: devices, each answering a ping for the first time, parsed one after the other.
void BM_NewDevicesIntoPingList(benchmark::State& state)
{
    const qint64 n = state.range(0);
    WindowUDPSetup* w = shownSetupWindow();
    StationSim sim;
    CANMaster13 parser;
    parser.Init();
    QVector<QByteArray> frames;
    for (qint64 i = 0; i < n; ++i)
        frames.append(pingAnswer(sim, quint32(0x10000000 + i)));
    for (auto _ : state) {
        state.PauseTiming();
        pingList().gPingResults.clear();
        w->ListBoxPingResults->DeleteAllRows();
        state.ResumeTiming();
        for (const QByteArray& f : frames)
            parser.ParseReplyTVRL(f);
    }
    state.counters["rows"] = double(w->ListBoxPingResults->ListCount());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NewDevicesIntoPingList)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One device-id answer with arg 0 devices listed (and the set-up window open).
void BM_DeviceIdAnswerWithManyListed(benchmark::State& state)
{
    const qint64 n = state.range(0);
    WindowUDPSetup* w = shownSetupWindow();
    StationSim sim;
    CANMaster13 parser;
    parser.Init();
    pingList().gPingResults.clear();
    w->ListBoxPingResults->DeleteAllRows();
    for (qint64 i = 0; i < n; ++i)
        parser.ParseReplyTVRL(pingAnswer(sim, quint32(0x10000000 + i)));
    quint16 id = 0;
    for (auto _ : state) {
        const quint32 uid = quint32(0x10000000 + (qint64(id) * 7919) % n);
        parser.ParseReplyTVRL(deviceIdAnswer(sim, uid, ++id));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeviceIdAnswerWithManyListed)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The sensor-list submenu made again, as every menu preparation does, with arg 0 LinkS88 modules
// listed (each has an entry of its own).
void BM_SensorMenuWithManyModules(benchmark::State& state)
{
    const qint64 n = state.range(0);
    shownSetupWindow();
    StationSim sim;
    CANMaster13 parser;
    parser.Init();
    pingList().gPingResults.clear();
    for (qint64 i = 0; i < n; ++i)
        parser.ParseReplyTVRL(pingAnswer(sim, quint32(0x53383800 + 1 + i)));
    for (auto _ : state)
        sensorListMenu().CreateLinkS88ListMenuItem();
    state.counters["entries"] = double(sensorListMenu().gComSensorListMenuItems.size());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SensorMenuWithManyModules)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// arg 0: sensor events, each from a device id not seen before, so each opens a sensor list.
// Reported besides the time: the memory the windows took, per window.
void BM_SensorEventsFromNewDevices(benchmark::State& state)
{
    const qint64 n = state.range(0);
    keyboard::InstallKeyboardWindows();
    connection().InstallBusReceivers();
    StationSim sim;
    CANMaster13 parser;
    parser.Init();
    quint16 next = 1000;
    double kibPerWindow = 0;
    for (auto _ : state) {
        const long before = benchsupport::statusKiB("VmRSS:");
        for (qint64 i = 0; i < n; ++i) {
            QByteArray d(8, 0);
            d[0] = char(next >> 8);
            d[1] = char(next);
            ++next;
            d[3] = 1;
            d[5] = 1;
            parser.ParseReplyTVRL(sim.frame(0x11, true, d));
            QCoreApplication::processEvents();
        }
        kibPerWindow = double(benchsupport::statusKiB("VmRSS:") - before) / double(n);
    }
    state.counters["KiB/window"] = kibPerWindow;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SensorEventsFromNewDevices)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An answer with a megabyte of header lines (arg 1 = 0) or 100,000 interim answers (arg 1 = 1)
// before a short body, read arg 0 bytes at a time.
void BM_ReadLongHttpHeader(benchmark::State& state)
{
    const qsizetype step = qsizetype(state.range(0));
    const QByteArray body = "[lokomotive]\n";
    const QByteArray tail = "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const QByteArray answer =
        state.range(1) == 0
            ? "HTTP/1.1 200 OK\r\n" + QByteArray("X-Padding: " + QByteArray(1000, 'p') + "\r\n").repeated(1000) + tail
            : QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(100000) + "HTTP/1.1 200 OK\r\n" + tail;
    for (auto _ : state) {
        HttpAnswer a;
        for (qsizetype at = 0; at < answer.size(); at += step)
            a.take(answer.mid(at, step));
        if (!a.complete || a.body != body)
            state.SkipWithError("the body was not read");
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_ReadLongHttpHeader)->Args({64, 0})->Args({1460, 0})->Args({64, 1})->Args({1460, 1})->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
