#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "CaptionCheck.h"
#include "MfxStationFixture.h"
#include "app/App.h"
#include "menus/MenuRegistry.h"

namespace {

// The window on a decoder whose structure was read, so that every area the decoder has is on
// show with the captions its values give.
class MfxCaptionsFit : public MfxStationFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        language = app().gLanguage;
        MfxStationFixture::SetUp();
    }
    void TearDown() override
    {
        app().SetLanguage(language);
        MfxStationFixture::TearDown();
    }

    qint64 language = 0;
};

}

// Every page, in every language the program speaks: no caption is cut off.
TEST_P(MfxCaptionsFit, EveryPageShowsEveryCaptionWholeInEveryLanguage)
{
    loadDecoder(GetParam());
    ASSERT_FALSE(HasFatalFailure());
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
