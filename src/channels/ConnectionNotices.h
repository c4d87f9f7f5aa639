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
};

ConnectionNotices& notices();

}  // namespace channels
