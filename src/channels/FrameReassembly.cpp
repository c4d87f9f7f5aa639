#include "channels/FrameReassembly.h"

namespace channels {

namespace {
// How many frames ahead a place to cut is judged by. Enough that frames cut in the wrong place
// rarely all pass for frames; few enough that judging costs nothing beside the parsing.
constexpr int kLookAhead = 8;
}

FrameLook canFrameLook(const char* piece, qsizetype length)
{
    if (length != 13)
        return FrameLook::Typical;
    const auto byte = [piece](int i) { return quint8(piece[i]); };
    if ((byte(0) & 0xE0) != 0 || byte(4) > 8)
        return FrameLook::NoFrame;
    for (int i = 5 + byte(4); i < 13; ++i)
        if (piece[i] != 0)
            return FrameLook::Possible;
    const int hash = (byte(2) << 8) | byte(3);
    return (hash & 0x0380) == 0x0300 ? FrameLook::Typical : FrameLook::Possible;
}

FrameReassembly::Run FrameReassembly::runFrom(qsizetype at, int most) const
{
    Run run;
    for (qsizetype p = at; run.valid < most && buf_.size() - p >= len_; p += len_) {
        const FrameLook look = test_(buf_.constData() + p, len_);
        if (look == FrameLook::NoFrame)
            break;
        ++run.valid;
        if (look == FrameLook::Typical)
            ++run.typical;
    }
    return run;
}

// Whether the frames from `at` on read as stations write them, as far as they are judged. What
// is known of them stays known: a flood of frames costs one look per frame.
bool FrameReassembly::typicalAhead(qsizetype at)
{
    qsizetype p = at + typical_ * len_;
    while (typical_ < kLookAhead && buf_.size() - p >= len_) {
        if (test_(buf_.constData() + p, len_) != FrameLook::Typical)
            return false;
        ++typical_;
        p += len_;
    }
    return true;
}

// How many bytes from `at` on belong to no frame: 0 when a frame starts there. Judged by the
// frames that follow each way of cutting; a cut that gives no more or better frames than the
// current one does not move it.
qsizetype FrameReassembly::strayAt(qsizetype at) const
{
    const Run here = runFrom(at, kLookAhead);
    // Keeping the piece here as a frame may still leave bytes of no frame after it.
    Run keep = here;
    if (here.valid > 0) {
        const int typicalHere = test_(buf_.constData() + at, len_) == FrameLook::Typical ? 1 : 0;
        for (qsizetype j = 1; j < len_; ++j) {
            Run r = runFrom(at + len_ + j, kLookAhead - 1);
            ++r.valid;
            r.typical += typicalHere;
            if (r.beats(keep))
                keep = r;
        }
    }
    qsizetype best = 0;
    Run bestRun = keep;
    for (qsizetype k = 1; k < len_; ++k) {
        const Run r = runFrom(at + k, kLookAhead);
        if (r.beats(bestRun)) {
            best = k;
            bestRun = r;
        }
    }
    // No frame starts at any place judged; the places whose piece is still incomplete wait.
    if (best == 0 && here.valid == 0)
        return qMin(len_, buf_.size() - at - len_ + 1);
    return best;
}

void FrameReassembly::settle()
{
    if (!test_)
        return;
    while (!frameAt_) {
        const qsizetype at = pos_ + stray_;
        if (buf_.size() - at < len_)
            return;
        if (typicalAhead(at)) {
            frameAt_ = true;
            return;
        }
        const qsizetype stray = strayAt(at);
        if (stray == 0)
            frameAt_ = true;
        else
            typical_ = 0;
        stray_ += stray;
    }
}

void FrameReassembly::compact()
{
    // Now and then rather than after every frame, so a long queue is not copied over and over.
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    } else if (pos_ >= 4096 && pos_ * 2 >= buf_.size()) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
}

QByteArray FrameReassembly::takeFrame()
{
    if (!hasFrame())
        return QByteArray();
    qsizetype n = len_;
    if (stray_ > 0) {
        n = qMin(stray_, qMax<qsizetype>(len_ - 1, 1));
        stray_ -= n;
    } else {
        frameAt_ = false;
        typical_ = qMax(0, typical_ - 1);
    }
    QByteArray piece = buf_.mid(pos_, n);
    pos_ += n;
    compact();
    settle();
    return piece;
}

void FrameReassembly::append(const QByteArray& bytes)
{
    // The frames already taken go first, so the buffer holds only what is still to come.
    if (pos_ > 0) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    buf_ += bytes;
    settle();
}

void FrameReassembly::clear()
{
    buf_.clear();
    pos_ = 0;
    stray_ = 0;
    frameAt_ = false;
    typical_ = 0;
}

void FrameReassembly::setFrameLength(qsizetype n)
{
    n = n > 0 ? n : 1;
    if (n == len_)
        return;
    len_ = n;
    frameAt_ = false;
    typical_ = 0;
    settle();
}
}
