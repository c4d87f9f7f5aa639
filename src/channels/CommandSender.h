#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "channels/Transport.h"

class CANMaster13;

namespace channels {

// Whether `medium` acts on `code` for a command of the set `codes`. The serial adapter takes any
// code (its accessory commands use it only for the accessory UID base) but no uploads.
bool TakesSyntax(ChannelKind medium, Codes codes, qint64 code);
// The code a command for "the channel's own code" carries on `medium`: 61 on UDP, 51 on TCP, 0
// on the serial adapter (which ignores it).
qint64 OwnSyntax(ChannelKind medium);
// Whether `medium` pauses for the command delay after a step of the kind `step`.
bool PausesAfter(ChannelKind medium, Step step);

// Every command, written once over the transport of a medium: the frame comes from the frame
// builder `myCAN`, the medium's syntax codes decide whether the command acts at all, and the
// transport writes the frame and pauses as its medium wants. A command a medium cannot serve,
// or whose arguments it refuses, sends nothing. The channel classes are transports and inherit
// the commands under these names.
class CommandSender : public Transport {
public:
    CommandSender();
    ~CommandSender() override;

    std::unique_ptr<CANMaster13> myCAN;
    bool HasFrameBuilder() const { return myCAN != nullptr; }

    // --- loco ------------------------------------------------------------------------------------
    void LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax);
    // The direction command between a stop and the old speed (as the medium's turn steps say).
    void LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax);
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax);
    void LokDecoderReset(qint64 uid, qint64 syntax);

    // --- accessories, routes, feedback -------------------------------------------------------------
    // Switches the accessory to `position` (0 red, 1 green, 2 yellow, 3 blue), keeps it on for
    // `ms` (below 0: the program's switching time) and switches it off.
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms);
    void MagnetRot(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 0, syntax, ms); }
    void MagnetGruen(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 1, syntax, ms); }
    void MagnetGelb(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 2, syntax, ms); }
    void MagnetBlau(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 3, syntax, ms); }
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax);
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax);

    // --- track power, devices, answers on the bus ------------------------------------------------------
    void Nothalt(qint64 syntax);
    void Freigabe(qint64 syntax);
    void GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 syntax);
    void DeviceStatus(qint64 syntax);
    void DeviceInfo(qint64 syntax);
    void DevicePingAll(qint64 syntax);
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax);
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax);
    void DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax);
    void DeviceReset(qint64 uid, qint64 syntax);
    void DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax);
    void S88AbfrageGeraetekenner(qint64 uid, qint64 syntax);
    void DeviceSetMfxAccessoryWakeUp(qint64 syntax);
    void DeviceSetNAZ(qint64 value, qint64 syntax);
    void DeviceBootAll(qint64 syntax);
    void DeviceBoot(qint64 uid, qint64 syntax);
    void DeviceBootNoUpdate(qint64 uid, qint64 syntax);
    void DeviceBootRequestAll(qint64 syntax);
    void ReplyToDevicePing(qint64 syntax);
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax);

    // --- mfx decoder configuration ---------------------------------------------------------------------
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax);
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax);
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax);
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax);
    void GetCVmfxLokName(qint64 uid, qint64 syntax);

    // --- configuration files ---------------------------------------------------------------------------
    void GetConfigFileFromDevice(qint64 index, qint64 syntax);
    void GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax);
    // One entry as a configuration data stream: "[" + fileId + "]\n" + text.
    void EntryUpload(const QString& fileId, const QString& text, qint64 syntax);

protected:
    bool takes(Codes codes, qint64 syntax) const { return myCAN && TakesSyntax(Kind(), codes, syntax); }
    // Writes a built frame and pauses where the medium pauses after such a step. A refused build
    // sends nothing and does not pause. Returns whether the frame went out.
    bool step(const QByteArray& frame, Step kind = Step::Command);
};
}
