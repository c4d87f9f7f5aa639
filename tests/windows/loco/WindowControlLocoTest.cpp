#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "can/CANMaster13.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/BevelButtonExt.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "pictures/PictureTables.h"
#include "platform/TickClock.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

using channels::ChannelKind;
using channels::Family;

namespace {

// Every loco window open now, closed and deleted.
void closeAllLocoWindows()
{
    for (QWidget* w : menus::controlLocoWindows())
        w->close();
    testsupport::waitUntil([] { return menus::controlLocoWindows().isEmpty(); }, 2000);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LocoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        a.gDevice = 13;
        a.gEthernetProtocol = 1;
        a.gComPort = -1;
        a.gControlFensterMax = 200;
        testsupport::clearShown();
        savedInactive = pictureTables().gFuncIconInactive;
        savedActive = pictureTables().gFuncIconActive;
        QImage icon(34, 16, QImage::Format_RGB32);
        icon.fill(Qt::darkBlue);
        pictureTables().gFuncIconInactive[10] = icon;
        pictureTables().gFuncIconActive[10] = icon;
        pictureTables().gFuncIconInactive[125] = QImage();
        pictureTables().gFuncIconActive[125] = QImage();
    }
    void TearDown() override
    {
        TickClock::setQuitting(false);
        closeAllLocoWindows();
        pictureTables().gFuncIconInactive = savedInactive;
        pictureTables().gFuncIconActive = savedActive;
    }
    // A new window for an mfx loco, with what its opening sent cleared.
    WindowControlLoco* open(qint64 uid = 0x4005)
    {
        WindowControlLoco* w = loco::NeuesControlLocoFenster();
        if (w)
            w->SetUID(uid);
        rec.clear();
        return w;
    }

    testsupport::SimulatedClock clock;
    testsupport::RecordingChannel rec;
    QVector<QImage> savedInactive, savedActive;
};

TEST_F(LocoWindowTest, OpensWithItsControlsReset)
{
    settings().gEthernetProtocol = -1;
    WindowControlLoco* w = loco::NeuesControlLocoFenster();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pSyntax, 61);
    EXPECT_EQ(w->PopupMenuSpeed->count(), 21);
    EXPECT_EQ(w->PopupMenuSpeed->itemText(20), QStringLiteral("100 %"));
    EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), 0);
    EXPECT_EQ(w->SliderSpeed->value(), 0);
    EXPECT_EQ(w->pDirection, 0);
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_TRUE(w->StaticTextUID->text().isEmpty());
    EXPECT_FALSE(w->ButtonPollFuel->isVisible());
    EXPECT_EQ(w->size(), QSize(314, 256));
    EXPECT_EQ(w->pos(), QPoint(300, 450));
    for (BevelButtonExt* b : w->ButtonFunc)
        EXPECT_TRUE(b->MemoryRouteCall == -1 && b->Dauer == -1 && b->FuncIconID == -1);
    // A window keeps the code of the connection it opened under.
    settings().gEthernetProtocol = 0;
    WindowControlLoco* tcp = loco::NeuesControlLocoFenster();
    settings().gEthernetProtocol = 1;
    EXPECT_EQ(tcp->pSyntax, 51);
    EXPECT_EQ(w->pSyntax, 61);
}

TEST_F(LocoWindowTest, WindowListRefusesBeyondTheLimitAndReusesClosedEntries)
{
    settings().gControlFensterMax = 2;
    const qint64 countBefore = settings().gControlFensterCount;
    WindowControlLoco* a = open(0x4001);
    QPointer<WindowControlLoco> b = open(0x4002);
    WindowControlLoco* c = open(0x4003);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(settings().gControlFensterCount, countBefore + 3);
    EXPECT_EQ(loco::NeuesControlLocoFenster(), nullptr);
    EXPECT_EQ(menus::controlLocoWindows().size(), 3);

    EXPECT_EQ(loco::GetControlLocoWindow(0x4002), b);
    MenuItem* entry = b->pMenuItemEntry;
    ASSERT_TRUE(entry);
    b->SetName(QStringLiteral("BR 85"));
    EXPECT_EQ(entry->Text, QStringLiteral("BR 85"));
    b->close();
    EXPECT_EQ(settings().gControlFensterCount, countBefore + 2);
    EXPECT_EQ(entry->Text, QStringLiteral("empty window"));
    EXPECT_FALSE(entry->Visible);
    EXPECT_EQ(loco::GetControlLocoWindow(0x4002), nullptr);

    WindowControlLoco* d = open(0x4004);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pMenuItemEntry, entry);
    EXPECT_TRUE(entry->Visible);
}

