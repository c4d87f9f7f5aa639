#pragma once
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "channels/Transport.h"

class CANMaster13;
class QTimer;

namespace channels {

// Whether `medium` acts on `code` for a command of the set `codes`. The serial adapter takes any
// code (its accessory commands use it only for the accessory UID base) but no uploads.
bool TakesSyntax(ChannelKind medium, Codes codes, qint64 code);
// The code a command for "the channel's own code" carries on `medium`: 61 on UDP, 51 on TCP, 0
// on the serial adapter (which ignores it).
qint64 OwnSyntax(ChannelKind medium);
// Whether `medium` pauses for the command delay after a step of the kind `step`.
bool PausesAfter(ChannelKind medium, Step step);

// Says in the traffic log that `what`, the end of a command whose start went to a station the
// channel is no longer connected to, was not sent.
void logNotSentAfterReconnect(const QString& what);

// Every command, written once over the transport of a medium: the frame comes from the frame
// builder `myCAN`, the medium's syntax codes decide whether the command acts at all, and the
// transport writes the frame and pauses as its medium wants. A command a medium cannot serve,
// or whose arguments it refuses, sends nothing. Each command returns whether all its frames were
// written: false when it sent nothing or the medium could not write one of them. The channel
// classes are transports and inherit the commands under these names.
class CommandSender : public Transport {
public:
    CommandSender();
    ~CommandSender() override;

    std::unique_ptr<CANMaster13> myCAN;
    bool HasFrameBuilder() const { return myCAN != nullptr; }

    // Which station the object is connected to: a new number whenever it connects to another
    // place than before, and never one another object had. What ends later than it started (an
    // accessory's off, a timed function's) goes out only to the station that got its start.
    qint64 LinkNumber() const { return link_; }
    void ConnectsTo(const QString& place);

    // --- loco ------------------------------------------------------------------------------------
    bool LokBefehl(qint64 uid, qint64 speedStep, qint64 syntax);
    // The direction command between a stop and the old speed (as the medium's turn steps say).
    bool LokUmschalten(qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax);
    bool FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 syntax);
    bool LokDecoderReset(qint64 uid, qint64 syntax);

    // --- accessories, routes, feedback -------------------------------------------------------------
    // Switches the accessory to `position` (0 red, 1 green, 2 yellow, 3 blue), keeps it on for
    // `ms` (below 0: the program's switching time) and switches it off.
    bool MagnetBefehlMitAus(qint64 address, qint64 position, qint64 syntax, qint64 ms);
    bool MagnetRot(qint64 address, qint64 syntax, qint64 ms) { return MagnetBefehlMitAus(address, 0, syntax, ms); }
    bool MagnetGruen(qint64 address, qint64 syntax, qint64 ms) { return MagnetBefehlMitAus(address, 1, syntax, ms); }
    bool MagnetGelb(qint64 address, qint64 syntax, qint64 ms) { return MagnetBefehlMitAus(address, 2, syntax, ms); }
    bool MagnetBlau(qint64 address, qint64 syntax, qint64 ms) { return MagnetBefehlMitAus(address, 3, syntax, ms); }
    bool MemoryFahrstrasseAktivieren(qint64 route, qint64 syntax);
    bool S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState, qint64 syntax);

    // --- track power, devices, answers on the bus ------------------------------------------------------
    bool Nothalt(qint64 syntax);
    bool Freigabe(qint64 syntax);
    bool GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 syntax);
    bool DeviceStatus(qint64 syntax);
    bool DeviceInfo(qint64 syntax);
    bool DevicePingAll(qint64 syntax);
    bool DeviceChannelRequest(qint64 uid, qint64 index, qint64 syntax);
    bool DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 syntax);
    bool DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 syntax);
    bool DeviceReset(qint64 uid, qint64 syntax);
    bool DeviceSetGeraetekenner(qint64 uid, qint64 deviceId, qint64 syntax);
    bool S88AbfrageGeraetekenner(qint64 uid, qint64 syntax);
    // The same request as background work (the ping list asking a device for its id): whatever
    // asks it, it never waits there, and on a medium that paces by the line it goes behind
    // everything a user or a window asks.
    bool S88AbfrageGeraetekennerInBackground(qint64 uid, qint64 syntax);
    bool DeviceSetMfxAccessoryWakeUp(qint64 syntax);
    bool DeviceSetNAZ(qint64 value, qint64 syntax);
    bool DeviceBootAll(qint64 syntax);
    bool DeviceBoot(qint64 uid, qint64 syntax);
    bool DeviceBootNoUpdate(qint64 uid, qint64 syntax);
    bool DeviceBootRequestAll(qint64 syntax);
    bool ReplyToDevicePing(qint64 syntax);
    bool ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 syntax);

    // --- mfx decoder configuration ---------------------------------------------------------------------
    bool GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 syntax);
    bool GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax);
    // The same read asked by a frame's handling on its own (a fuel's capacity when its level
    // arrives): it goes out as the program's own requests do, never pausing inside that frame.
    bool GetCVmfxMultipleAsAnswer(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax);
    bool SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax);
    bool GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 syntax);
    bool GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 syntax);
    bool GetCVmfxLokName(qint64 uid, qint64 syntax);

    // --- configuration files ---------------------------------------------------------------------------
    bool GetConfigFileFromDevice(qint64 index, qint64 syntax);
    bool GetConfigLokinfoFromDevice(const QString& locoName, qint64 syntax);
    // One entry as a configuration data stream: "[" + fileId + "]\n" + the entry's lines, in the
    // bytes the station file has them.
    bool EntryUpload(const QString& fileId, const QByteArray& entry, qint64 syntax);

