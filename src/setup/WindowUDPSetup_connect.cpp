#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "channels/WindowEthernetProtocol.h"
#include "setup/WindowCS2SuchFenster.h"

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    App& a = app();
    if (a.gDevice == 9) {
        a.gSyntax = 201;
        a.gUseEthernet = false;
        a.SetTheSerialPortAccordingToGlobalProperties();
        const bool open = a.gComPort >= 0 && a.gComPort < App::AnzahlComPorts() && a.gSerialDevice
            && a.gSerialDevice->CheckPort();
        PushButtonEthernetDisconnect->setEnabled(open);
        return;
    }

    a.gUseEthernet = true;
    if (a.gEthernetProtocol == 1) {
        a.gSyntax = 61;
        if (!a.gBroadcastOutDevice)
            return;
        WindowEthernetProtocol::instance();
        const QString address = EditFieldServerIP->text();
        a.gEthernetAddr = address;
        if (a.gBroadcastUsePortOut) {
            BroadcastCU* out = a.gBroadcastOutDevice;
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
        if (a.gBroadcastUsePortIn && a.gBroadcastInDevice) {
            BroadcastCU* in = a.gBroadcastInDevice;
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
        if (!a.gEthernetDevice)
            return;
        WindowEthernetProtocol::instance();
        const QString address = EditFieldServerIP->text();
        a.gEthernetAddr = address;
        a.gEthernetDevice->InitEthernet();
        a.gEthernetDevice->ConnectToStation(address, PortNumberFromText(EditFieldBroadcastPortOut->text()));
        PushButtonEthernetDisconnect->setEnabled(true);
        // The station's answer to the connect arrives during this pause, so the device list
        // can be asked for right after it.
        if (!a.gmWaitMilliseconds(500, this) || a.gAppIsQuitting)
            return;
        GetIconPathsFromCS3();
    }
}

void WindowUDPSetup::PushButtonEthernetDisconnect_Action()
{
    App& a = app();
    if (a.gDevice == 13) {
        if (a.gEthernetProtocol == 1) {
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
        } else if (a.gEthernetProtocol == 0) {
            if (!a.gEthernetDevice)
                return;
            a.gEthernetDevice->TerminateConnection(51);
            a.gEthernetDevice->DoDisconnection(true);
        }
    } else if (a.gDevice == 9) {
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
    app().gEthernetTryToStartup = CheckBoxEthernetAutomaticStartup->isChecked() ? 1 : 0;
}

void WindowUDPSetup::BevelButtonScanNetwork_Action()
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->setVisible(true);
    w->show();
    w->raise();
    w->activateWindow();
}

void WindowUDPSetup::EditFieldServerIP_TextChange()
{
    CheckForValidInputData();
}
