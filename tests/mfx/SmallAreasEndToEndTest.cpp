/*
 * Drives the smaller mfx pages of the real programming window against a simulated decoder on a
 * loopback station. The fixture connects the channels, runs the identification read that enables
 * the groups, and then empties the decoder's request log. A typical test reads a group, waits for
 * its value, takes a snapshot of the decoder's memory, edits the widgets, writes, and compares the
 * whole memory with the snapshot plus the bytes meant. The request log shows what was sent and in
 * which order, one entry per byte written. Other tests press buttons or close the window while a
 * write is still waiting.
 */
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "DrawnText.h"

#include "SimMfxDecoder.h"
#include "StationSim.h"
#include "TestSupport.h"
#include "UdpLoopback.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ContextualMenus.h"
#include "controls/funcmap/SUSIListBox.h"
#include "mfx/areas/EnergyPanel.h"
#include "mfx/areas/RandomPanel.h"
#include "mfx/areas/SimulationPanel.h"
#include "mfx/areas/SoundPanel.h"
#include "mfx/areas/SusiPanel.h"
#include "mfx/areas/TelemetryPanel.h"
#include "mfx/areas/TimerPanel.h"
#include "mfx/window/WindowMfxProgramming.h"

using namespace mfx;

namespace {

// The real window reads a decoder with sound, simulation, timer, random, telemetry, energy and
// SUSI blocks through the loopback station; the pages are then used as a user would, and the
// decoder's memory must change in exactly the bytes meant.
class SmallAreasEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are application-wide settings, set anew before each test, so a test that lengthens
        // the pause need not put it back. Language 0 gives the English captions the tests compare
        // with.
        AppSettings& a = settings();
        testsupport::useLoopbackStation();
        a.gDelayTicksBetweenMfxCVRead = 1;
        a.gDelayTicksTimeoutMfxCVWrite = 60;
        a.gLanguage = 0;
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Udp, out, in, tcp));
        QString error;
        ASSERT_TRUE(decoder.loadImage(testsupport::fixturePath(QStringLiteral("mfx/sound-decoder.json")), &error))
            << error.toStdString();
        decoder.attach(sim);
        w = mfx::NewMfxProgrammingWindow();
        // The transfer and the structure read each have a beep hook of their own; both feed one
        // counter, so a test need not know which of them refused.
        w->transfer().beep = [this] { ++beeps; };
        w->core().beep = [this] { ++beeps; };
        // The read is started on the core directly, with the address given as text, instead of
        // through the window's widgets.
        w->core().addressText = QString::number(decoder.address);
        w->core().PushButtonM4RootBlockbeschreibung_Action();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        // Drops the requests of the identification, so that the tests count their own alone.
        decoder.requests.clear();
    }
    void TearDown() override
    {
        // The pointer is null when a test has already closed the window and seen it deleted.
        if (w)
            w->close();
        // Deferred deletions are not delivered by ordinary event processing at this level, so they
        // are sent explicitly. The window is thus deleted before the channels are closed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::closeApplicationChannels(out, in, tcp);
    }
    bool idle()
    {
        // False when the window is still busy after five seconds, so callers wrap it in
        // ASSERT_TRUE.
        return testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000);
    }
    // Presses once the running write's first answer is shown, while it still waits.
    void inThePause(const std::function<void()>& press)
    {
        // The slot has to disconnect itself, but the connection exists only once connect() has
        // returned. The shared pointer, copied into the slot, lets it find the handle later. Call
        // this before the click on Write, because that click does not return until the write is
        // over.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&w->core(), &MfxStructureRead::changed, w, [this, once, press] {
            // A status ending in "okay!" is how the window reports an answered byte; other changes
            // are passed over.
            if (!w->core().statusText.endsWith(QLatin1String("okay!")))
                return;
            // Disconnected first, so that the next byte's "okay!" does not press a second time.
            QObject::disconnect(*once);
            // The press waits for the next turn of the event loop, so it runs outside the signal's
            // emission, as a real click would. It is dropped if the window has been deleted by
            // then.
            QTimer::singleShot(0, w, press);
        });
    }
    static void type(QLineEdit* field, const QString& text)
    {
        // With the old text selected, the first key replaces it. Real key events also make the
        // field emit textEdited(), which setText() would not.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Every CV of the decoder, to compare before and after a write.
    QMap<int, QByteArray> memory() const
    {
        // CVs without bytes get no entry, so two snapshots are equal only if the same CVs exist
        // with the same contents.
        QMap<int, QByteArray> m;
        for (int cv = 0; cv < 1024; ++cv)
            if (!decoder.bytes(cv).isEmpty())
                m.insert(cv, decoder.bytes(cv));
        return m;
    }
    void expectOnlyChanged(const QMap<int, QByteArray>& before, int cv, const QByteArray& bytesAfter)
    {
        // bytesAfter is the whole CV including index 0. Comparing complete maps also catches a
        // stray write to another CV.
        QMap<int, QByteArray> expected = before;
        expected[cv] = bytesAfter;
        EXPECT_EQ(memory(), expected);
    }

    StationSim sim;
    SimMfxDecoder decoder;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    // Becomes null by itself when the window is deleted, which the test of closing during a write
    // waits for.
    QPointer<WindowMfxProgramming> w;
    int beeps = 0;
};

