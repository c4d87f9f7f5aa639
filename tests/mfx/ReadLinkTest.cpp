/*
 * Checks which requests the mfx channel link passes to a channel and which it refuses, using a
 * channel that records calls instead of sending them. The channel's kind and the syntax setting
 * are set before each call, since the link judges both together with the arguments. A refusal has
 * to show in three places: the return value, the callback and the recorded calls.
 */
#include <gtest/gtest.h>

#include "RecordingChannel.h"
#include "common/Settings.h"
#include "mfx/window/MfxChannelLink.h"

using channels::ChannelKind;

namespace {

// The link sends only what really leaves: a channel of the mfx family, the syntax code of that
// channel, and arguments a frame can carry. Only then does the caller's busy indicator show.
TEST(ReadLink, SendsOnlyWhatAChannelWillReallyPutOnTheWire)
{
    // It is not handed to the link. Creating it is enough for the link's calls to end up here.
    testsupport::RecordingChannel channel;
    struct Case {
        const char* what;
        ChannelKind kind;
        qint64 syntax;
        qint64 uid, cv, index, count;
        bool sent;
    };
    // The refused arguments sit just past a limit: CV 1024 follows the highest 10-bit number 1023,
    // and index 64 the highest 6-bit number 63.
    const Case cases[] = {
        {"udp with its own code", ChannelKind::Udp, 61, 0x4005, 5, 1, 8, true},
        {"udp with the tcp code", ChannelKind::Udp, 51, 0x4005, 5, 1, 8, false},
        {"tcp with its own code", ChannelKind::Tcp, 51, 0x4005, 5, 1, 8, true},
        {"tcp with the udp code", ChannelKind::Tcp, 61, 0x4005, 5, 1, 8, false},
        {"serial takes any code", ChannelKind::Serial, 201, 0x4005, 5, 1, 8, true},
        {"no channel", ChannelKind::None, 61, 0x4005, 5, 1, 8, false},
        {"cv 1024", ChannelKind::Udp, 61, 0x4005, 1024, 1, 1, false},
        {"index 64", ChannelKind::Udp, 61, 0x4005, 5, 64, 1, false},
        {"count 0", ChannelKind::Udp, 61, 0x4005, 5, 1, 0, false},
        {"not an mfx address", ChannelKind::Udp, 61, 0x8000, 5, 1, 1, false},
    };
    for (const Case& c : cases) {
        channel.clear();
        channel.kind = c.kind;
        settings().gSyntax = c.syntax;
        // Counts the callback that turns on the busy display. It must run exactly once for a
        // request that is sent and not at all for a refused one, or the display would wait for an
        // answer nobody asked for.
        int before = 0;
        const bool sent = mfx::channelLink().ReadBytes(c.uid, c.cv, c.index, c.count, [&] { ++before; });
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(before, c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(channel.calls.size(), c.sent ? 1u : 0u) << c.what;
    }
    channel.clear();
    channel.kind = ChannelKind::Tcp;
    settings().gSyntax = 51;
    EXPECT_TRUE(mfx::channelLink().ReadBlockDescription(0x4005, 12, {}));
    EXPECT_TRUE(mfx::channelLink().ReadSpeedTable(0x4005, 24, {}));
    EXPECT_TRUE(mfx::channelLink().AccessoryWakeUp({}));
    // 256 is the first value that does not fit in one byte. The refused write must also be missing
    // from the summary below.
    EXPECT_FALSE(mfx::channelLink().WriteByte(0x4005, 5, 1, 256, {}));
    EXPECT_EQ(channel.summary().join(QLatin1Char(' ')).toStdString(),
              "GetCVmfxLokBlockbeschreibung(16389,12;51) GetCVmfxLokSpeedtable(16389,24;51) "
              "DeviceSetMfxAccessoryWakeUp(;51)");
}

}
