#include "windows/loco/WindowControlLoco.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "can/CANMaster13.h"
#include "channels/ActiveChannel.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/BevelButtonExt.h"
#include "controls/ButtonFace.h"
#include "controls/StaticTextExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"
#include "platform/GuardedWait.h"
#include "platform/SingleWindow.h"
#include "stationfiles/StationFiles.h"

using channels::Family;
using channels::activeChannel;

namespace {
QFont sized(QFont f, int points)
{
    f.setPointSize(points);
    return f;
}
QIcon iconOf(const char* name)
{
    const QPixmap p = PictureStore::picture(QString::fromLatin1(name));
    return p.isNull() ? QIcon() : QIcon(p);
}

void setFace(QPushButton* b, const QString& caption, const char* picture)
{
    controls::SetPictureFace(b, caption, picture);
}

// The fuel table's columns as laid out: name, level, capacity.
struct FuelColumn {
    int left, width;
};
constexpr FuelColumn kFuelColumns[3] = {{8, 100}, {112, 40}, {156, 114}};
}

WindowControlLoco::WindowControlLoco()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                           | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowControlLoco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Locomotive"));
    setFixedSize(kWidth, kHeight);
    buildControls();
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(close, &QShortcut::activated, this, [this] { _FileClose_Action(); });
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [] {
        if (MenuItem* c = appMenus().FileClose())
            c->Enabled = true;
    });
    menus::setRelabel(this, [this] { AdjustToLanguage(); });
    Event_Open();
    can::CANReceivers::instance().addLocoWindow(this);
}

WindowControlLoco::~WindowControlLoco()
{
    can::CANReceivers::instance().removeLocoWindow(this);
    ClosingAction();
}

