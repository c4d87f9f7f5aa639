#include "mfx/core/MfxStructureRead.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "base/BaseSettings.h"
#include "base/Captions.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxTransfer.h"
#include "platform/TickClock.h"

namespace mfx {

namespace {
QString hexDigits(qint64 v)
{
    return QString::number(v, 16).toUpper();
}
// The decimal number at the start of a cell's text, as the structure checks read it.
qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype j = 0;
    while (j < t.size() && j < 18 && t[j].isDigit())
        ++j;
    return j ? t.left(j).toLongLong() : 0;
}
qint64 cellNumber(const MfxListRows& list, int row, int column)
{
    return leadingNumber(list.cellText(row, column));
}
}

// The scan step's view of the window.
class MfxStructureRead::ScanHost : public MfxScanHost {
public:
    explicit ScanHost(MfxStructureRead& w) : w(w) {}
    bool thisReadingIsPending() const override { return w.thisReadingIsPending; }
    void setThisReadingIsPending(bool pending) override
    {
        w.thisReadingIsPending = pending;
        emit w.changed();
    }
    bool isTicked(ReadSelection box) const override
    {
        switch (box) {
        case ReadSelection::ReadMotorElements: return w.readBox[kReadMotor];
        case ReadSelection::ReadLegacyElements: return w.readBox[kReadLegacy];
        case ReadSelection::ReadMiscElements: return w.readBox[kReadMisc];
        case ReadSelection::ReadSoundElements: return w.readBox[kReadSound];
        case ReadSelection::ReadFuncMapElements: return w.readBox[kReadFuncMap];
        case ReadSelection::ReadOutputConfigElements: return w.readBox[kReadOutputs];
        case ReadSelection::ReadSpieleweltSim: return w.readBox[kReadSimulation];
        case ReadSelection::ReadSemaphoreKonfig: return w.readBox[kReadSemaphore];
        case ReadSelection::ReadTelemetrieInfos: return w.readBox[kReadTelemetry];
        case ReadSelection::ReadBasicM4LocoValues: return w.readBox[kReadBasicValues];
        }
        return false;
    }
    bool MakeSingleCVMFXRequest(qint64 cv, qint64 index, bool addRow) override
    {
        return w.MakeSingleCVMFXRequest(cv, index, addRow);
    }
    void CheckM4ValidElements() override { w.CheckM4ValidElements(); }
    bool CheckM4ValidBlockGroupEntries(qint64 k) override { return w.CheckM4ValidBlockGroupEntries(k); }
    bool CheckM4ValidFuncStructure(qint64 kind) override { return w.CheckM4ValidFuncStructure(kind); }
    void DisableChasingArrowAndCancelButton() override { w.DisableChasingArrowAndCancelButton(); }
    bool ReadBasicM4LocoValues() override { return w.ReadBasicM4LocoValues(); }
    void ArmPanel(const PanelCall& call) override
    {
        // The read side keeps the groups found, so that a clearing of the pages can tell a new
        // decoder (no groups yet) from one whose rows stay.
        if (call.op == PanelOp::Outputs && call.args.size() >= 4) {
            const qint64 cv = call.args[0];
            auto it = std::find_if(w.outputRows.begin(), w.outputRows.end(),
                                   [cv](const OutputRow& r) { return r.cv == cv; });
            if (it == w.outputRows.end())
                w.outputRows.append(OutputRow{cv, call.args[3]});
            else
                it->count = call.args[3];
        }
        if (call.op == PanelOp::CmdAnalog)
            w.groupBoxCmdAnalogEnabled = call.enable;
        if (w.areas)
            w.areas->armPanel(call);
        emit w.changed();
    }
    QString LanguageStringVolume() const override { return captions::text(QStringLiteral("phrases"), QStringLiteral("Volume")); }
    void ScanStoppedAt(qint64 cv) override { w.scanStoppedAt(cv); }

private:
    MfxStructureRead& w;
};

