/*
 * Checks the reader that puts an HTTP answer together from reads of any size. Bytes go in through
 * take until the answer is complete or malformed; if it is not complete, endOfConnection decides
 * whether it ends there properly or gives the reason why not. The tests vary the size of the
 * reads, the way the body is delimited and the user's language, and compare body and reason.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Settings.h"
#include "stationfiles/HttpAnswer.h"

namespace {
// The result of one answer: reason is empty exactly when complete is true.
struct Outcome {
    bool complete = false;
    QByteArray body;
    QString reason;   // what the answer says when the connection ends after its last byte
};

// The answer fed in reads of `step` bytes, then the connection ends.
Outcome readInSteps(const QByteArray& bytes, qsizetype step)
{
    HttpAnswer a;
    // Stops as soon as the answer is complete or malformed, so later bytes are not fed in. The
    // last read may be shorter than step, as mid stops at the end.
    for (qsizetype at = 0; at < bytes.size() && a.malformed.isEmpty() && !a.complete; at += step)
        a.take(bytes.mid(at, step));
    Outcome o;
    // Has to come before complete and body are copied: an answer without a length is completed
    // only by the end of the connection, so endOfConnection can still change both.
    o.reason = a.complete ? QString() : a.endOfConnection();
    o.complete = a.complete;
    o.body = a.body;
    return o;
}

// 13 + 9 + 10 = 32 bytes, the 32 in the "32 of 99 bytes" reasons.
const QByteArray kBody = "[lokomotive]\n version\n .minor=3\n";

// However the bytes of an answer are split into reads, they give the same body, and an answer
// that is cut gives the same reason.
TEST(HttpAnswerTest, EveryReadSizeGivesTheSameAnswer)
{
    const QByteArray length = QByteArray::number(kBody.size());
    // Chunk sizes are hexadecimal: after 5 bytes the remaining 27 are announced as 1b. With
    // chunks, the Content-Length of 3 is ignored. The size 7fffffffffffffff is the largest signed
    // 64-bit number, so adding a position to it would overflow; it has to count as a chunk that
    // never arrives in full.
    const struct {
        const char* what;
        QByteArray bytes;
        QByteArray body;
        const char* reason;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n" + kBody, kBody, ""},
        {"bare line feeds", "HTTP/1.0 200 OK\nContent-Length: " + length + "\n\n" + kBody, kBody, ""},
        {"ends with the connection", "HTTP/1.0 200 OK\r\n\r\n" + kBody, kBody, ""},
        {"interim answers first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\nX: 1\n\nHTTP/1.1 200 OK\r\nContent-Length: " + length
             + "\r\n\r\n" + kBody,
         kBody, ""},
        {"chunked, with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n5;x=y\r\n" + kBody.left(5) + "\r\n"
             + QByteArray::number(kBody.size() - 5, 16) + "\r\n" + kBody.mid(5) + "\r\n0\r\nX-Sum: 1\r\n\r\n",
         kBody, ""},
        {"chunked, cut before the last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" + kBody.left(5) + "\r\n", QByteArray(),
         "answer cut short: the connection ended before the last chunk"},
        {"shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n" + kBody, QByteArray(),
         "answer cut short: 32 of 99 bytes"},
        {"no blank line", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", QByteArray(),
         "the connection ended before an answer came"},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", QByteArray(), "not an HTTP answer"},
        {"interim answer, then not HTTP", "HTTP/1.1 100 Continue\r\n\r\nhello\r\n\r\n", QByteArray(),
         "not an HTTP answer"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\n" + kBody, QByteArray(), "invalid Content-Length"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", QByteArray(),
         "invalid chunk size"},
        {"a chunk larger than any answer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n" + kBody + "\r\n0\r\n\r\n",
         QByteArray(), "answer cut short: the connection ended before the last chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Steps from one byte to the whole answer put a read boundary at each place, also between
        // the \r and \n of a line end and inside a chunk size.
        for (qsizetype step = 1; step <= c.bytes.size(); ++step) {
            const Outcome o = readInSteps(c.bytes, step);
            ASSERT_EQ(o.reason, QString::fromUtf8(c.reason)) << "reads of " << step;
            ASSERT_EQ(o.complete, o.reason.isEmpty()) << "reads of " << step;
            // The body of an answer that was cut is not compared, so the empty bodies in the table
            // only fill the column.
            if (o.complete) {
                ASSERT_EQ(o.body, c.body) << "reads of " << step;
            }
        }
    }
}

// Long runs before the body (a megabyte of header, 100,000 interim answers) are read once, in
// reads as small as a byte: searching the whole buffer again at each read would not end here.
TEST(HttpAnswerTest, LongHeadersAndManyInterimAnswersAreReadOnce)
{
    const QByteArray length = QByteArray::number(kBody.size());
    // 1000 lines of 1013 bytes make about a megabyte of header; the interim answers below are
    // 100,000 times 25 bytes, 2.5 million in all. Read byte by byte, a search from the start each
    // time would look at some 3 million million bytes.
    const QByteArray wideHeader = "HTTP/1.1 200 OK\r\n" + QByteArray("X-Padding: " + QByteArray(1000, 'p') + "\r\n").repeated(1000)
                                  + "Content-Length: " + length + "\r\n\r\n" + kBody;
    const QByteArray interim = QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(100000) + "HTTP/1.1 200 OK\r\nContent-Length: "
                               + length + "\r\n\r\n" + kBody;
    for (const QByteArray* answer : {&wideHeader, &interim}) {
        for (const qsizetype step : {qsizetype(1), qsizetype(1460), answer->size()}) {
            const Outcome o = readInSteps(*answer, step);
            EXPECT_TRUE(o.complete) << o.reason.toStdString() << " reads of " << step;
            EXPECT_EQ(o.body, kBody) << "reads of " << step;
        }
    }
}

TEST(HttpAnswerTest, ReasonsAreInTheUsersLanguage)
{
    const struct {
        qint64 language;
        QString cutChunks, cutBytes, notHttp, timeOut, larger;
    } languages[] = {
        {2, "Antwort abgebrochen: die Verbindung endete vor dem letzten Block", "Antwort abgebrochen: 32 von 99 Bytes",
         "keine HTTP-Antwort", "Zeitüberschreitung", "Antwort größer als 67108864 Bytes"},
        {1, "réponse interrompue : la connexion s'est terminée avant le dernier bloc",
         "réponse interrompue : 32 octets reçus sur 99", "ce n'est pas une réponse HTTP", "délai dépassé",
         "réponse de plus de 67108864 octets"},
    };
    for (const auto& l : languages) {
        // Set before the answers are read, because the reasons are worded in the language chosen
        // at that time.
        settings().gLanguage = l.language;
        EXPECT_EQ(readInSteps("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n", 7).reason, l.cutChunks);
        EXPECT_EQ(readInSteps("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n" + kBody, 7).reason, l.cutBytes);
        EXPECT_EQ(readInSteps("<html>\r\n\r\n", 7).reason, l.notHttp);
        EXPECT_EQ(httpreasons::TimeOut(), l.timeOut);
        // 64 * 1024 * 1024 is 67108864, the number in both texts.
        EXPECT_EQ(httpreasons::LargerThan(64 * 1024 * 1024), l.larger);
    }
    // The setting is shared with other tests, which expect the English reasons.
    settings().gLanguage = 0;
}
}
