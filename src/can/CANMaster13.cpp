/*
 * Builds the 13-byte CAN frames for the station and its devices, and keeps the identity (hash and
 * local ID) that goes into them. A command method checks its arguments, packs them high byte first
 * and hands them to Frame(), which adds the current hash and leaves the layout to FrameWithHash();
 * a few methods call the latter directly because they need other bytes in place of the hash.
 * Frames are returned to the caller, not sent, and an empty array means that the arguments were
 * refused. Init() has to run first, with a settings store registered, as it fills in the hash and
 * the local ID.
 */
#include "can/CANMaster13.h"

#include "base/BaseSettings.h"
#include "can/CANReceivers.h"
#include "platform/SystemInfo.h"

namespace {

QByteArray uidBytes(qint64 uid)
{
    // High byte first, and bits above the lowest 32 are dropped: 0x4005 becomes 00 00 40 05.
    const quint64 u = static_cast<quint64>(uid);
    QByteArray b(4, '\0');
    b[0] = static_cast<char>((u >> 24) & 0xFF);
    b[1] = static_cast<char>((u >> 16) & 0xFF);
    b[2] = static_cast<char>((u >> 8) & 0xFF);
    b[3] = static_cast<char>(u & 0xFF);
    return b;
}

QByteArray bytes(std::initializer_list<qint64> values)
{
    // Each value is cut to its low byte, so callers can write a 16-bit number as the pair "value
    // >> 8, value": 300 becomes 01 2C.
    QByteArray b;
    b.reserve(static_cast<int>(values.size()));
    for (qint64 v : values)
        b.append(static_cast<char>(static_cast<quint64>(v) & 0xFF));
    return b;
}

// UIDs of 0 or below address every device.
qint64 uidOrAll(qint64 uid)
{
    return uid > 0 ? uid : 0;
}

// The command number sits one bit to the left, which leaves the lowest bit free for kResponse: a
// ping is 0x18, sent as 0x30 and answered as 0x31.
constexpr quint8 kCmdSystem = 0x00 << 1;
constexpr quint8 kCmdLocoSpeed = 0x04 << 1;
constexpr quint8 kCmdLocoDirection = 0x05 << 1;
constexpr quint8 kCmdLocoFunction = 0x06 << 1;
constexpr quint8 kCmdReadConfig = 0x07 << 1;
constexpr quint8 kCmdWriteConfig = 0x08 << 1;
constexpr quint8 kCmdAccessory = 0x0B << 1;
constexpr quint8 kCmdS88Poll = 0x10 << 1;
constexpr quint8 kCmdS88Event = 0x11 << 1;
constexpr quint8 kCmdPing = 0x18 << 1;
constexpr quint8 kCmdBootloader = 0x1B << 1;
constexpr quint8 kCmdStatusData = 0x1D << 1;
constexpr quint8 kCmdMemoryRoute = 0x30 << 1;
constexpr quint8 kResponse = 0x01;

// The device name of the program's own description, bytes 16..31 of the block.
const QByteArray kOwnDeviceName = QByteArray("TVRL (x64)") + QByteArray(1, '\0') + QByteArray("TVRL") + QByteArray(1, '\0');

}

CANMaster13::CANMaster13()
{
    // Until Init() sets the real hash, frames carry 00 00.
    pCS2HashString = QByteArray(2, '\0');
    p13ZeroBytes = QByteArray(13, '\0');
}

CANMaster13::~CANMaster13() = default;

// ---- identity ----------------------------------------------------------------------------------

