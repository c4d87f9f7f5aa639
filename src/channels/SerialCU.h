#pragma once
#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include "channels/CommandSender.h"
#include "channels/FrameReassembly.h"

// The serial CAN adapter: 13-byte frames back to back on a serial line, written under the
// adapter's CTS/RTS handshake and paced by a pause after every frame.
class SerialCU : public QSerialPort, public channels::CommandSender {
    Q_OBJECT
public:
    explicit SerialCU(QObject* parent = nullptr);
    ~SerialCU() override;

    // Received bytes; a frame split across reads waits here for its rest.
    channels::FrameReassembly myOwnBuffer{13, channels::canFrameLook};
    qint64 CCS2Baud = 17;
    qint64 CCS2Bits = 3;
    qint64 CCS2Parity = 0;
    qint64 CCS2Stop = 0;
    qint64 CCS2MsgLen = 13;
    bool pMyPortIsOpen = false;
    qint64 Vstop = 0;

    void SerialCUConstructor();

    // --- port set-up ----------------------------------------------------------------------------
    void SetPort(qint64 portIndex);
    QString GetPortName(qint64 portIndex);
    void InitAnyPort(qint64 baudIndex, qint64 bitsIndex, qint64 parityIndex, qint64 stopIndex, qint64 deviceKind);
    // Whether commands can go out: a port is selected and open and has not gone away. An open
    // port shows its handshake state in the set-up status.
    bool CheckPort() override;
    bool IsOpened() const { return pMyPortIsOpen; }
    // Closes the port; what it received before is handled first.
    void closePort();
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
    // False when a byte could not go; the bytes after it are not sent.
    bool WriteString(const QByteArray& text);
    // Returns whether the bytes went out; the handshake may refuse them.
    bool WriteFastString(const QByteArray& text);
    bool WriteFastStringCCSchnitte2(const QByteArray& frame);
    bool WaitAfterSendingCommand() override;
    bool WaitMagnetSwitchingTime() override;
    bool WaitAfterSendingByte();
    bool Wait150milliseconds();
    bool Wait16milliseconds();
    bool WaitMilliseconds(qint64 ms) override;
    // The off goes at the deadline itself; the answers that go out in the switching time keep
    // clear of it.
    bool WaitThenSwitchOff(qint64 ms, const std::function<void()>& off) override;
    // Gone, or closed: nothing more can be written.
    bool LinkLost() const override { return lost_ || !isOpen(); }

    // --- the line's pace: see Transport -----------------------------------------------------------------
    bool PacesByLine() const override { return true; }
    void HoldLineForPause() override;
    qint64 MsUntilFreeForAnswer() override;

    // --- the medium, as the commands see it ------------------------------------------------------------
    channels::ChannelKind Kind() const override { return channels::ChannelKind::Serial; }
    // A decoder's configuration requests come one after another for as long as a read lasts:
    // they go behind the answers already waiting, so that a bus asking meanwhile is answered.
    bool WriteFrame(const QByteArray& frame, channels::Step step) override;
    // A turn always starts from speed 0 and is paced by the adapter's own steps.
    channels::TurnSteps Turn() const override;
    QObject* Owner() override { return this; }
    // Device 9 (the adapter) takes a frame at full speed; any other device gets the bytes written
    // and waits until they are out.
    bool SendRawBytes(const QByteArray& bytes, qint64 device) override;

    // --- the adapter's names for the commands (the syntax code is not used) -------------------------------
    void LokBefehlCCSchnitte2speed(qint64 uid, qint64 speedStep) { LokBefehl(uid, speedStep, 0); }
    void LokUmschaltenCCSchnitte2(qint64 uid, qint64 oldSpeedStep, qint64 direction)
    {
        LokUmschalten(uid, oldSpeedStep, direction, 0);
    }
    void LokSofortHaltCCSchnitte2(qint64 uid, qint64 direction);
    void FunktionsBefehlCCSchnitte2(qint64 uid, qint64 function, bool on) { FunktionsBefehl(uid, function, on, 0); }
    // Written without a traffic-log line.
    void LokDecoderReset(qint64 uid);
    void LokDecoderResetCCSchnitte2(qint64 uid) { LokDecoderReset(uid); }

    void MagnetBefehlMitAusCCSchnitte2(qint64 address, qint64 position, qint64 syntax, qint64 ms)
    {
        MagnetBefehlMitAus(address, position, syntax, ms);
    }
    void MagnetRotCCSchnitte2(qint64 address, qint64 syntax, qint64 ms) { MagnetRot(address, syntax, ms); }
    void MagnetGruenCCSchnitte2(qint64 address, qint64 syntax, qint64 ms) { MagnetGruen(address, syntax, ms); }
    void MagnetGelbCCSchnitte2(qint64 address, qint64 syntax, qint64 ms) { MagnetGelb(address, syntax, ms); }
    void MagnetBlauCCSchnitte2(qint64 address, qint64 syntax, qint64 ms) { MagnetBlau(address, syntax, ms); }
    void MemoryFahrstrasseAktivierenCCSchnitte2(qint64 route, qint64 syntax) { MemoryFahrstrasseAktivieren(route, syntax); }
    void S88AuslesenCCSchnitte2(qint64 module);
    void S88KontaktSetzenCCSchnitte2(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64)
    {
        S88KontaktSetzen(device, contact, oldState, newState, 0);
    }

