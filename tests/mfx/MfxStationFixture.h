#pragma once
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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

    // A second loco decoder behind the station, at 4010h.
    void attachSecondDecoder()
    {
        QString error;
        ASSERT_TRUE(second.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json")), &error))
            << error.toStdString();
        second.address = 0x4010;
        second.attach(sim);
    }
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Runs `act` once `ready` holds after a change of the window's state: in the event loop's
    // next turn, or `atOnce` in that very state.
    void when(const std::function<bool()>& ready, const std::function<void()>& act, bool atOnce = false)
    {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&w->core(), &mfx::MfxStructureRead::changed, w, [once, ready, act, atOnce, this] {
            if (!ready())
                return;
            QObject::disconnect(*once);
            if (atOnce)
                act();
            else
                QMetaObject::invokeMethod(w, act, Qt::QueuedConnection);
        });
    }
    // Runs `act` at the decoder's first answer from now on, inside its handling.
    void atFirstAnswer(const std::function<void()>& act)
    {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&decoder, &SimMfxDecoder::answered, w, [once, act] {
            QObject::disconnect(*once);
            act();
        });
    }
    // Every read and write of the window is over.
    bool allOver()
    {
        return testsupport::waitUntil(
            [&] { return !w->core().thisReadingIsPending && !w->transfer().writesPending() && !w->core().busyShown(); },
            20000);
    }

    // How long a write waits for its answer, in ticks; a fixture sets it before SetUp.
    qint64 writeTimeoutTicks = 60;
    StationSim sim;
    SimMfxDecoder decoder;
    SimMfxDecoder second;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
};
