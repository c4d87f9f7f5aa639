// The serial line's answers to a bus that pings, with the bus on the far end of a pty pair: it
// pings at a steady rate and times each ping's answer (the first answer frame read after the
// ping was written), while the user presses an accessory with a long switching time, or does
// nothing. Reported: the longest delay of a ping's answer and the longest gap between two
// answers, in ms, and how many answers came for how many pings. Also a burst of devices new to
// the program, each of which it asks for its id, with the bus pinging meanwhile or not: how long
// until all are asked, how late the pings' answers are, and what the waiting requests take.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "BenchMemory.h"
#include "BenchSupport.h"
#include "PtyPair.h"
#include "channels/PingList.h"
#include "channels/SerialCU.h"
#include "platform/SystemInfo.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

namespace {
const QByteArray kPing = QByteArray::fromHex("0030c73b000000000000000000");

// The program's serial adapter on the only port the machine lists, `names`, answering pings at
// the shortest pause between frames. The traffic log keeps every line it is given: with
// `logged` off, what grows is the answering's own.
SerialCU* openSerialOn(QStringList& names, bool logged)
{
    SystemInfo::setSerialPortNamesForTest(&names);
    AppSettings& a = settings();
    a.gComPort = 0;
    a.gDevice = 9;
    a.gUseEthernet = false;
    a.gComCTS = false;
    a.gDelayTicksCommand = 1;
    a.gSyntaxCS2ReplyToPing = true;
    a.gEtherProtFensterClearingLimit = logged ? 5000 : 0;
    a.gSyntaxCS2AutomaticBootAfterInit = false;
    StationConnection& c = connection();
    c.ReserveSerialDeviceInRAM();
    c.SetTheSerialPortAccordingToGlobalProperties();
    c.InstallBusReceivers();
    return c.gSerialDevice;
}

// How long after the ping at `p` ms the first answer came (answers in order of arrival).
double delayOfAnswer(const QList<double>& answers, double p)
{
    const auto it = std::lower_bound(answers.begin(), answers.end(), p);
    return it == answers.end() ? 1e9 : *it - p;
}

// A UID as the four big-endian bytes a frame carries.
QByteArray uidBytes(quint32 uid)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b += char(uid >> (24 - 8 * i));
    return b;
}

// The ping answers of `devices` devices, their UIDs from `first` on, in one go.
QByteArray pingRepliesOf(int devices, quint32 first)
{
    QByteArray replies;
    for (int i = 0; i < devices; ++i)
        replies += QByteArray::fromHex("0031533c08") + uidBytes(first + quint32(i)) + QByteArray::fromHex("03550010");
    return replies;
}

// The program's adapter on one end of a pty pair, the bus on the other, and when the bus sent
// its pings and read their answers, in ms on the line's clock.
struct BenchLine {
    PtyPair pty;
    QStringList names;
    SerialCU* serial = nullptr;
    QSerialPort bus;
    QElapsedTimer clock;
    QList<double> pings;
    QList<double> answers;

    // Room for `expectedPings` from the start, so the memory measured is the program's, not
    // these lists'.
    bool open(bool logged, qsizetype expectedPings)
    {
        if (!pty.start())
            return false;
        names = QStringList{pty.first()};
        serial = openSerialOn(names, logged);
        bus.setPortName(pty.second());
        if (!bus.open(QIODevice::ReadWrite))
            return false;
        pings.reserve(expectedPings + 1000);
        answers.reserve(expectedPings + 1000);
        clock.start();
        return true;
    }
    double now() const { return double(clock.nsecsElapsed()) / 1e6; }
    // A ping to the program every 1000 / `perSecond` ms once `asker` starts.
    void pingEvery(QTimer& asker, int perSecond)
    {
        asker.setTimerType(Qt::PreciseTimer);
        if (perSecond > 0)
            asker.setInterval(1000 / perSecond);
        QObject::connect(&asker, &QTimer::timeout, &bus, [this] {
            pings.append(now());
            bus.write(kPing);
            bus.flush();
        });
    }
    // The port and the bus closed again, and the machine's own port list back.
    void close()
    {
        serial->closePort();
        bus.close();
        SystemInfo::setSerialPortNamesForTest(nullptr);
    }
};

