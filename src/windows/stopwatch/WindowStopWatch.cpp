/*
 * Runs the stop watch window: a large time display, start and stop by button or by track contact,
 * and a list with one row per run. Contact reports are matched against the registered contact and
 * device numbers, then turned into a click on Start or Stop, so both ways share one path. Times
 * come from the tick clock, while the timer only refreshes the display and marks the watch as
 * running. Settings are read once when the window is built and written back when it closes or the
 * program quits. Menu bar and contextual menu commands on the list meet in one handler that
 * recognises them by caption.
 */
#include "windows/stopwatch/WindowStopWatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/GuardedWait.h"
#include "platform/ScreenFit.h"
#include "platform/SingleWindow.h"
#include "platform/TickClock.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/stopwatch/StopWatchCore.h"

namespace {
MenuItem* barItem(const char* name)
{
    return MenuBarCommunicateWindows::instance().Find(QLatin1String(name));
}
QString barCaption(const char* name)
{
    const MenuItem* item = barItem(name);
    return item ? item->Text : QString();
}
QString appCaption(const char* name)
{
    MenuBar* bar = menus::applicationBar();
    const MenuItem* item = bar ? bar->Find(QLatin1String(name)) : nullptr;
    return item ? item->Text : QString();
}
// An item that was not found yields an empty caption. Refusing an empty second text keeps such a
// command from matching an empty request.
bool sameCaption(const QString& a, const QString& b)
{
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}
}

// ---- the one window -------------------------------------------------------------------------------------

WindowStopWatch* WindowStopWatch::instance()
{
    return SingleWindow<WindowStopWatch>::instance([] { return new WindowStopWatch(); });
}

WindowStopWatch* WindowStopWatch::existing()
{
    return SingleWindow<WindowStopWatch>::existing();
}

bool WindowStopWatch::_ExtrasStoppuhr_Action()
{
    WindowStopWatch* w = instance();
    showInFront(w);
    return true;
}

// Asks for the existing window only, so quitting never builds one just to store its settings. A
// window that is merely hidden is stored here too, since hiding it does not pass through
// closeEvent.
void WindowStopWatch::StoreSettingsAtQuit()
{
    if (WindowStopWatch* w = existing())
        w->Event_Close();
}

void WindowStopWatch::Install()
{
    menus::bindApp(QStringLiteral("ExtrasStoppuhr"), [] { return _ExtrasStoppuhr_Action(); });
    // The program writes its preferences after the event loop has ended; this runs just before.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { StoreSettingsAtQuit(); });
    // The first contact a sensor list reports creates the watch, hidden, so that a run can start
    // before the user ever opens it.
    keyboard::SetContactListener([](qint64 deviceId, qint64 contact, qint64 code) {
        WindowStopWatch* watch = instance();
        if (!watch)
            return;
        // Contact and device id must both match the same role. These are the registered values,
        // which change when a field is applied and not with each key typed.
        const bool start = watch->GetSensorAddr(0) == contact && watch->GetGeraetekennerID(0) == deviceId;
        const bool stop = watch->GetSensorAddr(1) == contact && watch->GetGeraetekennerID(1) == deviceId;
        // The sign of the code carries the state: zero and above is occupied, below zero is free.
        // The device id has done its work at this point and is not passed on.
        if (start || stop)
            watch->SetSensorAction(contact, code >= 0);
    });
}

