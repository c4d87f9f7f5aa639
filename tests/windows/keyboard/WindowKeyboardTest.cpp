/*
 * These tests run the keyboard windows with a recording channel in place of a station, so each
 * command shows up as a line of text with its arguments and, after the semicolon, its syntax code.
 * Windows are made directly or through the menu functions, then driven by mouse, keys or calls; a
 * click ends in a command, a stored state and the lamps painted from it. Contact states in a
 * sensor list also drive the stop watch. Settings are put in place before a window is made, since
 * it takes its code from them at that moment.
 */
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "KeyboardTestSupport.h"
#include "RecordingChannel.h"
#include "TestSupport.h"
#include "common/Settings.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureStore.h"
#include "platform/TickClock.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/stopwatch/WindowStopWatch.h"

using channels::ChannelKind;

namespace {

// Each test starts with protocol 1, which gives the UDP codes 62, 63, 65 and 66, and with language
// 0, whose texts are English.
class KeyboardWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        a.gDevice = 13;
        a.gEthernetProtocol = 1;
        a.gLanguage = 0;
    }
    void TearDown() override
    {
        // TearDown() runs before the members are destroyed, so the windows go while the clock and
        // the recording channel still exist.
        keyboardtest::deleteKeyboardsAndStopWatch();
    }
    static WindowKeyboard* make(const char* kind)
    {
        // With -1 as the code, the window works it out from the kind name and the protocol set at
        // this moment. The caller need not delete the window: TearDown() finds it among the
        // registered receivers.
        auto* w = new WindowKeyboard();
        w->SetKeyboardWindowActualSyntax(-1, QString::fromLatin1(kind));
        return w;
    }
    static QPoint inRow(WindowKeyboard* w, int row, int x, int y)
    {
        // x and y count from the row's top left corner, so the same offsets hit the same button
        // and band in each row. The result is in viewport coordinates, which is why clicks go to
        // the viewport.
        return w->ListboxModule->visualRect(w->ListboxModule->model()->index(row, 0)).topLeft() + QPoint(x, y);
    }

    testsupport::SimulatedClock clock;
    // Its kind field sets which channel counts as ready, and afterSend runs in the middle of a
    // switching, before the window's call has returned.
    testsupport::RecordingChannel rec;
};

TEST_F(KeyboardWindowTest, MenuOpensEachKeyboardOnceAndClosingOnlyHidesIt)
{
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateKeyboardMM2")));
    // A QPointer turns null when its window is deleted, so the check after close() proves that the
    // window was merely hidden.
    QPointer<WindowKeyboard> w = singleKeyboards().gWindowKeyboardMM2;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(can::CANReceivers::instance().keyboardMM2, w.data());
    EXPECT_EQ(w->thisActualSyntax, 62);
    // 320 addresses make 20 rows of 16. Columns 1 and 2 of a row carry its first address and its
    // number of buttons as tags.
    ASSERT_EQ(w->ListboxModule->ListCount(), 20);
    EXPECT_EQ(w->ListboxModule->CellTag(19, 1).toLongLong(), 305);
    EXPECT_EQ(w->ListboxModule->CellTag(19, 2).toLongLong(), 16);
    w->AdjustMenusToLanguage();
    EXPECT_EQ(w->windowTitle(), "Keyboard   MM2");

    // This state serves as a mark: finding it again after reopening shows that the same window
    // came back.
    w->SetWeichenstellungOfButtonsRed(5);
    w->close();
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(w);
    // The protocol chosen later does not change a keyboard that exists.
    settings().gEthernetProtocol = 0;
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateKeyboardMM2")));
    EXPECT_EQ(singleKeyboards().gWindowKeyboardMM2, w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->StateOf(5), 1);
    EXPECT_EQ(w->thisActualSyntax, 62);

    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateMemoryRoutes")));
    ASSERT_TRUE(singleKeyboards().gWindowKeybMemoryRoutes);
    // The route keyboard is made after the protocol changed to 0, so it gets the TCP code 55,
    // while the MM2 window keeps 62.
    EXPECT_EQ(singleKeyboards().gWindowKeybMemoryRoutes->thisActualSyntax, 55);
    EXPECT_EQ(singleKeyboards().gWindowKeybMemoryRoutes->ListboxModule->ListCount(), 26);
}

