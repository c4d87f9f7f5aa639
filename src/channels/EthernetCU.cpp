#include "channels/EthernetCU.h"

#include <QNetworkInterface>

#include <QPointer>

#include "app/AppHelpers.h"
#include "app/Settings.h"
#include "can/CANMaster13.h"
#include "channels/AppConnection.h"
#include "channels/ChannelSupport.h"
#include "channels/ConnectionNotices.h"
#include "platform/SystemInfo.h"

namespace {
bool cvInRange(qint64 cv, qint64 index) { return quint64(cv) <= 1024 && quint64(index) <= 63; }
bool cdbCode(qint64 s) { return s == 51 || (s >= 220 && s <= 223); }
}

EthernetCU::EthernetCU(QObject* parent) : QTcpSocket(parent)
{
    connect(this, &QTcpSocket::connected, this, &EthernetCU::Event_Connected);
    connect(this, &QTcpSocket::errorOccurred, this, &EthernetCU::Event_Error);
    connect(this, &QTcpSocket::readyRead, this, &EthernetCU::Event_DataAvailable);
    EthernetCUConstructor();
}

EthernetCU::~EthernetCU() = default;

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
    const qint64 card = settings().gEthernetCard;
    const auto cards = SystemInfo::networkInterfaces();
    // The program's own UID is derived from the chosen card; a socket still bound to a card
    // chosen earlier would speak from another address. Only a socket without a connection is
    // moved.
    const bool unconnected =
        state() == QAbstractSocket::UnconnectedState || state() == QAbstractSocket::BoundState;
    if (card >= 0 && card < cards.size() && unconnected && !cards[int(card)].ipv4.isNull()) {
        const QHostAddress wanted = cards[int(card)].ipv4;
        if (state() == QAbstractSocket::BoundState && localAddress() != wanted)
            abort();
        if (state() == QAbstractSocket::UnconnectedState)
            bind(wanted, 0);
    }
    pDisconnectedByUser = false;
}

void EthernetCU::ConnectToStation(const QString& address, qint64 port)
{
    const QString addr = address.trimmed();
    if (addr.isEmpty() || port < 1 || port > 65535) {
        connection().ShowEthernetStatusInSetupWindow(false);
        connection().ShowDisconnectionResult(false, port);
        return;
    }
    attemptPort_ = port;
    // The station can send faster than one turn of the event loop takes.
    setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    connectToHost(addr, quint16(port));
}

bool EthernetCU::CheckPort()
{
    return state() == QAbstractSocket::ConnectedState;
}

void EthernetCU::Event_Connected()
{
    rx_.clear();
    settings().gEthernetAddr = peerAddress().toString();
    settings().gEthernetPort = peerPort();
    if (myCAN)
        myCAN->Init();
    connection().ShowConnectionResult(CheckPort(), peerPort());
}

void EthernetCU::Event_Error()
{
    DoDisconnection(false);
}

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
    disconnectFromHost();
    if (state() != QAbstractSocket::UnconnectedState)
        abort();
    rx_.clear();
    connection().ShowEthernetStatusInSetupWindow(CheckPort());
    connection().ShowDisconnectionResult(byUser || pDisconnectedByUser, port);
    emit channels::notices().connectionLost(channels::ChannelKind::Tcp);
    disconnecting_ = false;
}

QString EthernetCU::GetFullStatusText()
{
    const bool de = settings().gLanguage == 2;
    const QString crlf = QStringLiteral("\r\n");
    QString s;
    s += (de ? QStringLiteral("gefundene Ethernet-Anschl\u00FCsse: ") : QStringLiteral("installed Ethernet cards: "))
        + QString::number(AppConnection::AnzahlNetworkCards()) + crlf;
    s += (de ? QStringLiteral("verbunden mit Adresse: ") : QStringLiteral("connected to address: "))
        + peerName() + crlf;
    s += (de ? QStringLiteral("entfernte Adresse: ") : QStringLiteral("remote address: ")) + peerAddress().toString()
        + crlf;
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
    if (rx_.hasFrame())
        dispatch_.schedule();
}