qint64 CANMaster13::HostOctet()
{
    // The last field of the chosen card's IPv4 address tells several computers on the same bus
    // apart. 1 is used when the card index is out of range, the address has fewer than four fields
    // or the field is not within 1 to 254.
    const qint64 card = baseSettings().gEthernetCard;
    const auto cards = SystemInfo::networkInterfaces();
    if (card < 0 || card >= cards.size())
        return 1;
    const QString dotted = cards[static_cast<int>(card)].ipv4.toString();
    const QStringList fields = dotted.split(QLatin1Char('.'));
    if (fields.size() < 4)
        return 1;
    // The leading numeric part of the field counts; anything else reads as 0.
    const QString field = fields[3];
    qint64 n = 0;
    int digits = 0;
    for (QChar c : field) {
        // Reading stops after six digits, so n stays below a million and cannot overflow; the
        // range check below then sorts out what is too large.
        if (!c.isDigit() || digits >= 6)
            break;
        n = n * 10 + c.digitValue();
        ++digits;
    }
    return (n >= 1 && n <= 254) ? n : 1;
}

void CANMaster13::Init()
{
    // The length is given because these prefixes start with a zero byte, at which a plain C string
    // would end.
    pCS2BootloaderReplyPrefix = QByteArray("\x00\x37", 2);
    pCS2MfxSeekPrefix = QByteArray("\x00\x00", 2);
    pCS2MfxSeekReplyPrefix = QByteArray("\x00\x01", 2);
    // Three letters fill the upper bytes and the host octet the lowest: octet 57 (0x39) gives
    // 0x74767239. A later change of network card reaches this ID when Init() runs again.
    pCS2LocalID = (qint64('t') << 24) | (qint64('v') << 16) | (qint64('r') << 8) | HostOctet();
    SetMyHash(baseSettings().gBroadcastCS2Hash);
    p13ZeroBytes = QByteArray(13, '\0');
    pStatusDatenBuffer.clear();
    pStatusDatenHashNumber = 0;
    // With 0 here GleisProtokollFreischalten() addresses every device, as long as no UID has been
    // stored.
    pDeviceUID = 0;
    pParsingLocoSymbolByteBefore = -1;
    InitListBuffer(QByteArray());
}

void CANMaster13::SetMyHash(qint64 hash)
{
    // Only the low 16 bits are kept, high byte first: 0x0300 is stored as 03 00, and GetMyHash()
    // gives 768 for it.
    const quint64 h = static_cast<quint64>(hash);
    pCS2HashString = bytes({static_cast<qint64>((h >> 8) & 0xFF), static_cast<qint64>(h & 0xFF)});
}

qint64 CANMaster13::GetMyHash()
{
    if (pCS2HashString.size() < 2)
        return 0;
    return static_cast<quint8>(pCS2HashString[0]) * 256 + static_cast<quint8>(pCS2HashString[1]);
}

qint64 CANMaster13::SetHashToCS2Format(qint64 value)
{
    // Sets bits 8 and 9 and clears bit 7, the fixed pattern that marks a CS2 hash; the other bits
    // of the low 16 pass through. 0x129A becomes 0x131A.
    const quint64 v = static_cast<quint64>(value);
    const qint64 hi = static_cast<qint64>((v >> 8) & 0xFF);
    const qint64 lo = static_cast<qint64>(v & 0xFF);
    return ((hi | 0x03) << 8) + (lo & 0x7F);
}

qint64 CANMaster13::SetHashFromUID(const QByteArray& uid)
{
    // Folds the two halves of the UID with XOR, swaps the bytes of the result and applies the CS2
    // pattern. For 12 34 56 78 that is 0x444C, then 0x4C44, then 0x4F44. Bytes missing from a
    // short UID count as 0. The result is only returned; SetMyHash() is what makes it the current
    // hash.
    auto at = [&](int i) -> qint64 { return i < uid.size() ? static_cast<quint8>(uid[i]) : 0; };
    const qint64 x = (at(0) * 256 + at(1)) ^ (at(2) * 256 + at(3));
    const qint64 y = (x & 0xFF) * 256 + ((x >> 8) & 0xFF);
    return SetHashToCS2Format(y);
}

qint64 CANMaster13::GetDeviceUID()
{
    return pDeviceUID;
}

qint64 CANMaster13::GetMFXNeuanmeldezaehler()
{
    return pMFXNeuanmeldezaehler;
}

