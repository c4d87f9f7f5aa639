#include "channels/CommandSender.h"

#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "can/CANMaster13.h"
#include "channels/ActiveChannel.h"
#include "channels/ChannelSupport.h"
#include "channels/FrameReassembly.h"
#include "channels/FrameText.h"
#include "channels/TrafficLog.h"
#include "common/Settings.h"
#include "platform/GuardedWait.h"

namespace channels {

namespace {
// A set of codes: the listed ones, or a range from `low` to `high`.
struct CodeSet {
    std::vector<qint64> listed;
    qint64 low = 1;
    qint64 high = 0;

    bool has(qint64 code) const
    {
        for (qint64 c : listed)
            if (c == code)
                return true;
        return code >= low && code <= high;
    }
};

// The codes each network medium answers to, per set of commands. The serial adapter has no codes
// of its own: it takes whatever it is given, and no uploads.
const CodeSet& codeSet(ChannelKind medium, Codes codes)
{
    static const CodeSet kNone{};
    static const CodeSet kUdpOwn{{61, 64, 67}};
    static const CodeSet kUdpBus{{61, 64, 66, 67}};
    static const CodeSet kUdpAccessory{{}, 61, 69};
    static const CodeSet kUdpRoute{{}, 61, 66};
    static const CodeSet kTcpOwn{{51}};
    static const CodeSet kTcpBus{{51, 56}};
    static const CodeSet kTcpAccessory{{}, 51, 53};
    static const CodeSet kTcpRoute{{}, 51, 56};
    const bool udp = medium == ChannelKind::Udp;
    switch (codes) {
    case Codes::Own:
    case Codes::Upload: return udp ? kUdpOwn : kTcpOwn;
    case Codes::BusAnswer: return udp ? kUdpBus : kTcpBus;
    case Codes::Accessory: return udp ? kUdpAccessory : kTcpAccessory;
    case Codes::Route: return udp ? kUdpRoute : kTcpRoute;
    case Codes::NotUdp: return udp ? kNone : kTcpOwn;
    }
    return kNone;
}

bool cvInRange(qint64 cv, qint64 index) { return quint64(cv) <= 1024 && quint64(index) <= 63; }
}

bool TakesSyntax(ChannelKind medium, Codes codes, qint64 code)
{
    switch (medium) {
    case ChannelKind::Serial: return codes != Codes::Upload;
    case ChannelKind::Udp:
    case ChannelKind::Tcp: return codeSet(medium, codes).has(code);
    case ChannelKind::None: break;
    }
    return false;
}

qint64 OwnSyntax(ChannelKind medium)
{
    return medium == ChannelKind::Udp ? 61 : medium == ChannelKind::Tcp ? 51 : 0;
}

bool PausesAfter(ChannelKind medium, Step step)
{
    switch (medium) {
    // Datagrams carry no flow control: every command but a configuration read or write (whose
    // reply the caller awaits anyway) is followed by the command delay.
    case ChannelKind::Udp: return step == Step::Command || step == Step::Feedback;
    // The connection paces itself; only feedback requests wait.
    case ChannelKind::Tcp: return step == Step::Feedback;
    // The adapter needs the delay after every frame.
    case ChannelKind::Serial: return true;
    case ChannelKind::None: break;
    }
    return false;
}

namespace {
qint64 gLastLink = 0;
}

void logNotSentAfterReconnect(const QString& what)
{
    if (trafficLogOn())
        log(QStringLiteral("not sent - connected to another station since it began: ") + what);
}

void logNotSentNoChannel(const QString& what)
{
    if (trafficLogOn())
        log(QStringLiteral("not sent - not connected: ") + what);
}

CommandSender::CommandSender() : link_(++gLastLink) {}
CommandSender::~CommandSender() = default;

void CommandSender::ConnectsTo(const QString& place)
{
    if (place == place_)
        return;
    place_ = place;
    link_ = ++gLastLink;
}

bool CommandSender::step(const QByteArray& frame, Step kind)
{
    if (CANMaster13::IsRefused(frame) || !WriteFrame(frame, kind))
        return false;
    if (!PausesAfter(Kind(), kind))
        return true;
    if (PacesByLine()) {
        HoldLineForPause();
        return true;
    }
    const QPointer<QObject> self(Owner());
    // A line lost in the pause took the frame with it, as far as anyone can tell.
    return WaitAfterSendingCommand() || !self || !LinkLost();
}

namespace {
// Half a second of answers at the line's usual pace: a bus that asks for more than that
// meanwhile gets the newest answers, not a backlog that only grows.
constexpr qsizetype kMostWaitingAnswers = 30;

QString counted(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}
}

bool CommandSender::answer(const QByteArray& frame, bool continues)
{
    return outOfTurn(frame, OutOfTurn::Answer, continues);
}

bool CommandSender::ownRequest(const QByteArray& frame, bool background)
{
    return outOfTurn(frame, background ? OutOfTurn::Background : OutOfTurn::Request, false);
}

bool CommandSender::outOfTurn(const QByteArray& frame, OutOfTurn kind, bool continues)
{
    // Background work asked outside a frame's handling (the ids asked again once a line is open)
    // is not the user's command either: it never waits where it was asked.
    if (FrameNesting::depth() == 0 && kind != OutOfTurn::Background)
        return step(frame);
    if (CANMaster13::IsRefused(frame))
        return false;
    // The adapter wants its pause after every frame. Paced inside the frame that asked, the
    // frame would hold every frame behind it for that pause; kept by the clock, the pauses
    // still follow one another in the order of the questions while frames go on being handled,
    // and nothing that waits on its own (a box, a dialog, a command's switching time) holds them.
    if (PacesByLine()) {
        // A line that went (or whose last frames are being handled as it closes) takes none.
        if (LinkLost())
            return false;
        if (kind == OutOfTurn::Answer) {
            queueAnswer(frame, continues);
        } else {
            // The one waiting asks it already: a poll that finds an answer missing while its
            // request still waits must not add another each time. What a window asks that waits
            // as background work takes a window's place.
            const bool background = kind == OutOfTurn::Background;
            const auto waiting = waitingRequests_.find(frame);
            if (waiting == waitingRequests_.end()) {
                waitingRequests_.insert(frame, background);
                (background ? backgroundRequests_ : ownRequests_).append(frame);
            } else if (*waiting && !background) {
                *waiting = false;
                backgroundRequests_.removeOne(frame);
                ownRequests_.append(frame);
            }
        }
        wakeQueue();
        return true;
    }
    const FrameNesting::Answering answering;
    // Datagrams of answers go out as fast as the asker sent its questions: pacing each would
    // hold every frame behind it for the pause, and a bus that asks faster than that would
    // never be answered.
    if (Kind() == ChannelKind::Udp)
        return WriteFrame(frame, Step::Command);
    return step(frame);
}

QByteArray CommandSender::takeRequest()
{
    QByteArray frame = !ownRequests_.isEmpty() ? ownRequests_.takeFirst() : backgroundRequests_.takeFirst();
    waitingRequests_.remove(frame);
    return frame;
}

CommandSender::WaitingAnswer* CommandSender::waitingAnswer(qint64 id)
{
    for (WaitingAnswer& a : answers_)
        if (a.id == id)
            return &a;
    return nullptr;
}

void CommandSender::queueAnswer(const QByteArray& frame, bool continues)
{
    if (continues) {
        if (WaitingAnswer* building = waitingAnswer(buildingId_)) {
            if (matched_ == 0) {
                building->frames.append(frame);
                ++waitingAnswerFrames_;
                makeRoom();
                return;
            }
            if (matched_ < building->frames.size() && building->frames[matched_] == frame) {
                ++matched_;
                return;
            }
            // The answer parts here from the one that stood for it: it waits whole, after it.
            beginAnswer(building->frames.mid(0, matched_) << frame);
            return;
        }
    }
    // A new answer. The one before it, gone out whole, leaves the queue.
    buildingId_ = 0;
    while (!answers_.isEmpty() && answers_.first().sent == answers_.first().frames.size())
        answers_.removeFirst();
    // One waiting whole that begins alike stands for it, as far as the frames after it match.
    for (const WaitingAnswer& a : answers_) {
        if (a.sent == 0 && a.frames.first() == frame) {
            buildingId_ = a.id;
            matched_ = 1;
            return;
        }
    }
    beginAnswer({frame});
}

void CommandSender::beginAnswer(QList<QByteArray> frames)
{
    waitingAnswerFrames_ += frames.size();
    answers_.append({++lastAnswerId_, std::move(frames), 0});
    buildingId_ = lastAnswerId_;
    matched_ = 0;
    makeRoom();
}

void CommandSender::makeRoom()
{
    // Whole answers only, and none begun: an answer torn would be taken for a whole one. The one
    // being queued stays too; the queue is over its size by at most that one and one begun.
    while (waitingAnswerFrames_ > kMostWaitingAnswers) {
        const auto oldest = std::find_if(answers_.begin(), answers_.end(), [this](const WaitingAnswer& a) {
            return a.sent == 0 && a.id != buildingId_;
        });
        if (oldest == answers_.end())
            return;
        waitingAnswerFrames_ -= oldest->frames.size();
        answers_.erase(oldest);
        giveWay();
    }
}

void CommandSender::wakeQueue()
{
    if (!answerTimer_) {
        answerTimer_ = std::make_unique<QTimer>();
        answerTimer_->setSingleShot(true);
        answerTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(answerTimer_.get(), &QTimer::timeout, answerTimer_.get(), [this] { sendAnswers(); });
    }
    // Written now when the line is free: the asker gets it at once, in the frame's turn.
    if (!answerTimer_->isActive())
        sendAnswers();
}

void CommandSender::sendAnswers()
{
    // Taken once at a time: a write's own waits may reach here again.
    if (sendingAnswers_)
        return;
    sendingAnswers_ = true;
    const QPointer<QObject> self(Owner());
    const auto done = qScopeGuard([this, self] {
        if (self)
            sendingAnswers_ = false;
    });
    while (waitingAnswerFrames_ > 0 || requestsMayGo()) {
        // What waits for a line that went goes when it is closed, in one line of the log.
        if (LinkLost())
            return;
        const qint64 wait = MsUntilFreeForAnswer();
        if (wait > 0) {
            answerTimer_->start(int(qMin<qint64>(wait, 60000)));
            return;
        }
        // Answers first, for their askers wait and ask again; a request of the program's own takes
        // the line between two whole answers, so a bus that keeps asking does not hold it forever
        // and an answer waits behind one request at most.
        WaitingAnswer* next = nullptr;
        for (WaitingAnswer& a : answers_) {
            if (a.sent < a.frames.size()) {
                next = &a;
                break;
            }
        }
        const bool own = requestsMayGo() && (!next || (requestsTurn_ && next->sent == 0));
        qint64 id = 0;
        QByteArray frame;
        if (own) {
            frame = takeRequest();
        } else {
            id = next->id;
            frame = next->frames[next->sent++];
            --waitingAnswerFrames_;
        }
        bool written = false;
        {
            // Frames are not handled inside the write's own waits (the handshake, the port
            // taking its bytes): the answers stay in order and the stack flat.
            const FrameNesting::Answering answering;
            written = WriteFrame(frame, Step::Command);
        }
        if (!self)
            return;
        if (own) {
            requestsTurn_ = false;
        } else {
            const WaitingAnswer* sent = waitingAnswer(id);
            requestsTurn_ = !sent || sent->sent == sent->frames.size();
            // Gone out whole: it leaves the queue, unless frames of it are still being queued.
            if (sent && requestsTurn_ && id != buildingId_)
                answers_.removeIf([id](const WaitingAnswer& a) { return a.id == id; });
        }
        if (written) {
            if (!own)
                ++answersWritten_;
            HoldLineForPause();
        }
    }
}

CommandSender::RequestsWait::RequestsWait(CommandSender* sender) : sender_(sender), owner_(sender->Owner())
{
    ++sender_->requestsWaiting_;
}

CommandSender::RequestsWait::~RequestsWait()
{
    if (!owner_ || --sender_->requestsWaiting_ > 0 || !sender_->requestsMayGo() || !sender_->answerTimer_)
        return;
    // From the event loop: the frame just written holds the line for its pause first.
    if (!sender_->answerTimer_->isActive())
        sender_->answerTimer_->start(0);
}

void CommandSender::giveWay()
{
    ++givenWay_;
    if (!givenWayTimer_) {
        givenWayTimer_ = std::make_unique<QTimer>();
        givenWayTimer_->setSingleShot(true);
        givenWayTimer_->setInterval(1000);
        QObject::connect(givenWayTimer_.get(), &QTimer::timeout, givenWayTimer_.get(), [this] {
            const qint64 n = std::exchange(givenWay_, 0);
            if (n > 0 && trafficLogOn())
                log(QStringLiteral("not sent - the bus asks faster than the line answers: %1 gave way to newer ones")
                        .arg(counted(n, "waiting answer", "waiting answers")));
        });
    }
    if (!givenWayTimer_->isActive())
        givenWayTimer_->start();
}

CommandSender::Dropped CommandSender::dropWaitingAnswers()
{
    Dropped d;
    for (const WaitingAnswer& a : answers_)
        if (a.sent < a.frames.size())
            ++d.answers;
    d.requests = waitingRequests_.size();
    answers_.clear();
    waitingAnswerFrames_ = 0;
    buildingId_ = 0;
    matched_ = 0;
    ownRequests_.clear();
    backgroundRequests_.clear();
    waitingRequests_.clear();
    requestsTurn_ = false;
    if (answerTimer_)
        answerTimer_->stop();
    return d;
}

void CommandSender::logDroppedAnswers(const Dropped& dropped)
{
    if ((dropped.answers == 0 && dropped.requests == 0) || !trafficLogOn())
        return;
    QStringList what;
    if (dropped.answers > 0)
        what << counted(dropped.answers, "answer", "answers");
    if (dropped.requests > 0)
        what << counted(dropped.requests, "request", "requests");
    log(QStringLiteral("not sent - not connected: ") + what.join(QStringLiteral(" and "))
        + QStringLiteral(" waiting for the line"));
}

// ---- loco ----------------------------------------------------------------------------------------------

bool CommandSender::LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 1 && step(myCAN->LokBefehl(uid, speedStep));
}

