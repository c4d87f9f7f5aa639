#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "platform/SingleWindow.h"
#include "setup/WindowCS2SuchFenster.h"

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    const StationConnection::ConnectResult r =
        connection().connect(EditFieldServerIP->text(), PortNumberFromText(EditFieldBroadcastPortOut->text()),
                             PortNumberFromText(EditFieldBroadcastPortIn->text()));
    if (r.disconnectEnabled)
        PushButtonEthernetDisconnect->setEnabled(*r.disconnectEnabled);
    // A link that could not be made leaves the window ready to try again.
    if (r.disconnectEnabled && !*r.disconnectEnabled)
        PushButtonEthernetConnect->setEnabled(InputAllowsConnect());
    if (r.medium != channels::ChannelKind::Tcp)
        return;
    // The station's answer to the connect arrives during this pause, so the device list can be
    // asked for right after it.
    if (!helpers().gmWaitMilliseconds(500, this) || settings().gAppIsQuitting)
        return;
    GetIconPathsFromCS3();
}

void WindowUDPSetup::PushButtonEthernetDisconnect_Action()
{
    const StationConnection::ConnectResult r = connection().disconnect();
    if (r.disconnectEnabled)
        PushButtonEthernetDisconnect->setEnabled(*r.disconnectEnabled);
}

void WindowUDPSetup::CheckBoxEthernetAutomaticStartup_Action()
{
    settings().gEthernetTryToStartup = CheckBoxEthernetAutomaticStartup->isChecked() ? 1 : 0;
}

void WindowUDPSetup::BevelButtonScanNetwork_Action()
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    showInFront(w);
}

void WindowUDPSetup::EditFieldServerIP_TextChange()
{
    CheckForValidInputData();
}
