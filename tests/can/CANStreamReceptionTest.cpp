/*
 * Feeds 13-byte CAN frames into a CANMaster13 and checks which named texts and damage reports
 * reach an application fake. A stream takes three steps in fixed order: a confirmation frame gives
 * the name, an announce gives length and CRC, and packages of eight bytes carry the payload.
 * Frames come either from recorded listings or from a second CANMaster13 that only builds them.
 * The receiver, the log and the application's lists live as long as one test, so tests that loop
 * over cases clear the lists but go on with the same receiver. The last two tests check name
 * lookup and text decoding directly, without any frames.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "CANFakes.h"
#include "TestCommon.h"
#include "can/CANMaster13.h"
#include "can/CANText.h"
#include "platform/ZlibModule.h"

using namespace canfakes;

namespace {

// An unreadable file gives an empty array, the same as an empty file. The tests notice it later,
// when no frames arrive or the expected text turns out empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The 13-byte frames of a capture listing whose source matches `from` (all when empty).
QList<QByteArray> listedFrames(const QString& listingPath, const QString& from)
{
    QList<QByteArray> frames;
    const QList<QByteArray> lines = readFile(listingPath).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // simplified() folds runs of blanks and strips a trailing carriage return, so column
        // numbers hold however the listing is aligned. Column 2 is the source, and columns 3 to 15
        // are the thirteen frame bytes.
        const QList<QByteArray> f = line.simplified().split(' ');
        // The size check must come first, as f[2] and the loop up to f[15] index without any check
        // of their own. The source is compared as a prefix, so an address given without a port
        // matches whatever port follows it.
        if (f.size() < 16 || (!from.isEmpty() && !f[2].startsWith(from.toLatin1())))
            continue;
        QByteArray hexText;
        for (int i = 3; i < 16; ++i)
            hexText += f[i];
        frames.append(QByteArray::fromHex(hexText));
    }
    return frames;
}

// Wires a receiving CANMaster13 to fakes. Each TEST_F gets a new object, so a half-received stream
// cannot leak from one test into the next.
class StreamReception : public ::testing::Test {
protected:
    // Must stay the first member: traffic and application are constructed from a reference to it,
    // and members are built in the order of declaration. The receiver likewise comes after the
    // receivers struct it is given a pointer to, and so is destroyed before it.
    Log log;
    TrafficLog traffic{log};
    Application application{log};
    can::CANReceivers receivers;
    CANMaster13 can;
    // Builds frames only. It gets no receivers, so what the tests observe comes from the other
    // object.
    CANMaster13 sender;

    void SetUp() override
    {
        receivers.trafficLog = [this] { return &traffic; };
        receivers.application = &application;
        can.SetReceivers(&receivers);
        can.Init();
        sender.SetMyHash(0x0300);
    }

    void feed(const QList<QByteArray>& frames)
    {
        for (const QByteArray& f : frames)
            can.ParseReplyTVRL(f);
    }
    // Plays the answer that names the next stream. Tests call it before the announce, because the
    // name decides how the payload is treated: "loks" is unpacked, "lokinfo" is taken as text. It
    // also drops whatever an unfinished stream left behind.
    void confirm(const QByteArray& name)
    {
        // The name field is exactly eight bytes: longer names are cut, shorter ones filled with
        // zeros. "loks" gets four zeros, "lokliste" none. With the five header bytes this makes
        // the 13 of a frame.
        QByteArray d = name.left(8);
        d.append(QByteArray(8 - d.size(), '\0'));
        can.ParseReplyTVRL(frame("00 41 c7 3b 08") + d);
    }
    // Announce and packages for a payload as the station sends it (padding and CRC computed).
    QList<QByteArray> streamOf(QByteArray payload, int announcedLength = -1, int crc = -1)
    {
        // Taken before the padding below, so the announce carries the true length while the CRC
        // covers the padded bytes. An 11-byte text is announced as 11, padded to 16 and sent in
        // two packages.
        const int length = announcedLength < 0 ? payload.size() : announcedLength;
        while (payload.size() % 8)
            payload.append('\0');
        // A crc of zero or more is announced as given, which lets a test send a wrong one; a
        // negative one means the real CRC of the padded payload.
        const quint16 c = crc < 0 ? CANMaster13::CtDataSender_GenerateCRC(payload) : static_cast<quint16>(crc);
        // The announce is always element 0 and the packages follow in order. Tests rely on this
        // when they patch, repeat or cut frames by index.
        QList<QByteArray> frames{sender.CtDataSender_AnnounceConfigChange(static_cast<quint32>(length), c)};
        for (int i = 0; i < payload.size(); i += 8)
            frames.append(sender.CtDataSender_SendConfigChangedatStreamPackage(payload.mid(i, 8)));
        return frames;
    }
    // The station's eight compressed answers, among other traffic, arrived whole and first, in
    // order, each equal to its file (a recording may go on with other answers).
    void expectStreams(const QStringList& expected)
    {
        const QStringList names = {"mags", "gbs", "fs", "loks", "gbs-0", "magstat", "lokstat", "gbsstat"};
        // An ASSERT in a helper leaves only the helper, not the calling test. It still has to come
        // before the loop, which indexes files without a check.
        ASSERT_GE(application.files.size(), expected.size()) << log.calls.join('\n').toStdString();
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(application.files[i].first, names[i]);
            EXPECT_EQ(application.files[i].second, can::decodeStationText(readFile(expected[i]))) << expected[i].toStdString();
        }
        // The log names the kind of stream, with # in place of the page number, while the
        // application is handed the full name gbs-0.
        EXPECT_TRUE(log.calls.contains("log: Found datastream: gbs-#"));
        EXPECT_TRUE(log.calls.contains("log: Found datastream: mags"));
        EXPECT_FALSE(log.calls.join('\n').contains("CRC mismatch"));
        EXPECT_FALSE(log.calls.join('\n').contains("past the announced length"));
        // Runs over every delivered stream, including those a recording holds after the eight
        // compared above.
        for (const can::StreamDamage& d : application.damages)
            EXPECT_FALSE(d.any());
    }
    // Builds a payload in the packed form: the unpacked size in four bytes, high byte first, then
    // the zlib data. For 260 bytes the prefix is 00 00 01 04. Passing `declared` writes a
    // different size without touching the data.
    static QByteArray compressed(const QByteArray& text, qint64 declared = -1)
    {
        const qint64 n = declared < 0 ? text.size() : declared;
        QByteArray p(4, '\0');
        p[0] = char((n >> 24) & 0xFF);
        p[1] = char((n >> 16) & 0xFF);
        p[2] = char((n >> 8) & 0xFF);
        p[3] = char(n & 0xFF);
        return p + zlibModule::zlibCompress(text);
    }
};

// The station's eight compressed answers of a recorded session, among other traffic, arrive
// whole and in order; `expected` holds the files they must equal.
TEST_F(StreamReception, RecordedStationStreamsArriveByteExact)
{
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    // Only frames from the station's own address and port are fed, so requests by other nodes in
    // the recording never reach the receiver.
    feed(listedFrames(testsupport::fixturePath(QStringLiteral("can/sim-session.frames.txt")), QStringLiteral("127.0.0.1:15731")));
    const QString d = testsupport::fixturePath(QStringLiteral("stationfiles/"));
    expectStreams({d + "magnetartikel.cs2", d + "gleisbild.cs2", d + "fahrstrassen.cs2", d + "lokomotive.cs2",
                   d + "gleisbildseite.cs2", d + "magstat.cs2", d + "lokstat.cs2", d + "gbsstat.cs2"});
}

TEST_F(StreamReception, GenuineStationStreamsArriveByteExact)
{
    SKIP_WITHOUT_SAMPLES();
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    feed(listedFrames(testsupport::samplePath(QStringLiteral("can/GBert__railroad__CS2.pcapng.frames.txt")),
                      QStringLiteral("192.168.192.50")));
    QStringList expected;
    for (const char* f : {"magnetartikel/GBert__railroad__CS2.pcapng__mags.cs2", "gleisbild/GBert__railroad__CS2.pcapng__gbs.cs2",
                          "fahrstrassen/GBert__railroad__CS2.pcapng__fs.cs2", "lokomotive/GBert__railroad__CS2.pcapng__loks.cs2",
                          "gleisbildseite/GBert__railroad__CS2.pcapng__gbs-0.cs2", "status/GBert__railroad__CS2.pcapng__magstat.cs2",
                          "status/GBert__railroad__CS2.pcapng__lokstat.cs2", "status/GBert__railroad__CS2.pcapng__gbsstat.cs2"})
        expected.append(testsupport::samplePath(QString::fromLatin1(f)));
    expectStreams(expected);
}

// Answers of a handheld come uncompressed, indented at will and padded with spaces.
TEST_F(StreamReception, RecordedUncompressedAnswersOfAHandheld)
{
    // An empty source lets the frames of all nodes through, so the handheld's answers arrive mixed
    // with the rest. No zlib check is needed, as only the two uncompressed answers are compared.
    feed(listedFrames(testsupport::fixturePath(QStringLiteral("can/sim-session.frames.txt")), QString()));
    const QString lokinfo = can::decodeStationText(readFile(testsupport::fixturePath("can/handheld-lokinfo.txt")));
    const QString loknamen = can::decodeStationText(readFile(testsupport::fixturePath("can/handheld-loknamen.txt")));
    QStringList got;
    for (const auto& f : application.files)
        got.append(f.first);
    // The loop below compares only names that turn up, so without this check an answer that never
    // arrived would pass unnoticed.
    ASSERT_TRUE(got.contains("loknamen") && got.contains("lokinfo")) << got.join('|').toStdString();
    for (const auto& f : application.files) {
        if (f.first == "loknamen") {
            // Reception puts the section header in front of a loknamen answer, so the file holding
            // the answer as sent lacks that line. A lokinfo answer is passed on unchanged.
            EXPECT_EQ(f.second, QStringLiteral("[lokomotive]\n") + loknamen);
        } else if (f.first == "lokinfo") {
            EXPECT_EQ(f.second, lokinfo);
        }
    }
    EXPECT_TRUE(log.calls.contains("log: Found datastream: loknamen"));
    EXPECT_TRUE(log.calls.contains("log: Found datastream: lokinfo"));
    EXPECT_FALSE(log.calls.join('\n').contains("past the announced length")) << log.calls.join('\n').toStdString();
}

TEST_F(StreamReception, GenuineUncompressedAnswersOfAHandheld)
{
    SKIP_WITHOUT_SAMPLES();
    feed(listedFrames(testsupport::samplePath(QStringLiteral("can/GBert__railroad__ms2_I.pcap.frames.txt")), QString()));
    const QString lokinfo = can::decodeStationText(readFile(testsupport::samplePath("ms2-answers/GBert__railroad__ms2_I.pcap__lokinfo.txt")));
    const QString loknamen =
        can::decodeStationText(readFile(testsupport::samplePath("ms2-answers/GBert__railroad__ms2_I.pcap__loknamen-0-1.txt")));
    QStringList got;
    for (const auto& f : application.files)
        got.append(f.first);
    // The application is handed the names as confirmed, here a range and a loco name. The kinds
    // loknamen and lokinfo appear only in the log.
    ASSERT_TRUE(got.contains("0 1") && got.contains("3 DB")) << got.join('|').toStdString();
    for (const auto& f : application.files) {
        if (f.first == "0 1") {
            EXPECT_EQ(f.second, QStringLiteral("[lokomotive]\n") + loknamen);
        } else if (f.first == "3 DB") {
            EXPECT_EQ(f.second, lokinfo);
        }
    }
    EXPECT_TRUE(log.calls.contains("log: Found datastream: loknamen"));
    EXPECT_TRUE(log.calls.contains("log: Found datastream: lokinfo"));
}

TEST_F(StreamReception, LoggedUploadFromAGatewayUnpacks)
{
    SKIP_WITHOUT_SAMPLES();
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    // Each line: ... [dlc] data bytes (the announce shows a seventh byte in brackets).
    QList<QByteArray> frames;
    // The digit in brackets is the data length, and the bytes after it are matched up to the first
    // thing that is not a lower-case hex pair. A data byte shown in brackets therefore ends the
    // match and is later replaced by a zero.
    QRegularExpression re(QStringLiteral("\\[(\\d)\\] ((?:[0-9a-f]{2} ?)+)"));
    for (const QByteArray& line : readFile(testsupport::samplePath("can/GBert__railroad__example_zlib.txt")).split('\n')) {
        const auto m = re.match(QString::fromLatin1(line));
        if (!m.hasMatch())
            continue;
        const QByteArray data = QByteArray::fromHex(m.captured(2).toLatin1());
        // Rebuilds a full frame: four bytes of header, the length byte, then the data filled to
        // eight bytes, since the receiver is fed 13 bytes whatever the data length says.
        frames.append(frame("00 42 03 00") + QByteArray(1, char(m.captured(1).toInt())) + data.leftJustified(8, '\0'));
    }
    // Checks the parsing of the listing by itself, so that a line the expression failed to match
    // is not mistaken for a fault in reception.
    ASSERT_EQ(frames.size(), 13);
    // The listing supplies no name for the upload, so one is confirmed here. It has to be a gbs-
    // page name, as that makes the receiver unpack the payload.
    confirm("gbs-1");
    feed(frames);
    ASSERT_EQ(application.files.size(), 1) << log.calls.join('\n').toStdString();
    EXPECT_EQ(application.files[0].second.size(), 170);
    EXPECT_TRUE(application.files[0].second.startsWith(QStringLiteral("[gleisbildseite]")));
}

// What a gateway forwards as an upload: the announce carries a seventh byte after length and CRC.
TEST_F(StreamReception, AnnounceWithAnExtraByteOpensTheStream)
{
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    const QByteArray page = "[gleisbildseite]\nversion\n .major=1\nelement\n .id=0x406\n .typ=gerade\n";
    QList<QByteArray> frames = streamOf(compressed(page));
    // Byte 4 is the data length, raised from six to seven. Length and CRC fill bytes 5 to 10, so
    // the extra byte lands at index 11.
    frames[0][4] = 7;
    frames[0][11] = char(0x7b);
    confirm("gbs-1");
    feed(frames);
    ASSERT_EQ(application.files.size(), 1) << log.calls.join('\n').toStdString();
    EXPECT_EQ(application.files[0].second, QString::fromLatin1(page));
    EXPECT_FALSE(log.calls.join('\n').contains("CRC mismatch"));
}

TEST_F(StreamReception, CompletesOnlyAtTheAnnouncedLengthAndDeliversOnce)
{
    // The second package ends in two zero bytes long before the announced length is reached.
    const QByteArray text = QByteArray("[lokomotive]") + QByteArray(4, '\0') + QByteArray("\nlok\n .name=BR 86\n");
    confirm("lokinfo");
    // The text has 34 bytes, so five packages follow the announce, and the last one holds two
    // bytes of text and six of padding. Stopping at the first zero byte would lose everything
    // after the header.
    const QList<QByteArray> frames = streamOf(text);
    // Interleave unrelated traffic: it must not disturb reception.
    for (const QByteArray& f : frames) {
        can.ParseReplyTVRL(frame("00 01 bb 78 08 43 54 3b ee 0b 01 00 00"));
        can.ParseReplyTVRL(f);
    }
    ASSERT_EQ(application.files.size(), 1);
    EXPECT_EQ(application.files[0].first, QStringLiteral("lokinfo"));
    // Equal sizes show both sides of the rule: zeros inside the announced length are kept, and the
    // padding beyond it is cut off.
    EXPECT_EQ(application.files[0].second.size(), text.size());
    // A stray package after completion delivers nothing again, and neither does a lone package.
    can.ParseReplyTVRL(frames.last());
    EXPECT_EQ(application.files.size(), 1);
    // Completion resets the length and empties the buffer. That is why a late package finds no
    // open stream and cannot start collecting again.
    EXPECT_EQ(can.pListLength, 0);
    EXPECT_TRUE(can.pListBuffer.isEmpty());
}

TEST_F(StreamReception, TruncatedStreamIsNotDeliveredAndTheNextConfirmationRestarts)
{
    const QByteArray text = "[lokomotive]\nlok\n .name=V 200\n .uid=0x4005\n";
    confirm("lokinfo");
    QList<QByteArray> frames = streamOf(text);
    // The text has 43 bytes in six packages. Without the last one 40 bytes have arrived, three
    // short of the length, so the stream stays open and undelivered.
    frames.removeLast();
    feed(frames);
    EXPECT_TRUE(application.files.isEmpty());
    // The confirmation has to discard those 40 bytes. A new announce alone would not do it, since
    // a repeated announce keeps what has been collected.
    confirm("lokinfo");
    feed(streamOf(text));
    ASSERT_EQ(application.files.size(), 1);
    EXPECT_EQ(application.files[0].second, QString::fromLatin1(text));
}

TEST_F(StreamReception, SecondAnnounceKeepsTheBytesSoFar)
{
    const QByteArray text = "[magnetartikel]\nartikel\n .id=1\n";   // 32 bytes
    confirm("maginfo");
    QList<QByteArray> frames = streamOf(text);
    // Index 2 lies between the first and the second package. Had the repeated announce cleared the
    // buffer, the three packages left would bring only 24 bytes, too few to complete the stream.
    frames.insert(2, frames[0]);   // the announce again after the first package
    feed(frames);
    ASSERT_EQ(application.files.size(), 1);
    EXPECT_EQ(application.files[0].second, QString::fromLatin1(text));
}

TEST_F(StreamReception, WrongCrcIsLoggedWithBothValuesAndStillDelivered)
{
    const QByteArray text = "[lokliste]\n";
    confirm("lokliste");
    feed(streamOf(text, -1, 0x1234));
    ASSERT_EQ(application.files.size(), 1);
    QByteArray padded = text;
    // The 11 bytes of text travel in two packages, and the receiver computes its CRC over all 16
    // bytes, padding included. The expected value must be computed the same way.
    padded.append(QByteArray(5, '\0'));
    // toUpper() also turns the 0x prefix into 0X, so the prefix is put back afterwards to match
    // the log's spelling.
    const QString computed = QStringLiteral("0x%1").arg(CANMaster13::CtDataSender_GenerateCRC(padded), 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
    EXPECT_TRUE(log.calls.contains(QStringLiteral("log: Datastream lokliste: CRC mismatch - announced 0x1234, received ") + computed))
        << log.calls.join('\n').toStdString();
}

// What reception found wrong travels with the stream it delivers as it arrived; a sound stream
// carries nothing, and one that stops before its length stays undelivered.
TEST_F(StreamReception, DamageFoundTravelsWithTheDeliveredStream)
{
    QByteArray text = "[lokomotive]\n";
    for (int i = 0; text.size() < 3000; ++i)
        text += "lokomotive\n .name=Lok " + QByteArray::number(i) + "\n";
    // Exactly 3000 bytes make 375 full packages without padding, so the cases below differ only in
    // what is announced or cut.
    text.truncate(3000);
    QByteArray padded = text;
    while (padded.size() % 8)
        padded.append('\0');
    const quint16 crc = CANMaster13::CtDataSender_GenerateCRC(padded);
    const struct {
        const char* what;
        // For the announced length and CRC, -1 means the real value, as in streamOf. cutPackages
        // counts the frames dropped from the end.
        int announced, announcedCrc, cutPackages;
        int deliveredBytes;   // -1: nothing delivered
        // Extra data is seen only inside the package that completes the stream. With 1500
        // announced, package 188 brings the total to 1504, four bytes too many. With 1496
        // announced, package 187 ends exactly on the length, and what follows meets a closed
        // stream. Both miss the CRC, which was computed over all 3000 bytes.
        bool crcMismatch, longer;
    } cases[] = {
        {"sound", -1, -1, 0, 3000, false, false},
        {"wrong CRC", -1, 0x1234, 0, 3000, true, false},
        {"1500 announced, 3000 sent", 1500, -1, 0, 1500, true, true},
        // A length on a package boundary leaves no bytes beyond it to see: the CRC tells.
        {"1496 announced, 3000 sent", 1496, -1, 0, 1496, true, false},
        {"stops before its length", -1, -1, 3, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        application.files.clear();
        application.damages.clear();
        confirm("lokinfo");
        QList<QByteArray> frames = streamOf(text, c.announced, c.announcedCrc);
        frames = frames.mid(0, frames.size() - c.cutPackages);
        feed(frames);
        // The case with three packages cut ends at 2976 of 3000 bytes. It has to leave the loop
        // here, since there is no damage entry to index below.
        if (c.deliveredBytes < 0) {
            EXPECT_TRUE(application.files.isEmpty());
            continue;
        }
        ASSERT_EQ(application.files.size(), 1);   // the packages beyond the length deliver nothing
        EXPECT_EQ(application.files[0].second, QString::fromLatin1(text.left(c.deliveredBytes)));
        // files and damages are filled side by side, one entry per delivered stream, so index 0 in
        // both belongs to the same stream.
        const can::StreamDamage& d = application.damages[0];
        EXPECT_EQ(d.crcMismatch, c.crcMismatch);
        EXPECT_EQ(d.longerThanAnnounced, c.longer);
        EXPECT_EQ(d.any(), c.crcMismatch || c.longer);
        EXPECT_EQ(d.announcedLength, c.deliveredBytes);
        EXPECT_EQ(d.announcedCrc, c.announcedCrc < 0 ? crc : c.announcedCrc);
        EXPECT_EQ(d.receivedCrc == d.announcedCrc, !c.crcMismatch);
    }
    // The log is not cleared between the cases, so the line written by the 1500-byte case is still
    // there after the loop.
    EXPECT_TRUE(log.calls.contains("log: Datastream lokinfo: data goes on past the announced length of 1500 bytes"))
        << log.calls.join('\n').toStdString();
}

// A packed payload that cannot be trusted is not delivered as a file: the application hears of
// it with no text and the reason, so that it can tell the user.
TEST_F(StreamReception, CompressedPayloadsThatLieOrAreCutAreRefused)
{
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    using Dropped = can::StreamDamage::Dropped;
    // 13 bytes repeated 20 times give the 260 that the table below uses as the true unpacked size.
    const QByteArray text = QByteArray("[lokomotive]\n").repeated(20);
    QByteArray changed = compressed(text);
    // XOR with a nonzero value is certain to change the byte. The middle lies behind the four size
    // bytes, so the declared size still reads 260 and only the packed data is damaged.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x5A);
    struct {
        const char* what;
        QByteArray payload;
        const char* logged;
        Dropped dropped;
        // Zero stands for a value never obtained. Three bytes are too few to hold a declared size,
        // and a size one byte over 64 MiB is refused before unpacking, so no unpacked size is
        // known.
        qint64 declared, unpacked;
    } cases[] = {
        {"declared size too small", compressed(text, text.size() - 10), "unpacked 260 bytes instead of the declared 250",
         Dropped::SizeMismatch, 250, 260},
        {"declared size too large", compressed(text, text.size() + 10), "unpacked 260 bytes instead of the declared 270",
         Dropped::SizeMismatch, 270, 260},
        {"declared size over the limit", compressed(text, qint64(64) * 1024 * 1024 + 1), "declared size 67108865 is too large",
         Dropped::DeclaredTooLarge, qint64(64) * 1024 * 1024 + 1, 0},
        {"shorter than the size field", QByteArray("\x00\x00\x01", 3), "compressed data too short", Dropped::CannotUnpack, 0, 0},
        {"cut", compressed(text).left(compressed(text).size() - 6), "cannot be unpacked", Dropped::CannotUnpack, 260, 0},
        {"a byte changed", changed, "cannot be unpacked", Dropped::CannotUnpack, 260, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.calls.clear();
        application.files.clear();
        application.damages.clear();
        confirm("loks");
        // streamOf announces the matching length and CRC for the damaged payload too, so reception
        // itself completes and only the unpacking can object.
        feed(streamOf(c.payload));
        // A refused payload still produces one entry, with the name and an empty text. An empty
        // text alone does not say why; the reason is in the damage entry of the same index.
        ASSERT_EQ(application.files.size(), 1);
        EXPECT_EQ(application.files[0].first, QStringLiteral("loks"));
        EXPECT_TRUE(application.files[0].second.isEmpty());
        const can::StreamDamage& d = application.damages[0];
        EXPECT_EQ(d.dropped, c.dropped);
        EXPECT_EQ(d.declaredSize, c.declared);
        EXPECT_EQ(d.unpackedSize, c.unpacked);
        EXPECT_TRUE(log.calls.join('\n').contains(QString::fromLatin1(c.logged))) << log.calls.join('\n').toStdString();
    }
    // The honest payload still goes through afterwards.
    application.files.clear();
    application.damages.clear();
    confirm("loks");
    feed(streamOf(compressed(text)));
    ASSERT_EQ(application.files.size(), 1);
    EXPECT_EQ(application.files[0].second, QString::fromLatin1(text));
    EXPECT_FALSE(application.damages[0].any());
}

TEST_F(StreamReception, OversizedAnnounceIsRefused)
{
    confirm("files");
    // Only the announce is sent: the refusal comes at once, before any package, and a length of
    // zero shows that no stream was opened. The value is the largest signed 32-bit number.
    feed({sender.CtDataSender_AnnounceConfigChange(0x7FFFFFFF, 0)});
    EXPECT_EQ(can.pListLength, 0);
    EXPECT_TRUE(log.calls.join('\n').contains("announced length 2147483647 is too large"));
    ASSERT_EQ(application.files.size(), 1);
    EXPECT_TRUE(application.files[0].second.isEmpty());
    EXPECT_EQ(application.damages[0].dropped, can::StreamDamage::Dropped::AnnouncedTooLarge);
    EXPECT_EQ(application.damages[0].announcedLength, 0x7FFFFFFF);
}

TEST_F(StreamReception, ClassificationAndNames)
{
    struct {
        // The name as confirmed, in raw bytes. In the last row the literal is split after \xB6
        // because the following f would otherwise be read as another hex digit of the escape.
        QByteArray name;
        QByteArray text;
        // The kind written to the log. The name decides, regardless of case; if it says nothing,
        // the section header in the text does, so "unknown" with [lokomotive] counts as lokinfo.
        // It is empty when neither is recognised.
        const char* logged;
        // The name the application receives. It keeps its case and umlauts but loses path parts
        // and control characters: ../a/b with a trailing 0x01 arrives as __a_b.
        const char* handedName;
        const char* prefix;
    } cases[] = {
        {"0 2", "[lok]\n .name=x\n", "loknamen", "0 2", "[lokomotive]\n[lok]"},
        {"unknown", "[lokomotive]\n", "lokinfo", "unknown", "[lokomotive]\n"},
        {"whatever", "plain text\n", "", "whatever", "plain text"},
        {"../a/b\x01", "[lokliste]\n", "lokliste", "__a_b", "[lokliste]"},
        {"LOKLISTE", "[x]\n", "lokliste", "LOKLISTE", "[x]"},
        {"K\xC3\xB6" "f 7", "[x]\n", "", "K\xC3\xB6" "f 7", "[x]"},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        application.files.clear();
        confirm(c.name);
        feed(streamOf(c.text));
        ASSERT_EQ(application.files.size(), 1) << c.name.constData();
        EXPECT_EQ(application.files[0].first, QString::fromUtf8(c.handedName)) << c.name.constData();
        EXPECT_TRUE(application.files[0].second.startsWith(QString::fromLatin1(c.prefix))) << c.name.constData();
        // contains() on a string list compares whole entries, so a row with an empty kind matches
        // only a log line that ends right after the colon and blank.
        EXPECT_TRUE(log.calls.contains(QStringLiteral("log: Found datastream: ") + QString::fromLatin1(c.logged)))
            << c.name.constData() << ": " << log.calls.join('\n').toStdString();
    }
    EXPECT_EQ(can.pListLoknamenRangeStart, -1);   // the last case had no range name
    confirm("0 2");
    feed(streamOf("[lok]\n"));
    // The range name "0 2" is split into start 0 and count 2. After a name that is no range the
    // start is -1, so 0 remains a valid start.
    EXPECT_EQ(can.pListLoknamenRangeStart, 0);
    EXPECT_EQ(can.pListLoknamenRangeCount, 2);
}

TEST(StreamNames, TableAndTests)
{
    EXPECT_EQ(CANMaster13::GetConfigFileName(0), QStringLiteral("lokinfo"));
    EXPECT_EQ(CANMaster13::GetConfigFileName(18), QStringLiteral("files"));
    // Valid indexes run from 0 to 18. One step outside on either side gives an empty name rather
    // than a failure.
    EXPECT_EQ(CANMaster13::GetConfigFileName(-1), QString());
    EXPECT_EQ(CANMaster13::GetConfigFileName(19), QString());
    // Any page number maps to the one table entry for gbs- pages. Other names must match in full:
    // lokstat1 is not found although lokstat is a stream name.
    EXPECT_EQ(CANMaster13::GetConfigFileIdx("gbs-3"), 10);
    EXPECT_EQ(CANMaster13::GetConfigFileIdx("loks"), 7);
    EXPECT_EQ(CANMaster13::GetConfigFileIdx("lokstat1"), -1);
    EXPECT_TRUE(CANMaster13::IsZLIBcompressedFileName("LOKS"));
    EXPECT_TRUE(CANMaster13::IsZLIBcompressedFileName("gbs-12"));
    EXPECT_FALSE(CANMaster13::IsZLIBcompressedFileName("lokstat1"));
    EXPECT_FALSE(CANMaster13::IsZLIBcompressedFileName("lokinfo"));
    // A range is exactly two numbers with a single blank between them. The list breaks this with
    // one number, a leading blank, two blanks, a letter, a third number and nothing at all.
    for (const char* no : {"12", " 12 3", "1  2", "1 a", "1 2 3", ""})
        EXPECT_FALSE(CANMaster13::IsLoknamenRangeFileName(QString::fromLatin1(no))) << no;
    EXPECT_TRUE(CANMaster13::IsLoknamenRangeFileName("10 25"));
}

TEST(StationText, Utf8WithWindows1252Fallback)
{
    EXPECT_EQ(can::decodeStationText("K\xC3\xB6nig"), QStringLiteral("K\u00F6nig"));
    // F6 followed by n is not valid UTF-8, so the whole text is read as Windows-1252. Byte 80
    // tells that code page from Latin-1, where it would be a control character instead of the euro
    // sign.
    EXPECT_EQ(can::decodeStationText("K\xF6nig \x80"), QStringLiteral("K\u00F6nig \u20AC"));
    // C3 opens a two-byte UTF-8 sequence, but the text ends there. The cut sequence counts as
    // invalid and falls back too, instead of yielding a replacement character.
    EXPECT_EQ(can::decodeStationText("\xC3"), QStringLiteral("\u00C3"));
}

}