struct Figures {
    double worstDelayMs = 0;
    double longestGapMs = 0;
    // The k-th answer taken for the k-th ping's, as a bus that counts them would: the backlog
    // of a line that answers every ping in turn; -1 when some pings shared their answer.
    double worstDelayByOrderMs = -1;
    qint64 answers = 0;
    qint64 pings = 0;
    // The longest delay of the last second's pings: whether the program still keeps up at the end.
    double worstDelayLastSecondMs = 0;
    // How much the memory in use grew from ten seconds in to the end, in KiB (a flood has filled
    // the traffic log to its limit by then).
    long rssGrowthKiB = 0;
};

// `perSecond` pings for `seconds`; a second in, the accessory is pressed for `pressMs`, or a
// modal box stands for three seconds (`pressMs` kModalBox), or nothing happens (below 0).
constexpr int kModalBox = -2;
Figures pingWhilePressing(int perSecond, int seconds, int pressMs, bool logged)
{
    Figures fig;
    BenchLine line;
    if (!line.open(logged, qsizetype(perSecond) * seconds))
        return fig;
    SerialCU* serial = line.serial;
    QSerialPort& bus = line.bus;
    const QList<double>& pings = line.pings;
    QList<double>& answers = line.answers;
    QByteArray rest;
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        const double now = line.now();
        rest += bus.readAll();
        for (; rest.size() >= 13; rest.remove(0, 13))
            if (quint8(rest[1]) == 0x31)
                answers.append(now);
    });
    QTimer asker;
    line.pingEvery(asker, perSecond);
    asker.start();
    // Started right after an answer came, as a user's click comes at any moment: inside the
    // pause after that answer, where the line takes its pauses by waiting.
    bool started = false;
    const auto act = [serial, pressMs] {
        if (pressMs >= 0)
            serial->MagnetRot(5, 0, pressMs);
        if (pressMs != kModalBox)
            return;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tavrel"), QStringLiteral("A question"),
                        QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(3000, &box, &QMessageBox::accept);
        box.exec();
    };
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        if (started || answers.isEmpty() || answers.last() < 1000)
            return;
        started = true;
        QTimer::singleShot(0, serial, act);
    });
    long rssEarly = 0;
    QTimer::singleShot(qMin(10, seconds / 2) * 1000, &bus, [&] { rssEarly = benchsupport::statusKiB("VmRSS:"); });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, [&] {
        fig.rssGrowthKiB = benchsupport::statusKiB("VmRSS:") - rssEarly;
        asker.stop();
        // The last pings' answers still come.
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    loop.exec();

    fig.pings = pings.size();
    fig.answers = answers.size();
    const double lastSecond = seconds * 1000.0 - 1000.0;
    for (double p : pings) {
        const double delay = delayOfAnswer(answers, p);
        fig.worstDelayMs = qMax(fig.worstDelayMs, delay);
        if (p >= lastSecond)
            fig.worstDelayLastSecondMs = qMax(fig.worstDelayLastSecondMs, delay);
    }
    if (answers.size() == pings.size()) {
        fig.worstDelayByOrderMs = 0;
        for (qsizetype k = 0; k < pings.size(); ++k)
            fig.worstDelayByOrderMs = qMax(fig.worstDelayByOrderMs, answers[k] - pings[k]);
    }
    for (qsizetype i = 1; i < answers.size(); ++i)
        fig.longestGapMs = qMax(fig.longestGapMs, answers[i] - answers[i - 1]);
    line.close();
    return fig;
}

