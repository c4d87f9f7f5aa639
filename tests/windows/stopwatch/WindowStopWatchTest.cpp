#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QScrollBar>

#include "CaptionCheck.h"
#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/TickClock.h"
#include "shell/AppMenus.h"
#include "windows/stopwatch/WindowStopWatch.h"

namespace {

class StopWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().gLanguage = 0;
        clipboard.clear();
        helpers().clipboardSetHook = [this](const QString& t) { clipboard = t; };
    }
    void TearDown() override
    {
        delete WindowStopWatch::existing();
    }
    static QStringList rowOf(WindowStopWatch* w, int row)
    {
        return {w->ListboxElapsedTimes->Cell(row, 0), w->ListboxElapsedTimes->Cell(row, 1),
                w->ListboxElapsedTimes->Cell(row, 2)};
    }
    // `runs` runs, each a row with a speed of three figures, in km/h and mph by turns.
    static void timeRuns(WindowStopWatch* w, int runs)
    {
        w->EditFieldDistance->setText(QStringLiteral("100"));
        for (int i = 0; i < runs; ++i) {
            w->PopupMenuDistance->setCurrentIndex(i % 2 == 0 ? 1 : 2);
            w->PushButtonStart_Action();
            TickClock::advance(40 + i);
            w->PushButtonStop_Action();
        }
    }
    // The list's own zoom commands, in the language of the moment.
    static void zoom(WindowStopWatch* w, bool in)
    {
        const PopupMenu menu = w->ContextualMenu();
        w->UnifiedCMMAction(menu.Item(menu.Count() - (in ? 2 : 1)).text, w->ListboxElapsedTimes);
    }
    static void speak(qint64 language)
    {
        settings().gLanguage = language;
        appMenuCommands().AdjustMenusToLanguage();
    }
    // The list lays out its rows at the event loop's next turn, as it is told to here, and shows
    // or hides its scroll bar at a turn after that, which this awaits.
    static void settle(WindowStopWatch* w)
    {
        ListBoxExt* list = w->ListboxElapsedTimes;
        list->FlushPendingRows();
        list->doItemsLayout();
        const QScrollBar* bar = list->verticalScrollBar();
        for (int turn = 0; turn < 10 && bar->isVisible() != (bar->maximum() > bar->minimum()); ++turn)
            QCoreApplication::processEvents();
    }
    // The cells on show that their columns cut, once the list has settled at what it now holds.
    static QStringList cutValues(WindowStopWatch* w, const QString& where)
    {
        settle(w);
        QStringList out;
        if (!w->ListboxElapsedTimes->verticalScrollBar()->isVisible())
            out << where + QStringLiteral(": no scroll bar");
        for (const QString& cut : testsupport::cutCells(w))
            out << where + QStringLiteral(": ") + cut;
        return out;
    }
    static QStringList captions(const PopupMenu& m)
    {
        QStringList out;
        for (const PopupMenuItem& i : m.Items())
            out << i.text;
        return out;
    }

    testsupport::SimulatedClock clock;
    QString clipboard;
};

