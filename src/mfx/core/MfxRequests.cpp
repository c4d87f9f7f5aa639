// Address entry, transfer state and the read requests of the mfx window.
#include "mfx/core/MfxStructureRead.h"

#include <QPointer>
#include <utility>

#include "base/BaseSettings.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxTransfer.h"
#include "platform/GuardedWait.h"
#include "platform/PureHelpers.h"

namespace mfx {

namespace {
QString hexDigits(qint64 v)
{
    return QString::number(v, 16).toUpper();
}
// The text's leading decimal number cut toward zero; empty or non-numeric text gives 0.
qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    qsizetype j = i;
    while (j < t.size() && t[j].isDigit())
        ++j;
    if (j == i)
        return 0;
    bool ok = false;
    const qint64 v = t.left(j).toLongLong(&ok);
    return ok ? v : 0;
}
}

// --- address entry ----------------------------------------------------------------------------------

bool MfxStructureRead::SolveAddressEditFieldEntry()
{
    if (!addressText.isEmpty())
        addressText = QString::number(PureHelpers::StringToAddress(addressText, 61));
    const qint64 n = leadingNumber(addressText);
    // What runs keeps its decoder, its status text and its busy state: the user's typing and
    // presses meanwhile reach only what they start.
    const bool idle = !atWork();
    if (isMfxAddress(n)) {
        if (idle) {
            statusText.clear();
            statusIsError = false;
            pWorkingAddress = n;
        }
        emit changed();
        return true;
    }
    if (idle) {
        pWorkingAddress = -1;
        ResponseToNoValidMfxAddress();
    } else {
        statusError(NoValidMfxAddressStatus(baseSettings().gLanguage).text);
    }
    return false;
}

qint64 MfxStructureRead::GetLocalID()
{
    const bool ok = SolveAddressEditFieldEntry();
    if (ok && !addressText.isEmpty()) {
        const qint64 id = leadingNumber(addressText);
        if (isMfxAddress(id))
            return id;
    }
    addressText.clear();
    if (!atWork())
        pWorkingAddress = -1;
    statusError(QStringLiteral("Error: invalid address"));
    return -1;
}

void MfxStructureRead::SetLocalID(qint64 address)
{
    const bool idle = !atWork();
    if (isMfxAddress(address)) {
        addressText = QString::number(address);
        if (idle)
            pWorkingAddress = address;
    } else {
        addressText.clear();
        if (idle)
            pWorkingAddress = -1;
        statusError(QStringLiteral("Error: invalid address"));
    }
    emit changed();
}

bool MfxStructureRead::atWork() const
{
    return thisReadingIsPending || pSequencesRunning > 0 || busyVisible || transferRunning || writesWaiting;
}

qint64 MfxStructureRead::requestAddress()
{
    return atWork() ? pWorkingAddress : GetLocalID();
}

bool MfxStructureRead::TakeAddressForRead()
{
    const qint64 address = GetLocalID();
    return isMfxAddress(address) && TakeAddressForRead(address);
}

bool MfxStructureRead::TakeAddressForRead(qint64 address)
{
    if (address != pWorkingAddress && isMfxAddress(pWorkingAddress) && atWork()) {
        statusError(OtherDecoderAtWorkStatus(baseSettings().gLanguage, pWorkingAddress, address).text);
        if (beep)
            beep();
        return false;
    }
    pWorkingAddress = address;
    // A press is a new read: it may go out again after a close that was called back, and after
    // a Cancel. What the Cancel stopped stays stopped, since that counts the stops asked rather
    // than looking at the flag.
    pReadsStopped = false;
    thisUsercancelOccured = false;
    return true;
}

void MfxStructureRead::WorkOn(qint64 address)
{
    pWorkingAddress = address;
}

void MfxStructureRead::StopReadsForClose()
{
    pReadsStopped = true;
    ++pStopsAsked;
    pRepeatRunning = false;
    // The timed sequences stop at their next look, the structure read at its next answer; a
    // write's own cancel flag is left alone, so the writes pressed go out.
    pSequenceBroken = true;
    if (thisReadingIsPending) {
        thisReadingIsPending = false;
        emit changed();
    }
}

// --- status line and transfer state -------------------------------------------------------------------

