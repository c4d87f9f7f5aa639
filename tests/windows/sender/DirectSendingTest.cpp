/*
 * Checks the window that sends typed lines to the station and lists the answers. Two tables cover
 * the plain functions that turn text into bytes and replies into rows. The other tests use a
 * window that the fixture creates hidden; what it sends is caught by a recording channel, loopback
 * sockets or a simulated station. Replies reach the list through offerToDirectSender(), which
 * passes on one frame for each send, or directly through ResponseToDataAvailable(), which has no
 * such limit. Window and settings are shared by the program, so the fixture sets them up and
 * closes the window around each test.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "RecordingChannel.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "TrafficLogTestSupport.h"
#include "UdpLoopback.h"
#include "channels/BroadcastCU.h"
#include "channels/ChannelSupport.h"
#include "channels/EthernetCU.h"
#include "channels/FrameText.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/ListBox.h"
#include "shell/AppMenus.h"
#include "windows/help/WindowHelp.h"
#include "windows/sender/DirectSendingHelpText.h"
#include "windows/sender/DirectSendingRoad.h"
#include "windows/sender/WindowDirectSending.h"

using channels::ChannelKind;
using channels::Family;

namespace {

// Expected bytes are written with this, not with the reader under test, whose rules differ:
// fromHex() pairs digits from the end, so "ABC" would be 0a bc and not ab 0c.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Closing deletes the window later, from the event loop. Waiting for that makes sure that the next
// Instance() creates a new window instead of returning the one about to go.
void closeSender()
{
    if (WindowDirectSending* w = WindowDirectSending::Existing()) {
        w->close();
        testsupport::waitUntil([] { return !WindowDirectSending::Existing(); }, 2000);
    }
}

class DirectSendingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        a.gLanguage = 0;
        a.gUseEthernet = true;
        // 1 selects UDP, 0 TCP; the TCP test changes it afterwards.
        a.gEthernetProtocol = 1;
        a.gDevice = 13;
        testsupport::clearShown();
        w = WindowDirectSending::Instance();
    }
    void TearDown() override
    {
        closeSender();
    }
    // Types `text` in the mode given, with the endings ticked, and presses Send.
    void send(const QString& text, bool hexMode = true)
    {
        // Index 1 is hex, 0 ASCII. click() also sends the clicked signal, which setChecked() would
        // not.
        w->RadioButtonHexASCII[hexMode ? 1 : 0]->click();
        w->EditFieldSending->setText(text);
        w->PushButtonSende->click();
    }
    QStringList rows() const
    {
        QStringList out;
        for (qint64 r = 0; r < w->ListBoxAntwort->ListCount(); ++r)
            out << w->ListBoxAntwort->Cell(r, 0);
        return out;
    }
    WindowDirectSending* w = nullptr;
};

}   // namespace

// In hex mode blanks and tabs separate groups, and a digit left alone at the end of a group
// becomes a byte of its own: "ABC" gives ab 0c, "7" gives 07. Letters that are no hex digits drop
// out without separating, so "1x2" is 12 and "0x12" is 01 02. Text mode sends UTF-8.
TEST(DirectSendingRoad, TypedLinesBecomeExactBytes)
{
    struct Case {
        const char* text;
        bool hexMode, cr, lf, check;
        QByteArray bytes;
    } cases[] = {
        {"00 0e 6f 6a 07 00 00 40 01 0c 4f 1a 00", true, false, false, false, hex("000e6f6a07000040010c4f1a00")},
        {"000e6f6a 7 00 00 40 01 0c 4f 1a 00", true, false, false, false, hex("000e6f6a07000040010c4f1a00")},
        {"000e6f6a07000040010c4f1a00", true, false, false, false, hex("000e6f6a07000040010c4f1a00")},
        {"000e 6f6a 0700 00 4001 0c4f 1a", true, false, false, false, hex("000e6f6a07000040010c4f1a")},
        {"ABC", true, false, false, false, hex("ab0c")},
        {"1x2", true, false, false, false, hex("12")},
        {"0x12", true, false, false, false, hex("0102")},
        {"7\t0c", true, false, false, false, hex("070c")},
        {"12 34", true, false, false, true, hex("1234d9")},
        {"   ", true, false, false, true, hex("ff")},
        {"AB", false, true, true, true, hex("41420d0afb")},
        {"AB", false, true, false, false, hex("41420d")},
        {"AB", false, false, true, false, hex("41420a")},
        {"\xc3\xa4", false, false, false, false, hex("c3a4")},
    };
    for (const Case& c : cases) {
        // The endings follow in the order CR, LF, check byte. The check byte is ff combined by XOR
        // with the bytes before it, line ends included: 12 34 gives 26 and then d9, and a line
        // without bytes gives ff.
        const QByteArray out = sender::DataLinePreparedToSend(sender::LineBytes(QString::fromUtf8(c.text), c.hexMode),
                                                              c.cr, c.lf, c.check);
        EXPECT_EQ(out.toHex(' '), c.bytes.toHex(' ')) << c.text;
    }
    EXPECT_EQ(sender::InputLines(QString()), QStringList());
    // CR LF counts as one line end, a lone CR or LF as one too, but two LFs in a row leave an
    // empty line between them.
    EXPECT_EQ(sender::InputLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(sender::InputLines(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

// With neither box ticked the text stays whole; with both, CR alone splits and LF remains in the
// row. A CR at the very end makes no empty row and is kept, one at the start does make one.
TEST(DirectSendingRoad, RepliesSplitAtTheChosenLineEnd)
{
    struct Case {
        const char* text;
        bool cr, lf;
        QStringList rows;
    } cases[] = {
        {"a\rb\nc", false, false, {"a\rb\nc"}},
        {"a\rb\nc", true, false, {"a", "b\nc"}},
        {"a\rb\nc", false, true, {"a\rb", "c"}},
        {"a\rb\nc", true, true, {"a", "b\nc"}},
        {"\rx", true, false, {"", "x"}},
        {"x\r", true, false, {"x\r"}},
        {"", true, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sender::ReplyRows(QString::fromLatin1(c.text), c.cr, c.lf), c.rows) << c.text;
}

TEST_F(DirectSendingTest, OpensHiddenInHexModeWithoutEndings)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->RadioButtonHexASCII[1]->isChecked());
    EXPECT_FALSE(w->CheckBoxAppendCR->isChecked());
    EXPECT_FALSE(w->CheckBoxAppendLF->isChecked());
    EXPECT_FALSE(w->CheckBoxAppendXOR->isChecked());
    EXPECT_FALSE(w->GetWaitingForReply());
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 0);
    EXPECT_EQ(channels::directSender(), w);

    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateCommandsendMenuItem")));
    EXPECT_EQ(WindowDirectSending::Existing(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DirectSendingTest, EachLineIsHandedOverWithItsOwnEndings)
{
    testsupport::RecordingChannel rec;
    w->CheckBoxAppendXOR->setChecked(true);
    // Each line gets its own check byte: 12 34 ends in d9, and 56 in a9, which is 56 XOR ff.
    send(QStringLiteral("12 34\n56"));
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].family, Family::DirectSender);
    EXPECT_EQ(rec.calls[0].bytes, hex("1234d9"));
    EXPECT_EQ(rec.calls[1].bytes, hex("56a9"));
    EXPECT_TRUE(w->GetWaitingForReply());
    EXPECT_EQ(w->EditFieldSending->text(), QStringLiteral("12 34\n56"));
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 0);

    // A line waits with events running (for the serial adapter's clear-to-send): what the user
    // ticks meanwhile reaches only the next press.
    rec.clear();
    rec.afterSend = [&] {
        // For the first line alone; a second round of clicks would undo the first.
        rec.afterSend = nullptr;
        w->CheckBoxAppendXOR->click();
        w->CheckBoxAppendCR->click();
        w->RadioButtonHexASCII[0]->click();
    };
    send(QStringLiteral("12 34\n56"));
    ASSERT_EQ(rec.calls.size(), 2u);
    // Still hex with a check byte and no CR: the settings were read once, when Send was pressed.
    EXPECT_EQ(rec.calls[1].bytes, hex("56a9"));
    ASSERT_TRUE(w->CheckBoxAppendCR->isChecked() && w->AsciiMode());
    w->CheckBoxAppendCR->setChecked(false);
    w->CheckBoxAppendXOR->setChecked(true);

    // An empty field sends nothing; the mode is read for every press.
    rec.clear();
    send(QString());
    // No line at all, unlike a line of blanks, which would go out as the check byte ff.
    EXPECT_TRUE(rec.calls.empty());
    send(QStringLiteral("AB"), false);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].bytes, hex("4142fc"));
}

TEST_F(DirectSendingTest, NoOpenConnectionSendsNothingAndSaysNothing)
{
    testsupport::RecordingChannel rec;
    rec.kind = ChannelKind::None;
    send(QStringLiteral("00 01"));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    // The press alone starts the waiting for a reply, even though nothing could be sent.
    EXPECT_TRUE(w->GetWaitingForReply());
}

// Over UDP a line goes out in at least 13 bytes: the 12 typed first get one 00 behind them, 15 are
// sent unchanged. Filling up comes after the check byte, so the blanks give ff and twelve zeros.
TEST_F(DirectSendingTest, OverUdpShortLinesArePaddedAndLongOnesGoWhole)
{
    QUdpSocket station;
    ASSERT_TRUE(station.bind(QHostAddress::LocalHost, testsupport::freeUdpPort(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    StationConnection& a = connection();
    // Earlier tests may have left the application's own object; it comes back afterwards.
    BroadcastCU* const saved = a.gBroadcastOutDevice;
    // A sender of the test's own, aimed at the loopback socket, so nothing depends on the address
    // that the application's object holds.
    a.gBroadcastOutDevice = new BroadcastCU();
    BroadcastCU* out = a.gBroadcastOutDevice;
    out->pAddress = QStringLiteral("127.0.0.1");
    out->SetPort(station.localPort());
    out->SetExclusivelyAsPortOut();
    out->DoConnection();
    ASSERT_TRUE(out->CheckPort());
    // Gives back an empty array after three seconds without a datagram; the comparison then fails
    // and the test does not hang.
    auto receive = [&station]() {
        if (!testsupport::waitUntil([&] { return station.hasPendingDatagrams(); }, 3000))
            return QByteArray();
        QByteArray d(int(station.pendingDatagramSize()), '\0');
        station.readDatagram(d.data(), d.size());
        return d;
    };
    send(QStringLiteral("000e 6f6a 0700 00 4001 0c4f 1a"));
    EXPECT_EQ(receive().toHex(), hex("000e6f6a07000040010c4f1a00").toHex());
    send(QStringLiteral("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f"));
    EXPECT_EQ(receive().toHex(), hex("0102030405060708090a0b0c0d0e0f").toHex());
    w->CheckBoxAppendXOR->setChecked(true);
    send(QStringLiteral("  "));
    EXPECT_EQ(receive().toHex(), hex("ff000000000000000000000000").toHex());
    delete a.gBroadcastOutDevice;
    a.gBroadcastOutDevice = saved;
}

// The bytes are chosen to break in a conversion to text: c3 a4 is a UTF-8 pair, 80, ff and fe are
// invalid on their own, and 00 would end a C string. Seven bytes arrive as seven, without the
// filling used for UDP.
TEST_F(DirectSendingTest, OverTcpHighBytesArriveUnchanged)
{
    QTcpServer station;
    ASSERT_TRUE(station.listen(QHostAddress::LocalHost, 0));
    StationConnection& a = connection();
    settings().gEthernetProtocol = 0;
    a.ReserveEthernetTCPSocketsInRAM();
    EthernetCU* tcp = a.gEthernetDevice;
    tcp->InitEthernet();
    tcp->ConnectToStation(QStringLiteral("127.0.0.1"), station.serverPort());
    ASSERT_TRUE(testsupport::waitUntil([&] { return station.hasPendingConnections() && tcp->CheckPort(); }, 3000));
    QTcpSocket* peer = station.nextPendingConnection();
    send(QStringLiteral("80 c3 a4 ff 7f 00 fe"));
    const QByteArray expected = hex("80c3a4ff7f00fe");
    QByteArray got;
    // TCP may deliver the bytes in pieces, so they are gathered until the expected number is
    // there.
    testsupport::waitUntil([&] {
        got += peer->readAll();
        return got.size() >= expected.size();
    }, 3000);
    EXPECT_EQ(got.toHex(' '), expected.toHex(' '));
    tcp->abort();
}

TEST_F(DirectSendingTest, OnlyTheFirstFrameAfterASendIsListed)
{
    testsupport::RecordingChannel rec;
    // Nothing was sent yet, so the frame is dropped and does not use up the reply of the next
    // send.
    channels::offerToDirectSender(QStringLiteral("00000000 0"));
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 0);
    send(QStringLiteral("00"));
    channels::offerToDirectSender(QStringLiteral("first"));
    channels::offerToDirectSender(QStringLiteral("second"));
    channels::offerToDirectSender(QStringLiteral("third"));
    EXPECT_EQ(rows(), QStringList{"first"});
    // The first frame ended the waiting, which is why the second and third were ignored; the next
    // send opens it again for one frame.
    EXPECT_FALSE(w->GetWaitingForReply());
    send(QStringLiteral("00"));
    channels::offerToDirectSender(QStringLiteral("fourth"));
    EXPECT_EQ(rows(), (QStringList{"first", "fourth"}));
    EXPECT_EQ(w->ListBoxAntwort->ListIndex(), 1);
}

// A ping typed by hand goes to a loopback station over each transport, and the station's answer,
// not the frames that follow it, stands in the reply list.
TEST_F(DirectSendingTest, TheStationsAnswerIsListedOverEachTransport)
{
    for (const StationSim::Transport transport : {StationSim::Transport::Udp, StationSim::Transport::Tcp}) {
        SCOPED_TRACE(transport == StationSim::Transport::Udp ? "UDP" : "TCP");
        closeSender();
        StationSim sim;
        ASSERT_TRUE(sim.start());
        BroadcastCU* out = nullptr;
        BroadcastCU* in = nullptr;
        EthernetCU* tcp = nullptr;
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, transport, out, in, tcp));
        w = WindowDirectSending::Instance();
        send(QStringLiteral("00 30 47 11 00 00 00 00 00 00 00 00 00"));
        // The answer's data in order: four bytes of uid, high byte first, then major and minor
        // version and the device type, again high byte first. That makes eight bytes.
        QByteArray answer = StationSim::be32(sim.uid);
        answer += char(sim.versionMajor);
        answer += char(sim.versionMinor);
        answer += char(sim.deviceType >> 8);
        answer += char(sim.deviceType);
        const QString expected = FrameText::gmConvertToCANviewString(sim.frame(0x18, true, answer));
        EXPECT_TRUE(testsupport::waitUntil([&] { return w->ListBoxAntwort->ListCount() > 0; }, 3000));
        // The traffic log's line for a frame is written just before the frame is offered.
        const QByteArray next = sim.frame(0x00, true, hex("0000000001"));
        sim.sendFrameAll(next);
        // Without this wait the check below could pass just because the second frame was still on
        // its way.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return testsupport::trafficLogTexts().join('\n').contains(FrameText::gmConvertToCANviewString(next)); },
            3000));
        EXPECT_EQ(rows(), QStringList{expected});
        EXPECT_FALSE(w->GetWaitingForReply());
        testsupport::closeApplicationChannels(out, in, tcp);
    }
}

// A device that answers a line with a short text ("OK" and a line end) over TCP: the text is the
// reply listed, not the frame that comes after it.
TEST_F(DirectSendingTest, AShortTextAnswerIsListedAsTheReply)
{
    closeSender();
    StationSim sim;
    ASSERT_TRUE(sim.start());
    sim.setTcpChunk(2);
    const QByteArray ok("OK\r\n");
    const QByteArray later = sim.frame(0x00, true, hex("0000000001"));
    sim.addHandler([&](StationSim& s, const QByteArray&, StationSim::Transport) {
        s.sendTcpBytes(ok);
        // The 200 ms keep the frame apart from the text. later is copied, and with s as context
        // the timer does not fire once the station is gone.
        QTimer::singleShot(200, &s, [&s, later] { s.sendTcpBytes(later); });
        return true;
    });
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Tcp, out, in, tcp));
    w = WindowDirectSending::Instance();
    // The test on both transports may have logged the same frame; an old line would end the wait
    // below too early.
    testsupport::clearTrafficLog();
    send(QStringLiteral("00 30 47 11 00 00 00 00 00 00 00 00 00"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return testsupport::trafficLogTexts().join('\n').contains(FrameText::gmConvertToCANviewString(later)); }, 3000));
    EXPECT_EQ(rows(), QStringList{FrameText::gmConvertToCANviewString(ok)});
    testsupport::closeApplicationChannels(out, in, tcp);
}

TEST_F(DirectSendingTest, TheListKeepsFiveHundredRowsOneRemovalPerDelivery)
{
    // Calls the window directly, since offerToDirectSender() would take one text for each send.
    for (int i = 0; i < 500; ++i)
        w->ResponseToDataAvailable(QString::number(i));
    ASSERT_EQ(w->ListBoxAntwort->ListCount(), 500);
    // Row 501 pushes out the oldest, 0, so 1 is now at the top.
    w->ResponseToDataAvailable(QStringLiteral("new"));
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 500);
    EXPECT_EQ(w->ListBoxAntwort->Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w->ListBoxAntwort->ListIndex(), 499);

    w->CheckBoxAppendCR->setChecked(true);
    // One row goes, three come: 500 - 1 + 3 = 502. The number of rows may thus pass 500. An empty
    // delivery adds nothing and removes nothing.
    w->ResponseToDataAvailable(QStringLiteral("a\rb\rc"));
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 502);
    EXPECT_EQ(w->ListBoxAntwort->Cell(501, 0), QStringLiteral("c"));
    w->ResponseToDataAvailable(QString());
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 502);
}

TEST_F(DirectSendingTest, EditCommandsActOnTheReplyList)
{
    QString clipboard;
    // Catches the text meant for the clipboard, so that the test can compare it. The hook refers
    // to a local variable and is therefore reset at the end.
    helpers().clipboardSetHook = [&clipboard](const QString& t) { clipboard = t; };
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    auto caption = [&bar](const char* name) { return bar.Find(QLatin1String(name))->Text; };

    QMenu empty;
    w->ListBoxAntwort_ConstructContextualMenu(&empty);
    EXPECT_TRUE(empty.actions().isEmpty());
    w->Event_EnableMenuItems();
    EXPECT_FALSE(bar.Find(QStringLiteral("EditSelectAll"))->Enabled);
    EXPECT_FALSE(bar.Find(QStringLiteral("EditCopy"))->Enabled);

    for (const char* t : {"one", "two", "three"})
        w->ResponseToDataAvailable(QString::fromLatin1(t));
    // A delivery selects its last row, so the selection has to be removed for this case.
    w->ListBoxAntwort->SetListIndex(-1);
    QMenu unselected;
    w->ListBoxAntwort_ConstructContextualMenu(&unselected);
    ASSERT_EQ(unselected.actions().size(), 1);
    EXPECT_EQ(unselected.actions()[0]->text(), caption("EditSelectAll"));
    w->Event_EnableMenuItems();
    EXPECT_TRUE(bar.Find(QStringLiteral("EditSelectAll"))->Enabled);
    EXPECT_FALSE(bar.Find(QStringLiteral("EditCopy"))->Enabled);

    w->ListBoxAntwort->SetSelected(1, true);
    QMenu selected;
    w->ListBoxAntwort_ConstructContextualMenu(&selected);
    ASSERT_EQ(selected.actions().size(), 4);
    EXPECT_TRUE(w->ListBoxAntwort_ContextualMenuAction(selected.actions()[0]));
    // A single row is copied without a line end; the two rows cut further down each get CR LF.
    EXPECT_EQ(clipboard, QStringLiteral("two"));

    clipboard.clear();
    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("EditClear")));
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_EQ(rows(), (QStringList{"one", "three"}));
    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("EditSelectAll")));
    EXPECT_EQ(w->ListBoxAntwort->SelCount(), 2);
    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("EditCut")));
    EXPECT_EQ(clipboard, QStringLiteral("one\r\nthree\r\n"));
    EXPECT_EQ(w->ListBoxAntwort->ListCount(), 0);
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("no such command")));

    // A typed input alone enables the edit commands.
    w->EditFieldSending->setText(QStringLiteral("00"));
    w->Event_EnableMenuItems();
    EXPECT_TRUE(bar.Find(QStringLiteral("EditCopy"))->Enabled);
    helpers().clipboardSetHook = nullptr;
}

TEST_F(DirectSendingTest, TheLayoutFollowsTheWindowSize)
{
    w->show();
    QWidget* c = w->centralWidget();
    w->resize(w->width(), w->height() + 100);
    // A hint sentence taller than laid out moves the list down by as much.
    const int extra = w->StaticHinweis->height() - 33;
    EXPECT_EQ(w->ListBoxAntwort->y(), 175 + extra);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->ListBoxAntwort->height() == c->height() - 187 - extra; }, 2000));
    EXPECT_EQ(w->ListBoxAntwort->width(), c->width() - 31);
    EXPECT_EQ(w->EditFieldSending->width(), c->width() - 115);
    EXPECT_EQ(w->PushButtonHelp->x(), c->width() - 50);
    w->resize(w->minimumWidth(), w->minimumHeight());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->ListBoxAntwort->height() == 0; }, 2000));
}

TEST_F(DirectSendingTest, TheHelpButtonOpensTheSendingTab)
{
    w->PushButtonHelp->click();
    WindowHelp* help = WindowHelp::Instance();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->TabPanelHelp->currentIndex(), 4);
    help->close();
    delete help;
}

TEST_F(DirectSendingTest, TextsFollowTheLanguageAndTheMode)
{
    struct Case {
        qint64 language;
        const char* title;
        const char* send;
    } cases[] = {
        {0, "Sending Command Directly", "Send:"}, {2, "Befehle senden", "Sende:"},
        {5, "Sändande befalla direkt", "Sända:"}, {10, "Sending Command Directly", "Send:"},
        {-1, "Sending Command Directly", "Send:"}, {11, "命令を直接送る", "送りなさい"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        w->AdjustToLanguage();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(w->PushButtonSende->text(), QString::fromUtf8(c.send)) << c.language;
        EXPECT_FALSE(w->CheckBoxAppendXOR->text().isEmpty());
        EXPECT_FALSE(w->StaticTextModus->text().isEmpty());
        // A brace left in the text would be a placeholder that was not filled in.
        EXPECT_FALSE(w->StaticHinweis->text().contains(QLatin1Char('{'))) << c.language;
        EXPECT_TRUE(w->pHelpText.startsWith(w->StaticHinweis->toolTip() + QStringLiteral("\n\n")));
    }

    settings().gLanguage = 0;
    w->AdjustToLanguage();
    EXPECT_EQ(w->StaticHinweis->text(),
              QStringLiteral("By pressing the button below, the entered hexadecimal data will be send as pure binary "
                             "data through the selected Ethernet port:"));
    const QString hexHelp = w->GetLongHelpTextCS2();
    // Asked twice, because building the text must not add to what the first call left.
    EXPECT_EQ(w->GetLongHelpTextCS2(), hexHelp);
    const QString title = w->windowTitle();
    // Changing the mode rewrites hint, tool tip and long help, but not the title. The test needs
    // no call to AdjustToLanguage() for it.
    w->RadioButtonHexASCII[0]->click();
    EXPECT_EQ(w->StaticHinweis->text(),
              QStringLiteral("Entered text will be send through the selected Ethernet port as pure ASCII-chars by "
                             "pressing the button below:"));
    EXPECT_EQ(w->StaticHinweis->toolTip(),
              QStringLiteral("Enter ASCII-Text in the input field, press button <Send:> to send the text through the "
                             "Ethernet port to the controlling device. Its respond will be shown below. The kind of "
                             "the line-end delimiter can be selected (for the CS1/ECoS -> LF)."));
    EXPECT_NE(w->pHelpText, hexHelp);
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_FALSE(w->StaticHinweis->toolTip().contains(QStringLiteral("000e6f6a")));

    // The language switch relabels the open window through the menu localisation.
    w->show();
    // AdjustToLanguage() is not called by the test this time; the new title shows that the
    // program's own switch reaches the window.
    appMenuCommands().SetLanguage(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Befehle senden"));
    appMenuCommands().SetLanguage(0);
}
