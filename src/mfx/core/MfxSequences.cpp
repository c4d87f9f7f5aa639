// The function-mapping structure and the read sequences that pause between their requests.
#include <QPointer>

#include "base/BaseSettings.h"
#include "mfx/core/MfxStructureRead.h"
#include "platform/GuardedWait.h"

namespace mfx {

// A timed sequence runs from its first request to its end: it asks the decoder the window works
// on throughout, and a write for another decoder waits its turn behind it. Its end may let such
// a write go. A stop asked while it runs is its stop; one in a sequence it ran inside a pause of
// its own is the outer's too.
class SequenceRun {
public:
    explicit SequenceRun(MfxStructureRead& r) : read(&r), outerStart(r.pSequenceStart)
    {
        // Started while the window was idle: the press that started it takes the field now.
        if (!r.atWork())
            r.GetLocalID();
        ++r.pSequencesRunning;
        r.pSequenceStart = r.pStopsAsked;
    }
    ~SequenceRun()
    {
        if (!read)
            return;
        --read->pSequencesRunning;
        read->pSequenceStart = outerStart;
        emit read->changed();
    }
    SequenceRun(const SequenceRun&) = delete;
    SequenceRun& operator=(const SequenceRun&) = delete;

private:
    QPointer<MfxStructureRead> read;
    const quint64 outerStart;
};

// --- mapping lines -----------------------------------------------------------------------------------
// The mapping grids keep these lines; until they exist the lines live here as plain values.

qint64 MfxStructureRead::GetMFXFunctionCount() const
{
    const MfxDirectoryList& d = ListboxM4Directory[kBlockMapping];
    qint64 n = 0;
    for (int r = 0; r < d.RowCount(); ++r)
        if (d.CellText(r, 2).toUpper() == QLatin1String("INFO"))
            ++n;
    return n;
}

void MfxStructureRead::EnableFuncMapping(const QString& name, qint64 offset)
{
    MfxMappingLine line;
    line.name = name;
    line.offset = offset;
    line.infoCV = model.GetBlockStartCV(kBlockMapping) + offset;
    mappingLines.append(line);
    armMappingButtons();
}

void MfxStructureRead::EnableFuncMapLine64(qint64 size, qint64 offset)
{
    // A 16-line block has no 64-line grid to fill, but its page is still to be usable.
    if (model.GetBlockVersion(kBlockMapping) != 1) {
        const qint64 cv = model.GetBlockStartCV(kBlockMapping) + offset;
        for (qint64 n = 1; n <= size / 3; ++n) {
            MfxMapping64Line l;
            l.remaining = size - 3 * (n - 1);
            l.cv = cv;
            l.index = 3 * n - 2;
            mapping64Lines.append(l);
        }
    }
    armMappingButtons();
}

void MfxStructureRead::armMappingButtons()
{
    mappingButtonsEnabled = true;
    emit changed();
    // The page cannot tell this from the lines: a call may add none.
    if (mappingButtonsArmed)
        mappingButtonsArmed();
}

void MfxStructureRead::ClearMappingValues()
{
    // The values are the grids'; the lines and their CVs stay.
    if (mappingValuesCleared)
        mappingValuesCleared();
}

void MfxStructureRead::ClearIconValues()
{
    if (iconValuesCleared)
        iconValuesCleared();
}

// Every pause of the timed reads: an answer does not end it, a broken sequence does. A request
// that nothing has answered by its end gets until the write time-out before the sequence calls
// it lost: the window has no read time-out of its own, and that one is the user's measure of how
// long the decoder may take.
bool MfxStructureRead::pauseAfterRequest(const SequenceMark& before)
{
    const qint64 delay = baseSettings().gDelayTicksBetweenMfxCVRead;
    if (!waitInLoop(this, delay, [this] { return pSequenceBroken; }))
        return false;
    const bool asked = pRequestsSent != before.requests;
    const auto answered = [this, before] { return pAnswersSeen != before.answers; };
    if (!asked || answered() || sequenceStops())
        return true;
    const qint64 rest = baseSettings().gDelayTicksTimeoutMfxCVWrite - delay;
    if (rest > 0 && !waitInLoop(this, rest, [&] { return answered() || sequenceStops(); }))
        return false;
    if (!answered() && !sequenceStops())
        sequenceTimedOut(AnswerAddress(), pLastGetCVnumber, pLastGetCVindex);
    return true;
}

bool MfxStructureRead::awaitAnswer(const SequenceMark& before)
{
    const auto answered = [this, before] { return pAnswersSeen != before.answers; };
    if (pRequestsSent == before.requests || answered() || sequenceStops())
        return true;
    if (!waitInLoop(this, answerTimeoutTicks(), [&] { return answered() || sequenceStops(); }))
        return false;
    if (!answered() && !sequenceStops())
        sequenceTimedOut(AnswerAddress(), pLastGetCVnumber, pLastGetCVindex);
    return true;
}

void MfxStructureRead::sequenceTimedOut(qint64 address, qint64 cv, qint64 index)
{
    ResponseToTimeout(address, qMax<qint64>(cv, 0), index, false);
    pSequenceBroken = true;
    // A decoder that stopped answering will not answer the structure read this sequence is part
    // of either.
    thisReadingIsPending = false;
    emit changed();
}

bool MfxStructureRead::CheckM4ValidFuncStructure(qint64 mode)
{
    const SequenceRun run(*this);
    if (mode == 1) {
        thisUsercancelOccured = false;
        pSequenceBroken = false;
        for (qint64 cv : {model.pOffsetStandCV, model.pOffsetDriveCV}) {
            if (cv < 0 || pSequenceBroken)
                continue;
            const SequenceMark mark = sequenceMark();
            // Stand and drive are not looked at for Cancel: after one their pauses still run, but
            // nothing more is asked.
            if (sequenceMayAsk())
                MakeSingleCVMFXRequest(cv, 1, false);
            if (!pauseAfterRequest(mark))
                return false;
        }
        const qint64 last = qMin<qint64>(model.pOffsetSensorCVCounter - 1, 3);
        for (qint64 k = 0; k <= last && !pSequenceBroken; ++k) {
            const SequenceMark mark = sequenceMark();
            if (sequenceMayAsk())
                MakeSingleCVMFXRequest(model.pOffsetSensorCV[size_t(k)], 1, false);
            if (!(k < last ? pauseAfterRequest(mark) : awaitAnswer(mark)))
                return false;
            if (sequenceStops())
                break;
        }
        DisableChasingArrowAndCancelButton();
        return true;
    }
    if (mode == 2 || mode == 3) {
        // The icon read fills only the function list: the grids keep their values and the
        // user's unwritten edits.
        if (mode == 2)
            ClearMappingValues();
        else
            ClearIconValues();
        cancelEnabled = true;
        thisUsercancelOccured = false;
        pSequenceBroken = false;
        emit changed();
        if (mode == 2) {
            if (model.GetBlockVersion(kBlockMapping) == 2) {
                // Lines can be added while the pauses run; walk by index, not by iterator.
                for (int j = 0; j < mapping64Lines.size(); ++j) {
                    if (mapping64Lines[j].index != 1)
                        continue;
                    const qint64 cv = mapping64Lines[j].cv;
                    for (qint64 first : {1, 17, 33}) {
                        const SequenceMark mark = sequenceMark();
                        // A Cancel drops the rest of the line's requests; their pauses run.
                        if (sequenceMayAsk())
                            MakeMultipleCVMfxRequest(cv, first, 16);
                        if (!pauseAfterRequest(mark))
                            return false;
                        if (pSequenceBroken)
                            break;
                    }
                    if (sequenceStops())
                        break;
                }
            } else if (model.GetBlockVersion(kBlockMapping) == 1) {
                for (int k = 0; k < mappingLines.size() * 2; ++k) {
                    // Each function has a forward and a reverse row; their groups follow the
                    // function's "Info" group.
                    if (mappingLines[k / 2].offset < 0)
                        continue;
                    const qint64 cv = mappingLines[k / 2].infoCV + 1 + (k % 2);
                    const SequenceMark mark = sequenceMark();
                    MakeMultipleCVMfxRequest(cv, 1, 5);
                    if (!pauseAfterRequest(mark))
                        return false;
                    if (sequenceStops())
                        break;
                }
            }
        }
        if (!sequenceStops()) {
            const int last = int(mappingLines.size()) * 2 - 1;
            for (int k = 0; k <= last && k / 2 < mappingLines.size(); k += 2) {
                // Lines made before the directory was read (offset -1) have no group to read.
                if (mappingLines[k / 2].offset < 0)
                    continue;
                const SequenceMark mark = sequenceMark();
                MakeMultipleCVMfxRequest(mappingLines[k / 2].infoCV, 1, 3);
                if (k < last && !pauseAfterRequest(mark))
                    return false;
                if (sequenceStops())
                    break;
            }
        }
        cancelEnabled = false;
        DisableChasingArrowAndCancelButton();
        return true;
    }
    mappingLines.clear();
    mapping64Lines.clear();
    const qint64 n = GetMFXFunctionCount();
    if (n <= 0) {
        // Without "Info" groups the function set tells where each function's lines lie; a
        // decoder without that group has no mapping to show, and CV -1 is never asked for.
        if (model.pOffsetFuncSetCV >= 0)
            MakeMultipleCVMfxRequest(model.pOffsetFuncSetCV, 1, 16);
        DisableChasingArrowAndCancelButton();
        return true;
    }
    const MfxDirectoryList& d = ListboxM4Directory[kBlockMapping];
    const qint64 version = model.GetBlockVersion(kBlockMapping);
    const qint64 start = model.GetBlockStartCV(kBlockMapping);
    int line = 0;
    for (int k = 0; k < d.RowCount(); ++k) {
        if (d.CellText(k, 2).toUpper() != QLatin1String("INFO"))
            continue;
        EnableFuncMapping(QStringLiteral("F%1").arg(line), d.CellTag(k, 0).value_or(0) - start);
        ++line;
        if ((version == 2 && line >= 32) || (version != 2 && line >= 16))
            break;
    }
    if (version == 2)
        for (int i = 0; i < d.RowCount(); ++i)
            if (d.CellText(i, 2).toUpper() == QLatin1String("MAPPING"))
                EnableFuncMapLine64(d.CellTag(i, 3).value_or(0), d.CellTag(i, 0).value_or(0) - start);
    DisableChasingArrowAndCancelButton();
    return true;
}

// --- basic values at the end of an identification read -------------------------------------------------

void MfxStructureRead::PushButtonRootInfoReadCV_Action(qint64 button)
{
    struct Box {
        qint64 cv;
        qint64 count;
    };
    const Box boxes[] = {{model.pRootNameCV, 16}, {model.pRootUserCV, 16}, {model.pRootTargetCV, 8}};
    if (button < 0 || button > 2 || boxes[button].cv < 0) {
        if (beep)
            beep();
        return;
    }
    if (button == 0) {
        rootInfoName.clear();
        mappingDecoderName.clear();
    } else if (button == 1) {
        rootInfoUser.clear();
    } else {
        ClearAllTargetCVInputFields();
    }
    MakeMultipleCVMfxRequest(boxes[button].cv, 1, boxes[button].count);
}

// The fixed wait after one basic-value read: the answer does not end it, Cancel and a broken
// sequence do. A read not answered in full by then gets until the write time-out, as in the
// other pauses; one still unanswered is reported with the CV and index that were really asked
// for, and the sequence goes no further. A box whose group the decoder lacks sends nothing, and
// nothing then times out.
bool MfxStructureRead::waitBasicValue(qint64 address, const SequenceMark& before)
{
    const qint64 cv = pLastGetCVnumber;
    const qint64 index = pLastGetCVindex;
    const qint64 delay = baseSettings().gDelayTicksBetweenMfxCVRead;
    if (!waitInLoop(this, delay, [this] { return sequenceStops(); }))
        return false;
    if (sequenceStops() || !busyVisible || pRequestsSent == before.requests)
        return true;
    const qint64 rest = baseSettings().gDelayTicksTimeoutMfxCVWrite - delay;
    if (rest > 0 && !waitInLoop(this, rest, [this] { return !busyVisible || sequenceStops(); }))
        return false;
    if (!sequenceStops() && busyVisible)
        sequenceTimedOut(address, cv, index);
    return true;
}

bool MfxStructureRead::ReadBasicM4LocoValues()
{
    const SequenceRun run(*this);
    if (thisUsercancelOccured) {
        DisableChasingArrowAndCancelButton();
        return true;
    }
    EnableChasingArrowAndCancelButton();
    SequenceMark mark = sequenceMark();
    PushButtonRootInfoReadCV_Action(0);
    const qint64 address = AnswerAddress();
    if (!waitBasicValue(address, mark))
        return false;
    // Cancel is looked at after the first wait only; a time-out or a lost station ends the
    // sequence wherever it happens, so that its message is what the status line keeps.
    if (!sequenceStops()) {
        mark = sequenceMark();
        PushButtonRootInfoReadCV_Action(2);
        if (!waitBasicValue(address, mark))
            return false;
        if (groupBoxCmdAnalogEnabled && !pSequenceBroken) {
            mark = sequenceMark();
            // Cancel in the target's wait does not end the sequence, but no request goes out.
            if (sequenceMayAsk())
                CheckM4ValidCmdAnalogInfoGroupEntries();
            if (!waitBasicValue(address, mark))
                return false;
        }
        if (!pSequenceBroken && !CheckM4ValidFuncStructure(3))
            return false;
    }
    DisableChasingArrowAndCancelButton();
    return true;
}

void MfxStructureRead::ReadAllOutputsGroupEntries(const QVector<OutputRow>& rowsShown)
{
    const SequenceRun run(*this);
    EnableChasingArrowAndCancelButton();
    // A copy: the caller's list may change while the pauses run.
    const QVector<OutputRow> rows = rowsShown;
    const int n = int(rows.size());
    for (int r = 0; r < n; ++r) {
        const SequenceMark mark = sequenceMark();
        MakeMultipleCVMfxRequest(rows[r].cv, 1, rows[r].count);
        if (r != n - 1 && !pauseAfterRequest(mark))
            return;
        if (sequenceStops())
            break;
    }
    DisableChasingArrowAndCancelButton();
}

}
