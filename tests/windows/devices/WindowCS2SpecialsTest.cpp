#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DevicesTestSupport.h"
#include "RecordingChannel.h"
#include "TestSupport.h"
#include "channels/StationConnection.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/StaticTextExt.h"
#include "platform/GuardedWait.h"
#include "platform/TickClock.h"
#include "shell/AppMenus.h"
#include "windows/devices/CS2AbfrageKanal.h"
#include "windows/devices/WindowCS2Specials.h"

using devicestest::addDevice;
using testsupport::RecordingChannel;

namespace {

class DevicesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::clearShown();
        settings().gLanguage = 0;
        w = WindowCS2Specials::instance();
        ASSERT_TRUE(w);
        rec.clear();
    }
    void TearDown() override
    {
        devicestest::closeWindow();
    }
    DevicesListBox* list() { return w->ListboxConnectedDevices; }
    QStringList requests(const char* command)
    {
        QStringList out;
        for (const RecordingChannel::Call& c : rec.calls)
            if (c.command == QLatin1String(command)) {
                QStringList args;
                for (qint64 a : c.args)
                    args << QString::number(a, 16);
                out << args.join(QLatin1Char(','));
            }
        return out;
    }

    testsupport::SimulatedClock clock;
    RecordingChannel rec;
    QPointer<WindowCS2Specials> w;
};

TEST_F(DevicesWindowTest, OpeningAsksForTheStatusAndPingsOnlyWhenTheSettingSaysSo)
{
    for (bool on : {false, true}) {
        devicestest::closeWindow();
        rec.clear();
        settings().gSyntaxSendAutomaticCS2Ping = on;
        w = WindowCS2Specials::instance();
        EXPECT_EQ(w->CheckBoxSendAutoPing->isChecked(), on);
        testsupport::waitUntil([] { return false; }, 50);
        EXPECT_EQ(rec.summary().filter(QStringLiteral("DevicePingAll")).size(), on ? 1 : 0);
        EXPECT_EQ(rec.summary().filter(QStringLiteral("DeviceStatus")).size(), 1);
    }
    w->CheckBoxSendAutoPing->setChecked(false);
    EXPECT_FALSE(settings().gSyntaxSendAutomaticCS2Ping);
}

TEST_F(DevicesWindowTest, PingAnswersFillOneRowPerDevice)
{
    connection().ReserveBroadcastSocketsInRAM();   // the type names come from a frame builder
    settings().gUseEthernet = true;
    settings().gEthernetProtocol = 1;
    w->WeAreWaitingForAddPingReplyFollowOnAction = true;   // no description requests here
    w->AddPingReply(31, QStringLiteral("3.55"), 0xEEEE);
    w->AddPingReply(0x47434C01, QString(), 0x0010);
    w->AddPingReply(0x1234, QStringLiteral("1.5"), 0x1234);
    ASSERT_EQ(list()->ListCount(), 3);
    EXPECT_EQ(list()->Cell(0, 0), "1F");
    EXPECT_EQ(list()->Cell(1, 0), "47434C01");
    EXPECT_EQ(list()->Cell(0, 1), "MobileStation App");
    EXPECT_EQ(list()->Cell(1, 1), "Gleisbox 60112 && 60113");
    EXPECT_EQ(list()->Cell(2, 1), "unknown 4660");
    EXPECT_EQ(list()->Cell(0, 2), "MobileStation App");
    EXPECT_EQ(list()->Cell(0, 4), "v3.55");
    EXPECT_EQ(list()->Cell(1, 4), "");
    EXPECT_EQ(list()->CellTag(1, 6).toLongLong(), -1);

    // A second answer brings the row up to date and keeps the name the description gave.
    list()->SetCell(1, 2, QStringLiteral("Gleisbox [60113]"));
    w->AddPingReply(0x47434C01, QStringLiteral("1.39"), 0x0010);
    w->AddPingReply(0x47434C01, QString(), 0x0010);
    EXPECT_EQ(list()->ListCount(), 3);
    EXPECT_EQ(list()->Cell(1, 4), "v1.39");
    EXPECT_EQ(list()->Cell(1, 2), "Gleisbox [60113]");
}

TEST_F(DevicesWindowTest, WithoutAFrameBuilderTheTypeReadsNotConnected)
{
    rec.route = [](channels::Family f) {
        return f == channels::Family::DeviceTypeName ? channels::ChannelKind::None : channels::ChannelKind::Udp;
    };
    w->WeAreWaitingForAddPingReplyFollowOnAction = true;
    w->AddPingReply(5, QStringLiteral("1.0"), 0x0040);
    EXPECT_EQ(list()->Cell(0, 1), "not connected");
    EXPECT_EQ(list()->Cell(0, 2), "not connected");
}

