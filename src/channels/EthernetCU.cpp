/*
 * Runs the TCP link to the station: it opens and closes the socket, turns received bytes into
 * frames for myCAN to parse, and writes the frames that the commands build. Bytes go from the
 * socket through takeReceived into rx_, and dispatch_ hands them piece by piece to handlePiece.
 * Commands go out through WriteFrame and SendBytesCS2. InitEthernet binds the socket and clears
 * the user's disconnect mark, so it belongs before ConnectToStation. Handlers and pauses can run
 * other code that deletes this object, which is why several methods check for that before they go
 * on.
 */
#include "channels/EthernetCU.h"

#include <QNetworkInterface>

#include <QPointer>

#include "can/CANMaster13.h"
#include "channels/ChannelSupport.h"
#include "channels/ConnectionNotices.h"
#include "channels/ConnectionStatus.h"
#include "channels/FrameText.h"
#include "channels/MachinePorts.h"
#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

namespace {
// Accepts 51 and 220 to 223, both ends included; 219 and 224 are refused.
bool cdbCode(qint64 s) { return s == 51 || (s >= 220 && s <= 223); }
}

EthernetCU::EthernetCU(QObject* parent) : QTcpSocket(parent)
{
    connect(this, &QTcpSocket::connected, this, &EthernetCU::Event_Connected);
    connect(this, &QTcpSocket::errorOccurred, this, &EthernetCU::Event_Error);
    connect(this, &QTcpSocket::readyRead, this, &EthernetCU::Event_DataAvailable);
    // The timer has to be set up before data can arrive, as takeReceived starts it after each
    // read.
    channels::setUpBurstTimer(quiet_);
    connect(&quiet_, &QTimer::timeout, this, &EthernetCU::burstOver);
    EthernetCUConstructor();
}

EthernetCU::~EthernetCU() = default;

// Puts the options back to their defaults and replaces myCAN, so a second call also drops whatever
// the old interface object had gathered.
void EthernetCU::EthernetCUConstructor()
{
    Vstop = 0;
    VstopPriorToTurn = 0;
    FlushBuffersAfterCommand = true;
    pDisconnectedByUser = false;
    SendVstopPriorToTurn = true;
    SendOldSpeedAfterTurn = true;
    myCAN = std::make_unique<CANMaster13>();
    if (myCAN)
        myCAN->Init();
    else
        helpers().ErrorMsgBox(QStringLiteral("EthernetCU.TCP/IP-Constructor: Failed to create CAN-Interface access object in RAM."));
}

// ---- connection --------------------------------------------------------------------------------------

void EthernetCU::InitEthernet()
{
    // The setting is an index from 0 into the list of interfaces. With an index outside the list,
    // or a card without an IPv4 address, the socket stays as it is.
    const qint64 card = settings().gEthernetCard;
    const auto cards = SystemInfo::networkInterfaces();
    // The program's own UID is derived from the chosen card; a socket still bound to a card
    // chosen earlier would speak from another address. Only a socket without a connection is
    // moved.
    const bool unconnected =
        state() == QAbstractSocket::UnconnectedState || state() == QAbstractSocket::BoundState;
    if (card >= 0 && card < cards.size() && unconnected && !cards[int(card)].ipv4.isNull()) {
        const QHostAddress wanted = cards[int(card)].ipv4;
        // A bound socket cannot be bound again, so it goes back to unconnected first. One that
        // already has the wanted address is left alone.
        if (state() == QAbstractSocket::BoundState && localAddress() != wanted)
            abort();
        // Port 0 lets the system choose a free local port.
        if (state() == QAbstractSocket::UnconnectedState)
            bind(wanted, 0);
    }
    // Without this, an earlier disconnect by the user would make the next broken link read as
    // wanted too.
    pDisconnectedByUser = false;
}

