#pragma once
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QVector>

// What the original platform answered about the machine: language, OS, name, interfaces, ports.
namespace SystemInfo {
struct NetworkInterface {
    QString name;            // system name of the interface, e.g. "eth0"
    QString humanName;       // readable name
    QHostAddress ipv4;       // its first IPv4 address
    QHostAddress netmask;
    QHostAddress broadcast;
};

// IPv4 interfaces that are up and not loopback, in a stable order (by interface index).
// Tests replace the list with setNetworkInterfacesForTest.
QVector<NetworkInterface> networkInterfaces();
void setNetworkInterfacesForTest(const QVector<NetworkInterface>* list); // nullptr = the real list

// Serial port names (QSerialPortInfo::portName), sorted by name; replaceable in tests.
QStringList serialPortNames();
void setSerialPortNamesForTest(const QStringList* list);

// The computer's name (host name); replaceable in tests.
QString computerName();
void setComputerNameForTest(const QString* name);

// ISO 639 language code of the user's system locale, e.g. "de".
QString systemLanguageCode();
// Readable OS name and version.
QString osVersion();
// Bytes the system holds for a socket or serial port that its Qt object has not read yet
// (0 when it cannot tell).
qint64 unreadBytes(qintptr descriptor);
}
