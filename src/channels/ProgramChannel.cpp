/*
 * Applies the channel rules to the running program: the settings are copied into a
 * ChannelSettings, a probe reports on the channel objects, and chooseChannel picks a kind from
 * both. Send repeats that choice for each command and then lets the command write itself to the
 * object found. Hold records the kind and link number instead, so that SendHeld can refuse once
 * the link has changed. Callers arrive through activeChannel(), which setActiveChannel can point
 * at another implementation.
 */
#include <QHostAddress>

#include "channels/ActiveChannel.h"
#include "channels/BroadcastCU.h"
#include "channels/CommandSender.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"

// The program's own channel: the family rules of ActiveChannel.cpp applied to the channel objects
// the connection holds and to the program's settings. It stands apart from the rules so that
// those, and the commands, know nothing of the channel objects that carry them.
namespace channels {

namespace {
// Null when the connection has no object of that kind; callers test for it.
CommandSender* channelObject(ChannelKind k)
{
    return connection().ChannelObject(k);
}

// The copy is made anew for each choice, so a changed setting counts from the next call on.
ChannelSettings programSettings()
{
    const auto& a = settings();
    ChannelSettings s;
    s.device = a.gDevice;
    s.protocol = a.gEthernetProtocol;
    s.comPort = a.gComPort;
    s.useEthernet = a.gUseEthernet;
    s.syntax = a.gSyntax;
    s.quitting = a.gAppIsQuitting;
    s.udpPortOut = a.gBroadcastPortOut;
    s.tcpPort = a.gEthernetPort;
    // Needs both the start option and an address; with an empty address it stays false whatever
    // the option says.
    s.connectAtStart = a.gEthernetTryToStartup >= 1 && !a.gEthernetAddr.isEmpty();
    return s;
}

// Answers the rules' questions from the live channel objects. A missing object counts as having no
// frame builder and no open port, so the rules need no null tests of their own.
class ProgramProbe : public ChannelProbe {
public:
    bool exists(ChannelKind k) override { return channelObject(k) != nullptr; }
    bool hasFrameBuilder(ChannelKind k) override
    {
        CommandSender* c = channelObject(k);
        return c && c->HasFrameBuilder();
    }
    bool checkPort(ChannelKind k) override
    {
        CommandSender* c = channelObject(k);
        return c && c->CheckPort();
    }
    bool listenerHasFrameBuilder() override
    {
        const BroadcastCU* in = connection().gBroadcastInDevice;
        return in && in->HasFrameBuilder();
    }
};

// The program's own channels, held by the connection part of the application object.
class ProgramChannel : public ActiveChannel {
public:
    ChannelKind Active(Family f) override
    {
        ProgramProbe probe;
        return chooseChannel(f, programSettings(), probe);
    }

    QString RemoteAddress() override
    {
        auto& a = settings();
        if (a.gEthernetProtocol == 0 && connection().gEthernetDevice) {
            if (!connection().gEthernetDevice->CheckPort())
                return QString();
            const QHostAddress peer = connection().gEthernetDevice->peerAddress();
            if (peer.protocol() == QAbstractSocket::IPv6Protocol && !peer.toIPv4Address())
                return QLatin1Char('[') + peer.toString() + QLatin1Char(']');
            return QHostAddress(peer.toIPv4Address()).toString();
        }
        if (a.gEthernetProtocol == 1) {
            // The sending channel comes first; the listening one stands in only when there is
            // none.
            BroadcastCU* d = connection().gBroadcastOutDevice ? connection().gBroadcastOutDevice : connection().gBroadcastInDevice;
            if (!d || !d->CheckPort())
                return QString();
            return d->pAddress;
        }
        return QString();
    }

    bool Send(Family f, qint64 syntax, const Command& command) override
    {
        const ChannelKind k = Active(f);
        CommandSender* c = channelObject(k);
        // The channel logs what it could not write; when there is none, nobody else would.
        if (!c) {
            logNotSentNoChannel(describe(command));
            return false;
        }
        // The syntax is resolved for the kind just chosen, and a command without a send function
        // returns false.
        return command.send && command.send(*c, resolvedSyntax(syntax, k));
    }

    HeldChannel Hold(Family f) override
    {
        const ChannelKind k = Active(f);
        const CommandSender* c = channelObject(k);
        // Without an object the link number is recorded as 0.
        return {f, k, c ? c->LinkNumber() : 0};
    }

    bool SendHeld(const HeldChannel& held, qint64 syntax, const Command& command) override
    {
        CommandSender* c = channelObject(held.kind);
        // The held kind is used without choosing again, so changed settings cannot divert the
        // command. Held at link 3 and now at 4, it is logged and dropped.
        if (c && c->LinkNumber() != held.link) {
            logNotSentAfterReconnect(describe(command));
            return false;
        }
        if (!c) {
            logNotSentNoChannel(describe(command));
            return false;
        }
        return command.send && command.send(*c, resolvedSyntax(syntax, held.kind));
    }
};

ProgramChannel gProgramChannel;
ActiveChannel* gActive = nullptr;
}

ChannelKind ActiveChannel::Medium(Family family)
{
    // Goes by the settings alone, without a probe, so it can differ from what Active returns.
    return configuredMedium(family, programSettings());
}

CANMaster13* ActiveChannel::FrameBuilder(Family family)
{
    // The builder stays owned by its channel object, so the pointer must not outlive that object.
    // Null means no object or no builder.
    CommandSender* c = channelObject(Medium(family));
    return c ? c->myCAN.get() : nullptr;
}

ActiveChannel& activeChannel()
{
    return gActive ? *gActive : gProgramChannel;
}

ActiveChannel& programChannel()
{
    // Ignores any channel set as active.
    return gProgramChannel;
}

void setActiveChannel(ActiveChannel* channel)
{
    // Only the pointer is kept: the object must live until it is replaced, and nullptr brings back
    // the program's own channel.
    gActive = channel;
}
}
