#pragma once
#include "channels/ChannelKind.h"
#include "mfx/core/MfxLink.h"

namespace mfx {

// The active channel with the mfx family's rule, as one window's link. It keeps the channel its
// last request was handed to: a lost connection ends the window's wait for an answer only when
// it is the one that answer would come over. The family's rule cannot tell that afterwards: a
// serial port that went is closed before its loss is told, and the rule then finds no channel.
class ChannelLink : public MfxLink {
public:
    bool ReadBytes(qint64 uid, qint64 cv, qint64 index, qint64 count, const BeforeSend& before) override;
    bool ReadBlockDescription(qint64 uid, qint64 cv, const BeforeSend& before) override;
    bool ReadSpeedTable(qint64 uid, qint64 cv, const BeforeSend& before) override;
    bool AccessoryWakeUp(const BeforeSend& before) override;
    bool WriteByte(qint64 uid, qint64 cv, qint64 index, qint64 value, const BeforeSend& before) override;
    bool ChannelReady() override;
    void afterFrames(QObject* owner, std::function<void()> then) override;

    // The channel the last request went out on, or was refused by; None before the first.
    channels::ChannelKind sentThrough() const { return pSentThrough; }

private:
    template <typename Send>
    bool send(const BeforeSend& before, Send sendIt);

    channels::ChannelKind pSentThrough = channels::ChannelKind::None;
};

// A link of its own for the tests that drive the core without a window.
MfxLink& channelLink();

}
