#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QVarLengthArray>
#include <functional>

namespace channels {

// How much a piece of a frame's length reads like a frame as stations write it: 0 when it
// cannot be one, up to kTypicalFrame.
using FrameTest = int (*)(const char* piece, qsizetype length);
constexpr int kTypicalFrame = 5;

// The station's 13-byte CAN frame: an identifier of 29 bits (the top three bits of the first byte
// clear) and a data length of at most 8; thirteen zero bytes are a line's idle bytes, no frame.
// As stations write it, the priority bits are clear, the hash has the station hash's marker bits
// and the bytes after the data are zero; each of these adds to the score.
int canFrameLook(const char* piece, qsizetype length);

// Whether `have` bytes, fewer than a frame's length, can be the start of a frame that reads as
// stations write it, whatever bytes follow them.
using FrameStart = bool (*)(const char* piece, qsizetype have, qsizetype frameLength);
bool canFrameStart(const char* piece, qsizetype have, qsizetype frameLength);

// Bytes of a stream (TCP, the serial line) cut into frames of a fixed length, the same frames
// however the reads split the bytes. A frame split across reads waits here for its rest; taking a
// frame is cheap however many are queued.
//
// Bytes that belong to no frame (a station's stray bytes, a line break, the rest of a frame that
// lost a byte) are handed out on their own, shorter than a frame, for the log. A cut is decided
// only with the bytes that show it. Right after a frame, a piece that reads as stations write
// frames is a frame at once: that decision needs no bytes ahead, so the station's frames are
// acted on as their last byte comes. A piece that cannot be a frame is decided by itself as
// well. Only the rest is in doubt (after bytes of no frame, or a piece that reads otherwise):
// there the frames that follow each way of cutting decide, as far as a few frames ahead; the way
// under which the pieces read most like frames as stations write them, with the fewest bytes left
// over, wins.
//
// A piece with a quiet gap inside it is in doubt as well: stations write a frame whole, so it may
// be the rest of a frame that lost a byte joined to the start of the next.
//
// When the burst is over (endBurst), the cuts in doubt are decided with the bytes at hand. Bytes
// that can still begin a frame as stations write it wait for their rest however long the pause
// (a segment sent again, a slow serial line); the others go out as a short piece, so a text
// reply is not held back. Only when the link closes (finish) does nothing wait.
class FrameReassembly {
public:
    explicit FrameReassembly(qsizetype frameLength = 13, FrameTest test = canFrameLook,
                             FrameStart start = canFrameStart)
        : len_(frameLength), test_(test), start_(start) {}
    void append(const QByteArray& bytes);
    // No more bytes are coming for now: the cuts in doubt are decided with what is here, and
    // bytes of no whole frame that cannot begin one go out as a short piece.
    void endBurst();
    // No more bytes are coming at all: whatever is left goes out, as pieces of no frame where
    // it makes no whole frame.
    void finish();
    // A frame, or bytes that make no frame, waits to be taken.
    bool hasFrame() const { return frameAt_ || stray_ >= len_ - 1 || (ended_ && stray_ > 0); }
    // The next frame, or the next bytes of no frame (never more than a frame's length less one).
    QByteArray takeFrame();
    // Bytes received and not yet taken.
    qsizetype pendingBytes() const { return buf_.size() - pos_; }
    // Bytes whose cut waits for more bytes or for the end of the burst.
    bool undecided() const { return !ended_ && buf_.size() > pos_ + stray_ + (frameAt_ ? len_ : 0); }
    // Bytes of the start of a frame that wait for its rest past the end of their burst.
    qsizetype waitingBytes() const { return ended_ && !frameAt_ ? buf_.size() - pos_ - stray_ : 0; }
    void clear();
    void setFrameLength(qsizetype n);

private:
    qsizetype window() const;
    int typicalAhead(qsizetype at);
    qsizetype strayAt(qsizetype at);
    void settle();
    void compact();
    bool tailGoes(qsizetype at, qsizetype n) const;
    bool pauseInside(qsizetype at) const;
    void dropFront();

    QByteArray buf_;
    qsizetype pos_ = 0;
    qsizetype len_;
    FrameTest test_;
    FrameStart start_;
    qsizetype stray_ = 0;    // bytes at the front known to belong to no frame
    bool frameAt_ = false;   // a frame follows them
    bool ended_ = false;     // the burst is over and no byte came since
    bool final_ = false;     // the link is closed: no rest will come
    bool afterStray_ = false; // the last cut decided was bytes of no frame
    int typical_ = 0;        // frames in a row after the stray bytes known to read as stations write them
    qint64 dropped_ = 0;      // bytes of the stream taken out of the buffer
    QList<qint64> pauses_;    // where in the stream quiet gaps fell among bytes still here
    QVarLengthArray<int, 256> best_;
    QVarLengthArray<int, 128> looks_;
};

// A stream's burst of bytes is over when none came for this long: the bytes of one burst (a
// station's answer, a data stream) come closer together than that, over TCP and serial alike.
constexpr int kBurstGapMs = 20;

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

// Frames are handled one inside another: a handler that waits with events running lets the frames
// behind it be handled inside its wait. That nesting has a bound, and an answer to the bus is
// never nested into: while it is written (and, where the medium pauses on the stack, paced), the
// frames behind it wait, so answers go out in the order of the requests and a flood of requests
// cannot deepen the stack. Waits outside an answer (an mfx read, the direct sender, a timed
// function) still get frames down to the bound.
class FrameNesting {
public:
    // A frame's handler runs while one lives.
    class Handling {
    public:
        Handling();
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
    };
    // An answer to the bus is written (and paced) while one lives.
    class Answering {
    public:
        Answering();
        ~Answering();
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;
    };
    // Frames handled one inside another at most.
    static constexpr int kMost = 8;
    // Frames are not to be handled now.
    static bool held();
    // Frames' handlers running now, one inside another.
    static int depth();
    // The greatest depth since the last reset.
    static int deepest();
    static void resetDeepest();
    // Runs `again` once frames may be handled again, unless `owner` is gone by then; one call
    // per owner is kept.
    static void whenFree(QObject* owner, std::function<void()> again);
    // Runs `then` from the event loop once no frame is being handled, unless `owner` is gone.
    static void afterFrames(QObject* owner, std::function<void()> then);

private:
    static void released();
};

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
        if (FrameNesting::held()) {
            FrameNesting::whenFree(owner_, [this] { schedule(); });
            return;
        }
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
            {
                const FrameNesting::Handling handling;
                handle(frame);
            }
            if (!guard)
                return;
        }
    }

    // The burst timer `quiet` of a stream has fired. While bytes still wait to be read (`more`),
    // `take` reads them and the timer runs again: the burst goes on. Else it is over, and what it
    // left is dispatched.
    template <typename Take>
    void burstOver(Queue& queue, QTimer& quiet, bool more, Take take)
    {
        if (more) {
            take();
            quiet.start();
            return;
        }
        queue.endBurst();
        if (queue.hasFrame())
            schedule();
    }

    // Once the link has closed: the burst is over, and every piece still queued goes to `handle`
    // now. Returns at once, touching nothing, when the owner is deleted inside a handler.
    template <typename Handle>
    void handleLeftOver(Queue& queue, QTimer& quiet, Handle handle)
    {
        quiet.stop();
        queue.finish();
        const QPointer<Owner> guard(owner_);
        while (queue.hasFrame()) {
            handle(queue.takeFrame());
            if (!guard)
                return;
        }
        queue.clear();
    }

private:
    Owner* owner_;
    void (Owner::*run_)();
    bool scheduled_ = false;
};
}
