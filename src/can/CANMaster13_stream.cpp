// Configuration data streams: the sending side (request, payload, announce and data frames) and
// the receiving side (reassembly, unpacking, classification, delivery).
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "can/CANText.h"
#include "platform/PureHelpers.h"
#include "platform/ZlibModule.h"

namespace {

// The position of a name is its index, and the numbers 0, 1, 2, 10 and 17 used further down rely
// on it. New names belong at the end, because one inserted earlier shifts every index behind it.
const char* const kConfigFileNames =
    "lokinfo;loknamen;maginfo;lokdb;lang;ldbver;langver;loks;mags;gbs;gbs-#;fs;lokstat;magstat;gbsstat;fsstat;"
    "ms2-conf;lokliste;files";

const QStringList& configFileNames()
{
    static const QStringList names = QString::fromLatin1(kConfigFileNames).split(QLatin1Char(';'));
    return names;
}

QByteArray beforeFirstNul(const QByteArray& b)
{
    // Names arrive padded with zero bytes, so the text ends at the first one. Without a zero byte
    // the whole array is the name.
    const int nul = b.indexOf('\0');
    return nul < 0 ? b : b.left(nul);
}

QString hex4(qint64 v)
{
    // Upper-casing the digits also turns the prefix into 0X, which the last step puts back: 0x0a3f
    // becomes 0x0A3F. The mask keeps the low 16 bits.
    return QStringLiteral("0x%1").arg(v & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

}

// ---- sending -----------------------------------------------------------------------------------

QByteArray CANMaster13::GetConfigDataList(const QByteArray& name)
{
    if (name.isEmpty())
        return {};
    // The frame has room for exactly eight name bytes. A longer name is cut, and a shorter one is
    // filled with zeros, so "loks" gets four of them.
    QByteArray eight = name.left(8);
    eight.append(QByteArray(8 - eight.size(), '\0'));
    // Asking for a file abandons a stream that is still incomplete. The name remembered here later
    // decides whether the answer is unpacked and how it is classified.
    InitListBuffer(eight);
    return Frame(0x20 << 1, 8, eight);
}

QByteArray CANMaster13::CtDataSender_GenerateZlibCompressedData(const QByteArray& text)
{
    if (!zlibModule::isAvailable())
        return {};
    return zlibModule::zlibCompress(text);
}

QByteArray CANMaster13::CtDataSender_GenerateData(const QByteArray& text)
{
    // An empty version answer means the library cannot be used; the binding has said so already.
    if (zlibModule::Version().isEmpty())
        return {};
    if (text.isEmpty())
        return {};
    // This is the size before compression. DeliverStream reads it from the first four bytes and
    // compares it with what it unpacked.
    const quint32 n = static_cast<quint32>(text.size());
    const QByteArray z = CtDataSender_GenerateZlibCompressedData(text);
    if (z.isEmpty())
        return {};
    QByteArray payload;
    payload.reserve(4 + z.size());
    // High byte first: a text of 300 bytes gets the prefix 00 00 01 2C.
    payload.append(static_cast<char>((n >> 24) & 0xFF));
    payload.append(static_cast<char>((n >> 16) & 0xFF));
    payload.append(static_cast<char>((n >> 8) & 0xFF));
    payload.append(static_cast<char>(n & 0xFF));
    payload.append(z);
    return payload;
}

// CRC with 16 bits, polynomial 0x1021 and start value 0xFFFF, highest bit first and no final
// inversion. The text "123456789" gives 0x29B1, and empty data gives 0xFFFF. Both directions use
// it, so a change here affects sending and checking alike.
quint16 CANMaster13::CtDataSender_GenerateCRC(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (char c : data) {
        // The byte enters at the top because the register shifts left and tests bit 15.
        crc ^= static_cast<quint16>(static_cast<quint8>(c) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

qint64 CANMaster13::CtDataSender_GenerateSpecialByte()
{
    return 0;
}

// Builds the frame that must precede the data: four length bytes, two checksum bytes and the
// special byte, high bytes first. It shares its command with the data frames and differs from them
// in carrying seven bytes instead of eight.
QByteArray CANMaster13::CtDataSender_AnnounceConfigChange(quint32 length, quint16 checksum)
{
    if (length == 0)
        return {};
    QByteArray d;
    d.append(static_cast<char>((length >> 24) & 0xFF));
    d.append(static_cast<char>((length >> 16) & 0xFF));
    d.append(static_cast<char>((length >> 8) & 0xFF));
    d.append(static_cast<char>(length & 0xFF));
    d.append(static_cast<char>((checksum >> 8) & 0xFF));
    d.append(static_cast<char>(checksum & 0xFF));
    d.append(static_cast<char>(CtDataSender_GenerateSpecialByte() & 0xFF));
    return Frame(0x21 << 1, 7, d);
}

QByteArray CANMaster13::CtDataSender_SendConfigChangedatStreamPackage(const QByteArray& piece)
{
    if (piece.size() != 8)
        return {};
    return Frame(0x21 << 1, 8, piece);
}

QList<QByteArray> CANMaster13::CtDataSender_StreamFrames(const QByteArray& text)
{
    QByteArray payload = CtDataSender_GenerateData(text);
    if (payload.isEmpty())
        return {};
    // Taken before the padding, so that the receiver can cut the fill bytes off again. A payload
    // of 21 bytes is announced as 21 but travels as 24, in three data frames.
    const quint32 length = static_cast<quint32>(payload.size());
    while (payload.size() % 8 != 0)
        payload.append('\0');
    QList<QByteArray> frames;
    frames.reserve(1 + payload.size() / 8);
    // The checksum, unlike the length, covers the padding too, because the receiver computes it
    // over whole packages. Computing it before the loop above would cause a mismatch whenever the
    // payload is not a multiple of eight.
    frames.append(CtDataSender_AnnounceConfigChange(length, CtDataSender_GenerateCRC(payload)));
    for (int i = 0; i < payload.size(); i += 8)
        frames.append(CtDataSender_SendConfigChangedatStreamPackage(payload.mid(i, 8)));
    return frames;
}

// ---- names -------------------------------------------------------------------------------------

void CANMaster13::InitListBuffer(const QByteArray& name)
{
    pListFileName = can::decodeStationText(beforeFirstNul(name));
    // A length of zero means that no stream is open, and packages are ignored until an announce
    // sets it.
    pListLength = 0;
    pListBuffer.clear();
    pListCheckSum = 0;
    // -1 in both fields stands for no range. DeliverStream fills them only for a name made of two
    // numbers.
    pListLoknamenRangeStart = -1;
    pListLoknamenRangeCount = -1;
}

// Tells whether the stream of that name starts with a four-byte size followed by zlib data. Case
// and anything behind a zero character are ignored, and every name beginning with "gbs-" counts.
bool CANMaster13::IsZLIBcompressedFileName(const QString& name)
{
    const int nul = name.indexOf(QChar(0));
    const QString n = (nul < 0 ? name : name.left(nul)).toLower();
    static const QStringList compressed = {QStringLiteral("loks"),    QStringLiteral("mags"),
                                           QStringLiteral("gbs"),     QStringLiteral("fs"),
                                           QStringLiteral("lokstat"), QStringLiteral("magstat"),
                                           QStringLiteral("gbsstat"), QStringLiteral("fsstat")};
    return compressed.contains(n) || n.startsWith(QStringLiteral("gbs-"));
}

// The comparison is case-sensitive, so DeliverStream passes the name in lower case. A page such as
// "gbs-3" maps to the placeholder entry "gbs-#" at 10, and an unknown name gives -1.
qint64 CANMaster13::GetConfigFileIdx(const QString& name)
{
    if (name.startsWith(QStringLiteral("gbs-")))
        return 10;
    return configFileNames().indexOf(name);
}

QString CANMaster13::GetConfigFileName(qint64 index)
{
    if (index < 0 || index >= configFileNames().size())
        return QString();
    return configFileNames().at(static_cast<int>(index));
}

bool CANMaster13::IsLoknamenRangeFileName(const QString& name)
{
    // Exactly one blank is accepted, as in "0 2". Two blanks in a row would produce a third, empty
    // field.
    const QStringList fields = name.split(QLatin1Char(' '));
    return fields.size() == 2 && PureHelpers::gmIsNumerical(fields[0]) && PureHelpers::gmIsNumerical(fields[1]);
}

QString CANMaster13::SafeStreamFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    // This runs after control characters were dropped, since dropping one can bring two dots
    // together. "../loks" ends up as "__loks".
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("_"));
    return out;
}

// ---- receiving ---------------------------------------------------------------------------------

void CANMaster13::StreamAnnounce(qint64 length, qint64 checksum)
{
    // Checked before anything is stored, so a refused announce leaves the length at zero and the
    // packages that follow it are discarded.
    if (length > kMaxStreamBytes) {
        const QString safeName = SafeStreamFileName(pListFileName);
        LogLine(QStringLiteral("Datastream %1: announced length %2 is too large - stream refused")
                    .arg(safeName)
                    .arg(length));
        pListLength = 0;
        pListBuffer.clear();
        can::StreamDamage damage;
        damage.announcedLength = length;
        damage.dropped = can::StreamDamage::Dropped::AnnouncedTooLarge;
        DropStream(safeName, damage);
        return;
    }
    // A second announce in the middle of a stream replaces length and CRC and keeps the bytes.
    pListLength = length;
    pListCheckSum = checksum;
}

void CANMaster13::DropStream(const QString& safeName, const can::StreamDamage& damage)
{
    if (can::ApplicationReceiver* a = Receivers().application)
        a->ResponseToDataAvailable(200, QByteArray(), 6, safeName, damage);
}

void CANMaster13::LinkClosed()
{
    if (pListLength <= 0)
        return;
    can::StreamDamage damage;
    damage.announcedLength = pListLength;
    // A second announce can set a length below what is already buffered. With 100 bytes held and
    // 40 announced, 40 is reported.
    damage.receivedLength = qMin<qint64>(pListBuffer.size(), pListLength);
    damage.dropped = can::StreamDamage::Dropped::LinkClosed;
    const QString safeName = SafeStreamFileName(pListFileName);
    // Taken out first: the receivers may run nested waits.
    pListBuffer.clear();
    pListLength = 0;
    pListCheckSum = 0;
    LogLine(QStringLiteral("Datastream %1: the connection ended after %2 of %3 bytes - stream refused")
                .arg(safeName)
                .arg(damage.receivedLength)
                .arg(damage.announcedLength));
    DropStream(safeName, damage);
}

void CANMaster13::StreamPackage(const QByteArray& data)
{
    // Without an announced length there is nothing to complete; such packages are stray.
    if (pListLength <= 0)
        return;
    pListBuffer.append(data);
    // Packages are appended whole, so the buffer may run past the length. With 21 announced, the
    // third package brings it to 24 and completes the stream.
    if (pListBuffer.size() >= pListLength)
        DeliverStream();
}

void CANMaster13::DeliverStream()
{
    // Take everything out first: the receivers may run nested waits in which more frames arrive.
    const QByteArray received = pListBuffer;
    const qint64 length = pListLength;
    const qint64 announcedCrc = pListCheckSum;
    const QString rawName = pListFileName;
    pListBuffer.clear();
    pListLength = 0;
    pListCheckSum = 0;

    const QString safeName = SafeStreamFileName(rawName);
    can::StreamDamage damage;
    damage.announcedLength = length;
    damage.announcedCrc = static_cast<quint16>(announcedCrc);
    damage.receivedCrc = CtDataSender_GenerateCRC(received);
    // A mismatch is only noted. The data is still processed, and the finding travels with it to
    // the application.
    if (damage.receivedCrc != damage.announcedCrc) {
        damage.crcMismatch = true;
        LogLine(QStringLiteral("Datastream %1: CRC mismatch - announced %2, received %3")
                    .arg(safeName, hex4(announcedCrc), hex4(damage.receivedCrc)));
    }
    // Senders fill the last package up with zero bytes, handhelds with blanks; anything else
    // beyond the length is data that the announce left out.
    const QByteArray beyond = received.mid(static_cast<int>(length));
    if (beyond.count('\0') + beyond.count(' ') != beyond.size()) {
        damage.longerThanAnnounced = true;
        LogLine(QStringLiteral("Datastream %1: data goes on past the announced length of %2 bytes")
                    .arg(safeName)
                    .arg(length));
    }

    QByteArray data = received.left(static_cast<int>(length));
    if (IsZLIBcompressedFileName(rawName)) {
        using Dropped = can::StreamDamage::Dropped;
        // The damage record is captured by reference, so CRC and length findings made above are
        // reported together with the reason for dropping.
        auto drop = [&](Dropped why, const QString& logged) {
            LogLine(QStringLiteral("Datastream %1: %2 - stream refused").arg(safeName, logged));
            damage.dropped = why;
            DropStream(safeName, damage);
        };
        if (data.size() < 4) {
            drop(Dropped::CannotUnpack, QStringLiteral("compressed data too short"));
            return;
        }
        // The first byte is widened before its shift, because a value from 0x80 up would otherwise
        // turn the size negative and pass the limit check below.
        const qint64 size = (qint64(static_cast<quint8>(data[0])) << 24) | (static_cast<quint8>(data[1]) << 16) |
                            (static_cast<quint8>(data[2]) << 8) | static_cast<quint8>(data[3]);
        damage.declaredSize = size;
        // Must come before unpacking, as the declared size is handed to zlibUncompress.
        if (size > kMaxStreamBytes) {
            drop(Dropped::DeclaredTooLarge, QStringLiteral("declared size %1 is too large").arg(size));
            return;
        }
        if (size == 0)
            return;
        // Without the library the call itself tells the user so; there is nothing to add.
        const bool unpackable = zlibModule::isAvailable();
        data = zlibModule::zlibUncompress(data.mid(4), size);
        if (!unpackable)
            return;
        if (zlibModule::pLastErrorCode != 0) {
            drop(Dropped::CannotUnpack,
                 QStringLiteral("compressed data cannot be unpacked (zlib %1)").arg(zlibModule::pLastErrorCode));
            return;
        }
        if (data.size() != size) {
            damage.unpackedSize = data.size();
            drop(Dropped::SizeMismatch,
                 QStringLiteral("unpacked %1 bytes instead of the declared %2").arg(data.size()).arg(size));
            return;
        }
    }

    qint64 index = GetConfigFileIdx(rawName.toLower());
    // An unknown name is classified by the section the content starts with. The closing bracket is
    // part of each test, so "[lok]" does not match "[lokomotive]" and the order is free.
    if (index == -1 && !data.isEmpty()) {
        if (data.startsWith("[lokomotive]"))
            index = 0;
        else if (data.startsWith("[magnetartikel]"))
            index = 2;
        else if (data.startsWith("[lokliste]"))
            index = 17;
        else if (data.startsWith("[lok]"))
            index = 1;
        if (IsLoknamenRangeFileName(rawName)) {
            const QStringList f = rawName.split(QLatin1Char(' '));
            // Eighteen digits always fit into 64 bits, so a longer number is cut instead of
            // failing to convert.
            pListLoknamenRangeStart = f[0].left(18).toLongLong();
            pListLoknamenRangeCount = f[1].left(18).toLongLong();
        }
    }
    if (data.isEmpty())
        return;

    LogLine(QStringLiteral("Found datastream: ") + GetConfigFileName(index));
    // Loco names get the section heading put in front, whether they were recognised by file name
    // or by a leading "[lok]". The lengths in the damage record still describe the stream without
    // it.
    const QByteArray content = index == 1 ? "[lokomotive]\n" + data : data;
    if (can::ApplicationReceiver* a = Receivers().application)
        a->ResponseToDataAvailable(200, content, 6, safeName, damage);
}