void WindowControlLoco::buildControls()
{
    auto button = [this](const QString& caption, int x, int y, int w, int h) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(x, y, w, h);
        b->setFont(sized(font(), 10));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ButtonGo = button(QStringLiteral("Go"), 9, 6, 30, 22);
    ButtonStop = button(QStringLiteral("Stop"), 44, 6, 30, 22);
    ButtonGo->setObjectName(QStringLiteral("ButtonGo"));
    ButtonStop->setObjectName(QStringLiteral("ButtonStop"));
    connect(ButtonGo, &QPushButton::clicked, this, [this] {
        if (!WeAreSettingStopOrGo)
            SetGo(true);
    });
    connect(ButtonStop, &QPushButton::clicked, this, [this] {
        if (!WeAreSettingStopOrGo)
            SetStop(true);
    });
    auto label = [this](int x, int y, int w, int h, int points) {
        auto* l = new StaticTextExt(this);
        l->setGeometry(x, y, w, h);
        l->setFont(sized(font(), points));
        return l;
    };
    StaticTextUID = label(79, 7, 191, 18, 10);
    StaticTextSID = label(81, 20, 191, 18, 10);
    // The two lines were drawn 13 px apart, less than a line of this size: they stack a line apart
    // from the top of the UID instead, and end above the speed popup.
    const int line = StaticTextUID->fontMetrics().height();
    StaticTextUID->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticTextSID->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticTextUID->setGeometry(79, 7, 191, line);
    StaticTextSID->setGeometry(81, std::max(20, 7 + line), 191, line);
    StaticTextUID->setObjectName(QStringLiteral("StaticTextUID"));
    StaticTextSID->setObjectName(QStringLiteral("StaticTextSID"));
    CanvasLokIcon = new QLabel(this);
    CanvasLokIcon->setGeometry(9, 30, 130, 40);
    CanvasLokIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CanvasLokIcon->hide();
    PopupMenuSpeed = new QComboBox(this);
    PopupMenuSpeed->setGeometry(156, 40, 80, 20);
    PopupMenuSpeed->setFont(sized(font(), 10));
    connect(PopupMenuSpeed, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!WeAreSettingSpeed && row >= 0)
            SetSpeed(row * 5, true);
    });
    ButtonPollFuel = button(QString(), 250, 39, 32, 26);
    ButtonPollFuel->setIconSize(QSize(30, 22));
    connect(ButtonPollFuel, &QPushButton::clicked, this, [this](bool pressed) { SetFuelPolling(pressed); });
    auto arrow = [this](int x) {
        auto* c = new QLabel(this);
        c->setGeometry(x, 72, 36, 26);
        c->setScaledContents(true);
        c->installEventFilter(this);
        return c;
    };
    ButtonBackW = arrow(9);
    ButtonForW = arrow(48);
    SliderSpeed = new QSlider(Qt::Horizontal, this);
    SliderSpeed->setGeometry(90, 75, 212, 16);
    SliderSpeed->setRange(0, 100);
    SliderSpeed->setSingleStep(1);
    SliderSpeed->setPageStep(20);
    SliderSpeed->setTracking(false);
    connect(SliderSpeed, &QSlider::valueChanged, this, [this](int v) {
        if (WeAreSettingSpeed)
            return;
        // A click in the groove reports its page step from inside the slider's press; sent
        // there, the channel's pause would hand the slider its release before the press has
        // armed the click's repeat, which would then run on and report the clicked position too.
        QMetaObject::invokeMethod(this, [this, v] { SetSpeed(v, true); }, Qt::QueuedConnection);
    });
    for (int n = 0; n < kFunctions; ++n) {
        auto* b = new BevelButtonExt(this);
        b->setGeometry(9 + 37 * (n % 8), 101 + 19 * (n / 8), 36, 18);
        b->setText(QStringLiteral("F") + QString::number(n));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(36, 18));
        QFont f = b->font();
        f.setPointSize(8);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("padding: 0px;"));
        connect(b, &QPushButton::clicked, this, [this, n](bool checked) { ButtonFunc_Action(n, checked); });
        connect(b, &QPushButton::pressed, this, [this, n] { ButtonFunc_MouseDown(n); });
        connect(b, &QPushButton::released, this, [this, n] { ButtonFunc_MouseUp(n); });
        ButtonFunc[size_t(n)] = b;
    }
    const int tops[3] = {251, 271, 291};
    for (int i = 0; i < 3; ++i) {
        StaticTextFuelDesc[size_t(i)] = label(kFuelColumns[0].left, tops[i], kFuelColumns[0].width, 18, 12);
        StaticTextFuelActual[size_t(i)] = label(kFuelColumns[1].left, tops[i], kFuelColumns[1].width, 18, 12);
        StaticTextFuelActual[size_t(i)]->setText(QStringLiteral("100%"));
        StaticTextFuelCapacity[size_t(i)] = label(kFuelColumns[2].left, tops[i], kFuelColumns[2].width, 18, 10);
        const QString row = QStringLiteral("(%1)").arg(i);
        StaticTextFuelDesc[size_t(i)]->setObjectName(QStringLiteral("StaticTextFuelDesc") + row);
        StaticTextFuelActual[size_t(i)]->setObjectName(QStringLiteral("StaticTextFuelActual") + row);
        StaticTextFuelCapacity[size_t(i)]->setObjectName(QStringLiteral("StaticTextFuelCapacity") + row);
    }
    StaticTextFuelDesc[0]->setText(QStringLiteral("Water / Diesel:"));
    StaticTextFuelDesc[1]->setText(QStringLiteral("Coal:"));
    StaticTextFuelDesc[2]->setText(QStringLiteral("Sand:"));
    showFuelRow(-1);
    ButtonFuncTanken = new BevelButtonExt(this);
    ButtonFuncTanken->setGeometry(240, 276, 32, 32);
    ButtonFuncTanken->setFocusPolicy(Qt::NoFocus);
    // A refill symbol drawn from the fuel gauge, since no picture of its own exists.
    ButtonFuncTanken->setIcon(iconOf("tankanzeige30x22active"));
    ButtonFuncTanken->setIconSize(QSize(30, 22));
    connect(ButtonFuncTanken, &QPushButton::clicked, this, [this] { RequestFuelRefillAll(); });
    TimerFuelPoll = new QTimer(this);
    TimerFuelPoll->setInterval(2000);
    connect(TimerFuelPoll, &QTimer::timeout, this, [this] { RequestFuelActual(); });
}

