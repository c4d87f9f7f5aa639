// The device list's traffic: pings, the description chain and the measured-value polling.
#include <QComboBox>
#include <QTimer>

#include "can/CANMaster13.h"
#include "channels/ActiveChannel.h"
#include "channels/FrameReassembly.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "platform/GuardedWait.h"
#include "windows/devices/CS2AbfrageKanal.h"
#include "windows/devices/WindowCS2Specials.h"

using channels::Family;
using channels::activeChannel;
using channels::kOwnSyntax;

namespace {
bool quitting()
{
    return settings().gAppIsQuitting;
}

// Counts one level of nested requests for as long as it lives, and gives the level back only
// while its window still exists.
class NestingLevel {
public:
    NestingLevel(WindowCS2Specials* w, int& level) : mWindow(w), mLevel(level) { ++mLevel; }
    ~NestingLevel()
    {
        // mLevel refers to a counter inside the window, so once the window is deleted the
        // decrement would write into freed memory. The QPointer turns null at that moment and the
        // level is simply dropped.
        if (mWindow)
            --mLevel;
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    QPointer<WindowCS2Specials> mWindow;
    int& mLevel;
};

// The type name needs a frame builder of the channel in use; without one the device is shown
// as not connected.
bool haveFrameBuilder()
{
    return channels::activeChannel().Active(channels::Family::DeviceTypeName) != channels::ChannelKind::None;
}
}

// Waits for a request flag that a reply handler clears. The condition is asked once up front, so a
// flag that is already down costs no wait. The result speaks only about the window: when the
// program is quitting it can be true with the flag still up, which is why callers test quitting()
// again before they send.
bool WindowCS2Specials::boundedWait(qint64 ticks, const std::function<bool()>& keepWaiting)
{
    if (quitting() || !keepWaiting())
        return !WeAreClosing;
    if (!waitUntilFor(this, ticks, [this, &keepWaiting] { return WeAreClosing || quitting() || !keepWaiting(); }))
        return false;
    return !WeAreClosing;
}

void WindowCS2Specials::afterFrames(QObject* owner, std::function<void()> call)
{
    channels::FrameNesting::afterFrames(owner, std::move(call));
}

// ---- ping ------------------------------------------------------------------------------------------------

void WindowCS2Specials::PushButtonPingAll_Action()
{
    // A running description walk must not carry on into rows that are about to go.
    WeAreRequestingDeviceListIdx = -1;
    mWalked.clear();
    ListboxConnectedDevices->DeleteAllRows();
    ActionPingAllDevices();
}

// Sends the ping, gives the devices half a second to answer and then asks each listed device for
// its description and channels. Rows that appear during the wait also queue pingFollowOn, so both
// paths can be under way together and share the WeAreRequesting flags.
void WindowCS2Specials::ActionPingAllDevices()
{
    if (WeAreClosing || quitting())
        return;
    // Closing the window deletes it, and that can happen while the ping is being sent. The pointer
    // has to be tested before WeAreClosing, because reading a member of a deleted window is
    // undefined.
    QPointer<WindowCS2Specials> self(this);
    activeChannel().DevicePingAll(Family::DevicesWindow, kOwnSyntax);
    if (!self || WeAreClosing)
        return;
    // The answers come in meanwhile, through AddPingReply.
    if (!waitMillisecondsFor(this, 500) || WeAreClosing)
        return;
    ActionRequestAllAbfrageKanalStatusConfig(true);
}

// Finds the device's row by its full UID or appends one, then refreshes version and type. A
// repeated answer updates its row and ends there; a new device may also start the description
// walk.
void WindowCS2Specials::AddPingReply(qint64 uid, const QString& version, qint64 deviceType)
{
    if (WeAreClosing || quitting())
        return;
    DevicesListBox* list = ListboxConnectedDevices;
    qint64 row = -1;
    for (qint64 r = 0; r < list->ListCount(); ++r) {
        // A cell without a tag would convert to 0 and pass for a device with UID 0, hence the
        // validity test.
        const QVariant tag = list->CellTag(r, kColUID);
        if (tag.isValid() && tag.toLongLong() == uid) {
            row = r;
            break;
        }
    }
    const bool isNew = row < 0;
    if (isNew) {
        list->AddingRow(QString());
        row = list->LastIndex();
    }
    if (row < 0 || row >= list->ListCount())
        return;
    list->SetCellTag(row, kColUID, uid);
    list->SetCell(row, kColUID, QString::number(uid, 16).toUpper());
    if (!version.isEmpty())
        list->SetCell(row, kColVersion, QStringLiteral("v") + version);
    list->SetCellTag(row, kColType, deviceType);
    list->SetCell(row, kColType,
                  haveFrameBuilder() ? CANMaster13::DeviceTypeAsText(deviceType) : QStringLiteral("not connected"));
    // The type text stands in until the device's own name arrives with its description. As the
    // cell is then no longer empty, later pings leave that name alone.
    if (list->Cell(row, kColName).isEmpty())
        list->SetCell(row, kColName, list->Cell(row, kColType));
    // A count of -1 marks a device whose description has not come yet. Loops from channel 1 up to
    // the count then do nothing, while the pass with descriptions still asks for channel 0.
    if (isNew)
        list->SetCellTag(row, kColCount, qint64(-1));
    // A sort the user chose meanwhile holds for rows that come or change after it.
    list->KeepRowSorted(row);
    // Sorting may have moved the row, so the index must not be used from here on.
    if (!isNew)
        return;

    // Several new devices from one ping share a single follow-on. The flag stays up until
    // pingFollowOn has sent its first request or found a walk already running.
    if (WeAreWaitingForAddPingReplyFollowOnAction)
        return;
    WeAreWaitingForAddPingReplyFollowOnAction = true;
    mSteps.add([this] { pingFollowOn(); });
}

// Starts the description walk at the first listed device. The rest of the walk is driven by
// replies: the answer for channel 0 leads to channel 1, each channel's answer to the next, and the
// last one to the next device.
void WindowCS2Specials::pingFollowOn()
{
    if (WeAreClosing || quitting())
        return;
    // The other answers of the same ping come first.
    if (!waitTicksFor(this, 32) || WeAreClosing)
        return;
    // A walk in progress reaches the new rows by itself, because it looks for the first listed
    // device that is not yet in mWalked.
    if (WeAreRequestingDeviceListIdx >= 0) {
        WeAreWaitingForAddPingReplyFollowOnAction = false;
        return;
    }
    if (!boundedWait(64, [this] { return WeAreRequestingChannelZero || WeAreRequestingChannelStatus; }))
        return;
    // The flags go up before the request is sent, since the answer that lowers
    // WeAreRequestingChannelZero may arrive while the call is still running. Raised afterwards,
    // the flag would stay up with nothing left to clear it.
    WeAreRequestingChannelZero = true;
    WeAreRequestingDeviceListIdx = 0;
    mWalked.clear();
    QPointer<WindowCS2Specials> self(this);
    if (!quitting() && ListboxConnectedDevices->ListCount() >= 1) {
        mWalked.insert(tagInt(0, kColUID));
        AbfrageKanalAbfragen(tagInt(0, kColUID), 0);
    }
    if (!self)
        return;
    WeAreWaitingForAddPingReplyFollowOnAction = false;
}

// ---- descriptions -----------------------------------------------------------------------------------------

void WindowCS2Specials::AbfrageKanalAbfragen(qint64 uid, qint64 index)
{
    if (WeAreClosing || quitting())
        return;
    activeChannel().DeviceChannelRequest(Family::DevicesWindow, uid, index, kOwnSyntax);
}

void WindowCS2Specials::AddConfigReplyNameSerialNr(qint64 uid, qint64 channelCount, const QString& name,
                                                   qint64 serialNumber)
{
    if (WeAreClosing || quitting())
        return;
    // The match uses the low 16 bits of the UID and takes the first hit, so of two devices that
    // agree in those bits the one listed first receives the data.
    const qint64 row = rowOfUidLow16(uid);
    if (row >= 0) {
        DevicesListBox* list = ListboxConnectedDevices;
        list->SetCell(row, kColName, name);
        list->SetCell(row, kColSerial, QString::number(serialNumber));
        list->SetCell(row, kColCount, QString::number(channelCount));
        // The tag carries the count as a number for the request and gauge loops; the cell text is
        // for display.
        list->SetCellTag(row, kColCount, channelCount);
        list->KeepRowSorted(row);
    }
    // Lowered even when no row matched, so that a wait for this answer ends although the device
    // has left the list.
    WeAreRequestingChannelZero = false;
    if (channelCount >= 1)
        mSteps.add([this, uid, channelCount] { continueAfterDeviceDescription(uid, channelCount); });
}

// Asks for channel 1 once earlier requests are answered or 32 ticks have passed.
// AddConfigReplyChannelConfig takes the chain on from there.
void WindowCS2Specials::continueAfterDeviceDescription(qint64 uid, qint64)
{
    if (WeAreClosing || quitting())
        return;
    if (!boundedWait(32, [this] { return WeAreRequestingChannelZero || WeAreRequestingChannelStatus; }))
        return;
    WeAreRequestingChannelStatus = true;
    if (!quitting())
        AbfrageKanalAbfragen(uid, 1);
}

// Stores one channel's description in the device's row, enlarges the rows if needed and queues the
// next request of the chain. Index 0 is turned away because the device's own description is
// handled by AddConfigReplyNameSerialNr.
void WindowCS2Specials::AddConfigReplyChannelConfig(qint64 uid, qint64 index, const QByteArray& description)
{
    if (WeAreClosing || quitting() || index < 1)
        return;
    qint64 row = rowOfUidLow16(uid);
    if (row < 0)
        return;
    DevicesListBox* list = ListboxConnectedDevices;
    const qint64 cc = list->ColumnCount();
    // Channel n lives in column n + 6. With 15 columns, channel 8 lands in column 14, the last
    // one, and channel 9 would need column 15 and is not stored.
    if (index + kColCount >= cc) {
        if (settings().gDebugging) {
            QPointer<WindowCS2Specials> self(this);
            helpers().ErrorMsgBox(QStringLiteral("CS2SpezialFenster.AddConfigReplyChannelConfig: channel number (")
                              + QString::number(index) + QStringLiteral(") exceeds list's column count (")
                              + QString::number(cc) + QStringLiteral("). Data will not be stored."));
            if (!self || WeAreClosing)
                return;
            // Events run while the message is open, so the row is looked up again. It may now be
            // -1, which the count below turns into 0.
            row = rowOfUidLow16(uid);
        }
    } else {
        const qint64 column = index + kColCount;
        // The tag keeps the raw description, whose first byte ChannelNumberOfCell reads as the
        // channel number.
        list->SetCellTag(row, column, description);
        list->SetCell(row, column, QString::number(index));
        const qint64 last = qMin(tagInt(row, kColCount) + kColCount, cc - 1);
        // Each described channel needs 20 pixels. Two give 40 and leave a height of 40 as it is;
        // three give 60 and raise it. The height applies to all rows and is not reduced here, so
        // the tallest device decides.
        qint64 sum = 0;
        for (qint64 c = kColFirstChannel; c <= last; ++c)
            if (!list->Cell(row, c).isEmpty() && list->CellTag(row, c).isValid())
                sum += 20;
        if (list->DefaultRowHeight() < sum)
            list->SetDefaultRowHeight(sum);
    }
    // Lowered before the step is queued; otherwise the step would wait for an answer that has
    // already been handled.
    WeAreRequestingChannelStatus = false;
    const qint64 count = row >= 0 ? tagInt(row, kColCount) : 0;
    mSteps.add([this, uid, index, count] { continueAfterChannelDescription(uid, index, count); });
}

void WindowCS2Specials::continueAfterChannelDescription(qint64 uid, qint64 index, qint64 count)
{
    if (WeAreClosing || quitting())
        return;
    // With four channels, the answers for 1 to 3 each ask for the next channel, and the answer for
    // 4 goes on to the walk below. A count of 0, left by a vanished row, also ends up there.
    if (index < count) {
        if (!boundedWait(64, [this] { return WeAreRequestingChannelZero || WeAreRequestingChannelStatus; }))
            return;
        WeAreRequestingChannelStatus = true;
        if (!quitting())
            AbfrageKanalAbfragen(uid, index + 1);
        return;
    }
    // The device's last channel: the walk asks the next devices for their descriptions, without
    // waiting, and rests at the first one whose channels are known to be there. It goes by device,
    // not by row: a sort moves the rows while it runs, and the next one is the first device listed
    // that this walk has not asked yet.
    QPointer<WindowCS2Specials> self(this);
    if (WeAreRequestingDeviceListIdx >= 0)
        mWalked.insert(uid);
    for (;;) {
        qint64 next = -1;
        // The walk index is part of the loop condition: when no walk is running, or the ping
        // button has ended it, nothing is searched, next stays -1 and the loop finishes.
        for (qint64 r = 0; WeAreRequestingDeviceListIdx >= 0 && r < ListboxConnectedDevices->ListCount(); ++r)
            if (!mWalked.contains(tagInt(r, kColUID))) {
                next = r;
                break;
            }
        if (next < 0) {
            WeAreRequestingDeviceListIdx = -1;
            mWalked.clear();
            break;
        }
        const qint64 nextUid = tagInt(next, kColUID);
        // Entered before sending, so each round uses up one device and the loop cannot ask the
        // same one twice.
        mWalked.insert(nextUid);
        WeAreRequestingDeviceListIdx = next;
        AbfrageKanalAbfragen(nextUid, 0);
        if (!self || WeAreClosing)
            return;
        // Sending lets events run: the device may stand elsewhere by now, or be gone.
        const qint64 at = rowOfUid(nextUid);
        if (at < 0 || WeAreRequestingDeviceListIdx < 0)
            break;
        WeAreRequestingDeviceListIdx = at;
        if (tagInt(at, kColCount) > 0)
            break;
    }
}

// Asks each listed device for its channels in turn. For a device with three channels that is 1, 2,
// 3, or 0, 1, 2, 3 with the description; a device not yet described (count -1) gets 0 alone, or
// nothing without the description.
void WindowCS2Specials::ActionRequestAllAbfrageKanalStatusConfig(bool withDescription)
{
    if (WeAreClosing || quitting())
        return;
    if (mRequestNesting >= kMaxRequestNesting) {
        helpers().ErrorMsgBox(
            QStringLiteral("CS2Special: Action request All-Channel-Status: stack overflow error, please reduce poll rate!"));
        return;
    }
    QPointer<WindowCS2Specials> self(this);
    // Events run during the waits, so a timer tick or click can start another pass inside this
    // one. The counter is shared with the measured-value requests and limits the total depth.
    NestingLevel level(this, mRequestNesting);
    try {
        // The devices as listed when the pass began, each found again by its UID after every
        // wait: a sort meanwhile moves the rows, not what the pass asks.
        const QVector<qint64> uids = listedUids();
        for (const qint64 uid : uids) {
            // The ping button empties the list; what it held is no longer ours to ask.
            const qint64 row = rowOfUid(uid);
            if (row < 0)
                return;
            // The upper limit is fixed before channel 0 is asked. If that answer brings a larger
            // count, this loop does not grow; the reply's own chain fetches the added channels.
            qint64 last = quitting() ? 0 : tagInt(row, kColCount);
            const qint64 first = withDescription && !quitting() ? 0 : 1;
            if (first == 0 && last < 0)
                last = 0;
            for (qint64 j = first; j <= last; ++j) {
                if (!boundedWait(64, [this] { return WeAreRequestingChannelStatus; }))
                    return;
                // Events ran during the wait, so the device may have gone in the meantime.
                if (rowOfUid(uid) < 0)
                    return;
                WeAreRequestingChannelStatus = true;
                if (!quitting()) {
                    AbfrageKanalAbfragen(uid, j);
                    if (!self || WeAreClosing)
                        return;
                }
            }
        }
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("CS2Special: Action request All-Channel-Status CS2"));
    }
}

