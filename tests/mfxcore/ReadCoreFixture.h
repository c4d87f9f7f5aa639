#pragma once
#include <gtest/gtest.h>

#include "ReadFakeLink.h"
#include "TestCommon.h"
#include "base/BaseSettings.h"
#include "platform/TickClock.h"

// The read side on the fake link, the test clock and a network station as the device.
class ReadCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseSettings& a = baseSettings();
        a.gDevice = 13;
        a.gDelayTicksBetweenMfxCVRead = 120;
        a.gDelayTicksTimeoutMfxCVWrite = 120;
        core = new mfx::MfxStructureRead(link);
        link.core = core;
        core->beep = [this] { ++beeps; };
        core->stationWarning = [this](bool signal) { warnings << signal; };
        core->addressText = QStringLiteral("16389");
    }
    void TearDown() override
    {
        delete core;
    }
    // Answers from `memory` from now on, and lets those already due arrive.
    void answering()
    {
        link.answer = true;
    }

    testsupport::SimulatedClock clock;
    ReadFakeLink link;
    mfx::MfxStructureRead* core = nullptr;
    int beeps = 0;
    QList<bool> warnings;
};