TEST_F(KeyboardWindowTest, TitlesFollowKindLanguageAndDeviceId)
{
    // "Keyboards" is no kind name, which leaves a plain title and an empty list.
    WindowKeyboard* none = make("Keyboards");
    none->AdjustMenusToLanguage();
    EXPECT_EQ(none->windowTitle(), "Keyboard");
    EXPECT_EQ(none->ListboxModule->ListCount(), 0);

    WindowKeyboard* sensors = make("Sensors");
    ASSERT_EQ(sensors->ListboxModule->ListCount(), 4096);
    EXPECT_EQ(sensors->ListboxModule->CellTag(4095, 1).toLongLong(), 65521);
    EXPECT_EQ(sensors->ListboxModule->CellTag(4095, 2).toLongLong(), 15);
    sensors->AdjustMenusToLanguage();
    EXPECT_EQ(sensors->windowTitle(), "Master-CS2 #0");
    EXPECT_FALSE(sensors->BevelButtonEditGeraetekenner->isHidden());
    // The id decides the title: 0 is the station's own list, 5 a list of another device.
    sensors->SetGeraeteKenner(5);
    sensors->AdjustMenusToLanguage();
    EXPECT_EQ(sensors->windowTitle(), "Feedback sensor list #5");

    WindowKeyboard* mm2 = make("MM2");
    settings().gLanguage = 11;
    mm2->AdjustMenusToLanguage();
    EXPECT_EQ(mm2->windowTitle(), QStringLiteral("キーボード   MM2"));
    // Adjusting one window also translates the shared menus, not just its own title.
    EXPECT_EQ(MenuBarCommunicateWindows::instance().Find(QStringLiteral("FileClose"))->Text, QStringLiteral("閉じる"));
    // Language and menus are shared beyond this window, so they are put back. The menu keeps the
    // dots that the title drops.
    settings().gLanguage = 0;
    mm2->AdjustMenusToLanguage();
    EXPECT_EQ(appMenus().CommunicateMemoryRoutes()->Text, "Memory  routes...");
}

TEST_F(KeyboardWindowTest, ListAndStripFollowTheWindowHeight)
{
    WindowKeyboard* w = make("DCC");
    w->show();
    // The window's height includes the menu bar, so it is added to get an exact height for the
    // content.
    const int bar = w->menuBar()->height();
    w->resize(600, bar + 64);
    // The list and the strip are laid out when the resize event arrives, so the events have to run
    // before anything is measured.
    QApplication::processEvents();
    EXPECT_LE(w->width(), WindowKeyboard::kWidth);
    EXPECT_EQ(w->centralWidget()->height(), 64);
    // The list gets the content height less 60 and the strip starts 23 above the bottom: 64 gives
    // 4 and 41, and 530 gives 470 and 507.
    EXPECT_EQ(w->ListboxModule->height(), 4);
    EXPECT_EQ(w->ListBottomBack->y(), 41);
    w->resize(470, bar + 530);
    QApplication::processEvents();
    EXPECT_EQ(w->ListboxModule->height(), 470);
    EXPECT_EQ(w->ListBottomBack->y(), 507);
}

// Clicks by mouse, as the user makes them: the band and the button pick the command.
TEST_F(KeyboardWindowTest, MouseClicksSwitchTheButtonUnderThePointer)
{
    WindowKeyboard* w = keyboard::ShowSingleKeyboard(QStringLiteral("DCC"));
    QWidget* list = w->ListboxModule->viewport();
    // Row 2 is the third one and starts at 1 + 2 * 16 = 33. y 40 lies in the lower band, so this
    // is green, stored as 0 and sent as 1.
    QTest::mouseClick(list, Qt::LeftButton, {}, inRow(w, 2, 20, 40));
    EXPECT_EQ(rec.summary(), QStringList({"MagnetBefehlMitAus(33,1,-1;63)"}));
    EXPECT_EQ(w->StateOf(33), 0);
    rec.clear();
    QTest::mouseClick(list, Qt::RightButton, {}, inRow(w, 2, 20, 10));
    // A right click in the upper band is position 3, which goes to the station unchanged.
    EXPECT_EQ(rec.summary(), QStringList({"MagnetBefehlMitAus(33,3,-1;63)"}));
    EXPECT_EQ(w->StateOf(33), 3);
    rec.clear();
    // Right of the sixteenth button: the next row's first button is not switched.
    QTest::mouseClick(list, Qt::LeftButton, {}, inRow(w, 2, 455, 40));
    EXPECT_TRUE(rec.calls.empty());
    // 49 is the first address of the next row. The list index stays -1 because clicks switch
    // buttons and do not select rows.
    EXPECT_EQ(w->StateOf(49), -1);
    EXPECT_EQ(w->ListboxModule->ListIndex(), -1);
}

