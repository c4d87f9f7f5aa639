#include "stationfiles/HttpAnswer.h"

#include <QList>

#include "base/Captions.h"

namespace {
// The first `needle` at or after `from`, resuming where the last failed search through the same
// `resume` stopped, so that bytes arriving a few at a time are not searched again and again.
qsizetype findFrom(const QByteArray& raw, QByteArrayView needle, qsizetype from, qsizetype* resume)
{
    const qsizetype at = raw.indexOf(needle, qMax(from, *resume - (needle.size() - 1)));
    *resume = at < 0 ? raw.size() : 0;
    return at;
}

qint64 gReasonLanguage = -1;

// Never empty: the callers read an empty reason as no failure at all. A cell left empty in the
// language in force gives the English text, a missing row its key.
QString reason(const char* key)
{
    const QString table = QStringLiteral("files");
    QString text = gReasonLanguage >= 0 ? captions::text(table, QLatin1String(key), gReasonLanguage)
                                        : captions::text(table, QLatin1String(key));
    if (text.isEmpty())
        text = captions::text(table, QLatin1String(key), 0);
    return text.isEmpty() ? QString::fromLatin1(key) : text;
}
}

void HttpAnswer::take(const QByteArray& bytes)
{
    raw += bytes;
    if (bodyStart < 0 && !readHeader())
        return;
    if (chunked)
        readChunks();
    else if (length >= 0 && raw.size() - bodyStart >= length) {
        body = raw.mid(bodyStart, length);
        complete = true;
    }
}

QString HttpAnswer::endOfConnection()
{
    if (!malformed.isEmpty())
        return malformed;
    if (bodyStart < 0)
        return httpreasons::NoAnswer();
    if (complete)
        return QString();
    if (chunked)
        return httpreasons::CutShortChunks();
    if (length >= 0)
        return httpreasons::CutShortBytes(raw.size() - bodyStart, length);
    body = raw.mid(bodyStart);
    complete = true;
    return QString();
}

bool HttpAnswer::readHeader()
{
    // Interim answers (100 Continue) have no body: the final answer follows them, each read in turn.
    for (;;) {
        // Some servers end their lines with a bare line feed; the first empty line ends the header.
        qsizetype end = -1;
        qsizetype blankLine = 0;
        while (end < 0) {
            const qsizetype nl = raw.indexOf('\n', qMax(scanned, headerStart));
            if (nl < 0) {
                scanned = raw.size();
                return false;
            }
            scanned = nl + 1;
            if (nl - 1 >= headerStart && raw.at(nl - 1) == '\n') {
                end = nl - 1;
                blankLine = 2;
            } else if (nl - 3 >= headerStart && raw.at(nl - 1) == '\r' && raw.at(nl - 2) == '\n'
                       && raw.at(nl - 3) == '\r') {
                end = nl - 3;
                blankLine = 4;
            }
        }
        const QList<QByteArray> lines = raw.mid(headerStart, end - headerStart).split('\n');
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        bool numeric = false;
        int status = 0;
        if (statusLine.size() >= 2)
            status = statusLine.at(1).toInt(&numeric);
        if (!statusLine.first().startsWith("HTTP/") || !numeric) {
            malformed = httpreasons::NotHttp();
            return false;
        }
        headerStart = end + blankLine;
        if (status >= 100 && status < 200)
            continue;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                length = value.toLongLong(&ok);
                if (!ok || length < 0) {
                    malformed = httpreasons::InvalidLength();
                    return false;
                }
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                chunked = true;
            }
        }
        bodyStart = headerStart;
        nextChunk = bodyStart;
        // A chunked body is measured by its chunks, whatever a length says.
        if (chunked)
            length = -1;
        return true;
    }
}

void HttpAnswer::readChunks()
{
    while (!complete && malformed.isEmpty()) {
        if (chunkSize < 0) {
            const qsizetype eol = findFrom(raw, "\r\n", nextChunk, &lineScanned);
            if (eol < 0)
                return;
            QByteArray sizeText = raw.mid(nextChunk, eol - nextChunk);
            if (const qsizetype ext = sizeText.indexOf(';'); ext >= 0)
                sizeText.truncate(ext);
            bool ok = false;
            const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                malformed = httpreasons::InvalidChunkSize();
                return;
            }
            chunkSize = size;
            chunkData = eol + 2;
        }
        if (chunkSize == 0) {
            // The last chunk, then trailer lines up to an empty one.
            complete = findFrom(raw, "\r\n\r\n", chunkData - 2, &trailerScanned) >= 0;
            return;
        }
        // Compared without adding to the size: a size line may announce up to 2^63 - 1 bytes.
        const qint64 after = raw.size() - chunkData;
        if (after < 2 || after - 2 < chunkSize)
            return;
        body += raw.mid(chunkData, chunkSize);
        nextChunk = chunkData + chunkSize + 2;
        chunkSize = -1;
    }
}

namespace httpreasons {
InLanguage::InLanguage(qint64 language) : before_(gReasonLanguage) { gReasonLanguage = language; }
InLanguage::~InLanguage() { gReasonLanguage = before_; }

QString CutShortBytes(qint64 came, qint64 announced)
{
    return reason("HttpCutShortBytes").arg(came).arg(announced);
}
QString CutShortChunks() { return reason("HttpCutShortChunks"); }
QString NoAnswer() { return reason("HttpNoAnswer"); }
QString NotHttp() { return reason("HttpNotHttp"); }
QString InvalidLength() { return reason("HttpInvalidLength"); }
QString InvalidChunkSize() { return reason("HttpInvalidChunkSize"); }
QString TimeOut() { return reason("HttpTimeOut"); }
QString LargerThan(qint64 bytes) { return reason("HttpLargerThan").arg(bytes); }
QString StillRunning() { return reason("HttpStillRunning"); }
QString InvalidAddress(const QString& url) { return reason("HttpInvalidAddress").arg(url); }
QString Refused() { return reason("HttpRefused"); }
QString HostNotFound(const QString& host) { return reason("HttpHostNotFound").arg(host); }
QString Unreachable() { return reason("HttpUnreachable"); }
QString ConnectionFailed(const QString& systemText) { return reason("HttpConnectionFailed").arg(systemText); }
}
