// Opening a large station JSON document in the viewer: the time from the text to the shown root
// and its children, and the memory the open document holds. The tree is built one level per
// expansion, so neither should grow with the depth of what stays folded.
#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "BenchMemory.h"
#include "common/AppHelpers.h"
#include "platform/ListBox.h"
#include "shell/App.h"
#include "windows/json/WindowJSONtree.h"

namespace {

// A loco list of about `bytes` bytes, shaped like the station's own: objects with strings,
// integers, reals, Booleans and nested function arrays.
QString generatedDocument(qsizetype bytes)
{
    QString out = QStringLiteral("{\"loks\": [");
    for (int i = 0; out.size() < bytes; ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += QStringLiteral("{\"name\": \"Lok %1 K\u00f6nig\", \"uid\": %2, \"vmax\": 255, \"tacho\": %3.5, "
                              "\"active\": %4, \"icon\": null, \"funktionen\": [")
                   .arg(i)
                   .arg(0x4000 + i)
                   .arg(i % 300)
                   .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"));
        for (int f = 0; f < 16; ++f)
            out += QStringLiteral("%1{\"nr\": %2, \"typ\": %3, \"dauer\": 0}").arg(f ? QStringLiteral(",") : QString()).arg(f).arg(f + 1);
        out += QStringLiteral("]}");
    }
    out += QStringLiteral("], \"version\": {\"major\": 2, \"minor\": 1}}");
    return out;
}

const QString& document()
{
    static const QString text = generatedDocument(5 * 1024 * 1024);
    return text;
}

void BM_ShowRoot(benchmark::State& state)
{
    const QString& text = document();
    long heldKiB = 0;
    for (auto _ : state) {
        const long before = benchsupport::statusKiB("VmRSS:");
        auto* w = new WindowJSONtree();
        w->FillInJSONdata(text, QStringLiteral("/app/api/loks"));
        w->ListboxJSONTree->FlushPendingRows();
        benchmark::DoNotOptimize(w->ListboxJSONTree->ListCount());
        state.PauseTiming();
        // Later iterations reuse what the allocator kept from the first: the largest growth counts.
        heldKiB = std::max(heldKiB, benchsupport::statusKiB("VmRSS:") - before);
        delete w;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * document().toUtf8().size());
    state.counters["held_MiB"] = double(heldKiB) / 1024.0;
    state.counters["text_MiB"] = double(document().size() * 2) / (1024.0 * 1024.0);
}

}   // namespace

BENCHMARK(BM_ShowRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // never the user's own preferences
    QApplication qapp(argc, argv);
    App application;
    helpers().messageHook = [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
