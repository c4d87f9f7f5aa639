#include "channels/SerialCU.h"

#include <optional>

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "can/CANMaster13.h"
#include "channels/ChannelSupport.h"
#include "channels/ConnectionNotices.h"
#include "channels/ConnectionStatus.h"
#include "channels/FrameText.h"
#include "channels/MachinePorts.h"
#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/GuardedWait.h"
#include "platform/SystemInfo.h"
#include "platform/TickClock.h"

namespace {
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(65, 65, 65);
// How long a write waits for the adapter's clear-to-send before it drops its bytes: an adapter
// that is emptying its buffer gives it back within a few milliseconds, a dead line never does.
constexpr qint64 kClearToSendTicks = 6;
// How long a write waits for the port to take its queued bytes.
constexpr qint64 kTransmitTicks = 60;
// How long after its time a command's frame keeps the line from the answers: a command whose
// wait ends then writes at once, unless what it waits in is held up (a box opened in it, say),
// and then the answers go on meanwhile.
constexpr qint64 kDueGraceMs = 5;
// A span of ticks as the waits count it, from now on: whole milliseconds rounded up, and one
// more for the clock reading whole milliseconds cut down.
qint64 spanOfTicksMs(qint64 ticks) { return (qMax<qint64>(0, ticks) * 1000 + 59) / 60 + 1; }

QSerialPort::DataBits dataBitsOf(qint64 i)
{
    switch (i) {
    case 0: return QSerialPort::Data5;
    case 1: return QSerialPort::Data6;
    case 2: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}
QSerialPort::Parity parityOf(qint64 i)
{
    return i == 1 ? QSerialPort::OddParity : i == 2 ? QSerialPort::EvenParity : QSerialPort::NoParity;
}
QSerialPort::StopBits stopBitsOf(qint64 i)
{
    return i == 1 ? QSerialPort::OneAndHalfStop : i == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
}
}

class SerialCU::DueOnLine {
public:
    DueOnLine(SerialCU* line, qint64 atMs) : line_(line), at_(atMs) { line->due_.append(atMs); }
    ~DueOnLine()
    {
        if (line_)
            line_->due_.removeOne(at_);
    }
    DueOnLine(const DueOnLine&) = delete;
    DueOnLine& operator=(const DueOnLine&) = delete;

private:
    QPointer<SerialCU> line_;
    qint64 at_;
};

SerialCU::SerialCU(QObject* parent) : QSerialPort(parent)
{
    connect(this, &QSerialPort::readyRead, this, &SerialCU::Event_DataAvailable);
    connect(this, &QSerialPort::errorOccurred, this, &SerialCU::Event_Error);
    channels::setUpBurstTimer(quiet_);
    connect(&quiet_, &QTimer::timeout, this, &SerialCU::burstOver);
    SerialCUConstructor();
}

SerialCU::~SerialCU() = default;

void SerialCU::SerialCUConstructor()
{
    pMyPortIsOpen = false;
    CCS2Baud = 17;
    CCS2Bits = 3;
    CCS2Stop = 0;
    CCS2Parity = 0;
    CCS2MsgLen = 13;
    Vstop = 0;
    myOwnBuffer.clear();
    myCAN = std::make_unique<CANMaster13>();
    if (myCAN) {
        myCAN->Init();
        myOwnBuffer.clear();
    } else {
        helpers().ErrorMsgBox(QStringLiteral("Mserial.MConstructor: Failed to create CAN-Interface access object in RAM."));
    }
}

// ---- port set-up --------------------------------------------------------------------------------------

void SerialCU::SetPort(qint64 portIndex)
{
    const qint64 count = MachinePorts::AnzahlComPorts();
    if (portIndex >= count) {
        helpers().ErrorMsgBox(QStringLiteral("SetPort: port number out of range."));
        portSelected_ = false;
        return;
    }
    if (portIndex < 0) {
        portSelected_ = false;
        return;
    }
    closePort();
    setPortName(MachinePorts::NameComPort(portIndex));
    portSelected_ = true;
}

QString SerialCU::GetPortName(qint64 portIndex)
{
    if (portIndex >= 0 && portIndex < MachinePorts::AnzahlComPorts())
        return MachinePorts::NameComPort(portIndex);
    return QStringLiteral("Port not selected");
}

void SerialCU::InitAnyPort(qint64 baudIndex, qint64 bitsIndex, qint64 parityIndex, qint64 stopIndex, qint64)
{
    auto& a = connectionStatus();
    a.SetSetupStatus(QStringLiteral("Port opening..."), a.gSetupStatus.color);
    closePort();
    myOwnBuffer.clear();
    setBaudRate(qint32(MachinePorts::gmTranslateBaudrate(baudIndex)));
    setDataBits(dataBitsOf(bitsIndex));
    setStopBits(stopBitsOf(stopIndex));
    setParity(parityOf(parityIndex));
    // Qt offers one handshake setting: CTS/RTS wins; DTR/DSR and XON/XOFF stay off.
    setFlowControl(settings().gComCTS ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!portSelected_ || !open(QIODevice::ReadWrite)) {
        pMyPortIsOpen = false;
        if (settings().gDebugging)
            helpers().ErrorMsgBox(QStringLiteral("InitAnyPort: Port not selected !"));
        a.SetSetupStatus(QStringLiteral("Port error"), kRed);
        return;
    }
    pMyPortIsOpen = true;
    lost_ = false;
    if (settings().gComInitIncludesReset) {
        clear();
        myOwnBuffer.clear();
    }
    flush();
    // Keeping DTR asserted after closing (gComLeaveDTROnClose) is left to the driver: Qt's serial
    // port offers no such request.
    a.SetSetupStatus(settings().gComPortName, kGreen);
    SetLineStateNotificationRequest();
    if (flowControl() == QSerialPort::HardwareControl) {
        if (pinoutSignals() & QSerialPort::ClearToSendSignal) {
            a.SetSetupStatus(QStringLiteral("CTS"), kGreen);
        } else {
            if (settings().gComInitByBreak) {
                // The pauses run the event loop; the object can be gone after either.
                setBreakEnabled(true);
                if (!Wait150milliseconds())
                    return;
                if (isOpen())
                    setBreakEnabled(false);
                if (!Wait150milliseconds())
                    return;
                myOwnBuffer.clear();
            }
            a.SetSetupStatusColor((isOpen() && (pinoutSignals() & QSerialPort::ClearToSendSignal)) ? kGreen : kRed);
        }
    } else {
        a.SetSetupStatusColor(kGrey);
    }
    if (myCAN) {
        myCAN->Init();
        myOwnBuffer.clear();
    }
    if (isOpen() && !lost_)
        emit channels::notices().connectionOpened(channels::ChannelKind::Serial);
}

bool SerialCU::CheckPort()
{
    // The set-up status of a port that is closed or gone says why; it stays.
    if (!portSelected_ || !isOpen() || lost_)
        return false;
    auto& a = connectionStatus();
    QColor c = kGrey;
    if (flowControl() == QSerialPort::HardwareControl)
        c = (isOpen() && (pinoutSignals() & QSerialPort::ClearToSendSignal)) ? kGreen : kRed;
    a.SetSetupStatus(settings().gComPortName + QStringLiteral(" - CTS"), c);
    return true;
}

void SerialCU::Event_Error(QSerialPort::SerialPortError error)
{
    // A line that hangs up (an adapter pulled out, the far end of a pty gone) is reported as a
    // resource error, or, where the system reads it as the end of the data, as a read error that
    // comes again at every turn of the event loop: either way nothing more will come. Qt reports
    // it from inside its own reads and writes; the port is closed after them.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || lost_ || !isOpen())
        return;
    lost_ = true;
    QMetaObject::invokeMethod(this, &SerialCU::closeLostPort, Qt::QueuedConnection);
}

void SerialCU::closeLostPort()
{
    if (!lost_ || !isOpen())
        return;
    // The system words a hang-up as the failure of the read that found it ("No such file or
    // directory", "Input/output error"): what happened to the line is told instead. A pulled
    // adapter takes its device with it; a line that hung up leaves it there.
    const QString name = portName();
    const QString device = name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
    const QString reason = QFileInfo::exists(device) ? QStringLiteral("line hung up") : QStringLiteral("adapter removed");
    // Told after the line that says the link went.
    const Dropped dropped = dropWaitingAnswers();
    const QPointer<SerialCU> self(this);
    closePort();
    if (!self)
        return;
    pMyPortIsOpen = false;
    connectionStatus().ShowSerialPortLost(portName(), reason);
    logDroppedAnswers(dropped);
    emit channels::notices().connectionLost(channels::ChannelKind::Serial);
}

void SerialCU::closePort()
{
    if (!isOpen())
        return;
    // Bytes that came before the port closes are still read and handled.
    if (!lost_)
        myOwnBuffer.append(readAll());
    close();
    // What waited for the line goes with it, said in one line rather than failing one by one.
    logDroppedAnswers(dropWaitingAnswers());
    lineFreeAtMs_ = 0;
    const QPointer<SerialCU> self(this);
    handleLeftOver();
    // A stream still short of its end will not get it.
    if (self && myCAN)
        myCAN->LinkClosed();
}

void SerialCU::ShowNoPortSelected()
{
    connectionStatus().SetSetupStatus(QStringLiteral("no Port"), kGrey);
}

void SerialCU::SetLineStateNotificationRequest()
{
    // Nothing consumes modem-line changes; Qt reports them only when asked by pinoutSignals().
}

bool SerialCU::CheckCCSchnitte2GlobalSettings()
{
    const auto& a = settings();
    return a.gComBaud == GetCCS2Baud() && a.gComBits == GetCCS2Bits() && a.gComParity == GetCCS2Parity()
        && a.gComStop == GetCCS2Stop() && a.gComCTS && !a.gComDTR && a.gComInitByBreak && !a.gComLeaveDTROnClose;
}

bool SerialCU::CheckCCSchnitte2USBPortStandards()
{
    const auto& a = settings();
    return baudRate() == MachinePorts::gmTranslateBaudrate(CCS2Baud) && dataBits() == dataBitsOf(CCS2Bits)
        && parity() == parityOf(CCS2Parity) && stopBits() == stopBitsOf(CCS2Stop)
        && flowControl() == QSerialPort::HardwareControl && a.gComInitByBreak && !a.gComLeaveDTROnClose;
}

// ---- receiving -------------------------------------------------------------------------------------------

void SerialCU::Event_DataAvailable()
{
    if (settings().gAppIsQuitting)
        return;
    myOwnBuffer.setFrameLength(CCS2MsgLen);
    receive(readAll());
    if (myOwnBuffer.hasFrame())
        dispatch_.schedule();
}

void SerialCU::receive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    myOwnBuffer.append(bytes);
    // A slow line takes longer than the usual gap for every byte: the gap is counted in the
    // characters the set rate carries.
    quiet_.setInterval(channels::serialBurstGapMs(baudRate(), bitsPerCharacter()));
    quiet_.start();
}

