#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <unistd.h>

#include "FreeUdpPort.h"
#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "controls/BevelButtonExt.h"
#include "controls/ListBoxExt.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "pictures/PictureTables.h"
#include "shell/App.h"
#include "shell/WindowMain.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

// Quitting the program while one of its waits runs. The program runs as a child process, as a
// user runs it: its own main loop, Ctrl+Q pressed in the start window while the wait is on, the
// close of the application afterwards. The station in this process sees what the child sent, and
// a child that does not end in time is killed, so a wait that never ends fails the test instead of
// holding up the run.

namespace {

constexpr quint32 kLoco = 0x4005;
const char* const kCaseVariable = "TAVREL_QUIT_CASE";

struct QuitCase {
    const char* name;
    // How long the wait the quit falls into lasts, in milliseconds.
    qint64 waitMs;
    // Sets the child's windows up; returns the user's action that starts the wait.
    std::function<std::function<void()>()> setUp;
    // Quit as the desktop asks a program to (its session ending), not by the program's Quit.
    bool bySystem = false;
};

WindowControlLoco* locoWindow()
{
    WindowControlLoco* w = loco::NeuesControlLocoFenster();
    w->SetUID(kLoco);
    return w;
}

// F1 of type 2 (a horn) with a duration of three seconds, as a loco file gives it, clicked.
std::function<void()> clickTimedFunction()
{
    QVector<QImage>& icons = pictureTables().gFuncIconInactive;
    if (icons.value(2).isNull()) {
        QImage icon(34, 16, QImage::Format_RGB32);
        icon.fill(Qt::darkBlue);
        icons[2] = icon;
        pictureTables().gFuncIconActive[2] = icon;
    }
    WindowControlLoco* w = locoWindow();
    w->SetFuncIcon(1, 2, 3, 0);
    return [w] { QTest::mouseClick(w->ButtonFunc[1], Qt::LeftButton); };
}

const QList<QuitCase>& cases()
{
    static const QList<QuitCase> all = {
        {"timed-function", 3000, clickTimedFunction},
        // Qt closes every window first: the loco window goes while its function waits.
        {"timed-function-system-quit", 3000, clickTimedFunction, true},
        // The refill keeps the decoder to one write at a time: the quit waits for its last write,
        // two pauses after the first.
        {"fuel-refill", 4000,
         [] {
             settings().gDelayTicksBetweenMfxCVRead = 120;
             WindowControlLoco* w = locoWindow();
             for (int i = 0; i < 3; ++i)
                 w->SetFuelCapacity(i, 4, 1);
             return [w] { QTest::mouseClick(w->ButtonFuncTanken, Qt::LeftButton); };
         }},
        {"accessory-on-time", 3000,
         [] {
             settings().gDelayTicksMagnetAus = 180;
             WindowKeyboard* w = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
             return [w] {
                 // The lower lamp of the first button of the first row.
                 const QRect row = w->ListboxModule->visualRect(w->ListboxModule->model()->index(0, 0));
                 QTest::mouseClick(w->ListboxModule->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(20, 40));
             };
         }},
        {"mfx-pause", 2000,
         [] {
             settings().gDelayTicksBetweenMfxCVRead = 120;
             settings().gDelayTicksTimeoutMfxCVWrite = 180;
             WindowMfxProgramming* w = mfx::NewMfxProgrammingWindow();
             w->SetLocalID(kLoco);
             return [w] { QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton); };
         }},
        {"udp-pause", 1000,
         [] {
             WindowControlLoco* w = locoWindow();
             return [w] {
                 // Each step of a turn pauses after it: speed 0, the turn, the speed again.
                 settings().gDelayTicksCommand = 60;
                 QTest::mousePress(w->ButtonForW, Qt::LeftButton);
                 QTest::mouseRelease(w->ButtonForW, Qt::LeftButton);
             };
         }},
    };
    return all;
}

qint64 statusKilobytes(const QString& path, const char* key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool isCommand(const QByteArray& frame, quint8 command)
{
    return frame.size() == 13 && quint8(frame[1]) == quint8(command << 1);
}

} // namespace

