#pragma once
#include <QProcess>
#include <QString>

// Two connected pseudo-terminals from socat: a serial line without hardware. The pair lives as
// long as the object.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Starts socat and reads the two device names; false when socat is missing or silent.
    bool start(int timeoutMs = 5000);
    // Ends socat, and with it both lines, as an adapter does that is unplugged.
    void stop();
    QString first() const { return first_; }
    QString second() const { return second_; }

private:
    QProcess proc_;
    QString first_;
    QString second_;
};
