#include "stationfiles/StationHttp.h"

#include <cctype>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "platform/GuardedWait.h"

namespace {
bool gBusy = false;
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
    // Declared before the manager, so that they outlive the reply that writes them.
    bool tooLarge = false;
    QByteArray body;
    QNetworkAccessManager manager;
    QNetworkRequest request(qurl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::readyRead, &manager, [&] {
        body += reply->readAll();
        if (maxBytes > 0 && body.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    const qint64 timeoutTicks = qMax<qint64>(1, (qMin<qint64>(timeoutMs, 24LL * 3600 * 1000) * 60 + 999) / 1000);
    if (!reply->isFinished()
        && !waitForSignalFor(owner, timeoutTicks, reply.data(), &QNetworkReply::finished,
                             QEventLoop::ExcludeUserInputEvents)) {
        // Only what this function made itself is touched from here on.
        gBusy = false;
        result.abandoned = true;
        result.error = QStringLiteral("cancelled");
        return result;
    }
    const bool timedOut = reply && !reply->isFinished();
    if (timedOut)
        reply->abort();
    if (reply && !tooLarge && !timedOut)
        body += reply->readAll();
    if (timedOut) {
        result.error = QStringLiteral("time-out");
    } else if (tooLarge) {
        result.error = QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
    } else if (reply && reply->error() != QNetworkReply::NoError
               && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0) {
        // Transport failures only: an HTTP error status still carries a body the callers judge.
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.body = body;
    }
    if (reply)
        reply->deleteLater();
    gBusy = false;
    return result;
}
