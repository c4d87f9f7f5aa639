/*
 * Sends mfx requests over whichever channel is active for the family. The request methods check
 * the arguments they take, then hand send a lambda holding the actual channel call. send picks the
 * channel and syntax code, remembers the channel, runs the caller's callback and only then makes
 * the call. A false result therefore means either a refusal before the callback ran or the
 * channel's own answer after it.
 */
#include "mfx/window/MfxChannelLink.h"

#include "channels/ActiveChannel.h"
#include "channels/FrameReassembly.h"
#include "common/Settings.h"

namespace mfx {

using channels::ChannelKind;
using channels::Family;

bool ChannelLink::ReadBytes(qint64 uid, qint64 cv, qint64 index, qint64 count, const BeforeSend& before)
{
    if (!readArgumentsFit(uid, cv, index, count))
        return false;
    return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
        return c.GetCVmfxMultiple(Family::Mfx, uid, cv, index, count, syntax);
    });
}

bool ChannelLink::ReadBlockDescription(qint64 uid, qint64 cv, const BeforeSend& before)
{
    if (!readArgumentsFit(uid, cv, 0, 6))
        return false;
    return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
        return c.GetCVmfxLokBlockbeschreibung(Family::Mfx, uid, cv, syntax);
    });
}

bool ChannelLink::ReadSpeedTable(qint64 uid, qint64 cv, const BeforeSend& before)
{
    // The channel call takes no index or count, so the range checked is fixed here: 26 from index
    // 3.
    if (!readArgumentsFit(uid, cv, 3, 26))
        return false;
    return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
        return c.GetCVmfxLokSpeedtable(Family::Mfx, uid, cv, syntax);
    });
}

bool ChannelLink::AccessoryWakeUp(const BeforeSend& before)
{
    return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
        return c.DeviceSetMfxAccessoryWakeUp(Family::Mfx, syntax);
    });
}

bool ChannelLink::WriteByte(qint64 uid, qint64 cv, qint64 index, qint64 value, const BeforeSend& before)
{
    // The value must fit one byte, and the check comes before send so that a bad one never
    // triggers the callback.
    if (!readArgumentsFit(uid, cv, index, 1) || value < 0 || value > 255)
        return false;
    return send(before, [&](channels::ActiveChannel& c, qint64 syntax) {
        return c.SetCVmfxSingle(Family::Mfx, uid, cv, index, value, syntax);
    });
}

bool ChannelLink::ChannelReady()
{
    return channels::activeChannel().Active(Family::Mfx) != ChannelKind::None;
}

void ChannelLink::afterFrames(QObject* owner, std::function<void()> then)
{
    channels::FrameNesting::afterFrames(owner, std::move(then));
}

// A template because each lambda has its own type; its body can stay here since only this file's
// methods call it.
template <typename Send>
bool ChannelLink::send(const BeforeSend& before, Send sendIt)
{
    channels::ActiveChannel& c = channels::activeChannel();
    const qint64 syntax = settings().gSyntax;
    const ChannelKind kind = c.Active(Family::Mfx);
    // The network channels drop a frame whose syntax code is not their own; asking first
    // keeps the busy indicator from showing for a request that never leaves.
    if (!channels::takesOwnSyntax(kind, syntax))
        return false;
    // Noted before the send: the line can go while the request waits for it.
    pSentThrough = kind;
    // Runs after the syntax check, so a request refused there leaves both the callback and the
    // remembered channel untouched.
    if (before)
        before();
    return sendIt(c, syntax);
}

MfxLink& channelLink()
{
    // Created on the first call and then shared, so its callers also share one remembered channel.
    static ChannelLink link;
    return link;
}

}