bool CommandSender::LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax)
{
    if (!takes(Codes::Own, syntax) || uid < 1)
        return false;
    const TurnSteps turn = Turn();
    // Each step may pause with events running; the object can be gone afterwards.
    const QPointer<QObject> self(Owner());
    bool written = true;
    if (turn.stopFirst)
        written = LokBefehl(uid, turn.stopStep, syntax);
    if (!turn.paced) {
        if (!self || !myCAN)
            return false;
        written = step(myCAN->LokUmschalten(uid, direction)) && written;
        if (self && turn.oldSpeedAfter)
            written = LokBefehl(uid, oldSpeedStep, syntax) && written;
        return written;
    }
    // The adapter's own pacing: without a command delay it still leaves 16 ms around the turn,
    // and a standing loco is not sent its speed again. A pause cut short by quitting does not cut
    // the turn short; only a channel that is gone ends it.
    if (!self)
        return false;
    const qint64 delay = Turn().delayTicks;
    if (delay <= 0)
        WaitMilliseconds(17);
    if (!self || !myCAN)
        return false;
    const QByteArray frame = myCAN->LokUmschalten(uid, direction);
    written = !CANMaster13::IsRefused(frame) && WriteFrame(frame, Step::Command) && written;
    if (delay > 0)
        WaitAfterSendingCommand();
    else
        WaitMilliseconds(17);
    if (!self || !myCAN)
        return false;
    if (turn.oldSpeedAfter && oldSpeedStep >= 1)
        written = LokBefehl(uid, oldSpeedStep, syntax) && written;
    return written;
}

