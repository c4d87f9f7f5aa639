// Frames built per second and frames parsed per second (a mixed stream of typical replies).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include "BenchSamples.h"
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"

namespace {

// Measures two directions of CANMaster13: building command frames, and parsing replies given to
// ParseReplyTVRL. The parsing runs hand the parser a CANReceivers table of stub receivers that do
// little more than count calls or add up bytes, so the time is mostly the parser's own and no real
// window takes part. Both parsing runs prepare their frames before the timed loop, one from a
// fixed list and the other from a capture file. The stubs are locals held by address, so they have
// to outlive the parser's use of the table.
struct Loco : can::LocoWindowReceiver {
    qint64 uid;
    qint64 calls = 0;
    explicit Loco(qint64 u) : uid(u) {}
    qint64 GetUID() override { return uid; }
    void SetSpeed(qint64, bool) override { ++calls; }
    void SetDirection(bool, bool) override { ++calls; }
    void ToggleDirection(bool) override { ++calls; }
    void SetFunc(qint64, bool, bool) override { ++calls; }
    void SetStop(bool) override { ++calls; }
    void SetGo(bool) override { ++calls; }
    void SetUeberlast(const QString&) override { ++calls; }
    void SetFuelActual(qint64, qint64) override { ++calls; }
    void SetFuelCapacity(qint64, qint64, qint64) override { ++calls; }
    void CheckForFuncMemoryRouteCallOff(qint64) override { ++calls; }
};
// Stands in for several keyboards at once: the mixed run registers one object in every keyboard
// role and also as the sensor list, so its count covers them all.
struct Keyboard : can::KeyboardReceiver {
    qint64 calls = 0;
    void SetWeichenstellungOfButtons(qint64, qint64) override { ++calls; }
    qint64 GetLinkS88UIDInteger() override { return 0; }
    void SetGeraeteKenner(qint64) override { ++calls; }
};
// Answers with address 0x4005, the same one the mfx read frame of the mixed run carries in its
// data bytes.
struct Mfx : can::MfxWindowReceiver {
    qint64 calls = 0;
    qint64 AnswerAddress() override { return 0x4005; }
    void ResponseToCVDataAvailable(qint64, qint64, qint64) override { ++calls; }
    void ResponseToWriteMfxCV(qint64, qint64, qint64, bool) override { ++calls; }
};
struct Devices : can::DevicesWindowReceiver {
    qint64 calls = 0;
    // Claims to be open throughout, so a caller that asks first finds a window on show.
    bool IsShown() override { return true; }
    void SetStop(bool) override { ++calls; }
    void SetGo(bool) override { ++calls; }
    void SetUeberlast(const QString&) override { ++calls; }
    void AddSystemStatusReply(qint64, qint64, qint64) override { ++calls; }
    void AddPingReply(qint64, const QString&, qint64) override { ++calls; }
    void AddConfigReplyNameSerialNr(qint64, qint64, const QString&, qint64) override { ++calls; }
    void AddConfigReplyChannelConfig(qint64, qint64, const QByteArray&) override { ++calls; }
};
struct Application : can::ApplicationReceiver {
    // Returned for whatever device id is asked for. It stays null in the captured session, which
    // sets no sensor list.
    Keyboard* sensors = nullptr;
    qint64 bytes = 0;
    void CheckCS2ReplyToPing() override {}
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() override {}
    void AddPingResult(qint64, qint64) override {}
    can::KeyboardReceiver* FindSensorListWindow(qint64) override { return sensors; }
    void ResponseToDataAvailable(qint64, const QByteArray& data, qint64, const QString&,
                                 const can::StreamDamage&) override
    {
        // Adds up the size of the delivered data only; the content is not checked.
        bytes += data.size();
    }
};

void BM_BuildFrames(benchmark::State& state)
{
    CANMaster13 can;
    can.Init();
    qint64 n = 0;
    for (auto _ : state) {
        // The counter varies the arguments while keeping them in range. With i = 300 the loco
        // address is 0x402C, the speed 46, the function 12 switched off and the accessory 301.
        // Function number and i share their parity, so even functions are switched off and odd
        // ones on.
        const qint64 i = n++;
        benchmark::DoNotOptimize(can.LokBefehl(0x4000 + (i & 0xFF), i % 127));
        benchmark::DoNotOptimize(can.FunktionsBefehl(0x4000 + (i & 0xFF), i % 32, (i & 1) != 0));
        benchmark::DoNotOptimize(can.MagnetBefehlAn(1 + (i % 320), i % 4, 62));
        benchmark::DoNotOptimize(can.GetCVmfxCVandIndex(0x4005, i % 1024, i % 64, 1));
        benchmark::DoNotOptimize(can.AbfrageStatusMesswert(0x43543BEE, i % 5));
    }
    // Five frames are built per pass, so the rate is in frames, not passes. A call added to or
    // taken from the loop must change this 5.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_BuildFrames);

// Drops the blanks that separate the byte pairs for reading. The length is not checked: 13 pairs
// give the 13-byte frame, and a missing pair gives a shorter one.
QByteArray hexFrame(const char* t)
{
    return QByteArray::fromHex(QByteArray(t).replace(' ', ""));
}

void BM_ParseMixedReplies(benchmark::State& state)
{
    // Two locos are registered, but the frames below carry only 0x4005; the second is there as a
    // window whose address does not match.
    Loco loco(0x4005), other(0x4010);
    Keyboard keyboard;
    Mfx mfx;
    Devices devices;
    Application application;
    application.sensors = &keyboard;
    can::CANReceivers r;
    r.addLocoWindow(&loco);
    r.addLocoWindow(&other);
    r.addKeyboard(&keyboard);
    r.keyboardMM2 = r.keyboardDCC = r.keyboardMemoryRoutes = &keyboard;
    r.addMfxWindow(&mfx);
    r.devicesWindow = [&] { return &devices; };
    r.application = &application;
    CANMaster13 can;
    can.SetReceivers(&r);
    can.Init();
    const QList<QByteArray> frames = {
        hexFrame("00 01 bb 78 08 43 54 3b ee 0b 01 00 00"),   // measured value
        hexFrame("00 01 bb 78 08 43 54 3b ee 0b 03 01 4f"),
        hexFrame("00 09 bb 78 06 00 00 40 05 01 f8 00 00"),   // loco speed answer
        hexFrame("00 0d bb 78 06 00 00 40 05 03 01 00 00"),   // loco function answer
        hexFrame("00 17 bb 78 06 00 00 30 04 01 01 00 00"),   // accessory answer
        hexFrame("00 23 bb 78 08 00 41 03 e9 00 01 00 64"),   // feedback event
        hexFrame("00 0f bb 78 07 00 00 40 05 04 03 55 00"),   // mfx read answer
        hexFrame("00 31 53 3c 08 47 43 7b 11 01 27 00 10"),   // ping answer
    };
    qint64 i = 0;
    // One frame per pass, taken in turn: with eight frames, pass 8 starts again at the first. The
    // reported time is thus an average over the mix, and adding a frame shifts that average.
    for (auto _ : state)
        can.ParseReplyTVRL(frames[static_cast<int>(i++ % frames.size())]);
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(loco.calls + keyboard.calls + mfx.calls + devices.calls);
}
BENCHMARK(BM_ParseMixedReplies);

// The station's answers of a real session (eight compressed configuration streams among
// measured values and pings), parsed and unpacked.
void BM_ParseCapturedSession(benchmark::State& state)
{
    QList<QByteArray> frames;
    QFile f(benchsamples::samplePath(QStringLiteral("can/GBert__railroad__CS2.pcapng.frames.txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        // Without the capture the run is reported as skipped with an error, and the return keeps
        // the timed loop from being entered.
        state.SkipWithError("the genuine sample corpus is not there (TAVREL_SAMPLES names its folder)");
        return;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> p = line.simplified().split(' ');
        // The size test has to come before p[2] is read: an empty line splits into a single field.
        // Comment lines and frames from other senders are left out too.
        if (line.startsWith('#') || p.size() < 16 || !p[2].startsWith("192.168.192.50"))
            continue;
        QByteArray hex;
        // Fields 3 to 15 are the 13 bytes of the frame, one hex pair each.
        for (int i = 3; i < 16; ++i)
            hex += p[i];
        frames.append(QByteArray::fromHex(hex));
    }
    Application application;
    can::CANReceivers r;
    r.application = &application;
    // One parser serves all passes without a new Init, so whatever state it keeps at the end of
    // the session carries over into the next replay.
    CANMaster13 can;
    can.SetReceivers(&r);
    can.Init();
    for (auto _ : state)
        for (const QByteArray& frame : frames)
            can.ParseReplyTVRL(frame);
    state.SetItemsProcessed(state.iterations() * frames.size());
    // The byte total covers all passes, and kIsRate divides it by the elapsed time, giving
    // delivered bytes per second.
    state.counters["delivered_bytes"] = benchmark::Counter(double(application.bytes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseCapturedSession);

}

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // The store is registered by address before any benchmark runs, and as a local of main it
    // lasts until all of them are done.
    BaseSettings store;
    setBaseSettingsStore(&store);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
