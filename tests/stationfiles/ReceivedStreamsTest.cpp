// Configuration data streams received from a station over TCP into the table editor: what the
// user is told of a damaged stream, and the questions asked while further streams arrive.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtEndian>

#include "TrafficLogTestSupport.h"
#include "WindowMetaInfosFixture.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/ZlibModule.h"
#include "shell/WindowMain.h"

using namespace metainfostest;

namespace {
QByteArray locoFile(const char* first, const char* second)
{
    return QByteArray("[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x4006\n .name=") + first
           + "\n .sid=0x5\nlokomotive\n .uid=0x12\n .name=" + second
           + "\n .sid=0x12\n .vmax=255\n .vmin=13\n .av=6\n .bv=3\n";
}

class ReceivedStreams : public WindowMetaInfosTest {
protected:
    StationSim sim;
    void SetUp() override
    {
        WindowMetaInfosTest::SetUp();
        ASSERT_TRUE(sim.start());
        settings().gDevice = 13;
        settings().gEthernetProtocol = 0;
        settings().gSyntax = 51;
        StationConnection& a = connection();
        a.ReserveEthernetTCPSocketsInRAM();
        a.gEthernetDevice->InitEthernet();
        a.gEthernetDevice->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
        ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));
        testsupport::clearTrafficLog();
    }
    void TearDown() override
    {
        connection().gEthernetDevice->abort();
        WindowMetaInfosTest::TearDown();
    }
    static int streamsFound()
    {
        return int(testsupport::trafficLogTexts().filter(QStringLiteral("Found datastream")).size());
    }
    // The user asks for the stream of that index in the File menu, and it comes in whole.
    void receive(qint64 index, const QByteArray& text)
    {
        sim.setConfigText(StationFiles::DatastreamName(index), text);
        const int before = streamsFound();
        files()._GetDatastreamCS3SubMenuItem_Action(index);
        ASSERT_TRUE(testsupport::waitUntil([&] { return streamsFound() > before; }));
    }
    static QStringList names(const WindowMetaInfos* w)
    {
        return column(w->ListBox1, w->GetColumnByIdentifierInHeading(w->ListBox1, "name"));
    }
    // The user edits the first loco's name in place.
    static void editFirstName(WindowMetaInfos* w, const QString& name)
    {
        commit(w->ListBox1, 0, w->GetColumnByIdentifierInHeading(w->ListBox1, "name"), name);
        ASSERT_TRUE(w->thisChanged());
        EXPECT_TRUE(w->isWindowModified());
    }
    static QString noticeText(const WindowMetaInfos* w)
    {
        QMessageBox* notice = w->DamageNotice();
        return notice && notice->isVisible() ? notice->text() : QString();
    }
};
}