bool CommandSender::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 1 && quint64(function) <= 31
           && step(myCAN->FunktionsBefehl(uid, function, on));
}

bool CommandSender::LokDecoderReset(qint64 uid, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 1 && step(myCAN->LokDecoderReset(uid));
}

// ---- accessories, routes, feedback --------------------------------------------------------------------

bool CommandSender::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms)
{
    if (!takes(Codes::Accessory, syntax) || address < 1)
        return false;
    const QByteArray on = myCAN->MagnetBefehlAn(address, position, syntax);
    if (CANMaster13::IsRefused(on))
        return false;
    const bool onWritten = WriteFrame(on, Step::Command);
    // Not the wait's result: the off command still goes out while the program quits, so that no
    // coil is left switched on; only a channel that is gone, or connected anew since (to another
    // station, maybe), does not send it.
    const QPointer<QObject> self(Owner());
    const qint64 link = link_;
    bool offWritten = false;
    WaitThenSwitchOff(ms, [&offWritten, self, link, this, address, position, syntax] {
        if (!self || !myCAN)
            return;
        const QByteArray off = myCAN->MagnetBefehlAus(address, position, syntax);
        if (link_ != link)
            logNotSentAfterReconnect(FrameText::gmConvertToCANviewString(off));
        else
            offWritten = step(off);
    });
    return offWritten && onWritten;
}