// args: pings a second, seconds, the press's switching time in ms (-1: no press, -2: a box),
// whether the traffic log is on.
void BM_SerialAnswerDelay(benchmark::State& state)
{
    Figures worst;
    for (auto _ : state) {
        const Figures f = pingWhilePressing(int(state.range(0)), int(state.range(1)), int(state.range(2)), state.range(3) != 0);
        worst.worstDelayMs = qMax(worst.worstDelayMs, f.worstDelayMs);
        worst.longestGapMs = qMax(worst.longestGapMs, f.longestGapMs);
        worst.worstDelayByOrderMs = qMax(worst.worstDelayByOrderMs, f.worstDelayByOrderMs);
        worst.worstDelayLastSecondMs = qMax(worst.worstDelayLastSecondMs, f.worstDelayLastSecondMs);
        worst.rssGrowthKiB = qMax(worst.rssGrowthKiB, f.rssGrowthKiB);
        worst.answers += f.answers;
        worst.pings += f.pings;
    }
    state.counters["answer_delay_max_ms"] = worst.worstDelayMs;
    state.counters["longest_gap_ms"] = worst.longestGapMs;
    state.counters["delay_by_order_max_ms"] = worst.worstDelayByOrderMs;
    state.counters["last_second_delay_max_ms"] = worst.worstDelayLastSecondMs;
    state.counters["rss_growth_kib"] = double(worst.rssGrowthKiB);
    state.counters["answers"] = double(worst.answers);
    state.counters["pings"] = double(worst.pings);
}
BENCHMARK(BM_SerialAnswerDelay)
    ->Args({50, 4, 2000, 1})
    ->Args({100, 5, -1, 1})
    ->Args({10, 3, 2000, 1})
    ->Args({20, 5, kModalBox, 1})
    ->Args({1000, 60, -1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct BurstFigures {
    // From the burst written to the last device asked (-1: not all asked within the run).
    double drainMs = -1;
    qint64 asked = 0;
    qint64 askedTwice = 0;
    double worstDelayMs = 0;
    qint64 answers = 0;
    qint64 pings = 0;
    // The memory in use from just before the burst to the end, in KiB.
    long rssGrowthKiB = 0;
};

// The bus pings `perSecond` times a second (0: not at all) for `seconds`; a second in it writes
// the ping answers of `devices` devices new to the program in one go, and reads the device-id
// requests the program sends them.
BurstFigures newDevicesWhilePinging(int devices, int perSecond, int seconds)
{
    BurstFigures fig;
    pingList().gPingResults.clear();
    BenchLine line;
    if (!line.open(false, qsizetype(perSecond) * seconds))
        return fig;
    QSerialPort& bus = line.bus;
    const QList<double>& pings = line.pings;
    QList<double>& answers = line.answers;
    const QByteArray replies = pingRepliesOf(devices, 0x47500000u);
    QSet<quint32> asked;
    double burstAt = -1;
    double lastAsked = -1;
    QByteArray rest;
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        const double now = line.now();
        rest += bus.readAll();
        for (; rest.size() >= 13; rest.remove(0, 13)) {
            if (quint8(rest[1]) == 0x31) {
                answers.append(now);
            } else if (quint8(rest[1]) == 0x00 && rest[4] == 5 && rest[9] == 0x0C) {
                quint32 uid = 0;
                for (int b = 0; b < 4; ++b)
                    uid = (uid << 8) | quint8(rest[5 + b]);
                if (asked.contains(uid))
                    ++fig.askedTwice;
                asked.insert(uid);
                lastAsked = now;
            }
        }
    });
    QTimer asker;
    line.pingEvery(asker, perSecond);
    if (perSecond > 0)
        asker.start();
    long rssBefore = 0;
    QTimer::singleShot(1000, &bus, [&] {
        rssBefore = benchsupport::statusKiB("VmRSS:");
        burstAt = line.now();
        bus.write(replies);
    });
    QEventLoop loop;
    // Without pings the run ends once all are asked.
    QTimer done;
    done.setInterval(10);
    QObject::connect(&done, &QTimer::timeout, &loop, [&] {
        if (perSecond == 0 && asked.size() == devices)
            loop.quit();
    });
    done.start();
    QTimer::singleShot(seconds * 1000, &loop, [&] {
        asker.stop();
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    loop.exec();
    fig.rssGrowthKiB = benchsupport::statusKiB("VmRSS:") - rssBefore;
    fig.asked = asked.size();
    if (fig.asked == devices)
        fig.drainMs = lastAsked - burstAt;
    fig.pings = pings.size();
    fig.answers = answers.size();
    for (double p : pings)
        fig.worstDelayMs = qMax(fig.worstDelayMs, delayOfAnswer(answers, p));
    line.close();
    return fig;
}

// args: new devices in the burst, pings a second (0: none), seconds at most.
void BM_SerialNewDevicesBurst(benchmark::State& state)
{
    BurstFigures f;
    for (auto _ : state)
        f = newDevicesWhilePinging(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    state.counters["drain_ms"] = f.drainMs;
    state.counters["asked"] = double(f.asked);
    state.counters["asked_twice"] = double(f.askedTwice);
    state.counters["answer_delay_max_ms"] = f.worstDelayMs;
    state.counters["answers"] = double(f.answers);
    state.counters["pings"] = double(f.pings);
    state.counters["rss_growth_kib"] = double(f.rssGrowthKiB);
}
BENCHMARK(BM_SerialNewDevicesBurst)
    ->Args({40, 0, 10})
    ->Args({100, 0, 10})
    ->Args({40, 100, 6})
    ->Args({100, 100, 8})
    ->Args({20000, 1000, 60})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct LocoFigures {
    // From the level's answer written to the capacity read heard, in ms (-1: not heard).
    double capacityDelayMs = -1;
    // Copies of the capacity read heard, and level answers the bus gave meanwhile.
    qint64 capacityReads = 0;
    qint64 levelAnswers = 0;
    // Device ids asked when the capacity read came, of all owed.
    qint64 idsAskedBefore = 0;
    double worstPingDelayMs = 0;
};

// A loco window of an mfx loco is open while `devices` devices new to the program answer a ping
// at once and the bus pings 100 times a second. A second after the burst the loco's fuel level
// comes, and again every two seconds, as its window's poll brings it, until the capacity read
// it asks is heard.
LocoFigures locoRequestBehindBacklog(int devices, int seconds)
{
    LocoFigures fig;
    pingList().gPingResults.clear();
    BenchLine line;
    if (!line.open(false, qsizetype(100) * seconds))
        return fig;
    constexpr quint32 kLoco = 0x4005;
    QPointer<WindowControlLoco> w = loco::NeuesControlLocoFenster();
    w->SetUID(kLoco);
    QSerialPort& bus = line.bus;
    const QByteArray replies = pingRepliesOf(devices, 0x47600000u);
    // The level of the first fuel, CV 0x91 index 1.
    const QByteArray level = QByteArray::fromHex("000f533c07") + uidBytes(kLoco) + QByteArray::fromHex("049180");
    const QByteArray capacityRead = line.serial->myCAN->GetCVmfxCVandIndex(kLoco, 0x92, 1, 2);
    double levelAt = -1;
    QByteArray rest;
    qint64 ids = 0;
    QObject::connect(&bus, &QSerialPort::readyRead, &bus, [&] {
        const double now = line.now();
        rest += bus.readAll();
        for (; rest.size() >= 13; rest.remove(0, 13)) {
            const QByteArray f = rest.left(13);
            if (quint8(f[1]) == 0x31) {
                line.answers.append(now);
            } else if (quint8(f[1]) == 0x00 && f[4] == 5 && f[9] == 0x0C) {
                ++ids;
            } else if (f == capacityRead) {
                if (fig.capacityReads++ == 0) {
                    fig.capacityDelayMs = now - levelAt;
                    fig.idsAskedBefore = ids;
                }
            }
        }
    });
    QTimer asker;
    line.pingEvery(asker, 100);
    asker.start();
    QTimer::singleShot(1000, &bus, [&] { bus.write(replies); });
    const auto pollOnce = [&] {
        if (fig.capacityReads > 0)
            return;
        if (levelAt < 0)
            levelAt = line.now();
        ++fig.levelAnswers;
        bus.write(level);
    };
    QTimer poll;
    poll.setInterval(2000);
    QObject::connect(&poll, &QTimer::timeout, &bus, pollOnce);
    QTimer::singleShot(2000, &bus, [&] {
        poll.start();
        pollOnce();
    });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, [&] {
        asker.stop();
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    loop.exec();
    for (double p : line.pings)
        fig.worstPingDelayMs = qMax(fig.worstPingDelayMs, delayOfAnswer(line.answers, p));
    delete w;
    line.close();
    return fig;
}

// args: new devices in the burst, seconds.
void BM_SerialLocoRequestBehindBacklog(benchmark::State& state)
{
    LocoFigures f;
    for (auto _ : state)
        f = locoRequestBehindBacklog(int(state.range(0)), int(state.range(1)));
    state.counters["capacity_delay_ms"] = f.capacityDelayMs;
    state.counters["capacity_reads"] = double(f.capacityReads);
    state.counters["level_answers"] = double(f.levelAnswers);
    state.counters["ids_asked_before"] = double(f.idsAskedBefore);
    state.counters["answer_delay_max_ms"] = f.worstPingDelayMs;
}
BENCHMARK(BM_SerialLocoRequestBehindBacklog)
    ->Args({1500, 10})
    ->Args({20000, 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}

int main(int argc, char** argv)
{
    benchsupport::QuietApplication env(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
