/*
 * Takes the place of the active channel so that a test can see which commands were issued. Send
 * finds the channel kind for the family, runs the command against a frame keeper that collects the
 * frames, appends a Call and, when passing through, forwards the command to the program's own
 * channel.
 */
#include "RecordingChannel.h"

#include <QObject>

#include "can/CANMaster13.h"
#include "channels/CommandSender.h"

using channels::ChannelKind;
using channels::Family;

namespace testsupport {

// A channel object that keeps what it is handed instead of writing it, and never pauses; one
// builder serves every command, since a builder reads the network cards when it starts.
class RecordingChannel::FrameKeeper : public channels::CommandSender {
public:
    FrameKeeper()
    {
        myCAN = std::make_unique<CANMaster13>();
        myCAN->Init();
    }

    ChannelKind kind = ChannelKind::Udp;
    QList<QByteArray> frames;

    ChannelKind Kind() const override { return kind; }
    bool CheckPort() override { return true; }
    bool SendRawBytes(const QByteArray& bytes, qint64) override
    {
        frames.append(bytes);
        return true;
    }
    bool WriteFrame(const QByteArray& frame, channels::Step) override
    {
        frames.append(frame);
        return true;
    }
    bool WaitAfterSendingCommand() override { return true; }
    bool WaitMagnetSwitchingTime() override { return true; }
    bool WaitMilliseconds(qint64) override { return true; }
    // The turn steps of a channel as it starts: the serial adapter paces its own.
    channels::TurnSteps Turn() const override { return {true, 0, true, kind == ChannelKind::Serial, 1}; }
    QObject* Owner() override { return &owner_; }

private:
    QObject owner_;
};

RecordingChannel::RecordingChannel() : previous_(&channels::activeChannel())
{
    channels::setActiveChannel(this);
}

RecordingChannel::~RecordingChannel()
{
    // Steps down only if this object is still the active one, so a channel installed later keeps
    // its place. Where the program's own channel was there before, null is handed over in place of
    // its address.
    if (&channels::activeChannel() == this)
        channels::setActiveChannel(previous_ == &channels::programChannel() ? nullptr : previous_);
}

ChannelKind RecordingChannel::Active(Family f)
{
    // Passing through takes precedence over both route and kind.
    if (passThrough)
        return channels::programChannel().Active(f);
    return route ? route(f) : kind;
}

QString RecordingChannel::RemoteAddress()
{
    if (passThrough && remoteAddress.isEmpty())
        return channels::programChannel().RemoteAddress();
    return remoteAddress;
}

bool RecordingChannel::Send(Family f, qint64 syntax, const channels::Command& command)
{
    const ChannelKind k = Active(f);
    // Without a channel nothing is recorded and afterSend does not run.
    if (k == ChannelKind::None)
        return false;
    const qint64 code = channels::resolvedSyntax(syntax, k);
    QList<QByteArray> frames;
    if (command.send) {
        if (!frameKeeper_)
            frameKeeper_ = std::make_unique<FrameKeeper>();
        frameKeeper_->kind = k;
        command.send(*frameKeeper_, code);
        // Swapping with the empty local list also leaves the keeper empty for the next command.
        frames.swap(frameKeeper_->frames);
    }
    // Recorded before it is forwarded, so the call is listed even when the program's channel then
    // returns false. What is forwarded is the syntax as given, not the resolved code.
    calls.push_back(Call{f, k, command.name, command.args, code, command.text, command.bytes, frames});
    const bool sent = passThrough ? channels::programChannel().Send(f, syntax, command) : true;
    if (afterSend)
        afterSend();
    return sent;
}

QStringList RecordingChannel::summary() const
{
    QStringList out;
    for (const Call& c : calls) {
        QStringList numbers;
        for (qint64 v : c.args)
            numbers << QString::number(v);
        out << c.command + QLatin1Char('(') + numbers.join(QLatin1Char(',')) + QLatin1Char(';')
                   + QString::number(c.syntax) + QLatin1Char(')');
    }
    return out;
}
}
