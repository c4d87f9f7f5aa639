#pragma once
#include <QMainWindow>
#include <array>

class ListBoxExt;
class MenuBarView;
class PopupMenu;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class StaticTextExt;

// Times a train between two button presses or two feedback sensors and works out its scale
// speed. There is one at a time: a sensor list creates it hidden when a contact changes, the
// menu shows it; File > Close hides it and the close box ends it.
class WindowStopWatch : public QMainWindow {
    Q_OBJECT
public:
    // The window, created hidden (with the stored settings) when there is none.
    static WindowStopWatch* instance();
    static WindowStopWatch* existing();
    // The application menu's command: shows the window.
    static bool _ExtrasStoppuhr_Action();
    // Quitting closes only visible windows; a hidden stop watch stores its settings here, before
    // the preferences file is written.
    static void StoreSettingsAtQuit();
    static void Install();

    ~WindowStopWatch() override;

    // --- timing --------------------------------------------------------------------------------------
    void StartingTheStoppWatch();
    void StoppingTheStoppWatch();
    void RefreshTimeDisplay(qint64 tick);
    bool IsRunning() const;
    void PushButtonStart_Action();
    void PushButtonStop_Action();
    void TimerStoppUhr_Action();

    // --- sensors -----------------------------------------------------------------------------------------
    void RegisterSingleSensorAddr(qint64 index, qint64 address, bool doRegister);
    qint64 GetSensorAddr(qint64 index) const;
    void RegisterSingleSensorGeraetekenner(qint64 index, qint64 deviceId, bool doRegister);
    qint64 GetGeraetekennerID(qint64 index) const;
    void SetSensorAction(qint64 address, bool state);
    // A sensor field's text becomes its pair's registration (Return, or the mouse leaving it).
    void ApplySensorField(int index);
    void ApplyDeviceIdField(int index);

    // --- list and menus -----------------------------------------------------------------------------------
    // The context menu's rows as they would be shown now ("-" a separator).
    PopupMenu ContextualMenu() const;
    bool UnifiedCMMAction(const QString& caption, ListBoxExt* list);
    bool _FileClose_Action();
    void AdjustToLanguage();
    void AdjustControlsToWindowSize();
    void Event_EnableMenuItems();

    // --- controls --------------------------------------------------------------------------------------------
    StaticTextExt* StaticTextZeit = nullptr;
    StaticTextExt* StaticTextSensorkennung = nullptr;
    StaticTextExt* StaticTextGeraetekenner = nullptr;
    StaticTextExt* StaticTextOderSensor = nullptr;
    StaticTextExt* StaticTextManuell = nullptr;
    QPushButton* PushButtonStart = nullptr;
    QPushButton* PushButtonStop = nullptr;
    QTimer* TimerStoppUhr = nullptr;
    ListBoxExt* ListboxElapsedTimes = nullptr;
    QLineEdit* EditFieldDistance = nullptr;
    StaticTextExt* StaticTextDistance = nullptr;
    QComboBox* PopupMenuDistance = nullptr;
    StaticTextExt* StaticTextScale = nullptr;
    StaticTextExt* StaticTextPrefix = nullptr;
    QLineEdit* EditFieldScale = nullptr;
    std::array<QLineEdit*, 2> EditFieldSensorStartStop{};
    std::array<QComboBox*, 2> PopupMenuSensorStartStop{};
    std::array<QLineEdit*, 2> EditFieldGeraetekennerStartStop{};

    qint64 myStartingTick = 0;
    qint64 myStoppingTick = 0;
    // The text size of the list, in points; zooming changes it by whole points.
    double ListTextSize() const { return mListTextSize; }
    void SetListTextSize(double points);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowStopWatch();
    void buildControls();
    void Event_Open();
    void Event_Close();
    void runContextualMenu();
    void fitListColumns();
    void fitWindow();
    // The row of the last run started, wherever it stands now; -1 when it was removed.
    qint64 RowOfTheRun() const;

    std::array<qint64, 2> mySensorAddr{{0, 0}};
    std::array<qint64, 2> myGeraetekennerID{{0, 0}};
    QWidget* mClient = nullptr;
    MenuBarView* mMenuBarView = nullptr;
    double mListTextSize = 10;
    bool mStarted = false;
    // The last run started: its number (the tag of its row) and its start time as shown.
    qint64 mRun = 0;
    QString mRunClock;
};
