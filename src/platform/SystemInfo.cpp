/*
 * Answers questions about the machine through Qt, and through a system call for the unread byte
 * count. The interfaces, port names and computer name first look at a pointer a test may have set
 * and return a copy of what it points to, neither filtered nor sorted. Nothing is cached, so
 * otherwise each call asks afresh.
 */
#include "platform/SystemInfo.h"

#include <QLocale>
#include <QNetworkInterface>
#include <QSerialPortInfo>
#include <QSysInfo>

#include <algorithm>

#include <sys/ioctl.h>

namespace SystemInfo {
namespace {
// Borrowed, not owned: what a setter is given must stay alive until that setter is called again.
const QVector<NetworkInterface>* gInterfacesOverride = nullptr;
const QStringList* gPortNamesOverride = nullptr;
const QString* gComputerNameOverride = nullptr;
}

QVector<NetworkInterface> networkInterfaces()
{
    if (gInterfacesOverride)
        return *gInterfacesOverride;

    QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    // The chosen card is stored as an index, so the order must not change between runs.
    std::sort(all.begin(), all.end(), [](const QNetworkInterface& a, const QNetworkInterface& b) {
        return a.index() < b.index();
    });
    QVector<NetworkInterface> result;
    for (const QNetworkInterface& iface : all) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        // One entry per card, for its first IPv4 address; a card without one is left out, so a
        // position in the result is not the system's interface index.
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            NetworkInterface ni;
            ni.name = iface.name();
            ni.humanName = iface.humanReadableName();
            ni.ipv4 = entry.ip();
            ni.netmask = entry.netmask();
            ni.broadcast = entry.broadcast();
            result.append(ni);
            break;
        }
    }
    return result;
}

void setNetworkInterfacesForTest(const QVector<NetworkInterface>* list)
{
    gInterfacesOverride = list;
}

QStringList serialPortNames()
{
    if (gPortNamesOverride)
        return *gPortNamesOverride;
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    // Compared as text, so "ttyS10" comes before "ttyS2".
    names.sort();
    return names;
}

void setSerialPortNamesForTest(const QStringList* list)
{
    gPortNamesOverride = list;
}

QString computerName()
{
    if (gComputerNameOverride)
        return *gComputerNameOverride;
    return QSysInfo::machineHostName();
}

void setComputerNameForTest(const QString* name)
{
    gComputerNameOverride = name;
}

QString systemLanguageCode()
{
    const QString name = QLocale::system().name();   // "de_DE", "C", ...
    // "de_DE" gives "de"; "C" has no underscore, stays whole as "c" and is answered as "en".
    const QString code = name.section(QLatin1Char('_'), 0, 0).toLower();
    return code == QLatin1String("c") ? QStringLiteral("en") : code;
}

QString osVersion()
{
    return QSysInfo::prettyProductName();
}

qint64 unreadBytes(qintptr descriptor)
{
    int n = 0;
    // A negative descriptor never reaches the call; a failure gives 0, just as nothing unread
    // does.
    if (descriptor < 0 || ::ioctl(int(descriptor), FIONREAD, &n) != 0)
        return 0;
    return n;
}
}