qint64 CANMaster13::GetVmax()
{
    // The same limit as in LokBefehl(), where step 126 and all above it send the top speed.
    return 126;
}

qint64 CANMaster13::GetVmin()
{
    return 1;
}

bool CANMaster13::CheckLocalIDisValidVehicleID(qint64 uid)
{
    if (uid < 0)
        return false;
    // The excluded range is the one accessoryUid() fills with accessory addresses. 0 and numbers
    // above 0xFFFF pass this test.
    return uid < 0x3000 || uid > 0x3FFF;
}

QString CANMaster13::TranslateUIDtoString(qint64 b0, qint64 b1, qint64 b2, qint64 b3)
{
    // The first two bytes are shown as characters and the last two as hex digits: 0x47, 0x42,
    // 0x12, 0x3A gives "[GB 123Ah]".
    auto hex2 = [](qint64 v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("[") + QChar(static_cast<ushort>(b0 & 0xFF)) + QChar(static_cast<ushort>(b1 & 0xFF)) +
           QStringLiteral(" ") + hex2(b2) + hex2(b3) + QStringLiteral("h]");
}

QString CANMaster13::IdentifyDecoderProtocolByLocalID(qint64 uid)
{
    // The limits rise from test to test, so each one needs only its upper end and their order must
    // be kept. 0x4005 fails every test up to 0x3FFF and is named MFX.
    if (uid < 0)
        return QStringLiteral("negative");
    if (uid <= 0x03FF)
        return QStringLiteral("MM");
    if (uid <= 0x07FF)
        return QStringLiteral("reserved");
    if (uid <= 0x0BFE)
        return QStringLiteral("SX1");
    if (uid <= 0x2BFF)
        return QStringLiteral("reserved");
    if (uid <= 0x2FFF)
        return QStringLiteral("Consist");
    if (uid <= 0x3FFF)
        return QStringLiteral("reserved");
    if (uid <= 0x7FFF)
        return QStringLiteral("MFX");
    if (uid <= 0xBFFF)
        return QStringLiteral("SX2");
    if (uid <= 0xFFFF)
        return QStringLiteral("DCC");
    return QStringLiteral("reserved");
}

QString CANMaster13::DeviceTypeAsText(qint64 type)
{
    switch (type) {
    case 0x0000: return QStringLiteral("GFP-2 60213 / Booster 60173");
    // The doubled ampersand is shown as a single one in Qt captions, where a lone one would mark a
    // shortcut key.
    case 0x0010: return QStringLiteral("Gleisbox 60112 && 60113");
    case 0x0020: return QStringLiteral("6021-Adapter 60128");
    case 0x0030:
    case 0x0032: return QStringLiteral("MS 2 60653");
    case 0x0033: return QStringLiteral("MS 2 60657");
    case 0x0040: return QStringLiteral("LinkS88");
    case 0x0050: return QStringLiteral("GFP-3");
    case 0x0070: return QStringLiteral("WICA 60117");
    case 0xEEEE: return QStringLiteral("MobileStation App");
    case 0xFF12: return QStringLiteral("CC-Schnitte spezial");
    case 0xFFFF: return QStringLiteral("CS2-GUI (Master)");
    // The unknown number is written in decimal: 0x0060 gives "unknown 96".
    default: return QStringLiteral("unknown ") + QString::number(type);
    }
}

// ---- frame assembly ----------------------------------------------------------------------------

QByteArray CANMaster13::FrameWithHash(quint8 byte1, quint8 hashHi, quint8 hashLo, qint64 dlc,
                                      const QByteArray& data) const
{
    // Byte 0 stays 0, byte 1 is the command, 2 and 3 the hash, 4 the data length and 5 to 12 the
    // data. Shorter data is filled up with zeros and anything past eight bytes is dropped. The
    // length is taken from dlc, not counted from data, so a caller that adds a data byte must
    // raise dlc as well.
    QByteArray f(13, '\0');
    f[1] = static_cast<char>(byte1);
    f[2] = static_cast<char>(hashHi);
    f[3] = static_cast<char>(hashLo);
    f[4] = static_cast<char>(dlc & 0xFF);
    for (int i = 0; i < 8 && i < data.size(); ++i)
        f[5 + i] = data[i];
    return f;
}

QByteArray CANMaster13::Frame(quint8 byte1, qint64 dlc, const QByteArray& data) const
{
    const quint8 hi = pCS2HashString.size() > 0 ? static_cast<quint8>(pCS2HashString[0]) : 0;
    const quint8 lo = pCS2HashString.size() > 1 ? static_cast<quint8>(pCS2HashString[1]) : 0;
    return FrameWithHash(byte1, hi, lo, dlc, data);
}

// ---- system and device commands ----------------------------------------------------------------

QByteArray CANMaster13::Nothalt()
{
    // UID 0 makes the halt reach every device. Freigabe() sends the same frame with 01 as its last
    // byte.
    return Frame(kCmdSystem, 5, uidBytes(0) + bytes({0x00}));
}

QByteArray CANMaster13::Freigabe()
{
    return Frame(kCmdSystem, 5, uidBytes(0) + bytes({0x01}));
}

QByteArray CANMaster13::LokSofortHalt(qint64 uid)
{
    // UID 0 is refused here, since it would stop every loco instead of one.
    if (uid <= 0)
        return {};
    return Frame(kCmdSystem, 5, uidBytes(uid) + bytes({0x03}));
}

QByteArray CANMaster13::GleisProtokollFreischalten(bool mm2, bool dcc, bool mfx)
{
    // The bits do not follow the parameter order: mfx is 2 and dcc is 4, so MM2 with DCC gives 5.
    qint64 mask = 0;
    if (mm2)
        mask |= 0x01;
    if (mfx)
        mask |= 0x02;
    if (dcc)
        mask |= 0x04;
    // The mask is remembered as soon as the frame is built, whether or not it is sent or answered.
    baseSettings().gSyntaxCS2LastGleisProtokolleFreischalten = mask;
    return Frame(kCmdSystem, 6, uidBytes(GetDeviceUID()) + bytes({0x08, mask}));
}

QByteArray CANMaster13::SetMFXNeuanmeldezaehler(qint64 /*uid*/, qint64 value)
{
    // The uid argument is ignored and the frame goes to every device. The counter travels in two
    // bytes, while the member keeps the value in full.
    pMFXNeuanmeldezaehler = value;
    return Frame(kCmdSystem, 7, uidBytes(0) + bytes({0x09, value >> 8, value}));
}

QByteArray CANMaster13::AbfrageStatusMesswert(qint64 uid, qint64 channel)
{
    // A query and a setting share sub-command 0x0B and differ in length: 6 bytes ask for the
    // channel, 8 bytes in SetzenStatusMesswert() carry a new value for it.
    return Frame(kCmdSystem, 6, uidBytes(uidOrAll(uid)) + bytes({0x0B, channel}));
}

QByteArray CANMaster13::SetzenStatusMesswert(qint64 uid, qint64 channel, qint64 value)
{
    return Frame(kCmdSystem, 8, uidBytes(uidOrAll(uid)) + bytes({0x0B, channel, value >> 8, value}));
}

QByteArray CANMaster13::AbfrageAutomatikGeratekennung(qint64 uid)
{
    return Frame(kCmdSystem, 5, uidBytes(uidOrAll(uid)) + bytes({0x0C}));
}

QByteArray CANMaster13::SetGeraetekennerLinkS88(qint64 uid, qint64 deviceId)
{
    // Sent with the response bit, so it has the form of an answer to
    // AbfrageAutomatikGeratekennung(), with the device id added in two bytes.
    return Frame(kCmdSystem | kResponse, 7, uidBytes(uidOrAll(uid)) + bytes({0x0C, deviceId >> 8, deviceId}));
}

// The per-device resets refuse UID 0: on the bus it would reach every device at once.
QByteArray CANMaster13::DeviceReset(qint64 uid)
{
    if (uid < 1)
        return {};
    return Frame(kCmdSystem, 6, uidBytes(uid) + bytes({0x80}));
}

QByteArray CANMaster13::DeviceStatus()
{
    return Frame(kCmdSystem, 4, uidBytes(0));
}

QByteArray CANMaster13::SetMfxAccessoryWakeUp()
{
    return Frame(0x01 << 1, 1, bytes({0x28}));
}

// ---- locos -------------------------------------------------------------------------------------

QByteArray CANMaster13::LokBefehl(qint64 uid, qint64 speedStep)
{
    if (uid < 1)
        return {};
    // Steps below 0 would otherwise wrap into a fast speed; they mean stop.
    qint64 value = 0;
    if (speedStep <= 0)
        value = 0;
    else if (speedStep < 126)
        value = speedStep * 8;
    else
        value = 1008;
    // The 126 steps are spread over the bus range in units of 8: step 50 is 400 and goes out as 01
    // 90, the top value 1008 as 03 F0.
    return Frame(kCmdLocoSpeed, 6, uidBytes(uid) + bytes({value / 256, value % 256}));
}

QByteArray CANMaster13::LokUmschalten(qint64 uid, qint64 direction)
{
    if (uid < 1)
        return {};
    // Maps -1, 0, 1 to 0, 1, 2 and wraps other numbers round, so 2 gives 0 again. Adding 3 before
    // the second remainder is needed because C++ gives a negative remainder for a negative number.
    const qint64 value = ((direction + 1) % 3 + 3) % 3;
    return Frame(kCmdLocoDirection, 5, uidBytes(uid) + bytes({value}));
}

QByteArray CANMaster13::FunktionsBefehl(qint64 uid, qint64 function, bool on)
{
    if (uid < 1 || function < 0 || function > 31)
        return {};
    return Frame(kCmdLocoFunction, 6, uidBytes(uid) + bytes({function, on ? 1 : 0}));
}

// ---- accessories, memory routes, feedback ----------------------------------------------------

namespace {
qint64 accessoryUid(qint64 address, qint64 syntax)
{
    // Addresses count from 1 and UIDs from 0: address 5 is 0x3004, or 0x3804 for the syntax
    // numbers listed here. The two blocks hold 2048 addresses each and lie side by side, so the
    // callers check the range first.
    const bool dcc = syntax == 53 || syntax == 63 || syntax == 66 || syntax == 69 || syntax == 203;
    return (dcc ? 0x3800 : 0x3000) + address - 1;
}
}

QByteArray CANMaster13::MagnetBefehlAn(qint64 address, qint64 position, qint64 syntax)
{
    // Beyond 2048 the UID would leave the accessory range and address a loco decoder.
    if (address < 1 || address > 2048)
        return {};
    return Frame(kCmdAccessory, 6, uidBytes(accessoryUid(address, syntax)) + bytes({position, 0x01}));
}

QByteArray CANMaster13::MagnetBefehlAus(qint64 address, qint64 position, qint64 syntax)
{
    if (address < 1 || address > 2048)
        return {};
    // Differs from the frame of MagnetBefehlAn() in the last byte only. Address, position and
    // syntax must be the same as there, or the frame switches off something else.
    return Frame(kCmdAccessory, 6, uidBytes(accessoryUid(address, syntax)) + bytes({position, 0x00}));
}

QByteArray CANMaster13::MemoryFahrstrasseAktivieren(qint64 route, qint64 /*syntax*/)
{
    if (route < 1)
        return {};
    // The route number takes the two low bytes of the UID field: route 300 gives 00 00 01 2C.
    return Frame(kCmdMemoryRoute, 6, bytes({0x00, 0x00, (route / 256) % 256, route % 256, 0x01}));
}

QByteArray CANMaster13::S88AuslesenDLC5(qint64 module)
{
    // Modules count from 1 for the caller and from 0 on the bus; 0 and below ask for the first
    // module.
    const qint64 m = module > 0 ? module - 1 : 0;
    return Frame(kCmdS88Poll, 5, bytes({1, 2, 3, 4, m}));
}

QByteArray CANMaster13::S88KontaktSetzenTVRL(qint64 deviceId, qint64 contact, qint64 oldState, qint64 newState)
{
    // Values out of range are replaced, not refused: a negative device or state becomes 0 and a
    // contact below 1 becomes contact 1. The response bit gives the frame the form of an event
    // reported by a feedback module.
    const qint64 dev = deviceId > 0 ? deviceId : 0;
    const qint64 con = contact > 0 ? contact : 1;
    const qint64 o = oldState > 0 ? oldState % 256 : 0;
    const qint64 n = newState > 0 ? newState % 256 : 0;
    return Frame(kCmdS88Event | kResponse, 8, bytes({dev >> 8, dev, con >> 8, con, o, n, 0x00, 0x64}));
}

// ---- decoder configuration ---------------------------------------------------------------------

namespace {
// CV 1024 travels as CV 0 of its index. Reading it is harmless; writing it is not, for CV 0
// index 4 is the decoder reset: a write takes only 0..1023.
bool mfxAddressOk(qint64 uid, qint64 cv, qint64 index, qint64 highestCv)
{
    // Index 63 is the highest that fits: 63 * 1024 + 1023 is 65535, the largest number two bytes
    // hold.
    return uid >= 1 && cv >= 0 && cv <= highestCv && index >= 0 && index <= 63;
}
constexpr qint64 kHighestReadCv = 1024;
constexpr qint64 kHighestWrittenCv = 1023;
qint64 mfxWord(qint64 cv, qint64 index)
{
    // The index takes the upper six bits and the CV the lower ten: CV 3 of index 1 is 1027, sent
    // as 04 03.
    return index * 1024 + (cv % 1024);
}
}

QByteArray CANMaster13::GetCVmfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count)
{
    // The mfx readers below all end in this method, so this check covers their UID and CV too.
    if (!mfxAddressOk(uid, cv, index, kHighestReadCv))
        return {};
    const qint64 w = mfxWord(cv, index);
    return Frame(kCmdReadConfig, 7, uidBytes(uid) + bytes({w / 256, w % 256, count}));
}