WindowStopWatch::WindowStopWatch() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("WindowStopWatch"));
    // Closing from the title bar destroys the window with its list and its running time; the
    // FileClose command only hides it, and the watch runs on.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Stoppuhr"));
    buildControls();
    mMenuBarView = menus::installMenuBar(this, MenuBarCommunicateWindows::instance());
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    // The bar's edit commands pass their own current caption to the handler that also serves the
    // contextual menu, so a command behaves the same from either place. The caption is looked up
    // at the time of the call, which keeps the match right after a change of language.
    menus::bind(this, QStringLiteral("EditClear"),
                [this] { return UnifiedCMMAction(barCaption("EditClear"), ListboxElapsedTimes); });
    menus::bind(this, QStringLiteral("EditCopy"),
                [this] { return UnifiedCMMAction(barCaption("EditCopy"), ListboxElapsedTimes); });
    menus::bind(this, QStringLiteral("EditCut"),
                [this] { return UnifiedCMMAction(barCaption("EditCut"), ListboxElapsedTimes); });
    menus::bind(this, QStringLiteral("EditSelectAll"),
                [this] { return UnifiedCMMAction(barCaption("EditSelectAll"), ListboxElapsedTimes); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The extra height is the menu bar's, so the content area starts at 400 by 400. This and
    // Event_Open need the bar installed and the controls built, which is why they come last.
    resize(400, 400 + mMenuBarView->sizeHint().height());
    Event_Open();
}

WindowStopWatch::~WindowStopWatch() = default;

// Creates every control at a fixed place for a content area 400 pixels wide.
// AdjustControlsToWindowSize later moves or resizes the ones that depend on the window size; the
// others stay where they are put here.
void WindowStopWatch::buildControls()
{
    using controls::place;
    // All controls are children of this widget, so their coordinates count from below the menu
    // bar. Its resize events reach eventFilter, which lays the controls out again.
    mClient = new QWidget(this);
    mClient->installEventFilter(this);
    setCentralWidget(mClient);
    auto label = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* l = place(new StaticTextExt(text, mClient), name, x, y, w, h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    StaticTextZeit = label("StaticTextZeit", QStringLiteral("0:00:00.000"), 0, 0, 400, 120);
    StaticTextZeit->setAlignment(Qt::AlignCenter);
    QFont big = StaticTextZeit->font();
    big.setBold(true);
    // Only a starting size: AdjustControlsToWindowSize picks the point size again from the
    // window's width.
    big.setPointSize(40);
    StaticTextZeit->setFont(big);
    StaticTextSensorkennung = label("StaticTextSensorkennung", QStringLiteral("Kontakt-Nr:"), 20, 223, 100, 20);
    StaticTextGeraetekenner = label("StaticTextGeraetekenner", QStringLiteral("Ger\u00E4tekenner:"), 20, 198, 100, 20);
    StaticTextOderSensor = label("StaticTextOderSensor", QStringLiteral("...oder durch R\u00FCckmelder:"), 20, 173, 360, 21);
    StaticTextOderSensor->setWordWrap(true);
    StaticTextManuell = label("StaticTextManuell", QStringLiteral("Stoppuhr starten manuell:"), 20, 124, 148, 36);
    StaticTextManuell->setWordWrap(true);

    PushButtonStart = place(new QPushButton(QStringLiteral("Start"), mClient), "PushButtonStart", 172, 135, 80, 20);
    PushButtonStop = place(new QPushButton(QStringLiteral("Stop"), mClient), "PushButtonStop", 301, 135, 80, 20);
    connect(PushButtonStart, &QPushButton::clicked, this, [this] { PushButtonStart_Action(); });
    connect(PushButtonStop, &QPushButton::clicked, this, [this] { PushButtonStop_Action(); });

    TimerStoppUhr = new QTimer(this);
    // Twice a second is enough for the display, because the measured time is the difference of two
    // clock readings and does not depend on how punctually the timer fires.
    TimerStoppUhr->setInterval(500);
    connect(TimerStoppUhr, &QTimer::timeout, this, [this] { TimerStoppUhr_Action(); });

    ListboxElapsedTimes = place(new ListBoxExt(mClient), "ListboxElapsedTimes", stopwatch::kListLeft, stopwatch::kListTop,
                                360, 75);
    ListboxElapsedTimes->SetColumnCount(3);
    ListboxElapsedTimes->SetHasHeading(true);
    ListboxElapsedTimes->SetColumnWidths(QStringLiteral("*,*,*"));
    ListboxElapsedTimes->SetMultipleSelection(false);
    ListboxElapsedTimes->SetEnableDragReorder(false);
    ListboxElapsedTimes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxElapsedTimes->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The menu passed in is ignored; the window builds and runs its own.
    ListboxElapsedTimes->MouseDownContextualMenuHandler = [this](QMenu*, qint64) {
        runContextualMenu();
        return true;
    };
    // Has to follow the creation of the list. The window is not visible yet, so this fits the
    // columns only and leaves the window's size alone.
    SetListTextSize(10);

    EditFieldDistance = place(new QLineEdit(mClient), "EditFieldDistance", 124, 256, 57, 22);
    StaticTextDistance = label("StaticTextDistance", QStringLiteral("Distance:"), 20, 256, 100, 20);
    PopupMenuDistance = place(new QComboBox(mClient), "PopupMenuDistance", 187, 256, 82, 20);
    PopupMenuDistance->addItems({QStringLiteral("[mm]"), QStringLiteral("[cm]"), QStringLiteral("[inch]")});
    StaticTextScale = label("StaticTextScale", QStringLiteral("Scale:"), 20, 282, 100, 20);
    StaticTextPrefix = label("StaticTextPrefix", QStringLiteral("1/"), 126, 283, 23, 20);
    EditFieldScale = place(new QLineEdit(QStringLiteral("87"), mClient), "EditFieldScale", 144, 282, 37, 22);

    // These match what Place gives for a width of 400: 172 - 35 = 137 and 301 - 35 = 266, with the
    // popups 50 + 5 pixels further right at 192 and 321. A change there belongs here as well.
    const int sensorLeft[2] = {137, 266};
    const int popupLeft[2] = {192, 321};
    for (int i = 0; i < 2; ++i) {
        auto* sensor = place(new QLineEdit(mClient), i == 0 ? "EditFieldSensorStartStop0" : "EditFieldSensorStartStop1",
                             sensorLeft[i], 221, stopwatch::kSensorFieldWidth, 22);
        // The filter sees the Return key and the mouse leaving the field, the two moments at which
        // a typed number is registered.
        sensor->installEventFilter(this);
        EditFieldSensorStartStop[size_t(i)] = sensor;
        auto* popup = place(new QComboBox(mClient), i == 0 ? "PopupMenuSensorStartStop0" : "PopupMenuSensorStartStop1",
                            popupLeft[i], 221, 60, 22, 12);
        popup->addItems({QStringLiteral("ON"), QStringLiteral("OFF")});
        PopupMenuSensorStartStop[size_t(i)] = popup;
        auto* device = place(new QLineEdit(mClient),
                             i == 0 ? "EditFieldGeraetekennerStartStop0" : "EditFieldGeraetekennerStartStop1",
                             sensorLeft[i], 196, stopwatch::kSensorFieldWidth, 22);
        device->installEventFilter(this);
        EditFieldGeraetekennerStartStop[size_t(i)] = device;
    }
    // Each call only puts its second control behind its first, so the calls follow the chain from
    // front to back.
    setTabOrder(PushButtonStart, PushButtonStop);
    setTabOrder(PushButtonStop, EditFieldDistance);
    setTabOrder(EditFieldDistance, ListboxElapsedTimes);
    setTabOrder(ListboxElapsedTimes, PopupMenuDistance);
    setTabOrder(PopupMenuDistance, EditFieldScale);
    setTabOrder(EditFieldScale, EditFieldSensorStartStop[0]);
    setTabOrder(EditFieldSensorStartStop[0], EditFieldSensorStartStop[1]);
    setTabOrder(EditFieldSensorStartStop[1], PopupMenuSensorStartStop[0]);
    setTabOrder(PopupMenuSensorStartStop[0], PopupMenuSensorStartStop[1]);
    setTabOrder(PopupMenuSensorStartStop[1], EditFieldGeraetekennerStartStop[0]);
    setTabOrder(EditFieldGeraetekennerStartStop[0], EditFieldGeraetekennerStartStop[1]);
}

// ---- settings --------------------------------------------------------------------------------------------------

void WindowStopWatch::Event_Open()
{
    const auto& a = settings();
    move(int(a.gStoppuhrFensterX0), int(a.gStoppuhrFensterY0));
    // The first start's height leaves the results list room for its heading and one row only; a
    // window never sized by the user opens tall enough for three results.
    int height = int(a.gStoppuhrFensterHeight);
    // A height equal to the default of fresh settings counts as never chosen by the user. Each row
    // is taken as one and a half font heights: with a heading of 24 and a font height of 14 this
    // needs 315 + 24 + 63 + 10 = 412 pixels.
    if (a.gStoppuhrFensterHeight == AppSettings().gStoppuhrFensterHeight)
        height = std::max(height, stopwatch::kListTop + ListboxElapsedTimes->header()->sizeHint().height()
                                      + 3 * ListboxElapsedTimes->fontMetrics().height() * 3 / 2 + stopwatch::kListLeft / 2);
    // The stored size is that of the content area, so the menu bar's height is added again.
    // Without it the content would shrink by that much each time the window is opened and closed.
    resize(int(a.gStoppuhrFensterWidth), height + mMenuBarView->sizeHint().height());
    // A place stored on a larger screen, or on one that is gone, comes onto this one.
    screenfit::FitOnScreen(this);
    // A window created hidden by a sensor report has not been laid out; its size is stored all
    // the same, so the layout is applied now rather than at the first show.
    layout()->activate();
    SetListTextSize(double(a.gStoppuhrFensterTextSize));
    if (a.gStoppuhrFensterDistance >= 1)
        EditFieldDistance->setText(QString::number(a.gStoppuhrFensterDistance));
    // The stored row is checked against the popup's entries before it is used as an index.
    if (a.gStoppuhrFensterUnit >= 0 && a.gStoppuhrFensterUnit < PopupMenuDistance->count())
        PopupMenuDistance->setCurrentIndex(int(a.gStoppuhrFensterUnit));
    if (a.gStoppuhrFensterScale >= 1)
        EditFieldScale->setText(QString::number(a.gStoppuhrFensterScale));
    PopupMenuSensorStartStop[0]->setCurrentIndex(a.gStoppuhrFensterStartSenseMode == 1 ? 1 : 0);
    PopupMenuSensorStartStop[1]->setCurrentIndex(a.gStoppuhrFensterStopSenseMode == 1 ? 1 : 0);
    // Setting a field's text from code does not register its number, as eventFilter reacts to the
    // mouse and the keyboard only. The stored numbers are therefore registered directly, and the
    // fields are then filled from the registered values.
    RegisterSingleSensorGeraetekenner(0, a.gStoppuhrFensterStartGeraetekenner, true);
    RegisterSingleSensorGeraetekenner(1, a.gStoppuhrFensterStopGeraetekenner, true);
    RegisterSingleSensorAddr(0, a.gStoppuhrFensterStartSensor, true);
    RegisterSingleSensorAddr(1, a.gStoppuhrFensterStopSensor, true);
    for (size_t i = 0; i < 2; ++i) {
        // Zero and -1 both leave the field blank.
        if (myGeraetekennerID[i] >= 1)
            EditFieldGeraetekennerStartStop[i]->setText(QString::number(myGeraetekennerID[i]));
        if (mySensorAddr[i] >= 1)
            EditFieldSensorStartStop[i]->setText(QString::number(mySensorAddr[i]));
    }
    // A hidden widget gets its resize event only before it is shown, so the controls are placed
    // explicitly. A watch created by a sensor report may stay hidden for a long time.
    AdjustControlsToWindowSize();
}

// Writes the window's state into the settings, the counterpart of Event_Open. It reads the fields'
// texts and not the registered values, so a number typed but not yet applied is kept too.
void WindowStopWatch::Event_Close()
{
    // Applies a pending layout first, because the size stored below is that of the content widget,
    // which the layout sets.
    layout()->activate();
    auto& a = settings();
    a.gStoppuhrFensterY0 = y();
    a.gStoppuhrFensterX0 = x();
    // Content size without the menu bar, as Event_Open expects it.
    a.gStoppuhrFensterWidth = mClient->width();
    a.gStoppuhrFensterHeight = mClient->height();
    a.gStoppuhrFensterTextSize = qint64(mListTextSize);
    a.gStoppuhrFensterDistance = stopwatch::FieldNumber(EditFieldDistance->text());
    a.gStoppuhrFensterUnit = PopupMenuDistance->currentIndex();
    a.gStoppuhrFensterScale = stopwatch::FieldNumber(EditFieldScale->text());
    a.gStoppuhrFensterStartGeraetekenner = stopwatch::DeviceIdFromField(EditFieldGeraetekennerStartStop[0]->text());
    a.gStoppuhrFensterStopGeraetekenner = stopwatch::DeviceIdFromField(EditFieldGeraetekennerStartStop[1]->text());
    a.gStoppuhrFensterStartSensor = stopwatch::ContactFromField(EditFieldSensorStartStop[0]->text());
    a.gStoppuhrFensterStopSensor = stopwatch::ContactFromField(EditFieldSensorStartStop[1]->text());
    a.gStoppuhrFensterStartSenseMode = PopupMenuSensorStartStop[0]->currentIndex();
    a.gStoppuhrFensterStopSenseMode = PopupMenuSensorStartStop[1]->currentIndex();
}

// ---- timing ----------------------------------------------------------------------------------------------------

bool WindowStopWatch::IsRunning() const
{
    return TimerStoppUhr->isActive();
}

// Opens a new row with the time of day in its first cell, then starts the measurement. The
// remaining cells stay empty until the stop.
void WindowStopWatch::StartingTheStoppWatch()
{
    const QTime now = QTime::currentTime();
    ListboxElapsedTimes->AddingRow(QString());
    const qint64 row = ListboxElapsedTimes->LastIndex();
    mRunClock = stopwatch::ClockText(now);
    // The run's row is known by its tag: a sort moves it and a removal takes it, whatever index
    // it had.
    ++mRun;
    if (row >= 0 && row < ListboxElapsedTimes->ListCount()) {
        ListboxElapsedTimes->SetCell(row, 0, mRunClock);
        ListboxElapsedTimes->SetRowTag(row, mRun);
    }
    // Read after the row has been added, so that the work on the list does not count as running
    // time.
    myStartingTick = TickClock::ticks();
    mStarted = true;
    TimerStoppUhr->start();
    // Passing the starting tick itself gives an elapsed time of zero and clears the previous run's
    // figure at once, half a second before the first timer tick.
    RefreshTimeDisplay(myStartingTick);
}

// Looks for the row tagged with the latest run's number and returns its present index, or -1 when
// it is gone. Callers must use the index before the list changes again.
qint64 WindowStopWatch::RowOfTheRun() const
{
    for (qint64 r = 0; r < ListboxElapsedTimes->ListCount(); ++r) {
        const QVariant tag = ListboxElapsedTimes->RowTag(r);
        // An invalid variant would convert to 0, so a row without a tag is ruled out before the
        // numbers are compared.
        if (tag.isValid() && tag.toLongLong() == mRun)
            return r;
    }
    return -1;
}

// Ends the run and fills in its time and speed. Started at tick 1000 and stopped at 1300, a run
// lasts 300 * 16 = 4800 ms and shows "0:00:04.800"; 1000 mm at scale 87 then gives 65 km/h.
// Another Stop at tick 1600 measures from the same start, and the row changes to "0:00:09.600" and
// 32 km/h.
void WindowStopWatch::StoppingTheStoppWatch()
{
    // The clock is read before anything else, so that nothing done here lengthens the measured
    // time.
    myStoppingTick = TickClock::ticks();
    // Has to be asked before the timer stops, as afterwards the answer would be false every time.
    const bool running = IsRunning();
    TimerStoppUhr->stop();
    // Without a start there is nothing to measure: counting from the clock's zero would show
    // the computer's uptime as hours of running.
    if (!mStarted)
        return;
    RefreshTimeDisplay(myStoppingTick);
    qint64 row = RowOfTheRun();
    // The user removed the run's row while it ran: the measurement is not lost, it gets a row of
    // its own again, with the time it started. A stop after the end only rewrites a row still there.
    if (row < 0 && running) {
        ListboxElapsedTimes->AddingRow(mRunClock);
        row = ListboxElapsedTimes->LastIndex();
        if (row < 0 || row >= ListboxElapsedTimes->ListCount())
            return;
        ListboxElapsedTimes->SetRowTag(row, mRun);
    }
    if (row < 0)
        return;
    // The cell takes the text just displayed, so list and display cannot differ.
    ListboxElapsedTimes->SetCell(row, 1, StaticTextZeit->text());
    const qint64 distance = stopwatch::FieldNumber(EditFieldDistance->text());
    const qint64 scale = stopwatch::FieldNumber(EditFieldScale->text());
    const QString speed = stopwatch::SpeedText(distance, scale, PopupMenuDistance->currentIndex(),
                                               stopwatch::ElapsedMs(myStoppingTick, myStartingTick));
    // Without a usable distance or scale there is no speed, and the cell keeps its content.
    if (!speed.isEmpty())
        ListboxElapsedTimes->SetCell(row, 2, speed);
}

void WindowStopWatch::RefreshTimeDisplay(qint64 tick)
{
    StaticTextZeit->setText(stopwatch::FormatElapsed(stopwatch::ElapsedMs(tick, myStartingTick)));
}

// Start during a run finishes that run first, so its row gets time and speed before the next run
// takes over the starting tick and the run number.
void WindowStopWatch::PushButtonStart_Action()
{
    if (IsRunning())
        StoppingTheStoppWatch();
    StartingTheStoppWatch();
}

void WindowStopWatch::PushButtonStop_Action()
{
    StoppingTheStoppWatch();
}

void WindowStopWatch::TimerStoppUhr_Action()
{
    RefreshTimeDisplay(TickClock::ticks());
    // Paints at once instead of leaving the new time to the event queue, so it is on screen before
    // the wait below.
    repaint();
    // A sensor report waiting in the queue is handled inside the tick; nothing of this window is
    // touched after it, as the report may have closed the window.
    waitTicksFor(this, 0);
}

// ---- sensors ----------------------------------------------------------------------------------------------------

void WindowStopWatch::RegisterSingleSensorAddr(qint64 index, qint64 address, bool doRegister)
{
    if (index == 0 || index == 1)
        mySensorAddr[size_t(index)] = doRegister ? address : -1;
}

qint64 WindowStopWatch::GetSensorAddr(qint64 index) const
{
    return index == 0 || index == 1 ? mySensorAddr[size_t(index)] : -1;
}

void WindowStopWatch::RegisterSingleSensorGeraetekenner(qint64 index, qint64 deviceId, bool doRegister)
{
    if (index == 0 || index == 1)
        myGeraetekennerID[size_t(index)] = doRegister ? deviceId : -1;
}

qint64 WindowStopWatch::GetGeraetekennerID(qint64 index) const
{
    return index == 0 || index == 1 ? myGeraetekennerID[size_t(index)] : -1;
}

// Decides by the fields' present content, not by the registered numbers. An empty field reads as 0
// here, which DecideSensorAction needs to recognise a missing stop sensor; the registered value
// would be -1.
void WindowStopWatch::SetSensorAction(qint64 address, bool state)
{
    const stopwatch::SensorAction act = stopwatch::DecideSensorAction(
        IsRunning(), address, state, stopwatch::FieldNumber(EditFieldSensorStartStop[0]->text()),
        stopwatch::FieldNumber(EditFieldSensorStartStop[1]->text()), PopupMenuSensorStartStop[0]->currentIndex(),
        PopupMenuSensorStartStop[1]->currentIndex());
    // Goes through the buttons, so a sensor does just what a mouse click does, including the
    // restart when Start arrives during a run.
    if (act == stopwatch::SensorAction::Stop)
        PushButtonStop->click();
    else if (act == stopwatch::SensorAction::Start)
        PushButtonStart->click();
}

// Removes the old registration first, so that an emptied field, or one with 0 or a negative
// number, ends up at -1 and its sensor no longer triggers.
void WindowStopWatch::ApplySensorField(int index)
{
    RegisterSingleSensorAddr(index, 0, false);
    const QString text = EditFieldSensorStartStop[size_t(index)]->text();
    const qint64 n = stopwatch::FieldNumber(text);
    if (!text.isEmpty() && n > 0)
        RegisterSingleSensorAddr(index, n, true);
}

// Unlike a contact, a device id of 0 is registered: an empty field stands for device 0, and only a
// negative number leaves the role without a device.
void WindowStopWatch::ApplyDeviceIdField(int index)
{
    RegisterSingleSensorGeraetekenner(index, 0, false);
    const qint64 id = stopwatch::DeviceIdFromField(EditFieldGeraetekennerStartStop[size_t(index)]->text());
    if (id >= 0)
        RegisterSingleSensorGeraetekenner(index, id, true);
}

// ---- list and menus ---------------------------------------------------------------------------------------------

void WindowStopWatch::SetListTextSize(double points)
{
    // Zooming has no bound of its own; below one point nothing would be readable.
    mListTextSize = qMax(1.0, points);
    ListboxElapsedTimes->SetTextSize(qint64(mListTextSize));
    // A hidden window is fitted when it is next activated.
    if (isVisible())
        fitWindow();
    else
        fitListColumns();
}

// Recomputes the columns from the list's present font and headings, so it has to run again after a
// change of either.
void WindowStopWatch::fitListColumns()
{
    // The columns share the list by what they show: a short heading such as "Start" beside long
    // ones would otherwise leave the times no room. Every row's cells are as wide as the widest
    // time and speed a run writes, in the digit this font draws widest.
    const QFontMetricsF metrics(ListboxElapsedTimes->font());
    QChar widest = QLatin1Char('0');
    for (const QChar digit : QStringLiteral("123456789"))
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    // The pattern is taken by value because replace changes the string it is called on.
    const auto figures = [widest](QString pattern) { return pattern.replace(QLatin1Char('0'), widest); };
    const QString kmh = figures(QStringLiteral("000 km/h")), mph = figures(QStringLiteral("000 mph"));
    // One sample per column, in the columns' order: time of day, elapsed time, and the wider of
    // the two speed units, so that changing the unit needs no new fit.
    const QStringList cells{figures(QStringLiteral("00:00:00")), figures(QStringLiteral("00:00:00.000")),
                            metrics.horizontalAdvance(kmh) >= metrics.horizontalAdvance(mph) ? kmh : mph};
    ListboxElapsedTimes->SetColumnWidths(fittext::widthsForHeadings(ListboxElapsedTimes, QStringLiteral("*,*,*"), cells));
}

// Fits the columns and then has the window hold a width at which none of them is squeezed. The
// columns come first, because the width is added up from their shares.
void WindowStopWatch::fitWindow()
{
    fitListColumns();
    // Each column's share is the width it needs; the window keeps the list wide enough for all of
    // them, its scroll bar counted as shown, since rows come with every run.
    int list = 2 * ListboxElapsedTimes->frameWidth() + ListboxElapsedTimes->verticalScrollBar()->sizeHint().width();
    // Shares of "90*,120*,70*" add 280 pixels. Each one is copied, since remove changes its
    // string; a share without a number adds nothing.
    for (const QString& share : ListboxElapsedTimes->ColumnWidths().split(QLatin1Char(',')))
        list += QString(share).remove(QLatin1Char('*')).trimmed().toInt();
    // The list's margin counts on both sides, 20 pixels each.
    fittext::fitToText(this, 2 * stopwatch::kListLeft + list);
}

// Offers only what can act now: cut, copy and clear need a selected row, selecting all needs at
// least one row, and zooming is possible in an empty list too. The captions come from the menu
// bars, where UnifiedCMMAction looks them up again to recognise the choice.
PopupMenu WindowStopWatch::ContextualMenu() const
{
    PopupMenu menu;
    if (ListboxElapsedTimes->SelCount() >= 1) {
        menu.Append(barCaption("EditCut"));
        menu.Append(barCaption("EditCopy"));
        menu.Append(barCaption("EditClear"));
    }
    if (ListboxElapsedTimes->ListCount() >= 1) {
        menu.Append(barCaption("EditSelectAll"));
        menu.AppendSeparator();
    }
    menu.Append(appCaption("ViewZoomIn"));
    menu.Append(appCaption("ViewZoomOut"));
    return menu;
}

void WindowStopWatch::runContextualMenu()
{
    const PopupMenu menu = ContextualMenu();
    // The window may be destroyed while the menu is open, for example when it is closed. The
    // guarded pointer then turns null and is tested before a member is used.
    const QPointer<WindowStopWatch> self(this);
    const PopupMenuItem* chosen = menu.RunAtMouseForItem();
    if (self && chosen && !chosen->IsSeparator())
        UnifiedCMMAction(chosen->text, ListboxElapsedTimes);
}

// Carries out the command whose caption is given and returns whether there was one. The captions
// are compared in the current language and without regard to case, so two commands with the same
// caption would both run the first one tested.
bool WindowStopWatch::UnifiedCMMAction(const QString& caption, ListBoxExt* list)
{
    if (!list)
        return false;
    auto& a = helpers();
    if (sameCaption(caption, barCaption("EditClear"))) {
        // The two flags ask for copying and for removing: clear only removes, copy only copies,
        // and cut does both.
        a.gmEditCutCopyClearAction(list, false, true);
        return true;
    }
    if (sameCaption(caption, barCaption("EditCopy"))) {
        a.gmEditCutCopyClearAction(list, true, false);
        return true;
    }
    if (sameCaption(caption, barCaption("EditCut"))) {
        a.gmEditCutCopyClearAction(list, true, true);
        return true;
    }
    if (sameCaption(caption, barCaption("EditSelectAll"))) {
        a.gmSelectAllAction(list);
        return true;
    }
    if (sameCaption(caption, appCaption("ViewZoomIn"))) {
        // Zooming moves by one point. SetListTextSize holds the lower end, so zooming out at one
        // point stays there.
        SetListTextSize(mListTextSize + 1);
        return true;
    }
    if (sameCaption(caption, appCaption("ViewZoomOut"))) {
        SetListTextSize(mListTextSize - 1);
        return true;
    }
    return false;
}

// Hiding leaves the timer, the list and the registered sensors alive. A run goes on unseen and can
// still be stopped by its contact.
bool WindowStopWatch::_FileClose_Action()
{
    hide();
    return true;
}

void WindowStopWatch::Event_EnableMenuItems()
{
    const bool selected = ListboxElapsedTimes->SelCount() >= 1;
    const auto enable = [](const char* name, bool on) {
        // The items belong to the communication windows' menu bar; a name it does not have is
        // passed over.
        if (MenuItem* item = barItem(name))
            item->Enabled = on;
    };
    enable("FileClose", true);
    enable("EditCopy", selected);
    enable("EditClear", selected);
    enable("EditCut", selected);
    enable("EditSelectAll", ListboxElapsedTimes->ListCount() >= 1);
}

void WindowStopWatch::AdjustToLanguage()
{
    const auto& a = phrases();
    const QString menuCaption = appCaption("ExtrasStoppuhr");
    // The window takes its menu command's caption without the last three characters: "Stop
    // Watch..." becomes "Stop Watch". With no caption to be had, the separate phrase serves as
    // title.
    setWindowTitle(menuCaption.isEmpty() ? a.LanguageStringStopWatch() : menuCaption.left(menuCaption.size() - 3));
    PushButtonStart->setText(a.LanguageStringStart());
    PushButtonStop->setText(a.LanguageStringStop());
    StaticTextManuell->setText(a.LanguageStringStoppuhrStartenManuell() + QLatin1Char(':'));
    StaticTextOderSensor->setText(QStringLiteral("... ") + a.LanguageStringOderDurchRueckmelder() + QLatin1Char(':'));
    StaticTextDistance->setText(a.LanguageStringDistance() + QLatin1Char(':'));
    StaticTextScale->setText(a.LanguageStringScale() + QLatin1Char(':'));
    StaticTextGeraetekenner->setText(a.LanguageStringGeraetekenner() + QLatin1Char(':'));
    StaticTextSensorkennung->setText(a.LanguageStringSensorNumber() + QLatin1Char(':'));
    // The headings are set before fitWindow at the end, since the column widths are worked out
    // from them.
    ListboxElapsedTimes->SetHeading(0, a.LanguageStringStart());
    ListboxElapsedTimes->SetHeading(1, a.LanguageStringElapsedTime());
    ListboxElapsedTimes->SetHeading(2, a.LanguageStringSpeed());
    EditFieldSensorStartStop[0]->setToolTip(a.LanguageStringAusloesenderSensorFuer() + QStringLiteral(": ")
                                            + a.LanguageStringStart());
    EditFieldSensorStartStop[1]->setToolTip(a.LanguageStringAusloesenderSensorFuer() + QStringLiteral(": ")
                                            + a.LanguageStringStop());
    // Some languages' captions are wider than the fixed labels, and their headings than the list.
    fitWindow();
}

// Places what depends on the content size: called by eventFilter on each resize of the content,
// and once by Event_Open. Only horizontal positions change for buttons and fields; their heights
// in the window stay as built.
void WindowStopWatch::AdjustControlsToWindowSize()
{
    const stopwatch::Placement p = stopwatch::Place(mClient->width(), mClient->height());
    StaticTextZeit->resize(p.timeWidth, StaticTextZeit->height());
    // The size follows the width, but the running time must never be cut: with this system's
    // fonts the figure is wider than the width leaves room for, so it is made smaller until it fits.
    QFont f = StaticTextZeit->font();
    // At a width of 400 the search starts at 54 points and goes down one point at a time until the
    // figure fits into 392 pixels and the label's height. It ends at one point at the latest, so
    // it also terminates in a tiny window.
    f.setPointSize(qMax(1, p.timePoints));
    const QString widest = QStringLiteral("00:00:00.000");
    while (f.pointSize() > 1
           && (QFontMetrics(f).horizontalAdvance(widest) > p.timeWidth - 8
               || QFontMetrics(f).height() > StaticTextZeit->height()))
        f.setPointSize(f.pointSize() - 1);
    StaticTextZeit->setFont(f);
    PushButtonStart->move(p.startLeft, PushButtonStart->y());
    PushButtonStop->move(p.stopLeft, PushButtonStop->y());
    for (size_t i = 0; i < 2; ++i) {
        EditFieldSensorStartStop[i]->move(p.sensorLeft[i], EditFieldSensorStartStop[i]->y());
        PopupMenuSensorStartStop[i]->move(p.popupLeft[i], PopupMenuSensorStartStop[i]->y());
        EditFieldGeraetekennerStartStop[i]->move(p.sensorLeft[i], EditFieldGeraetekennerStartStop[i]->y());
    }
    // Below 325 pixels of height the list has no room left: it is held at zero, not turned inside out.
    ListboxElapsedTimes->resize(qMax(0, p.listWidth), qMax(0, p.listHeight));
}

// ---- window events --------------------------------------------------------------------------------------------------

bool WindowStopWatch::event(QEvent* e)
{
    // Each activation refreshes texts and fits, which also catches up on a language or text size
    // changed while the window was hidden.
    if (e->type() == QEvent::WindowActivate) {
        AdjustToLanguage();
        appMenus().SetMenuFensterSchliessenStandardText();
    }
    return QMainWindow::event(e);
}

// Watches the content area for resizing and the four sensor fields for the end of an entry. Events
// are only observed here and go on to the base class, so typing and laying out work as usual.
bool WindowStopWatch::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == mClient && e->type() == QEvent::Resize)
        AdjustControlsToWindowSize();
    for (int i = 0; i < 2; ++i) {
        const bool sensor = watched == EditFieldSensorStartStop[size_t(i)];
        const bool device = watched == EditFieldGeraetekennerStartStop[size_t(i)];
        if (!sensor && !device)
            continue;
        // Leave means that the mouse pointer has left the field, whether or not the field keeps
        // the keyboard focus.
        bool apply = e->type() == QEvent::Leave;
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Both the main Return key and the keypad's Enter apply the number.
            apply = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (apply) {
            if (sensor)
                ApplySensorField(i);
            else
                ApplyDeviceIdField(i);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The settings are stored before the base class accepts the close, because the window is deleted
// afterwards and its fields with it. The timer stops first, so no further tick is started for a
// window about to go.
void WindowStopWatch::closeEvent(QCloseEvent* e)
{
    TimerStoppUhr->stop();
    Event_Close();
    QMainWindow::closeEvent(e);
}
