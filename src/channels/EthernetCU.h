#pragma once
#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <memory>

#include "channels/CanChannel.h"
#include "channels/FrameReassembly.h"

class CANMaster13;

// The TCP channel: frames back to back on one connection to the station.
class EthernetCU : public QTcpSocket, public CanChannel {
    Q_OBJECT
public:
    explicit EthernetCU(QObject* parent = nullptr);
    ~EthernetCU() override;

    std::unique_ptr<CANMaster13> myCAN;
    bool pDisconnectedByUser = false;
    bool FlushBuffersAfterCommand = true;
    qint64 Vstop = 0;
    bool SendVstopPriorToTurn = true;
    bool SendOldSpeedAfterTurn = true;
    qint64 VstopPriorToTurn = 0;

    void EthernetCUConstructor();

    bool HasFrameBuilder() const override { return myCAN != nullptr; }
    void SendRawBytes(const QByteArray& bytes, qint64 device) override;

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
    void SendBytesCS2(const QByteArray& frame);
    void WriteString(const QByteArray& text);
    void FlushBuffer();
    void Poll();
    void ParseReplyCS2(const QByteArray& frame);
    void ParseCANdigitalBahnReply(const QByteArray& frame);
    // Received bytes of a frame whose rest has not arrived yet.
    qsizetype PendingReceivedBytes() const { return rx_.pendingBytes(); }

    // --- pauses ----------------------------------------------------------------------------------------
    bool WaitAfterSendingCommand();
    bool WaitMagnetSwitchingTime();
    bool WaitMilliseconds(qint64 ms);

    // --- loco -----------------------------------------------------------------------------------------
    void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax) override { LokBefehl(uid, speedStep, syntax, true); }
    void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax, bool flag);
    void LokHalt(qint64 uid, qint64 syntax);
    void LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax) override;
    void LokSofortHalt(qint64 uid, qint64 direction, qint64 syntax);
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax) override;
    void LokDecoderReset(qint64 uid, qint64 syntax);

    // --- accessories, routes, feedback ----------------------------------------------------------------
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms) override;
    void MagnetRot(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGruen(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGelb(qint64 address, qint64 syntax, qint64 ms);
    void MagnetBlau(qint64 address, qint64 syntax, qint64 ms);
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax) override;
    void S88Auslesen(qint64 module, qint64 syntax);
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax) override;

    // --- track power, devices, answers on the bus -------------------------------------------------------
    void Nothalt(qint64 syntax) override;
    void Freigabe(qint64 syntax) override;
    void GleisFormateFreigeben(bool flag1, bool flag2, bool flag3, qint64 syntax) override;
    void DeviceStatus(qint64 syntax) override;
    void DeviceInfo(qint64 syntax);
    void DevicePingAll(qint64 syntax) override;
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax) override;
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax) override;
    void DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax);
    void DeviceReset(qint64 uid, qint64 syntax);
    void DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax);
    void S88AbfrageGeraetekenner(qint64 uid, qint64 syntax) override;
    void DeviceSetMfxAccessoryWakeUp(qint64 syntax) override;
    void DeviceSetNAZ(qint64 value, qint64 syntax);
    void DeviceBootAll(qint64 syntax);
    void DeviceBoot(qint64 uid, qint64 syntax);
    void DeviceBootNoUpdate(qint64 uid, qint64 syntax);
    void DeviceBootRequestAll(qint64 syntax);
    void DeviceShutDown(qint64 syntax);
    void ReplyToDevicePing(qint64 syntax) override;
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax) override;

    // --- mfx and DCC/MM decoder configuration -------------------------------------------------------------
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax) override;
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax) override;
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax) override;
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax) override;
    void GetCVmfxLokName(qint64 uid, qint64 syntax);
    void GetCVsingle(qint64 uid, qint64 cv, qint64 syntax, qint64 unused, bool flag);
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 syntax, qint64 unused, bool flag);

    // --- track reporter modules ---------------------------------------------------------------------------
    void PingAllGleisReporterDeLuxeCCSchnitte2(qint64 syntax);
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 syntax);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId, qint64 syntax);

    // --- values ----------------------------------------------------------------------------------------
    qint64 GetVmax(qint64 syntax);
    qint64 GetVmin(qint64 syntax);
    qint64 DeviceGetNAZ(qint64 syntax);

    // --- configuration files --------------------------------------------------------------------------------
    void EntryUpload(const QString& fileId, const QString& text, qint64 syntax) override;
    void LokUpload(const QString& text, qint64 syntax);
    void GetConfigFileFromDevice(qint64 index, qint64 syntax) override;
    void GetConfigLokinfoFromDevice(const QString& name, qint64 syntax) override;

private:
    // Writes a built frame and flushes; a refused build writes nothing.
    bool sendFlush(const QByteArray& frame);
    void upload(const QByteArray& text, bool pause);
    void dispatchReceived();
    void handlePiece(const QByteArray& piece);

    // Received bytes not yet handled; a frame split across reads waits here for its rest.
    void takeReceived();
    channels::FrameReassembly rx_;
    channels::ReceiveDispatch<EthernetCU, channels::FrameReassembly> dispatch_{this, &EthernetCU::dispatchReceived};
    bool disconnecting_ = false;
    qint64 attemptPort_ = 0;
};