void EthernetCU::takeReceived()
{
    // Under a flood the socket holds megabytes: taking them all at once makes every later piece
    // append to (and compact) a buffer of that size. What is not taken yet waits in the socket.
    constexpr qsizetype kMostPending = 64 * 1024;
    const qsizetype room = kMostPending - rx_.pendingBytes();
    if (room > 0 && bytesAvailable() > 0)
        rx_.append(read(room));
}

void EthernetCU::dispatchReceived()
{
    dispatch_.dispatch(
        rx_, [this](const QByteArray& piece) { handlePiece(piece); }, [this] { takeReceived(); });
}

void EthernetCU::handlePiece(const QByteArray& piece)
{
    const bool isCdb = myCAN && myCAN->cdbIsCanDigitalBahnServiceCommand(piece);
    const bool isBoot = myCAN && myCAN->IsBootloaderReply(piece);
    const bool isSeek = myCAN && settings().gSyntaxCS2IgnoreCmdMfxSeek && myCAN->IsMfxSeek(piece);
    if (isCdb) {
        const QString view = AppConnection::gmConvertToCANviewString(piece) + QStringLiteral(" cdb");
        if (channels::trafficLogOn())
            channels::logFrame(FrameLine::InCdb, piece);
        channels::offerToDirectSender(view);
        ParseCANdigitalBahnReply(piece);
    }
    if ((isBoot || !isCdb) && !isSeek) {
        if (!isCdb && channels::trafficLogOn())
            channels::logFrame(FrameLine::In, piece);
        if (connection().gDirectSending)
            channels::offerToDirectSender(AppConnection::gmConvertToCANviewString(piece));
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

void EthernetCU::SendBytesCS2(const QByteArray& frame)
{
    if (frame.isEmpty())
        return;
    if (CheckPort()) {
        write(frame);
        if (channels::trafficLogOn())
            channels::logFrame(FrameLine::Out, frame);
    } else if (settings().gDebugging) {
        channels::log(QStringLiteral("sending failed - not connected:") + AppConnection::gmConvertToCANviewString(frame));
    } else {
        channels::log(QStringLiteral("sending failed - not connected"));
    }
}

void EthernetCU::WriteString(const QByteArray& text)
{
    if (CheckPort()) {
        write(text);
        if (!text.isEmpty() && channels::trafficLogOn())
            channels::log(QStringLiteral("out: ") + QString::fromLatin1(text));
    } else if (!text.isEmpty()) {
        channels::log(settings().gDebugging ? QStringLiteral("sending failed - not connected:") + QString::fromLatin1(text)
                                       : QStringLiteral("sending failed - not connected"));
    }
}

void EthernetCU::FlushBuffer()
{
    if (FlushBuffersAfterCommand)
        flush();
}

void EthernetCU::Poll()
{
    flush();
}

bool EthernetCU::sendFlush(const QByteArray& frame)
{
    if (CANMaster13::IsRefused(frame))
        return false;
    SendBytesCS2(frame);
    FlushBuffer();
    return true;
}

bool EthernetCU::WaitAfterSendingCommand() { return helpers().gmWaitTicks(settings().gDelayTicksCommand, this); }
bool EthernetCU::WaitMagnetSwitchingTime() { return helpers().gmWaitTicks(settings().gDelayTicksMagnetAus, this); }
bool EthernetCU::WaitMilliseconds(qint64 ms) { return helpers().gmWaitMilliseconds(ms, this); }

// ---- loco ----------------------------------------------------------------------------------------------

void EthernetCU::LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax, bool)
{
    if (syntax == 51 && myCAN && uid >= 1)
        sendFlush(myCAN->LokBefehl(uid, speedStep));
}

void EthernetCU::LokHalt(qint64 uid, qint64 syntax)
{
    LokBefehl(uid, Vstop, syntax, true);
}

void EthernetCU::LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax)
{
    if (syntax != 51 || !myCAN || uid < 1)
        return;
    if (SendVstopPriorToTurn)
        LokBefehl(uid, VstopPriorToTurn, syntax, true);
    sendFlush(myCAN->LokUmschalten(uid, direction));
    if (SendOldSpeedAfterTurn)
        LokBefehl(uid, oldSpeedStep, syntax, true);
}

