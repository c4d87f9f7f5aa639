#include "stationfiles/StationHttp.h"

#include <cctype>
#include <QTcpSocket>
#include <QUrl>

#include "platform/GuardedWait.h"
#include "stationfiles/HttpAnswer.h"

namespace {
bool gBusy = false;

// Qt's texts are English whatever the user chose; the failures a user meets are told in the
// program's own words, any other one with Qt's text in parentheses.
QString socketFailure(QAbstractSocket::SocketError e, const QString& host, const QString& qtText)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return httpreasons::Refused();
    case QAbstractSocket::HostNotFoundError: return httpreasons::HostNotFound(host);
    case QAbstractSocket::SocketTimeoutError: return httpreasons::TimeOut();
    case QAbstractSocket::NetworkError: return httpreasons::Unreachable();
    default: return httpreasons::ConnectionFailed(qtText);
    }
}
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

StationHttp::Result StationHttp::Get(const QObject* owner, const QString& url, qint64 timeoutMs, qint64 maxBytes,
                                     qint64 reasonLanguage)
{
    Result result;
    // Each piece of this function that words a reason holds its own: none lives across the wait.
    using InLanguage = httpreasons::InLanguage;
    if (gBusy) {
        const InLanguage words(reasonLanguage);
        // A nested wait (a menu command during a running fetch) must not start a second request.
        result.error = httpreasons::StillRunning();
        return result;
    }
    const QUrl qurl(url, QUrl::StrictMode);
    if (!qurl.isValid() || qurl.scheme() != QLatin1String("http") || qurl.host().isEmpty()) {
        const InLanguage words(reasonLanguage);
        result.error = httpreasons::InvalidAddress(url);
        return result;
    }
    gBusy = true;
    // Declared before the socket, so that they outlive the handlers that write them.
    HttpAnswer answer;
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
        const InLanguage words(reasonLanguage);
        answer.take(socket.readAll());
        if (!answer.malformed.isEmpty()) {
            failure = answer.malformed;
            ended = true;
        } else if (maxBytes > 0 && answer.raw.size() - qMax<qsizetype>(answer.bodyStart, 0) > maxBytes) {
            failure = httpreasons::LargerThan(maxBytes);
            ended = true;
        } else if (answer.complete) {
            ended = true;
        }
    });
    auto connectionEnded = [&] {
        if (ended)
            return;
        const InLanguage words(reasonLanguage);
        if (socket.isOpen())
            answer.take(socket.readAll());
        failure = answer.endOfConnection();
        if (failure.isEmpty() && maxBytes > 0 && answer.body.size() > maxBytes)
            failure = httpreasons::LargerThan(maxBytes);
        ended = true;
    };
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, connectionEnded);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError e) {
        if (ended)
            return;
        // Closed or reset (Qt tells the two apart no further): the answer says what it lacks,
        // and a body that has no length of its own ends here.
        if (e == QAbstractSocket::RemoteHostClosedError) {
            connectionEnded();
            return;
        }
        const InLanguage words(reasonLanguage);
        failure = socketFailure(e, qurl.host(), socket.errorString());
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
        const InLanguage words(reasonLanguage);
        result.error = httpreasons::TimeOut();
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
