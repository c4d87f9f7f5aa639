/*
 * Checks how the storage media a station lists are read, and how the set-up window turns them into
 * rows of icon places. The first tests hand JSON text straight to ReadStorageMedia, which fills a
 * vector, returns false for JSON it cannot use, and throws for text that does not parse or is
 * nested too deep. The fixture's tests run the whole path instead: a local HTTP server answers,
 * the window fetches, and row count, traffic log and shown messages are compared. Settings, window
 * and logs are shared between tests, so the fixture resets them before and after each one.
 */
#include <QFile>
#include <QTcpServer>
#include <memory>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "SetupTestSupport.h"
#include "TestSupport.h"
#include "controls/ListBoxExt.h"
#include "setup/StationDevices.h"
#include "stationfiles/StationFiles.h"

using namespace setuptest;
using stationdevices::StorageMedium;

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does, so a caller that
// needs content has to check for it.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins each medium as name|path in list order, so one comparison covers count, order and both
// fields.
QStringList described(const QVector<StorageMedium>& media)
{
    QStringList out;
    for (const auto& m : media)
        out << m.name + QLatin1Char('|') + m.path;
    return out;
}

TEST(StationDevicesTest, TheStationsOwnDeviceListGivesItsUsbSticks)
{
    SKIP_WITHOUT_SAMPLES();
    const QByteArray doc = readFile(testsupport::samplePath(QStringLiteral("cs3-json/fransjacobs__model-railway__devices.json")));
    ASSERT_FALSE(doc.isEmpty());
    QVector<StorageMedium> media;
    ASSERT_TRUE(stationdevices::ReadStorageMedia(doc, &media));
    EXPECT_EQ(described(media), QStringList({"USB 0|/media/usb0", "USB 1|/media/usb1"}));
}

TEST(StationDevicesTest, EveryFormOfMediumIsReadOrPassedOver)
{
    QVector<StorageMedium> media;
    ASSERT_TRUE(stationdevices::ReadStorageMedia(readFile(testsupport::fixturePath(QStringLiteral("setup/devs-media-forms.json"))), &media));
    // The whole list is compared, so a medium wrongly dropped and one wrongly let through both
    // fail here.
    EXPECT_EQ(described(media), QStringList({"Stick A|/media/usb0", "Card C|/media/sd0", "Whole disk|/dev/sdc",
                                             "Top level|/media/top"}));
}

TEST(StationDevicesTest, UnusableAnswers)
{
    QVector<StorageMedium> media;
    // The key "error" makes the answer unusable even with the value 0 and a medium beside it.
    // False stands for JSON that parsed but cannot be used; text that does not parse throws
    // instead.
    EXPECT_FALSE(stationdevices::ReadStorageMedia(R"({"error": 0, "usb": {"_typ": "65280", "_name": "x", "path": "/m"}})", &media));
    EXPECT_FALSE(stationdevices::ReadStorageMedia("[1, 2]", &media));
    EXPECT_TRUE(media.isEmpty());
    EXPECT_THROW(stationdevices::ReadStorageMedia("<html>not json</html>", &media), std::exception);
    EXPECT_THROW(stationdevices::ReadStorageMedia(R"({"usb": [{"_typ": "65280")", &media), std::exception);
    // A name in the station's old code page still reads.
    ASSERT_TRUE(stationdevices::ReadStorageMedia("{\"s\": {\"_typ\": 65280, \"_name\": \"Gr\xFCn\", \"path\": \"/m\"}}", &media));
    // The byte FC cannot occur in UTF-8; read as Latin-1 it is U+00FC, which the name has to hold.
    EXPECT_EQ(described(media), QStringList({QStringLiteral("Gr\u00FCn|/m")}));
}

// A device list nested as deep as a hostile server likes, around the one medium it names.
QByteArray nestedDeviceList(int depth)
{
    // The deep value is the _typ of the first entry, which yields no medium; with depth 2 it reads
    // [[1]]. Only the second entry, Stick, may turn up in the result.
    return "{\"sd\":[{\"_typ\":" + QByteArray(depth, '[') + "1" + QByteArray(depth, ']')
           + ",\"_name\":\"x\",\"path\":\"/p\"},{\"_typ\":65280,\"_name\":\"Stick\",\"path\":\"/media/usb0\"}]}";
}

TEST(StationDevicesTest, NestingIsBoundedBeforeTheListIsRead)
{
    QVector<StorageMedium> media;
    // The brackets of the list itself count: three levels around the value.
    ASSERT_TRUE(stationdevices::ReadStorageMedia(nestedDeviceList(509), &media));
    EXPECT_EQ(described(media), QStringList({"Stick|/media/usb0"}));
    // 509 brackets and the three levels around them make 512, the most that is let through. 510
    // makes 513, the first depth refused.
    for (const int depth : {510, 100000}) {
        // The successful read above left Stick in the vector, so it is emptied for the last check
        // to speak of this call alone.
        media.clear();
        // Caught by hand because EXPECT_THROW does not compare the message; a read that returns
        // reaches ADD_FAILURE.
        try {
            stationdevices::ReadStorageMedia(nestedDeviceList(depth), &media);
            ADD_FAILURE() << depth << " levels were read";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "JSON nested deeper than 512 levels");
        }
        EXPECT_TRUE(media.isEmpty());
    }
}

