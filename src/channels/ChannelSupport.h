#pragma once
#include <QByteArray>
#include <QString>

class QIODevice;
class QTimer;

// Small helpers the three channels share.
namespace channels {
// "     (short: 7)" and its kin for a received piece that is not 13 bytes long.
QString lengthNote(qsizetype n);
// The loco name block of a loco-info request: the UTF-8 name in 16 NUL-filled bytes; a longer
// name is cut at 16 bytes.
QByteArray locoNameBlock(const QString& name);
// The direct command sender, as the channels see it: before a received frame goes to the
// parser, a sender waiting for the reply to its last line takes the frame's text.
class DirectSendingSink {
public:
    virtual ~DirectSendingSink() = default;
    virtual bool GetWaitingForReply() = 0;
    virtual void SetWaitingForReply(bool waiting) = 0;
    virtual void ResponseToDataAvailable(const QString& text) = 0;
};

// The direct command sender registers itself while it is open (null: none is).
void setDirectSender(DirectSendingSink* sink);
DirectSendingSink* directSender();
// Hands a received frame's text to the direct command sender while it waits for a reply.
void offerToDirectSender(const QString& text);
// A stream channel's received piece that is shorter than a frame holds bytes of no frame (or a
// short text answer): they are logged with their length and handed to a direct sender waiting
// for a reply, and go no further. True for such a piece.
bool handleStrayBytes(const QByteArray& piece);
// The timer of a stream channel that fires once its received bytes have paused for a burst's
// gap; the channel starts it again after every read.
void setUpBurstTimer(QTimer& timer);
// The burst gap of a serial line: the usual gap, or a few characters' time at the set rate where
// that is longer.
int serialBurstGapMs(qint64 baud, int bitsPerCharacter);
// Whether a socket or port still has received bytes to read, in its buffer or in the system's
// for its descriptor: its burst goes on.
bool moreToRead(const QIODevice& device, qintptr descriptor);
}