// Covers both sides of the scan: groups the decoder has are enabled and carry their CV and index
// range, while others on the same page stay disabled.
TEST_F(SmallAreasEndToEnd, TheScanArmsTheGroupsTheDecoderHas)
{
    auto* sound = w->area<SoundPanel>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GroupBoxSound[9]->isEnabled());
    EXPECT_FALSE(sound->GroupBoxSound[5]->isEnabled());   // no random sounds
    EXPECT_EQ(sound->PushButtonSoundReadCV[9]->CVnr, 103);
    EXPECT_EQ(sound->PushButtonSoundReadCV[9]->toolTip(), QStringLiteral("CV 103, Idx 2"));
    EXPECT_EQ(sound->GroupBoxSound[1]->title(), QStringLiteral("Interval of the steam chuffing at speed level 1"));
    auto* susi = w->area<SusiPanel>();
    EXPECT_TRUE(susi->ListboxSusiCV[3]->isEnabled());
    EXPECT_FALSE(susi->ListboxSusiCV[4]->isEnabled());
    EXPECT_EQ(susi->PushButtonSusiReadCV[3]->toolTip(), QStringLiteral("CV 134, Idx 1 - 40"));
    EXPECT_TRUE(w->area<TimerPanel>()->groups[3]->isEnabled());
    EXPECT_TRUE(w->area<RandomPanel>()->groups[2]->isEnabled());
    EXPECT_TRUE(w->area<TelemetryPanel>()->GroupBoxTelemetry[3]->isEnabled());
    EXPECT_TRUE(w->area<EnergyPanel>()->CheckBoxBufferEnergyCV[31]->isEnabled());
    auto* simulation = w->area<SimulationPanel>();
    EXPECT_TRUE(simulation->GroupBoxSpieleweltSim[11]->isEnabled());
    EXPECT_FALSE(simulation->GroupBoxSpieleweltSim[3]->isEnabled());
    EXPECT_EQ(simulation->PushButtonSpieleweltSimReadCV[6]->toolTip(), QStringLiteral("CV 111, Idx 5 - 6"));
}