// ---- measured values ---------------------------------------------------------------------------------------

qint64 WindowCS2Specials::ChannelNumberOfCell(qint64 row, qint64 column) const
{
    // A channel cell's tag comes in two forms, the raw description bytes or a record made from
    // them, and the number is read from whichever is there.
    const QVariant tag = ListboxConnectedDevices->CellTag(row, column);
    if (!tag.isValid())
        return -1;
    if (tag.metaType() == QMetaType::fromType<CS2AbfrageKanalPtr>()) {
        const CS2AbfrageKanalPtr record = tag.value<CS2AbfrageKanalPtr>();
        return record ? record->dChannel : -1;
    }
    const QByteArray bytes = tag.toByteArray();
    // Going through quint8 keeps numbers above 127 positive where char is signed: byte 0x80 gives
    // 128, not -128.
    return bytes.isEmpty() ? -1 : qint64(quint8(bytes[0]));
}

void WindowCS2Specials::PushButtonRequestAllMesswerte_Action()
{
    ActionRequestAllMesswerte();
}

void WindowCS2Specials::TimerRequestMesswerte_Action()
{
    if (isVisible() && !WeAreClosing && !quitting())
        ActionRequestAllMesswerte();
}

// Asks every described channel of every listed device for its current value. The answers come back
// through AddSystemStatusReply, which writes them into the channel cells.
void WindowCS2Specials::ActionRequestAllMesswerte()
{
    if (WeAreClosing || quitting())
        return;
    const QString place = QStringLiteral("Action request status CS2 (alle Messwerte): ");
    if (mRequestNesting >= kMaxRequestNesting) {
        helpers().ErrorMsgBox(place + QStringLiteral("stack overflow error, please reduce poll rate!"));
        return;
    }
    QPointer<WindowCS2Specials> self(this);
    NestingLevel level(this, mRequestNesting);
    DevicesListBox* list = ListboxConnectedDevices;
    const qint64 columns = list->ColumnCount();
    // The devices as listed when the pass began, each found again by its UID after every query:
    // a sort meanwhile moves the rows, and a device gone ends the pass instead of reading rows
    // that are gone.
    const QVector<qint64> uids = listedUids();
    qint64 r = -1;
    // Looks the device up again and leaves its present row in r, which the code after each call
    // relies on. When it returns true a message box has been open and the window may be gone, so
    // the caller has to leave without touching members.
    auto rowGone = [&](qint64 uid) {
        r = rowOfUid(uid);
        if (r >= 0)
            return false;
        helpers().ErrorMsgBox(place + QStringLiteral("unknown error"));
        return true;
    };
    for (const qint64 uid : uids) {
        if (WeAreClosing)
            return;
        if (rowGone(uid))
            return;
        if (columns < 7)
            continue;
        const qint64 n = tagInt(r, kColCount);
        for (qint64 j = 1; j <= n; ++j) {
            const qint64 k = j + kColCount;
            if (WeAreClosing)
                return;
            if (k < columns) {
                if (rowGone(uid))
                    return;
                const qint64 number = ChannelNumberOfCell(r, k);
                // The number comes from the stored description, not from the column. Channels
                // whose description has not arrived yield -1 and are skipped.
                if (number >= 1) {
                    AbfrageMesswertAbfragen(uid, number);
                    if (!self || WeAreClosing)
                        return;
                }
            } else if (settings().gDebugging) {
                helpers().ErrorMsgBox(QStringLiteral("ActionRequestAllMesswerte: wrong column request: ")
                                  + QString::number(k) + QStringLiteral(" (out of ") + QString::number(columns)
                                  + QStringLiteral(")."));
                if (!self || WeAreClosing)
                    return;
            }
        }
    }
}

