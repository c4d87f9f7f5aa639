#pragma once
#include <QByteArray>
#include <QString>

// One HTTP answer read as it arrives, in reads of any size. Qt's own client takes a chunked body
// that ends with the connection for whole; here a body counts as whole only when it reached its
// announced length or its last chunk, or, without either, when the server closed the connection
// to end it. Every byte is looked at a bounded number of times, however the answer is split into
// reads and however many interim answers come before the final one.
class HttpAnswer {
public:
    void take(const QByteArray& bytes);
    // The reason the answer is of no use when the connection ended now, or "" when the body is
    // whole; a body without a length of its own ends with the connection.
    QString endOfConnection();

    QByteArray raw;              // every byte received, interim answers included
    qsizetype bodyStart = -1;    // after the blank line that ends the final header
    qint64 length = -1;          // Content-Length, -1 when none
    bool chunked = false;
    QByteArray body;             // what has come of the body, chunked coding undone
    bool complete = false;
    QString malformed;           // why the answer cannot be read, in the user's language

private:
    bool readHeader();
    void readChunks();

    qsizetype headerStart = 0;   // where the header not yet read begins
    qsizetype scanned = 0;       // the search for the header's blank line resumes here
    qsizetype nextChunk = -1;    // where the next chunk's size line begins
    qint64 chunkSize = -1;       // the size of the chunk under way, -1 before its size line is read
    qsizetype chunkData = -1;    // where that chunk's bytes begin
    qsizetype lineScanned = 0;   // resume points of the searches for a size line's end and the trailer's
    qsizetype trailerScanned = 0;
};

namespace httpreasons {
// The reasons below are in the language `language` while one of these lives (-1: the language in
// force), for a reason that goes to the traffic log, which stays English. Never held across a wait.
class InLanguage {
public:
    explicit InLanguage(qint64 language);
    ~InLanguage();
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    qint64 before_;
};

// The reasons a request fails, in the language in force.
QString CutShortBytes(qint64 came, qint64 announced);
QString CutShortChunks();
QString NoAnswer();
QString NotHttp();
QString InvalidLength();
QString InvalidChunkSize();
QString TimeOut();
QString LargerThan(qint64 bytes);
QString StillRunning();
QString InvalidAddress(const QString& url);
QString Refused();
QString HostNotFound(const QString& host);
QString Unreachable();
// A failure of the connection the program has no words of its own for; `systemText` is what the
// system or Qt called it.
QString ConnectionFailed(const QString& systemText);
}
