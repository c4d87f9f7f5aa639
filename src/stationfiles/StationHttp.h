#pragma once
#include <QByteArray>
#include <QString>

// One HTTP GET at a time, waited for in a local event loop, with a time-out and a cap on the
// size of the body. Used for everything the program fetches from the station's web server.
class StationHttp {
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString error;   // why the request failed, when it did
    };

    // `url` must be complete ("http://host[:port]/path").
    static Result Get(const QString& url, qint64 timeoutMs, qint64 maxBytes);

    // A path as the station lists it, made safe for a URL: blanks and every character outside
    // the unreserved set and "/" are percent-encoded; existing escapes are kept.
    static QString EncodePath(const QString& path);

    static bool Busy();
};
