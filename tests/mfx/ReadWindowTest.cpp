/*
 * Tests the mfx programming window as a user meets it, by typing, clicking and closing, with
 * either a recording channel or a simulated station behind it. The window's core carries out the
 * transfers and holds the state, and the widgets show that state a little later. The tests
 * therefore let the event loop run before they look at the display. Much of the code covers how a
 * transfer ends: by answer, cancel, time-out, lost connection or a closed window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <optional>

#include "RecordingChannel.h"
#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "TrafficLogTestSupport.h"
#include "UdpLoopback.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuRegistry.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/TickClock.h"
#include "shell/AppMenus.h"

namespace {

// Opens a fresh window for each test and disposes of it afterwards.
class ReadWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().gDevice = 13;
        w = mfx::NewMfxProgrammingWindow();
    }
    void TearDown() override
    {
        if (w)
            w->close();
        // Closing only schedules the deletion. Sending the deferred events here destroys the
        // window now, so it cannot still be alive during the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the event loop for 20 ms by waiting for something that never happens, which gives the
    // widgets time to follow the core.
    void settle() { testsupport::waitUntil([] { return false; }, 20); }

    // A guarded pointer, which turns null when the window is deleted. TearDown relies on this when
    // a test has already closed the window.
    QPointer<WindowMfxProgramming> w;
};

TEST_F(ReadWindow, AddressFieldNormalisesOnReturnAndShowsRefusalsInRed)
{
    QTest::keyClicks(w->EditValueMainAddr, QStringLiteral("MFX 5"));
    QTest::keyClick(w->EditValueMainAddr, Qt::Key_Return);
    settle();
    // The prefix becomes part of the number: MFX 5 is 16384 + 5 = 16389, or 4005h.
    EXPECT_EQ(w->EditValueMainAddr->text(), QStringLiteral("16389"));
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->text().isEmpty());

    // Typed keys are added to the text already there, so the field has to be emptied first.
    w->EditValueMainAddr->clear();
    QTest::keyClicks(w->EditValueMainAddr, QStringLiteral("DCC 3"));
    QTest::keyClick(w->EditValueMainAddr, Qt::Key_Return);
    settle();
    // DCC 3 is likewise turned into a number, 49152 + 3 = 49155, and stays in the field although
    // the window refuses it as an M4 address.
    EXPECT_EQ(w->EditValueMainAddr->text(), QStringLiteral("49155"));
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("No valid M4-address."));
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")));
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->font().bold());
}

// Until there is a status to show, the status line asks for the UID in the window's language, and
// follows the user to another one; a status stays as it came through every relabelling.
TEST_F(ReadWindow, TheUidHintSpeaksTheWindowsLanguageAndAStatusStays)
{
    const qint64 language = settings().gLanguage;
    // Language 10 has no hint of its own here and gets the English one, the same as language 0.
    struct Case {
        qint64 language;
        const char* hint;
    } cases[] = {{2, "<-- UID hier eintragen"}, {1, "<-- s.v.p. écrivez l'UID ici"},
                 {11, "<-- UID をここに書き入れなさい"}, {10, "<-- enter the UID here"}, {0, "<-- enter the UID here"}};
    for (const Case& c : cases) {
        appMenuCommands().SetLanguage(c.language);
        menus::relabel(w);
        // The hints contain accented and Japanese characters, so the literals are read as UTF-8.
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QString::fromUtf8(c.hint)) << c.language;
    }
    // A window opened in German asks in German before anything relabels it.
    appMenuCommands().SetLanguage(2);
    QPointer<WindowMfxProgramming> german = mfx::NewMfxProgrammingWindow();
    EXPECT_EQ(german->HinweisTextSchreibErfolg->text(), QStringLiteral("<-- UID hier eintragen"));
    german->close();

    QTest::keyClicks(w->EditValueMainAddr, QStringLiteral("DCC 3"));
    QTest::keyClick(w->EditValueMainAddr, Qt::Key_Return);
    settle();
    const QString refusal = w->HinweisTextSchreibErfolg->text();
    EXPECT_FALSE(refusal.isEmpty());
    // Makes sure the text is a real status. If it were still the hint, the loop below would prove
    // nothing about a status being kept.
    EXPECT_NE(refusal, QStringLiteral("<-- UID hier eintragen"));
    for (qint64 other : {1, 0, 11}) {
        appMenuCommands().SetLanguage(other);
        menus::relabel(w);
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), refusal) << other;
    }
    // Put the language back, since other tests here compare against English texts.
    appMenuCommands().SetLanguage(language);
    menus::relabel(w);
}

TEST_F(ReadWindow, ReadShowsBusyAndCancelUntilCancelled)
{
    // This channel records the request and never answers, so the read stays pending until the test
    // cancels it.
    testsupport::RecordingChannel channel;
    w->SetLocalID(16389);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    settle();
    ASSERT_EQ(channel.summary().size(), 1);
    // Only the beginning is compared, because the rest of the text depends on the syntax setting.
    EXPECT_TRUE(channel.summary()[0].startsWith(QStringLiteral("GetCVmfxLokBlockbeschreibung(16389,0")));
    EXPECT_TRUE(w->ChasingArrows1->isVisible());
    EXPECT_TRUE(w->PushButtonM4Cancel->isEnabled());
    EXPECT_FALSE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
    QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(w->ChasingArrows1->isVisible());
    EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
}

TEST_F(ReadWindow, ChoicesReachTheSettingsAndTheReadSelection)
{
    // One row for each delay from 0 to 360 ticks, so the row number is itself the number of ticks.
    EXPECT_EQ(w->PopupMenuDelayBetweenTwoCVReads->count(), 361);
    EXPECT_EQ(WindowMfxProgramming::DelayRowText(0), QStringLiteral("    0 ms"));
    EXPECT_EQ(WindowMfxProgramming::DelayRowText(5), QStringLiteral("  83 ms"));
    // Milliseconds are ticks * 1000 / 60 with the fraction cut off: 7 ticks are 116.67 ms and show
    // as 116, not 117. Numbers of fewer than three digits get two spaces for each missing digit.
    EXPECT_EQ(WindowMfxProgramming::DelayRowText(7), QStringLiteral("116 ms"));
    EXPECT_EQ(WindowMfxProgramming::DelayRowText(360), QStringLiteral("6000 ms"));
    EXPECT_EQ(w->PopupMenuDelayBetweenTwoCVReads->itemText(120), QStringLiteral("2000 ms"));
    // Sent by hand because the combo box emits this signal only for a user's choice, not when the
    // row is set from code.
    emit w->PopupMenuDelayBetweenTwoCVReads->activated(30);
    EXPECT_EQ(settings().gDelayTicksBetweenMfxCVRead, 30);

    // Choosing the second decoder type swaps the preselected areas, here motor for semaphore, but
    // leaves the option to clear old values switched on.
    w->RadioButtonM4RootReadLocoOrSignal[1]->click();
    settle();
    EXPECT_FALSE(w->ReadBoxes[mfx::MfxStructureRead::kReadMotor]->isChecked());
    EXPECT_TRUE(w->ReadBoxes[mfx::MfxStructureRead::kReadSemaphore]->isChecked());
    EXPECT_TRUE(w->ReadBoxes[mfx::MfxStructureRead::kClearValuesOnNewSearch]->isChecked());
    w->ReadBoxes[mfx::MfxStructureRead::kReadBasicValues]->click();
    // The click turned the box off, and the core must know of it without any further step.
    EXPECT_FALSE(w->core().readBox[mfx::MfxStructureRead::kReadBasicValues]);
}

// A press on a what-to-read label inverts its own box, and only that one; the core's selection
// follows. A second press puts it back, and so does a double-click, whose second press comes as
// a double-click event.
TEST_F(ReadWindow, APressOnAReadLabelFlipsOnlyItsOwnBox)
{
    using mfx::MfxStructureRead;
    for (int i = 0; i < MfxStructureRead::kReadBoxCount; ++i) {
        // Taken anew for each label, as the starting state differs from box to box.
        std::array<bool, MfxStructureRead::kReadBoxCount> before{};
        for (int k = 0; k < MfxStructureRead::kReadBoxCount; ++k)
            before[size_t(k)] = w->ReadBoxes[size_t(k)]->isChecked();
        // A press without a release, since the box has to change on the press itself.
        QTest::mousePress(w->ReadBoxLabels[size_t(i)], Qt::LeftButton, {}, QPoint(4, 4));
        for (int k = 0; k < MfxStructureRead::kReadBoxCount; ++k) {
            const bool flipped = k == i;
            // The inequality works as an exclusive or: the pressed label's box must be the
            // opposite of before, and the others must be unchanged. A box that was on and is
            // pressed gives true != true, so off is expected.
            EXPECT_EQ(w->ReadBoxes[size_t(k)]->isChecked(), before[size_t(k)] != flipped) << "label " << i << ", box " << k;
            EXPECT_EQ(w->core().readBox[size_t(k)], before[size_t(k)] != flipped) << "label " << i << ", box " << k;
        }
        QTest::mousePress(w->ReadBoxLabels[size_t(i)], Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(w->ReadBoxes[size_t(i)]->isChecked(), before[size_t(i)]) << "label " << i;
        EXPECT_EQ(w->core().readBox[size_t(i)], before[size_t(i)]) << "label " << i;
        // Two presses in quick succession must cancel out. If the double-click event were ignored,
        // only the first would count and the box would end up inverted.
        testsupport::doubleClick(w->ReadBoxLabels[size_t(i)], QPoint(4, 4));
        EXPECT_EQ(w->ReadBoxes[size_t(i)]->isChecked(), before[size_t(i)]) << "label " << i << ", double-click";
        EXPECT_EQ(w->core().readBox[size_t(i)], before[size_t(i)]) << "label " << i << ", double-click";
    }
}

TEST_F(ReadWindow, ClosingDuringAWaitEndsItAndUnregistersTheWindow)
{
    // Kept in an optional so that the simulated time can be ended before the window is destroyed
    // and the results are checked.
    std::optional<testsupport::SimulatedClock> clock(std::in_place);
    testsupport::RecordingChannel channel;
    w->SetLocalID(16389);
    // The guarded pointer will be null after the close, so the plain address is kept to ask
    // whether the window is still registered.
    auto* raw = w.data();
    EXPECT_TRUE(can::CANReceivers::instance().hasMfxWindow(raw));
    // The timer cannot fire until the event loop runs, which happens inside the wait of the read
    // started on the next line. The window is thus closed from within its own running call.
    QTimer::singleShot(0, w, [this] { w->close(); });
    w->core().ReadAllOutputsGroupEntries({{41, 4}, {42, 4}, {43, 4}});
    clock.reset();
    // The deletion must wait until that call has returned, as the core was still in use until
    // then. It is carried out here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(can::CANReceivers::instance().hasMfxWindow(raw));
    // Three entries were requested but only the first was sent, so the close ended the sequence as
    // well as the wait.
    EXPECT_EQ(channel.calls.size(), 1u);
}

// The station goes away while the window waits for its answer: a read and a write each end at
// once, in red, with Cancel off and Read usable again, rather than wait for an answer that cannot
// come (the write's own time-out is far away).
TEST_F(ReadWindow, ALostTcpConnectionEndsThePendingReadOrWrite)
{
    AppSettings& a = settings();
    a.gUseEthernet = true;
    a.gDelayTicksBetweenMfxCVRead = 1;
    // 3600 ticks are 60 s, far beyond the 5 s allowed below. A write that ended only through its
    // time-out would fail the test.
    a.gDelayTicksTimeoutMfxCVWrite = 3600;
    const std::function<void()> transfers[] = {
        [this] { QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton); },
        [this] { w->transfer().SendSingleCVMFXValue(41, 1, 7); },
    };
    // Both transfers use the same window, so the second round also shows that the window is usable
    // again after a lost connection.
    for (const auto& start : transfers) {
        StationSim sim;
        ASSERT_TRUE(sim.start());
        // A station that is switched off as soon as the request reaches it.
        sim.addHandler([](StationSim& s, const QByteArray&, StationSim::Transport) {
            s.closeTcpClients();
            return true;
        });
        BroadcastCU* out = nullptr;
        BroadcastCU* in = nullptr;
        EthernetCU* tcp = nullptr;
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Tcp, out, in, tcp));
        w->SetLocalID(16389);
        // Without this the message of the first round could still be there and pass for that of
        // the second.
        w->core().statusText.clear();
        start();
        // A read and a write are tracked by different flags, so the wait covers them all and
        // serves both rounds.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return !w->core().busyVisible && !w->core().transferRunning && !w->core().thisReadingIsPending; },
            5000));
        settle();
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), mfx::phrase("ConnectionLost"));
        EXPECT_TRUE(w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")));
        EXPECT_FALSE(w->ChasingArrows1->isVisible());
        EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
        EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
        EXPECT_FALSE(tcp->CheckPort());
    }
}

// The connection went while the window was idle: a read started afterwards used to show the
// busy marker for ever, its frame only logged as not sent.
TEST_F(ReadWindow, AReadStartedAfterTheStationClosedEndsAtOnceWithItsMessage)
{
    settings().gUseEthernet = true;
    StationSim sim;
    ASSERT_TRUE(sim.start());
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Tcp, out, in, tcp));
    sim.closeTcpClients();
    // The close has to be noticed on this side first. Otherwise the click could still find an open
    // connection and test the case of a connection lost during a read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tcp->CheckPort(); }, 5000));
    w->SetLocalID(16389);
    // Emptied just before the click, so that the entry checked at the end can come only from this
    // read.
    testsupport::clearTrafficLog();
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    // Over before the click returns: nothing is left waiting for an answer.
    EXPECT_FALSE(w->core().thisReadingIsPending);
    EXPECT_FALSE(w->core().busyVisible);
    settle();
    // A different message from the one for a connection lost during a transfer, as here nothing
    // could be sent at all.
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("Device offline or not supported"));
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")));
    EXPECT_FALSE(w->ChasingArrows1->isVisible());
    EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
    EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
    EXPECT_TRUE(testsupport::trafficLogTexts().contains(QStringLiteral("sending failed - not connected")));
    testsupport::closeApplicationChannels(out, in, tcp);
}

// The station stops answering at the basic values that end an identification read: over TCP
// its connection closes, over UDP it just falls silent. Either way the read stops there, and
// the status line still says why when it has ended.
TEST_F(ReadWindow, AStationThatStopsAnsweringMidSequenceLeavesItsFailureInTheStatusLine)
{
    AppSettings& a = settings();
    a.gUseEthernet = true;
    a.gDelayTicksBetweenMfxCVRead = 1;
    a.gDelayTicksTimeoutMfxCVWrite = 30;
    a.gBroadCastAcceptInFromAll = true;
    struct Case {
        StationSim::Transport transport;
        QString status;
    };
    // The time-out message names the request that went unanswered, so it also shows where the read
    // stopped.
    const Case cases[] = {
        {StationSim::Transport::Udp, QStringLiteral("Error: Read-Timeout 4005h: CV 9h, idx 1h")},
        {StationSim::Transport::Tcp, mfx::phrase("ConnectionLost")},
    };
    for (const Case& c : cases) {
        const bool udp = c.transport == StationSim::Transport::Udp;
        SCOPED_TRACE(udp ? "UDP" : "TCP");
        StationSim sim;
        ASSERT_TRUE(sim.start());
        SimMfxDecoder decoder;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json"))));
        // The decoder's name (16 bytes of CV 9 from index 1) is the first of the basic values.
        sim.addHandler([&](StationSim& s, const QByteArray& f, StationSim::Transport) {
            // Index and CV share two bytes as index * 1024 + CV. For index 1 and CV 9 that is
            // 1033, or 0409h, hence 04h followed by 9. The next byte is the count of 16.
            const bool nameRead = f.size() == 13 && quint8(f[1]) == 0x0E && quint8(f[9]) == 0x04
                                  && quint8(f[10]) == 9 && quint8(f[11]) == 16;
            if (!nameRead)
                return false;
            if (udp) {
                // The decoder still receives and lists this request but sends nothing back, which
                // is why it can be found as the last one below.
                decoder.noAnswer = true;
                return false;
            }
            s.closeTcpClients();
            return true;
        });
        decoder.attach(sim);
        BroadcastCU* out = nullptr;
        BroadcastCU* in = nullptr;
        EthernetCU* tcp = nullptr;
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, c.transport, out, in, tcp));
        w->SetLocalID(decoder.address);
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        // The whole structure read runs before the name is asked for, so this needs a far longer
        // limit than the other waits.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        settle();
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), c.status);
        EXPECT_TRUE(w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")));
        EXPECT_FALSE(w->ChasingArrows1->isVisible());
        EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
        EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
        if (udp) {
            // The basic values would continue with the symbol, so any request after the name would
            // mean that the read had not stopped.
            EXPECT_EQ(decoder.requests.last(), QStringLiteral("read 9,1,16"));   // nothing after it
        }
        testsupport::closeApplicationChannels(out, in, tcp);
    }
}

// A datagram goes out whether or not a station listens: with no station at all the read waits
// for its answer, as over a slow one, until the user cancels (or the answer time-out ends it).
TEST_F(ReadWindow, OverUdpWithNoStationTheReadWaitsUntilCancelOrItsTimeOut)
{
    settings().gUseEthernet = true;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    {
        // Lives only in this block. The channels are connected to it and stay open when it is
        // gone, so the read below is sent to a port where nobody listens.
        StationSim gone;
        ASSERT_TRUE(gone.start());
        ASSERT_TRUE(testsupport::connectApplicationTo(gone, StationSim::Transport::Udp, out, in, tcp));
    }
    w->SetLocalID(16389);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    // Longer than settle, to give an error that should not appear enough time to show up.
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(w->ChasingArrows1->isVisible());
    // An empty line means that no failure was reported and the read is simply waiting.
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->text().isEmpty()) << w->HinweisTextSchreibErfolg->text().toStdString();
    EXPECT_FALSE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
    QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(w->ChasingArrows1->isVisible());
    EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
    testsupport::closeApplicationChannels(out, in, tcp);
}

TEST_F(ReadWindow, AnIdentificationReadOverUdpFillsTheLists)
{
    AppSettings& a = settings();
    a.gEthernetProtocol = 1;
    a.gSyntax = 61;
    a.gUseEthernet = true;
    a.gDelayTicksBetweenMfxCVRead = 1;
    a.gBroadCastAcceptInFromAll = true;
    StationSim sim;
    ASSERT_TRUE(sim.start());
    SimMfxDecoder decoder;
    ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/loco-decoder.json"))));
    decoder.attach(sim);
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    ASSERT_TRUE(testsupport::connectApplicationUdpTo(sim, out, in));
    w->SetLocalID(decoder.address);
    // A second window with another decoder's address hears nothing of this one, and one with
    // an empty field is not told about every answer that passes.
    QPointer<WindowMfxProgramming> other = mfx::NewMfxProgrammingWindow();
    // One address higher, 16390, so the answers for 16389 pass this window by.
    other->SetLocalID(decoder.address + 1);
    QPointer<WindowMfxProgramming> empty = mfx::NewMfxProgrammingWindow();
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
    settle();
    EXPECT_EQ(w->ListboxM4RootElements->ListCount(), 10);
    // The first directory is the motor block. Its six rows stand for CV 13 to 18, so row 5 is the
    // speed table at CV 18.
    EXPECT_EQ(w->ListboxM4Directory[0]->ListCount(), 6);
    EXPECT_EQ(w->ListboxM4Directory[0]->Cell(5, 2), QStringLiteral("Speed table"));
    // Group offsets count in steps of four CVs: 3h gives 3 * 4 = 12, the start of the motor block.
    EXPECT_EQ(w->ListboxM4RootGroupOffsets->Cell(0, 1), QStringLiteral("3h => CV 12"));
    // The sixth byte of the root description gives the number of root elements, which matches the
    // ten rows checked above.
    EXPECT_EQ(w->ListboxM4RootBlockbeschreibung->Cell(5, 1), QStringLiteral("10"));
    EXPECT_EQ(other->ListboxM4RootElements->ListCount(), 0);
    EXPECT_EQ(other->EditValueMainAddr->text(), QStringLiteral("16390"));
    // The hint must still be there. If this window had taken the passing answers as its own, a
    // status could have replaced it.
    EXPECT_EQ(empty->HinweisTextSchreibErfolg->text(), QStringLiteral("<-- enter the UID here"));
    EXPECT_EQ(empty->ListboxM4RootElements->ListCount(), 0);
    empty->close();

    QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
    // Waits for row 6, the furthest row checked here, because the version strings are read from
    // the decoder after the click and are not there at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->ListboxM4VersionStrings->Cell(6, 1).isEmpty(); }, 5000));
    settle();
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(0, 1), QStringLiteral("manID = 131"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(2, 2), QStringLiteral("2012.03.05"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(6, 1), QStringLiteral("1.0"));
    other->close();
    out->close();
    in->close();
}

}