TEST_F(StopWatchTest, RunGivesARowWithStartElapsedTimeAndSpeed)
{
    WindowStopWatch* w = WindowStopWatch::instance();
    EXPECT_FALSE(w->isVisible());
    w->show();
    w->EditFieldDistance->setText(QStringLiteral("100"));
    w->PopupMenuDistance->setCurrentIndex(1);
    const QTime before = QTime::currentTime();
    QTest::mouseClick(w->PushButtonStart, Qt::LeftButton);
    EXPECT_TRUE(w->IsRunning());
    EXPECT_EQ(w->StaticTextZeit->text(), "0:00:00.000");
    const QTime started = QTime::fromString(w->ListboxElapsedTimes->Cell(0, 0), QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(started.isValid());
    EXPECT_LE(qAbs(started.secsTo(before)), 2);
    TickClock::advance(300);
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    EXPECT_FALSE(w->IsRunning());
    EXPECT_EQ(w->StaticTextZeit->text(), "0:00:04.800");
    EXPECT_EQ(rowOf(w, 0).mid(1), QStringList({"0:00:04.800", "65 km/h"}));

    // Stop again: the time from the same start to now is written over the row.
    TickClock::advance(60);
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    EXPECT_EQ(rowOf(w, 0).mid(1), QStringList({"0:00:05.760", "54 km/h"}));

    // Start while running closes the row and opens the next; no distance leaves the speed empty.
    w->EditFieldDistance->clear();
    w->PushButtonStart_Action();
    TickClock::advance(120);
    w->PushButtonStart_Action();
    EXPECT_EQ(w->ListboxElapsedTimes->ListCount(), 3);
    EXPECT_EQ(rowOf(w, 1).mid(1), QStringList({"0:00:01.920", ""}));
    EXPECT_EQ(w->StaticTextZeit->text(), "0:00:00.000");
    EXPECT_TRUE(w->IsRunning());

    // The timer shows the running time.
    TickClock::advance(90);
    w->TimerStoppUhr_Action();
    EXPECT_EQ(w->StaticTextZeit->text(), "0:00:01.440");
}

// A heading click sorts the rows while a run goes on, and a row can be cleared meanwhile: Stop
// completes the row its own Start added, wherever it stands, and a run whose row is gone gets one
// again rather than being lost.
TEST_F(StopWatchTest, StopCompletesTheRowItsStartAdded)
{
    WindowStopWatch* w = WindowStopWatch::instance();
    w->show();
    ListBoxExt* list = w->ListboxElapsedTimes;
    w->EditFieldDistance->setText(QStringLiteral("100"));
    for (int ticks : {72, 24}) {
        QTest::mouseClick(w->PushButtonStart, Qt::LeftButton);
        TickClock::advance(ticks);
        QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    }
    QTest::mouseClick(w->PushButtonStart, Qt::LeftButton);
    const QString started = list->Cell(2, 0);
    QHeaderView* heading = list->header();
    ASSERT_TRUE(heading->isVisible());
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2, heading->height() / 2));
    ASSERT_EQ(list->Cell(0, 1), "");  // the running row sorted to the top
    TickClock::advance(162);
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    EXPECT_EQ(rowOf(w, 0), QStringList({started, "0:00:02.592", "12 km/h"}));
    EXPECT_EQ(rowOf(w, 1).mid(1), QStringList({"0:00:00.384", "81 km/h"}));
    EXPECT_EQ(rowOf(w, 2).mid(1), QStringList({"0:00:01.152", "27 km/h"}));

    QTest::mouseClick(w->PushButtonStart, Qt::LeftButton);
    const QString again = list->Cell(3, 0);
    list->SetListIndex(3);
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("EditClear")));
    ASSERT_EQ(list->ListCount(), 3);
    TickClock::advance(60);
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    ASSERT_EQ(list->ListCount(), 4);
    EXPECT_EQ(rowOf(w, 3), QStringList({again, "0:00:00.960", "32 km/h"}));
    // A second Stop rewrites that row; it does not add another.
    TickClock::advance(60);
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    EXPECT_EQ(list->ListCount(), 4);
    EXPECT_EQ(rowOf(w, 3).mid(1), QStringList({"0:00:01.920", "16 km/h"}));
    EXPECT_EQ(rowOf(w, 0).mid(1), QStringList({"0:00:02.592", "12 km/h"}));
}

// Before any start there is nothing to time: the display does not jump to the tick counter.
TEST_F(StopWatchTest, StopBeforeAnyStartOnlyStopsTheTimer)
{
    TickClock::advance(500000);
    WindowStopWatch* w = WindowStopWatch::instance();
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    EXPECT_EQ(w->StaticTextZeit->text(), "0:00:00.000");
    EXPECT_FALSE(w->IsRunning());
    EXPECT_EQ(w->ListboxElapsedTimes->ListCount(), 0);
}