QByteArray CANMaster13::GetCVmfxBlockbeschreibung(qint64 uid, qint64 cv)
{
    return GetCVmfxCVandIndex(uid, cv, 0, 6);
}

QByteArray CANMaster13::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv)
{
    return GetCVmfxCVandIndex(uid, cv, 3, 26);
}

QByteArray CANMaster13::GetCVmfxLokName(qint64 uid)
{
    return GetCVmfxCVandIndex(uid, 3, 1, 16);
}

QByteArray CANMaster13::GetCVmfxLokSymbolESU(qint64 uid)
{
    return GetCVmfxCVandIndex(uid, 2, 1, 4);
}

QByteArray CANMaster13::GetCVmfxFuncIcon(qint64 uid, qint64 function)
{
    // Checked here because a function above 31 would still give a valid CV number and read
    // something other than an icon.
    if (function < 0 || function > 31)
        return {};
    // Each function has three CVs in a row, starting at 21: function 0 begins at 21, function 2 at
    // 27 and function 31 at 114.
    return GetCVmfxCVandIndex(uid, function * 3 + 21, 1, 3);
}

QByteArray CANMaster13::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    if (!mfxAddressOk(uid, cv, index, kHighestWrittenCv))
        return {};
    const qint64 w = mfxWord(cv, index);
    return Frame(kCmdWriteConfig, 8, uidBytes(uid) + bytes({w / 256, w % 256, value, 0x00}));
}

