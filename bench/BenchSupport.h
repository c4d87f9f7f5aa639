#pragma once
// What the benchmarks of the receive path share: a parser that counts what reaches it, and the
// application they run in (offscreen, never the user's own preferences, no boxes or beeps).
#include <QApplication>
#include <QByteArray>
#include <QStandardPaths>

#include "UdpLoopback.h"
#include "can/CANMaster13.h"
#include "channels/BroadcastCU.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "shell/App.h"

namespace benchsupport {

// Counts what reaches the parser and then parses it for real.
class CountingCAN : public CANMaster13 {
public:
    void ParseReplyTVRL(const QByteArray& frame) override
    {
        ++count;
        CANMaster13::ParseReplyTVRL(frame);
    }
    qint64 count = 0;
};

// The application's receiving UDP object listening on a free loopback port (`localPort()`), with
// the counter as its parser; it takes the counter over.
inline BroadcastCU* listeningUdp(CountingCAN* counter)
{
    settings().gEthernetAddr = QStringLiteral("127.0.0.1");
    connection().ReserveBroadcastSocketsInRAM();
    BroadcastCU* in = connection().gBroadcastInDevice;
    testsupport::listenOnFreePort(in);
    counter->Init();
    in->myCAN.reset(counter);
    return in;
}

inline int offscreenFirst()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    return 0;
}

struct QuietApplication {
    QuietApplication(int& argc, char** argv) : qapp((offscreenFirst(), argc), argv)
    {
        helpers().messageHook = [](const QString&) {};
        helpers().beepHook = [] {};
    }
    QApplication qapp;
    App application;
};

}
