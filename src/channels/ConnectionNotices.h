#pragma once
#include <QObject>

#include "channels/ActiveChannel.h"

namespace channels {

// What the channels report to whoever waits on them, without knowing who that is.
class ConnectionNotices : public QObject {
    Q_OBJECT
signals:
    // A channel's connection has ended (the station closed it, it broke, or the user
    // disconnected): whatever still waits for an answer over that channel will not get one.
    void connectionLost(channels::ChannelKind kind);
    // A channel's line is open (a port opened, a connection made, a socket bound): what a line
    // that closed took with it and nobody asks again can be asked on it.
    void connectionOpened(channels::ChannelKind kind);
};

ConnectionNotices& notices();

}  // namespace channels
