/*
 * Checks the search for a station on the local network and the window that shows the result. A
 * scan asks the hosts of the chosen card's network one after another and ends at the first usable
 * answer, which becomes a row with address, device and version; a click on that row hands the
 * address to the set-up window. The scan waits inside its own call while events still run, so the
 * window can be closed, destroyed or pressed again in the middle of it, and several tests do so
 * from the server's request hook. The probe hook and limits are static and have to be put back
 * after each test.
 */
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "SetupTestSupport.h"
#include "TestSupport.h"
#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "platform/ListBox.h"

using namespace setuptest;

namespace {

// Every probe goes to the local server, with the host it stands for as the first path element,
// so the order of the hosts can be read from the server's requests.
class StationSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        ASSERT_TRUE(http.start());
        http.notFoundBody = "<html><body><h1>404 - Not Found</h1></body></html>";
        const quint16 port = http.port();
        WindowCS2SuchFenster::probeUrlHook = [port](const QString& host) {
            return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/config/geraet.vrs").arg(port).arg(host));
        };
        settings().gEthernetCard = 0;
    }
    void TearDown() override
    {
        resetAll();
        // These statics outlive the fixture. A hook left in place would send later scans to a port
        // whose server is gone, and changed limits would carry over into other tests.
        WindowCS2SuchFenster::probeUrlHook = nullptr;
        WindowCS2SuchFenster::probeTimeoutMs = 1000;
        WindowCS2SuchFenster::probeMaxBytes = 64 * 1024;
    }
    void answer(int host, const QByteArray& body)
    {
        http.setFile(QStringLiteral("/10.1.2.%1/config/geraet.vrs").arg(host), body);
    }
    static QString probed(int host) { return QStringLiteral("/10.1.2.%1/config/geraet.vrs").arg(host); }

    LocalHttpServer http;
    MachineScope machine{{card("10.1.2.3")}, {}};
};

TEST_F(StationSearchTest, TheFirstHostThatAnswersIsTheStation)
{
    answer(5, "[geraet]\nversion\n .major=1\ngeraet\n .sernum=1234\n .hardvers=HW:03.04\n .articleno=60226\n");
    answer(9, "[geraet]\ngeraet\n .sernum=9999\n");
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->ScanNetworkForCS2();
    QStringList expected;
    for (int n = 1; n <= 5; ++n)
        expected << probed(n);
    EXPECT_EQ(http.requests, expected);
    ASSERT_EQ(w->Listbox1->ListCount(), 1);
    EXPECT_EQ(w->Listbox1->Cell(0, 0), QStringLiteral("10.1.2.5"));
    EXPECT_EQ(w->Listbox1->Cell(0, 1), QStringLiteral("CS3 #1234"));
    EXPECT_EQ(w->Listbox1->Cell(0, 2), QStringLiteral("HW:03.04"));
    EXPECT_FALSE(w->StaticTextInfoText->isHidden());
    EXPECT_TRUE(w->ProgressWheelScanningNet->isHidden());

    // A new scan starts from an empty list.
    http.requests.clear();
    answer(5, "404 - NOT FOUND");
    w->ScanNetworkForCS2();
    // Host 5 now serves a text that says not found, which does not count as a station, so the scan
    // goes on to host 9. Its answer has no article number, which makes it a CS2.
    EXPECT_EQ(http.requests.size(), 9);
    EXPECT_EQ(w->Listbox1->Cell(0, 0), QStringLiteral("10.1.2.9"));
    EXPECT_EQ(w->Listbox1->Cell(0, 1), QStringLiteral("CS2 #9999"));
}

TEST_F(StationSearchTest, AnOversizedAnswerIsNoAnswer)
{
    WindowCS2SuchFenster::probeMaxBytes = 100;
    // 11 bytes of description and 200 spaces make 211, over the limit of 100. The serial number
    // lies within the first 100 bytes, so host 2 would be listed if a cut answer were used.
    answer(2, QByteArray(" .sernum=1\n") + QByteArray(200, ' '));
    answer(4, " .sernum=4\n");
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->ScanNetworkForCS2();
    WindowCS2SuchFenster::probeMaxBytes = 64 * 1024;
    ASSERT_EQ(w->Listbox1->ListCount(), 1);
    EXPECT_EQ(w->Listbox1->Cell(0, 0), QStringLiteral("10.1.2.4"));
}