// A stream whose CRC or length does not match is delivered as it came, with a message beside its
// window that names the file and what was wrong; the next sound stream takes the message away.
TEST_F(ReceivedStreams, DamagedStreamsOpenWithTheirMessageBesideTheWindow)
{
    const qint64 lokliste = 17;   // sent as it is, not compressed: a short announce still opens
    const QByteArray text = locoFile("BR 01", "V 200");
    const struct {
        StationSim::StreamFault fault;
        QStringList rows;
        QStringList told;
    } cases[] = {
        {StationSim::StreamFault::None, {"BR 01", "V 200"}, {}},
        {StationSim::StreamFault::WrongCrc, {"BR 01", "V 200"},
         {"The data stream \"lokliste\" arrived damaged.", "Its checksum does not match its data"}},
        {StationSim::StreamFault::ShortAnnounce, {"BR 01"},   // cut where the second entry begins
         {"\"lokliste\"", QStringLiteral("More data followed than the %1 bytes it announced").arg(text.size() / 2)}},
        {StationSim::StreamFault::None, {"BR 01", "V 200"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fault));
        sim.streamFault = c.fault;
        receive(lokliste, text);
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);   // one window, refilled each time
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(names(w), c.rows);
        const QString told = noticeText(w);
        EXPECT_EQ(told.isEmpty(), c.told.isEmpty()) << told.toStdString();
        for (const QString& part : c.told)
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
    }

    // In the user's language, and also when the window was closed: it comes back with it.
    settings().gLanguage = 2;
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    w->close();
    ASSERT_TRUE(w->isHidden());
    sim.streamFault = StationSim::StreamFault::WrongCrc;
    receive(lokliste, text);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(noticeText(w).startsWith(QString::fromUtf8("Der Datenstrom „lokliste“ ist beschädigt angekommen. "
                                                           "Seine Prüfsumme passt nicht")))
        << noticeText(w).toStdString();
    // Dismissed, it stays away while the window stays; closed and shown again, the window still
    // shows the damaged file, and its message comes back.
    QTest::keyClick(w->DamageNotice(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(noticeText(w).isEmpty());
    w->close();
    w->show();
    EXPECT_FALSE(noticeText(w).isEmpty());
    // The language switched since the file came: shown again, the notice speaks the new one.
    settings().gLanguage = 0;
    w->close();
    w->show();
    EXPECT_TRUE(noticeText(w).startsWith("The data stream \"lokliste\" arrived damaged.")) << noticeText(w).toStdString();

    // The window low on the screen: the notice's whole frame stays on the screen, beside it.
    const QRect room = w->screen()->availableGeometry();
    w->move(room.left(), room.bottom() - w->frameGeometry().height() / 3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->DamageNotice());
    const QRect notice = w->DamageNotice()->frameGeometry();
    EXPECT_TRUE(room.contains(notice)) << notice.y() << "+" << notice.height() << " in " << room.height();
    EXPECT_FALSE(notice.intersects(w->frameGeometry()));
}

// The user closed the window and asks for the file again: the window that gets it comes back,
// with the new rows, rather than taking the file out of sight.
TEST_F(ReceivedStreams, AFileReceivedForAClosedWindowShowsItAgain)
{
    const qint64 lokliste = 17;
    receive(lokliste, locoFile("BR 01", "V 200"));
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    w->close();
    ASSERT_TRUE(w->isHidden());
    receive(lokliste, locoFile("BR 03", "V 100"));
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(names(w), QStringList({"BR 03", "V 100"}));
}

// A packed stream that cannot be read is not opened: the user is told which file and why, in
// the user's language, and the window that holds the file from before keeps it, edits and all.
TEST_F(ReceivedStreams, PackedStreamsThatCannotBeReadChangeNothingAndSaySo)
{
    if (zlibModule::Version().isEmpty())
        GTEST_SKIP() << "zlib is not installed";
    const qint64 loks = 7;
    const struct {
        StationSim::StreamFault fault;
        int language;
        QStringList told;
    } cases[] = {
        {StationSim::StreamFault::ChangedByte, 0,
         {"The data stream \"loks\" arrived damaged and was not opened.", "Its checksum does not match its data",
          "No window was changed"}},
        {StationSim::StreamFault::ShortAnnounce, 0,
         {"\"loks\" arrived damaged and was not opened.", "Its packed data cannot be unpacked.",
          "More data followed than the"}},
        {StationSim::StreamFault::ChangedByte, 2,
         {QString::fromUtf8("Der Datenstrom „loks“ ist beschädigt angekommen und wurde nicht geöffnet."),
          QString::fromUtf8("Seine Prüfsumme passt nicht")}},
    };
    for (const bool windowOpen : {false, true}) {
        testsupport::closeTableWindows();
        if (windowOpen) {
            sim.streamFault = StationSim::StreamFault::None;
            receive(loks, locoFile("BR 01", "V 200"));
            editFirstName(WindowMetaInfos::AllWindows().first(), QStringLiteral("edited"));
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "window " << windowOpen << " fault " << int(c.fault));
            settings().gLanguage = c.language;
            sim.streamFault = c.fault;
            sim.setConfigText(QStringLiteral("loks"), locoFile("X 1", "X 2"));
            testsupport::clearShown();
            testsupport::clearTrafficLog();
            files()._GetDatastreamCS3SubMenuItem_Action(loks);
            ASSERT_TRUE(testsupport::waitUntil([] { return !testsupport::shownMessages().isEmpty(); }));
            const QString told = testsupport::shownMessages().join(QLatin1Char('\n'));
            for (const QString& part : c.told)
                EXPECT_TRUE(told.contains(part)) << told.toStdString();
            EXPECT_EQ(streamsFound(), 0);
            EXPECT_FALSE(testsupport::trafficLogTexts().filter(QStringLiteral("stream refused")).isEmpty());
            const QList<WindowMetaInfos*> windows = WindowMetaInfos::AllWindows();
            ASSERT_EQ(windows.size(), windowOpen ? 1 : 0);
            if (windowOpen) {
                EXPECT_EQ(names(windows.first()), (QStringList{"edited", "V 200"}));
                EXPECT_TRUE(windows.first()->thisChanged());
                EXPECT_TRUE(noticeText(windows.first()).isEmpty());
            }
        }
    }
    settings().gLanguage = 0;
}