int SerialCU::bitsPerCharacter() const
{
    const int stop = stopBits() == QSerialPort::TwoStop ? 2 : 1;
    const int parityBit = parity() == QSerialPort::NoParity ? 0 : 1;
    const int data = dataBits() >= 5 && dataBits() <= 8 ? int(dataBits()) : 8;
    return 1 + data + parityBit + stop;
}

void SerialCU::burstOver()
{
    if (settings().gAppIsQuitting)
        return;
    // Bytes the port holds, or the system holds for it, are still part of the burst.
    dispatch_.burstOver(myOwnBuffer, quiet_, isOpen() && channels::moreToRead(*this, handle()),
                        [this] { receive(readAll()); });
}

void SerialCU::handleLeftOver()
{
    dispatch_.handleLeftOver(myOwnBuffer, quiet_, [this](const QByteArray& piece) { handlePiece(piece); });
}

void SerialCU::handlePiece(const QByteArray& piece)
{
    if (!channels::handleStrayBytes(piece) && myCAN)
        handleFrame(piece);
}

void SerialCU::dispatchReceived()
{
    dispatch_.dispatch(
        myOwnBuffer, [this](const QByteArray& piece) { handlePiece(piece); },
        [this] {
            // A handler may have closed the port meanwhile.
            if (isOpen() && !lost_)
                receive(readAll());
        });
}