TEST_F(StationSearchTest, NoStationOnTheNetwork)
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->ScanNetworkForCS2();
    // Hosts 1 to 254 are asked; 0 and 255 are left out.
    EXPECT_EQ(http.requests.size(), 254);
    EXPECT_EQ(http.requests.last(), probed(254));
    EXPECT_EQ(w->Listbox1->ListCount(), 0);
    EXPECT_TRUE(w->StaticTextInfoText->isHidden());
}

TEST_F(StationSearchTest, WithoutAnInterfaceNothingIsAsked)
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    // The machine has one card, index 0, so these are the values just below and just above the
    // valid range.
    for (qint64 cardIndex : {qint64(-1), qint64(1)}) {
        settings().gEthernetCard = cardIndex;
        w->ScanNetworkForCS2();
    }
    EXPECT_TRUE(http.requests.isEmpty());
    EXPECT_EQ(w->Listbox1->ListCount(), 0);
}

TEST_F(StationSearchTest, DescriptionLinesMakeTheDeviceColumn)
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    // Article number 60216 gives CS3, 60217 gives CS4, and 60214 or none gives CS2, in whatever
    // order the lines come. Keys match in either case and the last serial number wins, so 1 and
    // then 2 gives #2. A value ends at a second equals sign: 7=8 gives 7. Without a serial number
    // the device stays blank, even with an article number.
    const struct {
        const char* answer;
        const char* device;
        const char* version;
    } cases[] = {
        {" .sernum=1234\n .articleno=60216\n", "CS3 #1234", ""},
        {" .articleno=60217\n .sernum=77\n", "CS4 #77", ""},
        {" .sernum=1234\n .articleno=60214\n", "CS2 #1234", ""},
        {" .SERNUM=1\r\n .sernum=2\r\n .HardVers=7=8\r\n", "CS2 #2", "7"},
        {" .articleno=60217\n", "", ""},
        {"<html>404 Not Found</html>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // RespondToGeraeteVRS adds a row for any text, even a not-found page, so the list is
        // emptied for row 0 to be this case's row.
        w->Listbox1->DeleteAllRows();
        w->RespondToGeraeteVRS(QStringLiteral("10.1.2.7"), QString::fromLatin1(c.answer));
        ASSERT_EQ(w->Listbox1->ListCount(), 1);
        EXPECT_EQ(w->Listbox1->Cell(0, 1), QLatin1String(c.device));
        EXPECT_EQ(w->Listbox1->Cell(0, 2), QLatin1String(c.version));
    }
}

TEST_F(StationSearchTest, AClickHandsTheAddressToTheSetupWindow)
{
    WindowUDPSetup* setup = WindowUDPSetup::instance();
    QPointer<WindowCS2SuchFenster> w = WindowCS2SuchFenster::instance();
    w->show();
    w->RespondToGeraeteVRS(QStringLiteral("10.1.2.7"), QString());
    w->Listbox1->AddRow(QStringLiteral("10.1.2.8"));

    // The set-up window hidden, or a click beside the rows: nothing happens.
    EXPECT_FALSE(w->Listbox1_CellClick(0, 0, 0, 0));
    EXPECT_FALSE(w->Listbox1_CellClick(-1, 0, 0, 0));
    setup->show();
    // The list has rows 0 and 1, so row 2 lies just past the end.
    EXPECT_FALSE(w->Listbox1_CellClick(2, 0, 0, 0));
    EXPECT_TRUE(setup->EditFieldServerIP->text().isEmpty());
    ASSERT_TRUE(w);

    settings().gDevice = 13;
    settings().gEthernetProtocol = 0;
    // The click is on column 2, yet the address is taken from column 0 of the row.
    EXPECT_FALSE(w->Listbox1_CellClick(0, 2, 0, 0));
    EXPECT_EQ(setup->EditFieldServerIP->text(), QStringLiteral("10.1.2.7"));
    EXPECT_TRUE(setup->PushButtonEthernetConnect->isEnabled());   // the input check ran
    // The window goes only once events are handled, so the test waits, and watches through a
    // QPointer that turns null with it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); }));
}