// A station that announces stream after stream too long to take, or sends packed streams too
// short to unpack: the refusals are told after the frames are handled, one box per kind
// whatever length or name each came with, the others counted into it in the user's language;
// those that come while a box stands go into it too, however many.
TEST_F(ReceivedStreams, RefusedStreamsAreToldInOneBoxPerKindAfterTheFrames)
{
    const auto announced = [&](quint32 length) {
        QByteArray data(6, '\0');
        qToBigEndian(length, data.data());
        return sim.frame(0x21, false, data);
    };
    const QByteArray tooLong = announced(0x10000000);
    // A packed "loks" whose data ends before its size: it cannot be unpacked.
    const QByteArray tooShort = sim.frame(0x20, true, QByteArray("loks\0\0\0\0", 8))
                                + sim.frame(0x21, false, QByteArray::fromHex("000000020000"))
                                + sim.frame(0x21, false, QByteArray::fromHex("1234000000000000"));
    const auto refused = [] { return testsupport::trafficLogTexts().filter(QStringLiteral("stream refused")).size(); };
    const auto times = [](const QByteArray& bytes, int n) { return bytes.repeated(n); };
    QByteArray lengths;
    for (quint32 i = 0; i < 50; ++i)
        lengths += announced(0xF0000000u + i);
    const char* const announcedWords = "announced";
    const char* const unpackWords = "cannot be unpacked";
    const struct {
        const char* what;
        QByteArray frames;
        qsizetype refusals;
        int language;
        QList<std::pair<const char*, const char*>> boxes;   // words in each box, and how it ends
    } cases[] = {
        {"the same", times(tooLong, 50), 50, 0, {{announcedWords, "\u2026 and 49 more"}}},
        {"the same, German", times(tooLong, 50), 50, 2, {{"kündigte", "\u2026 und 49 weitere"}}},
        {"other lengths", lengths, 50, 0, {{"4026531840 bytes", "\u2026 and 49 more"}}},
        {"two kinds in turn", times(tooLong + tooShort, 2), 4, 0,
         {{announcedWords, "\u2026 and 1 more"}, {unpackWords, "\u2026 and 1 more"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings().gLanguage = c.language;
        testsupport::clearShown();
        testsupport::clearTrafficLog();
        sim.sendTcpBytes(c.frames);
        ASSERT_TRUE(testsupport::waitUntil([&] { return refused() == c.refusals; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return testsupport::shownMessages().size() >= c.boxes.size(); }));
        QCoreApplication::processEvents();
        const QStringList shown = testsupport::shownMessages();
        ASSERT_EQ(shown.size(), c.boxes.size()) << shown.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(shown[i].contains(QString::fromUtf8(c.boxes[i].first))) << shown[i].toStdString();
            EXPECT_TRUE(shown[i].endsWith(QString::fromUtf8(c.boxes[i].second))) << shown[i].toStdString();
        }
    }
    settings().gLanguage = 0;

    // The user leaves the box standing while the other kind comes, and 9,000 more of its own.
    testsupport::clearTrafficLog();
    const auto hook = helpers().messageHook;
    QStringList boxes;
    helpers().messageHook = [&](const QString& text) {
        boxes << text;
        if (boxes.size() > 1)
            return;
        sim.sendTcpBytes(tooShort + tooLong + tooShort);
        for (int lot = 0; lot < 9; ++lot)
            sim.sendTcpBytes(times(tooLong, 1000));
        testsupport::waitUntil([&] { return refused() == 9004; }, 20000);
    };
    sim.sendTcpBytes(tooLong);
    const bool allRefused = testsupport::waitUntil([&] { return refused() == 9004 && boxes.size() == 2; }, 20000);
    QCoreApplication::processEvents();
    helpers().messageHook = hook;
    ASSERT_TRUE(allRefused) << refused() << ": " << boxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes[1].contains(QLatin1String(unpackWords)) && boxes[1].endsWith(QString::fromUtf8("\u2026 and 1 more")))
        << boxes[1].toStdString();

    // A real box that stands: its count catches up with the last refusal.
    testsupport::clearTrafficLog();
    helpers().messageHook = nullptr;
    const QString all = QString::fromUtf8("\u2026 and 9000 more");
    bool flooded = false;
    QString standing;
    QElapsedTimer since;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!flooded) {
            flooded = true;
            since.start();
            for (int lot = 0; lot < 9; ++lot)
                sim.sendTcpBytes(times(tooLong, 1000));
        }
        standing = box->text();
        // The box runs its own loop inside the wait below: it is closed whatever comes.
        if ((refused() == 9001 && standing.endsWith(all)) || since.elapsed() > 20000)
            box->accept();
    });
    look.start(20);
    sim.sendTcpBytes(tooLong);
    EXPECT_TRUE(testsupport::waitUntil([&] { return flooded && !QApplication::activeModalWidget(); }, 30000));
    look.stop();
    helpers().messageHook = hook;
    EXPECT_EQ(refused(), 9001);
    EXPECT_TRUE(standing.endsWith(all)) << standing.toStdString();
}