void SerialCU::handleFrame(const QByteArray& frame)
{
    const bool isCdb = myCAN->cdbIsCanDigitalBahnServiceCommand(frame);
    const bool isBoot = myCAN->IsBootloaderReply(frame);
    const bool isIgnoredSeek = settings().gSyntaxCS2IgnoreCmdMfxSeek && myCAN->IsMfxSeek(frame);
    if (isCdb) {
        const QString view = FrameText::gmConvertToCANviewString(frame) + QStringLiteral(" cdb");
        channels::offerToDirectSender(view);
        if (channels::trafficLogOn())
            channels::logFrame(FrameLine::InCdb, frame);
        myCAN->cdbParseReply(frame);
    }
    if (!isIgnoredSeek && (!isCdb || isBoot) && myCAN) {
        if (channels::directSender())
            channels::offerToDirectSender(FrameText::gmConvertToCANviewString(frame));
        if (!isCdb && channels::trafficLogOn())
            channels::logFrame(FrameLine::In, frame);
        myCAN->ParseReplyTVRL(frame);
    }
}

// ---- writing and pacing ------------------------------------------------------------------------------------

bool SerialCU::clearToSend()
{
    return flowControl() != QSerialPort::HardwareControl || (pinoutSignals() & QSerialPort::ClearToSendSignal);
}