void EthernetCU::ConnectToStation(const QString& address, qint64 port)
{
    const QString addr = address.trimmed();
    if (addr.isEmpty() || port < 1 || port > 65535) {
        // The second report puts its error caption over the first one's and adds the log line, so
        // a refused address leaves the same trace as a broken link.
        connectionStatus().ShowEthernetStatusInSetupWindow(false);
        connectionStatus().ShowDisconnectionResult(false, port);
        return;
    }
    attemptPort_ = port;
    // The station can send faster than one turn of the event loop takes.
    setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    // The range check above keeps the port from being cut short by the cast.
    connectToHost(addr, quint16(port));
}

bool EthernetCU::CheckPort()
{
    return state() == QAbstractSocket::ConnectedState;
}

void EthernetCU::Event_Connected()
{
    // Half a frame left from the connection before must not be joined to the first bytes of this
    // one.
    rx_.clear();
    // The numeric address of the peer replaces what the settings held, even when the connection
    // was asked for by host name.
    settings().gEthernetAddr = peerAddress().toString();
    settings().gEthernetPort = peerPort();
    if (myCAN)
        myCAN->Init();
    // The status report calls a listener that may delete this object or close the line, so both
    // are checked before the line is announced as open.
    const QPointer<EthernetCU> self(this);
    connectionStatus().ShowConnectionResult(CheckPort(), peerPort());
    if (self && CheckPort())
        emit channels::notices().connectionOpened(channels::ChannelKind::Tcp);
}

// Each socket error ends the connection. It is reported as an error unless TerminateConnection has
// marked it as the user's wish.
void EthernetCU::Event_Error()
{
    DoDisconnection(false);
}

// Only sets the mark that DoDisconnection reads when it reports; the socket is not closed here.
// The mark holds until InitEthernet clears it.
void EthernetCU::TerminateConnection(qint64)
{
    pDisconnectedByUser = true;
}

void EthernetCU::DoDisconnection(bool byUser)
{
    // Closing can raise the error event again; one report per disconnection is enough.
    if (disconnecting_)
        return;
    disconnecting_ = true;
    // A refused connect has no peer; the port tried is the one to report.
    const qint64 port = peerPort() ? peerPort() : attemptPort_ > 0 ? attemptPort_ : settings().gEthernetPort;
    // What the station sent before the link closed is still in the socket until it is aborted.
    if (bytesAvailable() > 0)
        rx_.append(readAll());
    // With bytes still to write, this leaves the socket closing rather than closed; the abort
    // below ends it at once and discards them.
    disconnectFromHost();
    // What the connection still held to write goes with it, said in one line.
    qint64 unsent = 0;
    if (state() != QAbstractSocket::UnconnectedState) {
        // Rounds up to whole frames of 13 bytes: 14 waiting bytes give 26 / 13 = 2 frames, and 0
        // bytes give 12 / 13 = 0. It must be read before abort() empties the write buffer.
        unsent = (bytesToWrite() + 12) / 13;
        abort();
    }
    if (unsent > 0 && channels::trafficLogOn())
        channels::log(QStringLiteral("not sent - not connected: %1 %2 waiting in the connection")
                          .arg(unsent)
                          .arg(unsent == 1 ? QStringLiteral("frame") : QStringLiteral("frames")));
    // The frame handlers and LinkClosed can lead to this object's deletion, so each is followed by
    // a check before a member is touched again.
    const QPointer<EthernetCU> self(this);
    handleLeftOver();
    if (!self)
        return;
    // What came before the close is handled; a stream still short of its end will not get it.
    if (myCAN)
        myCAN->LinkClosed();
    if (!self)
        return;
    connectionStatus().ShowEthernetStatusInSetupWindow(CheckPort());
    // The user's mark counts even when the call came from the error event, since closing on
    // request can raise an error as well.
    connectionStatus().ShowDisconnectionResult(byUser || pDisconnectedByUser, port);
    emit channels::notices().connectionLost(channels::ChannelKind::Tcp);
    disconnecting_ = false;
}

