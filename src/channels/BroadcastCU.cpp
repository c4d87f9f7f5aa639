#include "channels/BroadcastCU.h"


#include <QPointer>
#include <QSignalBlocker>

#include "can/CANMaster13.h"
#include "channels/ChannelSupport.h"
#include "channels/ConnectionNotices.h"
#include "channels/ConnectionStatus.h"
#include "channels/FrameText.h"
#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

namespace {
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
// About 40 ms and 0.3 s of datagrams at 50,000 a second.
constexpr int kMostReadsPerDrain = 2000;
constexpr qsizetype kMostQueued = 16000;
}

BroadcastCU::BroadcastCU(QObject* parent) : QUdpSocket(parent)
{
    connect(this, &QUdpSocket::readyRead, this, &BroadcastCU::Event_DataAvailable);
    connect(this, &QUdpSocket::errorOccurred, this, &BroadcastCU::Event_Error);
    BroadcastCUConstructor();
}

BroadcastCU::~BroadcastCU() = default;

void BroadcastCU::BroadcastCUConstructor()
{
    pDisconnectedByUser = false;
    VstopPriorToTurn = 0;
    pAddress = settings().gEthernetAddr;
    pPort = localPort();
    meIsPortIn = true;
    meIsPortOut = true;
    SendVstopPriorToTurn = true;
    SendOldSpeedAfterTurn = true;
    myCAN = std::make_unique<CANMaster13>();
    if (!myCAN)
        helpers().ErrorMsgBox(QStringLiteral("Broadcast.BConstructor: Failed to create CAN-Interface access object in RAM."));
    else
        myCAN->Init();
}

// ---- connection ---------------------------------------------------------------------------------

bool BroadcastCU::CheckPort()
{
    return state() == QAbstractSocket::BoundState;
}

void BroadcastCU::SetPort(qint64 port)
{
    pPort = port;
    if (port >= 0 && port <= 65535)
        setLocalPort(quint16(port));
}

void BroadcastCU::SetExclusivelyAsPortIn()
{
    meIsPortIn = true;
    meIsPortOut = false;
}

void BroadcastCU::SetExclusivelyAsPortOut()
{
    meIsPortIn = false;
    meIsPortOut = true;
}

void BroadcastCU::SetAsPortInAndAsPortOut()
{
    meIsPortIn = true;
    meIsPortOut = true;
}

void BroadcastCU::DoConnection()
{
    pDisconnectedByUser = false;
    if (state() != QAbstractSocket::UnconnectedState)
        close();
    rx_.clear();
    // Port 0 would let the system pick a random port and an unparsable address would make every
    // write fail, so both count as a failed connection instead of a bound socket.
    const bool usable = pPort >= 1 && pPort <= 65535 && !QHostAddress(pAddress.trimmed()).isNull();
    // A port the program listens on is its own: shared, the system would hand its datagrams to
    // whoever bound it last, a second copy of the program say. A port only written from may be
    // shared, as with a station on this machine that holds it.
    const BindMode mode = meIsPortIn ? QUdpSocket::DontShareAddress : QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint;
    bool bound = false;
    if (usable)
        bound = bind(QHostAddress::AnyIPv4, quint16(pPort), mode);
    // The station can send faster than one turn of the event loop takes; a deep receive buffer
    // keeps bursts from being dropped by the system meanwhile.
    if (bound)
        setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    if (myCAN)
        myCAN->Init();
    if (usable && !bound && error() == QAbstractSocket::AddressInUseError)
        connectionStatus().ShowPortInUse(pPort);
    else
        connectionStatus().ShowConnectionResult(bound && CheckPort(), pPort);
    if (bound)
        emit channels::notices().connectionOpened(channels::ChannelKind::Udp);
}

void BroadcastCU::TerminateConnection(qint64)
{
    pDisconnectedByUser = true;
}

void BroadcastCU::DoDisconnection(bool byUser)
{
    if (byUser) {
        const QPointer<BroadcastCU> self(this);
        if (meIsPortIn)
            drainSocket();
        while (self && rx_.hasFrame())
            handleDatagram(rx_.takeFrame());
        if (!self)
            return;
        if (myCAN)
            myCAN->LinkClosed();
        if (!self)
            return;
    }
    connectionStatus().ShowEthernetStatusInSetupWindow(CheckPort());
    connectionStatus().ShowDisconnectionResult(byUser || pDisconnectedByUser, pPort);
}

void BroadcastCU::Event_Error()
{
    DoDisconnection(false);
}

void BroadcastCU::Poll()
{
    // Datagrams leave at once when written; all there is to push out is what the socket engine
    // still holds.
    flush();
}

// ---- writing and pauses -------------------------------------------------------------------------------

bool BroadcastCU::SendBytesCS2(const QByteArray& frame)
{
    // An unbound socket would be bound by the system to a random port on the first write.
    if (!meIsPortOut || state() != QAbstractSocket::BoundState)
        return false;
    QByteArray data = frame;
    if (data.size() < 13)
        data += QByteArray(13 - data.size(), '\0');
    const bool written = writeDatagram(data, QHostAddress(pAddress.trimmed()), quint16(pPort)) == data.size();
    channels::logWrite(written, FrameLine::Out, data, errorString());
    return written;
}