QByteArray CANMaster13::LokDecoderReset(qint64 uid)
{
    // CV 0 of index 4 is word 4096, sent as 10 00. The check in SetCVmfxSingle() also keeps UID 0
    // out, so the reset cannot go to all decoders.
    return SetCVmfxSingle(uid, 0, 4, 0xC6);
}

namespace {
// DCC and MM count their CVs from 1 to 1024; anything else would land on another CV.
bool dccAddressOk(qint64 uid, qint64 cv)
{
    return uid >= 1 && cv >= 1 && cv <= 1024;
}
}

QByteArray CANMaster13::GetCVsingle(qint64 uid, qint64 cv)
{
    return GetCVmultiple(uid, cv, 1);
}

QByteArray CANMaster13::GetCVmultiple(qint64 uid, qint64 cv, qint64 count)
{
    if (!dccAddressOk(uid, cv))
        return {};
    // The checked range 1 to 1024 passes through unchanged, and CV 1024 goes out as 04 00, unlike
    // in mfxWord(), which turns it into 0.
    const qint64 w = ((cv - 1) % 1024) + 1;
    // The count has one byte on the bus, where 256 would arrive as 0; a count outside 1 to 255
    // reads a single CV.
    const qint64 n = (count >= 1 && count <= 255) ? count : 1;
    return Frame(kCmdReadConfig, 7, uidBytes(uid) + bytes({w / 256, w % 256, n}));
}

