#include "channels/FrameReassembly.h"

namespace channels {

QByteArray FrameReassembly::takeFrame()
{
    if (!hasFrame())
        return QByteArray();
    QByteArray frame = buf_.mid(pos_, len_);
    pos_ += len_;
    // Compact now and then rather than after every frame, so a long queue is not copied over
    // and over.
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    } else if (pos_ >= 4096 && pos_ * 2 >= buf_.size()) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    return frame;
}

void FrameReassembly::append(const QByteArray& bytes)
{
    // The frames already taken go first, so the buffer holds only what is still to come.
    if (pos_ > 0) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    buf_ += bytes;
}

void FrameReassembly::clear()
{
    buf_.clear();
    pos_ = 0;
}
}