TEST_F(DevicesWindowTest, ThreeAnswersOfOnePingStartOneDescriptionRequestForTheFirstRow)
{
    // The others arrive while the follow-on step of the first waits for them.
    QTimer::singleShot(0, w, [this] {
        w->AddPingReply(0x20, QStringLiteral("1.0"), 0x0010);
        w->AddPingReply(0x30, QStringLiteral("1.0"), 0x0010);
    });
    w->AddPingReply(0x10, QStringLiteral("1.0"), 0x0010);
    // The answer only enters its row; the request follows from the event loop.
    EXPECT_TRUE(requests("DeviceChannelRequest").isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->WeAreWaitingForAddPingReplyFollowOnAction; }));
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"10,0"}));
    EXPECT_EQ(list()->ListCount(), 3);
    EXPECT_TRUE(w->WeAreRequestingChannelZero);
    EXPECT_EQ(w->WeAreRequestingDeviceListIdx, 0);
    EXPECT_FALSE(w->WeAreWaitingForAddPingReplyFollowOnAction);

    // The ping button stops the walk and empties the list before it pings.
    w->PushButtonPingAll->click();
    EXPECT_EQ(w->WeAreRequestingDeviceListIdx, -1);
    EXPECT_EQ(list()->ListCount(), 0);
    EXPECT_EQ(requests("DevicePingAll"), QStringList({""}));
}

// The user sorts the devices by a heading click while the description walk runs: the walk goes on
// with the devices it has not asked yet, wherever their rows went, and asks none twice.
TEST_F(DevicesWindowTest, ASortDuringTheDescriptionWalkLeavesNoDeviceUnasked)
{
    w->show();
    QTimer::singleShot(0, w, [this] {
        w->AddPingReply(0x10, QStringLiteral("1.0"), 0x0010);
        w->AddPingReply(0x30, QStringLiteral("1.0"), 0x0010);
    });
    w->AddPingReply(0x20, QStringLiteral("1.0"), 0x0010);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->WeAreWaitingForAddPingReplyFollowOnAction; }));
    ASSERT_EQ(requests("DeviceChannelRequest"), QStringList({"20,0"}));
    // Names the user can sort by, as a walk before this one may have left them.
    for (const auto& [row, name] : {std::pair{0, "Booster"}, std::pair{1, "Anzeige"}, std::pair{2, "Central"}})
        list()->SetCell(row, WindowCS2Specials::kColName, QString::fromLatin1(name));
    QHeaderView* heading = list()->header();
    const int name = int(WindowCS2Specials::kColName);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heading->isVisible() && heading->sectionSize(name) > 10; }));
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(name) + 5, heading->height() / 2));
    ASSERT_EQ(devicestest::column(*w, WindowCS2Specials::kColUID), QStringList({"10", "20", "30"}));
    w->AddConfigReplyNameSerialNr(0x20, 1, QStringLiteral("Gleisbox [60113]"), 4711);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 2; }));
    w->AddConfigReplyChannelConfig(0x20, 1, devicestest::channelDescription(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 4; }));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"20,0", "20,1", "10,0", "30,0"}));
    EXPECT_EQ(w->WeAreRequestingDeviceListIdx, -1);
}

// The Serial heading clicked while Ping all runs: the rows that come, and the serial numbers
// their descriptions bring later, go to their sorted place under the sort mark.
TEST_F(DevicesWindowTest, RowsThatComeDuringASortGoToTheirSortedPlace)
{
    w->show();
    QHeaderView* heading = list()->header();
    const int serial = int(WindowCS2Specials::kColSerial);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heading->isVisible() && heading->sectionSize(serial) > 10; }));
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(serial) + 5, heading->height() / 2));
    ASSERT_TRUE(heading->isSortIndicatorShown());
    const struct {
        qint64 uid, serial;
    } devices[] = {{0x10, 815}, {0x20, 4711}, {0x30, 9}, {0x40, 4660}};
    QTimer::singleShot(0, w, [&] {
        for (int i = 1; i < 4; ++i)
            w->AddPingReply(devices[i].uid, QStringLiteral("1.0"), 0x0010);
    });
    w->AddPingReply(devices[0].uid, QStringLiteral("1.0"), 0x0010);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->WeAreWaitingForAddPingReplyFollowOnAction; }));
    ASSERT_EQ(list()->ListCount(), 4);
    for (const auto& d : devices)
        w->AddConfigReplyNameSerialNr(d.uid, 0, QStringLiteral("Gleisbox"), d.serial);
    EXPECT_EQ(devicestest::column(*w, WindowCS2Specials::kColSerial), QStringList({"9", "815", "4660", "4711"}));
    EXPECT_EQ(devicestest::column(*w, WindowCS2Specials::kColUID), QStringList({"30", "10", "40", "20"}));

    // Descending: a later device and its description take their place at once.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(serial) + 5, heading->height() / 2));
    w->AddPingReply(0x50, QStringLiteral("1.0"), 0x0010);
    w->AddConfigReplyNameSerialNr(0x50, 0, QStringLiteral("Gleisbox"), 1000);
    EXPECT_EQ(devicestest::column(*w, WindowCS2Specials::kColSerial), QStringList({"4711", "4660", "1000", "815", "9"}));
}