    void NotHaltCCSchnitte2() { Nothalt(0); }
    void FreigabeCCSchnitte2() { Freigabe(0); }
    void GleisFormateFreigebenCCSchnitte2(bool mm2, bool dcc, bool mfx) { GleisFormateFreigeben(mm2, dcc, mfx, 0); }
    void DeviceStatusCCSchnitte2() { DeviceStatus(0); }
    void RequestDeviceInfosCCSchnitte2() { DeviceInfo(0); }
    void RequestDevicePingCCSchnitte2() { DevicePingAll(0); }
    void RequestDeviceChannelCCSchnitte2(qint64 uid, qint64 index) { DeviceChannelRequest(uid, index, 0); }
    void RequestDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel) { DeviceMesswertRequest(uid, channel, 0); }
    void SetDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel, qint64 value)
    {
        DeviceMesswertSet(uid, channel, value, 0);
    }
    void DeviceResetCCSchnitte2(qint64 uid) { DeviceReset(uid, 0); }
    void DeviceSetGeraetekennerCCSchnitte2(qint64 uid, qint64 deviceId) { DeviceSetGeraetekenner(uid, deviceId, 0); }
    void S88AbfrageGeraetekennerCCSchnitte2(qint64 uid) { S88AbfrageGeraetekenner(uid, 0); }
    void DeviceSetMfxAccessoryWakeUpCCSchnitte2() { DeviceSetMfxAccessoryWakeUp(0); }
    void DeviceSetNAZCCSchnitte2(qint64 value) { DeviceSetNAZ(value, 0); }
    void DeviceBootAllCCSchnitte2() { DeviceBootAll(0); }
    void DeviceBootCCSchnitte2(qint64 uid) { DeviceBoot(uid, 0); }
    void DeviceBootNoUpdateCCSchnitte2(qint64 uid) { DeviceBootNoUpdate(uid, 0); }
    void DeviceRequestAllCCSchnitte2() { DeviceBootRequestAll(0); }
    void ReplyToDevicePingCCSchnitte2() { ReplyToDevicePing(0); }
    void ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(qint64 index)
    {
        ReplyToAbfrageStatusDatenKonfiguration(index, 0);
    }

    void CVRequestCCSchnitte2mfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count)
    {
        GetCVmfxMultiple(uid, cv, index, count, 0);
    }
    void CVWriteCCSchnitte2mfx(qint64 uid, qint64 cv, qint64 index, qint64 value) { SetCVmfxSingle(uid, cv, index, value, 0); }
    void CVRequestCCSchnitte2mfxBlockbeschreibung(qint64 uid, qint64 cv) { GetCVmfxLokBlockbeschreibung(uid, cv, 0); }
    void CVRequestCCSchnitte2mfxLokSpeedtable(qint64 uid, qint64 cv) { GetCVmfxLokSpeedtable(uid, cv, 0); }
    void CVRequestCCSchnitte2mfxLokName(qint64 uid) { GetCVmfxLokName(uid, 0); }
    void GetConfigFileFromDeviceCCSchnitte2(qint64 fileIndex) { GetConfigFileFromDevice(fileIndex, 0); }
    void GetConfigLokinfoFromDeviceCCSchnitte2(const QString& name) { GetConfigLokinfoFromDevice(name, 0); }

    // --- commands of the adapter only --------------------------------------------------------------------
    void CVRequestCCSchnitte2mfxLokSymbol(qint64 uid);
    void CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function);
    void CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count);
    void CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag);
    void PingAllGleisReporterDeLuxeCCSchnitte2();
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId);

    // --- values ------------------------------------------------------------------------------------------
    qint64 GetVmaxCCSchnitte2();
    qint64 GetVminCCSchnitte2();
    qint64 DeviceGetNAZCCSchnitte2();
    bool CheckCCSchnitte2LocalIDisValidVehicleID(qint64 uid);

private:
    // With the CTS/RTS handshake on: whether the adapter's clear-to-send input is active.
    bool clearToSend();
    // The waits of a write, run through the guarded wait, so that received frames are handled
    // meanwhile. False when the bytes may not go (waitForClearToSend) or this object went or the
    // program is quitting; the caller then touches nothing of this object.
    bool waitForClearToSend();
    bool waitTransmitted();
    bool pauseTicks(qint64 delay);
    void dispatchReceived();
    void handleFrame(const QByteArray& frame);
    // A piece of no frame is logged; a frame goes to the parsers.
    void handlePiece(const QByteArray& piece);
    void receive(const QByteArray& bytes);
    // No byte came for a while: what waits for the bytes after it is decided now.
    void burstOver();
    int bitsPerCharacter() const;
    // The port is about to close: what was received is handled, the bytes of no whole frame
    // logged.
    void handleLeftOver();
    // A port that reports it has gone (the adapter unplugged, the line hung up) is closed and
    // reported as lost; commands after it fail at once.
    void Event_Error(QSerialPort::SerialPortError error);
    void closeLostPort();

    // Waits until the line's last pause has passed; a command waiting here goes before the
    // answers unless `first` is false. False when the line or this object went meanwhile.
    bool waitLineFree(bool first = true);
    // Waits until the answers waiting now have gone out (or the line went).
    bool letWaitingAnswersGo();
    // The pause after a frame, in milliseconds: the command delay's ticks, from the write on.
    qint64 paceMs() const;
    // A command's frame is due on the line at a time while one lives.
    class DueOnLine;

    bool portSelected_ = false;
    // When the pause after the last frame has passed.
    qint64 lineFreeAtMs_ = 0;
    // When commands that wait on their own (a pause, the switching time) write their next frame.
    QList<qint64> due_;
    bool lost_ = false;   // the open port reported that it has gone
    QTimer quiet_;
    channels::ReceiveDispatch<SerialCU, channels::FrameReassembly> dispatch_{this, &SerialCU::dispatchReceived};
};
