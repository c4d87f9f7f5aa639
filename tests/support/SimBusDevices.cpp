/*
 * Plays several devices on the simulated station's bus. A handler registered with the station
 * looks at each frame it is given and answers pings, description requests and measured-value
 * queries from the device list, over the transport the request came in. Descriptions are first
 * built as padded byte blocks and then split into numbered frames. A timer or a direct call to
 * advance moves the channel values, which later queries read.
 */
#include "SimBusDevices.h"

namespace {
QByteArray be16(quint16 v)
{
    QByteArray b(2, 0);
    b[0] = char(v >> 8);
    b[1] = char(v & 0xFF);
    return b;
}
// Reads the big-endian uid from bytes 5 to 8 and does not check the length, so the caller must
// have made sure of a full 13-byte frame.
quint32 uidOf(const QByteArray& f)
{
    return (quint32(quint8(f[5])) << 24) | (quint32(quint8(f[6])) << 16) | (quint32(quint8(f[7])) << 8)
           | quint32(quint8(f[8]));
}
// Fills up with zeros to a multiple of 8: 10 bytes become 16, while 16 bytes or none stay as they
// are.
QByteArray padded(QByteArray b)
{
    if (b.size() % 8)
        b += QByteArray(8 - b.size() % 8, 0);
    return b;
}
SimBusDevices::Channel channel(quint8 number, quint8 exponent, std::array<quint8, 4> colours,
                               std::array<quint16, 4> ends, const char* name, const char* start, const char* end,
                               const char* unit, quint16 zero = 0)
{
    SimBusDevices::Channel c;
    c.number = number;
    c.exponent = exponent;
    c.colours = colours;
    c.zero = zero;
    c.ends = ends;
    c.name = name;
    c.start = start;
    c.end = end;
    c.unit = unit;
    c.value = zero;
    return c;
}
}

SimBusDevices::SimBusDevices(StationSim& sim, QObject* parent) : QObject(parent)
{
    // The handler captures this object, so it must stay alive as long as the station calls its
    // handlers.
    sim.addHandler([this](StationSim& s, const QByteArray& f, StationSim::Transport t) { return handle(s, f, t); });
    connect(&mTimer, &QTimer::timeout, this, &SimBusDevices::advance);
}

QList<SimBusDevices::Device> SimBusDevices::standardSet()
{
    // Colour bytes: green, yellow, orange, red; exponent 0xFD is -3.
    const std::array<quint8, 4> traffic{0x30, 0xF0, 0xE0, 0xC0};
    Device box;
    box.uid = 0x47434C01;
    box.versionMajor = 1;
    box.versionMinor = 39;
    box.type = 0x0010;
    box.serial = 4711;
    box.article = "60113";
    box.name = "Gleisbox";
    // With exponent -3 the last end, 4000, stands for the 4.000 given as the end text.
    box.channels = {channel(1, 0xFD, traffic, {1500, 2500, 3000, 4000}, "HGL", "0.000", "4.000", "A"),
                    channel(2, 0xFD, traffic, {300, 500, 700, 1000}, "PGL", "0.000", "1.000", "A"),
                    channel(3, 0xFD, {0x0C, 0x30, 0xF0, 0xC0}, {1000, 2500, 3200, 4000}, "VOLT", "10.000", "27.000",
                            "V"),
                    channel(4, 0x00, {0x0C, 0x30, 0xF0, 0xC0}, {100, 500, 700, 800}, "TEMP", "0.0", "80.0", "C")};
    Device booster;
    booster.uid = 0x42530002;
    booster.versionMajor = 3;
    booster.versionMinor = 5;
    booster.type = 0x0000;
    booster.serial = 815;
    booster.article = "60175";
    booster.name = "Booster Süd";
    booster.channels = {channel(1, 0xFD, traffic, {2000, 3000, 4500, 5000}, "TRACK", "0.000", "5.000", "A"),
                        channel(2, 0x00, {0x0C, 0x30, 0xF0, 0xC0}, {100, 500, 700, 800}, "TEMP", "0.0", "80.0",
                                "C")};
    Device link;
    link.uid = 0x53380003;
    link.versionMajor = 1;
    link.versionMinor = 1;
    link.type = 0x0040;
    link.serial = 9;
    link.article = "60883";
    link.name = "Link S88";
    return {box, booster, link};
}

// The pointer leads into the list itself and holds only until devices is changed.
SimBusDevices::Device* SimBusDevices::device(quint32 uid)
{
    for (Device& d : devices)
        if (d.uid == uid)
            return &d;
    return nullptr;
}

void SimBusDevices::advance()
{
    ++mStep;
    qint64 phase = 0;
    for (Device& d : devices)
        for (Channel& c : d.channels) {
            // A slow triangle over the whole scale, each channel at its own phase.
            const qint64 span = qMax<qint64>(1, qint64(c.ends[3]) - c.zero);
            // The phase counts on across all devices. At step 1 the first channel has t = 7, and
            // with a scale of 0 to 4000 its value is 4000 * 7 / 20 = 1400; the second has t = 7 +
            // 13 = 20, the peak, and stands at its full 1000.
            const qint64 t = (mStep * 7 + phase * 13) % 40;
            const qint64 tri = t < 20 ? t : 40 - t;
            c.value = quint16(c.zero + span * tri / 20);
            ++phase;
        }
}

