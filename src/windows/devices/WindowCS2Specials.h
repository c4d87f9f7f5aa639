#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <array>
#include <functional>

#include "can/CANReceivers.h"
#include "controls/ListBoxExt.h"
#include "platform/StepQueue.h"

class MenuBarView;
class QCheckBox;
class QComboBox;
class QMenu;
class QPainter;
class QPushButton;
class QTimer;
class StaticTextExt;

// The device list of the devices window: a list box whose rows all share one height, which grows
// with the number of gauges a row has to show.
class DevicesListBox : public ListBoxExt {
    Q_OBJECT
public:
    explicit DevicesListBox(QWidget* parent = nullptr);
    qint64 DefaultRowHeight() const { return mRowHeight; }
    void SetDefaultRowHeight(qint64 pixels);
    bool ListHasFocus() const { return HasFocus || HasCellFocus; }

private:
    qint64 mRowHeight = 40;
};

// The station devices window: every device on the bus that answers a ping, one row each, with its
// description and a gauge per measurement channel; track power, overload and the track formats on
// top. It exists at most once; closing it deletes it.
//
// Requests wait with events running, so replies, timer ticks and clicks arrive inside them.
// Every method that waits keeps a QPointer to the window and returns at once when the window went
// away or began to close. A reply only records what it brought; the request that follows it is a
// step taken from the event loop, one step at a time, so no reply is handled inside another.
class WindowCS2Specials : public QMainWindow, public can::DevicesWindowReceiver {
    Q_OBJECT
public:
    // Columns of the device list.
    enum Column : qint64 {
        kColUID = 0,
        kColType = 1,
        kColName = 2,
        kColSerial = 3,
        kColVersion = 4,
        kColGauges = 5,
        kColCount = 6,
        kColFirstChannel = 7,
    };
    static constexpr qint64 kColumns = 15;
    // The list's text size as the window opens it and as Zoom Standard sets it again.
    static constexpr qint64 kDefaultTextSize = 11;
    // Nested passes and queries deeper than this are refused with the stack-overflow message.
    static constexpr int kMaxRequestNesting = 16;

    // The window, created hidden (and opened) when there is none.
    static WindowCS2Specials* instance();
    static WindowCS2Specials* existing();
    // The menu command: the window, shown in front.
    static void ShowWindow();

    ~WindowCS2Specials() override;

