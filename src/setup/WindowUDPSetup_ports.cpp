/*
 * Keeps the controls of the set-up window and the settings in step for the chosen interface. A
 * gDevice of 9 means the serial line and any other value is handled as network; this settles which
 * controls show, how the adapter list is labelled and what it contains. The list starts with three
 * fixed rows and the devices follow, with MenuPortsPortNumbers turning a row into a device number.
 * While the list is rebuilt, WeAreInitialisingPopupMenus makes the handlers that store a choice
 * ignore the program's own changes. The rebuild reads gDevice, so the device must be set before
 * it.
 */
#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <exception>

#include "base/Captions.h"
#include "channels/ConnectionStatus.h"
#include "channels/MachinePorts.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"

namespace {
const QString kTable = QStringLiteral("setup");
}

// ---- interface kind ------------------------------------------------------------------------------

void WindowUDPSetup::PopupMenuUnit_Change()
{
    // For any other row, such as -1 for no selection, the device and the adapter list stay as they
    // are; only the label and the visible controls are refreshed.
    const int row = PopupMenuUnit->currentIndex();
    if (row == 0) {
        settings().gDevice = 13;
        InitPopupMenuEthernetAdapaterToPortType();
    } else if (row == 1) {
        settings().gDevice = 9;
        InitPopupMenuEthernetAdapaterToPortType();
    }
    AdjustPortLabelToLanguage();
    AdjustControlsToSelectedProtocol();
}

void WindowUDPSetup::PopupMenuProtocol_Change()
{
    // The row number itself is stored, and AdjustControlsToSelectedProtocol takes 1 as UDP, so the
    // order of the menu's rows must not change.
    settings().gEthernetProtocol = PopupMenuProtocol->currentIndex();
    AdjustControlsToSelectedProtocol();
    // The address may have been typed before the protocol was chosen.
    CheckForValidInputData();
}

void WindowUDPSetup::AdjustControlsToSelectedProtocol()
{
    const QList<QWidget*> network = {StaticTextProtocol,       PopupMenuProtocol,          StaticTextEthernetPort,
                                     StaticTextEthernetOutgoing, EditFieldBroadcastPortOut, StaticTextEthernetIncoming,
                                     EditFieldBroadcastPortIn, StaticTextEthernetIP,       EditFieldServerIP,
                                     StaticTextEthernetIPHint, BevelButtonScanNetwork,     GroupBoxIconPaths,
                                     ListBoxIconPaths};
    const QList<QWidget*> serial = {StaticTextBaudrate, StaticTextDatabits, StaticTextParity, StaticTextStoppbits,
                                    PopupMenuBaud,      PopupMenuData,      PopupMenuParity,  PopupMenuStop,
                                    CheckBoxCTSon,      CheckBoxDTRon,      CheckBoxInitByBreak, CheckBoxLeaveDTRon,
                                    CheckBoxCCSchnitteBootloaderOnInit};
    if (settings().gDevice == 9) {
        for (QWidget* w : network)
            w->setVisible(false);
        for (QWidget* w : serial)
            w->setVisible(true);
    } else {
        // Everything is shown first, so that the controls hidden for another protocol or for the
        // serial line come back.
        for (QWidget* w : network)
            w->setVisible(true);
        // Without UDP the incoming port and both direction labels are hidden, and the outgoing
        // field remains as the single port.
        const bool udp = settings().gEthernetProtocol == 1;
        for (QWidget* w : {static_cast<QWidget*>(StaticTextEthernetOutgoing),
                           static_cast<QWidget*>(StaticTextEthernetIncoming),
                           static_cast<QWidget*>(EditFieldBroadcastPortIn)})
            w->setVisible(udp);
        for (QWidget* w : serial)
            w->setVisible(false);
    }
    // The captions were fitted while other controls were on show; hidden ones are passed over.
    fittext::fitToText(this);
}

void WindowUDPSetup::AdjustPortLabelToLanguage()
{
    StaticTextEthernetAdapter->setText(settings().gDevice == 9 ? QStringLiteral("COM-Port:") : QStringLiteral("Ethernet:"));
}