void SimBusDevices::startChanging(int ms)
{
    if (ms > 0)
        mTimer.start(ms);
    else
        mTimer.stop();
}

// Layout: channel count, three zero bytes, serial number, eight bytes of article, then the name
// with a closing zero. The track box takes 4 + 4 + 8 + 9 = 25 bytes, padded to 32, which makes
// four packets.
QByteArray SimBusDevices::deviceDescription(const Device& d)
{
    QByteArray b;
    b += char(d.channels.size());
    b += QByteArray(3, 0);
    b += StationSim::be32(d.serial);
    // A longer article is cut to eight bytes and a shorter one filled with zeros, so the name
    // starts at offset 16.
    b += d.article.left(8) + QByteArray(8 - qMin(8, int(d.article.size())), 0);
    b += d.name;
    b += char(0);
    return padded(b);
}

// Sixteen bytes of fixed fields come first, then four texts, each ended by a zero. For the HGL
// channel the texts take 4 + 6 + 6 + 2 = 18 bytes, so 34 are padded to 40, or five packets.
QByteArray SimBusDevices::channelDescription(const Channel& c)
{
    QByteArray b;
    b += char(c.number);
    b += char(c.exponent);
    for (quint8 colour : c.colours)
        b += char(colour);
    b += be16(c.zero);
    for (quint16 end : c.ends)
        b += be16(end);
    for (const QByteArray& text : {c.name, c.start, c.end, c.unit}) {
        b += text;
        b += char(0);
    }
    return padded(b);
}

QList<QByteArray> SimBusDevices::descriptionFrames(quint32 uid, quint8 index, const QByteArray& data)
{
    // Data shortened by cutDescriptionsTo may end inside a packet, so it is padded again: 10 bytes
    // still make two full packets.
    const QByteArray whole = padded(data);
    QList<QByteArray> frames;
    const int packets = int(whole.size() / 8);
    for (int p = 0; p < packets; ++p) {
        QByteArray f(13, 0);
        // The command sits above the lowest bit, which marks an answer.
        f[1] = char((0x1D << 1) | 1);
        f[2] = char(0x03);
        // Packets count from 1. They carry no uid; only the closing frame tells whose description
        // it was.
        f[3] = char(p + 1);
        f[4] = 8;
        for (int i = 0; i < 8; ++i)
            f[5 + i] = whole[p * 8 + i];
        frames.append(f);
    }
    QByteArray close(13, 0);
    close[1] = char((0x1D << 1) | 1);
    close[2] = char(0x4B);
    close[3] = char(0x11);
    close[4] = 6;
    const QByteArray id = StationSim::be32(uid);
    for (int i = 0; i < 4; ++i)
        close[5 + i] = id[i];
    close[9] = char(index);
    close[10] = char(packets);
    frames.append(close);
    return frames;
}

bool SimBusDevices::handle(StationSim& sim, const QByteArray& f, StationSim::Transport from)
{
    // Frames with the answer bit set are passed over, so only requests are handled. Returning true
    // claims a frame, false leaves it to others.
    if (f.size() != 13 || (quint8(f[1]) & 1))
        return false;
    const quint8 command = quint8(f[1]) >> 1;
    const quint8 dlc = quint8(f[4]);
    if (command == 0x18 && dlc == 0) {
        for (const Device& d : devices) {
            QByteArray data = StationSim::be32(d.uid);
            data += char(d.versionMajor);
            data += char(d.versionMinor);
            data += be16(d.type);
            sim.sendFrame(sim.frame(0x18, true, data), from);
        }
        return false;   // the station answers for itself as well
    }
    if (command == 0x1D && dlc == 5) {
        Device* d = device(uidOf(f));
        if (!d)
            return false;
        const quint8 index = quint8(f[9]);
        // Noted before the index is checked, so requests for channels that do not exist are listed
        // too.
        descriptionRequests.append({d->uid, index});
        QByteArray data;
        // Index 0 is the device itself, and higher ones count through the channel list by
        // position. Value queries below go by the channel's number field instead.
        if (index == 0)
            data = deviceDescription(*d);
        else if (index <= d->channels.size())
            data = channelDescription(d->channels[index - 1]);
        else
            return true;   // no such channel: the device stays silent
        if (cutDescriptionsTo >= 0)
            data = data.left(cutDescriptionsTo);
        for (const QByteArray& frame : descriptionFrames(d->uid, index, data))
            sim.sendFrame(frame, from);
        return true;
    }
    if (command == 0x00 && dlc == 6 && quint8(f[9]) == 0x0B) {
        Device* d = device(uidOf(f));
        if (!d)
            return false;
        const quint8 number = quint8(f[10]);
        valueRequests.append({d->uid, number});
        // An unknown number gets no answer, yet the request is still recorded and claimed.
        for (const Channel& c : d->channels) {
            if (c.number != number)
                continue;
            QByteArray data = StationSim::be32(d->uid);
            data += char(0x0B);
            data += char(number);
            data += be16(c.value);
            sim.sendFrame(sim.frame(0x00, true, data), from);
        }
        return true;
    }
    return false;
}
