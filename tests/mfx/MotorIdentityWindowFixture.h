#pragma once
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "MfxLoopbackSettings.h"
#include "app/App.h"
#include "channels/BroadcastCU.h"
#include "channels/WindowEthernetProtocol.h"
#include "mfx/window/WindowMfxProgramming.h"

// The mfx window on the program's UDP channel to the loopback station with the simulated loco
// decoder behind it, after an identification read has armed the pages.
class DecoderWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowEthernetProtocol::instance(); }
    void SetUp() override
    {
        settings.emplace(30);
        ASSERT_TRUE(sim.start());
        QString error;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")), &error))
            << error.toStdString();
        decoder.attach(sim);
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [this] { ++beeps; };
        w->SetLocalID(decoder.address);
        w->core().PushButtonM4RootBlockbeschreibung_Action();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        settle();
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (out)
            out->close();
        if (in)
            in->close();
        settings.reset();
    }
    void settle() { testsupport::waitUntil([] { return false; }, 20); }
    bool idle() { return testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000); }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
    int beeps = 0;
    std::optional<MfxLoopbackSettings> settings;
};
