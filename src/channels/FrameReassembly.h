#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QPointer>

namespace channels {

// Bytes of a stream (TCP, the serial line) cut into frames of a fixed length. A frame split
// across reads waits here for its rest; taking a frame is cheap however many are queued.
class FrameReassembly {
public:
    explicit FrameReassembly(qsizetype frameLength = 13) : len_(frameLength) {}
    void append(const QByteArray& bytes);
    bool hasFrame() const { return buf_.size() - pos_ >= len_; }
    QByteArray takeFrame();
    // Bytes received and not yet taken as a frame.
    qsizetype pendingBytes() const { return buf_.size() - pos_; }
    void clear();
    void setFrameLength(qsizetype n) { len_ = n > 0 ? n : 1; }

private:
    QByteArray buf_;
    qsizetype pos_ = 0;
    qsizetype len_;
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