void WindowCS2Specials::AbfrageMesswertAbfragen(qint64 uid, qint64 channel)
{
    if (WeAreClosing || quitting())
        return;
    if (mRequestNesting >= kMaxRequestNesting) {
        helpers().ErrorMsgBox(QStringLiteral("Request status CS2 (Messwert #") + QString::number(channel)
                          + QStringLiteral("): stack overflow error, please reduce poll rate!"));
        return;
    }
    NestingLevel level(this, mRequestNesting);
    activeChannel().DeviceMesswertRequest(Family::DevicesWindow, uid, channel, kOwnSyntax);
}

// Puts a measured value into the cell whose description carries this channel number, searching the
// row because the number need not equal the column's position. The tag stays untouched, so the
// description survives each new value.
void WindowCS2Specials::AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value)
{
    if (WeAreClosing || quitting())
        return;
    const qint64 row = rowOfUidLow16(uid);
    if (row < 0)
        return;
    DevicesListBox* list = ListboxConnectedDevices;
    for (qint64 n = 1; n <= tagInt(row, kColCount); ++n) {
        const qint64 k = n + kColCount;
        if (k >= list->ColumnCount())
            continue;
        if (ChannelNumberOfCell(row, k) == channel) {
            // The gauges read the new text when the row is painted again.
            list->SetCell(row, k, QString::number(value));
            list->viewport()->update();
            return;
        }
    }
}

