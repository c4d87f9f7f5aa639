// What keeping a list's number columns whole costs: one fit of a list of numbers, as a zoom step
// or a turn of the event loop after its cells changed does it.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "controls/ListBoxExt.h"
#include "mfx/window/MfxNumberColumns.h"

// A list of `rows` rows of numbers, shown, as the mfx window's lists are.
static void fillList(ListBoxExt& list, int rows)
{
    list.SetColumnCount(7);
    list.SetColumnWidths(QStringLiteral("40,*,50,*,*,*,0"));
    list.resize(600, 400);
    list.show();
    for (int r = 0; r < rows; ++r) {
        list.AddingRow(QStringLiteral("#%1").arg(r + 1, 2, 10, QLatin1Char('0')));
        for (int c = 1; c < 7; ++c)
            list.SetCell(r, c, QString::number((r * 7 + c) % 256));
    }
    QCoreApplication::processEvents();
}

// One zoom step of the list, with the fit of its number columns or without (what the step
// cost before the columns were fitted).
static void ZoomStep(benchmark::State& state, bool fit)
{
    const int rows = int(state.range(0));
    ListBoxExt list;
    fillList(list, rows);
    int points = 12;
    for (auto _ : state) {
        // Every other step at another text size, so that the widths really change.
        points = points == 12 ? 16 : 12;
        list.SetTextSize(points);
        if (fit)
            mfx::FitNumberColumns(&list);
        benchmark::DoNotOptimize(list.ColumnWidth(0));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
static void ZoomStepFittingNumberColumns(benchmark::State& state) { ZoomStep(state, true); }
static void ZoomStepAlone(benchmark::State& state) { ZoomStep(state, false); }
BENCHMARK(ZoomStepFittingNumberColumns)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomStepAlone)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