MfxStructureRead::MfxStructureRead(MfxLink& l, QObject* parent)
    : QObject(parent),
      pReadSteps(this, [this](QObject* owner, std::function<void()> call) { link.afterFrames(owner, std::move(call)); }),
      link(l), scanHost(std::make_unique<ScanHost>(*this)),
      scan(std::make_unique<MfxGroupScan>(model, lists, *scanHost))
{
    pAnswerWatch = new QTimer(this);
    connect(pAnswerWatch, &QTimer::timeout, this, &MfxStructureRead::answersOverdue);
    InitWindow();
}

qint64 MfxStructureRead::answerTimeoutTicks() const
{
    const BaseSettings& s = baseSettings();
    return qMax<qint64>(qMax(s.gDelayTicksTimeoutMfxCVWrite, s.gDelayTicksBetweenMfxCVRead), 1);
}

void MfxStructureRead::watchAnswers()
{
    if (!thisReadingIsPending) {
        pAnswerWatch->stop();
        return;
    }
    pSilentMs = 0;
    pWatchTurn.start();
    pAnswerWatch->start(int(watchStepMs()));
}

qint64 MfxStructureRead::watchStepMs() const
{
    return qBound(qint64(10), answerTimeoutTicks() * 1000 / 60 / 4, qint64(250));
}

void MfxStructureRead::answerSeen()
{
    ++pAnswersSeen;
    watchAnswers();
}

void MfxStructureRead::answersOverdue()
{
    if (!thisReadingIsPending) {
        pAnswerWatch->stop();
        return;
    }
    // A stall of the program's own is not the decoder's silence.
    const qint64 turnMs = TickClock::servedMs(pWatchTurn.restart(), watchStepMs());
    // Nor is a wait of the program's own: a timed read in one of its waits has a time-out of its
    // own, a request waiting for the line has not reached the decoder yet, and an answer whose
    // step has not run yet leaves nothing outstanding until that step asks again.
    if (pLoopsWaiting > 0 || pSendsUnderWay > 0 || readStepsWaiting())
        return;
    pSilentMs += turnMs;
    if (pSilentMs < answerTimeoutTicks() * 1000 / 60)
        return;
    pAnswerWatch->stop();
    sequenceTimedOut(AnswerAddress(), pLastGetCVnumber, pLastGetCVindex);
}

void MfxStructureRead::SetMFXZeroIndex(qint64 cv, qint64 value)
{
    // The step may end the read with the basic values, whose waits can outlive the window.
    const QPointer<MfxStructureRead> self(this);
    scan->SetMFXZeroIndex(cv, value);
    if (self)
        emit changed();
}

void MfxStructureRead::scanStoppedAt(qint64 cv)
{
    // The request itself may have said why (no address, the station offline): that stays.
    if (!statusText.isEmpty())
        return;
    statusError(ReadStoppedStatus(baseSettings().gLanguage, cv).text);
}

void MfxStructureRead::endReadEarly()
{
    thisReadingIsPending = false;
    emit changed();
}

void MfxStructureRead::requestFailed(qint64 cv)
{
    if (!thisReadingIsPending)
        return;
    DisableChasingArrowAndCancelButton();
    endReadEarly();
    scanStoppedAt(cv);
}

MfxStructureRead::~MfxStructureRead() = default;

void MfxStructureRead::InitWindow()
{
    DetectDeviceConnected();
    InitPrivateLastGetCV();
    model.InitPrivateM4CVProperties();
    InitListBoxM4RootBlockbeschreibung();
    InitListBoxM4VersionStrings();
    pRootIncomingStringName.clear();
    pRootIncomingStringUser.clear();
    pActualDecoderManID = -1;
    statusText = QStringLiteral("<-- enter the UID here");
    statusIsError = false;
}

// --- answers -----------------------------------------------------------------------------------------