// The station goes away while a stream comes: the user is told, in the language in force, which
// file did not come and how much of it did; no window opens and an open one keeps its file.
TEST_F(ReceivedStreams, AStreamCutOffByTheLinkClosingIsTold)
{
    const qint64 lokliste = 17;
    const QByteArray payload = StationSim::configPayload(QStringLiteral("lokliste"), locoFile("BR 01", "V 200"));
    QList<QByteArray> frames;
    StationSim::streamFrames(payload, sim.hash, &frames);
    ASSERT_GT(frames.size(), 4);
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        settings().gLanguage = language;
        StationConnection& a = connection();
        if (!a.gEthernetDevice->CheckPort()) {
            a.gEthernetDevice->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
            ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));
        }
        testsupport::clearShown();
        files()._GetDatastreamCS3SubMenuItem_Action(lokliste);   // the station has no text: it stays silent
        for (int i = 0; i < 4; ++i)
            sim.sendFrame(frames[i], StationSim::Transport::Tcp);
        sim.closeTcpClients();
        ASSERT_TRUE(testsupport::waitUntil([] { return !testsupport::shownMessages().isEmpty(); }));
        const QString told = testsupport::shownMessages().join(QLatin1Char('\n'));
        const QString expected =
            language == 0 ? QStringLiteral("The data stream \"lokliste\" did not arrive whole and was not opened. "
                                           "The connection to the station ended after 24 of its %1 bytes.")
                          : QString::fromUtf8("Der Datenstrom „lokliste“ ist nicht vollständig angekommen und wurde "
                                              "nicht geöffnet. Die Verbindung zur Zentrale endete nach 24 seiner %1 Bytes.");
        EXPECT_TRUE(told.startsWith(expected.arg(payload.size()))) << told.toStdString();
        EXPECT_TRUE(WindowMetaInfos::AllWindows().isEmpty());
    }
    settings().gLanguage = 0;
}

