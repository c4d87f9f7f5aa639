#pragma once
#include <QByteArray>
#include <QString>

class QObject;

// One HTTP GET at a time, waited for with the event loop running, with a time-out and a cap on the
// size of the body. Used for everything the program fetches from the station's web server.
class StationHttp {
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString error;   // why the request failed, when it did
        // The owner went away or the program is quitting while the request ran: the caller
        // returns at once, touching nothing it held before.
        bool abandoned = false;
    };

    // `url` must be complete ("http://host[:port]/path"). `owner` is what waits for the answer
    // (a window, the application). The reason of a failure is in `reasonLanguage` (-1: the
    // language in force; 0, English, for a reason that only goes to the traffic log).
    static Result Get(const QObject* owner, const QString& url, qint64 timeoutMs, qint64 maxBytes,
                      qint64 reasonLanguage = -1);

    // A path as the station lists it, made safe for a URL: blanks and every character outside
    // the unreserved set and "/" are percent-encoded; existing escapes are kept.
    static QString EncodePath(const QString& path);

    static bool Busy();
};