void WindowControlLoco::showFuelRow(int shown)
{
    // The lower rows lie below the short window anyway; hidden, they are also left out when the
    // captions are fitted, so they cannot widen a window that does not show them.
    const bool on = shown >= 0;
    for (int i = 0; i < 3; ++i) {
        StaticTextFuelDesc[size_t(i)]->setVisible(on);
        StaticTextFuelActual[size_t(i)]->setVisible(on);
        StaticTextFuelCapacity[size_t(i)]->setVisible(on);
    }
}

void WindowControlLoco::fitCaptions()
{
    // The fuel rows read as a table: a column grows as one and pushes the next along, so the
    // rows stay lined up whatever the language's names and the loco's capacities. Each fit starts
    // from the columns as laid out, so shorter names give the room back.
    int x = kFuelColumns[0].left;
    int c = 0;
    for (const auto* column : {&StaticTextFuelDesc, &StaticTextFuelActual, &StaticTextFuelCapacity}) {
        const auto& labels = *column;
        int width = kFuelColumns[c].width;
        for (const StaticTextExt* l : labels)
            width = std::max(width, fittext::neededWidth(l));
        const int left = std::max(kFuelColumns[c].left, x);
        for (StaticTextExt* l : labels)
            l->setGeometry(left, l->y(), width, l->height());
        x = left + width + kFuelColumnGap;
        ++c;
    }
    fittext::fitToText(this);
}

// ---- opening, activation, closing ------------------------------------------------------------------

void WindowControlLoco::Event_Open()
{
    pMenuItemEntry = nullptr;
    const auto& a = settings();
    pSyntax = activeChannel().SyntaxCode(Family::LocoWindow);
    pFuncContainsMemoryRouteCall = false;
    pShowFuel = false;
    pCanHandleFuel = false;
    SetFuelPollPeriodSeconds(a.gSyntaxTimerLookingForCS2FuelActual);
    InitLocoProperties();
    InitControlsBasic();
    AdjustToLanguage();
    connection().CheckDeviceStatus();
}

void WindowControlLoco::InitLocoProperties()
{
    pUID = -1;
    pSID = -1;
    pName.clear();
    pDirection = 0;
    pSpeed = 0;
    fuel.reset();
}

void WindowControlLoco::InitControlsBasic()
{
    SetStopAndGoToUndefined();
    WeAreSettingSpeed = true;
    PopupMenuSpeed->clear();
    for (int i = 0; i <= 20; ++i)
        PopupMenuSpeed->addItem(QString::number(i * 5) + QStringLiteral(" %"));
    PopupMenuSpeed->setCurrentIndex(0);
    SliderSpeed->setRange(0, 100);
    SliderSpeed->setValue(0);
    WeAreSettingSpeed = false;
    WeAreSettingDirection = true;
    SetDirection(true, false);
    WeAreSettingDirection = false;
    StaticTextUID->setText(QString());
    ButtonPollFuel->setVisible(pCanHandleFuel);
    SetFuelPolling(false);
}

void WindowControlLoco::AdjustToLanguage()
{
    const auto& a = phrases();
    ButtonGo->setToolTip(a.LanguageStringHelpTagGo());
    ButtonStop->setToolTip(a.LanguageStringHelpTagStop());
    ButtonBackW->setToolTip(a.LanguageStringBackward());
    ButtonForW->setToolTip(a.LanguageStringForward());
    ButtonFuncTanken->setToolTip(a.LanguageStringRefillAllFuels());
    StaticTextFuelDesc[0]->setText(a.LanguageStringWater() + QStringLiteral(" / ") + a.LanguageStringDiesel()
                                   + QStringLiteral(":"));
    StaticTextFuelDesc[1]->setText(a.LanguageStringKohle() + QStringLiteral(":"));
    StaticTextFuelDesc[2]->setText(a.LanguageStringSand() + QStringLiteral(":"));
    SetFuelPolling(TimerFuelPoll->isActive());
    fitCaptions();
}