// Of two windows of one name, a received file goes to the one in front: the user raises each
// in turn through the Window menu, and the stream refills that one, asking first about edits.
TEST_F(ReceivedStreams, AReceivedFileGoesToTheFrontWindowOfItsName)
{
    const qint64 lokliste = 17;
    receive(lokliste, locoFile("BR 01", "V 200"));
    QPointer<WindowMetaInfos> edited = WindowMetaInfos::AllWindows().first();
    editFirstName(edited, QStringLiteral("edited"));
    testsupport::answerQuestions([&] { receive(lokliste, locoFile("X 1", "X 2")); },
                                 {[](QDialog& q) { testsupport::pressKey(q, Qt::Key_Escape); }});   // a new window
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 2);
    QPointer<WindowMetaInfos> copy =
        WindowMetaInfos::AllWindows().first() == edited ? WindowMetaInfos::AllWindows().last() : WindowMetaInfos::AllWindows().first();
    auto raise = [](QWidget* w) {
        appMenus().CheckWindowListMenu(nullptr);
        for (qint64 i = 0; MenuItem* entry = appMenus().WindowListMenuItem(i); ++i)
            if (entry->Window == w) {
                ASSERT_TRUE(menus::choose(nullptr, *entry));
                return;
            }
        FAIL() << "not in the Window menu";
    };

    raise(edited);
    const QStringList asked = testsupport::answerQuestions(
        [&] { receive(lokliste, locoFile("Y 1", "Y 2")); },
        {[](QDialog& q) { testsupport::pressKey(q, Qt::Key_Return); }});   // replace the edits
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(names(edited), (QStringList{"Y 1", "Y 2"}));
    EXPECT_EQ(names(copy), (QStringList{"X 1", "X 2"}));

    raise(copy);
    receive(lokliste, locoFile("Z 1", "Z 2"));
    EXPECT_EQ(names(copy), (QStringList{"Z 1", "Z 2"}));
    EXPECT_EQ(names(edited), (QStringList{"Y 1", "Y 2"}));
    EXPECT_EQ(WindowMetaInfos::AllWindows().size(), 2);
}

