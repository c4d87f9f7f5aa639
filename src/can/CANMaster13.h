#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace can {
class CANReceivers;
struct StreamDamage;
}

// The program's presence on the station's CAN bus: it builds every 13-byte frame the program
// sends, keeps the program's own UID and CAN hash, and parses the frames that arrive on the
// channel that owns it (every channel object owns exactly one, as `myCAN`).
//
// Frames: byte 0 priority (0x00), byte 1 command << 1 | response bit, bytes 2-3 the hash (high
// byte first), byte 4 the DLC, bytes 5-12 the data bytes D0-D7 (0x00 beyond the DLC). Numbers of
// more than one byte, UIDs included, go most significant byte first; a UID fills D0-D3.
//
// REFUSED ARGUMENTS: a builder that refuses its arguments returns an EMPTY QByteArray. A caller
// must then send nothing at all - in particular it must not pad the empty result up to 13 bytes,
// which would put an all-zero frame (a system stop with DLC 0) on the bus. Every frame a builder
// does return is exactly 13 bytes long. IsRefused() states the test in one place.
// Refusals: a loco/decoder UID below 1 (LokSofortHalt, LokBefehl, LokUmschalten, FunktionsBefehl,
// every GetCV.../SetCV... builder, LokDecoderReset, DeviceReset, BootloaderCANResetDevice,
// BootloaderCANNoUpdateForDevice); a function number outside 0..31; an accessory address outside
// 1..2048; a route number below 1; an mfx cv outside 0..1023 or index outside 0..63; a DCC/MM cv
// outside 1..1024; a CAN-digital-Bahn module outside 0..127; an empty stream name; an announce
// of length 0; a data piece that is not 8 bytes. The query builders (AbfrageStatusMesswert,
// AbfrageAutomatikGeratekennung, AbfrageStatusDatenKonfiguration, ...) send UID 0 (all devices)
// for a UID of 0 or below instead.
//
// Builders read only the object's hash and own UID and change nothing, except
// GleisProtokollFreischalten (stores the protocol mask in the application settings),
// SetMFXNeuanmeldezaehler (remembers the counter) and GetConfigDataList (readies the stream
// receiver for the requested name).
//
// All methods run on the program's one thread. The parser may call windows that run nested
// waits, during which further frames are parsed by the same object; it keeps no reference into
// its own state across such calls.
class CANMaster13 {
public:
    CANMaster13();
    virtual ~CANMaster13();

    // ---- identity ---------------------------------------------------------------------------
    // Own UID from the chosen network interface, hash from the application setting, and the
    // receiving state back to its start. Runs at construction and again at every connection.
    virtual void Init();
    virtual void SetMyHash(qint64 hash);
    virtual qint64 GetMyHash();
    static qint64 SetHashToCS2Format(qint64 value);
    // uid: four bytes, most significant first (missing bytes read as 0)
    static qint64 SetHashFromUID(const QByteArray& uid);
    virtual qint64 GetDeviceUID();
    virtual qint64 GetMFXNeuanmeldezaehler();
    virtual qint64 GetVmax();
    virtual qint64 GetVmin();
    static bool CheckLocalIDisValidVehicleID(qint64 uid);
    static QString TranslateUIDtoString(qint64 b0, qint64 b1, qint64 b2, qint64 b3);
    static QString IdentifyDecoderProtocolByLocalID(qint64 uid);
    static QString DeviceTypeAsText(qint64 type);
    // The host octet the own UID and the description's serial number are made from: the fourth
    // field of the chosen interface's IPv4 address when it is 1..254, else 1.
    static qint64 HostOctet();

    static bool IsRefused(const QByteArray& frame) { return frame.size() != 13; }

    // ---- system and device commands -----------------------------------------------------------
    virtual QByteArray Nothalt();
    virtual QByteArray Freigabe();
    virtual QByteArray LokSofortHalt(qint64 uid);
    virtual QByteArray GleisProtokollFreischalten(bool mm2, bool dcc, bool mfx);
    virtual QByteArray SetMFXNeuanmeldezaehler(qint64 uid, qint64 value);
    virtual QByteArray AbfrageStatusMesswert(qint64 uid, qint64 channel);
    virtual QByteArray SetzenStatusMesswert(qint64 uid, qint64 channel, qint64 value);
    virtual QByteArray AbfrageAutomatikGeratekennung(qint64 uid);
    virtual QByteArray SetGeraetekennerLinkS88(qint64 uid, qint64 deviceId);
    virtual QByteArray DeviceReset(qint64 uid);
    virtual QByteArray DeviceStatus();
    virtual QByteArray SetMfxAccessoryWakeUp();