TEST_F(LocoWindowTest, TableEditorHandOffFindsOrOpensTheWindow)
{
    metainfos::Registry& reg = metainfos::registry();
    ASSERT_TRUE(reg.findLocoWindow && reg.newLocoWindow);
    EXPECT_EQ(reg.findLocoWindow(0x4007), nullptr);
    metainfos::LocoControlTarget* t = reg.newLocoWindow();
    ASSERT_TRUE(t);
    t->SetUID(0x4007);
    EXPECT_EQ(reg.findLocoWindow(0x4007), t);
}

TEST_F(LocoWindowTest, SpeedControlsSendOnceAndRepliesSendNothing)
{
    WindowControlLoco* w = open();
    w->SetSpeed(150, true);
    EXPECT_EQ(w->SliderSpeed->value(), 100);
    EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), 20);
    w->SetSpeed(-5, true);
    EXPECT_EQ(rec.summary(), QStringList({"LokBefehl(16389,126;61)", "LokBefehl(16389,0;61)"}));
    rec.clear();

    // The user picks 50 % in the popup: the slider follows without a second command.
    w->PopupMenuSpeed->setCurrentIndex(10);
    EXPECT_EQ(w->SliderSpeed->value(), 50);
    EXPECT_EQ(rec.summary(), QStringList({"LokBefehl(16389,63;61)"}));
    rec.clear();

    w->SetSpeed(24, false);
    EXPECT_EQ(w->PopupMenuSpeed->currentIndex(), 5);
    EXPECT_EQ(w->pSpeed, 30);
    EXPECT_TRUE(rec.calls.empty());

    // Nothing goes out without a channel, but the window still shows the speed.
    rec.kind = ChannelKind::None;
    w->SetSpeed(80, true);
    EXPECT_EQ(w->SliderSpeed->value(), 80);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(LocoWindowTest, DirectionAndTrackPower)
{
    WindowControlLoco* w = open();
    w->SetSpeed(50, false);
    // Pressing the direction already shown sends it again, with the speed to restore.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->ButtonForW, &press);
    QApplication::sendEvent(w->ButtonBackW, &press);
    testsupport::waitUntil([&] { return rec.calls.size() >= 2; }, 1000);
    EXPECT_EQ(rec.summary(), QStringList({"LokUmschalten(16389,63,0;61)", "LokUmschalten(16389,63,1;61)"}));
    EXPECT_EQ(rec.calls[0].family, Family::LocoDirection);
    rec.clear();
    w->ToggleDirection(false);
    EXPECT_EQ(w->pDirection, 0);
    w->ToggleDirection(false);
    EXPECT_EQ(w->pDirection, 1);
    EXPECT_TRUE(rec.calls.empty());

    w->ButtonGo->click();
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    w->ButtonGo->click();   // Go again: stays pressed and is sent again
    EXPECT_TRUE(w->ButtonGo->isChecked());
    w->ButtonStop->click();
    EXPECT_EQ(rec.summary(), QStringList({"Freigabe(;61)", "Freigabe(;61)", "Nothalt(;61)"}));
    rec.clear();
    w->SetUeberlast(QStringLiteral("Booster"));
    EXPECT_TRUE(w->ButtonStop->isChecked());
    EXPECT_FALSE(w->ButtonStop->icon().isNull());
    w->SetGo(false);
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_TRUE(w->ButtonStop->icon().isNull());
    w->SetStopAndGoToUndefined();
    EXPECT_FALSE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonGo->icon().isNull());
    EXPECT_TRUE(rec.calls.empty());
}