bool WindowControlLoco::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        AdjustToLanguage();
        AdjustFuel();
    }
    return QWidget::event(e);
}

void WindowControlLoco::Show()
{
    showInFront(this);
}

bool WindowControlLoco::_FileClose_Action()
{
    close();
    return true;
}

void WindowControlLoco::closeEvent(QCloseEvent* e)
{
    ClosingAction();
    QWidget::closeEvent(e);
}

void WindowControlLoco::ClosingAction()
{
    // Runs from the close and again from the destructor; the window is counted off once.
    if (mClosed)
        return;
    mClosed = true;
    TimerFuelPoll->stop();
    can::CANReceivers::instance().removeLocoWindow(this);
    if (pMenuItemEntry)
        menus::releaseControlLocoItem(pMenuItemEntry);
    pMenuItemEntry = nullptr;
    settings().gControlFensterCount -= 1;
}

// ---- identity -----------------------------------------------------------------------------------------

void WindowControlLoco::SetUID(qint64 uid)
{
    pUID = uid;
    QString protocol;
    if (activeChannel().Active(Family::LocoWindow) != channels::ChannelKind::None)
        protocol = CANMaster13::IdentifyDecoderProtocolByLocalID(uid);
    StaticTextUID->setText(loco::UidLabel(uid, protocol));
    fitCaptions();
}

void WindowControlLoco::SetSID(qint64 sid)
{
    pSID = sid;
    StaticTextSID->setText(loco::SidLabel(sid));
    fitCaptions();
}

void WindowControlLoco::SetName(const QString& name)
{
    setWindowTitle(name);
    pName = name;
    if (pMenuItemEntry)
        menus::setControlLocoItemCaption(pMenuItemEntry, name);
}

void WindowControlLoco::SetLokIcon(const QString& name)
{
    if (name.isEmpty())
        return;
    mLokIconName = name;
    const qint64 uid = pUID;
    // Fetching waits for the station; the caller (the table editor) goes on filling this window
    // meanwhile, so the fetch starts from the event loop and not inside the caller.
    QTimer::singleShot(0, this, [this, name, uid] { fetchLokIcon(name, uid); });
}

void WindowControlLoco::fetchLokIcon(const QString& name, qint64 uid)
{
    QPointer<WindowControlLoco> self(this);
    const QByteArray data = files().GetFileFromURLCS3(loco::LokIconPath(name));
    if (!self || mClosed || pUID != uid || mLokIconName != name || data.isEmpty())
        return;
    AdjustLokPicture(picturehelpers::gmStringToPicture(data));
}

void WindowControlLoco::AdjustLokPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    QImage scaled = picturehelpers::gmAdjustPictToCanvasSize(picture, CanvasLokIcon->width(),
                                                             CanvasLokIcon->height(), false, true);
    picturehelpers::gmSetTransparency(scaled, 1);
    mLokPicture = scaled;
    CanvasLokIcon->setPixmap(QPixmap::fromImage(scaled));
    CanvasLokIcon->show();
}

// ---- speed, direction, track power ------------------------------------------------------------------

void WindowControlLoco::SetSpeed(qint64 percent, bool send)
{
    const qint64 p = loco::ClampPercent(percent);
    WeAreSettingSpeed = true;
    SliderSpeed->setValue(int(p * ((SliderSpeed->maximum() - SliderSpeed->minimum()) / 100)));
    PopupMenuSpeed->setCurrentIndex(int(loco::PopupRowForPercent(p, PopupMenuSpeed->count())));
    pSpeed = loco::PercentToStep(p);
    WeAreSettingSpeed = false;
    if (send)
        activeChannel().LokBefehl(Family::LocoWindow, pUID, pSpeed, pSyntax);
}

