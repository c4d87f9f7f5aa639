#include "channels/FrameReassembly.h"

#include <QPointer>
#include <climits>
#include <utility>
#include <vector>

namespace channels {

namespace {
// How many frames ahead a place to cut is judged by. Enough that frames cut in the wrong place
// rarely all pass for frames; few enough that judging costs little beside the parsing.
constexpr int kLookAhead = 8;
// The score of a way to cut: a piece taken for a frame brings this much for each point of its
// look; a byte of no frame costs a point, and a run of such bytes as much again as a few bytes,
// for stray bytes come in runs. A frame as stations write it outweighs the bytes of a broken one
// left over beside it.
constexpr int kWeight = 4;
constexpr int kStrayCost = 1;
constexpr int kRunCost = 4;
}

int canFrameLook(const char* piece, qsizetype length)
{
    if (length != 13)
        return kTypicalFrame;
    const auto byte = [piece](int i) { return quint8(piece[i]); };
    if ((byte(0) & 0xE0) != 0 || byte(4) > 8)
        return 0;
    bool zeroPadding = true;
    for (int i = 5 + byte(4); i < 13; ++i)
        zeroPadding = zeroPadding && piece[i] == 0;
    const int hash = (byte(2) << 8) | byte(3);
    // Without a command or a hash the zeros read as a line's idle bytes rather than as padding.
    const bool named = byte(1) != 0 || hash != 0;
    if (zeroPadding && byte(4) == 0 && byte(0) == 0 && !named)
        return 0;
    // Priority bits set are rarer in frames than a hash without its marker bits.
    return 1 + (byte(0) == 0 ? 2 : 0) + ((hash & 0x0380) == 0x0300 ? 1 : 0) + (zeroPadding && named ? 1 : 0);
}

bool canFrameStart(const char* piece, qsizetype have, qsizetype frameLength)
{
    if (frameLength != 13)
        return true;
    // The most frame-like rest: zeros, which are padding or data, behind a hash with its marker
    // bits where the hash is still to come.
    char whole[13] = {0};
    for (qsizetype i = 0; i < have && i < 13; ++i)
        whole[i] = piece[i];
    if (have <= 2)
        whole[2] = 0x03;
    return canFrameLook(whole, 13) == kTypicalFrame;
}

qsizetype FrameReassembly::window() const
{
    // Every way of cutting the next frame's length gets the same number of pieces to show.
    return len_ * (kLookAhead + 1) - 1;
}

// How many pieces in a row from `at` on read as stations write frames, as far as they are
// judged. What is known of them stays known: a flood of frames costs one look per frame.
int FrameReassembly::typicalAhead(qsizetype at)
{
    qsizetype p = at + typical_ * len_;
    while (typical_ < kLookAhead && buf_.size() - p >= len_ && test_(buf_.constData() + p, len_) == kTypicalFrame) {
        ++typical_;
        p += len_;
    }
    return typical_;
}

// How many bytes from `at` on belong to no frame: 0 when a frame starts there. Of all ways to cut
// the bytes in view into frames and bytes of no frame, the one with the best score decides: each
// frame brings its look, each byte of no frame costs, and each run of them costs more, as stray
// bytes come in runs. On a tie the bytes before a frame are taken for bytes of no frame, as a
// frame that lost a byte leaves them.
qsizetype FrameReassembly::strayAt(qsizetype at)
{
    const qsizetype end = qMin(buf_.size(), at + window());
    const qsizetype n = end - at;
    // Bytes after the last piece are the start of a frame still to come, unless the burst is
    // over and they cannot begin one.
    const bool tailCanEnd = ended_ && end == buf_.size();
    // best_[2 i + s]: the best score of the bytes from i on, s telling whether the byte before
    // i belongs to no frame.
    best_.resize(2 * (n + 1));
    looks_.resize(n + 1);
    const auto strayScore = [this](qsizetype i, int s) { return best_[2 * (i + 1) + 1] - kStrayCost - (s ? 0 : kRunCost); };
    const auto frameScore = [this](qsizetype i) {
        return looks_[i] > 0 ? looks_[i] * kWeight + best_[2 * (i + len_)] : INT_MIN;
    };
    for (qsizetype i = n; i >= 0; --i) {
        if (n - i < len_) {
            // Not whether the link is closed: the cuts before the tail are the same whether it
            // closes before or after they are taken.
            const int tail = tailCanEnd && i < n && !start_(buf_.constData() + at + i, n - i, len_)
                ? int(n - i) * kStrayCost
                : 0;
            best_[2 * i] = -tail - (tail ? kRunCost : 0);
            best_[2 * i + 1] = -tail;
            continue;
        }
        looks_[i] = test_(buf_.constData() + at + i, len_);
        best_[2 * i] = qMax(frameScore(i), strayScore(i, 0));
        best_[2 * i + 1] = qMax(frameScore(i), strayScore(i, 1));
    }
    qsizetype i = 0;
    for (int s = afterStray_ ? 1 : 0; n - i >= len_; ++i, s = 1)
        if (frameScore(i) > strayScore(i, s))
            break;
    return i;
}

void FrameReassembly::settle()
{
    while (!frameAt_) {
        const qsizetype at = pos_ + stray_;
        const qsizetype avail = buf_.size() - at;
        if (avail < len_) {
            if (ended_ && avail > 0 && tailGoes(at, avail)) {
                stray_ += avail;
                typical_ = 0;
            }
            // A quiet gap with nothing left in doubt is the cut before whatever comes next.
            if (ended_ && pos_ + stray_ == buf_.size())
                afterStray_ = false;
            return;
        }
        const int look = test_(buf_.constData() + at, len_);
        if (look == 0) {
            ++stray_;
            typical_ = 0;
            afterStray_ = true;
            continue;
        }
        if (look == kTypicalFrame && !afterStray_ && !pauseInside(at)) {
            frameAt_ = true;
            return;
        }
        if (typicalAhead(at) >= kLookAhead) {
            frameAt_ = true;
            afterStray_ = false;
            return;
        }
        // A byte past the window must be in as well: bytes that end the view are judged as the
        // end of the burst once it is over, so they must be known not to be that.
        if (avail <= window() && !ended_)
            return;
        const qsizetype stray = strayAt(at);
        if (stray == 0) {
            frameAt_ = true;
            afterStray_ = false;
            return;
        }
        stray_ += stray;
        typical_ = 0;
        afterStray_ = true;
    }
}

// Whether the last `n` bytes, from `at` on, go out as bytes of no frame at the end of a burst.
bool FrameReassembly::tailGoes(qsizetype at, qsizetype n) const
{
    return final_ || !start_(buf_.constData() + at, n, len_);
}

void FrameReassembly::dropFront()
{
    dropped_ += pos_;
    buf_.remove(0, pos_);
    pos_ = 0;
    while (!pauses_.isEmpty() && pauses_.first() <= dropped_)
        pauses_.removeFirst();
}

// Whether a quiet gap fell inside the piece from `at` on: a frame written whole arrives whole, so
// such a piece may be the rest of a frame that lost a byte joined to the start of the next.
bool FrameReassembly::pauseInside(qsizetype at) const
{
    for (qint64 p : pauses_)
        if (p > dropped_ + at && p < dropped_ + at + len_)
            return true;
    return false;
}

void FrameReassembly::compact()
{
    // Now and then rather than after every frame, so a long queue is not copied over and over.
    if (pos_ == buf_.size()) {
        dropFront();
    } else if (pos_ >= 4096 && pos_ * 2 >= buf_.size()) {
        dropFront();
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
    if (bytes.isEmpty())
        return;
    // The frames already taken go first, so the buffer holds only what is still to come.
    if (pos_ > 0)
        dropFront();
    buf_ += bytes;
    ended_ = false;
    final_ = false;
    settle();
}

void FrameReassembly::endBurst()
{
    const qint64 end = dropped_ + buf_.size();
    if (buf_.size() > pos_ && (pauses_.isEmpty() || pauses_.last() != end))
        pauses_.append(end);
    ended_ = true;
    settle();
}

void FrameReassembly::finish()
{
    final_ = true;
    endBurst();
}

void FrameReassembly::clear()
{
    buf_.clear();
    pos_ = 0;
    dropped_ = 0;
    pauses_.clear();
    stray_ = 0;
    frameAt_ = false;
    ended_ = false;
    final_ = false;
    afterStray_ = false;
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

namespace {
int gDepth = 0;
int gDeepest = 0;
int gAnswering = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> gWaiting;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> gAfterFrames;

void postAfterFrames()
{
    for (auto& [owner, then] : std::exchange(gAfterFrames, {}))
        if (owner)
            QMetaObject::invokeMethod(owner, [owner = owner, then = std::move(then)]() mutable {
                // The loop that runs this may be a wait inside the next frame's handler: then it
                // waits for that handler to end.
                if (gDepth > 0)
                    gAfterFrames.emplace_back(owner, std::move(then));
                else
                    then();
            }, Qt::QueuedConnection);
}
}

FrameNesting::Handling::Handling()
{
    gDeepest = qMax(gDeepest, ++gDepth);
}

FrameNesting::Handling::~Handling()
{
    --gDepth;
    released();
    if (gDepth == 0)
        postAfterFrames();
}

FrameNesting::Answering::Answering()
{
    ++gAnswering;
}

FrameNesting::Answering::~Answering()
{
    --gAnswering;
    released();
}

bool FrameNesting::held()
{
    return gAnswering > 0 || gDepth >= kMost;
}

int FrameNesting::depth()
{
    return gDepth;
}

int FrameNesting::deepest()
{
    return gDeepest;
}

void FrameNesting::resetDeepest()
{
    gDeepest = gDepth;
}

void FrameNesting::whenFree(QObject* owner, std::function<void()> again)
{
    for (const auto& w : gWaiting)
        if (w.first == owner)
            return;
    gWaiting.emplace_back(owner, std::move(again));
}

void FrameNesting::afterFrames(QObject* owner, std::function<void()> then)
{
    gAfterFrames.emplace_back(owner, std::move(then));
    if (gDepth == 0)
        postAfterFrames();
}

void FrameNesting::released()
{
    if (held() || gWaiting.empty())
        return;
    // Each call only schedules a dispatch, so none of them can add to the list meanwhile.
    const auto waiting = std::exchange(gWaiting, {});
    for (const auto& w : waiting)
        if (w.first)
            w.second();
}
}