// Each press on a button switches it: the second press of a double-click, which arrives as a
// double-click event, switches again.
TEST_F(KeyboardWindowTest, ADoubleClickSwitchesTwice)
{
    WindowKeyboard* w = keyboard::ShowSingleKeyboard(QStringLiteral("DCC"));
    testsupport::doubleClick(w->ListboxModule->viewport(), inRow(w, 2, 20, 10));
    // Both presses are in the upper band and send red, station position 0. Pressing red again
    // repeats it and does not toggle, so the state ends as 1.
    EXPECT_EQ(rec.summary(), QStringList({"MagnetBefehlMitAus(33,0,-1;63)", "MagnetBefehlMitAus(33,0,-1;63)"}));
    EXPECT_EQ(w->StateOf(33), 1);
}

TEST_F(KeyboardWindowTest, SwitchingSendsByKindAndChannelAndStoresTheState)
{
    // The code comes from the protocol when the window was made, and the ready channel is set
    // apart from it. MM2 made with protocol 1 still sends its 62 over the serial channel, but a
    // route with 65 has no command there and stores nothing. Position 4 needs no channel and is
    // stored without a command; position 5 and address 0 are refused.
    const struct {
        const char* kind;
        qint64 protocolAtCreation;
        ChannelKind ready;
        qint64 address, position;
        QStringList sent;
        qint64 stored;
    } cases[] = {
        {"MM2", 1, ChannelKind::Udp, 5, 1, {"MagnetBefehlMitAus(5,0,-1;62)"}, 1},
        {"DCC", 1, ChannelKind::Udp, 5, 1, {"MagnetBefehlMitAus(5,0,-1;63)"}, 1},
        {"DCC", 0, ChannelKind::Tcp, 1, 0, {"MagnetBefehlMitAus(1,1,-1;53)"}, 0},
        {"Memory-Routes", 1, ChannelKind::Udp, 7, 0, {"MemoryFahrstrasseAktivieren(7;65)"}, 0},
        // What nothing carried leaves the button as it was.
        {"Memory-Routes", 1, ChannelKind::Serial, 7, 0, {}, -1},
        {"MM2", 1, ChannelKind::Serial, 9, 0, {"MagnetBefehlMitAus(9,1,-1;62)"}, 0},
        {"MM2", 1, ChannelKind::None, 5, 1, {}, -1},
        {"Sensors", 1, ChannelKind::None, 12, 0, {}, -1},
        {"MM2", 1, ChannelKind::Udp, 5, 4, {}, 4},
        {"MM2", 1, ChannelKind::Udp, 5, 5, {}, -1},
        {"MM2", 1, ChannelKind::Udp, 0, 1, {}, -1},
    };
    for (const auto& c : cases) {
        settings().gEthernetProtocol = c.protocolAtCreation;
        // A new window for each case, so a state that was not stored reads as -1.
        WindowKeyboard* w = make(c.kind);
        rec.kind = c.ready;
        rec.clear();
        w->SetWeichenstellungOfArtikel(c.address, c.position, true);
        EXPECT_EQ(rec.summary(), c.sent) << c.kind << " " << c.address << " " << c.position;
        EXPECT_EQ(w->StateOf(c.address), c.stored) << c.kind << " " << c.address << " " << c.position;
        delete w;
    }
}