void MfxStructureRead::statusError(const QString& text)
{
    statusText = text;
    statusIsError = true;
    emit changed();
}

void MfxStructureRead::EnableChasingArrowAndCancelButton()
{
    busyVisible = true;
    cancelEnabled = true;
    thisUsercancelOccured = false;
    pSequenceBroken = false;
    emit changed();
}

void MfxStructureRead::DisableChasingArrowAndCancelButton()
{
    busyVisible = false;
    cancelEnabled = false;
    thisUsercancelOccured = false;
    emit changed();
}

void MfxStructureRead::ShowErrorDeviceNotSupported()
{
    statusError(QStringLiteral("Device offline or not supported"));
    if (beep)
        beep();
}

void MfxStructureRead::ResponseToNoValidMfxAddress()
{
    statusError(NoValidMfxAddressStatus(baseSettings().gLanguage).text);
    DisableChasingArrowAndCancelButton();
}

void MfxStructureRead::ResponseToUserCancellation()
{
    pRepeatRunning = false;
    thisUsercancelOccured = true;
    ++pStopsAsked;
    thisReadingIsPending = false;
    pAnswersDue = QDeadlineTimer();
    busyVisible = false;
    statusText.clear();
    statusIsError = false;
    emit changed();
}

void MfxStructureRead::ResponseToConnectionLost()
{
    if (!busyVisible && !cancelEnabled && !thisReadingIsPending && !transferRunning && pLoopsWaiting == 0)
        return;
    // A loop in one of its waits ends at its next look at the cancel flag and clears it on its
    // way out. Without such a loop the flag stays clear: after reconnecting, the next read of a
    // panel must go out rather than be taken for one after a Cancel. A timed sequence clears the
    // cancel flag for steps of its own, so it is told to stop apart from it.
    thisUsercancelOccured = pLoopsWaiting > 0;
    ++pStopsAsked;
    pSequenceBroken = true;
    thisReadingIsPending = false;
    pAnswersDue = QDeadlineTimer();
    busyVisible = false;
    cancelEnabled = false;
    statusError(phrase("ConnectionLost"));
}

bool MfxStructureRead::waitInLoop(const QObject* owner, qint64 ticks, const std::function<bool()>& done)
{
    const QPointer<MfxStructureRead> self(this);
    ++pLoopsWaiting;
    const bool ok = waitUntilFor(owner, ticks, [&] { return !self || (done && done()); });
    if (!self)
        return false;
    --pLoopsWaiting;
    return ok;
}

void MfxStructureRead::ResponseToTimeout(qint64 address, qint64 cv, qint64 index, bool isWrite)
{
    statusError(QStringLiteral("Error: %1-Timeout %2h: CV %3h, idx %4h")
                    .arg(isWrite ? QStringLiteral("Write") : QStringLiteral("Read"), hexDigits(address),
                         hexDigits(cv), hexDigits(index)));
    DisableChasingArrowAndCancelButton();
}

// --- requests -----------------------------------------------------------------------------------------

void MfxStructureRead::DetectDeviceConnected()
{
    thisDeviceConnected = baseSettings().gDevice;
}

void MfxStructureRead::InitPrivateLastGetCV()
{
    pLastGetCVCalltype = -1;
    pLastGetCVVehicleID = -1;
    pLastGetCVnumber = -1;
    pLastGetCVindex = 0;
    pLastGetCVlength = 1;
}

bool MfxStructureRead::GetMfxCV(qint64 callType, qint64 vehicleID, qint64 cv, qint64 index, qint64 length)
{
    pRepeatRunning = false;
    pLastGetCVCalltype = callType;
    pLastGetCVVehicleID = vehicleID;
    pLastGetCVnumber = cv;
    pLastGetCVindex = index;
    pLastGetCVlength = length;
    pSpeedTableReadCV = -1;
    if (!isMfxAddress(vehicleID) || pReadsStopped) {
        InitPrivateLastGetCV();
        return false;
    }
    if (callType == 0)
        pLastGetCVlength = 1;
    else if (callType != 1 && callType != 2)
        return false;
    if (thisDeviceConnected != 9 && thisDeviceConnected != 13 && thisDeviceConnected != 14) {
        ShowErrorDeviceNotSupported();
        return false;
    }
    // The busy indicator shows only for a frame that really goes out (a channel that is not
    // usable, a foreign syntax code or a cv outside 0..1023 send nothing), so a refused request
    // never leaves the window waiting for an answer that cannot come.
    const qint64 count = pLastGetCVlength;
    return sendThrough([&](const MfxLink::BeforeSend& busy) {
        if (callType == 2)
            return link.ReadBlockDescription(vehicleID, cv, busy);
        return link.ReadBytes(vehicleID, cv, index, count, busy);
    });
}