bool SerialCU::waitForClearToSend()
{
    if (clearToSend())
        return true;
    // The port does not tell when its input changes: a short timer makes the wait look at it
    // every millisecond, instead of only at the end of its turn.
    QTimer look;
    look.setInterval(1);
    look.start();
    if (!waitUntilFor(this, kClearToSendTicks, [this] { return !isOpen() || clearToSend(); }))
        return false;
    return isOpen() && clearToSend();
}

bool SerialCU::waitTransmitted()
{
    if (!isOpen() || lost_)
        return true;
    flush();
    if (bytesToWrite() == 0)
        return true;
    return waitUntilFor(this, kTransmitTicks, [this] { return !isOpen() || lost_ || bytesToWrite() == 0; });
}

void SerialCU::WriteByte(qint64 value)
{
    if (!isOpen() || !waitLineFree() || !waitForClearToSend())
        return;
    write(QByteArray(1, char(value & 0xFF)));
    waitTransmitted();
}

bool SerialCU::WriteString(const QByteArray& text)
{
    if (!text.isEmpty() && (!isOpen() || !waitLineFree()))
        return false;
    // A byte the handshake refuses ends the text: the rest would arrive without it.
    for (char c : text) {
        if (!isOpen() || !waitForClearToSend())
            return false;
        if (write(QByteArray(1, c)) != 1 || !waitTransmitted())
            return false;
    }
    return true;
}

bool SerialCU::WriteFastString(const QByteArray& text)
{
    if (!isOpen() || lost_ || !waitLineFree() || !waitForClearToSend())
        return false;
    if (write(text) != text.size())
        return false;
    // The wait runs events; the object can be gone after it.
    const QPointer<SerialCU> self(this);
    const bool waited = waitTransmitted();
    return waited && self && isOpen() && !lost_;
}

bool SerialCU::WriteFrame(const QByteArray& frame, channels::Step step)
{
    const QPointer<SerialCU> self(this);
    const auto write = [&] {
        const bool behindAnswers = step == channels::Step::MfxConfig || step == channels::Step::MfxName;
        if (!behindAnswers)
            return WriteFastStringCCSchnitte2(frame);
        // The answers asked for while the line is busy go first too, and then those waiting; the
        // program's own requests waiting (thousands, maybe) go after it.
        const RequestsWait requestsWait(this);
        if (!isOpen() || !waitLineFree(false) || !letWaitingAnswersGo())
            return false;
        return WriteFastStringCCSchnitte2(frame);
    };
    const bool sent = write();
    // A frame the line refused because it has gone: the loss is told before the refusal, as a
    // connection that closes tells it, so that the sender knows why its frame did not go.
    if (!sent && self && lost_)
        closeLostPort();
    return sent;
}

