#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "channels/ActiveChannel.h"

namespace testsupport {

// Stands in for the program's channels while it lives (the one in place before comes back after): records every command a window hands to
// the active channel, with the family whose rule it asked for. A command counts as sent (and is
// recorded) when `route` gives a channel for its family.
class RecordingChannel : public channels::ActiveChannel {
public:
    struct Call {
        channels::Family family;
        channels::ChannelKind kind;
        QString command;          // the method's name, e.g. "LokBefehl"
        QList<qint64> args;       // its numeric arguments in order, without the syntax code
        qint64 syntax = 0;        // as the channel gets it: kOwnSyntax becomes 61 (UDP) or 51 (TCP)
        QString text;             // loco name, or the file id of an entry
        QByteArray bytes;         // raw bytes: an entry's lines as its file has them
        // What the command hands a channel object of `kind`: its frames as a frame builder fresh
        // from the settings makes them (none for a syntax code or arguments the channel refuses),
        // or the raw bytes.
        QList<QByteArray> frames;
    };

    RecordingChannel();
    ~RecordingChannel() override;
    RecordingChannel(const RecordingChannel&) = delete;
    RecordingChannel& operator=(const RecordingChannel&) = delete;

    // Which channel every family finds; `route`, when set, decides per family instead.
    channels::ChannelKind kind = channels::ChannelKind::Udp;
    std::function<channels::ChannelKind(channels::Family)> route;
    // The station address for HTTP; when empty (and passing through) the program's own answers.
    QString remoteAddress;
    // Records and then hands every command to the program's own channels, so that a test over
    // real sockets can watch what went out.
    bool passThrough = false;
    // Runs after each recorded command, where a real channel pauses with events running.
    std::function<void()> afterSend;

    std::vector<Call> calls;
    // "LokBefehl(7,63;61)" per call: the command, its numbers, the syntax code.
    QStringList summary() const;
    void clear() { calls.clear(); }

    channels::ChannelKind Active(channels::Family f) override;
    QString RemoteAddress() override;

    bool Send(channels::Family f, qint64 syntax, const channels::Command& command) override;

private:
    // The channel that was in place before, put back when this one goes.
    channels::ActiveChannel* previous_;
    class FrameKeeper;
    std::unique_ptr<FrameKeeper> frameKeeper_;
};
}
