// Loading and writing station files as the table editor does, against a plain C reader and
// writer of the same line format as the yardstick; files with very many keys; and the time from
// File > Open to the first painted rows of the window.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <cstdlib>
#include <cstring>

#include "common/AppHelpers.h"
#include "common/AppSettings.h"
#include "common/Settings.h"
#include "shell/App.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationFileSaver.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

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

// `entries` entries that each use `perEntry` keys out of `keys` (keys = entries gives a file in
// which every entry brings a key of its own).
QByteArray generatedManyKeys(int entries, int keys, int perEntry)
{
    QByteArray out = "[magnetartikel]\nversion\n .minor=1\n";
    for (int i = 0; i < entries; ++i) {
        out += "artikel\n .id=" + QByteArray::number(i) + "\n";
        for (int k = 0; k < perEntry; ++k)
            out += " .key" + QByteArray::number((i + k * 7) % keys) + "=" + QByteArray::number(i * 31 + k) + "\n";
    }
    return out;
}

// `entries` entries that each hold one key that no other entry has, and nothing else: one
// column per entry, the widest table a file of its size can give.
QByteArray generatedOwnKeys(int entries)
{
    QByteArray out = "[magnetartikel]\nversion\n .minor=1\n";
    for (int i = 0; i < entries; ++i)
        out += "artikel\n .schluessel" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    return out;
}

const QByteArray& sample()
{
    static const QByteArray bytes = generatedLokomotive(5000);
    return bytes;
}

// As File > Open does: from the file's bytes.
void loadInto(const AppSettings& s, StationTable& t, const QByteArray& bytes)
{
    const QString kind = stationreader::Analyze60214File(s, bytes, t);
    stationreader::Load60213File(s, t, bytes, kind);
    t.thisFileType = kind;
}

qint64 saveTo(const AppSettings& s, const StationTable& t)
{
    // Room for the whole file up front, as a file on disk would have: the figure is the writer's.
    QByteArray bytes;
    bytes.reserve(sample().size() * 2);
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    stationwriter::Save60213File(s, t, &out, t.thisFileType);
    return out.size();
}

long statusKiB(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long value = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0)
            value = std::strtol(line + n, nullptr, 10);
    std::fclose(f);
    return value;
}

// The memory one load takes at its peak, measured in a fresh process of this program so that
// earlier runs do not count: the high-water mark, reset just before loading, less the memory the
// process had then. `recipe` names the file: "lok <locos>" or "keys <entries> <keys> <perEntry>".
QByteArray generated(const QStringList& recipe)
{
    if (recipe.value(0) == QLatin1String("lok"))
        return generatedLokomotive(recipe.value(1).toInt());
    if (recipe.value(0) == QLatin1String("own"))
        return generatedOwnKeys(recipe.value(1).toInt());
    return generatedManyKeys(recipe.value(1).toInt(), recipe.value(2).toInt(), recipe.value(3).toInt());
}

int measurePeakHere(const QStringList& recipe)
{
    const QByteArray bytes = generated(recipe);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);  // resets the high-water mark
        std::fclose(f);
    }
    const long before = statusKiB("VmRSS:");
    {
        AppSettings s;
        StationTable t;
        loadInto(s, t, bytes);
        benchmark::DoNotOptimize(t.rows.size());
    }
    std::printf("%ld\n", statusKiB("VmHWM:") - before);
    return 0;
}

// The same for File > Open into a table window up to its first paint: the memory the whole
// open takes, window included.
int measureOpenPeakHere(int argc, char** argv, const QStringList& recipe)
{
    const QByteArray bytes = generated(recipe);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.cs2"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(bytes);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication qapp(argc, argv);
    App application;
    helpers().messageHook = [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); };
    WindowMetaInfos::InstallAsTableWindow();
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    const long before = statusKiB("VmRSS:");
    files().OpenFile(path);
    if (WindowMetaInfos::AllWindows().isEmpty())
        return 1;
    QCoreApplication::processEvents();
    WindowMetaInfos::AllWindows().last()->ListBox1->viewport()->repaint();
    std::printf("%ld\n", statusKiB("VmHWM:") - before);
    return 0;
}

double peakMiB(const char* mode, const QString& recipe)
{
    const QByteArray command = QFile::encodeName(QCoreApplication::applicationFilePath()) + " " + mode + " "
                               + recipe.toLatin1() + " 2>/dev/null";
    FILE* p = popen(command.constData(), "r");
    if (!p)
        return -1;
    long kib = -1;
    if (std::fscanf(p, "%ld", &kib) != 1)
        kib = -1;
    pclose(p);
    return double(kib) / 1024.0;
}

double peakLoadMiB(const QString& recipe)
{
    return peakMiB("--peak-load", recipe);
}

// ---- the yardstick: a plain C reader and writer of the line format --------------------------
// Every line is kept as its class with its key and value copied out (as a C program that holds
// the file in memory would), and written back in the canonical form.
struct CLine {
    int kind;  // 0 verbatim, 1 value, 2 block, 3 sub-value
    char* key;
    char* value;
};