// Without a channel nothing goes out, and the controls show what they showed before the press.
TEST_F(LocoWindowTest, APressThatWentNowhereLeavesTheControlsAsTheyWere)
{
    WindowControlLoco* w = open();
    w->SetFuncIcon(4, 10, 0, 0);   // a toggle
    w->SetFuncIcon(5, 10, 0, 7);   // a route call
    w->SetDirection(true, false);
    w->SetGo(false);
    rec.kind = ChannelKind::None;
    for (int n : {4, 5}) {
        w->ButtonFunc[n]->click();
        EXPECT_FALSE(w->FuncValue(n)) << n;
        EXPECT_FALSE(w->ButtonFunc[n]->isChecked()) << n;
    }
    w->SetDirection(false, true);
    EXPECT_EQ(w->pDirection, 0);
    w->ButtonStop->click();
    EXPECT_TRUE(w->ButtonGo->isChecked());
    EXPECT_FALSE(w->ButtonStop->isChecked());
    EXPECT_TRUE(w->ButtonStop->icon().isNull());
    EXPECT_TRUE(rec.calls.empty());
}

// Every press on a control that acts on its press sends its command: the second press of a
// double-click, which arrives as a double-click event, sends it again.
TEST_F(LocoWindowTest, ADoubleClickSendsTwice)
{
    WindowControlLoco* w = open();
    w->SetSpeed(50, false);
    w->SetFuncIcon(2, 138, 0, 0);   // momentary
    const struct {
        QWidget* control;
        QStringList sent;
    } cases[] = {
        {w->ButtonForW, {"LokUmschalten(16389,63,0;61)", "LokUmschalten(16389,63,0;61)"}},
        {w->ButtonBackW, {"LokUmschalten(16389,63,1;61)", "LokUmschalten(16389,63,1;61)"}},
        {w->ButtonGo, {"Freigabe(;61)", "Freigabe(;61)"}},
        {w->ButtonStop, {"Nothalt(;61)", "Nothalt(;61)"}},
        {w->ButtonFunc[1], {"FunktionsBefehl(16389,1,1;61)", "FunktionsBefehl(16389,1,0;61)"}},
        {w->ButtonFunc[2], {"FunktionsBefehl(16389,2,1;61)", "FunktionsBefehl(16389,2,0;61)",
                            "FunktionsBefehl(16389,2,1;61)", "FunktionsBefehl(16389,2,0;61)"}},
    };
    for (const auto& c : cases) {
        rec.clear();
        testsupport::doubleClick(c.control);
        testsupport::waitUntil([&] { return rec.calls.size() >= size_t(c.sent.size()); }, 1000);
        testsupport::waitUntil([] { return false; }, 20);
        EXPECT_EQ(rec.summary(), c.sent) << c.control->objectName().toStdString();
    }
}

TEST_F(LocoWindowTest, FunctionButtonsToggleMomentaryAndTimed)
{
    WindowControlLoco* w = open();
    w->SetFunc(64, true, true);
    w->SetFunc(-1, true, true);
    EXPECT_TRUE(rec.calls.empty());

    // A station report shows the function and starts no timed switch-off.
    w->SetFuncIcon(3, 10, 4, 0);
    w->SetFunc(3, true, false);
    EXPECT_TRUE(w->FuncValue(3));
    EXPECT_TRUE(rec.calls.empty());

    // Toggle with a duration: on, then off after four seconds on the test clock.
    w->SetFuncIcon(10, 10, 4, 0);
    const qint64 before = TickClock::ticks();
    w->ButtonFunc[10]->click();
    EXPECT_GE(TickClock::ticks() - before, 4000 * 10 / 166);
    EXPECT_FALSE(w->FuncValue(10));
    EXPECT_EQ(rec.summary(), QStringList({"FunktionsBefehl(16389,10,1;61)", "FunktionsBefehl(16389,10,0;61)"}));
    rec.clear();

    // Momentary: on while held, off on release; the click's toggle does not send a third time.
    w->SetFuncIcon(2, 138, 0, 0);
    EXPECT_FALSE(w->ButtonFunc[2]->isCheckable());
    EXPECT_EQ(w->ButtonFunc[2]->toolTip(), QStringLiteral("F2 = 10"));
    w->ButtonFunc[2]->click();
    EXPECT_EQ(rec.summary(), QStringList({"FunktionsBefehl(16389,2,1;61)", "FunktionsBefehl(16389,2,0;61)"}));

    // No icon of that number: only the help tag changes; icon number 0 changes nothing.
    w->SetFuncIcon(2, 125, 5, 3);
    EXPECT_EQ(w->ButtonFunc[2]->toolTip(), QStringLiteral("F2 = 125 / Memory-Route 3"));
    EXPECT_FALSE(w->ButtonFunc[2]->isCheckable());
    EXPECT_EQ(w->ButtonFunc[2]->MemoryRouteCall, 0);
    w->SetFuncIcon(2, 0, 5, 3);
    EXPECT_EQ(w->ButtonFunc[2]->toolTip(), QStringLiteral("F2 = 125 / Memory-Route 3"));
}