RouterInputs MfxStructureRead::routerInputs() const
{
    const MfxBlockModel& m = model;
    RouterInputs in;
    in.waitingForBlockDescriptionCV = m.pWaitingForThisCVBlockDescription;
    in.rootGroupOffsetCV = m.pIdentifiedRootGroupOffsetCV;
    in.rootBlockStartCV = m.pRootBlockStartCV;
    in.rootBlockCount = m.pRootBlockCount;
    in.funcCmdAnalogCV = m.pOffsetFuncCmdAnalogCV;
    in.funcSetCV = m.pOffsetFuncSetCV;
    in.driveCV = m.pOffsetDriveCV;
    in.standCV = m.pOffsetStandCV;
    in.sensorCV = m.pOffsetSensorCV;
    in.sensorCount = m.pOffsetSensorCVCounter;
    in.randomLine1CV = m.pRandomLine1CV;
    in.timerLine1CV = m.pTimerLine1CV;
    in.motorSpeedTableCV = m.pMotorSpeedTableCV;
    in.motorControlCV = m.pMotorControlCV;
    in.motorPWMCV = m.pMotorPWMCV;
    in.motorXcelCV = m.pMotorXcelCV;
    in.motorTrimCV = m.pMotorTrimCV;
    in.motorDirectionCV = m.pMotorDirectionCV;
    in.motorBrakeCV = m.pMotorBrakeCV;
    in.motor1ECV = m.pMotor1ECV;
    in.motorBrakeDistanceCV = m.pMotorBrakeDistanceCV;
    in.motorBrakeABCCV = m.pMotorBrakeABCCV;
    in.motorBrakeSXCV = m.pMotorBrakeSXCV;
    in.motorControlInfoMTCV = m.pMotorControlInfoMTCV;
    in.motorTypeCV = m.pMotorTypeCV;
    in.motorGearCV = m.pMotorGearCV;
    in.motorReglerAnalogCV = m.pMotorReglerAnalogCV;
    in.motorReglerTypCV = m.pMotorReglerTypCV;
    in.motorExtendedCV = m.pMotorExtendedCV;
    in.motorDistanceCV = m.pMotorDistanceCV;
    for (int t = 0; t < 14; ++t) {
        in.blockStart[size_t(t)] = m.GetBlockStartCV(t);
        in.blockCount[size_t(t)] = m.GetBlockCount(t);
        in.blockVersion[size_t(t)] = m.GetBlockVersion(t);
    }
    return in;
}

void MfxStructureRead::ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value)
{
    answerSeen();
    const bool repeatEnds = endsRepeatedRequest(cv, index);
    lastAnswerSeen(cv, index);
    if (drivesTheScan(RouteReply(routerInputs(), cv, index).target)) {
        postReadStep([this, cv, index, value] { routeValue(cv, index, value); });
    } else {
        routeValue(cv, index, value);
    }
    if (repeatEnds) {
        pRepeatRunning = false;
        if (busyVisible || cancelEnabled)
            DisableChasingArrowAndCancelButton();
    }
}

void MfxStructureRead::postReadStep(std::function<void()> step)
{
    pReadSteps.add([this, step = std::move(step), read = pReadRun] {
        // A step left from a read that has given way to a new one is none of the new one's.
        // Cancel, a time-out and a lost link end the read through its state, which the step
        // looks at before it asks anything further.
        if (read == pReadRun || !thisReadingIsPending)
            step();
    });
}

void MfxStructureRead::routeValue(qint64 cv, qint64 index, qint64 value)
{
    const Route r = RouteReply(routerInputs(), cv, index);
    // A late answer to a read that ended for a lost answer or a lost link would take its scan up
    // again, unseen, and wipe the reason from the status line.
    if (pSequenceBroken && !thisReadingIsPending && drivesTheScan(r.target))
        return;
    switch (r.target) {
    case RouteTarget::None: return;
    case RouteTarget::RootBlockDescription: SetMFXRootBlockbeschreibung(index, value); return;
    case RouteTarget::BlockDescription: SetMFXAnyBlockbeschreibung(index, value); return;
    case RouteTarget::ZeroIndex: SetMFXZeroIndex(cv, value); return;
    case RouteTarget::GroupOffsets: SetMFXGroupOffsets(index, value); return;
    case RouteTarget::Firmware: SetMFXFirmwareValue(cv, index, value); return;
    case RouteTarget::FuncMapLine: EnableFuncMapping(r.name, value); return;
    default: break;
    }
    if (areas)
        areas->areaValue(r.target, cv, index, value, r.step);
    if (targetEndsBusyState(r.target) && endsLastRequest(cv, index))
        DisableChasingArrowAndCancelButton();
}