TEST_F(KeyboardWindowTest, GreenOnASensorListTogglesTheContact)
{
    WindowKeyboard* w = make("Sensors");
    w->SetGeraeteKenner(3);
    w->SetWeichenstellungOfArtikel(12, 0, true);
    EXPECT_EQ(w->StateOf(12), 2);
    w->SetWeichenstellungOfArtikel(12, 0, true);
    EXPECT_EQ(w->StateOf(12), -1);
    // The arguments are device, contact, old state and new state. The second toggle starts from
    // the state that the first one stored, which turns 0 and 1 round.
    EXPECT_EQ(rec.summary(), QStringList({"S88KontaktSetzen(3,12,0,1;66)", "S88KontaktSetzen(3,12,1,0;66)"}));
}

// A keyboard deleted while its switching waits out the on-time is not written to afterwards.
TEST_F(KeyboardWindowTest, KeyboardDeletedDuringTheOnTimeIsLeftAlone)
{
    QPointer<WindowKeyboard> w = make("MM2");
    // Deletes the window from within its own send, so SetWeichenstellungOfArtikel() goes on with
    // its object gone. It must notice this before it stores the state.
    rec.afterSend = [&] { delete w.data(); };
    w->SetWeichenstellungOfArtikel(5, 1, true);
    EXPECT_FALSE(w);
    EXPECT_EQ(rec.calls.size(), 1u);
    // The window must also have left the list of receivers, or the next report would go to a
    // deleted object.
    EXPECT_TRUE(can::CANReceivers::instance().keyboards().isEmpty());
}

