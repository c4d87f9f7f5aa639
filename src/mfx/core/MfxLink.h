#pragma once
#include <QtGlobal>
#include <functional>

class QObject;

// The read/write seam of the mfx window: everything the window sends to a decoder goes through
// one MfxLink. Each method returns whether a frame really went out; it sends nothing (and
// returns false) when no channel of the mfx family is usable, when the open connection's
// syntax code is not the chosen channel's own, or when an argument is outside what a frame can
// carry (an address that is not an mfx address, a cv outside 0..1023, an index outside 0..63, a
// count outside 1..255). `beforeSend` runs right before the frame goes out, so that the caller
// can show the busy indicator before a channel's pause lets an answer in. A channel that was
// chosen but could not write the frame (TCP not connected, serial port closed) also returns
// false, after `beforeSend` has run: the caller takes back what it did there, since no answer
// will come.
namespace mfx {

class MfxLink {
public:
    using BeforeSend = std::function<void()>;
    virtual ~MfxLink() = default;

    // count bytes of cv from index on (one byte is count 1)
    virtual bool ReadBytes(qint64 uid, qint64 cv, qint64 index, qint64 count, const BeforeSend& beforeSend) = 0;
    // the six-byte block description of cv
    virtual bool ReadBlockDescription(qint64 uid, qint64 cv, const BeforeSend& beforeSend) = 0;
    // the 26 speed steps from index 3 of cv
    virtual bool ReadSpeedTable(qint64 uid, qint64 cv, const BeforeSend& beforeSend) = 0;
    virtual bool AccessoryWakeUp(const BeforeSend& beforeSend) = 0;
    virtual bool WriteByte(qint64 uid, qint64 cv, qint64 index, qint64 value, const BeforeSend& beforeSend) = 0;
    // The decoder reset is the write of 0xC6 to index 4 of cv 0.
    virtual bool ResetDecoder(qint64 uid, const BeforeSend& beforeSend) { return WriteByte(uid, 0, 4, 0xC6, beforeSend); }
    // Whether a channel of the mfx family is there at all; a write that finds none sends nothing
    // and says nothing, while one whose frame a channel refuses is reported.
    virtual bool ChannelReady() { return true; }
    // Runs `then` from the event loop, once no received frame is being handled, unless `owner`
    // is gone by then. A read's next request goes out from there: sent from inside the handling
    // of an answer, its pause would take the next answer in one level deeper, and so on.
    virtual void afterFrames(QObject* owner, std::function<void()> then);
};

// Whether a frame can carry these arguments.
bool isMfxAddress(qint64 uid);
bool readArgumentsFit(qint64 uid, qint64 cv, qint64 index, qint64 count);

// The program's link, the active channel, is the window's (mfx/window/MfxChannelLink.h).

}