QByteArray CANMaster13::SetCVsingle(qint64 uid, qint64 cv, qint64 value, bool flag)
{
    if (!dccAddressOk(uid, cv))
        return {};
    const qint64 w = ((cv - 1) % 1024) + 1;
    return Frame(kCmdWriteConfig, 8, uidBytes(uid) + bytes({w / 256, w % 256, value, flag ? 0x80 : 0x00}));
}

// ---- ping, device description, bootloader ------------------------------------------------------

QByteArray CANMaster13::Ping()
{
    return Frame(kCmdPing, 0, QByteArray());
}

QByteArray CANMaster13::ReplyToPing()
{
    using S = BaseSettings;
    // Minor and bug version share one byte as tens and units: 2 and 2 give 22. The last two bytes
    // are the device type, 0xEEEE, which DeviceTypeAsText() lists as "MobileStation App".
    return Frame(kCmdPing | kResponse, 8,
                 uidBytes(pCS2LocalID) + bytes({S::MajorVersion, S::MinorVersion * 10 + S::BugVersion, 0xEE, 0xEE}));
}

QByteArray CANMaster13::AbfrageStatusDatenKonfiguration(qint64 uid, qint64 index)
{
    return Frame(kCmdStatusData, 5, uidBytes(uidOrAll(uid)) + bytes({index > 0 ? index : 0}));
}

