// A station's byte stream cut into frames: whatever the bytes and however the reads fall, every
// byte comes out once and in order, a piece handed on as a frame can be one, bytes of no frame go
// out shorter than a frame, and the pieces are the same however the reads split the bytes of a
// burst. The input is a list of reads, each a length byte and its bytes; a length of 0 ends the
// burst, as a pause of the station does. Past a pause only the start of a frame waits; when the
// link closes at the end, nothing does.
#include <QByteArray>
#include <QList>

#include "channels/FrameReassembly.h"

namespace {
using Burst = QList<QByteArray>;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Feeds each burst read by read and ends it; after a read only some of the pieces ready are
// taken, as a dispatch cut short leaves them.
QList<QByteArray> cut(const QList<Burst>& bursts)
{
    channels::FrameReassembly r(13, channels::canFrameLook);
    QByteArray in;
    QByteArray out;
    QList<QByteArray> pieces;
    const auto take = [&](int most) {
        for (int taken = 0; r.hasFrame() && taken < most; ++taken) {
            const QByteArray piece = r.takeFrame();
            check(!piece.isEmpty() && piece.size() <= 13);
            check(piece.size() < 13 || channels::canFrameLook(piece.constData(), 13) > 0);
            out += piece;
            pieces << piece;
        }
        check(out.size() + r.pendingBytes() == in.size() && in.startsWith(out));
    };
    for (const Burst& burst : bursts) {
        for (const QByteArray& read : burst) {
            in += read;
            r.append(read);
            take(1 + int(read.size() % 7));
        }
        r.endBurst();
        check(!r.undecided());
        take(1 << 30);
        const qsizetype waiting = r.pendingBytes();
        check(waiting == r.waitingBytes() && waiting < 13);
        check(waiting == 0 || channels::canFrameStart(in.constData() + in.size() - waiting, waiting, 13));
    }
    r.finish();
    take(1 << 30);
    check(r.pendingBytes() == 0);
    return pieces;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<Burst> asRead{Burst()};
    QList<Burst> whole{Burst()};
    QList<Burst> byteByByte{Burst()};
    size_t at = 0;
    while (at < size) {
        const size_t n = qMin<size_t>(data[at], size - at - 1);
        const QByteArray read(reinterpret_cast<const char*>(data + at + 1), qsizetype(n));
        at += n + 1;
        if (n == 0) {
            asRead << Burst();
            whole << Burst();
            byteByByte << Burst();
            continue;
        }
        asRead.last() << read;
        if (whole.last().isEmpty())
            whole.last() << QByteArray();
        whole.last().last() += read;
        for (char c : read)
            byteByByte.last() << QByteArray(1, c);
    }
    const QList<QByteArray> pieces = cut(asRead);
    check(cut(whole) == pieces);
    check(cut(byteByByte) == pieces);
    return 0;
}