TEST_F(StopWatchTest, SensorFieldsApplyOnReturnOrWhenTheMouseLeaves)
{
    AppSettings& a = settings();
    a.gStoppuhrFensterStartSensor = 5;
    a.gStoppuhrFensterStopSensor = 9;
    WindowStopWatch* w = WindowStopWatch::instance();
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), "5");
    EXPECT_EQ(w->GetSensorAddr(0), 5);
    EXPECT_EQ(w->GetGeraetekennerID(0), 0);
    EXPECT_EQ(w->GetSensorAddr(2), -1);

    w->SetSensorAction(5, true);
    EXPECT_TRUE(w->IsRunning());
    w->SetSensorAction(9, false);   // wrong sense
    EXPECT_TRUE(w->IsRunning());
    w->SetSensorAction(9, true);
    EXPECT_FALSE(w->IsRunning());

    w->EditFieldSensorStartStop[0]->setText(QStringLiteral("12"));
    EXPECT_EQ(w->GetSensorAddr(0), 5);   // typed, not yet applied
    QTest::keyClick(w->EditFieldSensorStartStop[0], Qt::Key_Return);
    EXPECT_EQ(w->GetSensorAddr(0), 12);
    w->EditFieldSensorStartStop[1]->clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->EditFieldSensorStartStop[1], &leave);
    EXPECT_EQ(w->GetSensorAddr(1), -1);

    const struct {
        const char* text;
        qint64 id;
    } ids[] = {{"", 0}, {"0", 0}, {"7", 7}, {"-1", -1}};
    for (const auto& c : ids) {
        w->EditFieldGeraetekennerStartStop[1]->setText(QString::fromLatin1(c.text));
        QTest::keyClick(w->EditFieldGeraetekennerStartStop[1], Qt::Key_Return);
        EXPECT_EQ(w->GetGeraetekennerID(1), c.id) << c.text;
    }

    // Without a stop sensor the start contact starts and stops in turn.
    w->SetSensorAction(12, true);
    EXPECT_TRUE(w->IsRunning());
    w->SetSensorAction(12, true);
    EXPECT_FALSE(w->IsRunning());
}

TEST_F(StopWatchTest, SettingsRoundTrip)
{
    AppSettings& a = settings();
    WindowStopWatch* w = WindowStopWatch::instance();
    EXPECT_EQ(w->pos(), QPoint(580, 40));
    // The first start's height is raised so that the results list shows three rows.
    EXPECT_EQ(w->centralWidget()->width(), 400);
    EXPECT_GT(w->centralWidget()->height(), 360);
    EXPECT_GE(w->ListboxElapsedTimes->height(),
              w->ListboxElapsedTimes->header()->height() + 3 * w->ListboxElapsedTimes->fontMetrics().height());
    EXPECT_EQ(w->EditFieldDistance->text(), "");
    EXPECT_EQ(w->PopupMenuDistance->currentIndex(), 0);
    EXPECT_EQ(w->EditFieldScale->text(), "87");
    EXPECT_EQ(w->PopupMenuSensorStartStop[0]->currentIndex(), 0);
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), "");

    w->EditFieldDistance->setText(QStringLiteral("120.7"));
    w->PopupMenuDistance->setCurrentIndex(1);
    w->EditFieldSensorStartStop[0]->setText(QStringLiteral("5"));
    w->PopupMenuSensorStartStop[1]->setCurrentIndex(1);
    w->EditFieldGeraetekennerStartStop[1]->setText(QStringLiteral("3"));
    w->SetListTextSize(13);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowStopWatch::existing());
    EXPECT_EQ(a.gStoppuhrFensterDistance, 120);
    EXPECT_EQ(a.gStoppuhrFensterUnit, 1);
    EXPECT_EQ(a.gStoppuhrFensterScale, 87);
    EXPECT_EQ(a.gStoppuhrFensterStartGeraetekenner, 0);
    EXPECT_EQ(a.gStoppuhrFensterStartSensor, 5);
    EXPECT_EQ(a.gStoppuhrFensterStopSensor, -1);
    EXPECT_EQ(a.gStoppuhrFensterStopGeraetekenner, 3);
    EXPECT_EQ(a.gStoppuhrFensterStopSenseMode, 1);
    EXPECT_EQ(a.gStoppuhrFensterTextSize, 13);

    w = WindowStopWatch::instance();
    EXPECT_EQ(w->EditFieldDistance->text(), "120");
    EXPECT_EQ(w->PopupMenuDistance->currentIndex(), 1);
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), "5");
    EXPECT_EQ(w->EditFieldSensorStartStop[1]->text(), "");
    EXPECT_EQ(w->GetSensorAddr(1), -1);
    EXPECT_EQ(w->GetGeraetekennerID(0), 0);
    EXPECT_EQ(w->EditFieldGeraetekennerStartStop[1]->text(), "3");
    EXPECT_EQ(w->PopupMenuSensorStartStop[1]->currentIndex(), 1);
    EXPECT_EQ(w->ListTextSize(), 13);

    // Values out of range leave the design's.
    delete w;
    a.gStoppuhrFensterUnit = 7;
    a.gStoppuhrFensterScale = 0;
    a.gStoppuhrFensterStartSenseMode = 4;
    w = WindowStopWatch::instance();
    EXPECT_EQ(w->PopupMenuDistance->currentIndex(), 0);
    EXPECT_EQ(w->EditFieldScale->text(), "87");
    EXPECT_EQ(w->PopupMenuSensorStartStop[0]->currentIndex(), 0);
}