TEST_F(DevicesWindowTest, DescriptionsFillTheRowAndChainTheRequests)
{
    addDevice(*w, 0x10, -1);
    addDevice(*w, 0x20, -1);
    w->WeAreRequestingDeviceListIdx = 0;
    w->AddConfigReplyNameSerialNr(0x10, 2, QStringLiteral("Gleisbox [60113]"), 4711);
    EXPECT_EQ(list()->Cell(0, 2), "Gleisbox [60113]");
    EXPECT_EQ(list()->Cell(0, 3), "4711");
    EXPECT_EQ(list()->Cell(0, 6), "2");
    EXPECT_EQ(list()->CellTag(0, 6).toLongLong(), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 1; }));
    w->AddConfigReplyChannelConfig(0x10, 1, devicestest::channelDescription(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 2; }));
    w->AddConfigReplyChannelConfig(0x10, 2, devicestest::channelDescription(2));
    // After the last channel the walk moves on to the next device's description.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 3; }));
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"10,1", "10,2", "20,0"}));
    EXPECT_EQ(list()->Cell(0, 7), "1");
    EXPECT_EQ(list()->CellTag(0, 8).toByteArray(), devicestest::channelDescription(2));
    EXPECT_EQ(list()->DefaultRowHeight(), 40);   // two gauges fit the first height
    // The next device has not answered yet, so the walk went past it and ended.
    EXPECT_EQ(w->WeAreRequestingDeviceListIdx, -1);
}

// A fast device on a paced line: each description arrives inside the pause that follows its
// request. The next request is still a step of its own, taken once the step that sent the last
// one has ended, never inside that step's pause; the chain asks the same and ends the same.
TEST_F(DevicesWindowTest, ADescriptionInARequestsPauseIsFollowedOnOnceThatStepHasEnded)
{
    addDevice(*w, 0x10, -1);
    int sending = 0;
    int deepest = 0;
    rec.afterSend = [&] {
        ++sending;
        deepest = qMax(deepest, sending);
        const qint64 index = rec.calls.back().args.value(1);
        if (index >= 1)
            w->AddConfigReplyChannelConfig(0x10, index, devicestest::channelDescription(quint8(index)));
        // The line's pause, with events running.
        waitTicksFor(w.data(), 1);
        --sending;
    };
    w->WeAreRequestingDeviceListIdx = 0;
    w->AddConfigReplyNameSerialNr(0x10, 3, QStringLiteral("Gleisbox [60113]"), 4711);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec.calls.size() == 3 && w->WeAreRequestingDeviceListIdx == -1; }));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"10,1", "10,2", "10,3"}));
    EXPECT_EQ(list()->CellTag(0, 9).toByteArray(), devicestest::channelDescription(3));
    EXPECT_EQ(deepest, 1);
}

TEST_F(DevicesWindowTest, ChannelDescriptionsBeyondTheColumnsAreNotStored)
{
    settings().gDebugging = true;
    addDevice(*w, 0x10, 10);
    addDevice(*w, 0x20, 3);
    w->AddConfigReplyChannelConfig(0x10, 9, devicestest::channelDescription(9));
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList({"CS2SpezialFenster.AddConfigReplyChannelConfig: channel number (9) exceeds list's column "
                           "count (15). Data will not be stored."}));
    w->AddConfigReplyChannelConfig(0x20, 3, devicestest::channelDescription(3));
    EXPECT_EQ(list()->DefaultRowHeight(), 60);
    // A device that differs only above the low 16 bits lands on the first row that matches.
    w->AddConfigReplyChannelConfig(0x7770010, 1, devicestest::channelDescription(7));
    EXPECT_EQ(list()->CellTag(0, 7).toByteArray(), devicestest::channelDescription(7));
    // An unknown device's channel is dropped, and the flag it would clear stays set.
    w->WeAreRequestingChannelStatus = true;
    w->AddConfigReplyChannelConfig(0x99, 1, devicestest::channelDescription(1));
    EXPECT_TRUE(w->WeAreRequestingChannelStatus);
}