// The window can go while a probe waits for its answer, closed by the user or destroyed outright.
// The scan ends there, asks no further host and touches nothing of the window afterwards.
TEST_F(StationSearchTest, ClosingTheWindowStopsARunningScan)
{
    http.silent = true;
    // close() lets the window go later, while delete removes it in the middle of the probe. The
    // scan has to end after the first host either way.
    for (const bool destroy : {false, true}) {
        http.requests.clear();
        QPointer<WindowCS2SuchFenster> w = WindowCS2SuchFenster::instance();
        w->show();
        http.onRequest = [w, destroy](const QString&) {
            if (destroy)
                delete w.data();
            else
                w->close();
        };
        w->ScanNetworkForCS2();
        http.onRequest = nullptr;
        EXPECT_EQ(http.requests, QStringList{probed(1)}) << destroy;
        EXPECT_TRUE(testsupport::waitUntil([&] { return w.isNull(); })) << destroy;
    }
}

TEST_F(StationSearchTest, QuittingStopsARunningScan)
{
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    http.silent = true;
    WindowCS2SuchFenster::probeTimeoutMs = 100;
    // With probes of 100 ms the flag is set at about the second one. The timer can fire only
    // because the scan handles events while it waits; all 254 probes would take some 25 seconds.
    QTimer::singleShot(150, w, [] { settings().gAppIsQuitting = true; });
    w->ScanNetworkForCS2();
    const bool quitting = settings().gAppIsQuitting;
    // Put back before the checks, so the rest of the run does not see an application that is
    // quitting.
    settings().gAppIsQuitting = false;
    EXPECT_TRUE(quitting);
    EXPECT_LT(http.requests.size(), 254);
    EXPECT_FALSE(w->Scanning());
    EXPECT_TRUE(w->ProgressWheelScanningNet->isHidden());
}

TEST_F(StationSearchTest, ASecondPressDuringAScanIsIgnored)
{
    http.silent = true;
    QPointer<WindowCS2SuchFenster> w = WindowCS2SuchFenster::instance();
    w->show();
    int pressesSeen = 0;
    // The second press comes while the first probe is under way, however slow the machine.
    http.onRequest = [&](const QString&) {
        EXPECT_TRUE(w->Scanning());
        w->PushButtonScan->click();
        ++pressesSeen;
        // Closing ends the scan at its first probe, so a single request shows that the press
        // started no scan of its own.
        w->close();
    };
    w->ScanNetworkForCS2();
    // The hook refers to locals of this test, while the server lives on until the fixture is
    // destroyed, so it is dropped here.
    http.onRequest = nullptr;
    EXPECT_EQ(pressesSeen, 1);
    EXPECT_EQ(http.requests.size(), 1);
}

TEST_F(StationSearchTest, CaptionsAndLayout)
{
    settings().gLanguage = 2;
    WindowCS2SuchFenster* w = WindowCS2SuchFenster::instance();
    w->AdjustToLanguage();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Suche nach Netzwerk-Ger\u00E4ten"));
    EXPECT_EQ(w->Listbox1->Heading(0), QStringLiteral("IP-Adresse"));
    EXPECT_EQ(w->PushButtonScan->text(), QStringLiteral("Suche"));
    // The window is not shown in this test, so the layout is called directly; the positions below
    // hold for the size the window has at this point.
    w->AdjustControlsToWindowSize();
    EXPECT_EQ(w->PushButtonScan->geometry().topLeft(), QPoint(216, 146));
    EXPECT_EQ(w->ProgressWheelScanningNet->geometry().topLeft(), QPoint(186, 148));
    EXPECT_EQ(w->Listbox1->size(), QSize(294, 122));
    EXPECT_EQ(w->StaticTextInfoText->y(), 142);
}
}
