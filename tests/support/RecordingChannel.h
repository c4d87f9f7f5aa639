#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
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
        QString text;             // loco name, or file id + "|" + entry text
        QByteArray bytes;         // raw bytes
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

    bool LokBefehl(channels::Family f, qint64 uid, qint64 speedStep, qint64 syntax) override;
    bool LokUmschalten(channels::Family f, qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax) override;
    bool FunktionsBefehl(channels::Family f, qint64 uid, qint64 function, bool on, qint64 syntax) override;
    bool Freigabe(channels::Family f, qint64 syntax) override;
    bool Nothalt(channels::Family f, qint64 syntax) override;
    bool MagnetBefehlMitAus(channels::Family f, qint64 address, qint64 position, qint64 syntax, qint64 ms) override;
    bool MemoryFahrstrasseAktivieren(channels::Family f, qint64 route, qint64 syntax) override;
    bool S88KontaktSetzen(channels::Family f, qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                          qint64 syntax) override;
    bool GetCVmfxMultiple(channels::Family f, qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax) override;
    bool SetCVmfxSingle(channels::Family f, qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax) override;
    bool GetCVmfxLokBlockbeschreibung(channels::Family f, qint64 uid, qint64 cv, qint64 syntax) override;
    bool GetCVmfxLokSpeedtable(channels::Family f, qint64 uid, qint64 cv, qint64 syntax) override;
    bool DeviceSetMfxAccessoryWakeUp(channels::Family f, qint64 syntax) override;
    bool DevicePingAll(channels::Family f, qint64 syntax) override;
    bool DeviceStatus(channels::Family f, qint64 syntax) override;
    bool DeviceChannelRequest(channels::Family f, qint64 uid, qint64 index, qint64 syntax) override;
    bool DeviceMesswertRequest(channels::Family f, qint64 uid, qint64 channel, qint64 syntax) override;
    bool GleisFormateFreigeben(channels::Family f, bool mm2, bool dcc, bool mfx, qint64 syntax) override;
    bool S88AbfrageGeraetekenner(channels::Family f, qint64 uid, qint64 syntax) override;
    bool ReplyToDevicePing(channels::Family f, qint64 syntax) override;
    bool ReplyToAbfrageStatusDatenKonfiguration(channels::Family f, qint64 index, qint64 syntax) override;
    bool SendRawBytes(channels::Family f, const QByteArray& bytes) override;
    bool GetConfigFileFromDevice(channels::Family f, qint64 index, qint64 syntax) override;
    bool GetConfigLokinfoFromDevice(channels::Family f, const QString& locoName, qint64 syntax) override;
    bool EntryUpload(channels::Family f, const QString& fileId, const QString& text, qint64 syntax) override;

private:
    // The channel that was in place before, put back when this one goes.
    channels::ActiveChannel* previous_;

    template <typename Forward>
    bool record(channels::Family f, const char* command, QList<qint64> args, qint64 syntax, Forward forward,
                const QString& text = QString(), const QByteArray& bytes = QByteArray());
};
}