bool CommandSender::switchOffAtDeadline(qint64 ms, const std::function<void()>& off)
{
    const qint64 ticks = ms >= 0 ? ms * 10 / 166 : settings().gDelayTicksMagnetAus;
    return waitThenRunAtDeadline(ticks, off);
}

bool CommandSender::MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax)
{
    return takes(Codes::Route, syntax) && route >= 1 && step(myCAN->MemoryFahrstrasseAktivieren(route, syntax));
}

bool CommandSender::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax)
{
    return takes(Codes::BusAnswer, syntax) && contact >= 1
           && step(myCAN->S88KontaktSetzenTVRL(device, contact, oldState, newState), Step::Feedback);
}

// ---- track power, devices, answers on the bus ------------------------------------------------------------

bool CommandSender::Nothalt(qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->Nothalt());
}

bool CommandSender::Freigabe(qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->Freigabe());
}

bool CommandSender::GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->GleisProtokollFreischalten(mm2, dcc, mfx));
}

bool CommandSender::DeviceStatus(qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->DeviceStatus());
}

bool CommandSender::DeviceInfo(qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->DeviceInfo(myCAN->GetDeviceUID()));
}

bool CommandSender::DevicePingAll(qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->Ping());
}

bool CommandSender::DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax)
{
    return takes(Codes::Own, syntax) && index >= 0 && step(myCAN->AbfrageStatusDatenKonfiguration(uid, index));
}