TEST_F(DevicesWindowTest, RequestAllDescriptionsAsksWhatEachRowNeeds)
{
    addDevice(*w, 0x10, -1);
    addDevice(*w, 0x20, 2);
    // Each request waits until the previous one has been answered or given up.
    rec.afterSend = [this] { w->WeAreRequestingChannelStatus = false; };
    w->ActionRequestAllAbfrageKanalStatusConfig(true);
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"10,0", "20,0", "20,1", "20,2"}));
    rec.clear();
    w->ActionRequestAllAbfrageKanalStatusConfig(false);
    EXPECT_EQ(requests("DeviceChannelRequest"), QStringList({"20,1", "20,2"}));
}

TEST_F(DevicesWindowTest, APassQueriesEveryDescribedChannel)
{
    addDevice(*w, 0x10, 2);
    addDevice(*w, 0x20, -1);
    const qint64 third = addDevice(*w, 0x30, 3);
    list()->SetCellTag(third, 8, devicestest::channelDescription(0));   // channel number 0: no query
    list()->SetCellTag(third, 9, QVariant());                            // no description: no query
    w->PushButtonRequestAllMesswerte->click();
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1", "10,2", "30,1"}));

    // Channels past the list's columns get no query; with debugging on, each says so.
    rec.clear();
    settings().gDebugging = true;
    list()->RemoveRow(2);
    list()->RemoveRow(1);
    list()->SetCellTag(0, 6, qint64(10));
    w->ActionRequestAllMesswerte();
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1", "10,2"}));
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList({"ActionRequestAllMesswerte: wrong column request: 15 (out of 15).",
                           "ActionRequestAllMesswerte: wrong column request: 16 (out of 15)."}));
}

// A sort by name after the first query of a pass: every device's channels are asked once.
TEST_F(DevicesWindowTest, ASortDuringAPassAsksEveryDeviceOnce)
{
    w->show();
    addDevice(*w, 0x10, 2);
    addDevice(*w, 0x20, 2);
    list()->SetCell(0, WindowCS2Specials::kColName, QStringLiteral("Booster"));
    list()->SetCell(1, WindowCS2Specials::kColName, QStringLiteral("Anzeige"));
    QHeaderView* heading = list()->header();
    const int name = int(WindowCS2Specials::kColName);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heading->isVisible() && heading->sectionSize(name) > 10; }));
    rec.afterSend = [&] {
        rec.afterSend = nullptr;
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(name) + 5, heading->height() / 2));
    };
    w->PushButtonRequestAllMesswerte->click();
    EXPECT_EQ(list()->Cell(0, WindowCS2Specials::kColName), "Anzeige");
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1", "10,2", "20,1", "20,2"}));
}

TEST_F(DevicesWindowTest, NestedPassesStopAtTheBoundWithTheStackOverflowMessage)
{
    addDevice(*w, 0x10, 1);
    // Every query lets another pass start inside it, as a fast timer would.
    rec.afterSend = [this] {
        if (w)
            w->ActionRequestAllMesswerte();
    };
    w->ActionRequestAllMesswerte();
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList({"Action request status CS2 (alle Messwerte): stack overflow error, please reduce poll rate!"}));
    EXPECT_EQ(requests("DeviceMesswertRequest").size(), WindowCS2Specials::kMaxRequestNesting / 2);
}

TEST_F(DevicesWindowTest, APassEndsWhenItsWindowClosesOrItsRowsGo)
{
    addDevice(*w, 0x10, 2);
    addDevice(*w, 0x20, 2);
    rec.afterSend = [this] {
        if (w)
            w->close();
    };
    w->ActionRequestAllMesswerte();
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1"}));
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);

    rec.afterSend = nullptr;
    w = WindowCS2Specials::instance();
    addDevice(*w, 0x10, 2);
    addDevice(*w, 0x20, 2);
    rec.clear();
    rec.afterSend = [this] {
        if (w)
            w->ListboxConnectedDevices->DeleteAllRows();
    };
    w->ActionRequestAllMesswerte();
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1"}));
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList({"Action request status CS2 (alle Messwerte): unknown error"}));
}

TEST_F(DevicesWindowTest, ClosingDuringThePingWaitSendsNothingMore)
{
    addDevice(*w, 0x10, -1);
    QTimer::singleShot(0, [this] { w->close(); });
    w->ActionPingAllDevices();
    EXPECT_EQ(requests("DevicePingAll").size(), 1);
    EXPECT_TRUE(requests("DeviceChannelRequest").isEmpty());
}

