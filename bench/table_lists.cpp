// The table editor's list actions as a user gives them, on a loco table of 500 and 5,000 entries
// with every row selected, on a track page of 3,000 elements, and on a table whose every entry
// has a key of its own (as many columns as rows). Each figure is the action alone, on a window
// opened anew for it: a user's action finds the window as the file left it.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchSupport.h"
#include "ListUse.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "shell/App.h"
#include "shell/AppMenus.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {
enum Kind { Locos = 0, TrackPage = 1, OwnKeys = 2 };

QByteArray generated(int kind, int n)
{
    QByteArray out;
    if (kind == Locos) {
        out = "[lokomotive]\nversion\n .minor=3\nsession\n .id=1\n";
        for (int i = 0; i < n; ++i) {
            // Names out of order, so that a sort moves nearly every row.
            const QByteArray k = QByteArray::number((i * 7919) % n);
            out += "lokomotive\n .name=Lok " + k + "\n .uid=0x" + QByteArray::number(0x4000 + i, 16) + "\n .adresse=0x"
                   + QByteArray::number(i % 255 + 1, 16) + "\n .typ=mm2_prg\n .sid=0x" + QByteArray::number(i + 1, 16)
                   + "\n .vmax=255\n .vmin=5\n .av=20\n .bv=20\n .volume=180\n .funktionen\n ..nr=0\n ..typ=1\n";
        }
    } else if (kind == TrackPage) {
        out = "[gleisbildseite]\nversion\n .major=1\n";
        for (int i = 0; i < n; ++i)
            out += "element\n .id=0x" + QByteArray::number(((i * 7919) % n) + 0x100, 16) + "\n .typ=gerade\n .drehung="
                   + QByteArray::number(i % 4) + "\n .artikel=-1\n";
    } else {
        out = "[magnetartikel]\nversion\n .minor=1\n";
        for (int i = 0; i < n; ++i)
            out += "artikel\n .schluessel" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    }
    return out;
}

struct Opened {
    QTemporaryDir dir;
    WindowMetaInfos* window = nullptr;
    ListBox* list() const { return window->ListBox1; }
    bool command(const char* item) { return window->UnifiedCMMAction(window->MenuCaption(QString::fromLatin1(item)), list()); }
};