TEST_F(SmallAreasEndToEnd, AnnouncementCountChangeKeepsTheUnshownBit)
{
    auto* sound = w->area<SoundPanel>();
    sound->PushButtonSoundReadCV[9]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sound->EditFieldSoundCV[9]->text() == QLatin1String("133"); }, 5000));
    // 133 is 128 + 5: the count is 5, and the 128 has no widget on the page.
    EXPECT_EQ(sound->PopupMenuSoundCVMultiAnzahl->currentIndex(), 5);
    EXPECT_FALSE(sound->CheckBoxSoundCVMultiBahnhof[0]->isChecked());
    const auto before = memory();
    // The popup is not moved first, so the count has to come from the signal's argument.
    emit sound->PopupMenuSoundCVMultiAnzahl->activated(3);
    sound->CheckBoxSoundCVMultiBahnhof[2]->click();
    // 128 is kept, box 2 adds 64 and the count gives 3, together 195 or 0xC3.
    EXPECT_EQ(sound->EditFieldSoundCV[9]->text(), QStringLiteral("195"));
    sound->PushButtonSoundWriteCV[9]->click();
    ASSERT_TRUE(idle());
    expectOnlyChanged(before, 103, QByteArray("\x16\x07\xC3", 3));

    // A number that does not fit a byte is refused, not wrapped.
    sound->PushButtonSoundReadCV[8]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sound->EditFieldSoundCV[8]->text() == QLatin1String("7"); }, 5000));
    // Cut down to a byte, 300 would be 44.
    type(sound->EditFieldSoundCV[8], QStringLiteral("300"));
    EXPECT_EQ(sound->SliderSoundCV[8]->value(), 28);
    const int beepsBefore = beeps;
    sound->PushButtonSoundWriteCV[8]->click();
    EXPECT_EQ(beeps, beepsBefore + 1);
    // Still the single write from the first half: the refused number sent nothing.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")), QStringList{"write 103,2,195"});
}

TEST_F(SmallAreasEndToEnd, SimulationAndTelemetryNumbersGoBackBigEndian)
{
    auto* simulation = w->area<SimulationPanel>();
    simulation->PushButtonSpieleweltSimReadCV[4]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return simulation->EditFieldSpieleweltSimCV[4]->text() == QLatin1String("300"); }, 5000));
    simulation->PushButtonSpieleweltSimReadCV[23]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return simulation->EditFieldSpieleweltSimCV[23]->text() == QLatin1String("41"); }, 5000));
    // The popup follows the number read, without being touched itself.
    EXPECT_EQ(simulation->PopupMenuSpieleweltFahrpulttyp->currentText(), QStringLiteral("41: Krokodil"));
    const auto before = memory();
    type(simulation->EditFieldSpieleweltSimCV[4], QStringLiteral("600"));
    simulation->PushButtonSpieleweltSimWriteCV[4]->click();
    ASSERT_TRUE(idle());
    // 600 is 0x0258, high byte at index 1. The length is given explicitly because the data
    // contains zero bytes.
    expectOnlyChanged(before, 111, QByteArray("\x11\x02\x58\x00\xC8\x02\x00", 7));

    auto* telemetry = w->area<TelemetryPanel>();
    telemetry->PushButtonTelemetryReadCV[0]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return telemetry->EditFieldTelemetryCV[0]->text() == QLatin1String("65536"); }, 5000));
    // A new snapshot, since the simulation write above has already changed the memory.
    const auto beforeTelemetry = memory();
    type(telemetry->EditFieldTelemetryCV[0], QStringLiteral("3600"));
    telemetry->PushButtonTelemetryWriteCV[0]->click();
    ASSERT_TRUE(idle());
    // 3600 is 0x00000E10. The 01 in the old value 65536, 0x00010000, must be cleared too, so the
    // upper bytes count even when they become zero.
    expectOnlyChanged(beforeTelemetry, 117, QByteArray("\x10\x00\x00\x0E\x10", 5));
}

