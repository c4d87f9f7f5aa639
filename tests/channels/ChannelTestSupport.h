#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <ostream>

#include "TestSupport.h"
#include "TrafficLogTestSupport.h"
#include "can/CANMaster13.h"
#include "channels/PingList.h"
#include "channels/TrafficLog.h"
#include "channels/TrafficLogModel.h"
#include "common/Settings.h"

// A frame builder whose parser only records what the channel hands it.
class RecordingCAN : public CANMaster13 {
public:
    void ParseReplyTVRL(const QByteArray& frame) override { parsed.append(frame); }
    QList<QByteArray> parsed;
};

// A parser whose handler of the first frame waits with events running, as the program's
// handlers do (the mfx read cycle waits for its reply inside one).
class WaitingCAN : public CANMaster13 {
public:
    void ParseReplyTVRL(const QByteArray& frame) override
    {
        parsed.append(frame);
        if (waiting)
            ++parsedWhileWaiting;
        if (parsed.size() == 1 && whileWaiting) {
            waiting = true;
            whileWaiting();
            waiting = false;
        }
    }
    QList<QByteArray> parsed;
    int parsedWhileWaiting = 0;
    bool waiting = false;
    std::function<void()> whileWaiting;
};

// Three distinct frames for order checks.
inline QList<QByteArray> threeFrames()
{
    return {QByteArray::fromHex("0031bb78084354 3bee022bffff"), QByteArray::fromHex("00000300050000000001000000"),
            QByteArray::fromHex("0023bb780800000005010000 0a")};
}

// Settings and connection state back to their defaults between tests.
inline void resetConnectionSettings()
{
    AppSettings& a = settings();
    a.gEthernetAddr.clear();
    a.gEthernetCard = -1;
    a.gEthernetPort = 15731;
    a.gEthernetProtocol = -1;
    a.gUseEthernet = true;
    a.gDevice = 13;
    a.gComPort = -1;
    a.gComCTS = false;
    a.gEtherProtFensterClearingLimit = 5000;
    a.gSyntaxCS2ReplyToPing = true;
    a.gSyntaxCS2IgnoreCmdMfxSeek = false;
    a.gDelayTicksCommand = 1;
    a.gDebugging = false;
    a.gLanguage = 0;
    a.gBroadCastAcceptInFromAll = true;
    a.gBroadCastAcceptInFromRemote = true;
    a.gBroadCastAcceptInFrom255 = true;
    a.gBroadCastAcceptInFromLocal = false;
    pingList().gPingResults.clear();
}