void MfxStructureRead::ResponseToCVReadFailed(qint64 cv, qint64 index)
{
    answerSeen();
    lastAnswerSeen(cv, index);
    if (endsRepeatedRequest(cv, index)) {
        pRepeatRunning = false;
        statusError(ReadFailedStatus(baseSettings().gLanguage, AnswerAddress(), cv, index).text);
        DisableChasingArrowAndCancelButton();
        return;
    }
    // No value reaches a field: it keeps what the read left in it, as after a time-out.
    const Route r = RouteReply(routerInputs(), cv, index);
    statusError(ReadFailedStatus(baseSettings().gLanguage, AnswerAddress(), cv, index).text);
    // The structure read asks its next question from each answer: without one it cannot go on.
    if (drivesTheScan(r.target) && thisReadingIsPending) {
        DisableChasingArrowAndCancelButton();
        endReadEarly();
        return;
    }
    switch (r.target) {
    case RouteTarget::Outputs:
    case RouteTarget::FuncMapValue:
    case RouteTarget::FuncMapLine:
        // Read in timed sequences, which end the busy state themselves.
        return;
    default: break;
    }
    // The sequences of an identification read go on past a failed value.
    if (thisReadingIsPending)
        return;
    // Nothing more answers the failed request.
    DisableChasingArrowAndCancelButton();
}

bool MfxStructureRead::endsRepeatedRequest(qint64 cv, qint64 index) const
{
    if (!pRepeatRunning || thisReadingIsPending || cv != pLastGetCVnumber)
        return false;
    if (pLastGetCVlength < 2)
        return index == pLastGetCVindex;
    return index >= pLastGetCVindex + pLastGetCVlength - 1;
}

void MfxStructureRead::lastAnswerSeen(qint64 cv, qint64 index)
{
    if (answersDueMs() == 0 || !endsLastRequest(cv, index))
        return;
    pAnswersDue = QDeadlineTimer();
    // A write of another decoder may have waited for it.
    emit changed();
}

bool MfxStructureRead::endsLastRequest(qint64 cv, qint64 index) const
{
    // The speed table comes in one request for indexes 3 to 28, answered byte by byte.
    if (pSpeedTableReadCV >= 0 && cv == pSpeedTableReadCV && index >= 3)
        return index >= 3 + kSpeedTableSteps - 1;
    // A multi-byte read answers one byte at a time; the wait is over with its last byte (or the
    // time-out), not with the first.
    if (pLastGetCVCalltype != 1 || pLastGetCVlength < 2 || cv != pLastGetCVnumber)
        return true;
    return index < pLastGetCVindex || index >= pLastGetCVindex + pLastGetCVlength - 1;
}

// --- root block description and group offsets -----------------------------------------------------------

void MfxStructureRead::SetMFXRootBlockbeschreibung(qint64 index, qint64 value)
{
    MfxListRows& list = ListboxM4RootBlockbeschreibung;
    if (index < 0 || index >= list.rowCount())
        return;
    list.setCellText(int(index), 1, QString::number(value));
    emit changed();
    if (index == list.rowCount() - 1) {
        // A read cancelled or ended before this step ran asks nothing more.
        const bool goOn = thisReadingIsPending;
        EnableGroupBoxRootInfoFirmware(true);
        DisableChasingArrowAndCancelButton();
        if (goOn)
            CheckM4ValidBlockbeschreibung();
    }
}

