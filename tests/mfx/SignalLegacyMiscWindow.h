#pragma once
#include <QRadioButton>
#include <QTest>

#include "MfxStationFixture.h"

// The real mfx window over UDP to the simulated station and decoder, after an identification
// read of `image` has armed the area pages. Tests then work the pages' widgets and look at the
// decoder's memory.
class AreaWindowEndToEnd : public MfxStationFixture {
protected:
    void SetUp() override
    {
        MfxStationFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        w = mfx::NewMfxProgrammingWindow();
    }
    // Loads the decoder image and runs the identification read as a loco (0) or signal (1)
    // decoder; false when the read did not end.
    bool identify(const char* image, int locoOrSignal)
    {
        loadDecoder(image);
        if (HasFatalFailure())
            return false;
        return identifyLoaded(locoOrSignal);
    }
    // The identification read of the decoder loaded already.
    bool identifyLoaded(int locoOrSignal)
    {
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
};