TEST_F(DevicesWindowTest, AnswersLandInTheFirstMatchingChannelCell)
{
    addDevice(*w, 0x10, 2);
    addDevice(*w, 0x20, 2);
    addDevice(*w, 0x30010, 2);   // shares the low 16 bits with the first row
    list()->SetListIndex(1);
    w->AddSystemStatusReply(0x7770010, 1, 250);
    w->AddSystemStatusReply(0x20, 2, 65535);
    w->AddSystemStatusReply(0x20, 3, 7);   // the device has two channels
    w->AddSystemStatusReply(0x99, 1, 7);   // not listed
    EXPECT_EQ(list()->Cell(0, 7), "250");
    EXPECT_EQ(list()->Cell(2, 7), "1");
    EXPECT_EQ(list()->Cell(1, 8), "65535");
    EXPECT_EQ(list()->ListIndex(), 1);
    EXPECT_EQ(list()->SelCount(), 1);
    list()->SetListIndex(-1);
    w->AddSystemStatusReply(0x10, 2, 3);
    EXPECT_EQ(list()->SelCount(), 0);
}

TEST_F(DevicesWindowTest, PollRatePopupStartsTheTimerFromTheStoredPeriod)
{
    struct Case {
        qint64 stored;
        int row;
        bool running;
        int interval;
        qint64 storedAfter;
    } cases[] = {
        {6, 5, true, 6000, 6},   {0, 241, false, 0, 0},        {-3, 241, false, 0, 0},
        {240, 239, true, 240000, 240}, {241, -1, false, 0, 241}, {1000, -1, false, 0, 1000},
    };
    for (const Case& c : cases) {
        devicestest::closeWindow();
        settings().gSyntaxTimerLookingForCS2Abfragekanaele = c.stored;
        w = WindowCS2Specials::instance();
        EXPECT_EQ(w->PopupMenuPollRate->count(), 242);
        EXPECT_EQ(w->PopupMenuPollRate->currentIndex(), c.row) << c.stored;
        EXPECT_EQ(w->TimerRequestMesswerte->isActive(), c.running) << c.stored;
        if (c.running) {
            EXPECT_EQ(w->TimerRequestMesswerte->interval(), c.interval);
        }
        EXPECT_EQ(settings().gSyntaxTimerLookingForCS2Abfragekanaele, c.storedAfter);
    }
    EXPECT_EQ(w->PopupMenuPollRate->itemText(0), "1 s");
    EXPECT_EQ(w->PopupMenuPollRate->itemText(241), "no polling");
    w->PopupMenuPollRate->setCurrentIndex(9);
    EXPECT_EQ(settings().gSyntaxTimerLookingForCS2Abfragekanaele, 10);
    EXPECT_EQ(w->TimerRequestMesswerte->interval(), 10000);
    EXPECT_TRUE(w->TimerRequestMesswerte->isActive());
    w->PopupMenuPollRate->setCurrentIndex(241);
    EXPECT_EQ(settings().gSyntaxTimerLookingForCS2Abfragekanaele, 0);
    EXPECT_FALSE(w->TimerRequestMesswerte->isActive());
}

TEST_F(DevicesWindowTest, CaptionsAndHeadingsFollowTheLanguage)
{
    struct Case {
        qint64 language;
        const char* title;
        const char* measure;
        const char* heading1;
        const char* heading2;
        const char* copy;
    } cases[] = {
        {0, "CS2-Specials", "Status", "Device type", "Device name", "Copy graphic"},
        {10, "CS2-Specials", "Status", "Device type", "Device name", "Copy graphic"},
        {2, "CS2-Spezial: Status", "Messwerte", "Device Type", "Gerätename", "Kopieren der Grafik"},
        {1, "Spécialement pour CS2", "Valeurs", "Device Type", "Nom d'appareil", "Copier cette image"},
        {11, "CS2 スペシャル", "状態", "Device type", "商品名", "グラフィックをコピーしなさい"},
    };
    EXPECT_EQ(w->windowTitle(), "CS2 / CC-Schnitte-2");
    EXPECT_EQ(w->thisTextMenuCopyGraphic, "Copy graphic");
    EXPECT_EQ(w->thisTextRueckmelderPollStatusChannels, "");
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        w->AdjustToLanguage();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->PushButtonRequestAllMesswerte->text(), QString::fromUtf8(c.measure));
        EXPECT_EQ(list()->Heading(0), "Device UID");
        EXPECT_EQ(list()->Heading(1), QString::fromUtf8(c.heading1));
        EXPECT_EQ(list()->Heading(2), QString::fromUtf8(c.heading2));
        EXPECT_EQ(list()->Heading(7), "Status 1");
        EXPECT_EQ(list()->Heading(14), "Status 8");
        EXPECT_EQ(w->thisTextMenuCopyGraphic, QString::fromUtf8(c.copy));
        EXPECT_EQ(w->thisTextRueckmelderPollStatusChannels, phrases().LanguageStringMesswerteAbfragen());
        EXPECT_EQ(w->ButtonGo->toolTip(), phrases().LanguageStringHelpTagGo());
        EXPECT_EQ(w->ButtonGo->text(), "Go");
        EXPECT_EQ(w->CheckBoxGFP[1]->text(), "MFX");
    }
    settings().gLanguage = 0;
    w->AdjustToLanguage();
    EXPECT_EQ(w->thisTextRueckmelderPollGeraetebeschreibung, "Requesting device description");
    EXPECT_EQ(w->PushButtonPingAll->toolTip(), "search the CAN-bus for connected devices using the 'ping'-cmd");
}

