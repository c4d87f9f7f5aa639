#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

#include "can/CANReceivers.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "windows/loco/LocoCab.h"

class BevelButtonExt;
class MenuItem;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class StaticTextExt;

// The cab of one loco. Commands go to the station through the active channel; what the bus
// reports comes back through the same setters with send = false, so nothing is echoed.
class WindowControlLoco : public QWidget, public can::LocoWindowReceiver, public metainfos::LocoControlTarget {
    Q_OBJECT
public:
    static constexpr int kWidth = 314;
    static constexpr int kHeight = 256;
    static constexpr int kHeightWithFuel = 316;
    static constexpr int kFunctions = 64;

    WindowControlLoco();
    ~WindowControlLoco() override;

    // --- identity --------------------------------------------------------------------------------
    qint64 GetUID() override { return pUID; }
    qint64 GetUID() const override { return pUID; }
    void Show() override;
    void SetUID(qint64 uid) override;
    void SetSID(qint64 sid) override;
    void SetName(const QString& name) override;
    // The picture is fetched after the call returns and applied only while this window still
    // shows the loco and the icon it was asked for.
    void SetLokIcon(const QString& name) override;
    void AdjustLokPicture(const QImage& picture);

    // --- driving ---------------------------------------------------------------------------------
    void SetSpeed(qint64 percent, bool send) override;
    void SetDirection(bool forward, bool send) override;
    void ToggleDirection(bool send) override;
    void SetGo(bool send) override;
    void SetStop(bool send) override;
    void SetStopAndGoToUndefined();
    // The Go and Stop buttons as they were before a press that went nowhere.
    void restoreStopOrGo(bool wasGo, bool wasStop);
    void SetUeberlast(const QString& text) override;

    // --- functions and routes ----------------------------------------------------------------------
    void SetFunc(qint64 n, bool on, bool send) override;
    void SetFuncIcon(qint64 n, qint64 type, qint64 duration, qint64 route) override;
    void SetFuncButtonGraphics(qint64 n);
    void CheckForFuncMemoryRouteCallOff(qint64 route) override;

    // --- fuel ------------------------------------------------------------------------------------------
    void SetFuelActual(qint64 index, qint64 value) override;
    void SetFuelCapacity(qint64 index, qint64 byteValue, qint64 valueIndex) override;
    void AdjustFuel();
    void RequestFuelActual();
    void RequestFuelCapacity(qint64 index);
    void RequestFuelRefillAll();
    void SetFuelHandling(bool canHandle) override;
    void SetFuelPolling(bool on);
    void SetFuelPollPeriodSeconds(qint64 seconds);

    void AdjustToLanguage();
    void ClosingAction();
    bool _FileClose_Action();

    // --- state, read by the application shell and by tests ---------------------------------------------
    qint64 pUID = -1;
    qint64 pSID = -1;
    QString pName;
    qint64 pSpeed = 0;
    qint64 pDirection = 0;
    qint64 pSyntax = 0;
    MenuItem* pMenuItemEntry = nullptr;   // entries are released, never deleted
    bool WeAreSettingSpeed = false;
    bool WeAreSettingDirection = false;
    bool WeAreSettingStopOrGo = false;
    bool WeAreSettingFunc = false;
    bool pFuncContainsMemoryRouteCall = false;
    bool pShowFuel = false;
    bool pCanHandleFuel = false;
    loco::FuelState fuel;
    bool FuncValue(qint64 n) const { return n >= 0 && n < kFunctions && mFuncOn[size_t(n)]; }
    QImage LokPicture() const { return mLokPicture; }

    // --- controls ----------------------------------------------------------------------------------------
    QPushButton* ButtonGo = nullptr;
    QPushButton* ButtonStop = nullptr;
    StaticTextExt* StaticTextUID = nullptr;
    StaticTextExt* StaticTextSID = nullptr;
    QLabel* CanvasLokIcon = nullptr;
    QComboBox* PopupMenuSpeed = nullptr;
    QPushButton* ButtonPollFuel = nullptr;
    QLabel* ButtonBackW = nullptr;
    QLabel* ButtonForW = nullptr;
    QSlider* SliderSpeed = nullptr;
    std::array<BevelButtonExt*, kFunctions> ButtonFunc{};
    std::array<StaticTextExt*, 3> StaticTextFuelDesc{};
    std::array<StaticTextExt*, 3> StaticTextFuelActual{};
    std::array<StaticTextExt*, 3> StaticTextFuelCapacity{};
    BevelButtonExt* ButtonFuncTanken = nullptr;
    QTimer* TimerFuelPoll = nullptr;

    // Control handlers, reachable for tests as a user's click would reach them.
    void ButtonBackW_MouseDown();
    void ButtonForW_MouseDown();
    void ButtonFunc_Action(int index, bool checked);
    void ButtonFunc_MouseDown(int index);
    void ButtonFunc_MouseUp(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Event_Open();
    void InitLocoProperties();
    void InitControlsBasic();
    void showFuelRow(int i);
    void fitCaptions();
    static constexpr int kFuelColumnGap = 4;
    void fetchLokIcon(const QString& name, qint64 uid);

    std::array<bool, kFunctions> mFuncOn{};
    QImage mLokPicture;
    QString mLokIconName;
    bool mClosed = false;
};
