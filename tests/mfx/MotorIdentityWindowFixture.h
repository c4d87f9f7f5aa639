#pragma once
#include "MfxStationFixture.h"

// The mfx window on the program's UDP channel to the loopback station with the simulated loco
// decoder behind it, after an identification read has armed the pages.
class DecoderWindow : public MfxStationFixture {
protected:
    DecoderWindow() { writeTimeoutTicks = 30; }
    void SetUp() override
    {
        MfxStationFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        loadDecoder("loco-decoder.json");
        ASSERT_FALSE(HasFatalFailure());
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [this] { ++beeps; };
        w->SetLocalID(decoder.address);
        w->core().PushButtonM4RootBlockbeschreibung_Action();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        settle();
    }
    void settle() { testsupport::waitUntil([] { return false; }, 20); }
    bool idle() { return testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000); }

    int beeps = 0;
};