QByteArray CANMaster13::DeviceInfo(qint64 uid)
{
    return AbfrageStatusDatenKonfiguration(uid, 0);
}

QByteArray CANMaster13::ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 packet)
{
    // The low hash byte numbers the packets from 1 here, so the receiver can put them in order:
    // packet 0 carries 03 01, packet 3 carries 03 04. Packets 0 to 3 make up a block of 32 bytes,
    // and any other number gives the closing frame with the local ID and the index. The caller
    // asks for them one by one.
    const quint8 hashLo = static_cast<quint8>((packet + 1) & 0xFF);
    const quint8 byte1 = kCmdStatusData | kResponse;
    switch (packet) {
    case 0:
        return FrameWithHash(byte1, 0x03, hashLo, 8, bytes({0, 0, 0, 0, 0, 0, 0, HostOctet()}));
    case 1: {
        // The limit is eight bytes, not eight characters, so the cut comes after the conversion to
        // UTF-8. Shorter names are filled up with zeros.
        QByteArray name = SystemInfo::computerName().toUtf8().left(8);
        name.append(QByteArray(8 - name.size(), '\0'));
        return FrameWithHash(byte1, 0x03, hashLo, 8, name);
    }
    case 2:
        // The two halves use up the 16 bytes of the constant exactly; another name has to keep
        // that length.
        return FrameWithHash(byte1, 0x03, hashLo, 8, kOwnDeviceName.mid(0, 8));
    case 3:
        return FrameWithHash(byte1, 0x03, hashLo, 8, kOwnDeviceName.mid(8, 8));
    default:
        return FrameWithHash(byte1, 0x03, hashLo, 5, uidBytes(pCS2LocalID) + bytes({index}));
    }
}

