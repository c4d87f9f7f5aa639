/*
 * Cuts incoming UDP datagrams and TCP bytes into 13-byte frames and hands each to handleFrame(),
 * which records it, offers it to the handlers and then gives the built-in answer over the
 * transport it came by. Answers are built by frame() or streamFrames() and leave through
 * sendFrame(). TCP output goes to the connected clients alike, either at once or, with a chunk
 * size set, through one shared queue that a timer drains. UDP output needs setUdpReplyPort()
 * first. Configuration requests are served from recorded streams, texts set directly or a folder,
 * in that order.
 */
#include "StationSim.h"

#include "FreeUdpPort.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <utility>

namespace {
// Byte 1 holds the command shifted left by one, with the response flag in the lowest bit: 0x31 is
// command 0x18 with the flag set.
quint8 cmdOf(const QByteArray& f) { return quint8(f[1]) >> 1; }
bool isResponse(const QByteArray& f) { return quint8(f[1]) & 1; }
quint8 dlcOf(const QByteArray& f) { return quint8(f[4]); }
// The first four data bytes as a big-endian number; loadCaptureStreams() also reads a stream's
// length with it. Each char passes through quint8 first, as a signed char such as 0xEE would
// otherwise spread its sign over the higher bytes.
quint32 uidOf(const QByteArray& f)
{
    return (quint32(quint8(f[5])) << 24) | (quint32(quint8(f[6])) << 16) | (quint32(quint8(f[7])) << 8)
        | quint32(quint8(f[8]));
}
}

StationSim::StationSim(QObject* parent) : QObject(parent) {}

StationSim::~StationSim() = default;

bool StationSim::start(quint16 udpPort, quint16 tcpPort)
{
    udp_ = new QUdpSocket(this);
    // Shared so that a program on the same machine can bind the same port on all interfaces;
    // the more specific loopback bind still receives the unicast datagrams. Being shared, it must
    // not let the system choose its port.
    if (udpPort == 0)
        udpPort = testsupport::freeUdpPort();
    // A port still 0 here means that no free one was found.
    if (udpPort == 0 || !udp_->bind(QHostAddress::LocalHost, udpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    connect(udp_, &QUdpSocket::readyRead, this, &StationSim::onUdpReadyRead);
    tcp_ = new QTcpServer(this);
    // Port 0 may go straight to listen(), as this socket is not shared; tcpPort() then tells which
    // port was chosen.
    if (!tcp_->listen(QHostAddress::LocalHost, tcpPort))
        return false;
    connect(tcp_, &QTcpServer::newConnection, this, &StationSim::onNewConnection);
    return true;
}

// The port really bound, so a caller that started with port 0 asks here; 0 before start().
quint16 StationSim::udpPort() const { return udp_ ? udp_->localPort() : 0; }
quint16 StationSim::tcpPort() const { return tcp_ ? tcp_->serverPort() : 0; }

void StationSim::onUdpReadyRead()
{
    // Every waiting datagram is read, since readyRead is not emitted again while one is left
    // unread.
    while (udp_->hasPendingDatagrams()) {
        const QNetworkDatagram d = udp_->receiveDatagram();
        const QByteArray data = d.data();
        // A datagram may hold several frames, but none continues in the next: of 30 bytes, two
        // frames are handled and the last four bytes dropped.
        for (int i = 0; i + 13 <= data.size(); i += 13)
            handleFrame(data.mid(i, 13), Transport::Udp);
    }
}

void StationSim::onNewConnection()
{
    while (QTcpSocket* s = tcp_->nextPendingConnection()) {
        clients_.append(s);
        if (tcpChunk_ > 0)
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // TCP has no frame borders, so each socket keeps its unfinished bytes in buffers_ until
        // the rest arrives: 30 bytes give two frames and leave four waiting.
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            QByteArray& buf = buffers_[s];
            buf += s->readAll();
            int used = 0;
            while (buf.size() - used >= 13) {
                handleFrame(buf.mid(used, 13), Transport::Tcp);
                used += 13;
                // A handler may have closed this connection while the frame was handled. The
                // disconnected slot then removed the buffer, and buf refers to nothing, so it must
                // not be touched again.
                if (!clients_.contains(s))
                    return;
            }
            buf.remove(0, used);
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            clients_.removeAll(s);
            buffers_.remove(s);
            // Deleted later, not here, because the socket is still emitting the signal that led to
            // this slot.
            s->deleteLater();
        });
        emit tcpClientConnected();
    }
}

