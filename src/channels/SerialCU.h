#pragma once
#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <memory>

#include "channels/CanChannel.h"
#include "channels/FrameReassembly.h"

class CANMaster13;

// The serial CAN adapter: 13-byte frames back to back on a serial line, written under the
// adapter's CTS/RTS handshake and paced by a pause after every frame.
class SerialCU : public QSerialPort, public CanChannel {
    Q_OBJECT
public:
    explicit SerialCU(QObject* parent = nullptr);
    ~SerialCU() override;

    // Received bytes; a frame split across reads waits here for its rest.
    channels::FrameReassembly myOwnBuffer;
    qint64 CCS2Baud = 17;
    qint64 CCS2Bits = 3;
    qint64 CCS2Parity = 0;
    qint64 CCS2Stop = 0;
    std::unique_ptr<CANMaster13> myCAN;
    qint64 CCS2MsgLen = 13;
    bool pMyPortIsOpen = false;
    qint64 Vstop = 0;

    void SerialCUConstructor();

    // --- port set-up ----------------------------------------------------------------------------
    void SetPort(qint64 portIndex);
    QString GetPortName(qint64 portIndex);
    void InitAnyPort(qint64 baudIndex, qint64 bitsIndex, qint64 parityIndex, qint64 stopIndex, qint64 deviceKind);
    bool CheckPort() override;
    bool IsOpened() const { return pMyPortIsOpen; }
    void ShowNoPortSelected();
    void SetLineStateNotificationRequest();
    qint64 GetCCS2Baud() const { return CCS2Baud; }
    qint64 GetCCS2Bits() const { return CCS2Bits; }
    qint64 GetCCS2Parity() const { return CCS2Parity; }
    qint64 GetCCS2Stop() const { return CCS2Stop; }
    bool CheckCCSchnitte2GlobalSettings();
    bool CheckCCSchnitte2USBPortStandards();
    void DebuggingProtokoll() {}

    // --- receiving, writing, pacing ------------------------------------------------------------------
    void Event_DataAvailable();
    void WriteByte(qint64 value);
    void WriteString(const QByteArray& text);
    // Returns whether the bytes went out; the handshake may refuse them.
    bool WriteFastString(const QByteArray& text);
    void WriteFastStringCCSchnitte2(const QByteArray& frame);
    bool WaitAfterSendingCommand();
    bool WaitMagnetSwitchingTime();
    bool WaitAfterSendingByte();
    bool Wait150milliseconds();
    bool Wait16milliseconds();
    bool WaitMilliseconds(qint64 ms);

    // --- loco ----------------------------------------------------------------------------------------
    void LokBefehlCCSchnitte2speed(qint64 uid, qint64 speedStep);
    void LokUmschaltenCCSchnitte2(qint64 uid, qint64 oldSpeedStep, qint64 direction);
    void LokSofortHaltCCSchnitte2(qint64 uid, qint64 direction);
    void FunktionsBefehlCCSchnitte2(qint64 uid, qint64 function, bool on);
    void LokDecoderReset(qint64 uid);
    void LokDecoderResetCCSchnitte2(qint64 uid) { LokDecoderReset(uid); }