QByteArray CANMaster13::BootloaderCANRequestAll()
{
    return Frame(kCmdBootloader, 0, QByteArray());
}

QByteArray CANMaster13::BootloaderCANResetAllDevices()
{
    // The one reset here that is meant for the whole bus. BootloaderCANResetDevice() sends the
    // same data with a real UID and refuses 0.
    return Frame(kCmdBootloader, 5, uidBytes(0) + bytes({0x11}));
}

QByteArray CANMaster13::BootloaderCANResetDevice(qint64 uid)
{
    if (uid < 1)
        return {};
    return Frame(kCmdBootloader, 5, uidBytes(uid) + bytes({0x11}));
}

QByteArray CANMaster13::BootloaderCANNoUpdateForDevice(qint64 uid)
{
    if (uid < 1)
        return {};
    return Frame(kCmdBootloader, 5, uidBytes(uid) + bytes({0xE4}));
}

// ---- CAN-digital-Bahn modules ------------------------------------------------------------------

QByteArray CANMaster13::cdbPingAllGleisReporterDLX()
{
    // These modules are addressed through the identifier itself, so DA and the module byte stand
    // where other frames have the program's hash.
    return FrameWithHash(0x00, 0xDA, 0x80, 0, QByteArray());
}

QByteArray CANMaster13::cdbGetModuleFirmwareVersion(qint64 module)
{
    // The identifier has room for seven module bits only.
    if (module < 0 || module > 127)
        return {};
    // The top bit is always set beside the module number: module 5 becomes 0x85. The data bytes 00
    // 01 name the version, and 00 10 the device id in the methods below.
    return FrameWithHash(0x04, 0xDA, static_cast<quint8>(0x80 | (module & 0x7F)), 2, bytes({0x00, 0x01}));
}

QByteArray CANMaster13::cdbGetModuleGeraetekenner(qint64 module)
{
    if (module < 0 || module > 127)
        return {};
    return FrameWithHash(0x04, 0xDA, static_cast<quint8>(0x80 | (module & 0x7F)), 2, bytes({0x00, 0x10}));
}

QByteArray CANMaster13::cdbSetModuleGeraetekenner(qint64 module, qint64 deviceId)
{
    if (module < 0 || module > 127)
        return {};
    // 0x06 writes where 0x04 in the two methods above reads; the new id follows the 00 10 in two
    // bytes.
    return FrameWithHash(0x06, 0xDA, static_cast<quint8>(0x80 | (module & 0x7F)), 4,
                         bytes({0x00, 0x10, deviceId >> 8, deviceId}));
}

// ---- receivers -----------------------------------------------------------------------------------

void CANMaster13::SetReceivers(can::CANReceivers* receivers)
{
    pReceivers = receivers;
}

can::CANReceivers& CANMaster13::Receivers()
{
    // Asked at every call, so SetReceivers() takes effect at once and passing null there goes back
    // to the shared instance.
    return pReceivers ? *pReceivers : can::CANReceivers::instance();
}

void CANMaster13::LogLine(const QString& text)
{
    auto& r = Receivers();
    // Two things may be absent: the function that supplies the log, which must not be called when
    // empty, and the log it returns. In either case the line is dropped silently.
    if (!r.trafficLog)
        return;
    if (can::TrafficLogReceiver* log = r.trafficLog())
        log->AddLine(text);
}