// The whole number of a four-byte read shows from its first digit (scrolled to its end, the field
// would show 294967295 for 4294967295), and the field is wide enough for all of it.
TEST_F(SmallAreasEndToEnd, AFourByteMaximumReadShowsFromItsFirstDigit)
{
    // Written from index 1 on, so index 0 keeps its value. The scan is already over; the new bytes
    // reach the page with the next read.
    decoder.setBytes(112, 1, QByteArray("\xFF\xFF\xFF\xFF", 4));
    decoder.setBytes(117, 1, QByteArray("\xFF\xFF\xFF\xFF", 4));
    // A failed ASSERT in here leaves the lambda only, and the test goes on with the next field.
    const auto readsWhole = [&](Page page, QPushButton* read, QLineEdit* field) {
        w->showPage(page);
        QTest::mouseClick(read, Qt::LeftButton);
        // The press resets the field to 0 before the answers come. Without that, the second round
        // could pass on the number left from the first.
        EXPECT_EQ(field->text(), QStringLiteral("0"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return field->text() == QLatin1String("4294967295"); }, 5000));
        // An empty text means no fault; otherwise it says what is wrong with the way the field
        // shows its number.
        EXPECT_EQ(fieldShowingFault(field, false).toStdString(), "") << field->objectName().toStdString();
    };
    auto* simulation = w->area<SimulationPanel>();
    readsWhole(Page::Simulation, simulation->PushButtonSpieleweltSimReadCV[19], simulation->EditFieldSpieleweltSimCV[19]);
    // Read again over the number shown, the field still starts at the first digit.
    readsWhole(Page::Simulation, simulation->PushButtonSpieleweltSimReadCV[19], simulation->EditFieldSpieleweltSimCV[19]);
    auto* telemetry = w->area<TelemetryPanel>();
    readsWhole(Page::Telemetry, telemetry->PushButtonTelemetryReadCV[0], telemetry->EditFieldTelemetryCV[0]);
}

TEST_F(SmallAreasEndToEnd, EnergySwitchesTimerAndRandomWriteOneByteEach)
{
    auto* energy = w->area<EnergyPanel>();
    energy->PushButtonEnergyReadCV[0]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return energy->EditFieldEnergyCV[0]->text() == QLatin1String("241"); }, 5000));
    EXPECT_TRUE(energy->CheckBoxBufferEnergyCV[0]->isChecked());
    const auto before = memory();
    energy->CheckBoxBufferEnergyCV[0]->click();   // off: the high nibble has no boxes and stays
    energy->CheckBoxBufferEnergyCV[2]->click();
    // 241 is 0xF1. Box 0 off gives 0xF0, box 2 on adds 4, which makes 0xF4 or 244.
    EXPECT_EQ(energy->EditFieldEnergyCV[0]->text(), QStringLiteral("244"));
    energy->PushButtonEnergyWriteCV[0]->click();
    ASSERT_TRUE(idle());
    expectOnlyChanged(before, 125, QByteArray("\x10\xF4\x03\x81\x03", 5));

    auto* timer = w->area<TimerPanel>();
    timer->readButtons[1]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer->fields[1]->text() == QLatin1String("8"); }, 5000));
    // The timer counts in quarter seconds, so 8 is 2.00 seconds; the random page below counts in
    // hundredths, so 150 is 1.50.
    EXPECT_EQ(timer->labels[1]->text(), QStringLiteral("2.00 sec."));
    auto* random = w->area<RandomPanel>();
    random->readButtons[0]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return random->fields[0]->text() == QLatin1String("20"); }, 5000));
    // One snapshot serves both writes, so the final comparison also shows that neither disturbed
    // the other's CV.
    const auto beforeTimer = memory();
    timer->sliders[1]->setValue(255);
    EXPECT_EQ(timer->fields[1]->text(), QStringLiteral("255"));
    timer->writeButtons[1]->click();
    ASSERT_TRUE(idle());
    random->sliders[0]->setValue(150);
    EXPECT_EQ(random->labels[0]->text(), QStringLiteral("1.50 sec."));
    random->writeButtons[0]->click();
    ASSERT_TRUE(idle());
    QMap<int, QByteArray> expected = beforeTimer;
    expected[37] = QByteArray("\x21\x04\xFF\x0C\x10", 5);
    expected[38] = QByteArray("\x23\x96\x96\x1E", 4);
    EXPECT_EQ(memory(), expected);
}

