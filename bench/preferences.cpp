// Reading a preferences file far larger than any the program writes (entries of other programs or
// versions around the settings), whole and damaged: the time and the memory should grow with the
// file's size and no faster, whatever the damage.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchMemory.h"
#include "common/AppSettings.h"
#include "common/PreferencesFile.h"

namespace {

// The program's own settings after `mib` MiB of entries it does not know. With `damaged`, every
// tenth unknown value is broken, so that reading starts again at its next key.
QByteArray largeFile(qint64 mib, bool damaged)
{
    AppSettings s;
    s.gEthernetAddr = QStringLiteral("192.168.20.31");
    QByteArray own = PreferencesFile::serialize(PreferencesFile::entriesFrom(s, 0, {QStringLiteral("/home/a/l.cs2")}));
    QByteArray unknown;
    unknown.reserve(mib * 1024 * 1024 + 4096);
    const QByteArray value(100, 'x');
    for (int i = 0; unknown.size() < mib * 1024 * 1024; ++i)
        unknown += "<key>Other" + QByteArray::number(i) + "</key><string>" + value + (damaged && i % 10 == 0 ? "</strin>\n" : "</string>\n");
    own.insert(own.indexOf("<dict>") + 6, unknown);
    return own;
}

void BM_ReadLargePreferences(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    const QByteArray text = largeFile(state.range(0), state.range(1) != 0);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    long grew = 0;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::resetPeak();
        const long before = benchsupport::statusKiB("VmRSS:");
        state.ResumeTiming();
        AppSettings s;
        const auto outcome = PreferencesFile::read(path, s, nullptr);
        benchmark::DoNotOptimize(outcome);
        if (s.gEthernetAddr != QStringLiteral("192.168.20.31"))
            state.SkipWithError("the settings after the unknown entries were not read");
        grew = std::max(grew, benchsupport::statusKiB("VmHWM:") - before);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["file_MiB"] = double(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = double(grew) / 1024.0;   // what reading took at its most
}

}   // namespace

BENCHMARK(BM_ReadLargePreferences)
    ->ArgsProduct({{1, 8, 24}, {0, 1}})
    ->ArgNames({"MiB", "damaged"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
