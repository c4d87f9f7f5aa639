#include "RecordingChannel.h"

#include "channels/CommandSender.h"

using channels::ChannelKind;
using channels::Family;

namespace testsupport {

RecordingChannel::RecordingChannel() : previous_(&channels::activeChannel())
{
    channels::setActiveChannel(this);
}

RecordingChannel::~RecordingChannel()
{
    if (&channels::activeChannel() == this)
        channels::setActiveChannel(previous_ == &channels::programChannel() ? nullptr : previous_);
}

ChannelKind RecordingChannel::Active(Family f)
{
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
    if (k == ChannelKind::None)
        return false;
    const qint64 code = syntax == channels::kOwnSyntax ? channels::OwnSyntax(k) : syntax;
    calls.push_back(Call{f, k, command.name, command.args, code, command.text, command.bytes});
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