bool CommandSender::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax)
{
    return takes(Codes::Own, syntax) && channel >= 0 && step(myCAN->AbfrageStatusMesswert(uid, channel));
}

bool CommandSender::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && channel >= 0 && step(myCAN->SetzenStatusMesswert(uid, channel, value));
}

bool CommandSender::DeviceReset(qint64 uid, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && uid >= 0 && step(myCAN->DeviceReset(uid));
}

bool CommandSender::DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && uid >= 0 && step(myCAN->SetGeraetekennerLinkS88(uid, deviceId));
}

bool CommandSender::S88AbfrageGeraetekenner(qint64 uid, qint64 syntax)
{
    return takes(Codes::Own, syntax) && ownRequest(myCAN->AbfrageAutomatikGeratekennung(uid));
}

bool CommandSender::S88AbfrageGeraetekennerInBackground(qint64 uid, qint64 syntax)
{
    return takes(Codes::Own, syntax) && ownRequest(myCAN->AbfrageAutomatikGeratekennung(uid), true);
}

bool CommandSender::DeviceSetMfxAccessoryWakeUp(qint64 syntax)
{
    return takes(Codes::Own, syntax) && step(myCAN->SetMfxAccessoryWakeUp());
}

bool CommandSender::DeviceSetNAZ(qint64 value, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->SetMFXNeuanmeldezaehler(myCAN->GetDeviceUID(), value));
}