void EthernetCU::LokSofortHalt(qint64 uid, qint64 direction, qint64 syntax)
{
    if (settings().gSyntaxEmergencySpeedUse) {
        if (syntax == 51 && myCAN && uid >= 1 && sendFlush(myCAN->LokSofortHalt(uid)))
            WaitAfterSendingCommand();
        return;
    }
    const qint64 s = VstopPriorToTurn;
    // The pauses run the event loop; the object can be gone after any of them.
    if (!SendVstopPriorToTurn) {
        LokBefehl(uid, s, syntax, true);
        if (!WaitAfterSendingCommand())
            return;
    }
    LokUmschalten(uid, s, 1 - direction, syntax);
    if (!WaitAfterSendingCommand())
        return;
    LokUmschalten(uid, s, direction, syntax);
    if (!SendOldSpeedAfterTurn && WaitAfterSendingCommand())
        LokBefehl(uid, s, syntax, true);
}

void EthernetCU::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 1 && quint64(function) <= 31)
        sendFlush(myCAN->FunktionsBefehl(uid, function, on));
}

void EthernetCU::LokDecoderReset(qint64 uid, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 1)
        sendFlush(myCAN->LokDecoderReset(uid));
}

// ---- accessories, routes, feedback ------------------------------------------------------------------------

void EthernetCU::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms)
{
    if (syntax < 51 || syntax > 53 || !myCAN || address < 1)
        return;
    if (!sendFlush(myCAN->MagnetBefehlAn(address, position, syntax)))
        return;
    // Not the wait's result: the off command still goes out while the program quits, so that no
    // coil is left switched on; only a channel that is gone cannot send it.
    const QPointer<EthernetCU> self(this);
    if (ms >= 0)
        WaitMilliseconds(ms);
    else
        WaitMagnetSwitchingTime();
    if (self && myCAN)
        sendFlush(myCAN->MagnetBefehlAus(address, position, syntax));
}

void EthernetCU::MagnetRot(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 0, syntax, ms); }
void EthernetCU::MagnetGruen(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 1, syntax, ms); }
void EthernetCU::MagnetGelb(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 2, syntax, ms); }
void EthernetCU::MagnetBlau(qint64 address, qint64 syntax, qint64 ms) { MagnetBefehlMitAus(address, 3, syntax, ms); }

void EthernetCU::MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax)
{
    if (syntax >= 51 && syntax <= 56 && myCAN && route >= 1)
        sendFlush(myCAN->MemoryFahrstrasseAktivieren(route, syntax));
}

void EthernetCU::S88Auslesen(qint64 module, qint64 syntax)
{
    if (syntax != 51 || !myCAN || module < 1)
        return;
    const QByteArray f = myCAN->S88AuslesenDLC5(module);
    if (CANMaster13::IsRefused(f))
        return;
    SendBytesCS2(f);
    Poll();
    WaitAfterSendingCommand();
}

void EthernetCU::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax)
{
    if ((syntax != 51 && syntax != 56) || !myCAN || contact < 1)
        return;
    const QByteArray f = myCAN->S88KontaktSetzenTVRL(device, contact, oldState, newState);
    if (CANMaster13::IsRefused(f))
        return;
    SendBytesCS2(f);
    Poll();
    WaitAfterSendingCommand();
}

// ---- track power, devices, answers on the bus -------------------------------------------------------------

void EthernetCU::Nothalt(qint64 syntax) { if (syntax == 51 && myCAN) sendFlush(myCAN->Nothalt()); }
void EthernetCU::Freigabe(qint64 syntax) { if (syntax == 51 && myCAN) sendFlush(myCAN->Freigabe()); }

