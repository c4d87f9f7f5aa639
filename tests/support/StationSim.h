#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTimer;
class QTcpSocket;
class QUdpSocket;

// A command station on loopback for tests and for trying the program by hand. It speaks the
// station's 13-byte CAN frames over UDP (one frame per datagram) and TCP (frames back to back),
// answers pings and description queries, echoes loco, function, accessory and system commands
// with the response bit set, and serves configuration files as configuration data streams.
//
// Extending it: addHandler() puts a handler in front of the built-in behaviour; a handler that
// returns true has dealt with the frame. Genuine station streams recorded in a capture listing
// can be served in place of generated ones (loadCaptureStreams).
class StationSim : public QObject {
    Q_OBJECT
public:
    enum class Transport { Udp, Tcp };
    using Handler = std::function<bool(StationSim&, const QByteArray& frame, Transport from)>;

    explicit StationSim(QObject* parent = nullptr);
    ~StationSim() override;

    // Listens on 127.0.0.1; port 0 lets the system choose. Returns false when a bind fails.
    bool start(quint16 udpPort = 0, quint16 tcpPort = 0);
    quint16 udpPort() const;
    quint16 tcpPort() const;
    // Where UDP answers go (the program's receive port on 127.0.0.1); 0 = no UDP answers.
    void setUdpReplyPort(quint16 port) { udpReplyPort_ = port; }

    // Identity used in answers.
    quint32 uid = 0x43543BEE;
    quint8 versionMajor = 2;
    quint8 versionMinor = 0x2B;
    quint16 deviceType = 0xFFFF;
    quint16 hash = 0xBB78;
    // Echo received commands with the response bit (as a station does).
    bool echoCommands = true;
    // What goes wrong with the configuration data streams it serves: a CRC word that does not
    // match the data, or an announce of half the length while all the data follows.
    // A wrong CRC word; half the length announced; one data byte changed after the CRC was taken.
    enum class StreamFault { None, WrongCrc, ShortAnnounce, ChangedByte };
    StreamFault streamFault = StreamFault::None;
    // Bytes for TCP go out this many at a time, a millisecond apart, as a serial adapter or a slow
    // link hands them on (0: each send in one write).
    void setTcpChunk(int bytes);

    void addHandler(Handler h) { handlers_.append(std::move(h)); }

    // Configuration files: a request for NAME is answered from the folder (NAME, then NAME.cs2)
    // unless a text was set for it directly.
    void setConfigFolder(const QString& dir) { configFolder_ = dir; }
    void setConfigText(const QString& name, const QByteArray& text) { configTexts_.insert(name, text); }
    // Reads a frame listing ("... TCP a.b.c.d:15731>... 00 42 ..") and keeps, per requested name,
    // the station's acknowledge and stream frames, which are then replayed for that request.
    int loadCaptureStreams(const QString& listingPath);
    // Every frame a listing shows the station (source port 15731) sending, in order.
    static QList<QByteArray> captureStationFrames(const QString& listingPath);

    // Sending to the program.
    void sendFrame(const QByteArray& frame, Transport to);
    void sendFrameAll(const QByteArray& frame);
    void sendTcpBytes(const QByteArray& bytes);
    void sendUdpDatagram(const QByteArray& bytes);
    void sendSensorEvent(quint16 device, quint16 contact, bool oldState, bool newState, Transport to);

    // Frame builders from the protocol.
    QByteArray frame(quint8 command, bool response, const QByteArray& data) const;
    // `v` as the four big-endian bytes that UIDs and serial numbers take in a frame.
    static QByteArray be32(quint32 v)
    {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    }
    static QByteArray streamFrames(const QByteArray& payload, quint16 hash, QList<QByteArray>* out);
    static quint16 crc16(const QByteArray& data);
    static QByteArray configPayload(const QString& name, const QByteArray& text);

    // What arrived, in order, both transports.
    QList<QByteArray> received;
    QList<Transport> receivedFrom;
    int tcpClientCount() const { return clients_.size(); }
    // Closes every TCP connection, as a station does that is switched off or restarts.
    void closeTcpClients();

signals:
    void frameReceived(const QByteArray& frame, StationSim::Transport from);
    void tcpClientConnected();

private:
    void onUdpReadyRead();
    void onNewConnection();
    void handleFrame(const QByteArray& frame, Transport from);
    void answerConfigRequest(const QByteArray& frame, Transport from);
    void answerDescription(quint8 index, Transport from);
    void writeTcpChunk();

    QUdpSocket* udp_ = nullptr;
    QTcpServer* tcp_ = nullptr;
    QList<QTcpSocket*> clients_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    quint16 udpReplyPort_ = 0;
    int tcpChunk_ = 0;
    QByteArray tcpQueue_;
    QTimer* tcpPacer_ = nullptr;
    QString configFolder_;
    QHash<QString, QByteArray> configTexts_;
    QHash<QString, QList<QByteArray>> captured_;
    QList<Handler> handlers_;
};
