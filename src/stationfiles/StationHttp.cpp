#include "stationfiles/StationHttp.h"

#include <cctype>
#include <QTcpSocket>
#include <QUrl>

#include "platform/GuardedWait.h"

namespace {
bool gBusy = false;

// One answer read as it arrives. Qt's own client takes a chunked body that ends with the
// connection for whole; here a body counts as whole only when it reached its announced length
// or its last chunk, or, without either, when the server closed the connection to end it.
struct Answer {
    QByteArray raw;
    qsizetype bodyStart = -1;   // after the blank line that ends the header
    qint64 length = -1;          // Content-Length, -1 when none
    bool chunked = false;
    qsizetype nextChunk = -1;    // where the next chunk's size line begins
    QByteArray body;             // what has come of the body, chunked coding undone
    bool complete = false;
    QString malformed;

    void take(const QByteArray& bytes)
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
    // The body so far when the connection ended; an answer that ends before it is whole is cut.
    QString endOfConnection()
    {
        if (!malformed.isEmpty())
            return malformed;
        if (bodyStart < 0)
            return QStringLiteral("the connection ended before an answer came");
        if (complete)
            return QString();
        if (chunked)
            return QStringLiteral("answer cut short: the connection ended before the last chunk");
        if (length >= 0)
            return QStringLiteral("answer cut short: %1 of %2 bytes").arg(raw.size() - bodyStart).arg(length);
        body = raw.mid(bodyStart);
        complete = true;
        return QString();
    }

private:
    bool readHeader()
    {
        // Some servers end their lines with a bare line feed; the first empty line ends the header.
        qsizetype end = raw.indexOf("\r\n\r\n");
        qsizetype blankLine = 4;
        if (const qsizetype bare = raw.indexOf("\n\n"); bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            blankLine = 2;
        }
        if (end < 0)
            return false;
        const QList<QByteArray> lines = raw.left(end).split('\n');
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        bool numeric = false;
        int status = 0;
        if (statusLine.size() >= 2)
            status = statusLine.at(1).toInt(&numeric);
        if (!statusLine.first().startsWith("HTTP/") || !numeric) {
            malformed = QStringLiteral("not an HTTP answer");
            return false;
        }
        // An interim answer (100 Continue) has no body: the final answer follows it.
        if (status >= 100 && status < 200) {
            raw.remove(0, end + blankLine);
            return readHeader();
        }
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
                    malformed = QStringLiteral("invalid Content-Length");
                    return false;
                }
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                chunked = true;
            }
        }
        bodyStart = end + blankLine;
        nextChunk = bodyStart;
        // A chunked body is measured by its chunks, whatever a length says.
        if (chunked)
            length = -1;
        return true;
    }
    void readChunks()
    {
        while (!complete && malformed.isEmpty()) {
            const qsizetype eol = raw.indexOf("\r\n", nextChunk);
            if (eol < 0)
                return;
            QByteArray sizeText = raw.mid(nextChunk, eol - nextChunk);
            if (const qsizetype ext = sizeText.indexOf(';'); ext >= 0)
                sizeText.truncate(ext);
            bool ok = false;
            const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                malformed = QStringLiteral("invalid chunk size");
                return;
            }
            if (size == 0) {
                // The last chunk, then trailer lines up to an empty one.
                complete = raw.indexOf("\r\n\r\n", eol) >= 0;
                return;
            }
            if (raw.size() - (eol + 2) < size + 2)
                return;
            body += raw.mid(eol + 2, size);
            nextChunk = eol + 2 + size + 2;
        }
    }
};
}

bool StationHttp::Busy()
{
    return gBusy;
}

QString StationHttp::EncodePath(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    QString out;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.at(i));
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                                || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        const bool escape = c == '%' && i + 2 < utf8.size() && isxdigit(static_cast<unsigned char>(utf8.at(i + 1)))
                            && isxdigit(static_cast<unsigned char>(utf8.at(i + 2)));
        if (unreserved || escape)
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("%%1").arg(int(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

StationHttp::Result StationHttp::Get(const QObject* owner, const QString& url, qint64 timeoutMs, qint64 maxBytes)
{
    Result result;
    if (gBusy) {
        // A nested wait (a menu command during a running fetch) must not start a second request.
        result.error = QStringLiteral("another request to the station is still running");
        return result;
    }
    const QUrl qurl(url, QUrl::StrictMode);
    if (!qurl.isValid() || qurl.scheme() != QLatin1String("http") || qurl.host().isEmpty()) {
        result.error = QStringLiteral("invalid address: ") + url;
        return result;
    }
    gBusy = true;
    // Declared before the socket, so that they outlive the handlers that write them.
    Answer answer;
    QString failure;
    bool ended = false;
    QTcpSocket socket;
    const quint16 port = quint16(qurl.port(80));
    QByteArray target = qurl.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (qurl.hasQuery())
        target += '?' + qurl.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = qurl.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (port != 80)
        host += ':' + QByteArray::number(port);
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
        socket.write("GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        if (ended)
            return;
        answer.take(socket.readAll());
        if (!answer.malformed.isEmpty()) {
            failure = answer.malformed;
            ended = true;
        } else if (maxBytes > 0 && answer.raw.size() - qMax<qsizetype>(answer.bodyStart, 0) > maxBytes) {
            failure = QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
            ended = true;
        } else if (answer.complete) {
            ended = true;
        }
    });
    auto connectionEnded = [&] {
        if (ended)
            return;
        if (socket.isOpen())
            answer.take(socket.readAll());
        failure = answer.endOfConnection();
        if (failure.isEmpty() && maxBytes > 0 && answer.body.size() > maxBytes)
            failure = QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
        ended = true;
    };
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, connectionEnded);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError e) {
        if (ended)
            return;
        // The server closing the connection ends a body that has no length of its own.
        if (e == QAbstractSocket::RemoteHostClosedError && answer.bodyStart >= 0) {
            connectionEnded();
            return;
        }
        failure = socket.errorString();
        ended = true;
    });
    socket.connectToHost(qurl.host(), port);
    const qint64 timeoutTicks = qMax<qint64>(1, (qMin<qint64>(timeoutMs, 24LL * 3600 * 1000) * 60 + 999) / 1000);
    if (!waitUntilFor(owner, timeoutTicks, [&] { return ended; }, QEventLoop::ExcludeUserInputEvents)) {
        // Only what this function made itself is touched from here on.
        socket.abort();
        gBusy = false;
        result.abandoned = true;
        result.error = QStringLiteral("cancelled");
        return result;
    }
    if (!ended) {
        socket.abort();
        result.error = QStringLiteral("time-out");
    } else if (!failure.isEmpty()) {
        result.error = failure;
    } else {
        // An HTTP error status still carries a body the callers judge.
        result.ok = true;
        result.body = answer.body;
    }
    gBusy = false;
    return result;
}
