#include <QFile>
#include <gtest/gtest.h>
#include <random>

#include "ChannelTestSupport.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "channels/FrameReassembly.h"

using channels::FrameReassembly;

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

QByteArray joined(const QList<QByteArray>& frames)
{
    QByteArray all;
    for (const QByteArray& f : frames)
        all += f;
    return all;
}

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

// Speed answers of the station and sensor events of a device whose hash has no marker bits.
QList<QByteArray> mixedHashes()
{
    return {hex("00092F1306CF63CA252D490000"), hex("0023123408235B3208D95A0CA4"), hex("00092F1306D904AB0A5C8F0000"),
            hex("0023123408BA4A7704D2332A60"), hex("00231234083B6A59F14660F694"), hex("00092F1306180D59E6B51E0000")};
}

// Frames of other devices: any hash, any length, data and padding of any value.
QList<QByteArray> foreignFrames(unsigned seed, bool anyPadding)
{
    std::mt19937 rng(seed);
    const auto byte = [&rng] { return char(rng() & 0xFF); };
    QList<QByteArray> frames;
    for (int i = 0; i < 24; ++i) {
        QByteArray f(13, 0);
        f[1] = byte();
        f[2] = byte();
        f[3] = byte();
        const int dlc = int(rng() % 9);
        f[4] = char(dlc);
        for (int j = 5; j < 13; ++j)
            f[j] = j < 5 + dlc || anyPadding ? byte() : char(0);
        frames << f;
    }
    return frames;
}

struct Pieces {
    QList<QByteArray> all;      // every piece in order, frames and bytes of no frame
    QList<QByteArray> frames;
};

// Feeds the bytes in reads of `size` bytes (0: one read), taking what is ready after each read
// as the channels do, then ends the burst and closes the link.
Pieces cut(const QByteArray& bytes, int size)
{
    FrameReassembly r;
    Pieces out;
    const auto take = [&] {
        while (r.hasFrame()) {
            const QByteArray piece = r.takeFrame();
            out.all << piece;
            if (piece.size() == 13)
                out.frames << piece;
        }
    };
    for (qsizetype at = 0; at < bytes.size(); at += size ? size : bytes.size()) {
        r.append(bytes.mid(at, size ? size : bytes.size()));
        take();
    }
    r.endBurst();
    take();
    r.finish();
    take();
    EXPECT_EQ(r.pendingBytes(), 0);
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

struct Case {
    std::string what;
    QByteArray bytes;
    QList<QByteArray> frames;   // what is to be read of them
    int damagedAt = -1;         // a damaged frame read as one here may cost the frame after it
};

QList<QByteArray> without(QList<QByteArray> frames, int i)
{
    frames.removeAt(i);
    return frames;
}

std::vector<Case> cases()
{
    const QList<QByteArray> traffic = stationTraffic();
    const QList<QByteArray> mixed = mixedHashes();
    std::vector<Case> out;
    const auto clean = [&](const std::string& what, const QList<QByteArray>& frames) {
        out.push_back({what, joined(frames), frames});
    };
    clean("station traffic", traffic);
    clean("station answers and a foreign device's events", mixed);
    clean("foreign frames", foreignFrames(1, false));
    clean("foreign frames, any padding", foreignFrames(2, true));
    clean("a lone frame", {traffic.last()});
    // Stray bytes of every count before, inside and after a stream.
    std::mt19937 rng(7);
    for (int n = 1; n <= 12; ++n) {
        QByteArray counting(n, 0);
        QByteArray random(n, 0);
        for (int i = 0; i < n; ++i) {
            counting[i] = char(i + 1);
            random[i] = char(rng() & 0xFF);
        }
        for (const auto& [kind, stray] : {std::pair{"01 02 ..", counting}, std::pair{"random", random},
                                          std::pair{"ff", QByteArray(n, '\xff')}, std::pair{"00", QByteArray(n, 0)}}) {
            const std::string what = std::to_string(n) + " stray bytes " + kind;
            out.push_back({what + " first", stray + joined(traffic), traffic});
            out.push_back({what + " in the stream", joined(traffic.mid(0, 9)) + stray + joined(traffic.mid(9)), traffic});
            out.push_back({what + " before events", joined(mixed.mid(0, 2)) + stray + joined(mixed.mid(2)), mixed});
        }
    }
    const QList<QByteArray> three = threeFrames();
    out.push_back({"stray bytes and a line break around a frame of zeros",
                   three[0] + hex("0102030405") + three[1] + QByteArray(5, 0) + three[2], three});
    for (int n : {5, 13, 26, 40})
        out.push_back({std::to_string(n) + " zero bytes between frames",
                       joined(traffic.mid(0, 20)) + QByteArray(n, 0) + joined(traffic.mid(20)), traffic});
    // A byte lost anywhere in a frame costs that frame only.
    for (int d = 0; d < 13; ++d) {
        QByteArray broken = traffic[5];
        broken.remove(d, 1);
        out.push_back({"byte " + std::to_string(d) + " of a frame lost",
                       joined(traffic.mid(0, 5)) + broken + joined(traffic.mid(6)), without(traffic, 5), 5});
    }
    out.push_back({"a short text answer", QByteArray("OK\r\n"), {}});
    return out;
}
}

