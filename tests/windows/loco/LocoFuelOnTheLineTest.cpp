#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "SerialLine.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/FrameReassembly.h"
#include "common/Settings.h"
#include "controls/BevelButtonExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuFamilies.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

namespace {

enum class Medium { Udp, Serial };

// A loco window of an mfx loco on the program's own channels, the test playing the station: the
// simulator's sockets over UDP, the far end of a pty pair for the serial adapter. The station
// side only says what the test makes it say, so every frame the program wrote can be checked.
class LocoFuelOnTheLine : public ::testing::TestWithParam<Medium> {
protected:
    static constexpr quint32 kUid = 0x4005;

    void SetUp() override
    {
        testsupport::useLoopbackStation();
        if (GetParam() == Medium::Serial) {
            ASSERT_TRUE(line.plugIn());
            QObject::connect(&adapter, &QSerialPort::readyRead, &adapter, [this] { serialBytes += adapter.readAll(); });
            ASSERT_TRUE(line.openChannel());
        } else {
            settings().gEthernetProtocol = 1;
            sim.echoCommands = false;
            // Nothing answers but the test.
            sim.addHandler([](StationSim&, const QByteArray&, StationSim::Transport) { return true; });
            ASSERT_TRUE(sim.start());
            ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        }
        builder.Init();
        w = loco::NeuesControlLocoFenster();
        ASSERT_TRUE(w);
        w->SetUID(kUid);
        testsupport::waitUntil([] { return false; }, 150);
        sim.received.clear();
        serialBytes.clear();
    }
    void TearDown() override
    {
        for (QWidget* x : menus::controlLocoWindows())
            x->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (GetParam() == Medium::Serial) {
            line.close();
        } else {
            out->close();
            in->close();
        }
    }
    // What the program wrote to the station since the last look.
    QList<QByteArray> frames() const
    {
        if (GetParam() != Medium::Serial)
            return sim.received;
        QList<QByteArray> all;
        for (qsizetype i = 0; i + 13 <= serialBytes.size(); i += 13)
            all.append(serialBytes.mid(i, 13));
        return all;
    }
    // The decoder's answers to a read of `cv` from `index` on: one frame per byte, in one go.
    void answer(qint64 cv, qint64 index, const QList<quint8>& bytes)
    {
        QByteArray burst;
        for (int i = 0; i < bytes.size(); ++i) {
            const qint64 word = ((index + i) << 10) + cv;
            burst += sim.frame(0x07, true, StationSim::be32(kUid) + char(word >> 8) + char(word & 0xFF) + char(bytes[i]));
        }
        tell(burst);
    }
    // Frames from the station or the bus, in one go.
    void tell(const QByteArray& burst)
    {
        if (GetParam() == Medium::Serial) {
            adapter.write(burst);
            return;
        }
        for (qsizetype i = 0; i < burst.size(); i += 13)
            sim.sendFrame(burst.mid(i, 13), StationSim::Transport::Udp);
    }

    StationSim sim;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    testsupport::SerialLine line;
    QSerialPort& adapter = line.farEnd();
    QByteArray serialBytes;
    CANMaster13 builder;
    QPointer<WindowControlLoco> w;
};

// The levels of all fuels come in one answer while no capacity is known: each fuel asks for its
// capacity once, and every level is handled one frame deep, none inside another's pause.
TEST_P(LocoFuelOnTheLine, ALevelAsksForItsCapacityOnceWithoutWaitingInsideTheFrame)
{
    channels::FrameNesting::resetDeepest();
    answer(0x91, 1, {128, 64, 255, 7});
    const QList<QByteArray> asked = {builder.GetCVmfxCVandIndex(kUid, 0x92, 1, 2),
                                     builder.GetCVmfxCVandIndex(kUid, 0x92, 3, 2),
                                     builder.GetCVmfxCVandIndex(kUid, 0x92, 5, 2)};
    ASSERT_TRUE(testsupport::waitUntil([&] { return frames().size() >= 3; }, 3000));
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_EQ(frames(), asked);
    EXPECT_EQ(w->StaticTextFuelActual[1]->text(), QStringLiteral("25%"));

    // The capacity's answer is taken, and a level that comes after it asks nothing more.
    answer(0x92, 1, {0x04, 0xB0});
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return w->StaticTextFuelCapacity[0]->text() == QStringLiteral("602 l / 1200 l"); }, 3000));
    answer(0x91, 1, {255});
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->StaticTextFuelActual[0]->text() == QStringLiteral("100%"); }, 3000));
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_EQ(frames(), asked);
    EXPECT_EQ(w->StaticTextFuelCapacity[0]->text(), QStringLiteral("1200 l / 1200 l"));
    EXPECT_EQ(channels::FrameNesting::deepest(), 1);
}