bool MfxStructureRead::sendThrough(const std::function<bool(const MfxLink::BeforeSend&)>& send)
{
    bool tried = false;
    const quint64 stops = pStopsAsked;
    ++pSendsUnderWay;
    const bool sent = send([this, &tried] {
        tried = true;
        EnableChasingArrowAndCancelButton();
    });
    if (--pSendsUnderWay == 0 && sendsOver)
        std::exchange(sendsOver, nullptr)();
    if (sent) {
        ++pRequestsSent;
        pAnswersDue.setRemainingTime(answerTimeoutTicks() * 1000 / 60);
        watchAnswers();
    } else if (tried && pStopsAsked == stops) {
        channelOffline();
    }
    return sent;
}

void MfxStructureRead::channelOffline()
{
    // The channel logged the frame it could not write; without this the window would show a
    // request as under way whose answer cannot come.
    DisableChasingArrowAndCancelButton();
    thisReadingIsPending = false;
    pSequenceBroken = true;
    ShowErrorDeviceNotSupported();
}

void MfxStructureRead::BevelButtonRepeatGetCV_Action()
{
    // A request repeated after its read or sequence has ended has no one left to end the busy
    // state for it: the answers of the outputs and mapping sequences leave that to the sequence.
    if (isMfxAddress(pLastGetCVVehicleID) && !TakeAddressForRead(pLastGetCVVehicleID))
        return;
    const bool alone = !thisReadingIsPending && !transferRunning && pLoopsWaiting == 0;
    // The repeat of a version group's request takes the chain up again from that group.
    if (pLastGetCVCalltype == 1 && versionGroupOf(pLastGetCVnumber) >= 0)
        pVersionChainStart = pStopsAsked;
    const bool sent =
        GetMfxCV(pLastGetCVCalltype, pLastGetCVVehicleID, pLastGetCVnumber, pLastGetCVindex, pLastGetCVlength);
    pRepeatRunning = sent && alone && pLastGetCVCalltype != 2;
}

bool MfxStructureRead::MakeSingleCVMFXRequest(qint64 cv, qint64 index, bool addRow)
{
    statusText.clear();
    statusIsError = false;
    if (thisUsercancelOccured) {
        emit changed();
        return true;
    }
    if (index == 0 && addRow)
        scan->AddRowForCV(cv);
    const bool sent = GetMfxCV(0, requestAddress(), cv, index, 1);
    emit changed();
    return sent;
}

bool MfxStructureRead::MakeMultipleCVMfxRequest(qint64 cv, qint64 index, qint64 count)
{
    statusText.clear();
    statusIsError = false;
    if (thisUsercancelOccured) {
        emit changed();
        return true;
    }
    const bool sent = GetMfxCV(1, requestAddress(), cv, index, count);
    emit changed();
    return sent;
}

bool MfxStructureRead::MakeBlockbeschreibungMfxRequest(qint64 cv)
{
    if (cv == 0)
        clearForNewDecoder(true);
    statusText.clear();
    statusIsError = false;
    const bool sent = GetMfxCV(2, requestAddress(), cv, 0, 0);
    emit changed();
    return sent;
}

void MfxStructureRead::clearForNewDecoder(bool identificationRead)
{
    model.InitPrivateM4CVProperties();
    ReInitListBoxM4RootBlockbeschreibung();
    // The scan refills only what the new decoder has: whatever stayed of the last one would be
    // shown as this decoder's groups, and its mapping lines would have the icon read ask this
    // decoder for CVs of the other.
    if (identificationRead)
        clearStructure();
    if (readBox[kClearValuesOnNewSearch]) {
        ClearAllVersionStringCVs();
        rootInfoName.clear();
        rootInfoUser.clear();
        mappingDecoderName.clear();
        ClearAllTargetCVInputFields();
        EnableGroupBoxRootInfoFirmware(false);
        groupBoxCmdAnalogEnabled = false;
        if (areas) {
            if (identificationRead)
                areas->clearPanels();
            else
                areas->clearPanelsForShortWay();
        }
        if (identificationRead)
            ClearMappingValues();
    }
    if (identificationRead) {
        scanVersionEnabled = true;
        cmdAnalogScanEnabled = true;
    }
}