TEST_F(KeyboardWindowTest, RowsPaintTheLampOfEachState)
{
    WindowKeyboard* w = make("MM2");
    w->SetWeichenstellungOfButtonsRed(5);
    w->SetWeichenstellungOfButtons(6, 9);
    // Paints a row straight into an image, so the window need not be shown. The white ground makes
    // places that were not painted easy to tell.
    auto paintRow = [&](WindowKeyboard* k) {
        QImage img(WindowKeyboard::kWidth, keyboard::kRowHeight, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        k->PaintRow(&p, 0, img.rect());
        return img;
    };
    // The expected colour comes from drawing the picture itself on white and reading its middle,
    // so the test does not depend on fixed colour values.
    auto lampPixel = [](const char* name) {
        QImage img(12, 12, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawImage(0, 0, PictureStore::image(QString::fromLatin1(name)));
        // The painter is ended before the image is read.
        p.end();
        return img.pixel(6, 6);
    };
    const QImage row = paintRow(w);
    // ButtonLeft() counts from 0, so address 5 is button 4.
    const int x5 = keyboard::ButtonLeft(4), x6 = keyboard::ButtonLeft(5);
    // The upper lamp starts at y 20 and the lower one at y 36; adding 6 reaches the middle of a
    // lamp.
    EXPECT_EQ(row.pixel(x5 + 6, 20 + 6), lampPixel("RadioButtonLightRed"));
    EXPECT_EQ(row.pixel(x5 + 6, 36 + 6), lampPixel("RadioButtonDarkGreen"));
    EXPECT_EQ(row.pixel(x6 + 6, 20 + 6), lampPixel("RadioButtonDarkRed"));   // 9 looks invalid
    w->SetWeichenstellungOfButtonsGreen(5);
    const QImage again = paintRow(w);
    EXPECT_EQ(again.pixel(x5 + 6, 20 + 6), lampPixel("RadioButtonDarkRed"));
    EXPECT_EQ(again.pixel(x5 + 6, 36 + 6), lampPixel("RadioButtonLightGreen"));

    WindowKeyboard* sensors = make("Sensors");
    sensors->SetWeichenstellungOfButtonsYellow(1);
    sensors->SetWeichenstellungOfButtonsRed(2);
    const QImage s = paintRow(sensors);
    EXPECT_EQ(s.pixel(keyboard::ButtonLeft(0) + 6, 36 + 6), lampPixel("RadioButtonLightYellow"));
    // Code 1 means red on an accessory but has no meaning for a contact, so its lamp is black.
    EXPECT_EQ(s.pixel(keyboard::ButtonLeft(1) + 6, 36 + 6), lampPixel("RadioButtonBlack"));
    EXPECT_EQ(s.pixel(keyboard::ButtonLeft(0) + 6, 20 + 6), qRgb(255, 255, 255));   // no upper lamp
}

TEST_F(KeyboardWindowTest, SensorStatesDriveTheStopWatchOfTheirDevice)
{
    AppSettings& a = settings();
    // The watch listens for a contact together with a device id: contact 12 of device 0 starts it
    // and contact 14 of device 0 stops it.
    a.gStoppuhrFensterStartSensor = 12;
    a.gStoppuhrFensterStartGeraetekenner = 0;
    a.gStoppuhrFensterStopSensor = 14;
    a.gStoppuhrFensterStopGeraetekenner = 0;
    ASSERT_FALSE(WindowStopWatch::existing());
    // An open accessory keyboard carries device id 0 too, but contacts go to a sensor list.
    WindowKeyboard* mm2 = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
    // Makes the list if the device has none yet. Asking again must return the same window, or
    // states of one device would be spread over two lists.
    WindowKeyboard* station = keyboard::FindSensorListWindow(0);
    ASSERT_NE(station, mm2);
    EXPECT_TRUE(station->IsSensorList());
    EXPECT_EQ(keyboard::FindSensorListWindow(0), station);
    WindowKeyboard* other = keyboard::FindSensorListWindow(3);
    ASSERT_NE(other, station);
    EXPECT_EQ(other->windowTitle(), "Feedback sensor list #3");
    MenuItem* entry = menus::sensorListItem(3);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Window.data(), other);

    // The contact number fits but the device is 3, so the watch is created and stays still.
    other->SetWeichenstellungOfButtonsYellow(12);
    WindowStopWatch* watch = WindowStopWatch::existing();
    ASSERT_TRUE(watch);   // the first contact state creates it, hidden
    EXPECT_FALSE(watch->isVisible());
    EXPECT_FALSE(watch->IsRunning());
    station->SetWeichenstellungOfButtonsYellow(12);
    EXPECT_TRUE(watch->IsRunning());
    TickClock::advance(60);
    station->SetWeichenstellungOfButtonsYellow(14);
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_EQ(watch->ListboxElapsedTimes->ListCount(), 1);
    // 60 ticks show as 960 ms, which is 16 ms for each tick.
    EXPECT_EQ(watch->ListboxElapsedTimes->Cell(0, 1), "0:00:00.960");
    EXPECT_EQ(mm2->StateOf(12), -1);
}

// Sensor lists opened one after another for new devices: every bar, the first one's as well,
// lists each of them in its Window menu when it opens, and a shortcut acts in a window whose
// menus were never opened.
TEST_F(KeyboardWindowTest, EachNewSensorListReachesEveryBar)
{
    QList<QPointer<WindowKeyboard>> lists;
    for (const qint64 device : {3, 4, 5}) {
        lists.append(keyboard::FindSensorListWindow(device));
        lists.back()->activateWindow();
        // A shortcut or menu belongs to the active window, so each one is waited for until the
        // system has activated it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(lists.back()));
        EXPECT_TRUE(menus::sensorListItem(device));
    }
    for (const auto& w : lists) {
        auto* bar = qobject_cast<MenuBarView*>(w->menuBar());
        ASSERT_TRUE(bar);
        bar->bringUpToDate();   // as opening one of its menus does
        QStringList inWindowMenu;
        // The actions of the family are numbered from 0, and the first missing one ends the loop.
        for (qint64 i = 0; QAction* a = bar->actionFor(QStringLiteral("WindowListMenuItem"), i); ++i)
            inWindowMenu << a->text();
        // The first list was made before the others existed, so its bar has to be brought up to
        // date to name them.
        for (const auto& other : lists)
            EXPECT_TRUE(inWindowMenu.contains(other->windowTitle())) << inWindowMenu.join(" | ").toStdString();
    }
    // The menus of this window are not opened before the shortcut is pressed.
    QPointer<WindowKeyboard> last = keyboard::FindSensorListWindow(6);
    last->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(last));
    QTest::keyClick(last, Qt::Key_W, Qt::ControlModifier);
    // Closing may hide the window or delete it, and either will do.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !last || !last->isVisible(); }));
    // The shortcut must act on the active window, not on the first one made.
    EXPECT_TRUE(lists.front()->isVisible());
}