void EthernetCU::GleisFormateFreigeben(bool flag1, bool flag2, bool flag3, qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->GleisProtokollFreischalten(flag1, flag2, flag3));
}

void EthernetCU::DeviceStatus(qint64 syntax) { if (syntax == 51 && myCAN) sendFlush(myCAN->DeviceStatus()); }

void EthernetCU::DeviceInfo(qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->DeviceInfo(myCAN->GetDeviceUID()));
}

void EthernetCU::DevicePingAll(qint64 syntax) { if (syntax == 51 && myCAN) sendFlush(myCAN->Ping()); }

void EthernetCU::DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax)
{
    if (syntax == 51 && myCAN && index >= 0)
        sendFlush(myCAN->AbfrageStatusDatenKonfiguration(uid, index));
}

void EthernetCU::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax)
{
    if (syntax == 51 && myCAN && channel >= 0)
        sendFlush(myCAN->AbfrageStatusMesswert(uid, channel));
}

void EthernetCU::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax)
{
    if (syntax == 51 && myCAN && channel >= 0)
        sendFlush(myCAN->SetzenStatusMesswert(uid, channel, value));
}

void EthernetCU::DeviceReset(qint64 uid, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0)
        sendFlush(myCAN->DeviceReset(uid));
}

void EthernetCU::DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0)
        sendFlush(myCAN->SetGeraetekennerLinkS88(uid, deviceId));
}

void EthernetCU::S88AbfrageGeraetekenner(qint64 uid, qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->AbfrageAutomatikGeratekennung(uid));
}

void EthernetCU::DeviceSetMfxAccessoryWakeUp(qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->SetMfxAccessoryWakeUp());
}

void EthernetCU::DeviceSetNAZ(qint64 value, qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->SetMFXNeuanmeldezaehler(myCAN->GetDeviceUID(), value));
}

void EthernetCU::DeviceBootAll(qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->BootloaderCANResetAllDevices());
}

void EthernetCU::DeviceBoot(qint64 uid, qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->BootloaderCANResetDevice(uid));
}

void EthernetCU::DeviceBootNoUpdate(qint64 uid, qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->BootloaderCANNoUpdateForDevice(uid));
}

void EthernetCU::DeviceBootRequestAll(qint64 syntax)
{
    if (syntax == 51 && myCAN)
        sendFlush(myCAN->BootloaderCANRequestAll());
}

void EthernetCU::DeviceShutDown(qint64) {}

void EthernetCU::ReplyToDevicePing(qint64 syntax)
{
    if ((syntax == 51 || syntax == 56) && myCAN)
        sendFlush(myCAN->ReplyToPing());
}

void EthernetCU::ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax)
{
    if ((syntax == 51 || syntax == 56) && myCAN)
        sendFlush(myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, index));
}

// ---- decoder configuration -----------------------------------------------------------------------------------

void EthernetCU::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0x4000 && cvInRange(cv, index))
        sendFlush(myCAN->GetCVmfxCVandIndex(uid, cv, index, 1));
}

void EthernetCU::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0x4000 && cvInRange(cv, index) && count >= 1)
        sendFlush(myCAN->GetCVmfxCVandIndex(uid, cv, index, count));
}

void EthernetCU::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0x4000 && cvInRange(cv, index))
        sendFlush(myCAN->SetCVmfxSingle(uid, cv, index, value));
}

void EthernetCU::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0x4000)
        sendFlush(myCAN->GetCVmfxBlockbeschreibung(uid, cv));
}

void EthernetCU::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax)
{
    if (syntax == 51 && myCAN && uid >= 0x4000)
        sendFlush(myCAN->GetCVmfxLokSpeedtable(uid, cv));
}

