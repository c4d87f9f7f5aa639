// A station's byte stream cut into frames: whatever the bytes and however the reads fall, every
// byte comes out once and in order, a piece handed on as a frame can be one, and bytes of no frame
// go out shorter than a frame. The input is a list of reads, each a length byte and its bytes.
#include <QByteArray>

#include "channels/FrameReassembly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    channels::FrameReassembly r(13, channels::canFrameLook);
    QByteArray in;
    QByteArray out;
    size_t at = 0;
    while (at < size) {
        const size_t n = qMin<size_t>(data[at], size - at - 1);
        const QByteArray read(reinterpret_cast<const char*>(data + at + 1), qsizetype(n));
        at += n + 1;
        in += read;
        r.append(read);
        // Some pieces are left for the next read, as a dispatch cut short leaves them.
        for (int taken = 0; r.hasFrame() && taken < 1 + int(n % 7); ++taken) {
            const QByteArray piece = r.takeFrame();
            if (piece.isEmpty() || piece.size() > 13)
                __builtin_trap();
            if (piece.size() == 13 && channels::canFrameLook(piece.constData(), 13) == channels::FrameLook::NoFrame)
                __builtin_trap();
            out += piece;
        }
        if (out.size() + r.pendingBytes() != in.size() || !in.startsWith(out))
            __builtin_trap();
    }
    while (r.hasFrame())
        out += r.takeFrame();
    if (!in.startsWith(out) || in.size() - out.size() != r.pendingBytes() || r.pendingBytes() >= 13)
        __builtin_trap();
    return 0;
}
