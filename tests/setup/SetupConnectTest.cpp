/*
 * Presses Connect and Disconnect in the connection window and checks the result over UDP, TCP and
 * a serial line, with a simulated station on loopback and a linked pair of terminals as the other
 * end. Connect takes the fields and the chosen protocol, writes them to the global settings, opens
 * the matching channel objects and reports through the status text, its colour, the buttons and
 * the traffic log. The channel objects have to be reserved before Connect can open them. Settings,
 * channels, window and log are shared by the whole program, so each test starts and ends with a
 * reset. Results that arrive through the event loop are awaited with waitUntil.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTcpServer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "CaptionCheck.h"
#include "PtyPair.h"
#include "SetupTestSupport.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "base/Captions.h"
#include "can/CANMaster13.h"
#include "channels/ConnectionStatus.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "setup/SetupWindows.h"

using namespace setuptest;

namespace {

// Start and end are compared separately, so the text between them need not be known. An empty end
// matches any line with the right start, and an empty log gives false.
bool hasLine(const QStringList& log, const QString& start, const QString& end)
{
    for (const QString& line : log)
        if (line.startsWith(start) && line.endsWith(end))
            return true;
    return false;
}

class SetupConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that messages or log lines it may cause are cleared with the
        // rest.
        resetAll();
        testsupport::clearShown();
        testsupport::clearTrafficLog();
    }
    void TearDown() override { resetAll(); }

    // A station on loopback, the program's UDP objects made and a free port for the answers,
    // which the station is told; 0 when the station did not start.
    static quint16 startUdpStation(StationSim& sim)
    {
        // The 0 is a failure mark, since no station can answer to port 0; callers have to assert
        // on it before they use the port.
        if (!sim.start())
            return 0;
        connection().ReserveBroadcastSocketsInRAM();
        // The port is free when asked for but nobody holds it yet. The tests either let the
        // program bind it or occupy it on purpose.
        const quint16 inPort = testsupport::freeUdpPort();
        sim.setUdpReplyPort(inPort);
        return inPort;
    }
    // The window as the user leaves it before pressing Connect.
    WindowUDPSetup* window(qint64 protocol, const QString& portOut, const QString& portIn = QStringLiteral("15730"))
    {
        // Protocol 0 is TCP and 1 is UDP; -1 stands for none chosen. Card 0 is the single loopback
        // card of the fixture.
        AppSettings& a = settings();
        a.gEthernetProtocol = protocol;
        a.gEthernetCard = 0;
        // instance() hands back the window that is already open, so a second call in a test
        // refills the same fields and earlier pointers stay valid.
        WindowUDPSetup* w = WindowUDPSetup::instance();
        w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
        w->EditFieldBroadcastPortOut->setText(portOut);
        w->EditFieldBroadcastPortIn->setText(portIn);
        return w;
    }

    // One network card and no serial ports. The member outlives SetUp and TearDown, so the resets
    // see this machine too.
    MachineScope machine{{card("127.0.0.1")}, {}};
};

TEST_F(SetupConnectTest, PortFieldsReadTheNumberAtTheirStart)
{
    // Digits are read up to the first other character, so "15731.9" gives 15731 and "x15731" gives
    // 0. A number too large for 64 bits also gives 0. A minus sign is accepted and no port range
    // is applied: -1 comes back as -1.
    const std::pair<const char*, qint64> cases[] = {
        {"15731", 15731}, {"15731abc", 15731}, {"15731.9", 15731}, {"", 0}, {"x15731", 0}, {"-1", -1},
        {"99999999999999999999999", 0}};
    for (const auto& [text, port] : cases)
        EXPECT_EQ(WindowUDPSetup::PortNumberFromText(QLatin1String(text)), port) << text;
}

TEST_F(SetupConnectTest, UdpConnectAndDisconnectAgainstTheStation)
{
    StationSim sim;
    const quint16 inPort = startUdpStation(sim);
    ASSERT_NE(inPort, 0);
    StationConnection& a = connection();
    WindowUDPSetup* w = window(1, QString::number(sim.udpPort()), QString::number(inPort));
    testsupport::clearTrafficLog();

    // click() on a disabled button does nothing, so Connect is enabled first, whatever state the
    // window opened in.
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    // Connect sets gSyntax to 61 for UDP, 51 for TCP and 201 for serial. 61 is also the default,
    // so this line alone does not prove that Connect wrote it.
    EXPECT_EQ(settings().gSyntax, 61);
    EXPECT_TRUE(settings().gUseEthernet);
    EXPECT_EQ(settings().gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings().gBroadcastPortOut, sim.udpPort());
    EXPECT_EQ(settings().gBroadcastPortIn, inPort);
    ASSERT_TRUE(a.gBroadcastOutDevice->CheckPort());
    ASSERT_TRUE(a.gBroadcastInDevice->CheckPort());
    // Each of the two sockets has one direction: the first sends, the second receives.
    EXPECT_TRUE(a.gBroadcastOutDevice->meIsPortOut && !a.gBroadcastOutDevice->meIsPortIn);
    EXPECT_TRUE(a.gBroadcastInDevice->meIsPortIn && !a.gBroadcastInDevice->meIsPortOut);
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(60, 200, 60));
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    const QStringList connected = testsupport::trafficLogTexts();
    // An assertion, because the lines below index into the list. The sending port is logged before
    // the receiving one.
    ASSERT_EQ(connected.size(), 2);
    const QString tail = QStringLiteral(" - 127.0.0.1");
    EXPECT_TRUE(connected[0].startsWith(QStringLiteral("connected - UDP, Port %1 - ").arg(sim.udpPort())));
    EXPECT_TRUE(connected[1].startsWith(QStringLiteral("connected - UDP, Port %1 - ").arg(inPort)));
    EXPECT_TRUE(connected[1].endsWith(tail));

    // The channels really talk: settings() ping reaches the station.
    a.gBroadcastOutDevice->DevicePingAll(61);
    // The datagram arrives through the event loop, so it is not there yet when DevicePingAll
    // returns.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sim.received.isEmpty(); }));

    testsupport::clearTrafficLog();
    w->PushButtonEthernetDisconnect->click();
    EXPECT_FALSE(a.gBroadcastOutDevice->CheckPort());
    EXPECT_FALSE(a.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(0, 0, 0));
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    const QStringList disconnected = testsupport::trafficLogTexts();
    ASSERT_EQ(disconnected.size(), 2);
    // The lines are searched for and not indexed, so the order in which the two sockets close does
    // not matter.
    EXPECT_TRUE(hasLine(disconnected, QStringLiteral("disconnected UDP, %1 - ").arg(sim.udpPort()), tail));
    EXPECT_TRUE(hasLine(disconnected, QStringLiteral("disconnected UDP, %1 - ").arg(inPort), tail));
    EXPECT_TRUE(a.gBroadcastOutDevice->pDisconnectedByUser);

    // A new connection is no longer one the user ended: settings() later failure reads as an error.
    w->PushButtonEthernetConnect->click();
    EXPECT_TRUE(a.gBroadcastOutDevice->CheckPort());
    EXPECT_FALSE(a.gBroadcastOutDevice->pDisconnectedByUser);
}

// Another copy of the program holds the answer port, bound as this one binds it or shared as
// copies before did: this copy cannot take the port, says so in every language without cutting
// the text, and the first copy still gets the station's answers.
TEST_F(SetupConnectTest, ASecondCopyCannotTakeTheAnswerPortAndSaysSo)
{
    StationSim sim;
    const quint16 inPort = startUdpStation(sim);
    ASSERT_NE(inPort, 0);
    StationConnection& a = connection();
    // The first copy binds once exclusively and once shared. In both cases the program's own bind
    // has to fail, even where the other side would allow sharing.
    for (const QUdpSocket::BindMode mode :
         {QUdpSocket::BindMode(QUdpSocket::DontShareAddress), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint}) {
        QUdpSocket firstCopy;
        ASSERT_TRUE(firstCopy.bind(QHostAddress::AnyIPv4, inPort, mode));
        WindowUDPSetup* w = window(1, QString::number(sim.udpPort()), QString::number(inPort));
        w->show();
        for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
            settings().gLanguage = language;
            w->PushButtonEthernetConnect->setEnabled(true);
            w->PushButtonEthernetConnect->click();
            // The receiving socket alone fails. The sending one can still be used, as the ping
            // further down shows.
            EXPECT_FALSE(a.gBroadcastInDevice->CheckPort());
            EXPECT_EQ(w->StaticTextEthernetStatus->text(),
                      captions::text(QStringLiteral("setup"), QStringLiteral("Status.portInUse"), language).arg(inPort));
            // The port number makes the message longer than its caption, so each language is
            // checked with the number filled in and the window visible.
            const QStringList cut = testsupport::clippedCaptions(w) + testsupport::cutCaptionLines(w);
            EXPECT_TRUE(cut.isEmpty()) << language << ": " << cut.join(QLatin1Char('\n')).toStdString();
        }
        settings().gLanguage = 0;
        // The button is not enabled by hand this time, so the new English text also shows that the
        // failed attempt left Connect usable.
        w->PushButtonEthernetConnect->click();
        EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("UDP port %1 in use (another copy of the program?)").arg(inPort));
        // The buttons say what the program is: not connected, ready to try again.
        EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
        EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
        EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(200, 2, 11));
        a.gBroadcastOutDevice->DevicePingAll(61);
        // The answer goes to the port number the station was told, so it reaches whichever socket
        // holds that port: here the first copy.
        EXPECT_TRUE(testsupport::waitUntil([&] { return firstCopy.hasPendingDatagrams(); }, 3000));
        // Closes the sending socket before the next round. The first copy frees the answer port
        // when it goes out of scope at the end of the loop body.
        a.gBroadcastOutDevice->close();
    }
}

// Another program holds the answer port when this one starts: the window says so and is ready
// to try again. The port freed, the user presses Connect, and the window shows the link just as
// after a start with the port free.
TEST_F(SetupConnectTest, ConnectAfterThePortWasFreedShowsTheLinkAsAStartDoes)
{
    StationSim sim;
    const quint16 inPort = startUdpStation(sim);
    ASSERT_NE(inPort, 0);
    // What the user sees of the link, compared as one value, so that a difference in the text or
    // in either button fails the test.
    struct Shown {
        QString status;
        bool connect = false, disconnect = false;
        bool operator==(const Shown& o) const
        {
            return status == o.status && connect == o.connect && disconnect == o.disconnect;
        }
    };
    // Plays a program start: the old window is deleted, the settings are filled as if loaded, and
    // the window is opened before the connection is tried. Deleting is harmless when there is no
    // window. Pointers from an earlier call are dead afterwards, so callers take the returned one.
    const auto start = [&] {
        delete WindowUDPSetup::existing();
        AppSettings& a = settings();
        a.gEthernetProtocol = 1;
        a.gEthernetCard = 0;
        a.gEthernetAddr = QStringLiteral("127.0.0.1");
        a.gBroadcastPortOut = sim.udpPort();
        a.gBroadcastPortIn = inPort;
        // Without this flag ConnectAtStartIfWanted would leave the channels closed.
        a.gEthernetTryToStartup = 1;
        setup::OpenSetupWindowAtStart();
        setup::ConnectAtStartIfWanted();
        WindowUDPSetup* w = WindowUDPSetup::instance();
        return w;
    };
    const auto shown = [](const WindowUDPSetup* w) {
        return Shown{w->StaticTextEthernetStatus->text(), w->PushButtonEthernetConnect->isEnabled(),
                     w->PushButtonEthernetDisconnect->isEnabled()};
    };
    const auto describe = [](const Shown& s) {
        return s.status.toStdString() + (s.connect ? ", Connect on" : ", Connect off")
               + (s.disconnect ? ", Disconnect on" : ", Disconnect off");
    };
    StationConnection& a = connection();
    for (const qint64 language : {0, 2}) {
        SCOPED_TRACE(language);
        settings().gLanguage = language;
        WindowUDPSetup* w = start();
        ASSERT_TRUE(a.gBroadcastInDevice->CheckPort());
        // The reference picture: a start with the port free. The state after the later Connect has
        // to equal it exactly.
        const Shown afterStart = shown(w);
        EXPECT_TRUE(afterStart.disconnect) << describe(afterStart);
        // Both channels are closed so that the holder below can bind the answer port and the
        // second start begins without a link.
        a.gBroadcastOutDevice->close();
        a.gBroadcastInDevice->close();

        // On the heap so that the port can be freed in the middle of the round with reset().
        auto holder = std::make_unique<QUdpSocket>();
        ASSERT_TRUE(holder->bind(QHostAddress::AnyIPv4, inPort, QUdpSocket::DontShareAddress));
        w = start();
        EXPECT_FALSE(a.gBroadcastInDevice->CheckPort());
        const Shown held = shown(w);
        EXPECT_EQ(held.status,
                  captions::text(QStringLiteral("setup"), QStringLiteral("Status.portInUse"), language).arg(inPort));
        EXPECT_TRUE(held.connect && !held.disconnect) << describe(held);

        holder.reset();
        w->show();
        // A real mouse click has no effect on a disabled button, so this also proves that the
        // failed start left Connect enabled.
        QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
        ASSERT_TRUE(a.gBroadcastInDevice->CheckPort());
        EXPECT_TRUE(shown(w) == afterStart) << describe(shown(w)) << " instead of " << describe(afterStart);
        EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(60, 200, 60));
        // The link is real: the station's answer to a ping comes back on the freed port.
        testsupport::clearTrafficLog();
        a.gBroadcastOutDevice->DevicePingAll(61);
        // Just lines starting with "in: " count. The ping itself may be logged as well and must
        // not pass for an answer.
        EXPECT_TRUE(testsupport::waitUntil(
            [] { return !testsupport::trafficLogTexts().filter(QRegularExpression(QStringLiteral("^in: "))).isEmpty(); }));
        a.gBroadcastOutDevice->close();
        a.gBroadcastInDevice->close();
    }
    settings().gLanguage = 0;
}

TEST_F(SetupConnectTest, UdpUseFlagsDecideWhichObjectsConnect)
{
    AppSettings& a = settings();
    connection().ReserveBroadcastSocketsInRAM();
    const quint16 inPort = testsupport::freeUdpPort();
    WindowUDPSetup* w = window(1, QStringLiteral("15999"), QString::number(inPort));
    // The setting starts at 1234 while the field says 15999. It has to stay 1234, because a
    // sending port that is not used is not taken over from the field.
    a.gBroadcastUsePortOut = false;
    a.gBroadcastPortOut = 1234;
    a.gBroadCastAcceptInAtPortIn = false;
    // The action is called directly, so it runs whether or not the button is enabled.
    w->PushButtonEthernetConnect_Action();
    EXPECT_FALSE(connection().gBroadcastOutDevice->CheckPort());
    EXPECT_EQ(a.gBroadcastPortOut, 1234);
    EXPECT_TRUE(connection().gBroadcastInDevice->CheckPort());
    // Not accepting at the receiving port leaves it the sending role only.
    EXPECT_FALSE(connection().gBroadcastInDevice->meIsPortIn);
    // One open channel of the two is enough to turn Disconnect on.
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    connection().gBroadcastInDevice->close();

    // Now neither direction is used. Nothing opens, but the new address is still stored and
    // Disconnect goes on; it is switched off first so that the change can be seen.
    a.gBroadcastUsePortIn = false;
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.2"));
    w->PushButtonEthernetDisconnect->setEnabled(false);
    w->PushButtonEthernetConnect_Action();
    EXPECT_FALSE(connection().gBroadcastInDevice->CheckPort());
    EXPECT_EQ(a.gEthernetAddr, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
}

TEST_F(SetupConnectTest, NoProtocolAndMissingChannelsTouchNothing)
{
    WindowUDPSetup* w = window(-1, QStringLiteral("15731"));
    AppSettings& a = settings();
    // Starts as false, so that the check below shows Connect setting it even without a protocol.
    a.gUseEthernet = false;
    const QString status = w->StaticTextEthernetStatus->text();
    w->PushButtonEthernetConnect_Action();
    EXPECT_TRUE(a.gUseEthernet);
    EXPECT_EQ(a.gSyntax, 61);   // untouched default
    // Without a protocol Disconnect has nothing to close and leaves the status text as it was.
    w->PushButtonEthernetDisconnect_Action();
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), status);

    // No channel objects yet: the road ends after its first settings.
    a.gEthernetProtocol = 0;
    w->PushButtonEthernetConnect_Action();
    EXPECT_EQ(a.gSyntax, 51);
    EXPECT_TRUE(a.gEthernetAddr.isEmpty());
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
}

TEST_F(SetupConnectTest, TcpConnectFetchesTheStorageMediaAndDisconnectKeepsTheButton)
{
    StationSim sim;
    ASSERT_TRUE(sim.start());
    LocalHttpServer http;
    ASSERT_TRUE(http.start());
    // The station's device list, grouped by kind as the station sends it: itself, a handheld
    // and two USB sticks.
    http.setFile(QStringLiteral("/app/api/devs"), R"({
        "gfp": [{"_typ": "80", "_name": "Station", "_kanal": [{"_name": "Track"}]}],
        "mobileDevices": [{"_typ": "32", "_name": "Handheld"}],
        "storage": [
            {"_typ": "65280", "_name": "USB 0", "devicePath": "/dev/sda", "partitionTable": [{"mountpoint": "/media/usb0"}]},
            {"_typ": "65280", "_name": "USB 1", "devicePath": "/dev/sdb", "partitionTable": [{"mountpoint": "/media/usb1"}]}
        ]
    })");
    // Sends the program's web requests to the local server; it has to be in place before Connect
    // asks for the device list.
    FixedStationLink link(http.address());
    AppSettings& a = settings();
    connection().ReserveEthernetTCPSocketsInRAM();
    // A value that differs from the station's port, so that the later comparison proves Connect
    // replaced it.
    a.gEthernetPort = 999;
    WindowUDPSetup* w = window(0, QString::number(sim.tcpPort()));
    testsupport::clearTrafficLog();

    w->PushButtonEthernetConnect_Action();
    EXPECT_EQ(a.gSyntax, 51);
    // Disconnect is on at once, before the TCP link stands. The link itself is awaited in the next
    // line.
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return connection().gEthernetDevice->CheckPort(); }));
    EXPECT_EQ(a.gEthernetPort, sim.tcpPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(hasLine(testsupport::trafficLogTexts(), QStringLiteral("connected - TCP/IP, Port %1 - ").arg(sim.tcpPort()),
                        QStringLiteral(" - 127.0.0.1")));
    EXPECT_EQ(http.requests, QStringList({"/app/api/devs"}));
    EXPECT_FALSE(hasLine(testsupport::trafficLogTexts(), QStringLiteral("error when loading"), QString()));
    ListBoxExt* list = w->ListBoxIconPaths;
    // Three rows exist without any stick, and each storage entry adds one, so the sticks are rows
    // 3 and 4. The station itself and the handheld add none.
    ASSERT_EQ(list->ListCount(), 5);
    EXPECT_EQ(list->Cell(3, 1), QStringLiteral("USB 0"));
    // The path is the mount point of the stick followed by /cs3/lokicons.
    EXPECT_EQ(list->Cell(3, 2), QStringLiteral("/media/usb0/cs3/lokicons"));
    EXPECT_EQ(list->Cell(4, 2), QStringLiteral("/media/usb1/cs3/lokicons"));

    testsupport::clearTrafficLog();
    w->PushButtonEthernetDisconnect_Action();
    EXPECT_FALSE(connection().gEthernetDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_TRUE(hasLine(testsupport::trafficLogTexts(), QStringLiteral("disconnected TCP/IP, %1 - ").arg(sim.tcpPort()),
                        QStringLiteral(" - 127.0.0.1")));
    // Over TCP the button stays on after a disconnect, whereas over UDP it goes off.
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());

    // A second connection adds no duplicates and keeps what the user made of a row.
    list->SetCell(3, 1, QStringLiteral("my stick"));
    list->SetCellCheck(3, 0, false);
    w->PushButtonEthernetConnect_Action();
    EXPECT_EQ(list->ListCount(), 5);
    EXPECT_EQ(list->Cell(3, 1), QStringLiteral("my stick"));
    EXPECT_FALSE(list->CellCheck(3, 0));
}

// A station whose web server answers the device list with a page of HTML: Connect still connects,
// and the box names the reader's error in the program's words, in the user's language.
TEST_F(SetupConnectTest, TcpConnectToAStationAnsweringHtmlReportsAJsonError)
{
    StationSim sim;
    ASSERT_TRUE(sim.start());
    LocalHttpServer http;
    ASSERT_TRUE(http.start());
    http.setFile(QStringLiteral("/app/api/devs"), "<!doctype html><html><body><p>maintenance</p></body></html>");
    FixedStationLink link(http.address());
    connection().ReserveEthernetTCPSocketsInRAM();
    settings().gLanguage = 1;
    WindowUDPSetup* w = window(0, QString::number(sim.tcpPort()));
    w->show();
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !testsupport::shownMessages().isEmpty(); }));
    // The whole list is compared, so a second message box would fail the test too.
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList(QStringLiteral("WindowsUDPSetup.GetIconPathsFromCS3: exception d'ex\u00e9cution le JSON n'est pas "
                                         "valable \u00e0 la ligne 1, colonne 1 Code d'erreur : 0 - veuillez sauvegarder vos "
                                         "donn\u00e9es et quitter/red\u00e9marrer ce programme !")));
    EXPECT_TRUE(connection().gEthernetDevice->CheckPort());
    // The three rows that are there without any stick: the unreadable answer adds nothing.
    EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3);
}

// Connect while connected over TCP: the open link is closed as the user's Disconnect closes it, and
// the station in the fields is connected; the same Connect again ends connected too.
TEST_F(SetupConnectTest, TcpConnectWhileConnectedMovesToTheStationInTheFields)
{
    StationSim first;
    StationSim second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    connection().ReserveEthernetTCPSocketsInRAM();
    // The same channel object serves one link after the other, so the pointer stays good through
    // the whole test.
    EthernetCU* tcp = connection().gEthernetDevice;
    WindowUDPSetup* w = window(0, QString::number(first.tcpPort()));
    w->show();
    const auto connectLine = [](quint16 port) { return QStringLiteral("connected - TCP/IP, Port %1 - ").arg(port); };
    const auto disconnectLine = [](quint16 port) { return QStringLiteral("disconnected TCP/IP, %1 - ").arg(port); };
    // Returns the position of the line, or -1, so that the order of two lines can be compared and
    // not just their presence.
    const auto lineIndex = [](const QString& start) {
        const QStringList log = testsupport::trafficLogTexts();
        for (int i = 0; i < log.size(); ++i)
            if (log[i].startsWith(start) && log[i].endsWith(QStringLiteral(" - 127.0.0.1")))
                return i;
        return -1;
    };
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tcp->CheckPort() && first.tcpClientCount() == 1; }));

    // The user types the other station's port and presses Connect once.
    testsupport::clearTrafficLog();
    // The old port is selected so that the typed digits replace it; otherwise they would be added
    // to it.
    w->EditFieldBroadcastPortOut->selectAll();
    QTest::keyClicks(w->EditFieldBroadcastPortOut, QString::number(second.tcpPort()));
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    // CheckPort alone could still be true from the first link, so the second station has to count
    // a client as well.
    ASSERT_TRUE(testsupport::waitUntil([&] { return tcp->CheckPort() && second.tcpClientCount() == 1; }))
        << testsupport::trafficLogTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return first.tcpClientCount() == 0; })) << "the first link stayed open";
    EXPECT_EQ(tcp->peerPort(), second.tcpPort());
    EXPECT_EQ(settings().gEthernetPort, second.tcpPort());
    const int closed = lineIndex(disconnectLine(first.tcpPort()));
    const int opened = lineIndex(connectLine(second.tcpPort()));
    EXPECT_GE(closed, 0) << "no line for the link that was closed";
    // The old link must be logged as closed before the new one is logged as open.
    EXPECT_GT(opened, closed) << "no line for the new link after it";
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(60, 200, 60));

    // The same Connect again, with the same fields.
    testsupport::clearTrafficLog();
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    // Waits for the new log line, because the link was up before the click and CheckPort would be
    // true at once.
    EXPECT_TRUE(testsupport::waitUntil([&] { return lineIndex(connectLine(second.tcpPort())) >= 0; }));
    EXPECT_TRUE(tcp->CheckPort());
    EXPECT_EQ(tcp->peerPort(), second.tcpPort());
    EXPECT_GE(lineIndex(disconnectLine(second.tcpPort())), 0);
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    // A link closed to make way for a new one must not be logged as one that ended in an error.
    EXPECT_FALSE(hasLine(testsupport::trafficLogTexts(), QStringLiteral("disconnected"), QStringLiteral("occured")));
}

// Connect with the other protocol chosen replaces the link: the station of our own sees its TCP
// connection closed when UDP takes over, and the UDP pair is let go when TCP comes back, so that
// frames come over one link only.
TEST_F(SetupConnectTest, ConnectWithTheOtherProtocolClosesTheLinkItReplaces)
{
    StationSim sim;
    // The simulated station serves UDP and TCP at once, so one object can watch both links.
    const quint16 inPort = startUdpStation(sim);
    ASSERT_NE(inPort, 0);
    StationConnection& a = connection();
    a.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup* w = window(0, QString::number(sim.tcpPort()));
    w->show();
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));

    // Called to refill the fields and change the protocol. The window is the same one, so w
    // remains valid.
    window(1, QString::number(sim.udpPort()), QString::number(inPort));
    w->PushButtonEthernetConnect->setEnabled(true);
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    // Asked at the station's side, which shows that the connection was really closed and not just
    // forgotten by the program.
    EXPECT_TRUE(testsupport::waitUntil([&] { return sim.tcpClientCount() == 0; })) << "the TCP link stayed open";
    EXPECT_EQ(a.gBroadcastOutDevice->state(), QAbstractSocket::BoundState);

    window(0, QString::number(sim.tcpPort()));
    w->PushButtonEthernetConnect->setEnabled(true);
    QTest::mouseClick(w->PushButtonEthernetConnect, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));
    // Both UDP sockets must have given up their ports, or frames could arrive twice.
    EXPECT_NE(a.gBroadcastOutDevice->state(), QAbstractSocket::BoundState);
    EXPECT_NE(a.gBroadcastInDevice->state(), QAbstractSocket::BoundState);
}

TEST_F(SetupConnectTest, TcpRefusedIsReportedAsAnError)
{
    quint16 closedPort = 0;
    {
        // The probe finds a port number and frees it when the block ends, so that nobody listens
        // there and the connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    AppSettings& a = settings();
    connection().ReserveEthernetTCPSocketsInRAM();
    a.gLanguage = 2;
    WindowUDPSetup* w = window(0, QString::number(closedPort));
    testsupport::clearTrafficLog();
    w->PushButtonEthernetConnect_Action();
    // The refusal arrives through the event loop, after Connect has returned.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->StaticTextEthernetStatus->text() == QStringLiteral("ein Fehler trat auf"); }));
    // This red stands for an error, as with the occupied UDP port; the tests expect green for
    // connected and black for disconnected.
    EXPECT_EQ(connectionStatus().gSetupStatus.color, QColor(200, 2, 11));
    const QStringList log = testsupport::trafficLogTexts();
    EXPECT_TRUE(hasLine(log, QStringLiteral("disconnected TCP/IP, "), QStringLiteral(" - 127.0.0.1")));
    // Without a connection there is no station to ask for its media.
    EXPECT_TRUE(log.contains(QStringLiteral("error when loading /app/api/devs.json")));
}

TEST_F(SetupConnectTest, SerialConnectOpensThePortAndDisconnectClosesIt)
{
    PtyPair pty;
    ASSERT_TRUE(pty.start()) << "socat did not start";
    // Replaces the fixture's machine for this test with one that also has a serial port, the first
    // end of the pair. The second end plays the adapter.
    MachineScope ports({card("127.0.0.1")}, {pty.first()});
    QSerialPort adapter;
    adapter.setPortName(pty.second());
    ASSERT_TRUE(adapter.open(QIODevice::ReadWrite));
    StationConnection& a = connection();
    a.ReserveSerialDeviceInRAM();
    // 9 selects the serial line instead of the network, so Connect ignores the Ethernet protocol.
    settings().gDevice = 9;
    WindowUDPSetup* w = WindowUDPSetup::instance();

    // No port chosen: nothing opens and Disconnect stays off.
    w->PushButtonEthernetConnect_Action();
    EXPECT_FALSE(a.gSerialDevice->IsOpened());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());

    // The serial port is the fourth entry of the list, and choosing it sets gComPort to 0, the
    // first serial port.
    w->PopupMenuEthernetAdapter->setCurrentIndex(3);
    ASSERT_EQ(settings().gComPort, 0);
    w->PushButtonEthernetConnect_Action();
    EXPECT_EQ(settings().gSyntax, 201);
    EXPECT_FALSE(settings().gUseEthernet);
    ASSERT_TRUE(a.gSerialDevice->IsOpened());
    EXPECT_EQ(a.gSerialDevice->baudRate(), 500000);
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    QByteArray boot;
    // The bytes may come in several pieces, so they are collected until one frame of 13 is
    // complete. Whatever follows is cut off before the comparison.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        boot += adapter.readAll();
        return boot.size() >= 13;
    }));
    EXPECT_EQ(boot.left(13), a.gSerialDevice->myCAN->BootloaderCANResetAllDevices());

    w->PushButtonEthernetDisconnect_Action();
    EXPECT_FALSE(a.gSerialDevice->isOpen());
    EXPECT_FALSE(a.gSerialDevice->IsOpened());
    // A serial disconnect leaves the status empty, where the network protocols write
    // "disconnected".
    EXPECT_TRUE(w->StaticTextEthernetStatus->text().isEmpty());
    adapter.close();
}

TEST_F(SetupConnectTest, StartUpConnectsOnlyWhenAskedTo)
{
    StationSim sim;
    ASSERT_TRUE(sim.start());
    AppSettings& a = settings();
    connection().ReserveBroadcastSocketsInRAM();
    a.gEthernetProtocol = 1;
    a.gEthernetAddr = QStringLiteral("127.0.0.1");
    a.gBroadcastPortOut = sim.udpPort();
    a.gBroadcastPortIn = testsupport::freeUdpPort();
    a.gWindowUDPSetupOnStart = false;
    setup::OpenSetupWindowAtStart();
    // The window exists but stays hidden when it is not wanted at the start.
    EXPECT_FALSE(WindowUDPSetup::instance()->isVisible());

    // The address and ports are complete, so the missing start-up flag alone keeps the channels
    // closed. Setting it to 1 below makes the same call connect both.
    setup::ConnectAtStartIfWanted();
    EXPECT_FALSE(connection().gBroadcastOutDevice->CheckPort());

    a.gEthernetTryToStartup = 1;
    setup::ConnectAtStartIfWanted();
    EXPECT_TRUE(connection().gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(connection().gBroadcastInDevice->CheckPort());
}
}
