/*
 * Turns the outcome of a connect, a disconnect or a lost port into a caption and colour for the
 * set-up window and, except for a failed connect, a line in the traffic log. The reports end in
 * SetSetupStatus, which stores the values in gSetupStatus and then calls the listener if one is
 * set. The protocol named in a network log line comes from the settings, not from the channel that
 * reports.
 */
#include "channels/ConnectionStatus.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "base/Captions.h"
#include "channels/TrafficLog.h"
#include "common/Settings.h"

namespace {
// The colour of a set-up status that says the link failed or was lost.
const QColor kFailedRed(200, 2, 11);

// Time in long form, then date in short form, both as the system's locale writes them and not in
// the language chosen in the settings.
QString nowLongTimeShortDate()
{
    const QLocale loc = QLocale::system();
    return loc.toString(QTime::currentTime(), QLocale::LongFormat) + QLatin1Char(' ')
        + loc.toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The callers put the port or its name in with arg(), so the caption behind such a key needs a
// place marker in each language.
QString setupText(const char* key)
{
    return captions::text(QStringLiteral("setup"), QLatin1String(key), settings().gLanguage);
}

// With connect set the port joins the name: protocol 1 and port 5000 give "UDP, Port 5000",
// without it just "UDP".
QString protocolName(qint64 protocol, bool connect, qint64 port)
{
    switch (protocol) {
    case 0:
        return connect ? QStringLiteral("TCP/IP, Port ") + QString::number(port) : QStringLiteral("TCP/IP");
    case 1:
        return connect ? QStringLiteral("UDP, Port ") + QString::number(port) : QStringLiteral("UDP");
    default:
        return QStringLiteral("unknown protocol");
    }
}
}

// The fields are stored before the callback runs, so a listener that reads gSetupStatus sees the
// new values.
void ConnectionStatus::SetSetupStatus(const QString& caption, const QColor& color)
{
    gSetupStatus.visible = true;
    gSetupStatus.caption = caption;
    gSetupStatus.color = color;
    if (setupStatusChanged)
        setupStatusChanged();
}

// The caption of the status before stays as it is.
void ConnectionStatus::SetSetupStatusColor(const QColor& color)
{
    gSetupStatus.visible = true;
    gSetupStatus.color = color;
    if (setupStatusChanged)
        setupStatusChanged();
}

void ConnectionStatus::ShowConnectionResult(bool connected, qint64 port)
{
    auto& a = settings();
    const QString proto = protocolName(a.gEthernetProtocol, true, port);
    ShowEthernetStatusInSetupWindow(connected);
    if (connected)
        channels::log(QStringLiteral("connected - ") + proto + QStringLiteral(" - ") + nowLongTimeShortDate()
                       + QStringLiteral(" - ") + a.gEthernetAddr);
}

void ConnectionStatus::ShowEthernetStatusInSetupWindow(bool connected)
{
    if (connected)
        SetSetupStatus(QStringLiteral("Ethernet connected"), QColor(60, 200, 60));
    else
        SetSetupStatus(QStringLiteral("Ethernet not connected"), QColor(255, 0, 0));
}

void ConnectionStatus::ShowDisconnectionResult(bool byUser, qint64 port)
{
    auto& a = settings();
    const QString proto = protocolName(a.gEthernetProtocol, false, port);
    if (byUser) {
        const QString caption = a.gLanguage == 1 ? QStringLiteral("interrompre")
            : a.gLanguage == 2                   ? QStringLiteral("getrennt")
                                                 : QStringLiteral("disconnected");
        SetSetupStatus(caption, QColor(0, 0, 0));
    } else {
        const QString caption = a.gLanguage == 1 ? QStringLiteral("erreur - interrompre")
            : a.gLanguage == 2                   ? QStringLiteral("ein Fehler trat auf")
                                                 : QStringLiteral("an error occured");
        SetSetupStatus(caption, kFailedRed);
    }
    // The log line reads the same for both causes; only the label tells them apart.
    channels::log(QStringLiteral("disconnected ") + proto + QStringLiteral(", ") + QString::number(port)
                   + QStringLiteral(" - ") + nowLongTimeShortDate() + QStringLiteral(" - ") + a.gEthernetAddr);
}

void ConnectionStatus::ShowPortInUse(qint64 port)
{
    SetSetupStatus(setupText("Status.portInUse").arg(port), kFailedRed);
    channels::log(QStringLiteral("not connected - UDP, Port ") + QString::number(port) + QStringLiteral(" in use - ")
                  + nowLongTimeShortDate());
}

void ConnectionStatus::ShowSerialPortLost(const QString& portName, const QString& reason)
{
    SetSetupStatus(setupText("Status.portLost").arg(portName), kFailedRed);
    channels::log(QStringLiteral("disconnected ") + portName + QStringLiteral(" - ") + reason + QStringLiteral(" - ")
                  + nowLongTimeShortDate());
}