protected:
    bool takes(Codes codes, qint64 syntax) const { return myCAN && TakesSyntax(Kind(), codes, syntax); }
    // Writes a built frame and pauses where the medium pauses after such a step. A refused build,
    // or a frame the medium could not write, does not pause. Returns whether the frame went out.
    // On a medium that paces by the line (Transport::PacesByLine) the pause is not waited here:
    // the line stays busy for it, and the next write waits for what is left of it.
    bool step(const QByteArray& frame, Step kind = Step::Command);
    // Writes an answer to the bus. Inside a frame's handling it never waits there. A medium that
    // paces by the line writes it at once when the line is free and nothing waits, else queues it:
    // the queue goes out from the event loop in the order of the questions, one pause apart, after
    // the commands due on the line. An answer equal to one still waiting whole is not queued again
    // (the one that waits answers both questions); `continues` says the frame follows the one
    // before it in the same answer, so only a whole answer waiting in order stands for it. When
    // the queue is full the oldest whole answers not yet begun give way: their askers ask again.
    // The other media write it at once.
    bool answer(const QByteArray& frame, bool continues = false);
    // Writes a request a frame's handling sends on its own (a fuel's capacity, a new device asked
    // for its id): as an answer, but on a medium that paces by the line it waits in a queue of the
    // program's own requests, which nothing gives way in, for no one asks for it again. Answers go
    // first, and a waiting request takes the line after each whole answer, so neither holds the
    // other back. What a window asks for its loco or device goes before the background work
    // (`background`: the ids of new devices, thousands maybe), which is also queued when no frame
    // is being handled. A request equal to one still waiting is not queued again.
    bool ownRequest(const QByteArray& frame, bool background = false);
    // What waited for the line when it closed.
    struct Dropped {
        qsizetype answers = 0;
        qsizetype requests = 0;
    };
    // The link closed: what waits for the line goes with it.
    Dropped dropWaitingAnswers();
    // Says in the traffic log what was not sent, the link closing (nothing when nothing waited).
    static void logDroppedAnswers(const Dropped& dropped);
    // How many frames of answers wait for the line, and how many have been written since the
    // object was made: a request that goes behind the answers already waiting watches the second.
    qsizetype WaitingAnswers() const { return waitingAnswerFrames_; }
    qint64 AnswersWritten() const { return answersWritten_; }
    // While one lives the background requests waiting keep off the line, the answers and a
    // window's requests still going: a decoder's request, which goes behind the answers waiting,
    // goes before them (they may be thousands). They go on once the last is gone.
    class RequestsWait {
    public:
        explicit RequestsWait(CommandSender* sender);
        ~RequestsWait();
        RequestsWait(const RequestsWait&) = delete;
        RequestsWait& operator=(const RequestsWait&) = delete;

    private:
        CommandSender* sender_;
        QPointer<QObject> owner_;
    };
    // The real media's WaitThenSwitchOff: the off at its deadline, on the application's behalf.
    bool switchOffAtDeadline(qint64 ms, const std::function<void()>& off);

private:
    // An answer waiting for the line, its frames in order; `sent` of them have gone out.
    struct WaitingAnswer {
        qint64 id = 0;
        QList<QByteArray> frames;
        qsizetype sent = 0;
    };
    // Writes a frame asked for inside a frame's handling; on a medium that paces by the line it
    // waits in the queue of the program's own requests (`own`) or of the answers.
    enum class OutOfTurn { Answer, Request, Background };
    bool outOfTurn(const QByteArray& frame, OutOfTurn kind, bool continues);
    void queueAnswer(const QByteArray& frame, bool continues);
    WaitingAnswer* waitingAnswer(qint64 id);
    void beginAnswer(QList<QByteArray> frames);
    void makeRoom();
    bool requestsMayGo() const
    {
        return !ownRequests_.isEmpty() || (requestsWaiting_ == 0 && !backgroundRequests_.isEmpty());
    }
    // The request to write next: a window's before the background work.
    QByteArray takeRequest();
    void wakeQueue();
    void sendAnswers();
    void giveWay();

    qint64 link_ = 0;
    QString place_;
    // Answers waiting for the line, oldest first, and how many of their frames are still to go.
    QList<WaitingAnswer> answers_;
    qsizetype waitingAnswerFrames_ = 0;
    qint64 lastAnswerId_ = 0;
    // The answer being queued now, frame by frame: its own entry, or the waiting one that stands
    // for it, whose first `matched_` frames it has matched so far (0: it has its own entry).
    qint64 buildingId_ = 0;
    qsizetype matched_ = 0;
    // The program's own requests waiting for the line, oldest first, a window's and the
    // background work's apart; every frame among them once, with whether it waits as background
    // work; and whether one may go next, an answer having just gone whole.
    QList<QByteArray> ownRequests_;
    QList<QByteArray> backgroundRequests_;
    QHash<QByteArray, bool> waitingRequests_;
    bool requestsTurn_ = false;
    int requestsWaiting_ = 0;   // RequestsWait alive
    qint64 answersWritten_ = 0;
    bool sendingAnswers_ = false;
    // Wakes the queue when the line is free again.
    std::unique_ptr<QTimer> answerTimer_;
    // Answers that gave way since the last line about them, told once a second.
    qint64 givenWay_ = 0;
    std::unique_ptr<QTimer> givenWayTimer_;
};
}
