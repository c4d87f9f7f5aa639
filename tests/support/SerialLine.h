#pragma once
#include <QSerialPort>
#include <QStringList>
#include <gtest/gtest.h>

#include "PtyPair.h"

class SerialCU;

namespace testsupport {

// The program's serial channel against the far end of a socat pty pair: the pair's first device
// is the machine's only serial port, the test holds the second as the adapter and the bus behind
// it. While it lives the machine lists that port; it gives the list back when it goes.
class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Starts the pair, lists its first device as the machine's serial port and opens the far end.
    ::testing::AssertionResult plugIn();
    // The serial adapter on that port chosen in the settings, and a new channel object for it.
    SerialCU* chooseChannel();
    // The channel chosen and opened without booting the bus, so that the far end reads only what
    // the test makes the program write.
    ::testing::AssertionResult openChannel();
    // Both ends closed, then the pair started anew and the far end opened again: a line pulled and
    // plugged back in. The program's side stays closed.
    ::testing::AssertionResult replug();
    // Both ends closed and the machine's own port list back.
    void close();

    QSerialPort& farEnd() { return far_; }
    PtyPair& pty() { return pty_; }

private:
    PtyPair pty_;
    QStringList names_;
    QSerialPort far_;
    bool listed_ = false;
};

// The program's serial port opened as the settings say but without the boot frame, whose bytes
// would come first in what the far end reads; the setting is left as it was.
void openSerialWithoutBoot();
}