void open(Opened& o, int kind, int n)
{
    const QString path = o.dir.filePath(QStringLiteral("file.cs2"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(generated(kind, n));
    f.close();
    files().OpenFile(path);
    o.window = WindowMetaInfos::AllWindows().last();
    QCoreApplication::processEvents();
}

void closeAll()
{
    for (WindowMetaInfos* w : WindowMetaInfos::AllWindows())
        delete w;
    files().stationTables.clear();
    QCoreApplication::processEvents();
}

QString clipboard;

// Runs `action` on a window opened anew for every iteration, after `before` (not counted).
void timed(benchmark::State& state, const std::function<void(Opened&)>& before, const std::function<void(Opened&)>& action)
{
    const int kind = int(state.range(0)), n = int(state.range(1));
    for (auto _ : state) {
        Opened o;
        open(o, kind, n);
        before(o);
        QElapsedTimer clock;
        clock.start();
        action(o);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(o.list()->ListCount());
        closeAll();
    }
    state.counters["rows"] = n;
}

// As a user does: a click on a row, then Select All.
void selectAll(Opened& o)
{
    listuse::click(o.list(), 3);
    o.command("EditSelectAll");
}

void clickHeading(Opened& o, const char* key)
{
    ListBox* l = o.list();
    const qint64 c = AppHelpers::IdentifyListBoxColumnByHeadingID(l, QString::fromLatin1(key), 0);
    QHeaderView* h = l->header();
    // The middle of the heading: its edges are the grips that resize the columns.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(int(c)) + h->sectionSize(int(c)) / 2, h->height() / 2));
}

const char* sortKey(int kind) { return kind == TrackPage ? "id" : "name"; }

void BM_SortAscendingAllSelected(benchmark::State& state)
{
    const char* key = sortKey(int(state.range(0)));
    timed(state, selectAll, [key](Opened& o) { clickHeading(o, key); });
}

void BM_SortDescendingAllSelected(benchmark::State& state)
{
    const char* key = sortKey(int(state.range(0)));
    timed(state, [key](Opened& o) { selectAll(o); clickHeading(o, key); }, [key](Opened& o) { clickHeading(o, key); });
}

void BM_CopyAll(benchmark::State& state)
{
    timed(state, selectAll, [](Opened& o) { o.command("EditCopy"); });
}

void BM_CutAll(benchmark::State& state)
{
    timed(state, selectAll, [](Opened& o) { o.command("EditCut"); });
}

// The table's own rows copied and pasted back over every row.
void BM_PasteAllOverAll(benchmark::State& state)
{
    timed(state, [](Opened& o) { selectAll(o); o.command("EditCopy"); }, [](Opened& o) { o.command("EditPaste"); });
}

// The table's own rows copied and pasted back with one row selected: every row comes in anew.
void BM_PasteAllIntoOneRow(benchmark::State& state)
{
    timed(state,
          [](Opened& o) {
              selectAll(o);
              o.command("EditCopy");
              o.list()->SetListIndex(0);
          },
          [](Opened& o) { o.command("EditPaste"); });
}

void BM_ClearThenUndo(benchmark::State& state)
{
    timed(state, selectAll, [](Opened& o) {
        o.command("EditClear");
        o.command("EditUndo");
    });
}

void BM_SelectAllThenDeselectAll(benchmark::State& state)
{
    timed(state, [](Opened&) {}, [](Opened& o) {
        selectAll(o);
        helpers().gmDeSelectAllAction(o.list());
    });
}

// The same file received from the station into the window that shows it, every row selected.
void BM_ReceivedFileRefills(benchmark::State& state)
{
    const QByteArray bytes = generated(int(state.range(0)), int(state.range(1)));
    timed(state,
          [&bytes](Opened& o) {
              closeAll();
              files().ResponseToDataAvailable(200, bytes, 6, QStringLiteral("received.cs2"));
              QCoreApplication::processEvents();
              o.window = WindowMetaInfos::AllWindows().last();
              selectAll(o);
          },
          [&bytes](Opened&) { files().ResponseToDataAvailable(200, bytes, 6, QStringLiteral("received.cs2")); });
}

// A paint of the rows on show while every other entry is selected: the selection then holds a
// stretch for each selected row, which every cell's look-up of its own selection walks.
void BM_PaintScatteredSelection(benchmark::State& state)
{
    timed(state,
          [](Opened& o) {
              QVector<qint64> every;
              for (qint64 r = 0; r < o.list()->ListCount(); r += 2)
                  every << r;
              o.list()->SetRowsSelected(every, true);
          },
          [](Opened& o) { o.list()->viewport()->repaint(); });
}

// A switch of language and the window's relabelling when it comes to the front again.
void BM_LanguageSwitch(benchmark::State& state)
{
    timed(state, selectAll, [](Opened& o) {
        appMenuCommands().SetLanguage(settings().gLanguage == 1 ? 0 : 1);
        o.window->Event_Activate();
    });
}
}

BENCHMARK(BM_SortAscendingAllSelected)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortDescendingAllSelected)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CopyAll)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CutAll)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteAllOverAll)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteAllIntoOneRow)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ClearThenUndo)->Args({Locos, 500})->Args({Locos, 5000})->Args({TrackPage, 3000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SelectAllThenDeselectAll)->Args({Locos, 500})->Args({Locos, 5000})->Args({OwnKeys, 10000})->Args({OwnKeys, 100000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PaintScatteredSelection)->Args({Locos, 500})->Args({Locos, 5000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReceivedFileRefills)->Args({Locos, 500})->Args({Locos, 5000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LanguageSwitch)->Args({Locos, 500})->Args({Locos, 5000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    helpers().clipboardSetHook = [](const QString& t) { clipboard = t; };
    helpers().clipboardTextHook = [] { return clipboard; };
    WindowMetaInfos::InstallAsTableWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