char* copyOut(const char* p, size_t n)
{
    char* s = static_cast<char*>(std::malloc(n + 1));
    std::memcpy(s, p, n);
    s[n] = 0;
    return s;
}

size_t plainCLoadSave(const char* data, size_t size, char** output)
{
    size_t count = 0, capacity = 1024;
    CLine* lines = static_cast<CLine*>(std::malloc(capacity * sizeof(CLine)));
    const char* end = data + size;
    for (const char* p = data; p < end;) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* e = nl ? nl : end;
        if (count == capacity) {
            capacity *= 2;
            lines = static_cast<CLine*>(std::realloc(lines, capacity * sizeof(CLine)));
        }
        CLine& l = lines[count++];
        const char* q = p;
        while (q < e && *q == ' ')
            ++q;
        const char* eq = nullptr;
        for (const char* r = q; r < e && !eq; ++r)
            if (*r == '=')
                eq = r;
        if (q + 1 < e && q[0] == '.' && q[1] == '.' && eq) {
            l = {3, copyOut(q + 2, size_t(eq - q - 2)), copyOut(eq + 1, size_t(e - eq - 1))};
        } else if (q < e && q[0] == '.' && eq) {
            l = {1, copyOut(q + 1, size_t(eq - q - 1)), copyOut(eq + 1, size_t(e - eq - 1))};
        } else if (q < e && q[0] == '.') {
            l = {2, copyOut(q + 1, size_t(e - q - 1)), nullptr};
        } else {
            l = {0, copyOut(p, size_t(e - p)), nullptr};
        }
        p = e + 1;
    }
    size_t outCap = size + 64, n = 0;
    char* out = static_cast<char*>(std::malloc(outCap));
    auto put = [&](const char* s, size_t len) {
        if (n + len > outCap) {
            outCap = (n + len) * 2;
            out = static_cast<char*>(std::realloc(out, outCap));
        }
        std::memcpy(out + n, s, len);
        n += len;
    };
    for (size_t i = 0; i < count; ++i) {
        const CLine& l = lines[i];
        static const char* const lead[] = {"", " .", " .", " .."};
        put(lead[l.kind], std::strlen(lead[l.kind]));
        put(l.key, std::strlen(l.key));
        if (l.value) {
            put("=", 1);
            put(l.value, std::strlen(l.value));
        }
        put("\n", 1);
        std::free(l.key);
        std::free(l.value);
    }
    std::free(lines);
    *output = out;
    return n;
}

// ---- benchmarks ------------------------------------------------------------------------------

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
    state.counters["peak_MiB"] = peakLoadMiB(QStringLiteral("lok 5000"));
}