// Quitting closes only the windows on show; a hidden stop watch stores its settings too.
TEST_F(StopWatchTest, HiddenStopWatchStoresItsSettingsAtQuit)
{
    WindowStopWatch::_ExtrasStoppuhr_Action();
    WindowStopWatch* w = WindowStopWatch::existing();
    ASSERT_TRUE(w && w->isVisible());
    w->EditFieldScale->setText(QStringLiteral("160"));
    w->PushButtonStart_Action();
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileClose")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowStopWatch::existing(), w);
    EXPECT_TRUE(w->IsRunning());   // hiding goes on timing
    WindowStopWatch::StoreSettingsAtQuit();
    EXPECT_EQ(settings().gStoppuhrFensterScale, 160);
}

TEST_F(StopWatchTest, ContextMenuAndListCommands)
{
    WindowStopWatch* w = WindowStopWatch::instance();
    EXPECT_EQ(captions(w->ContextualMenu()), QStringList({"Zoom in", "Zoom out"}));
    MenuBar& bar = MenuBarCommunicateWindows::instance();
    const auto enabled = [&bar](const char* name) { return bar.Find(QLatin1String(name))->Enabled; };
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_FALSE(enabled("EditCopy") || enabled("EditCut") || enabled("EditClear") || enabled("EditSelectAll"));
    for (int i = 0; i < 3; ++i) {
        w->PushButtonStart_Action();
        TickClock::advance(60);
    }
    QTest::mouseClick(w->PushButtonStop, Qt::LeftButton);
    const QString selectAll = w->ContextualMenu().Item(0).text;
    EXPECT_EQ(captions(w->ContextualMenu()), QStringList({selectAll, "-", "Zoom in", "Zoom out"}));
    w->ListboxElapsedTimes->SetListIndex(1);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditCopy") && enabled("EditCut") && enabled("EditClear") && enabled("EditSelectAll"));
    const QStringList seven = captions(w->ContextualMenu());
    ASSERT_EQ(seven.size(), 7);
    const QString cut = seven[0], copy = seven[1], clear = seven[2];

    const QStringList row1 = rowOf(w, 1);
    EXPECT_TRUE(w->UnifiedCMMAction(copy, w->ListboxElapsedTimes));
    EXPECT_EQ(clipboard, row1.join(QLatin1Char('\t')));
    EXPECT_EQ(w->ListboxElapsedTimes->ListCount(), 3);
    clipboard.clear();
    EXPECT_TRUE(w->UnifiedCMMAction(cut, w->ListboxElapsedTimes));
    EXPECT_EQ(clipboard, row1.join(QLatin1Char('\t')));
    EXPECT_EQ(w->ListboxElapsedTimes->ListCount(), 2);
    clipboard = QStringLiteral("kept");
    w->ListboxElapsedTimes->SetListIndex(0);
    EXPECT_TRUE(w->UnifiedCMMAction(clear.toUpper(), w->ListboxElapsedTimes));
    EXPECT_EQ(clipboard, "kept");
    EXPECT_EQ(w->ListboxElapsedTimes->ListCount(), 1);
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("nothing"), w->ListboxElapsedTimes));
    EXPECT_FALSE(w->UnifiedCMMAction(copy, nullptr));

    EXPECT_TRUE(w->UnifiedCMMAction(QStringLiteral("Zoom in"), w->ListboxElapsedTimes));
    EXPECT_EQ(w->ListTextSize(), 11);
    for (int i = 0; i < 12; ++i)
        w->UnifiedCMMAction(QStringLiteral("Zoom out"), w->ListboxElapsedTimes);
    EXPECT_EQ(w->ListTextSize(), 1);

    // The menu runs through the runner, as a right click runs it.
    MenuRunner::Scoped runner([](const PopupMenu& m, const QPoint&) { return m.Count() - 2; });
    w->show();
    QTest::mouseClick(w->ListboxElapsedTimes->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(runner.Calls(), 1);
    EXPECT_EQ(w->ListTextSize(), 2);
}