void MfxStructureRead::clearStructure()
{
    ListboxM4RootElements.DeleteAllRows();
    for (MfxDirectoryList& d : ListboxM4Directory)
        d.DeleteAllRows();
    ListboxM4RootGroupOffsets.clear();
    mappingLines.clear();
    mapping64Lines.clear();
    mappingButtonsEnabled = false;
    outputRows.clear();
    groupBoxCmdAnalogEnabled = false;
}

// --- whole tables and the accessory wake-up ------------------------------------------------------------

void MfxStructureRead::MakeAllSpeedTableMFXRequest()
{
    statusText.clear();
    statusIsError = false;
    emit changed();
    if (model.pMotorSpeedTableCV < 1)
        return;
    const qint64 uid = requestAddress();
    if (!isMfxAddress(uid) || pReadsStopped)
        return;
    if (thisDeviceConnected != 9 && thisDeviceConnected != 13 && thisDeviceConnected != 14) {
        ShowErrorDeviceNotSupported();
        return;
    }
    pSpeedTableReadCV = -1;
    const qint64 cv = model.pMotorSpeedTableCV;
    if (sendThrough([&](const MfxLink::BeforeSend& busy) { return link.ReadSpeedTable(uid, cv, busy); }))
        pSpeedTableReadCV = cv;
}

void MfxStructureRead::MakeAllServoListMFXRequest(qint64 servo)
{
    statusText.clear();
    statusIsError = false;
    emit changed();
    if (servo < 0 || servo > 1)
        return;
    const qint64 cv = model.pSemaphoreServoServoCV[size_t(servo)];
    if (cv >= 1)
        MakeMultipleCVMfxRequest(cv, 1, 16);
}

void MfxStructureRead::MakeEnableSemaphoreMFXRequest()
{
    if (thisDeviceConnected != 9 && thisDeviceConnected != 13 && thisDeviceConnected != 14) {
        ShowErrorDeviceNotSupported();
        return;
    }
    sendThrough([&](const MfxLink::BeforeSend& busy) { return link.AccessoryWakeUp(busy); });
}

// --- the one write the read side needs: the function-range byte before a read ----------------------------

bool MfxStructureRead::SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value)
{
    const qint64 uid = requestAddress();
    if (!isMfxAddress(uid) || pReadsStopped)
        return false;
    if (thisDeviceConnected != 9 && thisDeviceConnected != 13 && thisDeviceConnected != 14) {
        ShowErrorDeviceNotSupported();
        return false;
    }
    pWriteAnswered = false;
    pWriteOk = false;
    // Cancel ends the wait, also when a read pressed right after it has cleared the flag again.
    const quint64 stops = pStopsAsked;
    const auto cancelled = [this, stops] { return thisUsercancelOccured || pStopsAsked != stops; };
    const auto write = [&](const MfxLink::BeforeSend& busy) { return link.WriteByte(uid, cv, index, value, busy); };
    if (!sendThrough(write)) {
        // A channel that could not write has said so already.
        if (statusText.isEmpty())
            ShowErrorDeviceNotSupported();
        return false;
    }
    const auto over = [&] { return pWriteAnswered || cancelled(); };
    if (!waitInLoop(this, baseSettings().gDelayTicksTimeoutMfxCVWrite, over))
        return false;
    if (pWriteAnswered) {
        DisableChasingArrowAndCancelButton();
        return pWriteOk;
    }
    if (!cancelled())
        ResponseToTimeout(uid, cv, index, true);
    return false;
}

void MfxStructureRead::ResponseToWriteMfxCV(qint64, qint64, qint64, bool ok)
{
    pWriteAnswered = true;
    pWriteOk = ok;
    answerSeen();
}

}
