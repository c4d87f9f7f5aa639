#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "CaptionCheck.h"
#include "MfxLoopbackSettings.h"
#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "app/App.h"
#include "channels/BroadcastCU.h"
#include "channels/WindowEthernetProtocol.h"
#include "menus/MenuRegistry.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace {

// The window on a decoder whose structure was read, so that every area the decoder has is on
// show with the captions its values give.
class MfxCaptionsFit : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { WindowEthernetProtocol::instance(); }
    void SetUp() override
    {
        settings.emplace(60);
        language = app().gLanguage;
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
    }
    void TearDown() override
    {
        app().SetLanguage(language);
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (out)
            out->close();
        if (in)
            in->close();
        settings.reset();
    }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    QPointer<WindowMfxProgramming> w;
    std::optional<MfxLoopbackSettings> settings;
    qint64 language = 0;
};

}

// Every page, in every language the program speaks: no caption is cut off.
TEST_P(MfxCaptionsFit, EveryPageShowsEveryCaptionWholeInEveryLanguage)
{
    QString error;
    ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/%1").arg(QLatin1String(GetParam()))), &error))
        << error.toStdString();
    decoder.attach(sim);
    w = mfx::NewMfxProgrammingWindow();
    w->transfer().beep = [] {};
    w->SetLocalID(decoder.address);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));

    for (qint64 l : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app().SetLanguage(l);
        menus::relabel(w);
        for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page) {
            w->showPage(page);
            QCoreApplication::processEvents();
            const QStringList clipped = testsupport::clippedCaptions(w);
            EXPECT_TRUE(clipped.isEmpty()) << "language " << l << ", page " << page << ":\n"
                                           << clipped.join(QLatin1Char('\n')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decoders, MfxCaptionsFit, ::testing::Values("loco-decoder.json", "legacy-misc-decoder.json"));
