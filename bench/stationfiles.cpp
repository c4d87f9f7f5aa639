// Loading and writing a large loco list, as the table editor does with a station's file.
#include <QBuffer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/AppSettings.h"
#include "stationfiles/StationFileReader.h"
#include "stationfiles/StationFileWriter.h"
#include "stationfiles/StationTable.h"
#include "stationfiles/StationText.h"

namespace {
QByteArray generatedLokomotive(int locos)
{
    QByteArray out = "[lokomotive]\nversion\n .minor=3\nsession\n .id=1\n";
    for (int i = 0; i < locos; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "lokomotive\n .name=Lok " + n + " K\xC3\xB6nig\n .uid=0x" + QByteArray::number(0x4000 + i, 16)
               + "\n .mfxuid=0x7" + QByteArray::number(1000000 + i, 16) + "\n .adresse=0x" + QByteArray::number(i % 255, 16)
               + "\n .icon=BR " + n + "\n .typ=mfx\n .sid=0x" + QByteArray::number(i + 1, 16)
               + "\n .symbol=2\n .tachomax=200\n .vmax=255\n .vmin=5\n .av=20\n .bv=20\n .volume=180\n"
                 " .velocity=0\n .richtung=0\n .mfxtyp=0\n";
        for (int f = 0; f < 16; ++f)
            out += " .funktionen\n ..nr=" + QByteArray::number(f) + "\n ..typ=" + QByteArray::number(f + 1)
                   + "\n ..dauer=0\n ..wert=0\n";
        out += " .prg\n ..adresse=1\n ..name=Adresse\n ..wert=3\n";
    }
    return out;
}

const QByteArray& sample()
{
    static const QByteArray bytes = generatedLokomotive(5000);
    return bytes;
}

void loadInto(const AppSettings& s, StationTable& t, const QByteArray& bytes)
{
    const QString text = stationtext::DecodeStationBytes(bytes);
    const QString kind = stationreader::Analyze60214File(s, text, t);
    stationreader::Load60213File(s, t, text, kind);
    t.thisFileType = kind;
}

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_LoadLokomotive(benchmark::State& state)
{
    AppSettings s;
    sample();
    for (auto _ : state) {
        StationTable t;
        loadInto(s, t, sample());
        benchmark::DoNotOptimize(t.rows.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * sample().size());
    state.counters["file_MB"] = double(sample().size()) / 1e6;
    state.counters["peak_RSS_MB"] = double(peakKiB()) / 1024.0;
}

void BM_SaveLokomotive(benchmark::State& state)
{
    AppSettings s;
    StationTable t;
    loadInto(s, t, sample());
    qint64 written = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        stationwriter::Save60213File(s, t, &out, t.thisFileType);
        written = out.size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
    state.counters["peak_RSS_MB"] = double(peakKiB()) / 1024.0;
}
}

BENCHMARK(BM_LoadLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
