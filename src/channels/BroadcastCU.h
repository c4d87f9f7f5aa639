#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include "channels/CommandSender.h"
#include "channels/FrameReassembly.h"

// The UDP channel: one frame per datagram. The program keeps two of them, one that writes to the
// station and one that listens on the program's port; the set-up window gives each its role.
class BroadcastCU : public QUdpSocket, public channels::CommandSender {
    Q_OBJECT
public:
    explicit BroadcastCU(QObject* parent = nullptr);
    ~BroadcastCU() override;

    QString pAddress;
    bool pDisconnectedByUser = false;
    bool SendVstopPriorToTurn = true;
    qint64 VstopPriorToTurn = 0;
    bool SendOldSpeedAfterTurn = true;
    bool meIsPortIn = true;
    bool meIsPortOut = true;
    qint64 pPort = 0;

    void BroadcastCUConstructor();

    // Device 13 or 14 gets the bytes filled up as a frame, any other as they are.
    bool SendRawBytes(const QByteArray& bytes, qint64 device) override;

    // --- connection -----------------------------------------------------------------------------
    bool CheckPort() override;
    void SetPort(qint64 port);
    void SetExclusivelyAsPortIn();
    void SetExclusivelyAsPortOut();
    void SetAsPortInAndAsPortOut();
    void DoConnection();
    void TerminateConnection(qint64 syntax);
    // Reports the link as closed: by the user (who closes the socket right after), or after an
    // error of the socket, which stays bound. Closed by the user, what it had received is handled
    // and a stream still short of its end is told as cut off.
    void DoDisconnection(bool byUser);
    void Event_Error();
    void Poll();

    // --- writing and pauses -------------------------------------------------------------------------
    // False when the datagram was not written: not the writing object, not bound, or refused.
    bool SendBytesCS2(const QByteArray& frame);
    bool SendBytesZ21(const QByteArray& data);
    bool WaitAfterSendingCommand() override;
    bool WaitMagnetSwitchingTime() override;
    bool WaitMilliseconds(qint64 ms) override;
    bool WaitThenSwitchOff(qint64 ms, const std::function<void()>& off) override { return switchOffAtDeadline(ms, off); }

    // --- the medium, as the commands see it ------------------------------------------------------
    channels::ChannelKind Kind() const override { return channels::ChannelKind::Udp; }
    bool WriteFrame(const QByteArray& frame, channels::Step kind) override;
    channels::TurnSteps Turn() const override
    {
        return {SendVstopPriorToTurn, VstopPriorToTurn, SendOldSpeedAfterTurn, false};
    }
    QObject* Owner() override { return this; }

    // --- receiving -------------------------------------------------------------------------------
    void Event_DataAvailable();
    void ParseReplyCS2(const QByteArray& frame);

private:
    void dispatchReceived();
    void handleDatagram(const QByteArray& data);
    QString broadcastAddressText() const;
    QString localAddressText() const;

    void drainSocket();

    channels::DatagramQueue rx_;
    QByteArray readBuffer_;
    channels::ReceiveDispatch<BroadcastCU, channels::DatagramQueue> dispatch_{this, &BroadcastCU::dispatchReceived};
};