// The user works down the pages while a write waits out its pause after the answer: type,
// Write, on to the next page, Write there, or Read there. The second write goes out once the
// first is over; the read goes out at once, and the write, answered, is not reported as timed
// out for the read that is still to be answered. Each shows its own result.
TEST_F(SmallAreasEndToEnd, WritesAndReadsPressedWhileAWriteWaitsReachTheDecoder)
{
    // A longer pause after the answer, which gives the presses below time to fall into it.
    settings().gDelayTicksBetweenMfxCVRead = 20;
    auto* sound = w->area<SoundPanel>();
    auto* timer = w->area<TimerPanel>();
    sound->PushButtonSoundReadCV[8]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sound->EditFieldSoundCV[8]->text() == QLatin1String("7"); }, 5000));
    timer->readButtons[1]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer->fields[1]->text() == QLatin1String("8"); }, 5000));
    const auto before = memory();
    type(sound->EditFieldSoundCV[8], QStringLiteral("20"));
    // Both new values are in place before the first write starts; in the pause only the button is
    // pressed.
    timer->sliders[1]->setValue(255);
    inThePause([timer] { timer->writeButtons[1]->click(); });
    sound->PushButtonSoundWriteCV[8]->click();
    // The sound click has returned with its own write finished, so what keeps the window busy is
    // the timer write pressed meanwhile.
    EXPECT_TRUE(w->core().busyShown()) << "the timer write is still to go";
    ASSERT_TRUE(testsupport::waitUntil([&] { return w->ChasingArrows1->isHidden(); }, 5000));
    // The order matters: the second write must not go out between the first one's request and its
    // end.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")), (QStringList{"write 103,1,20", "write 37,2,255"}));
    QMap<int, QByteArray> expected = before;
    expected[103][1] = char(20);
    expected[37][2] = char(255);
    EXPECT_EQ(memory(), expected);
    // The status is in hex, 25h being CV 37, so it belongs to the second write.
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("4005h: CV 25h, idx 2h okay!"));

    // The decoder's timer byte changes behind the page's back; the read must bring it.
    decoder.setByte(37, 2, 9);
    decoder.requests.clear();
    type(sound->EditFieldSoundCV[8], QStringLiteral("21"));
    // Answers are held back from here, not earlier: the sound write must already have its answer,
    // so that the read alone is left waiting.
    inThePause([this, timer] {
        decoder.holdAnswers = true;
        timer->readButtons[1]->click();
    });
    sound->PushButtonSoundWriteCV[8]->click();
    // The window draws what the write left on its next turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(decoder.byte(103, 1), 21);
    EXPECT_FALSE(w->HinweisTextSchreibErfolg->text().contains(QLatin1String("Timeout")))
        << w->HinweisTextSchreibErfolg->text().toStdString();
    EXPECT_FALSE(w->ChasingArrows1->isHidden()) << "the read waits for its answer";
    EXPECT_TRUE(w->PushButtonM4Cancel->isEnabled());
    // Something must be held before it can be released, so this waits until the read has reached
    // the decoder.
    ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() > 0; }, 5000));
    // Turned off before the release, so that later answers are no longer held.
    decoder.holdAnswers = false;
    decoder.releaseHeld();
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer->fields[1]->text() == QLatin1String("9"); }, 5000));
    // The field shows the value at once; the indicator goes on the window's next redraw.
    EXPECT_TRUE(testsupport::waitUntil([&] { return w->ChasingArrows1->isHidden(); }, 5000));
    // One write and one read: neither was repeated or lost.
    EXPECT_EQ(decoder.requests.size(), 2) << decoder.requests.join(u' ').toStdString();
}

