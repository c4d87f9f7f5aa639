#pragma once
#include "common/Settings.h"

// The settings under which the mfx window talks to the loopback station: a network station over
// UDP, one tick between reads and `writeTimeoutTicks` for a write's answer.
inline void useMfxLoopbackSettings(qint64 writeTimeoutTicks)
{
    AppSettings& a = settings();
    a.gDevice = 13;
    a.gEthernetProtocol = 1;
    a.gSyntax = 61;
    a.gUseEthernet = true;
    a.gDelayTicksBetweenMfxCVRead = 1;
    a.gDelayTicksTimeoutMfxCVWrite = writeTimeoutTicks;
    a.gBroadCastAcceptInFromAll = true;
}
