#pragma once
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include "MfxLoopbackSettings.h"
#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "channels/BroadcastCU.h"
#include "mfx/window/WindowMfxProgramming.h"

// The program's UDP channel to the loopback station with a simulated decoder behind it, under
// the loopback settings; the mfx window a test opens on it is closed when the test ends.
class MfxStationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useMfxLoopbackSettings(writeTimeoutTicks);
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::closeApplicationChannels(out, in);
    }
    // Puts the decoder of fixture `image` (tests/fixtures/mfx) behind the station.
    void loadDecoder(const char* image)
    {
        QString error;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/%1").arg(QLatin1String(image))), &error))
            << error.toStdString();
        decoder.attach(sim);
    }

    // How long a write waits for its answer, in ticks; a fixture sets it before SetUp.
    qint64 writeTimeoutTicks = 60;
    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
};