    // ---- locos ------------------------------------------------------------------------------
    virtual QByteArray LokBefehl(qint64 uid, qint64 speedStep);
    virtual QByteArray LokUmschalten(qint64 uid, qint64 direction);
    virtual QByteArray FunktionsBefehl(qint64 uid, qint64 function, bool on);

    // ---- accessories, memory routes, feedback -----------------------------------------------
    virtual QByteArray MagnetBefehlAn(qint64 address, qint64 position, qint64 syntax);
    virtual QByteArray MagnetBefehlAus(qint64 address, qint64 position, qint64 syntax);
    virtual QByteArray MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax);
    virtual QByteArray S88AuslesenDLC5(qint64 module);
    virtual QByteArray S88KontaktSetzenTVRL(qint64 deviceId, qint64 contact, qint64 oldState, qint64 newState);

    // ---- decoder configuration ----------------------------------------------------------------
    // mfx: cv 0..1023, index 0..63
    virtual QByteArray GetCVmfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count);
    virtual QByteArray GetCVmfxBlockbeschreibung(qint64 uid, qint64 cv);
    virtual QByteArray GetCVmfxLokSpeedtable(qint64 uid, qint64 cv);
    virtual QByteArray GetCVmfxLokName(qint64 uid);
    virtual QByteArray GetCVmfxLokSymbolESU(qint64 uid);
    virtual QByteArray GetCVmfxFuncIcon(qint64 uid, qint64 function);
    virtual QByteArray SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value);
    virtual QByteArray LokDecoderReset(qint64 uid);
    // DCC/MM: cv 1..1024
    virtual QByteArray GetCVsingle(qint64 uid, qint64 cv);
    virtual QByteArray GetCVmultiple(qint64 uid, qint64 cv, qint64 count);
    virtual QByteArray SetCVsingle(qint64 uid, qint64 cv, qint64 value, bool flag);

    // ---- ping, device description, bootloader -------------------------------------------------
    virtual QByteArray Ping();
    virtual QByteArray ReplyToPing();
    virtual QByteArray AbfrageStatusDatenKonfiguration(qint64 uid, qint64 index);
    virtual QByteArray DeviceInfo(qint64 uid);
    // index: the description index answered (callers pass 0); packet 0..3 data, any other the end
    virtual QByteArray ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 packet);
    virtual QByteArray BootloaderCANRequestAll();
    virtual QByteArray BootloaderCANResetAllDevices();
    virtual QByteArray BootloaderCANResetDevice(qint64 uid);
    virtual QByteArray BootloaderCANNoUpdateForDevice(qint64 uid);

    // ---- CAN-digital-Bahn modules (module 0..127) ---------------------------------------------
    virtual QByteArray cdbPingAllGleisReporterDLX();
    virtual QByteArray cdbGetModuleFirmwareVersion(qint64 module);
    virtual QByteArray cdbGetModuleGeraetekenner(qint64 module);
    virtual QByteArray cdbSetModuleGeraetekenner(qint64 module, qint64 deviceId);

    // The channel's link has closed: a stream under way will not be completed, and is dropped
    // with a word to the user.
    void LinkClosed();

    // ---- configuration data streams, sending --------------------------------------------------
    // Request frame for a stream name (first 8 bytes, NUL-padded); readies the receiver.
    // Names are bytes on the bus: pass a QString as name.toUtf8().
    virtual QByteArray GetConfigDataList(const QByteArray& name);
    // 4-byte big-endian text length + zlib data; empty when it cannot be built
    virtual QByteArray CtDataSender_GenerateData(const QByteArray& text);
    virtual QByteArray CtDataSender_GenerateZlibCompressedData(const QByteArray& text);
    // CRC-16, polynomial 0x1021, start 0xFFFF, MSB first, no final XOR
    static quint16 CtDataSender_GenerateCRC(const QByteArray& data);
    virtual QByteArray CtDataSender_AnnounceConfigChange(quint32 length, quint16 checksum);
    virtual qint64 CtDataSender_GenerateSpecialByte();
    virtual QByteArray CtDataSender_SendConfigChangedatStreamPackage(const QByteArray& piece);
    // The whole upload of one text: the announce frame, then one data frame per 8 bytes of the
    // NUL-padded payload. Empty when the payload cannot be built (send nothing then).
    virtual QList<QByteArray> CtDataSender_StreamFrames(const QByteArray& text);

    // ---- receiving ----------------------------------------------------------------------------
    // Decode one received frame (normally 13 bytes; missing bytes read as 0x00, bytes after the
    // thirteenth are ignored) and hand its content to the registered receivers.
    virtual void ParseReplyTVRL(const QByteArray& frame);
    virtual bool cdbIsCanDigitalBahnServiceCommand(const QByteArray& frame);
    virtual void cdbParseReply(const QByteArray& frame);
    virtual bool IsBootloaderReply(const QByteArray& frame);
    virtual bool IsMfxSeek(const QByteArray& frame);

    enum class CdbReply { None, PingAnswer, FirmwareVersion, DeviceId };
    // What cdbParseReply recognises in a frame (it hands nothing on).
    static CdbReply cdbClassifyReply(const QByteArray& frame);

    // Stream file names and kinds.
    virtual void InitListBuffer(const QByteArray& name);
    static bool IsZLIBcompressedFileName(const QString& name);
    static qint64 GetConfigFileIdx(const QString& name);
    static bool IsLoknamenRangeFileName(const QString& name);
    static QString GetConfigFileName(qint64 index);
    // A stream's file name made safe for a window title or a file name.
    static QString SafeStreamFileName(const QString& name);

    // The receivers this object's parser talks to (default: can::CANReceivers::instance()).
    void SetReceivers(can::CANReceivers* receivers);
    can::CANReceivers& Receivers();

    // ---- state ------------------------------------------------------------------------------
    QByteArray pCS2HashString;        // own hash, 2 bytes, high byte first
    QByteArray p13ZeroBytes;          // 13 bytes 0x00 (never returned by a builder)
    QByteArray pStatusDatenBuffer;    // device-description packets collected so far
    qint64 pDeviceUID = 0;            // first device that answered a ping since Init
    QString pDeviceSWversion;
    qint64 pDeviceType = 0;
    qint64 pParsingLocoSymbolByteBefore = -1;
    qint64 pStatusDatenHashNumber = 0;
    qint64 pCS2LocalID = 0;           // own UID
    QByteArray pCS2BootloaderReplyPrefix;
    QByteArray pCS2MfxSeekPrefix;
    QByteArray pCS2MfxSeekReplyPrefix;
    QByteArray pListBuffer;           // stream bytes received so far
    qint64 pListCheckSum = 0;         // announced CRC
    QString pListFileName;            // name the receiver is readied for
    qint64 pListLength = 0;           // announced length, 0 = no announce yet
    qint64 pMFXNeuanmeldezaehler = 0;
    qint64 pListLoknamenRangeCount = -1;
    qint64 pListLoknamenRangeStart = -1;

    // Limits of stream reception: a larger announced length or unpacked size is refused.
    static constexpr qint64 kMaxStreamBytes = 64 * 1024 * 1024;

private:
    // The reply parser's command families (CANMaster13_parser.cpp).
    struct ReplyParser;
    QByteArray Frame(quint8 byte1, qint64 dlc, const QByteArray& data) const;
    QByteArray FrameWithHash(quint8 byte1, quint8 hashHi, quint8 hashLo, qint64 dlc, const QByteArray& data) const;
    void StreamAnnounce(qint64 length, qint64 checksum);
    void StreamPackage(const QByteArray& data);
    void DeliverStream();
    // Tells the application of a stream that was announced and is not delivered, and why.
    void DropStream(const QString& safeName, const can::StreamDamage& damage);
    void LogLine(const QString& text);

    can::CANReceivers* pReceivers = nullptr;
};
