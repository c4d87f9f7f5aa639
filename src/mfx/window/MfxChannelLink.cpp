#include "mfx/window/MfxChannelLink.h"

#include "channels/ActiveChannel.h"
#include "channels/FrameReassembly.h"
#include "common/Settings.h"

namespace mfx {

namespace {
using channels::ChannelKind;
using channels::Family;

class ChannelLink : public MfxLink {
public:
    bool ReadBytes(qint64 uid, qint64 cv, qint64 index, qint64 count, const BeforeSend& before) override
    {
        if (!readArgumentsFit(uid, cv, index, count))
            return false;
        return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
            return c.GetCVmfxMultiple(Family::Mfx, uid, cv, index, count, syntax);
        });
    }
    bool ReadBlockDescription(qint64 uid, qint64 cv, const BeforeSend& before) override
    {
        if (!readArgumentsFit(uid, cv, 0, 6))
            return false;
        return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
            return c.GetCVmfxLokBlockbeschreibung(Family::Mfx, uid, cv, syntax);
        });
    }
    bool ReadSpeedTable(qint64 uid, qint64 cv, const BeforeSend& before) override
    {
        if (!readArgumentsFit(uid, cv, 3, 26))
            return false;
        return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
            return c.GetCVmfxLokSpeedtable(Family::Mfx, uid, cv, syntax);
        });
    }
    bool AccessoryWakeUp(const BeforeSend& before) override
    {
        return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
            return c.DeviceSetMfxAccessoryWakeUp(Family::Mfx, syntax);
        });
    }
    bool WriteByte(qint64 uid, qint64 cv, qint64 index, qint64 value, const BeforeSend& before) override
    {
        if (!readArgumentsFit(uid, cv, index, 1) || value < 0 || value > 255)
            return false;
        return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
            return c.SetCVmfxSingle(Family::Mfx, uid, cv, index, value, syntax);
        });
    }

    bool ChannelReady() override { return channels::activeChannel().Active(Family::Mfx) != ChannelKind::None; }
    void afterFrames(QObject* owner, std::function<void()> then) override
    {
        channels::FrameNesting::afterFrames(owner, std::move(then));
    }

private:
    template <typename Send>
    bool send(const BeforeSend& before, Send sendIt)
    {
        channels::ActiveChannel& c = channels::activeChannel();
        const qint64 syntax = settings().gSyntax;
        // The network channels drop a frame whose syntax code is not their own; asking first
        // keeps the busy indicator from showing for a request that never leaves.
        if (!channels::takesOwnSyntax(c.Active(Family::Mfx), syntax))
            return false;
        if (before)
            before();
        return sendIt(c, syntax);
    }
};

ChannelLink gLink;
}

MfxLink& channelLink()
{
    return gLink;
}

}