    // --- bus reports (the reply parser) ------------------------------------------------------------
    bool IsShown() override;
    void AddPingReply(qint64 uid, const QString& version, qint64 deviceType) override;
    void AddConfigReplyNameSerialNr(qint64 uid, qint64 channelCount, const QString& name,
                                    qint64 serialNumber) override;
    void AddConfigReplyChannelConfig(qint64 uid, qint64 index, const QByteArray& description) override;
    void AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value) override;
    void SetGo(bool send) override;
    void SetStop(bool send) override;
    void SetUeberlast(const QString& text) override;
    void SetStopAndGoToUndefined();

    // --- device list and ping ------------------------------------------------------------------------
    void InitMe();
    void InitListBoxColumns();
    void ActionPingAllDevices();
    void PushButtonPingAll_Action();
    void CheckBoxSendAutoPing_Open();
    void CheckBoxSendAutoPing_Action();
    bool ListboxConnectedDevices_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column);

    // --- descriptions --------------------------------------------------------------------------------
    void AbfrageKanalAbfragen(qint64 uid, qint64 index);
    void ActionRequestAllAbfrageKanalStatusConfig(bool withDescription);

    // --- measured values -----------------------------------------------------------------------------
    void ActionRequestAllMesswerte();
    void AbfrageMesswertAbfragen(qint64 uid, qint64 channel);
    void PushButtonRequestAllMesswerte_Action();
    void TimerRequestMesswerte_Action();
    void PopupMenuPollRate_Open();
    void PopupMenuPollRate_Change();
    // The channel number of a channel cell, -1 when the cell has none.
    qint64 ChannelNumberOfCell(qint64 row, qint64 column) const;

    // --- gauges ---------------------------------------------------------------------------------------
    // Paints the gauges of one row with the origin at the top left of the target (null g: the
    // records are brought up to date only).
    void PaintChannelGraphics(qint64 row, QPainter* g);
    // The gauges of the row's n channels, one under the other, as one picture.
    QImage GaugeStack(qint64 row, qint64 n);

    // --- context menu -----------------------------------------------------------------------------------
    void ListboxConnectedDevices_ConstructContextualMenu(QMenu* base);
    bool ListboxConnectedDevices_ContextualMenuAction(const QString* caption);
    bool UnifiedCMMAction(const QString& caption);
    // The picture that "copy graphic" puts on the clipboard; null when there is nothing to copy.
    QImage GaugesPictureForCopy();

    // --- track power and formats --------------------------------------------------------------------
    void GleisFormatFreigebenAction();

    // --- frame and language ---------------------------------------------------------------------------
    void AdjustToLanguage();
    void InitListBoxHeadings();
    void AdjustControlsToWindowSize();
    // The device list's width at which a gauge fits whole in its column beside the other columns.
    int ListWidthForWholeGauges() const;
    bool _FileClose_Action();
    void Event_EnableMenuItems();
    MenuBarView* menuBarView() const { return mMenuBarView; }

    // --- state --------------------------------------------------------------------------------------------
    bool WeAreClosing = false;
    bool WeAreRequestingChannelZero = false;
    bool WeAreRequestingChannelStatus = false;
    qint64 WeAreRequestingDeviceListIdx = -1;
    bool WeAreWaitingForAddPingReplyFollowOnAction = false;
    bool WeAreSettingStopOrGo = false;
    QString thisTextMenuCopyGraphic;
    QString thisTextRueckmelderPollGeraetebeschreibung;
    QString thisTextRueckmelderPollStatusChannels;

    // --- controls ------------------------------------------------------------------------------------------
    StaticTextExt* StaticTextGFPactive = nullptr;
    std::array<QCheckBox*, 3> CheckBoxGFP{};
    QPushButton* ButtonGo = nullptr;
    QPushButton* ButtonStop = nullptr;
    StaticTextExt* StaticTextBoosterMessage = nullptr;
    StaticTextExt* StaticTextCANdevices = nullptr;
    QPushButton* PushButtonPingAll = nullptr;
    QPushButton* PushButtonRequestAllMesswerte = nullptr;
    QCheckBox* CheckBoxSendAutoPing = nullptr;
    QComboBox* PopupMenuPollRate = nullptr;
    DevicesListBox* ListboxConnectedDevices = nullptr;
    QTimer* TimerRequestMesswerte = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowCS2Specials();
    void buildControls();
    void Event_Open();
    void AddMenuHandlers();

    // The first row whose UID has the low 16 bits of `uid`, -1 when none.
    qint64 rowOfUidLow16(qint64 uid) const;
    // The row of the device with exactly this UID, -1 when none.
    qint64 rowOfUid(qint64 uid) const;
    // The devices' UIDs in the order they are listed now.
    QVector<qint64> listedUids() const;
    qint64 tagInt(qint64 row, qint64 column) const;
    // Runs events until `keepWaiting` turns false, `ticks` have passed or the program quits;
    // false when the window went away or began to close meanwhile.
    bool boundedWait(qint64 ticks, const std::function<bool()>& keepWaiting);
    // After the first new device of a ping: the description walk.
    void pingFollowOn();
    // After an answer that ends a request: what comes next in the description chain.
    void continueAfterDeviceDescription(qint64 uid, qint64 channelCount);
    void continueAfterChannelDescription(qint64 uid, qint64 index, qint64 count);
    void applyPowerDisplay(bool goPressed, bool stopPressed, const QString& message);
    void showPicture(QPushButton* button, const QString& caption, const char* picture);

    MenuBarView* mMenuBarView = nullptr;
    QWidget* mCentral = nullptr;
    int mRequestNesting = 0;
    bool mPollRowsFilled = false;
    bool mSettingPollRows = false;
    // The devices the running description walk has asked already.
    QSet<qint64> mWalked;
    // The requests that follow a reply, run one after the other from the event loop once no
    // frame is being handled: a step sent from inside a reply's handling would pause there on a
    // paced line, and the replies behind it would be handled one level deeper, and their own
    // steps deeper still.
    static void afterFrames(QObject* owner, std::function<void()> call);
    StepQueue mSteps{this, &WindowCS2Specials::afterFrames};
};