// ---- poll rate ---------------------------------------------------------------------------------------------------

void WindowCS2Specials::PopupMenuPollRate_Open()
{
    // The rows are built once: indexes 0 to 239 stand for 1 to 240 seconds, 240 is the separator
    // and 241 means no polling.
    if (!mPollRowsFilled) {
        mSettingPollRows = true;
        PopupMenuPollRate->clear();
        for (int s = 1; s <= 240; ++s)
            PopupMenuPollRate->addItem(QString::number(s) + QStringLiteral(" s"));
        PopupMenuPollRate->insertSeparator(240);
        PopupMenuPollRate->addItem(phrases().LanguageStringNoPolling());
        PopupMenuPollRate->setCurrentIndex(-1);
        mSettingPollRows = false;
        mPollRowsFilled = true;
    }
    const qint64 v = settings().gSyntaxTimerLookingForCS2Abfragekanaele;
    const qint64 last = PopupMenuPollRate->count() - 1;
    // Here last is 241, so a stored rate of 241 or more has no row and the selection is left
    // alone. Otherwise 5 selects index 4, 240 selects index 239, and 0 selects the no-polling row.
    if (v >= last)
        return;
    PopupMenuPollRate->setCurrentIndex(int(v <= 0 ? last : v - 1));
}

void WindowCS2Specials::PopupMenuPollRate_Change()
{
    const int i = PopupMenuPollRate->currentIndex();
    // Neither an empty selection nor the separator is a rate, so both leave setting and timer as
    // they are.
    if (i < 0 || i == 240)
        return;
    if (i == PopupMenuPollRate->count() - 1) {
        // Zero is the stored form of no polling, and PopupMenuPollRate_Open maps it back to the
        // last row.
        settings().gSyntaxTimerLookingForCS2Abfragekanaele = 0;
        TimerRequestMesswerte->stop();
        return;
    }
    settings().gSyntaxTimerLookingForCS2Abfragekanaele = i + 1;
    // Index 4 is the row for 5 seconds and gives 5000 ms. Starting a timer that already runs
    // begins a fresh interval.
    TimerRequestMesswerte->setInterval((i + 1) * 1000);
    TimerRequestMesswerte->start();
}