QString EthernetCU::GetFullStatusText()
{
    // Language 2 gives German; all other values give English.
    const bool de = settings().gLanguage == 2;
    const QString crlf = QStringLiteral("\r\n");
    QString s;
    s += (de ? QStringLiteral("gefundene Ethernet-Anschl\u00FCsse: ") : QStringLiteral("installed Ethernet cards: "))
        + QString::number(MachinePorts::AnzahlNetworkCards()) + crlf;
    s += (de ? QStringLiteral("verbunden mit Adresse: ") : QStringLiteral("connected to address: "))
        + peerName() + crlf;
    s += (de ? QStringLiteral("entfernte Adresse: ") : QStringLiteral("remote address: ")) + peerAddress().toString()
        + crlf;
    // Counts what the socket still holds, not the bytes already moved to rx_.
    s += (de ? QStringLiteral("hereinkommende Bytes: ") : QStringLiteral("bytes available: "))
        + QString::number(bytesAvailable()) + crlf;
    s += (de ? QStringLiteral("eigene Adresse: ") : QStringLiteral("local address: ")) + localAddress().toString()
        + crlf;
    if (CheckPort())
        s += de ? QStringLiteral("ist verbunden mit ") : QStringLiteral("is connected to ");
    s += (de ? QStringLiteral("Port: ") : QStringLiteral("port: ")) + QString::number(peerPort()) + crlf;
    s += (de ? QStringLiteral("letzter Fehler: ") : QStringLiteral("last error: ")) + QString::number(int(error()))
        + crlf;
    return s;
}

// ---- receiving ----------------------------------------------------------------------------------------

void EthernetCU::Event_DataAvailable()
{
    takeReceived();
    // A frame that is still incomplete schedules nothing; it waits in rx_ for the next read or for
    // the quiet timer.
    if (rx_.hasFrame())
        dispatch_.schedule();
}

void EthernetCU::takeReceived()
{
    // Under a flood the socket holds megabytes: taking them all at once makes every later piece
    // append to (and compact) a buffer of that size. What is not taken yet waits in the socket.
    constexpr qsizetype kMostPending = 64 * 1024;
    // With 60000 bytes pending there is room for 65536 - 60000 = 5536 more. A full buffer gives
    // zero or less, and nothing is read.
    const qsizetype room = kMostPending - rx_.pendingBytes();
    if (room > 0 && bytesAvailable() > 0) {
        rx_.append(read(room));
        // Started anew with each read, so the timeout measures the silence since the last bytes
        // were taken.
        quiet_.start();
    }
}

void EthernetCU::burstOver()
{
    // Bytes the socket holds, or the system holds for it, are still part of the burst.
    dispatch_.burstOver(rx_, quiet_, channels::moreToRead(*this, socketDescriptor()), [this] { takeReceived(); });
}

void EthernetCU::handleLeftOver()
{
    dispatch_.handleLeftOver(rx_, quiet_, [this](const QByteArray& piece) { handlePiece(piece); });
}

void EthernetCU::dispatchReceived()
{
    // The second callback lets rx_ be filled again from the socket. The socket may hold bytes that
    // takeReceived left there, for which no new readyRead need come.
    dispatch_.dispatch(
        rx_, [this](const QByteArray& piece) { handlePiece(piece); }, [this] { takeReceived(); });
}

// Decides which parsers see a piece. One that is both a service command and a bootloader reply
// goes to both but is logged once, as cdb. An ignored mfx seek that is no service command is
// neither logged nor parsed.
void EthernetCU::handlePiece(const QByteArray& piece)
{
    if (channels::handleStrayBytes(piece))
        return;
    const bool isCdb = myCAN && myCAN->cdbIsCanDigitalBahnServiceCommand(piece);
    const bool isBoot = myCAN && myCAN->IsBootloaderReply(piece);
    const bool isSeek = myCAN && settings().gSyntaxCS2IgnoreCmdMfxSeek && myCAN->IsMfxSeek(piece);
    if (isCdb) {
        // Built even with the log off, because the direct sender is offered the same text.
        const QString view = FrameText::gmConvertToCANviewString(piece) + QStringLiteral(" cdb");
        if (channels::trafficLogOn())
            channels::logFrame(FrameLine::InCdb, piece);
        channels::offerToDirectSender(view);
        ParseCANdigitalBahnReply(piece);
    }
    if ((isBoot || !isCdb) && !isSeek) {
        if (!isCdb && channels::trafficLogOn())
            channels::logFrame(FrameLine::In, piece);
        // The text is made only when there is a direct sender to take it, which spares the
        // conversion for each frame in a flood.
        if (channels::directSender())
            channels::offerToDirectSender(FrameText::gmConvertToCANviewString(piece));
        ParseReplyCS2(piece);
    }
}