void WindowControlLoco::SetDirection(bool forward, bool send)
{
    ButtonBackW->setPixmap(PictureStore::picture(forward ? QStringLiteral("aquabuttonLeftWhite")
                                                         : QStringLiteral("aquabuttonLeftBlue")));
    ButtonForW->setPixmap(PictureStore::picture(forward ? QStringLiteral("aquabuttonRightBlue")
                                                        : QStringLiteral("aquabuttonRightWhite")));
    const qint64 before = pDirection;
    pDirection = forward ? 0 : 1;
    if (!send)
        return;
    // A turn pauses with events running; the window may be gone afterwards. A turn that went
    // nowhere leaves the arrows as they were.
    const QPointer<WindowControlLoco> self(this);
    if (!activeChannel().LokUmschalten(Family::LocoDirection, pUID, pSpeed, pDirection, pSyntax) && self)
        SetDirection(before == 0, false);
}

void WindowControlLoco::ToggleDirection(bool send)
{
    SetDirection(pDirection != 0, send);
}

void WindowControlLoco::ButtonBackW_MouseDown()
{
    if (!WeAreSettingDirection)
        SetDirection(false, true);
}

void WindowControlLoco::ButtonForW_MouseDown()
{
    if (!WeAreSettingDirection)
        SetDirection(true, true);
}