void BM_SaveLokomotive(benchmark::State& state)
{
    AppSettings s;
    StationTable t;
    loadInto(s, t, sample());
    qint64 written = 0;
    for (auto _ : state) {
        written = saveTo(s, t);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
}

// A Save on the disk as the table editor makes it, the old file kept as the backup: what the
// file's replacement costs besides the writer, by the size of the file (in KiB).
void BM_ReplaceKeepingBackup(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
    const QByteArray bytes(state.range(0) * 1024, 'x');
    const auto fill = [&](QIODevice& out) { return out.write(bytes) == bytes.size(); };
    stationsaver::ReplaceKeepingBackup(path, QString(), fill, nullptr);
    for (auto _ : state)
        if (!stationsaver::ReplaceKeepingBackup(path, QStringLiteral(".bak"), fill, nullptr))
            state.SkipWithError("the save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Load and save in one, the figure to hold against the plain C reader below.
void BM_LoadSaveLokomotive(benchmark::State& state)
{
    AppSettings s;
    sample();
    for (auto _ : state) {
        StationTable t;
        loadInto(s, t, sample());
        benchmark::DoNotOptimize(saveTo(s, t));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * sample().size());
}

void BM_PlainCLoadSaveLokomotive(benchmark::State& state)
{
    const QByteArray& bytes = sample();
    for (auto _ : state) {
        char* out = nullptr;
        const size_t n = plainCLoadSave(bytes.constData(), size_t(bytes.size()), &out);
        benchmark::DoNotOptimize(n);
        std::free(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Args: entries, keys, keys used per entry.
void BM_LoadManyKeys(benchmark::State& state)
{
    AppSettings s;
    const QByteArray bytes = generatedManyKeys(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    for (auto _ : state) {
        StationTable t;
        loadInto(s, t, bytes);
        benchmark::DoNotOptimize(t.rows.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
    state.counters["peak_MiB"] = peakLoadMiB(
        QStringLiteral("keys %1 %2 %3").arg(state.range(0)).arg(state.range(1)).arg(state.range(2)));
}

// From File > Open to the end of the window's first paint of its rows. A window is shown and
// painted first, as the program's own are when a user opens a file, so that what the first
// window of a process pays once (fonts, the platform's set-up) is not counted; the first table
// window still pays its own first paint, given apart as first_ms (with its CPU time and page
// faults).
void openToFirstPaint(benchmark::State& state, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    WindowMetaInfos::InstallAsTableWindow();
    {
        QLabel other(QStringLiteral("another window"));
        other.show();
        QCoreApplication::processEvents();
        other.repaint();
    }
    double opened = 0, painted = 0, first = -1, firstCpu = 0;
    long firstFaults = 0;
    for (auto _ : state) {
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer clock;
        clock.start();
        files().OpenFile(path);
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
        const double open = double(clock.nsecsElapsed()) / 1e9;
        // Painting happens when the event loop turns; repaint() forces it where the platform
        // would not deliver an expose (offscreen).
        QCoreApplication::processEvents();
        w->ListBox1->viewport()->repaint();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        opened += open;
        painted += seconds - open;
        if (first < 0) {
            // On a busy machine the wall time of the first window is mostly waiting: its own CPU
            // time and the new memory pages it touched (each a page fault) say what it costs.
            struct rusage after;
            getrusage(RUSAGE_SELF, &after);
            first = seconds;
            firstCpu = double(after.ru_utime.tv_sec - before.ru_utime.tv_sec + after.ru_stime.tv_sec - before.ru_stime.tv_sec) * 1000
                       + double(after.ru_utime.tv_usec - before.ru_utime.tv_usec + after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1000;
            firstFaults = after.ru_minflt - before.ru_minflt;
        }
        state.SetIterationTime(seconds);
        state.PauseTiming();
        delete w;
        files().stationTables.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["open_ms"] = opened * 1000 / double(state.iterations());
    state.counters["show_paint_ms"] = painted * 1000 / double(state.iterations());
    state.counters["first_cpu_ms"] = firstCpu;
    state.counters["first_faults"] = double(firstFaults);
    state.counters["first_ms"] = first * 1000;
}

void BM_OpenLokomotiveToFirstPaint(benchmark::State& state)
{
    openToFirstPaint(state, generatedLokomotive(int(state.range(0))));
}

// A file whose entries each bring a key of their own (one column per entry), from File > Open
// to the first paint; peak_MiB is what the whole open takes, window included, measured in a
// fresh process.
void BM_OpenOwnKeysToFirstPaint(benchmark::State& state)
{
    const QByteArray bytes = generatedOwnKeys(int(state.range(0)));
    openToFirstPaint(state, bytes);
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
    state.counters["peak_MiB"] = peakMiB("--peak-open", QStringLiteral("own %1").arg(state.range(0)));
}

// The loader alone on files of one key per entry: per_entry stays flat as the file grows
// when the loader is linear in its keys.
void BM_LoadOwnKeys(benchmark::State& state)
{
    AppSettings s;
    const QByteArray bytes = generatedOwnKeys(int(state.range(0)));
    for (auto _ : state) {
        StationTable t;
        loadInto(s, t, bytes);
        benchmark::DoNotOptimize(t.rows.size());
    }
    // Seconds per entry.
    state.counters["per_entry"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}

BENCHMARK(BM_LoadLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceKeepingBackup)->Arg(16)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCLoadSaveLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyKeys)->Args({100000, 60, 8})->Args({20000, 20000, 2})->Args({100000, 100000, 2})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenLokomotiveToFirstPaint)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_LoadOwnKeys)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOwnKeysToFirstPaint)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "--peak-load") == 0) {
        QStringList recipe;
        for (int i = 2; i < argc; ++i)
            recipe << QString::fromLatin1(argv[i]);
        return measurePeakHere(recipe);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--peak-open") == 0) {
        QStringList recipe;
        for (int i = 2; i < argc; ++i)
            recipe << QString::fromLatin1(argv[i]);
        int one = 1;
        return measureOpenPeakHere(one, argv, recipe);
    }
#ifdef __GLIBC__
    // Memory freed by one repetition stays with the process for the next, for the plain C reader
    // as for the program's: otherwise each repetition also pays for new pages from the system,
    // which on a busy machine costs more than the work measured. The first window of the
    // open-to-paint benchmark still starts on new memory.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
#endif
    QStandardPaths::setTestModeEnabled(true);  // never the user's own preferences
    QApplication qapp(argc, argv);
    App application;
    helpers().messageHook = [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
namespace {
void BM_DecodeLokomotive(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stationtext::DecodeStationBytes(sample()).size());
}
void BM_SetUpColumnsLokomotive(benchmark::State& state)
{
    AppSettings s;
    const QString text = stationtext::DecodeStationBytes(sample());
    for (auto _ : state) {
        StationTable t;
        benchmark::DoNotOptimize(stationreader::Analyze60214File(s, text, t));
    }
}
void BM_FillRowsLokomotive(benchmark::State& state)
{
    AppSettings s;
    const QString text = stationtext::DecodeStationBytes(sample());
    StationTable t0;
    const QString kind = stationreader::Analyze60214File(s, text, t0);
    for (auto _ : state) {
        state.PauseTiming();
        { StationTable t = t0; t.rows.clear();
        state.ResumeTiming();
        stationreader::Load60213File(s, t, text, kind);
        state.PauseTiming(); }
        state.ResumeTiming();
    }
}
}
BENCHMARK(BM_DecodeLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpColumnsLokomotive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRowsLokomotive)->Unit(benchmark::kMillisecond);