bool BroadcastCU::SendBytesZ21(const QByteArray& data)
{
    if (!meIsPortOut || state() != QAbstractSocket::BoundState)
        return false;
    if (data.isEmpty())
        return true;
    const bool written = writeDatagram(data, QHostAddress(pAddress.trimmed()), quint16(pPort)) == data.size();
    channels::logWrite(written, FrameLine::OutZ21, data, errorString());
    return written;
}

bool BroadcastCU::WaitAfterSendingCommand() { return helpers().gmWaitTicks(settings().gDelayTicksCommand, this); }
bool BroadcastCU::WaitMagnetSwitchingTime() { return helpers().gmWaitTicks(settings().gDelayTicksMagnetAus, this); }
bool BroadcastCU::WaitMilliseconds(qint64 ms) { return helpers().gmWaitMilliseconds(ms, this); }

bool BroadcastCU::WriteFrame(const QByteArray& frame, channels::Step)
{
    const bool written = SendBytesCS2(frame);
    Poll();
    return written;
}

// ---- receiving --------------------------------------------------------------------------------------

QString BroadcastCU::broadcastAddressText() const
{
    const auto cards = SystemInfo::networkInterfaces();
    const qint64 card = settings().gEthernetCard;
    if (card >= 0 && card < cards.size())
        return cards[int(card)].broadcast.toString();
    return QString();
}

QString BroadcastCU::localAddressText() const
{
    const auto cards = SystemInfo::networkInterfaces();
    const qint64 card = settings().gEthernetCard;
    if (card >= 0 && card < cards.size())
        return cards[int(card)].ipv4.toString();
    return localAddress().toString();
}

void BroadcastCU::Event_DataAvailable()
{
    if (!meIsPortIn)
        return;
    // Only drain here: the parser's handlers run nested waits, and Qt does not announce new
    // datagrams while this slot runs. Dispatch follows as a queued call.
    drainSocket();
    if (rx_.hasFrame())
        dispatch_.schedule();
}

void BroadcastCU::drainSocket()
{
    if (state() != QAbstractSocket::BoundState)
        return;
    const auto& a = settings();
    QString broadcast;
    QString local;
    bool addressesKnown = false;
    // Datagrams of the station are 13 bytes; a generous buffer takes any datagram whole without
    // asking the size of each one first.
    if (readBuffer_.size() != 65536)
        readBuffer_.resize(65536);
    QByteArray& buffer = readBuffer_;
    QHostAddress senderAddress;
    // Reads until the socket has nothing more, rather than asking first whether a datagram is
    // waiting. The socket stops announcing datagrams after a ready-read in which none was read;
    // that happens whenever a drain outside the ready-read slot emptied the socket in between,
    // and without a read that finds the socket empty it would never announce one again: every
    // later datagram would pile up unseen until the system drops it. Finding the socket empty is
    // no fault of the connection, so it is not reported as one.
    //
    // Under a flood the socket may never run empty: one drain takes a bounded number, and none
    // beyond what the dispatch can work off soon (the system holds the rest meanwhile), so the
    // event loop keeps turning and memory stays bounded. At least one read always happens.
    qint64 n = 0;
    {
        const QSignalBlocker quiet(this);
        for (int reads = 0; reads == 0 || (reads < kMostReadsPerDrain && rx_.size() < kMostQueued); ++reads) {
            n = readDatagram(buffer.data(), buffer.size(), &senderAddress);
            if (n < 0)
                break;
            if (!a.gBroadCastAcceptInFromAll) {
                if (!addressesKnown) {
                    broadcast = broadcastAddressText();
                    local = localAddressText();
                    addressesKnown = true;
                }
                const QString sender = QHostAddress(senderAddress.toIPv4Address()).toString();
                const bool accepted = (a.gBroadCastAcceptInFromRemote && sender == pAddress.trimmed())
                    || (a.gBroadCastAcceptInFrom255 && sender == broadcast)
                    || (a.gBroadCastAcceptInFromLocal && sender == local);
                if (!accepted)
                    continue;
            }
            if (n == 5 && buffer.at(4) == '\0')
                continue;
            rx_.append(buffer.left(int(n)));
        }
    }
    if (n < 0 && error() != QAbstractSocket::TemporaryError)
        Event_Error();
}

void BroadcastCU::dispatchReceived()
{
    dispatch_.dispatch(
        rx_, [this](const QByteArray& data) { handleDatagram(data); },
        [this] {
            if (meIsPortIn)
                drainSocket();
        });
}

void BroadcastCU::handleDatagram(const QByteArray& data)
{
    if (channels::trafficLogOn())
        channels::logFrame(FrameLine::InWithLength, data);
    // A line typed in the direct sender waits for whatever comes next, whatever its length.
    if (channels::directSender())
        channels::offerToDirectSender(FrameText::gmConvertToCANviewString(data));
    // Every whole frame of a datagram is parsed, one by one; what is left over is only
    // logged, for handing a piece to the parser would decode made-up bytes.
    const int whole = int(data.size()) / 13 * 13;
    const QPointer<BroadcastCU> self(this);
    for (int i = 0; i < whole && self; i += 13)
        ParseReplyCS2(data.mid(i, 13));
}

void BroadcastCU::ParseReplyCS2(const QByteArray& frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->ParseReplyTVRL(frame);
}

bool BroadcastCU::SendRawBytes(const QByteArray& bytes, qint64 device)
{
    const bool written = (device == 13 || device == 14) ? SendBytesCS2(bytes) : SendBytesZ21(bytes);
    Poll();
    return written;
}