TEST_F(LocoWindowTest, RouteButtonsCallTheRouteAndGoDarkOnItsReport)
{
    WindowControlLoco* w = open();
    w->CheckForFuncMemoryRouteCallOff(7);   // no route buttons yet: nothing at all
    w->SetFuncIcon(5, 10, 0, 7);
    w->ButtonFunc[5]->click();
    EXPECT_TRUE(w->FuncValue(5));
    w->CheckForFuncMemoryRouteCallOff(8);
    EXPECT_TRUE(w->FuncValue(5));
    w->CheckForFuncMemoryRouteCallOff(7);
    EXPECT_FALSE(w->FuncValue(5));
    w->ButtonFunc[5]->click();
    w->ButtonFunc[5]->click();   // switching a route off sends nothing
    EXPECT_EQ(rec.summary(), QStringList({"MemoryFahrstrasseAktivieren(7;61)", "MemoryFahrstrasseAktivieren(7;61)"}));
}

// A timed function is switched off at the end of its duration whatever became of its window: a
// horn or an uncoupler must not stay on because its cab was closed, and quitting only brings the
// off command forward. Closing itself sends nothing.
TEST_F(LocoWindowTest, ATimedFunctionIsSwitchedOffWhenItsWindowClosesOrTheProgramQuits)
{
    const qint64 duration = 4 * 1000 * 10 / 166;
    struct Sent {
        QString call;
        qint64 at;
        QList<QByteArray> frames;
    };
    QList<Sent> sent;
    rec.afterSend = [&] {
        const auto& c = rec.calls.back();
        sent.append({rec.summary().constLast(), TickClock::ticks(), c.frames});
    };
    CANMaster13 builder;
    builder.Init();

    // Closed with its File > Close shortcut a second into the duration.
    QPointer<WindowControlLoco> w = open();
    sent.clear();   // what opening asked of the station
    w->SetFuncIcon(10, 10, 4, 0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    qint64 closedAt = -1;
    QTimer::singleShot(0, w, [&] {
        TickClock::advance(60);
        closedAt = TickClock::ticks();
        QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
    });
    const qint64 start = TickClock::ticks();
    QTest::mouseClick(w->ButtonFunc[10], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.isNull(); })) << "the window was not closed";
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].call, QStringLiteral("FunktionsBefehl(16389,10,1;61)"));
    EXPECT_EQ(sent[1].call, QStringLiteral("FunktionsBefehl(16389,10,0;61)"));
    EXPECT_EQ(sent[1].frames, QList<QByteArray>({builder.FunktionsBefehl(0x4005, 10, false)}));
    EXPECT_GT(closedAt, start);
    EXPECT_GE(sent[1].at - start, duration) << "the off command came before the end of the duration";
    sent.clear();

    // Quitting during the duration ends the wait at once, and the off command still goes out.
    WindowControlLoco* q = open();
    sent.clear();
    q->SetFuncIcon(10, 10, 4, 0);
    QTimer::singleShot(0, q, [] { TickClock::setQuitting(true); });
    const qint64 quitStart = TickClock::ticks();
    QTest::mouseClick(q->ButtonFunc[10], Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].call, QStringLiteral("FunktionsBefehl(16389,10,0;61)"));
    EXPECT_LT(sent[1].at - quitStart, duration / 2);
    EXPECT_FALSE(q->FuncValue(10));
}

