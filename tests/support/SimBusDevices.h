#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <array>

#include "StationSim.h"

// Devices on the simulated station's bus: each answers a ping, describes itself and its
// measurement channels in several frames (as a real bus delivers them) and answers measured-value
// queries with values that change over time.
class SimBusDevices : public QObject {
public:
    struct Channel {
        quint8 number = 1;
        quint8 exponent = 0;                 // two's complement
        std::array<quint8, 4> colours{};
        quint16 zero = 0;
        std::array<quint16, 4> ends{};
        QByteArray name, start, end, unit;
        quint16 value = 0;
    };
    struct Device {
        quint32 uid = 0;
        quint8 versionMajor = 1;
        quint8 versionMinor = 0;
        quint16 type = 0;
        quint32 serial = 0;
        QByteArray article;                  // up to 8 bytes
        QByteArray name;
        QList<Channel> channels;
    };

    // Installs itself in front of the simulator's own answers; the station still answers for
    // itself.
    explicit SimBusDevices(StationSim& sim, QObject* parent = nullptr);

    // A track box with four channels, a booster with two and a feedback module with none.
    static QList<Device> standardSet();
    QList<Device> devices = standardSet();

    // Moves every channel's value one step along its range.
    void advance();
    // advance() every `ms` milliseconds; 0 stops.
    void startChanging(int ms);

    static QByteArray deviceDescription(const Device& d);
    static QByteArray channelDescription(const Channel& c);
    // The answer frames of a description: 8-byte packets numbered in the hash field, then the
    // closing frame with the index and the packet count.
    static QList<QByteArray> descriptionFrames(quint32 uid, quint8 index, const QByteArray& data);

    // What the devices were asked, in order: (uid, index) and (uid, channel).
    QList<QPair<quint32, quint8>> descriptionRequests;
    QList<QPair<quint32, quint8>> valueRequests;
    // Cut the description answers to this many bytes (-1: whole), to try short descriptions.
    int cutDescriptionsTo = -1;

private:
    bool handle(StationSim& sim, const QByteArray& frame, StationSim::Transport from);
    Device* device(quint32 uid);

    QTimer mTimer;
    qint64 mStep = 0;
};
