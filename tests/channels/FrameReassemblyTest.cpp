#include <QFile>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "StationSim.h"
#include "TestSupport.h"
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

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// What a station sends after a file request: the acknowledge, a compressed stream of a few dozen
// frames, then a sensor event and a loco's speed.
QList<QByteArray> stationTraffic()
{
    StationSim sim;
    QList<QByteArray> frames{sim.frame(0x20, true, QByteArray("mags\0\0\0\0", 8))};
    QFile file(testsupport::fixturePath(QStringLiteral("stationfiles/magnetartikel.cs2")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    StationSim::streamFrames(StationSim::configPayload(QStringLiteral("mags"), file.readAll()), sim.hash, &frames);
    frames << sim.frame(0x11, true, hex("0000000c00010064")) << sim.frame(0x04, true, hex("0000400601f8"));
    return frames;
}

struct Cut {
    QList<QByteArray> frames;
    QByteArray stray;
};

// Feeds the pieces in turn, taking what is ready after each, as the channels do.
Cut cut(const QList<QByteArray>& reads)
{
    FrameReassembly r(13, channels::canFrameLook);
    Cut out;
    for (const QByteArray& bytes : reads) {
        r.append(bytes);
        while (r.hasFrame()) {
            const QByteArray piece = r.takeFrame();
            if (piece.size() == 13)
                out.frames << piece;
            else
                out.stray += piece;
        }
    }
    return out;
}

// Frames as hex, which a failing comparison shows readably.
std::vector<std::string> hexes(const QList<QByteArray>& frames)
{
    std::vector<std::string> out;
    for (const QByteArray& f : frames)
        out.push_back(f.toHex(' ').toStdString());
    return out;
}

QByteArray joined(const QList<QByteArray>& frames)
{
    QByteArray all;
    for (const QByteArray& f : frames)
        all += f;
    return all;
}
}

TEST(FrameReassembly, FramesAreFoundAgainAfterStrayBytes)
{
    const QList<QByteArray> frames = stationTraffic();
    const QByteArray stream = joined(frames);
    for (int n = 1; n <= 12; ++n) {
        for (char fill : {'\x00', '\x01', '\x08', '\xff'}) {
            QByteArray stray(n, fill);
            if (fill == '\x01')
                for (int i = 0; i < n; ++i)
                    stray[i] = char(i + 1);   // 01 02 03 04 05 ...
            const struct {
                const char* how;
                QList<QByteArray> reads;
            } ways[] = {
                {"one read", {stray + stream}},
                {"stray bytes, then the frames", {stray, stream}},
                {"stray bytes over two reads", {stray.left(n / 2), stray.mid(n / 2), stream}},
                {"stray bytes with the first frames, the rest after", {stray + stream.left(40), stream.mid(40)}},
            };
            for (const auto& way : ways) {
                const Cut got = cut(way.reads);
                const QString what = QStringLiteral("%1 bytes of %2, %3").arg(n).arg(quint8(fill)).arg(QLatin1String(way.how));
                EXPECT_EQ(got.stray.toHex(' '), stray.toHex(' ')) << what.toStdString();
                EXPECT_EQ(hexes(got.frames), hexes(frames)) << what.toStdString();
            }
        }
    }
}

TEST(FrameReassembly, StrayBytesBetweenFramesCostNoFrame)
{
    const QList<QByteArray> frames = stationTraffic();
    for (int n = 1; n <= 12; ++n) {
        const QByteArray stray = hex("0102030405060708090a0b0c").left(n);
        const Cut got = cut({joined(frames.mid(0, 5)) + stray + joined(frames.mid(5))});
        EXPECT_EQ(got.stray.toHex(' '), stray.toHex(' ')) << n;
        EXPECT_EQ(hexes(got.frames), hexes(frames)) << n;
    }
    // A run of bytes longer than a frame goes out in pieces shorter than one.
    const QByteArray noise(40, '\xee');
    FrameReassembly r(13, channels::canFrameLook);
    r.append(noise + frames[0]);
    QList<QByteArray> pieces;
    while (r.hasFrame())
        pieces << r.takeFrame();
    ASSERT_EQ(pieces.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(pieces[i].size(), 13);
    EXPECT_EQ(joined(pieces.mid(0, 4)), noise);
    EXPECT_EQ(pieces[4], frames[0]);
}

// Frames that are cut anywhere, the pieces arriving in any sizes, come out whole: the search for
// frames never moves a cut that is right.
TEST(FrameReassembly, FramesSplitAcrossReadsAreNotTakenForStrayBytes)
{
    const QList<QByteArray> frames = stationTraffic() + threeFrames()
                                     + QList<QByteArray>{hex("0042c73b060000007a5b070059"), hex("0036c73b0043543bee0b010000")};
    const QByteArray stream = joined(frames);
    for (int piece = 1; piece <= 40; ++piece) {
        QList<QByteArray> reads;
        for (int at = 0; at < stream.size(); at += piece)
            reads << stream.mid(at, piece);
        const Cut got = cut(reads);
        EXPECT_TRUE(got.stray.isEmpty()) << piece;
        EXPECT_EQ(hexes(got.frames), hexes(frames)) << piece;
    }
}
