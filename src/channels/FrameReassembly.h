#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QPointer>

namespace channels {

// How far a piece of a frame's length reads as a frame: not at all, maybe, or as stations write
// frames.
enum class FrameLook : quint8 { NoFrame, Possible, Typical };
using FrameTest = FrameLook (*)(const char* piece, qsizetype length);

// The station's 13-byte CAN frame: an identifier of 29 bits (the top three bits of the first byte
// clear) and a data length of at most 8. As stations write it, the bytes after the data are zero
// and the hash has the station hash's marker bits.
FrameLook canFrameLook(const char* piece, qsizetype length);

// Bytes of a stream (TCP, the serial line) cut into frames of a fixed length. A frame split
// across reads waits here for its rest; taking a frame is cheap however many are queued.
//
// With a frame test the stream finds its frames again after bytes that belong to none (a
// station's stray bytes, a lost byte): a piece that cannot be a frame is not taken for one, and
// where the frames read better a few bytes further on, those bytes are handed out on their own,
// shorter than a frame, for the log. As long as the frames read right, nothing is moved, so a
// frame split across reads stays whole.
class FrameReassembly {
public:
    explicit FrameReassembly(qsizetype frameLength = 13, FrameTest test = nullptr) : len_(frameLength), test_(test) {}
    void append(const QByteArray& bytes);
    // A frame, or bytes that make no frame, waits to be taken.
    bool hasFrame() const { return test_ ? (stray_ > 0 || frameAt_) : buf_.size() - pos_ >= len_; }
    // The next frame, or the next bytes of no frame (never more than a frame's length less one).
    QByteArray takeFrame();
    // Bytes received and not yet taken.
    qsizetype pendingBytes() const { return buf_.size() - pos_; }
    void clear();
    void setFrameLength(qsizetype n);

private:
    struct Run {
        int valid = 0;        // pieces in a row that can be frames
        int typical = 0;      // of these, the ones that read as stations write them
        bool beats(const Run& o) const { return valid != o.valid ? valid > o.valid : typical > o.typical; }
    };
    Run runFrom(qsizetype at, int most) const;
    bool typicalAhead(qsizetype at);
    qsizetype strayAt(qsizetype at) const;
    void settle();
    void compact();

    QByteArray buf_;
    qsizetype pos_ = 0;
    qsizetype len_;
    FrameTest test_;
    qsizetype stray_ = 0;    // bytes at the front known to belong to no frame
    bool frameAt_ = false;   // a frame follows them
    int typical_ = 0;        // frames in a row after the stray bytes known to read as stations write them
};

// Whole datagrams as they were read, oldest first.
class DatagramQueue {
public:
    void append(const QByteArray& datagram) { items_.append(datagram); }
    bool hasFrame() const { return !items_.isEmpty(); }
    qsizetype size() const { return items_.size(); }
    QByteArray takeFrame() { return items_.takeFirst(); }
    void clear() { items_.clear(); }

private:
    QList<QByteArray> items_;
};

// Under a flood of frames one turn of the event loop stays short: frames are handed on in
// slices of about this many milliseconds, the rest in the next turn.
constexpr qint64 kDispatchSliceMs = 20;

// The receive side of a channel: its ready-read slot only drains the socket into `queue` and
// calls schedule(); `dispatch` (run as a queued call) hands whole frames to the parser. Qt does
// not announce new data while a ready-read slot runs, and the parser's handlers wait with
// events running, so the dispatch must never run inside the slot.
template <typename Owner, typename Queue>
class ReceiveDispatch {
public:
    ReceiveDispatch(Owner* owner, void (Owner::*run)()) : owner_(owner), run_(run) {}

    void schedule()
    {
        if (scheduled_)
            return;
        scheduled_ = true;
        QMetaObject::invokeMethod(owner_, run_, Qt::QueuedConnection);
    }

    // Hands frames to `handle`, oldest first, for one slice. Before each frame a dispatch is
    // scheduled for the frames behind it, so a handler that waits with events running still
    // gets them, in order. `refill` runs now and then to drain the socket meanwhile. Returns at
    // once, touching nothing, when the owner is deleted inside a handler.
    template <typename Handle, typename Refill>
    void dispatch(Queue& queue, Handle handle, Refill refill)
    {
        scheduled_ = false;
        const QPointer<Owner> guard(owner_);
        QElapsedTimer slice;
        slice.start();
        int n = 0;
        for (;;) {
            // Whatever waits in the channel is taken before the dispatch ends: a channel that
            // keeps data back while the queue is full announces it no more.
            if (!queue.hasFrame()) {
                refill();
                if (!queue.hasFrame())
                    return;
            }
            if ((++n & 63) == 0) {
                refill();
                if (slice.elapsed() >= kDispatchSliceMs) {
                    schedule();
                    return;
                }
            }
            const QByteArray frame = queue.takeFrame();
            if (queue.hasFrame())
                schedule();
            handle(frame);
            if (!guard)
                return;
        }
    }

private:
    Owner* owner_;
    void (Owner::*run_)();
    bool scheduled_ = false;
};
}
