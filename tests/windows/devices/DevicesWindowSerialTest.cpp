#include <QSerialPort>
#include <gtest/gtest.h>

#include "DevicesTestSupport.h"
#include "SerialLine.h"
#include "SimBusDevices.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/FrameReassembly.h"
#include "common/Settings.h"
#include "windows/devices/WindowCS2Specials.h"

namespace {

// The devices window on the serial adapter, the test playing the bus on the far end of a pty
// pair: the devices of SimBusDevices answer a ping and every description request. The window's
// requests pause after each frame on this line, so a request sent inside a reply's handling
// would hold the replies behind it.
class DevicesWindowSerialTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        testsupport::useLoopbackStation();
        ASSERT_TRUE(line.plugIn());
        QObject::connect(&adapter, &QSerialPort::readyRead, &adapter, [this] { wire += adapter.readAll(); });
        AppSettings& a = settings();
        a.gSyntaxSendAutomaticCS2Ping = false;
        a.gSyntaxTimerLookingForCS2Abfragekanaele = 0;
        a.gLanguage = 0;
        ASSERT_TRUE(line.openChannel());
        builder.Init();
        WindowCS2Specials::ShowWindow();
        w = WindowCS2Specials::existing();
        ASSERT_TRUE(w);
        testsupport::waitUntil([] { return false; }, 150);
        wire.clear();
    }
    void TearDown() override
    {
        devicestest::closeWindow();
        line.close();
    }
    // The bus's part, from the test's own turn: every description request that came since the
    // last look is answered with the device's frames, as the device sends them.
    void answerRequests()
    {
        for (; taken + 13 <= wire.size(); taken += 13) {
            const QByteArray f = wire.mid(taken, 13);
            if (quint8(f[1]) != 0x3A || quint8(f[4]) != 5)
                continue;
            const quint32 uid = quint32(quint8(f[5])) << 24 | quint8(f[6]) << 16 | quint8(f[7]) << 8 | quint8(f[8]);
            const quint8 index = quint8(f[9]);
            asked.append(f);
            for (const SimBusDevices::Device& d : devices) {
                if (d.uid != uid)
                    continue;
                const QByteArray data = index == 0 ? SimBusDevices::deviceDescription(d)
                                                   : SimBusDevices::channelDescription(d.channels[index - 1]);
                for (const QByteArray& frame : SimBusDevices::descriptionFrames(uid, index, data))
                    adapter.write(frame);
            }
        }
    }
    bool described()
    {
        DevicesListBox* list = w->ListboxConnectedDevices;
        if (list->ListCount() != devices.size())
            return false;
        for (qint64 r = 0; r < list->ListCount(); ++r) {
            const qint64 count = list->CellTag(r, WindowCS2Specials::kColCount).toLongLong();
            if (count < 0)
                return false;
            for (qint64 n = 1; n <= count; ++n)
                if (!list->CellTag(r, WindowCS2Specials::kColCount + n).isValid())
                    return false;
        }
        return true;
    }

    testsupport::SerialLine line;
    QSerialPort& adapter = line.farEnd();
    QByteArray wire;
    qsizetype taken = 0;
    QList<QByteArray> asked;
    StationSim sim;   // its frame builder only
    CANMaster13 builder;
    const QList<SimBusDevices::Device> devices = SimBusDevices::standardSet();
    QPointer<WindowCS2Specials> w;
};

// Three devices answer a ping in one burst: the first new one starts the description walk, which
// asks the track box, its four channels, then the booster and the feedback module, then the
// booster's channels, in the order the walk has always asked them. No reply is handled inside
// another one, nor inside a request's pause sent from a reply.
TEST_F(DevicesWindowSerialTest, TheDescriptionWalkGoesOutInOrderWithEveryReplyOneFrameDeep)
{
    channels::FrameNesting::resetDeepest();
    QByteArray pings;
    for (const SimBusDevices::Device& d : devices) {
        QByteArray data = StationSim::be32(d.uid);
        data += char(d.versionMajor);
        data += char(d.versionMinor);
        data += char(d.type >> 8);
        data += char(d.type & 0xFF);
        pings += sim.frame(0x18, true, data);
    }
    adapter.write(pings);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            answerRequests();
            return w && described();
        },
        10000));
    testsupport::waitUntil([&] {
        answerRequests();
        return false;
    }, 300);
    ASSERT_TRUE(w);
    const quint32 box = devices[0].uid;
    const quint32 booster = devices[1].uid;
    const quint32 feedback = devices[2].uid;
    QList<QByteArray> expected;
    for (const auto& [uid, index] : QList<QPair<quint32, int>>{
             {box, 0}, {box, 1}, {box, 2}, {box, 3}, {box, 4}, {booster, 0}, {feedback, 0}, {booster, 1}, {booster, 2}})
        expected.append(builder.AbfrageStatusDatenKonfiguration(uid, index));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(devicestest::column(*w, WindowCS2Specials::kColName),
              QStringList({"Gleisbox [60113]", QString::fromUtf8("Booster Süd [60175]"), "Link S88 [60883]"}));
    EXPECT_EQ(w->WeAreRequestingDeviceListIdx, -1);
    EXPECT_EQ(channels::FrameNesting::deepest(), 1);
}

} // namespace
