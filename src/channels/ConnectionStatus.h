#pragma once
#include <QColor>
#include <QString>
#include <functional>

#include "platform/Registered.h"

// What the connection reports to the user: the set-up window's status label and the traffic log's
// lines of each network connect and disconnect. The channels report here as their state changes,
// whether or not the set-up window exists; the window shows gSetupStatus when it opens and listens
// to setupStatusChanged while it is open.
class ConnectionStatus {
public:
    struct SetupStatus {
        bool visible = false;
        QString caption;
        QColor color = QColor(0, 0, 0);
    };
    SetupStatus gSetupStatus;
    std::function<void()> setupStatusChanged;
    void SetSetupStatus(const QString& caption, const QColor& color);
    void SetSetupStatusColor(const QColor& color);

    // A network channel's outcome: the label always, a log line for a connection made and for
    // every disconnection (one the user asked for, or an error).
    void ShowConnectionResult(bool connected, qint64 port);
    void ShowEthernetStatusInSetupWindow(bool connected);
    void ShowDisconnectionResult(bool byUser, qint64 port);
    // The program's UDP port is held by another socket (another copy of the program, mostly).
    void ShowPortInUse(qint64 port);
    // The serial port went away while open (adapter unplugged, line hung up).
    void ShowSerialPortLost(const QString& portName, const QString& reason);
};

// The connection status of the running program.
inline ConnectionStatus& connectionStatus()
{
    return Registered<ConnectionStatus>::get();
}