bool CommandSender::DeviceBootAll(qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->BootloaderCANResetAllDevices());
}

bool CommandSender::DeviceBoot(qint64 uid, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->BootloaderCANResetDevice(uid));
}

bool CommandSender::DeviceBootNoUpdate(qint64 uid, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->BootloaderCANNoUpdateForDevice(uid));
}

bool CommandSender::DeviceBootRequestAll(qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && step(myCAN->BootloaderCANRequestAll());
}

bool CommandSender::ReplyToDevicePing(qint64 syntax)
{
    return takes(Codes::BusAnswer, syntax) && answer(myCAN->ReplyToPing());
}

bool CommandSender::ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax)
{
    return takes(Codes::BusAnswer, syntax) && answer(myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, index), index > 0);
}

// ---- mfx decoder configuration -------------------------------------------------------------------------

bool CommandSender::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index)
           && step(myCAN->GetCVmfxCVandIndex(uid, cv, index, 1), Step::MfxConfig);
}

bool CommandSender::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index) && count >= 1
           && step(myCAN->GetCVmfxCVandIndex(uid, cv, index, count), Step::MfxConfig);
}

bool CommandSender::GetCVmfxMultipleAsAnswer(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index) && count >= 1
           && ownRequest(myCAN->GetCVmfxCVandIndex(uid, cv, index, count));
}

bool CommandSender::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000 && cvInRange(cv, index)
           && step(myCAN->SetCVmfxSingle(uid, cv, index, value), Step::MfxConfig);
}

bool CommandSender::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000
           && step(myCAN->GetCVmfxBlockbeschreibung(uid, cv), Step::MfxConfig);
}

bool CommandSender::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax)
{
    return takes(Codes::Own, syntax) && uid >= 0x4000 && step(myCAN->GetCVmfxLokSpeedtable(uid, cv), Step::MfxConfig);
}

bool CommandSender::GetCVmfxLokName(qint64 uid, qint64 syntax)
{
    return takes(Codes::NotUdp, syntax) && uid >= 0x4000 && step(myCAN->GetCVmfxLokName(uid), Step::MfxName);
}

// ---- configuration files -------------------------------------------------------------------------------

bool CommandSender::GetConfigFileFromDevice(qint64 index, qint64 syntax)
{
    return takes(Codes::Own, syntax) && index >= 0
           && step(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(index).toLatin1()));
}

bool CommandSender::GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax)
{
    if (!takes(Codes::Own, syntax) || locoName.isEmpty())
        return false;
    const QByteArray block = locoNameBlock(locoName);
    const QPointer<QObject> self(Owner());
    bool written = step(myCAN->GetConfigDataList(CANMaster13::GetConfigFileName(0).toLatin1()));
    if (!self || !myCAN)
        return false;
    written = step(myCAN->GetConfigDataList(block.left(8))) && written;
    if (!self || !myCAN)
        return false;
    return step(myCAN->GetConfigDataList(block.mid(8, 8))) && written;
}

bool CommandSender::EntryUpload(const QString& fileId, const QByteArray& entry, qint64 syntax)
{
    if (!takes(Codes::Upload, syntax) || entry.isEmpty())
        return false;
    const QByteArray stream = (QLatin1Char('[') + fileId + QStringLiteral("]\n")).toUtf8() + entry;
    const QList<QByteArray> frames = myCAN->CtDataSender_StreamFrames(stream);
    const QPointer<QObject> self(Owner());
    for (const QByteArray& f : frames)
        if (!self || !step(f))
            return false;
    return true;
}
}