bool SerialCU::letWaitingAnswersGo()
{
    const qsizetype waiting = WaitingAnswers();
    if (waiting == 0)
        return true;
    // Only those waiting now: a bus that keeps asking must not keep the request off the line.
    const qint64 target = AnswersWritten() + waiting;
    const qint64 paceTicks = qMax<qint64>(1, settings().gDelayTicksCommand);
    const QPointer<SerialCU> self(this);
    waitUntilFor(this, (waiting + 1) * paceTicks + kTransmitTicks, [this, target] {
        return lost_ || !isOpen() || WaitingAnswers() == 0 || AnswersWritten() >= target;
    });
    return self && !lost_ && isOpen();
}

bool SerialCU::WriteFastStringCCSchnitte2(const QByteArray& frame)
{
    const QPointer<SerialCU> self(this);
    const bool sent = WriteFastString(frame);
    if (!self || !channels::trafficLogOn())
        return sent;
    // A frame the line refused (closed or lost port, clear-to-send never came) must not look sent.
    if (sent)
        channels::logFrame(FrameLine::Out, frame);
    else if (!isOpen() || lost_)
        channels::log(QStringLiteral("sending failed - not connected"));
    else
        channels::log(QStringLiteral("sending failed - CTS inactive: ") + FrameText::gmConvertToCANviewString(frame));
    return sent;
}

bool SerialCU::pauseTicks(qint64 delay)
{
    // The pause counts from the call, the transmission of the last bytes included. A line that
    // goes away ends it: the steps after it would only fail.
    const qint64 end = TickClock::ticks() + delay;
    if (!waitTransmitted() || lost_)
        return false;
    return waitUntilFor(this, end - TickClock::ticks(), [this] { return lost_; }) && !lost_;
}

channels::TurnSteps SerialCU::Turn() const
{
    return {true, 0, true, true, settings().gDelayTicksCommand};
}

qint64 SerialCU::paceMs() const
{
    const qint64 delay = settings().gDelayTicksCommand;
    return delay > 0 ? spanOfTicksMs(delay) : 0;
}

void SerialCU::HoldLineForPause()
{
    lineFreeAtMs_ = qMax(lineFreeAtMs_, TickClock::nowMs() + paceMs());
}

qint64 SerialCU::MsUntilFreeForAnswer()
{
    const qint64 now = TickClock::nowMs();
    const qint64 pace = paceMs();
    qint64 at = qMax(now, lineFreeAtMs_);
    // No answer starts whose pause would still run when a command's frame is due.
    for (bool moved = true; moved;) {
        moved = false;
        for (qint64 due : due_) {
            if (at + pace > due && at <= due + kDueGraceMs) {
                at = due + kDueGraceMs + 1;
                moved = true;
            }
        }
    }
    return at - now;
}

bool SerialCU::waitLineFree(bool first)
{
    const QPointer<SerialCU> self(this);
    while (TickClock::nowMs() < lineFreeAtMs_ && !TickClock::quitting()) {
        const qint64 at = lineFreeAtMs_;
        const qint64 left = at - TickClock::nowMs();
        std::optional<DueOnLine> due;
        if (first)
            due.emplace(this, at);
        // A wait's turn sleeps until an event comes: one at the very time ends it then.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(int(left));
        waitUntilFor(this, (left * 60 + 999) / 1000,
                     [this] { return lost_ || !isOpen() || TickClock::nowMs() >= lineFreeAtMs_; });
        if (!self || lost_ || !isOpen())
            return false;
    }
    return true;
}

bool SerialCU::WaitAfterSendingCommand()
{
    // The command's own pause: the line is its meanwhile, and its next frame goes first at the end.
    const qint64 end = TickClock::nowMs() + paceMs();
    lineFreeAtMs_ = qMax(lineFreeAtMs_, end);
    const DueOnLine due(this, end);
    return pauseTicks(settings().gDelayTicksCommand);
}

bool SerialCU::WaitThenSwitchOff(qint64 ms, const std::function<void()>& off)
{
    const qint64 ticks = ms >= 0 ? ms * 10 / 166 : settings().gDelayTicksMagnetAus;
    const DueOnLine due(this, TickClock::nowMs() + spanOfTicksMs(ticks));
    return switchOffAtDeadline(ms, off);
}