// Streams that arrive for a window while the question about its unsaved edits is open are not
// asked about again: the one answer acts on the newest file, and a damaged newest file says so
// in the question and beside the window.
TEST_F(ReceivedStreams, StreamsArrivingWhileTheReplaceQuestionIsOpenEndWithTheNewest)
{
    if (zlibModule::Version().isEmpty())
        GTEST_SKIP() << "zlib is not installed";
    const qint64 loks = 7;
    const struct {
        int key;                      // the answer to the question
        StationSim::StreamFault lastFault;
        int windows;                  // afterwards
        QStringList edited, newest;   // rows of the edited window, and of the newest file's
    } cases[] = {
        {Qt::Key_Return, StationSim::StreamFault::None, 1, {"Y 1", "Y 2"}, {"Y 1", "Y 2"}},
        {Qt::Key_Escape, StationSim::StreamFault::None, 2, {"edited", "V 200"}, {"Y 1", "Y 2"}},
        {Qt::Key_Return, StationSim::StreamFault::WrongCrc, 1, {"Y 1", "Y 2"}, {"Y 1", "Y 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        testsupport::closeTableWindows();
        sim.streamFault = StationSim::StreamFault::None;
        receive(loks, locoFile("BR 01", "V 200"));
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        QPointer<WindowMetaInfos> edited = WindowMetaInfos::AllWindows().first();
        editFirstName(edited, QStringLiteral("edited"));

        const QStringList asked = testsupport::answerQuestions(
            [&] { receive(loks, locoFile("X 1", "X 2")); },
            {[&](QDialog& question) {
                // While the question is open the station sends the file once more.
                sim.streamFault = c.lastFault;
                receive(loks, locoFile("Y 1", "Y 2"));
                // The question tells of what it now asks about: a damaged file says so.
                const QString text = static_cast<WindowYesNoCancel&>(question).Text();
                EXPECT_EQ(text.contains("\"loks\" arrived damaged"), c.lastFault != StationSim::StreamFault::None)
                    << text.toStdString();
                EXPECT_EQ(QApplication::activeModalWidget(), &question) << "no second question on top";
                testsupport::pressKey(question, c.key);
            }});
        ASSERT_TRUE(edited);
        const QList<WindowMetaInfos*> windows = WindowMetaInfos::AllWindows();
        ASSERT_EQ(windows.size(), c.windows);
        EXPECT_EQ(names(edited), c.edited);
        EXPECT_EQ(edited->thisChanged(), c.key == Qt::Key_Escape);
        WindowMetaInfos* newest = windows.last() == edited ? windows.first() : windows.last();
        EXPECT_EQ(names(newest), c.newest);
        EXPECT_FALSE(newest->thisChanged());
        const bool damaged = c.lastFault != StationSim::StreamFault::None;
        EXPECT_EQ(noticeText(newest).contains("\"loks\" arrived damaged"), damaged)
            << noticeText(newest).toStdString();
        ASSERT_EQ(asked.size(), 1) << asked.join(" | ").toStdString();
        EXPECT_TRUE(asked.first().startsWith("\"loks\" has changes that are not saved."));
        // Nothing further comes later from the question that was answered.
        QCoreApplication::processEvents();
        EXPECT_EQ(names(newest), c.newest);
    }
}

// At quit the save question of a window whose edits a received stream replaced (answered
// Replace on top of it) is withdrawn, and the program ends; answered Open in a new window, the
// save question stays and is answered as before.
TEST_F(ReceivedStreams, TheSaveQuestionAtQuitGoesWhenAStreamReplacedTheEdits)
{
    if (zlibModule::Version().isEmpty())
        GTEST_SKIP() << "zlib is not installed";
    const qint64 loks = 7;
    int quits = 0;
    WindowMain::quitHook = [&] { ++quits; };
    QPointer<WindowMain> start = WindowMain::instance();
    start->show();
    const MenuItem* quit = appMenus().FileQuit();
    ASSERT_TRUE(quit);

    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        testsupport::closeTableWindows();
        settings().gAppIsQuitting = false;
        receive(loks, locoFile("BR 01", "V 200"));
        QPointer<WindowMetaInfos> w = WindowMetaInfos::AllWindows().first();
        editFirstName(w, QStringLiteral("edited"));
        const int quitsBefore = quits;

        QStringList asked = testsupport::answerQuestions([&] { menus::choose(w, *quit); },
            {[&](QDialog& save) {
                 receive(loks, locoFile("Y 1", "Y 2"));
                 // Return replaced the edits and left nothing to save; Escape kept them (the
                 // file opened apart), and the save question is then cancelled.
                 EXPECT_EQ(save.isVisible(), key == Qt::Key_Escape);
                 if (save.isVisible())
                     testsupport::pressKey(save, Qt::Key_Escape);
             },
             [&](QDialog& replace) { testsupport::pressKey(replace, key); }});
        ASSERT_EQ(asked.size(), 2) << asked.join(" | ").toStdString();
        EXPECT_TRUE(asked[0].contains("\"loks\"?")) << asked[0].toStdString();
        EXPECT_TRUE(asked[1].startsWith("\"loks\" has changes that are not saved."));
        ASSERT_TRUE(w);
        if (key == Qt::Key_Return) {
            EXPECT_EQ(names(w), (QStringList{"Y 1", "Y 2"}));
            EXPECT_FALSE(w->thisChanged());
            EXPECT_EQ(quits, quitsBefore + 1) << "nothing was left to ask";
        } else {
            EXPECT_EQ(names(w), (QStringList{"edited", "V 200"}));
            EXPECT_TRUE(w->thisChanged());
            EXPECT_EQ(quits, quitsBefore) << "the save question was cancelled";
            EXPECT_EQ(WindowMetaInfos::AllWindows().size(), 2);
        }
    }
    settings().gAppIsQuitting = false;
    if (start)
        delete start;
}

// Names an older station wrote in Windows-1252, or with stray bytes, arrive in a stream as they
// are in its file: saved unchanged, the file is the station's byte for byte, and an upload gives
// the station back the name it sent.
TEST_F(ReceivedStreams, AStreamedFileKeepsTheBytesOfItsValues)
{
    const QByteArray old = locoFile("A\xFF" "B", "C\xC3(D");
    for (const qint64 index : {qint64(7), qint64(17)}) {   // loks packed, lokliste as it is
        SCOPED_TRACE(index);
        testsupport::closeTableWindows();
        receive(index, old);
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
        EXPECT_EQ(names(w), (QStringList{QString::fromUtf8("A\xC3\xBF" "B"), QString::fromUtf8("C\xC3\x83(D")}));
        const QString saved = dir.filePath(QStringLiteral("saved-%1.cs2").arg(index));
        files().saveAsDialogHook = [&](const QString&, const QString&) { return saved; };
        ASSERT_TRUE(w->_FileSaveAs_Action());
        EXPECT_EQ(readFile(saved), old);
    }
}
