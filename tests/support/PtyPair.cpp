/*
 * Runs socat as a child process that joins two pseudo-terminals, and learns their device names
 * from what it logs on standard error. A start succeeds only after both names and the line about
 * the transfer loop have been read. Stopping kills the child, and the destructor does the same.
 */
#include "PtyPair.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

PtyPair::PtyPair() = default;

PtyPair::~PtyPair()
{
    stop();
}

void PtyPair::stop()
{
    if (proc_.state() != QProcess::NotRunning) {
        proc_.kill();
        proc_.waitForFinished(3000);
    }
}

bool PtyPair::start(int timeoutMs)
{
    proc_.setReadChannel(QProcess::StandardError);
    proc_.start(QStringLiteral("socat"),
                {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                 QStringLiteral("pty,raw,echo=0")});
    if (!proc_.waitForStarted(timeoutMs))
        return false;
    static const QRegularExpression re(QStringLiteral("PTY is (\\S+)"));
    QByteArray err;
    QDeadlineTimer deadline(timeoutMs);
    // socat reports both devices, then "starting data transfer loop" once both are ready.
    while (!deadline.hasExpired()) {
        if (!proc_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        // Output arrives in arbitrary pieces, so it is gathered and searched from the beginning
        // each time.
        err += proc_.readAllStandardError();
        auto it = re.globalMatch(QString::fromLocal8Bit(err));
        QStringList names;
        while (it.hasNext())
            names.append(it.next().captured(1));
        if (names.size() >= 2 && err.contains("starting data transfer loop")) {
            first_ = names[0];
            second_ = names[1];
            return true;
        }
    }
    return false;
}