void MfxStructureRead::SetMFXGroupOffsets(qint64 index, qint64 value)
{
    MfxListRows& list = ListboxM4RootGroupOffsets;
    if (index < 1 || index > list.rowCount())
        return;
    const int r = int(index - 1);
    if (value != 0) {
        list.setCellText(r, 1, QStringLiteral("%1h => CV %2").arg(hexDigits(value)).arg(value * 4));
        list.setCellTag(r, 1, value * 4);
    } else {
        list.setCellText(r, 0, QString());
        list.setCellText(r, 1, QString());
        list.setCellTag(r, 1, -1);
    }
    emit changed();
    if (index == list.rowCount()) {
        const bool goOn = thisReadingIsPending;
        DisableChasingArrowAndCancelButton();
        if (goOn)
            CheckM4ValidGroupOffsets();
    }
}

void MfxStructureRead::CheckM4ValidBlockbeschreibung()
{
    const MfxListRows& list = ListboxM4RootBlockbeschreibung;
    const qint64 m = cellNumber(list, 5, 1);
    const bool valid = list.cellText(0, 1) == QLatin1String("1") && list.cellText(1, 1) == QLatin1String("1") &&
                       list.cellText(2, 1) == QLatin1String("1") && m > 0;
    if (!valid) {
        InitListBoxM4RootElements(0, 1);
        endReadEarly();
        return;
    }
    model.pRootBlockStartCV = 0;
    // The root elements are CVs 1..m; none above the last CV a frame can name.
    model.pRootBlockCount = qMin(m, kMaxCV);
    ListboxM4RootElements.DeleteAllRows();
    if (!MakeSingleCVMFXRequest(1, 0, true))
        requestFailed(1);
}

void MfxStructureRead::CheckM4ValidElements()
{
    static const char* const names[] = {"Product", "Production", "Bootcode", "Applicationcode", "Protocol", "Group",
                                        "Target",  "Blocks",     "Name",     "User",            "Auth",     "Hardcode"};
    MfxDirectoryList& list = ListboxM4RootElements;
    int blocksRow = -1;
    for (int i = 0; i < list.RowCount(); ++i) {
        const qint64 t = leadingNumber(list.CellText(i, 1));
        list.SetCellText(i, 2, t >= 16 && t <= 27 ? QString::fromLatin1(names[t - 16]) : QStringLiteral("unknown"));
        if (t == 23)
            blocksRow = i;
    }
    list.Redraw();
    emit changed();
    if (blocksRow < 0) {
        endReadEarly();
        return;
    }
    InitListBoxM4RootGroupOffsets();
    model.pIdentifiedRootGroupOffsetCV = blocksRow + 1;
    if (!MakeMultipleCVMfxRequest(blocksRow + 1, 1, 16))
        requestFailed(blocksRow + 1);
}

void MfxStructureRead::CheckM4ValidGroupOffsets()
{
    MfxListRows& list = ListboxM4RootGroupOffsets;
    for (int r = 0; r < list.rowCount(); ++r)
        list.setItalic(r, true);
    const qint64 c = list.cellTag(0, 1);
    emit changed();
    // A block whose description would lie beyond the last CV cannot be read.
    if (c <= 0 || c > kMaxCV) {
        endReadEarly();
        return;
    }
    model.pWaitingForThisCVBlockDescription = c;
    if (!MakeBlockbeschreibungMfxRequest(c))
        requestFailed(c);
    list.setItalic(0, false);
    emit changed();
}

qint64 MfxStructureRead::GetLastValidEntryM4RootGroupOffsets() const
{
    const MfxListRows& list = ListboxM4RootGroupOffsets;
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.cellText(r, 1).isEmpty())
            return r - 1;
    return list.rowCount() - 1;
}

// --- block descriptions ------------------------------------------------------------------------------

