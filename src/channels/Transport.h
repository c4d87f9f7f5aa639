#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <functional>

#include "channels/ChannelKind.h"

class QObject;

namespace channels {

// What one step of a command is, as far as a medium treats steps differently: whether it pauses
// afterwards and how the written frame is pushed out.
enum class Step {
    Command,    // an ordinary command
    MfxConfig,  // an mfx configuration read or write: the reply is awaited by the caller instead
    Feedback,   // feedback modules: pushed out at once, and paused after, on every medium
    MfxName,    // the decoder's name request: pushed out at once
};

// The sets of syntax codes a command answers to; each medium's members are data in CommandSender.cpp.
enum class Codes {
    Own,        // the medium's own codes
    BusAnswer,  // answers on the bus, which a listening station may also ask for
    Accessory,  // the accessory codes (each with its own address range on the station)
    Route,      // the memory-route codes
    NotUdp,     // commands the broadcast channel does not offer
    Upload,     // configuration entries sent to the station
};

// How a medium turns a loco round: with a stop before and the old speed after, or the serial
// adapter's own paced steps.
struct TurnSteps {
    bool stopFirst = true;
    qint64 stopStep = 0;
    bool oldSpeedAfter = true;
    bool paced = false;
    // For paced steps: the command delay in ticks as it stands now (0: pause 16 ms instead).
    qint64 delayTicks = 0;
};

// One medium (UDP, TCP, the serial adapter) as the command sender sees it: writing a built frame,
// the pauses, whether the line is open, which kind it is.
class Transport {
public:
    virtual ~Transport() = default;

    virtual ChannelKind Kind() const = 0;
    virtual bool CheckPort() = 0;
    // Bytes as the user typed them, without the command pause; false when they could not be
    // written.
    virtual bool SendRawBytes(const QByteArray& bytes, qint64 device) = 0;
    // Writes a built frame and pushes it out as `step` wants; it logs what went out, and what
    // could not go out. False when the frame was not written (TCP not connected, serial port
    // closed or its handshake refusing, an unbound UDP object): a caller waiting for an answer
    // must not wait for one to a frame that never left.
    virtual bool WriteFrame(const QByteArray& frame, Step step) = 0;
    virtual bool WaitAfterSendingCommand() = 0;
    virtual bool WaitMagnetSwitchingTime() = 0;
    virtual bool WaitMilliseconds(qint64 ms) = 0;
    // Keeps an accessory on for `ms` (below 0: the program's switching time), then runs `off`.
    // The media run it at the deadline itself, whatever starts meanwhile; a stand-in that never
    // pauses may run it after its pause.
    virtual bool WaitThenSwitchOff(qint64 ms, const std::function<void()>& off)
    {
        const bool waited = ms >= 0 ? WaitMilliseconds(ms) : WaitMagnetSwitchingTime();
        off();
        return waited;
    }
    // Whether the line went away (a pause ends early then): what was written before it may never
    // have arrived, and the steps after it cannot go.
    virtual bool LinkLost() const { return false; }

    // A medium that paces every frame (the serial adapter) keeps its pace by the clock, not by
    // waiting after each write: the line is busy from a step's frame until the step's pause has
    // passed, and is free again at a time the medium keeps. The contract, for every caller:
    //  - a step returns once its frame is written, without waiting its pause; the pause is kept
    //    by the next write, which waits (with events running) only for what is left of it;
    //  - so the frames of a command go out with the pauses between them as before, and a caller
    //    that sends the next step from the event loop, once a reply has come, waits there only
    //    for the rest of the last pause, never inside a reply's handling unless it sends from one;
    //  - answers to the bus, and the requests a frame's handling sends on its own (a new
    //    device's id), wait for the line in two queues and go out from the event loop, one pause
    //    apart, whenever no command is due on the line (commands go first): answers first, a
    //    waiting request taking the line after each whole answer; only answers give way when
    //    the bus asks faster than the line answers, never a request;
    //  - the pauses a command waits on its own (an accessory's switching time, a turn's pauses)
    //    are waited as before, the answers going out in them, and the frame due at their end
    //    still goes at its time.
    virtual bool PacesByLine() const { return false; }
    // For such a medium: the line is busy for the pause after the frame just written.
    virtual void HoldLineForPause() {}
    // For such a medium: milliseconds until an answer may take the line (0: now).
    virtual qint64 MsUntilFreeForAnswer() { return 0; }
    virtual TurnSteps Turn() const = 0;
    // The object whose deletion ends a command between two of its steps.
    virtual QObject* Owner() = 0;
};
}
