#include <QApplication>
#include <QMouseEvent>
#include <QSerialPort>
#include <QSlider>
#include <gtest/gtest.h>

#include "SerialLine.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "menus/MenuFamilies.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

namespace {

enum class Medium { Udp, Tcp, Serial };

// A loco window whose commands reach a station over one medium: the simulator over UDP or TCP,
// or the far end of a pty pair standing in for the serial adapter. Every 13-byte frame the
// station got is in `frames`.
class SpeedSliderClick : public ::testing::TestWithParam<Medium> {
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
            // The station's echo would move the slider back to what the step means in percent.
            sim.echoCommands = false;
            ASSERT_TRUE(sim.start());
            const auto transport = GetParam() == Medium::Udp ? StationSim::Transport::Udp : StationSim::Transport::Tcp;
            ASSERT_TRUE(testsupport::connectApplicationTo(sim, transport, out, in, tcp));
        }
        builder.Init();
        w = loco::NeuesControlLocoFenster();
        ASSERT_TRUE(w);
        w->SetUID(kUid);
        testsupport::waitUntil([] { return false; }, 150);
        forget();
    }
    void TearDown() override
    {
        for (QWidget* x : menus::controlLocoWindows())
            x->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::closeApplicationChannels(out, in, tcp);
        if (GetParam() == Medium::Serial) {
            line.close();
        }
    }
    void forget()
    {
        sim.received.clear();
        serialBytes.clear();
    }
    QList<QByteArray> frames() const
    {
        if (GetParam() != Medium::Serial)
            return sim.received;
        QList<QByteArray> all;
        for (qsizetype i = 0; i + 13 <= serialBytes.size(); i += 13)
            all.append(serialBytes.mid(i, 13));
        return all;
    }

    StationSim sim;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    testsupport::SerialLine line;
    QSerialPort& adapter = line.farEnd();
    QByteArray serialBytes;
    CANMaster13 builder;
    QPointer<WindowControlLoco> w;
};

// A click in the groove is a press and a release that the window system hands over together; the
// channels pause after a command with events running, so the release can be handled while the
// press still is. The slider moves once, and once is what the station is told.
TEST_P(SpeedSliderClick, AClickInTheGrooveSendsOneSpeed)
{
    QSlider* s = w->SliderSpeed;
    const QPoint groove(s->width() * 3 / 4, s->height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(s, new QMouseEvent(type, QPointF(groove), QPointF(s->mapToGlobal(groove)),
                                                       Qt::LeftButton, held, Qt::NoModifier));
    }
    // Longer than the slider waits before it repeats a held click.
    testsupport::waitUntil([] { return false; }, 900);
    // One page step from 0 %: 20 %, speed step 25.
    EXPECT_EQ(s->value(), 20);
    EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), 4);
    QList<QByteArray> speeds;
    for (const QByteArray& f : frames())
        if (quint8(f[1]) == 0x08)
            speeds.append(f);
    EXPECT_EQ(speeds, QList<QByteArray>({builder.LokBefehl(kUid, 25)}));
}

INSTANTIATE_TEST_SUITE_P(EachMedium, SpeedSliderClick, ::testing::Values(Medium::Udp, Medium::Tcp, Medium::Serial),
                         [](const ::testing::TestParamInfo<Medium>& info) {
                             return info.param == Medium::Udp ? "Udp" : info.param == Medium::Tcp ? "Tcp" : "Serial";
                         });

} // namespace
