#include <gtest/gtest.h>

#include "channels/FrameReassembly.h"

using channels::FrameReassembly;

TEST(FrameReassembly, FramesComeOutWholeAndInOrderHoweverTheBytesArrive)
{
    QByteArray stream;
    for (int i = 0; i < 700; ++i)
        stream += QByteArray(13, char(i & 0xff));
    // Every cut pattern hands out the same frames: byte by byte, frame by frame, ragged pieces.
    for (int piece : {1, 5, 13, 20, 4096, 100000}) {
        FrameReassembly r;
        QList<QByteArray> out;
        for (int at = 0; at < stream.size(); at += piece) {
            r.append(stream.mid(at, piece));
            while (r.hasFrame())
                out << r.takeFrame();
        }
        ASSERT_EQ(out.size(), 700) << piece;
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(out[i], QByteArray(13, char(i & 0xff))) << piece << " frame " << i;
        EXPECT_EQ(r.pendingBytes(), 0) << piece;
    }
}

TEST(FrameReassembly, APartialFrameWaitsAndClearDropsIt)
{
    FrameReassembly r;
    r.append(QByteArray(20, 'x'));
    EXPECT_EQ(r.takeFrame(), QByteArray(13, 'x'));
    EXPECT_FALSE(r.hasFrame());
    EXPECT_EQ(r.takeFrame(), QByteArray());
    EXPECT_EQ(r.pendingBytes(), 7);
    r.clear();
    r.append(QByteArray(13, 'y'));
    EXPECT_EQ(r.takeFrame(), QByteArray(13, 'y'));
}