// The child: connects to the station named in its environment, sets the case up, runs the main
// loop as the program does, and presses Ctrl+Q in the start window when told to on its input.
TEST(QuitDuringWaitsChild, RunsOneCase)
{
    const QByteArray name = qgetenv(kCaseVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the child of QuitDuringWaits";
    const QuitCase* c = nullptr;
    for (const QuitCase& q : cases())
        if (name == q.name)
            c = &q;
    ASSERT_TRUE(c) << name.constData();
    testsupport::ClosesItsWindows closesItsWindows;

    QTemporaryDir prefs;
    app().setPreferencesFilePathForTest(prefs.filePath(QStringLiteral("TVRLPrefs.ini")));
    testsupport::useLoopbackStation();
    settings().gEthernetProtocol = 1;
    settings().gSyntax = 61;
    StationConnection& a = connection();
    a.ReserveBroadcastSocketsInRAM();
    BroadcastCU* out = a.gBroadcastOutDevice;
    BroadcastCU* in = a.gBroadcastInDevice;
    out->pAddress = in->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(qEnvironmentVariableIntValue("TAVREL_QUIT_STATION_PORT"));
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    in->SetPort(qEnvironmentVariableIntValue("TAVREL_QUIT_REPLY_PORT"));
    in->SetExclusivelyAsPortIn();
    in->DoConnection();
    ASSERT_TRUE(out->CheckPort() && in->CheckPort());

    const std::function<void()> action = c->setUp();
    WindowMain* main = WindowMain::instance();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&told, &QSocketNotifier::activated, main, [&told, main, c] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) != 1 || byte != 'q')
            return;
        told.setEnabled(false);
        if (c->bySystem)
            QCoreApplication::quit();
        else
            QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    });
    QTimer::singleShot(0, main, action);
    QApplication::exec();
    app().Event_Close();
    std::cout << "peak-kB " << statusKilobytes(QStringLiteral("/proc/self/status"), "VmHWM:") << std::endl;
    app().setPreferencesFilePathForTest(QString());
}

namespace {

class QuitDuringWaits : public ::testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override
    {
        sinceStart.start();
        ASSERT_TRUE(sim.start());
        replyPort = testsupport::freeUdpPort();
        ASSERT_NE(replyPort, 0);
        sim.setUdpReplyPort(replyPort);
        QString error;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")), &error))
            << error.toStdString();
        decoder.address = kLoco;
        decoder.attach(sim);
        builder.Init();
    }
    void TearDown() override
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
        }
        if (HasFailure()) {
            said += child.readAll();
            std::cerr << "child said:\n" << said.toStdString() << "\nthe station received:\n";
            for (const QByteArray& f : sim.received)
                std::cerr << "  " << f.toHex(' ').toStdString() << '\n';
        }
    }
    // Starts the child on the case and waits until the station has heard the frame that begins
    // the wait; its index in what the station received.
    int startAndAwait(const std::function<bool(const QByteArray&)>& begins)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCaseVariable), QString::fromLatin1(GetParam().name));
        env.insert(QStringLiteral("TAVREL_QUIT_STATION_PORT"), QString::number(sim.udpPort()));
        env.insert(QStringLiteral("TAVREL_QUIT_REPLY_PORT"), QString::number(replyPort));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=QuitDuringWaitsChild.RunsOneCase")});
        int at = -1;
        testsupport::waitUntil(
            [&] {
                for (int i = 0; i < sim.received.size() && at < 0; ++i)
                    if (begins(sim.received[i]))
                        at = i;
                return at >= 0 || child.state() == QProcess::NotRunning;
            },
            60000);
        return at;
    }
    // Has the child quit and waits at most `boundMs` for it to end.
    bool quitWithin(qint64 boundMs)
    {
        rssBeforeQuit = statusKilobytes(QStringLiteral("/proc/%1/status").arg(child.processId()), "VmRSS:");
        QElapsedTimer clock;
        clock.start();
        child.write("q");
        const bool ended = testsupport::waitUntil([&] { return child.state() == QProcess::NotRunning; }, int(boundMs));
        quitMs = clock.elapsed();
        return ended;
    }
    QList<QByteArray> after(int index) const { return sim.received.mid(index + 1); }
    // Nothing has reached the station for `ms`.
    bool quietFor(qint64 ms)
    {
        if (sim.received.size() != heard) {
            heard = sim.received.size();
            sinceLast.start();
        }
        return sinceLast.isValid() && sinceLast.elapsed() >= ms;
    }

    StationSim sim;
    SimMfxDecoder decoder;
    CANMaster13 builder;
    quint16 replyPort = 0;
    QProcess child;
    qint64 rssBeforeQuit = -1;
    qint64 quitMs = -1;
    QByteArray said;
    qsizetype heard = -1;
    QElapsedTimer sinceLast;
    // When each frame reached the station, counted from the test's start.
    QElapsedTimer sinceStart;
    QHash<QByteArray, qint64> arrivedAt;
};

