#pragma once
#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "channels/CommandSender.h"
#include "channels/FrameReassembly.h"

// The TCP channel: frames back to back on one connection to the station.
class EthernetCU : public QTcpSocket, public channels::CommandSender {
    Q_OBJECT
public:
    explicit EthernetCU(QObject* parent = nullptr);
    ~EthernetCU() override;

    bool pDisconnectedByUser = false;
    bool FlushBuffersAfterCommand = true;
    qint64 Vstop = 0;
    bool SendVstopPriorToTurn = true;
    bool SendOldSpeedAfterTurn = true;
    qint64 VstopPriorToTurn = 0;

    void EthernetCUConstructor();

    bool SendRawBytes(const QByteArray& bytes, qint64 device) override;

    // --- connection -------------------------------------------------------------------------------
    void InitEthernet();
    // Connects to the station; a port outside 1 to 65535 or an empty address is reported as a
    // failed connection at once instead of being handed to the socket.
    void ConnectToStation(const QString& address, qint64 port);
    bool CheckPort() override;
    void Event_Connected();
    void Event_Error();
    void TerminateConnection(qint64 syntax);
    void DoDisconnection(bool byUser);
    QString GetFullStatusText();

    // --- receiving and writing ------------------------------------------------------------------------
    void Event_DataAvailable();
    // False when the frame was not written: not connected, or the socket refused it.
    bool SendBytesCS2(const QByteArray& frame);
    // False when the text could not be written (not connected, or the socket refused it).
    bool WriteString(const QByteArray& text);
    void FlushBuffer();
    void Poll();
    void ParseReplyCS2(const QByteArray& frame);
    void ParseCANdigitalBahnReply(const QByteArray& frame);

    // --- pauses ----------------------------------------------------------------------------------------
    bool WaitAfterSendingCommand() override;
    bool WaitMagnetSwitchingTime() override;
    bool WaitMilliseconds(qint64 ms) override;
    bool WaitThenSwitchOff(qint64 ms, const std::function<void()>& off) override { return switchOffAtDeadline(ms, off); }

    // --- the medium, as the commands see it --------------------------------------------------------
    channels::ChannelKind Kind() const override { return channels::ChannelKind::Tcp; }
    // Ordinary commands are flushed as FlushBuffersAfterCommand says; feedback and name requests
    // always.
    bool WriteFrame(const QByteArray& frame, channels::Step kind) override;
    channels::TurnSteps Turn() const override
    {
        return {SendVstopPriorToTurn, VstopPriorToTurn, SendOldSpeedAfterTurn, false};
    }
    QObject* Owner() override { return this; }

    // --- commands of this channel only ------------------------------------------------------------------
    using channels::CommandSender::LokBefehl;
    void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax, bool) { LokBefehl(uid, speedStep, syntax); }
    void LokHalt(qint64 uid, qint64 syntax);
    void LokSofortHalt(qint64 uid, qint64 direction, qint64 syntax);
    void S88Auslesen(qint64 module, qint64 syntax);
    void DeviceShutDown(qint64) {}
    void GetCVsingle(qint64 uid, qint64 cv, qint64 syntax, qint64 unused, bool flag);
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 syntax, qint64 unused, bool flag);
    void PingAllGleisReporterDeLuxeCCSchnitte2(qint64 syntax);
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 syntax);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId, qint64 syntax);
    void LokUpload(const QString& text, qint64 syntax);

    // --- values ----------------------------------------------------------------------------------------
    qint64 GetVmax(qint64 syntax);
    qint64 GetVmin(qint64 syntax);
    qint64 DeviceGetNAZ(qint64 syntax);

private:
    void dispatchReceived();
    void handlePiece(const QByteArray& piece);
    // No byte came for a while: what waits for the bytes after it is decided now.
    void burstOver();
    // The link has closed: what was received is handled, the bytes of no whole frame logged.
    void handleLeftOver();

    // Received bytes not yet handled; a frame split across reads waits here for its rest.
    void takeReceived();
    channels::FrameReassembly rx_{13, channels::canFrameLook};
    QTimer quiet_;
    channels::ReceiveDispatch<EthernetCU, channels::FrameReassembly> dispatch_{this, &EthernetCU::dispatchReceived};
    bool disconnecting_ = false;
    qint64 attemptPort_ = 0;
};