// The refill fills up every fuel with a capacity, a pause after each write, whatever becomes of
// its window: closed with File > Close during the first pause, the window is gone and coal and
// sand are still written, each after its pause.
TEST_F(LocoWindowTest, RefillWritesEveryFuelWhenItsWindowClosesOrTheProgramQuits)
{
    CANMaster13 builder;
    builder.Init();
    QList<QByteArray> refills;
    for (int i = 0; i < 3; ++i)
        refills << builder.SetCVmfxSingle(0x4005, 0x91, i + 1, 255);
    const qint64 pause = settings().gDelayTicksBetweenMfxCVRead;
    QList<qint64> sentAt;
    rec.afterSend = [&] { sentAt << TickClock::ticks(); };

    QPointer<WindowControlLoco> r = open();
    for (int i = 0; i < 3; ++i)
        r->SetFuelCapacity(i, 4, 1);
    r->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r));
    rec.clear();
    sentAt.clear();
    QTimer::singleShot(0, r, [&] {
        TickClock::advance(36);
        QTest::keyClick(r, Qt::Key_W, Qt::ControlModifier);
    });
    QTest::mouseClick(r->ButtonFuncTanken, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return r.isNull(); })) << "the window was not closed";
    ASSERT_EQ(rec.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec.calls[size_t(i)].frames, QList<QByteArray>({refills[i]})) << i;
        if (i > 0) {
            EXPECT_GE(sentAt[i] - sentAt[i - 1], pause) << i;
        }
    }
    rec.clear();
    sentAt.clear();

    // Quitting after the first write: the decoder still gets one write at a time, and the refill
    // ends with its last write, not with a pause after it.
    WindowControlLoco* q = open();
    for (int i = 0; i < 3; ++i)
        q->SetFuelCapacity(i, 4, 1);
    rec.clear();
    sentAt.clear();
    rec.afterSend = [&] {
        if (sentAt.isEmpty())
            TickClock::setQuitting(true);
        sentAt << TickClock::ticks();
    };
    const qint64 start = TickClock::ticks();
    QTest::mouseClick(q->ButtonFuncTanken, Qt::LeftButton);
    ASSERT_EQ(rec.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec.calls[size_t(i)].frames, QList<QByteArray>({refills[i]})) << i;
        if (i > 0) {
            EXPECT_GE(sentAt[i] - sentAt[i - 1], pause) << i;
        }
    }
    EXPECT_LT(TickClock::ticks() - start, 3 * pause);
}

TEST_F(LocoWindowTest, FuelRowsRequestsAndPolling)
{
    WindowControlLoco* w = open();
    w->SetFuelActual(0, 255);
    EXPECT_EQ(rec.summary(), QStringList({"GetCVmfxMultipleAsAnswer(16389,146,1,2;61)"}));
    EXPECT_EQ(w->StaticTextFuelActual[0]->text(), QStringLiteral("100%"));
    EXPECT_EQ(w->height(), 316);
    EXPECT_TRUE(w->StaticTextFuelDesc[0]->isVisible());
    rec.clear();

    // Capacities 1200, 0 and unknown: one write.
    w->SetFuelCapacity(0, 0x04, 1);
    w->SetFuelCapacity(0, 0xB0, 2);
    w->SetFuelCapacity(1, 0, 3);
    w->RequestFuelRefillAll();
    EXPECT_EQ(rec.summary(), QStringList({"SetCVmfxSingle(16389,145,1,255;61)"}));
    rec.clear();

    // Over TCP the fuel requests carry the channel's own code whatever the window opened under.
    rec.kind = ChannelKind::Tcp;
    w->RequestFuelActual();
    EXPECT_EQ(rec.summary(), QStringList({"GetCVmfxMultiple(16389,145,1,4;51)"}));
    rec.clear();

    // Polling: the button switches the timer; SetFuelHandling switches it off again.
    w->SetFuelHandling(true);
    EXPECT_TRUE(w->ButtonPollFuel->isVisible());
    w->ButtonPollFuel->click();
    EXPECT_TRUE(w->TimerFuelPoll->isActive());
    w->SetFuelHandling(true);
    EXPECT_FALSE(w->TimerFuelPoll->isActive());
    EXPECT_TRUE(w->ButtonPollFuel->isChecked());

    // An unknown device beeps and sends nothing; no protocol or no loco is silent.
    settings().gDevice = 5;
    w->RequestFuelActual();
    EXPECT_EQ(testsupport::beeps(), 1);
    settings().gDevice = 13;
    rec.kind = ChannelKind::None;
    w->RequestFuelActual();
    WindowControlLoco* none = open(-1);
    rec.kind = ChannelKind::Udp;
    none->RequestFuelActual();
    EXPECT_EQ(testsupport::beeps(), 1);
    EXPECT_TRUE(rec.calls.empty());

    loco::SetFuelPollPeriodOfAll(5);
    EXPECT_EQ(w->TimerFuelPoll->interval(), 5000);
}

