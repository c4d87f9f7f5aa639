#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/AppHelpers.h"
#include "app/Settings.h"
#include "channels/AppConnection.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "platform/SingleWindow.h"
#include "setup/WindowCS2SuchFenster.h"

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    auto& a = settings();
    if (a.gDevice == 9) {
        a.gSyntax = 201;
        a.gUseEthernet = false;
        connection().SetTheSerialPortAccordingToGlobalProperties();
        const bool open = a.gComPort >= 0 && a.gComPort < AppConnection::AnzahlComPorts() && connection().gSerialDevice
            && connection().gSerialDevice->CheckPort();
        PushButtonEthernetDisconnect->setEnabled(open);
        return;
    }

    a.gUseEthernet = true;
    if (a.gEthernetProtocol == 1) {
        a.gSyntax = 61;
        if (!connection().gBroadcastOutDevice)
            return;
        const QString address = EditFieldServerIP->text();
        a.gEthernetAddr = address;
        if (a.gBroadcastUsePortOut) {
            BroadcastCU* out = connection().gBroadcastOutDevice;
            const qint64 port = PortNumberFromText(EditFieldBroadcastPortOut->text());
            out->pAddress = address;
            out->SetPort(port);
            if (a.gBroadCastAcceptInAtPortOut)
                out->SetAsPortInAndAsPortOut();
            else
                out->SetExclusivelyAsPortOut();
            a.gBroadcastPortOut = port;
            out->DoConnection();
        }
        // The report of the first connection runs event handlers; the objects are looked up again.
        if (a.gBroadcastUsePortIn && connection().gBroadcastInDevice) {
            BroadcastCU* in = connection().gBroadcastInDevice;
            const qint64 port = PortNumberFromText(EditFieldBroadcastPortIn->text());
            in->pAddress = address;
            in->SetPort(port);
            if (a.gBroadCastAcceptInAtPortIn)
                in->SetExclusivelyAsPortIn();
            else
                in->SetExclusivelyAsPortOut();
            a.gBroadcastPortIn = port;
            in->DoConnection();
        }
        PushButtonEthernetDisconnect->setEnabled(true);
    } else if (a.gEthernetProtocol == 0) {
        a.gSyntax = 51;
        if (!connection().gEthernetDevice)
            return;
        const QString address = EditFieldServerIP->text();
        a.gEthernetAddr = address;
        connection().gEthernetDevice->InitEthernet();
        connection().gEthernetDevice->ConnectToStation(address, PortNumberFromText(EditFieldBroadcastPortOut->text()));
        PushButtonEthernetDisconnect->setEnabled(true);
        // The station's answer to the connect arrives during this pause, so the device list
        // can be asked for right after it.
        if (!helpers().gmWaitMilliseconds(500, this) || a.gAppIsQuitting)
            return;
        GetIconPathsFromCS3();
    }
}

void WindowUDPSetup::PushButtonEthernetDisconnect_Action()
{
    auto& a = connection();
    if (settings().gDevice == 13) {
        if (settings().gEthernetProtocol == 1) {
            if (!a.gBroadcastOutDevice)
                return;
            a.gBroadcastOutDevice->TerminateConnection(51);
            a.gBroadcastOutDevice->DoDisconnection(true);
            if (a.gBroadcastOutDevice)
                a.gBroadcastOutDevice->close();
            if (a.gBroadcastInDevice) {
                a.gBroadcastInDevice->DoDisconnection(true);
                if (a.gBroadcastInDevice)
                    a.gBroadcastInDevice->close();
            }
            PushButtonEthernetDisconnect->setEnabled(false);
        } else if (settings().gEthernetProtocol == 0) {
            if (!a.gEthernetDevice)
                return;
            a.gEthernetDevice->TerminateConnection(51);
            a.gEthernetDevice->DoDisconnection(true);
        }
    } else if (settings().gDevice == 9) {
        // Disconnect means the adapter's port is given back, so that another program (or a
        // re-plugged adapter) can have it.
        if (SerialCU* serial = a.gSerialDevice) {
            if (serial->isOpen())
                serial->close();
            serial->pMyPortIsOpen = false;
        }
        a.SetSetupStatus(QString(), a.gSetupStatus.color);
    }
}

void WindowUDPSetup::CheckBoxEthernetAutomaticStartup_Action()
{
    settings().gEthernetTryToStartup = CheckBoxEthernetAutomaticStartup->isChecked() ? 1 : 0;
}

void WindowUDPSetup::BevelButtonScanNetwork_Action()
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->setVisible(true);
    showInFront(w);
}

void WindowUDPSetup::EditFieldServerIP_TextChange()
{
    CheckForValidInputData();
}