TEST_F(DevicesWindowTest, ContextMenuOffersZoomCopyAndTheRequestsWhenThereAreRows)
{
    settings().gLanguage = 0;
    w->AdjustToLanguage();
    auto captions = [this] {
        QMenu base;
        w->ListboxConnectedDevices_ConstructContextualMenu(&base);
        QStringList out;
        for (QAction* a : base.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    const QString in = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn"));
    const QString out = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomOut"));
    const QString standard = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault"));
    EXPECT_EQ(captions(), QStringList({in, out, standard, "-", "Copy graphic"}));
    addDevice(*w, 0x10, 1);
    EXPECT_EQ(captions(), QStringList({in, out, standard, "-", "Copy graphic", "Requesting device description",
                                       "Requesting all status channels"}));

    EXPECT_TRUE(w->UnifiedCMMAction(in.toUpper()));
    EXPECT_TRUE(w->UnifiedCMMAction(in));
    EXPECT_EQ(list()->font().pointSize(), 13);
    EXPECT_TRUE(w->UnifiedCMMAction(standard));
    EXPECT_EQ(list()->font().pointSize(), 11);
    EXPECT_TRUE(w->UnifiedCMMAction(out));
    EXPECT_EQ(list()->font().pointSize(), 10);
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("Paste")));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("requesting all status channels")));
    EXPECT_EQ(requests("DeviceMesswertRequest"), QStringList({"10,1"}));
}

TEST_F(DevicesWindowTest, CopyGraphicTakesTheRowWithGauges)
{
    struct Case {
        std::array<qint64, 3> counts;
        qint64 selected;
        int height;   // 0: nothing copied
    } cases[] = {
        {{2, 3, 1}, -1, 40}, {{2, 3, 1}, 1, 60}, {{-1, 3, 1}, 0, 60}, {{2, 0, 1}, 1, 40},
        {{2, 3, 0}, 2, 0},   {{0, -1, 4}, -1, 0},
    };
    for (const Case& c : cases) {
        list()->DeleteAllRows();
        for (qint64 i = 0; i < 3; ++i)
            addDevice(*w, 0x10 + i, c.counts[size_t(i)]);
        list()->SetListIndex(c.selected);
        EXPECT_EQ(w->GaugesPictureForCopy().height(), c.height) << c.selected << " " << c.counts[0];
    }
    list()->DeleteAllRows();
    addDevice(*w, 0x10, 2);
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Copy graphic")));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(274, 40));
}

TEST_F(DevicesWindowTest, PaintingTurnsDescriptionsIntoRecordsOnce)
{
    addDevice(*w, 0x10, 2);
    const qint64 empty = addDevice(*w, 0x20, -1);
    QImage img(274, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter g(&img);
        w->PaintChannelGraphics(empty, &g);
    }
    EXPECT_EQ(img.pixelColor(60, 10), QColor(Qt::white));
    EXPECT_TRUE(list()->CellTag(empty, 7).toByteArray().isEmpty());

    w->PaintChannelGraphics(0, nullptr);
    const QVariant tag = list()->CellTag(0, 8);
    ASSERT_EQ(tag.metaType(), QMetaType::fromType<CS2AbfrageKanalPtr>());
    const CS2AbfrageKanalPtr record = tag.value<CS2AbfrageKanalPtr>();
    // No value yet: the cell's channel number is read as the raw value.
    EXPECT_EQ(record->Messwert, 2);
    EXPECT_EQ(w->ChannelNumberOfCell(0, 8), 2);
    list()->SetCell(0, 8, QStringLiteral("1000"));
    w->PaintChannelGraphics(0, nullptr);
    EXPECT_EQ(list()->CellTag(0, 8).value<CS2AbfrageKanalPtr>(), record);
    EXPECT_EQ(record->Messwert, 1000);
    EXPECT_EQ(record->ValueText(), "1.000 A");
}