// A loco that reports its fuel while its window is minimised: the window stays minimised and
// grows by the fuel rows when it is shown again.
TEST_F(LocoWindowTest, FuelReportedWhileMinimisedShowsWhenTheWindowComesBack)
{
    WindowControlLoco* w = open();
    w->show();
    const QSize without = w->size();
    w->showMinimized();
    w->SetFuelActual(0, 255);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(w->size(), without);
    w->showNormal();
    EXPECT_EQ(w->size(), QSize(without.width(), 316));
    EXPECT_TRUE(w->StaticTextFuelDesc[0]->isVisible());
}

// The widest fuel rows a loco can report, in every language: the rows stay lined up, every
// caption shows whole and clear of its neighbours, and nothing leaves the window.
TEST_F(LocoWindowTest, FuelRowsAndCaptionsFitTheWindowInEveryLanguage)
{
    WindowControlLoco* w = open(0x7FFF);
    w->SetSID(0xFFFF);
    for (int fuel = 0; fuel < 3; ++fuel) {
        w->SetFuelCapacity(fuel, 0xFF, 1);
        w->SetFuelCapacity(fuel, 0xFF, 2);
        w->SetFuelActual(fuel, 255);
    }
    for (qint64 l : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        settings().gLanguage = l;
        w->AdjustToLanguage();
        for (size_t row = 1; row < 3; ++row) {
            EXPECT_EQ(w->StaticTextFuelActual[row]->x(), w->StaticTextFuelActual[0]->x()) << l;
            EXPECT_EQ(w->StaticTextFuelCapacity[row]->x(), w->StaticTextFuelCapacity[0]->x()) << l;
        }
        QList<QWidget*> captioned{w->ButtonGo, w->ButtonStop, w->StaticTextUID, w->StaticTextSID, w->ButtonFuncTanken};
        for (size_t row = 0; row < 3; ++row)
            captioned << w->StaticTextFuelDesc[row] << w->StaticTextFuelActual[row] << w->StaticTextFuelCapacity[row];
        for (QWidget* c : captioned) {
            EXPECT_TRUE(w->rect().contains(c->geometry())) << l << " " << c->geometry().x();
            EXPECT_GE(c->width(), fittext::neededWidth(c)) << l;
            const auto* label = qobject_cast<const QLabel*>(c);
            if (!label)
                continue;
            // Where the text ends, not the label's box: the capacity boxes reach under the refill
            // button by design.
            const QRect text(c->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()), c->height()));
            for (QWidget* other : captioned) {
                if (other != c && !qobject_cast<const QLabel*>(other)) {
                    EXPECT_FALSE(text.intersects(other->geometry())) << l << " " << label->text().toStdString();
                }
            }
        }
    }
}

TEST_F(LocoWindowTest, IdentityAndLanguage)
{
    WindowControlLoco* w = open(3);
    EXPECT_TRUE(w->StaticTextUID->text().startsWith(QStringLiteral("UID: 3 (0x3) (MM")));
    rec.kind = ChannelKind::None;
    w->SetUID(3);
    EXPECT_EQ(w->StaticTextUID->text(), QStringLiteral("UID: 3 (0x3) ()"));
    w->SetSID(300);
    EXPECT_EQ(w->StaticTextSID->text(), QStringLiteral("SID: 0x12C"));
    w->SetName(QString());
    EXPECT_TRUE(w->windowTitle().isEmpty());

    const qint64 language = settings().gLanguage;
    settings().gLanguage = 2;
    w->AdjustToLanguage();
    const QString german = w->StaticTextFuelDesc[1]->text();
    settings().gLanguage = language;
    w->AdjustToLanguage();
    EXPECT_EQ(w->StaticTextFuelDesc[1]->text(), QStringLiteral("Coal:"));
    EXPECT_NE(german, QStringLiteral("Coal:"));
}
}
