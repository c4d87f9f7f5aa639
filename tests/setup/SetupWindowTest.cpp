/*
 * Drives the setup window through its controls and compares them with the shared settings, in both
 * directions. A typical test names the machine's ports, writes the settings the window should find
 * and only then opens it, since opening loads the settings and builds the popups. After that it
 * changes controls and reads settings, or changes settings and has the window relabel itself. The
 * fixture resets the shared state before and after a test; tests that need a fresh window in
 * between delete it or call resetAll themselves.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

#include "SetupTestSupport.h"
#include "TestSupport.h"
#include "can/CANMaster13.h"
#include "channels/PingList.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "setup/SetupWindows.h"
#include "stationfiles/StationFiles.h"

using namespace setuptest;

namespace {

class SetupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        testsupport::clearShown();
    }
    // The window outlives the test body and its MachineScope, so it is deleted here instead of
    // being left for another test to find.
    void TearDown() override { resetAll(); }

    // Returns the existing window if there is one. Settings changed afterwards are loaded only by
    // a new window, so it has to be deleted before a second call can show them.
    WindowUDPSetup* open() { return WindowUDPSetup::instance(); }
    static QStringList rows(const QComboBox* popup)
    {
        QStringList out;
        for (int i = 0; i < popup->count(); ++i)
            out << popup->itemText(i);
        return out;
    }
    // Visible as far as the window is concerned (the window itself is hidden).
    static bool shown(const QWidget* w) { return !w->isHidden(); }
};

TEST_F(SetupWindowTest, FirstStartShowsTheDefaults)
{
    // Neither cards nor ports, so the result does not depend on the computer that runs the test.
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    EXPECT_EQ(w->PopupMenuUnit->currentIndex(), 0);
    // The unit has a default row but the protocol has none: -1 means that nothing was chosen yet,
    // which is not the same as row 0.
    EXPECT_EQ(w->PopupMenuProtocol->currentIndex(), -1);
    EXPECT_EQ(w->EditFieldBroadcastPortOut->text(), QStringLiteral("15731"));
    EXPECT_EQ(w->EditFieldBroadcastPortIn->text(), QStringLiteral("15730"));
    EXPECT_TRUE(w->EditFieldServerIP->text().isEmpty());
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    // No protocol chosen looks like TCP: one port field, no serial line.
    EXPECT_TRUE(shown(w->EditFieldBroadcastPortOut));
    EXPECT_FALSE(shown(w->EditFieldBroadcastPortIn));
    EXPECT_FALSE(shown(w->PopupMenuBaud));
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("Ethernet:"));
    EXPECT_EQ(w->PopupMenuBaud->count(), 21);
    EXPECT_EQ(w->PopupMenuBaud->currentText(), QStringLiteral("500000"));
    EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3);
    EXPECT_FALSE(w->isVisible());
}

// The first start offers the machine's card but has no protocol and no address: Connect and
// Disconnect are off. Connect comes on as soon as the protocol and the address are there,
// whichever the user gives first; choosing the card does not bring it on before.
TEST_F(SetupWindowTest, AtFirstStartConnectWaitsForAProtocolAndAnAddress)
{
    MachineScope machine({card("192.168.0.5")}, {});
    // Both orders are tried because the check has to run on a change of either input. If only one
    // of them triggered it, one of the two passes would end with Connect still off.
    for (const bool addressFirst : {false, true}) {
        SCOPED_TRACE(addressFirst ? "address first" : "protocol first");
        // Deletes the window of the first pass and the protocol it stored; otherwise the second
        // pass would start with a complete input.
        resetAll();
        WindowUDPSetup* w = open();
        w->show();
        QPushButton* connect = w->PushButtonEthernetConnect;
        // Three fixed rows come before the interfaces, so card 0 stands in row 0 + 3 = 3.
        ASSERT_EQ(w->PopupMenuEthernetAdapter->currentIndex(), 3);
        EXPECT_FALSE(connect->isEnabled());
        EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());

        // From no selection (-1) the Down key goes to row 0, which is stored as protocol 0.
        const std::function<void()> chooseTcp = [w] { QTest::keyClick(w->PopupMenuProtocol, Qt::Key_Down); };
        const std::function<void()> typeAddress = [w] {
            QTest::keyClicks(w->EditFieldServerIP, QStringLiteral("192.168.0.2"));
        };
        (addressFirst ? typeAddress : chooseTcp)();
        // One of the two inputs is still missing here, in either order.
        EXPECT_FALSE(connect->isEnabled());
        (addressFirst ? chooseTcp : typeAddress)();
        EXPECT_EQ(settings().gEthernetProtocol, 0);
        EXPECT_TRUE(connect->isEnabled());

        // Without the address again, choosing the card anew leaves Connect off.
        w->EditFieldServerIP->selectAll();
        QTest::keyClick(w->EditFieldServerIP, Qt::Key_Backspace);
        EXPECT_FALSE(connect->isEnabled());
        // Up goes from row 3 to row 2, "no port selected", and Down returns to row 3. The card is
        // therefore really chosen anew, and the stored number ends at 0 again.
        QTest::keyClick(w->PopupMenuEthernetAdapter, Qt::Key_Up);
        QTest::keyClick(w->PopupMenuEthernetAdapter, Qt::Key_Down);
        EXPECT_EQ(settings().gEthernetCard, 0);
        EXPECT_FALSE(connect->isEnabled());
        w->hide();
    }
}

TEST_F(SetupWindowTest, OpeningWritesBackWhatItLoads)
{
    MachineScope machine({}, {});
    AppSettings& a = settings();
    // The ports differ on purpose: 0 counts as not set and is replaced by the default 15731, in
    // the setting too, while -1 is kept and shown as it is.
    a.gBroadcastPortOut = 0;
    a.gBroadcastPortIn = -1;
    // The check box knows only on and off, so the 3 is shown as checked and comes back as 1 when
    // the window stores it.
    a.gEthernetTryToStartup = 3;
    // The last of the 21 baud rows, counted from 0.
    a.gComBaud = 20;
    a.gComInitByBreak = false;
    a.gDevice = 15;
    WindowUDPSetup* w = open();
    EXPECT_EQ(a.gBroadcastPortOut, 15731);
    EXPECT_EQ(w->EditFieldBroadcastPortIn->text(), QStringLiteral("-1"));
    EXPECT_TRUE(w->CheckBoxEthernetAutomaticStartup->isChecked());
    EXPECT_EQ(a.gEthernetTryToStartup, 1);
    EXPECT_EQ(w->PopupMenuBaud->currentText(), QStringLiteral("1843200"));
    EXPECT_FALSE(w->CheckBoxInitByBreak->isChecked());
    // A device kind the window does not offer: no row, arranged and labelled as the network.
    EXPECT_EQ(w->PopupMenuUnit->currentIndex(), -1);
    // Finding no row for the device must not overwrite the stored kind with a default.
    EXPECT_EQ(a.gDevice, 15);
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("Ethernet:"));
    EXPECT_TRUE(shown(w->EditFieldServerIP));
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
}

TEST_F(SetupWindowTest, InputCheckDecidesWhichButtonsAreEnabled)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    // Kept is for an unchosen protocol: the check leaves Connect as it was and gives Disconnect
    // the same state. With before = false, Disconnect is on at first and has to end off like
    // Connect.
    enum State { Off, On, Kept };
    struct Case {
        qint64 device, protocol;
        const char* address;
        const char* portOut;
        const char* portIn;
        bool before;
        State expected;
    };
    // The address is judged by its number of parts between dots: "..." has four empty ones and
    // passes, "192.168.0" has three and "1.2.3.4." five, and both fail. Ports only have to be
    // non-empty, so "x" and "y" pass, and protocol 0 ignores the incoming one. Device 9 needs none
    // of the fields, and device 14 is refused even with complete input.
    const Case cases[] = {
        {13, 1, "192.168.0.255", "15731", "15730", false, On},
        {13, 1, "192.168.0", "15731", "15730", true, Off},
        {13, 1, "1.2.3.4.", "15731", "15730", true, Off},
        {13, 1, "...", "15731", "15730", false, On},
        {13, 1, "a.b.c.d", "x", "y", false, On},
        {13, 1, "10.0.0.2", "15731", "", true, Off},
        {13, 0, "10.0.0.2", "15731", "", false, On},
        {13, 0, "10.0.0.2", "", "15730", true, Off},
        {13, -1, "10.0.0.2", "15731", "15730", false, Kept},
        {13, -1, "10.0", "15731", "15730", true, Kept},
        {9, 1, "", "", "", false, On},
        {14, 1, "10.0.0.2", "15731", "15730", true, Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " device " + std::to_string(c.device) + " protocol "
                     + std::to_string(c.protocol));
        // Written past the popups, which keep their rows, so the check has to take device and
        // protocol from the settings.
        settings().gDevice = c.device;
        settings().gEthernetProtocol = c.protocol;
        // Blocked so that filling in the fields one by one does not run the check on a mixture of
        // the old and the new case.
        for (QLineEdit* f : {w->EditFieldServerIP, w->EditFieldBroadcastPortOut, w->EditFieldBroadcastPortIn})
            f->blockSignals(true);
        w->EditFieldBroadcastPortOut->setText(QLatin1String(c.portOut));
        w->EditFieldBroadcastPortIn->setText(QLatin1String(c.portIn));
        w->EditFieldServerIP->setText(QStringLiteral("x"));
        for (QLineEdit* f : {w->EditFieldServerIP, w->EditFieldBroadcastPortOut, w->EditFieldBroadcastPortIn})
            f->blockSignals(false);
        w->PushButtonEthernetConnect->setEnabled(c.before);
        // The two buttons start in opposite states, so equal states afterwards show that the check
        // has set at least one of them.
        w->PushButtonEthernetDisconnect->setEnabled(!c.before);
        // The ports are already in place, so this single signal judges the complete case.
        w->EditFieldServerIP->setText(QLatin1String(c.address));   // one text change, one check
        const bool expected = c.expected == Kept ? c.before : c.expected == On;
        EXPECT_EQ(w->PushButtonEthernetConnect->isEnabled(), expected);
        EXPECT_EQ(w->PushButtonEthernetDisconnect->isEnabled(), expected);
    }
}

TEST_F(SetupWindowTest, ArrangementFollowsDeviceAndProtocol)
{
    MachineScope machine({}, {QStringLiteral("ttyUSB0")});
    WindowUDPSetup* w = open();
    struct Case {
        int unitRow, protocolRow;
        // udpOnly stands for the incoming port field and its label, which need both the network
        // unit and protocol row 1. The serial case keeps protocol row 1 and still hides them.
        bool network, udpOnly;
        const char* label;
    };
    const Case cases[] = {
        {0, 1, true, true, "Ethernet:"},
        {0, 0, true, false, "Ethernet:"},
        {1, 1, false, false, "COM-Port:"},
        {0, -1, true, false, "Ethernet:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitRow * 10 + c.protocolRow);
        // The protocol is set before the unit, so in the last case it changes while the serial
        // arrangement is still up, and the unit change must then arrange the window by the new
        // protocol.
        w->PopupMenuProtocol->setCurrentIndex(c.protocolRow);
        w->PopupMenuUnit->setCurrentIndex(c.unitRow);
        // The stored device is a kind number, not the row: row 0 stands for 13 and row 1 for 9.
        EXPECT_EQ(settings().gDevice, c.unitRow == 1 ? 9 : 13);
        EXPECT_EQ(settings().gEthernetProtocol, c.protocolRow);
        EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QLatin1String(c.label));
        for (QWidget* n : {static_cast<QWidget*>(w->PopupMenuProtocol), static_cast<QWidget*>(w->EditFieldServerIP),
                           static_cast<QWidget*>(w->BevelButtonScanNetwork), static_cast<QWidget*>(w->ListBoxIconPaths)})
            EXPECT_EQ(shown(n), c.network) << n->objectName().toStdString();
        EXPECT_EQ(shown(w->EditFieldBroadcastPortOut), c.network);
        EXPECT_EQ(shown(w->EditFieldBroadcastPortIn), c.udpOnly);
        EXPECT_EQ(shown(w->StaticTextEthernetIncoming), c.udpOnly);
        for (QWidget* s : {static_cast<QWidget*>(w->PopupMenuBaud), static_cast<QWidget*>(w->CheckBoxLeaveDTRon),
                           static_cast<QWidget*>(w->CheckBoxCCSchnitteBootloaderOnInit)})
            EXPECT_EQ(shown(s), !c.network) << s->objectName().toStdString();
    }
    // Changing the unit also refills the port popup. The first three rows are the fixed ones, so
    // the serial ports begin at index 3.
    w->PopupMenuUnit->setCurrentIndex(1);
    EXPECT_EQ(rows(w->PopupMenuEthernetAdapter).mid(3), QStringList({"ttyUSB0"}));
}

TEST_F(SetupWindowTest, SerialLineOptionsAreStoredAtOnceUnlessARebuildIsUnderWay)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    AppSettings& a = settings();
    // No button is pressed and the window is not closed: each change has to be in the settings
    // when the call returns.
    w->PopupMenuBaud->setCurrentIndex(19);
    w->PopupMenuParity->setCurrentIndex(2);
    w->CheckBoxCTSon->setChecked(true);
    w->CheckBoxCCSchnitteBootloaderOnInit->setChecked(false);
    EXPECT_EQ(a.gComBaud, 19);
    EXPECT_EQ(a.gComParity, 2);
    EXPECT_TRUE(a.gComCTS);
    EXPECT_FALSE(a.gSyntaxCS2AutomaticBootAfterInit);

    // Set by hand to stand for a rebuild in progress, when changes of the controls come from the
    // program and must not be stored as the user's choice.
    w->WeAreInitialisingPopupMenus = true;
    w->CheckBoxInitByBreak->setChecked(!w->CheckBoxInitByBreak->isChecked());
    w->PopupMenuBaud->setCurrentIndex(3);
    // The box was toggled but the setting keeps its default of true, and the baud row keeps the 19
    // stored before the flag was set.
    EXPECT_TRUE(a.gComInitByBreak);
    EXPECT_EQ(a.gComBaud, 19);
    // The kind and protocol popups do not wait for the flag.
    w->PopupMenuProtocol->setCurrentIndex(1);
    EXPECT_EQ(a.gEthernetProtocol, 1);
}

TEST_F(SetupWindowTest, AdapterPopupListsInterfacesAndPreselectsTheStoredOne)
{
    MachineScope machine({card("10.0.0.1"), card("10.0.0.2"), card("192.168.1.7")}, {});
    AppSettings& a = settings();
    a.gEthernetCard = 1;
    a.gEthernetProtocol = 0;
    a.gEthernetAddr = QStringLiteral("10.0.0.9");
    WindowUDPSetup* w = open();
    EXPECT_EQ(rows(w->PopupMenuEthernetAdapter),
              QStringList({"rescan for ports", "-", "no port selected", "Ethernet (built-in)   [10.0.0.1]",
                           "Ethernet card #1   [10.0.0.2]", "Ethernet card #2   [192.168.1.7]"}));
    // The table turns a popup row into an interface number. The three fixed rows and the first
    // unused entry hold -1, and row 4 holds 4 - 3 = 1.
    EXPECT_EQ(w->MenuPortsPortNumbers.mid(0, 7), QVector<qint64>({-1, -1, -1, 0, 1, 2, -1}));
    EXPECT_EQ(w->MenuPortsItemText[4], QStringLiteral("Ethernet card #1   [10.0.0.2]"));
    // The stored number 1 is found in row 4. With protocol and address stored as well, Connect is
    // on right after opening.
    EXPECT_EQ(w->PopupMenuEthernetAdapter->currentIndex(), 4);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());

    w->PopupMenuEthernetAdapter->setCurrentIndex(5);
    EXPECT_EQ(a.gEthernetCard, 2);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());

    // The separator behaves as "no interface"; so does the rescan row, after rebuilding.
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        // Each pass starts from a real card, so that the -1 expected below can only come from the
        // row chosen next.
        w->PopupMenuEthernetAdapter->setCurrentIndex(3);
        // Choosing a card leaves Disconnect off, so it is switched on by hand to show that losing
        // the interface turns it off as well.
        w->PushButtonEthernetDisconnect->setEnabled(true);
        w->PopupMenuEthernetAdapter->setCurrentIndex(row);
        EXPECT_EQ(w->PopupMenuEthernetAdapter->currentIndex(), 2);
        EXPECT_EQ(a.gEthernetCard, -1);
        EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
        EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    }
}

TEST_F(SetupWindowTest, AStoredInterfaceThatIsGoneSelectsNothing)
{
    MachineScope machine({card("10.0.0.1"), card("10.0.0.2"), card("10.0.0.3")}, {});
    // The three cards fill rows 3 to 5; number 5 would need row 8, which does not exist.
    settings().gEthernetCard = 5;
    WindowUDPSetup* w = open();
    EXPECT_EQ(w->PopupMenuEthernetAdapter->currentIndex(), -1);
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
    // Opening must not replace the stored number, although no row can be shown for it.
    EXPECT_EQ(settings().gEthernetCard, 5);
}

TEST_F(SetupWindowTest, RowsBeyondTheTableStillReachTheirInterface)
{
    QVector<SystemInfo::NetworkInterface> many;
    for (int i = 0; i < 45; ++i)
        many.append(card(QStringLiteral("10.0.1.%1").arg(i + 1).toLatin1().constData()));
    MachineScope machine(many, {});
    settings().gEthernetProtocol = 1;
    settings().gEthernetAddr = QStringLiteral("10.0.1.255");
    WindowUDPSetup* w = open();
    // Row 40 is still answered by the table: 40 - 3 = 37.
    EXPECT_EQ(w->MenuPortsPortNumbers[40], 37);
    // This row is expected to follow the same rule without a table entry: 45 - 3 = 42, not the -1
    // of "no interface".
    w->PopupMenuEthernetAdapter->setCurrentIndex(45);
    EXPECT_EQ(settings().gEthernetCard, 42);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
}

TEST_F(SetupWindowTest, SerialPortChoiceStoresItsNameAndNoneInEnglish)
{
    MachineScope machine({}, {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")});
    AppSettings& a = settings();
    a.gLanguage = 2;
    WindowUDPSetup* w = open();
    // Rebuilds the port popup with the serial ports, in the language set before the window was
    // opened.
    w->PopupMenuUnit->setCurrentIndex(1);
    EXPECT_EQ(rows(w->PopupMenuEthernetAdapter),
              QStringList({"erneute Schnittstellensuche", "-", "keine Schnittstelle gew\u00E4hlt", "ttyUSB0", "ttyUSB1"}));
    w->PopupMenuEthernetAdapter->setCurrentIndex(4);
    // The number counts from the first port, so row 4 gives 4 - 3 = 1. The name is stored beside
    // it.
    EXPECT_EQ(a.gComPort, 1);
    EXPECT_EQ(a.gComPortName, QStringLiteral("ttyUSB1"));
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    w->PopupMenuEthernetAdapter->setCurrentIndex(2);
    EXPECT_EQ(a.gComPort, -1);
    // The row shows the German text, but the stored name stays the English one, so it does not
    // depend on the language in use.
    EXPECT_EQ(a.gComPortName, QStringLiteral("no port selected"));
    // A language switch relabels the window but leaves the rows of the last rebuild.
    a.gLanguage = 1;
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->PopupMenuEthernetAdapter->itemText(0), QStringLiteral("erneute Schnittstellensuche"));
}

TEST_F(SetupWindowTest, IconPathsComeFromDefaultsAndSavedEntries)
{
    MachineScope machine({}, {});
    AppSettings& a = settings();
    // Matches the default of row 0 when case is ignored, so the entry changes that row's name and
    // Use box and adds no row. The path keeps the spelling of the default.
    a.gCS3IconPathsPaths[0] = QStringLiteral("/ICONS/");   // a default path, any case
    a.gCS3IconPathsNames[0] = QStringLiteral("mine");
    a.gCS3IconPathsUseIt[0] = false;
    a.gCS3IconPathsPaths[1] = QStringLiteral("/media/usb1");
    a.gCS3IconPathsNames[1] = QStringLiteral("stick");
    a.gCS3IconPathsUseIt[1] = true;
    // Same path as entry 1: both share one row, and the later entry decides its name and Use box.
    // That makes 3 defaults + 1 = 4 rows.
    a.gCS3IconPathsPaths[4] = QStringLiteral("/media/usb1");
    a.gCS3IconPathsNames[4] = QStringLiteral("later");
    a.gCS3IconPathsUseIt[4] = false;
    WindowUDPSetup* w = open();
    ListBoxExt* list = w->ListBoxIconPaths;
    ASSERT_EQ(list->ListCount(), 4);
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("mine"));
    EXPECT_EQ(list->Cell(0, 2), QStringLiteral("/icons/"));
    EXPECT_FALSE(list->CellCheck(0, 0));
    EXPECT_EQ(list->Cell(1, 1), QStringLiteral("CS3 default"));
    EXPECT_TRUE(list->CellCheck(2, 0));
    EXPECT_EQ(list->Cell(3, 1), QStringLiteral("later"));
    EXPECT_EQ(list->Cell(3, 2), QStringLiteral("/media/usb1/cs3/lokicons"));
    // The cell shows the path with the icon folder added, while its tag keeps the stored path.
    // Saving the shown text instead would add the folder once more at each start.
    EXPECT_EQ(list->CellTag(3, 2).toString(), QStringLiteral("/media/usb1"));
    EXPECT_FALSE(list->CellCheck(3, 0));

    // What the icon download reads: the Use box and the shown path.
    const QList<StationFiles::IconPath> seen = files().iconPathsHook();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_FALSE(seen[0].use);
    EXPECT_EQ(seen[3].path, QStringLiteral("/media/usb1/cs3/lokicons"));
}

TEST_F(SetupWindowTest, TheCloseBoxStoresTheFirstTenRowsAndOnlyHides)
{
    MachineScope machine({}, {});
    AppSettings& a = settings();
    WindowUDPSetup* w = open();
    ListBoxExt* list = w->ListBoxIconPaths;
    // With the 3 defaults this makes 12 rows, two more than are stored: m0 to m6 take rows 3 to 9,
    // and m7 and m8 are dropped.
    for (int i = 0; i < 9; ++i)
        w->AddRowToListboxIconPaths(QStringLiteral("m%1").arg(i), QStringLiteral("/media/m%1").arg(i), true);
    // Only the shown text changes. Row 3 is still stored as "/media/m0", because saving reads the
    // tag.
    list->SetCell(3, 2, QStringLiteral("/edited/shown/path"));
    list->SetCellTag(4, 2, QString());   // a row without a stored path is not kept
    list->SetCellCheck(5, 0, false);

    w->show();
    w->_FileClose_Action();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(a.gCS3IconPathsPaths[0].isEmpty());   // File > Close stores nothing

    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Closing must keep the object, since the same window is used again later.
    ASSERT_EQ(WindowUDPSetup::existing(), w);
    EXPECT_EQ(a.gCS3IconPathsPaths[0], QStringLiteral("/icons/"));
    EXPECT_EQ(a.gCS3IconPathsPaths[3], QStringLiteral("/media/m0"));
    // The entry number equals the row number: row 4 leaves an empty entry, and m2 stays in entry 5
    // instead of moving up.
    EXPECT_TRUE(a.gCS3IconPathsPaths[4].isEmpty());
    EXPECT_TRUE(a.gCS3IconPathsNames[4].isEmpty());
    EXPECT_FALSE(a.gCS3IconPathsUseIt[4]);
    EXPECT_EQ(a.gCS3IconPathsNames[5], QStringLiteral("m2"));
    EXPECT_FALSE(a.gCS3IconPathsUseIt[5]);
    EXPECT_EQ(a.gCS3IconPathsPaths[9], QStringLiteral("/media/m6"));
    EXPECT_EQ(a.gCS3IconPathsPaths.size(), 10);

    // The next run: the defaults plus the saved media rows, shown from their stored paths.
    delete w;
    w = open();
    // Of the entries 3 to 9, entry 4 is empty, which leaves 6 media rows; the saved defaults fall
    // together with the built-in ones instead of appearing twice.
    EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3 + 6);
    EXPECT_EQ(w->ListBoxIconPaths->Cell(3, 2), QStringLiteral("/media/m0/cs3/lokicons"));
}

TEST_F(SetupWindowTest, QuittingStoresTheIconPathsOfAHiddenWindow)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    w->AddRowToListboxIconPaths(QStringLiteral("stick"), QStringLiteral("/media/usb0"), true);
    // A hidden window gets no click on its close box, so its rows are stored only if quitting sees
    // to it.
    ASSERT_FALSE(w->isVisible());
    setup::CloseSetupWindowAtQuit();
    EXPECT_EQ(settings().gCS3IconPathsPaths[3], QStringLiteral("/media/usb0"));
    EXPECT_EQ(settings().gCS3IconPathsNames[3], QStringLiteral("stick"));
    EXPECT_TRUE(settings().gCS3IconPathsUseIt[3]);
}

TEST_F(SetupWindowTest, ContextMenuOffersClearAndCopyForSelectedRows)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    ListBoxExt* list = w->ListBoxIconPaths;
    QMenu none;
    // Without a selected row there is nothing to clear or copy, and the menu has to stay empty.
    list->SetListIndex(-1);
    w->PopupMenuListBoxContextual(&none, list);
    EXPECT_TRUE(none.actions().isEmpty());

    QMenu menu;
    list->SelectAllRows(true);
    w->PopupMenuListBoxContextual(&menu, list);
    // The caption is also the command: UnifiedCMMAction is called with this text, so menu and
    // handler must take it from the same source.
    const QString clear = ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditClear"));
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), clear);
    EXPECT_EQ(menu.actions()[1]->text(), ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditCopy")));

    // False tells the caller that the command was not handled; for a known command the answer is
    // true, even if it changes nothing.
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("no such command"), list));
    EXPECT_TRUE(w->UnifiedCMMAction(clear, list));
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_TRUE(w->UnifiedCMMAction(clear, list));   // handled, also with nothing left
}

TEST_F(SetupWindowTest, CaptionsFollowLanguageAndDevice)
{
    MachineScope machine({}, {});
    AppSettings& a = settings();
    WindowUDPSetup* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Interface setup"));
    EXPECT_EQ(w->CheckBoxEthernetAutomaticStartup->text(), QStringLiteral("automatic connection \non next startup"));
    EXPECT_EQ(w->StaticTextEthernetIPHint->text(),
              QStringLiteral("(you can use here the broadcast-address of your subnet: #.#.#.255)"));
    EXPECT_EQ(w->PushButtonEthernetConnect->toolTip(), QStringLiteral("press here to connect to the CS2"));

    // Direct writes to the settings send no signal, so the captions change only with the call to
    // AdjustControlsToLanguage.
    a.gDevice = 9;
    a.gLanguage = 2;
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->StaticTextUnit->text(), QStringLiteral("Zentrale:"));
    EXPECT_EQ(w->CheckBoxLeaveDTRon->text(), QStringLiteral("DTR bleibt immer\neingeschaltet"));
    EXPECT_EQ(w->PushButtonEthernetConnect->text(), QStringLiteral("Verbinden mit CS2"));
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("COM-Port:"));

    // Polish: the window's own texts are English, the phrases that know Polish speak it.
    a.gDevice = 13;
    a.gLanguage = 25;
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->StaticTextUnit->text(), QStringLiteral("Unit:"));
    // The two kinds of text are mixed in one window: this title has a Polish version, while the
    // unit label and the window title fall back to English.
    EXPECT_EQ(w->GroupBoxIconPaths->title(), QStringLiteral("Szukaj \u015Bcie\u017Cek ikon lokomotyw"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Interface setup"));

    a.gLanguage = 11;
    w->AdjustControlsToLanguage();
    // The line break belongs to the single translation, not to the layout: the English caption has
    // one and this language has none.
    EXPECT_FALSE(w->CheckBoxEthernetAutomaticStartup->text().contains(QLatin1Char('\n')));
    EXPECT_EQ(w->StaticTextBaudrate->text(), QStringLiteral("\u30DC\u30FC\u30EC\u30FC\u30C8 "));
}

TEST_F(SetupWindowTest, PingListHeightFollowsTheWindow)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    // The part in brackets is the height the window needs around its central widget; adding it to
    // 200 gives the central widget 200 pixels.
    w->resize(600, 200 + (w->height() - w->centralWidget()->height()));
    w->show();
    // The layout may settle only after the show event, so the height is awaited instead of read at
    // once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->centralWidget()->height() == 200; }));
    // 200 - 8 = 192: the list leaves 8 pixels of the height free.
    EXPECT_EQ(w->ListBoxPingResults->height(), 192);

    pingList().AddPingResult(0x53385C41, 64);
    // The same device answers again. It is known by its UID, so its row is reused and the count
    // stays 1.
    pingList().AddPingResult(0x53385C41, 64);
    EXPECT_EQ(w->ListBoxPingResults->ListCount(), 1);
    EXPECT_EQ(w->ListBoxPingResults->Cell(0, 0), QStringLiteral("53385C41"));
}
}

// The boot check box stands right of the COM-port popup; its box and its whole caption lie inside
// the window in every language, whether the window opens on the serial adapter or the user picks
// it from the unit popup.
TEST_F(SetupWindowTest, TheBootCheckBoxLiesInsideTheWindowInEveryLanguage)
{
    MachineScope machine({}, {});
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (bool opensSerial : {true, false}) {
            // Deletes the window and resets the settings, so language and device have to be
            // written after it and before open().
            resetAll();
            settings().gLanguage = language;
            settings().gDevice = opensSerial ? 9 : 13;
            WindowUDPSetup* w = open();
            w->show();
            if (!opensSerial)
                w->PopupMenuUnit->setCurrentIndex(1);
            // The positions are read only once the check box is really on screen, because the
            // layout may still move it before that.
            ASSERT_TRUE(testsupport::waitUntil([&] { return w->CheckBoxCCSchnitteBootloaderOnInit->isVisible(); }));
            const QCheckBox* boot = w->CheckBoxCCSchnitteBootloaderOnInit;
            const QString where = QStringLiteral("language %1, %2").arg(language).arg(opensSerial ? "opened serial" : "switched");
            EXPECT_TRUE(w->centralWidget()->rect().contains(boot->geometry())) << where.toStdString();
            // Lying inside the window is not enough: a box narrower than its size hint would cut
            // off the caption.
            EXPECT_GE(boot->width(), boot->sizeHint().width()) << where.toStdString();
            EXPECT_GT(boot->x(), w->PopupMenuEthernetAdapter->geometry().right()) << where.toStdString();
        }
    }
}

// The user drags the ping list into an order of its own: later answers fill in the rows where
// they stand and new devices come last, the LinkS88 modules are read in that order, and the
// window opens again with it.
TEST_F(SetupWindowTest, ThePingListKeepsTheOrderTheUserDragged)
{
    MachineScope machine({}, {});
    WindowUDPSetup* w = open();
    w->show();
    CANMaster13 parser;
    // The pieces are hex text and together give 5 + 4 + 4 = 13 bytes, so the uid must have eight
    // digits.
    auto pingAnswer = [&](const char* uid) {
        parser.ParseReplyTVRL(QByteArray::fromHex(QByteArray("0031533c08") + uid + "03550040"));
    };
    // Also 13 bytes: 5 + 4 + 1 + 2 + 1, with eight digits for the uid and four for the id.
    auto idAnswer = [&](const char* uid, const char* id) {
        parser.ParseReplyTVRL(QByteArray::fromHex(QByteArray("0001030007") + uid + "0c" + id + "00"));
    };
    pingAnswer("53383801");
    pingAnswer("53383802");
    pingAnswer("53383803");
    ListBox* list = w->ListBoxPingResults;
    // Captures the pointer variable by reference, so after the window is opened again the same
    // lambda reads the new list, provided that list was set first.
    auto column = [&list](int c) {
        QStringList cells;
        for (qint64 r = 0; r < list->ListCount(); ++r)
            cells << list->Cell(r, c);
        return cells;
    };
    ASSERT_EQ(column(0), QStringList({"53383801", "53383802", "53383803"}));

    // The user widens the UID column by its handle; the window's activation keeps that width.
    {
        QWidget* handles = list->header()->viewport();
        // One pixel inside the right end of column 0, where the header takes a press as the start
        // of resizing.
        const int edge = list->header()->sectionSize(0) - 1;
        const int y = list->header()->height() / 2;
        QTest::mouseMove(handles, QPoint(edge, y));
        QTest::mousePress(handles, Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(handles, QPoint(edge + 20, y));
        QTest::mouseMove(handles, QPoint(edge + 40, y));
        QTest::mouseRelease(handles, Qt::LeftButton, {}, QPoint(edge + 40, y));
    }
    // Read after the drag and compared later, so the test does not depend on how many pixels the
    // header really gave the column.
    const qint64 uidWidth = list->ColumnWidth(0);
    {
        // The setup window can be activated anew only after another window was active; this one
        // takes that role and is gone at the end of the block.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    EXPECT_EQ(list->ColumnWidth(0), uidWidth);

    // What the list does when the user drops the last row on the first.
    list->SetListIndex(2);
    // Row 2 goes to the top, which gives 53383803, 53383801, 53383802. The signal is sent by hand
    // after the move, as the second half of the drop.
    list->MoveRows({2}, 0);
    emit list->DragReorderRows(0);

    idAnswer("53383801", "0005");
    // A new device between answers from known ones: it must go to the end, and the answers after
    // it must still find their rows by UID, not by position.
    pingAnswer("53383804");
    idAnswer("53383803", "0007");
    idAnswer("53383804", "0002");
    EXPECT_EQ(column(0), QStringList({"53383803", "53383801", "53383802", "53383804"}));
    // The four digits are shown as a number, "0005" as 5. Device 53383802 sent no id, so its cell
    // stays empty.
    EXPECT_EQ(column(2), QStringList({"7", "5", "", "2"}));
    // UID and id alternate with a bar between them; the missing id leaves two bars in a row, which
    // keeps the pairs aligned.
    EXPECT_EQ(pingList().GetLinkS88FromPingList(), QStringLiteral("53383803|7|53383801|5|53383802||53383804|2"));

    // Only the window goes, not the ping list, so the order has to be held outside the window to
    // come back.
    delete w;
    w = open();
    // The old list was deleted with its window, so the pointer must be renewed before column() is
    // called.
    list = w->ListBoxPingResults;
    EXPECT_EQ(column(0), QStringList({"53383803", "53383801", "53383802", "53383804"}));
}
