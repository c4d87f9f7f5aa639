#pragma once
#include "stationfiles/AppFiles.h"

// The station-file code's way to the station through the channel objects the application holds:
// the HTTP address, stream requests and entry uploads, each through the channel the settings
// choose and only when it is connected.
class StationChannelLink : public StationLink {
public:
    static StationChannelLink& instance();
    QString RemoteAddress() override;
    void RequestConfigStream(qint64 index) override;
    void EntryUpload(const QString& fileId, const QString& text, qint64 syntax) override;
};