// ---- serial line ----------------------------------------------------------------------------------

void WindowUDPSetup::PopupMenuBaud_Change()
{
    // What is stored is the row, not the baud rate, so reordering the menu would change the
    // meaning of saved settings. The same holds for data bits, parity and stop bits. Without the
    // guard, a row set by the program would overwrite the stored one.
    if (!WeAreInitialisingPopupMenus)
        settings().gComBaud = PopupMenuBaud->currentIndex();
}

void WindowUDPSetup::PopupMenuData_Change()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComBits = PopupMenuData->currentIndex();
}

void WindowUDPSetup::PopupMenuParity_Change()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComParity = PopupMenuParity->currentIndex();
}

void WindowUDPSetup::PopupMenuStop_Change()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComStop = PopupMenuStop->currentIndex();
}

void WindowUDPSetup::CheckBoxCTSon_Action()
{
    // The tick boxes keep to the same guard, so a state set by the program under the flag is not
    // written back.
    if (!WeAreInitialisingPopupMenus)
        settings().gComCTS = CheckBoxCTSon->isChecked();
}

void WindowUDPSetup::CheckBoxDTRon_Action()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComDTR = CheckBoxDTRon->isChecked();
}

void WindowUDPSetup::CheckBoxLeaveDTRon_Action()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComLeaveDTROnClose = CheckBoxLeaveDTRon->isChecked();
}

void WindowUDPSetup::CheckBoxInitByBreak_Action()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gComInitByBreak = CheckBoxInitByBreak->isChecked();
}

void WindowUDPSetup::CheckBoxCCSchnitteBootloaderOnInit_Action()
{
    if (!WeAreInitialisingPopupMenus)
        settings().gSyntaxCS2AutomaticBootAfterInit = CheckBoxCCSchnitteBootloaderOnInit->isChecked();
}

// ---- network card / COM port ------------------------------------------------------------------------

void WindowUDPSetup::PopupMenuEthernetAdapterAddingRow(const QString& text)
{
    PopupMenuEthernetAdapter->addItem(text);
    // The new row is the last one. Rows past 40 still appear in the menu, but their text is not
    // kept in MenuPortsItemText.
    const int row = PopupMenuEthernetAdapter->count() - 1;
    if (row <= 40)
        MenuPortsItemText[row] = text;
}

// Adds rows 0 to 2: rescan, a dash and "no port". The positions are fixed points for the other
// methods: row 0 starts a rescan, row 2 is the fallback and devices begin at row 3. The list must
// therefore be empty when this is called.
void WindowUDPSetup::AdjustMenuEthernetAdapterToLanguage()
{
    const qint64 language = settings().gLanguage;
    PopupMenuEthernetAdapterAddingRow(captions::text(kTable, QStringLiteral("PopupMenuEthernetAdapter.rescan"), language));
    PopupMenuEthernetAdapterAddingRow(QStringLiteral("-"));
    // The lookup without fallback gives an empty text when this language has no caption of its
    // own; the general phrase then takes its place.
    QString none = captions::textNoFallback(kTable, QStringLiteral("PopupMenuEthernetAdapter.none"), language);
    if (none.isEmpty())
        none = phrases().LanguageStringNoPortSelected();
    PopupMenuEthernetAdapterAddingRow(none);
}