// Three hundred new devices answer a ping, and the program owes each a request for its id: on the
// serial line that is five seconds of background work. The loco's fuel levels come meanwhile,
// twice while no capacity is known, as a poll brings them: each capacity read goes out within a
// second, before the backlog, once; the capacities show, and Refill writes every fuel at once.
TEST_P(LocoFuelOnTheLine, ALocosRequestsGoBeforeTheDevicesBacklogAndOnce)
{
    constexpr int kDevices = 300;
    QByteArray replies;
    QList<QByteArray> idRequests;
    for (quint32 i = 0; i < kDevices; ++i) {
        replies += sim.frame(0x18, true, StationSim::be32(0x47480000u + i) + QByteArray::fromHex("03550010"));
        idRequests << builder.AbfrageAutomatikGeratekennung(0x47480000u + i);
    }
    const auto idsHeard = [&] {
        const QList<QByteArray> f = frames();
        return std::count_if(f.cbegin(), f.cend(), [&](const QByteArray& x) { return idRequests.contains(x); });
    };
    tell(replies);
    ASSERT_TRUE(testsupport::waitUntil([&] { return idsHeard() >= 10; }, 3000));

    const QList<QByteArray> capacityReads = {builder.GetCVmfxCVandIndex(kUid, 0x92, 1, 2),
                                             builder.GetCVmfxCVandIndex(kUid, 0x92, 3, 2),
                                             builder.GetCVmfxCVandIndex(kUid, 0x92, 5, 2)};
    const auto heardAll = [&](const QList<QByteArray>& wanted) {
        return std::all_of(wanted.cbegin(), wanted.cend(), [&](const QByteArray& x) { return frames().contains(x); });
    };
    // How many device ids went out before `frame` since `before` had: on the serial line, the one
    // on its way at most and the one the line took meanwhile.
    const auto idsAhead = [&](const QByteArray& frame, qsizetype before) {
        const QList<QByteArray> f = frames().mid(0, frames().indexOf(frame));
        return std::count_if(f.cbegin(), f.cend(), [&](const QByteArray& x) { return idRequests.contains(x); }) - before;
    };
    const bool serial = GetParam() == Medium::Serial;
    qsizetype idsBefore = idsHeard();
    answer(0x91, 1, {128, 64, 255, 7});
    answer(0x91, 1, {128, 64, 255, 7});
    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return heardAll(capacityReads); }, 3000));
    EXPECT_LT(since.elapsed(), 1000);
    if (serial) {
        EXPECT_LE(idsAhead(capacityReads[0], idsBefore), 3);
        EXPECT_LT(idsHeard(), kDevices / 2);
    }
    answer(0x92, 1, {0x04, 0xB0, 0x00, 0x64, 0x01, 0x00});
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return w->StaticTextFuelCapacity[2]->text().endsWith(QStringLiteral(" / 256 kg")); }, 3000))
        << w->StaticTextFuelCapacity[2]->text().toStdString();
    EXPECT_EQ(w->StaticTextFuelCapacity[0]->text(), QStringLiteral("602 l / 1200 l"));
    // The second poll found each read still waiting on the line.
    if (serial) {
        for (const QByteArray& read : capacityReads)
            EXPECT_EQ(frames().count(read), 1);
    }

    // Refill waits between its writes with events running: the click returns after them.
    const QList<QByteArray> refills = {builder.SetCVmfxSingle(kUid, 0x91, 1, 255), builder.SetCVmfxSingle(kUid, 0x91, 2, 255),
                                       builder.SetCVmfxSingle(kUid, 0x91, 3, 255)};
    idsBefore = idsHeard();
    QTest::mouseClick(w->ButtonFuncTanken, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heardAll(refills); }, 3000));
    if (serial) {
        EXPECT_LE(idsAhead(refills[0], idsBefore), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(EachMedium, LocoFuelOnTheLine, ::testing::Values(Medium::Udp, Medium::Serial),
                         [](const ::testing::TestParamInfo<Medium>& info) {
                             return info.param == Medium::Udp ? "Udp" : "Serial";
                         });

} // namespace