void MfxStructureRead::SetMFXAnyBlockbeschreibung(qint64 index, qint64 value)
{
    MfxListRows& list = ListboxM4RootGroupOffsets;
    const qint64 waiting = model.pWaitingForThisCVBlockDescription;
    if (index < 0 || index > 5 || waiting < 0)
        return;
    const int i = list.findRowByTag(1, waiting);
    if (i < 0) {
        DisableChasingArrowAndCancelButton();
        model.pWaitingForThisCVBlockDescription = -1;
        endReadEarly();
        return;
    }
    list.setItalic(i, false);
    const QString byteText = QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    list.setCellText(i, 2, index == 0 ? byteText : list.cellText(i, 2) + byteText);
    if (index == 4)
        list.setCellTag(i, 3, value);
    if (index == 5)
        list.setCellTag(i, 2, value);
    emit changed();
    if (index != 5)
        return;
    // Cancel ends the read here too: the descriptions would otherwise go on asking for the next
    // one, and the scan would start after the last.
    if (!thisReadingIsPending) {
        DisableChasingArrowAndCancelButton();
        model.pWaitingForThisCVBlockDescription = -1;
        return;
    }
    if (i != GetLastValidEntryM4RootGroupOffsets()) {
        const qint64 n = list.cellTag(i + 1, 1);
        if (n >= 1 && n <= kMaxCV) {
            model.pWaitingForThisCVBlockDescription = n;
            if (!MakeBlockbeschreibungMfxRequest(n))
                requestFailed(n);
            list.setItalic(i + 1, false);
            emit changed();
        } else {
            endReadEarly();
        }
        return;
    }
    DisableChasingArrowAndCancelButton();
    model.pWaitingForThisCVBlockDescription = -1;
    scan->StartBlockScans();
}

bool MfxStructureRead::ReadBoxTicked(qint64 blockType) const
{
    switch (blockType) {
    case 0: return readBox[kReadMotor];
    case 1: return readBox[kReadLegacy];
    case 2: return readBox[kReadMisc];
    case 3: return readBox[kReadSound];
    case 4: case 5: case 6: return readBox[kReadFuncMap];
    case 7: return readBox[kReadOutputs];
    case 8: return readBox[kReadSimulation];
    case 9: case 10: return readBox[kReadSemaphore];
    case 11: case 12: case 13: return readBox[kReadTelemetry];
    default: return false;
    }
}

bool MfxStructureRead::CheckM4ValidBlockGroupEntries(qint64 t)
{
    model.SetBlockStartCV(t, -1);
    model.SetBlockCount(t, 0);
    model.SetBlockGroupSize(t, 0);
    model.SetBlockVersion(t, 1);
    model.SetBlockGroupCVInit(t);
    MfxListRows& list = ListboxM4RootGroupOffsets;
    const QString id = MfxBlockModel::GetBlockIdentifyString(t);
    int r = -1;
    for (int i = 0; !id.isEmpty() && i < list.rowCount(); ++i) {
        if (list.cellText(i, 2).startsWith(id)) {
            r = i;
            break;
        }
    }
    qint64 count = 0;
    qint64 start = -1;
    if (r >= 0) {
        list.setBold(r, true);
        const QChar v = list.cellText(r, 2).mid(5, 1).isEmpty() ? QChar() : list.cellText(r, 2).at(5);
        model.SetBlockVersion(t, v.isDigit() ? v.digitValue() : 0);
        const qint64 tag = list.cellTag(r, 1);
        start = tag == 0 ? -1 : tag;
        const qint64 groups = list.cellTag(r, 3);
        const qint64 size = list.cellTag(r, 2);
        count = groups != 0 && size != 0 ? groups * size : -1;
        // Decoder data can place a block anywhere: its range ends at the last CV a frame can name.
        if (count > 0 && start >= 0)
            count = MfxBlockModel::ClampedBlockCount(start, count);
        model.SetBlockGroupSize(t, count > 0 || (groups != 0 && size != 0) ? size : 0);
        model.SetBlockStartCV(t, start);
        model.SetBlockCount(t, count);
        ListboxM4Directory[size_t(t)].DeleteAllRows();
        if (t == kBlockMapping && mappingBlockTaken)
            mappingBlockTaken();
        if (t == kBlockMapping && model.GetBlockVersion(kBlockMapping) > 1)
            for (int n = 16; n <= 31; ++n)
                EnableFuncMapping(QStringLiteral("F%1").arg(n), -1);
        if (t == kBlockInputs)
            model.pOffsetSensorCVCounter = 0;
        if (count > 0 && start >= 0 && !MakeSingleCVMFXRequest(start + 1, 0, true)) {
            // Nothing will answer: the block cannot be scanned, and neither can the next.
            requestFailed(start + 1);
            return true;
        }
    }
    DisableChasingArrowAndCancelButton();
    return r >= 0 && count > 0 && start >= 0;
}