void StationSim::closeTcpClients()
{
    // What is still queued goes out first, as a station's last bytes before it closes.
    if (!tcpQueue_.isEmpty()) {
        // With the chunk size at 0, sendTcpBytes() writes directly instead of queueing the bytes
        // again. The size is put back afterwards, so clients that connect later are paced as
        // before.
        const int chunk = std::exchange(tcpChunk_, 0);
        sendTcpBytes(std::exchange(tcpQueue_, QByteArray()));
        tcpChunk_ = chunk;
    }
    // The list shrinks as each socket reports its disconnection.
    const QList<QTcpSocket*> open = clients_;
    for (QTcpSocket* s : open)
        s->disconnectFromHost();
}

// Builds one frame with this station's hash, big-endian, in bytes 2 and 3. Data beyond eight bytes
// is cut off, and unused data bytes stay zero; byte 4 tells how many count. Command 0x18 as a
// response gives 0x31 in byte 1.
QByteArray StationSim::frame(quint8 command, bool response, const QByteArray& data) const
{
    QByteArray f(13, 0);
    f[1] = char((command << 1) | (response ? 1 : 0));
    f[2] = char(hash >> 8);
    f[3] = char(hash);
    f[4] = char(qMin<int>(data.size(), 8));
    for (int i = 0; i < data.size() && i < 8; ++i)
        f[5 + i] = data[i];
    return f;
}

void StationSim::sendFrame(const QByteArray& f, Transport to)
{
    if (to == Transport::Tcp)
        sendTcpBytes(f);
    else
        sendUdpDatagram(f);
}

void StationSim::sendFrameAll(const QByteArray& f)
{
    sendTcpBytes(f);
    sendUdpDatagram(f);
}

// With a chunk size set, the bytes only join the queue and the timer sends them, so the call
// returns before anything is written. Without one, each client gets them in a single write.
void StationSim::sendTcpBytes(const QByteArray& bytes)
{
    if (tcpChunk_ > 0) {
        tcpQueue_ += bytes;
        if (!tcpPacer_->isActive())
            tcpPacer_->start();
        return;
    }
    for (QTcpSocket* s : clients_) {
        s->write(bytes);
        s->flush();
    }
}