TEST_F(KeyboardWindowTest, DeviceIdIsTypedAndApplied)
{
    WindowKeyboard* w = make("Sensors");
    // Ids below 0 are taken as 0.
    w->SetGeraeteKenner(-5);
    EXPECT_EQ(w->GetGeraeteKenner(), 0);
    EXPECT_EQ(w->StaticTextGeraetekenner->text(), QStringLiteral("ID = 0 (Gerätekenner)"));
    w->show();
    w->SetGeraeteKenner(4);
    // Remembered now because the label moves 55 to the left while the field is open and has to
    // return to this spot.
    const QPoint home = w->StaticTextGeraetekenner->pos();

    // Twice without typing: nothing changes.
    QTest::mouseClick(w->BevelButtonEditGeraetekenner, Qt::LeftButton);
    EXPECT_TRUE(w->EditFieldGeraetekenner->isVisible());
    EXPECT_EQ(w->EditFieldGeraetekenner->text(), "4");
    EXPECT_EQ(w->StaticTextGeraetekenner->text(), "ID = ");
    EXPECT_EQ(w->StaticTextGeraetekenner->x(), home.x() - 55);
    QTest::mouseClick(w->BevelButtonEditGeraetekenner, Qt::LeftButton);
    EXPECT_EQ(w->GetGeraeteKenner(), 4);
    EXPECT_EQ(w->StaticTextGeraetekenner->pos(), home);

    const struct {
        // The text is read like a leading number: "7x" gives 7 and "x7" gives 0. "-3" is read as
        // -3 and then raised to 0 when the id is set.
        const char* typed;
        qint64 id;
    } cases[] = {{"12", 12}, {"7x", 7}, {"x7", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        QTest::mouseClick(w->BevelButtonEditGeraetekenner, Qt::LeftButton);
        // The field opens with the present id, which would otherwise stand in front of the typed
        // text.
        w->EditFieldGeraetekenner->clear();
        QTest::keyClicks(w->EditFieldGeraetekenner, QString::fromLatin1(c.typed));
        // Return applies the text just as a second click on the button does.
        QTest::keyClick(w->EditFieldGeraetekenner, Qt::Key_Return);
        EXPECT_EQ(w->GetGeraeteKenner(), c.id) << c.typed;
        EXPECT_FALSE(w->EditFieldGeraetekenner->isVisible());
        EXPECT_EQ(w->StaticTextGeraetekenner->pos(), home);
    }
    EXPECT_TRUE(rec.calls.empty());   // the id is not written to the device
}

TEST_F(KeyboardWindowTest, LinkS88EntryOpensItsListAndAsksTheDevice)
{
    ASSERT_TRUE(menus::addSensorListItem(5, 0x53383801, QStringLiteral("LinkS88 0x53383801 #1 (5)")));
    MenuItem* entry = menus::sensorListItem(5, 0x53383801);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(keyboard::_ComSensorListMenuItem_Action(entry->Index));
    auto* w = qobject_cast<WindowKeyboard*>(entry->Window.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetGeraeteKenner(), 5);
    EXPECT_EQ(w->StaticTextLinkS88UID->text(), "LinkS88: 0x53383801");
    EXPECT_EQ(w->GetLinkS88UIDInteger(), 0x53383801);
    // 1396193281 is 0x53383801 in decimal. The device is asked by its UID, since the id from the
    // menu entry may differ from the one it really uses.
    EXPECT_EQ(rec.summary(), QStringList({"S88AbfrageGeraetekenner(1396193281;61)"}));
    rec.clear();
    // Opening the entry again brings back the window it holds and does not repeat the request.
    ASSERT_TRUE(keyboard::_ComSensorListMenuItem_Action(entry->Index));
    EXPECT_EQ(entry->Window.data(), w);
    EXPECT_TRUE(rec.calls.empty());

    // The station's own list asks nothing; an emptied UID keeps its label, without text.
    ASSERT_TRUE(keyboard::_ComSensorListMenuItem_Action(0));
    MenuItem* station = menus::sensorListItem(0);
    ASSERT_TRUE(station && station->Window);
    EXPECT_TRUE(rec.calls.empty());
    w->SetLinkS88UID(QString());
    EXPECT_FALSE(w->StaticTextLinkS88UID->isHidden());
    EXPECT_EQ(w->StaticTextLinkS88UID->text(), "");
    // Without a UID there is no device to ask, so nothing is sent.
    w->RequestRealGeraetekenner();
    EXPECT_TRUE(rec.calls.empty());

    // A list closed for good while its request waits for the channel is not shown afterwards.
    ASSERT_TRUE(menus::addSensorListItem(6, 0x53383802, QStringLiteral("LinkS88 0x53383802 #2 (6)")));
    MenuItem* second = menus::sensorListItem(6, 0x53383802);
    ASSERT_TRUE(second);
    // Deletes the new list while its request is being sent. The entry's window pointer then turns
    // null, and the action has to check it before showing the window.
    rec.afterSend = [second] { delete second->Window.data(); };
    ASSERT_TRUE(keyboard::_ComSensorListMenuItem_Action(second->Index));
    EXPECT_TRUE(second->Window.isNull());
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(KeyboardWindowTest, MagnifierFollowsThePointerOverButtonsOnly)
{
    WindowKeyboard* w = make("MM2");
    // The magnifier is switched for each window by this flag.
    w->thisUseCaptionMagnifier = true;
    w->show();
    // The pointer is over row 0 and button 0, so the address is 1.
    w->ListboxModule_MouseMove(20, 30);
    EXPECT_EQ(w->thisMouseOverAddr, 1);
    EXPECT_TRUE(w->CanvasWhereIAm->isVisible());
    EXPECT_EQ(w->CanvasWhereIAm->pos(), QPoint(2, 0));
    const int narrow = w->CanvasWhereIAm->width();
    w->ListboxModule_MouseMove(20, 60);
    // One row lower, at y 60, the same x gives 1 + 16 = 17, and the magnifier moves down from 0 to
    // 54.
    EXPECT_EQ(w->thisMouseOverAddr, 17);
    EXPECT_EQ(w->CanvasWhereIAm->y(), 54);
    w->ListboxModule_MouseMove(430, 60);
    // x 430 is the sixteenth button, hence 17 + 15 = 32.
    EXPECT_EQ(w->thisMouseOverAddr, 32);
    EXPECT_GT(w->CanvasWhereIAm->width(), narrow);
    // Right of the last button: no address, the magnifier goes.
    w->ListboxModule_MouseMove(455, 60);
    EXPECT_EQ(w->thisMouseOverAddr, -1);
    EXPECT_FALSE(w->CanvasWhereIAm->isVisible());
    w->ListboxModule_MouseMove(20, 30);
    w->ListboxModule_MouseExit();
    EXPECT_EQ(w->thisMouseOverAddr, -1);
    EXPECT_FALSE(w->CanvasWhereIAm->isVisible());

    // Off, the address is still followed but nothing is shown.
    WindowKeyboard* off = make("MM2");
    off->show();
    off->ListboxModule_MouseMove(20, 30);
    EXPECT_EQ(off->thisMouseOverAddr, 1);
    EXPECT_FALSE(off->CanvasWhereIAm->isVisible());
}

TEST_F(KeyboardWindowTest, QuittingWritesTheMagnifierFlagBack)
{
    WindowKeyboard* w = make("DCC");
    w->thisUseCaptionMagnifier = true;
    w->close();   // not quitting: hidden, nothing written
    EXPECT_FALSE(settings().gKeybFensterMagnifierVisible);
    settings().gAppIsQuitting = true;
    // The window is already hidden, yet closing it while the program quits must still write the
    // flag.
    w->close();
    EXPECT_TRUE(settings().gKeybFensterMagnifierVisible);

    // Quitting closes the windows on show only; a hidden keyboard writes its flag back too.
    settings().gKeybFensterMagnifierVisible = true;
    // The setting was put to true just before, so the false found below can come from the
    // write-back alone.
    WindowKeyboard* hidden = make("MM2");
    hidden->thisUseCaptionMagnifier = false;
    keyboard::WriteBackAtQuit();
    EXPECT_FALSE(settings().gKeybFensterMagnifierVisible);
}
}