// Both reads keep the busy indicator and Cancel from their request until their answers end
// them: the request shows them when it goes out, and the last answer of the chain (or Cancel)
// hides them. Only a group the decoder lacks ends at once.
void MfxStructureRead::CheckM4ValidFirmwareGroupEntries()
{
    if (model.pRootProduktCV < 0) {
        DisableChasingArrowAndCancelButton();
        return;
    }
    ClearAllVersionStringCVs();
    MakeMultipleCVMfxRequest(model.pRootProduktCV, 1, 8);
}

void MfxStructureRead::PushButtonM4ScanVersion_Action()
{
    if (!TakeAddressForRead())
        return;
    const StepQueue::Running step(pReadSteps);
    pVersionChainStart = pStopsAsked;
    CheckM4ValidFirmwareGroupEntries();
}

void MfxStructureRead::CheckM4ValidCmdAnalogInfoGroupEntries()
{
    if (model.pOffsetFuncCmdAnalogCV < 0) {
        DisableChasingArrowAndCancelButton();
        return;
    }
    MakeMultipleCVMfxRequest(model.pOffsetFuncCmdAnalogCV, 1, 3);
}

// --- read start -------------------------------------------------------------------------------------------

void MfxStructureRead::PushButtonM4RootBlockbeschreibung_Action()
{
    if (!readButtonEnabled())
        return;
    if (!SolveAddressEditFieldEntry() || !TakeAddressForRead(leadingNumber(addressText)))
        return;
    const StepQueue::Running step(pReadSteps);
    ++pReadRun;
    // Taken now, not after the function-range write: a second press during that write's wait
    // must not start a second read.
    thisReadingIsPending = true;
    emit changed();
    if (prefixByteRow >= 0 && prefixByteRow < 4) {
        const QPointer<MfxStructureRead> self(this);
        SendSingleCVMFXValue(0, 0, prefixByteRow + 1);
        if (!self)
            return;
        // Cancel pressed while the write waited means: no read; so does a station that went
        // offline before or while the write waited.
        if (thisUsercancelOccured || !thisReadingIsPending) {
            endReadEarly();
            return;
        }
    }
    // The user may take his time over the warning; the watch starts again with the first read.
    pAnswerWatch->stop();
    if (baseSettings().gDevice == 13 || baseSettings().gDevice == 14) {
        if (stationWarning)
            stationWarning(readLocoOrSignal == 1);
    }
    model.pWaitingForThisCVBlockDescription = -1;
    model.pIdentifiedRootGroupOffsetCV = -1;
    cancelEnabled = true;
    thisReadingIsPending = true;
    if (readLocoOrSignal == 1) {
        MakeEnableSemaphoreMFXRequest();
        // A wake-up the station could not be sent has ended the read and said why.
        if (!thisReadingIsPending)
            return;
    }
    if (!MakeBlockbeschreibungMfxRequest(0))
        requestFailed(0);
}

void MfxStructureRead::SetAreasToReadToDecoderType(qint64 t)
{
    const bool loco = t == 0;
    const bool signal = t == 1;
    for (ReadBox b : {kReadMotor, kReadLegacy, kReadMisc, kReadSound, kReadFuncMap, kReadOutputs, kReadSimulation,
                      kReadTelemetry})
        readBox[b] = loco;
    readBox[kReadSemaphore] = signal;
    emit changed();
}