void EthernetCU::ParseReplyCS2(const QByteArray& frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->ParseReplyTVRL(frame);
}

void EthernetCU::ParseCANdigitalBahnReply(const QByteArray& frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->cdbParseReply(frame);
}

// ---- writing -------------------------------------------------------------------------------------------

bool EthernetCU::SendBytesCS2(const QByteArray& frame)
{
    if (frame.isEmpty())
        return false;
    if (CheckPort()) {
        // A failed write gives -1 and a partial one a smaller count, so both read as not written.
        // True means the socket took the bytes, not that the station has them.
        const bool written = write(frame) == frame.size();
        channels::logWrite(written, FrameLine::Out, frame, errorString());
        return written;
    }
    if (settings().gDebugging)
        channels::log(QStringLiteral("sending failed - not connected:") + FrameText::gmConvertToCANviewString(frame));
    else
        channels::log(QStringLiteral("sending failed - not connected"));
    return false;
}

bool EthernetCU::WriteString(const QByteArray& text)
{
    // Empty text writes nothing and merely tells whether the line is open, unlike SendBytesCS2,
    // which returns false for an empty frame.
    if (text.isEmpty())
        return CheckPort();
    if (CheckPort()) {
        const bool written = write(text) == text.size();
        if (!channels::trafficLogOn())
            return written;
        if (written)
            channels::log(QStringLiteral("out: ") + QString::fromLatin1(text));
        else
            channels::log(QStringLiteral("sending failed - ") + errorString() + QStringLiteral(": ")
                          + QString::fromLatin1(text));
        return written;
    }
    channels::log(settings().gDebugging ? QStringLiteral("sending failed - not connected:") + QString::fromLatin1(text)
                                        : QStringLiteral("sending failed - not connected"));
    return false;
}

void EthernetCU::FlushBuffer()
{
    // With the option off, the bytes stay in the socket's buffer until the event loop sends them.
    if (FlushBuffersAfterCommand)
        flush();
}

void EthernetCU::Poll()
{
    flush();
}

bool EthernetCU::WriteFrame(const QByteArray& frame, channels::Step kind)
{
    // The result tells of the write alone; a flush that sends nothing does not change it.
    const bool written = SendBytesCS2(frame);
    if (kind == channels::Step::Command || kind == channels::Step::MfxConfig)
        FlushBuffer();
    else
        Poll();
    return written;
}

// These pauses run the event loop. When one returns false the caller must return at once without
// touching a member, since the object may be gone.
bool EthernetCU::WaitAfterSendingCommand() { return helpers().gmWaitTicks(settings().gDelayTicksCommand, this); }
bool EthernetCU::WaitMagnetSwitchingTime() { return helpers().gmWaitTicks(settings().gDelayTicksMagnetAus, this); }
bool EthernetCU::WaitMilliseconds(qint64 ms) { return helpers().gmWaitMilliseconds(ms, this); }

// ---- commands of this channel only -----------------------------------------------------------------------

void EthernetCU::LokHalt(qint64 uid, qint64 syntax)
{
    LokBefehl(uid, Vstop, syntax);
}

// Stops by turning the loco to the other direction and back: for direction 1 the turns go to 1 - 1
// = 0 and then to 1. The direction has to be 0 or 1, as 2 would give -1.
void EthernetCU::LokSofortHalt(qint64 uid, qint64 direction, qint64 syntax)
{
    // With this setting a single emergency command replaces the turns. If it cannot be sent, there
    // is no fallback to them.
    if (settings().gSyntaxEmergencySpeedUse) {
        if (takes(channels::Codes::Own, syntax) && uid >= 1 && step(myCAN->LokSofortHalt(uid)))
            WaitAfterSendingCommand();
        return;
    }
    const qint64 s = VstopPriorToTurn;
    // The pauses run the event loop; the object can be gone after any of them.
    if (!SendVstopPriorToTurn) {
        LokBefehl(uid, s, syntax);
        if (!WaitAfterSendingCommand())
            return;
    }
    LokUmschalten(uid, s, 1 - direction, syntax);
    if (!WaitAfterSendingCommand())
        return;
    LokUmschalten(uid, s, direction, syntax);
    if (!SendOldSpeedAfterTurn && WaitAfterSendingCommand())
        LokBefehl(uid, s, syntax);
}

