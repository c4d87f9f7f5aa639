/*
 * Checks the one traffic log that channels, reply parser and other parts write into, together with
 * the list model that shows it. Text and frames go in through the log object or the free
 * functions; the model keeps the rows, trims the oldest and tells the view about changes in
 * batches. Therefore count() and rowText() follow each call at once, while rowCount() and data()
 * show the state last announced. The log outlives a single test, so SetUp resets the settings and
 * empties it each time.
 */
#include "TestSupport.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "can/CANReceivers.h"
#include "channels/FrameText.h"
#include "channels/TrafficLog.h"
#include "channels/TrafficLogModel.h"
#include "common/Settings.h"

namespace {
// The log the channels write into; no window is needed for it to collect.
class TrafficLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetConnectionSettings();
        testsupport::clearTrafficLog();
    }
    channels::TrafficLog& log = channels::trafficLog();
    // Belongs to the log; the fixture only reads through it.
    TrafficLogModel* m = channels::trafficLog().model();
};

TEST_F(TrafficLogTest, RowIsTimeStampDashText)
{
    log.AddLine(QStringLiteral("abc"));
    ASSERT_EQ(m->count(), 1);
    // The stamp must be a real time of day with two digits each: hours 00 to 23, minutes and
    // seconds 00 to 59.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - abc$"))
                    .match(m->rowText(0))
                    .hasMatch())
        << m->rowText(0).toStdString();
}

TEST_F(TrafficLogTest, LineBreaksSplitRowsWithoutEmptyOnes)
{
    struct Case {
        const char* text;
        QStringList rows;
    };
    // A run of breaks in whatever mix counts as one, so "a\r\n\r\nb" gives two rows. A break at
    // the end adds no row, and a text of breaks alone gives none at all. The last case takes
    // characters of two and three UTF-8 bytes through unchanged.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\n", {"a"}},
        {"\r\n", {}},
        {"", {}},
        {"\xC3\xBC-\xE2\x82\xAC", {QStringLiteral("\u00FC-\u20AC")}},
    };
    for (const Case& c : cases) {
        testsupport::clearTrafficLog();
        log.AddLine(QString::fromUtf8(c.text));
        EXPECT_EQ(testsupport::trafficLogTexts(), c.rows) << c.text;
    }
    // One call, one stamp.
    testsupport::clearTrafficLog();
    log.AddLine(QStringLiteral("x\ny"));
    // The first eight characters are the stamp, hh:mm:ss.
    EXPECT_EQ(m->rowText(0).left(8), m->rowText(1).left(8));
}

TEST_F(TrafficLogTest, LimitTrimsOncePerCallAndZeroSwitchesOff)
{
    // With a limit of 1 the log still grows to 5000 rows. From there each call removes one old
    // row, however many it adds.
    settings().gEtherProtFensterClearingLimit = 1;
    for (int i = 0; i < 5000; ++i)
        log.AddLine(QString::number(i));
    ASSERT_EQ(m->count(), 5000);
    log.AddLine(QStringLiteral("new"));
    EXPECT_EQ(m->count(), 5000);
    // Row "0" was dropped to make room for "new", so "1" is now the oldest.
    EXPECT_EQ(testsupport::trafficLogTexts().first(), QStringLiteral("1"));
    log.AddLine(QStringLiteral("a\nb\nc"));
    // Three rows came in and one went out: 5000 - 1 + 3 = 5002.
    EXPECT_EQ(m->count(), 5002);

    // Zero stops new rows from both entrances but leaves the 5002 already there.
    settings().gEtherProtFensterClearingLimit = 0;
    EXPECT_FALSE(channels::trafficLogOn());
    log.AddLine(QStringLiteral("ignored"));
    channels::log(QStringLiteral("ignored too"));
    EXPECT_EQ(m->count(), 5002);

    settings().gEtherProtFensterClearingLimit = 5000;
    EXPECT_TRUE(channels::trafficLogOn());
    testsupport::clearTrafficLog();
    for (int i = 0; i < 25010; ++i)
        log.AddLine(QStringLiteral("r"));
    // With the limit at 5000 even 25010 rows stay, so the setting is not a plain number of rows.
    EXPECT_EQ(m->count(), 25010);
}