void MfxStructureRead::PushButtonM4ShortWayMotor_Action()
{
    // The short way is a read of the blocks it names: never inside another read or a write.
    if (!readButtonEnabled())
        return;
    if (!SolveAddressEditFieldEntry() || !TakeAddressForRead(leadingNumber(addressText)))
        return;
    // It runs as a read does, so its scan goes through every group of those blocks, and Cancel,
    // the busy indicator and the answer time-out serve it as they serve a read.
    const StepQueue::Running step(pReadSteps);
    ++pReadRun;
    pSequenceBroken = false;
    model.pWaitingForThisCVBlockDescription = -1;
    model.pIdentifiedRootGroupOffsetCV = -1;
    cancelEnabled = true;
    thisReadingIsPending = true;
    clearForNewDecoder(false);
    ListboxM4RootElements.DeleteAllRows();
    ListboxM4RootGroupOffsets.clear();
    static const qint64 layout[] = {3, 4, 5, 0x13};
    const int n = 4;
    for (int i = 2; i <= n + 1; ++i)
        ListboxM4RootGroupOffsets.AddingRow(QStringLiteral("Block %1").arg(i));
    for (int r = 0; r <= n - 2; ++r) {
        const qint64 b = layout[r];
        ListboxM4RootGroupOffsets.setCellText(r, 1, QStringLiteral("%1h => CV %2").arg(hexDigits(b)).arg(b * 4));
        ListboxM4RootGroupOffsets.setCellTag(r, 1, b * 4);
    }
    emit changed();
    SetMFXGroupOffsets(n, layout[n - 1]);
}

// --- structure and version lists ----------------------------------------------------------------------

void MfxStructureRead::InitListBoxM4RootBlockbeschreibung()
{
    ListboxM4RootBlockbeschreibung.clear();
    for (int i = 0; i < 6; ++i)
        ListboxM4RootBlockbeschreibung.AddingRow(QString::number(i));
}

void MfxStructureRead::InitListBoxM4RootElements(qint64 count, qint64 firstCV)
{
    ListboxM4RootElements.DeleteAllRows();
    for (qint64 n = firstCV; n <= firstCV + count - 1; ++n)
        ListboxM4RootElements.AddRow(QStringLiteral("CV %1").arg(n));
}

void MfxStructureRead::InitListBoxM4RootGroupOffsets()
{
    ListboxM4RootGroupOffsets.clear();
    for (int r = 0; r < 16; ++r)
        ListboxM4RootGroupOffsets.AddingRow(QStringLiteral("Block %1").arg(r + 2));
}

void MfxStructureRead::InitListBoxM4VersionStrings()
{
    ListboxM4VersionStrings.clear();
    for (const char* label : {"Manufacturer", "Product", "Production date", "Bootcode", "Firmware", "Hardcode",
                              "Protocol", "Group", "Auth"})
        ListboxM4VersionStrings.AddingRow(QString::fromLatin1(label));
}

void MfxStructureRead::ReInitListBoxM4RootBlockbeschreibung()
{
    for (int r = 0; r < ListboxM4RootBlockbeschreibung.rowCount(); ++r)
        ListboxM4RootBlockbeschreibung.setCellText(r, 1, QString());
}

void MfxStructureRead::ReInitListBoxVersionStrings(bool allRows, const QVector<int>& selectedRows)
{
    MfxListRows& list = ListboxM4VersionStrings;
    for (int r = 0; r < list.rowCount(); ++r) {
        if (!allRows && !selectedRows.contains(r))
            continue;
        for (int c = 1; c < list.columnCount(); ++c) {
            list.setCellText(r, c, QString());
            list.clearCellTag(r, c);
        }
    }
    emit changed();
}

void MfxStructureRead::ClearAllVersionStringCVs()
{
    MfxListRows& list = ListboxM4VersionStrings;
    for (int r = 0; r < list.rowCount(); ++r)
        for (int c = 1; c <= 10; ++c)
            list.setCellText(r, c, QString());
}

void MfxStructureRead::EnableGroupBoxRootInfoFirmware(bool enable)
{
    groupBoxRootInfoFirmwareEnabled = enable;
    groupBoxCmdAnalogEnabled = false;
    emit changed();
}

}
