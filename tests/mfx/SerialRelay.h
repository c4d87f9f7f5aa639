#pragma once
#include <QByteArray>
#include <QNetworkDatagram>
#include <QSerialPort>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>

#include "SerialLine.h"
#include "StationSim.h"
#include "channels/StationConnection.h"

// The far end of the program's serial line as the adapter and the bus behind it: it relays the
// program's frames to the loopback station (and so to its simulated decoders) and the station's
// answers back. `ownFrame` sees every frame the program writes first; a frame it takes for the
// bus itself is not relayed.
class SerialRelay {
public:
    std::function<bool(const QByteArray&)> ownFrame;

    ::testing::AssertionResult start(StationSim& sim)
    {
        if (auto plugged = line_.plugIn(); !plugged)
            return plugged;
        if (!relay_.bind(QHostAddress::LocalHost, 0))
            return ::testing::AssertionFailure() << "no UDP port for the relay";
        sim.setUdpReplyPort(relay_.localPort());
        QObject::connect(&relay_, &QUdpSocket::readyRead, &relay_, [this] {
            while (relay_.hasPendingDatagrams())
                write(relay_.receiveDatagram().data());
        });
        const quint16 station = sim.udpPort();
        QObject::connect(&adapter(), &QSerialPort::readyRead, &adapter(), [this, station] {
            bytes_ += adapter().readAll();
            for (; bytes_.size() >= 13; bytes_.remove(0, 13)) {
                const QByteArray f = bytes_.left(13);
                if (!ownFrame || !ownFrame(f))
                    relay_.writeDatagram(f, QHostAddress::LocalHost, station);
            }
        });
        if (auto open = line_.openChannel(); !open)
            return open;
        connection().InstallBusReceivers();
        return ::testing::AssertionSuccess();
    }
    // Bytes from the bus to the program.
    void write(const QByteArray& bytes)
    {
        adapter().write(bytes);
        adapter().flush();
    }
    // The line pulled out: the adapter and the bus behind it are gone at once.
    void pull() { line_.pty().stop(); }
    // Plugged back in, and the program's port opened on it again as the user connects anew.
    ::testing::AssertionResult plugBackIn()
    {
        if (auto plugged = line_.replug(); !plugged)
            return plugged;
        bytes_.clear();
        return line_.openChannel();
    }
    void close() { line_.close(); }

private:
    QSerialPort& adapter() { return line_.farEnd(); }

    testsupport::SerialLine line_;
    QUdpSocket relay_;
    QByteArray bytes_;
};