    // --- accessories, routes, feedback -------------------------------------------------------------------
    void MagnetBefehlMitAusCCSchnitte2(qint64 address, qint64 position, qint64 syntax, qint64 ms);
    void MagnetRotCCSchnitte2(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGruenCCSchnitte2(qint64 address, qint64 syntax, qint64 ms);
    void MagnetGelbCCSchnitte2(qint64 address, qint64 syntax, qint64 ms);
    void MagnetBlauCCSchnitte2(qint64 address, qint64 syntax, qint64 ms);
    void MemoryFahrstrasseAktivierenCCSchnitte2(qint64 route, qint64 syntax);
    void S88AuslesenCCSchnitte2(qint64 module);
    void S88KontaktSetzenCCSchnitte2(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 unused);

    // --- track power, devices, answers on the bus ------------------------------------------------------------
    void NotHaltCCSchnitte2();
    void FreigabeCCSchnitte2();
    void GleisFormateFreigebenCCSchnitte2(bool flag1, bool flag2, bool flag3);
    void DeviceStatusCCSchnitte2();
    void RequestDeviceInfosCCSchnitte2();
    void RequestDevicePingCCSchnitte2();
    void RequestDeviceChannelCCSchnitte2(qint64 uid, qint64 index);
    void RequestDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel);
    void SetDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel, qint64 value);
    void DeviceResetCCSchnitte2(qint64 uid);
    void DeviceSetGeraetekennerCCSchnitte2(qint64 uid, qint64 deviceId);
    void S88AbfrageGeraetekennerCCSchnitte2(qint64 uid);
    void DeviceSetMfxAccessoryWakeUpCCSchnitte2();
    void DeviceSetNAZCCSchnitte2(qint64 value);
    void DeviceBootAllCCSchnitte2();
    void DeviceBootCCSchnitte2(qint64 uid);
    void DeviceBootNoUpdateCCSchnitte2(qint64 uid);
    void DeviceRequestAllCCSchnitte2();
    void ReplyToDevicePingCCSchnitte2();
    void ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(qint64 index);

    // --- decoder configuration --------------------------------------------------------------------------------
    void CVRequestCCSchnitte2mfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count);
    void CVWriteCCSchnitte2mfx(qint64 uid, qint64 cv, qint64 index, qint64 value);
    void CVRequestCCSchnitte2mfxBlockbeschreibung(qint64 uid, qint64 cv);
    void CVRequestCCSchnitte2mfxLokSpeedtable(qint64 uid, qint64 cv);
    void CVRequestCCSchnitte2mfxLokName(qint64 uid);
    void CVRequestCCSchnitte2mfxLokSymbol(qint64 uid);
    void CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function);
    void CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count);
    void CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag);

    // --- track reporter modules, streams ----------------------------------------------------------------------
    void PingAllGleisReporterDeLuxeCCSchnitte2();
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId);
    void GetConfigFileFromDeviceCCSchnitte2(qint64 fileIndex);
    void GetConfigLokinfoFromDeviceCCSchnitte2(const QString& name);

    // --- values ------------------------------------------------------------------------------------------
    qint64 GetVmaxCCSchnitte2();
    qint64 GetVminCCSchnitte2();
    qint64 DeviceGetNAZCCSchnitte2();
    bool CheckCCSchnitte2LocalIDisValidVehicleID(qint64 uid);

    // --- the commands under the network channels' names (the syntax code is not used) ---------------
    bool HasFrameBuilder() const override { return myCAN != nullptr; }
    // Device 9 (the adapter) takes a frame at full speed; any other device gets the bytes written
    // and waits until they are out.
    void SendRawBytes(const QByteArray& bytes, qint64 device) override;
    void LokBefehl(qint64 uid, qint64 speedStep, qint64) override { LokBefehlCCSchnitte2speed(uid, speedStep); }
    void LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64) override
    {
        LokUmschaltenCCSchnitte2(uid, oldSpeedStep, direction);
    }
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64) override
    {
        FunktionsBefehlCCSchnitte2(uid, function, on);
    }
    void Freigabe(qint64) override { FreigabeCCSchnitte2(); }
    void Nothalt(qint64) override { NotHaltCCSchnitte2(); }
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms) override
    {
        MagnetBefehlMitAusCCSchnitte2(address, position, syntax, ms);
    }
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax) override
    {
        MemoryFahrstrasseAktivierenCCSchnitte2(route, syntax);
    }
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax) override
    {
        S88KontaktSetzenCCSchnitte2(device, contact, oldState, newState, syntax);
    }
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64) override
    {
        CVRequestCCSchnitte2mfxCVandIndex(uid, cv, index, count);
    }
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64) override
    {
        CVWriteCCSchnitte2mfx(uid, cv, index, value);
    }
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64) override
    {
        CVRequestCCSchnitte2mfxBlockbeschreibung(uid, cv);
    }
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64) override { CVRequestCCSchnitte2mfxLokSpeedtable(uid, cv); }
    void DeviceSetMfxAccessoryWakeUp(qint64) override { DeviceSetMfxAccessoryWakeUpCCSchnitte2(); }
    void DevicePingAll(qint64) override { RequestDevicePingCCSchnitte2(); }
    void DeviceStatus(qint64) override { DeviceStatusCCSchnitte2(); }
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64) override { RequestDeviceChannelCCSchnitte2(uid, index); }
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64) override
    {
        RequestDeviceMesswertCCSchnitte2(uid, channel);
    }
    void GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64) override
    {
        GleisFormateFreigebenCCSchnitte2(mm2, dcc, mfx);
    }
    void S88AbfrageGeraetekenner(qint64 uid, qint64) override { S88AbfrageGeraetekennerCCSchnitte2(uid); }
    void ReplyToDevicePing(qint64) override { ReplyToDevicePingCCSchnitte2(); }
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64) override
    {
        ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(index);
    }
    void GetConfigFileFromDevice(qint64 index, qint64) override { GetConfigFileFromDeviceCCSchnitte2(index); }
    void GetConfigLokinfoFromDevice(const QString& name, qint64) override { GetConfigLokinfoFromDeviceCCSchnitte2(name); }
    // Entries are uploaded over the network only.
    void EntryUpload(const QString&, const QString&, qint64) override {}

private:
    // The common tail of every command: write the frame and pause; a refused build sends nothing.
    bool writeStep(const QByteArray& frame);
    bool waitForClearToSend(int& failures);
    void waitTransmitted();
    bool pauseTicks(qint64 delay);
    void dispatchReceived();
    void handleFrame(const QByteArray& frame);

    bool portSelected_ = false;
    channels::ReceiveDispatch<SerialCU, channels::FrameReassembly> dispatch_{this, &SerialCU::dispatchReceived};
};