TEST_P(QuitDuringWaits, EndsTheProgramPromptlyAndSendsWhatTheWaitsEndWith)
{
    const QuitCase& c = GetParam();
    const std::string name = c.name;
    std::function<bool(const QByteArray&)> begins;
    std::function<void(const QList<QByteArray>&)> expectAfter;
    QByteArray on;
    qint64 quietMs = 0;
    if (name == "timed-function" || name == "timed-function-system-quit") {
        begins = [&](const QByteArray& f) { return f == builder.FunktionsBefehl(kLoco, 1, true); };
        expectAfter = [&](const QList<QByteArray>& sent) {
            EXPECT_TRUE(sent.contains(builder.FunktionsBefehl(kLoco, 1, false))) << "F1 was left on";
        };
    } else if (name == "fuel-refill") {
        begins = [&](const QByteArray& f) { return f == builder.SetCVmfxSingle(kLoco, 0x91, 1, 255); };
        QObject::connect(&sim, &StationSim::frameReceived, &sim,
                         [&](const QByteArray& f) { arrivedAt.insert(f, sinceStart.elapsed()); });
        expectAfter = [&](const QList<QByteArray>& sent) {
            qint64 previous = arrivedAt.value(builder.SetCVmfxSingle(kLoco, 0x91, 1, 255));
            for (int i = 2; i <= 3; ++i) {
                const QByteArray write = builder.SetCVmfxSingle(kLoco, 0x91, i, 255);
                EXPECT_TRUE(sent.contains(write)) << i;
                EXPECT_GE(arrivedAt.value(write) - previous, 2000 - 20) << "write " << i << " came too soon";
                previous = arrivedAt.value(write);
            }
        };
    } else if (name == "accessory-on-time") {
        // The on frame: accessory command, power 1.
        begins = [&](const QByteArray& f) {
            if (!isCommand(f, 0x0B) || f[10] != 1)
                return false;
            on = f;
            return true;
        };
        expectAfter = [&](const QList<QByteArray>& sent) {
            QByteArray off = on;
            off[10] = 0;
            EXPECT_TRUE(sent.contains(off)) << "the accessory was left on";
        };
    } else if (name == "mfx-pause") {
        // The reads of the decoder's structure follow their answers; the timed reads after them
        // pause between requests. The quit falls in the first pause: the first stretch in which
        // nothing goes out for a while once reading has begun.
        begins = [&](const QByteArray& f) { return isCommand(f, 0x07); };
        quietMs = 700;
        expectAfter = [&](const QList<QByteArray>& sent) {
            // A read sequence is a running loop: it stops, and has nothing of its own to switch off.
            for (const QByteArray& f : sent)
                EXPECT_FALSE(isCommand(f, 0x07)) << "read after the quit: " << f.toHex(' ').toStdString();
        };
    } else if (name == "udp-pause") {
        begins = [&](const QByteArray& f) { return f == builder.LokBefehl(kLoco, 0); };
        expectAfter = [&](const QList<QByteArray>& sent) {
            EXPECT_TRUE(sent.contains(builder.LokUmschalten(kLoco, 0))) << "the turn did not go out";
            EXPECT_TRUE(sent.contains(builder.LokBefehl(kLoco, 0))) << "the speed after the turn did not go out";
        };
    }
    int at = startAndAwait(begins);
    ASSERT_GE(at, 0) << "the wait did not begin";
    if (quietMs > 0) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return quietFor(quietMs); }, 30000)) << "no pause came";
        at = int(sim.received.size()) - 1;
    }
    ASSERT_TRUE(quitWithin(c.waitMs + 1000)) << "still running " << quitMs << " ms after the quit";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    std::cerr << name << ": ended " << quitMs << " ms after the quit\n";
    said = child.readAll();
    const qsizetype peakAt = said.lastIndexOf("peak-kB ");
    ASSERT_GE(peakAt, 0) << said.toStdString();
    const qint64 peak = said.mid(peakAt + 8).split('\n').value(0).toLongLong();
    EXPECT_LT(peak - rssBeforeQuit, 64 * 1024) << "memory grew from " << rssBeforeQuit << " kB to " << peak << " kB";
    // Frames still on their way from the child's last moments.
    testsupport::waitUntil([] { return false; }, 100);
    expectAfter(after(at));
}

INSTANTIATE_TEST_SUITE_P(EachKindOfWait, QuitDuringWaits, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             n.remove(QLatin1Char('-'));
                             return n.toStdString();
                         });

} // namespace