// The timer is made on the first call and kept; sendTcpBytes() relies on it whenever the chunk
// size is above 0.
void StationSim::setTcpChunk(int bytes)
{
    tcpChunk_ = bytes;
    if (!tcpPacer_) {
        tcpPacer_ = new QTimer(this);
        tcpPacer_->setInterval(1);
        tcpPacer_->setTimerType(Qt::PreciseTimer);
        connect(tcpPacer_, &QTimer::timeout, this, &StationSim::writeTcpChunk);
    }
    // Without the low delay option the system may join small writes into one packet, and the
    // program would not see the pieces. onNewConnection() sets it for clients that come later.
    for (QTcpSocket* s : clients_)
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

// One timer tick: takes the next piece off the queue and writes it to each client. With 26 bytes
// queued and a size of 5, five ticks send 5 bytes and a sixth sends the last one. Pieces taken
// while no client is connected are gone.
void StationSim::writeTcpChunk()
{
    // At least one byte is taken, since a size of 0 would leave the queue as it is and the timer
    // running for ever.
    const QByteArray chunk = tcpQueue_.left(qMax(tcpChunk_, 1));
    tcpQueue_.remove(0, chunk.size());
    for (QTcpSocket* s : clients_) {
        s->write(chunk);
        s->flush();
    }
    if (tcpQueue_.isEmpty())
        tcpPacer_->stop();
}

// Goes to the port set by setUdpReplyPort(), not to the port a request came from. Until one is
// set, nothing is sent.
void StationSim::sendUdpDatagram(const QByteArray& bytes)
{
    if (udp_ && udpReplyPort_)
        udp_->writeDatagram(bytes, QHostAddress::LocalHost, udpReplyPort_);
}

// Numbers go out high byte first: contact 300 becomes 0x01, 0x2C in data bytes 2 and 3.
void StationSim::sendSensorEvent(quint16 device, quint16 contact, bool oldState, bool newState, Transport to)
{
    QByteArray d(8, 0);
    d[0] = char(device >> 8);
    d[1] = char(device);
    d[2] = char(contact >> 8);
    d[3] = char(contact);
    d[4] = char(oldState ? 1 : 0);
    d[5] = char(newState ? 1 : 0);
    d[6] = 0;
    d[7] = 0x0A;
    sendFrame(frame(0x11, true, d), to);
}

void StationSim::handleFrame(const QByteArray& f, Transport from)
{
    // Recorded and signalled before the handlers run, so tests also see frames that a handler
    // takes over, and responses too.
    received.append(f);
    receivedFrom.append(from);
    emit frameReceived(f, from);
    for (const Handler& h : handlers_)
        if (h(*this, f, from))
            return;
    // Responses get no built-in answer; only handlers can react to them.
    if (isResponse(f))
        return;
    switch (cmdOf(f)) {
    case 0x18: // ping request
        // Only an empty ping is a question. The answer fills all eight data bytes: four of UID,
        // two of version, two of device type.
        if (dlcOf(f) == 0) {
            QByteArray d = be32(uid);
            d += char(versionMajor);
            d += char(versionMinor);
            d += char(deviceType >> 8);
            d += char(deviceType);
            sendFrame(frame(0x18, true, d), from);
        }
        return;
    case 0x1D: // description query
        // The query names the station it is meant for; one for another UID stays unanswered. The
        // fifth data byte is the index asked for.
        if (dlcOf(f) == 5 && uidOf(f) == uid)
            answerDescription(quint8(f[9]), from);
        return;
    case 0x20:
        answerConfigRequest(f, from);
        return;
    case 0x00: case 0x04: case 0x05: case 0x06: case 0x0B: case 0x30:
        if (echoCommands) {
            // The echo keeps the sender's hash and data and differs in the response bit alone:
            // 0x08 in byte 1 comes back as 0x09.
            QByteArray echo = f;
            echo[1] = char(quint8(echo[1]) | 1);
            sendFrame(echo, from);
        }
        return;
    default:
        return;
    }
}

void StationSim::answerDescription(quint8 index, Transport from)
{
    // Packets of 8 bytes, the hash field carrying the packet number, then the closing frame.
    QByteArray text;
    if (index == 0) {
        text = QByteArray(4, 0) + be32(0x00001234);
        // The length is given because the text contains zero bytes, at which the constructor would
        // otherwise stop.
        text += QByteArray("60214\0\0\0", 8);
        QByteArray name("Central Station 2");
        // Fills up to a multiple of eight with at least one zero, so the name is always
        // terminated: 17 characters become 24 bytes. With the 16 bytes before it, index 0 takes 5
        // packets.
        name += QByteArray(8 - name.size() % 8, 0);
        text += name;
    } else {
        text = QByteArray(8, 0);
    }
    const int packets = text.size() / 8;
    for (int p = 0; p < packets; ++p) {
        QByteArray fr(13, 0);
        // Command 0x1D with the response bit. These frames are not built by frame(), as that would
        // put the station's hash where the packet number belongs.
        fr[1] = char(0x3B);
        fr[2] = char(0x03);
        fr[3] = char(p + 1);
        fr[4] = 8;
        for (int i = 0; i < 8; ++i)
            fr[5 + i] = text[p * 8 + i];
        sendFrame(fr, from);
    }
    QByteArray d = be32(uid);
    d += char(index);
    d += char(packets);
    sendFrame(frame(0x1D, true, d), from);
}

// Bitwise CRC-16, highest bit first, with start value 0xFFFF and polynomial 0x1021. The ASCII text
// "123456789" gives 0x29B1, and empty data gives 0xFFFF.
quint16 StationSim::crc16(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray StationSim::configPayload(const QString& name, const QByteArray& text)
{
    // The handheld's kinds come as they are; the station's own files compressed.
    static const QStringList plain = {"lokinfo", "loknamen", "maginfo", "lokdb", "lang",
                                      "ldbver", "langver", "ms2-conf", "lokliste", "files"};
    if (plain.contains(name))
        return text;
    // qCompress writes exactly the station's form: 4-byte big-endian length, then zlib data.
    return qCompress(text);
}

// Appends the announce and the data frames to `out`, which must not be null and is not cleared,
// and returns the same frames as one run of bytes. A payload of 10 bytes is announced as 10,
// padded to 16 and sent in two data frames, so 39 bytes are returned.
QByteArray StationSim::streamFrames(const QByteArray& payload, quint16 hash, QList<QByteArray>* out)
{
    QByteArray padded = payload;
    while (padded.size() % 8)
        padded += char(0);
    // Taken over the padded data, while the announced length is that of the payload without
    // padding.
    const quint16 crc = crc16(padded);
    QByteArray announce(13, 0);
    announce[1] = char(0x42);
    announce[2] = char(hash >> 8);
    announce[3] = char(hash);
    announce[4] = 6;
    const QByteArray len = be32(quint32(payload.size()));
    for (int i = 0; i < 4; ++i)
        announce[5 + i] = len[i];
    announce[9] = char(crc >> 8);
    announce[10] = char(crc);
    out->append(announce);
    QByteArray all = announce;
    for (int p = 0; p < padded.size(); p += 8) {
        QByteArray fr(13, 0);
        fr[1] = char(0x42);
        fr[2] = char(hash >> 8);
        fr[3] = char(hash);
        fr[4] = 8;
        for (int i = 0; i < 8; ++i)
            fr[5 + i] = padded[p + i];
        out->append(fr);
        all += fr;
    }
    return all;
}

void StationSim::answerConfigRequest(const QByteArray& f, Transport from)
{
    const QByteArray raw = f.mid(5, 8);
    // A name shorter than eight bytes ends at its first zero; one of exactly eight has none.
    const int nul = raw.indexOf('\0');
    const QString name = QString::fromLatin1(nul < 0 ? raw : raw.left(nul));
    // Recorded streams win over texts and files and go out as captured, acknowledge included,
    // untouched by streamFault.
    if (captured_.contains(name)) {
        for (const QByteArray& fr : captured_.value(name))
            sendFrame(fr, from);
        return;
    }
    QByteArray text;
    if (configTexts_.contains(name)) {
        text = configTexts_.value(name);
    } else if (!configFolder_.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'))) {
        // The first file that opens is taken, even if it is empty.
        for (const QString& candidate : {name, name + QStringLiteral(".cs2")}) {
            QFile file(QDir(configFolder_).filePath(candidate));
            if (file.open(QIODevice::ReadOnly)) {
                text = file.readAll();
                break;
            }
        }
    }
    // An unknown name or an empty file gets no answer at all, not even the acknowledge.
    if (text.isEmpty())
        return;
    // The acknowledge returns the name's eight bytes as received and must precede the stream.
    sendFrame(frame(0x20, true, raw), from);
    QList<QByteArray> frames;
    const QByteArray payload = configPayload(name, text);
    streamFrames(payload, hash, &frames);
    if (streamFault == StreamFault::WrongCrc) {
        frames[0][9] = char(~quint8(frames[0][9]));
    } else if (streamFault == StreamFault::ShortAnnounce) {
        const QByteArray half = be32(quint32(payload.size() / 2));
        for (int i = 0; i < 4; ++i)
            frames[0][5 + i] = half[i];
    } else if (streamFault == StreamFault::ChangedByte) {
        // The middle byte of the payload, in its data frame (8 data bytes from byte 5 on).
        const int at = payload.size() / 2;
        // Frame 0 is the announce, so the data starts at frame 1. For a payload of 20 bytes the
        // middle is byte 10: frame 2, byte 7. The XOR with a value other than zero makes sure the
        // byte differs.
        QByteArray& carrier = frames[1 + at / 8];
        carrier[5 + at % 8] = char(quint8(carrier[5 + at % 8]) ^ 0x5A);
    }
    for (const QByteArray& fr : frames)
        sendFrame(fr, from);
}

QList<QByteArray> StationSim::captureStationFrames(const QString& listingPath)
{
    QList<QByteArray> frames;
    QFile file(listingPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return frames;
    // Requires source port 15731 and 13 lower-case hex pairs with single spaces between them;
    // other lines are skipped.
    static const QRegularExpression line(
        QStringLiteral("^\\S+\\s+(UDP|TCP)\\s+\\S+:15731>\\S+\\s+((?:[0-9a-f]{2} ){12}[0-9a-f]{2})"));
    while (!file.atEnd()) {
        const QString l = QString::fromLatin1(file.readLine());
        const auto m = line.match(l);
        if (m.hasMatch())
            frames.append(QByteArray::fromHex(m.captured(2).remove(QLatin1Char(' ')).toLatin1()));
    }
    return frames;
}

// Walks through the station's frames and collects, for each name, the acknowledge, the announce
// and as many data frames as announced. A name that occurs again replaces its earlier recording.
// Returns how many names are held, those of earlier calls included.
int StationSim::loadCaptureStreams(const QString& listingPath)
{
    const QList<QByteArray> frames = captureStationFrames(listingPath);
    QString current;
    // -1 while the announce is awaited, then the number of data frames still to come.
    qint64 dataFramesLeft = -1;
    for (const QByteArray& f : frames) {
        if (cmdOf(f) == 0x20 && isResponse(f)) {
            const QByteArray raw = f.mid(5, 8);
            const int nul = raw.indexOf('\0');
            current = QString::fromLatin1(nul < 0 ? raw : raw.left(nul));
            captured_[current] = {f};
            dataFramesLeft = -1;
        } else if (!current.isEmpty() && cmdOf(f) == 0x21) {
            if (dataFramesLeft < 0 && (dlcOf(f) == 6 || dlcOf(f) == 7)) {
                const quint32 len = uidOf(f);
                // Rounded up to whole frames: a length of 10 needs two.
                dataFramesLeft = (len + 7) / 8;
                captured_[current].append(f);
            } else if (dataFramesLeft > 0 && dlcOf(f) == 8) {
                captured_[current].append(f);
                // With the stream complete the name is dropped, so later stream frames are not
                // added to it until another acknowledge comes.
                if (--dataFramesLeft == 0)
                    current.clear();
            }
        }
    }
    return captured_.size();
}