// A window closed in the pause of a four-byte write leaves the screen at once, but sends the rest
// of that value and the write pressed after it before it closes.
TEST_F(SmallAreasEndToEnd, WritesPressedBeforeTheWindowClosesStillReachTheDecoder)
{
    settings().gDelayTicksBetweenMfxCVRead = 6;
    auto* simulation = w->area<SimulationPanel>();
    auto* timer = w->area<TimerPanel>();
    w->showPage(Page::Timer);
    timer->readButtons[1]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer->fields[1]->text() == QLatin1String("8"); }, 5000));
    w->showPage(Page::Simulation);
    simulation->PushButtonSpieleweltSimReadCV[19]->click();
    ASSERT_TRUE(idle());
    decoder.requests.clear();
    type(simulation->EditFieldSpieleweltSimCV[19], QStringLiteral("16909060"));   // 01 02 03 04
    timer->sliders[1]->setValue(200);
    // Runs after the first of the four bytes is answered. Closing hides the window but must not
    // delete it yet, as three bytes and the timer write are still to go.
    inThePause([this, timer] {
        timer->writeButtons[1]->click();
        w->close();
        EXPECT_FALSE(w.isNull());
        EXPECT_FALSE(w->isVisible());
    });
    simulation->PushButtonSpieleweltSimWriteCV[19]->click();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // The deletion has to be delivered by hand here, or the pointer would not become null
            // while the test waits.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        },
        5000))
        << decoder.requests.join(u' ').toStdString();
    // The window and its pages are gone from here on, so the checks use the decoder alone.
    const QStringList writes = decoder.requests.filter(QStringLiteral("write"));
    // Four bytes of the number and one of the timer, which comes last as it was pressed later.
    ASSERT_EQ(writes.size(), 5) << writes.join(u' ').toStdString();
    EXPECT_EQ(writes.last(), QStringLiteral("write 37,2,200"));
    // Sorted before the comparison, so this checks that the four bytes arrived, not which index
    // each one took.
    QByteArray value = decoder.bytes(112).mid(1, 4);
    std::sort(value.begin(), value.end());
    EXPECT_EQ(value, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(decoder.byte(37, 2), 200);
}

TEST_F(SmallAreasEndToEnd, SusiModuleIsWrittenWholeOrNotAtAll)
{
    auto* susi = w->area<SusiPanel>();
    SUSIListBox* list = susi->ListboxSusiCV[3];
    susi->PushButtonSusiReadCV[3]->click();
    // Row 39 is the last of the 40, so the list is filled when it shows its value.
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->Cell(39, 1) == QLatin1String("139"); }, 5000));
    EXPECT_EQ(list->Cell(0, 2), QStringLiteral("Manufacturer"));
    const auto before = memory();

    // An emptied cell refuses the block with a beep and a status line.
    list->model()->setData(list->model()->index(10, 1), QString(), Qt::EditRole);
    const int beepsBefore = beeps;
    susi->PushButtonSusiWriteCV[3]->click();
    EXPECT_EQ(beeps, beepsBefore + 1);
    // The message counts from 900, so row 10 is CV 910. The check comes before the first byte is
    // sent, hence the unchanged memory below.
    EXPECT_EQ(w->core().statusText, QStringLiteral("Error: CV #910 holds no value, nothing written"));
    EXPECT_EQ(memory(), before);

    list->model()->setData(list->model()->index(10, 1), QStringLiteral("77"), Qt::EditRole);
    list->SetCell(0, 1, QStringLiteral("1"));   // the manufacturer row is never written
    susi->PushButtonSusiWriteCV[3]->click();
    ASSERT_TRUE(idle());
    QByteArray module = before.value(134);
    // Row 10 stands at index 11, because index 0 of the CV is not part of the list.
    module[11] = char(77);
    expectOnlyChanged(before, 134, module);
    // One request per byte written. The log was not cleared after the refused attempt, so the
    // count also shows that it sent nothing.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")).size(), 38);
}