class IconPathsFromStationTest : public ::testing::Test {
protected:
    // The link takes the server's address, so the server is started first. If that fails,
    // ASSERT_TRUE ends SetUp and the test body does not run, so no test meets a null link.
    void SetUp() override
    {
        resetAll();
        testsupport::clearShown();
        testsupport::clearTrafficLog();
        ASSERT_TRUE(http.start());
        link = std::make_unique<FixedStationLink>(http.address());
    }
    void TearDown() override
    {
        resetAll();
        testsupport::clearShown();
    }
    LocalHttpServer http;
    // A pointer, because the link can be made only once the server runs. Members are destroyed in
    // reverse order, so the link goes before the server.
    std::unique_ptr<FixedStationLink> link;
    MachineScope machine{{}, {}};
};

TEST_F(IconPathsFromStationTest, AnErrorAnswerOnlyLeavesALogLine)
{
    WindowUDPSetup* w = WindowUDPSetup::instance();
    http.setFile(QStringLiteral("/app/api/devs"), R"({"error": "busy", "usb": {"_typ": "65280", "_name": "x", "path": "/m"}})");
    w->GetIconPathsFromCS3();
    // Three rows are there without any medium from the station; a fourth would be the one named
    // beside the error.
    EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3);
    EXPECT_TRUE(testsupport::trafficLogTexts().contains(QStringLiteral("error when loading /app/api/devs.json")));
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

// The log line is English, as the whole traffic log is, whatever language the user chose.
TEST_F(IconPathsFromStationTest, AStationWithoutAWebServerOnlyLeavesALogLine)
{
    settings().gLanguage = 2;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // Port 0 lets the system pick a free port. Once the listener is closed nothing answers there,
    // so the connection is refused at once instead of timing out.
    const quint16 port = closed.serverPort();
    closed.close();
    FixedStationLink noServer(QStringLiteral("127.0.0.1:%1").arg(port));
    WindowUDPSetup* w = WindowUDPSetup::instance();
    w->GetIconPathsFromCS3();
    EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty()) << testsupport::shownMessages().join(QLatin1Char('\n')).toStdString();
    const QStringList log = testsupport::trafficLogTexts();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("error when loading /app/api/devs.json - the station refused the connection"));
}

// The set-up window can be destroyed while its device list is fetched: the fetch then ends
// there, without a log line or a message, and touches nothing of the window.
TEST_F(IconPathsFromStationTest, TheWindowGoingDuringTheFetchEndsIt)
{
    http.silent = true;
    QPointer<WindowUDPSetup> w = WindowUDPSetup::instance();
    // Runs while the fetch waits for the silent server. The lambda holds its own QPointer, which
    // turns null with the window, so a further request would delete nothing.
    http.onRequest = [w](const QString&) { delete w.data(); };
    w->GetIconPathsFromCS3();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(http.requests, QStringList{QStringLiteral("/app/api/devs")});
    EXPECT_TRUE(testsupport::trafficLogTexts().isEmpty());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

// Why the list was refused is said in the program's words and the user's language.
TEST_F(IconPathsFromStationTest, TextThatIsNotJsonOrTooDeepIsReportedInTheUsersLanguage)
{
    // The position counts from 1: in {"usb": [} the bracket that does not fit is the tenth
    // character, hence "Spalte 10".
    const struct {
        qint64 language;
        QByteArray answer;
        const char* shown;
    } cases[] = {
        {0, "<!doctype html><p>maintenance</p>",
         "WindowsUDPSetup.GetIconPathsFromCS3: runtime exception the JSON is not valid at line 1, column 1 Error Code: 0 - "
         "please save data and quit/restart this program!"},
        {2, "{\"usb\": [}", "WindowsUDPSetup.GetIconPathsFromCS3: Laufzeitfehler das JSON ist in Zeile 1, Spalte 10 nicht "
                         "gültig Fehlercode: 0 - bitte Daten sichern und dieses Programm beenden/neu starten!"},
        {3, nestedDeviceList(100000), "WindowsUDPSetup.GetIconPathsFromCS3: eccezione di runtime JSON annidato oltre 512 "
                                      "livelli Codice di errore: 0 - si prega di salvare i dati e chiudere/riavviare "
                                      "questo programma!"},
    };
    WindowUDPSetup* w = WindowUDPSetup::instance();
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        // Emptied in each round, so the comparison below also proves that exactly one message was
        // shown.
        testsupport::clearShown();
        http.setFile(QStringLiteral("/app/api/devs"), c.answer);
        w->GetIconPathsFromCS3();
        EXPECT_EQ(w->ListBoxIconPaths->ListCount(), 3);
        EXPECT_EQ(testsupport::shownMessages(), QStringList(QString::fromUtf8(c.shown)));
    }
    settings().gLanguage = 0;
}

TEST_F(IconPathsFromStationTest, MountPointsGoIntoIconRequestsEncoded)
{
    WindowUDPSetup* w = WindowUDPSetup::instance();
    http.notFoundBody.clear();
    http.setFile(QStringLiteral("/app/api/devs"),
                 R"({"usb": [{"_typ": "65280", "_name": "odd", "path": "/media/usb 0&x=1#"}]})");
    w->GetIconPathsFromCS3();
    ASSERT_EQ(w->ListBoxIconPaths->ListCount(), 4);
    // Rows 0 and 3 stay ticked, so the one icon is asked for twice: the first place answers not
    // found, and the second is the medium in row 3.
    for (qint64 r : {1, 2})
        w->ListBoxIconPaths->SetCellCheck(r, 0, false);
    http.requests.clear();
    files().GetFileFromURLCS3(QStringLiteral("/icons/a b.png"));
    ASSERT_EQ(http.requests.size(), 2);
    // Space, &, = and # become %20, %26, %3D and %23, while the slashes stay. Left as they are, &
    // would start a new query item and # would cut the rest off.
    EXPECT_EQ(http.requests[1], QStringLiteral("/app/assets/lok/a%20b.png?path=/media/usb%200%26x%3D1%23/cs3/lokicons"));
}
}