bool WindowControlLoco::eventFilter(QObject* watched, QEvent* e)
{
    // A turn pauses after each of its frames with events running, and the window may be closed
    // and deleted in a pause; Qt hands the press on to the arrow after this filter, so the turn
    // starts once the press is delivered, not inside it. The second press of a double-click
    // comes as a double-click event, and it turns the loco again like any other press.
    const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (press && (watched == ButtonBackW || watched == ButtonForW)) {
        const bool back = watched == ButtonBackW;
        QMetaObject::invokeMethod(
            this, [this, back] { back ? ButtonBackW_MouseDown() : ButtonForW_MouseDown(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, e);
}

namespace {
void showStopped(WindowControlLoco& w, const char* icon)
{
    w.WeAreSettingStopOrGo = true;
    w.ButtonStop->setChecked(true);
    w.ButtonGo->setChecked(false);
    w.WeAreSettingStopOrGo = false;
    if (w.ButtonStop->isChecked()) {
        setFace(w.ButtonStop, QStringLiteral("Stop"), icon);
        setFace(w.ButtonGo, QStringLiteral("Go"), nullptr);
    } else {
        setFace(w.ButtonStop, QStringLiteral("Stop"), nullptr);
    }
}
}

void WindowControlLoco::restoreStopOrGo(bool wasGo, bool wasStop)
{
    if (wasGo)
        SetGo(false);
    else if (wasStop)
        showStopped(*this, "funcbuttonactivered");
    else {
        SetStopAndGoToUndefined();
        setFace(ButtonGo, QStringLiteral("Go"), nullptr);
        setFace(ButtonStop, QStringLiteral("Stop"), nullptr);
    }
}

void WindowControlLoco::SetGo(bool send)
{
    const bool wasGo = ButtonGo->isChecked();
    const bool wasStop = ButtonStop->isChecked();
    WeAreSettingStopOrGo = true;
    ButtonStop->setChecked(false);
    ButtonGo->setChecked(true);
    WeAreSettingStopOrGo = false;
    if (ButtonGo->isChecked()) {
        setFace(ButtonGo, QStringLiteral("Go"), "funcbuttonactivegreen");
        setFace(ButtonStop, QStringLiteral("Stop"), nullptr);
    } else {
        setFace(ButtonGo, QStringLiteral("Go"), nullptr);
    }
    const QPointer<WindowControlLoco> self(this);
    if (send && !activeChannel().Freigabe(Family::LocoWindow, pSyntax) && self)
        restoreStopOrGo(wasGo, wasStop);
}

void WindowControlLoco::SetStop(bool send)
{
    const bool wasGo = ButtonGo->isChecked();
    const bool wasStop = ButtonStop->isChecked();
    showStopped(*this, "funcbuttonactivered");
    const QPointer<WindowControlLoco> self(this);
    if (send && !activeChannel().Nothalt(Family::LocoWindow, pSyntax) && self)
        restoreStopOrGo(wasGo, wasStop);
}

void WindowControlLoco::SetUeberlast(const QString&)
{
    showStopped(*this, "funcbuttonactiveboosterred");
}

void WindowControlLoco::SetStopAndGoToUndefined()
{
    WeAreSettingStopOrGo = true;
    ButtonStop->setChecked(false);
    ButtonGo->setChecked(false);
    WeAreSettingStopOrGo = false;
}

// ---- functions and memory routes -------------------------------------------------------------------

void WindowControlLoco::SetFunc(qint64 n, bool on, bool send)
{
    if (n < 0 || n >= kFunctions)
        return;
    BevelButtonExt* b = ButtonFunc[size_t(n)];
    const bool before = mFuncOn[size_t(n)];
    WeAreSettingFunc = true;
    mFuncOn[size_t(n)] = on;
    if (b->isCheckable())
        b->setChecked(on);
    SetFuncButtonGraphics(n);
    WeAreSettingFunc = false;
    if (!send)
        return;
    if (b->MemoryRouteCall > 0) {
        // A route call that went nowhere leaves the button dark, as no route report will.
        const QPointer<WindowControlLoco> self(this);
        if (on && !activeChannel().MemoryFahrstrasseAktivieren(Family::LocoWindow, b->MemoryRouteCall, pSyntax)
            && self && mFuncOn[size_t(n)])
            SetFunc(n, before, false);
        return;
    }
    // The channel's pause after sending runs events, and so does the duration: this window may be
    // closed, or the program quit, before the duration ends. The function is switched off all the
    // same (a horn or an uncoupler must not stay on), so what the off command needs is kept here,
    // the channel that carried the on among it: a reconnect meanwhile does not send the off to
    // another station.
    QPointer<WindowControlLoco> self(this);
    const qint64 uid = pUID;
    const qint64 syntax = pSyntax;
    const qint64 dauer = b->Dauer;
    const channels::HeldChannel held = activeChannel().Hold(Family::LocoWindow);
    const bool sent = activeChannel().FunktionsBefehl(held, uid, n, on, syntax);
    // A function that went nowhere shows what it was, unless something changed it meanwhile.
    if (!sent && self && mFuncOn[size_t(n)] == on)
        SetFunc(n, before, false);
    if (!sent || dauer <= 0 || !(self ? mFuncOn[size_t(n)] : on))
        return;
    // Waited on the application's behalf, not the window's: only quitting ends it early. The off
    // goes out at the end of the duration itself, also while something started meanwhile (another
    // timed function, an accessory's on-time, a dialog) holds this wait up.
    waitThenRunAtDeadline(dauer * 1000 * 10 / 166, [self, held, uid, n, syntax] {
        if (self)
            self->SetFunc(n, false, false);
        activeChannel().FunktionsBefehl(held, uid, n, false, syntax);
    });
}

void WindowControlLoco::ButtonFunc_Action(int index, bool checked)
{
    BevelButtonExt* b = ButtonFunc[size_t(index)];
    if (!b->isCheckable() || WeAreSettingFunc)
        return;
    SetFunc(index, checked, true);
}

void WindowControlLoco::ButtonFunc_MouseDown(int index)
{
    if (ButtonFunc[size_t(index)]->isCheckable() || WeAreSettingFunc)
        return;
    SetFunc(index, true, true);
}

void WindowControlLoco::ButtonFunc_MouseUp(int index)
{
    if (ButtonFunc[size_t(index)]->isCheckable() || WeAreSettingFunc)
        return;
    SetFunc(index, false, true);
}

void WindowControlLoco::SetFuncIcon(qint64 n, qint64 type, qint64 duration, qint64 route)
{
    const qint64 i = loco::IconNumberOfType(type);
    if (n < 0 || n >= kFunctions || i < 1)
        return;
    BevelButtonExt* b = ButtonFunc[size_t(n)];
    const QVector<QImage>& inactive = pictureTables().gFuncIconInactive;
    if (i < inactive.size() && !inactive.at(int(i)).isNull()) {
        QImage pict = picturehelpers::gmNewPicture(b->width(), b->height(), 32, false);
        if (!pict.isNull()) {
            QPainter(&pict).drawImage(1, 1, inactive.at(int(i)));
            b->setText(QString());
            b->setIconSize(b->size());
            b->setIcon(QIcon(QPixmap::fromImage(pict)));
            const bool momentary = loco::IsMomentaryType(type);
            b->setCheckable(!momentary);
            if (!momentary)
                b->setChecked(mFuncOn[size_t(n)]);
            b->FuncIconID = i;
            b->Dauer = duration;
            b->MemoryRouteCall = route;
            if (route >= 1)
                pFuncContainsMemoryRouteCall = true;
        }
    }
    b->setToolTip(loco::FuncHelpTag(n, i, route));
}

void WindowControlLoco::SetFuncButtonGraphics(qint64 n)
{
    if (n < 0 || n >= kFunctions)
        return;
    BevelButtonExt* b = ButtonFunc[size_t(n)];
    const qint64 i = b->FuncIconID;
    const auto& a = pictureTables();
    const bool usable = i >= 1 && i <= 296 && i < a.gFuncIconActive.size() && !a.gFuncIconActive.at(int(i)).isNull();
    const bool on = mFuncOn[size_t(n)];
    if (usable) {
        QImage pict = picturehelpers::gmNewPicture(b->width(), b->height(), 32, false);
        QPainter p(&pict);
        if (on) {
            p.drawImage(0, 0, PictureStore::image(QStringLiteral("funcbuttonactiveorange")));
            p.drawImage(1, 1, a.gFuncIconActive.at(int(i)));
        } else {
            p.drawImage(1, 1, a.gFuncIconInactive.at(int(i)));
        }
        p.end();
        b->setText(QString());
        b->setIconSize(b->size());
        b->setIcon(QIcon(QPixmap::fromImage(pict)));
        return;
    }
    setFace(b, QStringLiteral("F") + QString::number(n), on ? "funcbuttonactiveorange" : nullptr);
}

void WindowControlLoco::CheckForFuncMemoryRouteCallOff(qint64 route)
{
    if (!pFuncContainsMemoryRouteCall)
        return;
    for (int i = 0; i < kFunctions; ++i)
        if (ButtonFunc[size_t(i)]->MemoryRouteCall == route)
            SetFunc(i, false, false);
}

// ---- fuel -------------------------------------------------------------------------------------------------

void WindowControlLoco::SetFuelActual(qint64 index, qint64 value)
{
    if (index < 0 || index > 2)
        return;
    if (fuel.capacity(int(index)) < 0)
        RequestFuelCapacity(index);
    fuel.setActual(index, value);
    StaticTextFuelActual[size_t(index)]->setText(fuel.percentText(int(index)));
    if (fuel.capacity(int(index)) >= 1)
        StaticTextFuelCapacity[size_t(index)]->setText(fuel.capacityText(int(index)));
    pShowFuel = true;
    AdjustFuel();
}

void WindowControlLoco::SetFuelCapacity(qint64 index, qint64 byteValue, qint64 valueIndex)
{
    if (!fuel.setCapacity(index, byteValue, valueIndex))
        return;
    if (fuel.capacity(int(index)) >= 1)
        StaticTextFuelCapacity[size_t(index)]->setText(fuel.capacityText(int(index)));
    pShowFuel = true;
    AdjustFuel();
}

void WindowControlLoco::AdjustFuel()
{
    // The width is the one the captions were fitted to; only the height follows the fuel rows.
    // A minimised window takes its new height when it is shown again.
    const fittext::WindowSize size = fittext::wantedSize(this);
    const auto setHeight = [this, size](int height) {
        const QSize fixed(size.size.width(), height);
        fittext::setWantedSize(this, {fixed, fixed, fixed});
    };
    if (pShowFuel) {
        if (size.size.height() <= kHeightWithFuel - 1) {
            setHeight(kHeightWithFuel);
            showFuelRow(0);
        }
    } else if (size.size.height() >= kHeight + 1) {
        setHeight(kHeight);
        showFuelRow(-1);
    }
    // The levels and capacities were just rewritten, and shown rows may not have been fitted yet.
    fitCaptions();
}

namespace {
bool isMfx(qint64 uid)
{
    return (uid & ~qint64(0x3FFF)) == 0x4000;
}
// Fuel requests beep when the device setting names no interface at all.
bool fuelDeviceKnown()
{
    if (activeChannel().Medium(Family::FuelRequest) != channels::ChannelKind::None)
        return true;
    helpers().Beep();
    return false;
}
}

void WindowControlLoco::RequestFuelActual()
{
    if (!isMfx(pUID) || !fuelDeviceKnown())
        return;
    activeChannel().GetCVmfxMultiple(Family::FuelRequest, pUID, loco::kFuelLevelCv, 1, 4, channels::kOwnSyntax);
}

void WindowControlLoco::RequestFuelCapacity(qint64 index)
{
    if (!isMfx(pUID) || !fuelDeviceKnown())
        return;
    // Asked from inside the handling of a level's frame: paced there, the read would hold the
    // frames behind it (the other levels of the same answer) and they would each ask again one
    // level deeper. It goes out as the program's other requests from a frame's handling do:
    // never paused there, and never left out for answers to the bus.
    activeChannel().GetCVmfxMultipleAsAnswer(Family::FuelRequest, pUID, loco::kFuelCapacityCv,
                                             loco::CapacityRequestIndex(index), 2, channels::kOwnSyntax);
}

void WindowControlLoco::RequestFuelRefillAll()
{
    if (!isMfx(pUID) || !fuelDeviceKnown())
        return;
    const channels::HeldChannel held = activeChannel().Hold(Family::FuelRequest);
    if (held.kind == channels::ChannelKind::None)
        return;
    // Each write is followed by a pause with events running, in which this window may be closed
    // and deleted. The refill still fills up every fuel, as the timed function's off still goes
    // out: what the writes need is kept here, the window's capacities as last known while it
    // lives and the channel chosen for the first write, and the pauses are waited on the
    // application's behalf. They keep the decoder to one write at a time also while the program
    // quits, which waits for the last write (not for a pause after it).
    QPointer<WindowControlLoco> self(this);
    const qint64 uid = pUID;
    loco::FuelState known = fuel;
    const auto toFill = [&known](int i) { return known.capacity(i) >= 1; };
    const auto noneAfter = [&toFill](int i) {
        for (int later = i + 1; later < 3; ++later)
            if (toFill(later))
                return false;
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (self)
            known = fuel;
        if (!toFill(i))
            continue;
        activeChannel().SetCVmfxSingle(held, uid, loco::kFuelLevelCv, i + 1, 255, channels::kOwnSyntax);
        if (TickClock::quitting() && noneAfter(i))
            return;
        waitTicksThroughQuittingFor(QCoreApplication::instance(), settings().gDelayTicksBetweenMfxCVRead);
    }
}

void WindowControlLoco::SetFuelHandling(bool canHandle)
{
    pCanHandleFuel = canHandle;
    ButtonPollFuel->setVisible(canHandle);
    SetFuelPolling(false);
}

void WindowControlLoco::SetFuelPolling(bool on)
{
    const auto& a = phrases();
    if (on) {
        TimerFuelPoll->start();
        ButtonPollFuel->setIcon(iconOf("tankanzeige30x22active"));
        ButtonPollFuel->setToolTip(a.LanguageStringFuelActual() + QStringLiteral(" - ") + a.LanguageStringPolling());
    } else {
        TimerFuelPoll->stop();
        ButtonPollFuel->setIcon(iconOf("tankanzeige30x22inactive"));
        ButtonPollFuel->setToolTip(a.LanguageStringFuelActual() + QStringLiteral(" - ")
                                   + a.LanguageStringNoPolling());
    }
}

void WindowControlLoco::SetFuelPollPeriodSeconds(qint64 seconds)
{
    TimerFuelPoll->setInterval(int(seconds * 1000));
}