bool SerialCU::WaitMagnetSwitchingTime() { return pauseTicks(settings().gDelayTicksMagnetAus); }
bool SerialCU::WaitAfterSendingByte() { return pauseTicks(settings().gComDelayTicksByte); }
bool SerialCU::Wait150milliseconds() { return helpers().gmWaitMilliseconds(150, this); }
bool SerialCU::Wait16milliseconds() { return helpers().gmWaitMilliseconds(17, this); }
bool SerialCU::WaitMilliseconds(qint64 ms) { return helpers().gmWaitMilliseconds(ms, this); }

// ---- commands of the adapter only ---------------------------------------------------------------------------

void SerialCU::LokSofortHaltCCSchnitte2(qint64 uid, qint64 direction)
{
    if (!myCAN || uid < 1)
        return;
    if (settings().gSyntaxEmergencySpeedUse) {
        step(myCAN->LokSofortHalt(uid));
        return;
    }
    const QPointer<SerialCU> self(this);
    LokUmschaltenCCSchnitte2(uid, Vstop, 1 - direction);
    if (!self)
        return;
    if (!(settings().gDelayTicksCommand > 0 ? WaitAfterSendingCommand() : Wait16milliseconds()))
        return;
    LokUmschaltenCCSchnitte2(uid, Vstop, direction);
}

void SerialCU::LokDecoderReset(qint64 uid)
{
    if (!myCAN || uid < 1)
        return;
    const QByteArray f = myCAN->LokDecoderReset(uid);
    if (CANMaster13::IsRefused(f))
        return;
    WriteFastString(f);
    WaitAfterSendingCommand();
}

void SerialCU::S88AuslesenCCSchnitte2(qint64 module)
{
    if (myCAN)
        step(myCAN->S88AuslesenDLC5(module));
}

void SerialCU::CVRequestCCSchnitte2mfxLokSymbol(qint64 uid)
{
    if (myCAN && uid >= 0x4000)
        step(myCAN->GetCVmfxLokSymbolESU(uid));
}

void SerialCU::CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function)
{
    if (myCAN && uid >= 0x4000 && function <= 32)
        step(myCAN->GetCVmfxFuncIcon(uid, function));
}

void SerialCU::CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count)
{
    if (!myCAN || cv < 1 || cv > 1024 || uid < 0xC000)
        return;
    step(count <= 1 ? myCAN->GetCVsingle(uid, cv) : myCAN->GetCVmultiple(uid, cv, count));
}

void SerialCU::CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag)
{
    if (!myCAN || cv < 1 || cv > 1024 || uid < 0 || (uid >= 256 && uid <= 0xBFFF))
        return;
    step(myCAN->SetCVsingle(uid, cv, value, flag));
}

void SerialCU::PingAllGleisReporterDeLuxeCCSchnitte2()
{
    if (myCAN)
        step(myCAN->cdbPingAllGleisReporterDLX());
}

void SerialCU::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module)
{
    if (!myCAN)
        return;
    const QPointer<SerialCU> self(this);
    step(myCAN->cdbGetModuleFirmwareVersion(module));
    if (self && myCAN)
        step(myCAN->cdbGetModuleGeraetekenner(module));
}

void SerialCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 deviceId)
{
    if (myCAN)
        step(myCAN->cdbSetModuleGeraetekenner(module, deviceId));
}

// ---- values -------------------------------------------------------------------------------------------------

qint64 SerialCU::GetVmaxCCSchnitte2() { return myCAN ? myCAN->GetVmax() : 126; }
qint64 SerialCU::GetVminCCSchnitte2() { return myCAN ? myCAN->GetVmin() : 1; }
qint64 SerialCU::DeviceGetNAZCCSchnitte2() { return myCAN ? myCAN->GetMFXNeuanmeldezaehler() : 0; }

bool SerialCU::CheckCCSchnitte2LocalIDisValidVehicleID(qint64 uid)
{
    return CANMaster13::CheckLocalIDisValidVehicleID(uid);
}

bool SerialCU::SendRawBytes(const QByteArray& bytes, qint64 device)
{
    if (device == 9)
        return WriteFastStringCCSchnitte2(bytes);
    return WriteString(bytes);
}