// What of `read` is to be compared with the frames expected: where a frame was damaged, the piece
// read in its place and the frame after it are left out of both, as the damaged piece, read as a
// frame, may have taken the first byte of the next one.
std::vector<std::string> checked(const Case& c, const QList<QByteArray>& read)
{
    if (c.damagedAt < 0)
        return hexes(read);
    QList<QByteArray> rest;
    for (const QByteArray& f : read)
        if (c.frames.contains(f) && f != c.frames[c.damagedAt])
            rest << f;
    EXPECT_LE(read.size() - rest.size(), 2) << c.what;
    return hexes(rest);
}

// The same bytes give the same pieces however the reads split them, and every frame is read.
TEST(FrameReassembly, CutsTheSameFramesAtEveryReadSize)
{
    for (const Case& c : cases()) {
        const Pieces whole = cut(c.bytes, 0);
        EXPECT_EQ(checked(c, whole.frames), hexes(c.damagedAt < 0 ? c.frames : without(c.frames, c.damagedAt)))
            << c.what;
        EXPECT_EQ(joined(whole.all), c.bytes) << c.what;
        for (const QByteArray& piece : whole.all)
            EXPECT_TRUE(piece.size() == 13 || (piece.size() >= 1 && piece.size() <= 12)) << c.what;
        for (int size = 1; size <= 40; ++size) {
            const Pieces split = cut(c.bytes, size);
            ASSERT_EQ(hexes(split.all), hexes(whole.all)) << c.what << ", reads of " << size;
        }
    }
}

// Bytes that end the view of a cut are judged as the end of the burst once it is over: a cut made
// while the burst goes on must know a byte after the view, or reads that end just there would cut
// otherwise than one read whose burst was over before its pieces were taken, as a dispatch cut
// short leaves them. Zeros and near-frames, so the cut there is a close call.
TEST(FrameReassembly, AViewThatEndsWithTheBurstCutsAsOneRead)
{
    const QByteArray bytes = QByteArray::fromHex(
        "1a01070707070707070f000800000000000707070707070707080000000000000000021a01d0070707070707070f"
        "000800000000000707072307070800000000000000000000000000000707070707080000000000000000021a01d0"
        "0707070707080000000000000000021a01d0070707070707070f0008000000002d00070707230707080000000000"
        "0000000000000000000707070707080000000000000000021a01d0070707070707070f0008000000000007070707"
        "07070707080000000000000000021a01d007070800000000000707230707080000");
    FrameReassembly r;
    r.append(bytes);
    r.endBurst();
    r.finish();
    QList<QByteArray> whole;
    while (r.hasFrame())
        whole << r.takeFrame();
    for (int size = 1; size <= 40; ++size)
        ASSERT_EQ(hexes(cut(bytes, size).all), hexes(whole)) << "reads of " << size;
}