void EthernetCU::S88Auslesen(qint64 module, qint64 syntax)
{
    // Modules count from 1. As a feedback step the request is flushed at once, whatever
    // FlushBuffersAfterCommand says.
    if (takes(channels::Codes::Own, syntax) && module >= 1)
        step(myCAN->S88AuslesenDLC5(module), channels::Step::Feedback);
}

void EthernetCU::GetCVsingle(qint64 uid, qint64 cv, qint64 syntax, qint64, bool flag)
{
    // A set flag suppresses the read altogether, while SetCVsingle passes its flag on to the frame
    // builder.
    if (takes(channels::Codes::Own, syntax) && !flag && uid >= 1)
        step(myCAN->GetCVsingle(uid, cv));
}

void EthernetCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 syntax, qint64, bool flag)
{
    if (takes(channels::Codes::Own, syntax) && uid >= 1)
        step(myCAN->SetCVsingle(uid, cv, value, flag));
}

void EthernetCU::PingAllGleisReporterDeLuxeCCSchnitte2(qint64 syntax)
{
    if (cdbCode(syntax) && myCAN)
        step(myCAN->cdbPingAllGleisReporterDLX());
}

void EthernetCU::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 syntax)
{
    if (module < 1 || !cdbCode(syntax) || !myCAN)
        return;
    // The pause keeps the two requests apart and is skipped when the first was not sent; the
    // second is then still tried.
    if (step(myCAN->cdbGetModuleFirmwareVersion(module)) && !WaitAfterSendingCommand())
        return;
    if (myCAN && step(myCAN->cdbGetModuleGeraetekenner(module)))
        WaitAfterSendingCommand();
}

void EthernetCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId, qint64 syntax)
{
    if (module >= 1 && cdbCode(syntax) && myCAN)
        step(myCAN->cdbSetModuleGeraetekenner(module, deviceId));
}

void EthernetCU::LokUpload(const QString& text, qint64 syntax)
{
    if (!takes(channels::Codes::Upload, syntax) || text.isEmpty())
        return;
    // The section line goes in front of the text before it is cut into frames. The whole list is
    // built beforehand, so the loop does not need myCAN again between the pauses.
    const QList<QByteArray> frames = myCAN->CtDataSender_StreamFrames((QStringLiteral("[lokomotive]\n") + text).toUtf8());
    for (const QByteArray& f : frames)
        if (step(f) && !WaitAfterSendingCommand())
            return;
}

// ---- values --------------------------------------------------------------------------------------------

qint64 EthernetCU::GetVmax(qint64 syntax)
{
    // Codes 51 to 53 ask myCAN, with 126 when there is none; any other code, such as 54, gets 127.
    if (syntax >= 51 && syntax <= 53)
        return myCAN ? myCAN->GetVmax() : 126;
    return 127;
}

qint64 EthernetCU::GetVmin(qint64 syntax)
{
    // Falls back to 1 for other codes and when myCAN is missing.
    return (syntax >= 51 && syntax <= 53 && myCAN) ? myCAN->GetVmin() : 1;
}

qint64 EthernetCU::DeviceGetNAZ(qint64 syntax)
{
    // Only code 51 has this counter; the others read as 0.
    return (syntax == 51 && myCAN) ? myCAN->GetMFXNeuanmeldezaehler() : 0;
}

bool EthernetCU::SendRawBytes(const QByteArray& bytes, qint64)
{
    // The device number plays no part on this channel, as its one connection takes all the bytes.
    const bool written = WriteString(bytes);
    FlushBuffer();
    return written;
}
