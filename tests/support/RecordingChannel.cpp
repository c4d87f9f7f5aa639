#include "RecordingChannel.h"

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

template <typename Forward>
bool RecordingChannel::record(Family f, const char* command, QList<qint64> args, qint64 syntax, Forward forward,
                              const QString& text, const QByteArray& bytes)
{
    const ChannelKind k = Active(f);
    if (k == ChannelKind::None)
        return false;
    if (syntax == channels::kOwnSyntax)
        syntax = k == ChannelKind::Udp ? 61 : k == ChannelKind::Tcp ? 51 : 0;
    calls.push_back(Call{f, k, QString::fromLatin1(command), std::move(args), syntax, text, bytes});
    const bool sent = passThrough ? forward() : true;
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

bool RecordingChannel::LokBefehl(Family f, qint64 uid, qint64 speedStep, qint64 syntax)
{
    return record(f, "LokBefehl", {uid, speedStep}, syntax,
                  [&] { return channels::programChannel().LokBefehl(f, uid, speedStep, syntax); });
}
bool RecordingChannel::LokUmschalten(Family f, qint64 uid, qint64 oldSpeedStep, qint64 direction, qint64 syntax)
{
    return record(f, "LokUmschalten", {uid, oldSpeedStep, direction}, syntax,
                  [&] { return channels::programChannel().LokUmschalten(f, uid, oldSpeedStep, direction, syntax); });
}
bool RecordingChannel::FunktionsBefehl(Family f, qint64 uid, qint64 function, bool on, qint64 syntax)
{
    return record(f, "FunktionsBefehl", {uid, function, on ? 1 : 0}, syntax,
                  [&] { return channels::programChannel().FunktionsBefehl(f, uid, function, on, syntax); });
}
bool RecordingChannel::Freigabe(Family f, qint64 syntax)
{
    return record(f, "Freigabe", {}, syntax,
                  [&] { return channels::programChannel().Freigabe(f, syntax); });
}
bool RecordingChannel::Nothalt(Family f, qint64 syntax)
{
    return record(f, "Nothalt", {}, syntax,
                  [&] { return channels::programChannel().Nothalt(f, syntax); });
}
bool RecordingChannel::MagnetBefehlMitAus(Family f, qint64 address, qint64 position, qint64 syntax, qint64 ms)
{
    return record(f, "MagnetBefehlMitAus", {address, position, ms}, syntax,
                  [&] { return channels::programChannel().MagnetBefehlMitAus(f, address, position, syntax, ms); });
}
bool RecordingChannel::MemoryFahrstrasseAktivieren(Family f, qint64 route, qint64 syntax)
{
    return record(f, "MemoryFahrstrasseAktivieren", {route}, syntax,
                  [&] { return channels::programChannel().MemoryFahrstrasseAktivieren(f, route, syntax); });
}
bool RecordingChannel::S88KontaktSetzen(Family f, qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                                        qint64 syntax)
{
    return record(f, "S88KontaktSetzen", {device, contact, oldState, newState}, syntax,
                  [&] { return channels::programChannel().S88KontaktSetzen(f, device, contact, oldState, newState, syntax); });
}
bool RecordingChannel::GetCVmfxMultiple(Family f, qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 syntax)
{
    return record(f, "GetCVmfxMultiple", {uid, cv, index, count}, syntax,
                  [&] { return channels::programChannel().GetCVmfxMultiple(f, uid, cv, index, count, syntax); });
}
bool RecordingChannel::SetCVmfxSingle(Family f, qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 syntax)
{
    return record(f, "SetCVmfxSingle", {uid, cv, index, value}, syntax,
                  [&] { return channels::programChannel().SetCVmfxSingle(f, uid, cv, index, value, syntax); });
}
bool RecordingChannel::GetCVmfxLokBlockbeschreibung(Family f, qint64 uid, qint64 cv, qint64 syntax)
{
    return record(f, "GetCVmfxLokBlockbeschreibung", {uid, cv}, syntax,
                  [&] { return channels::programChannel().GetCVmfxLokBlockbeschreibung(f, uid, cv, syntax); });
}
bool RecordingChannel::GetCVmfxLokSpeedtable(Family f, qint64 uid, qint64 cv, qint64 syntax)
{
    return record(f, "GetCVmfxLokSpeedtable", {uid, cv}, syntax,
                  [&] { return channels::programChannel().GetCVmfxLokSpeedtable(f, uid, cv, syntax); });
}
bool RecordingChannel::DeviceSetMfxAccessoryWakeUp(Family f, qint64 syntax)
{
    return record(f, "DeviceSetMfxAccessoryWakeUp", {}, syntax,
                  [&] { return channels::programChannel().DeviceSetMfxAccessoryWakeUp(f, syntax); });
}
bool RecordingChannel::DevicePingAll(Family f, qint64 syntax)
{
    return record(f, "DevicePingAll", {}, syntax,
                  [&] { return channels::programChannel().DevicePingAll(f, syntax); });
}
bool RecordingChannel::DeviceStatus(Family f, qint64 syntax)
{
    return record(f, "DeviceStatus", {}, syntax,
                  [&] { return channels::programChannel().DeviceStatus(f, syntax); });
}
bool RecordingChannel::DeviceChannelRequest(Family f, qint64 uid, qint64 index, qint64 syntax)
{
    return record(f, "DeviceChannelRequest", {uid, index}, syntax,
                  [&] { return channels::programChannel().DeviceChannelRequest(f, uid, index, syntax); });
}
bool RecordingChannel::DeviceMesswertRequest(Family f, qint64 uid, qint64 channel, qint64 syntax)
{
    return record(f, "DeviceMesswertRequest", {uid, channel}, syntax,
                  [&] { return channels::programChannel().DeviceMesswertRequest(f, uid, channel, syntax); });
}
bool RecordingChannel::GleisFormateFreigeben(Family f, bool mm2, bool dcc, bool mfx, qint64 syntax)
{
    return record(f, "GleisFormateFreigeben", {mm2 ? 1 : 0, dcc ? 1 : 0, mfx ? 1 : 0}, syntax,
                  [&] { return channels::programChannel().GleisFormateFreigeben(f, mm2, dcc, mfx, syntax); });
}
bool RecordingChannel::S88AbfrageGeraetekenner(Family f, qint64 uid, qint64 syntax)
{
    return record(f, "S88AbfrageGeraetekenner", {uid}, syntax,
                  [&] { return channels::programChannel().S88AbfrageGeraetekenner(f, uid, syntax); });
}
bool RecordingChannel::ReplyToDevicePing(Family f, qint64 syntax)
{
    return record(f, "ReplyToDevicePing", {}, syntax,
                  [&] { return channels::programChannel().ReplyToDevicePing(f, syntax); });
}
bool RecordingChannel::ReplyToAbfrageStatusDatenKonfiguration(Family f, qint64 index, qint64 syntax)
{
    return record(f, "ReplyToAbfrageStatusDatenKonfiguration", {index}, syntax,
                  [&] { return channels::programChannel().ReplyToAbfrageStatusDatenKonfiguration(f, index, syntax); });
}
bool RecordingChannel::SendRawBytes(Family f, const QByteArray& bytes)
{
    return record(f, "SendRawBytes", {}, 0,
                  [&] { return channels::programChannel().SendRawBytes(f, bytes); }, QString(), bytes);
}
bool RecordingChannel::GetConfigFileFromDevice(Family f, qint64 index, qint64 syntax)
{
    return record(f, "GetConfigFileFromDevice", {index}, syntax,
                  [&] { return channels::programChannel().GetConfigFileFromDevice(f, index, syntax); });
}
bool RecordingChannel::GetConfigLokinfoFromDevice(Family f, const QString& locoName, qint64 syntax)
{
    return record(f, "GetConfigLokinfoFromDevice", {}, syntax,
                  [&] { return channels::programChannel().GetConfigLokinfoFromDevice(f, locoName, syntax); }, locoName);
}
bool RecordingChannel::EntryUpload(Family f, const QString& fileId, const QString& text, qint64 syntax)
{
    return record(f, "EntryUpload", {}, syntax,
                  [&] { return channels::programChannel().EntryUpload(f, fileId, text, syntax); }, fileId + QLatin1Char('|') + text);
}
}