// A frame as stations write it goes on as its last byte comes, alone or in a flood; only a piece
// in doubt (here a device's frame whose hash has no marker bits) waits for the end of its burst.
TEST(FrameReassembly, AStationFrameGoesOnAtItsLastByte)
{
    const QList<QByteArray> traffic = stationTraffic();
    for (int n : {1, 2, 12}) {
        FrameReassembly r;
        r.append(joined(traffic.mid(0, n)));
        QList<QByteArray> got;
        while (r.hasFrame())
            got << r.takeFrame();
        EXPECT_EQ(hexes(got), hexes(traffic.mid(0, n))) << n;
        EXPECT_FALSE(r.undecided());
    }
    const QByteArray foreign = mixedHashes()[1];
    FrameReassembly r;
    r.append(foreign);
    EXPECT_TRUE(r.undecided());
    EXPECT_FALSE(r.hasFrame());
    r.endBurst();
    EXPECT_EQ(r.takeFrame(), foreign);

    const Pieces noise = cut(QByteArray(40, '\xee') + traffic[0], 0);
    ASSERT_EQ(noise.all.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(noise.all[i].size(), 13);
    EXPECT_EQ(noise.all[4], traffic[0]);
}

// Bytes that can still begin a frame as stations write it wait for their rest past any number of
// quiet gaps, wherever the frame is cut; bytes that cannot go out at the gap, and only a closed
// link sends out what is still waiting.
TEST(FrameReassembly, AFramesStartWaitsForItsRestAcrossPauses)
{
    const QList<QByteArray> traffic = stationTraffic();
    const QByteArray frame = traffic.last();
    for (int step = 1; step <= 12; ++step) {
        FrameReassembly r;
        r.append(traffic[0]);
        EXPECT_EQ(r.takeFrame(), traffic[0]);
        QList<QByteArray> got;
        for (int at = 0; at < 13; at += step) {
            r.append(frame.mid(at, step));
            r.endBurst();
            while (r.hasFrame())
                got << r.takeFrame();
        }
        EXPECT_EQ(hexes(got), hexes({frame})) << "pieces of " << step;
        EXPECT_EQ(r.pendingBytes(), 0);
    }

    FrameReassembly r;
    for (const QByteArray& text : {QByteArray("OK\r\n"), QByteArray("ERROR 4\r\n")}) {
        r.append(text);
        EXPECT_FALSE(r.hasFrame()) << text.constData();
        r.endBurst();
        EXPECT_EQ(r.takeFrame(), text);
    }
    // After the text a station frame, cut by pauses, is still read.
    r.append(frame.left(7));
    r.endBurst();
    EXPECT_FALSE(r.hasFrame());
    EXPECT_EQ(r.waitingBytes(), 7);
    r.append(frame.mid(7));
    r.endBurst();
    EXPECT_EQ(r.takeFrame(), frame);

    r.append(frame.left(7));
    r.endBurst();
    r.finish();
    EXPECT_EQ(r.takeFrame(), frame.left(7));
    EXPECT_FALSE(r.hasFrame());

    // A frame that lost a byte, alone in its burst, does not take the first byte of the next.
    for (int d = 0; d < 13; ++d) {
        QByteArray broken = traffic[5];
        broken.remove(d, 1);
        QList<QByteArray> got;
        for (const QByteArray& burst : {broken, traffic[6], traffic[7]}) {
            r.append(burst);
            r.endBurst();
            while (r.hasFrame())
                got << r.takeFrame();
        }
        EXPECT_TRUE(got.contains(traffic[6]) && got.contains(traffic[7])) << "byte " << d << " lost";
        r.clear();
    }

    r.append(traffic[1] + traffic[2].left(4));
    r.clear();
    EXPECT_EQ(r.pendingBytes(), 0);
    EXPECT_FALSE(r.undecided());
}

TEST(FrameReassembly, TheGenuineCaptureIsCutTheSameAtEveryReadSize)
{
    SKIP_WITHOUT_SAMPLES();
    const QList<QByteArray> frames =
        StationSim::captureStationFrames(testsupport::samplePath(QStringLiteral("can/GBert__railroad__CS2.pcapng.frames.txt")));
    ASSERT_GT(frames.size(), 1000);
    const QByteArray stray = hex("0102030405");
    const QByteArray bytes = joined(frames.mid(0, 400)) + stray + joined(frames.mid(400));
    const Pieces whole = cut(bytes, 0);
    EXPECT_EQ(hexes(whole.frames), hexes(frames));
    for (int size : {1, 7, 13, 29})
        EXPECT_EQ(hexes(cut(bytes, size).all), hexes(whole.all)) << size;
}