TEST_F(StopWatchTest, CaptionsInTheLanguageOfTheMoment)
{
    WindowStopWatch* w = WindowStopWatch::instance();
    w->show();
    w->AdjustToLanguage();
    EXPECT_EQ(w->windowTitle(), "Stopwatch");
    EXPECT_EQ(w->StaticTextManuell->text(), "Manually start stopwatch:");
    EXPECT_EQ(w->StaticTextOderSensor->text(), "... or triggering by sensors:");
    EXPECT_EQ(w->StaticTextSensorkennung->text(), "Sensor no.:");
    EXPECT_EQ(w->EditFieldSensorStartStop[1]->toolTip(), "triggering sensor for: Stop");
    EXPECT_EQ(w->ListboxElapsedTimes->Heading(1), "Elapsed time");

    settings().gLanguage = 2;
    appMenuCommands().AdjustMenusToLanguage();
    EXPECT_EQ(w->windowTitle(), "Stoppuhr");
    EXPECT_EQ(w->StaticTextSensorkennung->text(), QStringLiteral("Kontakt-Nr.:"));
    EXPECT_EQ(w->StaticTextScale->text(), QStringLiteral("Maßstab:"));
    settings().gLanguage = 1;
    appMenuCommands().AdjustMenusToLanguage();
    EXPECT_EQ(w->EditFieldSensorStartStop[1]->toolTip(), QStringLiteral("capteur de déclenchement pour: Stop"));
    settings().gLanguage = 0;
    appMenuCommands().AdjustMenusToLanguage();
}

// Zooming the list or switching the language never costs a value: at every size the zoom reaches,
// in every language, with the scroll bar taking its part of the list, the window is wide enough
// for every start, elapsed time and speed. Headings may end in an ellipsis; values may not.
TEST_F(StopWatchTest, EveryValueWholeAtEveryTextSizeAndLanguage)
{
    const qint64 languages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    // The tests' fonts are hinted in full, so that every text comes out a whole number of pixels
    // wide; desktops with slight hinting measure text in fractions of a pixel, as here.
    struct KeptAppFont {
        const QFont font = QApplication::font();
        ~KeptAppFont() { QApplication::setFont(font); }
    } kept;
    QFont slight = kept.font;
    slight.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(slight);

    WindowStopWatch* w = WindowStopWatch::instance();
    w->show();
    const QScrollBar* bar = w->ListboxElapsedTimes->verticalScrollBar();
    const auto at = [w](qint64 language, const char* step) {
        return QStringLiteral("language %1, %2 pt, %3 px (%4)")
            .arg(language)
            .arg(w->ListTextSize())
            .arg(w->width())
            .arg(QLatin1String(step));
    };
    QStringList faults;

    // The scroll bar that comes with taller rows, or with more of them, takes its width from
    // columns shared out before it came.
    timeRuns(w, 2);
    settle(w);
    ASSERT_FALSE(bar->isVisible());
    while (!bar->isVisible() && w->ListTextSize() < 30) {
        zoom(w, true);
        settle(w);
    }
    faults << cutValues(w, at(0, "rows grown taller"));
    w->ListboxElapsedTimes->DeleteAllRows();
    settle(w);
    ASSERT_FALSE(bar->isVisible());
    w->AdjustToLanguage();   // as every time the window comes to the front
    timeRuns(w, 60);
    faults << cutValues(w, at(0, "rows added"));

    // Each language zoomed all the way down and up again, one point at a time...
    for (const qint64 language : languages) {
        speak(language);
        while (w->ListTextSize() > 1) {
            zoom(w, false);
            faults << cutValues(w, at(language, "zoomed out"));
        }
        while (w->ListTextSize() < 30) {
            zoom(w, true);
            faults << cutValues(w, at(language, "zoomed in"));
        }
    }
    // ...and every language switched to at every size.
    while (w->ListTextSize() > 1)
        zoom(w, false);
    for (;;) {
        for (const qint64 language : languages) {
            speak(language);
            faults << cutValues(w, at(language, "relabelled"));
        }
        if (w->ListTextSize() >= 30)
            break;
        zoom(w, true);
    }

    // A window the user made larger goes back to the user's width when a language with shorter
    // headings comes, and still shows its values whole.
    speak(0);
    w->SetListTextSize(10);
    w->resize(w->width() + 100, w->height() + 200);
    speak(2);
    w->SetListTextSize(20);
    faults << cutValues(w, at(2, "window enlarged by hand"));
    speak(0);
    faults << cutValues(w, at(0, "window enlarged by hand, relabelled"));

    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " cut:\n" << faults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}
}