void EthernetCU::GetCVmfxLokName(qint64 uid, qint64 syntax)
{
    if (syntax != 51 || !myCAN || uid < 0x4000)
        return;
    const QByteArray f = myCAN->GetCVmfxLokName(uid);
    if (CANMaster13::IsRefused(f))
        return;
    SendBytesCS2(f);
    Poll();
}

void EthernetCU::GetCVsingle(qint64 uid, qint64 cv, qint64 syntax, qint64, bool flag)
{
    if (syntax == 51 && myCAN && !flag && uid >= 1)
        sendFlush(myCAN->GetCVsingle(uid, cv));
}

void EthernetCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 syntax, qint64, bool flag)
{
    if (syntax == 51 && myCAN && uid >= 1)
        sendFlush(myCAN->SetCVsingle(uid, cv, value, flag));
}

// ---- track reporter modules ---------------------------------------------------------------------------------

void EthernetCU::PingAllGleisReporterDeLuxeCCSchnitte2(qint64 syntax)
{
    if (cdbCode(syntax) && myCAN)
        sendFlush(myCAN->cdbPingAllGleisReporterDLX());
}

void EthernetCU::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 syntax)
{
    if (module < 1 || !cdbCode(syntax) || !myCAN)
        return;
    if (sendFlush(myCAN->cdbGetModuleFirmwareVersion(module)) && !WaitAfterSendingCommand())
        return;
    if (myCAN && sendFlush(myCAN->cdbGetModuleGeraetekenner(module)))
        WaitAfterSendingCommand();
}

void EthernetCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId, qint64 syntax)
{
    if (module >= 1 && cdbCode(syntax) && myCAN)
        sendFlush(myCAN->cdbSetModuleGeraetekenner(module, deviceId));
}

// ---- values --------------------------------------------------------------------------------------------

qint64 EthernetCU::GetVmax(qint64 syntax)
{
    if (syntax >= 51 && syntax <= 53)
        return myCAN ? myCAN->GetVmax() : 126;
    return 127;
}

qint64 EthernetCU::GetVmin(qint64 syntax)
{
    return (syntax >= 51 && syntax <= 53 && myCAN) ? myCAN->GetVmin() : 1;
}

qint64 EthernetCU::DeviceGetNAZ(qint64 syntax)
{
    return (syntax == 51 && myCAN) ? myCAN->GetMFXNeuanmeldezaehler() : 0;
}

// ---- configuration files ----------------------------------------------------------------------------------

void EthernetCU::upload(const QByteArray& text, bool pause)
{
    const QList<QByteArray> frames = myCAN->CtDataSender_StreamFrames(text);
    for (const QByteArray& f : frames)
        if (sendFlush(f) && pause && !WaitAfterSendingCommand())
            return;
}

void EthernetCU::EntryUpload(const QString& fileId, const QString& text, qint64 syntax)
{
    if (syntax != 51 || !myCAN || text.isEmpty())
        return;
    upload((QLatin1Char('[') + fileId + QStringLiteral("]\n") + text).toUtf8(), false);
}

void EthernetCU::LokUpload(const QString& text, qint64 syntax)
{
    if (syntax != 51 || !myCAN || text.isEmpty())
        return;
    upload((QStringLiteral("[lokomotive]\n") + text).toUtf8(), true);
}

void EthernetCU::GetConfigFileFromDevice(qint64 index, qint64 syntax)
{
    if (syntax == 51 && myCAN && index >= 0)
        sendFlush(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(index).toLatin1()));
}

void EthernetCU::GetConfigLokinfoFromDevice(const QString& name, qint64 syntax)
{
    if (syntax != 51 || !myCAN || name.isEmpty())
        return;
    const QByteArray block = channels::locoNameBlock(name);
    sendFlush(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(0).toLatin1()));
    sendFlush(myCAN->GetConfigDataList(block.left(8)));
    sendFlush(myCAN->GetConfigDataList(block.mid(8, 8)));
}

void EthernetCU::SendRawBytes(const QByteArray& bytes, qint64)
{
    WriteString(bytes);
    FlushBuffer();
}
