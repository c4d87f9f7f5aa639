#pragma once
#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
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

// The real mfx window over UDP to the simulated station and decoder, after an identification
// read of `image` has armed the area pages. Tests then work the pages' widgets and look at the
// decoder's memory.
class AreaWindowEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowEthernetProtocol::instance(); }
    void SetUp() override
    {
        settings.emplace(60);
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
        w = mfx::NewMfxProgrammingWindow();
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
    // Loads the decoder image and runs the identification read as a loco (0) or signal (1)
    // decoder; false when the read did not end.
    bool identify(const char* image, int locoOrSignal)
    {
        QString error;
        if (!decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/%1").arg(QLatin1String(image))), &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        decoder.attach(sim);
        w->SetLocalID(decoder.address);
        QTest::mouseClick(w->RadioButtonM4RootReadLocoOrSignal[size_t(locoOrSignal)], Qt::LeftButton);
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        return testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, 20000) && settle();
    }
    // Lets the last answers of a read arrive.
    bool settle()
    {
        return testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
    std::optional<MfxLoopbackSettings> settings;
};
