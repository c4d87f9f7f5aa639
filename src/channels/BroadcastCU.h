#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUdpSocket>
#include <memory>

#include "channels/CanChannel.h"
#include "channels/FrameReassembly.h"

class CANMaster13;

// The UDP channel: one frame per datagram. The program keeps two of them, one that writes to the
// station and one that listens on the program's port; the set-up window gives each its role.
class BroadcastCU : public QUdpSocket, public CanChannel {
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
    std::unique_ptr<CANMaster13> myCAN;
    qint64 pPort = 0;

    void BroadcastCUConstructor();

    bool HasFrameBuilder() const override { return myCAN != nullptr; }
    void SendRawBytes(const QByteArray& bytes, qint64 device) override;

    // --- connection -----------------------------------------------------------------------------
    bool CheckPort() override;
    void SetPort(qint64 port);
    void SetExclusivelyAsPortIn();
    void SetExclusivelyAsPortOut();
    void SetAsPortInAndAsPortOut();
    void DoConnection();
    void TerminateConnection(qint64 syntax);
    void DoDisconnection(bool byUser);
    void Event_Error();
    void Poll();

    // --- writing and pauses -------------------------------------------------------------------------
    void SendBytesCS2(const QByteArray& frame);
    void SendBytesZ21(const QByteArray& data);
    bool WaitAfterSendingCommand();
    bool WaitMagnetSwitchingTime();
    bool WaitMilliseconds(qint64 ms);

    // --- receiving -------------------------------------------------------------------------------
    void Event_DataAvailable();
    void ParseReplyCS2(const QByteArray& frame);

    // --- driving ------------------------------------------------------------------------------------
    void Nothalt(qint64 syntax) override;
    void Freigabe(qint64 syntax) override;
    void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax) override;
    void LokUmschalten(qint64 uid, qint64 speedStep, qint64 direction, qint64 syntax) override;
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax) override;
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms) override;
    void MagnetRot(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGruen(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGelb(qint64 address, qint64 syntax, qint64 ms);
    void MagnetBlau(qint64 address, qint64 syntax, qint64 ms);
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax) override;
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax) override;

    // --- configuration and devices -----------------------------------------------------------------
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax) override;
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax) override;
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax) override;
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax) override;
    void LokDecoderReset(qint64 uid, qint64 syntax);
    void DeviceSetMfxAccessoryWakeUp(qint64 syntax) override;
    void DevicePingAll(qint64 syntax) override;
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax) override;
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax) override;
    void DeviceStatus(qint64 syntax) override;
    void GleisFormateFreigeben(bool flag1, bool flag2, bool flag3, qint64 syntax) override;
    void S88AbfrageGeraetekenner(qint64 uid, qint64 syntax) override;
    void ReplyToDevicePing(qint64 syntax) override;
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 syntax) override;

    // --- configuration files ---------------------------------------------------------------------
    void GetConfigFileFromDevice(qint64 index, qint64 syntax) override;
    void GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax) override;
    void EntryUpload(const QString& fileKind, const QString& entryText, qint64 syntax) override;

private:
    // Writes a built frame with its poll and, where asked, the pause; a refused build sends
    // nothing at all.
    bool sendStep(const QByteArray& frame, bool pause);
    void dispatchReceived();
    QString broadcastAddressText() const;
    QString localAddressText() const;

    void drainSocket();

    channels::DatagramQueue rx_;
    QByteArray readBuffer_;
    channels::ReceiveDispatch<BroadcastCU, channels::DatagramQueue> dispatch_{this, &BroadcastCU::dispatchReceived};
};
