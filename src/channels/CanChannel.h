#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the three channels (UDP, TCP, serial adapter) have in common, under the command names
// of the network channels. Each network command acts only for its channel's own syntax codes;
// the serial adapter takes none and ignores the argument (its accessory commands use it only
// for the accessory UID base). A command a channel cannot serve does nothing.
class CanChannel {
public:
    virtual ~CanChannel() = default;

    virtual bool CheckPort() = 0;
    virtual bool HasFrameBuilder() const = 0;
    // Bytes as the user typed them, without the command pause.
    virtual void SendRawBytes(const QByteArray& bytes, qint64 device) = 0;

    virtual void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax) = 0;
    virtual void LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax) = 0;
    virtual void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax) = 0;
    virtual void Freigabe(qint64 syntax) = 0;
    virtual void Nothalt(qint64 syntax) = 0;

    virtual void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms) = 0;
    virtual void MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax) = 0;
    virtual void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax) = 0;

    virtual void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax) = 0;
    virtual void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax) = 0;
    virtual void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax) = 0;
    virtual void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax) = 0;
    virtual void DeviceSetMfxAccessoryWakeUp(qint64 syntax) = 0;

    virtual void DevicePingAll(qint64 syntax) = 0;
    virtual void DeviceStatus(qint64 syntax) = 0;
    virtual void DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax) = 0;
    virtual void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax) = 0;
    virtual void GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 syntax) = 0;
    virtual void S88AbfrageGeraetekenner(qint64 uid, qint64 syntax) = 0;
    virtual void ReplyToDevicePing(qint64 syntax) = 0;
    virtual void ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax) = 0;

    virtual void GetConfigFileFromDevice(qint64 index, qint64 syntax) = 0;
    virtual void GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax) = 0;
    virtual void EntryUpload(const QString& fileId, const QString& text, qint64 syntax) = 0;
};