TEST_F(DevicesWindowTest, SelectedRowsAreDrawnOnTheirSelectionColourWithReadableText)
{
    addDevice(*w, 0x10, 1);
    addDevice(*w, 0x20, 1);
    list()->SetListIndex(0);
    auto gauge = [this](qint64 row) {
        QImage img(274, 20, QImage::Format_RGB32);
        QPainter g(&img);
        w->PaintChannelGraphics(row, &g);
        g.end();
        return img;
    };
    auto hasText = [](const QImage& img, const QColor& c) {
        for (int x = 220; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    const QColor light(243, 240, 243);
    EXPECT_EQ(gauge(1).pixelColor(1, 1), list()->CellBackgroundColor(1));
    EXPECT_FALSE(hasText(gauge(1), light));
    // Without the focus the selection colour is pale: black text.
    EXPECT_EQ(gauge(0).pixelColor(1, 1), QColor(208, 208, 208));
    EXPECT_FALSE(hasText(gauge(0), light));
    list()->HasFocus = true;
    EXPECT_EQ(gauge(0).pixelColor(1, 1), QColor(26, 67, 243));
    EXPECT_TRUE(hasText(gauge(0), light));
    list()->HasFocus = false;
}

TEST_F(DevicesWindowTest, GoAndStopShowTheStateBeforeTheyTryToSend)
{
    rec.kind = channels::ChannelKind::None;
    w->ButtonGo->click();
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    w->ButtonStop->click();
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_TRUE(w->ButtonStop->isChecked());
    EXPECT_TRUE(rec.calls.empty());

    rec.kind = channels::ChannelKind::Udp;
    w->ButtonStop->click();   // pressed again: stays pressed and sends again
    EXPECT_TRUE(w->ButtonStop->isChecked());
    w->SetUeberlast(QStringLiteral("System"));
    EXPECT_EQ(w->StaticTextBoosterMessage->text(), "System");
    w->SetGo(false);
    EXPECT_EQ(w->StaticTextBoosterMessage->text(), "");
    EXPECT_TRUE(w->ButtonGo->isChecked());
    w->SetStopAndGoToUndefined();
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_FALSE(w->ButtonGo->icon().isNull());   // the picture stays
    QStringList summary = rec.summary();
    EXPECT_EQ(summary, QStringList({"Nothalt(;61)"}));
}

// A gauge is seen whole in its column, value and unit at its right end included, in every language
// and with rows enough for the list to scroll, at the size the window opens with and at every
// size the zoom reaches: the zoom changes the text, never a column's width. A heading that no
// longer fits its column ends in an ellipsis and shows whole in its tooltip.
TEST_F(DevicesWindowTest, AGaugeIsSeenWholeInItsColumnAtEveryZoomInEveryLanguage)
{
    w->show();
    for (qint64 i = 0; i < 6; ++i)
        addDevice(*w, 0x10 + i, 2);
    const QString in = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn"));
    const QString out = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomOut"));
    const QString standard = ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault"));
    const QList<qint64> shown{WindowCS2Specials::kColName, WindowCS2Specials::kColSerial,
                              WindowCS2Specials::kColVersion, WindowCS2Specials::kColGauges};
    auto widths = [this, &shown] {
        QList<qint64> out;
        for (qint64 c : shown)
            out << list()->ColumnWidth(c);
        return out;
    };
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        settings().gLanguage = language;
        w->AdjustToLanguage();
        testsupport::waitUntil([] { return false; }, 1);
        const QList<qint64> designed = widths();
        auto check = [&](const QString& step) {
            testsupport::waitUntil([] { return false; }, 1);
            const QString where = QStringLiteral("language %1, %2 pt after %3")
                                      .arg(language).arg(list()->font().pointSize()).arg(step);
            ASSERT_TRUE(list()->verticalScrollBar()->isVisible()) << where.toStdString();
            EXPECT_EQ(widths(), designed) << where.toStdString();
            const int left = list()->columnViewportPosition(int(WindowCS2Specials::kColGauges));
            EXPECT_GE(left, 0) << where.toStdString();
            EXPECT_LE(left + CS2AbfrageKanal::kGaugeWidth, list()->viewport()->width()) << where.toStdString();
            EXPECT_GE(list()->ColumnWidth(WindowCS2Specials::kColGauges), CS2AbfrageKanal::kGaugeWidth)
                << where.toStdString();
            for (qint64 c : shown) {
                const QVariant tip = list()->model()->headerData(int(c), Qt::Horizontal, Qt::ToolTipRole);
                if (list()->HeadingCut(c))
                    EXPECT_EQ(tip.toString(), list()->Heading(c)) << where.toStdString() << " column " << c;
                else
                    EXPECT_FALSE(tip.isValid()) << where.toStdString() << " column " << c;
            }
        };
        check(QStringLiteral("opening"));
        for (const QString& zoom : {in, out}) {
            for (int step = 1; step <= 12; ++step) {
                ASSERT_TRUE(w->UnifiedCMMAction(zoom));
                check(zoom);
            }
            // The window relabels itself each time it is activated, zoomed or not.
            w->AdjustToLanguage();
            check(QStringLiteral("relabelling"));
            ASSERT_TRUE(w->UnifiedCMMAction(standard));
        }
        EXPECT_EQ(list()->font().pointSize(), WindowCS2Specials::kDefaultTextSize);
    }
    settings().gLanguage = 0;
    w->AdjustToLanguage();
}

TEST_F(DevicesWindowTest, TheListFillsTheWindowBelowTheControls)
{
    w->show();
    QWidget* content = w->centralWidget();
    EXPECT_EQ(content->size(), QSize(556, 290));
    EXPECT_EQ(list()->geometry(), QRect(6, 98, 544, 186));
    w->resize(800, 500 + (w->height() - content->height()));
    EXPECT_EQ(list()->size(), QSize(788, 396));
    EXPECT_EQ(w->PushButtonPingAll->geometry(), QRect(229, 37, 90, 20));
}

// The user drags the handle left of "Device name" to open the device type, and the end of the
// gauges' column to open the channel count. Those widths stay through rows enough for a scroll
// bar, the window's activation, a language switch and a wider window; the type is shown whole.
TEST_F(DevicesWindowTest, ColumnsOfNoWidthOpenByDraggingAndKeepTheUsersWidths)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    addDevice(*w, 0x10, 1);
    list()->SetCell(0, WindowCS2Specials::kColType, QStringLiteral("GFP-2 60113"));
    list()->SetCell(0, WindowCS2Specials::kColCount, QStringLiteral("1"));
    testsupport::waitUntil([] { return false; }, 1);
    EXPECT_EQ(list()->ColumnWidth(WindowCS2Specials::kColType), 0);
    QHeaderView* header = list()->header();
    QWidget* handles = header->viewport();
    const int y = header->height() / 2;
    auto drag = [&](int from, int to) {
        QTest::mouseMove(handles, QPoint(from, y));
        QTest::mousePress(handles, Qt::LeftButton, {}, QPoint(from, y));
        QTest::mouseMove(handles, QPoint((from + to) / 2, y));
        QTest::mouseMove(handles, QPoint(to, y));
        QTest::mouseRelease(handles, Qt::LeftButton, {}, QPoint(to, y));
    };
    drag(header->sectionViewportPosition(WindowCS2Specials::kColName) + 1,
         header->sectionViewportPosition(WindowCS2Specials::kColName) + 141);
    const qint64 type = list()->ColumnWidth(WindowCS2Specials::kColType);
    EXPECT_NEAR(type, 140, 1);
    // Scrolled to its right end, the list's last shown column ends at its edge.
    list()->horizontalScrollBar()->setValue(list()->horizontalScrollBar()->maximum());
    const int end = header->sectionViewportPosition(WindowCS2Specials::kColGauges)
                    + header->sectionSize(WindowCS2Specials::kColGauges);
    drag(end - 1, end - 61);
    const qint64 count = list()->ColumnWidth(WindowCS2Specials::kColCount);
    EXPECT_NEAR(count, 60, 1);
    const qint64 gauges = list()->ColumnWidth(WindowCS2Specials::kColGauges);

    auto check = [&](const char* after) {
        testsupport::waitUntil([] { return false; }, 1);
        EXPECT_EQ(list()->ColumnWidth(WindowCS2Specials::kColType), type) << after;
        EXPECT_EQ(list()->ColumnWidth(WindowCS2Specials::kColCount), count) << after;
        EXPECT_EQ(list()->ColumnWidth(WindowCS2Specials::kColGauges), gauges) << after;
        EXPECT_FALSE(list()->CellCut(0, WindowCS2Specials::kColType)) << after;
        EXPECT_EQ(list()->ColumnWidth(WindowCS2Specials::kColFirstChannel), 0) << after;
    };
    for (qint64 uid = 0x11; uid < 0x18; ++uid)
        addDevice(*w, uid, 2);
    testsupport::waitUntil([] { return false; }, 1);
    ASSERT_TRUE(list()->verticalScrollBar()->isVisible());
    check("rows enough to scroll");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    check("activation");
    appMenuCommands().SetLanguage(2);
    EXPECT_EQ(list()->Heading(WindowCS2Specials::kColName), QStringLiteral("Ger\u00E4tename"));
    check("switching to German");
    w->resize(w->width() + 200, w->height());
    check("a wider window");
    appMenuCommands().SetLanguage(0);
}
}