TEST_F(SmallAreasEndToEnd, SusiListMenuOffersWhatTheSelectionAllowsAndTargetsItsList)
{
    auto* susi = w->area<SusiPanel>();
    auto texts = [&](int group) {
        // A new menu for each call, so entries from an earlier selection cannot remain. Separators
        // are noted as "-".
        QMenu menu;
        EXPECT_TRUE(susi->ListboxSusiCV_ConstructContextualMenu(group, &menu));
        QStringList t;
        for (QAction* a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    };
    using ContextualMenus::ApplicationMenuCaption;
    // Captions come from the application's own lookup, so the test does not depend on their
    // wording.
    const QString selectAll = ApplicationMenuCaption(QStringLiteral("EditSelectAll"));
    QStringList menu = texts(4);
    ASSERT_GE(menu.size(), 3);
    // With no row selected, copy, clear and deselect are left out. The entries after the separator
    // are not compared.
    EXPECT_EQ(menu.mid(0, 2), (QStringList{selectAll, QStringLiteral("-")}));

    susi->ListboxSusiCV[4]->SetSelected(3, true);
    menu = texts(4);
    EXPECT_EQ(menu.mid(0, 5), (QStringList{ApplicationMenuCaption(QStringLiteral("EditCopy")), ApplicationMenuCaption(QStringLiteral("EditClear")),
                                          selectAll, ApplicationMenuCaption(QStringLiteral("EditDeselectAll")), QStringLiteral("-")}));

    // The focus starts on another list, so the last check can pass only if the action moves it to
    // the list of its own group.
    w->setFocussedList(susi->ListboxSusiCV[3]);
    QAction item(selectAll);
    susi->ListboxSusiCV_ContextualMenuAction(5, &item);
    EXPECT_EQ(w->focussedList(), susi->ListboxSusiCV[5]);
}

}

// The short way reads the motor blocks anew; values of telemetry, energy and SUSI, which it does
// not read, stay on their pages even with "clear all values" ticked.
TEST_F(SmallAreasEndToEnd, ShortWayKeepsTelemetryEnergyAndSusiButClearsTheRest)
{
    // One value is read on each page before the press, so that there is something to keep or to
    // clear.
    auto* telemetry = w->area<TelemetryPanel>();
    telemetry->PushButtonTelemetryReadCV[0]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return telemetry->EditFieldTelemetryCV[0]->text() == QLatin1String("65536"); }, 5000));
    auto* energy = w->area<EnergyPanel>();
    energy->PushButtonEnergyReadCV[0]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return energy->EditFieldEnergyCV[0]->text() == QLatin1String("241"); }, 5000));
    SUSIListBox* susi = w->area<SusiPanel>()->ListboxSusiCV[3];
    w->area<SusiPanel>()->PushButtonSusiReadCV[3]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return susi->Cell(39, 1) == QLatin1String("139"); }, 5000));
    auto* timer = w->area<TimerPanel>();
    timer->readButtons[1]->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer->fields[1]->text() == QLatin1String("8"); }, 5000));
    ASSERT_TRUE(idle());
    // With this box off, values that stay would prove nothing.
    ASSERT_TRUE(w->core().readBox[MfxStructureRead::kClearValuesOnNewSearch]);

    w->PushButtonM4ShortWayMotor->click();
    EXPECT_EQ(telemetry->EditFieldTelemetryCV[0]->text(), QStringLiteral("65536"));
    EXPECT_TRUE(telemetry->GroupBoxTelemetry[0]->isEnabled());
    EXPECT_EQ(energy->EditFieldEnergyCV[0]->text(), QStringLiteral("241"));
    EXPECT_TRUE(energy->CheckBoxBufferEnergyCV[0]->isChecked());
    EXPECT_EQ(susi->Cell(39, 1), QStringLiteral("139"));
    EXPECT_TRUE(susi->isEnabled());
    // The timer is the counterpart: its emptied field and disabled group show that clearing did
    // take place.
    EXPECT_TRUE(timer->fields[1]->text().isEmpty());
    EXPECT_FALSE(timer->groups[1]->isEnabled());
}
