// How many log rows per second the list box takes, counted until the view has them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/ListBox.h"

static void AppendRowsAndFlush(benchmark::State& state)
{
    const int batch = int(state.range(0));
    for (auto _ : state) {
        ListBox list;
        list.SetColumnCount(2);
        list.resize(600, 400);
        list.show();
        for (int i = 0; i < batch; ++i) {
            const qint64 row = list.AddRow(QStringLiteral("12:00:00 - in: 00 31 47 11 08 00 00 00 00 00 00 00 00"));
            list.SetCell(row, 1, QString::number(i));
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.ListCount());
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(AppendRowsAndFlush)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Rows arriving one by one while a sort is shown, each put in its sorted place (the devices list
// during a ping): the cost of one arrival against the rows already there.
static void RowsArriveUnderASort(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        ListBox list;
        list.SetColumnCount(2);
        list.SetSortedColumn(1);
        list.Sort();
        for (int i = 0; i < count; ++i) {
            const qint64 row = list.AddRow(QStringLiteral("device"));
            list.SetCell(row, 1, QString::number((i * 7919) % 100003));
            list.KeepRowSorted(row);
        }
        benchmark::DoNotOptimize(list.ListCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RowsArriveUnderASort)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
