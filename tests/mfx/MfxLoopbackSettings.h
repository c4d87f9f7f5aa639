#pragma once
#include <array>

#include "shell/App.h"

// The settings under which the mfx window talks to the loopback station: a network station over
// UDP, one tick between reads and `writeTimeoutTicks` for a write's answer. The values a test
// found come back when this goes.
class MfxLoopbackSettings {
public:
    explicit MfxLoopbackSettings(qint64 writeTimeoutTicks)
    {
        App& a = app();
        saved = {a.gDevice, a.gEthernetProtocol, a.gSyntax, a.gDelayTicksBetweenMfxCVRead, a.gDelayTicksTimeoutMfxCVWrite};
        a.gDevice = 13;
        a.gEthernetProtocol = 1;
        a.gSyntax = 61;
        a.gUseEthernet = true;
        a.gDelayTicksBetweenMfxCVRead = 1;
        a.gDelayTicksTimeoutMfxCVWrite = writeTimeoutTicks;
        a.gBroadCastAcceptInFromAll = true;
    }
    ~MfxLoopbackSettings()
    {
        App& a = app();
        a.gDevice = saved[0];
        a.gEthernetProtocol = saved[1];
        a.gSyntax = saved[2];
        a.gDelayTicksBetweenMfxCVRead = saved[3];
        a.gDelayTicksTimeoutMfxCVWrite = saved[4];
    }
    MfxLoopbackSettings(const MfxLoopbackSettings&) = delete;
    MfxLoopbackSettings& operator=(const MfxLoopbackSettings&) = delete;

private:
    std::array<qint64, 5> saved{};
};