void WindowUDPSetup::InitPopupMenuEthernetAdapaterToPortType()
{
    auto& a = settings();
    try {
        const bool serial = a.gDevice == 9;
        WeAreInitialisingPopupMenus = true;
        // -1 marks a row without a device. The three fixed rows keep it, since only the device
        // loop writes numbers.
        MenuPortsPortNumbers.fill(-1);
        for (QString& t : MenuPortsItemText)
            t.clear();
        PopupMenuEthernetAdapter->clear();
        AdjustMenuEthernetAdapterToLanguage();
        const qint64 stored = serial ? a.gComPort : a.gEthernetCard;
        // A negative stored number means no choice and selects row 2. Otherwise -1 stays until the
        // stored device turns up: with 1 stored, device 0 lands on row 3 and device 1 on row 4, so
        // row 4 is selected. If the device is gone, no row is selected.
        int preselect = stored < 0 ? 2 : -1;
        const qint64 serialCount = serial ? MachinePorts::AnzahlComPorts() : 0;
        for (qint64 k = 0; k < (serial ? serialCount : MachinePorts::AnzahlNetworkCards()); ++k) {
            PopupMenuEthernetAdapterAddingRow(serial ? MachinePorts::NameComPort(k)
                                                     : MachinePorts::GetEthernetCardName(k) + QStringLiteral("   [")
                                                           + MachinePorts::GetEthernetCardIPAddr(k) + QStringLiteral("]"));
            const int r = PopupMenuEthernetAdapter->count() - 1;
            if (r <= 40)
                MenuPortsPortNumbers[r] = k;
            if (k == stored)
                preselect = r;
        }
        PopupMenuEthernetAdapter->setCurrentIndex(preselect);
        // Rows 0 to 2 and an empty selection are no device, so Connect needs a row above 2 as well
        // as valid input.
        PushButtonEthernetConnect->setEnabled(PopupMenuEthernetAdapter->currentIndex() > 2 && InputAllowsConnect());
        connectionStatus().SetSetupStatus(QString(), connectionStatus().gSetupStatus.color);
        WeAreInitialisingPopupMenus = false;
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("WindowUDPSetup.InitPopupMenuEthernetAdapaterToPortType"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("WindowUDPSetup.InitPopupMenuEthernetAdapaterToPortType"));
    }
}

void WindowUDPSetup::PopupMenuEthernetAdapter_Change()
{
    if (WeAreInitialisingPopupMenus)
        return;
    auto& a = settings();
    try {
        const int r = PopupMenuEthernetAdapter->currentIndex();
        if (r == -1)
            return;
        // Rescan is a command and not a choice, so the selection moves on to row 2 after the
        // rebuild. When this handler runs for row 2, it stores -1 and switches both buttons off.
        if (r == 0) {
            InitPopupMenuEthernetAdapaterToPortType();
            selectRow(PopupMenuEthernetAdapter, 2, &WindowUDPSetup::PopupMenuEthernetAdapter_Change);
            return;
        }
        if (a.gDevice == 9) {
            // Fixed rows have no port, and rows past 40 have no entry in MenuPortsPortNumbers, so
            // both count as no port selected.
            if (r <= 2 || r > 40) {
                a.gComPort = -1;
                a.gComPortName = QStringLiteral("no port selected");
                PushButtonEthernetConnect->setEnabled(false);
                PushButtonEthernetDisconnect->setEnabled(false);
                // If row 2 is already current this changes nothing, so no further index change is
                // signalled.
                PopupMenuEthernetAdapter->setCurrentIndex(2);
            } else {
                a.gComPort = MenuPortsPortNumbers[r];
                a.gComPortName = PopupMenuEthernetAdapter->itemText(r);
                PushButtonEthernetConnect->setEnabled(true);
                PushButtonEthernetDisconnect->setEnabled(false);
            }
            return;
        }
        // Past the table the number is worked out from the row, as devices start at row 3: row 41
        // gives card 38. Rows 1 and 2 give -1 from the table.
        const qint64 card = r <= 40 ? MenuPortsPortNumbers[r] : r - 3;
        a.gEthernetCard = card;
        // The cards are counted afresh, so a card that has gone since the list was filled falls
        // into the branch that returns to row 2.
        if (card >= 0 && card < MachinePorts::AnzahlNetworkCards()) {
            connection().UseChosenNetworkCard();
            PushButtonEthernetConnect->setEnabled(InputAllowsConnect());
            PushButtonEthernetDisconnect->setEnabled(false);
        } else {
            PushButtonEthernetConnect->setEnabled(false);
            PushButtonEthernetDisconnect->setEnabled(false);
            PopupMenuEthernetAdapter->setCurrentIndex(2);
        }
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("WindowUDPSetup.PopupMenuEthernetAdapter.Change"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("WindowUDPSetup.PopupMenuEthernetAdapter.Change"));
    }
}