TEST_F(TrafficLogTest, ViewCatchesUpWithTrimmingBetweenFlushes)
{
    settings().gEtherProtFensterClearingLimit = 1;
    for (int i = 0; i < 5000; ++i)
        log.AddLine(QString::number(i));
    // Announces the 5000 rows, so the view has a known state before trimming starts.
    m->flush();
    // Each late row pushes out one old one, so the rows "0" to "9" are gone from the log while the
    // view has not been told yet.
    for (int i = 0; i < 10; ++i)
        log.AddLine(QStringLiteral("late") + QString::number(i));
    // Before the batch is announced the view still shows what it knew, shifted correctly.
    EXPECT_EQ(m->rowCount(), 5000);
    // View row 0 was "0", which no longer exists, so it has no text. View row 10 must still read
    // "10": the model has to allow for the ten removed rows when it looks up a view row.
    EXPECT_FALSE(m->data(m->index(0), Qt::DisplayRole).isValid());
    EXPECT_TRUE(m->data(m->index(10), Qt::DisplayRole).toString().endsWith(QStringLiteral(" - 10")));
    // The coalescing timer announces the batch without anyone asking.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return m->data(m->index(4999), Qt::DisplayRole).toString().endsWith(QStringLiteral("late9")); }, 2000));
    // After the announcement the old rows "10" to "4999" (4990 of them) and the ten late ones make
    // 5000 again, with "10" at the top and "late9" at the bottom.
    EXPECT_EQ(m->rowCount(), 5000);
    EXPECT_TRUE(m->data(m->index(4999), Qt::DisplayRole).toString().endsWith(QStringLiteral("late9")));
    EXPECT_TRUE(m->data(m->index(0), Qt::DisplayRole).toString().endsWith(QStringLiteral(" - 10")));
}

// Every way a channel logs a frame reads as it did when the text was built at once; rows that
// carry their own text sit between them and survive removals around them.
TEST_F(TrafficLogTest, FrameRowsReadAsTheirTextForms)
{
    // The literal holds 14 bytes, which is why the cases take left(13) to get one frame.
    const QByteArray frame = QByteArray::fromHex("0009bb7806000040060190000000");
    const QByteArray shortDatagram = QByteArray::fromHex("00310300");
    const QByteArray twoFrames = frame.left(13) + frame.left(13);
    const QByteArray z21 = QByteArray::fromHex("0800500001000000");
    struct Case {
        FrameLine kind;
        QByteArray bytes;
        QString text;
    };
    // InWithLength adds a note only when the size is not 13: 4 bytes are too short, two frames of
    // 26 bytes too long, and a single frame reads like a plain In row. An empty frame still gives
    // a row.
    const Case cases[] = {
        {FrameLine::In, frame.left(13), QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::InCdb, frame.left(13), QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame.left(13)) + " cdb"},
        {FrameLine::InWithLength, shortDatagram,
         QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(shortDatagram) + "     (too short: 4)"},
        {FrameLine::InWithLength, frame.left(13), QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::InWithLength, twoFrames,
         QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(twoFrames) + "     (too long: 26)"},
        {FrameLine::Out, frame.left(13), QStringLiteral("out: ") + FrameText::gmConvertToCANviewString(frame.left(13))},
        {FrameLine::OutZ21, z21, QStringLiteral("out: ") + FrameText::gmConvertToZ21viewString(z21)},
        {FrameLine::In, QByteArray(), QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(QByteArray())},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // The number is the row of the frame the note follows: 0, 2, 4 and so on, as each case
        // adds two rows.
        const QString note = QStringLiteral("note ") + QString::number(expected.size());
        log.AddFrame(c.kind, c.bytes);
        log.AddLine(note);
        expected << c.text << note;
    }
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - in: "))
                    .match(m->rowText(0))
                    .hasMatch());

    // Removing text rows frees their texts for later rows without disturbing the others.
    m->removeViewRows({1, 3, 4});
    // Goes from the highest index down, so that a removal does not shift the ones still to come.
    // Rows 1 and 3 are notes and row 4 is a frame, so both kinds of row are removed.
    for (int i : {4, 3, 1})
        expected.removeAt(i);
    log.AddLine(QStringLiteral("late a"));
    log.AddLine(QStringLiteral("late b"));
    expected << QStringLiteral("late a") << QStringLiteral("late b");
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);

    // The zero limit has to silence AddFrame just as it does AddLine.
    settings().gEtherProtFensterClearingLimit = 0;
    log.AddFrame(FrameLine::Out, frame);
    EXPECT_EQ(testsupport::trafficLogTexts(), expected);
}

// The reply parser reaches the same log through its receivers, as the channels and the other
// parts of the program do through the free functions: one list, in the order written.
TEST_F(TrafficLogTest, ParserChannelsAndOtherPartsShareOneLog)
{
    can::TrafficLogReceiver* receiver = can::CANReceivers::instance().trafficLog();
    // Compared as receiver pointers, because a base-class pointer need not hold the same address
    // as the object itself.
    ASSERT_EQ(receiver, static_cast<can::TrafficLogReceiver*>(&log));
    receiver->AddLine(QStringLiteral("from the parser"));
    channels::logFrame(FrameLine::Out, QByteArray::fromHex("00000300050000000001000000"));
    channels::log(QStringLiteral("from elsewhere"));
    // The frame passed to logFrame must stand between the two texts, which shows that no writer
    // has a queue of its own.
    EXPECT_EQ(testsupport::trafficLogTexts(),
              QStringList({"from the parser", "out: 00000300 5 00000000 01 00 00 00", "from elsewhere"}));
}
}
