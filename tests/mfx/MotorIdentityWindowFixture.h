#pragma once
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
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
        App& a = app();
        saved = {a.gDevice, a.gEthernetProtocol, a.gSyntax, a.gDelayTicksBetweenMfxCVRead, a.gDelayTicksTimeoutMfxCVWrite};
        a.gDevice = 13;
        a.gEthernetProtocol = 1;
        a.gSyntax = 61;
        a.gUseEthernet = true;
        a.gDelayTicksBetweenMfxCVRead = 1;
        a.gDelayTicksTimeoutMfxCVWrite = 30;
        a.gBroadCastAcceptInFromAll = true;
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
        App& a = app();
        a.gDevice = saved[0];
        a.gEthernetProtocol = saved[1];
        a.gSyntax = saved[2];
        a.gDelayTicksBetweenMfxCVRead = saved[3];
        a.gDelayTicksTimeoutMfxCVWrite = saved[4];
    }
    void settle() { testsupport::waitUntil([] { return false; }, 20); }
    bool idle() { return testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000); }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
    int beeps = 0;
    std::array<qint64, 5> saved{};
};
